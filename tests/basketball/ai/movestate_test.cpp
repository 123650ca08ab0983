#include "basketball/code/ai/locomove.h"
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/intro.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "tests/common/animation/clip_fixture.h"
#include "hpl/code/gamemodes/dunkmove.h"
#include "tests/basketball/actor_fixture.h"

namespace {

// The handlers only log their names, and the end handlers also log their argument. The order of a
// change can then be read from the positions in the log, and the argument shows what the outgoing
// move was told about its successor.
void StartA(COURT_ACTOR*) { StandIn_Record("StartA"); }
void EndA(COURT_ACTOR*, intptr_t next) { StandIn_Record("EndA", next); }
void StartB(COURT_ACTOR*) { StandIn_Record("StartB"); }
void EndB(COURT_ACTOR*, intptr_t next) { StandIn_Record("EndB", next); }
void Notify(COURT_ACTOR*, intptr_t argument) { StandIn_Record("Notify", argument); }

// Two moves of different kinds. With the two middle handlers left null, the log holds nothing but
// starts and ends.
const MOVE_DESCRIPTOR kMoveA = {0x11000000u, StartA, nullptr, nullptr, EndA};
const MOVE_DESCRIPTOR kMoveB = {0x12000000u, StartB, nullptr, nullptr, EndB};

class MoveStateMachine : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        Game_GetState()->phase = PHASE_NONE;  // whatever an earlier test left
        Locomotion_SetHooks(nullptr);
        // Action codes are looked up in this table, so it has to be installed before a test posts
        // one.
        Mvs_SetMoveTable(Mvs_GetModeTable());
        SetFrameTime(0.25f);
        // Time 1.5 and action code 5 differ from what a start writes, so both a change and the
        // lack of one can be seen.
        t.moveState.current = &kMoveA;
        t.moveState.timeInMove = 1.5f;
        t.moveState.actionCode = 5;
    }
    void TearDown() override
    {
        Game_GetState()->phase = PHASE_NONE;
        // One test points this at a record on its own stack, which is gone by the time the next
        // test runs.
        Game_GetState()->defence = nullptr;
        Anm_ClearPlayerChannels(&t.actor);  // a shot start without a ball plays the stand script
        Mvs_SetMoveTable(nullptr);
        Anm_InitChannels();  // the forced stand leaves scripts on slot 0's channels
        TimerRoot_Clear();
        StandIn_Reset();
    }
    TEST_ACTOR t;
};

TEST_F(MoveStateMachine, LockedStartIsRefusedAndChangesNothing)
{
    t.moveState.lock = MOVE_LOCK_LOCKED;
    // The whole state is compared byte by byte, so even a stray write to a field no other check
    // names is caught. The 7 in the parameters would show up if they were copied before the lock
    // was looked at.
    std::vector<uint8_t> before(sizeof(MOVE_STATE));
    std::memcpy(before.data(), &t.moveState, sizeof(MOVE_STATE));
    uint32_t params[MOVE_PARAM_WORDS] = {7};
    EXPECT_EQ(Mvs_StartMoveWithParams(&t.actor, &kMoveB, params), 0);
    EXPECT_EQ(std::memcmp(before.data(), &t.moveState, sizeof(MOVE_STATE)), 0) << "a refused start leaves every byte";
    EXPECT_EQ(StandIn_CallCount(), 0u) << "no end or start handler runs";
}

