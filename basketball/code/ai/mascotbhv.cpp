/*
 * Runs the mascots and the kind-9 actors as small states on each actor's behaviour stack. The
 * frame pushed last runs first, so a plan is pushed backwards: the routine at the bottom, then the
 * turn to the court, then the walks that come before it. Responses clear the stack and lay such a
 * plan. Once its walks have ended the routine is on top again and draws for the next show.
 * g_nextPerformance is shared by the mascots, so one mascot's show delays the others';
 * Mascot_InitBehaviours sets it at the start.
 */
#include "basketball/code/ai/mascotbhv.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/actormotion.h"

#include <cstring>

#include "basketball/code/ai/ceremony_local.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/stations.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/stepmove.h"
#include "basketball/code/ai/stoppage.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/prop.h"
#include "common/code/arena/stadium.h"

using namespace ceremony;

namespace {

constexpr int32_t kFacingTolerance = 1093;  // 6 degrees
constexpr uint32_t kKindStepTurn = 0x3B;
constexpr uint32_t kTurnButton = 0x40;
constexpr float kBaselineZ = 1432.56f;

// Game time before which the routine starts no tour and, outside a timeout, no performance in
// place. Each show moves it 20 s on.
float g_nextPerformance;

// Word indices into a frame's data. Names of different states may share an index because each
// frame belongs to one state. WALK_TARGET fills words 4 to 7, and the speeds and times are floats
// read through F.
enum : int32_t {
    TURN_ANGLE = 0,
    TURN_COURT = 1,
    WALK_TARGET = 4,
    WALK_SPEED = 10,
    WALK_WIDE = 14,
    WALK_ONCOURT = 15,
    WALK_TURNFIRST = 17,
    WALK_FACING = 18,
    WALK_STEP = 19,
    PERF_STATE = 0,
    PERF_CODE = 1,
    ROUT_NEXT = 0,
    ROUT_SIDE = 2,
    S9_TIMER = 0,
    S9_END = 9,
};

bool ModelWord4Bit0(const COURT_ACTOR* a) { return a != nullptr && a->instance != nullptr && (a->instance->flags & 1u) != 0; }
uint32_t ModelWord0(const COURT_ACTOR* a) { return a != nullptr && a->instance != nullptr ? a->instance->clipAttribute : 0u; }

void PushTurnCourt(COURT_ACTOR* a)
{
    BHV_FRAME* f = Bhv_Push(a, &Mascot_Turn);
    f->data[TURN_ANGLE] = 0;
    f->data[TURN_COURT] = 1;
}

void PushTurnTo(COURT_ACTOR* a, int32_t angle)
{
    BHV_FRAME* f = Bhv_Push(a, &Mascot_Turn);
    f->data[TURN_ANGLE] = angle;
    f->data[TURN_COURT] = 0;
}

BHV_FRAME* PushWalk(COURT_ACTOR* a, const VECTOR4& p, float speed)
{
    BHV_FRAME* f = Bhv_Push(a, &Mascot_Walk);
    V(f->data, WALK_TARGET) = VECTOR4{p.x, 0.0f, p.z, 1.0f};
    F(f->data, WALK_SPEED) = speed;
    return f;
}

// Returns 3 once within 6 degrees of the wanted angle. A turn to the court picks its angle anew
// each update: behind a baseline it is straight toward z = 0, elsewhere it is his present facing,
// so the turn ends at once.
int32_t TurnUpdate(COURT_ACTOR* a, int32_t* d)
{
    const VECTOR4 me = Pos(a);
    int32_t c = d[TURN_ANGLE];
    if (d[TURN_COURT] != 0) {
        if (std::fabs(me.z) > kBaselineZ) {
            const VECTOR4 front{me.x, 0.0f, 0.0f, 1.0f};
            c = AngleTo(me, front);
        } else {
            c = Facing(a);
        }
    }
    if (!ModelWord4Bit0(a)) Mvs_StartStepToPoint(a, &me, c);
    if (AbsGap(c, Facing(a)) < kFacingTolerance) return 3;
    SetButtons(a, kTurnButton);
    Stick(a, c, 1.0f);
    return 0;
}

int32_t WalkUpdate(COURT_ACTOR* a, int32_t* d)
{
    const VECTOR4 target = V(d, WALK_TARGET);
    const VECTOR4 me = Pos(a);
    const float dist = DistXZ(me, target);
    if (d[WALK_TURNFIRST] != 0) {
        // Cleared before the push, or the walk would push another turn each time it came back on
        // top.
        d[WALK_TURNFIRST] = 0;
        if (dist > 45.72f) {
            PushTurnTo(a, AngleTo(me, target));
            return 0;
        }
    }
    float s = F(d, WALK_SPEED);
    // A timeout keeps the asked speed. Otherwise the court test comes first and raises it to at
    // least 1, and off the court the last 457.2 cm are slowed: asked for 1.0 at 400 cm, he goes at
    // 0.5.
    if (Phase() != PHASE_TIMEOUT) {
        if (Play_IsOnCourt(&me, -304.8f) != 0) {
            s = s > 1.0f ? s : 1.0f;
        } else if (dist < 457.2f) {
            s = s < 0.5f ? s : 0.5f;
        }
    }
    const float radius = d[WALK_WIDE] != 0 ? 304.8f : 24.384f;
    if (dist > 304.8f) {
        const bool offFar = d[WALK_ONCOURT] != 0 && dist > 609.6f && Play_IsOnCourt(&me, 0.0f) == 0;
        const bool wideOn = d[WALK_WIDE] != 0 && Play_IsOnCourt(&me, 182.88f) != 0;
        if ((offFar || wideOn) && !ModelWord4Bit0(a)) PostAction(a, 132);
    } else if (d[WALK_STEP] != 0 && dist > 30.48f) {
        Mvs_StartStepToPoint(a, &target, d[WALK_FACING]);
    }
    if (Bhv_SteerToPoint(a, &target, s, radius, 1) == BHV_STEER_ARRIVED) return 3;
    BHV_STACK* stack = a->behaviours;
    // One gesture per actor in 5 s; the time is stored only when a gesture really started, so a
    // refused one is tried again on the next update.
    if (stack != nullptr && Gameplay_GetTime() - stack->gestureTime > 5.0f && Stoppage_WasRecent() != 0) {
        ReleaseLock(a);
        if (Emo_StartGestureToward(a, &target, 0) != 0) stack->gestureTime = Gameplay_GetTime();
    }
    return 0;
}

int32_t PerformUpdate(COURT_ACTOR* a, int32_t* d)
{
    StopStick(a);
    if (MoveKind(a) == kKindStepTurn || ModelWord4Bit0(a)) return 0;
    // -1 marks the action as posted. The frame then stays while the move is locked, and ends on
    // the next update if the action never took hold.
    if (d[PERF_STATE] == -1) return MoveLocked(a) ? 0 : 3;
    d[PERF_STATE] = -1;
    PostAction(a, d[PERF_CODE]);
    return 0;
}

void PushPerform(COURT_ACTOR* a, int32_t code)
{
    // A performance already on top is replaced, so repeated calls don't queue several in a row.
    if (OnTop(a, &Mascot_Perform)) Bhv_Pop(a);
    BHV_FRAME* f = Bhv_Push(a, &Mascot_Perform);
    f->data[PERF_STATE] = 0;
    f->data[PERF_CODE] = code;
}

void GoToStation(COURT_ACTOR* a)
{
    PushTurnCourt(a);
    VECTOR4 spot;
    ANGLE16 facing = 0;
    Actor_GetStationSpot(a, &spot, &facing, 0);
    if (DistXZ(Pos(a), spot) > 91.44f) {
        BHV_FRAME* f = PushWalk(a, spot, 1.0f);
        f->data[WALK_FACING] = facing;
        f->data[WALK_STEP] = 1;
    }
}

void GoToLastObject(COURT_ACTOR* a)
{
    PushTurnCourt(a);
    VECTOR4 last;
    if (Mascot_GetObjectSpot(Stadium_GetZoneCount() - 1, &last) != 0 && DistXZ(Pos(a), last) > 91.44f) {
        BHV_FRAME* f = PushWalk(a, last, 1.0f);
        f->data[WALK_TURNFIRST] = 1;
        f->data[WALK_ONCOURT] = 1;
    }
}

bool AnyZonePoints()
{
    VECTOR4 p;
    for (int32_t i = 0; i < Stadium_GetZoneCount(); ++i)
        if (Mascot_GetObjectSpot(i, &p) != 0) return true;
    return false;
}

void RunAll(int32_t n)
{
    for (COURT_ACTOR* m = Actor_GetMascotList(); m != nullptr; m = Actor_NextInKindList(m)) Mascot_Respond(m, n);
}

int32_t RoutineUpdate(COURT_ACTOR* a, int32_t* d)
{
    const VECTOR4 me = Pos(a);
    // If play goes live while he is on the court, the whole plan is dropped for a fresh one at the
    // station.
    if (Phase() == PHASE_LIVE && Play_IsOnCourt(&me, 0.0f) != 0) {
        Mascot_Respond(a, 1);
        return 0;
    }
    StopStick(a);
    const bool timeout = Phase() == PHASE_TIMEOUT;
    if (!timeout && !(Gameplay_GetTime() > F(d, ROUT_NEXT))) return 0;
    F(d, ROUT_NEXT) = Gameplay_GetTime() + 10.0f + 5.0f * Uniform();
    // Copied out because RunAll below restarts the listed mascots' stacks, and with them the frame
    // d points into.
    const int32_t side = d[ROUT_SIDE];
    const bool due = Gameplay_GetTime() > g_nextPerformance;
    if (AnyZonePoints() && due) {
        bool go = true;
        if (!timeout) {
            const float clock = Game_GetGameClock();
            const int32_t period = Game_GetPeriod();
            // Outside a timeout, on side 0 with 200 s left in period 3, a due mascot tours with
            // chance 0.25 and otherwise performs in place with 0.8, so 0.75 * 0.8 = 0.6. In period
            // 4 side 0 never tours, while side 1 always may.
            if (side == 0)
                go = clock > 120.0f && Rand_Chance(0.25f) && period >= 1 && period <= 3;
            else
                go = clock < 60.0f || Rand_Chance(0.5f) || period >= 4;
        }
        if (go) {
            if (side != 0) {
                // A tour changes the side for all mascots: RunAll lays the new routines first,
                // since it clears the stacks, and only then is this mascot's tour put on top.
                RunAll(1);
                if (Mascot_IsAtObjectSide(a) != 0) Mascot_TourFromStation(a);
            } else {
                RunAll(4);
                if (Mascot_IsAtObjectSide(a) == 0) Mascot_TourToLastObject(a);
            }
            g_nextPerformance = Gameplay_GetTime() + 20.0f;
            return 0;
        }
        if (!timeout && !Rand_Chance(0.8f)) return 0;
    } else if (!timeout && (!due || !Rand_Chance(0.8f))) {
        // A performance in place waits for its time as a tour does: none in the first minute,
        // none within 20 s of the last.
        return 0;
    }
    // Pushed before the walk and the turn, so he performs after he has arrived and faces the
    // court.
    PushPerform(a, 130);
    if (side != 0)
        GoToLastObject(a);
    else
        GoToStation(a);
    g_nextPerformance = Gameplay_GetTime() + 20.0f;
    return 0;
}

void PushRoutine(COURT_ACTOR* a, int32_t side)
{
    Bhv_ClearAll(a);
    BHV_FRAME* f = Bhv_Push(a, &Mascot_Routine);
    F(f->data, ROUT_NEXT) = Gameplay_GetTime() + 3.0f + 5.0f * Uniform();
    f->data[ROUT_SIDE] = side;
}

int32_t Mascot_RestartAtStation(COURT_ACTOR* a)
{
    PushRoutine(a, 0);
    GoToStation(a);
    return 0;
}
int32_t Mascot_RestartAtLastObject(COURT_ACTOR* a)
{
    PushRoutine(a, 1);
    GoToLastObject(a);
    return 0;
}
int32_t Mascot_StationAndTour(COURT_ACTOR* a)
{
    Mascot_RestartAtStation(a);
    const VECTOR4 me = Pos(a);
    if (Play_IsOnCourt(&me, 0.0f) != 0) {
        VECTOR4 station;
        Actor_GetStationSpot(a, &station, nullptr, 0);
        // Lies above the station walk, so he leaves the court at the baseline on the station's
        // side before going on to his place.
        PushWalk(a, VECTOR4{Sign(station.x) * 152.4f, 0.0f, Sign(station.z) * kBaselineZ, 1.0f}, 1.0f);
    }
    if (Mascot_IsAtObjectSide(a) != 0) Mascot_TourFromStation(a);
    return 0;
}
int32_t Mascot_PerformAndWalk(COURT_ACTOR* a)
{
    const bool atSide = Mascot_IsAtObjectSide(a) != 0;
    if (atSide)
        Mascot_RestartAtLastObject(a);
    else
        Mascot_RestartAtStation(a);
    // The restart has already laid a walk. This puts a second walk and turn above the performance,
    // so that he doesn't perform on the way.
    if ((ModelWord0(a) & 0x10u) != 0) {
        PushPerform(a, 130);
        if (atSide)
            GoToLastObject(a);
        else
            GoToStation(a);
    }
    return 0;
}

typedef int32_t (*RESPONSE_FN)(COURT_ACTOR* a);
// Indexed by response number; 0 is empty and Mascot_Respond turns it away.
constexpr RESPONSE_FN kMascotResponses[MASCOT_RESPONSES] = {nullptr, Mascot_RestartAtStation, Mascot_StationAndTour, Mascot_PerformAndWalk, Mascot_RestartAtLastObject};
static_assert(sizeof(kMascotResponses) / sizeof(kMascotResponses[0]) == MASCOT_RESPONSES);

// ---- Kind 9 ----

int32_t Side9IdleUpdate(COURT_ACTOR* a, int32_t* d)
{
    StopStick(a);
    if (Gameplay_GetTime() > F(d, S9_TIMER)) F(d, S9_TIMER) = Gameplay_GetTime() + 5.0f + 5.0f * Uniform();
    return 0;
}

int32_t Side9WaitUpdate(COURT_ACTOR*, int32_t* d) { return Gameplay_GetTime() > F(d, S9_END) ? 1 : 0; }

int32_t Side9PerformUpdate(COURT_ACTOR* a, int32_t*)
{
    StopStick(a);
    // Posted again on every update until the move lock shows that it took.
    PostAction(a, 138);
    return MoveLocked(a) ? 3 : 0;
}

int32_t Side9IdleResponse(COURT_ACTOR* a)
{
    Bhv_ClearAll(a);
    BHV_FRAME* f = Bhv_Push(a, &Side9_Idle);
    F(f->data, S9_TIMER) = Gameplay_GetTime() + Range(10.0f, 15.0f);
    return 0;
}

int32_t Side9_IdleOrPerform(COURT_ACTOR* a)
{
    // The idle frame stays at the bottom. In 7 cases of 10 a performance goes above it and a wait
    // of 1 to 3 s above that, which keeps the actors from starting together.
    Side9IdleResponse(a);
    if (Rand_Chance(0.7f)) {
        Bhv_Push(a, &Side9_Perform);
        BHV_FRAME* w = Bhv_Push(a, &Side9_Wait);
        F(w->data, S9_END) = Gameplay_GetTime() + 1.0f + 2.0f * Uniform();
    }
    return 0;
}

constexpr RESPONSE_FN kSide9Responses[SIDE9_RESPONSES] = {Side9IdleResponse, Side9_IdleOrPerform};
static_assert(sizeof(kSide9Responses) / sizeof(kSide9Responses[0]) == SIDE9_RESPONSES);

}  // namespace

