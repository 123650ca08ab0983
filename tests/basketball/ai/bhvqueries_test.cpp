#include "basketball/code/ai/bhvqueries.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/crash.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/inbounder.h"
#include "basketball/code/ai/motionact.h"
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/ai/rebound.h"
#include "basketball/code/ai/stoppage.h"
#include "tests/basketball/actor_fixture.h"

namespace {

class BehaviourQueries : public ::testing::Test {
protected:
    void SetUp() override { t.actor.behaviours = &stack; }
    void On(const BHV_STATE* state)
    {
        Bhv_ClearAll(&t.actor);
        if (state != nullptr) Bhv_Push(&t.actor, state);
    }
    TEST_ACTOR t;
    BHV_STACK stack{};
};

// Each question holds for the errands it names and for none of the others.
TEST_F(BehaviourQueries, EachQuestionAnswersForTheErrandsItNames)
{
    struct CASE {
        const BHV_STATE* state;
        int32_t a, b, target, lead, lenient;
    } cases[] = {
        {&Bhv_CrashBoardsState, 1, 0, 0, 0, 1},    {&BoxOut, 0, 1, 0, 0, 0},
        {&Bhv_GoForBall, 0, 0, 0, 0, 0},           {&Bhv_GetOpenForPassState, 0, 0, 1, 0, 0},
        {&Bhv_ExpectPassState, 0, 0, 1, 0, 0},     {&Bhv_ComeToBallState, 0, 0, 1, 0, 0},
        {&Bhv_InboundReceiverGetOpen, 0, 0, 1, 0, 0}, {&Bhv_CutToBasketState, 0, 0, 0, 1, 0},
        {&Bhv_CurlCutState, 0, 0, 0, 1, 0},        {&Bhv_LeaveLaneState, 0, 0, 0, 0, 1},
        {&Bhv_OffenceDefaultState, 0, 0, 0, 0, 0}, {nullptr, 0, 0, 0, 0, 0},
    };
    for (const CASE& c : cases) {
        On(c.state);
        EXPECT_EQ(Bhv_IsInStateA(&t.actor), c.a) << c.state;
        EXPECT_EQ(Bhv_IsInStateB(&t.actor), c.b) << c.state;
        EXPECT_EQ(Bhv_IsPlayTarget(&t.actor), c.target) << c.state;
        EXPECT_EQ(Bhv_WantsLeadPass(&t.actor), c.lead) << c.state;
        EXPECT_EQ(Bhv_IsLaneCountLenient(&t.actor), c.lenient) << c.state;
    }
    t.actor.behaviours = nullptr;
    EXPECT_EQ(Bhv_IsInStateA(&t.actor), 0) << "an actor without a stack runs no errand";
    EXPECT_EQ(Bhv_IsInStateB(&t.actor), 0);
    EXPECT_EQ(Bhv_RefusesPlayCall(&t.actor), 0);
}

// Only the top state answers the per-frame questions; a play call waits for an errand anywhere on
// the stack (a shot pushed its sub-states above it).
TEST_F(BehaviourQueries, APlayCallWaitsForAShotALooseBallOrAnInboundHeldAnywhereOnTheStack)
{
    for (const BHV_STATE* s : {&Bhv_ShotState, &Bhv_GoForBall, &Bhv_InbounderHoldBall}) {
        On(s);
        Bhv_Push(&t.actor, &Bhv_ExpectPassState);
        EXPECT_EQ(Bhv_RefusesPlayCall(&t.actor), 1) << s;
        EXPECT_EQ(Bhv_IsPlayTarget(&t.actor), 1) << "the top state answers the per-frame questions";
    }
    On(&Bhv_OffenceDefaultState);
    EXPECT_EQ(Bhv_RefusesPlayCall(&t.actor), 0);
}

// Asked to act now, the ball owner drops the hold he was waiting out (and what it pushed) and is
// back in what he did before it; without a hold nothing changes.
TEST_F(BehaviourQueries, ActingNowEndsATimedHold)
{
    On(&Bhv_CutToBasketState);
    Bhv_Push(&t.actor, &Bhv_TimedHoldState);
    Bhv_Push(&t.actor, &Bhv_ExpectPassState);
    Bhv_ActNow(&t.actor);
    EXPECT_EQ(stack.depth, 1);
    EXPECT_TRUE(Bhv_IsCurrent(&stack, &Bhv_CutToBasketState));
    Bhv_ActNow(&t.actor);
    EXPECT_EQ(stack.depth, 1);
    t.actor.behaviours = nullptr;
    Bhv_ActNow(&t.actor);  // no stack: nothing to do
}

// The out-of-bounds watch lets a computer player's time near the line run while his behaviour
// steers him; a user's player, or one with no behaviour on top, is stamped afresh.
TEST_F(BehaviourQueries, OnlyAComputerPlayersRunningBehaviourKeepsHimInBounds)
{
    On(&Bhv_OffenceDefaultState);
    t.control.controllerIndex = -1;
    EXPECT_EQ(Bhv_KeepsInBounds(&t.actor), 1);
    t.control.controllerIndex = 0;
    EXPECT_EQ(Bhv_KeepsInBounds(&t.actor), 0) << "a user steers him";
    t.control.controllerIndex = -1;
    On(nullptr);
    EXPECT_EQ(Bhv_KeepsInBounds(&t.actor), 0) << "no behaviour on top";
    EXPECT_EQ(Bhv_KeepsInBounds(nullptr), 0);
}

}  // namespace
