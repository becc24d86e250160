#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/GameProcess.h"

namespace
{
struct AnswerCase
{
    const char* name;
    std::vector<std::string> arguments;
    std::string begins;
};

void PrintTo(const AnswerCase& c, std::ostream* out)
{
    *out << c.name;
}

class StartupAnswerTest : public ::testing::TestWithParam<AnswerCase>
{
};

// Asked only about itself, the program answers on standard output and ends with
// 0, without a display to open and without one of its files beside it.
TEST_P(StartupAnswerTest, AnswersOnStandardOutputWithoutOpeningAnything)
{
    CGameProcess game("", false);
    ASSERT_TRUE(game.Start(GetParam().arguments));
    EXPECT_EQ(game.WaitForExit(), 0);
    EXPECT_EQ(game.StandardOutput().rfind(GetParam().begins, 0), 0u) << game.StandardOutput();
    EXPECT_EQ(game.StandardError(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Words, StartupAnswerTest,
    ::testing::Values(
        AnswerCase{"Version", {"--version"}, "kolvane " KOLVANE_PROJECT_VERSION "\n"},
        AnswerCase{"ShortVersionAmongOthers", {"-nosound", "-v", "--help"}, "kolvane " KOLVANE_PROJECT_VERSION "\n"},
        AnswerCase{"Help", {"--help"}, "Usage: kolvane [-fullscreen] [-nosound] [-nopause]\n"},
        AnswerCase{"ShortHelp", {"-H"}, "Usage: kolvane "}),
    [](const ::testing::TestParamInfo<AnswerCase>& test) { return test.param.name; });
}  // namespace
