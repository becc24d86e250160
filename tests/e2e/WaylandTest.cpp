#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "tests/e2e/GameProcess.h"
#include "tests/e2e/ScreenPlayer.h"
#include "tests/e2e/SwayServer.h"

namespace
{
using Shot = CGameProcess::Screenshot;
using Rgb = CGameProcess::Rgb;
using Cells = CScreenPlayer::Cells;

const Rgb kWhite{255, 255, 255};
const Rgb kOrange{255, 150, 10};

int Count(const Shot& shot, Rgb colour, int left, int top, int right, int bottom)
{
    if (shot.width < right || shot.height < bottom)
        return 0;
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) n += shot.At(x, y) == colour;
    return n;
}

int WhiteOnItem(const Shot& shot, int item)
{
    return Count(shot, kWhite, 209, 150 + 100 * item, 591, 207 + 100 * item);
}

// The menu: white texts on "New game" and "High scores" (and on "Resume game"
// when a game is in progress).
bool IsMenu(const Shot& shot)
{
    return WhiteOnItem(shot, 0) > 50 && WhiteOnItem(shot, 2) > 50;
}

// The play screen: its three orange counters.
bool IsPlay(const Shot& shot)
{
    for (int top : {145, 320, 500})
        if (Count(shot, kOrange, 640, top, 710, top + 65) < 10)
            return false;
    return true;
}

class WaylandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!sway.SkipReason().empty())
            GTEST_SKIP() << sway.SkipReason();
        ASSERT_TRUE(sway.IsRunning()) << sway.Log();
    }

    CSwayServer sway;
};

TEST_F(WaylandTest, TheGameOpensItsWindowUnderItsDesktopName)
{
    CGameProcess game("", true, sway.Program());
    sway.HandOver(game.WorkingFolder());
    ASSERT_TRUE(game.Start({}, sway.GameEnvironment()));
    // The app id is what desktops match against the desktop entry (kolvane.desktop).
    ASSERT_TRUE(sway.WaitForWindow("kolvane")) << sway.Tree() << game.StandardError();
    const CGameProcess::Geometry window = sway.WindowGeometry("kolvane");
    EXPECT_EQ(window.width, 800);
    EXPECT_EQ(window.height, 600);
    const Shot menu = sway.WaitForScreen(IsMenu);
    EXPECT_TRUE(IsMenu(menu)) << game.StandardError();

    ASSERT_TRUE(sway.PressKeys("Return"));
    EXPECT_TRUE(IsPlay(sway.WaitForScreen(IsPlay))) << game.StandardError();
    EXPECT_TRUE(game.IsRunning());
}
}  // namespace
