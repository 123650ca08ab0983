/*
 * Runs three defender behaviours on the player's behaviour stack: reaching for the holder's ball,
 * jumping a pass and stepping into a driver's path. A starter pushes its state and fills the frame
 * only if the push landed. The update then gives up when the situation has passed, polls its
 * action watch, steers with Def_MoveToGuardSpot and requests the action once the defender is
 * placed for it. The watch is polled before steering, so an action under way is not disturbed by
 * new movement.
 */
#include "basketball/code/ai/defencesteal.h"

#include <algorithm>
#include <cstdlib>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/guardman.h"
#include "basketball/code/ai/guardspot.h"
#include "basketball/code/ai/lockon.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/stealexposure.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/move.h"
#include "core/random.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/stealdispatch.h"

namespace {

constexpr uint32_t kKindPrepared = 0x06;
constexpr uint32_t kKindPass = 0x08;
constexpr uint32_t kKindPassFirst = 0x18;
constexpr uint32_t kKindPassLast = 0x1A;
constexpr uint32_t kKindIntercept = 0x0D;
constexpr uint32_t kKindStrip = 0x1F;
constexpr uint32_t kKindCatchStrip = 0x23;
constexpr uint32_t kKindSwipe = 0x24;
constexpr uint32_t kKindTakeCharge = 0x2F;
// Compared with a strict greater-than, so contact counts from the eighth frame.
constexpr int32_t kReachContactLevel = 7;
constexpr float kReachSlot = 146.304f;
constexpr float kReachDistance = 121.92f;
constexpr float kLowReach = 0.3f;
constexpr CURVE_KEY kHighReach[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
constexpr uint32_t kButtonTurn = 0x40;



bool Locked(const COURT_ACTOR* a) { return a->moveState != nullptr && (a->moveState->lock & MOVE_LOCK_LOCKED) != 0; }

// A push that found the stack full lands in the framework's scratch frame: it never runs, so
// the starters leave everything else as it was.
bool Landed(COURT_ACTOR* actor, const BHV_FRAME* frame) { return frame != nullptr && frame == Bhv_GetTop(Bhv_GetStack(actor)); }

VECTOR4 FloorOf(const COURT_ACTOR* a)
{
    VECTOR4 p{};
    Actor_GetFloorPosition(a, &p);
    return p;
}

// Tells the action watch which move kinds count as the steal; the interception accepts only the
// first of these two.
int32_t StealTest(const MOVE_STATE* s)
{
    const uint32_t k = Move_StateKind(s);
    return k == kKindCatchStrip || k == kKindSwipe ? 1 : 0;
}
int32_t InterceptTest(const MOVE_STATE* s) { return Move_StateKind(s) == kKindCatchStrip ? 1 : 0; }
int32_t TakeChargeTest(const MOVE_STATE* s) { return Move_StateKind(s) == kKindTakeCharge ? 1 : 0; }

// Views the frame's raw int32_t data as one state's layout, so T must belong to the state that was
// pushed.
template <typename T> T* Frame(int32_t* data) { return reinterpret_cast<T*>(data); }

}  // namespace

// The address of a state is its identity: Bhv_Find is given it to tell whether the behaviour is
// already on the stack.
const BHV_STATE StealOnHolder = {Bhv_StealOnHolderUpdate, Bhv_DefenceExit, BHV_FLAG_DEFENDER_JOB, &StealOnHolder};
const BHV_STATE InterceptPass = {Bhv_InterceptPassUpdate, Bhv_DefenceExit, BHV_FLAG_MARK_GOAL | BHV_FLAG_DEFENDER_JOB,
                                 &InterceptPass};
const BHV_STATE TakeCharge = {Bhv_TakeChargeUpdate, Bhv_TakeChargeExit, BHV_FLAG_DEFENDER_JOB, &TakeCharge};

int32_t Mvs_IsPassing(const COURT_ACTOR* actor)
{
    const uint32_t k = Move_ActorKind(actor);
    return k == kKindPass || (k >= kKindPassFirst && k <= kKindPassLast) ? 1 : 0;
}

// Narrowing to 16 bits wraps the difference to the short way round: 0x0100 against 0xFF00 gives
// 0x0200, not 0xFE00. Widening before abs lets a half turn come out as 32768 without overflow.
int32_t Math_AngleDiffAbs(int32_t a, int32_t b)
{
    return std::abs(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(a - b))));
}

