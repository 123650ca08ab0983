// Live play on the headless game with the moves clip package, for the ball handler's dribble: the
// home side's first player holds the ball in the player-motion move; helpers put his stick, his
// place and a dribble move of the tables in hand.
#pragma once

#include <gtest/gtest.h>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/dribblemodel.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/locomove.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/locomotion.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "tests/basketball/ai/loco_game_fixture.h"

// Standing in for the computer offence: up the court at full stick.
inline int32_t DribbleTest_DriveUpCourt(COURT_ACTOR* actor, int32_t*)
{
    actor->control->desiredSpeed = 1.0f;
    actor->control->desiredHeading = Actor_GetAngleToTargetBasket(actor);
    return 0;
}
inline const BHV_STATE kDriveUpCourt = {DribbleTest_DriveUpCourt, nullptr, 0, &kDriveUpCourt};

class DribbleGame : public LocomotionGame {
protected:
    void Restart()
    {
        TearDown();
        given.clear();
        SetUp();
    }
    static COURT_ACTOR* Holder() { return TeamAI_GetHomeRecord()->onCourt; }
    // The holder a few frames on, in the player-motion move.
    COURT_ACTOR* Ready()
    {
        game.Run(3);
        COURT_ACTOR* h = Holder();
        EXPECT_EQ(h->moveState->current, &MoveDesc_Locomotion);
        return h;
    }
    // Both stick words of the motion state and the move state's steering, as the player-motion
    // move would have taken them this frame.
    static void Stick(COURT_ACTOR* h, float magnitude, int32_t angle)
    {
        h->control->desiredSpeed = magnitude;
        h->control->desiredHeading = static_cast<ANGLE16>(angle);
        Motion_Set(h->moveState, static_cast<ANGLE16>(angle), magnitude);
        PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(h);
        r->stickMagnitude = r->driveMagnitude = magnitude;
        r->stickAngle = r->driveDirection = angle & 0xFFFF;
        PlayerMotionDribble_ClearFlick(h);  // no gesture left holding an older stick
    }
    // On the line to his basket, the given distance out, facing it.
    static void PlaceAt(COURT_ACTOR* h, float distance)
    {
        const float d = static_cast<float>(Actor_GetAttackDirection(h));
        h->motion->current.position = VECTOR4{0.0f, 0.0f, d * (1272.54f - distance), 1.0f};
        Anm_SetActorFacing(h, Actor_GetAngleToTargetBasket(h));
    }
    // A row of the main table running from clip time t.
    static void RunRow(COURT_ACTOR* h, int32_t key, float t)
    {
        DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(h);
        PlayerMotionDribble_ClearRequest(h);
        ASSERT_EQ(PlayerMotionDribble_ChooseDribbleMove(h, key), 1);
        ASSERT_NE(q->clip, nullptr);
        Anm_PlayActorAnim(h, q->clip, t, 0.0f, 1.0f, 0, 1, 0);
        q->pending = 0;
        q->running = 1;
    }
    static const ANM_CLIP* PlayingClip(const COURT_ACTOR* h)
    {
        return h->instance != nullptr && h->instance->slotA != nullptr ? h->instance->slotA->clip : nullptr;
    }
};
