/*
 * Gives computer players their parts in the drills and the knockout game as states on a behaviour
 * stack. A starter pushes a state and fills its frame words; the state's update then reads the
 * ball, its holder and those words, and steers the player or posts an action. Spots, deadlines,
 * balls and partners live in the frame between updates, so most starters leave a running role's
 * words alone. Knockout roles also share the ball marks on the players, which a rebounder sets on
 * the receiver before he passes. Practice kinds are mapped to these roles and noted by player
 * slot.
 */
#include "basketball/code/ai/drillroles.h"
#include "basketball/code/gametimer.h"

#include <cfloat>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/ceremony_local.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/crash.h"
#include "basketball/code/ai/dribbleseq.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/guardman.h"
#include "basketball/code/ai/guardspot.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/postup.h"
#include "basketball/code/ai/rebound.h"
#include "basketball/code/ai/setpiece.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/warmupbhv.h"
#include "basketball/code/violations.h"
#include "basketball/code/ai/drillchal.h"
#include "basketball/code/ai/drillgames.h"

using namespace ceremony;

namespace {

constexpr float kBasketZ = 1272.54f;
constexpr float kUnset = 0.0f;  // a role timer of 0 is unarmed
constexpr uint32_t kControlInputDrill = 0x800;
constexpr uint64_t kMoveFlagWaiting = 0x40000;
constexpr uint32_t kControlWordRebound = 0x100;  // bit 8

// Word indices into a frame's data, grouped by role, so equal numbers in different groups do not
// clash. A VECTOR4 fills four words: HOME takes 0 to 3, CURRENT 4 to 7, and TIMER follows at 8.
// The shadow's start point takes 0 to 3 in the same way.
enum : int32_t {
    HOME = 0,
    CURRENT = 4,
    TIMER = 8,
    STAND_POINT = 4,
    KO_BALL = 0,
    KO_GIVE_TO = 1,
    KO_SAVED = 2,
    KO_RELEASE = 3,
    SH_START = 0,
    SH_FIRST = 9,
    SH_DEFENCE = 10,
    SC_BALL = 0,
    SC_FIRST = 1,
    SC_FEW = 2,
};

constexpr uint32_t Bit(int32_t s) { return 1u << s; }
constexpr uint32_t kChaseStates = Bit(BALL_STATE_NEW) | Bit(BALL_STATE_CONTACT) | Bit(BALL_STATE_LOOSE);
constexpr VECTOR4 kKnockoutBasket{0.0f, 0.0f, kBasketZ, 1.0f};
// Depths from the front of the line to the back. The first spot is 693.42 cm short of the basket
// at 1272.54, and later places lie further from it.
constexpr float kLineSpots[KNOCKOUT_LINE_SPOTS] = {579.12f, 426.72f, 304.8f, 152.4f, 30.48f};

// The range test must come before the shift, since shifting a 32-bit value by a negative count or
// by 32 and more is undefined.
bool InState(uint32_t mask) { return BallState() >= 0 && BallState() < 32 && (mask & Bit(BallState())) != 0; }
bool Loose() { return InState(kChaseStates); }
bool ShotInAir() { return BallState() == BALL_STATE_SHOT || BallState() == BALL_STATE_REBOUND; }

float Rearm() { return 1.0f + 1.5f * Uniform(); }

BALL_RECORD* Ball(const int32_t* d, int32_t i) { return reinterpret_cast<BALL_RECORD*>(static_cast<intptr_t>(d[i])); }
COURT_ACTOR* Actor(const int32_t* d, int32_t i) { return reinterpret_cast<COURT_ACTOR*>(static_cast<intptr_t>(d[i])); }
int32_t Word(const void* p) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(p)); }

// Gives 0 for a null ball or an index outside 0 to 24, so setting or clearing the result then
// changes no mark. Index 3 gives 0x8. The 25 bits match the 0x1FFFFFF mask used on ballMask.
uint32_t BallBit(const BALL_RECORD* b)
{
    const int32_t i = b != nullptr ? Ball_GetIndex(b) : -1;
    return i >= 0 && i < 25 ? 1u << i : 0u;
}

// The depth takes the sign of the team's direction: with -1 the basket lies at z -1272.54.
VECTOR4 AttackedBasket(const COURT_ACTOR* a) { return VECTOR4{0.0f, 0.0f, kBasketZ * static_cast<float>(TeamDirection(a->team)), 1.0f}; }

// Returns the frame already on the stack with fresh false, or a new one with fresh true. A caller
// that fills words whenever the result is not null would wipe the timer and spots of a role in
// progress, so fresh has to be tested as well.
BHV_FRAME* PushOnce(COURT_ACTOR* a, const BHV_STATE* s, bool* fresh)
{
    *fresh = false;
    if (a == nullptr || Bhv_GetStack(a) == nullptr) return nullptr;
    if (BHV_FRAME* f = FrameOn(a, s)) return f;
    *fresh = true;
    return Bhv_Push(a, s);
}

