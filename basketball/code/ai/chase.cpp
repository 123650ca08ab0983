/*
 * Drives two behaviours of an actor: running down a free ball, and carrying a won ball back out
 * from the basket. Bhv_StartChasingBall settles which teammate chases and pushes a CHASE_FRAME on
 * the actor's behaviour stack; Bhv_GoForBallUpdate then solves the meeting point anew as the ball
 * moves, tries a dive or a grab, and steers. Ball, target and time travel in that frame's words,
 * and the exit function resets the activity that the start set. The take back borrows the frame
 * layout and update of the run-to-point behaviour under its own state. AI_PlanLooseBall stands
 * apart: it computes a point and a spread and changes no actor.
 */
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/emotionmove.h"
#include "common/code/gamemodes/gamesettings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/motion.h"
#include "basketball/code/ai/ballgrab.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballquery.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/divemove.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/jumpballmove.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/refbehave.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/stoppage.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/control.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/move.h"
#include "basketball/code/violations.h"
#include "basketball/code/ai/holderstates.h"

namespace {

// Seconds of ball travel looked ahead when chasers are compared, so the one nearer to where the
// ball will be wins, not the one nearer to it now. The start of a chase uses 1.0, giving up
// outside play uses 2.5.
constexpr float kCompeteAhead = 1.0f;
constexpr float kGiveUpAhead = 2.5f;
constexpr float kArrive = 60.96f;
constexpr float kOpponentClamp = -121.92f;
constexpr int32_t kPhaseTip = 3;
constexpr uint32_t kKindPickupA = 28;
constexpr uint32_t kKindPickupB = 15;
constexpr uint32_t kButtonSprint = 0x1;
constexpr uint32_t kButtonTurn = 0x40;
constexpr uint32_t kModeChase = 0x1000;
// In 16-bit angle units, where 0x10000 is a full turn: 0x2AAB is 10923, about 60 degrees to either
// side.
constexpr int32_t kCentreSpan = 0x2AAB;
constexpr float kBasketZ = 1272.54f;
constexpr float kTakeBackLine = 1242.06f;
constexpr float kGestureSpacing = 5.0f;
constexpr uint32_t kBallChased = 0x4;
constexpr uint64_t kMoveMayRedribble = 0x20;
constexpr int32_t kActionPostUp = 70;


// Frame data is a plain run of int32 words, so CHASE_FRAME must fit in the words that a BHV_FRAME
// provides.
CHASE_FRAME* Frame(int32_t* data) { return reinterpret_cast<CHASE_FRAME*>(data); }

bool Locked(const COURT_ACTOR* a) { return a->moveState != nullptr && (a->moveState->lock & MOVE_LOCK_LOCKED) != 0; }

bool TeamPlayer(const COURT_ACTOR* a) { return a->kind == ACTOR_KIND_PLAYER && a->team != nullptr; }

// Any bit set in control->flags makes the actor count as not steered by a user, even with a
// controller attached; a teammate may then take the chase from him.
bool UserSteered(const COURT_ACTOR* a) { return a->control != nullptr && a->control->controllerIndex != -1 && a->control->flags == 0; }

// Sees a chase only on top of the stack: one buried under another state gives null, and its owner
// does not count as a chaser.
CHASE_FRAME* TopChase(COURT_ACTOR* a)
{
    BHV_FRAME* top = Bhv_GetTop(Bhv_GetStack(a));
    return top != nullptr && top->state == &Bhv_GoForBall ? Frame(top->data) : nullptr;
}

float FloorDistance(const COURT_ACTOR* a, const VECTOR4& p)
{
    VECTOR4 at{};
    Actor_GetFloorPosition(a, &at);
    return std::hypot(at.x - p.x, at.z - p.z);
}

bool OnePlayerASide() { return GameSettings_GetWords()->oneOnOneWord != 0; }

}  // namespace

const BHV_STATE Bhv_GoForBall = {Bhv_GoForBallUpdate, Bhv_GoForBallExit, BHV_FLAG_DEFENDER_JOB, &Bhv_GoForBall};

