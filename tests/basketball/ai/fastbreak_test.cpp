// The fast break's lanes and handler: the outlet receiver's spot, the trailer's start, the
// runners' sprint by the owner's lead and the finisher's shot after the pass.
#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/teamreact.h"
#include "basketball/code/ai/fastbreak.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/transition.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/whistles.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/gameplay_clock.h"
#include "tests/basketball/ai/offence_actions_fixture.h"
#include "tests/support/drill_probe.h"

namespace {

constexpr float kBasketZ = 1272.54f;

class FastBreak : public OffenceActions {
protected:
    void TearDown() override
    {
        Transition_Reset();
        OffenceActions::TearDown();
    }
};

TEST_F(FastBreak, TheOutletReceiverStandsWideOnTheLandingSide701CentimetresBehindHalfCourt)
{
    Transition_Start(home);
    for (const float landingX : {300.0f, -300.0f}) {
        Bhv_ClearAll(mate);
        Place(mate, 100.0f, -900.0f);
        BALL_RECORD* ball = Ball_GetGameBall();
        Ball_Release(ball, BALL_STATE_REBOUND);
        ball->physics->position = VECTOR4{landingX, 100.0f, -1100.0f * dir, 1.0f};
        ball->physics->velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        ASSERT_EQ(FB_StartOutletReceiver(mate), 1);
        EXPECT_EQ(RunTop(mate), 0);
        VECTOR4 landing{};
        Ball_GetNearFloorPoint(ball, &landing);
        const VECTOR4* spot = reinterpret_cast<const VECTOR4*>(TopFrame(mate)->data + OUTLET_SPOT);
        EXPECT_FLOAT_EQ(spot->x, landing.x > 0.0f ? 487.68f : -487.68f) << "by where the ball comes down";
        EXPECT_FLOAT_EQ(spot->z, -701.04f * dir);
        EXPECT_EQ(FB_IsOutletReceiver(mate), 1);
    }
}

TEST_F(FastBreak, ATrailerFarFromTheBasketStartsHisLaneAfterFourSeconds)
{
    Transition_Start(home);
    Place(mate, 0.0f, -1000.0f);  // more than 914.4 from the basket
    Bhv_ClearAll(mate);
    ASSERT_EQ(FB_StartTrailer(mate, 4), 1);
    BHV_FRAME* f = TopFrame(mate);
    EXPECT_EQ(RunTop(mate), 0);
    EXPECT_EQ(f->data[LANE_STAGE], 0) << "waits behind the ball";
    const float start = Now();
    GameplayClock_Set(start + 3.9f);
    RunTop(mate);
    EXPECT_EQ(f->data[LANE_STAGE], 0);
    GameplayClock_Set(start + 4.1f);
    RunTop(mate);
    EXPECT_EQ(f->data[LANE_STAGE], 1) << "the deadline starts his lane";
}

TEST_F(FastBreak, ARunnerSprintsOnlyWhileTheOwnerLeadsHimByMoreThan243OrBy152OnceSprinting)
{
    // A clean break: every defender back at the far end, the runner the attacker nearest the basket.
    COURT_ACTOR* runner = mate;
    float x = -600.0f;
    for (COURT_ACTOR* a = home->onCourt; a != nullptr; a = Actor_NextSameSide(a), x += 300.0f) Place(a, x, -1100.0f);
    Place(holder, 0.0f, -500.0f);
    Place(runner, 400.0f, -100.0f);
    Ball_AttachToPlayer(Ball_GetGameBall(), holder);
    Transition_Start(home);
    Transition_ComputeCode(home);
    ASSERT_EQ(Transition_IsRunner(runner), 1);
    ASSERT_GE(FB_GetLaneRole(runner), 1);
    ASSERT_LE(FB_GetLaneRole(runner), 3);
    ASSERT_EQ(FB_GetSubMode(), 0);
    BHV_FRAME* f = Bhv_Find(Bhv_GetStack(runner), &FillLane);
    ASSERT_NE(f, nullptr);
    struct CASE {
        float lead;
        bool sprinting;
        bool sprints;
    };
    for (const CASE c : {CASE{250.0f, false, true}, CASE{240.0f, false, false}, CASE{160.0f, true, true}, CASE{140.0f, true, false},
                         CASE{0.0f, false, false}, CASE{-100.0f, true, false}}) {
        Place(holder, 0.0f, -200.0f - c.lead);  // |z| larger: farther from half court
        Place(runner, 400.0f, -200.0f);
        f->data[LANE_PHASE] = 0;
        f->data[LANE_NEAR] = 0;
        runner->control->desiredHeading = runner->motion->current.facing;
        runner->control->stateBits = c.sprinting ? 0x1u : 0u;
        FB_RunnerStickPolicy(runner, f->data);
        EXPECT_EQ((runner->control->stateBits & 0x1u) != 0, c.sprints) << "lead " << c.lead << (c.sprinting ? " sprinting" : "");
    }
}

TEST_F(FastBreak, AFinisherFartherOutSinceThePassDoesNotShootAtOnce)
{
    Ball_AttachToPlayer(Ball_GetGameBall(), mate);
    DrillProbe_Set(1);  // the quick shot test stays out
    struct CASE {
        float now, then;
        bool shoots;
    };
    for (const CASE c : {CASE{700.0f, 500.0f, false}, CASE{150.0f, 100.0f, true}}) {
        Bhv_ClearAll(mate);
        Place(mate, 0.0f, kBasketZ - c.now);
        Transition_SetTracked(mate, c.then * c.then);
        FB_HandlerDecide(mate, 0, 1);
        EXPECT_EQ(Transition_GetTracked(), nullptr) << "the designation is used up";
        // The finisher's own shot is a close one; a jump shot from 7 m is another attempt's.
        const BHV_FRAME* shot = Bhv_Find(Bhv_GetStack(mate), &Bhv_ShotState);
        EXPECT_EQ(shot != nullptr && shot->data[SHOT_WORD_CLOSE] != 0, c.shoots) << c.now - c.then << " cm farther than at the pass";
    }
}

TEST_F(FastBreak, TheLanesEndWithTheBreakOrAfterEightSeconds)
{
    Transition_Start(home);
    Place(mate, 300.0f, -600.0f);
    Bhv_ClearAll(mate);
    ASSERT_EQ(FB_StartFillLane(mate, 1), 1);
    const float start = Now();
    EXPECT_EQ(RunTop(mate), 0);
    GameplayClock_Set(start + 8.1f);
    EXPECT_EQ(RunTop(mate), BHV_RESULT_POP | BHV_RESULT_RERUN) << "a lane older than 8 s";
    GameplayClock_Set(start);
    ASSERT_EQ(FB_StartFillLane(mate, 1), 1);
    Transition_Reset();
    EXPECT_EQ(RunTop(mate), BHV_RESULT_POP | BHV_RESULT_RERUN) << "team play has left the break";
}

}  // namespace

