/*
 * Checks the score table on its own, with entries built in memory and no screen or file involved.
 * Tables are made either from a whole vector, which the constructor sorts, or entry by entry
 * through the builder. The constructor keeps more than ten entries; only an insert cuts the table
 * to ten. Ties run through most of the checks: the earlier entry stays above the later one, which
 * decides who is cut.
 */
#include "states/HighScoreTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// GoogleTest finds this by argument-dependent lookup, so it stands outside the unnamed namespace;
// failed comparisons then print the entry in readable form.
void PrintTo(const HighScoreEntry& entry, std::ostream* os);

namespace
{
using Entries = std::vector<HighScoreEntry>;

// Pa 1000 ... Pj 100.
CHighScoreTable TenEntries()
{
    Entries entries;
    for (int i = 0; i < 10; ++i)
        entries.push_back({"P" + std::string(1, static_cast<char>('a' + i)), 1000u - 100u * i});
    return CHighScoreTable(entries);
}

TEST(HighScoreTableTest, EntriesAreSortedHighestFirstAndEqualScoresKeepTheirOrder)
{
    const CHighScoreTable table(Entries{{"Low", 5}, {"High", 500}, {"Mid", 50}, {"Mid2", 50}});
    EXPECT_EQ(table.GetEntries(), (Entries{{"High", 500}, {"Mid", 50}, {"Mid2", 50}, {"Low", 5}}));
    EXPECT_EQ(table.LowestScore(), 5u);
    // An empty table has no last row and reports 0.
    EXPECT_EQ(CHighScoreTable().LowestScore(), 0u);
}

TEST(HighScoreTableTest, EqualScoreGoesBelowAndTheNewestLowestIsCut)
{
    CHighScoreTable table = TenEntries();
    // Eq lands at index 6, right after Pf with the same 500. That makes eleven entries, so Pj 100
    // drops off and Pi 200 becomes the last.
    table.Insert({"Eq", 500});
    ASSERT_EQ(table.GetEntries().size(), 10u);
    EXPECT_EQ(table.GetEntries()[5], (HighScoreEntry{"Pf", 500}));
    EXPECT_EQ(table.GetEntries()[6], (HighScoreEntry{"Eq", 500}));
    EXPECT_EQ(table.GetEntries()[9], (HighScoreEntry{"Pi", 200}));

    table.Insert({"Tie", 200});  // ties the lowest: it is the newest and goes
    EXPECT_EQ(table.GetEntries()[9], (HighScoreEntry{"Pi", 200}));
}

TEST(HighScoreTableTest, ALongerTableIsCutToTenByTheNextInsert)
{
    Entries entries;
    // Scores rise from 100 to 111, so sorting has to reverse them.
    for (uint32_t i = 0; i < 12; ++i) entries.push_back({"Name", 100 + i});
    CHighScoreTable table(entries);
    ASSERT_EQ(table.GetEntries().size(), 12u);
    EXPECT_EQ(table.GetEntries().front().score, 111u);
    EXPECT_EQ(table.LowestScore(), 100u);

    // Late sorts in as the thirteenth, and the cut to ten removes it along with 101 and 100,
    // leaving 111 down to 102.
    table.Insert({"Late", 1});
    EXPECT_EQ(table.GetEntries().size(), 10u);
    EXPECT_EQ(table.LowestScore(), 102u);
}

struct QualifyCase
{
    const char* label;
    std::size_t entries;  // scores 1000 down in steps of 100 (12 for a longer file)
    uint32_t score;
    bool qualifies;
};

void PrintTo(const QualifyCase& c, std::ostream* os)
{
    *os << c.label;
}

class HighScoreQualifiesTest : public ::testing::TestWithParam<QualifyCase>
{
};

TEST_P(HighScoreQualifiesTest, AFreePlaceOrBeatingTheTenthEarnsAPlace)
{
    Entries entries;
    // Scores start at 1200, so the tenth is 300 and the twelfth 100: with twelve entries, 150
    // beats the last row but still earns no place.
    for (std::size_t i = 0; i < GetParam().entries; ++i)
        entries.push_back({"P", 1200u - 100u * static_cast<uint32_t>(i)});
    EXPECT_EQ(CHighScoreTable(entries).Qualifies(GetParam().score), GetParam().qualifies);
}

INSTANTIATE_TEST_SUITE_P(Scores, HighScoreQualifiesTest,
                         ::testing::Values(QualifyCase{"nothing, empty", 0, 0, false},
                                           QualifyCase{"one point, empty", 0, 1, true},
                                           QualifyCase{"below all of nine", 9, 1, true},
                                           QualifyCase{"equal to the tenth", 10, 300, false},
                                           QualifyCase{"above the tenth", 10, 301, true},
                                           QualifyCase{"above the twelfth only", 12, 150, false},
                                           QualifyCase{"above the tenth of twelve", 12, 301, true}));

// The builder keeps what a sort of every entry would show; the long-file tests
// check it against that on big files (HighScoreLongFileTest.cpp).
TEST(HighScoreTableBuilderTest, KeepsTheFirstRowsInOrderAndTheLastRow)
{
    CHighScoreTable::CBuilder builder;
    // More rows than the builder keeps, so it has to drop some.
    const std::size_t count = CHighScoreTable::kReadRows + 50;
    // Scores cycle through 0 to 6; the first 6s come at i = 6 and 13, hence R6 and then R13 on
    // top.
    for (std::size_t i = 0; i < count; ++i) builder.Take({"R" + std::to_string(i), static_cast<uint32_t>(i % 7)});
    builder.Take({"Last", 0});
    const CHighScoreTable table = builder.Build();
    // The extra row is the lowest entry, held besides the first kReadRows.
    ASSERT_EQ(table.GetEntries().size(), CHighScoreTable::kReadRows + 1);
    EXPECT_EQ(table.GetEntries().front(), (HighScoreEntry{"R6", 6}));
    EXPECT_EQ(table.GetEntries()[1], (HighScoreEntry{"R13", 6}));
    // The newest of the lowest scores is the last row.
    EXPECT_EQ(table.GetEntries().back(), (HighScoreEntry{"Last", 0}));
}
}  // namespace
