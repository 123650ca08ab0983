#include "basketball/code/ai/inbounder.h"
#include "basketball/code/gametimer.h"
#include "common/code/gamemodes/gamesettings.h"

#include <cfloat>

#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/ceremony_local.h"
#include "basketball/code/ai/refbehave.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/handoff.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/passmove.h"
#include "basketball/code/ai/passreceiver.h"
#include "basketball/code/ai/stepmove.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/stoppage.h"
#include "basketball/code/ai/strategy.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/route.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/teamspots.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/fouls.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/violations.h"

using namespace ceremony;

namespace {

enum : int32_t {
    // Inbounder move and walk to the spot: d0-d3 target, d4 facing, d5 the largest float, d6 arrived.
    MV_TARGET = 0,
    MV_FACING = 4,
    MV_LARGEST = 5,
    MV_ARRIVED = 6,
    MV_BEST = 8,  // the inbounder move's nearest distance to his spot and when he came that near
    MV_SINCE = 9,
    // Holding: d0 walk magnitude, d1 x limit, d2 direction sign, d3 walking, d4 one-frame marker.
    HB_MAGNITUDE = 0,
    HB_LIMIT = 1,
    HB_SIGN = 2,
    HB_WALKING = 3,
    HB_MARKER = 4,
    HB_BEST = 5,  // the walk's nearest distance to its x limit and when he came that near
    HB_SINCE = 6,
    // Receiver: d0 time, d1 next decision, d4-d7 spot.
    RC_TIME = 0,
    RC_DECIDE = 1,
    RC_SPOT = 4,
    // Fetch: d0 the one to hand the ball to (an actor id), d1 given up, d2-d3 his nearest distance
    // to his target and when he came that near, d4 the way he goes (FETCH_*), d5 the side of his
    // last step aside, d8-d11 where that step goes.
    FT_TO = 0,
    FT_BEST = 2,
    FT_SINCE = 3,
    FT_WAY = 4,
    FT_SIDE = 5,
    FT_ASIDE = 8,
};

// The ways a fetcher goes for the ball, each kept while he gains ground.
enum : int32_t { FETCH_AVOIDING, FETCH_STRAIGHT, FETCH_ASIDE, FETCH_WAYS };
constexpr float kAsideStep = 152.4f;  // cm to the side of his line to the ball

constexpr float kBaseline = 1432.56f;
constexpr float kSideline = 775.4f;
constexpr float kArenaX = 975.36f;   // a spot beyond these lies off the arena
constexpr float kArenaZ = 1615.44f;
constexpr float kEdgeTolerance = 1.0f;  // a spot this near the edge band still counts as on it
constexpr int32_t kEventInboundPass = 196;
constexpr int32_t kEventInboundReady = 151;
constexpr float kPickupReach = 76.2f;
constexpr float kPickupHeight = 121.92f;
constexpr uint32_t kContactInbound = 0x20u;
constexpr uint64_t kFlagInboundFacing = 0x8000000ull;
constexpr int32_t kQuickButtonA = 6, kQuickButtonB = 7;  // the pad's action columns
constexpr int32_t kQuickPassAction = 1;                  // the plain pass's receiver choice

GAME_STATE& G() { return *Game_GetState(); }
float Countdown() { return G().readyCount.time; }
bool TakeBackRule() { return GameSettings_IsHalfCourt() != 0; }
bool AttacksForward() { return Game_IsAttackingForward() != 0; }
// The inbounder may run the baseline after a basket made against his side.
bool MayRunBaseline(const COURT_ACTOR* a)
{
    return Game_IsBaselineRun() != 0 && Inbound_GetStandSpot().z * static_cast<float>(TeamDirection(a->team)) < 0.0f;
}
bool BaselineInbound() { return std::fabs(Inbound_GetStandSpot().z) > kBaseline; }
// A player on a pad holding either of the quick inbound's buttons.
bool HoldsQuickButton(const COURT_ACTOR* a)
{
    if (a == nullptr || a->control == nullptr || a->control->controllerIndex < 0) return false;
    const int32_t pad = a->control->controllerIndex;
    return Pad_IsActionHeld(pad, kQuickButtonA) != 0 || Pad_IsActionHeld(pad, kQuickButtonB) != 0;
}

void SetContactInbound(COURT_ACTOR* a, bool on)
{
    if (a == nullptr || a->contact == nullptr) return;
    if (on)
        a->contact->flags |= kContactInbound;
    else
        a->contact->flags &= ~kContactInbound;
}

void HandTo(COURT_ACTOR* from, COURT_ACTOR* to)
{
    if (from == nullptr || to == nullptr) return;
    GameDirector_QueueEvent(kEventInboundPass);
    Bhv_PushHandGameBallTo(from, to);
}

VECTOR4 Floor(const COURT_ACTOR* a)
{
    VECTOR4 p{};
    Actor_GetFloorPosition(a, &p);
    return p;
}

// The final step into the facing when the step move can start; else 0 and the caller steers.
bool StepInto(COURT_ACTOR* a, const VECTOR4& target, int32_t facing, float low, float high)
{
    const float d = DistXZ(Pos(a), target);
    return d >= low && d <= high && Mvs_StartStepToPoint(a, &target, facing) != 0;
}

COURT_ACTOR* Teammate(COURT_ACTOR* a, bool (*pick)(COURT_ACTOR*))
{
    for (COURT_ACTOR* o = a->team != nullptr ? a->team->onCourt : nullptr; o != nullptr; o = Actor_NextSameSide(o))
        if (o != a && pick(o)) return o;
    return nullptr;
}

bool FreeController(COURT_ACTOR* o) { return o->control != nullptr && o->control->controllerIndex == -1; }

}  // namespace