// Falls off linearly from 1 at a to 0 at b.
float Falling(float v, float a, float b) { return v <= a ? 1.0f : v >= b ? 0.0f : (b - v) / (b - a); }

// The teammate with the best mean of the angle off the passer's facing and the distance curves.
COURT_ACTOR* BestPassTarget(COURT_ACTOR* passer)
{
    // Starting from 0 with a strict comparison means a teammate at 120 degrees or more and 1500 cm
    // or more is not chosen, and the result can be null. On a tie the earlier one in the list
    // stays.
    COURT_ACTOR* best = nullptr;
    float bestValue = 0.0f;
    for (COURT_ACTOR* m = passer->team != nullptr ? passer->team->onCourt : nullptr; m != nullptr; m = Actor_NextSameSide(m)) {
        if (m == passer || (m->flags & 0x3u) != 0) continue;
        // Angles are 16-bit turns, 32768 units to 180 degrees, so a gap of 8192 becomes 45
        // degrees.
        const float angle = static_cast<float>(AbsGap(AngleTo(Pos(passer), Pos(m)), Facing(passer))) * (180.0f / 32768.0f);
        // A teammate 60 degrees off the facing and 900 cm away scores 0.5 on both curves, 0.5 in
        // all. One straight ahead at 1500 cm scores 1 and 0, which is also 0.5.
        const float v = 0.5f * (Falling(angle, 0.0f, 120.0f) + Falling(DistXZ(Pos(passer), Pos(m)), 300.0f, 1500.0f));
        if (v > bestValue) {
            bestValue = v;
            best = m;
        }
    }
    return best;
}

// ---- two-point states share their frame words: home and current spot at the push ----
void PushWithSpots(COURT_ACTOR* a, const BHV_STATE* s, bool arm)
{
    bool fresh = false;
    BHV_FRAME* f = PushOnce(a, s, &fresh);
    if (f == nullptr || !fresh) return;
    V(f->data, HOME) = Pos(a);
    V(f->data, CURRENT) = Pos(a);
    // Drill_ArmTimer writes only to a word holding 0, so the word is cleared before it is armed.
    F(f->data, TIMER) = kUnset;
    if (arm) Drill_ArmTimer(&f->data[TIMER], Rearm());
}

// For roles that need a timer but no spots; words 0 to 7 of the frame are not written here.
void PushTimed(COURT_ACTOR* a, const BHV_STATE* s, bool arm)
{
    bool fresh = false;
    BHV_FRAME* f = PushOnce(a, s, &fresh);
    if (f == nullptr || !fresh) return;
    F(f->data, TIMER) = kUnset;
    if (arm) Drill_ArmTimer(&f->data[TIMER], Rearm());
}

}  // namespace

// Leaving an armed word alone lets an update call this every time without pushing the deadline
// back. Armed at game time 40 with t 1.5, the word holds 41.5, and a call at 41 changes nothing.
void Drill_ArmTimer(int32_t* timerWord, float t)
{
    if (timerWord != nullptr && F(timerWord, 0) == kUnset) F(timerWord, 0) = Gameplay_GetTime() + t;
}

// Only reads the word. A passed timer stays passed until the caller clears it, so callers clear it
// after acting or they would act again on the next update.
int32_t Drill_TimerPassed(const int32_t* timerWord)
{
    if (timerWord == nullptr) return 0;
    const float t = *reinterpret_cast<const float*>(timerWord);
    return t != kUnset && Gameplay_GetTime() >= t ? 1 : 0;
}

VECTOR4 Knockout_GetLineSpot(int32_t position)
{
    // Place 7 uses index 4, the spot at 30.48, and a negative place uses the front spot at 579.12.
    const int32_t i = position < 0 ? 0 : position >= KNOCKOUT_LINE_SPOTS ? KNOCKOUT_LINE_SPOTS - 1 : position;
    return VECTOR4{0.0f, 0.0f, kLineSpots[i], 1.0f};
}