// Projects the offset to the point on the horizontal velocity, giving the time of closest approach
// with height ignored. A ball at the origin moving 300 along x passes a point at x 150, z 80 after
// 45000 / 90000 = 0.5. The time is negative for a point already behind the ball. With no
// horizontal speed it returns false and leaves t unwritten.
bool Def_TimeToPassBy(const VECTOR4* ball, const VECTOR4* v, const VECTOR4* point, float* t)
{
    const float vv = v->x * v->x + v->z * v->z;
    if (!(vv > 0.0f)) return false;
    *t = (v->x * (point->x - ball->x) + v->z * (point->z - ball->z)) / vv;
    return true;
}

// ---- Reaching for the holder's ball ----

float Def_StealAggressiveChance(COURT_ACTOR* defender, COURT_ACTOR* holder, int32_t style)
{
    if (style == STEAL_STYLE_NEVER_AGGRESSIVE || defender == nullptr || holder == nullptr) return 0.0f;
    const float e = StealExposure_GetValue(holder);
    const float hi = Math_InterpolateKeys(kHighReach, 3, e);
    const float f = static_cast<float>(std::clamp(Def_GetRating(defender, 12), 50, 99));
    // The rating, clamped to 50-99, blends from the flat 0.3 to the exposure's value hi. At 50
    // exposure has no effect; at 57 the weight is 7/49, so hi = 1 gives 0.4 and hi = 0 about 0.26.
    // A better rating therefore lowers the chance when hi is under 0.3.
    return kLowReach + (hi - kLowReach) * (f - 50.0f) / 49.0f;
}

uint32_t Def_StealButtonDecision(COURT_ACTOR* defender, COURT_ACTOR* holder, int32_t style)
{
    // Returns ahead of the draw, so this style uses up no random number.
    if (style == STEAL_STYLE_NEVER_AGGRESSIVE) return 0;
    return Rand_GlobalNextFloat() < Def_StealAggressiveChance(defender, holder, style) ? uint32_t{STEAL_AGGRESSIVE_BUTTON} : 0u;
}

STEAL_ON_HOLDER_FRAME* Bhv_StartStealOnHolder(COURT_ACTOR* defender, COURT_ACTOR* holder, int32_t style)
{
    if (defender == nullptr || holder == nullptr || Bhv_GetStack(defender) == nullptr) return nullptr;
    // Refusing a defender who is already stealing keeps a second frame of this state off his
    // stack.
    if (Actor_HasControlFlag20(defender) != 0 || Bhv_IsStealingOnHolder(defender) != 0) return nullptr;
    const float d = Actor_GetDistToActor(defender, holder);
    if (d * d > STEAL_START_REACH * STEAL_START_REACH) return nullptr;
    BHV_FRAME* frame = Bhv_Push(defender, &StealOnHolder);
    if (!Landed(defender, frame)) return nullptr;
    STEAL_ON_HOLDER_FRAME* f = Frame<STEAL_ON_HOLDER_FRAME>(frame->data);
    Bhv_ResetDistance(&f->distance);
    Bhv_InitActionWatch(&f->watch, StealTest, ACTION_STEAL);
    f->startTime = Gameplay_GetTime();
    f->holder = holder;
    f->style = style;
    return f;
}

int32_t Bhv_IsStealingOnHolder(COURT_ACTOR* player)
{
    return player != nullptr && Bhv_Find(Bhv_GetStack(player), &StealOnHolder) != nullptr ? 1 : 0;
}

