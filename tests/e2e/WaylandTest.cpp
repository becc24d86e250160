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

// The item drawn on the highlighted plate: the one with the most of its bright
// blue; -1 when no plate has any.
int SelectedItem(const Shot& shot)
{
    int selected = -1, most = 0;
    for (int item = 0; item < 4; ++item)
    {
        int blue = 0;
        for (int y = 150 + 100 * item; y < 207 + 100 * item && y < shot.height; ++y)
            for (int x = 209; x < 591 && x < shot.width; ++x)
            {
                const Rgb c = shot.At(x, y);
                blue += c.b > 150 && c.r < 120;
            }
        if (blue > most)
        {
            most = blue;
            selected = item;
        }
    }
    return most > 1000 ? selected : -1;
}

// The play screen: its three orange counters.
bool IsPlay(const Shot& shot)
{
    for (int top : {145, 320, 500})
        if (Count(shot, kOrange, 640, top, 710, top + 65) < 10)
            return false;
    return true;
}

int LeftColumn(const Cells& cells)
{
    int left = CScreenPlayer::kColumns;
    for (const auto& cell : cells) left = std::min(left, cell.first);
    return left;
}

int TopRow(const Cells& cells)
{
    int top = CScreenPlayer::kRows;
    for (const auto& cell : cells) top = std::min(top, cell.second);
    return top;
}

Cells Without(Cells cells, const Cells& others)
{
    for (const auto& cell : others) cells.erase(cell);
    return cells;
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
TEST_F(WaylandTest, APlayerWhoSwitchesAwayComesBackToTheGameAsItWasOnResumeGame)
{
    CGameProcess game("", true, sway.Program());
    sway.HandOver(game.WorkingFolder());
    ASSERT_TRUE(game.Start({}, sway.GameEnvironment({kOneRowDeal})));
    ASSERT_TRUE(sway.WaitForWindow("kolvane")) << sway.Tree() << game.StandardError();
    ASSERT_TRUE(IsMenu(sway.WaitForScreen(IsMenu))) << game.StandardError();
    ASSERT_TRUE(sway.PressKeys("Return"));
    ASSERT_TRUE(IsPlay(sway.WaitForScreen(IsPlay)));

    // The first I (across columns 3 to 6) goes to the left wall and down to rest.
    ASSERT_TRUE(sway.PressKeys("Left Left Left Left"));
    const Shot atWall = sway.WaitForScreen(
        [](const Shot& shot)
        {
            const Cells falling = CScreenPlayer::ReadMatrix(shot);
            return falling.size() == 4 && LeftColumn(falling) == 0;
        });
    ASSERT_EQ(LeftColumn(CScreenPlayer::ReadMatrix(atWall)), 0);
    const Cells bottomLeft{{0, 21}, {1, 21}, {2, 21}, {3, 21}};
    Shot rested;
    const auto deadline = std::chrono::steady_clock::now() + CScreenPlayer::kTimeout;
    for (bool done = false; !done && std::chrono::steady_clock::now() < deadline;)
    {
        ASSERT_TRUE(sway.PressKeys("Down"));
        rested = sway.TakeScreenshot();
        const Cells shown = CScreenPlayer::ReadMatrix(rested);
        const Cells falling = Without(shown, bottomLeft);
        done = shown.size() == 8 && falling.size() == 4 && TopRow(falling) < 2;
    }
    const Cells falling = Without(CScreenPlayer::ReadMatrix(rested), bottomLeft);
    ASSERT_EQ(falling.size(), 4u) << "the first I at rest, the next one coming in";

    // Away on another workspace: the game loses the keyboard focus and is hidden.
    ASSERT_TRUE(sway.Run({"swaymsg", "workspace", "2"}));
    ASSERT_FALSE(IsPlay(sway.WaitForScreen([](const Shot& shot) { return !IsPlay(shot); })));
    std::this_thread::sleep_for(std::chrono::seconds(3));  // away longer than a few steps of the tetrad
    ASSERT_TRUE(sway.Run({"swaymsg", "workspace", "1"}));

    // Back: the menu, on "Resume game", and Enter brings the game back as it was.
    const Shot menu = sway.WaitForScreen([](const Shot& shot) { return IsMenu(shot) && SelectedItem(shot) == 1; });
    ASSERT_TRUE(IsMenu(menu));
    EXPECT_EQ(SelectedItem(menu), 1);
    ASSERT_TRUE(sway.PressKeys("Return"));
    const Shot resumed = sway.WaitForScreen(IsPlay);
    ASSERT_TRUE(IsPlay(resumed));
    const Cells shown = CScreenPlayer::ReadMatrix(resumed);
    const Cells fallingNow = Without(shown, bottomLeft);
    EXPECT_EQ(shown.size(), 8u);
    ASSERT_EQ(fallingNow.size(), 4u);
    EXPECT_EQ(LeftColumn(fallingNow), LeftColumn(falling));
    // It may have stepped once as the focus went and once since it came back,
    // not once for every second away.
    EXPECT_LE(TopRow(fallingNow) - TopRow(falling), 2);
    EXPECT_TRUE(game.IsRunning());
}
}  // namespace
