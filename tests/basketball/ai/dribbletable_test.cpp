// The dribble move tables, the stick gesture and the ball hand: the falling-chance draw, the two
// fills and what they do with a key no row carries, the octant with its hysteresis, the flick,
// the flick chooser's gate and the ball-hand record.
#include <gtest/gtest.h>

#include <cstring>

#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/moveclips.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/anmactor.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/support/moves_package.h"

namespace {

// Checks how a dribble move gets from a table row to a filled request, then the stick gesture and
// the ball-hand record, on one hand-built player with no game running. The tests work through the
// actor's motion slot in r and the request, gesture and model records that the getters return by
// pointer, so a pointer taken once also shows what later calls write. SetUp has to initialise the
// motion slots before it asks for r, and a test that expects a row to be chosen from the game's
// tables calls Bind first.
class DribbleTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        SetFrameTime(1.0f / 60.0f);
        PlayerMotion_Init();
        t.player.slot = 3;
        // The gesture step does nothing while the time in the move is 0, as the flick test's last
        // check shows, so the tests start half a second in.
        t.moveState.timeInMove = 0.5f;
        r = PlayerMotion_GetSlot(&t.actor);
        // A fatal failure here makes the framework skip the test body, so the tests can use r and
        // the request without checking them again.
        ASSERT_NE(r, nullptr);
        ASSERT_NE(PlayerMotionDribble_GetRequest(&t.actor), nullptr);
    }
    void TearDown() override
    {
        package.Unload();
        PlayerMotion_Init();
        TimerRoot_Clear();
        StandIn_Reset();
    }
    // Loads the moves package and binds its clips to the table rows. The tests of missing keys and
    // of the draw run without it, since they need no clip.
    void Bind()
    {
        ASSERT_TRUE(package.Load());
        ASSERT_EQ(Mvs_BindMoveClips(MOVES_CLIP_PACKAGE), 0);
    }
    TEST_ACTOR t;
    PLAYER_MOTION_STATE* r = nullptr;
    MOVES_PACKAGE package;
};

TEST_F(DribbleTables, ThreeRowsOfOneKeyEndChosenAQuarterAThirdAndFiveTwelfthsOfTheTime)
{
    // Zeroed rows with just the key set: the draw is tested on the keys and their order alone.
    DRIBBLE_MOVE_ROW rows[5]{};
    rows[0].key = 7;
    rows[1].key = 3;  // another key between them is skipped
    rows[2].key = 7;
    rows[3].key = 7;
    rows[4].key = 9;
    // A fixed seed gives the same draws on each run, so the tolerances below cannot fail by chance
    // from one run to the next.
    Rand_GlobalSeed(11);
    int32_t counts[5] = {};
    constexpr int32_t kDraws = 24000;
    for (int32_t i = 0; i < kDraws; ++i) ++counts[PlayerMotionDribble_PickRow(rows, 5, 7)];
    // Of 24000 draws the three rows should take about 6000, 8000 and 10000. The tolerance of 0.012
    // is 288 draws, while an even draw would give 8000 each and miss the first and last by 2000.
    EXPECT_NEAR(counts[0] / static_cast<double>(kDraws), 1.0 / 4.0, 0.012);
    EXPECT_NEAR(counts[2] / static_cast<double>(kDraws), 1.0 / 3.0, 0.012);
    EXPECT_NEAR(counts[3] / static_cast<double>(kDraws), 5.0 / 12.0, 0.012);
    EXPECT_EQ(counts[1] + counts[4], 0);
    // An absent key and a null table both answer -1, which a caller must test before using the
    // result as an index.
    EXPECT_EQ(PlayerMotionDribble_PickRow(rows, 5, 42), -1);
    EXPECT_EQ(PlayerMotionDribble_PickRow(nullptr, 5, 7), -1);
}

TEST_F(DribbleTables, TheTablesHoldTheirRowsAndKeys)
{
    EXPECT_EQ(PlayerMotionDribble_GetMainTable()->count, DRIBBLE_MAIN_ROWS);
    // The position in this list is the selector number.
    const int32_t rows[DRIBBLE_SELECTORS] = {12, 12, 70, 14, 33, 4, 42};
    for (int32_t s = 0; s < DRIBBLE_SELECTORS; ++s) EXPECT_EQ(PlayerMotionDribble_GetSelectorTable(s)->count, rows[s]) << s;
    EXPECT_EQ(PlayerMotionDribble_GetSelectorTable(7), nullptr) << "selector 7 names no table";
    EXPECT_EQ(PlayerMotionDribble_GetSelectorTable(-1), nullptr);
    int32_t twice = 0;
    const DRIBBLE_MOVE_TABLE* m = PlayerMotionDribble_GetMainTable();
    // Compares neighbours, so it counts a doubled key once and relies on equal keys standing next
    // to each other; stopping one short keeps i + 1 inside the table.
    for (int32_t i = 0; i + 1 < m->count; ++i) twice += m->rows[i].key == m->rows[i + 1].key;
    EXPECT_EQ(twice, 4) << "29, 30, 79 and 80 twice";
    EXPECT_EQ(m->rows[m->count - 1].key, 106);
}