// Three cases: chase a loose ball, move between spots while another player holds it, or wait and
// pass while holding it himself. The timer is cleared whenever the ball is loose or has no holder,
// so the wait before a pass starts anew after the catch.
int32_t Drill_MoverUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (Loose()) {
        F(d, TIMER) = kUnset;
        Bhv_ChaseGameBall(a, CHASE_IF_NEARER);
        return 0;
    }
    COURT_ACTOR* holder = BallHolder();
    if (holder == nullptr) {
        F(d, TIMER) = kUnset;
        return 0;
    }
    if (holder != a) {
        const VECTOR4 to = V(d, CURRENT);
        // A new spot is picked only on the result 3; until then the current one is kept, so he
        // does not change his mind on the way.
        if (Bhv_SteerToPoint(a, &to, 1.0f, 0.0f, 1) != 3) return 0;
        // About three times in ten he returns to where the role began, which keeps the random
        // moves from carrying him off for good.
        if (Uniform() < 0.3f) {
            V(d, CURRENT) = V(d, HOME);
            return 0;
        }
        const VECTOR4 me = Pos(a), hp = Pos(holder);
        const float lx = hp.x - me.x, lz = hp.z - me.z;
        const float len = std::sqrt(lx * lx + lz * lz);
        // Scales the vector to the holder to 609.6 cm. The new spot is a random step of up to that
        // length, to either side, at right angles to the line to the holder. With the holder 1000
        // cm away along z, reach is 0.6096; a draw of 0.75 gives e 0.3048 and moves x by -304.8.
        // Standing on the holder's own point gives reach 0 and so no step.
        const float reach = len > 0.0f ? 609.6f / len : 0.0f;
        const float e = (2.0f * Uniform() - 1.0f) * reach;
        const float dir = static_cast<float>(TeamDirection(a->team));
        // Multiplying by the direction lets one range serve both ends of the court, and the second
        // multiplication turns the result back. With direction -1 a z of -400 becomes 400, is
        // raised to 548.64 and ends as -548.64.
        float z = (me.z + e * lx) * dir;
        z = Math_ClampFloat(z, 548.64f, 1371.6f);
        V(d, CURRENT) = VECTOR4{Math_ClampFloat(me.x - e * lz, -701.04f, 701.04f), 0.0f, z * dir, 1.0f};
        return 0;
    }
    COURT_ACTOR* target = BestPassTarget(a);
    if (target == nullptr) return 0;
    // Armed only once there is someone to pass to. Later updates leave the deadline alone, and he
    // stands still until it passes.
    Drill_ArmTimer(&d[TIMER], Rearm());
    StopStick(a);
    if (Drill_TimerPassed(&d[TIMER]) != 0) {
        Bhv_PostPassAction(a, target, 0);
        F(d, TIMER) = kUnset;
    }
    return 0;
}

// Chases a loose ball, answers a pass in flight with an action, and otherwise keeps to the point
// halfway between the away team's players 1 and 2. The midpoint is taken anew on each such update,
// so he slides as they move. If either is not found he stands still.
int32_t Drill_MiddleDefenderUpdate(COURT_ACTOR* a, int32_t*)
{
    if (Loose()) {
        ClearButtons(a, 0x40u);
        Bhv_ChaseGameBall(a, CHASE_IF_NEARER);
        return 0;
    }
    if (BallState() == BALL_STATE_PASSED) {
        ClearButtons(a, 0x40u);
        PostAction(a, 96);
        return 0;
    }
    if (a->moveState != nullptr) a->moveState->idlePhase = 1;
    COURT_ACTOR* first = TeamAI_FindPlayerById(TeamAI_GetAwayRecord(), 1);
    COURT_ACTOR* second = TeamAI_FindPlayerById(TeamAI_GetAwayRecord(), 2);
    if (first == nullptr || second == nullptr) {
        StopStick(a);
        return 0;
    }
    const VECTOR4 p = Pos(first), q = Pos(second);
    const VECTOR4 mid{(p.x + q.x) * 0.5f, 0.0f, (p.z + q.z) * 0.5f, 1.0f};
    Bhv_SteerToPoint(a, &mid, 1.0f, 0.0f, 1);
    return 0;
}

// The timer runs from the push or from the last pass, not from the catch. If it has already passed
// when the ball arrives, he passes on the first update that finds a target; after a pass at least
// a second goes by before the next.
int32_t Drill_PasserUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (!Holds(a)) return 0;
    const bool challenge = DrillChal_IsActive() != 0;
    COURT_ACTOR* target = challenge ? BestPassTarget(a) : TeamAI_FindPlayerById(a->team, 2);
    if (target == nullptr) return 0;
    StopStick(a);
    if (Drill_TimerPassed(&d[TIMER]) == 0) return 0;
    if (challenge) {
        COURT_ACTOR* guard = Ctrl_FindNearestOpponent(target, nullptr, 0);
        // True when the opponent nearest the receiver is closer to the passer than the receiver
        // is. With the receiver 900 cm away and that opponent 750, the action is posted by code
        // and the receiver named through iconSlot; with no opponent found the ordinary pass is
        // used.
        const bool far = guard != nullptr && DistXZ(Pos(a), Pos(target)) > DistXZ(Pos(a), Pos(guard));
        if (far) {
            PostAction(a, 4);
            if (CONTROL_RECORD* c = Control(a)) c->iconSlot = Actor_GetTeamNumber(target);
        } else {
            Bhv_PostPassAction(a, target, 0);
        }
    } else {
        Bhv_PostPassAction(a, target, 0);
    }
    F(d, TIMER) = kUnset;
    Drill_ArmTimer(&d[TIMER], Rearm());
    return 0;
}

