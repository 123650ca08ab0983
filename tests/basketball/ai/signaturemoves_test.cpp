// The special moves and the move groups behind the signature-move rows of player creation.
#include "basketball/code/ai/signaturemoves.h"

#include <gtest/gtest.h>

namespace {

// A group steps through its enabled variants in order, wraps to its first, and never lands on a
// disabled one; a disabled variant has no clip.
TEST(SignatureMoves, AGroupStepsThroughItsEnabledVariantsAndWraps)
{
    for (int32_t g = 0; g < MOVE_GROUPS; ++g) {
        const MOVE_GROUP* group = MoveGroup_Get(g);
        ASSERT_NE(group, nullptr);
        int32_t enabled = 0;
        for (const MOVE_GROUP_VARIANT& v : group->variants) enabled += v.disabled == 0 ? 1 : 0;
        ASSERT_GE(enabled, 2) << "group " << g << " has a variant to step to";
        int32_t k = 0, seen = 0;
        do {
            EXPECT_EQ(group->variants[k].disabled, 0) << g << ":" << k;
            EXPECT_NE(MoveGroup_GetClip(g, k, nullptr, nullptr, nullptr), 0u);
            k = MoveGroup_NextVariant(g, k);
            ++seen;
        } while (k != 0 && seen <= MOVE_GROUP_VARIANTS);
        EXPECT_EQ(seen, enabled) << "every enabled variant once, then back to the first";
        for (int32_t d = 0; d < MOVE_GROUP_VARIANTS; ++d) {
            if (group->variants[d].disabled != 0) {
                EXPECT_EQ(MoveGroup_GetClip(g, d, nullptr, nullptr, nullptr), 0u);
            }
        }
    }
    float start = -5.0f, end = 0.0f, speed = 0.0f;
    EXPECT_EQ(MoveGroup_GetClip(MOVE_GROUPS, 0, &start, &end, &speed), 0u) << "a group past the table";
    EXPECT_EQ(start, 0.0f);
    EXPECT_EQ(end, -1.0f) << "to the clip's end";
    EXPECT_EQ(speed, 1.0f);
    EXPECT_EQ(MoveGroup_NextVariant(-1, 3), 0);
}

// Minimum ratings: the first value of each table is open to every rating, and a higher rating
// never closes a value a lower one opened.
TEST(SignatureMoves, AHigherRatingOpensEveryValueALowerOneOpened)
{
    EXPECT_EQ(SpecialMove_MinRatingOk(0, 50), 1);
    EXPECT_EQ(MoveGroup_MinRating(0, 50), 1);
    for (int32_t r = 50; r < 99; ++r) {
        EXPECT_LE(SpecialMove_CountOpen(r, SPECIAL_MOVES), SpecialMove_CountOpen(r + 1, SPECIAL_MOVES)) << r;
        EXPECT_LE(MoveGroup_CountOpen(r), MoveGroup_CountOpen(r + 1)) << r;
        for (int32_t v = 0; v < SPECIAL_MOVES; ++v) {
            if (SpecialMove_MinRatingOk(v, r)) {
                EXPECT_EQ(SpecialMove_MinRatingOk(v, r + 1), 1) << v;
            }
        }
    }
    EXPECT_EQ(SpecialMove_CountOpen(99, SPECIAL_MOVES), SPECIAL_MOVES) << "every move at the top rating";
    EXPECT_EQ(MoveGroup_CountOpen(99), MOVE_GROUPS);
    EXPECT_LT(SpecialMove_CountOpen(50, SPECIAL_MOVES), SPECIAL_MOVES) << "not every move at the lowest";
    EXPECT_EQ(SpecialMove_MinRatingOk(SPECIAL_MOVES, 99), 0) << "past the table";
    EXPECT_EQ(SpecialMove_MinRatingOk(-1, 99), 0);
    EXPECT_EQ(MoveGroup_MinRating(MOVE_GROUPS, 99), 0);
}

// A special move has one clip or two; only a two-clip move names a second.
TEST(SignatureMoves, ASpecialMoveHasOneClipOrTwo)
{
    int32_t twos = 0;
    for (int32_t v = 0; v < SPECIAL_MOVES; ++v) {
        const int32_t n = SpecialMove_ClipCount(v);
        ASSERT_TRUE(n == 1 || n == 2) << v;
        EXPECT_NE(SpecialMove_GetPrimary(v), 0u);
        EXPECT_EQ(SpecialMove_GetSecondary(v) != 0u, n == 2) << v;
        EXPECT_NE(SpecialMove_GetPrimary(v), SpecialMove_GetSecondary(v));
        twos += n == 2 ? 1 : 0;
    }
    EXPECT_GT(twos, 0);
    EXPECT_EQ(SpecialMove_ClipCount(SPECIAL_MOVES), 0);
    EXPECT_EQ(SpecialMove_GetPrimary(SPECIAL_MOVES), 0u);
}

}  // namespace
