/*
 * Takes a ball handler from a stand into dribbling, and works off mode changes that wait in the
 * slot's stateOverride word. The stand handler refreshes the context, situation and speed band,
 * then tries its ways out in a fixed order: hold checks, post-up, launch, plain dribbling. The
 * pending resolver compares the slot's state with previousState to tell a mode already in force
 * from one set this frame, and its return value steers the mode loop. Both change mode through
 * PlayerMotion_SetState, and the gesture reset gives the ball holder's stick tracking a clean
 * start.
 */
#include "basketball/code/ai/dribblestand.h"
#include "basketball/code/ai/paduser.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/dribble_local.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/dribblemodel.h"
#include "basketball/code/ai/dribblepivot.h"
#include "basketball/code/ai/dribbletable.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/offballmodes.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/postmove.h"
#include "common/code/animation/control.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "basketball/code/ai/dribbleseq.h"
#include "basketball/code/ai/isolation.h"
#include "basketball/code/ai/dribblelaunch.h"
#include "basketball/code/ai/dribbleupcourt.h"
#include "basketball/code/ai/dribblegesture.h"
#include "basketball/code/ai/dribbleshadow.h"

using namespace dribble;

namespace {

constexpr float kStandStillStickOn = 1.51f;  // s
constexpr float kStandStillRoot = 11.0f;     // cm/s
constexpr float kLaunchStick = 0.9f;
constexpr float kLaunchFarFromBasket = 518.16f;  // cm
constexpr float kSideOpponentFeet = 7.0f;
constexpr uint32_t kAhead = 0x38u;  // sectors 3 to 5
constexpr int32_t kRefFacing = 0;
constexpr int32_t kRefBasket = 9;

bool InSet(int32_t v, std::initializer_list<int32_t> set)
{
    for (int32_t s : set)
        if (v == s) return true;
    return false;
}

// The pending word names a ball handler's mode; anything else decides afresh.
int32_t PendingMode(const PLAYER_MOTION_STATE* r)
{
    const int32_t p = r->stateOverride;
    // The lower bound leaves out DRIBBLE_MODE_PENDING itself, so the waiting marker is not set as
    // a mode.
    return p > DRIBBLE_MODE_PENDING && p <= DRIBBLE_MODE_LAST ? p : DRIBBLE_MODE_DECIDE;
}

// Reads actor->control unchecked; the caller tests it for null first. Without a controller index,
// or with control flags set, holding takes an early dribble sequence and both the pivot and turbo
// bits; otherwise the pad's modifier input decides.
bool HoldInput(COURT_ACTOR* actor)
{
    const CONTROL_RECORD* c = actor->control;
    if (c->controllerIndex == -1 || c->flags != 0)
        return Bhv_IsDribbleSequenceEarly(actor) && (c->stateBits & kPivotBit) != 0 && (c->stateBits & kTurboBit) != 0;
    return Pad_IsModifierInput(c->controllerIndex) != 0;
}

float RootSpeed(COURT_ACTOR* actor)
{
    float v[4];
    Anm_GetActorRootVelocity(actor, v);
    // Ground speed: v[1], the vertical part, is left out. A root velocity of (3, 50, 4) gives 5
    // cm/s.
    return std::sqrt(v[0] * v[0] + v[2] * v[2]);
}

}  // namespace