// The timer is armed again even when a shot state was already there and nothing new was started,
// so attempts stay at least a second apart.
int32_t Drill_DriverUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (!Holds(a) || Drill_TimerPassed(&d[TIMER]) == 0) return 0;
    if (Bhv_HasShotState(a) == 0 && Bhv_StartShot(a, 1, 1.0f) != 0) Bhv_StartDribbleSequence(a, 0);
    F(d, TIMER) = kUnset;
    Drill_ArmTimer(&d[TIMER], Rearm());
    return 0;
}

// Uses no frame words. Once the ball is neither loose nor a shot in the air he stands still, also
// when he has it himself.
int32_t Drill_BoxOutUpdate(COURT_ACTOR* a, int32_t*)
{
    if (Loose()) {
        Bhv_ChaseGameBall(a, CHASE_IF_NEARER);
    } else if (ShotInAir()) {
        Bhv_StartBoxOut(a);
    } else {
        StopStick(a);
    }
    return 0;
}

// Clears the timer without arming it again, so under the plain shooter role one push posts one
// shot. Drill_ShooterRebounderUpdate arms it before calling here and so can shoot again and again.
int32_t Drill_ShooterUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (Holds(a) && Drill_TimerPassed(&d[TIMER]) != 0) {
        PostAction(a, HOLDER_CODE_SHOOT);
        F(d, TIMER) = kUnset;
    }
    return 0;
}

int32_t Drill_ShooterRebounderUpdate(COURT_ACTOR* a, int32_t* d)
{
    if (Holds(a)) {
        // Arming on every update while he holds the ball is harmless, because only a cleared timer
        // takes the new value. After the first shot, the wait therefore counts from the next
        // catch.
        Drill_ArmTimer(&d[TIMER], Rearm());
        return Drill_ShooterUpdate(a, d);
    }
    if (Loose()) {
        Bhv_ChaseGameBall(a, CHASE_TAKE_OVER);
    } else if (ShotInAir()) {
        Bhv_StartCrashBoards(a, 0, 1, 0);
    } else {
        StopStick(a);
    }
    return 0;
}

// Leaves a running post sequence alone, as starting another move on each update would cut into it.
int32_t Drill_PosterUpdate(COURT_ACTOR* a, int32_t*)
{
    if (Bhv_IsDribbleSequencePost(a) != 0 || !Holds(a)) return 0;
    const VECTOR4 basket = AttackedBasket(a);
    // Beyond 304.8 cm from the basket, or with the 0x20 move flag set, he shoots; closer in he
    // starts the mode 3 dribble sequence.
    if (HasMoveFlags(a, 0x20u) || DistXZ(Pos(a), basket) > 304.8f)
        Bhv_StartShot(a, 0, 1.0f);
    else
        Bhv_StartDribbleSequenceMode3(a);
    return 0;
}

int32_t Drill_StandUpdate(COURT_ACTOR* a, int32_t* d)
{
    const VECTOR4 p = V(d, STAND_POINT);
    Bhv_SteerToPoint(a, &p, 1.0f, 0.0f, 1);
    return 0;
}

// Fetches one given ball and, when a receiver was named, passes it to him. Returns 1 once there is
// nothing left to do: no ball, another player holds it, or he has it and nobody is to receive it.
int32_t Knockout_ReboundUpdate(COURT_ACTOR* a, int32_t* d)
{
    StopStick(a);
    BALL_RECORD* ball = Ball(d, KO_BALL);
    if (ball == nullptr) return 1;
    if (ball->holder != nullptr) {
        if (ball->holder != a) return 1;
        COURT_ACTOR* to = Actor(d, KO_GIVE_TO);
        if (to == nullptr) return 1;
        const uint32_t bit = BallBit(ball);
        // The receiver must carry no mark for another ball. For ball index 0 his mask may be 0 or
        // 0x1, but 0x2 makes the rebounder keep the ball and look again on the next update. The
        // mark is set before the pass so that the ball already counts as the receiver's while in
        // flight.
        if ((to->ballMask & 0x1FFFFFFu & ~bit) == 0) {
            to->ballMask |= bit;
            Bhv_PostPassAction(a, to, 0);
        }
        return 0;
    }
    // A ball being passed is left alone, since chasing it would take it from the player it is
    // meant for.
    if (ball->state != BALL_STATE_PASSED) Bhv_StartChasingBall(a, ball, CHASE_TAKE_OVER);
    return 0;
}

