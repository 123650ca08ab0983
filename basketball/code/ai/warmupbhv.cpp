#include "basketball/code/ai/warmupbhv.h"

#include <cfloat>

#include "basketball/code/ai/ceremony_local.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/drillroles.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/shootaround.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/warmup.h"

using namespace ceremony;

namespace {

// The pair's two spots: along the side line at two gaps, or across it.
constexpr WARMUP_DRILL_KIND kKinds[WARMUP_DRILL_KINDS] = {
    {304.8f, 0},
    {274.32f, 1},
    {457.2f, 0},
};

constexpr float kTurnMagnitude = 0.01f;
constexpr uint32_t kTurnButton = 0x40u;
constexpr float kOnSpot = 45.72f;         // cm: a partner this near his spot takes a pass
constexpr float kSpotPace = 0.6f;         // the stick back to the spot
constexpr float kPasserReach = 457.2f;    // cm from his spot the passer fetches a loose ball
constexpr float kFeedDelayMin = 0.5f;     // s the passer holds a ball before a feed
constexpr float kFeedDelaySpread = 0.7f;

enum : int32_t {
    D_SPOT = 0,  // the drill spot (or the passer's)
    D_INDEX = 4,
    D_KIND = 5,
    D_TIMER = 6,
};


// The warm-up takes the whole roster: the bench's actors run roles beside the five players.
bool IsRosterActor(const COURT_ACTOR* a) { return a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH; }

BALL_RECORD* HeldBall(const COURT_ACTOR* a)
{
    int32_t guard = 0;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr && guard < 64; b = Ball_GetNext(b), ++guard)
        if (b->holder == a) return b;
    return nullptr;
}

bool MayHold(const COURT_ACTOR* a, const BALL_RECORD* b)
{
    const int32_t i = Ball_GetIndex(b);
    return i >= 0 && i < 25 && (a->ballMask & (1u << i)) != 0;
}

// A ball nobody holds, nobody passes and nobody shoots: one to go and fetch.
bool IsFree(const BALL_RECORD* b)
{
    return b->holder == nullptr && (b->state == BALL_STATE_NEW || b->state == BALL_STATE_CONTACT || b->state == BALL_STATE_LOOSE ||
                                    b->state == BALL_STATE_DROPPED);
}

// The nearest free ball the actor may hold, and its distance.
BALL_RECORD* NearestFree(const COURT_ACTOR* a, float* distance)
{
    BALL_RECORD* best = nullptr;
    float bestD = FLT_MAX;
    int32_t guard = 0;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr && guard < 64; b = Ball_GetNext(b), ++guard) {
        if (!IsFree(b) || !MayHold(a, b)) continue;
        VECTOR4 p{};
        Ball_GetNearFloorPoint(b, &p);
        const float d = DistXZ(Pos(a), p);
        if (d < bestD) {
            bestD = d;
            best = b;
        }
    }
    *distance = bestD;
    return best;
}


void Face(COURT_ACTOR* a, const VECTOR4& point)
{
    Stick(a, AngleTo(Pos(a), point), kTurnMagnitude);
    SetButtons(a, kTurnButton);
}

// Back to the spot, or stand there facing the point.
void HoldSpot(COURT_ACTOR* a, const VECTOR4& spot, const VECTOR4& face)
{
    if (DistXZ(Pos(a), spot) > kOnSpot) {
        Bhv_SteerToPoint(a, &spot, kSpotPace, kOnSpot * 0.5f, 1);
        return;
    }
    StopStick(a);
    Face(a, face);
}

// The shooter who gets the passer's next ball: a shoot-around shooter of his side holding none.
COURT_ACTOR* FeedTarget(COURT_ACTOR* passer)
{
    COURT_ACTOR* best = nullptr;
    float bestD = FLT_MAX;
    int32_t guard = 0;
    for (COURT_ACTOR* m = Actor_GetAllActors(); m != nullptr && guard < 512; m = m->nextActor, ++guard) {
        if (m == passer || m->team != passer->team || !IsRosterActor(m)) continue;
        if (FrameOn(m, &Bhv_ShootAroundShooter) == nullptr || HeldBall(m) != nullptr || Bhv_IsChasingBall(m) != 0) continue;
        const float dist = DistXZ(Pos(passer), Pos(m));
        if (dist < bestD) {
            bestD = dist;
            best = m;
        }
    }
    return best;
}