// Solves the quadratic for the time at which a runner starting at the origin and the ball are
// equally far along. Example: ball at rest at (10, 0), speed 5: a = -25, b = 0, c = 100, the roots
// are 2 and -2, and the result is 2.
int32_t AI_SolveIntercept(float px, float pz, float vx, float vz, float speed, float* t)
{
    // |p + v t|^2 = s^2 t^2: (v.v - s^2) t^2 + 2 p.v t + p.p = 0.
    const float a = vx * vx + vz * vz - speed * speed;
    const float b = 2.0f * (px * vx + pz * vz);
    const float c = px * px + pz * pz;
    float best = -1.0f;
    // Ball and runner equally fast: the square term vanishes and dividing by 2a would blow up.
    // What is left is b t + c = 0, which has a positive answer only when the ball comes closer (b
    // < 0).
    if (std::fabs(a) < 1e-6f) {
        if (b < 0.0f) best = -c / b;
    } else {
        const float disc = b * b - 4.0f * a * c;
        if (disc >= 0.0f) {
            const float r = std::sqrt(disc);
            const float t1 = (-b - r) / (2.0f * a), t2 = (-b + r) / (2.0f * a);
            if (t1 >= 0.0f) best = t1;
            // A ball faster than the runner can give two meetings, and the earlier one counts.
            // Ball at (10, 0) moving at (-10, 0), speed 5: a = 75, b = -200, c = 100, so the roots
            // are 0.67 and 2, and 0.67 is kept.
            if (t2 >= 0.0f && (best < 0.0f || t2 < best)) best = t2;
        }
    }
    // Written as a negated test so that a NaN fails too. On failure *t is left untouched, so
    // callers must look at the result first.
    if (!(best >= 0.0f) || !std::isfinite(best)) return 0;
    *t = best;
    return 1;
}

float Bhv_ComputeChaseTarget(COURT_ACTOR* actor, const BALL_RECORD* ball, VECTOR4* target)
{
    if (ball == nullptr || ball->physics == nullptr || target == nullptr) return 0.0f;
    const VECTOR4& p = ball->physics->position;
    const VECTOR4& v = ball->physics->velocity;
    VECTOR4 at{};
    Actor_GetFloorPosition(actor, &at);
    float t = 0.0f;
    // The solver treats the ball's floor velocity as constant; the predictor then gives the point
    // for that time. Without a solution the runner heads for where the ball is now, with time 0.
    if (AI_SolveIntercept(p.x - at.x, p.z - at.z, v.x, v.z, CHASE_RUN_SPEED, &t) != 0) {
        Ball_PredictPosition(ball, target, t, nullptr);
    } else {
        *target = p;
        t = 0.0f;
    }
    target->w = 1.0f;
    return t;
}

int32_t Bhv_StartChasingBall(COURT_ACTOR* actor, BALL_RECORD* ball, int32_t mode)
{
    if (actor == nullptr || ball == nullptr || Bhv_GetStack(actor) == nullptr) return 0;
    if (!Actor_MayHoldBall(actor, ball->index) || Bhv_IsChasingBall(actor)) return 0;
    // Only a team player with CHASE_COMPETE looks at teammates. With that bit alone, one teammate
    // already chasing this ball is enough to refuse; the other two bits decide when he is popped
    // instead.
    if (TeamPlayer(actor) && (mode & CHASE_COMPETE) != 0) {
        VECTOR4 ahead{};
        Ball_PredictPosition(ball, &ahead, kCompeteAhead, nullptr);
        const float d = FloorDistance(actor, ahead);
        if (Locked(actor) && (mode & CHASE_TAKE_OVER) == 0) return 0;
        int32_t guard = 0;
        for (COURT_ACTOR* m = actor->team->onCourt; m != nullptr && guard < 16; m = Actor_NextSameSide(m), ++guard) {
            if (m == actor || UserSteered(m)) continue;
            const CHASE_FRAME* f = TopChase(m);
            if (f == nullptr || f->ball != ball) continue;
            if ((mode & CHASE_TAKE_OVER) == 0) {
                // The teammate must be strictly farther away to lose his chase. At equal distance
                // he keeps it, so two players level with each other do not swap the chase back and
                // forth.
                if ((mode & CHASE_IF_NEARER) == 0 || !(FloorDistance(m, ahead) > d)) return 0;
            }
            Bhv_Pop(m);
        }
    }
    BHV_FRAME* frame = Bhv_Push(actor, &Bhv_GoForBall);
    CHASE_FRAME* f = Frame(frame->data);
    f->ball = ball;
    // Fills the target before the first update, so the frame never holds an unset point. The
    // update skips this computation during a pick-up move or without a control record.
    f->meetingTime = Bhv_ComputeChaseTarget(actor, ball, &f->target);
    if (TeamPlayer(actor) && Game_GetPhase() == PHASE_LIVE && Bhv_IsCourtClampOn()) Play_ClampToCourt(&f->target, 0.0f);
    f->cleared = 0;
    if (actor->moveState != nullptr) actor->moveState->activity = 1;
    return 1;
}