TEST_F(MoveStateMachine, StartRecordsThePreviousMoveAndRunsEndBeforeStart)
{
    uint32_t params[MOVE_PARAM_WORDS];
    // Each word gets its own value, 100, 101 and so on, so a copy that is short or shifted by a
    // word fails the comparison.
    for (int32_t i = 0; i < MOVE_PARAM_WORDS; ++i) params[i] = 100u + static_cast<uint32_t>(i);
    EXPECT_EQ(Mvs_StartMoveWithParams(&t.actor, &kMoveB, params), 1);
    const int32_t end = StandIn_IndexOf("EndA"), start = StandIn_IndexOf("StartB");
    ASSERT_GE(end, 0);
    ASSERT_GT(start, end) << "the old end handler runs first";
    EXPECT_EQ(StandIn_GetCall(end)->args[0], reinterpret_cast<intptr_t>(&kMoveB)) << "it is given the new descriptor";
    EXPECT_EQ(t.moveState.previous, &kMoveA);
    // The 1.5 seconds of the old move must be saved before the clock goes back to zero, or the
    // previous time would read 0.
    EXPECT_EQ(t.moveState.previousTime, 1.5f);
    EXPECT_EQ(t.moveState.timeInMove, 0.0f);
    EXPECT_EQ(t.moveState.current, &kMoveB);
    EXPECT_EQ(t.moveState.actionCode, MOVE_ACTION_DIRECT);
    EXPECT_EQ(std::memcmp(t.moveState.params, params, sizeof(params)), 0);
}

TEST_F(MoveStateMachine, StartWithoutParamsFillsThePattern)
{
    // Filled with ones first, so the pattern must really be written over whatever parameters the
    // last move left.
    for (uint32_t& w : t.moveState.params) w = 1;
    EXPECT_EQ(Mvs_StartMoveWithParams(&t.actor, &kMoveB, nullptr), 1);
    for (uint32_t w : t.moveState.params) ASSERT_EQ(w, 0x4E4E4E4Eu);
}

// Pins the table that turns action codes 0 to 143 into moves. Several codes share one descriptor,
// so entries are compared by address where the identity matters and by kind elsewhere.
TEST(MoveModeTable, HoldsTheMovesOfEachActionCode)
{
    const MODE_MOVE_TABLE* t = Mvs_GetModeTable();
    ASSERT_EQ(t->count, 144);
    auto kind = [&](int32_t code) { return Move_KindOf(t->moves[code]->kind); };
    for (int32_t c : {0, 19, 40, 42, 70, 79, 80, 84, 86, 95, 97, 101, 105, 108, 110})
        EXPECT_EQ(t->moves[c], &MoveDesc_Stand) << "code " << c;
    for (int32_t c = 0; c < 144; ++c) ASSERT_NE(t->moves[c], nullptr) << "code " << c;
    for (int32_t c : {1, 7, 10, 16, 107}) EXPECT_EQ(kind(c), 0x19u) << "code " << c;
    for (int32_t c : {17, 18, 20, 39, 71, 78}) EXPECT_EQ(t->moves[c], &MoveDesc_ShotStart) << "code " << c;
    EXPECT_EQ(kind(106), 0x04u);
    EXPECT_EQ(kind(96), 0x00u);
    // Runs of codes share a move, and the checks take the two ends of a run and, in places, the
    // neighbour just outside it: 122 equals 123, but 121 differs.
    EXPECT_EQ(t->moves[111], t->moves[120]);
    EXPECT_EQ(t->moves[122], t->moves[123]);
    EXPECT_NE(t->moves[121], t->moves[122]);
    EXPECT_EQ(t->moves[130], t->moves[137]);
    EXPECT_EQ(t->moves[139], t->moves[142]);
    EXPECT_NE(t->moves[142], t->moves[143]);
    EXPECT_EQ(kind(143), 0x3Cu);
    // This entry has no start handler, so code that starts moves from the table can't call the
    // handler without checking for null.
    EXPECT_EQ(t->moves[143]->start, nullptr);
    // Codes are counted, not descriptors, so one locomotion move reached through two codes gives
    // 2. The stand is left out because it fills many entries.
    int32_t locomotion = 0;
    for (int32_t c = 0; c < 144; ++c)
        if (t->moves[c] != &MoveDesc_Stand && (t->moves[c]->kind & MOVE_KIND_LOCOMOTION) != 0) ++locomotion;
    EXPECT_EQ(locomotion, 2) << "codes 122 and 123 share the one other locomotion move";
}

