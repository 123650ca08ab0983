/*
 * Runs a ball holder's one-on-one attack as a state on his behaviour stack. Starting it pushes a
 * frame whose data words keep the pick-up point and time, the last stamp, the kick-out receiver
 * and the lane correction from one update to the next. The update first looks for reasons to end,
 * then tries a drive, the passes, a shot and a finish in that order, and steers at the basket only
 * if none of them takes over. An action that takes over returns a rerun, an ended attack a pop.
 */
#include "basketball/code/ai/isolation.h"
#include "basketball/code/gametimer.h"

#include <cmath>

#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/dribbleseq.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/offence_local.h"
#include "basketball/code/ai/shotchance.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/strategy.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/control.h"

using namespace offence;

namespace {

enum : int32_t {
    ISO_PICKUP = 0,  // 4 floats
    ISO_PICKUP_TIME = 4,
    ISO_STAMP = 5,
    ISO_KICK_MIN = 6,
    ISO_LANE_TURN = 7,
    ISO_KICK_OUT = 8,
};

constexpr RESPONSE_CURVE kFinishCurve = {70.0f, 80.0f, 90.0f, 0.0f, 0.5f, 1.0f};
constexpr float kAtBasket = 91.44f;
constexpr float kStampLife = 0.4f;
constexpr float kPickupLife = 3.75f;
constexpr float kFinishNear = 228.6f;
constexpr float kFinishFar = 274.32f;
constexpr float kLaneWide = 365.76f;
constexpr float kLaneBack = 304.8f;
// 75 degrees, in 65536ths of a turn.
constexpr int32_t kLaneTurn = 13653;
constexpr uint32_t BUTTON_SPRINT = 0x1;

VECTOR4* Pickup(int32_t* d) { return reinterpret_cast<VECTOR4*>(d + ISO_PICKUP); }

int32_t EndAttack(COURT_ACTOR* player)
{
    Bhv_EndTeamAttack(player);
    return BHV_RESULT_POP;
}

int32_t PullUpEnd(COURT_ACTOR* player)
{
    if (Bhv_TryPullUp(player) != 0) return BHV_RESULT_RERUN;
    return EndAttack(player);
}

}  // namespace

const BHV_STATE Bhv_IsolationState = {Bhv_IsolationUpdate, nullptr, 0, &Bhv_IsolationState};

void Bhv_StartOneOnOne(COURT_ACTOR* holder)
{
    // A user plays his own one-on-one; a computer holder attacks until his isolation ends.
    if (holder == nullptr || (holder->control != nullptr && holder->control->controllerIndex >= 0) || Bhv_IsIsolating(holder)) return;
    // With a null receiver the update skips the kick-out pass.
    Bhv_StartIsolation(holder, nullptr);
}

int32_t Bhv_StartIsolation(COURT_ACTOR* player, COURT_ACTOR* kickOut)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr) return 0;
    // Both times start at HIGHEST, meaning not yet: the pick-up test stays in its waiting branch,
    // and now minus the stamp is far below 0.4, so neither limit can end the attack before its
    // event has happened.
    BHV_FRAME* f = Bhv_Push(player, &Bhv_IsolationState);
    int32_t* d = f->data;
    *Pickup(d) = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    *F(d, ISO_PICKUP_TIME) = HIGHEST;
    *F(d, ISO_STAMP) = HIGHEST;
    *F(d, ISO_KICK_MIN) = 0.85f + 0.15f * Uniform();
    d[ISO_LANE_TURN] = 0;
    *A(d, ISO_KICK_OUT) = kickOut;
    return 1;
}

int32_t Bhv_IsIsolating(COURT_ACTOR* player) { return OnTop(player, &Bhv_IsolationState) ? 1 : 0; }

BHV_FRAME* Bhv_StampIsolation(COURT_ACTOR* player)
{
    BHV_FRAME* f = player != nullptr ? FindState(player, &Bhv_IsolationState) : nullptr;
    // A new stamp overwrites the last one, so the 0.4 s start again.
    if (f != nullptr) *F(f->data, ISO_STAMP) = Gameplay_GetTime();
    return f;
}

int32_t Bhv_TryPullUp(COURT_ACTOR* player)
{
    if (player == nullptr) return 0;
    const float dist = BasketDist(player);
    if (dist < 243.84f || dist > 792.48f) return 0;
    if (100.0f * AI_GetShotChanceFromRatings(player, dist) < 50.0f) return 0;
    // The draw comes after the fixed tests, and the stack is cleared only when all have passed, so
    // a player refused here keeps his isolation.
    if (!Draw(AI_EvalCurve(&kFinishCurve, static_cast<float>(Rating(player, 33))))) return 0;
    Bhv_ClearAll(player);
    return Bhv_StartDribbleSequenceMode4(player, 0) != 0 ? 1 : 0;
}