const BHV_STATE Bhv_InbounderMove = {Bhv_InbounderMoveUpdate, Bhv_InbounderMoveExit, 0, &Bhv_InbounderMove};
const BHV_STATE Bhv_WalkToInboundSpot = {Bhv_WalkToInboundSpotUpdate, Bhv_WalkToInboundSpotExit, 0, &Bhv_WalkToInboundSpot};
const BHV_STATE Bhv_InbounderHoldBall = {Bhv_InbounderHoldBallUpdate, nullptr, 0, &Bhv_InbounderHoldBall};
const BHV_STATE Bhv_InboundReceiverGetOpen = {Bhv_InboundReceiverGetOpenUpdate, nullptr, 0, &Bhv_InboundReceiverGetOpen};
const BHV_STATE Bhv_InboundStandStill = {Bhv_InboundStandStillUpdate, nullptr, 0, &Bhv_InboundStandStill};
const BHV_STATE Bhv_FetchBall = {Bhv_FetchBallUpdate, Bhv_FetchBallExit, 0, &Bhv_FetchBall};

// ---- Spots ----

int32_t Inbound_FacingIntoCourt(const VECTOR4* s)
{
    if (s->z > kBaseline) return 0x8000;
    if (s->z < -kBaseline) return 0;
    if (s->x > kSideline) return -0x4000;
    if (s->x < -kSideline) return 0x4000;
    return s->z <= 0.0f ? 0 : 0x8000;
}

VECTOR4 Inbound_SpotNear(float sign) { return VECTOR4{0.0f, 0.0f, sign * 426.72f, 1.0f}; }
VECTOR4 Inbound_SpotFar(float sign) { return VECTOR4{0.0f, 0.0f, sign * 609.6f, 1.0f}; }

VECTOR4 Inbound_StandSpot(const VECTOR4* spot)
{
    VECTOR4 s = Inbound_LegalSpot(spot);
    // A restart spot is held just inside the lines; the inbounder takes the ball in from beyond
    // the line it lies against, so that he faces the court and the ball is handed to him out of bounds.
    const float edge = GAME_RESTART_EDGE + kEdgeTolerance;
    // A spot beyond the line already stays where it is.
    if (std::fabs(s.x) > kSideline || std::fabs(s.z) > kBaseline) return s;
    if (std::fabs(s.x) >= kSideline - edge)
        s.x = Sign(s.x) * (kSideline + INBOUND_BEYOND_LINE);
    else if (std::fabs(s.z) >= kBaseline - edge)
        s.z = Sign(s.z) * (kBaseline + INBOUND_BEYOND_LINE);
    return s;
}

VECTOR4 Inbound_GetStandSpot() { return Inbound_StandSpot(&G().restartSpot); }

VECTOR4 Inbound_LegalSpot(const VECTOR4* spot)
{
    VECTOR4 s = *spot;
    if (!std::isfinite(s.x)) s.x = 0.0f;
    if (!std::isfinite(s.z)) s.z = 0.0f;
    s.x = Math_ClampFloat(s.x, -kArenaX, kArenaX);
    s.z = Math_ClampFloat(s.z, -kArenaZ, kArenaZ);
    s.y = 0.0f;
    s.w = 1.0f;
    return s;
}

