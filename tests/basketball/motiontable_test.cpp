#include "basketball/code/motiontable.h"

#include <gtest/gtest.h>

#include "actor_fixture.h"
#include "basketball/code/mvs.h"

namespace {

float RateOne(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 1.0f; }
float RateTwo(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 2.0f; }
void StartStop(COURT_ACTOR*) { StandIn_Record("StartStop"); }

ANM_CLIP Clip(uint32_t flags, uint32_t attribute = 0)
{
    ANM_CLIP c = {};
    c.flags = flags;
    c.attribute = attribute;
    c.duration = 1.0f;
    return c;
}

const ANM_CLIP kIdle = Clip(0x10), kWalk = Clip(0x10), kTurnLeft = Clip(0), kJog = Clip(0x10), kRun = Clip(0x10);
const MOVE_DESCRIPTOR kStop = {0, StartStop, nullptr, nullptr, nullptr};

//                              kind  clip        turn low  high   ref  params     move    rate     turn rate
const MOTION_LEVEL2 kSlow[] = {{4, &kTurnLeft, -32768, -8000, -16384, {}, nullptr, RateOne, RateOne, nullptr},
                               {1, &kWalk, -7999, 32767, 0, {}, nullptr, RateOne, RateOne, nullptr}};
const MOTION_LEVEL2 kFast[] = {{1, &kRun, -32768, 32767, 0, {}, nullptr, RateTwo, RateOne, nullptr}};
const MOTION_LEVEL2 kStill[] = {{3, &kIdle, -32768, 32767, 0, {}, &kStop, RateOne, RateOne, nullptr}};
const MOTION_LEVEL2 kMoving[] = {{1, &kJog, -32768, 32767, 0, {}, nullptr, RateOne, RateOne, nullptr}};

//                                 kind low   high  entries count
const MOTION_LEVEL1 kLevels[] = {{1, 0.0f, 0.5f, kSlow, 2}, {1, 0.5f, 1.0f, kFast, 1}};
const MOTION_TABLE kTable = {kLevels, 0, 2};
const MOTION_TABLE kBlendTable = {kLevels, 1, 2};
const MOTION_LEVEL1 kSwitchLevels[] = {{1, 0.0f, 0.05f, kStill, 1}, {1, 0.05f, 1.0f, kMoving, 1}};
const MOTION_TABLE kSwitchTable = {kSwitchLevels, 1, 2};

const ANM_CLIP kLeft = {}, kAhead = {}, kRight = {};
const MOTION_LEVEL2 kBlended[] = {{5, &kLeft, -32768, -4001, -8192, {}, nullptr, RateOne, RateOne, nullptr},
                                  {5, &kAhead, -4000, 4000, 0, {}, nullptr, RateOne, RateOne, nullptr},
                                  {5, &kRight, 4001, 32767, 8192, {}, nullptr, RateTwo, RateOne, nullptr}};
const MOTION_LEVEL1 kBlendedLevels[] = {{1, 0.0f, 1.0f, kBlended, 3}};
const MOTION_TABLE kBlendedTable = {kBlendedLevels, 0, 1};
const MOTION_LEVEL1 kHollowLevels[] = {{1, 0.0f, 1.0f, nullptr, 0}};
const MOTION_TABLE kHollowTable = {kHollowLevels, 1, 1};

class MotionTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        SetFrameTime(1.0f / 60.0f);
    }
    void TearDown() override
    {
        TimerRoot_Clear();
        StandIn_Reset();
    }
    TEST_ACTOR t;
};

TEST_F(MotionTables, SpeedOnAnEntrysHighBoundStaysInIt)
{
    SetDesiredMotion(0.5f, 0);
    Anm_SelectMotionTableEntry(&t.actor, &kTable);
    EXPECT_EQ(t.motion.level1, &kLevels[0]);
    EXPECT_EQ(t.motion.level2, &kSlow[1]);
    EXPECT_EQ(t.motion.freshTable, 1);
    t.channel.current.clip = &kWalk;
    Anm_UpdateMotionTableEntry(&t.actor);
    EXPECT_EQ(t.motion.level1, &kLevels[0]);
    SetDesiredMotion(0.51f, 0);
    Anm_UpdateMotionTableEntry(&t.actor);
    EXPECT_EQ(t.motion.level1, &kLevels[1]);
    EXPECT_EQ(t.motion.level2, &kFast[0]);
}

TEST_F(MotionTables, SearchesStopAtTheArraysEnds)
{
    SetDesiredMotion(5.0f, -30000);  // beyond every level
    Anm_SelectMotionTableEntry(&t.actor, &kTable);
    EXPECT_EQ(t.motion.level1, &kLevels[1]);
    Anm_SelectMotionTableEntry(&t.actor, nullptr);
    EXPECT_EQ(t.motion.level1, nullptr);
    MotionTable_Drive(&t.actor);  // no table: nothing
    EXPECT_EQ(StandIn_CountOf("Anm_PlayActorAnim"), 0u);
}

