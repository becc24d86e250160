#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/EndToEndTest.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/ScreenPlayer.h"
#include "tests/e2e/XvfbServer.h"

namespace
{
namespace fs = std::filesystem;

// The new file of a save that was killed half-way is gone once the game has
// started, before the player ever opens the table; the player's own files stay.
using ScoreFileStartTest = EndToEndTest;

TEST_F(ScoreFileStartTest, AKilledSavesNewFileIsGoneOnceTheWindowShows)
{
    CXvfbServer x(800, 600);
    CGameProcess game(x.Display());
    const fs::path folder = game.WorkingFolder();
    std::ofstream(folder / "HighScores.txt", std::ios::binary) << "Old 5";
    std::ofstream(folder / "HighScores.txt.saving-a1B2c3", std::ios::binary) << "Ann 1200Old 5";
    std::ofstream(folder / "HighScores.txt.backup", std::ios::binary) << "mine";
    ASSERT_TRUE(game.Start());
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();

    EXPECT_FALSE(fs::exists(folder / "HighScores.txt.saving-a1B2c3"));
    EXPECT_TRUE(fs::exists(folder / "HighScores.txt.backup"));
    std::ifstream scores(folder / "HighScores.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(scores), std::istreambuf_iterator<char>()), "Old 5");

    ASSERT_TRUE(game.RequestClose(window));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();
}

using Shot = CGameProcess::Screenshot;

// Pixels of the orange text the screen uses for what a save has to tell.
int Orange(const Shot& shot, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
        {
            const CGameProcess::Rgb c = shot.At(x, y);
            n += c.r > 200 && c.g > 100 && c.g < 190 && c.b < 60;
        }
    return n;
}

bool IsGameOver(const Shot& shot)
{
    int white = 0;
    for (int y = 180; y < 201; ++y)
        for (int x = 340; x < 520; ++x) white += shot.At(x, y) == CGameProcess::Rgb{255, 255, 255};
    return white > 40;
}

// A save with something to tell: a score file that cannot be saved, or one kept
// aside as damaged before the save.
struct ToldCase
{
    const char* name;
    bool damaged;            // a damaged file, or a folder in the file's place
    const char* stderrLine;  // what standard error says too
};

void PrintTo(const ToldCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScoreFileToldTest : public ::testing::TestWithParam<ToldCase>
{
};

const char kDamaged[] = "Ines 98x0Wolfgang 7640";

// The table says it in a line of its own below the rows, until Escape leads
// back to the menu.
TEST_P(ScoreFileToldTest, TheTableSaysItBelowTheRowsUntilEscape)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no DISPLAY: end-to-end tests need X (scripts/run-tests.sh starts Xvfb)";
    CXvfbServer x(800, 600);
    CGameProcess game(x.Display());
    const fs::path folder = game.WorkingFolder();
    if (GetParam().damaged)
        std::ofstream(folder / "HighScores.txt", std::ios::binary) << kDamaged;
    else
        fs::create_directory(folder / "HighScores.txt");
    ASSERT_TRUE(game.Start({}, {kOneRowDeal}));
    const unsigned long window = game.WaitForWindow("Kolvane");
    ASSERT_NE(window, 0u) << game.StandardError();
    game.WaitForScreen([](const Shot& shot) { return shot.At(400, 180) != CGameProcess::Rgb{}; });

    // A row cleared scores above 0, which earns a name; held down, the tetrads
    // then pile up to the top.
    ASSERT_TRUE(game.PressKeys(window, "Return"));
    CScreenPlayer player(game, window);
    ASSERT_TRUE(player.Play(OneRowInThreeTetrads())) << player.Trace();
    ASSERT_TRUE(game.KeyDown(window, "Down"));
    const Shot over = game.WaitForScreen(IsGameOver, std::chrono::seconds(60));
    ASSERT_TRUE(game.KeyUp(window, "Down"));
    ASSERT_TRUE(IsGameOver(over));
    ASSERT_TRUE(game.PressKeys(window, "Return"));
    ASSERT_TRUE(game.TypeText(window, "Quinn"));
    ASSERT_TRUE(game.PressKeys(window, "Return"));

    const auto told = [](const Shot& shot) { return Orange(shot, 20, 530, 780, 560) > 150; };
    const Shot shown = game.WaitForScreen(told);
    if (const char* keep = std::getenv("KOLVANE_SCREENS"))
        shown.Save(std::string(keep) + "/score-told-" + GetParam().name + ".ppm");
    ASSERT_TRUE(told(shown)) << game.StandardError();
    EXPECT_EQ(Orange(shown, 0, 130, 800, 525), 0) << "clear of the rows";
    EXPECT_NE(game.StandardError().find(GetParam().stderrLine), std::string::npos) << game.StandardError();
    if (GetParam().damaged)
    {
        // The copy holds the damaged file's bytes; the file now holds what was read and the new name.
        std::vector<fs::path> copies;
        for (const auto& item : fs::directory_iterator(folder))
            if (item.path().filename().string().rfind("HighScores.txt.damaged-", 0) == 0)
                copies.push_back(item.path());
        ASSERT_EQ(copies.size(), 1u);
        std::ifstream copy(copies[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), std::istreambuf_iterator<char>()), kDamaged);
        std::ifstream saved(folder / "HighScores.txt", std::ios::binary);
        const std::string table((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
        EXPECT_EQ(table, "x0Wolfgang 7640Ines 98Quinn 40");
    }
    else
    {
        EXPECT_TRUE(fs::is_directory(folder / "HighScores.txt"));
    }

    // Any other key leaves it; Escape leaves the screen.
    ASSERT_TRUE(game.PressKeys(window, "space Left"));
    ASSERT_TRUE(game.WaitForInputHandled());
    EXPECT_TRUE(told(game.WaitForScreen(told)));
    ASSERT_TRUE(game.PressKeys(window, "Escape"));
    const Shot menu = game.WaitForScreen([](const Shot& shot) { return Orange(shot, 20, 530, 780, 560) < 20; });
    EXPECT_LT(Orange(menu, 20, 530, 780, 560), 20);
    ASSERT_TRUE(game.RequestClose(window));
    EXPECT_EQ(game.WaitForExit(), std::optional<int>(0)) << game.StandardError();
}

INSTANTIATE_TEST_SUITE_P(Saves, ScoreFileToldTest,
                         ::testing::Values(ToldCase{"FileIsAFolder", false, "could not save the high scores"},
                                           ToldCase{"Damaged", true, "were damaged; the old file is kept as"}),
                         [](const ::testing::TestParamInfo<ToldCase>& test) { return test.param.name; });
}  // namespace
