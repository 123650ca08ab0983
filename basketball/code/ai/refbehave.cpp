#include "basketball/code/ai/refbehave.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/gameflow.h"

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballplace.h"
#include "basketball/code/ai/ballquery.h"
#include "basketball/code/ai/ceremony_local.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/ai/handoff.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/inbounder.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/jumpwait.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/stoppage.h"
#include "basketball/code/ai/substitutions.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/director/gamedirector.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/fouls.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/referees.h"
#include "basketball/code/ai/waitmove.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/teamsituation.h"

using namespace ceremony;

namespace {

enum : int32_t {
    // Set position: d0-d3 target, d4 crossing, d5 stepping aside, d6 inbound hold.
    SP_TARGET = 0,
    SP_CROSSING = 4,
    SP_ASIDE = 5,
    SP_HOLD = 6,
    SP_BEST = 7,     // float: the nearest he has come to his target
    SP_HEADWAY = 8,  // float: when he last came nearer it
    // Toss: d4 the time of the toss.
    TOSS_TIME = 4,
    // Hand-in: d0 arrived.
    HI_ARRIVED = 0,
    // Inbound spot: d0-d3 spot, d4 facing, d5 wait start, d6 arrived, d7 a hold was pending.
    IS_SPOT = 0,
    IS_FACING = 4,
    IS_WAIT = 5,
    IS_ARRIVED = 6,
    IS_PENDING = 7,
    IS_START = 8,  // float: when the referee set off for the spot (or a hold last began)
    IS_HELD = 9,   // a hold was pending at the last update
    IS_BEST = 10,     // float: the nearest he has come to his spot
    IS_HEADWAY = 11,  // float: when he last came nearer it
    // Signal: d0 code, d1 second code, d4-d7 ball position, d8 two-part, d9 start.
    SG_CODE = 0,
    SG_SECOND = 1,
    SG_BALL = 4,
    SG_TWO_PART = 8,
    SG_START = 9,
};

constexpr int32_t kJumpReadyEvent = 193;  // the director's jump-ball ready cue
constexpr int32_t kInboundWhistleEvent = 194;
constexpr uint32_t kHandOffMode = 0x2000;  // control mode: the player hands the ball on
constexpr uint32_t kKindSignalA = 0x39;
constexpr uint32_t kKindSignalB = 0x3A;
constexpr float kSideX = 836.36f;
constexpr float kEndZ = 1524.0f;
constexpr float kBaseline = 1432.56f;
constexpr float kSideline = 775.4f;
constexpr float kTossHeight = 426.72f;  // cm the ball rises above the floor
constexpr float kTossRelease = 213.36f;  // cm the ball leaves the hand
constexpr float kTossStandOff = 60.96f;  // cm behind the spot without a clip to measure

// Signal code by call 6..27 (-1: none or two-part).
constexpr int8_t kSignals[REF_CALL_LAST + 1] = {-1, -1, -1, -1, -1, -1, 12, 0, -1, -1, 5, 14, 15, 6, 10, 11, 13, 7, 8, 9, 16, 17, 18, 19, 20, 21, 22, 23};
static_assert(sizeof(kSignals) == REF_CALL_LAST + 1);

int32_t g_lastCall;
int32_t g_tossFacing;

bool IsReferee(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_REFEREE; }

float S() { return OffenceDirection(); }

COURT_ACTOR* NearestToBall(float maxAbsZ)
{
    const VECTOR4 b = BallPos();
    COURT_ACTOR* best = nullptr;
    float bestD = FLT_MAX;
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r)) {
        if (std::fabs(Pos(r).z) > maxAbsZ) continue;
        const float d = DistXZ(Pos(r), b);
        if (d < bestD) {
            bestD = d;
            best = r;
        }
    }
    return best;
}

// Speed by motion class toward a spot D away: far, mid and near bands of each class.
float ClassSpeed(COURT_ACTOR* r, float d, float nearStop, float farRun)
{
    const uint32_t cls = MotionClass(r);
    if ((cls & 0x10u) != 0) return d > farRun ? 1.0f : (d > nearStop ? 0.6f : 0.0f);
    if ((cls & 0x70u) != 0) return d > 243.84f ? 1.0f : (d < 76.2f ? 0.0f : 0.6f);
    if ((cls & 0x380u) != 0) return d < 152.4f ? 0.6f : 1.0f;
    // Without a class his current stick keeps; a referee standing still starts at a walk, so that
    // nobody waits for a referee who never sets off. Near the spot he stops: kept on, the stick
    // would circle him round it without ever arriving, the ball in his hands.
    if (d <= nearStop) return 0.0f;
    const float m = r->control != nullptr ? r->control->desiredSpeed : 0.0f;
    if (m > 0.0f) return m;
    return d > 731.52f ? 1.0f : 0.6f;
}

// The game state holds a restart spot inside the lines, so a spot at that edge is an inbound from
// the line beyond it (a sideline one first at a corner).
constexpr float kEdgeTolerance = 1.0f;
constexpr float kHandInReach = 182.88f;  // cm from the inbounder at which a referee hands the ball over where he stands
bool FromSideline(const VECTOR4& p) { return std::fabs(p.x) >= kSideline - GAME_RESTART_EDGE - kEdgeTolerance; }
bool FromBaseline(const VECTOR4& p) { return std::fabs(p.z) >= kBaseline - GAME_RESTART_EDGE - kEdgeTolerance; }

bool AnyPendingHold() { return Ctrl_IsSubstitutionPending() != 0 || TeamPlay_IsHeld() != 0; }

void FaceAtStick(COURT_ACTOR* r, int32_t facing) { TurnTo(r, facing); }

}  // namespace

