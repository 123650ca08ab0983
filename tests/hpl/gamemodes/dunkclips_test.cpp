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

// The celebration set of five: five requests play its five rows, the sixth starts the set again;
// the support table's placeholders are never chosen.
TEST(DunkClips, TheSmallCelebrationSetPlaysAllFiveBeforeItStartsAgain)
{
    Rand_GlobalSeed(11);
    int32_t n = 0;
    DUNK_CLIP_ROW* rows = DunkCon_GetTable(DUNK_TABLE_CELEBRATION_2, &n);
    ASSERT_EQ(n, 5);
    for (int32_t i = 0; i < n; ++i) rows[i].uses = 0;
    std::set<int32_t> picked;
    for (int32_t i = 0; i < n; ++i) picked.insert(DunkCon_PickBalanced(0, 0, rows, n));
    EXPECT_EQ(picked.size(), 5u);
    const int32_t sixth = DunkCon_PickBalanced(0, 0, rows, n);
    EXPECT_GE(sixth, 0);
    int32_t used = 0;
    for (int32_t i = 0; i < n; ++i) used += rows[i].uses;
    EXPECT_EQ(used, 1) << "the reset leaves only the new pick counted";

    DUNK_CLIP_ROW* support = DunkCon_GetTable(DUNK_TABLE_SUPPORT, &n);
    for (int32_t i = 0; i < 3 * n; ++i) {
        const int32_t r = DunkCon_PickBalanced(DUNK_CLIP_PLACEHOLDER, 0, support, n);
        ASSERT_GE(r, 0);
        EXPECT_EQ(support[r].flags & DUNK_CLIP_PLACEHOLDER, 0u) << r;
    }
    EXPECT_EQ(DunkCon_GetTable(DUNK_CLIP_TABLES, &n), nullptr);
    EXPECT_EQ(n, 0);
}

// The announcer's walk is chosen by where the mark lies: ahead within 45 degrees, behind beyond
// 135, else to one side; every class has walks inside and outside the dunk.
TEST(DunkClips, TheWalkClassFollowsTheMarksSide)
{
    struct CASE {
        int32_t off;
        uint32_t wanted;
    };
    const CASE cases[] = {{0, DUNK_WALK_AHEAD},      {8192, DUNK_WALK_AHEAD},   {8193, DUNK_WALK_LEFT},
                          {-8193, DUNK_WALK_RIGHT},  {24576, DUNK_WALK_LEFT},   {24577, DUNK_WALK_BEHIND},
                          {-32768, DUNK_WALK_BEHIND}, {65536 + 100, DUNK_WALK_AHEAD}};
    for (const CASE& c : cases) EXPECT_EQ(DunkCon_WalkClass(c.off), c.wanted) << c.off;
    int32_t n = 0;
    const DUNK_CLIP_ROW* rows = DunkCon_GetTable(DUNK_TABLE_ANNOUNCER_WALK, &n);
    for (uint32_t cls : {DUNK_WALK_AHEAD, DUNK_WALK_BEHIND, DUNK_WALK_LEFT, DUNK_WALK_RIGHT})
        for (uint32_t mask : {static_cast<uint32_t>(DUNK_WALK_MASK_OUTSIDE), static_cast<uint32_t>(DUNK_WALK_MASK_INSIDE)}) {
            int32_t found = 0;
            for (int32_t i = 0; i < n; ++i) found += (rows[i].flags & mask) == cls ? 1 : 0;
            EXPECT_GT(found, 0) << cls << " " << mask;
        }
}

}  // namespace
