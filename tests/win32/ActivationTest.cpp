// Activation of the game's window, as Alt+Tab and the taskbar bring it: the
// messages go to the real window procedure of a real window, and the display's
// mode changes are recorded (the test's screen has a single mode).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/DisplayModes.h"
#include "platform/win32/IncludeWindows.h"
#include "platform/win32/Win32Platform.h"

namespace
{
constexpr char kCaption[] = "Kolvane activation test";

// Records every change and restore; changes after the first give the answers
// listed, then succeed.
class CRecordedModes : public IDisplayModes
{
public:
    CRecordedModes(std::vector<std::string>& record, std::vector<bool> answers)
        : m_record(record), m_answers(std::move(answers))
    {
    }
    bool Change(int width, int height) override
    {
        m_record.push_back("change " + std::to_string(width) + "x" + std::to_string(height));
        if (m_changes++ == 0 || m_answers.empty())
            return true;
        const bool answer = m_answers.front();
        m_answers.erase(m_answers.begin());
        return answer;
    }
    void Restore() override { m_record.push_back("restore"); }

private:
    std::vector<std::string>& m_record;
    std::vector<bool> m_answers;
    int m_changes = 0;
};

struct ActivationCase
{
    const char* name;
    bool fullscreen;
    std::vector<bool> activations;    // WM_ACTIVATEAPP's wParam, in order
    std::vector<bool> laterAnswers;   // the display's answers to changes after the first
    std::vector<std::string> record;  // the mode changes, the game's teardown included
    bool minimised;                   // the window after the messages
    bool desktopFullscreen = false;   // windowed, then full screen on the desktop's mode (F11)
};

class ActivationTest : public ::testing::TestWithParam<ActivationCase>
{
};

TEST_P(ActivationTest, TheDesktopHasItsModeWhileAnotherProgramIsActive)
{
    const ActivationCase& c = GetParam();
    std::vector<std::string> record;
    {
        CWin32Platform platform(std::make_unique<CRecordedModes>(record, c.laterAnswers));
        // As the main window is built: the mode first, then the window.
        if (c.fullscreen)
        {
            ASSERT_TRUE(platform.ChangeDisplayMode(800, 600));
        }
        ASSERT_TRUE(platform.CreateMainWindow(kCaption, 800, 600, c.fullscreen));
        platform.ShowMainWindow();
        HWND window = FindWindowA(kCaption, kCaption);
        ASSERT_NE(window, nullptr);
        if (c.desktopFullscreen)
            platform.SetDesktopFullscreen(true);

        for (bool active : c.activations) SendMessageA(window, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
        EXPECT_EQ(IsIconic(window) != FALSE, c.minimised);
        if (!c.minimised)
        {
            RECT outer{};
            GetWindowRect(window, &outer);
            EXPECT_EQ(outer.left, 0);
            EXPECT_EQ(outer.top, 0);
        }

        // The game's teardown.
        platform.RestoreDisplayMode();
        platform.DestroyRenderingContext();
        platform.DestroyMainWindow();
    }
    EXPECT_EQ(record, c.record);
}

const std::string kChange = "change 800x600";
const std::string kRestore = "restore";

INSTANTIATE_TEST_SUITE_P(
    Sequences, ActivationTest,
    ::testing::Values(
        ActivationCase{"AwayAndBack", true, {false, true}, {}, {kChange, kRestore, kChange, kRestore}, false},
        ActivationCase{"AwayUntilTheEnd", true, {false}, {}, {kChange, kRestore}, true},
        ActivationCase{
            "AwayTwiceBackTwice", true, {false, false, true, true}, {}, {kChange, kRestore, kChange, kRestore}, false},
        ActivationCase{"BackWithoutLeaving", true, {true}, {}, {kChange, kRestore}, false},
        ActivationCase{"AwayAndBackTwice",
                       true,
                       {false, true, false, true},
                       {},
                       {kChange, kRestore, kChange, kRestore, kChange, kRestore},
                       false},
        ActivationCase{"ModeRefusedOnTheWayBackIsTriedAgain",
                       true,
                       {false, true, true},
                       {false},
                       {kChange, kRestore, kChange, kChange, kRestore},
                       false},
        ActivationCase{
            "ModeRefusedOnTheWayBackUntilTheEnd", true, {false, true}, {false}, {kChange, kRestore, kChange}, false},
        ActivationCase{"Windowed", false, {false, true, false}, {}, {}, false},
        // Alt+Tab out of full screen on the desktop's mode and back: no mode to
        // give back or take again, and the game stays where it is.
        ActivationCase{"DesktopFullScreen", false, {false, true, false}, {}, {}, false, true}),
    [](const ::testing::TestParamInfo<ActivationCase>& test) { return std::string(test.param.name); });
}  // namespace
