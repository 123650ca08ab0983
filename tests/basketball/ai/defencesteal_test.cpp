/*
 * Checks how a defender tries to win the ball: the reach on the holder, the cut-off of a pass and
 * the taken charge, together with the button odds and the intercept planner behind them. The base
 * fixture puts a guarding defender near the holder with the gameplay clock at 10 s; two derived
 * fixtures add a pass in flight and a drive to the basket. A typical test starts a behaviour,
 * changes position, clock, speed or current move, runs one update, then reads the result code and
 * the requested move. Actors, ball, clock and stored plans outlive a single step, so the order of
 * resets matters.
 */
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/defencesteal.h"
#include "basketball/code/ai/stealdispatch.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/guardman.h"
#include "basketball/code/ai/guardspot.h"
#include "basketball/code/ai/lockon.h"
#include "basketball/code/ai/stealexposure.h"
#include "common/code/animation/move.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/defence_fixture.h"
#include "tests/support/gameplay_clock.h"

namespace {

// Builds a move that carries nothing but its kind, shifted into the kind bits of the first word,
// with the four pointers null. It serves code that asks which kind of move is running; it has no
// data to play.
constexpr MOVE_DESCRIPTOR Kind(uint32_t k) { return MOVE_DESCRIPTOR{k << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr}; }

// The guarding frame pushed in SetUp is the bottom of the defender's stack, so a behaviour started
// on top of it gives depth 2. Tests that need another stack clear it first.
class DefenceSteal : public DefenceGame {
protected:
    void SetUp() override
    {
        DefenceGame::SetUp();
        d = defenders[0];
        ClearCourt();
        Place(holder, 0.0f, 300.0f);
        Place(d, 0.0f, 200.0f);
        Bhv_ClearAll(d);
        Bhv_StartGuarding(d);
        // Both current moves are kept because tests point them at descriptors on their own stack,
        // which are gone once the test body returns.
        savedMove = d->moveState->current;
        savedHolderMove = holder->moveState->current;
        At(10.0f);
    }
    // The borrowed state is put back before the base fixture stops the game. GoogleTest also runs
    // this after a failed ASSERT in the body, so a test that leaves early does not leave a
    // dangling move pointer.
    void TearDown() override
    {
        d->moveState->current = savedMove;
        holder->moveState->current = savedHolderMove;
        holder->motion->velocityRing.magnitude = 0.0f;
        if (STEAL_EXPOSURE* e = holder->moveState->stealExposure) e->value = 0.0f;
        Bhv_ClearAll(d);
        DefenceGame::TearDown();
    }
    static void At(float t) { GameplayClock_Set(t); }
    // Writes the cached rating directly, so a test picks the exact value a decision reads. Slot 12
    // is the one the steal decisions here depend on.
    static void Rate(COURT_ACTOR* a, int32_t slot, int32_t value) { Actor_GetGamePlayer(a)->ratingCache[slot] = value; }
    // Calls the top frame's update directly and hands back its result code without acting on it: a
    // POP answer leaves the frame on the stack. Use Bhv_RunTop where the pop itself must happen.
    // The stack must not be empty, since the top frame is used unchecked. The request is cleared
    // first, so a move seen afterwards was asked for by this very update.
    int32_t Step()
    {
        d->control->requestedMove = 0;
        BHV_FRAME* top = Bhv_GetTop(d->behaviours);
        return top->state->update(d, top->data);
    }
    COURT_ACTOR* d = nullptr;
    const MOVE_DESCRIPTOR* savedMove = nullptr;
    const MOVE_DESCRIPTOR* savedHolderMove = nullptr;
};

TEST_F(DefenceSteal, TheAggressiveButtonFollowsTheStyleTheExposureAndTheStealRating)
{
    struct CASE {
        int32_t rating;
        float exposure;
        int32_t style;
        float chance;
    };
    // At rating 99 the chance follows the exposure: 1.0 gives 1.0, 0.5 gives 0.5 and -1.0 gives 0.
    // At rating 50 it is 0.3 whatever the exposure, and a rating of 20 gives the same 0.3.
    const CASE cases[] = {
        {99, 1.0f, 0, 1.0f}, {99, 0.5f, 0, 0.5f}, {99, -1.0f, 0, 0.0f}, {50, 1.0f, 0, 0.3f},
        {50, -1.0f, 0, 0.3f}, {50, 0.0f, 0, 0.3f}, {99, 1.0f, STEAL_STYLE_NEVER_AGGRESSIVE, 0.0f},
        {20, 1.0f, 3, 0.3f},  // the rating is held to 50..99
    };
    ASSERT_NE(holder->moveState->stealExposure, nullptr);
    for (const CASE& c : cases) {
        Rate(d, 12, c.rating);
        holder->moveState->stealExposure->value = c.exposure;
        EXPECT_NEAR(Def_StealAggressiveChance(d, holder, c.style), c.chance, 1e-5f) << c.rating << " " << c.exposure;
        int32_t pressed = 0;
        // The decision is a random draw, so 200 of them are counted. A chance of 0.3 expects 60
        // presses and accepts 30 to 90, more than four standard deviations either way; chances of
        // 0 and 1 leave no room for luck and must match exactly.
        for (int32_t i = 0; i < 200; ++i) pressed += Def_StealButtonDecision(d, holder, c.style) == STEAL_AGGRESSIVE_BUTTON;
        const int32_t expected = static_cast<int32_t>(c.chance * 200.0f);
        if (c.chance == 0.0f || c.chance == 1.0f) {
            EXPECT_EQ(pressed, expected) << c.rating << " " << c.style;
        } else {
            EXPECT_NEAR(pressed, expected, 30) << c.rating << " " << c.exposure;
        }
    }
    EXPECT_EQ(Def_StealButtonDecision(nullptr, holder, 0), 0u);
}

TEST_F(DefenceSteal, TheReachStartsOnlyCloseToAFreeDefenderAndOnce)
{
    // The holder stands at z 300, so these places are 183 cm and then 182 cm from him, one on each
    // side of the limit.
    Place(d, 0.0f, 300.0f - 183.0f);
    EXPECT_EQ(Bhv_StartStealOnHolder(d, holder, 0), nullptr) << "beyond 182.88 cm";
    Place(d, 0.0f, 300.0f - 182.0f);
    // At 182 cm the distance no longer refuses him, so the null answer comes from the lock-on flag
    // alone. The flag must be off again before the start that should succeed.
    d->control->flags |= CONTROL_MODE_LOCK_ON;
    EXPECT_EQ(Bhv_StartStealOnHolder(d, holder, 0), nullptr) << "locked on";
    d->control->flags &= ~CONTROL_MODE_LOCK_ON;
    STEAL_ON_HOLDER_FRAME* f = Bhv_StartStealOnHolder(d, holder, 2);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->holder, holder);
    EXPECT_EQ(f->style, 2);
    EXPECT_FLOAT_EQ(f->startTime, 10.0f);
    EXPECT_EQ(f->watch.actionCode, ACTION_STEAL);
    EXPECT_EQ(Bhv_StartStealOnHolder(d, holder, 2), nullptr) << "already reaching";
    EXPECT_EQ(d->behaviours->depth, 2) << "on top of his guarding";
    EXPECT_TRUE(Bhv_IsStealingOnHolder(d));
    EXPECT_EQ(Bhv_StartStealOnHolder(d, nullptr, 0), nullptr);
    EXPECT_EQ(Bhv_StartStealOnHolder(nullptr, holder, 0), nullptr);
}

