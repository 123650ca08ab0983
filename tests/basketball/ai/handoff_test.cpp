/*
 * Checks the two behaviour states that make an actor hand over the ball, one pushed with a pointer
 * to the partner and one with his id. A case gives the ball to the actor, pushes the state, steps
 * it once at a time and reads the move it requests. Team players hand over at once, while a
 * referee may first walk up, turn or go round a blocker. The phase at the push and the phase now
 * together decide whether a hand-over to a referee still stands.
 */
#include "basketball/code/ai/handoff.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/inbounder.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anminstance.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/defence_fixture.h"

namespace {

// Starts each case on a cleared court with nothing on the stacks of the holder and the first
// referee, the two actors who do the handing over.
class HandOff : public DefenceGame {
protected:
    void SetUp() override
    {
        DefenceGame::SetUp();
        ClearCourt();
        ball = Ball_GetGameBall();
        referee = Actor_GetRefereeList();
        ASSERT_NE(referee, nullptr);
        Bhv_ClearAll(holder);
        Bhv_ClearAll(referee);
    }
    void TearDown() override
    {
        // The stacks are emptied before the ball moves back, so no hand-over state is left when
        // the base fixture tears down. Cases may end with the ball at a referee or another
        // attacker, hence the check on the holder.
        Bhv_ClearAll(holder);
        Bhv_ClearAll(referee);
        if (ball->holder != holder) Ball_GiveTo(ball, holder);
        DefenceGame::TearDown();
    }
    // Runs the update of the top state directly and hands its result back without acting on it:
    // after BHV_RESULT_POP the frame still has to be removed by Bhv_RunTop or a clear. The
    // requested move and the state bits are zeroed first, so what a case reads afterwards comes
    // from this step. The actor needs a state on his stack.
    static int32_t Step(COURT_ACTOR* a)
    {
        a->control->requestedMove = 0;
        a->control->stateBits = 0;
        BHV_FRAME* top = Bhv_GetTop(a->behaviours);
        return top->state->update(a, top->data);
    }
    // The cast lets callers add an offset to an angle without wrapping it themselves.
    static void Face(COURT_ACTOR* a, int32_t facing) { a->motion->current.facing = static_cast<ANGLE16>(facing); }
    BALL_RECORD* ball = nullptr;
    COURT_ACTOR* referee = nullptr;
};

TEST_F(HandOff, AHolderHandsTheBallToAReadyPartnerAndEndsWithoutIt)
{
    Place(holder, 0.0f, 0.0f);
    Place(attackers[1], 100.0f, 0.0f);
    // The hand-off mode bit is set by hand so that the exit has something to clear at the end of
    // the case.
    holder->control->flags |= 0x2000u;
    ASSERT_EQ(Bhv_PushHandGameBallTo(holder, attackers[1]), 1);
    // The second request names another partner, yet it reports 1, adds no frame and leaves
    // attackers[1] as the partner.
    EXPECT_EQ(Bhv_PushHandGameBallTo(holder, attackers[2]), 1) << "already on top";
    EXPECT_EQ(holder->behaviours->depth, 1);
    EXPECT_TRUE(Bhv_IsHandingBall(holder));
    EXPECT_EQ(Bhv_GetHandOffPartner(holder), attackers[1]);
    EXPECT_EQ(Step(holder), 0);
    EXPECT_EQ(holder->control->requestedMove, ACTION_HAND_OVER) << "a team player hands over at once";

    // A partner who cannot take it yet: wait on the spot.
    attackers[1]->moveState->lock |= MOVE_LOCK_LOCKED;
    // Full stick goes in so that the zero afterwards shows that waiting stops him.
    holder->control->desiredSpeed = 1.0f;
    EXPECT_EQ(Step(holder), 0);
    EXPECT_EQ(holder->control->requestedMove, 0);
    EXPECT_EQ(holder->control->desiredSpeed, 0.0f);
    attackers[1]->moveState->lock &= ~MOVE_LOCK_LOCKED;

    Ball_GiveTo(ball, attackers[1]);
    EXPECT_EQ(Step(holder), BHV_RESULT_POP) << "the ball has gone";
    // Step only returned the pop; this run carries it out and with it the exit that clears the
    // mode bit.
    Bhv_RunTop(holder, holder->behaviours);
    EXPECT_FALSE(Bhv_IsHandingBall(holder));
    EXPECT_EQ(holder->control->flags & 0x2000u, 0u) << "the exit clears the hand-off mode";

    struct CASE {
        COURT_ACTOR* partner;
    };
    Ball_GiveTo(ball, holder);
    // The cast gives both entries the same pointer type, without which the element type of the
    // braced list could not be deduced.
    for (COURT_ACTOR* partner : {static_cast<COURT_ACTOR*>(nullptr), holder}) {
        Bhv_ClearAll(holder);
        Bhv_PushHandGameBallTo(holder, partner);
        EXPECT_EQ(Step(holder), BHV_RESULT_POP) << "no partner, or himself";
    }
}

// A hand-over to an official pushed in a dead ball and left on a player's stack under other states
// ends when it comes back to the top in live play, so that the player keeps the ball he got there
// rather than passing it to the referee. Before the ball is live it still goes to him, and one
// pushed in live play, or to a teammate, goes on.
TEST_F(HandOff, ADeadBallHandOverToARefereeEndsOncePlayIsLive)
{
    Place(holder, 0.0f, 0.0f);
    Place(referee, 0.0f, 100.0f);
    Place(attackers[1], 100.0f, 0.0f);
    // He already faces the referee, so turning plays no part in the results and only the phases
    // and the partner differ.
    Face(holder, Actor_GetAngleToActor(holder, referee));
    const int32_t phase = Game_GetState()->phase;
    // Rows two and four both step in live play with the referee as partner and differ only in the
    // phase of the push: the dead-ball one pops, the live one goes on. The last row shows that a
    // teammate is exempt.
    const struct {
        int32_t pushed, now;
        COURT_ACTOR* partner;
        int32_t result, move;
    } cases[] = {
        {PHASE_DEAD_BALL, PHASE_DEAD_BALL, referee, 0, ACTION_HAND_OVER},
        {PHASE_DEAD_BALL, PHASE_LIVE, referee, BHV_RESULT_POP, 0},
        {PHASE_FREE_THROWS, PHASE_LIVE, referee, BHV_RESULT_POP, 0},
        {PHASE_LIVE, PHASE_LIVE, referee, 0, ACTION_HAND_OVER},
        {PHASE_DEAD_BALL, PHASE_LIVE, attackers[1], 0, ACTION_HAND_OVER},
    };
    for (const auto& c : cases) {
        for (int32_t byId = 0; byId < 2; ++byId) {
            Bhv_ClearAll(holder);
            // The phase of the push has to be set before the push and the current one after it,
            // because the outcome depends on both.
            Game_GetState()->phase = c.pushed;
            if (byId != 0)
                Bhv_PushReceiveHandOff(holder, c.partner->id, ball);
            else
                Bhv_PushHandGameBallTo(holder, c.partner);
            Game_GetState()->phase = c.now;
            EXPECT_EQ(Step(holder), c.result) << c.pushed << " " << c.now << " " << c.partner->kind << " " << byId;
            EXPECT_EQ(holder->control->requestedMove, c.move) << c.pushed << " " << c.now << " " << c.partner->kind << " " << byId;
        }
    }
    Game_GetState()->phase = phase;
}

// The hand-over pass that starts on the frame play goes live, before the stale hand-over to an
// official is popped, throws to nobody: the inbound's catcher once threw the live ball to the
// referee, who then stood with it while the game clock ran.
TEST_F(HandOff, AStaleDeadBallHandOverToARefereeNamesNoPassTargetInLivePlay)
{
    const int32_t phase = Game_GetState()->phase;
    const struct {
        int32_t pushed, now;
        COURT_ACTOR* partner;
        bool target;
    } cases[] = {
        {PHASE_DEAD_BALL, PHASE_DEAD_BALL, referee, true},
        {PHASE_DEAD_BALL, PHASE_LIVE, referee, false},
        {PHASE_LIVE, PHASE_LIVE, referee, true},
        {PHASE_DEAD_BALL, PHASE_LIVE, attackers[1], true},
    };
    for (const auto& c : cases) {
        // Both ways of naming the partner, by pointer and by id, must obey the same rule.
        for (int32_t byId = 0; byId < 2; ++byId) {
            Bhv_ClearAll(holder);
            Game_GetState()->phase = c.pushed;
            if (byId != 0)
                Bhv_PushReceiveHandOff(holder, c.partner->id, ball);
            else
                Bhv_PushHandGameBallTo(holder, c.partner);
            Game_GetState()->phase = c.now;
            // No step is taken after the phase changes, so the stale state is still on top. The
            // query itself has to refuse the referee and cannot count on the pop having happened.
            EXPECT_EQ(Bhv_GetPassTarget(holder), c.target ? c.partner : nullptr) << c.pushed << " " << c.now << " " << c.partner->kind << " " << byId;
        }
    }
    Bhv_ClearAll(holder);
    Game_GetState()->phase = phase;
}

// The hand-over pass (action 107) takes its receiver from the behaviour on top.
TEST_F(HandOff, TheHandOverPassGoesToThePartnerOfTheHandOffOnTop)
{
    EXPECT_EQ(Bhv_GetPassTarget(holder), nullptr) << "nothing on the stack";
    EXPECT_EQ(Bhv_GetPassTarget(nullptr), nullptr);
    Bhv_PushHandGameBallTo(holder, attackers[1]);
    EXPECT_EQ(Bhv_GetPassTarget(holder), attackers[1]);
    // This goes over the first hand-off, whose partner is attackers[1], so the answer attackers[2]
    // shows that the top frame alone is asked.
    Bhv_PushReceiveHandOff(holder, attackers[2]->id, ball);
    EXPECT_EQ(Bhv_GetPassTarget(holder), attackers[2]) << "the partner named by id, on top";
    Bhv_Push(holder, &Bhv_InboundStandStill);
    EXPECT_EQ(Bhv_GetPassTarget(holder), nullptr) << "a state without a pass target on top";
    // Two frames now lie over the first hand-off. The search passes the receiving state by id as
    // well and finds the partner of the one pushed by pointer.
    EXPECT_EQ(Bhv_GetHandOffPartner(holder), attackers[1]) << "the partner query looks down the stack";
}

TEST_F(HandOff, ARefereeWalksUpTurnsAndGoesAroundWhoeverStandsBetween)
{
    Ball_GiveTo(ball, referee);
    ASSERT_EQ(ball->holder, referee);
    COURT_ACTOR* partner = attackers[1];
    Place(partner, 0.0f, 0.0f);
    Bhv_PushHandGameBallTo(referee, partner);

    // At 1400 he is too far off to hand over and walks; at 600, used from here on, distance no
    // longer holds him back.
    Place(referee, 0.0f, 1400.0f);
    EXPECT_EQ(Step(referee), 0);
    EXPECT_GT(referee->control->desiredSpeed, 0.0f) << "far away he walks up";
    EXPECT_EQ(referee->control->requestedMove, 0);

    Place(referee, 0.0f, 600.0f);
    // The ball is put at the referee's new place by hand, since the line checked for blockers runs
    // from the ball to the partner.
    ball->physics->position = VECTOR4{0.0f, 100.0f, 600.0f, 1.0f};  // in his hands
    const int32_t toPartner = Actor_GetAngleToActor(referee, partner);
    // With 0x8000 as half a turn, 0x6000 is 135 degrees away from the partner, too far off for a
    // referee to hand over.
    Face(referee, toPartner + 0x6000);
    EXPECT_EQ(Step(referee), 0);
    EXPECT_NE(referee->control->stateBits & 0x40u, 0u) << "facing away he turns first";
    EXPECT_EQ(referee->control->requestedMove, 0);

    Face(referee, toPartner);
    EXPECT_EQ(Step(referee), 0);
    EXPECT_EQ(referee->control->requestedMove, ACTION_HAND_OVER);

    // Somebody between them: the referee walks around, to the side he is turned toward.
    Place(attackers[2], 10.0f, 300.0f);
    // The flags are saved because the case clears some of them for its step and puts them back at
    // the end. An actor without an instance skips both.
    const uint32_t flags = attackers[2]->instance != nullptr ? attackers[2]->instance->flags : 0u;
    if (attackers[2]->instance != nullptr) attackers[2]->instance->flags &= ~0x380u;
    EXPECT_EQ(Step(referee), 0);
    EXPECT_EQ(referee->control->requestedMove, 0) << "not through him";
    EXPECT_GT(referee->control->desiredSpeed, 0.0f);
    if (attackers[2]->instance != nullptr) attackers[2]->instance->flags = flags;
}

// Players who stand their ground between an official and his partner could keep his walk round them
// going for ever (a dead ball that never ends): after a few seconds he hands the ball over as he stands.
TEST_F(HandOff, ARefereeWhoCannotGetRoundABlockerHandsTheBallOverAfterAWhile)
{
    Ball_GiveTo(ball, referee);
    COURT_ACTOR* partner = attackers[1];
    Place(partner, 0.0f, 0.0f);
    Place(referee, 0.0f, 600.0f);
    ball->physics->position = VECTOR4{0.0f, 100.0f, 600.0f, 1.0f};
    Face(referee, Actor_GetAngleToActor(referee, partner));
    Place(attackers[2], 10.0f, 300.0f);
    const uint32_t flags = attackers[2]->instance != nullptr ? attackers[2]->instance->flags : 0u;
    if (attackers[2]->instance != nullptr) attackers[2]->instance->flags &= ~0x380u;
    Bhv_PushHandGameBallTo(referee, partner);
    // The case moves the game's timer itself and restores it afterwards, so the time of the first
    // detour is known exactly.
    const float start = TimerRoot_Get()->time;
    const struct {
        float after;
        bool handed;
    } steps[] = {{0.0f, false}, {HAND_OFF_DETOUR_LIMIT - 0.5f, false}, {HAND_OFF_DETOUR_LIMIT + 0.1f, true}};
    for (const auto& s : steps) {
        TimerRoot_Get()->time = start + s.after;
        // Nobody is moved between the steps, so the blocker is still in the way at the last one
        // and only the elapsed time can bring about the hand-over.
        EXPECT_EQ(Step(referee), 0);
        EXPECT_EQ(referee->control->requestedMove == ACTION_HAND_OVER, s.handed) << s.after << " s after the first detour";
    }
    TimerRoot_Get()->time = start;
    if (attackers[2]->instance != nullptr) attackers[2]->instance->flags = flags;
}

TEST_F(HandOff, TheBallLineLeavesOutThoseNearThePartnerOrWide)
{
    // The ball is 100 up and the partner 500 away along z, so x is the distance to the side of the
    // line and z the distance along it.
    const VECTOR4 from{0.0f, 100.0f, 0.0f, 1.0f}, to{0.0f, 0.0f, 500.0f, 1.0f};
    struct CASE {
        float x, z;
        int32_t on;
    };
    const CASE cases[] = {{0.0f, 200.0f, 1}, {150.0f, 200.0f, 1}, {160.0f, 200.0f, 0}, {0.0f, 420.0f, 0},
                          {0.0f, 400.0f, 1}, {0.0f, -10.0f, 0}};
    for (const CASE& c : cases) {
        Place(attackers[2], c.x, c.z);
        EXPECT_EQ(Bhv_IsOnBallLine(attackers[2], &from, &to), c.on) << c.x << " " << c.z;
    }
    // A line of no length has no direction to measure along, so the answer must be 0 and not a
    // division by zero.
    EXPECT_EQ(Bhv_IsOnBallLine(attackers[2], &from, &from), 0) << "ball and partner at one point";
}

TEST_F(HandOff, TheReceivingStateHandsToThePlayerNamedByIdOnceFacingHim)
{
    Place(holder, 0.0f, 0.0f);
    Place(attackers[1], 0.0f, 200.0f);
    ASSERT_EQ(Bhv_PushReceiveHandOff(holder, attackers[1]->id, ball), 1);
    EXPECT_EQ(Bhv_PushReceiveHandOff(holder, attackers[1]->id, ball), 1);
    EXPECT_EQ(holder->behaviours->depth, 1);
    EXPECT_EQ(Bhv_GetHandOffPartner(holder), attackers[1]);
    // The partner query finds this state, but Bhv_IsHandingBall does not: it answers for the state
    // pushed by pointer only.
    EXPECT_FALSE(Bhv_IsHandingBall(holder));
    // The partner is straight up z, which is facing 0, so 0x8000 turns the holder's back to him.
    // The referee below gets the same facing and has to turn first.
    Face(holder, 0x8000);
    EXPECT_EQ(Step(holder), 0);
    EXPECT_EQ(holder->control->requestedMove, ACTION_HAND_OVER) << "a team player never turns first";

    Ball_GiveTo(ball, referee);
    Place(referee, 0.0f, 0.0f);
    Bhv_PushReceiveHandOff(referee, attackers[1]->id, ball);
    Face(referee, 0x8000);
    EXPECT_EQ(Step(referee), 0);
    EXPECT_NE(referee->control->stateBits & 0x40u, 0u);
    EXPECT_EQ(referee->control->requestedMove, 0);
    Face(referee, 0);
    EXPECT_EQ(Step(referee), 0);
    EXPECT_EQ(referee->control->requestedMove, ACTION_HAND_OVER);
    // The frame with the valid id is removed first, so the step below can only run the one with
    // the unknown id.
    Bhv_ClearAll(referee);
    Bhv_PushReceiveHandOff(referee, -12345, ball);
    EXPECT_EQ(Step(referee), BHV_RESULT_POP) << "nobody by that id";
    // attackers[3] was never given a hand-off in this case, and the query answers null for him.
    EXPECT_EQ(Bhv_GetHandOffPartner(attackers[3]), nullptr);
}

}  // namespace