// Players standing still for an inbound can hem someone in where his walk gains nothing, and
// they stand until the ball is in. He is hemmed in once he has not come nearer his target for a
// while; the words hold his best distance (huge at the start) and when he last bettered it. A
// target that moves away starts the count again.
int32_t Bhv_IsHemmedIn(int32_t* d, int32_t best, int32_t since, float distance)
{
    if (distance < F(d, best) - REF_HEADWAY || distance > F(d, best) + REF_HEADWAY) {
        F(d, best) = distance;
        F(d, since) = Gameplay_GetTime();
    }
    return Gameplay_GetTime() - F(d, since) > REF_HEMMED_LIMIT ? 1 : 0;
}

const BHV_STATE Ref_SetPosition = {Ref_SetPositionUpdate, nullptr, 0, &Ref_SetPosition};
const BHV_STATE Ref_JumpBallToss = {Ref_JumpBallTossUpdate, nullptr, 0, &Ref_JumpBallToss};
const BHV_STATE Ref_FreeThrowHandIn = {Ref_FreeThrowHandInUpdate, Ref_FreeThrowHandInExit, 0, &Ref_FreeThrowHandIn};
const BHV_STATE Ref_InboundSpot = {Ref_InboundSpotUpdate, nullptr, 0, &Ref_InboundSpot};
const BHV_STATE Ref_Signal = {Ref_SignalUpdate, nullptr, 0, &Ref_Signal};

// ---- Roles ----

int32_t Ref_Role(const COURT_ACTOR* r)
{
    if (!IsReferee(r)) return 0;
    const intptr_t role = r->listLinkA;
    return role >= 1 && role <= 3 ? static_cast<int32_t>(role) : 0;
}
int32_t Ref_SideSign(const COURT_ACTOR* r) { return Ref_Role(r) == 1 ? -1 : 1; }
int32_t Ref_EndSign(const COURT_ACTOR* r)
{
    const int32_t role = Ref_Role(r);
    return role == 2 ? -1 : (role == 3 ? 1 : 0);
}

COURT_ACTOR* Ref_FindRole1()
{
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r))
        if (Ref_Role(r) == 1) return r;
    return nullptr;
}

// ---- Calls ----

int32_t Ref_SignalForCall(int32_t code) { return code >= 0 && code <= REF_CALL_LAST ? kSignals[code] : -1; }
int32_t Ref_GetLastCall() { return g_lastCall; }
void Ref_ResetCallCode() { g_lastCall = 0; }

void Ref_ApplyCall(int32_t code)
{
    if (code < 1 || code > REF_CALL_LAST) return;
    g_lastCall = code;
    if (code == REF_CALL_LAST) {
        if (COURT_ACTOR* r = Ref_FindRole1()) Ref_HandleCall(r, code);
        return;
    }
    if (code == REF_CALL_PLACE || code == REF_CALL_JUMP_BALL || code == 6) {
        for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r)) Ref_HandleCall(r, code);
        return;
    }
    if (code == REF_CALL_TWO_PART_A) {
        COURT_ACTOR* nearest = NearestToBall(FLT_MAX);
        COURT_ACTOR* central = nullptr;
        float best = 609.6f;
        for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r)) {
            const VECTOR4 p = Pos(r);
            if (p.x >= 0.0f && std::fabs(p.z) < best) {
                best = std::fabs(p.z);
                central = r;
            }
        }
        if (nearest != nullptr) Ref_HandleCall(nearest, code);
        if (central != nullptr && central != nearest) Ref_HandleCall(central, code);
        return;
    }
    if (code == 22) {
        for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r))
            if (MoveKind(r) == kKindSignalA) Ref_HandleCall(r, code);
        return;
    }
    const bool onCourt = code == 13 || code == 17 || code == 25;
    if (COURT_ACTOR* r = NearestToBall(onCourt ? kBaseline : FLT_MAX)) Ref_HandleCall(r, code);
}

void Ref_HandleCall(COURT_ACTOR* r, int32_t code)
{
    if (!IsReferee(r) || r->behaviours == nullptr || code < 1 || code > REF_CALL_LAST) return;
    switch (code) {
    case REF_CALL_SET_POSITION:
        Bhv_ClearAll(r);
        Ref_StartSetPosition(r, 0);
        return;
    case REF_CALL_PLACE:
        Bhv_ClearAll(r);
        Ref_StartSetPosition(r, 1);
        return;
    case REF_CALL_JUMP_BALL:
        Bhv_ClearAll(r);
        Ref_StartSetPosition(r, Ref_Role(r) == 1 ? 0 : 1);
        if (Ref_Role(r) == 1) Ref_StartJumpBallToss(r);
        return;
    case REF_CALL_FREE_THROW:
        if (Ref_IsHandingIn(r)) return;
        for (COURT_ACTOR* o = Actor_GetRefereeList(); o != nullptr; o = Actor_NextInKindList(o)) Ref_HandleCall(o, REF_CALL_PLACE);
        Ref_StartFreeThrowHandIn(r);
        return;
    case REF_CALL_INBOUND:
        Bhv_ClearAll(r);
        Ref_StartSetPosition(r, 0);
        Ref_StartInboundSpot(r);
        return;
    case REF_CALL_TWO_PART_A: Ref_StartTwoPartSignal(r, 1, 2); return;
    case REF_CALL_TWO_PART_B: Ref_StartTwoPartSignal(r, 3, 4); return;
    default: Ref_StartSignal(r, kSignals[code]); return;
    }
}

int32_t Ref_GetSignal()
{
    const int32_t signal = Ref_SignalForCall(g_lastCall);
    return signal > 0 ? signal : 0;
}

// ---- Starters ----

void Ref_StartSetPosition(COURT_ACTOR* r, int32_t place)
{
    if (!IsReferee(r) || r->behaviours == nullptr) return;
    BHV_FRAME* f = FrameOn(r, &Ref_SetPosition);
    if (f == nullptr) {
        f = Bhv_Push(r, &Ref_SetPosition);
        std::memset(f->data, 0, sizeof(f->data));
        F(f->data, SP_BEST) = FLT_MAX;
    }
    if (!place) return;
    VECTOR4 spot{};
    Ref_ComputeSpot(r, &spot);
    V(f->data, SP_TARGET) = spot;
    Motion_PlaceActor(r, 1, spot.x, spot.z);
    const int32_t facing = Ref_GetFacing(r);
    Anm_SetActorFacing(r, static_cast<ANGLE16>(facing));
    if (r->moveState != nullptr) r->moveState->steering.heading = static_cast<ANGLE16>(facing);
    Mvs_StandActor(r);
}