TEST_F(MoveStateMachine, ActionCodesSwitchThroughTheTable)
{
    t.control.requestedMove = 17;
    Mvs_UpdateActor(&t.actor);
    EXPECT_EQ(Move_KindOf(t.moveState.current->kind), 0x10u);
    EXPECT_EQ(DunkMove_IsInMove(&t.actor), 0) << "the shot start ran a shot: the dunk move is off";
    EXPECT_EQ(t.moveState.actionCode, 17);
    const int32_t end = StandIn_IndexOf("EndA");
    ASSERT_GE(end, 0);
    // Started through the table, the old move's end handler receives the code. Started directly,
    // it receives the address of the new descriptor, so a handler has to cope with both.
    EXPECT_EQ(StandIn_GetCall(end)->args[0], 17) << "the old end handler learns the action code";

    // Codes 122 and 123 share the stand-up, which an actor already up leaves for the stand move.
    for (int32_t code : {122, 123}) {
        // Goes back to the made-up move for both codes, so the second pass can't succeed on what
        // the first one left behind.
        t.moveState.current = &kMoveA;
        t.control.requestedMove = code;
        Mvs_UpdateActor(&t.actor);
        EXPECT_NE(t.moveState.current, Mvs_GetModeTable()->moves[122]) << code;
        EXPECT_NE(t.moveState.current, &kMoveA) << code;
        EXPECT_EQ(t.moveState.lock & MOVE_LOCK_LOCKED, 0u) << code;
    }
}

TEST_F(MoveStateMachine, LockedStateWaitsUnlessOverridden)
{
    t.moveState.lock = MOVE_LOCK_LOCKED;
    t.control.requestedMove = 17;
    Mvs_UpdateActor(&t.actor);
    EXPECT_EQ(t.moveState.current, &kMoveA);
    EXPECT_EQ(t.moveState.actionCode, 5);
    // The request of 17 is not posted again, so the locked update must have left it waiting. A
    // non-zero command argument then lets it through the lock.
    t.control.commandArgument = 1;
    Mvs_UpdateActor(&t.actor);
    EXPECT_EQ(t.moveState.current, &MoveDesc_ShotStart);
}

TEST_F(MoveStateMachine, ActionCodesOutsideTheTableStartNothing)
{
    // One below the table, the first code past its 144 entries, and one far outside. The code must
    // be checked at both ends before it is used as an index.
    for (int32_t code : {-1, 144, 100000}) {
        t.control.requestedMove = code;
        Mvs_UpdateActor(&t.actor);
        EXPECT_EQ(t.moveState.current, &kMoveA) << "code " << code;
    }
}

TEST_F(MoveStateMachine, DefaultAnimOverClearsModeWordsOfPlayersAndResumes)
{
    t.control.notify = Notify;
    t.control.requestedMove = 17;
    // A player loses his two mode words when an animation ends, while a referee keeps the 9. Both
    // then start the move requested in the control block.
    for (int32_t kind : {ACTOR_KIND_PLAYER, ACTOR_KIND_REFEREE}) {
        t.actor.kind = kind;
        t.moveState.current = &kMoveA;
        t.moveState.modeWords[0] = t.moveState.modeWords[1] = 9;
        Mvs_DefaultAnimOver(&t.actor);
        EXPECT_EQ(t.moveState.modeWords[0], kind == ACTOR_KIND_PLAYER ? 0 : 9);
        EXPECT_EQ(t.moveState.current, &MoveDesc_ShotStart);
        EXPECT_EQ(t.moveState.actionCode, 17);
    }
    // Two actor kinds with two calls for each start make four.
    EXPECT_EQ(StandIn_CountOf("Notify"), 4u) << "the control callback before and after each start";
}