int32_t Mvs_HandleDribbleFromStand(COURT_ACTOR* actor, int32_t* contact)
{
    // Cleared before the early returns, so a caller that passes contact reads 1 after a post-up
    // and 0 on the other paths.
    if (contact != nullptr) *contact = 0;
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    DRIBBLE_MODEL_STATE* model = PlayerMotionDribble_GetModelState(actor);
    DRIBBLE_MOVE_REQUEST* q = PlayerMotionDribble_GetRequest(actor);
    if (r == nullptr || model == nullptr || q == nullptr || actor->control == nullptr || actor->moveState == nullptr) return 0;
    // 1. The situation; the previous one stays as the model update left it.
    DRIBBLE_CONTEXT* c = PlayerMotion_UpdateDribbleContext(actor);
    // The order matters: the situation is chosen from the fresh context, and the band from the new
    // situation. Both are stored even when the handler then keeps standing.
    model->situation = PlayerMotion_ChooseSituation(actor, c);
    const int32_t sprintInput = Computer(actor) ? (ControlFlags(actor) & kSprintBit) : (ControlFlags(actor) & kTurboBit);
    model->speedBand = PlayerMotionDribble_ChooseBand(model->situation, actor->moveState->steering.speedFraction, sprintInput != 0);
    // 2-4. Holding on.
    if (HoldInput(actor) && !HasMoveFlag(actor, kDribbleLive)) return 0;
    if ((ControlFlags(actor) & kHoldBit) != 0 || HasMoveFlag(actor, kPickedUp)) return 0;
    // The resets come after this test, so a handler who keeps standing keeps his request and
    // dribble flags as they were.
    if (StickInUse(r) < kStickOn) return 0;
    // 5-7. The stick's octant about the basket, an empty request and fresh dribble flags.
    const int32_t m = PlayerMotionDribble_GetStickOctant(actor, Actor_GetAngleToTargetBasket(actor), 1, -1);
    PlayerMotionDribble_ResetRequest(q);
    q->elapsed = 0.0f;
    if (!HasMoveFlag(actor, kDribbleLive)) Mvs_ResetDribbleFlags(actor, "Mvs_HandleDribbleFromStand", 6438);
    // 8. A contact move against a defender.
    if (PlayerMotionDribble_GetDriveRequest(actor) && Mvs_TryStartPostUp(actor, nullptr, 0)) {
        if (contact != nullptr) *contact = 1;
        return 1;
    }
    // Reached without a drive request, or when the post-up it asked for did not start; this time a
    // defender is looked up and passed by name.
    if (COURT_ACTOR* d = PlayerMotionDribble_FindPostUpDefender(actor, Actor_GetDistToPlayBasket(actor))) {
        if (Mvs_TryStartPostUp(actor, d, 0)) {
            if (contact != nullptr) *contact = 1;
            return 1;
        }
    }
    // 9. A launch.
    if (!c->stoppedPlay && PlayerMotion_DribblerHandleLaunch(actor, c, m >= 5 && m <= 7, m >= 1 && m <= 3)) {
        // Done for a launch only; the plain dribbling path below leaves the request bits set.
        Mvs_ClearMoveRequestBits(actor);
        return 1;
    }
    // 10. Plain dribbling.
    PlayerMotion_SetState(actor, DRIBBLE_MODE_DECIDE, 1);
    return 1;
}

