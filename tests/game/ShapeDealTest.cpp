/*
 * Checks how ParseShapeDeal turns a text into a source of shapes: capital shape letters repeat as
 * a sequence, a decimal number seeds a CShapeBag, and other text gives an empty function. One
 * parameterised test runs every case and compares the first values dealt.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/ShapeBag.h"
#include "game/ShapeDeal.h"

namespace
{
constexpr int I = 0, O = 1, S = 2, Z = 3, T = 4, J = 5, L = 6;

// Takes the expected values from a real bag, so the seed cases check that the seed arrives, not
// which order it produces.
std::vector<int> Bag(uint32_t seed, int count)
{
    CShapeBag bag(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(bag());
    return values;
}

struct DealCase
{
    const char* label;
    std::string text;
    bool isDeal;
    std::vector<int> first;  // the first values dealt
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label for a case.
void PrintTo(const DealCase& c, std::ostream* out)
{
    *out << c.label;
}

class ShapeDealTest : public ::testing::TestWithParam<DealCase>
{
};

TEST_P(ShapeDealTest, DealsTheShapesNamedOverAndOverOrTheBagsOfTheSeed)
{
    const DealCase& c = GetParam();
    std::function<int()> deal = ParseShapeDeal(c.text);
    // A mismatch must stop the test here, since calling an empty std::function throws.
    ASSERT_EQ(static_cast<bool>(deal), c.isDeal);
    if (!deal)
        return;
    std::vector<int> dealt;
    // The expected list sets how many values are drawn; one longer than the text shows the
    // restart, as IIO over seven draws gives 0, 0, 1, 0, 0, 1, 0.
    for (size_t i = 0; i < c.first.size(); ++i) dealt.push_back(deal());
    EXPECT_EQ(dealt, c.first);
}

// The seed limit is tested on both sides: 4294967295 is the largest 32-bit value, and one more
// must be refused, not wrapped to 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShapeDealTest,
    ::testing::Values(
        DealCase{"every letter in the order of their values",
                 "IOSZTJL",
                 true,
                 {I, O, S, Z, T, J, L, I, O, S, Z, T, J, L, I}},
        DealCase{"one shape for ever", "O", true, {O, O, O, O, O, O, O, O, O}},
        DealCase{"a sequence starts again after its last", "IIO", true, {I, I, O, I, I, O, I}},
        DealCase{"letters in any order and again", "LJTZ", true, {L, J, T, Z, L, J}},
        DealCase{"a seed deals that seed's bags", "42", true, Bag(42, 21)},
        DealCase{"the seed 0", "0", true, Bag(0, 14)}, DealCase{"leading zeros", "0042", true, Bag(42, 7)},
        DealCase{"the largest seed", "4294967295", true, Bag(4294967295u, 14)},
        DealCase{"a seed past 32 bits", "4294967296", false, {}},
        DealCase{"a very long number", std::string(40, '9'), false, {}}, DealCase{"nothing", "", false, {}},
        DealCase{"small letters", "iio", false, {}}, DealCase{"a letter that is no shape", "IXO", false, {}},
        DealCase{"spaces between the letters", "I I O", false, {}}, DealCase{"a sign before the seed", "-1", false, {}},
        DealCase{"digits and letters mixed", "12I", false, {}}));
}  // namespace