float Bhv_InboundBaselineX(COURT_ACTOR* a)
{
    float x = Math_ClampFloat(Pos(a).x, -INBOUND_BASELINE_X_LIMIT, INBOUND_BASELINE_X_LIMIT);
    const int32_t type = Game_GetGameType();
    const float minimum = type == 7 || type == 8 ? INBOUND_BASELINE_X_MIN_STREET : INBOUND_BASELINE_X_MIN;
    // The side the inbound spots lie on keeps him off the middle.
    const float side = Inbound_GetSpots()[1].x > 0.0f ? 1.0f : -1.0f;
    if (std::fabs(x) < minimum || Sign(x) != side) x = side * std::fmax(std::fabs(x), minimum);
    return x;
}

// ---- Pushes ----

int32_t Bhv_PushInbounderMove(COURT_ACTOR* a)
{
    if (a == nullptr || a->behaviours == nullptr) return 0;
    const VECTOR4 spot = Inbound_StandSpot(&G().restartSpot);
    const int32_t facing = Inbound_FacingIntoCourt(&spot);
    BHV_FRAME* f = FrameOn(a, &Bhv_InbounderMove);
    if (f == nullptr) f = Bhv_Push(a, &Bhv_InbounderMove);
    std::memset(f->data, 0, sizeof(f->data));
    V(f->data, MV_TARGET) = spot;
    f->data[MV_FACING] = facing;
    F(f->data, MV_LARGEST) = FLT_MAX;
    F(f->data, MV_BEST) = FLT_MAX;
    f->data[MV_ARRIVED] = 0;
    return facing;
}

void Bhv_PushWalkToInboundSpot(COURT_ACTOR* a)
{
    if (a == nullptr || a->behaviours == nullptr) return;
    BHV_FRAME* f = Bhv_Push(a, &Bhv_WalkToInboundSpot);
    std::memset(f->data, 0, sizeof(f->data));
    const float sign = static_cast<float>(TeamDirection(a->team));
    V(f->data, MV_TARGET) = Inbound_SpotNear(sign);
    f->data[MV_FACING] = sign < 1.0f ? 0x8000 : 0;
    F(f->data, MV_LARGEST) = FLT_MAX;
}

BHV_FRAME* Bhv_PushInbounderHoldBall(COURT_ACTOR* a)
{
    if (a == nullptr || a->behaviours == nullptr) return nullptr;
    if (BHV_FRAME* f = FrameOn(a, &Bhv_InbounderHoldBall)) return f;
    BHV_FRAME* f = Bhv_Push(a, &Bhv_InbounderHoldBall);
    std::memset(f->data, 0, sizeof(f->data));
    F(f->data, HB_MAGNITUDE) = 1.0f;
    F(f->data, HB_SIGN) = 1.0f;
    f->data[HB_MARKER] = 1;
    return f;
}

void Bhv_PushReceiverGetOpen(COURT_ACTOR* a, const VECTOR4* spot)
{
    if (a == nullptr || a->behaviours == nullptr || spot == nullptr || FrameOn(a, &Bhv_InboundReceiverGetOpen) != nullptr) return;
    BHV_FRAME* f = Bhv_Push(a, &Bhv_InboundReceiverGetOpen);
    std::memset(f->data, 0, sizeof(f->data));
    F(f->data, RC_TIME) = 0.0f;
    F(f->data, RC_DECIDE) = -1.0f;
    V(f->data, RC_SPOT) = *spot;
    if (CONTROL_RECORD* c = a->control) {
        c->flags |= 0x40u;
        c->desiredSpeed = 0.0f;
        c->stateBits = 0;
    }
    Bhv_PushRunToPoint(a, spot, 1, 1, 1, 0, -1.0f, 1);
}

int32_t Bhv_PushStandStill(COURT_ACTOR* a)
{
    if (a == nullptr || a->behaviours == nullptr) return 0;
    if (FrameOn(a, &Bhv_InboundStandStill) == nullptr) Bhv_Push(a, &Bhv_InboundStandStill);
    ClearButtons(a, 0x1u);
    return 1;
}

void Bhv_HoldAllForInbound()
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (!IsTeamPlayer(a) || Bhv_IsSlowingDown(a) || FrameOn(a, &Bhv_InboundStandStill) != nullptr) continue;
        if (a->behaviours != nullptr && a->behaviours->timer < Gameplay_GetTime() + 3.0f) continue;
        Bhv_PushStandStill(a);
    }
}

// ---- Tests ----

