#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppWindow.h"
#include "platform/win32/Win32Platform.h"
#include "states/GameState.h"
#include "states/SingleInstance.h"

namespace
{
// The window's first screen, noting when it is told the focus went.
class CFocusTestState : public CGameState
{
public:
    explicit CFocusTestState(CStateSwitcher* switcher) : CGameState(switcher) {}
    static CGameState* Instance(CStateSwitcher* switcher) { return SingleInstance<CFocusTestState>(switcher); }
    static CFocusTestState& Get() { return *SingleInstance<CFocusTestState>(nullptr); }

    int focusLost = 0;
    void OnFocusLost() override { ++focusLost; }
};

struct FocusCase
{
    const char* name;
    void (*act)(HWND window);
    bool pauseOnFocusLoss;
    bool heard;        // whether the screen hears of it
    uint32_t message;  // what the queue hands out for it, with wParam
    uint32_t wParam;
};

void PrintTo(const FocusCase& c, std::ostream* out)
{
    *out << c.name;
}

// The real window, its window procedure and the platform's queue under Wine, and
// the game window's handling of what comes out of the queue.
class Win32FocusTest : public ::testing::TestWithParam<FocusCase>
{
protected:
    Win32FocusTest() : window(false, &CFocusTestState::Instance)
    {
        CFocusTestState::Get().focusLost = 0;
        handle = FindWindowA("Kolvane", nullptr);
        SetForegroundWindow(handle);
        SetFocus(handle);
        Drain();
        CFocusTestState::Get().focusLost = 0;
    }

    std::vector<PlatformMessage> Drain()
    {
        std::vector<PlatformMessage> taken;
        PlatformMessage message;
        while (platform.PeekMessage(message))
        {
            taken.push_back(message);
            window.HandleMessage(message.message, message.wParam, message.lParam);
        }
        return taken;
    }

    CWin32Platform platform;
    CAppWindow window;
    HWND handle = nullptr;
};

TEST_P(Win32FocusTest, TheFocusGoingReachesTheScreen)
{
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(GetFocus(), handle);
    window.SetPauseOnFocusLoss(GetParam().pauseOnFocusLoss);
    GetParam().act(handle);
    const std::vector<PlatformMessage> taken = Drain();
    // Minimised, the window loses the focus too; once in the menu, the second
    // notice does nothing.
    EXPECT_EQ(CFocusTestState::Get().focusLost > 0, GetParam().heard);
    bool handedOut = false;
    for (const PlatformMessage& m : taken)
    {
        handedOut = handedOut || (m.message == GetParam().message && m.wParam == GetParam().wParam);
        if (m.message == WM_KILLFOCUS)
        {
            EXPECT_EQ(m.wParam, 0u);
        }
        if (m.message == WM_SIZE && m.wParam == SIZE_MINIMIZED)
        {
            EXPECT_EQ(m.lParam, 0u);
        }
    }
    EXPECT_TRUE(handedOut);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, Win32FocusTest,
    ::testing::Values(
        FocusCase{"FocusTakenAway", [](HWND) { SetFocus(nullptr); }, true, true, WM_KILLFOCUS, 0},
        FocusCase{"Minimised", [](HWND w) { ShowWindow(w, SW_MINIMIZE); }, true, true, WM_SIZE, SIZE_MINIMIZED},
        FocusCase{"Resized", [](HWND w) { SendMessageA(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480)); }, true, false,
                  WM_SIZE, SIZE_RESTORED},
        FocusCase{"FocusTakenAwayWithTheOption", [](HWND) { SetFocus(nullptr); }, false, false, WM_KILLFOCUS, 0},
        FocusCase{"MinimisedWithTheOption", [](HWND w) { ShowWindow(w, SW_MINIMIZE); }, false, false, WM_SIZE,
                  SIZE_MINIMIZED}),
    [](const ::testing::TestParamInfo<FocusCase>& caseInfo) { return std::string(caseInfo.param.name); });
}  // namespace