const BHV_STATE Mascot_Turn = {TurnUpdate, nullptr, 0, &Mascot_Turn};
const BHV_STATE Mascot_Walk = {WalkUpdate, nullptr, 0, &Mascot_Walk};
const BHV_STATE Mascot_Perform = {PerformUpdate, nullptr, 0, &Mascot_Perform};
const BHV_STATE Mascot_Routine = {RoutineUpdate, nullptr, 0, &Mascot_Routine};
const BHV_STATE Side9_Idle = {Side9IdleUpdate, nullptr, 0, &Side9_Idle};
const BHV_STATE Side9_Wait = {Side9WaitUpdate, nullptr, 0, &Side9_Wait};
const BHV_STATE Side9_Perform = {Side9PerformUpdate, nullptr, 0, &Side9_Perform};

int32_t Mascot_Respond(COURT_ACTOR* mascot, int32_t n)
{
    if (mascot == nullptr || n < 0 || n >= MASCOT_RESPONSES || kMascotResponses[n] == nullptr) return 0;
    return kMascotResponses[n](mascot);
}

void Mascot_RunResponse(int32_t n) { RunAll(n); }

void Mascot_InitBehaviours()
{
    g_nextPerformance = Gameplay_GetTime() + 60.0f;
    RunAll(1);
}