int32_t Bhv_ChaseGameBall(COURT_ACTOR* actor, int32_t mode) { return Bhv_StartChasingBall(actor, Ball_GetGameBall(), mode); }

// Does nothing for a held ball or a player steered by a user. It can be called repeatedly, since
// Bhv_StartChasingBall refuses an actor who is already chasing.
void Bhv_StartLooseBallReaction(COURT_ACTOR* player)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    if (player == nullptr || ball == nullptr || ball->holder != nullptr || UserSteered(player)) return;
    Bhv_StartChasingBall(player, ball, CHASE_COMPETE | CHASE_IF_NEARER);
}

void Bhv_StartLooseBallPursuit(COURT_ACTOR* player) { Bhv_StartLooseBallReaction(player); }

int32_t Bhv_IsChasingBall(COURT_ACTOR* actor) { return Bhv_IsCurrent(Bhv_GetStack(actor), &Bhv_GoForBall); }

int32_t Bhv_GoForBallUpdate(COURT_ACTOR* actor, int32_t* data)
{
    CHASE_FRAME* f = Frame(data);
    BALL_RECORD* ball = f->ball;
    BHV_STACK* stack = Bhv_GetStack(actor);
    // A ball that is gone or in someone's hands ends the chase. The pick-up is disarmed here, as
    // on the other ways out below that give up on the ball, because the running chase arms it.
    if (ball == nullptr || Ball_IsHeld(ball)) {
        Bhv_SetPickupArmed(stack, 0);
        return BHV_RESULT_POP | BHV_RESULT_RERUN;
    }
    if (Actor_GetHeldBall(actor) != nullptr) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    const int32_t phase = Game_GetPhase();
    const bool play = phase == PHASE_LIVE || phase == kPhaseTip;
    // Outside live play and the tip, the game ball needs just one fetcher: an actor gives up when
    // another chaser will be nearer to the ball's point 2.5 s ahead. The test is strict, so actors
    // at equal distance both go on and the ball is not abandoned by both.
    if (!play && ball == Ball_GetGameBall()) {
        VECTOR4 ahead{};
        Ball_PredictPosition(ball, &ahead, kGiveUpAhead, nullptr);
        const float mine = FloorDistance(actor, ahead);
        int32_t guard = 0;
        for (COURT_ACTOR* o = Actor_GetAllActors(); o != nullptr && guard < 4 * BHV_STACK_COUNT; o = o->nextActor, ++guard) {
            if (o == actor || (o->kind != 3 && o->kind != ACTOR_KIND_PLAYER) || TopChase(o) == nullptr) continue;
            if (FloorDistance(o, ahead) < mine) {
                Bhv_SetPickupArmed(stack, 0);
                return BHV_RESULT_POP;
            }
        }
    }
    const uint32_t kind = Move_ActorKind(actor);
    // During these two moves the chase stays on the stack but writes no stick, target or speed, so
    // it does not steer against the move.
    if (kind == kKindPickupA || kind == kKindPickupB) return 0;
    // With play stopped a defender leaves the ball alone. The exceptions are one player a side,
    // and a dead ball on a half court or while Game_IsAttackingForward holds.
    if (TeamPlayer(actor) && Player_IsOnDefense(actor) && !play && !OnePlayerASide() &&
        !(phase == PHASE_DEAD_BALL && (GameSettings_IsHalfCourt() != 0 || Game_IsAttackingForward() != 0))) {
        Bhv_SetPickupArmed(stack, 0);
        return BHV_RESULT_POP | BHV_RESULT_RERUN;
    }
    Bhv_SetPickupArmed(stack, 1);
    CONTROL_RECORD* c = actor->control;
    if (c == nullptr) return 0;
    c->stateBits &= ~kButtonTurn;
    f->meetingTime = Bhv_ComputeChaseTarget(actor, ball, &f->target);
    if (actor->kind == ACTOR_KIND_REFEREE && phase == PHASE_FREE_THROWS) {
        // A clamp of the target needs live play, so this branch and the next never compete. The
        // next one holds the target 121.92 inside the lines when an opponent had the ball last and
        // the meeting point lies off the court.
        Ref_GiveBallToShooter(actor);
    } else if (phase == PHASE_LIVE && Bhv_IsCourtClampOn() && ball->lastHolder != nullptr && ball->lastHolder->kind == ACTOR_KIND_PLAYER &&
        ball->lastHolder->team != actor->team && !Play_IsOnCourt(&f->target, 0.0f))
        Play_ClampToCourt(&f->target, kOpponentClamp);
    if (stack != nullptr && (stack->flags & BHV_STACK_TEAM_PLAYER) != 0 && Mvs_ShouldDiveForBall(actor, ball) != 0)
        Mvs_TryStartDive(actor, ball, 0);
    if (kind != kKindPickupB) Mvs_StartBallGrab(actor, ball, 0);
    BHV_HEADING heading{};
    Bhv_SteerWithAvoidance(&heading, actor, &f->target, 1.0f, 0);
    Ctrl_SetStick(c, heading.direction, heading.magnitude);
    if (phase == PHASE_LIVE) {
        if (Mvs_IsKind4Recent() == 0) {
            c->stateBits |= kButtonSprint;
        } else {
            const VECTOR4 centre{0.0f, 0.0f, 0.0f, 1.0f};
            // The cast to 16 bits wraps the difference to the shorter way round: 0x0100 - 0xFF00
            // becomes 512 instead of -65024. Without it, headings on either side of zero would
            // look almost a full turn apart.
            const int32_t gap = static_cast<int16_t>(static_cast<uint16_t>(heading.direction - Actor_GetAngleToPoint(actor, &centre)));
            if (std::abs(gap) < kCentreSpan) c->desiredSpeed = 0.0f;
        }
    } else {
        c->stateBits &= ~kButtonSprint;
    }
    // A referee fetching a dead ball points where it goes, at most every few seconds.
    if (actor->kind == ACTOR_KIND_REFEREE && phase != PHASE_LIVE && stack != nullptr && Gameplay_GetTime() - stack->gestureTime > kGestureSpacing &&
        Stoppage_WasRecent() != 0 && Emo_StartGestureToward(actor, &f->target, 0) != 0)
        stack->gestureTime = Gameplay_GetTime();
    // Within 60.96 of the target he stops but keeps chasing: the result is 0, so the grab is tried
    // again on the next update.
    if (FloorDistance(actor, f->target) < kArrive) c->desiredSpeed = 0.0f;
    return 0;
}