TEST_F(MotionTables, MoveSwitchEntryFollowsTheRequestedSpeed)
{
    t.moveState.moveTime = 1.0f;
    SetDesiredMotion(0.0f, 0);
    Anm_SelectMotionTableEntry(&t.actor, &kSwitchTable);
    t.control.desiredSpeed = 0.6f;  // asks to move: the entry leaves the move alone
    MotionTable_Drive(&t.actor);
    EXPECT_EQ(StandIn_CountOf("StartStop"), 0u);
    EXPECT_EQ(StandIn_CountOf("Anm_PlayActorAnim"), 1u) << "goes on with the entry's clip";
    t.control.desiredSpeed = 0.0f;
    MotionTable_Drive(&t.actor);
    EXPECT_EQ(StandIn_CountOf("StartStop"), 1u);
    EXPECT_EQ(t.moveState.current, &kStop);
    EXPECT_EQ(t.motion.lastKind, 3);
    StandIn_ClearLog();
    MotionTable_Drive(&t.actor);
    EXPECT_EQ(StandIn_CountOf("StartStop"), 0u) << "its move is current: nothing starts";
    EXPECT_EQ(StandIn_CountOf("Anm_PlayActorAnim"), 0u);
    t.control.desiredSpeed = 0.6f;
    t.control.flags = CONTROL_KEEP_STILL;
    t.moveState.current = nullptr;
    MotionTable_Drive(&t.actor);
    EXPECT_EQ(StandIn_CountOf("StartStop"), 1u) << "kept still";
}

TEST_F(MotionTables, LeavingATurningEntryTurnsTheFacingOnce)
{
    StandIn_SetAnswer("Anm_GetActorFacing", 2000);
    t.channel.heading = 500;
    SetDesiredMotion(0.2f, 2000 - 12000);  // a sharp turn: the turning entry
    Anm_SelectMotionTableEntry(&t.actor, &kTable);
    t.motion.speed = 0.2f;
    MotionTable_Drive(&t.actor);
    ASSERT_EQ(t.motion.level2, &kSlow[0]);
    EXPECT_EQ(t.motion.turningMode, 1);
    EXPECT_EQ(t.motion.savedFacing, 2000);
    EXPECT_EQ(StandIn_CountOf("Anm_TurnFacingBy"), 0u);
    SetDesiredMotion(0.2f, 2000);  // straight on
    MotionTable_Drive(&t.actor);
    EXPECT_EQ(t.motion.level2, &kSlow[1]);
    ASSERT_EQ(StandIn_CountOf("Anm_TurnFacingBy"), 1u);
    EXPECT_EQ(StandIn_GetCall(StandIn_IndexOf("Anm_TurnFacingBy"))->args[1], 2000 - 500);
    MotionTable_Drive(&t.actor);
    EXPECT_EQ(StandIn_CountOf("Anm_TurnFacingBy"), 1u) << "once";
}

TEST_F(MotionTables, FreshTableStartsThePairFromTheDefaultStarts)
{
    t.moveState.moveTime = 1.0f;
    t.channel.current.clip = &kRun;
    t.channel.current.time = 0.3f;
    t.motion.speed = 0.75f;
    SetDesiredMotion(0.75f, 0);
    Anm_SelectMotionTableEntry(&t.actor, &kBlendTable);
    MotionTable_Drive(&t.actor);
    const int32_t ex = StandIn_IndexOf("Anm_PlayActorAnimEx");
    ASSERT_GE(ex, 0);
    EXPECT_EQ(StandIn_GetCall(ex)->args[0], reinterpret_cast<intptr_t>(&kRun));
    EXPECT_EQ(StandIn_GetCall(ex)->args[1], reinterpret_cast<intptr_t>(&kTurnLeft)) << "the slower level's first clip";
    EXPECT_EQ(CallFloat(ex, 2), -1.0f);
    EXPECT_EQ(CallFloat(ex, 3), -1.0f);
    EXPECT_EQ(StandIn_CountOf("Anm_StartActorAnimSynced"), 0u) << "never synchronised";
    const int32_t blend = StandIn_IndexOf("Anm_SetPairBlend");
    ASSERT_GE(blend, 0);
    EXPECT_FLOAT_EQ(CallFloat(blend, 1), 2.0f);
    EXPECT_FLOAT_EQ(CallFloat(blend, 3), 0.5f) << "0.75 half way through 0.5..1";
    EXPECT_EQ(t.motion.freshTable, 0);
}