TEST_F(DefenceSteal, AFastOrLateOrMarkedHolderEndsTheAttemptAtOnce)
{
    struct CASE {
        const char* what;
        float speed, time;
        bool ends;
    };
    // Each ending case breaks one limit only: 244 comes just 0.1 s after the start, and 0.81 s
    // comes with the holder at rest. The neighbours 243 and 0.79 s show that the attempt goes on
    // just below each limit.
    const CASE cases[] = {{"slow", 243.0f, 10.5f, false}, {"too fast", 244.0f, 10.1f, true},
                          {"late", 0.0f, 10.81f, true}, {"in time", 0.0f, 10.79f, false}};
    for (const CASE& c : cases) {
        Bhv_ClearAll(d);
        // The start time is taken from the clock, so it goes back to 10 s before each start;
        // otherwise the next attempt would begin at the previous case's time and 10.81 would not
        // be late.
        At(10.0f);
        Place(d, 0.0f, 150.0f);
        ASSERT_NE(Bhv_StartStealOnHolder(d, holder, 0), nullptr);
        holder->motion->velocityRing.magnitude = c.speed;
        At(c.time);
        EXPECT_EQ(Step(), c.ends ? BHV_RESULT_POP | BHV_RESULT_RERUN : 0) << c.what;
    }
    // With the speed at zero and a fresh start time, the phase is the only reason left to end.
    // This ending is a plain POP, without the RERUN that the speed and time limits add.
    holder->motion->velocityRing.magnitude = 0.0f;
    Bhv_ClearAll(d);
    ASSERT_NE(Bhv_StartStealOnHolder(d, holder, 0), nullptr);
    Place(d, 0.0f, 150.0f);
    Game_SetPhase(PHASE_DEAD_BALL);
    EXPECT_EQ(Step(), BHV_RESULT_POP) << "live play only";
    Game_SetPhase(PHASE_LIVE);
}

