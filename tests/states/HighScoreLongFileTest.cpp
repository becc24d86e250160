// A score file far longer than the table: the read keeps only what the screen
// and the save can use, and must keep exactly what a read of every entry would.
#include <algorithm>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "states/HighScoreState.h"
#include "states/HighScoreTable.h"
#include "states/ScoreFile.h"
#include "tests/states/ScreensTest.h"
#include "tests/support/TempFolder.h"

namespace
{
const char kFile[] = "HighScores.txt";
using Entries = std::vector<HighScoreEntry>;

// A name of letters for a number, different for each.
std::string NameFor(std::size_t i)
{
    std::string name = "P";
    do
    {
        name.push_back(static_cast<char>('a' + i % 26));
        i /= 26;
    } while (i > 0);
    return name;
}

// Every entry of the file, sorted: highest first, equal scores in file order.
Entries FullRead(const std::string& text)
{
    std::istringstream in(text);
    Entries entries = CScoreFileFormat::Parse(in);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const HighScoreEntry& a, const HighScoreEntry& b) { return a.score > b.score; });
    return entries;
}

struct LongFileCase
{
    const char* label;
    std::string (*make)();
};

void PrintTo(const LongFileCase& c, std::ostream* os)
{
    *os << c.label;
}

std::string Scores(std::size_t count, uint32_t (*score)(std::size_t))
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += NameFor(i) + " " + std::to_string(score(i));
    return text;
}

std::string Shuffled()
{
    std::mt19937 random(20261225);
    std::uniform_int_distribution<uint32_t> score(0, 999);
    std::string text;
    for (std::size_t i = 0; i < 50000; ++i) text += NameFor(i) + " " + std::to_string(score(random)) + "\n";
    return text;
}

std::string OddNames()
{
    // The empty name's stand-in and names of digits, which the file holds apart.
    std::string text;
    for (std::size_t i = 0; i < 3000; ++i)
        text += (i % 3 == 0   ? std::string("-")
                 : i % 3 == 1 ? std::to_string(i) + "x"
                              : NameFor(i)) +
                " " + std::to_string(i * 7919 % 1000) + " ";
    return text;
}

class HighScoreLongFileTest : public ::testing::TestWithParam<LongFileCase>
{
protected:
    CTempFolder folder;
};

TEST_P(HighScoreLongFileTest, KeepsTheRowsTheLowestScoreAndTheSaveOfTheFullRead)
{
    const std::string text = GetParam().make();
    CTempFolder::WriteFile(kFile, text);
    const Entries full = FullRead(text);
    ASSERT_FALSE(full.empty());
    CScoreFile file(kFile);
    CHighScoreTable table = file.Read();
    const Entries& kept = table.GetEntries();

    // The first rows as the full read sorts them, then its last one.
    const std::size_t rows = std::min(full.size(), CHighScoreTable::kReadRows);
    ASSERT_EQ(kept.size(), full.size() > rows ? rows + 1 : rows);
    EXPECT_TRUE(std::equal(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(rows), kept.begin()));
    EXPECT_EQ(kept.back(), full.back());
    EXPECT_EQ(table.LowestScore(), full.back().score);

    // The same scores earn a place.
    const uint32_t tenth = full.size() >= 10 ? full[9].score : 0;
    for (const uint32_t score :
         {0u, 1u, tenth, tenth + 1, full.back().score, full.front().score, std::numeric_limits<uint32_t>::max()})
    {
        SCOPED_TRACE(score);
        EXPECT_EQ(table.Qualifies(score), score > 0 && (full.size() < 10 || score > tenth));
    }

    // And a save writes what adding to the full table writes, ties included.
    const HighScoreEntry added{"New", full[std::min<std::size_t>(5, full.size() - 1)].score};
    Entries expected = full;
    expected.push_back(added);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const HighScoreEntry& a, const HighScoreEntry& b) { return a.score > b.score; });
    expected.resize(std::min<std::size_t>(expected.size(), CHighScoreTable::kMaxEntries));
    EXPECT_TRUE(file.Add(table, added).IsSaved());
    EXPECT_EQ(table.GetEntries(), expected);
    EXPECT_EQ(CTempFolder::ReadFile(kFile), CScoreFileFormat::Format(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Files, HighScoreLongFileTest,
    ::testing::Values(
        LongFileCase{"shuffled, many equal scores", Shuffled},
        LongFileCase{"rising scores", [] { return Scores(5000, [](std::size_t i) { return uint32_t(i); }); }},
        LongFileCase{"falling scores", [] { return Scores(5000, [](std::size_t i) { return uint32_t(9000 - i); }); }},
        LongFileCase{"one score for all", [] { return Scores(3000, [](std::size_t) { return 7u; }); }},
        LongFileCase{"exactly the rows kept",
                     [] { return Scores(CHighScoreTable::kReadRows, [](std::size_t i) { return uint32_t(i % 97); }); }},
        LongFileCase{
            "one more than the rows kept",
            [] { return Scores(CHighScoreTable::kReadRows + 1, [](std::size_t i) { return uint32_t(i % 97); }); }},
        LongFileCase{"the lowest score first in the file",
                     [] { return "Low 0 " + Scores(2000, [](std::size_t i) { return uint32_t(1 + i % 50); }); }},
        LongFileCase{"empty names and names of digits", OddNames},
        LongFileCase{"twelve entries", [] { return Scores(12, [](std::size_t i) { return uint32_t(i * 3 % 5); }); }}));

// The screen of a long file is the screen of a file of its first rows.
class HighScoreLongFileScreenTest : public ScreensTest
{
};

TEST_F(HighScoreLongFileScreenTest, DrawsWhatTheFullReadDraws)
{
    const std::string text = Shuffled();
    const Entries full = FullRead(text);
    CHighScoreState* scores = CHighScoreState::Instance(&switcher);

    CTempFolder::WriteFile(kFile, CScoreFileFormat::Format(Entries(full.begin(), full.begin() + 20)));
    switcher.SwitchTo(scores);
    const auto firstRows = DrawScreen();
    CTempFolder::WriteFile(kFile, text);
    switcher.SwitchTo(scores);
    EXPECT_TRUE(DrawScreen().rgb == firstRows.rgb);
}
}  // namespace
