/*
 * Table-driven checks of the functions that turn start-up text into settings and answers. Three
 * parameterised suites feed rows of text to ParseCommandLine or ArgumentsAfterProgramName, and two
 * plain tests cover the version and help texts and JoinArguments. Each parsing test starts from a
 * fresh StartupOptions, so a row also pins the default of any setting its text leaves alone. The
 * printers serve googletest's reports of a row.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/shared/CommandLineText.h"

namespace
{
struct CommandLineCase
{
    std::string text;
    bool fullscreen;
    // Expected results, not inputs. A row that gives only text and fullscreen therefore also
    // expects sound and pausing to stay on.
    bool sound = true;
    bool pause = true;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of the type
// it prints. Tabs are spelled out as \t, which keeps the row "-fullscreen\t" distinguishable from
// "-fullscreen" in a report.
void PrintTo(const CommandLineCase& c, std::ostream* out)
{
    *out << '"';
    for (char ch : c.text) *out << (ch == '\t' ? std::string("\\t") : std::string(1, ch));
    *out << '"';
}

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase>
{
};

TEST_P(CommandLineTest, EachSwitchOnlyForItsExactWordInAnyCase)
{
    StartupOptions options;
    ParseCommandLine(GetParam().text, options);
    EXPECT_EQ(options.fullscreen, GetParam().fullscreen) << '"' << GetParam().text << '"';
    EXPECT_EQ(options.sound, GetParam().sound) << '"' << GetParam().text << '"';
    EXPECT_EQ(options.pauseOnFocusLoss, GetParam().pause) << '"' << GetParam().text << '"';
}

// Only spaces part the words: a tab or a quote counts as part of its word, so "-fullscreen\t"
// matches nothing. Values after the text are fullscreen, sound and pause in that order, so a row
// about -nopause has to write out sound as well. Repeating a switch changes nothing, as
// "-fullscreen -fullscreen" shows.
INSTANTIATE_TEST_SUITE_P(
    Words, CommandLineTest,
    ::testing::Values(CommandLineCase{"", false}, CommandLineCase{"   ", false}, CommandLineCase{"-fullscreen", true},
                      CommandLineCase{"-FULLSCREEN", true}, CommandLineCase{"-FullScreen", true},
                      CommandLineCase{"level7 -fullscreen now", true}, CommandLineCase{"  -fullscreen   ", true},
                      CommandLineCase{"-fullscreen -fullscreen", true}, CommandLineCase{"/fullscreen", false},
                      CommandLineCase{"fullscreen", false}, CommandLineCase{"-fullscreenx", false},
                      CommandLineCase{"-full screen", false}, CommandLineCase{"-fullscreen\t", false},
                      CommandLineCase{"\t-fullscreen", false}, CommandLineCase{"\"-fullscreen\"", false},
                      CommandLineCase{"-nosound", false, false}, CommandLineCase{"-NoSound", false, false},
                      CommandLineCase{"-FULLSCREEN  -NOSOUND", true, false},
                      CommandLineCase{"-nosound -fullscreen -nosound", true, false},
                      CommandLineCase{"nosound", false, true}, CommandLineCase{"-nosounds", false, true},
                      CommandLineCase{"-no sound", false, true}, CommandLineCase{"/nosound", false, true},
                      CommandLineCase{"-nopause", false, true, false}, CommandLineCase{"-NOPAUSE", false, true, false},
                      CommandLineCase{"-nosound -NoPause -fullscreen", true, false, false},
                      CommandLineCase{"nopause", false, true, true}, CommandLineCase{"-no pause", false, true, true},
                      CommandLineCase{"-nopauses", false, true, true}));

struct RequestCase
{
    std::string text;
    EStartupRequest request;
};

void PrintTo(const RequestCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

class StartupRequestTest : public ::testing::TestWithParam<RequestCase>
{
};

// The words that ask only about the program, in any case and among any others;
// the first of them is answered.
TEST_P(StartupRequestTest, TheFirstWordAskingAboutTheProgramIsAnswered)
{
    StartupOptions options;
    ParseCommandLine(GetParam().text, options);
    EXPECT_EQ(options.request, GetParam().request);
}

// Order decides, not a fixed rank: "--help --version" gives ShowHelp, while "-v -h" gives
// ShowVersion. The long forms need exactly two dashes, so "-help" and "---help" both leave the
// request at Play.
INSTANTIATE_TEST_SUITE_P(
    Words, StartupRequestTest,
    ::testing::Values(RequestCase{"", EStartupRequest::Play}, RequestCase{"--version", EStartupRequest::ShowVersion},
                      RequestCase{"-v", EStartupRequest::ShowVersion}, RequestCase{"-V", EStartupRequest::ShowVersion},
                      RequestCase{"--Version", EStartupRequest::ShowVersion},
                      RequestCase{"-fullscreen --version", EStartupRequest::ShowVersion},
                      RequestCase{"--help", EStartupRequest::ShowHelp}, RequestCase{"-H", EStartupRequest::ShowHelp},
                      RequestCase{"-nosound  -h  -nopause", EStartupRequest::ShowHelp},
                      RequestCase{"--help --version", EStartupRequest::ShowHelp},
                      RequestCase{"-v -h", EStartupRequest::ShowVersion},
                      RequestCase{"-version", EStartupRequest::Play}, RequestCase{"version", EStartupRequest::Play},
                      RequestCase{"--versions", EStartupRequest::Play}, RequestCase{"---help", EStartupRequest::Play},
                      RequestCase{"/?", EStartupRequest::Play}, RequestCase{"/h", EStartupRequest::Play},
                      RequestCase{"-help", EStartupRequest::Play}, RequestCase{"--help\t", EStartupRequest::Play},
                      RequestCase{"\"-v\"", EStartupRequest::Play}));

TEST(StartupAnswerTest, TheVersionIsTheProjectsAndTheHelpNamesEveryOption)
{
    // The literals are joined at compile time, so KOLVANE_PROJECT_VERSION must itself expand to a
    // string literal.
    EXPECT_EQ(VersionText(), "kolvane " KOLVANE_PROJECT_VERSION "\n");
    const std::string help = HelpText();
    // This list is kept by hand; a new option is checked in the help only once it is added here.
    for (const char* option : {"-fullscreen", "-nosound", "-nopause", "-h, --help", "-v, --version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_EQ(help.back(), '\n');
}

TEST(JoinArgumentsTest, JoinsEverythingAfterTheProgramNameWithSingleSpaces)
{
    // A count of 1 means the program name alone, which gives an empty string and not the name.
    const std::vector<const char*> none = {"kolvane"};
    EXPECT_EQ(JoinArguments(1, none.data()), "");

    // "b c" is joined without quotes, so its inner space can no longer be told from a separator.
    const std::vector<const char*> several = {"kolvane", "a", "-FullScreen", "b c"};
    EXPECT_EQ(JoinArguments(4, several.data()), "a -FullScreen b c");

    // Feeds the joined text to the parser, showing that the single spaces are separators it
    // accepts.
    StartupOptions options;
    ParseCommandLine(JoinArguments(4, several.data()), options);
    EXPECT_TRUE(options.fullscreen);
}

struct ProgramNameCase
{
    std::string commandLine;
    std::string arguments;
};

void PrintTo(const ProgramNameCase& c, std::ostream* out)
{
    *out << c.commandLine;
}

class ArgumentsAfterProgramNameTest : public ::testing::TestWithParam<ProgramNameCase>
{
};

TEST_P(ArgumentsAfterProgramNameTest, LeavesWhatFollowsTheProgramNameAsTyped)
{
    EXPECT_EQ(ArgumentsAfterProgramName(GetParam().commandLine), GetParam().arguments);
}

// Blanks right after the name are dropped, but later ones stay: "kolvane.exe\t -FullScreen  x"
// keeps both spaces before x, and a trailing tab survives. A quoted name ends at its closing quote
// even with no blank behind it, and an unclosed quote takes the whole line, leaving nothing.
INSTANTIATE_TEST_SUITE_P(
    WindowsCommandLines, ArgumentsAfterProgramNameTest,
    ::testing::Values(ProgramNameCase{"kolvane.exe", ""}, ProgramNameCase{"kolvane.exe   ", ""},
                      ProgramNameCase{"kolvane.exe -fullscreen", "-fullscreen"},
                      ProgramNameCase{"kolvane.exe\t -FullScreen  x", "-FullScreen  x"},
                      ProgramNameCase{"kolvane.exe\t-fullscreen", "-fullscreen"},
                      ProgramNameCase{"C:\\Games\\kolvane.exe\t\t-fullscreen -x", "-fullscreen -x"},
                      ProgramNameCase{"\"C:\\Program Files\\Kolvane\\kolvane.exe\" -fullscreen", "-fullscreen"},
                      ProgramNameCase{"\"C:\\Games\\kolvane.exe\"-fullscreen", "-fullscreen"},
                      ProgramNameCase{"kolvane.exe \"-fullscreen\"\t", "\"-fullscreen\"\t"},
                      ProgramNameCase{"\"unclosed -fullscreen", ""}, ProgramNameCase{"", ""}));
}  // namespace
