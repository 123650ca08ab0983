#include "basketball/code/ai/translane.h"

#include <algorithm>
#include <cmath>

#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/guardman.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/offence_local.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/stoppage.h"
#include "basketball/code/ai/transition.h"
#include "basketball/code/ai/contact.h"

using namespace offence;

namespace {

constexpr float kSideHysteresis = 152.4f;
constexpr float kTrailerReach = 701.04f;
constexpr float kTrailerNear = 381.0f;
constexpr float kTrailerFarSpan = 198.12f;
constexpr float kTrailerFar = 579.12f;
constexpr float kTrailerBehind = 152.4f;
constexpr float kCourtHalfWidth = 775.4f;
constexpr float kSpotTableArrival = 24.384f;
constexpr float kFarPostX = 213.36f;
constexpr float kFarPostZ = 1219.2f;
constexpr float kCourtMargin = -91.44f;  // inside the lines
constexpr float kHandlerAhead = 182.88f;
constexpr float kHandlerMaxX = 670.56f;
constexpr float kPatience = 0.5f;
constexpr int32_t kPressureContacts = 4;
constexpr float kAheadOf = 91.44f;
constexpr float kPassAhead = 0.8f;
constexpr uint32_t kDoubleTeamA = 0x2B, kDoubleTeamB = 0x2C;
constexpr int32_t kActionPass = 1;

// Per side, the player in each lane of the plain transition.
COURT_ACTOR* g_lanes[2][TRANS_LANES];

COURT_ACTOR** LanesOf(const TEAM_AI_RECORD* team)
{
    if (team == nullptr) return nullptr;
    const int32_t side = team->sideIndex == 1 ? 1 : 0;
    return g_lanes[side];
}

void SetLane(COURT_ACTOR* player, int32_t lane)
{
    COURT_ACTOR** lanes = player != nullptr ? LanesOf(player->team) : nullptr;
    if (lanes == nullptr || lane < 0 || lane >= TRANS_LANES) return;
    for (int32_t i = 0; i < TRANS_LANES; ++i)
        if (lanes[i] == player) lanes[i] = nullptr;
    lanes[lane] = player;
}

VECTOR4* Target(int32_t* d) { return reinterpret_cast<VECTOR4*>(d + TRANS_WORD_TARGET); }

int32_t HoldUpdate(COURT_ACTOR* player, int32_t* data, int32_t done)
{
    (void)data;
    if (IsComputer(player)) Bhv_StopCpuControl(player);
    if (BHV_STACK* stack = Bhv_GetStack(player)) Bhv_SetPickupArmed(stack, done);
    return 0;
}

int32_t HoldWithDoneUpdate(COURT_ACTOR* player, int32_t* data) { return HoldUpdate(player, data, 1); }
int32_t PlainHoldUpdate(COURT_ACTOR* player, int32_t* data) { return HoldUpdate(player, data, 0); }

// The formation spot of the player while the table holds one; without it he stops and the state
// pops.
int32_t SpotTableUpdate(COURT_ACTOR* player, int32_t* data)
{
    (void)data;
    VECTOR4 spot{};
    int32_t facing = 0;
    if (Formation_GetSpot(player, &spot, &facing) == 0) {
        Bhv_StopCpuControl(player);
        return BHV_RESULT_POP;
    }
    Bhv_SteerToPoint(player, &spot, 1.0f, kSpotTableArrival, 1);
    return 0;
}

BHV_FRAME* ClearAndPush(COURT_ACTOR* player, const BHV_STATE* state)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr) return nullptr;
    if (BHV_FRAME* f = FindState(player, state)) return f;
    Bhv_ClearAll(player);
    return Bhv_Push(player, state);
}

}  // namespace

const BHV_STATE Bhv_TransitionLaneState = {Bhv_TransitionLaneUpdate, nullptr, 0, &Bhv_TransitionLaneState};
const BHV_STATE Bhv_HoldWithDoneState = {HoldWithDoneUpdate, nullptr, 0, &Bhv_HoldWithDoneState};
const BHV_STATE Bhv_HoldState = {PlainHoldUpdate, nullptr, 0, &Bhv_HoldState};
const BHV_STATE Bhv_EditorHoldState = {PlainHoldUpdate, nullptr, BHV_FLAG_MARK_GOAL | BHV_FLAG_DEFENDER_JOB, &Bhv_EditorHoldState};
const BHV_STATE Bhv_SpotTableState = {SpotTableUpdate, nullptr, 0, &Bhv_SpotTableState};

int32_t Bhv_SpotTableUpdate(COURT_ACTOR* player, int32_t* data) { return SpotTableUpdate(player, data); }