void Bhv_GoForBallExit(COURT_ACTOR* actor, int32_t* data)
{
    if (BALL_RECORD* ball = Frame(data)->ball) ball->flags &= ~kBallChased;
    if (actor->moveState != nullptr) actor->moveState->activity = 0;
    if (actor->control != nullptr) actor->control->flags &= ~kModeChase;
}

// ---- Taking the ball back ----

namespace {

int32_t TakeBallBackUpdate(COURT_ACTOR* actor, int32_t* data)
{
    CONTROL_RECORD* c = actor->control;
    if (c != nullptr && c->controllerIndex == -1) Bhv_StopCpuControl(actor);
    if (c != nullptr && Mvs_IsInPostUp(actor) != 0) {
        c->requestedMove = kActionPostUp;
        if (c->notify != nullptr) c->notify(actor, kActionPostUp);
    }
    BALL_RECORD* held = Actor_GetHeldBall(actor);
    // Checked on each update: the run ends as soon as he loses the ball or the rule no longer asks
    // for a take back, even before the target is reached.
    if (held == nullptr || Game_NeedsTakeBack(actor, held) == 0) return BHV_RESULT_POP;
    // A holder who may dribble again attacks at once: alone or unmarked for a pass he shoots.
    if (actor->moveState != nullptr && (actor->moveState->moveFlags & kMoveMayRedribble) != 0) {
        COURT_ACTOR* mate = OnePlayerASide() ? nullptr : Actor_FindNearestTeammate(actor);
        if (mate == nullptr) {
            Bhv_StartShot(actor, 0, 1.0f);
        } else {
            Bhv_StartPass(actor, mate, 0);
        }
    }
    // Works on the same data words, which Bhv_PushRunToPoint filled in; this state must therefore
    // not be pushed with a layout of its own.
    return Bhv_RunToPoint.update(actor, data);
}

void TakeBallBackExit(COURT_ACTOR* actor, int32_t* data)
{
    if (Bhv_RunToPoint.exit != nullptr) Bhv_RunToPoint.exit(actor, data);
}

}  // namespace

const BHV_STATE Bhv_TakeBallBack = {TakeBallBackUpdate, TakeBallBackExit, BHV_FLAG_MARK_GOAL, &Bhv_TakeBallBack};