TEST_F(DefenceSteal, HeReachesOnceCloseAndStandsAMomentAfterTheSwipe)
{
    // From z 130 to the holder at 300 is 170 cm: near enough to start the attempt, too far to
    // swipe. The later move to z 185 leaves 115 cm, and there he asks for the steal.
    Place(d, 0.0f, 130.0f);
    // Rating 99 with exposure 1.0 makes the aggressive chance exactly 1, so the button check below
    // does not hang on a random draw.
    Rate(d, 12, 99);
    holder->moveState->stealExposure->value = 1.0f;
    ASSERT_NE(Bhv_StartStealOnHolder(d, holder, 0), nullptr);
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(d->control->requestedMove, 0) << "170 cm out he closes in first";
    Place(d, 0.0f, 185.0f);
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(d->control->requestedMove, ACTION_STEAL);
    EXPECT_EQ(d->control->stateBits & STEAL_AGGRESSIVE_BUTTON, uint32_t{STEAL_AGGRESSIVE_BUTTON});

    const MOVE_DESCRIPTOR swipe = Kind(0x24);
    d->moveState->current = &swipe;
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(d->control->requestedMove, 0) << "the swipe runs: no second request";
    EXPECT_TRUE(Bhv_IsStealingOnHolder(d));
    // Going back to the old move is how the swipe ends. The update then swaps its own frame for
    // the stand and returns 0, so the depth stays at 2.
    d->moveState->current = savedMove;
    EXPECT_EQ(Step(), 0);
    EXPECT_FALSE(Bhv_IsStealingOnHolder(d));
    ASSERT_TRUE(Bhv_IsCurrent(d->behaviours, &Bhv_WalkThenStand));
    EXPECT_EQ(d->behaviours->depth, 2) << "the stand sits on his guarding";
    // The stand began at 10.0 s, so 10.1 is inside its 0.15 s and 10.2 is past it. Bhv_RunTop is
    // used because the finished frame has to be popped for the guarding to show again.
    At(10.1f);
    Bhv_RunTop(d, d->behaviours);
    EXPECT_TRUE(Bhv_IsCurrent(d->behaviours, &Bhv_WalkThenStand));
    At(10.2f);
    Bhv_RunTop(d, d->behaviours);
    EXPECT_TRUE(Bhv_IsCurrent(d->behaviours, &Bhv_GuardMan)) << "0.15 s later he guards again";
}

