/*
 * Checks that score text parses into the expected entries with the expected damage flag, and that
 * formatted entries parse back to themselves. Two tables of cases drive parameterised tests, one
 * starting from text and one from entries; a third test sends pseudo-random bytes through the
 * parser, then through the formatter and the parser again. The PrintTo overloads are what gtest
 * calls to show these values in its messages.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "states/ScoreFileFormat.h"

// gtest finds this by argument-dependent lookup, so it has to stand in the namespace of
// HighScoreEntry; inside the unnamed namespace below it would not be found.
void PrintTo(const HighScoreEntry& entry, std::ostream* os)
{
    *os << "{\"" << entry.name << "\", " << entry.score << "}";
}

namespace
{
using Entries = std::vector<HighScoreEntry>;

Entries Parse(const std::string& text, bool* whole = nullptr)
{
    std::istringstream in(text);
    return CScoreFileFormat::Parse(in, whole);
}

struct ParseCase
{
    const char* label;
    std::string text;
    Entries expected;
    // False when the text is damaged, even if entries were read from it.
    bool whole;
};

// Shows the label alone, as the texts may hold control bytes or hundreds of characters.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.label;
}

class ParseEntriesTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseEntriesTest, ReadsCompleteEntriesUpToTheFirstIncompleteOneAndTellsDamage)
{
    // Starts as the opposite of the expected value, so the check fails if the parser leaves the
    // flag unwritten.
    bool whole = !GetParam().whole;
    EXPECT_EQ(Parse(GetParam().text, &whole), GetParam().expected);
    EXPECT_EQ(whole, GetParam().whole);
}

const Entries kAnnBob{{"Ann", 1200}, {"Bob", 800}};
// Exactly at the bound: it is kept in full and the text counts as whole, while three more bytes
// are cut off and count as damage.
const std::string kMaxName(CScoreFileFormat::kMaxNameBytes, 'x');

// A score ends at the first byte that is not a digit, so "1200Bob" gives 1200 and starts the name
// Bob. In "Bob 4x0Carol 300" the same rule gives Bob 4 and then x0Carol 300, but a name with a
// digit directly after a score marks the text as damaged. A score that is missing, malformed or
// above 4294967295 ends the read, and later entries such as "Cat 5" are dropped.
INSTANTIATE_TEST_SUITE_P(
    Files, ParseEntriesTest,
    ::testing::Values(
        // As the game writes them, and as a person might type them.
        ParseCase{"packed", "Ann 1200Bob 800", kAnnBob, true}, ParseCase{"lines", "Ann 1200\nBob 800\n", kAnnBob, true},
        ParseCase{"windows lines", "Ann 1200\r\nBob 800\r\n", kAnnBob, true},
        ParseCase{"spaces and tabs", "  Ann \t 1200   Bob\n\n800  \n\t", kAnnBob, true},
        ParseCase{"empty", "", {}, true}, ParseCase{"only space", " \n\t ", {}, true},
        ParseCase{"zero", "Ann 0", {{"Ann", 0}}, true}, ParseCase{"leading zeros", "Ann 007", {{"Ann", 7}}, true},
        ParseCase{"largest score", "Ann 4294967295 Bob 800", {{"Ann", 4294967295u}, {"Bob", 800}}, true},
        ParseCase{"a name of the longest kept", kMaxName + " 12", {{kMaxName, 12}}, true},
        ParseCase{"high bytes", "\xff\x80\xe9 12 \xc3\xa9t\xe9 3", {{"\xff\x80\xe9", 12}, {"\xc3\xa9t\xe9", 3}}, true},
        ParseCase{"lone dash is the empty name", "- 5 -- 6", {{"", 5}, {"--", 6}}, true},
        ParseCase{"a digit name after a space", "Ann 1200 5x 800", {{"Ann", 1200}, {"5x", 800}}, true},
        // Damaged: what is read is kept, and the text is not whole.
        ParseCase{"score past 32 bits stops", "Ann 1200Bob 4294967296 Cat 5", {{"Ann", 1200}}, false},
        ParseCase{"very long number stops", "Ann 1200Bob " + std::string(400, '9'), {{"Ann", 1200}}, false},
        ParseCase{"name without score", "Ann 1200Bob", {{"Ann", 1200}}, false},
        ParseCase{"score not a number", "Ann 1200 Bob x800 Cat 5", {{"Ann", 1200}}, false},
        ParseCase{"signed score stops", "Ann 1200 Bob -5 Cat 5", {{"Ann", 1200}}, false},
        ParseCase{"no white space at all", "Ann1200Bob800", {}, false},
        ParseCase{"a score run into a name with a digit",
                  "Alice 500Bob 4x0Carol 300Dave 200",
                  {{"Alice", 500}, {"Bob", 4}, {"x0Carol", 300}, {"Dave", 200}},
                  false},
        ParseCase{"a name over the bound is cut", kMaxName + "yyy 12 Bo 3", {{kMaxName, 12}, {"Bo", 3}}, false},
        ParseCase{"control bytes in a name", std::string("A\0B 5C\x01 4", 10), {{"A?B", 5}, {"C?", 4}}, false},
        ParseCase{"a score run into a control byte", "Ann 12\x7f 3", {{"Ann", 12}, {"?", 3}}, false}));

TEST(ParseEntriesJunkTest, RandomBytesReadAsEntriesThatAreSavedWhole)
{
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 300);
    const std::string alphabet = "0123456789 \n\t-AZaz\xff";
    int damaged = 0;
    for (int round = 0; round < 500; ++round)
    {
        std::string text;
        const int n = length(random);
        for (int i = 0; i < n; ++i)
        {
            // Below 128 the value picks from the 19 characters of the alphabet by remainder, so 20
            // gives '1'; from 128 up it goes in as that byte itself.
            const int b = byte(random);
            // Half the bytes from a small alphabet, so that entries do form.
            text.push_back(b < 128 ? alphabet[static_cast<std::size_t>(b) % alphabet.size()] : static_cast<char>(b));
        }
        bool whole = true;
        const Entries entries = Parse(text, &whole);
        damaged += !whole;
        for (const HighScoreEntry& entry : entries)
            EXPECT_EQ(entry.name.find_first_of(std::string(" \t\n\r\v\f\0", 7)), std::string::npos) << entry.name;
        // Whatever was read is saved so that it reads back the same and whole,
        // names with digits included.
        bool savedWhole = false;
        EXPECT_EQ(Parse(CScoreFileFormat::Format(entries), &savedWhole), entries);
        EXPECT_TRUE(savedWhole) << CScoreFileFormat::Format(entries);
    }
    // Guards the test's own input: if most of the 500 texts were undamaged, the rounds would
    // hardly exercise recovery from damage. An empty text, which length 0 allows, counts as whole.
    EXPECT_GT(damaged, 400);
}

struct FormatCase
{
    const char* label;
    Entries entries;
    std::string text;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.label;
}

class FormatEntriesTest : public ::testing::TestWithParam<FormatCase>
{
};

// Comparing with a literal text as well as reading it back catches a change made alike to the
// writer and the reader, which a round trip alone would miss.
TEST_P(FormatEntriesTest, WritesTheEntriesBackToBackAndReadsThemBackWhole)
{
    EXPECT_EQ(CScoreFileFormat::Format(GetParam().entries), GetParam().text);
    bool whole = false;
    EXPECT_EQ(Parse(GetParam().text, &whole), GetParam().entries);
    EXPECT_TRUE(whole);
}

// A space goes before a later name only if it holds a digit. Without it, "Ann 1200" and "5x 800"
// would join as "Ann 12005x 800" and read as Ann 12005 and x 800. An empty name is written as "-",
// since a bare score would have no name before it.
INSTANTIATE_TEST_SUITE_P(
    Tables, FormatEntriesTest,
    ::testing::Values(FormatCase{"two entries in fifteen bytes", kAnnBob, "Ann 1200Bob 800"},
                      FormatCase{"nothing", {}, ""}, FormatCase{"zero", {{"Zed", 0}}, "Zed 0"},
                      FormatCase{"the empty name", {{"Ann", 5}, {"", 0}, {"Bo", 0}}, "Ann 5- 0Bo 0"},
                      FormatCase{"digits begin a name", {{"Ann", 1200}, {"5x", 800}}, "Ann 1200 5x 800"},
                      FormatCase{"a digit inside a name", {{"Ann", 9}, {"x0Carol", 3}}, "Ann 9 x0Carol 3"},
                      FormatCase{"a digit name first", {{"12", 9}, {"Bo", 3}}, "12 9Bo 3"},
                      FormatCase{"the largest score", {{"A", 4294967295u}}, "A 4294967295"}));
}  // namespace