// Drops only the mark of the ball he fetched, and only if the starter asked for it. A shooter who
// fetched his own ball passes release 0 and keeps the mark for his next shot.
void Knockout_ReboundExit(COURT_ACTOR* a, int32_t* d)
{
    if (a != nullptr && d[KO_RELEASE] != 0) a->ballMask &= ~BallBit(Ball(d, KO_BALL));
}

// Follows the guard spot freely across the court but only within a band in depth. A shadow begun
// at z 762 stays between 609.6 and 914.4, so defenders started at different depths do not bunch up
// on the same man.
int32_t Drill_ShadowUpdate(COURT_ACTOR* a, int32_t* d)
{
    COURT_ACTOR* man = Actor(d, SH_FIRST);
    if (man == nullptr || man->motion == nullptr) {
        StopStick(a);
        return 0;
    }
    GUARD_TARGET spot{};
    Def_GuardSpotWeighted(&spot, a, man, 1.0f);
    // The depth stays within 152.4 cm of where the shadow began.
    const float startZ = V(d, SH_START).z;
    spot.position.z = Math_ClampFloat(spot.position.z, startZ - 152.4f, startZ + 152.4f);
    Def_MoveToGuardSpot(a, man, &spot, &F(d, SH_DEFENCE), 0);
    return 0;
}

int32_t Knockout_WaitUpdate(COURT_ACTOR* a, int32_t*)
{
    // The place is looked up on each update, so the players behind move up without a message when
    // the front one leaves.
    const VECTOR4 spot = Knockout_GetLineSpot(Knockout_GetLinePlace(a));
    const VECTOR4 me = Pos(a);
    // For the third place, at z 304.8, this holds below 213.36. He then heads for a point 152.4 cm
    // to his own side of the line, level with the spot, and turns in to the spot itself once he is
    // past that depth.
    if (me.z < spot.z - 91.44f) {
        // Deeper than his spot: round the line rather than through the players in it.
        const VECTOR4 around{spot.x + (me.x < 0.0f ? -152.4f : 152.4f), 0.0f, spot.z, 1.0f};
        Bhv_SteerToPoint(a, &around, 1.0f, 0.0f, 0);
    } else {
        Bhv_SteerToPoint(a, &spot, 0.635f, 0.0f, 0);
    }
    return 0;
}

// Takes back the waiting flag and the drill input that Knockout_StartWaiting set, so neither
// outlasts his time in the line.
void Knockout_WaitExit(COURT_ACTOR* a, int32_t*)
{
    ClearMoveFlags(a, kMoveFlagWaiting);
    ClearButtons(a, kControlInputDrill);
}

// With his own ball in hand he shoots or moves to where he can; without it he fetches it, unless
// another player already has that job. The first shot must come from beyond the arc, later ones
// from a range set by his ratings.
int32_t Bhv_KnockoutScoreUpdate(COURT_ACTOR* a, int32_t* d)
{
    BALL_RECORD* ball = Ball(d, SC_BALL);
    const VECTOR4 me = Pos(a);
    const VECTOR4 firstSpot{0.0f, 0.0f, 487.68f, 1.0f};
    if (ball != nullptr && ball->holder == a) {
        if (HasMoveFlags(a, 0x20u)) Mvs_ResetDribbleFlags(a, "Bhv_KnockoutScoreUpdate", __LINE__);
        const float dist = DistXZ(me, kKnockoutBasket);
        if (d[SC_FIRST] != 0) {
            // He needs 30.48 cm to spare beyond the arc before he shoots; otherwise he walks to
            // the first spot, 784.86 cm from the basket.
            if (Court_DistanceBeyondArc(&me, 1) >= 30.48f)
                Bhv_StartShot(a, 0, 1.0f);
            else
                Bhv_SteerToPoint(a, &firstSpot, 1.0f, 0.0f, 0);
            return 0;
        }
        PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a);
        // The tests run in order, so a three-point rating above 30 gives 670.56 even when the
        // medium rating is high as well. Low ratings, or no game record, give 365.76.
        const float want = r != nullptr && AI_GetRatingShotThree(r) > 30 ? 670.56f : r != nullptr && AI_GetRatingShotMedium(r) > 50 ? 548.64f : 365.76f;
        // Behind the basket he first comes back out to z 1089.66 at his own x, before any range is
        // considered.
        if (me.z > kBasketZ) {
            const VECTOR4 back{me.x, 0.0f, 1089.66f, 1.0f};
            Bhv_SteerToPoint(a, &back, 1.0f, 0.0f, 0);
            return 0;
        }
        if (dist > want) {
            // Only the sideways offset shrinks; the depth is fixed 182.88 cm in front of the
            // basket. From x 600, z 1089.66 the distance is about 627, so with want 365.76 k is
            // about 0.437 and he heads for x 262, some 320 cm out. Taking 91.44 off want puts the
            // point inside his range, so he does not stop just short of it.
            const float k = dist > 0.0f ? (want - 91.44f) / dist : 0.0f;
            const VECTOR4 to{kKnockoutBasket.x + (me.x - kKnockoutBasket.x) * k, 0.0f, 1089.66f, 1.0f};
            Bhv_SteerToPoint(a, &to, 1.0f, 0.0f, 0);
            return 0;
        }
        Bhv_StartShot(a, 1, 1.0f);
        return 0;
    }
    // With no receiver and release 0, the rebound role ends with the ball in his own hands and his
    // mark kept, and this update can then go on to the shot.
    if (ball != nullptr && Knockout_FindRebounderOf(ball) == nullptr) {
        Knockout_StartRebound(a, nullptr, ball, 0);
    } else if (d[SC_FIRST] == 0) {
        StopStick(a);
    } else {
        Bhv_SteerToPoint(a, &firstSpot, 1.0f, 0.0f, 0);
    }
    return 0;
}