// When mode 1 was set this frame, starting the pending mode returns 0 so the loop runs it at once,
// while a mode put in its place (trapped, stick watch, released, reverse) returns 1 and ends the
// loop for the frame.
int32_t PlayerMotionDribble_ResolvePendingMode(COURT_ACTOR* actor)
{
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(actor);
    if (r == nullptr || actor->control == nullptr) return 1;
    const bool free = ChannelFree(actor);
    const int32_t p = PendingMode(r);
    // Mode 1 already in force when the frame began: the pending mode waits for the channel.
    if (r->state == r->previousState) {
        // Neither the mode nor the pending word is touched here, so a later pass can test the
        // channel again.
        if (!free) return 1;
        // A pending reverse is not started from here. It turns into a release when the script flag
        // is set or the stick is pushed; otherwise the handler stays in mode 1.
        if (p != DRIBBLE_MODE_REVERSE) {
            PlayerMotion_SetState(actor, p, 1);
            return 0;
        }
        if (r->scriptFlag != 0 || RawStick(r) >= kStickOn) {
            PlayerMotion_SetState(actor, DRIBBLE_MODE_RELEASED, 1);
            return 0;
        }
        if (OFFBALL_STATE* s = PlayerMotion_GetOffBallState(actor)) s->previousSpeedClass = s->speedClass;
        return 1;
    }
    // Mode 1 set during this frame by the previous mode.
    const int32_t previous = r->previousState;
    // A mode on this list counts as wanted even with the stick pushed; one outside it needs the
    // raw stick below kStickOn. The result matters only after the decide and sprint modes, where
    // an unwanted mode skips the release and reverse checks.
    const bool wanted = InSet(p, {32, 34, 35, 36, 40, 41, 42, 44}) || RawStick(r) < kStickOn;
    if (InSet(previous, {30, 31, 32, 34, 35, 36, 40, 41, 42, 44})) {
        COURT_ACTOR* opponent = PlayerMotion_FindOpponentInSector(actor, kAhead, kSideOpponentFeet, kRefBasket);
        const int32_t basket = Actor_GetAngleToTargetBasket(actor);
        const int32_t quarter = Degrees(90.0f);
        if ((ControlFlags(actor) & kPivotBit) != 0 && opponent != nullptr && Abs16(Anm_GetActorFacing(actor) - basket) <= quarter &&
            Abs16(RawAngle(r) - basket) <= quarter && Actor_GetDistToTargetBasket(actor) >= kLaunchFarFromBasket &&
            p != DRIBBLE_MODE_DRIVE_AT && RawStick(r) >= kLaunchStick) {
            // The wrap to 16 bits makes the sign tell the side. With the stick at 10 degrees and
            // the opponent at 350, the difference of -340 wraps to +20, so a ball in hand B gives
            // DRIBBLE_MODE_TRAPPED_B and one in the other hand DRIBBLE_MODE_STICK_WATCH.
            const int32_t a = Signed16(AngleInUse(r) - Actor_GetAngleToActor(actor, opponent));
            const bool handB = HasMoveFlag(actor, kHandB);
            const int32_t mode = (handB == (a > 0)) ? DRIBBLE_MODE_TRAPPED_B : DRIBBLE_MODE_STICK_WATCH;
            PlayerMotion_SetState(actor, mode, 1);
            return 1;
        }
        PlayerMotion_SetState(actor, p, 1);
        return 0;
    }
    if (previous != DRIBBLE_MODE_DECIDE && previous != DRIBBLE_MODE_SPRINT) {
        PlayerMotion_SetState(actor, p, 1);
        return 0;
    }
    if (!wanted) {
        PlayerMotion_SetState(actor, p, 1);
        return 0;
    }
    const DRIBBLE_CONTEXT* c = PlayerMotionDribble_GetContext(actor);
    // One of the three is enough. After 1.6 s of drive, a root speed of 10 cm/s still releases
    // him, while 12 cm/s goes on to the reverse test unless the play is stopped. A null context
    // counts as not stopped.
    if (r->driveOnTime < kStandStillStickOn || RootSpeed(actor) < kStandStillRoot || (c != nullptr && c->stoppedPlay)) {
        PlayerMotion_SetState(actor, DRIBBLE_MODE_RELEASED, 1);
        return 1;
    }
    // Sectors are taken from his own facing here, where the opponent search above takes them from
    // the basket.
    if (PlayerMotion_IsStickInSector(actor, static_cast<int32_t>(kAhead), kRefFacing, 0)) {
        PlayerMotion_SetState(actor, DRIBBLE_MODE_REVERSE, 0);
        return 1;
    }
    PlayerMotion_SetState(actor, p, 1);
    return 0;
}

void PlayerMotion_ResetStickGesture()
{
    // Comes before the returns below, so the stand keys are reset even when no player holds the
    // ball.
    PlayerMotionDribble_ResetStandKeys();
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    if (holder == nullptr || holder->kind != ACTOR_KIND_PLAYER) return;
    STICK_GESTURE_STATE* g = PlayerMotionDribble_GetGesture(holder);
    if (g == nullptr) return;
    *g = STICK_GESTURE_STATE{};
    const int32_t basket = Actor_GetAngleToTargetBasket(holder);
    // Passing -1 as the previous octant turns off the border hysteresis, so the octant from before
    // the reset can't hold on.
    g->octant = g->previousOctant = PlayerMotionDribble_GetStickOctant(holder, basket, 1, -1);
    g->rawOctant = g->previousRawOctant = PlayerMotionDribble_GetStickOctant(holder, basket, 0, -1);
    PlayerMotionDribble_SetRequestState(holder, 0);
}
