#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/EndToEndTest.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/ScreenPlayer.h"
#include "tests/e2e/XvfbServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

// The installed game as a player starts it: the launcher, from a working folder
// that holds nothing of the game's (the test process's own empty folder), with a
// home of the test's own. CGameProcess starts the "kolvane" it finds in
// KOLVANE_RUNTIME_DIR, which the tests point at the installed games/ folder.

namespace fs = std::filesystem;
using Shot = CGameProcess::Screenshot;

namespace
{
const fs::path kPrefix = KOLVANE_INSTALL_TEST_PREFIX;

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The menu: the chosen item's plate is lit blue, and "Resume game" is written in
// grey on its dark plate while there is no game to resume.
bool IsMenu(const Shot& shot)
{
    int grey = 0;
    for (int y = 250; y < 307; ++y)
        for (int x = 209; x < 591; ++x)
        {
            const CGameProcess::Rgb p = shot.At(x, y);
            grey += p.r == p.g && p.g == p.b && (p.r == 127 || p.r == 128);
        }
    const CGameProcess::Rgb plate = shot.At(230, 160);
    return grey > 50 && plate.b > 120 && plate.b > plate.r + 60;
}

class InstalledLauncherTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(fs::is_regular_file(kPrefix / "games/kolvane")) << "Install.Tree installs the game first";
        setenv("KOLVANE_RUNTIME_DIR", (kPrefix / "games").c_str(), 1);
        m_player = std::make_unique<CTempFolder>(CTempFolder::kStayPut, "kolvane-player");
        m_home = m_player->Path();
    }

    std::vector<std::string> PlayersEnvironment() const
    {
        return {"HOME=" + (m_home / "home").string(), "XDG_DATA_HOME=" + (m_home / "data").string()};
    }

    // Keeps a screenshot in $KOLVANE_SCREENS, to look at (and to show the game with).
    static void Keep(const Shot& shot, const std::string& name)
    {
        if (const char* keep = std::getenv("KOLVANE_SCREENS"))
            shot.Save(std::string(keep) + "/installed-" + name + ".ppm");
    }

    fs::path PlayersFolder() const { return m_home / "data" / "kolvane"; }

    std::unique_ptr<CTempFolder> m_player;  // the player's home and data folder
    fs::path m_home;
};

// The light of the backdrop above the panels on the left, which the game-over
// overlay halves.
long BackdropLight(const Shot& shot)
{
    long light = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 250; ++x)
        {
            const CGameProcess::Rgb p = shot.At(x, y);
            light += p.r + p.g + p.b;
        }
    return light;
}

TEST_F(InstalledLauncherTest, ShowsTheMenuAndKeepsAPlayedGamesScoreInThePlayersFolder)
{
    CXvfbServer x(800, 600);
    ASSERT_TRUE(x.IsRunning());
    CGameProcess game(x.Display(), false);
    std::vector<std::string> environment = PlayersEnvironment();
    environment.push_back(kOneRowDeal);
    ASSERT_TRUE(game.Start({}, environment));
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();
    const Shot menu = game.WaitForScreen(IsMenu);
    Keep(menu, "menu");
    ASSERT_TRUE(IsMenu(menu)) << game.StandardError();

    ASSERT_TRUE(game.PressKeys(window, "Return"));
    // The game's screen, once the first tetrad shows in the matrix.
    const Shot started =
        game.WaitForScreen([](const Shot& shot) { return CScreenPlayer::ReadMatrix(shot).size() == 4; });
    ASSERT_EQ(CScreenPlayer::ReadMatrix(started).size(), 4u) << "no game on the screen";
    const long playing = BackdropLight(started);
    CScreenPlayer player(game, window);
    ASSERT_TRUE(player.Play(OneRowInThreeTetrads())) << player.Trace();
    ASSERT_EQ(player.Cleared(), 1);
    // The row gone, and the next tetrad in.
    const auto rowGone = [&player](const Shot& shot)
    {
        const CScreenPlayer::Cells seen = CScreenPlayer::ReadMatrix(shot);
        return seen.size() == player.AtRest().size() + 4 &&
               std::includes(seen.begin(), seen.end(), player.AtRest().begin(), player.AtRest().end());
    };
    const Shot play = game.WaitForScreen(rowGone);
    Keep(play, "play");
    EXPECT_TRUE(rowGone(play));

    // The rest of the game, held down until it is over: the overlay halves the
    // background's colours.
    ASSERT_TRUE(game.KeyDown(window, "Down"));
    const auto isOver = [&] { return BackdropLight(game.TakeScreenshot()) < playing * 3 / 4; };
    const bool ended = WaitUntil(isOver, std::chrono::seconds(60), std::chrono::milliseconds(200));
    ASSERT_TRUE(game.KeyUp(window, "Down"));
    ASSERT_TRUE(ended) << "the game did not end";

    // The score asks for a name, which Enter records. The name is typed once the
    // screen has changed from the game-over one and stays as it is.
    const Shot over = game.TakeScreenshot();
    ASSERT_TRUE(game.PressKeys(window, "Return"));
    const auto changed = [&](const Shot& shot)
    {
        size_t differing = 0;
        for (size_t i = 0; i < shot.rgb.size() && i < over.rgb.size(); i += 3)
            differing +=
                shot.rgb[i] != over.rgb[i] || shot.rgb[i + 1] != over.rgb[i + 1] || shot.rgb[i + 2] != over.rgb[i + 2];
        return differing > over.rgb.size() / 3 / 5;
    };
    const Shot name = game.WaitForScreen(changed);
    ASSERT_TRUE(changed(name)) << "Enter after the game left the game-over screen as it was";
    Keep(name, "name");
    ASSERT_TRUE(game.TypeText(window, "Ada"));
    ASSERT_TRUE(game.PressKeys(window, "Return"));
    const fs::path table = PlayersFolder() / "HighScores.txt";
    WaitUntil([&] { return fs::exists(table); }, CGameProcess::kTimeout, std::chrono::milliseconds(100));
    EXPECT_EQ(ReadText(table).rfind("Ada ", 0), 0u) << ReadText(table);
    EXPECT_FALSE(fs::exists(kPrefix / "share/games/kolvane/HighScores.txt"));
    EXPECT_FALSE(fs::exists(fs::path(game.WorkingFolder()) / "HighScores.txt"));

    ASSERT_TRUE(game.PressKeys(window, "Escape"));
    ASSERT_TRUE(IsMenu(game.WaitForScreen(IsMenu)));
    ASSERT_TRUE(game.PressKeys(window, "Up Return"));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();
}

// Xvfb offers only its own screen size, so -fullscreen on 1024 x 768 fails: the
// option reached the program, and so does its exit code come back.
TEST_F(InstalledLauncherTest, PassesTheFullScreenOptionOnAndItsFailuresExitCodeBack)
{
    CXvfbServer x(1024, 768);
    ASSERT_TRUE(x.IsRunning());
    CGameProcess game(x.Display(), false);
    ASSERT_TRUE(game.Start({"-fullscreen"}, PlayersEnvironment()));

    const unsigned long box = game.WaitForWindow("Error");
    ASSERT_NE(box, 0u) << game.StandardError();
    EXPECT_NE(game.StandardError().find("Unable to swith to fullscreen mode"), std::string::npos)
        << game.StandardError();
    ASSERT_TRUE(game.PressKeys(box, "Return"));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(1)) << game.StandardError();
}
}  // namespace
