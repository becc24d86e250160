#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/ShapeBag.h"

namespace
{
class ShapeBagTest : public testing::TestWithParam<uint32_t>
{
};

TEST_P(ShapeBagTest, EveryRunOfSevenIsAShuffleOfAllValues)
{
    CShapeBag bag(GetParam());
    std::vector<int> first;
    for (int run = 0; run < 100; ++run)
    {
        std::vector<int> values;
        for (int i = 0; i < 7; ++i) values.push_back(bag());
        if (run == 0)
            first = values;
        std::sort(values.begin(), values.end());
        ASSERT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6}), values) << "run " << run;
    }
}

TEST_P(ShapeBagTest, EveryPlaceInTheBagHoldsEveryShapeInSomeBag)
{
    // Permutations that always open with the same shape, or always close with
    // one, would pass the test above; the player would see it at once.
    CShapeBag bag(GetParam());
    bool seen[7][7] = {};
    for (int run = 0; run < 100; ++run)
        for (int place = 0; place < 7; ++place) seen[place][bag()] = true;
    for (int place = 0; place < 7; ++place)
        for (int value = 0; value < 7; ++value)
            EXPECT_TRUE(seen[place][value]) << "value " << value << " never dealt at place " << place;
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShapeBagTest, testing::Values(0u, 1u, 1766374000u));

TEST(ShapeBagOrderTest, TheOrderChangesFromBagToBag)
{
    // A bag that dealt the same order every time would be no random source at all.
    CShapeBag bag(42);
    std::vector<std::vector<int>> orders;
    for (int run = 0; run < 20; ++run)
    {
        std::vector<int> values;
        for (int i = 0; i < 7; ++i) values.push_back(bag());
        orders.push_back(values);
    }
    std::sort(orders.begin(), orders.end());
    EXPECT_GT(std::unique(orders.begin(), orders.end()) - orders.begin(), 10);
}

TEST(ShapeBagOrderTest, BagsSeededApartDealDifferentSequences)
{
    // The matrix seeds with the calendar clock in seconds: games started one
    // second apart must not deal the same tetrads.
    const uint32_t seeds[][2] = {{0, 1}, {41, 42}, {1766374000u, 1766374001u}, {7, 0x80000007u}};
    for (const auto& pair : seeds)
    {
        CShapeBag first(pair[0]);
        CShapeBag second(pair[1]);
        std::vector<int> a, b;
        for (int i = 0; i < 28; ++i)
        {
            a.push_back(first());
            b.push_back(second());
        }
        EXPECT_NE(a, b) << "seeds " << pair[0] << " and " << pair[1];
    }
}
}  // namespace