// One constant record serves as the role for all players: its address is what FrameOn and Bhv_Push
// are given, and what differs between players is in their frames. Only the rebound and waiting
// roles have an exit, as they leave marks or flags on the player.
const BHV_STATE Drill_Mover = {Drill_MoverUpdate, nullptr, 0, &Drill_Mover};
const BHV_STATE Drill_MiddleDefender = {Drill_MiddleDefenderUpdate, nullptr, 0, &Drill_MiddleDefender};
const BHV_STATE Drill_Passer = {Drill_PasserUpdate, nullptr, 0, &Drill_Passer};
const BHV_STATE Drill_Driver = {Drill_DriverUpdate, nullptr, 0, &Drill_Driver};
const BHV_STATE Drill_BoxOut = {Drill_BoxOutUpdate, nullptr, BHV_FLAG_DEFENDER_JOB, &Drill_BoxOut};
const BHV_STATE Drill_Shooter = {Drill_ShooterUpdate, nullptr, 0, &Drill_Shooter};
const BHV_STATE Drill_ShooterRebounder = {Drill_ShooterRebounderUpdate, nullptr, 0, &Drill_ShooterRebounder};
const BHV_STATE Drill_Poster = {Drill_PosterUpdate, nullptr, 0, &Drill_Poster};
const BHV_STATE Drill_Stand = {Drill_StandUpdate, nullptr, 0, &Drill_Stand};
const BHV_STATE Knockout_Rebound = {Knockout_ReboundUpdate, Knockout_ReboundExit, 0, &Knockout_Rebound};
const BHV_STATE Drill_Shadow = {Drill_ShadowUpdate, nullptr, BHV_FLAG_DEFENDER_JOB, &Drill_Shadow};
const BHV_STATE Knockout_Wait = {Knockout_WaitUpdate, Knockout_WaitExit, 0, &Knockout_Wait};
const BHV_STATE Knockout_Score = {Bhv_KnockoutScoreUpdate, nullptr, 0, &Knockout_Score};

void Drill_StartMover(COURT_ACTOR* p) { PushWithSpots(p, &Drill_Mover, true); }
void Drill_StartMiddleDefender(COURT_ACTOR* p) { PushWithSpots(p, &Drill_MiddleDefender, false); }
void Drill_StartPasser(COURT_ACTOR* p) { PushTimed(p, &Drill_Passer, true); }
void Drill_StartDriver(COURT_ACTOR* p) { PushTimed(p, &Drill_Driver, true); }
void Drill_StartBoxOut(COURT_ACTOR* p)
{
    bool fresh = false;
    PushOnce(p, &Drill_BoxOut, &fresh);
}
void Drill_StartShooter(COURT_ACTOR* p) { PushTimed(p, &Drill_Shooter, true); }
void Drill_StartShooterRebounder(COURT_ACTOR* p) { PushTimed(p, &Drill_ShooterRebounder, true); }

void Drill_StartPoster(COURT_ACTOR* p)
{
    bool fresh = false;
    BHV_FRAME* f = PushOnce(p, &Drill_Poster, &fresh);
    if (f == nullptr || !fresh) return;
    F(f->data, TIMER) = kUnset;
    const VECTOR4 me = Pos(p), basket = AttackedBasket(p);
    // Aims halfway to the basket: from x 762, z 1158.24 the point is x 381, z 1215.39. Only a
    // fresh push gets here, so repeated calls do not restart the post-up.
    const VECTOR4 mid{(me.x + basket.x) * 0.5f, 0.0f, (me.z + basket.z) * 0.5f, 1.0f};
    Bhv_StartPostUpAt(p, &mid);
}