int32_t Bhv_StealOnHolderUpdate(COURT_ACTOR* defender, int32_t* data)
{
    STEAL_ON_HOLDER_FRAME* f = Frame<STEAL_ON_HOLDER_FRAME>(data);
    if (Game_GetPhase() != PHASE_LIVE) return BHV_RESULT_POP;
    int32_t watched = 0;
    if (Bhv_WatchAction(defender, &f->watch, &watched)) {
        // Zero leaves the frame in place and skips steering for this update.
        if (watched == 0) return 0;
        // The reach is over: stand a moment, then the guarding below picks its man again.
        Bhv_Pop(defender);
        // The frame was popped by hand just above, so the update returns 0 instead of
        // BHV_RESULT_POP, and f must not be read from here on.
        Bhv_PushWalkThenStand(defender, STEAL_STAND_AFTER, 0.0f);
        return 0;
    }
    COURT_ACTOR* holder = f->holder;
    // The null test comes first because the later ones read through holder. The attempt also ends
    // when it runs too long, the ball leaves this holder, or he moves too fast.
    if (holder == nullptr || Gameplay_GetTime() - f->startTime > STEAL_GIVE_UP_TIME || Ball_GetHolderPlayer() != holder ||
        (holder->moveState != nullptr && Mvs_GetRecentMark(holder->moveState) != 0) ||
        Motion_GetSpeed(holder) > STEAL_HOLDER_TOO_FAST)
        return BHV_RESULT_POP | BHV_RESULT_RERUN;
    // While his move is locked he is not steered and f->distance keeps its last value, but the
    // reach tests below still run.
    if (!Locked(defender)) {
        GUARD_TARGET target{};
        Def_GetHolderBallPoint(holder, &target.position);
        target.flags = GUARD_SPRINT | GUARD_TIGHT;
        Def_MoveToGuardSpot(defender, holder, &target, &f->distance, 0);
    }
    // Any one of the four tests is enough. The button decision is an argument, so a new random
    // draw is made on every update that gets here.
    if (Contact_CountFramesWith(defender, holder) > kReachContactLevel || f->distance < kReachSlot ||
        Actor_GetDistToActor(defender, holder) < kReachDistance || Move_ActorKind(defender) == kKindStrip)
        Bhv_RequestAction(defender, &f->watch, Def_StealButtonDecision(defender, holder, f->style));
    return 0;
}

// ---- Jumping a pass ----

INTERCEPT_PASS_FRAME* Bhv_StartInterceptPass(COURT_ACTOR* defender, const VECTOR4* point, int32_t value, int32_t mode)
{
    if (defender == nullptr || point == nullptr || Bhv_GetStack(defender) == nullptr) return nullptr;
    if (Game_GetPhase() != PHASE_LIVE && Game_IsInbound() == 0) return nullptr;
    // A repeated start returns the running frame as it is: the new point, value and mode are
    // ignored.
    if (BHV_FRAME* running = Bhv_Find(Bhv_GetStack(defender), &InterceptPass)) return Frame<INTERCEPT_PASS_FRAME>(running->data);
    BHV_FRAME* frame = Bhv_Push(defender, &InterceptPass);
    if (!Landed(defender, frame)) return nullptr;
    INTERCEPT_PASS_FRAME* f = Frame<INTERCEPT_PASS_FRAME>(frame->data);
    f->point = VECTOR4{point->x, point->y, point->z, 1.0f};
    Bhv_ResetDistance(&f->distance);
    Bhv_InitActionWatch(&f->watch, InterceptTest, ACTION_STEAL);
    f->value = value;
    f->mode = mode;
    return f;
}

int32_t Bhv_InterceptPassUpdate(COURT_ACTOR* defender, int32_t* data)
{
    INTERCEPT_PASS_FRAME* f = Frame<INTERCEPT_PASS_FRAME>(data);
    if (!Player_IsOnDefense(defender)) return BHV_RESULT_POP;
    BALL_RECORD* ball = Ball_GetGameBall();
    const bool inAir = ball != nullptr && ball->state == BALL_STATE_PASSED;
    COURT_ACTOR* holder = Ball_GetHolderPlayer();
    // The pass counts from the passer's move, before the ball is released, until it is no longer
    // in flight.
    if (!inAir && !(holder != nullptr && Mvs_IsPassing(holder))) return BHV_RESULT_POP;
    int32_t watched = 0;
    if (Bhv_WatchAction(defender, &f->watch, &watched)) return watched;

    GUARD_TARGET target{};
    target.position = f->point;
    const float gap = Actor_GetDistToPoint(defender, &f->point);
    target.flags = gap * gap > INTERCEPT_SPRINT_BEYOND * INTERCEPT_SPRINT_BEYOND ? GUARD_SPRINT : 0u;
    Def_MoveToGuardSpot(defender, nullptr, &target, &f->distance, 0);

    if (inAir && ball->physics != nullptr) {
        VECTOR4 v{};
        Ball_GetVelocity(ball, &v);
        const VECTOR4 at = FloorOf(defender);
        float t = 0.0f;
        // The defender's own floor position is tested here, not f->point, so the jump is timed to
        // when the ball passes him.
        if (Def_TimeToPassBy(&ball->physics->position, &v, &at, &t) && t < INTERCEPT_WINDOW) {
            STEAL_INTERCEPT_PLAN plan{};
            Steal_PlanIntercept(&plan, defender, ACTION_STEAL, 1);
            // Mode 0 goes only for a ball the plan can reach. Other modes go only when it can't be
            // reached but the remainder is under the near-miss limit.
            const bool go = f->mode == 0 ? plan.reachable != 0 : (plan.reachable == 0 && plan.remaining < INTERCEPT_NEAR_MISS);
            if (go) {
                Steal_QueuePlan(defender, &plan, INTERCEPT_PLAN_KIND);
                Bhv_RequestAction(defender, &f->watch, 0);
            }
        }
    }
    // Outside the flight test, so a defender already in this move kind makes the request even
    // before the ball is released.
    if (Move_ActorKind(defender) == kKindIntercept) Bhv_RequestAction(defender, &f->watch, 0);
    return 0;
}