float Mascot_GetNextPerformanceTime() { return g_nextPerformance; }

int32_t Mascot_GetObjectSpot(int32_t index, VECTOR4* out)
{
    if (index < 0 || index >= Stadium_GetZoneCount()) return 0;
    VECTOR4 p;
    if (Stadium_GetZonePoint(index, &p) == 0) return 0;
    // The last two points are drawn 60.96 cm toward the middle: x = 800 becomes 739.04, and -800
    // becomes -739.04. The last also has its z set to 716.28 on its own side.
    if (index >= Stadium_GetZoneCount() - 2) p.x += p.x > 0.0f ? -60.96f : 60.96f;
    if (index == Stadium_GetZoneCount() - 1) p.z = Sign(p.z) * 716.28f;
    p.y = 0.0f;
    p.w = 1.0f;
    if (out != nullptr) *out = p;
    return 1;
}

int32_t Mascot_IsAtObjectSide(COURT_ACTOR* mascot)
{
    VECTOR4 first, last;
    // With no zones the last index is -1, which the spot lookup rejects, so the answer is 0. Only
    // x counts, with 182.88 cm of slack: for a last point at x = 800 he is there from 617.12 on.
    if (Mascot_GetObjectSpot(0, &first) == 0 || Mascot_GetObjectSpot(Stadium_GetZoneCount() - 1, &last) == 0) return 0;
    const float x = Pos(mascot).x;
    return (last.x > 0.0f ? x >= last.x - 182.88f : x <= last.x + 182.88f) ? 1 : 0;
}