void Bhv_Request(COURT_ACTOR* actor, int32_t code)
{
    if (!IsReferee(actor) || (code != BHV_REQUEST_POST && code != BHV_REQUEST_FREE_THROW_POST)) return;
    Ref_StartSetPosition(actor, 0);
}

void Ref_StartJumpBallToss(COURT_ACTOR* r)
{
    if (!IsReferee(r) || r->behaviours == nullptr || FrameOn(r, &Ref_JumpBallToss) != nullptr) return;
    BHV_FRAME* f = Bhv_Push(r, &Ref_JumpBallToss);
    std::memset(f->data, 0, sizeof(f->data));
    F(f->data, TOSS_TIME) = 0.0f;
    ClearButtons(r, 0x40u);
    StopStick(r);
    Mvs_StandActor(r);
    const int32_t degrees = 85 + static_cast<int32_t>(Rand_GlobalNext64() % 11u);
    Ref_PlaceForToss(r, &Game_GetState()->jumpBall.spot, Math_DegreesToAngle(static_cast<float>(degrees)));
}

void Ref_StartFreeThrowHandIn(COURT_ACTOR* r)
{
    if (!IsReferee(r) || r->behaviours == nullptr || FrameOn(r, &Ref_FreeThrowHandIn) != nullptr) return;
    BHV_FRAME* f = Bhv_Push(r, &Ref_FreeThrowHandIn);
    std::memset(f->data, 0, sizeof(f->data));
    Motion_PlaceActor(r, 1, 60.96f, kBaseline * S());
    ReleaseLock(r);
    Mvs_StandActor(r);
    const int32_t type = Game_GetGameType();
    BALL_RECORD* ball = GameBall();
    if (type != 7 && type != 8 && ball != nullptr && ball->holder != r) {
        if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_DROPPED);
        Ball_GiveTo(ball, r);
    }
}

void Ref_StartInboundSpot(COURT_ACTOR* r)
{
    if (!IsReferee(r) || r->behaviours == nullptr) return;
    BHV_FRAME* f = Bhv_Push(r, &Ref_InboundSpot);
    std::memset(f->data, 0, sizeof(f->data));
    VECTOR4 p = Game_GetState()->restartSpot;
    const VECTOR4 me = Pos(r);
    if (std::fabs(p.x) < 0.1f) p.x = me.x < 0.0f ? -0.1f : 0.1f;
    if (std::fabs(p.z) < 0.1f) p.z = me.z < 0.0f ? -0.1f : 0.1f;
    VECTOR4 s{p.x, 0.0f, p.z, 1.0f};
    if (FromSideline(p)) {
        s.x = Sign(p.x) * (std::fmax(std::fabs(p.x), kSideline) + 30.48f);
        s.z = p.z + (me.z < p.z ? -365.76f : 365.76f);
    } else {
        s.x = p.x + (me.x < p.x ? -365.76f : 365.76f);
        s.z = p.z + Sign(p.z) * 91.44f;
    }
    s.z = Math_ClampFloat(s.z, -kEndZ, kEndZ);
    s.x = Math_ClampFloat(s.x, -kSideX, kSideX);
    V(f->data, IS_SPOT) = s;
    const VECTOR4 into = std::fabs(s.z) <= kBaseline ? VECTOR4{0.0f, 0.0f, s.z, 1.0f} : VECTOR4{s.x, 0.0f, 0.0f, 1.0f};
    f->data[IS_FACING] = AngleTo(s, into);
    F(f->data, IS_WAIT) = FLT_MAX;
    f->data[IS_ARRIVED] = 0;
    f->data[IS_PENDING] = 0;
    F(f->data, IS_START) = Gameplay_GetTime();
    f->data[IS_HELD] = 0;
    F(f->data, IS_BEST) = FLT_MAX;
}

void Ref_StartSignal(COURT_ACTOR* r, int32_t code)
{
    if (!IsReferee(r) || r->behaviours == nullptr || code < 0) return;
    BHV_FRAME* f = Bhv_Push(r, &Ref_Signal);
    std::memset(f->data, 0, sizeof(f->data));
    f->data[SG_CODE] = code;
    f->data[SG_SECOND] = code;
    V(f->data, SG_BALL) = BallPos();
    F(f->data, SG_START) = Gameplay_GetTime();
}

void Ref_StartTwoPartSignal(COURT_ACTOR* r, int32_t first, int32_t second)
{
    if (!IsReferee(r) || r->behaviours == nullptr) return;
    Ref_StartSignal(r, first);
    BHV_FRAME* f = Bhv_GetTop(r->behaviours);
    if (f == nullptr || f->state != &Ref_Signal) return;
    f->data[SG_SECOND] = second;
    f->data[SG_TWO_PART] = Game_GetState()->possessionChanged > 0 ? 1 : 0;
}

void Game_SetUpJumpBallToss()
{
    COURT_ACTOR* tosser = Ref_FindRole1();
    BALL_RECORD* ball = GameBall();
    if (tosser != nullptr && ball != nullptr) {
        if (ball->holder != nullptr && ball->holder != tosser) Ball_Release(ball, BALL_STATE_DROPPED);
        if (ball->holder != tosser) Ball_GiveTo(ball, tosser);
    }
    Ref_ApplyCall(REF_CALL_JUMP_BALL);
}

// ---- Queries ----

