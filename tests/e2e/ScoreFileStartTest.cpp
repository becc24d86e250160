#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/EndToEndTest.h"
#include "tests/e2e/GameProcess.h"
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
}  // namespace