int32_t Bhv_IsInbounderMoving(COURT_ACTOR* a) { return OnTop(a, &Bhv_InbounderMove) ? 1 : 0; }
int32_t Bhv_HasInbounderMove(COURT_ACTOR* a) { return FrameOn(a, &Bhv_InbounderMove) != nullptr ? 1 : 0; }
int32_t Bhv_IsInbounderHolding(COURT_ACTOR* a) { return FrameOn(a, &Bhv_InbounderHoldBall) != nullptr ? 1 : 0; }
int32_t Bhv_IsStandingStill(COURT_ACTOR* a) { return FrameOn(a, &Bhv_InboundStandStill) != nullptr ? 1 : 0; }
int32_t Bhv_IsInboundReceiver(COURT_ACTOR* a)
{
    return FrameOn(a, &Bhv_InboundReceiverGetOpen) != nullptr && (a == Ctrl_GetInboundPlayer(1) || a == Ctrl_GetInboundPlayer(2)) ? 1 : 0;
}
int32_t Bhv_InbounderArrived(COURT_ACTOR* a)
{
    BHV_FRAME* f = FrameOn(a, &Bhv_InbounderMove);
    return f != nullptr ? f->data[MV_ARRIVED] : 0;
}

int32_t Bhv_TeamReadyToInbound(COURT_ACTOR* a)
{
    if (a == nullptr) return 0;
    if (a->control != nullptr && Ctrl_IsUserControlled(a->control)) return 1;
    // A teammate on a pad has the count's first seconds to call for the ball. Waiting for the count
    // to run out would be waiting for the official's violation call: the computer throws it in
    // while there is still time.
    for (COURT_ACTOR* o = a->team != nullptr ? a->team->onCourt : nullptr; o != nullptr; o = Actor_NextSameSide(o))
        if (o->control != nullptr && o->control->controllerIndex != -1 && !Ctrl_IsUserControlled(o->control))
            return Countdown() < INBOUND_UNHURRIED ? 1 : 0;
    return 1;
}

COURT_ACTOR* Bhv_ChooseQuickInboundReceiver(COURT_ACTOR* in)
{
    if (in == nullptr || TakeBackRule() || AttacksForward()) return nullptr;
    COURT_ACTOR* first = Ctrl_GetInboundPlayer(1);
    if (!IsComputer(in) || first == nullptr || !Bhv_TeamReadyToInbound(in)) return nullptr;
    if (TeamTendency_GetA(in->team) < 0.5f || AI_GetPassValue(nullptr, in, first, 512) < 0.8f) return nullptr;
    for (COURT_ACTOR* d = in->team != nullptr && in->team->opponent != nullptr ? in->team->opponent->onCourt : nullptr; d != nullptr; d = Actor_NextSameSide(d)) {
        if (IsComputer(d)) continue;
        const VECTOR4 a = Pos(d), b = Pos(first);
        if ((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z) < 59457.9453125f) return nullptr;
    }
    return Pass_IsOnCourtForInbound(first) ? first : nullptr;
}

int32_t Bhv_TryQuickInbound(COURT_ACTOR* in)
{
    if (in == nullptr || TakeBackRule() || AttacksForward()) return 0;
    if (!IsComputer(in)) {
        // A user who takes the ball in throws the quick pass with either quick button, to whom he
        // would pass now.
        if (!HoldsQuickButton(in)) return 0;
        COURT_ACTOR* to = Pass_ChooseReceiver(in, kQuickPassAction, in->control->iconSlot, 1);
        return to != nullptr && Mvs_StartInboundRunPass(in, to) != 0 ? 1 : 0;
    }
    // A teammate on a pad calls for it with either quick button.
    for (COURT_ACTOR* o = in->team != nullptr ? in->team->onCourt : nullptr; o != nullptr; o = Actor_NextSameSide(o))
        if (o != in && HoldsQuickButton(o) && Mvs_StartInboundRunPass(in, o) != 0) return 1;
    COURT_ACTOR* to = Bhv_ChooseQuickInboundReceiver(in);
    return to != nullptr && Mvs_StartInboundRunPass(in, to) != 0 ? 1 : 0;
}

