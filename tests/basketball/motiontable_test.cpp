/*
 * Checks how a motion table turns a wanted speed and heading into the clips an actor plays. Speed
 * picks a level, the turn picks an entry within it, and the drive then plays that entry's clip,
 * mixes it with a partner, or starts the entry's move. Each test selects a table on an actor
 * first, since driving, updating and blending work from the selection kept in the actor's move
 * state. The tables and clips at the top are shared constants, and results are mostly checked by
 * comparing clip and entry addresses.
 */
#include "basketball/code/motiontable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>

#include "actor_fixture.h"
#include "basketball/code/ai/ambientmove.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "tools/anim/clipwriter.h"

namespace {

// Two fixed rates let the expected playback rate be worked out by hand, and a result of 2 shows
// that the rate came from an entry using the second function.
float RateOne(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 1.0f; }
float RateTwo(COURT_ACTOR*, const MOTION_LEVEL1*, const MOTION_LEVEL2*, const ANM_CLIP*) { return 2.0f; }
void StartStop(COURT_ACTOR*) { StandIn_Record("StartStop"); }

// Storage is counted in 16-byte units so that the clip's bytes start on a 16-byte boundary, which
// a plain byte vector would not promise.
struct alignas(16) CLIP_WORDS {
    uint8_t b[16];
};

// A one-frame writer-made clip of a second, fixed up in memory that lives as long as the test
// binary; the copied header's references are addresses into it.
ANM_CLIP Clip(uint32_t flags, uint32_t attribute = 0)
{
    // Static, and never emptied, because every returned header points into these blocks; freeing
    // one would leave those references dangling.
    static std::deque<std::vector<CLIP_WORDS>> store;
    CLIP_WRITER_CLIP c;
    c.flags = flags;
    c.attribute = attribute;
    const std::vector<uint8_t> bytes = ClipWriter_Write(c);
    // Rounds the size up to whole 16-byte units and adds a spare one: 40 bytes give 55 / 16 = 3,
    // plus 1, so 64 bytes. The vector zeroes them, so the tail past the copied bytes is zero.
    store.emplace_back((bytes.size() + 15) / 16 + 1);
    uint8_t* at = store.back().data()->b;
    std::memcpy(at, bytes.data(), bytes.size());
    const char* error = nullptr;
    // Most clips are built while the namespace's constants are initialised, before any test runs,
    // so a bad clip ends the program here instead of failing one test.
    if (!Anm_CheckClip(at, static_cast<uint32_t>(bytes.size()), false, &error)) std::abort();
    ANM_CLIP* clip = reinterpret_cast<ANM_CLIP*>(at);
    Anm_FixUpClip(clip);
    return *clip;
}

// Several clips have identical contents but are separate objects. The tests tell them apart by
// address, so two names must not be merged into one clip.
const ANM_CLIP kIdle = Clip(0x10), kWalk = Clip(0x10), kTurnLeft = Clip(0), kJog = Clip(0x10), kRun = Clip(0x10);
const MOVE_DESCRIPTOR kStop = {0, StartStop, nullptr, nullptr, nullptr};

//                              kind  clip        turn low  high   ref  params     move    rate     turn rate
const MOTION_LEVEL2 kSlow[] = {{4, &kTurnLeft, -32768, -8000, -16384, {}, nullptr, RateOne, RateOne, nullptr},
                               {1, &kWalk, -7999, 32767, 0, {}, nullptr, RateOne, RateOne, nullptr}};
// Uses the second rate where the walking entry uses the first, so a mix of the two levels gives a
// rate that differs from either one.
const MOTION_LEVEL2 kFast[] = {{1, &kRun, -32768, 32767, 0, {}, nullptr, RateTwo, RateOne, nullptr}};
// The one entry that carries a move: driving it can start kStop as well as play kIdle.
const MOTION_LEVEL2 kStill[] = {{3, &kIdle, -32768, 32767, 0, {}, &kStop, RateOne, RateOne, nullptr}};
const MOTION_LEVEL2 kMoving[] = {{1, &kJog, -32768, 32767, 0, {}, nullptr, RateOne, RateOne, nullptr}};

//                                 kind low   high  entries count
const MOTION_LEVEL1 kLevels[] = {{1, 0.0f, 0.5f, kSlow, 2}, {1, 0.5f, 1.0f, kFast, 1}};
// This table and the next share their levels and differ only in the second field. With 1 there,
// the tests below expect the drive to mix in a partner clip from the neighbouring level.
const MOTION_TABLE kTable = {kLevels, 0, 2, 0};
const MOTION_TABLE kBlendTable = {kLevels, 1, 2, 0};
const MOTION_LEVEL1 kSwitchLevels[] = {{1, 0.0f, 0.05f, kStill, 1}, {1, 0.05f, 1.0f, kMoving, 1}};
const MOTION_TABLE kSwitchTable = {kSwitchLevels, 1, 2, 0};

const ANM_CLIP kLeft = Clip(0), kAhead = Clip(0), kRight = Clip(0);
// The turn ranges meet without gap or overlap (-4001 then -4000, 4000 then 4001), and the
// references lie 8192 apart, which is the distance the blend fraction is measured over.
const MOTION_LEVEL2 kBlended[] = {{5, &kLeft, -32768, -4001, -8192, {}, nullptr, RateOne, RateOne, nullptr},
                                  {5, &kAhead, -4000, 4000, 0, {}, nullptr, RateOne, RateOne, nullptr},
                                  {5, &kRight, 4001, 32767, 8192, {}, nullptr, RateTwo, RateOne, nullptr}};
const MOTION_LEVEL1 kBlendedLevels[] = {{1, 0.0f, 1.0f, kBlended, 3}};
const MOTION_TABLE kBlendedTable = {kBlendedLevels, 0, 1, 0};
// A level that covers the whole speed range but has a null entry array and a count of 0, so the
// speed search succeeds and the turn search has nothing to find.
const MOTION_LEVEL1 kHollowLevels[] = {{1, 0.0f, 1.0f, nullptr, 0}};
const MOTION_TABLE kHollowTable = {kHollowLevels, 1, 1, 0};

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
    // 0.5 is both the high bound of the first level and the low bound of the second; the first
    // must win. Heading 0 then falls in kSlow's second range, -7999 to 32767.
    SetDesiredMotion(t, 0.5f, 0);
    Anm_SelectMotionTableEntry(&t.actor, &kTable);
    EXPECT_EQ(t.moveState.locomotion.level1, &kLevels[0]);
    EXPECT_EQ(t.moveState.locomotion.level2, &kSlow[1]);
    EXPECT_EQ(t.moveState.locomotion.freshTable, 1);
    t.instance.slotA->clip = &kWalk;
    Anm_UpdateMotionTableEntry(&t.actor);
    EXPECT_EQ(t.moveState.locomotion.level1, &kLevels[0]);
    SetDesiredMotion(t, 0.51f, 0);
    Anm_UpdateMotionTableEntry(&t.actor);
    EXPECT_EQ(t.moveState.locomotion.level1, &kLevels[1]);
    EXPECT_EQ(t.moveState.locomotion.level2, &kFast[0]);
}

