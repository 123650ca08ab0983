/*
 * Owns the dribble model's records in one static block and hands them out by player slot. The main
 * work is filling the context, a snapshot of position, speed, stick, sprint and angles taken from
 * the actor, his control record, his team and the ball. A refresh on demand first writes the stick
 * words into the player motion state, because the fill reads them back from there. The small
 * setters go through the same slot lookup, so an actor without a slot is ignored. The full reset
 * clears the block and then the other dribble modules.
 */
#include "basketball/code/ai/dribblecontext.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/dribble_local.h"
#include "basketball/code/ai/dribbleframe.h"
#include "basketball/code/ai/dribblepivot.h"
#include "basketball/code/ai/dribbleshadow.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/dribbleupcourt.h"
#include "basketball/code/ai/locomove.h"
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/playsteps.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmactor.h"
#include "basketball/code/ai/isolation.h"
#include "basketball/code/ai/teamsituation.h"

using dribble::Signed16;

namespace {

constexpr float kHalfCourtWidth = 775.4f;
constexpr float kWideShare = 0.25f;
// Along the attacking direction, so the ball still counts as in the front court until it is 500
// behind the middle.
constexpr float kBallBehind = -500.0f;

struct DRIBBLE_RECORDS {
    DRIBBLE_CONTEXT contexts[10];
    DRIBBLE_MOVE_REQUEST requests[10];
    DRIBBLE_MODEL_STATE models[10];
};
DRIBBLE_RECORDS g_dribble;

// Gives -1 for null, for an actor that is not a player and for a slot outside 0 to 9; the getters
// turn that into null.
int32_t SlotOf(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->kind != ACTOR_KIND_PLAYER) return -1;
    const int32_t slot = Actor_GetSlot(actor);
    return slot >= 0 && slot < 10 ? slot : -1;
}

}  // namespace

DRIBBLE_CONTEXT* PlayerMotionDribble_GetContext(COURT_ACTOR* actor)
{
    const int32_t s = SlotOf(actor);
    return s >= 0 ? &g_dribble.contexts[s] : nullptr;
}

DRIBBLE_MOVE_REQUEST* PlayerMotionDribble_GetRequest(COURT_ACTOR* actor)
{
    const int32_t s = SlotOf(actor);
    return s >= 0 ? &g_dribble.requests[s] : nullptr;
}

DRIBBLE_MODEL_STATE* PlayerMotionDribble_GetModelState(COURT_ACTOR* actor)
{
    const int32_t s = SlotOf(actor);
    return s >= 0 ? &g_dribble.models[s] : nullptr;
}

DRIBBLE_CONTEXT* PlayerMotion_UpdateDribbleContext(COURT_ACTOR* actor)
{
    DRIBBLE_CONTEXT* c = PlayerMotionDribble_GetContext(actor);
    // The fill reads actor->moveState without a test, so an actor without one gets his old record
    // back.
    if (c == nullptr || actor->moveState == nullptr) return c;
    if (actor->moveState->current == &MoveDesc_Locomotion) return c;
    // Outside the player-motion move the stick words are taken here: raw from the control,
    // in use from the move state.
    if (PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor)) {
        const CONTROL_RECORD* control = actor->control;
        r->stickMagnitude = control != nullptr ? control->desiredSpeed : 0.0f;
        r->stickAngle = control != nullptr ? control->desiredHeading : 0;
        r->driveMagnitude = actor->moveState->steering.speedFraction;
        r->driveDirection = actor->moveState->steering.heading;
    }
    Dribble_FillContext(actor, c, false);
    return c;
}