// Out of reach range a defender still reaches once he has been pressed against the holder for the
// whole contact ring; a frame less and he only closes in.
TEST_F(DefenceSteal, ADefenderPressedOnTheHolderForEveryRingFrameReaches)
{
    ASSERT_NE(d->contact, nullptr);
    Place(d, 0.0f, 130.0f);
    Rate(d, 12, 99);
    holder->moveState->stealExposure->value = 1.0f;
    for (int32_t frames : {7, 8}) {
        // Each ring entry is a mask of the players touched in one frame. With 7 frames, entries 0
        // to 6 hold the holder's bit and the last is 0, which is enough to break the unbroken
        // contact.
        for (int32_t i = 0; i < CONTACT_RING_FRAMES; ++i) d->contact->ring[i] = i < frames ? Contact_GetSlotBit(holder) : 0;
        Bhv_ClearAll(d);
        Bhv_StartGuarding(d);
        ASSERT_NE(Bhv_StartStealOnHolder(d, holder, 0), nullptr);
        EXPECT_EQ(Step(), 0);
        EXPECT_EQ(d->control->requestedMove, frames == 8 ? ACTION_STEAL : 0) << frames << " of the ring's frames in contact";
    }
    for (uint64_t& slot : d->contact->ring) slot = 0;
}

// Adds the game ball to the defender's set-up. The plans are shared state, so they are cleared in
// TearDown along with the ball's state, or a queued steal could reach the next test.
class InterceptTest : public DefenceSteal {
protected:
    void SetUp() override
    {
        DefenceSteal::SetUp();
        ball = Ball_GetGameBall();
        ASSERT_NE(ball, nullptr);
        savedState = ball->state;
    }
    void TearDown() override
    {
        ball->state = savedState;
        Steal_ClearPlans();
        DefenceSteal::TearDown();
    }
    // A pass in the air at (0, 0) flying +z at speed; the defender stands on its line at z.
    void Pass(float speed, float z)
    {
        ball->state = BALL_STATE_PASSED;
        ball->physics->position = VECTOR4{0.0f, 150.0f, 0.0f, 1.0f};
        ball->physics->velocity = VECTOR4{0.0f, 0.0f, speed, 0.0f};
        // The two syncs come after the writes because they take these centimetre values as their
        // source; a later change to position or velocity needs them again.
        BallBody_SyncFromCm(ball->physics);
        BallBody_SyncPositionFromCm(ball->physics);
        Place(d, 0.0f, z);
    }
    BALL_RECORD* ball = nullptr;
    int32_t savedState = 0;
};