// A standing entry (kind 7) with a turn list: in the turning state the drive plays the turn step
// nearest the wanted heading and stops there; out of it the entry's own clip plays.
TEST_F(MotionTables, AStandingEntryInTheTurningStatePlaysItsNearestTurnStep)
{
    static const ANM_CLIP kStand = Clip(0x10), kStepLeft = Clip(0), kStepRight = Clip(0);
    static const MOTION_TURN_CLIP kSteps[2] = {{&kStepLeft, nullptr, -16384}, {&kStepRight, nullptr, 16384}};
    // The list of turn steps has no count and ends at the null pointer, so that must stay last.
    static const void* const kStepList[3] = {&kSteps[0], &kSteps[1], nullptr};
    static const MOTION_LEVEL2 kStanding[] = {{7, &kStand, -32768, 32767, 0, {}, nullptr, RateOne, RateOne, kStepList}};
    static const MOTION_LEVEL1 kStandingLevels[] = {{1, 0.0f, 1.0f, kStanding, 1}};
    static const MOTION_TABLE kStandingTable = {kStandingLevels, 0, 1, 0};
    for (const bool turning : {false, true}) {
        TEST_ACTOR a;
        // 14000 is 2384 away from the right step's 16384 and 30384 away from the left step's
        // -16384, so the right step is the nearest.
        SetDesiredMotion(a, 0.0f, 14000);
        a.instance.flags = turning ? 0x10u : 0u;
        Anm_SelectMotionTableEntry(&a.actor, &kStandingTable);
        MotionTable_Drive(&a.actor);
        EXPECT_EQ(a.instance.slotA->clip, turning ? &kStepRight : &kStand) << (turning ? "turning" : "standing");
        EXPECT_EQ(Mvs_IsInTurnStep(&a.actor) != 0, turning);
    }
}