// ---- The transition lane ----

COURT_ACTOR* Transition_GetLaneRunner(const TEAM_AI_RECORD* team, int32_t lane)
{
    COURT_ACTOR** lanes = LanesOf(team);
    COURT_ACTOR* a = lanes != nullptr && lane >= 0 && lane < TRANS_LANES ? lanes[lane] : nullptr;
    // The table keeps a runner only while he still runs the lane.
    const BHV_FRAME* f = a != nullptr ? FindState(a, &Bhv_TransitionLaneState) : nullptr;
    return f != nullptr && f->data[TRANS_WORD_LANE] == lane ? a : nullptr;
}

BHV_FRAME* Bhv_StartTransitionLane(COURT_ACTOR* player, int32_t lane, const VECTOR4* point, float side)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr || lane < 0 || lane >= TRANS_LANES) return nullptr;
    if (BHV_FRAME* f = FindState(player, &Bhv_TransitionLaneState)) {
        f->data[TRANS_WORD_LANE] = lane;
        SetLane(player, lane);
        return f;
    }
    BHV_FRAME* f = Bhv_Push(player, &Bhv_TransitionLaneState);
    int32_t* d = f->data;
    for (int32_t i = 0; i < 10; ++i) d[i] = 0;
    *A(d, TRANS_WORD_HOLDER) = nullptr;
    d[TRANS_WORD_LANE] = lane;
    *F(d, TRANS_WORD_SIDE) = side < 0.0f ? -1.0f : 1.0f;
    if (point != nullptr) {
        *Target(d) = *point;
        *F(d, TRANS_WORD_PATIENCE) = 2.0f + 0.5f * Uniform();
    } else {
        *Target(d) = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        *F(d, TRANS_WORD_PATIENCE) = 0.0f;
    }
    SetLane(player, lane);
    return f;
}

void Bhv_TransitionSwapLane(COURT_ACTOR* player, COURT_ACTOR* other, int32_t lane)
{
    BHV_FRAME* f = FindState(player, &Bhv_TransitionLaneState);
    if (f == nullptr) return;
    int32_t* d = f->data;
    int32_t now = d[TRANS_WORD_LANE];
    if (lane != TRANS_LANE_FAR_POST && lane != TRANS_LANE_HANDLER) {
        if (lane == now) now = TRANS_LANE_HANDLER;
        else if (now == TRANS_LANE_HANDLER) now = lane;
    }
    d[TRANS_WORD_LANE] = now;
    SetLane(player, now);
    *F(d, TRANS_WORD_SIDE) = other != nullptr && Pos(other).x > 0.0f ? 1.0f : -1.0f;
}

void Bhv_TransitionSetHolder(COURT_ACTOR* player, COURT_ACTOR* holder)
{
    BHV_FRAME* f = FindState(player, &Bhv_TransitionLaneState);
    if (f == nullptr || holder == nullptr || holder == player || holder->team != player->team) return;
    *A(f->data, TRANS_WORD_HOLDER) = holder;
}

void Transition_LaneTarget(COURT_ACTOR* player, int32_t* d)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    const bool inPass = ball != nullptr && ball->state == BALL_STATE_PASSED;
    if (!(IsLive() || (Game_GetPhase() == PHASE_DEAD_BALL && inPass))) return;
    COURT_ACTOR* holder = *A(d, TRANS_WORD_HOLDER);
    if (holder == nullptr) return;
    const VECTOR4 h = Pos(holder);
    const float s = static_cast<float>(Direction(player));
    // A side is left only once the ball is well over the middle on the other side.
    const float previous = *F(d, TRANS_WORD_SIDE);
    const float c = previous > 0.0f ? (h.x > -kSideHysteresis ? 1.0f : -1.0f) : (h.x > kSideHysteresis ? 1.0f : -1.0f);
    *F(d, TRANS_WORD_SIDE) = c;
    const float u = (std::clamp(h.x, -kCourtHalfWidth, kCourtHalfWidth) + kCourtHalfWidth) / (2.0f * kCourtHalfWidth);
    VECTOR4 t{0.0f, 0.0f, 0.0f, 1.0f};
    switch (d[TRANS_WORD_LANE]) {
    case TRANS_LANE_TRAILER: {
        const float k = h.x * c;
        const float l = k > 0.0f ? std::min(k, kTrailerReach) * kTrailerNear / kTrailerReach - kTrailerNear
                                 : (std::max(k, -kTrailerNear) + kTrailerNear) * kTrailerFarSpan / kTrailerNear - kTrailerFar;
        t.x = l * c;
        t.z = h.z - kTrailerBehind * s;
        break;
    }
    case TRANS_LANE_WING_A:
        t.x = 800.0f * u - 100.0f;
        t.z = h.z + (700.0f * u + 500.0f) * s;
        break;
    case TRANS_LANE_WING_B:
        t.x = 800.0f * u - 700.0f;
        t.z = h.z + (1200.0f - 700.0f * u) * s;
        break;
    case TRANS_LANE_FAR_POST:
        t.x = -kFarPostX * c;
        t.z = kFarPostZ * s;
        break;
    default: return;
    }
    Play_ClampToCourt(&t, kCourtMargin);
    *Target(d) = t;
}

