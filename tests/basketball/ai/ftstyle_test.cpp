// Free-throw styles over the written moves package: every style finds its five clips, its shot
// releases the ball with the shooter's toes behind the line, and his walk to the line ends close
// enough to his spot that he shoots from where it leaves him.
#include "basketball/code/ai/ftstyle.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/ftmove.h"
#include "basketball/code/ai/moveclips.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "tests/support/moves_package.h"

namespace {

constexpr float kShooterSlideFrom = 4.572f;  // cm: nearer his spot than this a shooter does not move

TEST(FreeThrowStyles, EveryStyleOfTheWrittenPackageWalksToTheLineAndReleasesItsShotBehindIt)
{
    MOVES_PACKAGE package;
    ASSERT_TRUE(package.Load());
    ASSERT_EQ(Mvs_BindMoveClips(MOVES_CLIP_PACKAGE), 0);
    int32_t lefties = 0;
    for (int32_t row = 0; row < FT_STYLES; ++row) {
        SCOPED_TRACE(row);
        const FREE_THROW_STYLE& s = *FreeThrowStyle_GetRow(row);
        ASSERT_NE(s.walk, nullptr);
        ASSERT_NE(s.idle, nullptr);
        ASSERT_NE(s.routine, nullptr);
        ASSERT_NE(s.aim, nullptr);
        ASSERT_NE(s.shot, nullptr);
        EXPECT_EQ(s.walk->flags & ANM_CLIP_LOOPING, 0u) << "the walk to the line ends";
        EXPECT_NE(s.shot->attribute & 0x8000000u, 0u) << "the shot clip is of the free-throw class";
        const ANM_TOKEN* release = Anm_FindClipToken(s.shot, 17);
        const ANM_TOKEN* from = Anm_FindClipToken(s.shot, 33);
        ASSERT_NE(release, nullptr);
        ASSERT_NE(from, nullptr);
        EXPECT_LT(from->time, release->time) << "played from before its release";
        const float reach = FreeThrow_ShooterLineZ(&s);
        EXPECT_GT(reach, 0.0f) << "the front foot stands ahead of the root";
        EXPECT_LT(reach, 60.0f);
        float x = 1.0f, z = 0.0f;
        FreeThrow_RootCorrection(&s, &x, &z);
        EXPECT_NEAR(x, 0.0f, 0.01f);
        EXPECT_GT(z, 0.0f) << "the walk steps up to the line";
        EXPECT_LT(z, kShooterSlideFrom) << "and leaves him on his spot there";
        lefties += s.leftHanded;
    }
    EXPECT_GT(lefties, 0) << "a left-handed style";
    EXPECT_LT(lefties, FT_STYLES);
    package.Unload();
    EXPECT_EQ(FreeThrowStyle_GetRow(0)->shot, nullptr) << "without the package no style keeps its clips";
    EXPECT_EQ(FreeThrowStyle_GetRow(FT_STYLES), nullptr);
}

// Both lane pairs find their four box-out packages in the written package: two participants each,
// the offence player behind the defender facing the way he faces, and none is kept once the
// package has gone.
TEST(FreeThrowStyles, EachLanePairFindsItsFourBoxOutPackagesInTheWrittenPackage)
{
    MOVES_PACKAGE package;
    ASSERT_TRUE(package.Load());
    ASSERT_EQ(Mvs_BindMoveClips(MOVES_CLIP_PACKAGE), 0);
    for (int32_t pair = 0; pair < FT_LANE_PAIRS; ++pair)
        for (int32_t i = 0; i < FT_LANE_PACKAGES; ++i) {
            SCOPED_TRACE(testing::Message() << "pair " << pair << " package " << i);
            const SYNC_ANIM_SET* set = Mvs_FtGetLanePackage(pair, i);
            ASSERT_NE(set, nullptr);
            ASSERT_GE(set->count, 2u);
            const ANM_CLIP_SET_ENTRY& offence = set->entries[1];
            EXPECT_LT(offence.offsetZ, 0.0f) << "behind the defender";
            EXPECT_EQ(offence.heading, 0);
            EXPECT_GT(Anm_ClipSetClip(set, 0)->duration, 1.0f);
        }
    char name[48];
    EXPECT_FALSE(Mvs_FtLanePackageName(FT_LANE_PAIRS, 0, name, sizeof name));
    EXPECT_FALSE(Mvs_FtLanePackageName(0, FT_LANE_PACKAGES, name, sizeof name));
    package.Unload();
    EXPECT_EQ(Mvs_FtGetLanePackage(0, 0), nullptr);
    EXPECT_EQ(Mvs_FtGetLanePackage(-1, 0), nullptr);
}

}  // namespace