TEST_F(MotionTables, SearchesStopAtTheArraysEnds)
{
    SetDesiredMotion(t, 5.0f, -30000);  // beyond every level
    Anm_SelectMotionTableEntry(&t.actor, &kTable);
    EXPECT_EQ(t.moveState.locomotion.level1, &kLevels[1]);
    Anm_SelectMotionTableEntry(&t.actor, nullptr);
    EXPECT_EQ(t.moveState.locomotion.level1, nullptr);
    MotionTable_Drive(&t.actor);  // no table: nothing
    EXPECT_EQ(t.instance.slotA->clip, nullptr);
    EXPECT_EQ(t.instance.requestedThisFrame, 0);
}

TEST_F(MotionTables, MoveSwitchEntryFollowsTheRequestedSpeed)
{
    t.moveState.timeInMove = 1.0f;
    // Speed 0 selects the still level, whose entry has the move. The later changes to desiredSpeed
    // are made without selecting again, so they test what the drive itself decides.
    SetDesiredMotion(t, 0.0f, 0);
    Anm_SelectMotionTableEntry(&t.actor, &kSwitchTable);
    t.control.desiredSpeed = 0.6f;  // asks to move: the entry leaves the move alone
    MotionTable_Drive(&t.actor);
    EXPECT_EQ(StandIn_CountOf("StartStop"), 0u);
    EXPECT_EQ(t.instance.slotA->clip, &kIdle) << "goes on with the entry's clip";
    t.control.desiredSpeed = 0.0f;
    MotionTable_Drive(&t.actor);
    EXPECT_EQ(StandIn_CountOf("StartStop"), 1u);
    EXPECT_EQ(t.moveState.current, &kStop);
    EXPECT_EQ(t.moveState.steering.lastKind, 3);
    // The log is emptied and the request mark below is cleared, so anything found after the next
    // drive was done by that drive.
    StandIn_ClearLog();
    const ANM_CLIP* shown = t.instance.slotA->clip;
    t.instance.requestedThisFrame = 0;
    MotionTable_Drive(&t.actor);
    EXPECT_EQ(StandIn_CountOf("StartStop"), 0u) << "its move is current: nothing starts";
    EXPECT_EQ(t.instance.slotA->clip, shown);
    EXPECT_EQ(t.instance.requestedThisFrame, 0);
    t.control.desiredSpeed = 0.6f;
    // Being kept still outweighs the requested 0.6. The current move is cleared as well, since a
    // move that is already current would not be started again and the count would stay 0.
    t.control.stateBits = CONTROL_KEEP_STILL;
    t.moveState.current = nullptr;
    MotionTable_Drive(&t.actor);
    EXPECT_EQ(StandIn_CountOf("StartStop"), 1u) << "kept still";
}

TEST_F(MotionTables, LeavingATurningEntryTurnsTheFacingOnce)
{
    t.moveState.lock |= MOVE_LOCK_FACING_HELD;
    t.moveState.heldFacing = 2000;
    Anm_SetInstanceHeading(&t.instance, 500);
    // The wanted heading is -10000 and the held facing 2000, a turn of -12000, which lies below
    // kSlow's -8000 limit and so selects the turning entry.
    SetDesiredMotion(t, 0.2f, 2000 - 12000);  // a sharp turn: the turning entry
    Anm_SelectMotionTableEntry(&t.actor, &kTable);
    t.moveState.steering.speedFraction = 0.2f;
    MotionTable_Drive(&t.actor);
    ASSERT_EQ(t.moveState.locomotion.level2, &kSlow[0]);
    EXPECT_EQ(t.moveState.steering.turningMode, 1);
    EXPECT_EQ(t.moveState.steering.savedFacing, 2000);
    EXPECT_EQ(t.moveState.heldFacing, 2000u) << "no turn yet";
    // Read after the first drive, so the expected value uses the heading the instance has at the
    // moment the turning entry is left.
    const int32_t heading = static_cast<int32_t>(t.instance.heading);
    SetDesiredMotion(t, 0.2f, 2000);  // straight on
    MotionTable_Drive(&t.actor);
    EXPECT_EQ(t.moveState.locomotion.level2, &kSlow[1]);
    // The cast to 16 bits takes the difference the short way round and the mask wraps the sum to
    // one turn. With a heading of 500 it would be 2000 + 1500 = 3500.
    const uint32_t turned = static_cast<uint32_t>(2000 + static_cast<int16_t>(2000 - heading)) & 0xFFFF;
    EXPECT_EQ(t.moveState.heldFacing, turned) << "turned by the saved facing less the instance heading";
    MotionTable_Drive(&t.actor);
    EXPECT_EQ(t.moveState.heldFacing, turned) << "once";
}