TEST_F(InterceptTest, APassMoreThanASecondAwayIsOnlyRunTo)
{
    // A pass at 400 cm/s from 150 cm up stays above the floor for half a second: a defender on its
    // line cuts it off, one 7 m to its side cannot.
    struct CASE {
        float speed, x, z;
        int32_t mode;
        bool requests;
    };
    const CASE cases[] = {
        {400.0f, 0.0f, 420.0f, 0, false},    // 1.05 s away: no plan at all
        {400.0f, 0.0f, 380.0f, 0, true},     // 0.95 s, on its line
        {400.0f, 700.0f, 380.0f, 0, false},  // mode 0 needs the planner to reach it
        {400.0f, 0.0f, 380.0f, 1, false},    // mode 1 never goes on a reachable ball
    };
    for (const CASE& c : cases) {
        Bhv_ClearAll(d);
        Bhv_StartGuarding(d);
        Steal_ClearPlans();
        Pass(c.speed, c.z);
        // Pass has just put him at x 0 on the ball's line, so the sideways cases have to place him
        // again afterwards.
        Place(d, c.x, c.z);
        // The point is his own spot, so the ball's time to it is z over speed: 420 / 400 is 1.05 s
        // and 380 / 400 is 0.95 s.
        const VECTOR4 point{c.x, 0.0f, c.z, 1.0f};
        INTERCEPT_PASS_FRAME* f = Bhv_StartInterceptPass(d, &point, 7, c.mode);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Step(), 0);
        EXPECT_EQ(d->control->requestedMove, c.requests ? ACTION_STEAL : 0) << c.z << " " << c.mode;
        EXPECT_EQ(Mvs_IsPassStealPending(d), c.requests ? 1 : 0) << "the plan waits for his steal";
    }
    // Mode 1 goes on a near miss: a defender whose plan falls short by less than 60.96 cm.
    for (float x : {250.0f, 450.0f}) {
        Bhv_ClearAll(d);
        Bhv_StartGuarding(d);
        Steal_ClearPlans();
        Pass(400.0f, 380.0f);
        Place(d, x, 380.0f);
        STEAL_INTERCEPT_PLAN plan{};
        // The same plan is worked out here before the update runs, and the expected request is
        // read from it, so the check follows the planner's shortfall instead of fixed distances.
        Steal_PlanIntercept(&plan, d, ACTION_STEAL, 1);
        const VECTOR4 point{x, 0.0f, 380.0f, 1.0f};
        ASSERT_NE(Bhv_StartInterceptPass(d, &point, 7, 1), nullptr);
        EXPECT_EQ(Step(), 0);
        const bool near = plan.reachable == 0 && plan.remaining < INTERCEPT_NEAR_MISS;
        EXPECT_EQ(d->control->requestedMove, near ? ACTION_STEAL : 0) << x << " short by " << plan.remaining;
    }
}

TEST_F(InterceptTest, ThePlannerMeetsThePassWhereHisRunAndReachGetToIt)
{
    Pass(400.0f, 380.0f);
    STEAL_INTERCEPT_PLAN plan{};
    Steal_PlanIntercept(&plan, d, ACTION_STEAL, 1);
    EXPECT_EQ(plan.reachable, 1) << "on its line";
    EXPECT_EQ(plan.remaining, 0.0f);
    EXPECT_GT(plan.time, 0.0f);
    EXPECT_LT(plan.time, 0.5f) << "before it reaches the floor";
    // The ball leaves z 0 at 400 cm/s, so after 0.4 s it is at z 160; the meeting point must lie
    // on that path at the planned time.
    EXPECT_NEAR(plan.point[2], 400.0f * plan.time, 1.0f) << "a point of its flight";
    EXPECT_EQ(plan.kind, ACTION_STEAL);
    // Ten metres to the side: short of it, by how much he stays short.
    Place(d, 1000.0f, 380.0f);
    Steal_PlanIntercept(&plan, d, ACTION_STEAL, 1);
    EXPECT_EQ(plan.reachable, 0);
    // Of the 1000 cm he makes up some, but less than half.
    EXPECT_GT(plan.remaining, 500.0f);
    EXPECT_LT(plan.remaining, 1000.0f);
    // Not a pass in the air: nothing to plan.
    ball->state = BALL_STATE_LOOSE;
    // The plan still holds the previous result, so the planner has to write its answer here too.
    // The shortfall becomes the largest float, which no near-miss limit can accept.
    Steal_PlanIntercept(&plan, d, ACTION_STEAL, 1);
    EXPECT_EQ(plan.reachable, 0);
    EXPECT_EQ(plan.remaining, 3.4028235e38f);
    // A queued plan holds while the pass flies and its meeting is ahead.
    ball->state = BALL_STATE_PASSED;
    Steal_ClearPlans();
    Place(d, 0.0f, 380.0f);
    Steal_PlanIntercept(&plan, d, ACTION_STEAL, 1);
    Steal_QueuePlan(d, &plan, INTERCEPT_PLAN_KIND);
    EXPECT_EQ(Mvs_IsPassStealPending(d), 1);
    // Nothing is removed from the queue here: the pending answer depends on the ball's present
    // state, so it turns to 0 as soon as the pass is over.
    ball->state = BALL_STATE_LOOSE;
    EXPECT_EQ(Mvs_IsPassStealPending(d), 0) << "the pass is over";
    Steal_ClearPlans();
}