int32_t Ref_IsAtInboundSpot(COURT_ACTOR* r)
{
    if (FrameOn(r, &Ref_InboundSpot) != nullptr) return 1;
    BHV_FRAME* f = FrameOn(r, &Ref_SetPosition);
    return f != nullptr && f->data[SP_HOLD] != 0 ? 1 : 0;
}
int32_t Ref_IsHandingIn(COURT_ACTOR* r) { return FrameOn(r, &Ref_FreeThrowHandIn) != nullptr ? 1 : 0; }
COURT_ACTOR* Ref_FindHandingIn()
{
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r))
        if (Ref_IsHandingIn(r)) return r;
    return nullptr;
}
int32_t Ref_IsSignalling()
{
    if (g_lastCall >= 20 && g_lastCall <= 23) return 0;
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r))
        if (MoveKind(r) == kKindSignalA) return 1;
    return 0;
}
int32_t Ref_IsRole1Signalling() { return MoveKind(Ref_FindRole1()) == kKindSignalB ? 1 : 0; }
int32_t Bhv_IsRefereeSignalling(COURT_ACTOR* r) { return FrameOn(r, &Ref_Signal) != nullptr ? 1 : 0; }

int32_t Ref_BothTeamsWaiting()
{
    if (Game_GetEndDelayFlag() != 0) return 0;
    bool side[2] = {false, false};
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (!IsTeamPlayer(a) || !HasMoveFlags(a, 0x4u)) continue;
        side[a->team == TeamAI_GetAwayRecord() ? 1 : 0] = true;
    }
    return side[0] && side[1] ? 1 : 0;
}

int32_t Ref_AllInPosition(COURT_ACTOR* me)
{
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r)) {
        if (r == me) continue;
        BHV_FRAME* f = FrameOn(r, &Ref_SetPosition);
        if (f == nullptr) continue;
        // One hemmed in short of his place stands there until the ball is in.
        if (Gameplay_GetTime() - F(f->data, SP_HEADWAY) > REF_HEMMED_LIMIT) continue;
        const VECTOR4 t = *reinterpret_cast<const VECTOR4*>(&f->data[SP_TARGET]);
        const VECTOR4 p = Pos(r);
        const float limit = DistXZ(p, Pos(me)) >= kBaseline ? 1066.8f : 457.2f;
        // Along his own axis: depth for a sideline referee, across for an end referee.
        const float off = Ref_EndSign(r) * OffenceDirection() >= 1.0f ? std::fabs(p.x - t.x) : std::fabs(p.z - t.z);
        if (off > limit) return 0;
    }
    return 1;
}

int32_t Ref_MayHandBallIn(int32_t* data, COURT_ACTOR* r)
{
    if (!Ref_AllInPosition(r) || !Bhv_InbounderArrived(Ctrl_GetInbounder())) return 0;
    // A hold restarts the wait when it begins; the wait then runs on, so that a hold which never
    // clears cannot keep the ball in the referee's hands.
    const bool pending = AnyPendingHold();
    if (pending && data[IS_PENDING] == 0) F(data, IS_WAIT) = FLT_MAX;
    data[IS_PENDING] = pending ? 1 : 0;
    if (F(data, IS_WAIT) == FLT_MAX) F(data, IS_WAIT) = Gameplay_GetTime();
    if (Gameplay_GetTime() - F(data, IS_WAIT) > REF_HAND_IN_FALLBACK) return 1;
    if (pending) return 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_REFEREE || a->motion == nullptr || (a->flags & 0x1u) != 0) continue;
        const VECTOR4 p = Pos(a);
        if (std::fabs(p.x) < kSideline - 91.44f && std::fabs(p.z) < kBaseline - 91.44f) return 0;
    }
    if (Phase() != PHASE_DEAD_BALL) return 1;
    const int32_t play = TeamPlay_GetPlayState(Game_GetState()->offence);
    if (play == 3 || play == 4) return 1;
    return Inbound_IsPlayRunning() ? 0 : 1;
}

// ---- Geometry ----

void Ref_ComputeSpot(COURT_ACTOR* r, VECTOR4* out)
{
    if (out == nullptr) return;
    const float s = S();
    const float side = static_cast<float>(Ref_SideSign(r));
    const float e = static_cast<float>(Ref_EndSign(r));
    VECTOR4 ref{};
    const int32_t phase = Phase();
    if (phase == PHASE_TIPOFF) {
        ref = Game_GetState()->jumpBall.spot;
    } else if (phase == PHASE_FREE_THROWS) {
        ref = VECTOR4{0.0f, 0.0f, (side < 0.0f ? 304.8f : 670.56f) * s, 1.0f};
    } else {
        ref = BallPos();
        if (ref.z * s < 0.0f) ref.z = 182.88f * s;
        if (side > 0.0f) ref.z = Math_ClampFloat(ref.z, -609.6f, 609.6f);
        if (e * s > 0.0f) ref.x = Math_ClampFloat(ref.x, -182.88f, 182.88f);
    }
    ref.x = Math_ClampFloat(ref.x, -(kSideline - 30.48f), kSideline - 30.48f);
    ref.z = Math_ClampFloat(ref.z, -(kBaseline - 30.48f), kBaseline - 30.48f);
    if (e * s < 1.0f) {
        *out = VECTOR4{kSideX * side, 0.0f, ref.z, 1.0f};
    } else {
        *out = VECTOR4{ref.x, 0.0f, kEndZ * e, 1.0f};
    }
}

int32_t Ref_GetFacing(COURT_ACTOR* r)
{
    const VECTOR4 me = Pos(r);
    const int32_t phase = Phase();
    if (phase == PHASE_DEAD_BALL && Ref_IsAtInboundSpot(r)) {
        const VECTOR4 p = Game_GetState()->restartSpot;
        const VECTOR4 into = !FromSideline(p) && FromBaseline(p) ? VECTOR4{me.x, 0.0f, 0.0f, 1.0f} : VECTOR4{0.0f, 0.0f, me.z, 1.0f};
        return AngleTo(me, into);
    }
    if (Holds(r)) return Facing(r);
    if (phase == PHASE_TIPOFF) return AngleTo(me, Game_GetState()->jumpBall.spot);
    if (phase == PHASE_FREE_THROWS) return AngleTo(me, VECTOR4{0.0f, 0.0f, 853.44f * S(), 1.0f});
    if (phase == PHASE_WHISTLE) return Facing(r);
    return AngleTo(me, BallPos());
}