TEST_F(MotionTables, FreshTableStartsThePairFromTheDefaultStarts)
{
    t.moveState.timeInMove = 1.0f;
    t.instance.slotA->clip = &kRun;
    t.instance.slotA->time = 0.3f;
    t.moveState.steering.speedFraction = 0.75f;
    SetDesiredMotion(t, 0.75f, 0);
    Anm_SelectMotionTableEntry(&t.actor, &kBlendTable);
    MotionTable_Drive(&t.actor);
    EXPECT_EQ(t.instance.slotA->clip, &kRun);
    EXPECT_EQ(t.instance.slotB->clip, &kTurnLeft) << "the slower level's first clip";
    EXPECT_EQ(t.instance.fromSlotA->clip, &kRun) << "cross-faded from what played";
    EXPECT_EQ(t.instance.flags & (ANM_INSTANCE_BLENDING | ANM_INSTANCE_MIX),
              uint32_t(ANM_INSTANCE_BLENDING | ANM_INSTANCE_MIX)) << "never synchronised: a cross-fade";
    EXPECT_FLOAT_EQ(t.instance.slotB->weight, 0.5f) << "0.75 half way through 0.5..1";
    EXPECT_FLOAT_EQ(t.instance.slotA->rate, 0.5f * 2.0f + 0.5f * 1.0f) << "steps of one length: rates averaged";
    EXPECT_EQ(t.moveState.locomotion.freshTable, 0);
}

TEST_F(MotionTables, SameTableLaterIsStartedInStep)
{
    t.moveState.timeInMove = 1.0f;
    t.moveState.steering.speedFraction = 0.75f;
    SetDesiredMotion(t, 0.75f, 0);
    Anm_SelectMotionTableEntry(&t.actor, &kBlendTable);
    // Cleared by hand to stand for a later frame on the same table; left set, the drive would
    // cross-fade from the default starts as in the test above.
    t.moveState.locomotion.freshTable = 0;
    t.instance.slotA->clip = &kRun;
    t.instance.slotA->time = 0.3f;
    t.instance.slotB->clip = &kJog;  // the partner is not playing: restart, in step
    MotionTable_Drive(&t.actor);
    EXPECT_EQ(t.instance.slotA->clip, &kRun);
    EXPECT_FLOAT_EQ(t.instance.slotA->time, 0.3f) << "the clip goes on at its time";
    EXPECT_EQ(t.instance.slotB->clip, &kTurnLeft);
    EXPECT_FLOAT_EQ(t.instance.slotB->time, Anm_TransferPhase(&kTurnLeft, &kRun, 0.3f)) << "the partner in phase";
    EXPECT_EQ(t.instance.flags, uint32_t(ANM_INSTANCE_MIX)) << "started, no cross-fade";
}

TEST_F(MotionTables, BlendedTurningEntryBlendsWithTheNeighbourOnTheTurnsSide)
{
    SetDesiredMotion(t, 0.3f, 0);
    Anm_SelectMotionTableEntry(&t.actor, &kBlendedTable);
    ASSERT_EQ(t.moveState.locomotion.level2, &kBlended[1]);
    // Both headings stay inside the middle entry's range of -4000 to 4000, so only the sign picks
    // the neighbour. The fraction is 2048 / 8192 = 0.25, and the rate returned is the neighbour's
    // own.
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
    SetDesiredMotion(t, 0.3f, 0);
    Anm_SelectMotionTableEntry(&t.actor, &kHollowTable);
    EXPECT_EQ(t.moveState.locomotion.level2, nullptr);
    MotionTable_Drive(&t.actor);
    Anm_PlayMotionTableEntry(&t.actor);
    EXPECT_EQ(t.instance.slotA->clip, nullptr);
}

