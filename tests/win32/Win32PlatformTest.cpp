// The Windows back end tells the game when its window must be drawn again: an
// exposed window's WM_PAINT reaches the game once, and the window is validated,
// so the system does not send it again and again.

#include <gtest/gtest.h>

#include <utility>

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
}  // namespace