TEST_F(MoveStateMachine, DefaultEndUnlocksReleasesAndCapsAnIntroduction)
{
    t.moveState.lock = MOVE_LOCK_LOCKED | MOVE_LOCK_FACING_HELD;
    // A quarter turn, set against a desired facing of 0 so that handing it over is visible.
    t.moveState.heldFacing = 0x4000u;
    t.moveState.desiredFacing = 0;
    t.motion.rootMotion.scaleX = 3.0f;
    Mvs_DefaultEndMove(&t.actor, 0);
    EXPECT_EQ(t.moveState.lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_EQ(t.moveState.lock & MOVE_LOCK_FACING_HELD, 0u) << "the held facing is let go";
    EXPECT_EQ(t.moveState.desiredFacing, 0x4000) << "and becomes the facing the actor wants";
    EXPECT_EQ(t.motion.rootMotion.scaleX, 1.0f) << "the root-motion block is back to its defaults";
    EXPECT_NE(t.motion.rootMotion.upperLimit, INTRO_SPEED_CAP) << "no introduction, no cap";
    // The stack is a local of this test, so the actor's pointer to it is taken away again at the
    // end, before the teardown uses the actor.
    BHV_STACK stack{};
    t.actor.behaviours = &stack;
    Bhv_Push(&t.actor, &Intro_State);
    // The root-motion reset alone leaves a different limit, as the first call showed. The cap must
    // therefore be applied after the reset, or the reset would wipe it out.
    Mvs_DefaultEndMove(&t.actor, 0);
    EXPECT_EQ(t.motion.rootMotion.upperLimit, INTRO_SPEED_CAP) << "an actor in the introduction keeps its speed cap";
    t.actor.behaviours = nullptr;
}

TEST_F(MoveStateMachine, ResetAndActionFlagsClearTheirBitsOnly)
{
    // With every bit set beforehand, the comparison catches a bit that was missed as well as one
    // cleared by mistake.
    const uint64_t all = 0xFFFFFFFFFFFFFFFFull;
    t.moveState.moveFlags = all;
    t.moveState.lock = MOVE_LOCK_LOCKED | MOVE_LOCK_FACING_HELD;
    t.moveState.recentMark = 1;
    MVS_ResetActor(&t.actor);
    EXPECT_EQ(t.moveState.moveFlags, all & ~0x1C80Cull & ~0x10000070ull) << "and the dribble flags";
    // The reset takes away the lock but keeps a held facing, unlike the default end of a move,
    // which lets go of both.
    EXPECT_EQ(t.moveState.lock, static_cast<uint32_t>(MOVE_LOCK_FACING_HELD));
    EXPECT_EQ(t.moveState.recentMark, 0);

    t.moveState.moveFlags = all;
    Mvs_ClearActionFlags(&t.moveState);
    EXPECT_EQ(t.moveState.moveFlags, all & ~0xEC04ull);
}

TEST_F(MoveStateMachine, StandLeavesTheResetFlagClearOnBothPaths)
{
    PlayerMotion_Init();
    PLAYER_MOTION_STATE* motion = PlayerMotion_GetSlot(&t.actor);
    ASSERT_NE(motion, nullptr);
    // 99 is a marker that the forced stand would overwrite with 60. Class 0 runs first and must
    // leave it, which is why the order of the two classes matters.
    motion->state = 99;
    for (int32_t movementClass : {0, 1}) {
        t.moveState.movementClass = movementClass;
        t.moveState.moveFlags = 0;
        t.moveState.current = &kMoveA;
        t.moveState.lock = MOVE_LOCK_LOCKED;
        t.control.desiredSpeed = 0.8f;
        Mvs_StandActor(&t.actor);
        EXPECT_EQ(t.moveState.moveFlags & MOVE_FLAG_STAND_RESET, 0u) << "class " << movementClass;
        EXPECT_EQ(t.moveState.current, movementClass == 1 ? &MoveDesc_OffBallLocomotion : &MoveDesc_MotionIdle)
            << "a locked state stands too (a player in his own stand move)";
        EXPECT_EQ(t.control.desiredSpeed, 0.0f);
        EXPECT_EQ(motion->state, movementClass == 1 ? 60 : 99) << "only class 1 goes through the forced stand";
    }
}

TEST_F(MoveStateMachine, ForcedStandChangesNothingOutsideClassOne)
{
    t.moveState.movementClass = 0;
    // A snapshot of the whole state, as the forced stand must turn back before its first write
    // when the class is not 1.
    std::vector<uint8_t> before(sizeof(MOVE_STATE));
    std::memcpy(before.data(), &t.moveState, sizeof(MOVE_STATE));
    Mvs_ForceActorStand(&t.actor, 1);
    EXPECT_EQ(std::memcmp(before.data(), &t.moveState, sizeof(MOVE_STATE)), 0);
    EXPECT_EQ(StandIn_CallCount(), 0u);
}

TEST_F(MoveStateMachine, ForcedStandStartsNoMoveAtTheJumpBall)
{
    t.moveState.movementClass = 1;
    Game_GetState()->phase = PHASE_TIPOFF;
    Mvs_ForceActorStand(&t.actor, 0);
    EXPECT_EQ(t.moveState.current, &kMoveA);
    // The action code still drops from 5 to 0 although no move is started, so the call does not
    // simply return at the jump ball.
    EXPECT_EQ(t.moveState.actionCode, 0);
    EXPECT_EQ(StandIn_CountOf("Anm_RunScriptOp"), 0u) << "no stand script";
}

TEST_F(MoveStateMachine, ForcedStandSetsTheMotionModeByItsRule)
{
    TEAM_AI_RECORD defence{}, offence{};
    BALL_RECORD ball{};
    struct CASE {
        bool holds;
        bool usedDribble;
        int32_t endDribble;
        TEAM_AI_RECORD* team;
        int32_t mode;
    };
    // A holder gets 40 only if he has used his dribble and is asked to end it, otherwise 30.
    // Without the ball, a player of the defending side gets 0 and others 60, including one with no
    // team.
    const CASE cases[] = {
        {true, true, 1, &offence, 40},  {true, true, 0, &offence, 30}, {true, false, 1, &offence, 30},
        {false, true, 1, &defence, 0},  {false, false, 0, &offence, 60}, {false, false, 0, nullptr, 60},
    };
    for (const CASE& c : cases) {
        StandIn_Reset();
        Game_GetState()->defence = &defence;
        PlayerMotion_Init();
        // A player record of slot 0, so that the stand runs on real channels.
        PLAYER_ACTOR player{};
        Anm_InitChannels();
        t.moveState.movementClass = 1;
        t.moveState.current = &kMoveA;
        t.moveState.moveFlags = c.usedDribble ? static_cast<uint64_t>(MOVE_FLAG_DRIBBLE_USED) : 0u;
        t.actor.team = c.team;
        t.actor.heldProps = c.holds ? &ball : nullptr;
        // The copy is taken after team and ball are set, since later changes to the original would
        // not reach it. Its pointers still lead to the same move state, which is why the checks
        // below read that state through the fixture.
        player.actor = t.actor;
        player.player.slot = 0;
        PLAYER_MOTION_STATE& slot = *PlayerMotion_GetSlot(&player.actor);
        slot.stateTime = 3.0f;
        ANIM_CHANNEL* channel = Anm_GetPlayerChannel(&player.actor, 0);
        ASSERT_NE(channel, nullptr);
        // The samples and rates start away from the expected 0 and 1, so the stand has to reset
        // them itself.
        channel->rootRecord->rootSampleX = 1.0f;
        channel->rootRecord->rootSampleHeight = 2.0f;
        channel->rootRecord->rootSampleZ = 3.0f;
        channel->rate = 0.5f;
        channel->baseRate = 0.25f;
        Mvs_ForceActorStand(&player.actor, c.endDribble);
        EXPECT_EQ(slot.state, c.mode);
        EXPECT_EQ(slot.previousState, c.mode);
        EXPECT_EQ(slot.stateTime, 0.0f);
        // The mark that the dribble was used survives only in the first case, the one with mode
        // 40. The second and fourth cases also start with it set and must lose it.
        EXPECT_EQ((t.moveState.moveFlags & MOVE_FLAG_DRIBBLE_USED) != 0, c.mode == 40) << "the dribble ends again";
        EXPECT_EQ(channel->scriptHash == Anm_GetScriptNameEntry(STAND_ANIMATION)->hash, !c.holds)
            << "the stand script runs on channel 0 of a player without the ball";
        EXPECT_EQ(t.moveState.current, c.holds ? &MoveDesc_Locomotion : &MoveDesc_OffBallLocomotion)
            << "the stand hands a player his own stand move";
        const ANIM_ROOT_RECORD* r = channel->rootRecord;
        EXPECT_EQ(r->rootSampleX + r->rootSampleHeight + r->rootSampleZ, 0.0f);
        EXPECT_EQ(channel->rate, 1.0f);
        EXPECT_EQ(channel->baseRate, 1.0f);
    }
    // Ball and team records are locals of this test, so the fixture's actor must not keep pointers
    // to them into the teardown.
    t.actor.heldProps = nullptr;
    t.actor.team = nullptr;
}

TEST(MoveAngles, QuadrantsAndOctants)
{
    struct CASE {
        ANGLE16 a, b;
        int32_t quadrant;
    };
    // A quadrant is 16384 wide and centred on its direction, with the lower edge included: a
    // difference of -8192 (57344) is still 2, 8191 is too, and 8192 is already 1. Whole turns drop
    // out, as the last case shows.
    const CASE quadrants[] = {{1234, 1234, 2}, {0, 8191, 2}, {0, 8192, 1}, {0, 32768, 0},
                              {0, 57344, 2},   {0, 40960, 3}, {0, -8193, 3}, {30000, 30000 + 65536, 2}};
    for (const CASE& c : quadrants) EXPECT_EQ(Mvs_GetRelativeQuadrant(c.a, c.b), c.quadrant) << c.a << " " << c.b;
    // Octants are half as wide, so the edge lies at 4096, and straight ahead is 4 instead of 2.
    EXPECT_EQ(Mvs_GetRelativeOctant(0, 4095), 4);
    EXPECT_EQ(Mvs_GetRelativeOctant(0, 4096), 3);
    EXPECT_EQ(Mvs_GetRelativeOctant(0, 32768), 0);
    EXPECT_EQ(Mvs_GetRelativeOctant(0, 61440), 4);
    const VECTOR4 p = {0.0f, 0.0f, 0.0f, 1.0f}, east = {100.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(Mvs_GetQuadrantToPoint(16384, &p, &east), 2) << "the point straight ahead of heading +x";
    EXPECT_EQ(Mvs_GetOctantToPoint(0, &p, &east), 2);
    int32_t magnitude = -1;
    // The result is the heading minus the direction to the point: 0 minus 16384 for a point along
    // +x. The magnitude drops the sign, and its pointer may be null.
    EXPECT_EQ(Mvs_GetAngleToPoint(0, &p, &east, &magnitude), -16384);
    EXPECT_EQ(magnitude, 16384);
    EXPECT_EQ(Mvs_GetAngleToPoint(0, &p, &east, nullptr), -16384);
}

TEST(MoveAngles, ShiftMaskBits)
{
    // Bits in the second argument move up one place and bits in the third move down. Here bit 1
    // goes up as bit 2 comes down, so they trade places and the value looks unchanged.
    EXPECT_EQ(Mvs_ShiftMaskBits(0b0110, 0b0010, 0b0100), 0b0110u);
    EXPECT_EQ(Mvs_ShiftMaskBits(0b0010, 0b0010, 0), 0b0100u);
    EXPECT_EQ(Mvs_ShiftMaskBits(0b1000, 0, 0b1000), 0b0100u);
    EXPECT_EQ(Mvs_ShiftMaskBits(0b1001, 0b0010, 0b0100), 0b1001u) << "bits in neither mask stay";
}

TEST_F(MoveStateMachine, TurningAtARateRoundsAndClampsTheStep)
{
    SetFrameTime(0.1f);
    t.motion.current.facing = 0;
    EXPECT_EQ(Mvs_TurnTowardAtRate(&t.actor, 1000, 4.0f), 0) << "a step of 0.4 rounds to 0";
    // The step is rate times frame time, here 100 units, but only 10 are left to turn. It stops on
    // the target instead of overshooting.
    EXPECT_EQ(Mvs_TurnTowardAtRate(&t.actor, 10, 1000.0f), 10);
    EXPECT_EQ(t.motion.current.facing, 10);
    EXPECT_EQ(t.motion.lastTurn, 10);
    EXPECT_EQ(static_cast<int32_t>(t.instance.heading), 10);
    // From 10 the short way to -30000 is downwards and far longer than one step, so the full 100
    // is taken with a negative sign.
    EXPECT_EQ(Mvs_TurnTowardAtRate(&t.actor, -30000, 1000.0f), -100);
    EXPECT_EQ(Mvs_TurnTowardAtRate(&t.actor, 0, std::nanf("")), 0) << "an undefined rate turns nothing";
    // The facing is still short of 0 after the last step, so the zero comes from the negative rate
    // and not from having arrived.
    EXPECT_EQ(Mvs_TurnTowardAtRate(&t.actor, 0, -500.0f), 0);
}

TEST_F(MoveStateMachine, PivotOrbitsTheCentre)
{
    TEST_ACTOR centre;
    centre.motion.current.position = VECTOR4{50.0f, 0.0f, -20.0f, 1.0f};
    t.motion.current.position = VECTOR4{50.0f, 0.0f, 80.0f, 1.0f};
    // The actor stands 100 cm from the centre along +z. A quarter turn swings that offset to +x,
    // giving x = 50 + 100 = 150 and z = -20, while the centre turns on the spot.
    Mvs_PivotActorAround(&t.actor, &centre.actor, 16384);
    EXPECT_NEAR(t.motion.current.position.x, 150.0f, 1e-3f);
    EXPECT_NEAR(t.motion.current.position.z, -20.0f, 1e-3f);
    EXPECT_EQ(centre.motion.current.position.x, 50.0f);
    EXPECT_EQ(centre.motion.current.position.z, -20.0f);
    EXPECT_EQ(t.motion.current.facing, 16384);
    EXPECT_EQ(centre.motion.current.facing, 16384);
    EXPECT_EQ(centre.motion.lastTurn, 16384);
}

TEST_F(MoveStateMachine, MovingAlongTheBody)
{
    t.motion.velocityRing.averageX = 100.0f;  // heading 16384
    t.motion.current.facing = 16000;  // the identity pose adds no root yaw
    // Heading 16384 and facing 16000 are 384 apart. That is within 1000 but not within 384, so the
    // tolerance itself is excluded.
    EXPECT_TRUE(Mvs_IsMovingAlongBody(&t.actor, 1000));
    EXPECT_FALSE(Mvs_IsMovingAlongBody(&t.actor, 384));
}

TEST_F(MoveStateMachine, ClipAlignTurnComparesBodyLines)
{
    // The actor's body line points along +x (16384); the clip's along +z (0).
    t.PlaceJoint(4, 0.0f, 0.0f, 10.0f);
    // Joints 4 and 8 lie 10 cm either side of the origin, so their midpoint is the origin and the
    // line from there to joint 15 runs along +x.
    t.PlaceJoint(8, 0.0f, 0.0f, -10.0f);
    t.PlaceJoint(15, 100.0f, 0.0f, 0.0f);
    // The clip's feet at its root, its head 100 cm ahead along +z.
    CLIP_WRITER_CLIP c = ClipFixture_OneSecond();
    c.entries.resize(ANM_PLAYER_TRANSFORMS);
    for (CLIP_WRITER_ENTRY& e : c.entries) {
        e.rotations = {{1.0f, 0.0f, 0.0f, 0.0f}};
        e.translations = {{0.0f, 0.0f, 0.0f}};
    }
    // The height of 170 must not matter, because only the direction on the floor is compared.
    c.entries[15].translations = {{0.0f, 170.0f, 100.0f}};
    CLIP_MEMORY clip(ClipWriter_Write(c));
    // The turn is the actor's line minus the clip's, 16384 - 0, less the facing the actor already
    // has.
    EXPECT_EQ(Mvs_GetClipAlignTurn(&t.actor, clip.Loaded(), 0.0f), 16384 - static_cast<int32_t>(Anm_GetActorFacing(&t.actor)));
}

}  // namespace