int32_t Bhv_IsolationUpdate(COURT_ACTOR* player, int32_t* d)
{
    const VECTOR4 basket = Basket(player);
    const VECTOR4 pos = Pos(player);
    const float c = FloorDist(pos, basket);
    const uint32_t kind = MoveKind(player);
    const uint64_t flags = MoveFlags(player);
    if (!HoldsBall(player) || kind == 0x2B || kind == 0x2C || ((flags & 0x20u) != 0 && (flags & 0x10u) == 0)) return EndAttack(player);
    if (c < kAtBasket) return EndAttack(player);
    const float now = Gameplay_GetTime();
    const int32_t mode = player->team != nullptr ? Strategy_GetOffenseMode(player->team) : 0;
    if (mode != 2 && mode != 5 && now - *F(d, ISO_STAMP) > kStampLife) return PullUpEnd(player);
    if (now < *F(d, ISO_PICKUP_TIME)) {
        if (DribbleEnded(player)) {
            *F(d, ISO_PICKUP_TIME) = now;
            *Pickup(d) = VECTOR4{pos.x, 0.0f, pos.z, 1.0f};
        }
    } else if (now - *F(d, ISO_PICKUP_TIME) > kPickupLife) {
        return PullUpEnd(player);
    }
    const int32_t drive = Off_TryDrive(player, OFF_DRIVE_LANE);
    if (drive == 0) {
        COURT_ACTOR* kick = *A(d, ISO_KICK_OUT);
        if (kick != nullptr && Off_TryPassTo(player, kick, *F(d, ISO_KICK_MIN)) != 0) {
            Bhv_SetTeamInboundState(kick);
            return BHV_RESULT_RERUN;
        }
        if (Off_TryPassToCutter(player, 1) != 0) return BHV_RESULT_RERUN;
        if (Off_TryShootOrPass(player, 1, 0.0f, 1) != 0) return BHV_RESULT_RERUN;
        // Before the pick-up this difference is hugely negative, so a poor lane value can't end
        // the attack while he still dribbles.
        if (now - *F(d, ISO_PICKUP_TIME) > 1.0f && Off_DriveLaneValue(player, OFF_DRIVE_LANE) < -1.0f) return PullUpEnd(player);
    } else if (!OnTop(player, &Bhv_IsolationState)) {
        return BHV_RESULT_RERUN;
    }
    if (Off_IsShotGoodNow(player, c) != 0) {
        // The isolation takes itself off before the shot starts and then asks for a rerun;
        // returning a pop here would be aimed at a frame that has already gone.
        Bhv_Pop(player);
        Bhv_StartShot(player, 1, 1.0f);
        Bhv_SetTeamInboundState(player);
        return BHV_RESULT_RERUN;
    }
    if (c > kFinishNear && c < kFinishFar && TimeInMove(player) > 0.3f && DribbleEnded(player) && (!MoveLocked(player) || kind == 0x0A)) {
        if (drive != 0 || Draw(AI_EvalCurve(&kFinishCurve, static_cast<float>(Rating(player, 32))))) {
            Bhv_Pop(player);
            Bhv_StartDribbleSequenceMode3(player);
            return BHV_RESULT_RERUN;
        }
        return PullUpEnd(player);
    }
    BHV_HEADING heading{};
    Bhv_SteerWithAvoidance(&heading, player, &basket, 1.0f, 0);
    int32_t h = heading.direction;
    CONTROL_RECORD* control = player->control;
    if (control != nullptr) {
        Ctrl_SetStick(control, h, heading.magnitude);
        if (heading.magnitude >= 0.9f) control->stateBits |= BUTTON_SPRINT;
    }
    const int32_t g = AngleTo(pos, basket);
    const VECTOR4* pick = Pickup(d);
    // Until the pick-up the line runs from the basket through centre court.
    const float l = AI_SignedDistToLine(&pos, &basket, pick);
    // The correction is kept between updates and ends nearer the line than it began, so he doesn't
    // flicker at the edge. At l = 380 it can start, at 330 it still holds, and at 300, below
    // 304.8, it is dropped.
    if (d[ISO_LANE_TURN] != 0) {
        if ((d[ISO_LANE_TURN] > 0 && l > -kLaneBack) || (d[ISO_LANE_TURN] <= 0 && l < kLaneBack)) {
            d[ISO_LANE_TURN] = 0;
        } else if (control != nullptr) {
            // The mask brings a negative sum back into the turn: g = 1000 with -13653 gives
            // -12653, which becomes 52883.
            h = (g + d[ISO_LANE_TURN]) & 0xFFFF;
            control->desiredHeading = h;
        }
    } else if (l > kLaneWide && Turn(h, g) > 0) {
        d[ISO_LANE_TURN] = -kLaneTurn;
    } else if (l < -kLaneWide && Turn(h, g) < 0) {
        d[ISO_LANE_TURN] = kLaneTurn;
    }
    Bhv_TryJuke(player, h);
    return 0;
}
