// The Windows back end tells the game when its window must be drawn again: an
// exposed window's WM_PAINT reaches the game once, and the window is validated,
// so the system does not send it again and again. It follows the monitor's
// scale, and goes full screen on the desktop's own mode and back.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/win32/Win32Platform.h"

namespace
{
// One pass's drain: how many WM_PAINT came among how many messages (at most a
// thousand, so a paint that is never validated shows as a drain that does not end).
std::pair<int, int> Drain(CWin32Platform& platform)
{
    platform.WaitForMessages(0);
    int paints = 0, taken = 0;
    PlatformMessage message;
    while (taken < 1000 && platform.PeekMessage(message))
    {
        ++taken;
        paints += message.message == WM_PAINT;
    }
    return {paints, taken};
}

TEST(Win32PlatformTest, AnExposedWindowAsksTheGameOnceToDrawItAgain)
{
    CWin32Platform platform;
    const char caption[] = "Kolvane exposure test";
    ASSERT_TRUE(platform.CreateMainWindow(caption, 320, 200, false));
    platform.ShowMainWindow();
    const HWND window = FindWindowA(nullptr, caption);
    ASSERT_NE(window, nullptr);
    // Shown: painted once, whatever else showing brings.
    const std::pair<int, int> shown = Drain(platform);
    EXPECT_LT(shown.second, 1000);
    EXPECT_EQ(shown.first, 1);

    for (int exposure = 0; exposure < 3; ++exposure)
    {
        InvalidateRect(window, nullptr, FALSE);
        const std::pair<int, int> exposed = Drain(platform);
        EXPECT_EQ(exposed.first, 1) << "exposure " << exposure;
        EXPECT_LT(exposed.second, 1000) << "exposure " << exposure;
        EXPECT_EQ(Drain(platform).first, 0) << "validated after exposure " << exposure;
    }
    platform.DestroyMainWindow();
}
std::vector<PlatformMessage> Messages(CWin32Platform& platform)
{
    platform.WaitForMessages(0);
    std::vector<PlatformMessage> taken;
    PlatformMessage message;
    while (taken.size() < 1000 && platform.PeekMessage(message)) taken.push_back(message);
    return taken;
}

// The last WM_SIZE among the messages, as {width, height}; {-1, -1} for none.
std::pair<int, int> LastSize(const std::vector<PlatformMessage>& messages)
{
    std::pair<int, int> size{-1, -1};
    for (const PlatformMessage& m : messages)
        if (m.message == WM_SIZE)
            size = {int(m.lParam & 0xFFFFu), int(m.lParam >> 16)};
    return size;
}

RECT WindowRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class Win32WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform.CreateMainWindow(kCaption, 320, 200, false));
        platform.ShowMainWindow();
        window = FindWindowA(nullptr, kCaption);
        ASSERT_NE(window, nullptr);
        Messages(platform);
    }
    void TearDown() override { platform.DestroyMainWindow(); }

    static constexpr const char* kCaption = "Kolvane window test";
    CWin32Platform platform;
    HWND window = nullptr;
};

// Moved to a monitor of 200 %: the window takes the rectangle Windows suggests,
// a unit is two pixels from then on, and the game hears of the new client size.
TEST_F(Win32WindowTest, ADpiChangeTakesTheSuggestedRectangleAndTheScaleFollows)
{
    RECT suggested{40, 30, 40 + 700, 30 + 480};
    SendMessageA(window, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(platform.GetDisplayScale(), 2.0);
    EXPECT_TRUE(WindowRect(window) == suggested);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(LastSize(Messages(platform)), std::make_pair(int(client.right), int(client.bottom)));

    RECT back{40, 30, 40 + 350, 30 + 240};
    SendMessageA(window, 0x02E0, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&back));
    EXPECT_EQ(platform.GetDisplayScale(), 1.0);
    EXPECT_TRUE(WindowRect(window) == back);
    EXPECT_NE(LastSize(Messages(platform)).first, -1);
}

// Full screen on the desktop's mode: borderless over the whole monitor, the
// cursor hidden and the display's mode untouched; back, the frame, place and
// size it had, and the cursor.
TEST_F(Win32WindowTest, DesktopFullScreenCoversTheMonitorAndGivesThePlaceBack)
{
    SetWindowPos(window, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const RECT windowed = WindowRect(window);
    DEVMODEA modeBefore{};
    modeBefore.dmSize = sizeof modeBefore;
    EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &modeBefore);
    Messages(platform);

    platform.SetDesktopFullscreen(true);
    EXPECT_TRUE(platform.IsDesktopFullscreen());
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor));
    EXPECT_TRUE(WindowRect(window) == monitor.rcMonitor);
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & WS_CAPTION);
    EXPECT_EQ(LastSize(Messages(platform)), std::make_pair(int(monitor.rcMonitor.right - monitor.rcMonitor.left),
                                                           int(monitor.rcMonitor.bottom - monitor.rcMonitor.top)));
    DEVMODEA modeFull{};
    modeFull.dmSize = sizeof modeFull;
    EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &modeFull);
    EXPECT_EQ(modeFull.dmPelsWidth, modeBefore.dmPelsWidth);
    EXPECT_EQ(modeFull.dmPelsHeight, modeBefore.dmPelsHeight);
    // Hidden once: one show brings the count back to 0.
    EXPECT_EQ(ShowCursor(TRUE), 0);
    ShowCursor(FALSE);

    platform.SetDesktopFullscreen(false);
    EXPECT_FALSE(platform.IsDesktopFullscreen());
    EXPECT_TRUE(WindowRect(window) == windowed);
    EXPECT_TRUE(GetWindowLongPtrA(window, GWL_STYLE) & WS_CAPTION);
    EXPECT_EQ(ShowCursor(TRUE), 1);
    ShowCursor(FALSE);
}

// Alt+Enter reaches the game as the system key it is, without the beep of its
// character or the release of its Enter; other system keys stay the system's.
TEST_F(Win32WindowTest, AltEnterReachesTheGameAloneAsASystemKey)
{
    const LPARAM altDown = LPARAM(1) << 29;
    SendMessageA(window, WM_SYSKEYDOWN, VK_RETURN, altDown | 1);
    SendMessageA(window, WM_SYSCHAR, '\r', altDown | 1);
    SendMessageA(window, WM_KEYUP, VK_RETURN, LPARAM(0xC0000001));
    SendMessageA(window, WM_SYSKEYDOWN, 'X', altDown | 1);
    SendMessageA(window, WM_KEYDOWN, VK_F11, 1);
    SendMessageA(window, WM_KEYUP, VK_RETURN, LPARAM(0xC0000001));
    std::vector<uint32_t> codes;
    for (const PlatformMessage& m : Messages(platform))
        if (m.message == WM_SYSKEYDOWN || m.message == WM_KEYDOWN || m.message == WM_KEYUP || m.message == WM_CHAR)
            codes.push_back(m.message << 8 | m.wParam);
    EXPECT_EQ(codes, (std::vector<uint32_t>{WM_SYSKEYDOWN << 8 | VK_RETURN, WM_KEYDOWN << 8 | VK_F11,
                                            WM_KEYUP << 8 | VK_RETURN}));
}
}  // namespace