TEST_F(MotionTables, SameTableLaterIsStartedInStep)
{
    t.moveState.moveTime = 1.0f;
    t.motion.speed = 0.75f;
    SetDesiredMotion(0.75f, 0);
    Anm_SelectMotionTableEntry(&t.actor, &kBlendTable);
    t.motion.freshTable = 0;
    t.channel.current.clip = &kRun;
    t.channel.current.time = 0.3f;
    t.channel.second.clip = &kJog;  // the partner is not playing: restart, in step
    StandIn_SetAnswer("Anm_MapClipTime", StandIn_FloatWord(0.25f));
    MotionTable_Drive(&t.actor);
    const int32_t synced = StandIn_IndexOf("Anm_StartActorAnimSynced");
    ASSERT_GE(synced, 0);
    EXPECT_FLOAT_EQ(CallFloat(synced, 2), 0.3f) << "the clip goes on at its time";
    EXPECT_FLOAT_EQ(CallFloat(synced, 3), 0.25f) << "the partner at the mapped phase";
    EXPECT_EQ(StandIn_CountOf("Anm_PlayActorAnimEx"), 0u);
}

TEST_F(MotionTables, BlendedTurningEntryBlendsWithTheNeighbourOnTheTurnsSide)
{
    SetDesiredMotion(0.3f, 0);
    Anm_SelectMotionTableEntry(&t.actor, &kBlendedTable);
    ASSERT_EQ(t.motion.level2, &kBlended[1]);
    const struct {
        ANGLE16 heading;
        const ANM_CLIP* partner;
        float rate;
    } cases[] = {{2048, &kRight, 2.0f}, {-2048, &kLeft, 1.0f}};
    for (const auto& c : cases) {
        const MOTION_REQUEST r = {0.3f, c.heading};
        const ANM_CLIP* partner = nullptr;
        float rate = 0.0f, blend = 0.0f;
        Anm_MotionBlend(&t.actor, &r, &partner, &rate, &blend);
        EXPECT_EQ(partner, c.partner) << c.heading;
        EXPECT_FLOAT_EQ(rate, c.rate);
        EXPECT_FLOAT_EQ(blend, 0.25f) << "a quarter of the way to the neighbour's reference";
    }
}

TEST_F(MotionTables, LevelWithoutEntriesSelectsNothingAndDrivesNothing)
{
    SetDesiredMotion(0.3f, 0);
    Anm_SelectMotionTableEntry(&t.actor, &kHollowTable);
    EXPECT_EQ(t.motion.level2, nullptr);
    MotionTable_Drive(&t.actor);
    Anm_PlayMotionTableEntry(&t.actor);
    EXPECT_EQ(StandIn_CountOf("Anm_PlayActorAnim") + StandIn_CountOf("Anm_StartActorAnim"), 0u);
}

TEST_F(MotionTables, TurnToTargetIsLimitedByTheRate)
{
    t.control.desiredSpeed = 1.0f;
    t.control.desiredHeading = 16384;
    t.channel.heading = 100;
    Anm_TurnActorToTarget(&t.actor, 6.28318548f);  // a turn a second: 1/60 of a turn this frame
    EXPECT_NEAR(t.motion.heading, 1092, 1);
    EXPECT_EQ(t.root.turnThisFrame, t.motion.heading);
    EXPECT_EQ(t.root.heading, t.motion.heading);
    EXPECT_EQ(StandIn_GetCall(StandIn_IndexOf("Anm_SetChannelHeading"))->args[1], 100 + t.motion.heading);
    t.control.desiredSpeed = 0.0f;
    const ANGLE16 before = t.motion.heading;
    Anm_TurnActorToTarget(&t.actor, 100.0f);
    EXPECT_EQ(t.motion.heading, before) << "no desired speed: no turn";
}

TEST_F(MotionTables, SyncedStartTimesFollowTheCurrentClip)
{
    t.channel.current.clip = &kWalk;
    t.channel.current.time = 0.4f;
    StandIn_SetAnswer("Anm_MapClipTime", StandIn_FloatWord(0.7f));
    float ct = 0.0f, pt = 0.0f;
    MotionTable_SyncedStartTimes(&t.actor, &kWalk, &kJog, &ct, &pt);
    EXPECT_FLOAT_EQ(ct, 0.4f);
    EXPECT_FLOAT_EQ(pt, 0.7f);
    MotionTable_SyncedStartTimes(&t.actor, &kTurnLeft, &kWalk, &ct, &pt);
    EXPECT_FLOAT_EQ(pt, 0.4f);
    EXPECT_FLOAT_EQ(ct, 0.7f);
    t.channel.current.clip = &kTurnLeft;  // no step cycle
    MotionTable_SyncedStartTimes(&t.actor, &kTurnLeft, &kJog, &ct, &pt);
    EXPECT_FLOAT_EQ(pt, 0.0f);
    const ANM_CLIP noSync = Clip(0x10, ANM_CLIP_NO_SYNC);
    t.channel.current.clip = &noSync;
    EXPECT_EQ(MotionTable_ClipsPlaying(&noSync, nullptr, &t.channel), 0);
    EXPECT_EQ(MotionTable_ClipsPlaying(&kJog, &noSync, &t.channel), 0);
}

}  // namespace