COURT_ACTOR* Bhv_ChooseInboundReceiver(COURT_ACTOR* in, float countdown)
{
    if (in == nullptr || in->team == nullptr) return nullptr;
    const bool unhurried = countdown >= INBOUND_UNHURRIED;
    const float sign = static_cast<float>(TeamDirection(in->team));
    const bool ownBaseline = Inbound_GetStandSpot().z * sign < -kBaseline;
    COURT_ACTOR* best = nullptr;
    float bestV = -FLT_MAX;
    for (COURT_ACTOR* o = in->team->onCourt; o != nullptr; o = Actor_NextSameSide(o)) {
        if (o == in || (o->flags & 0x3u) != 0) continue;
        const VECTOR4 p = Pos(o);
        if (countdown > 0.0f && !Play_IsOnCourt(&p, -60.96f)) continue;
        if (unhurried && ownBaseline && DistXZ(p, Pos(in)) > 1066.8f) continue;
        float v = AI_GetPassValue(nullptr, in, o, 0);
        if (o == Ctrl_GetInboundPlayer(1)) v += 0.05f;
        if (v > bestV) {
            bestV = v;
            best = o;
        }
    }
    if (unhurried && bestV < INBOUND_PASS_WORTH) return nullptr;
    return best;
}

void Bhv_HandControlToReceiver(COURT_ACTOR* in)
{
    if (in == nullptr || in->control == nullptr || in->control->controllerIndex == -1 || Ctrl_IsUserControlled(in->control)) return;
    if (TakeBackRule() || AttacksForward()) return;
    COURT_ACTOR* to = Ctrl_GetInboundPlayer(1);
    if (to == nullptr || !FreeController(to)) to = Teammate(in, FreeController);
    if (to == nullptr) return;
    Ctrl_SwapUserControl(in, to);
    Inbound_SetPreferredReceiver(to);
}

void Bhv_HandControlToFirstReceiver()
{
    COURT_ACTOR* first = Ctrl_GetInboundPlayer(1);
    if (first == nullptr || !FreeController(first)) return;
    for (COURT_ACTOR* o = first->team != nullptr ? first->team->onCourt : nullptr; o != nullptr; o = Actor_NextSameSide(o)) {
        if (o == first || o->control == nullptr || o->control->controllerIndex == -1 || Ctrl_IsUserControlled(o->control)) continue;
        Ctrl_SwapUserControl(o, first);
        return;
    }
}

// ---- Team play's set-up ----

void Bhv_RestartInbounder(COURT_ACTOR* in)
{
    if (in != nullptr && in->behaviours != nullptr) Bhv_ClearAll(in);
}

void Bhv_ResetInbound()
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (a->behaviours == nullptr) continue;
        for (const BHV_STATE* s : {&Bhv_InbounderHoldBall, &Bhv_InboundReceiverGetOpen, &Bhv_InboundStandStill, &Bhv_WalkToInboundSpot}) {
            if (FrameOn(a, s) == nullptr) continue;
            for (int32_t i = a->behaviours->depth - 1; i >= 0; --i) {
                if (a->behaviours->frames[i].state != s) continue;
                Bhv_PopTo(a, i);
                break;
            }
        }
    }
}

void Bhv_StartInbounderSteps(COURT_ACTOR* in)
{
    if (in == nullptr) return;
    if (in->kind != ACTOR_KIND_PLAYER) return;
    Bhv_PushInbounderMove(in);
}

void Bhv_TakeBallFrom(COURT_ACTOR* fetcher, COURT_ACTOR* to)
{
    if (fetcher == nullptr || fetcher->behaviours == nullptr || FrameOn(fetcher, &Bhv_FetchBall) != nullptr) return;
    BHV_FRAME* f = Bhv_Push(fetcher, &Bhv_FetchBall);
    std::memset(f->data, 0, sizeof(f->data));
    f->data[FT_TO] = to != nullptr ? to->id : -1;
    F(f->data, FT_BEST) = FLT_MAX;
}

int32_t Bhv_IsFetching(COURT_ACTOR* a) { return FrameOn(a, &Bhv_FetchBall) != nullptr || Bhv_IsChasingBall(a) ? 1 : 0; }

// The fetch's marks hold the player's own input while he runs the errand: they end with it, or a
// user whose player fetched a dead ball had no stick for the rest of the game.
void Bhv_FetchBallExit(COURT_ACTOR* a, int32_t*)
{
    if (a->control != nullptr) a->control->flags &= ~(CONTROL_FLAG_FETCH_BALL | CONTROL_FLAG_WALK_BALL);
}

// ---- Updates ----