void Mascot_StartFaceCourt(COURT_ACTOR* mascot)
{
    if (mascot != nullptr) PushTurnCourt(mascot);
}

void Mascot_StartWalkFull(COURT_ACTOR* mascot, const VECTOR4* point, float speed, int32_t wideArrival, int32_t onCourtCheck, int32_t turnFirst)
{
    if (mascot == nullptr || point == nullptr) return;
    BHV_FRAME* f = PushWalk(mascot, *point, speed);
    f->data[WALK_WIDE] = wideArrival;
    f->data[WALK_ONCOURT] = onCourtCheck;
    f->data[WALK_TURNFIRST] = turnFirst;
    // With the step off, the facing word left unset here is never read.
    f->data[WALK_STEP] = 0;
}

void Mascot_TourFromStation(COURT_ACTOR* mascot)
{
    if (mascot == nullptr) return;
    GoToStation(mascot);
    // Pushed in rising order and so walked in falling order: the last point first, point 0 last,
    // then the station.
    for (int32_t i = 0; i < Stadium_GetZoneCount(); ++i) {
        VECTOR4 p;
        if (Mascot_GetObjectSpot(i, &p) == 0) continue;
        BHV_FRAME* f = PushWalk(mascot, p, 1.0f);
        f->data[WALK_TURNFIRST] = i > 2 ? 1 : 0;
    }
}