namespace {

// A player who gains the ball in live play waits his decision delay before the break's
// decisions: by his rating 9 (35 -> 0.6 s ... 85 -> 0), longer under the simple-pressure rule.
TEST_F(FastBreak, APlayerWhoGainsTheBallWaitsHisDecisionDelayByHisPassingRating)
{
    struct CASE {
        int32_t rating;
        int32_t simple;
        float delay;
    };
    for (const CASE c : {CASE{35, 0, 0.6f}, CASE{50, 0, 0.5f}, CASE{75, 0, 0.2f}, CASE{90, 0, 0.0f}, CASE{99, 1, 0.3f},
                         CASE{50, 1, 0.6f}}) {
        GameSettings_GetWords()->ruleWord = c.simple != 0 ? 0x10 : 0;
        SetRating(mate, 9, c.rating);
        Ball_AttachToPlayer(Ball_GetGameBall(), holder);
        Ball_AttachToPlayer(Ball_GetGameBall(), mate);
        EXPECT_NEAR(Bhv_GetTimerRemaining(mate), c.delay, 1e-4f) << "rating " << c.rating << " simple " << c.simple;
        EXPECT_EQ(FB_CanDecide(mate), c.delay > 0.0f ? 0 : 1);
        GameplayClock_Set(Now() + c.delay + 0.01f);
        EXPECT_EQ(FB_CanDecide(mate), 1) << "the delay runs out";
    }
    GameSettings_GetWords()->ruleWord = 0;
}

// At each change of possession the team that gains the ball draws its runners' cuts (rating 19:
// 35 never, 99 always) and, by the skill level, whether it cuts freely; the other side's draws
// are cleared.
TEST_F(FastBreak, TheChangeOfPossessionDrawsTheRunnersCutsAndClearsTheOtherSides)
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        Bhv_GetStack(a)->flags |= BHV_STACK_RUNNER_CUT | BHV_STACK_FREE_CUTTER;
        Bhv_GetStack(a)->memoryFlags = 5;
    }
    SetRating(holder, 19, 99);
    SetRating(mate, 19, 35);
    GameSettings_GetRecord()->difficulty = 4;
    EVT_PossessionChanged(home, home->opponent);
    EXPECT_NE(Bhv_GetStack(holder)->flags & BHV_STACK_RUNNER_CUT, 0u);
    EXPECT_EQ(Bhv_GetStack(mate)->flags & BHV_STACK_RUNNER_CUT, 0u);
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        EXPECT_EQ(Bhv_GetStack(a)->memoryFlags, 0u);
        EXPECT_EQ((Bhv_GetStack(a)->flags & BHV_STACK_FREE_CUTTER) != 0, a->team == home) << "free cuts at the top level";
        if (a->team != home) {
            EXPECT_EQ(Bhv_GetStack(a)->flags & BHV_STACK_RUNNER_CUT, 0u);
        }
    }
}

