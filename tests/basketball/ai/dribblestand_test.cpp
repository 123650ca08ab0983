// The stand start of a ball handler who holds the ball, the pending modes and the stick-gesture
// reset, on the headless game.
#include <gtest/gtest.h>

#include "tests/support/pad_script.h"
#include "basketball/code/ai/paduser.h"

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/dribblepivot.h"
#include "basketball/code/ai/dribblestand.h"
#include "basketball/code/ai/dribbletable.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/dribble_game_fixture.h"

namespace {

// Checks how a player who holds the ball leaves his stand, how a pending mode is settled and what
// the gesture reset clears. Holding gives the start for the first two tests: in hold mode, with no
// dribble yet. The tests set the stick and the motion slot directly, call one handler and read
// back the slot's mode and the move request. Both keep their values between calls, so the loops
// set the mode again for each case.
class DribbleStand : public DribbleGame {
protected:
    COURT_ACTOR* Holding()
    {
        COURT_ACTOR* h = Ready();
        PlaceAt(h, 700.0f);
        // Bit 0x10 is among those cleared; with it set, the hold input would no longer keep him
        // standing.
        h->moveState->moveFlags &= ~0x70ull;  // holding, not dribbled yet
        PlayerMotion_SetState(h, DRIBBLE_MODE_HOLD, 1);
        return h;
    }
};

TEST_F(DribbleStand, AUserHoldingTheBallWithAHoldInputStaysStanding)
{
    COURT_ACTOR* h = Holding();
    // Index 0 makes him a user's player, whose pad is read. The index and the scripted action are
    // both put back at the end.
    h->control->controllerIndex = 0;
    Stick(h, 1.0f, Actor_GetAngleToTargetBasket(h));
    PadScript_SetActionEverywhere(13, true);
    // Starting at -1 shows that the handler itself writes the 0, even when he stays standing.
    int32_t contact = -1;
    EXPECT_EQ(Mvs_HandleDribbleFromStand(h, &contact), 0) << "the hold input keeps him standing whatever the stick does";
    EXPECT_EQ(PlayerMotion_GetSlot(h)->state, DRIBBLE_MODE_HOLD);
    EXPECT_EQ(contact, 0);
    // Only this bit differs between the two calls; the stick and the hold input are the same.
    h->moveState->moveFlags |= 0x10u;  // once he has dribbled the hold input no longer holds him
    EXPECT_EQ(Mvs_HandleDribbleFromStand(h, &contact), 1);
    PadScript_SetActionEverywhere(13, false);
    h->control->controllerIndex = -1;
}

TEST_F(DribbleStand, AStickOfPointFourCountsAsPushedAndAPushWithoutALaunchDribbles)
{
    COURT_ACTOR* h = Holding();
    DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(h);
    struct CASE {
        float stick;
        int32_t leaves;
    } cases[] = {{0.3999f, 0}, {0.4f, 1}, {1.0f, 1}};
    for (const CASE& c : cases) {
        PlayerMotion_SetState(h, DRIBBLE_MODE_HOLD, 1);
        Stick(h, c.stick, Actor_GetAngleToTargetBasket(h));
        // The request is filled with leftovers so that the reset shows. turnRateIndex goes back to
        // 1 and not to 0, which is why 2 is used here.
        q->pending = 1;
        q->flags = 0x45u;
        q->handMode = 2;
        q->turnRateIndex = 2;
        q->elapsed = 3.0f;
        int32_t contact = -1;
        EXPECT_EQ(Mvs_HandleDribbleFromStand(h, &contact), c.leaves) << c.stick;
        EXPECT_EQ(contact, 0);
        if (c.leaves) {
            EXPECT_EQ(PlayerMotion_GetSlot(h)->state, DRIBBLE_MODE_DECIDE) << "no launch: plain dribbling";
            EXPECT_EQ(q->pending, 0);
            EXPECT_EQ(q->flags, 0u);
            EXPECT_EQ(q->handMode, 0);
            EXPECT_EQ(q->turnRateIndex, 1);
            EXPECT_EQ(q->elapsed, 0.0f);
        } else {
            EXPECT_EQ(PlayerMotion_GetSlot(h)->state, DRIBBLE_MODE_HOLD);
        }
    }
}

TEST_F(DribbleStand, APendingReverseWaitsWhileTheStickStaysBelowPointFour)
{
    COURT_ACTOR* h = Ready();
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(h);
    struct CASE {
        float raw;
        int32_t clipOver;
        int32_t result, mode;
    } cases[] = {{0.2f, 0, 1, DRIBBLE_MODE_PENDING}, {0.39f, 0, 1, DRIBBLE_MODE_PENDING}, {0.4f, 0, 0, DRIBBLE_MODE_RELEASED},
                 {0.1f, 1, 0, DRIBBLE_MODE_RELEASED}};
    for (const CASE& c : cases) {
        PlayerMotion_SetState(h, DRIBBLE_MODE_REVERSE, 0);
        r->previousState = DRIBBLE_MODE_PENDING;  // mode 1 was in force when the frame began
        r->stickMagnitude = c.raw;
        r->scriptFlag = c.clipOver;
        EXPECT_EQ(PlayerMotionDribble_ResolvePendingMode(h), c.result) << c.raw << " " << c.clipOver;
        EXPECT_EQ(r->state, c.mode) << c.raw << " " << c.clipOver;
    }
    // Any other pending mode is set once the channel is free.
    PlayerMotion_SetState(h, DRIBBLE_MODE_TRAPPED, 0);
    r->previousState = DRIBBLE_MODE_PENDING;
    EXPECT_EQ(PlayerMotionDribble_ResolvePendingMode(h), 0);
    EXPECT_EQ(r->state, DRIBBLE_MODE_TRAPPED);
}

TEST_F(DribbleStand, TheStickGestureResetTakesTheHoldersOctantsAfresh)
{
    COURT_ACTOR* h = Ready();
    STICK_GESTURE_STATE* g = PlayerMotionDribble_GetGesture(h);
    g->state = 1;
    g->timer = 0.5f;
    // 5 is a stale value that differs from the expected 2, so the octants must really be taken
    // again.
    g->octant = g->previousOctant = 5;
    Stick(h, 1.0f, Actor_GetAngleToTargetBasket(h) + Math_DegreesToAngle(90.0f));
    PlayerMotionDribble_GetRequest(h)->running = 1;
    // The reset takes no player and has to find the holder by itself.
    PlayerMotion_ResetStickGesture();
    EXPECT_EQ(g->state, 0);
    EXPECT_EQ(g->timer, 0.0f);
    // 90 degrees are 16384 units, and an octant is 8192, which gives 2.
    EXPECT_EQ(g->octant, 2) << "90 degrees off the basket direction";
    EXPECT_EQ(g->previousOctant, 2);
    EXPECT_EQ(g->rawOctant, 2);
    EXPECT_EQ(PlayerMotionDribble_GetRequest(h)->running, 0);
    EXPECT_EQ(PlayerMotionDribble_GetLastStandKey(h), 0);
}

}  // namespace