int32_t Bhv_InbounderMoveUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (Phase() != PHASE_DEAD_BALL || a != Ctrl_GetInbounder()) return BHV_RESULT_POP;
    // The pass is in: the one who took it ends the inbound.
    COURT_ACTOR* taker = BallHolder();
    if (G().inboundState == 3 && taker != nullptr && taker != a && taker->team == a->team) {
        Game_OnInboundPass(a, taker);
        return BHV_RESULT_POP;
    }
    VECTOR4 target = V(d, MV_TARGET);
    const int32_t facing = d[MV_FACING];
    const bool holding = Holds(a);
    if (holding) Mvs_ResetDribbleFlags(a, "Bhv_InbounderMoveUpdate", __LINE__);
    SetContactInbound(a, true);
    if (Stoppage_WasRecent()) Bhv_TryAmbientGesture(a, &target);
    if (BaselineInbound() && std::fabs(target.z) > kBaseline) {
        target.x = Bhv_InboundBaselineX(a);
        V(d, MV_TARGET) = target;
        if (holding && Bhv_TryQuickInbound(a)) return BHV_RESULT_POP;
    }
    bool arrived;
    if (TakeBackRule() || AttacksForward()) {
        arrived = d[MV_ARRIVED] != 0;
    } else {
        const VECTOR4 n = target.z > kBaseline    ? VECTOR4{0.0f, 0.0f, 1.0f, 0.0f}
                          : target.z < -kBaseline ? VECTOR4{0.0f, 0.0f, -1.0f, 0.0f}
                          : target.x > kSideline  ? VECTOR4{1.0f, 0.0f, 0.0f, 0.0f}
                                                  : VECTOR4{-1.0f, 0.0f, 0.0f, 0.0f};
        const VECTOR4 floor = Floor(a);
        arrived = Route_IsAtPoint(&floor, &target, &n, 100.0f, 20.0f) != 0 || d[MV_ARRIVED] != 0;
    }
    // Steps that gain nothing (the basket's support or players in his way) end where he stands.
    if (!arrived && Bhv_IsHemmedIn(d, MV_BEST, MV_SINCE, DistXZ(Pos(a), target))) arrived = true;
    if (!arrived) {
        if (StepInto(a, target, facing, 60.96f, 213.36f)) return 0;
        if (G().inboundState == 2) G().inboundState = 1;
        if (Bhv_SteerToPoint(a, &target, 1.0f, 18.0f, 1) != BHV_STEER_ARRIVED) return 0;
    }
    d[MV_ARRIVED] = 1;
    TurnTo(a, facing);
    SetMoveFlags(a, kFlagInboundFacing);
    if (!holding) {
        if (G().inboundState == 1) G().inboundState = 2;
        return 0;
    }
    if ((G().inboundState == 1 || G().inboundState == 2) && Game_MarkInboundThrown(a)) {
        SetMoveFlags(a, 0x8u);
        if (a->control != nullptr) a->control->flags &= ~0x2u;
    }
    // Ready with the ball: he holds it and picks his receiver.
    if (G().inboundState == 3) {
        Bhv_PushInbounderHoldBall(a);
        return BHV_RESULT_RERUN;
    }
    return 0;
}

void Bhv_InbounderMoveExit(COURT_ACTOR* a, int32_t*)
{
    SetContactInbound(a, false);
    ClearMoveFlags(a, kFlagInboundFacing);
}

int32_t Bhv_WalkToInboundSpotUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (Phase() != PHASE_DEAD_BALL) return BHV_RESULT_POP;
    const VECTOR4 target = V(d, MV_TARGET);
    if (d[MV_ARRIVED] != 0) {
        StopStick(a);
        if (d[7] == 0 && MoveKind(a) != 0x05) {
            d[7] = 1;
            GameDirector_QueueEvent(kEventInboundReady);
        }
        return 0;
    }
    if (StepInto(a, target, d[MV_FACING], 30.48f, 182.88f)) {
        d[MV_ARRIVED] = 1;
        StopStick(a);
        return 0;
    }
    d[MV_ARRIVED] = Bhv_SteerToPoint(a, &target, 1.0f, 100.0f, 1) == BHV_STEER_ARRIVED ? 1 : 0;
    return 0;
}

void Bhv_WalkToInboundSpotExit(COURT_ACTOR* a, int32_t*)
{
    if (a->control != nullptr) a->control->flags &= ~0x2u;
}

