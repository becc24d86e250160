#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "tests/e2e/EndToEndTest.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/ScreenPlayer.h"
#include "tests/e2e/XvfbServer.h"
#include "tests/support/WaitUntil.h"

namespace
{
using Shot = CGameProcess::Screenshot;
using Rgb = CGameProcess::Rgb;

const Rgb kWhite{255, 255, 255};
const Rgb kOrange{255, 150, 10};

// Pixels in [left, right) x [top, bottom) of exactly the given colour. Text is
// drawn antialiased, so only the glyphs' fully covered pixels have the text's
// own colour, whatever the pictures beneath.
int Count(const Shot& shot, Rgb colour, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) n += shot.At(x, y) == colour;
    return n;
}

int GreyCount(const Shot& shot, int left, int top, int right, int bottom)
{
    return Count(shot, {128, 128, 128}, left, top, right, bottom) +
           Count(shot, {127, 127, 127}, left, top, right, bottom);
}

// The text of menu item i on its plate.
int WhiteOnItem(const Shot& shot, int item)
{
    return Count(shot, kWhite, 209, 150 + 100 * item, 591, 207 + 100 * item);
}
int GreyOnItem(const Shot& shot, int item)
{
    return GreyCount(shot, 209, 150 + 100 * item, 591, 207 + 100 * item);
}

bool IsMenuWithoutGame(const Shot& shot)
{
    return WhiteOnItem(shot, 0) > 50 && WhiteOnItem(shot, 1) == 0 && GreyOnItem(shot, 1) > 50 &&
           WhiteOnItem(shot, 2) > 50 && WhiteOnItem(shot, 3) > 20;
}

bool IsNewGame(const Shot& shot)
{
    // The three counters show an orange 0 each, centred in their boxes.
    for (int top : {145, 320, 500})
        if (Count(shot, kOrange, 640, top, 710, top + 65) < 10)
            return false;
    return true;
}

// The name being typed, in white in the name field below the table.
bool IsNameTyped(const Shot& shot)
{
    return Count(shot, kWhite, 245, 530, 600, 575) > 20;
}

bool IsGameOver(const Shot& shot)
{
    return Count(shot, kWhite, 340, 180, 520, 201) > 40 && Count(shot, kWhite, 285, 280, 560, 301) > 60;
}

class GameFlowTest : public EndToEndTest
{
protected:
    void Keep(const Shot& shot, const std::string& name)
    {
        if (const char* keep = std::getenv("KOLVANE_SCREENS"))
            shot.Save(std::string(keep) + "/flow-" + name + ".ppm");
    }
};