TEST_F(DribbleTables, AKeyMissingFromTheMainTableLeavesTheRequestAndFromASelectorClearsIt)
{
    // Values other than zero, so that a request left alone and a request cleared can be told
    // apart.
    DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(&t.actor);
    q->speed = 2.0f;
    q->pending = 1;
    q->turnDegrees = 33;
    const DRIBBLE_MOVE_REQUEST before = *q;
    EXPECT_EQ(PlayerMotionDribble_ChooseDribbleMove(&t.actor, 999), 0);
    EXPECT_EQ(std::memcmp(&before, q, sizeof before), 0) << "left as it was";
    // Selector 2 has a table without key 999, and selector 7 has no table; both must clear the
    // request. It is filled again on each pass because the pass before has emptied it.
    for (int32_t selector : {2, 7}) {
        *q = before;
        EXPECT_EQ(PlayerMotionDribble_ChooseTableMove(selector, &t.actor, 999), 0);
        EXPECT_EQ(q->speed, 0.0f) << selector;
        EXPECT_EQ(q->pending, 0) << selector;
        EXPECT_EQ(q->turnDegrees, 0) << "the whole request is cleared";
    }
}

TEST_F(DribbleTables, ARowRunsToItsClipsEndAndCommitsNoLaterThanIt)
{
    Bind();
    // The table is handed out as const, but the chooser reads this same row, so the edits below
    // reach it. They change shared data, which is why the row is saved and put back.
    DRIBBLE_MOVE_ROW& row = const_cast<DRIBBLE_MOVE_ROW&>(PlayerMotionDribble_GetMainTable()->rows[0]);
    ASSERT_EQ(row.key, 1);
    ASSERT_NE(row.clip.clip, nullptr);
    const DRIBBLE_MOVE_ROW saved = row;
    // An end time of 0 stands for the clip's own end, and a commit time of 50 lies past it, so
    // both should come out as the clip's duration.
    row.endTime = 0.0f;
    row.commitTime = 50.0f;
    ASSERT_EQ(PlayerMotionDribble_ChooseDribbleMove(&t.actor, 1), 1);
    const DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(&t.actor);
    EXPECT_EQ(q->clip, row.clip.clip);
    EXPECT_FLOAT_EQ(q->endTime, row.clip.clip->duration);
    EXPECT_FLOAT_EQ(q->commitTime, row.clip.clip->duration);
    EXPECT_EQ(q->pending, 1);
    EXPECT_EQ(q->running, 0);
    // The other limits: a commit time below 0 rises to 0, and an end time above 0 is kept. The
    // first request is still pending here, so this also shows that a new choice overwrites it.
    row.commitTime = -1.0f;
    row.endTime = 0.4f;
    PlayerMotionDribble_ChooseDribbleMove(&t.actor, 1);
    EXPECT_FLOAT_EQ(q->commitTime, 0.0f) << "below 0 means 0";
    EXPECT_FLOAT_EQ(q->endTime, 0.4f);
    // Puts the shared row back before other choices are made from the tables.
    row = saved;
    EXPECT_EQ(PlayerMotionDribble_ChooseTableMove(DRIBBLE_SELECTOR_STAND, &t.actor, 29), 1) << "the stand table's protective dribble";
}

// A slight-turn move is played turned to face the dribbler's stick and ends facing it, a computer
// handler's as a user's: the computer's behaviours steer with the stick too, and a move that kept
// its clip's own 45 degrees ended that far off their way and near a line took him out of bounds.
TEST_F(DribbleTables, AStickStartedMoveIsPlayedTurnedToFaceTheStickOfEveryDribbler)
{
    Bind();
    const DRIBBLE_MOVE_ROW& row = PlayerMotionDribble_GetMainTable()->rows[1];
    ASSERT_EQ(row.key, 2);
    ASSERT_NE(row.flags & DRIBBLE_ROW_FROM_STICK, 0u) << "a slight turn is marked to be played toward the stick";
    EXPECT_EQ(row.turnDegrees, 0) << "and ends facing it";
    // Facing and stick differ, so a play heading taken from his facing would give 0 and fail.
    Anm_SetActorFacing(&t.actor, 0);
    t.control.desiredHeading = 16384;  // the stick a quarter turn off his facing
    t.control.desiredSpeed = 1.0f;
    const DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(&t.actor);
    // A computer handler, a user, and a user with the lowest control flag set; the expected
    // request is the same for the three.
    struct CASE {
        int32_t controller;
        uint32_t overridden;
    } cases[] = {{-1, 0}, {0, 0}, {0, 1}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "controller " << c.controller << ", override " << c.overridden);
        t.control.controllerIndex = c.controller;
        t.control.flags = c.overridden;
        ASSERT_EQ(PlayerMotionDribble_ChooseDribbleMove(&t.actor, 2), 1);
        EXPECT_EQ(q->turnDegrees, 0);
        EXPECT_EQ(q->playHeading, 16384) << "played turned to face the stick";
        EXPECT_NE(q->flags & DRIBBLE_ROW_FROM_STICK, 0u) << "the dribble frame plays it at the play heading";
    }
    t.control.controllerIndex = -1;
    t.control.flags = 0;
}

