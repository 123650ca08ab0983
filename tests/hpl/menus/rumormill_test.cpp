// The rumor mill's scroll rules on their own: the scroll bar's target over few and many rumors,
// the index that stops two before the end, and a rumor count from a save above the table's size.
#include <gtest/gtest.h>

#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/traderequest.h"
#include "hpl/code/menus/rumormill.h"

namespace {

class RumorMillTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The franchise state is shared by the tests, so the count is cleared before the screen is
        // opened afresh.
        Franchise_GetState()->tradeRequestCount = 0;
        RumorMill_Open(nullptr);
    }
};

TEST_F(RumorMillTest, TheScrollBarTargetSpreadsOverAllButTwoAndNeverDividesByZero)
{
    // The target is 0.8 + 0.55 * index / (count - 2), with the fraction held between 0 and 1.
    // Index 1 of 5 gives a third of the range, 9 of 5 gives all of it and -1 gives none. Counts of
    // 2 or less stay at 0.8.
    const struct {
        int32_t index, count;
        float target;
    } kCases[] = {{0, 0, 0.8f},          {0, 1, 0.8f},          {0, 2, 0.8f},  {1, 3, 0.8f + 0.55f},
                  {1, 5, 0.8f + 0.55f / 3.0f}, {9, 5, 0.8f + 0.55f}, {-1, 5, 0.8f}};
    for (const auto& c : kCases)
        EXPECT_FLOAT_EQ(RumorMill_TargetTime(c.index, c.count), c.target) << "index " << c.index << " of " << c.count;
}

TEST_F(RumorMillTest, ScrollingStopsTwoBeforeTheEndAndACountAboveTheTableReadsNoFurther)
{
    // The last index is count - 2 but not below 0, so 6 rumors stop at 4 after nine presses, and 3
    // rumors stop at 1.
    const struct {
        int32_t count, downs, index;
    } kCases[] = {{0, 3, 0}, {1, 3, 0}, {2, 3, 0}, {3, 3, 1}, {6, 3, 3}, {6, 9, 4}};
    for (const auto& c : kCases) {
        Franchise_GetState()->tradeRequestCount = c.count;
        RumorMill_Open(nullptr);
        for (int32_t i = 0; i < c.downs; ++i) RumorMill_ScrollDown(nullptr);
        EXPECT_EQ(RumorMill_GetState()->scrollIndex, c.index) << c.count << " rumors";
        RumorMill_ScrollUp(nullptr);
        EXPECT_EQ(RumorMill_GetState()->scrollIndex, c.index > 0 ? c.index - 1 : 0);
    }
    // The stored count is held between 0 and the capacity when read: 500 reads as the capacity and
    // -4 as 0.
    Franchise_GetState()->tradeRequestCount = 500;
    EXPECT_EQ(RumorMill_Count(), TRADE_REQUEST_CAPACITY);
    EXPECT_EQ(RumorMill_GetRumor(TRADE_REQUEST_CAPACITY), nullptr);
    Franchise_GetState()->tradeRequestCount = -4;
    EXPECT_EQ(RumorMill_Count(), 0);
}

TEST_F(RumorMillTest, DetailLinesOfOtherTypesTakeTheirKeyFromTheVariantsLowBit)
{
    // A first argument of 2 borrows its key: with 0 it shares that of (0, 1), with 1 that of (1,
    // 0).
    EXPECT_EQ(RumorMill_DetailKey(0, 1), RumorMill_DetailKey(2, 0));
    EXPECT_EQ(RumorMill_DetailKey(1, 0), RumorMill_DetailKey(2, 1));
    EXPECT_NE(RumorMill_DetailKey(0, 0), RumorMill_DetailKey(1, 0));
    EXPECT_EQ(RumorMill_HeadlineKey(2), RumorMill_HeadlineKey(7));
    EXPECT_NE(RumorMill_HeadlineKey(0), RumorMill_HeadlineKey(1));
}

}  // namespace