TEST_F(GameFlowTest, MenuNewGameDropToGameOverScoresAndBackToExit)
{
    CXvfbServer x(800, 600);
    ASSERT_TRUE(x.IsRunning());
    CGameProcess game(x.Display());
    const std::filesystem::path table = std::filesystem::path(game.WorkingFolder()) / "HighScores.txt";
    ASSERT_TRUE(game.Start());
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();

    // The menu: "New game" selected, "Resume game" grey.
    const Shot menu = game.WaitForScreen(IsMenuWithoutGame);
    Keep(menu, "1-menu");
    ASSERT_TRUE(IsMenuWithoutGame(menu));

    ASSERT_TRUE(game.PressKeys(window, "Return"));
    const Shot play = game.WaitForScreen(IsNewGame);
    Keep(play, "2-play");
    ASSERT_TRUE(IsNewGame(play));

    // Held down, the tetrads drop one on another in the middle until one has no room.
    ASSERT_TRUE(game.KeyDown(window, "Down"));
    const Shot over = game.WaitForScreen(IsGameOver, std::chrono::seconds(60));
    ASSERT_TRUE(game.KeyUp(window, "Down"));
    Keep(over, "3-game-over");
    ASSERT_TRUE(IsGameOver(over));
    // The overlay halves the colour of the background outside the matrix.
    for (const auto& [px, py] : {std::pair{5, 5}, std::pair{150, 590}, std::pair{795, 595}, std::pair{560, 300}})
    {
        SCOPED_TRACE(std::to_string(px) + "," + std::to_string(py));
        const Rgb before = play.At(px, py);
        const Rgb after = over.At(px, py);
        EXPECT_NEAR(after.r, before.r / 2.0, 1.0);
        EXPECT_NEAR(after.g, before.g / 2.0, 1.0);
        EXPECT_NEAR(after.b, before.b / 2.0, 1.0);
    }
    EXPECT_EQ(Count(over, kOrange, 640, 145, 710, 210), 0) << "the score is under the overlay";

    // A score of 0 asks for no name: the table shows, empty, and typing does nothing.
    // Enter is held for over a second: its auto-repeats reach the table, which
    // stays, as only a fresh press leaves it.
    ASSERT_TRUE(game.KeyDown(window, "Return"));
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    ASSERT_TRUE(game.KeyUp(window, "Return"));
    const Shot scores = game.WaitForScreen([](const Shot& shot) { return !IsGameOver(shot); });
    Keep(scores, "4-high-scores");
    EXPECT_FALSE(IsGameOver(scores));
    EXPECT_FALSE(IsMenuWithoutGame(scores));
    EXPECT_LT(Count(scores, kWhite, 100, 135, 700, 600), 5) << "no rows and no name";
    ASSERT_TRUE(game.TypeText(window, "Abc"));
    ASSERT_TRUE(game.WaitForInputHandled()) << "the game never came back to its wait for input";
    const Shot typed = game.TakeScreenshot();
    EXPECT_EQ(typed.rgb, scores.rgb) << "typing changed the screen";

    // Escape leads back to the menu as it was at the start: the game is over.
    ASSERT_TRUE(game.PressKeys(window, "Escape"));
    const Shot back = game.WaitForScreen(IsMenuWithoutGame);
    Keep(back, "5-menu-again");
    EXPECT_TRUE(IsMenuWithoutGame(back));
    EXPECT_EQ(back.rgb, menu.rgb);

    // Up from "New game" wraps round to "Exit".
    ASSERT_TRUE(game.PressKeys(window, "Up Return"));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();
    EXPECT_FALSE(std::filesystem::exists(table)) << "a score of 0 is never saved";
}

// The same round with a game controller alone: SDL's virtual controller, which
// the game attaches and plays from a script while it runs
// (platform/sdl/ScriptedController.h).
TEST_F(GameFlowTest, AControllerConnectedWhileTheGameRunsPlaysARoundAndExits)
{
    CXvfbServer x(800, 600);
    ASSERT_TRUE(x.IsRunning());
    CGameProcess game(x.Display());
    const std::string script = game.WorkingFolder() + "/.controller";
    std::ofstream(script).close();
    const auto play = [&script](std::initializer_list<const char*> lines)
    {
        std::ofstream out(script, std::ios::app);
        for (const char* line : lines) out << line << '\n';
    };
    ASSERT_TRUE(game.Start({}, {"KOLVANE_SCRIPTED_CONTROLLER=" + script}));
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();
    ASSERT_TRUE(game.Focus(window));
    const Shot menu = game.WaitForScreen(IsMenuWithoutGame);
    ASSERT_TRUE(IsMenuWithoutGame(menu));

    // Plugged in now, it works at once: Start carries out "New game".
    play({"attach", "press start", "release start"});
    const Shot started = game.WaitForScreen(IsNewGame);
    Keep(started, "controller-1-play");
    ASSERT_TRUE(IsNewGame(started)) << game.StandardError();

    // The stick held down drops tetrad after tetrad with its repeats, far faster
    // than they fall, until one has no room.
    play({"axis lefty 32767"});
    const Shot over = game.WaitForScreen(IsGameOver, std::chrono::seconds(60));
    play({"axis lefty 0"});
    Keep(over, "controller-2-game-over");
    ASSERT_TRUE(IsGameOver(over));

    // Start leads to the table, B back to the menu, where the game is over.
    play({"press start", "release start"});
    const Shot scores = game.WaitForScreen([](const Shot& shot) { return !IsGameOver(shot); });
    EXPECT_FALSE(IsGameOver(scores));
    EXPECT_FALSE(IsMenuWithoutGame(scores));
    play({"press b", "release b"});
    const Shot back = game.WaitForScreen(IsMenuWithoutGame);
    EXPECT_EQ(back.rgb, menu.rgb);

    // Up on the pad wraps round to "Exit", and Start ends the game.
    play({"press dpup", "release dpup", "press start", "release start"});
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();
    EXPECT_EQ(game.StandardError().find("scripted controller"), std::string::npos) << game.StandardError();
}