TEST_F(DribbleTables, TheOctantHoldsUpToEightDegreesPastItsBorder)
{
    // Octants are 45 degrees wide and centred on the reference, so octant 0 ends at 22.5: with no
    // previous octant 22 gives 0 and 23 gives 1. A previous octant 0 holds to 22.5 + 8 = 30.5, so
    // 30 stays and 31 moves on.
    struct CASE {
        float degrees;
        int32_t previous;
        int32_t octant;
    } cases[] = {
        {0.0f, -1, 0},  {22.0f, -1, 0}, {23.0f, -1, 1},  {30.0f, 0, 0},   {31.0f, 0, 1},
        {-30.0f, 0, 0}, {-31.0f, 0, 7}, {90.0f, 1, 2},   {180.0f, -1, 4}, {315.0f, 7, 7},
        {100.0f, 12, 2},  // a previous octant out of range is no previous octant
    };
    for (const CASE& c : cases) {
        const int32_t a = Math_DegreesToAngle(c.degrees);
        // Both angles get the same value, so the expected octant does not depend on which of them
        // a call reads.
        r->stickAngle = r->driveDirection = a;
        EXPECT_EQ(PlayerMotionDribble_GetStickOctant(&t.actor, 0, 1, c.previous), c.octant) << c.degrees;
        if (c.previous < 0) {
            // 8192 is 45 degrees, so the same stick reads one octant lower: 0 becomes 7, and 4
            // becomes 3.
            EXPECT_EQ(PlayerMotionDribble_GetStickOctant(&t.actor, 8192, 0, -1), (c.octant + 7) % 8) << "about another reference";
        }
    }
}

TEST_F(DribbleTables, AFlickAcrossAnOctantWithinATwelfthOfASecondGivesStateTwo)
{
    STICK_GESTURE_STATE* g = PlayerMotionDribble_GetGesture(&t.actor);
    t.control.desiredSpeed = 0.8f;
    t.moveState.steering.speedFraction = 0.8f;
    // The first argument is the octant of the raw stick, the second that of the stick in use. The
    // step answers 0 for nothing, 1 while tracking and 2 for a flick.
    EXPECT_EQ(PlayerMotionDribble_StepStickGesture(0, 0, &t.actor), 0) << "stick and use agree";
    // The raw stick moves on while the stick in use stays: tracking starts, the use is held.
    EXPECT_EQ(PlayerMotionDribble_StepStickGesture(1, 0, &t.actor), 1);
    EXPECT_EQ(g->state, 1);
    int32_t state = 0, frames = 0;
    // Counts the further steps that still answer 1, not the one that gives the flick. At 60 frames
    // a second a twelfth of a second is 5 frames; the cap of 30 keeps endless tracking from
    // hanging the test.
    while ((state = PlayerMotionDribble_StepStickGesture(1, 0, &t.actor)) == 1 && ++frames < 30) {
    }
    EXPECT_EQ(state, 2) << "a flick";
    EXPECT_LE(frames, 5) << "within a twelfth of a second";
    EXPECT_EQ(g->flickOctant, 1) << "the octant of the turn";
    EXPECT_EQ(g->flickAngle, 8192);
    // The answer 2 is given once: the stored state is already back at 0, ready for another
    // gesture.
    EXPECT_EQ(g->state, 0);
    // A stick let go while tracking ends it after two steps of nothing.
    EXPECT_EQ(PlayerMotionDribble_StepStickGesture(3, 1, &t.actor), 1);
    t.control.desiredSpeed = 0.0f;
    EXPECT_EQ(PlayerMotionDribble_StepStickGesture(3, 1, &t.actor), 1);
    EXPECT_EQ(PlayerMotionDribble_StepStickGesture(3, 1, &t.actor), 0);
    EXPECT_EQ(g->state, 0);
    // No time in the move: nothing happens.
    t.moveState.timeInMove = 0.0f;
    EXPECT_EQ(PlayerMotionDribble_StepStickGesture(5, 2, &t.actor), 0);
}