// Unlike the other starters it clears the whole stack first, so it replaces any role, and a second
// call takes the new point.
void Drill_StartStand(COURT_ACTOR* p, const VECTOR4* point)
{
    if (p == nullptr || point == nullptr || Bhv_GetStack(p) == nullptr) return;
    Bhv_ClearAll(p);
    if (CONTROL_RECORD* c = Control(p)) {
        c->stateBits = kControlInputDrill;
        c->desiredSpeed = 0.0f;
    }
    BHV_FRAME* f = Bhv_Push(p, &Drill_Stand);
    V(f->data, STAND_POINT) = *point;
}

// The player's place at the push is stored because Drill_ShadowUpdate measures its depth band from
// it. A null first is accepted and makes the update stand still.
void Drill_StartShadow(COURT_ACTOR* p, COURT_ACTOR* first)
{
    bool fresh = false;
    BHV_FRAME* f = PushOnce(p, &Drill_Shadow, &fresh);
    if (f == nullptr || !fresh) return;
    V(f->data, SH_START) = Pos(p);
    f->data[SH_FIRST] = Word(first);
    F(f->data, SH_DEFENCE) = 0.0f;
}

void Knockout_StartRebound(COURT_ACTOR* p, COURT_ACTOR* other, BALL_RECORD* ball, int32_t release)
{
    bool fresh = false;
    BHV_FRAME* f = PushOnce(p, &Knockout_Rebound, &fresh);
    if (f == nullptr || !fresh) return;
    f->data[KO_BALL] = Word(ball);
    // Naming the player himself counts as naming nobody, so he keeps the ball instead of passing
    // to himself.
    f->data[KO_GIVE_TO] = other != p ? Word(other) : 0;
    CONTROL_RECORD* c = Control(p);
    f->data[KO_SAVED] = c != nullptr ? static_cast<int32_t>(c->stateBits) : 0;
    f->data[KO_RELEASE] = release;
    if (c != nullptr) c->stateBits |= kControlWordRebound;
    // Replaces his ball marks by this single one and keeps the bits above them: marks of 0x2
    // become 0x1 for ball index 0.
    p->ballMask = (p->ballMask & ~0x1FFFFFFu) | BallBit(ball);
}

void Knockout_StartWaiting(COURT_ACTOR* p)
{
    bool fresh = false;
    PushOnce(p, &Knockout_Wait, &fresh);
    if (!fresh) return;
    if (CONTROL_RECORD* c = Control(p)) {
        c->stateBits = kControlInputDrill;
        c->desiredSpeed = 0.0f;
    }
    SetMoveFlags(p, kMoveFlagWaiting);
}

// Writes the frame words on every call, not only after a fresh push. Calling it again with
// firstShot 0 therefore moves a running shooter from the long first shot to his closer ones.
void Knockout_StartShooter(COURT_ACTOR* p, BALL_RECORD* ball, int32_t firstShot, int32_t fewLeft)
{
    if (p == nullptr || Bhv_GetStack(p) == nullptr) return;
    p->ballMask |= BallBit(ball);
    bool fresh = false;
    BHV_FRAME* f = PushOnce(p, &Knockout_Score, &fresh);
    f->data[SC_BALL] = Word(ball);
    f->data[SC_FIRST] = firstShot;
    f->data[SC_FEW] = fewLeft;
}

COURT_ACTOR* Knockout_FindRebounderOf(const BALL_RECORD* ball)
{
    if (ball == nullptr) return nullptr;
    int32_t guard = 0;
    // The count bounds the walk, so a list that loops back on itself cannot hang the game.
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr && guard < 4 * BHV_STACK_COUNT; a = a->nextActor, ++guard) {
        BHV_FRAME* f = FrameOn(a, &Knockout_Rebound);
        if (f != nullptr && Ball(f->data, KO_BALL) == ball) return a;
    }
    return nullptr;
}

int32_t Drill_IsStanding(COURT_ACTOR* p) { return FrameOn(p, &Drill_Stand) != nullptr ? 1 : 0; }
int32_t Knockout_IsWaiting(COURT_ACTOR* p) { return FrameOn(p, &Knockout_Wait) != nullptr ? 1 : 0; }

// On a return of 0 the outputs are left untouched, so callers must test the result before reading
// them. Either pointer may be null.
int32_t Knockout_GetShooterBall(COURT_ACTOR* p, BALL_RECORD** ball, int32_t* firstShot)
{
    BHV_FRAME* f = FrameOn(p, &Knockout_Score);
    if (f == nullptr) return 0;
    if (ball != nullptr) *ball = Ball(f->data, SC_BALL);
    if (firstShot != nullptr) *firstShot = f->data[SC_FIRST];
    return 1;
}

// ---- The training drills' player actions ----
// Each training drill's set-up gives its computer players one of the roles above.
namespace {

// A role's end does not reset its entry; it stays until another kind is started on the slot or
// Bhv_ClearPracticeFlag runs.
int32_t g_practiceKind[10] = {};

}  // namespace