void Mascot_TourToLastObject(COURT_ACTOR* mascot)
{
    if (mascot == nullptr) return;
    VECTOR4 last;
    if (Mascot_GetObjectSpot(Stadium_GetZoneCount() - 1, &last) != 0) {
        last.z *= 0.5f;
        Mascot_StartWalkFull(mascot, &last, 1.0f, 0, 1, 1);
    }
    // The reverse of the tour from the station: point 0 is pushed last and walked first, and the
    // walk to the last point, at half its z, lies beneath.
    for (int32_t i = Stadium_GetZoneCount() - 2; i >= 0; --i) {
        VECTOR4 p;
        if (Mascot_GetObjectSpot(i, &p) != 0) PushWalk(mascot, p, 1.0f);
    }
}

int32_t Side9_Respond(COURT_ACTOR* actor, int32_t n)
{
    if (actor == nullptr || n < 0 || n >= SIDE9_RESPONSES) return 0;
    return kSide9Responses[n](actor);
}

void Side9_RunResponse(int32_t n)
{
    // n counts from 1 here, so 1 is the idle response and 0 is rejected as -1.
    for (COURT_ACTOR* a = Actor_GetMopBoyList(); a != nullptr; a = Actor_NextInKindList(a)) Side9_Respond(a, n - 1);
}

void Side9_Init()
{
    PROP_RECORD* free = Prop_GetPool();
    for (COURT_ACTOR* a = Actor_GetMopBoyList(); a != nullptr; a = Actor_NextInKindList(a)) {
        Side9_Respond(a, 0);
        while (free != nullptr && free->carrier != nullptr) free = free->next;
        // With the props used up the loop still goes on, since the remaining actors need their
        // idle state. The pool pointer only moves forward, so no prop is given twice.
        if (free == nullptr) continue;
        Prop_AttachTo(free, a);
        free = free->next;
    }
}