// Works for the basket at positive z only. From (0, 0) the angle is 0 and the target is (0,
// 426.72). From (600, 1300) z becomes 1242.06, the angle of about 87 degrees is cut to 45, and the
// target is about (598.1, 674.5).
VECTOR4 Bhv_TakeBackTarget(const VECTOR4* from)
{
    float z = from->z;
    // Level with or behind the basket, z is moved to just in front of it. Otherwise an actor
    // straight behind it would get an angle of half a turn, cut to 45 degrees, and run off to one
    // side instead of straight out.
    if (z >= kBasketZ) z = kTakeBackLine;
    // Angle from the basket toward the actor, kept within a quarter turn of the long axis.
    const float dx = from->x, dz = z - kBasketZ;
    float angle = std::atan2(dx, -dz);
    angle = std::clamp(angle, -0.25f * 3.14159274f, 0.25f * 3.14159274f);
    return VECTOR4{TAKE_BACK_DISTANCE * std::sin(angle), 0.0f, kBasketZ - TAKE_BACK_DISTANCE * std::cos(angle), 1.0f};
}

void Bhv_StartTakeBallBack(COURT_ACTOR* actor)
{
    BHV_STACK* stack = Bhv_GetStack(actor);
    if (stack == nullptr) return;
    // A shot or pass begun during a take back is left to finish; clearing the stack below would
    // cut it off.
    if (Bhv_Find(stack, &Bhv_TakeBallBack) != nullptr && (Bhv_IsInShotState(actor) != 0 || Bhv_IsPassing(actor) != 0)) return;
    if (Move_ActorKind(actor) == kKindPickupB) return;
    Bhv_ClearAll(actor);
    VECTOR4 at{};
    Actor_GetFloorPosition(actor, &at);
    const VECTOR4 target = Bhv_TakeBackTarget(&at);
    BHV_FRAME* run = Bhv_PushRunToPoint(actor, &target, 0, 0, 0, 0, 1.0f, -1);
    // Swap the state only after the push, which lays out the data for the run. From then on
    // Bhv_IsTakingBallBack and Bhv_Find recognise the frame by this pointer.
    run->state = &Bhv_TakeBallBack;  // the run's words, the take back's own update and mark
    Intent_SetHeld(Intent_GetTable(actor));
}

int32_t Bhv_IsTakingBallBack(COURT_ACTOR* actor) { return Bhv_IsCurrent(Bhv_GetStack(actor), &Bhv_TakeBallBack); }

float AI_PlanLooseBall(VECTOR4* out, COURT_ACTOR* player, float leastSpread)
{
    constexpr float kOpenDistance = 182.88f;
    float least = std::isfinite(leastSpread) ? std::clamp(leastSpread, 0.0f, 1.0f) : 0.0f;
    if (player == nullptr || player->motion == nullptr) {
        if (out != nullptr) *out = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        return least;
    }
    const VECTOR4 at = player->motion->current.position;
    const int32_t facing = Anm_GetActorFacing(player);
    COURT_ACTOR* nearest = nullptr;
    float best = 0.0f;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (a == player || a->team == player->team || a->motion == nullptr) continue;
        const float dx = a->motion->current.position.x - at.x, dz = a->motion->current.position.z - at.z;
        const float d = dx * dx + dz * dz;
        if (nearest == nullptr || d < best) {
            nearest = a;
            best = d;
        }
    }
    int32_t away = facing;
    // An opponent on exactly the same spot gives no direction to flee in, so the player's own
    // facing stands, as it does with no opponent.
    if (nearest != nullptr && best > 0.0f) {
        const VECTOR4& o = nearest->motion->current.position;
        away = Math_Atan2ToAngle(at.x - o.x, at.z - o.z);
    }
    const float r = static_cast<float>(away) * MATH_ANGLE_TO_RADIANS;
    if (out != nullptr) *out = VECTOR4{at.x + std::sin(r) * kOpenDistance, at.y, at.z + std::cos(r) * kOpenDistance, 1.0f};
    // Wrapped to 16 bits, then measured in quarter turns of 16384: facing 0 and away 8192 gives
    // 0.5, while straight behind gives 2.0 and is cut to 1.
    const int32_t turn = static_cast<int16_t>(static_cast<uint16_t>(away - facing));
    const float spread = std::min(1.0f, static_cast<float>(std::abs(turn)) / 16384.0f);
    return std::max(spread, least);
}