void ChallengeBhv_StartPractice(COURT_ACTOR* p, int32_t kind, const VECTOR4* point, float)
{
    // Kinds run from 1 to 11. 0 is refused because ChallengeBhv_GetPractice uses it to say that
    // nothing was started.
    if (p == nullptr || Bhv_GetStack(p) == nullptr || kind < PRACTICE_RECEIVE || kind > PRACTICE_PASS) return;
    switch (kind) {
    case PRACTICE_RECEIVE:
        if (point != nullptr) DrillBhv_PushWalkToSpot(p, point);
        else DrillBhv_PushCut(p);
        break;
    case PRACTICE_DEFEND: DrillBhv_PushJoinDefence(p); break;
    case PRACTICE_ENTRY_PASS:
    case PRACTICE_PASS: DrillBhv_PushDelayedPass(p); break;
    case PRACTICE_POST: DrillBhv_PushPostFinish(p); break;
    case PRACTICE_SHOOT: DrillBhv_PushDelayedShot(p); break;
    case PRACTICE_REBOUND:
    case PRACTICE_REBOUND_PASS_BACK: DrillBhv_PushRebound(p); break;
    case PRACTICE_DRIVE_TO_SPOT:
        if (point != nullptr) DrillBhv_PushWalkToSpot(p, point);
        else DrillBhv_PushDelayedDrive(p);
        break;
    case PRACTICE_FEED_SHOOTER: Warmup_BhvPasser(p); break;
    case PRACTICE_MOVE_AROUND:
        if (point != nullptr) DrillBhv_PushWalkToSpot(p, point);
        else DrillBhv_PushPassAndMove(p);
        break;
    default: return;
    }
    const int32_t slot = Actor_GetSlot(p);
    // The kind is noted even if the pusher found its role already on the stack. A slot outside 0
    // to 9 still gets the role but no entry.
    if (slot >= 0 && slot < 10) g_practiceKind[slot] = kind;
}

int32_t ChallengeBhv_GetPractice(const COURT_ACTOR* p)
{
    const int32_t slot = p != nullptr ? Actor_GetSlot(const_cast<COURT_ACTOR*>(p)) : -1;
    return slot >= 0 && slot < 10 ? g_practiceKind[slot] : 0;
}

void Bhv_ClearPracticeFlag()
{
    for (int32_t& k : g_practiceKind) k = 0;
}

void DrillBhv_PushPassAndMove(COURT_ACTOR* p) { Drill_StartMover(p); }
void DrillBhv_PushGapDefence(COURT_ACTOR* p) { Drill_StartMiddleDefender(p); }
void DrillBhv_PushDelayedPass(COURT_ACTOR* p) { Drill_StartPasser(p); }
void DrillBhv_PushDelayedDrive(COURT_ACTOR* p) { Drill_StartDriver(p); }
void DrillBhv_PushRebound(COURT_ACTOR* p) { Drill_StartBoxOut(p); }
void DrillBhv_PushDelayedShot(COURT_ACTOR* p) { Drill_StartShooter(p); }
void DrillBhv_PushShootOrRebound(COURT_ACTOR* p) { Drill_StartShooterRebounder(p); }
void DrillBhv_PushPostFinish(COURT_ACTOR* p) { Drill_StartPoster(p); }
void DrillBhv_PushScreen(COURT_ACTOR* p) { Bhv_StartScreenOrSpace(p); }
void DrillBhv_PushCut(COURT_ACTOR* p) { Bhv_StartUseDrillScreen(p); }

// The lane's defenders each shadow the attackers' first player from their own depth, so they
// stay stacked in the lane in front of him.
void DrillBhv_PushLaneDefence(COURT_ACTOR* p, COURT_ACTOR* attackers) { Drill_StartShadow(p, attackers); }

// A held-out player let back in takes his team's normal defence.
void DrillBhv_PushJoinDefence(COURT_ACTOR* p)
{
    if (p == nullptr || Bhv_GetStack(p) == nullptr) return;
    // Only a standing player loses his whole stack; one in another role keeps it and has the
    // defence chosen on top of that.
    if (FrameOn(p, &Drill_Stand) != nullptr) Bhv_ClearAll(p);
    Def_ChooseDefault(p, 0);
}

void DrillBhv_PushWalkToSpot(COURT_ACTOR* p, const VECTOR4* point)
{
    // A player already standing is left as he is, even if the point differs, because
    // Drill_StartStand would clear his stack and begin again on every call.
    if (p == nullptr || point == nullptr || Drill_IsStanding(p)) return;
    Drill_StartStand(p, point);
}
int32_t DrillBhv_IsWalkingToSpot(COURT_ACTOR* p) { return p != nullptr ? Drill_IsStanding(p) : 0; }