int32_t FeederUpdate(COURT_ACTOR* a, int32_t* d)
{
    const VECTOR4 spot = V(d, D_SPOT);
    if (BALL_RECORD* held = HeldBall(a)) {
        StopStick(a);
        COURT_ACTOR* target = FeedTarget(a);
        if (target == nullptr) {
            F(d, D_TIMER) = 0.0f;
            return 0;
        }
        Face(a, Pos(target));
        Drill_ArmTimer(&d[D_TIMER], kFeedDelayMin + kFeedDelaySpread * Uniform());
        if (Drill_TimerPassed(&d[D_TIMER]) != 0) {
            Practice_SetBallBit(target, held);
            GameMode_AddActor(target);  // the practice list: he shoots next
            Bhv_PostPassAction(a, target, 0);
            F(d, D_TIMER) = 0.0f;
        }
        return 0;
    }
    F(d, D_TIMER) = 0.0f;
    float dist = 0.0f;
    if (BALL_RECORD* ball = NearestFree(a, &dist)) {
        VECTOR4 at{};
        Ball_GetNearFloorPoint(ball, &at);
        if (DistXZ(spot, at) <= kPasserReach && Bhv_StartChasingBall(a, ball, CHASE_COMPETE) != 0) return 0;
    }
    const VECTOR4 court{spot.x * 0.5f, 0.0f, spot.z * 0.5f, 1.0f};
    HoldSpot(a, spot, court);
    return 0;
}

BHV_FRAME* PushFresh(COURT_ACTOR* a, const BHV_STATE* s)
{
    if (a == nullptr || Bhv_GetStack(a) == nullptr || FrameOn(a, s) != nullptr) return nullptr;
    BHV_FRAME* f = Bhv_Push(a, s);
    for (int32_t& w : f->data) w = 0;
    V(f->data, D_SPOT) = Pos(a);
    return f;
}

}  // namespace

const BHV_STATE Warmup_Drill = {FeederUpdate, nullptr, 0, &Warmup_Drill};
const BHV_STATE Warmup_Passer = {FeederUpdate, nullptr, 0, &Warmup_Passer};

int32_t Drill_GetWarmupKindCount() { return WARMUP_DRILL_KINDS; }

const WARMUP_DRILL_KIND* Warmup_GetDrillKind(int32_t kind)
{
    return &kKinds[kind >= 0 && kind < WARMUP_DRILL_KINDS ? kind : 0];
}

void Drill_GetWarmupSpots(int32_t kind, VECTOR4* spots)
{
    if (spots == nullptr) return;
    const WARMUP_DRILL_KIND* k = Warmup_GetDrillKind(kind);
    const float h = k->gap * 0.5f;
    if (k->acrossX != 0) {
        spots[0] = VECTOR4{-h, 0.0f, 0.0f, 16384.0f};
        spots[1] = VECTOR4{h, 0.0f, 0.0f, 49152.0f};
    } else {
        spots[0] = VECTOR4{0.0f, 0.0f, -h, 0.0f};
        spots[1] = VECTOR4{0.0f, 0.0f, h, 32768.0f};
    }
}

void Warmup_BhvDrill(COURT_ACTOR* actor, int32_t kind, int32_t index, int32_t)
{
    BHV_FRAME* f = PushFresh(actor, &Warmup_Drill);
    if (f == nullptr) return;
    f->data[D_INDEX] = index != 0 ? 1 : 0;
    f->data[D_KIND] = kind >= 0 && kind < WARMUP_DRILL_KINDS ? kind : 0;
}

void Warmup_BhvPasser(COURT_ACTOR* actor) { PushFresh(actor, &Warmup_Passer); }
