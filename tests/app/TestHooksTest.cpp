// The switches a test sets in the environment of a program built with the test
// hooks, as the program reads them at start.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/FrameLoop.h"
#include "app/TestHooks.h"

namespace
{
class TestHooksTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        unsetenv("KOLVANE_DEAL");
        unsetenv("KOLVANE_SCRIPTED_CONTROLLER");
        unsetenv("KOLVANE_FRAME_LOG");
    }

    static std::vector<int> Dealt(const CGameMatrix::ShapeSource& source, int count)
    {
        std::vector<int> values;
        for (int i = 0; i < count; ++i) values.push_back(source());
        return values;
    }
};

TEST_F(TestHooksTest, NothingSetChoosesNothing)
{
    const STestHooks hooks = ChooseTestHooks();
    EXPECT_FALSE(hooks.newGameDeal);
    EXPECT_FALSE(hooks.platform.scriptedController);
    EXPECT_FALSE(hooks.wrapFrameDrawing);
}

// Every game gets the deal from its first shape, whatever the one before dealt.
TEST_F(TestHooksTest, ANamedDealStartsAfreshForEachGame)
{
    setenv("KOLVANE_DEAL", "IOS", 1);
    const STestHooks hooks = ChooseTestHooks();
    ASSERT_TRUE(hooks.newGameDeal);
    const CGameMatrix::ShapeSource first = hooks.newGameDeal();
    EXPECT_EQ(Dealt(first, 4), (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(Dealt(hooks.newGameDeal(), 2), (std::vector<int>{0, 1}));
}

TEST_F(TestHooksTest, AValueThatIsNoDealIsSaidAndLeftAside)
{
    setenv("KOLVANE_DEAL", "OOX", 1);
    ::testing::internal::CaptureStderr();
    const STestHooks hooks = ChooseTestHooks();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(hooks.newGameDeal);
    EXPECT_NE(said.find("KOLVANE_DEAL=OOX is no deal"), std::string::npos) << said;
}

// The controller is made when the platform starts its controllers, from the file
// named; one that cannot be opened gives none, and says so.
TEST_F(TestHooksTest, AScriptedControllerIsMadeFromTheFileNamed)
{
    std::string script = ::testing::TempDir() + "kolvane-controller-XXXXXX";
    const int file = mkstemp(&script[0]);
    ASSERT_GE(file, 0);
    close(file);

    setenv("KOLVANE_SCRIPTED_CONTROLLER", script.c_str(), 1);
    STestHooks hooks = ChooseTestHooks();
    ASSERT_TRUE(hooks.platform.scriptedController);
    EXPECT_NE(hooks.platform.scriptedController(), nullptr);

    setenv("KOLVANE_SCRIPTED_CONTROLLER", (script + ".missing").c_str(), 1);
    hooks = ChooseTestHooks();
    ASSERT_TRUE(hooks.platform.scriptedController);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(hooks.platform.scriptedController(), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("scripted controller"), std::string::npos);
    unlink(script.c_str());
}

// The frame log wraps the frame drawing: a character a frame as it ends, the
// drawing's own answer kept; a log that cannot be written leaves the drawing as it
// was, and says so.
TEST_F(TestHooksTest, TheFrameLogWritesACharacterAFrameAroundTheDrawing)
{
    const std::string name = ::testing::TempDir() + "kolvane-frame-log-" + std::to_string(getpid());
    setenv("KOLVANE_FRAME_LOG", name.c_str(), 1);
    const STestHooks hooks = ChooseTestHooks();
    ASSERT_TRUE(hooks.wrapFrameDrawing);
    std::vector<bool> answers{true, false, false, true};
    size_t next = 0;
    int begun = 0;
    SFrameDrawing drawing{[&begun] { ++begun; }, [&] { return bool(answers[next++]); }};
    hooks.wrapFrameDrawing(drawing);
    for (const bool answer : answers)
    {
        drawing.begin();
        EXPECT_EQ(drawing.finish(), answer);
    }
    EXPECT_EQ(begun, 4);
    std::ifstream log(name);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(log), {}), "S..S");
    unlink(name.c_str());

    setenv("KOLVANE_FRAME_LOG", (name + "/no such folder/log").c_str(), 1);
    SFrameDrawing untouched{[] {}, [] { return true; }};
    ::testing::internal::CaptureStderr();
    ChooseTestHooks().wrapFrameDrawing(untouched);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("KOLVANE_FRAME_LOG="), std::string::npos);
    EXPECT_TRUE(untouched.finish());
}
}  // namespace