TEST_F(DribbleTables, AFlickNeedsAGestureKindAHandItPermitsAndAPushedStick)
{
    Bind();
    // The context is filled by hand and passed in, so each refusal below can break one condition
    // while the others stay met.
    DRIBBLE_CONTEXT c{};
    c.handB = 1;
    c.inFrontCourt = 1;
    c.speed = 200.0f;
    c.velocity = {0.0f, 0.0f, 200.0f, 0.0f};
    c.basketAngle = 0;
    c.facing = 0;
    r->stickMagnitude = 0.9f;
    DRIBBLE_MODEL_STATE* model = PlayerMotionDribble_GetModelState(&t.actor);
    model->situation = DRIBBLE_SITUATION_PHASE3;
    EXPECT_EQ(PlayerMotionDribble_ChooseFlickMove(&c, &t.actor, 2), 0) << "no gesture kind: no flicks";
    model->situation = DRIBBLE_SITUATION_DEFAULT;
    EXPECT_EQ(PlayerMotionDribble_ChooseFlickMove(&c, &t.actor, 6), 0) << "hand B has no permit past octant 3";
    for (int32_t octant : {-1, 8, 1000}) EXPECT_EQ(PlayerMotionDribble_ChooseFlickMove(&c, &t.actor, octant), 0) << octant;
    model->situation = DRIBBLE_SITUATION_LIST3;
    EXPECT_EQ(PlayerMotionDribble_ChooseFlickMove(&c, &t.actor, 2), 0) << "the narrow kind 3 permits hand B at 1 and 3 only";
    model->situation = 99;  // an unknown situation reads as the default
    r->stickMagnitude = 0.5f;
    EXPECT_EQ(PlayerMotionDribble_ChooseFlickMove(&c, &t.actor, 2), 0) << "the stick below 0.51";
    r->stickMagnitude = 0.9f;
    // The same call as the refusal just before with the stick raised from 0.5 to 0.9, so it was
    // the stick that refused, and situation 99 does allow flicks.
    ASSERT_EQ(PlayerMotionDribble_ChooseFlickMove(&c, &t.actor, 2), 1);
    EXPECT_EQ(r->state, DRIBBLE_MODE_FLICK);
    EXPECT_EQ(PlayerMotionDribble_GetGesture(&t.actor)->flickStarted, 1);
    EXPECT_EQ(PlayerMotionDribble_GetRequest(&t.actor)->pending, 1);
    EXPECT_EQ(PlayerMotionDribble_ChooseFlickMove(&c, &t.actor, 2), 0) << "a move pending";
}

TEST_F(DribbleTables, TheBallHandKeepsItsBoneAndFlagsWhileTheDribbleLives)
{
    t.PlaceJoint(8, 10.0f, 100.0f, 20.0f);
    // Starts with the higher of the two hand bits set, so the check below shows that hand 2 both
    // clears it and sets the lower one.
    t.moveState.moveFlags = 0x100000u;
    PlayerMotionDribble_SetBallHand(2, &t.actor);
    const BALL_HAND_STATE* h = PlayerMotionDribble_GetBallHand(&t.actor);
    EXPECT_EQ(h->handBone, 8);
    EXPECT_EQ(h->active, 1);
    EXPECT_EQ(t.moveState.moveFlags & 0x180000u, 0x80000u);
    EXPECT_FLOAT_EQ(h->ballPoint[0], 10.0f);
    // The point lies 6 below and 14 ahead of the bone: 100 - 6 = 94 and 20 + 14 = 34, with x
    // unchanged.
    EXPECT_FLOAT_EQ(h->ballPoint[1], 94.0f);
    EXPECT_FLOAT_EQ(h->ballPoint[2], 34.0f) << "the hand's point below and ahead of the bone";
    t.moveState.moveFlags |= 0x10u;  // an ended dribble keeps the flags
    PlayerMotionDribble_SetBallHand(1, &t.actor);
    EXPECT_EQ(h->handBone, 4);
    // The bone has followed the new hand, but the two hand bits still hold what hand 2 gave them.
    EXPECT_EQ(t.moveState.moveFlags & 0x180000u, 0x80000u);
    PlayerMotionDribble_ScriptSetHand(&t.actor, 2, 0, 0);
    EXPECT_EQ(PlayerMotionDribble_ScriptIsHand1(&t.actor, 0, 0, 0), 1);
    EXPECT_EQ(PlayerMotionDribble_ScriptIsHand2(&t.actor, 0, 0, 0), 0);
}

}  // namespace
