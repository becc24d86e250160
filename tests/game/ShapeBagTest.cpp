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
}  // namespace
