#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/EndToEndTest.h"
#include "tests/e2e/XvfbServer.h"

// Last: Xlib defines names (None, Bool, Status) that other headers use.
#include <X11/Xlib.h>

namespace
{
using Shot = CGameProcess::Screenshot;
using Rgb = CGameProcess::Rgb;

const Rgb kWhite{255, 255, 255};

int Count(const Shot& shot, Rgb colour, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) n += shot.At(x, y) == colour;
    return n;
}

int WhiteOnItem(const Shot& shot, int item)
{
    return Count(shot, kWhite, 209, 150 + 100 * item, 591, 207 + 100 * item);
}

// The menu with "Resume game" white: a game is in progress.
bool IsMenuWithGame(const Shot& shot)
{
    return WhiteOnItem(shot, 0) > 50 && WhiteOnItem(shot, 1) > 50 && WhiteOnItem(shot, 2) > 50;
}

// The matrix, where the tetrads fall.
std::vector<uint8_t> Well(const Shot& shot)
{
    std::vector<uint8_t> well;
    for (int y = 34; y < 562; ++y)
        for (int x = 280; x < 520; ++x)
        {
            const Rgb c = shot.At(x, y);
            well.insert(well.end(), {c.r, c.g, c.b});
        }
    return well;
}

// Another program's window on the same display, small and in a corner the
// checks leave alone, that takes the keyboard focus as a click on it would.
class COtherWindow
{
public:
    explicit COtherWindow(const std::string& display) : m_display(XOpenDisplay(display.c_str()))
    {
        if (!m_display)
            return;
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 580, 20, 20, 0, 0, 0);
        XMapWindow(m_display, m_window);
        XSync(m_display, False);
    }
    ~COtherWindow()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    COtherWindow(const COtherWindow&) = delete;
    COtherWindow& operator=(const COtherWindow&) = delete;

    unsigned long Id() const { return m_window; }

private:
    Display* m_display;
    Window m_window = 0;
};

using FocusTest = EndToEndTest;

TEST_F(FocusTest, AnotherWindowTakingTheFocusSendsTheGameToTheMenuToBeResumed)
{
    CXvfbServer x(800, 600);
    ASSERT_TRUE(x.IsRunning());
    CGameProcess game(x.Display());
    ASSERT_TRUE(game.Start());
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_TRUE(StartPlaying(game, window));

    COtherWindow other(x.Display());
    ASSERT_NE(other.Id(), 0u);
    ASSERT_TRUE(game.Focus(other.Id()));
    const Shot menu = game.WaitForScreen(IsMenuWithGame);
    ASSERT_TRUE(IsMenuWithGame(menu)) << "the menu, with the game to resume";

    // Back in the window, Enter on "Resume game" (chosen already) goes on with the game.
    ASSERT_TRUE(game.PressKeys(window, "Return"));
    const Shot resumed = game.WaitForScreen(IsPlayScreen);
    ASSERT_TRUE(IsPlayScreen(resumed));
    EXPECT_TRUE(game.IsRunning());
}

TEST_F(FocusTest, WithTheOptionTheGameGoesOnWithoutTheFocus)
{
    CXvfbServer x(800, 600);
    ASSERT_TRUE(x.IsRunning());
    CGameProcess game(x.Display());
    ASSERT_TRUE(game.Start({"-NoPause"}));
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_TRUE(StartPlaying(game, window));

    COtherWindow other(x.Display());
    ASSERT_NE(other.Id(), 0u);
    ASSERT_TRUE(game.Focus(other.Id()));
    const std::vector<uint8_t> atFocusLoss = Well(game.TakeScreenshot());
    // The tetrad goes on falling on the play screen.
    const Shot later = game.WaitForScreen([&](const Shot& shot) { return Well(shot) != atFocusLoss; });
    EXPECT_NE(Well(later), atFocusLoss);
    EXPECT_TRUE(IsPlayScreen(later));
    EXPECT_FALSE(IsMenuWithGame(later));
}
}  // namespace