void Transition_HandlerStep(COURT_ACTOR* player, int32_t* d)
{
    if (!IsLive()) return;
    const VECTOR4 p = Pos(player);
    const float s = static_cast<float>(Direction(player));
    // The lead is always ahead of him: unclamped, a handler left in the lane runs on over the baseline.
    VECTOR4 t{std::clamp(p.x, -kHandlerMaxX, kHandlerMaxX), 0.0f, p.z + kHandlerAhead * s, 1.0f};
    Play_ClampToCourt(&t, kCourtMargin);
    *Target(d) = t;
    const uint32_t kind = MoveKind(player);
    if (Contact_HasRecentPlayerContact(player, kPressureContacts) != 0 || kind == kDoubleTeamA || kind == kDoubleTeamB) {
        *F(d, TRANS_WORD_PATIENCE) -= TimerRoot_LastFrameTime();
    } else {
        *F(d, TRANS_WORD_PATIENCE) = kPatience;
    }
    if (!HoldsBall(player) || Bhv_GetTimerRemaining(player) > 0.0f) return;
    COURT_ACTOR* bestAhead = nullptr;
    COURT_ACTOR* best = nullptr;
    float aheadValue = 0.0f, value = 0.0f;
    for (COURT_ACTOR* t = FirstOf(player->team); t != nullptr; t = NextOnTeam(t)) {
        if (t == player || Excluded(t)) continue;
        const float v = AI_GetPassValue(nullptr, player, t, 0);
        if (v > value) {
            value = v;
            best = t;
        }
        if ((Pos(t).z - p.z) * s > kAheadOf && v > aheadValue) {
            aheadValue = v;
            bestAhead = t;
        }
    }
    COURT_ACTOR* to = aheadValue > kPassAhead ? bestAhead : (*F(d, TRANS_WORD_PATIENCE) < 0.0f ? best : nullptr);
    if (to != nullptr) Bhv_PostActionCode(player, kActionPass, Actor_GetTeamNumber(to));
}

int32_t Bhv_TransitionLaneUpdate(COURT_ACTOR* player, int32_t* d)
{
    if (PlayState(player) != TEAM_STATE_TRANSITION) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    if (COURT_ACTOR* h = Holder(); h != nullptr && h->kind == ACTOR_KIND_PLAYER) {
        *A(d, TRANS_WORD_HOLDER) = h;
        if (h == player) {
            d[TRANS_WORD_LANE] = TRANS_LANE_HANDLER;
            SetLane(player, TRANS_LANE_HANDLER);
        }
    }
    if (d[TRANS_WORD_LANE] == TRANS_LANE_HANDLER) {
        Transition_HandlerStep(player, d);
        d[9] = 0;
    } else {
        Transition_LaneTarget(player, d);
    }
    Bhv_SteerToPoint(player, Target(d), 1.0f, 0.0f, 1);
    return 0;
}

// ---- Holds ----

BHV_FRAME* Bhv_StartHoldWithDone(COURT_ACTOR* player) { return ClearAndPush(player, &Bhv_HoldWithDoneState); }

BHV_FRAME* Bhv_StartHold(COURT_ACTOR* player)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr) return nullptr;
    if (BHV_FRAME* f = FindState(player, &Bhv_HoldState)) return f;
    if (Bhv_HasDefenderJob(player) != 0) return nullptr;
    return ClearAndPush(player, &Bhv_HoldState);
}

BHV_FRAME* Bhv_StartEditorHold(COURT_ACTOR* player)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr) return nullptr;
    Bhv_ClearAll(player);
    return Bhv_Push(player, &Bhv_EditorHoldState);
}

BHV_FRAME* Bhv_StartSpotTable(COURT_ACTOR* player)
{
    if (player == nullptr || Bhv_GetStack(player) == nullptr) return nullptr;
    BHV_FRAME* f = nullptr;
    Bhv_FindOrPush(player, &Bhv_SpotTableState, &f);
    return f;
}
