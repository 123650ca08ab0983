// The dribble gait and the limited turns: the gait entries the stick and sprint pick, the clips
// the gait plays, the turn move on a sharp turn, the 25-degree turn of a frame, the style turn
// and the gait clips' travel against it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/dribblegait.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/moveclips.h"
#include "basketball/code/ai/playermotion.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/support/moves_package.h"

namespace {

class DribbleGait : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        SetFrameTime(1.0f / 60.0f);
        PlayerMotion_Init();
        t.player.slot = 4;
        r = PlayerMotion_GetSlot(&t.actor);
        ASSERT_NE(r, nullptr);
    }
    void TearDown() override
    {
        package.Unload();
        *PlayerMotion_GetGaitSwitches() = GAIT_SWITCHES{1, 1};
        PlayerMotion_Init();
        TimerRoot_Clear();
        StandIn_Reset();
    }
    TEST_ACTOR t;
    PLAYER_MOTION_STATE* r = nullptr;
    MOVES_PACKAGE package;
};

TEST_F(DribbleGait, TheStickAndSprintPickTheEntryAndItsPartner)
{
    const GAIT_SET* set = PlayerMotion_GetGaitSet(3);
    ASSERT_NE(set, nullptr);
    struct CASE {
        float stick;
        int32_t sprint;
        int32_t entry, partner;
    } cases[] = {
        {0.9f, 0, 3, 3},  // the sprint entry above it is skipped
        {0.9f, 1, 4, 4},  // with sprint, the sprint entry with itself
        {0.95f, 1, 4, 4}, {0.7f, 0, 2, 3}, {0.5f, 0, 1, 2}, {0.3f, 0, 0, 1}, {0.0f, 1, 0, 1},
    };
    for (const CASE& c : cases) {
        int32_t entry = -9, partner = -9;
        PlayerMotion_ChooseGaitEntries(set, c.stick, c.sprint, GAIT_ENTRIES, &entry, &partner);
        EXPECT_EQ(entry, c.entry) << c.stick << " " << c.sprint;
        EXPECT_EQ(partner, c.partner) << c.stick << " " << c.sprint;
    }
    int32_t entry = 0, partner = 0;
    PlayerMotion_ChooseGaitEntries(set, -0.5f, 0, GAIT_ENTRIES, &entry, &partner);
    EXPECT_EQ(entry, -1) << "no entry for a negative stick";
    EXPECT_EQ(PlayerMotion_GetGaitSet(30), nullptr);
    EXPECT_EQ(PlayerMotion_GetGaitSet(5)->entries[2].releaseKeyB, 53) << "only set 5 holds release keys";
}

TEST_F(DribbleGait, TheGaitPlaysTheEntrysClipsAndTheStandAloneWithoutTheMovingStand)
{
    ASSERT_TRUE(package.Load());
    ASSERT_EQ(Mvs_BindMoveClips(MOVES_CLIP_PACKAGE), 0);
    const GAIT_SET* set = PlayerMotion_GetGaitSet(1);
    t.moveState.moveFlags = 0x2u;  // hand B
    r->driveMagnitude = 0.9f;
    PlayerMotion_PlayDribbleGait(&t.actor, set, 0, 1, GAIT_ENTRIES, 0);
    EXPECT_EQ(t.instance.slotA->clip, set->entries[3].clipB.clip) << "entry 3 at 0.9 without sprint";
    r->driveMagnitude = 0.2f;
    PlayerMotion_PlayDribbleGait(&t.actor, set, 0, 1, GAIT_ENTRIES, 0);
    EXPECT_EQ(t.instance.slotA->clip, set->entries[0].clipB.clip);
    EXPECT_NE(t.instance.flags & ANM_INSTANCE_MIX, 0u) << "the stand blended with the walk";
    EXPECT_EQ(t.instance.slotB->clip, set->entries[1].clipB.clip);
    PlayerMotion_GetGaitSwitches()->movingStand = 0;
    t.moveState.moveFlags = 0x1u;  // hand A: the second column
    r->driveMagnitude = 0.1f;
    PlayerMotion_PlayDribbleGait(&t.actor, set, 0, 1, GAIT_ENTRIES, 0);
    EXPECT_EQ(t.instance.slotA->clip, set->entries[0].clipA.clip);
    EXPECT_EQ(t.instance.flags & ANM_INSTANCE_MIX, 0u) << "the stand alone";
}