int32_t Bhv_InbounderHoldBallUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (!Holds(a) || Phase() != PHASE_DEAD_BALL) return BHV_RESULT_POP;
    d[HB_MARKER] = 0;
    Bhv_HandControlToReceiver(a);
    if (TakeBackRule() || AttacksForward()) {
        COURT_ACTOR* first = Ctrl_GetInboundPlayer(1);
        if (first != nullptr && !MoveLocked(first)) HandTo(a, first);
        return 0;
    }
    if (d[HB_WALKING] == 0) {
        COURT_ACTOR* near = Ctrl_FindNearestOpponent(a, nullptr, 0);
        if (near != nullptr && DistXZ(Pos(near), Pos(a)) < 274.32f) {
            d[HB_WALKING] = 1;
            F(d, HB_MAGNITUDE) = 1.0f;
            F(d, HB_SIGN) = Pos(a).x > 0.0f ? -1.0f : 1.0f;
            F(d, HB_LIMIT) = F(d, HB_SIGN) * Range(182.88f, 609.6f);
            F(d, HB_BEST) = FLT_MAX;
        }
    }
    if (d[HB_WALKING] != 0 && MayRunBaseline(a)) {
        Stick(a, F(d, HB_SIGN) > 0.0f ? 0x4000 : -0x4000, F(d, HB_MAGNITUDE));
        ClearButtons(a, 0x40u);
        const float x = Pos(a).x;
        if ((F(d, HB_SIGN) > 0.0f && x >= F(d, HB_LIMIT)) || (F(d, HB_SIGN) < 0.0f && x <= F(d, HB_LIMIT))) d[HB_WALKING] = 0;
        // Behind the basket the support may stand in his way: a walk that gains no ground turns
        // back to his own side.
        if (d[HB_WALKING] != 0 && Bhv_IsHemmedIn(d, HB_BEST, HB_SINCE, std::fabs(F(d, HB_LIMIT) - x))) {
            F(d, HB_SIGN) = -F(d, HB_SIGN);
            F(d, HB_LIMIT) = x + F(d, HB_SIGN) * Range(182.88f, 609.6f);
            F(d, HB_BEST) = FLT_MAX;
        }
    } else {
        StopStick(a);
    }
    if (!Bhv_TeamReadyToInbound(a)) return 0;
    const float left = Countdown();
    COURT_ACTOR* planned = Inbound_GetPreferredReceiver();
    if (left >= INBOUND_UNHURRIED && planned != nullptr && planned != a && planned->team == a->team) {
        Bhv_PushHandGameBallTo(a, planned);
        return BHV_RESULT_RERUN;
    }
    COURT_ACTOR* to = Bhv_ChooseInboundReceiver(a, left);
    if (to != nullptr && (!Inbound_IsPlayRunning() || left <= 1.0f)) {
        HandTo(a, to);
        return BHV_RESULT_RERUN;
    }
    return 0;
}

int32_t Bhv_InboundReceiverGetOpenUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (Phase() != PHASE_DEAD_BALL) return BHV_RESULT_POP;
    if (TakeBackRule() || AttacksForward() || G().inboundState != 3) return 0;
    const float now = Gameplay_GetTime();
    if (F(d, RC_DECIDE) < 0.0f) F(d, RC_DECIDE) = now + Range(0.5f, 1.5f);
    COURT_ACTOR* in = Ctrl_GetInbounder();
    const bool wait = now < F(d, RC_DECIDE) || in == nullptr || AI_GetPassValue(nullptr, in, a, 0) >= INBOUND_PASS_WORTH;
    VECTOR4 spot = V(d, RC_SPOT);
    if (!wait) {
        const float dir = OffenceDirection();
        const VECTOR4 me = Pos(a);
        const VECTOR4 ib = Inbound_GetStandSpot();
        const int32_t n = 6 + static_cast<int32_t>(Rand_GlobalNext64() % 15u);
        int32_t angle = (CoinBit() ? 0x8000 : 0) + Math_DegreesToAngle(static_cast<float>(static_cast<int32_t>(Rand_GlobalNext64() % 31u) - 15));
        if (std::fabs(ib.x) < kSideline) angle += 0x4000;
        const float step = static_cast<float>(n) * 30.48f;
        VECTOR4 p{me.x + step * Math_SinAngle16(static_cast<ANGLE16>(angle)), 0.0f, me.z + step * Math_CosAngle16(static_cast<ANGLE16>(angle)), 1.0f};
        Play_ClampToCourt(&p, 91.44f);
        const bool ownHalf = ib.z * static_cast<float>(TeamDirection(a->team)) >= 0.0f;
        if (!(ownHalf && p.z * dir < 121.92f)) {
            V(d, RC_SPOT) = p;
            F(d, RC_TIME) = now + 1.5f;
            F(d, RC_DECIDE) = 0.6f;
            Bhv_PushRunToPoint(a, &p, 1, 1, 0, 0, 1.0f, 1);
            return 0;
        }
    }
    VECTOR4 me = Pos(a);
    if (!Play_IsOnCourt(&me, 0.0f)) {
        Play_ClampToCourt(&me, 91.44f);
        spot = me;
    }
    const float m = Bhv_RampSpeed(a, a->control != nullptr ? a->control->desiredSpeed : 0.0f, 1.0f, 0.41f, 1.0f);
    Bhv_SteerToPoint(a, &spot, m, 0.0f, 1);
    ClearButtons(a, 0x1u);
    return 0;
}