// Enter held for over a second at game over: its auto-repeats do not end the
// name entry before a name is typed, and held again to end the name, they do
// not leave the table.
TEST_F(GameFlowTest, AHeldEnterLeavesTheNameToBeTypedAndTheTableOnScreen)
{
    CXvfbServer x(800, 600);
    ASSERT_TRUE(x.IsRunning());
    CGameProcess game(x.Display());
    const std::filesystem::path table = std::filesystem::path(game.WorkingFolder()) / "HighScores.txt";
    ASSERT_TRUE(game.Start({}, {kOneRowDeal}));
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();
    ASSERT_TRUE(IsMenuWithoutGame(game.WaitForScreen(IsMenuWithoutGame)));

    // A row cleared scores above 0, which earns a name in the empty table.
    ASSERT_TRUE(game.PressKeys(window, "Return"));
    ASSERT_TRUE(IsNewGame(game.WaitForScreen(IsNewGame)));
    CScreenPlayer player(game, window);
    ASSERT_TRUE(player.Play(OneRowInThreeTetrads())) << player.Trace();
    ASSERT_EQ(player.Cleared(), 1);
    ASSERT_TRUE(game.KeyDown(window, "Down"));
    const Shot over = game.WaitForScreen(IsGameOver, std::chrono::seconds(60));
    ASSERT_TRUE(game.KeyUp(window, "Down"));
    ASSERT_TRUE(IsGameOver(over));

    // Held for longer than the keyboard's repeat delay, so that its repeats come.
    ASSERT_TRUE(game.KeyDown(window, "Return"));
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    ASSERT_TRUE(game.KeyUp(window, "Return"));
    // The name typed after the repeats shows in the name field: they left the
    // name to be typed.
    ASSERT_TRUE(game.TypeText(window, "Zed"));
    const Shot typed = game.WaitForScreen(IsNameTyped);
    Keep(typed, "held-1-name");
    EXPECT_TRUE(IsNameTyped(typed)) << "the held Enter ended the name entry";
    EXPECT_FALSE(std::filesystem::exists(table)) << "the held Enter ended the name entry";
    // Held too, the Enter that ends the name does not go on to leave the table.
    ASSERT_TRUE(game.KeyDown(window, "Return"));
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    ASSERT_TRUE(game.KeyUp(window, "Return"));
    WaitUntil([&] { return std::filesystem::exists(table); }, CGameProcess::kTimeout, std::chrono::milliseconds(100));
    std::ifstream saved(table);
    std::string name;
    saved >> name;
    EXPECT_EQ(name, "Zed");
    const Shot scores =
        game.WaitForScreen([](const Shot& shot) { return Count(shot, kWhite, 110, 135, 690, 165) > 20; });
    Keep(scores, "held-2-table");
    EXPECT_FALSE(IsMenuWithoutGame(scores));
    EXPECT_FALSE(IsNewGame(scores));
    EXPECT_GT(Count(scores, kWhite, 110, 135, 690, 165), 20) << "the new row";

    // A fresh press leads to the menu; had the held Enter's repeats left the
    // table already, this press, which comes after them, would start a new game.
    ASSERT_TRUE(game.PressKeys(window, "Return"));
    EXPECT_TRUE(IsMenuWithoutGame(game.WaitForScreen(IsMenuWithoutGame)));
    ASSERT_TRUE(game.RequestClose(window));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();
}
}  // namespace