// A stopped holder has his team run its first quick play, except in one-on-one and right after
// his team went to its timed wait; the turnover reaction makes both teams react.
TEST_F(FastBreak, AStoppedHolderRunsTheFirstQuickPlayAndATurnoverMakesBothTeamsReact)
{
    Ball_AttachToPlayer(Ball_GetGameBall(), holder);
    TEAM_PLAY_STATE* b = TeamPlay_GetBlock(home);
    ASSERT_NE(b, nullptr);
    const auto stopped = [&](int32_t state, int32_t subState, float since) {
        b->state = state;
        b->playSubState = subState;
        b->stateTime = Now() - since;
        b->playId = 0;
        EVT_HolderStopped(holder);
        return b->playId == 0x30000 && b->state == TEAM_STATE_SET_UP;
    };
    EXPECT_TRUE(stopped(TEAM_STATE_TRANSITION, 0, 0.0f)) << "the first quick play is set up";
    GameSettings_GetWords()->oneOnOneWord = 1;
    EXPECT_FALSE(stopped(TEAM_STATE_TRANSITION, 0, 0.0f)) << "not one on one";
    GameSettings_GetWords()->oneOnOneWord = 0;
    EXPECT_FALSE(stopped(TEAM_STATE_TIMED_WAIT, 1, 1.0f)) << "still deciding after the wait began";
    EXPECT_TRUE(stopped(TEAM_STATE_TIMED_WAIT, 1, 2.5f));
    // The side that lost it and the side that won it both react: each mood is set afresh, from
    // the top for the loser and from the bottom for the winner.
    const int32_t loserFirst = home == TeamAI_GetHomeRecord() ? 1 : 0;
    Team_SetReactionMood(3, loserFirst);
    Team_SetReactionMood(0, 1 - loserFirst);
    FB_TeamReactToTurnover(home);
    EXPECT_LT(Team_GetReactionMood(loserFirst), 3) << "the side that lost the ball";
    EXPECT_GT(Team_GetReactionMood(1 - loserFirst), 0) << "the side that won it";
}

}  // namespace