namespace {

#ifdef HOOP_TEST_BUILD
bool g_checkObstacle = true;
#else
bool g_checkObstacle = false;
#endif

// One the referee steps round: the inbounder or a head coach, out past the sideline.
bool StandsInTheWay(const COURT_ACTOR* a, const COURT_ACTOR* r, const COURT_ACTOR* inbounder)
{
    if (a == r || a->motion == nullptr || (a != inbounder && a->kind != ACTOR_KIND_HEAD_COACH)) return false;
    return !(std::fabs(Pos(a).x) < 714.44f);
}

// The nearest of them, the first in the actors' order on a tie.
COURT_ACTOR* NearestInTheWayByWalk(const COURT_ACTOR* r, const VECTOR4& me, const COURT_ACTOR* inbounder, float* bestD)
{
    COURT_ACTOR* obstacle = nullptr;
    *bestD = FLT_MAX;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (!StandsInTheWay(a, r, inbounder)) continue;
        const float d = DistXZ(Pos(a), me);
        if (d < *bestD) {
            *bestD = d;
            obstacle = a;
        }
    }
    return obstacle;
}

// The tied one the walk over every actor meets first, or null when it meets none of them.
COURT_ACTOR* FirstInTheActorsOrder(COURT_ACTOR* const* tied, int32_t count)
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        for (int32_t i = 0; i < count; ++i)
            if (a == tied[i]) return a;
    return nullptr;
}

// The same answer from the head coaches' list and the inbounder alone: the walk over every actor
// passes all others by. Only a tie depends on the actors' order: it goes to the tied one that
// comes first in it (the walk keeps the first of equal distances), found by walking only as far.
COURT_ACTOR* NearestInTheWay(const COURT_ACTOR* r, const VECTOR4& me, COURT_ACTOR* inbounder, float* bestD)
{
    constexpr int32_t kTiedMax = 8;
    COURT_ACTOR* tied[kTiedMax];
    int32_t ties = 0;
    *bestD = FLT_MAX;
    auto consider = [&](COURT_ACTOR* a) {
        if (!StandsInTheWay(a, r, inbounder)) return;
        const float d = DistXZ(Pos(a), me);
        if (d < *bestD) {
            *bestD = d;
            tied[0] = a;
            ties = 1;
        } else if (ties > 0 && d == *bestD) {
            if (ties < kTiedMax) tied[ties] = a;
            ++ties;
        }
    };
    // A coach inbounding is met on the coaches' list.
    if (inbounder != nullptr && inbounder->kind != ACTOR_KIND_HEAD_COACH) consider(inbounder);
    for (COURT_ACTOR* c = Actor_GetHeadCoachList(); c != nullptr; c = Actor_NextInKindList(c)) consider(c);
    COURT_ACTOR* obstacle = ties > 0 ? tied[0] : nullptr;
    if (ties > 1) {
        obstacle = ties <= kTiedMax ? FirstInTheActorsOrder(tied, ties) : nullptr;
        if (obstacle == nullptr) obstacle = NearestInTheWayByWalk(r, me, inbounder, bestD);
    }
    if (g_checkObstacle) {
        float walked = 0.0f;
        if (NearestInTheWayByWalk(r, me, inbounder, &walked) != obstacle || std::memcmp(&walked, bestD, sizeof walked) != 0) {
            std::fprintf(stderr, "referee: the obstacle from the head coaches' list and the inbounder is not the walk's over every actor\n");
            std::abort();
        }
    }
    return obstacle;
}

}  // namespace

void Ref_SetObstacleCheck(bool on) { g_checkObstacle = on; }

int32_t Ref_StepTowards(const VECTOR4* target, COURT_ACTOR* r, float speed, int32_t* aside)
{
    VECTOR4 goal = *target;
    int32_t out = 0;
    const VECTOR4 me = Pos(r);
    float bestD = FLT_MAX;
    COURT_ACTOR* inbounder = Game_GetState()->inboundState > 1 ? Ctrl_GetInbounder() : nullptr;
    COURT_ACTOR* obstacle = NearestInTheWay(r, me, inbounder, &bestD);
    if (obstacle != nullptr && bestD < 182.88f && Phase() != PHASE_INTRO) {
        const VECTOR4 o = Pos(obstacle);
        const float px = goal.x - me.x, pz = goal.z - me.z;
        const float len = std::sqrt(px * px + pz * pz);
        if (len > 0.0f) {
            const float nx = -pz / len, nz = px / len;
            float h = std::fabs((o.x - me.x) * nx + (o.z - me.z) * nz);
            const bool split = ((goal.x - o.x) * nx + (goal.z - o.z) * nz) * ((me.x - o.x) * nx + (me.z - o.z) * nz) < 0.0f;
            if (split) h *= 0.5f;
            float lateral = std::sqrt(std::fmax(0.0f, 182.88f * 182.88f - h * h));
            // Toward the middle of the court.
            if ((o.x + nx * lateral) * (o.x + nx * lateral) + (o.z + nz * lateral) * (o.z + nz * lateral) >
                (o.x - nx * lateral) * (o.x - nx * lateral) + (o.z - nz * lateral) * (o.z - nz * lateral))
                lateral = -lateral;
            const float along = std::fmin(182.88f, len);
            goal = VECTOR4{o.x + nx * lateral + px / len * along, 0.0f, o.z + nz * lateral + pz / len * along, 1.0f};
            out = 1;
        }
    }
    if (aside != nullptr) *aside = out;
    ClearButtons(r, 0x40u);
    if (speed <= 0.0f || Bhv_SteerToPoint(r, &goal, 1.0f, 0.0f, 1) == BHV_STEER_ARRIVED) {
        StopStick(r);
        const uint32_t cls = MotionClass(r);
        // A referee in a still stance has arrived (stepping aside or not); one of any other class
        // when he stands at the spot itself: the walking and running classes stop there too, and a
        // referee who never arrives never hands the ball in.
        if ((cls & 0x10u) != 0) return 1;
        return DistXZ(me, *target) < BHV_DEFAULT_RADIUS + BHV_REACH_EXTRA ? 1 : 0;
    }
    if (r->control != nullptr) {
        const float floor = speed >= 1.0f ? 0.8f : 0.2f;
        r->control->desiredSpeed = std::fmin(speed, std::fmax(r->control->desiredSpeed, floor));
    }
    return 0;
}

