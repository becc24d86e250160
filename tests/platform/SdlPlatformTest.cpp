/*
 * Drives a CSdlPlatform through SDL's own event queue and checks the order of its messages, its
 * waits, full screen and when a rendering context is current. Events go in through SDL_PushEvent,
 * and Drain takes them out through PeekMessage as bare numbers. Tests that compare or wait for
 * messages empty the queue after making the window, so its own start-up messages don't count.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/MessageCodes.h"
#include "platform/sdl/SdlPlatform.h"

namespace
{
// The SDL platform on SDL's invisible driver, asked for explicitly, so the queue
// and the context run without a display.
class SdlPlatformTest : public ::testing::Test
{
protected:
    // The member platform is already built when this body runs; the driver still counts because
    // SDL reads the variable later, when its video starts.
    SdlPlatformTest() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    static void PushKey(SDL_Keycode key)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }

    static void PushText(const char* text)
    {
        // The text must fit the event's fixed array with its closing zero. SDL_PushEvent copies
        // the event, so a local one will do.
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strcpy(event.text.text, text);
        SDL_PushEvent(&event);
    }

    std::vector<uint32_t> Drain()
    {
        std::vector<uint32_t> taken;
        PlatformMessage message;
        while (platform.PeekMessage(message)) taken.push_back(message.message == WM_QUIT ? 0xDEAD : message.wParam);
        return taken;
    }

    CSdlPlatform platform;
};

TEST_F(SdlPlatformTest, HandsOutMessagesOneAtATimeWithQuitLastInItsDrain)
{
    ASSERT_TRUE(platform.CreateMainWindow("Kolvane", 800, 600, false)) << SDL_GetError();
    Drain();  // whatever the new window reported

    PushKey(SDLK_LEFT);
    PushText("a");
    PushKey(SDLK_RETURN);
    platform.PostQuitMessage(0);
    PushKey(SDLK_RIGHT);

    EXPECT_TRUE(platform.WaitForMessages(30));
    // Return was pushed as one event but gives two entries, the key and then the character 13.
    EXPECT_EQ(Drain(), (std::vector<uint32_t>{VK_LEFT, 'a', VK_RETURN, 13, 0xDEAD}));
    // What came after the quit request waits for the next pass.
    EXPECT_TRUE(platform.WaitForMessages(30));
    EXPECT_EQ(Drain(), (std::vector<uint32_t>{VK_RIGHT}));
    platform.DestroyMainWindow();
}

TEST_F(SdlPlatformTest, TheScreensaverStaysAllowedWhileTheGameRuns)
{
    ASSERT_TRUE(platform.CreateMainWindow("Kolvane", 800, 600, false)) << SDL_GetError();
    // SDL 2 turns the screensaver off by default when video starts, so this holds only if the
    // platform allows it.
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    platform.DestroyMainWindow();
}

// Full screen on the desktop's mode and back: each time the game gets a size to
// lay its picture out for the new mode, and a window at one pixel a unit says so.
TEST_F(SdlPlatformTest, DesktopFullScreenTogglesAndHandsTheGameTheSizeInPixels)
{
    ASSERT_TRUE(platform.CreateMainWindow("Kolvane", 800, 600, false)) << SDL_GetError();
    EXPECT_EQ(platform.GetDisplayScale(), 1.0);
    for (const bool full : {true, false})
    {
        Drain();
        platform.SetDesktopFullscreen(full);
        EXPECT_EQ(platform.IsDesktopFullscreen(), full);
        // A wait of 0 ms succeeds only if the switch has already left something to take.
        EXPECT_TRUE(platform.WaitForMessages(0));
        PlatformMessage message;
        bool sized = false;
        // lParam packs two 16-bit sizes: 800 by 600 is 0x02580320. The loop runs on after a match
        // to empty the queue.
        while (platform.PeekMessage(message))
            sized =
                sized || (message.message == WM_SIZE && (message.lParam & 0xFFFFu) != 0 && (message.lParam >> 16) != 0);
        EXPECT_TRUE(sized) << full;
    }
    platform.DestroyMainWindow();
    EXPECT_FALSE(platform.IsDesktopFullscreen());
}

TEST_F(SdlPlatformTest, AWaitWithNothingQueuedTimesOut)
{
    ASSERT_TRUE(platform.CreateMainWindow("Kolvane", 800, 600, false)) << SDL_GetError();
    Drain();

    EXPECT_FALSE(platform.WaitForMessages(1));
    platform.DestroyMainWindow();
}

TEST_F(SdlPlatformTest, AfterTheContextIsGoneNoneIsCurrent)
{
    ASSERT_TRUE(platform.CreateMainWindow("Kolvane", 800, 600, false)) << SDL_GetError();
    EXPECT_FALSE(platform.IsRenderingContextCurrent());
    if (!platform.CreateRenderingContext())
        GTEST_SKIP() << "the invisible driver gives no OpenGL context here: " << SDL_GetError();
    EXPECT_TRUE(platform.IsRenderingContextCurrent());

    platform.DestroyRenderingContext();
    EXPECT_FALSE(platform.IsRenderingContextCurrent());
    platform.DestroyMainWindow();
    EXPECT_FALSE(platform.IsRenderingContextCurrent());
}

TEST_F(SdlPlatformTest, WithoutADisplayAndWithoutAskingForTheInvisibleDriverNoWindowIsMade)
{
    // Undoes the constructor's setting before SDL's video starts. The next fixture sets the driver
    // again, but the two display variables stay unset for the process.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");

    EXPECT_FALSE(platform.CreateMainWindow("Kolvane", 800, 600, false));
}
}  // namespace