TEST_F(InterceptTest, TheInterceptionEndsWithThePassAndKeepsARunningFrame)
{
    const VECTOR4 point{0.0f, 0.0f, 300.0f, 1.0f};
    Pass(0.0f, 300.0f);
    INTERCEPT_PASS_FRAME* f = Bhv_StartInterceptPass(d, &point, 7, 0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->value, 7);
    const VECTOR4 other{100.0f, 0.0f, 0.0f, 1.0f};
    // A second start while one runs returns the running frame and ignores the new arguments: the
    // point keeps z 300 rather than taking 0.
    EXPECT_EQ(Bhv_StartInterceptPass(d, &other, 1, 1), f);
    EXPECT_FLOAT_EQ(f->point.z, 300.0f);
    EXPECT_EQ(Step(), 0) << "a ball standing still in the air asks for no division";
    ball->state = BALL_STATE_HELD;
    EXPECT_EQ(Step(), BHV_RESULT_POP) << "caught: no pass in the air";
    Game_SetPhase(PHASE_DEAD_BALL);
    // The stack is emptied first, so the null answer below cannot be confused with the running
    // frame being handed back.
    Bhv_ClearAll(d);
    EXPECT_EQ(Bhv_StartInterceptPass(d, &point, 0, 0), nullptr) << "dead ball, no inbound";
    Game_SetPhase(PHASE_LIVE);
}

class TakeChargeTest : public DefenceSteal {
protected:
    // The driver 600 cm out on the basket line, the defender between him and the basket.
    void Drive(float defenderX, float ahead)
    {
        Actor_GetTargetBasketPosition(&basket, holder);
        dir = basket.z > 0.0f ? 1.0f : -1.0f;
        Place(holder, 0.0f, basket.z - dir * 600.0f);
        // Measured from the basket, ahead 200 puts the defender 400 cm out, between driver and
        // basket, while ahead -30 puts him 630 cm out, behind the driver. The sign in dir makes
        // this hold at either end of the floor.
        Place(d, defenderX, basket.z - dir * (600.0f - ahead));
    }
    VECTOR4 basket{};
    float dir = 1.0f;
};

TEST_F(TakeChargeTest, HeStepsIntoTheLaneAndAsksForTheStanceOnceSet)
{
    Drive(200.0f, 200.0f);
    TAKE_CHARGE_FRAME* f = Bhv_StartTakeCharge(d, holder);
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->deadline, 12.0f);
    EXPECT_TRUE(Bhv_IsTakingCharge(d));
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(d->control->requestedMove, 0) << "200 cm off the lane: he moves first";
    EXPECT_GT(d->control->desiredSpeed, 0.0f);
    Drive(60.0f, 200.0f);
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(d->control->requestedMove, ACTION_TAKE_CHARGE);
    const MOVE_DESCRIPTOR stance = Kind(0x2F);
    d->moveState->current = &stance;
    EXPECT_EQ(Step(), 0);
    // The same ordinary move ran before the stance without ending anything. It ends the attempt
    // now because the frame has seen the stance run, so the step during the stance above is
    // needed.
    d->moveState->current = savedMove;
    d->control->stateBits |= 0x40u;
    EXPECT_EQ(Step(), BHV_RESULT_POP | BHV_RESULT_RERUN) << "the stance is over";
    // Step only reported the pop; this call carries it out and runs the exit, which clears the
    // 0x40 bit set by hand above.
    Bhv_RunTop(d, d->behaviours);
    EXPECT_FALSE(Bhv_IsTakingCharge(d));
    EXPECT_EQ(d->control->stateBits & 0x40u, 0u) << "the exit lets go of the turn button";
}