namespace {
constexpr float kBaselineArrived = 91.44f;  // near enough to his baseline spot
}  // namespace

void Ref_GoToBaselineSpot(COURT_ACTOR* r, int32_t* data)
{
    const float s = S();
    const VECTOR4 spot = Holds(r) ? VECTOR4{60.96f, 0.0f, kBaseline * s, 1.0f} : VECTOR4{243.84f, 0.0f, kEndZ * s, 1.0f};
    COURT_ACTOR* shooter = Game_GetState()->call.player;
    VECTOR4 line{0.0f, 0.0f, 853.44f * s, 1.0f};
    if (shooter != nullptr) line = FreeThrow_ShooterSpot(shooter, 1);
    const int32_t facing = AngleTo(Pos(r), line);
    const float d = DistXZ(Pos(r), spot);
    if (d > kBaselineArrived) data[HI_ARRIVED] = 0;
    if (data[HI_ARRIVED] == 0) {
        const uint32_t cls = MotionClass(r);
        float speed;
        // He walks on until he is within the arrival radius: a standing class that stopped him short
        // of it (at 3 to 4.5 ft) left him there for good, the ball in his hands and the free throws
        // waiting.
        if ((cls & 0x10u) != 0)
            speed = d > kBaselineArrived ? 0.6f : 0.0f;
        else if ((cls & 0x70u) != 0)
            speed = d > 731.52f ? 1.0f : (d < 76.2f ? 0.0f : 0.6f);
        else
            speed = ClassSpeed(r, d, 76.2f, 731.52f);
        data[HI_ARRIVED] = Ref_StepTowards(&spot, r, speed, nullptr);
        if (data[HI_ARRIVED] == 0) return;
    }
    FaceAtStick(r, facing);
}

void Ref_GiveBallToShooter(COURT_ACTOR* r)
{
    (void)r;
    if (!GameType_Is4OtherOr7Sub5()) return;
    BALL_RECORD* ball = GameBall();
    COURT_ACTOR* shooter = Game_GetState()->call.player;
    if (ball == nullptr || shooter == nullptr) return;
    bool near = std::fabs(BallPos().z) < 1066.8f;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr && !near; a = Actor_NextInKindList(a))
        if (DistXZ(Pos(a), BallPos()) < 121.92f) near = true;
    if (!near) return;
    if (ball->holder != nullptr && ball->holder != shooter) Ball_Release(ball, BALL_STATE_DROPPED);
    Ball_GiveTo(ball, shooter);
    const uint32_t kind = MoveKind(shooter);
    if (kind >= 18 && kind <= 21) ReleaseLock(shooter);
}

// ---- The toss ----

void Ref_PlaceForToss(COURT_ACTOR* r, const VECTOR4* point, int32_t facing)
{
    if (r == nullptr || point == nullptr) return;
    g_tossFacing = facing;
    // Without a clip to measure he stands a short step behind the spot along his facing.
    const float x = point->x - kTossStandOff * Math_SinAngle16(static_cast<ANGLE16>(facing));
    const float z = point->z - kTossStandOff * Math_CosAngle16(static_cast<ANGLE16>(facing));
    Motion_PlaceActor(r, 1, x, z);
    Anm_SetActorFacing(r, static_cast<ANGLE16>(facing));
    if (r->moveState != nullptr) r->moveState->steering.heading = static_cast<ANGLE16>(facing);
}

void Ref_StartTossMove(COURT_ACTOR* r)
{
    BALL_RECORD* ball = GameBall();
    if (ball == nullptr || ball->holder != r) return;
    const VECTOR4 spot = Game_GetState()->jumpBall.spot;
    Ball_Release(ball, BALL_STATE_KNOCKED);
    if (ball->physics != nullptr) {
        ball->physics->position = VECTOR4{spot.x, kTossRelease, spot.z, 1.0f};
        BallBody_SyncPositionFromCm(ball->physics);
    }
    Ball_TossUp(ball, kTossHeight - kTossRelease);
    EVT_JumpBallToss();
}

// ---- Updates ----