TEST_F(MotionTables, TurnToTargetIsLimitedByTheRate)
{
    t.control.desiredSpeed = 1.0f;
    t.control.desiredHeading = 16384;
    Anm_SetInstanceHeading(&t.instance, 100);
    // The limit is 65536 / 60, about 1092 units, far short of the 16384 wanted, so the rate
    // decides the result; the tolerance of 1 covers rounding.
    Anm_TurnActorToTarget(&t.actor, 6.28318548f);  // a turn a second: 1/60 of a turn this frame
    EXPECT_NEAR(t.moveState.desiredFacing, 1092, 1) << "the applied facing advances by the turn";
    EXPECT_EQ(t.motion.turnThisFrame, t.moveState.desiredFacing);
    EXPECT_EQ(t.motion.current.facing, t.moveState.desiredFacing);
    EXPECT_EQ(t.instance.heading, static_cast<uint32_t>(100 + t.moveState.desiredFacing));
    t.control.desiredSpeed = 0.0f;
    const int32_t before = t.moveState.desiredFacing;
    // At this rate a frame allows about 17384 units, more than the turn still left, so an
    // unchanged facing can only come from the zero speed.
    Anm_TurnActorToTarget(&t.actor, 100.0f);
    EXPECT_EQ(t.moveState.desiredFacing, before) << "no desired speed: no turn";
}

// The locomotion writes the steering heading from the velocity every frame; the turn measured
// against it would add its limit to the facing for ever and spin the runner round.
TEST_F(MotionTables, TurnToTargetStopsAtTheWantedHeadingWhateverTheSteeringSays)
{
    t.control.desiredSpeed = 1.0f;
    t.control.desiredHeading = 8000;
    // At about 1092 units a frame, 8000 is reached in 8 frames; the rest of the 120 show that the
    // facing holds there.
    for (int32_t frame = 0; frame < 120; ++frame) {
        t.moveState.steering.heading = 0;  // the velocity heading lags behind
        Anm_TurnActorToTarget(&t.actor, 6.28318548f);
    }
    EXPECT_EQ(t.moveState.desiredFacing, 8000);
    EXPECT_EQ(t.motion.current.facing, 8000) << "the facing turned to the stick and stopped there";
    EXPECT_EQ(t.motion.turnThisFrame, 0);
}

TEST_F(MotionTables, SyncedStartTimesFollowTheCurrentClip)
{
    static const ANM_CLIP twin = Clip(0x20 | ANM_CLIP_MIRRORED);  // two steps, mirrored
    t.instance.slotA->clip = &kWalk;
    t.instance.slotA->time = 0.4f;
    float ct = 0.0f, pt = 0.0f;
    // The clip lasts a second. At 0.4 the one-step walk is 0.4 through its step; mirroring adds
    // half a step, giving 0.9, and the twin's steps last 0.5 s, so 0.9 * 0.5 = 0.45.
    MotionTable_SyncedStartTimes(&t.actor, &kWalk, &twin, &ct, &pt);
    EXPECT_FLOAT_EQ(ct, 0.4f);
    EXPECT_FLOAT_EQ(pt, 0.45f) << "0.4 of a step, half a step on";
    // Slot A still holds kWalk, now passed as the partner: the times follow whichever clip of the
    // pair is playing, not the argument order.
    MotionTable_SyncedStartTimes(&t.actor, &twin, &kWalk, &ct, &pt);
    EXPECT_FLOAT_EQ(pt, 0.4f);
    EXPECT_FLOAT_EQ(ct, 0.45f);
    t.instance.slotA->clip = &kTurnLeft;  // no step cycle
    MotionTable_SyncedStartTimes(&t.actor, &kTurnLeft, &kJog, &ct, &pt);
    EXPECT_FLOAT_EQ(pt, 0.0f);
    const ANM_CLIP noSync = Clip(0x10, ANM_CLIP_NO_SYNC);
    t.instance.slotA->clip = &noSync;
    EXPECT_EQ(MotionTable_ClipsPlaying(&noSync, nullptr, &t.instance), 0);
    EXPECT_EQ(MotionTable_ClipsPlaying(&kJog, &noSync, &t.instance), 0);
}

}  // namespace