int32_t Bhv_InboundStandStillUpdate(COURT_ACTOR* a, int32_t*)
{
    ClearButtons(a, 0x1u | 0x10000u | 0x20000u);
    if (Phase() != PHASE_DEAD_BALL || Inbound_IsPlaced()) return BHV_RESULT_POP;
    StopStick(a);
    return 0;
}

int32_t Bhv_FetchBallUpdate(COURT_ACTOR* a, int32_t* d)
{
    const int32_t phase = Phase();
    if (phase != PHASE_DEAD_BALL && phase != PHASE_FREE_THROWS) return BHV_RESULT_POP;
    BALL_RECORD* ball = GameBall();
    if (ball == nullptr) return BHV_RESULT_POP;
    COURT_ACTOR* to = Actor_FindById(d[FT_TO]);
    if (ball->holder == a) {
        // Handed on, the hand-off ends with the ball gone and this state with it. An inbounder
        // whose inbound is already on keeps the ball he fetched: a referee handed it then would
        // hold it for good, since he hands the ball in only before the inbound starts.
        if (to == nullptr || to == a || (a == Ctrl_GetInbounder() && G().inboundState == 3)) return BHV_RESULT_POP;
        Bhv_PushHandGameBallTo(a, to);
        return BHV_RESULT_RERUN;
    }
    // Held by another, or on its way to the partner (a hand-off is a pass): fetched.
    if (ball->holder != nullptr || ball->state == BALL_STATE_PASSED) return BHV_RESULT_POP;
    const VECTOR4 b = BallPos();
    VECTOR4 at{b.x, 0.0f, b.z, 1.0f};
    if (DistXZ(Pos(a), at) < kPickupReach && b.y < kPickupHeight) {
        StopStick(a);
        EVT_BallPickedUp(ball, a);
        return 0;
    }
    // Avoidance can turn a fetcher off for good (a ball come to rest behind the basket's support,
    // the official on its other side): one who gains no ground walks straight at the ball. A body
    // standing on that line (a defender marking the inbounder) holds him just as long, so the
    // next spell without headway takes a step aside, each time to the other side, and then he
    // goes round again.
    const VECTOR4 aside = V(d, FT_ASIDE);
    const VECTOR4& target = d[FT_WAY] == FETCH_ASIDE ? aside : at;
    const float distance = DistXZ(Pos(a), target);
    if (Bhv_IsHemmedIn(d, FT_BEST, FT_SINCE, distance) || (d[FT_WAY] == FETCH_ASIDE && distance < 30.48f)) {
        d[FT_WAY] = (d[FT_WAY] + 1) % FETCH_WAYS;
        F(d, FT_BEST) = FLT_MAX;
        if (d[FT_WAY] == FETCH_ASIDE) {
            d[FT_SIDE] = !d[FT_SIDE];
            const VECTOR4 me = Pos(a);
            const float dx = at.x - me.x, dz = at.z - me.z;
            const float length = std::sqrt(dx * dx + dz * dz);
            const float k = (d[FT_SIDE] ? kAsideStep : -kAsideStep) / (length > 1.0f ? length : 1.0f);
            const VECTOR4 step{me.x + dz * k, 0.0f, me.z - dx * k, 1.0f};
            V(d, FT_ASIDE) = Inbound_LegalSpot(&step);
        }
        return 0;
    }
    Bhv_SteerToPoint(a, &target, 1.0f, d[FT_WAY] == FETCH_ASIDE ? 0.0f : 30.48f, d[FT_WAY] == FETCH_AVOIDING ? 1 : 0);
    return 0;
}

int32_t Bhv_GetCheckBallSpots(VECTOR4* checker, VECTOR4* receiver)
{
    const float d = Game_GetOffenseDirection() < 0 ? -1.0f : 1.0f;
    const float z = 1272.54f - CHECK_BALL_RECEIVER_DEPTH;  // the basket's distance from centre court
    if (checker != nullptr) *checker = VECTOR4{0.0f, 0.0f, d * (z + CHECK_BALL_GAP), 1.0f};
    if (receiver != nullptr) *receiver = VECTOR4{0.0f, 0.0f, d * z, 1.0f};
    return 1;
}