int32_t Ref_SetPositionUpdate(COURT_ACTOR* r, int32_t* d)
{
    const int32_t phase = Phase();
    if (phase == PHASE_INTRO || phase == PHASE_WARMUP) {
        StopStick(r);
        return 0;
    }
    const float s = S();
    const float side = static_cast<float>(Ref_SideSign(r));
    const float e = static_cast<float>(Ref_EndSign(r));
    VECTOR4 target{};
    Ref_ComputeSpot(r, &target);
    const VECTOR4 me = Pos(r);
    d[SP_HOLD] = 0;
    if (phase == PHASE_DEAD_BALL && Game_GetState()->deadBall != 0 && e * s < 0.0f) {
        bool keep = false;
        if (COURT_ACTOR* h = Ball_GetHolderPlayer()) keep = std::fabs(me.x - Bhv_InboundBaselineX(h)) < 182.88f;
        if (!keep) {
            d[SP_HOLD] = 1;
            target = me;
        }
    }
    if (e * s < 1.0f) {
        if (side * me.x < kSideline && d[SP_ASIDE] == 0) {
            if (side * me.x < 318.2f) {
                target.z = kEndZ * e;
                d[SP_CROSSING] = 0;
            } else if (std::fabs(me.z) > 975.36f) {
                d[SP_CROSSING] = 1;
            }
        } else {
            d[SP_CROSSING] = 0;
        }
    } else {
        if (e * me.z < kBaseline && d[SP_ASIDE] == 0) {
            if (e * me.z < 1188.72f) {
                target.x = kSideX * side;
                d[SP_CROSSING] = 0;
            } else if (std::fabs(me.x) > 531.56f) {
                d[SP_CROSSING] = 1;
            }
        } else {
            d[SP_CROSSING] = 0;
        }
    }
    if (d[SP_CROSSING] != 0) {
        const VECTOR4 corner{kSideline * side, 0.0f, kBaseline * (e != 0.0f ? e : 1.0f), 1.0f};
        float nearest = FLT_MAX;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) nearest = std::fmin(nearest, DistXZ(Pos(a), corner));
        const float A = nearest - 91.44f;
        if (e * s < 1.0f) {
            if (A > 457.2f)
                target.z = 975.36f * e;
            else if (A > std::fabs(me.x - corner.x))
                target.z = (kBaseline - A) * e;
            else if (std::fabs(me.z) >= kEndZ)
                target.z = kEndZ * e;
        } else {
            if (A > 243.84f)
                target.x = 531.56f * side;
            else if (A > std::fabs(me.z - corner.z))
                target.x = (kSideline - A) * side;
            else if (std::fabs(me.x) >= kSideX)
                target.x = kSideX * side;
        }
    }
    BHV_STACK* stack = r->behaviours;
    if (stack != nullptr && Gameplay_GetTime() - stack->gestureTime > 5.0f && Stoppage_WasRecent() && Bhv_TryAmbientGesture(r, &target)) stack->gestureTime = Gameplay_GetTime();
    const float D = DistXZ(me, target);
    const uint32_t cls = MotionClass(r);
    float speed;
    if ((cls & 0x10u) != 0) {
        speed = D > 731.52f && phase == PHASE_LIVE ? 1.0f : (D > 304.8f ? 0.6f : 0.0f);
    } else if ((cls & 0x70u) != 0) {
        speed = D < 76.2f ? 0.0f : (D > 731.52f && phase == PHASE_LIVE ? 1.0f : 0.6f);
    } else if ((cls & 0x380u) != 0) {
        speed = D < 152.4f ? (phase == PHASE_LIVE && D > 137.16f ? 0.6f : 0.0f) : 1.0f;
    } else {
        speed = ClassSpeed(r, D, 76.2f, 731.52f);
    }
    if (speed > 0.0f && phase == PHASE_LIVE) {
        const float depth = std::fabs(me.z) - std::fabs(BallPos().z);
        if (depth < -365.76f && speed >= 1.0f) speed = 0.6f;
        if (depth > -304.8f && speed > 0.0f && speed < 1.0f) speed = 1.0f;
        if (std::fabs(me.x) < kSideline && std::fabs(me.z) < kBaseline) speed = std::fmax(speed, 0.6f);
    }
    V(d, SP_TARGET) = target;
    Bhv_IsHemmedIn(d, SP_BEST, SP_HEADWAY, D);
    int32_t aside = 0;
    if (Ref_StepTowards(&target, r, speed, &aside)) {
        d[SP_ASIDE] = 0;
        FaceAtStick(r, Ref_GetFacing(r));
    } else {
        d[SP_ASIDE] = aside;
        if ((d[SP_CROSSING] != 0 || aside != 0) && r->control != nullptr) r->control->desiredSpeed = speed;
    }
    return 0;
}

int32_t Ref_JumpBallTossUpdate(COURT_ACTOR* r, int32_t* d)
{
    if (Phase() != PHASE_TIPOFF || BallState() == BALL_STATE_KNOCKED) return BHV_RESULT_POP;
    StopStick(r);
    if (Holds(r) && Ref_BothTeamsWaiting()) {
        if (F(d, TOSS_TIME) == 0.0f) {
            F(d, TOSS_TIME) = Gameplay_GetTime() + REF_TOSS_DELAY;
            GameDirector_QueueEvent(kJumpReadyEvent);
        } else if (Gameplay_GetTime() >= F(d, TOSS_TIME)) {
            Ref_StartTossMove(r);
        }
    }
    return 0;
}

int32_t Ref_FreeThrowHandInUpdate(COURT_ACTOR* r, int32_t* d)
{
    COURT_ACTOR* shooter = Game_GetState()->call.player;
    if (Phase() != PHASE_FREE_THROWS || shooter == nullptr) return BHV_RESULT_POP;
    ClearButtons(r, 0x40u | 0x10000u | 0x20000u);
    StopStick(r);
    Bhv_SetPickupArmed(r->behaviours, 1);
    BALL_RECORD* ball = GameBall();
    const int32_t state = BallState();
    if (state != BALL_STATE_HELD || AnyPendingHold() || Holds(shooter)) {
        if (state == BALL_STATE_HELD || state == BALL_STATE_SHOT || state == BALL_STATE_PASSED) {
            Ref_GoToBaselineSpot(r, d);
            return 0;
        }
        VECTOR4 ahead{};
        Ball_PredictGameBall(&ahead, nullptr, 2.5f);
        COURT_ACTOR* best = nullptr;
        float bestD = FLT_MAX;
        for (COURT_ACTOR* o = Actor_GetRefereeList(); o != nullptr; o = Actor_NextInKindList(o)) {
            const float dd = DistXZ(Pos(o), ahead);
            if (dd < bestD) {
                bestD = dd;
                best = o;
            }
        }
        if (best != nullptr && !Bhv_IsChasingBall(best)) Bhv_ChaseGameBall(best, CHASE_TAKE_OVER);
        d[HI_ARRIVED] = 0;
        return 0;
    }
    COURT_ACTOR* holder = ball != nullptr ? ball->holder : nullptr;
    if (holder != r) {
        // A user's player who picked the ball up between the throws steers freely, and a free
        // steerer runs no behaviour: the hand-off mode gives him the hand-over, or the throws
        // waited on him for good.
        if (holder != nullptr && holder->kind == ACTOR_KIND_PLAYER && holder->control != nullptr && (holder->control->flags & kHandOffMode) == 0)
            Ctrl_SetFlagsAndStop(holder, kHandOffMode);
        if (holder != nullptr && !Bhv_IsHandingBall(holder)) Bhv_PushHandGameBallTo(holder, r);
        Ref_GoToBaselineSpot(r, d);
        return 0;
    }
    if (Game_GetPhaseTime() < 0.2f) {
        Ref_GoToBaselineSpot(r, d);
        return 0;
    }
    VECTOR4 line = FreeThrow_ShooterSpot(shooter, 1);
    const bool shooterThere = DistXZ(Pos(shooter), line) < 182.88f;
    // Standing at his spot is how a referee waits there: the stand move does not hold the ball back,
    // or the free throws would wait for ever.
    if (shooterThere && std::fabs(Pos(r).x) < 182.88f && FreeThrow_IsReady(shooter)) {
        Bhv_PushHandGameBallTo(r, shooter);
        return BHV_RESULT_RERUN;
    }
    Ref_GoToBaselineSpot(r, d);
    return 0;
}