// Needs an actor with a move state and a non-null context. The hotspot word is not touched here,
// and driveRequest is written only for mainHandler; otherwise both keep their last values.
void Dribble_FillContext(COURT_ACTOR* actor, DRIBBLE_CONTEXT* c, bool mainHandler)
{
    const PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    const CONTROL_RECORD* control = actor->control;
    TEAM_AI_RECORD* side = actor->team;
    VECTOR4 p{};
    Actor_GetPosition(actor, &p);
    c->distToBasket = Actor_GetDistToTargetBasket(actor);
    c->stickMagnitude = control != nullptr ? control->desiredSpeed : 0.0f;
    c->velocity = actor->motion != nullptr ? actor->motion->current.velocity : VECTOR4{};
    // With y and w cleared the stored vector is horizontal, in line with the speed: x 300 and z
    // 400 give 500.
    c->velocity.y = 0.0f;
    c->velocity.w = 0.0f;
    c->speed = std::sqrt(c->velocity.x * c->velocity.x + c->velocity.z * c->velocity.z);
    const bool profile = side != nullptr && TeamAI_IsDefending(side);
    // A player with no control record gives 0 here, whereas dribble::Computer counts him as a
    // computer player.
    c->cpuOnOffence = control != nullptr && control->controllerIndex == -1 && !profile ? 1 : 0;
    const uint32_t bits = control != nullptr ? control->stateBits : 0u;
    if (mainHandler) {
        if ((bits & 0x8u) != 0) c->driveRequest = 1;
        else c->driveRequest = profile ? TeamAI_GetDriveRequest(actor) : 0;
    }
    const float basketZ = static_cast<float>(Actor_GetAttackDirection(actor));
    // Compares signs only: at z -400 with attack direction -1 both tests are false, so they match
    // and the result is 1. The middle line, z 0, goes with the positive side.
    c->inFrontCourt = (p.z >= 0.0f) == (basketZ >= 0.0f) ? 1 : 0;
    // Has to come before sprint is rewritten. Each fill shifts the pair, so previousSprint means
    // the last fill, not necessarily the last frame.
    c->previousSprint = c->sprint;
    if (c->cpuOnOffence) {
        const bool screened = Bhv_IsScreenTarget(actor) != 0;
        const bool sideMode2 = side != nullptr && side->control != nullptr && side->control->mode == 2;
        // For the computer on offence a screen target sprints whatever the bits say. Otherwise bit
        // 0x1 is needed plus one of the three conditions: in the back court it is enough, while in
        // the front court the side must be in mode 2 or the player isolating.
        c->sprint = screened || ((bits & 0x1u) != 0 && (sideMode2 || !c->inFrontCourt || Bhv_IsIsolating(actor) != 0))
                        ? 1
                        : 0;
    } else {
        // Everyone else sprints on bit 0x4 alone.
        c->sprint = (bits & 0x4u) != 0 ? 1 : 0;
    }
    VECTOR4 ball{};
    Ball_GetPosition(Ball_GetGameBall(), &ball);
    // With direction -1, a ball at z 300 gives -300, above -500, so 1; at z 600 it gives -600, so
    // 0.
    c->ballInFrontCourt = ball.z * static_cast<float>(Game_GetOffenseDirection()) > kBallBehind ? 1 : 0;
    const uint64_t flags = actor->moveState->moveFlags;
    c->stoppedPlay = Game_GetPhase() == PHASE_DEAD_BALL || (flags & 0x40000u) != 0 ? 1 : 0;
    c->handB = (flags & 0x2u) != 0 ? 1 : 0;
    c->handA = (flags & 0x1u) != 0 ? 1 : 0;
    // The handler's own test reaches past the half width with the shipped tuning: always wide.
    const float wideLimit = mainHandler ? kHalfCourtWidth - (PlayerMotionDribble_GetTuning()->wideFeet + 2.0f) * 30.48f : kWideShare * kHalfCourtWidth;
    // Without mainHandler the limit is a quarter of 775.4, about 193.9, and a player exactly on it
    // counts as wide.
    c->wide = mainHandler ? (std::fabs(p.x) > wideLimit ? 1 : 0) : (std::fabs(p.x) >= wideLimit ? 1 : 0);
    c->facing = Anm_GetActorFacing(actor);
    c->basketAngle = Actor_GetAngleToTargetBasket(actor);
    // Without a motion state the facing stands in for both sticks, so facingToStick comes out as
    // 0.
    const int32_t inUse = r != nullptr ? r->driveDirection : c->facing;
    const int32_t raw = r != nullptr ? r->stickAngle : c->facing;
    // The wrap keeps the difference on the short way round: 0x1000 less 0xF000 is -57344, which
    // becomes 8192, or 45 degrees.
    c->stickToBasket = Signed16(inUse - c->basketAngle);
    c->facingToBasket = Signed16(c->facing - c->basketAngle);
    c->bodyToBasket = Signed16(Actor_GetBodyHeading(actor) - c->basketAngle);
    c->facingToStick = Signed16(c->facing - (mainHandler ? inUse : raw));
    c->stickToBasketAngle = Signed16(inUse - c->basketAngle);
}

// Clears the state words but leaves the clip, speed, times and window as they were. The turn rate
// index goes back to 1, not 0.
void PlayerMotionDribble_ResetRequest(DRIBBLE_MOVE_REQUEST* request)
{
    if (request == nullptr) return;
    request->pending = request->running = 0;
    request->playHeading = 0;
    request->handMode = 0;
    request->flags = 0;
    request->variantGroup = nullptr;
    request->rowWord = 0;
    request->pastCommit = 0;
    request->keepHand = 0;
    request->turnRateIndex = 1;
}

DRIBBLE_MOVE_REQUEST* PlayerMotionDribble_ClearRequest(COURT_ACTOR* actor)
{
    DRIBBLE_MOVE_REQUEST* r = PlayerMotionDribble_GetRequest(actor);
    PlayerMotionDribble_ResetRequest(r);
    return r;
}

// Moves pending and running together. Zero also drops the flags and the variant group; any other
// value leaves them in place.
void PlayerMotionDribble_SetRequestState(COURT_ACTOR* actor, int32_t value)
{
    DRIBBLE_MOVE_REQUEST* r = PlayerMotionDribble_GetRequest(actor);
    if (r == nullptr) return;
    r->pending = r->running = value;
    if (value == 0) {
        r->flags = 0;
        r->variantGroup = nullptr;
    }
}

void PlayerMotionDribble_SetModelWord(COURT_ACTOR* actor, int32_t value)
{
    if (DRIBBLE_MODEL_STATE* m = PlayerMotionDribble_GetModelState(actor)) m->motionWord = value;
}

// Stores any nonzero value as 1. It stays until the next call or the full reset.
void Mvs_SetDribbleHotspot(COURT_ACTOR* actor, int32_t value)
{
    if (DRIBBLE_CONTEXT* c = PlayerMotionDribble_GetContext(actor)) c->hotspot = value != 0 ? 1 : 0;
}

void PlayerMotionDribble_ResetAll()
{
    std::memset(&g_dribble, 0, sizeof(g_dribble));
    // The memset has just zeroed the index, so its resting value of 1 must be put back afterwards.
    for (DRIBBLE_MOVE_REQUEST& r : g_dribble.requests) r.turnRateIndex = 1;
    PlayerMotionDribble_ResetGestures();
    PlayerMotionDribble_ResetStandKeys();
    PlayerMotionDribble_ResetUpCourt();
    PlayerMotionDribble_ResetShadow();
}