// ---- Taking the charge ----

TAKE_CHARGE_FRAME* Bhv_StartTakeCharge(COURT_ACTOR* defender, COURT_ACTOR* driver)
{
    if (defender == nullptr || Bhv_GetStack(defender) == nullptr) return nullptr;
    BHV_FRAME* frame = Bhv_Push(defender, &TakeCharge);
    if (!Landed(defender, frame)) return nullptr;
    TAKE_CHARGE_FRAME* f = Frame<TAKE_CHARGE_FRAME>(frame->data);
    // A null driver is accepted here; the first update then pops the frame.
    f->driver = driver;
    Bhv_ResetDistance(&f->distance);
    Bhv_InitActionWatch(&f->watch, TakeChargeTest, ACTION_TAKE_CHARGE);
    f->deadline = Gameplay_GetTime() + CHARGE_DEADLINE;
    return f;
}

int32_t Bhv_IsTakingCharge(COURT_ACTOR* player)
{
    return player != nullptr && Bhv_Find(Bhv_GetStack(player), &TakeCharge) != nullptr ? 1 : 0;
}

int32_t Bhv_TakeChargeUpdate(COURT_ACTOR* defender, int32_t* data)
{
    TAKE_CHARGE_FRAME* f = Frame<TAKE_CHARGE_FRAME>(data);
    COURT_ACTOR* driver = f->driver;
    // A driver without the ball is still followed while his move kind is 0x06.
    if (driver == nullptr || (Actor_GetHeldBall(driver) == nullptr && Move_ActorKind(driver) != kKindPrepared)) return BHV_RESULT_POP;
    int32_t watched = 0;
    if (Bhv_WatchAction(defender, &f->watch, &watched)) return watched;
    // Once the defender is in this move kind, the deadline, angle and placement tests no longer
    // apply and the request is made directly.
    if (Move_ActorKind(defender) != kKindStrip) {
        if (Gameplay_GetTime() > f->deadline || Actor_GetOffLineAngle(defender, driver) > CHARGE_OFF_LINE_LIMIT) return BHV_RESULT_POP;
        VECTOR4 basket{};
        Actor_GetTargetBasketPosition(&basket, driver);
        const VECTOR4 from = FloorOf(driver);
        const VECTOR4 at = FloorOf(defender);
        GUARD_TARGET target{};
        // Aims for the nearest point of the driver's line to the basket. With the driver at x 0,
        // the basket at x 1000 and the defender at x 400, z 90, that is x 400, z 0. The segment
        // ends at the driver, so a defender behind him is sent to the driver's own position.
        AI_ClosestPointOnSegment(&target.position, &at, &from, &basket);
        target.position.y = 0.0f;
        target.position.w = 1.0f;
        Def_MoveToGuardSpot(defender, nullptr, &target, &f->distance, 0);
        // Holds the request back until he is close enough to the line.
        if (!(f->distance < CHARGE_SET_DISTANCE)) return 0;
    }
    Bhv_RequestAction(defender, &f->watch, 0);
    return 0;
}

// Clears the turn bit from the control record, if there is one, before the exit the other two
// states use directly.
void Bhv_TakeChargeExit(COURT_ACTOR* defender, int32_t* data)
{
    if (CONTROL_RECORD* c = Bhv_GetControl(defender)) c->stateBits &= ~kButtonTurn;
    Bhv_DefenceExit(defender, data);
}