TEST_F(TakeChargeTest, ADriverOffTheLineOrLateOrWithoutTheBallEndsIt)
{
    struct CASE {
        const char* what;
        float x, ahead, time;
        bool hasBall;
        int32_t result;
    };
    // For x 300 and ahead -30 the defender lies about 96 degrees off the driver's line to the
    // basket; for x 60 and ahead 200 it is about 17. The times sit around the deadline of 12 s,
    // two seconds after the start.
    const CASE cases[] = {
        {"in front", 60.0f, 200.0f, 11.0f, true, 0},
        {"beside him, past 85 degrees", 300.0f, -30.0f, 11.0f, true, BHV_RESULT_POP},
        {"after the deadline", 60.0f, 200.0f, 12.1f, true, BHV_RESULT_POP},
        {"no ball", 60.0f, 200.0f, 11.0f, false, BHV_RESULT_POP},
    };
    for (const CASE& c : cases) {
        Bhv_ClearAll(d);
        At(10.0f);
        Drive(c.x, c.ahead);
        ASSERT_NE(Bhv_StartTakeCharge(d, holder), nullptr);
        At(c.time);
        BALL_RECORD* held = holder->heldProps;
        // Taking the prop away leaves the driver without the ball for one update. It is given back
        // right after the check, so the next case starts with a real drive.
        if (!c.hasBall) holder->heldProps = nullptr;
        EXPECT_EQ(Step(), c.result) << c.what;
        holder->heldProps = held;
    }
    Bhv_ClearAll(d);
    // The start accepts a null driver; it is the first update that ends the attempt.
    ASSERT_NE(Bhv_StartTakeCharge(d, nullptr), nullptr);
    EXPECT_EQ(Step(), BHV_RESULT_POP) << "no driver";
}

TEST_F(DefenceSteal, PushesOntoAFullStackStartNothing)
{
    Bhv_ClearAll(d);
    for (int32_t i = 0; i < BHV_STACK_DEPTH; ++i) Bhv_PushWalkThenStand(d, 5.0f, 0.0f);
    // The counter is a running total, so it is read once the stack is full and the three failed
    // starts are checked as a difference. The defender then stands 100 cm from the holder, so
    // distance is not what refuses the reach.
    const uint32_t lost = Bhv_GetLostPushCount();
    Place(d, 0.0f, 200.0f);
    EXPECT_EQ(Bhv_StartStealOnHolder(d, holder, 0), nullptr);
    EXPECT_EQ(Bhv_StartTakeCharge(d, holder), nullptr);
    const VECTOR4 p{0.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(Bhv_StartInterceptPass(d, &p, 0, 0), nullptr);
    EXPECT_EQ(Bhv_GetLostPushCount(), lost + 3) << "the losses show";
    EXPECT_FALSE(Bhv_IsTakingCharge(d));
}

TEST(AngleDiff, IsTheAbsoluteSignedSixteenBitGap)
{
    struct CASE {
        int32_t a, b, gap;
    };
    // The difference is read as a signed 16-bit value before its sign is dropped: 0xFFF0 - 0x10 is
    // 65504, which reads as -32 and gives 32. Half a turn reads as -32768, so its result of 32768
    // needs a type wider than 16 bits. Whole turns fall away, as in 0x18000 against 0x10000.
    for (const CASE c : {CASE{100, 50, 50}, CASE{50, 100, 50}, CASE{0xFFF0, 0x10, 32}, CASE{0x8000, 0, 32768}, CASE{0x18000, 0x10000, 32768}})
        EXPECT_EQ(Math_AngleDiffAbs(c.a, c.b), c.gap) << c.a << " " << c.b;
}

}  // namespace
