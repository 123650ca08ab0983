#include "hpl/code/gamemodes/dunkclips.h"

#include <gtest/gtest.h>

#include <set>

#include "core/random.h"

namespace {

// Every variant of a class plays once before any repeats: five celebrations in five picks, and the
// sixth request starts the round again.
TEST(DunkClips, TheBalancedChoicePlaysEveryVariantBeforeRepeating)
{
    Rand_GlobalSeed(3);
    DUNK_CLIP_ROW rows[5] = {};
    for (int32_t round = 0; round < 3; ++round) {
        std::set<int32_t> picked;
        for (int32_t i = 0; i < 5; ++i) picked.insert(DunkCon_PickBalanced(0, 0, rows, 5));
        EXPECT_EQ(picked, (std::set<int32_t>{0, 1, 2, 3, 4})) << round;
    }
}

// Classes by mask: only rows of the wanted class are picked and reset; a class without rows gives
// nothing, even after its reset; a placeholder row is a class of its own.
TEST(DunkClips, OnlyTheWantedClassIsPickedAndReset)
{
    Rand_GlobalSeed(9);
    DUNK_CLIP_ROW rows[6] = {};
    const uint32_t classes[6] = {0x1000, 0x2000, 0x1000, 0x2000 | 0x200, 0x1000 | 0x200, DUNK_CLIP_PLACEHOLDER};
    for (int32_t i = 0; i < 6; ++i) rows[i].flags = classes[i];
    rows[1].uses = 1;
    for (int32_t i = 0; i < 8; ++i) {
        const int32_t r = DunkCon_PickBalanced(0x3000, 0x1000, rows, 6);
        ASSERT_TRUE(r == 0 || r == 2 || r == 4) << r;
    }
    EXPECT_EQ(rows[1].uses, 1) << "another class keeps its uses";
    EXPECT_EQ(DunkCon_PickBalanced(0x3200, 0x2200, rows, 6), 3);
    EXPECT_EQ(DunkCon_PickBalanced(0x3200, 0x2200, rows, 6), 3) << "a class of one plays again after its reset";
    EXPECT_EQ(DunkCon_PickBalanced(0x3000, 0x3000, rows, 6), -1);
    EXPECT_EQ(DunkCon_PickBalanced(0x800, 0x800, rows, 6), 5);
    EXPECT_EQ(DunkCon_PickBalanced(0, 0, nullptr, 0), -1);
}

}  // namespace