void Ref_FreeThrowHandInExit(COURT_ACTOR* r, int32_t*) { Bhv_SetPickupArmed(r->behaviours, 0); }

int32_t Ref_InboundSpotUpdate(COURT_ACTOR* r, int32_t* d)
{
    if (Phase() != PHASE_DEAD_BALL) return BHV_RESULT_POP;
    const VECTOR4 spot = V(d, IS_SPOT);
    const float D = DistXZ(Pos(r), spot);
    if (D > 182.88f) d[IS_ARRIVED] = 0;
    // A referee the players hem in short of his spot hands the ball in from where he stands once
    // the fall-back time has gone by: the inbound never waits for ever on his walk.
    const bool held = AnyPendingHold();
    if (held && d[IS_HELD] == 0) F(d, IS_START) = Gameplay_GetTime();
    d[IS_HELD] = held ? 1 : 0;
    const bool late = Gameplay_GetTime() - F(d, IS_START) > REF_HAND_IN_FALLBACK;
    // Hemmed in with the ball short of his spot, he takes where he stands for it: the players who
    // are in his way stand still until the ball is in. A hold does not count against his walk, nor
    // does the wait for the ball: his walk with it starts once it is in his hands, or a referee
    // who stood waiting for a throw to him would take the place he caught it for his spot.
    if (held || !Holds(r)) F(d, IS_HEADWAY) = Gameplay_GetTime();
    const bool hemmed = Bhv_IsHemmedIn(d, IS_BEST, IS_HEADWAY, D) && Holds(r);
    if (hemmed && d[IS_ARRIVED] == 0) {
        d[IS_ARRIVED] = 1;
        StopStick(r);
    }
    COURT_ACTOR* inbounder = Ctrl_GetInbounder();
    // With the ball in his hands beside an inbounder who stands ready, his spot is of no use: a
    // walk round the inbounder to it may pin him against the inbounder or the bench for good.
    const bool beside = Holds(r) && inbounder != nullptr && inbounder != r && Bhv_InbounderArrived(inbounder) &&
                        DistXZ(Pos(r), Pos(inbounder)) < kHandInReach;
    if (d[IS_ARRIVED] == 0 && !beside) {
        const uint32_t cls = MotionClass(r);
        float speed;
        if ((cls & 0x10u) != 0)
            speed = D <= 106.68f ? 0.0f : (D <= 243.84f ? 0.6f : 1.0f);
        else
            speed = ClassSpeed(r, D, 76.2f, 243.84f);
        if (Ref_StepTowards(&spot, r, speed, nullptr)) d[IS_ARRIVED] = 1;
        if (d[IS_ARRIVED] == 0 && !(late && Holds(r))) return 0;
    }
    if (beside) {
        StopStick(r);
        TurnTo(r, AngleTo(Pos(r), Pos(inbounder)));
    } else if (d[IS_ARRIVED] != 0) {
        FaceAtStick(r, d[IS_FACING]);
    }
    if (Holds(r)) {
        Inbound_SetBehaviourMark();
        if (Game_GetState()->inboundState >= 1 && Game_GetState()->inboundState <= 2 && inbounder != nullptr &&
            (Ref_MayHandBallIn(d, r) || (late && Bhv_InbounderArrived(inbounder)))) {
            GameDirector_QueueEvent(kInboundWhistleEvent);
            Bhv_PushHandGameBallTo(r, inbounder);
            return BHV_RESULT_RERUN;
        }
    } else if (COURT_ACTOR* h = BallHolder(); h != nullptr && h != inbounder && h != r &&
                                              (h->kind == ACTOR_KIND_PLAYER || h->kind == ACTOR_KIND_REFEREE) && !Bhv_IsHandingBall(h)) {
        // Whoever else has the dead ball, a player or another referee who took it, gives it to him.
        Bhv_PushHandGameBallTo(h, r);
    }
    return 0;
}

int32_t Ref_SignalUpdate(COURT_ACTOR* r, int32_t* d)
{
    StopStick(r);
    const float since = Gameplay_GetTime() - F(d, SG_START);
    if (d[SG_TWO_PART] != 0 && since < 2.0f) {
        if (BallState() == BALL_STATE_MADE) d[SG_CODE] = d[SG_SECOND];
        else if (BallState() != BALL_STATE_REBOUND) return 0;
    }
    ReleaseLock(r);
    const VECTOR4 at = V(d, SG_BALL);
    Ref_StartSignalMove(r, d[SG_CODE], &at);
    const uint32_t kind = MoveKind(r);
    if (kind == kKindSignalA || kind == kKindSignalB || since > 1.0f) return BHV_RESULT_POP;
    return 0;
}