// The gait is played turned to face the stick plus its entry's style turn; the clip's root then
// carries him in the direction it travels from his body. Those two must cancel, or he goes off
// the stick (the style sets 6 to 10 once sent him up to 180 degrees the wrong way).
TEST_F(DribbleGait, EveryMovingGaitClipTurnedByItsStyleTurnTravelsAlongTheStick)
{
    ASSERT_TRUE(package.Load());
    ASSERT_EQ(Mvs_BindMoveClips(MOVES_CLIP_PACKAGE), 0);
    const int32_t tolerance = Math_DegreesToAngle(5.0f);
    for (int32_t s = 0; s < GAIT_SETS; ++s) {
        const GAIT_SET* set = PlayerMotion_GetGaitSet(s);
        for (int32_t e = 1; e < GAIT_ENTRIES; ++e) {
            // Column B with the flag word's first byte, column A (the ball not in hand B) its second.
            for (int32_t column = 0; column < 2; ++column) {
                const ANM_CLIP* clip = column == 0 ? set->entries[e].clipB.clip : set->entries[e].clipA.clip;
                ASSERT_NE(clip, nullptr) << "set " << s << " entry " << e << " column " << column;
                ANM_ROOT_SAMPLE d{};
                Anm_GetClipRootDelta(clip, &d, 0.0f, clip->duration);
                ASSERT_GT(d.x * d.x + d.z * d.z, 1.0f) << "a moving entry's clip travels: set " << s << " entry " << e;
                const int32_t travel = Math_Atan2ToAngle(d.x, d.z);
                const int32_t off = static_cast<int16_t>(travel + PlayerMotionDribble_GetStyleTurn(&set->entries[e], column));
                EXPECT_LE(std::abs(off), tolerance)
                    << "set " << s << " entry " << e << " column " << column << " goes " << off << " off the stick";
            }
        }
    }
}

TEST_F(DribbleGait, ASharpTurnStartsATurnMoveOnlyWhenTheSituationChanged)
{
    ASSERT_TRUE(package.Load());
    ASSERT_EQ(Mvs_BindMoveClips(MOVES_CLIP_PACKAGE), 0);
    DRIBBLE_MODEL_STATE* m = PlayerMotionDribble_GetModelState(&t.actor);
    t.moveState.moveFlags = 0x2u;
    m->situation = m->previousSituation = 2;
    EXPECT_EQ(PlayerMotion_StartTurnMove(&t.actor, 30000), 0) << "an unchanged situation just steers";
    m->situation = 3;
    EXPECT_EQ(PlayerMotion_StartTurnMove(&t.actor, 20000), 0) << "less than 130 degrees";
    ASSERT_EQ(PlayerMotion_StartTurnMove(&t.actor, 30000), 1);
    EXPECT_EQ(r->state, DRIBBLE_MODE_TURN);
    const DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(&t.actor);
    ASSERT_NE(q->clip, nullptr);
    EXPECT_NEAR(q->rootTurn, Math_DegreesToAngle(150.0f), 16) << "slow: key 73, the clip that turns 150 degrees";
    EXPECT_EQ(q->turnDegrees, 0) << "the move ends facing its target";
}

TEST_F(DribbleGait, AFrameAtTwentyFiveDegreesASecondTurnsAtMostSeventySixUnits)
{
    struct CASE {
        int32_t turn, applied;
    } cases[] = {{60, 60}, {16384, 76}, {-16384, -76}, {76, 76}, {0, 0}};
    for (const CASE& c : cases) {
        const ANGLE16 before = t.motion.current.facing;
        EXPECT_EQ(PlayerMotion_TurnFacingLimited(&t.actor, c.turn), c.applied) << c.turn;
        EXPECT_EQ(static_cast<int16_t>(t.motion.current.facing - before), c.applied);
        if (c.applied != 0) {
            EXPECT_EQ(t.motion.lastTurn, c.applied);
        }
    }
    const MOVE_DESCRIPTOR ankle = {0x0A000000u, nullptr, nullptr, nullptr, nullptr};
    t.moveState.current = &ankle;
    EXPECT_EQ(PlayerMotion_TurnFacingLimited(&t.actor, 16384), 455) << "150 degrees a second in the ankle breaker";
    t.moveState.current = nullptr;
    // Toward the stick: nothing below 0.45, else the turn to the stick in use.
    t.moveState.steering.speedFraction = 0.4f;
    t.moveState.steering.heading = static_cast<ANGLE16>(Anm_GetActorFacing(&t.actor) + 10000);
    EXPECT_EQ(PlayerMotion_TurnTowardStick(&t.actor, 0), 0);
    t.moveState.steering.speedFraction = 0.8f;
    EXPECT_EQ(PlayerMotion_TurnTowardStick(&t.actor, 0), 76);
    EXPECT_EQ(PlayerMotion_TurnWithStick(&t.actor, -40), -40);
}

TEST_F(DribbleGait, TheStyleTurnTakesTheHighestBitOfItsByte)
{
    GAIT_ENTRY e{};
    struct CASE {
        uint32_t flags;
        int32_t second;
        float degrees;
    } cases[] = {{0xC0u, 0, 0.0f},   {0x40u, 0, 90.0f},     {0x20u, 0, 135.0f}, {0x10u, 0, 180.0f},
                 {0x08u, 0, -135.0f}, {0x04u, 0, -90.0f},   {0x02u, 0, 0.0f},   {0x01u, 0, 0.0f},
                 {0x4000u, 1, 90.0f}, {0x4000u, 0, 0.0f},   {0x0804u, 1, -135.0f}};
    for (const CASE& c : cases) {
        e.flags = c.flags;
        EXPECT_EQ(PlayerMotionDribble_GetStyleTurn(&e, c.second), Math_DegreesToAngle(c.degrees)) << std::hex << c.flags;
    }
}

}  // namespace
