/*
 * Turns a shooting move into a thrown ball by choosing the result first and then finding a throw
 * that gives it. A release notes the shooter, fills the one shared plan, draws the outcome, flies
 * trial copies of the ball under the real physics step and launches the real ball with the stored
 * trial's aim. The order matters: the outcome needs a filled plan, the search reads the outcome,
 * and the launch reads what the last trial stored. Trials and the real ball go through the same
 * launch routine, told apart by whether an aim is passed. The throw solvers work in metres and
 * write momentum into a body.
 */
#include "basketball/code/ai/shotrelease.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballflight.h"
#include "basketball/code/ai/ballphysics_local.h"
#include "basketball/code/ai/basket.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/predictor.h"
#include "basketball/code/ai/shotplan.h"
#include "common/code/animation/gamemath.h"
#include "core/random.h"
#include "common/code/online/inputsync.h"
#include "basketball/code/ai/animsound.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/drill.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// Compared with the body's position, so in cm.
constexpr float kMissedHeight = 261.62f;
constexpr float kMissedAfter = 1.0f;          // s of flight before a low ball counts as missed
constexpr float kCloseBankMissDistance = 457.2f;  // a planned bank miss nearer than this must touch the rim
constexpr float kBoardPlaneM = 13.1064f;
constexpr float kBoardFaceHalfX = 0.90525603f;  // the face less 1 % of its size at each edge
constexpr float kBoardFaceLowY = 2.855468f;
constexpr float kBoardFaceHighY = 3.900932f;
// This is 1 / SHOT_BACKBOARD_RESTITUTION (1 / 0.65) written out. Change both together:
// Shot_SetBankThrow divides by the one and Shot_SolveBank multiplies by the other, and they must
// agree on the time split.
constexpr float kInvRestitution = 1.5384616f;
constexpr float kFrictionShare = 0.9f;
constexpr float kOnBoardPlane = 0.0001f;  // m: a release this near the board plane banks off nothing
constexpr float kShootoutBase = 0.6f, kShootoutSpread = 3.0f, kShootoutCap = 0.1f;
constexpr float kReleaseAtStep = 0.02f;  // m
constexpr uint32_t kDrillForcesMiss = 0x8u;
constexpr uint32_t kLaunchClears = 0x1u | 0x2u | 0x8u | 0x20u | 0x40u | 0x100u | 0x800u;
constexpr ANGLE16 kSteepest = 1, kFlattest = 16383;

float Finite01(float p)
{
    // Negated so that NaN, which fails the comparison, also gives 0.
    if (!(p >= 0.0f)) return 0.0f;
    return p > 1.0f ? 1.0f : p;
}

float FlatLength(const VECTOR4& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// The ball record names its shooter for the flight's shot rules (the attack direction it reads).
void NoteShooter(BALL_RECORD* ball, COURT_ACTOR* shooter)
{
    // Without an explicit shooter, the present holder counts, then the last one. If that yields no
    // player, the ball keeps the shooter it had.
    if (shooter == nullptr) shooter = ball->holder != nullptr ? ball->holder : ball->lastHolder;
    if (shooter != nullptr && shooter->kind == ACTOR_KIND_PLAYER) ball->shooter = shooter;
}

// Each release asks this before it touches the plan, so a refused release leaves plan and ball as
// they were.
bool MayRelease(const BALL_RECORD* ball)
{
    return ball != nullptr && ball->physics != nullptr && AllFinite(ball->physics->position);
}

// Draws the planned result. A drill that forces a miss comes before the other rules, but only when
// the caller passes drillRule; tips and releases flagged close do not.
void OutcomeA(float p, int32_t drillRule)
{
    if (drillRule && Drill_HasFlags(kDrillForcesMiss)) {
        Shot_DecideOutcome(0, p);
    } else if (GameType_Is7Sub3()) {
        const int32_t made = Rand_GlobalNextFloat() < Finite01(p) ? 1 : 0;
        // Make or miss was already drawn from the real p; this only reshapes the p handed on with
        // it. With p capped at 0.1 the result runs from 0.6 to 0.9: p = 0.05 gives 0.6 + 3 * 0.05
        // = 0.75.
        const float q = p > kShootoutCap ? kShootoutCap : (p > 0.0f ? p : 0.0f);
        Shot_DecideOutcome(made, kShootoutBase + kShootoutSpread * q);
    } else {
        Shot_RollOutcome(p);
    }
}

int32_t SearchTries() { return InputSync_IsOnline() ? SHOT_SEARCH_TRIES_ONLINE : SHOT_SEARCH_TRIES; }

void SearchAndLaunch(BALL_RECORD* ball)
{
    Shot_Search(SearchTries(), nullptr);
    Shot_EndSearch();
    // Launches even when no try matched: the plan's outcome then holds the last trial flown, and
    // the ball takes that aim.
    Shot_Launch(ball, nullptr);
}

// What a trial did, for the real ball's launch and its planned contacts.
void StoreOutcome(SHOT_OUTCOME_BLOCK* out, const BALL_RECORD& trial, const VECTOR4& aim, float side)
{
    out->aim = aim;
    out->trialTime = trial.trialClock;
    out->rimContacts = trial.rimContacts;
    out->boardContacts = trial.boardContacts;
    out->floorBounces = trial.floorBounces;
    out->rimContactPoint = trial.rimContactPoint;
    out->rimVelocityBefore = trial.rimVelocityBefore;
    out->rimVelocityAfter = trial.rimVelocityAfter;
    out->firstRimTime = trial.firstRimTime;
    out->lastRimTime = trial.lastRimTime;
    out->firstBoardTime = trial.firstBoardTime;
    out->lastBoardTime = trial.lastBoardTime;
    out->rimSpeedAfter = FlatLength(trial.rimVelocityAfter);
    out->side = side;
}

// One trial copy flown from the template toward aim; 1 when it ended as planned.
int32_t RunTrial(SHOT_PLAN* plan, const VECTOR4& aim)
{
    alignas(16) BALL_BODY body = plan->trialBody;
    BALL_RECORD copy;
    std::memcpy(static_cast<void*>(&copy), &plan->trialBall, sizeof(BALL_RECORD));
    // The copied record must point at the local body, or the trial would move the body that the
    // template's pointer names.
    copy.physics = &body;
    copy.trial = 1;
    copy.rimContacts = copy.boardContacts = copy.floorBounces = copy.playerContacts = 0;
    copy.trialClock = 0.0f;
    copy.firstRimTime = copy.lastRimTime = copy.firstBoardTime = copy.lastBoardTime = 0.0f;
    copy.rimVelocityBefore = copy.rimVelocityAfter = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    copy.holder = nullptr;
    copy.passReceiver = nullptr;
    copy.lastTouched = nullptr;
    copy.state = BALL_STATE_SHOT;
    Shot_Launch(&copy, &aim);
    int32_t stalls = 0, made = 0, missed = 0;
    for (int32_t step = 0; step < SHOT_TRIAL_MAX_STEPS; ++step) {
        const float advanced = Ball_SimulateStep(&copy, 1);
        ++plan->stepsUsed;
        copy.trialClock += BALL_STEP;
        // Stalled steps are totalled over the whole trial, not counted in a row. A NaN advance
        // counts as a stall too. Ending here leaves made and missed at 0, so the trial is
        // rejected.
        if (!(advanced > 0.0f) && ++stalls >= SHOT_TRIAL_MAX_STALLS) break;
        const VECTOR4& p = body.position;
        // A low ball is a miss only after a second of flight and while falling; a shot released
        // below that height would otherwise fail on its first steps.
        made = copy.state == BALL_STATE_MADE;
        missed = copy.playerContacts > 0 || (copy.flags & BALL_FLAG_OUT_OF_PLAY) != 0 || copy.state == BALL_STATE_REBOUND ||
                 (copy.trialClock > kMissedAfter && p.y < kMissedHeight && body.velocity.y < 0.0f);
        if (made || missed || Ball_HasManyContacts(&copy)) break;
    }
    // Stored before the verdict, so a rejected trial also replaces the previous one.
    StoreOutcome(&plan->outcome, copy, aim, plan->side);
    ++plan->tries;
    if (!made && !missed) return 0;
    // Only make or miss is compared with the plan. The outcome code shapes the aim but is not
    // checked here, so a planned swish that goes in off the rim is accepted.
    if (made) return plan->made;
    if (plan->made) return 0;
    // A planned bank miss from close must at least meet the rim.
    if (plan->bank && copy.rimContacts == 0 && plan->distance < kCloseBankMissDistance) return 0;
    return 1;
}

}  // namespace

// ---- Throws ----

void Shot_LaunchVelocity(const VECTOR4* target, const VECTOR4* release, VECTOR4* velocityOut, float* timeOut,
                         ANGLE16 angle)
{
    // Straight up or flat along the floor reaches nothing: held within the open quarter turn.
    if (!(angle >= kSteepest)) angle = kSteepest;
    if (angle > kFlattest) angle = kFlattest;
    const float theta = static_cast<float>(angle) * BALL_ANGLE_TO_RADIANS;
    const float dx = target->x - release->x, dz = target->z - release->z;
    const float b = std::sqrt(dx * dx + dz * dz);
    const float dy = target->y - release->y;
    float q = 2.0f * (b / std::tan(theta) + dy) / BALL_GRAVITY_M;
    if (!(q > 0.001f)) q = 0.001f;  // NaN too
    const float t = std::sqrt(q);
    // Solved from dy and t, so the throw is at the target's height after t whatever the angle or
    // the floor on q gave.
    float vy = dy / t + BALL_HALF_GRAVITY_M * t;
    // The rise is vy * vy / 2g, so sqrt(8 * b * g) rises exactly 4 * b: at b = 1 m a higher arc is
    // cut to 4 m. Throws within half a metre are exempt.
    if (b > 0.5f && 4.0f * b < vy * vy / BALL_TWICE_GRAVITY_M) vy = std::sqrt(8.0f * b * BALL_GRAVITY_M);
    *velocityOut = VECTOR4{dx / t, vy, dz / t, 0.0f};
    *timeOut = t;
}

void Shot_SetNormalThrow(ANGLE16 angle, float* timeOut, BALL_BODY* body, const VECTOR4* release, const VECTOR4* target,
                         float spin)
{
    VECTOR4 v;
    Shot_LaunchVelocity(target, release, &v, timeOut, angle);
    body->momentum = V4Scale(v, body->mass);
    VECTOR4 w;
    BallBody_SetBackspin(&w, release, target, spin);
    body->angularMomentum = V4Scale(w, body->inertia);
    BallBody_Integrate(body, body, 0.0f, 0, 1);
}

int32_t Shot_SolveBank(BALL_BODY* body, const VECTOR4* release, const VECTOR4* target, float totalTime, float spin,
                       int32_t side)
{
    const float s = side < 0 ? -1.0f : 1.0f;
    const float rm = BallRadiusM();
    // The ball's centre stops one radius short of the board front, so times and hits are measured
    // to this plane.
    const float zb = s * (BOARD_FRONT_Z / 100.0f - rm);
    const float x0 = release->x, y0 = release->y, z0 = release->z;
    const float toBoard = zb - z0;
    if (!(std::fabs(toBoard) > kOnBoardPlane)) return 0;
    // The ball leaves the board at 0.65 of its speed, so the way back counts 1 / 0.65 times its
    // length. With 4 m to the board, 0.26 m back and 1.1 s in total, t1 = 1.1 * 4 / 4.4 = 1.0 s
    // and t2 = 0.1 s; 4 m/s in gives 2.6 m/s out, which covers the 0.26 m.
    const float t1 = totalTime * toBoard / (toBoard - (target->z - zb) * kInvRestitution);
    const float t2 = totalTime - t1;
    // A release on the board plane, a throw that never meets the board in time, or no time at all.
    if (!(t1 > 0.0f) || !(t2 >= 0.0f) || !std::isfinite(totalTime)) return 0;
    const float vz = toBoard / t1;
    const VECTOR4 mirrored{target->x, target->y, s * 2.0f * kBoardPlaneM - target->z, 1.0f};
    VECTOR4 w;
    BallBody_SetBackspin(&w, release, &mirrored, spin);
    const float e = -w.x * s * rm;  // (w x arm).y with the arm (0, 0, s r)
    // The share of the contact point's sliding speed that sticking friction takes from the ball's
    // own velocity. A thin shell, with inertia 2/3 m r r, would give 1 / (1 + 1.5) = 0.4 and keep
    // 60 % of its sideways speed after the board.
    const float kappa = body->invMass / (body->invMass + rm * rm * body->invInertia);
    const float span = t1 + (1.0f - kappa) * t2;
    if (!(span > 0.0f)) return 0;
    const float vx = (target->x - x0) / span;
    // vb is the vertical speed at the board, not at the release. It is found by adding the climb
    // before the hit to the climb after it, where friction has left (1 - kappa) * vb - kappa * e.
    const float vb = (target->y - y0 - BALL_HALF_GRAVITY_M * t1 * t1 + kappa * e * t2 + BALL_HALF_GRAVITY_M * t2 * t2) / span;
    const float hitX = x0 + vx * t1, hitY = y0 + t1 * (vb + BALL_HALF_GRAVITY_M * t1);
    if (!(std::fabs(hitX) < kBoardFaceHalfX) || !(hitY > kBoardFaceLowY && hitY < kBoardFaceHighY)) return 0;
    const float slide = std::sqrt(vx * vx + (vb + e) * (vb + e));
    // The formulas above assume the ball grips. The impulse needed to stop the slide must fit
    // within the friction share of the normal impulse; with vz = 4 and kappa = 0.4, slide may
    // reach 0.9 * 1.65 * 4 / 0.4 = 14.85 m/s.
    if (!(body->mass * kappa * slide <= kFrictionShare * std::fabs((1.0f + SHOT_BACKBOARD_RESTITUTION) * vz * body->mass)))
        return 0;
    const VECTOR4 v{vx, vb + BALL_GRAVITY_M * t1, vz, 0.0f};
    // The body is first written here, after the last refusal, which is what lets a caller rely on
    // it being untouched on 0.
    body->momentum = V4Scale(v, body->mass);
    body->angularMomentum = V4Scale(w, body->inertia);
    BallBody_Integrate(body, body, 0.0f, 0, 1);
    return 1;
}

int32_t Shot_SetBankThrow(BALL_BODY* body, const VECTOR4* release, const VECTOR4* target, ANGLE16 angle, float spin,
                          int32_t side, float* totalOut, float* boardTimeOut)
{
    const float s = side < 0 ? -1.0f : 1.0f;
    const VECTOR4 mirrored{target->x, target->y, s * 2.0f * kBoardPlaneM - target->z, 1.0f};
    VECTOR4 v;
    float t = 0.0f;
    Shot_LaunchVelocity(&mirrored, release, &v, &t, angle);
    // This throw at the target's mirror image mainly supplies the flight times; a solved bank
    // overwrites it. On a 0 return the body still carries it, so the caller must set another
    // throw, as Shot_Launch does.
    body->momentum = V4Scale(v, body->mass);
    const float zb = s * (BOARD_FRONT_Z / 100.0f - BallRadiusM());
    const float t1 = std::fabs(zb - release->z) > kOnBoardPlane ? (zb - release->z) / v.z : 0.0f;
    const float t2 = (target->z - zb) * t1 / ((release->z - zb) * SHOT_BACKBOARD_RESTITUTION);
    const float total = t1 + t2;
    *totalOut = total;
    *boardTimeOut = t1;
    // A release level with the board plane, or a throw away from it, meets no board.
    if (!(t1 > 0.0f) || !std::isfinite(total)) {
        BallBody_Integrate(body, body, 0.0f, 0, 1);
        return 0;
    }
    return Shot_SolveBank(body, release, target, total, spin, side);
}

// ---- Launch and search ----

float Shot_Launch(BALL_RECORD* ball, const VECTOR4* aim)
{
    SHOT_PLAN* plan = Shot_GetPlan();
    BALL_BODY* body = ball->physics;
    Shot_ClampRelease(&body->positionMetres);
    body->positionMetres.w = 1.0f;
    body->position = V4(body->positionMetres.x * 100.0f, body->positionMetres.y * 100.0f, body->positionMetres.z * 100.0f, 1.0f);
    ball->flags = (ball->flags & ~kLaunchClears) | BALL_FLAG_RISING;
    ball->plannedMake = plan->made;
    ball->nudged = 0;
    const VECTOR4 here = body->positionMetres;
    VECTOR4 target, start, offset{0.0f, 0.0f, 0.0f, 0.0f};
    if (aim != nullptr) {
        target = V4Add(plan->ringM, *aim);
        start = here;
    } else {
        target = V4Add(plan->ringM, plan->outcome.aim);
        // The throw is worked out from the planned release, not from where the ball is now, so it
        // repeats the trial's. The gap between the two points becomes the steering offset.
        start = plan->releaseM;
        offset = V4Sub(plan->releaseM, here);
        offset.w = 0.0f;
    }
    target.w = 1.0f;
    float time = 0.0f;
    bool thrown = false;
    ANGLE16 angle = plan->launchAngle;
    if (plan->bank) {
        const float spin = (plan->softBank ? SHOT_SPIN_SOFT_BANK : SHOT_SPIN_BANK) * kDegreesToRadians;
        float board = 0.0f;
        if (Shot_SetBankThrow(body, &start, &target, angle, spin, static_cast<int32_t>(plan->side), &time, &board)) {
            ball->flags |= BALL_FLAG_BANK;
            thrown = true;
        } else {
            // With no bank solution the shot becomes a direct one, with its angle taken again from
            // the table without the bank, and the bank flag stays unset.
            angle = Shot_LaunchAngle(&plan->ringM, &start, plan->kind, 0, plan->close);
        }
    }
    if (!thrown) Shot_SetNormalThrow(angle, &time, body, &start, &target, SHOT_SPIN_NORMAL * kDegreesToRadians);
    if (!AllFinite(body->velocity) || !AllFinite(body->spin)) {
        // Never a throw that breaks the numbers: the ball drops from the hand.
        body->velocity = body->spin = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        BallBody_SyncFromCm(body);
        time = 0.0f;
    }
    // A 0.09 m gap on a 1 s flight is closed over 0.9 s at 0.1 m/s. A zero time gives no steering
    // and avoids the division.
    const float steer = SHOT_STEER_SHARE * time;
    ball->steerOffset = offset;
    ball->steerTimeLeft = steer > 0.0f ? steer : 0.0f;
    ball->steerVelocity = steer > 0.0f ? V4Scale(offset, 1.0f / steer) : VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    // Real ball only: RunTrial stores its outcome after the flight, so during a trial these counts
    // would belong to an earlier one.
    if (!ball->trial) {
        ball->releaseTime = Gameplay_GetTime();
        ball->rimContacts = ball->boardContacts = ball->floorBounces = ball->playerContacts = 0;
        ball->plannedRimContacts = plan->outcome.rimContacts;
        ball->plannedBoardContacts = plan->outcome.boardContacts;
        ball->plannedFloorBounces = plan->outcome.floorBounces;
    }
    return time;
}

void Shot_Search(int32_t tries, const VECTOR4* aim)
{
    SHOT_PLAN* plan = Shot_GetPlan();
    if (!plan->searching) return;
    const bool budgeted = !InputSync_IsOnline();
    const int32_t n = aim != nullptr ? 1 : tries;
    for (int32_t i = 0; i < n && !plan->found; ++i) {
        // Checked between tries, so the last one may run over: up to 8192 + 1280 steps. Online
        // only the number of tries limits the search.
        if (budgeted && plan->stepsUsed > SHOT_SEARCH_STEP_BUDGET) break;
        VECTOR4 a;
        if (aim != nullptr) {
            a = *aim;
        } else {
            // Past 4096 steps each further offline try is aimed as the last, not just one.
            const bool last = i == n - 1 || (budgeted && plan->stepsUsed > SHOT_SEARCH_STEP_BUDGET / 2);
            Shot_ChooseAim(&a, plan, last ? 1 : 0);
        }
        plan->found = RunTrial(plan, a);
    }
}

int32_t Shot_IsFound() { return Shot_GetPlan()->found; }

void Shot_EndSearch() { Shot_GetPlan()->searching = 0; }

// ---- Releases ----

void Shot_Release(int32_t softBank, int32_t bank, BALL_RECORD* ball, int32_t close, int32_t side, float p, int32_t kind)
{
    if (!MayRelease(ball)) return;
    // Noted before planning, because the plan keeps a copy of the ball that the trials fly.
    NoteShooter(ball, nullptr);
    Shot_Plan(ball, nullptr, side, kind, bank, softBank, close);
    OutcomeA(p, close ? 0 : 1);
    SearchAndLaunch(ball);
}

void Shot_ReleaseJumpShot(BALL_RECORD* ball, int32_t side, float p, int32_t bank, int32_t kind)
{
    Shot_Release(0, bank, ball, 0, side, p, kind);
}

void Shot_ReleaseCloseShot(BALL_RECORD* ball, int32_t side, float p, int32_t bank)
{
    if (!MayRelease(ball)) return;
    NoteShooter(ball, nullptr);
    Shot_Plan(ball, nullptr, side, SHOT_KIND_PLAIN, bank, 1, 0);
    OutcomeA(p, 1);
    SearchAndLaunch(ball);
}

void Shot_ReleaseTip(COURT_ACTOR* tipper, BALL_RECORD* ball, int32_t side, float p)
{
    if (!MayRelease(ball)) return;
    Predictor_Stop();
    NoteShooter(ball, tipper);
    // Two tips in three go off the board. This draw comes before the outcome's, and moving it
    // would change how a seeded game replays.
    const int32_t bank = Rand_GlobalNext64() % 3u != 0 ? 1 : 0;
    Shot_Plan(ball, nullptr, side, SHOT_KIND_PLAIN, bank, 0, 1);
    OutcomeA(p, 0);
    SearchAndLaunch(ball);
    // Marked after the launch, which rewrites the ball's flags.
    ball->flags |= BALL_FLAG_TIP;
    AnimSound_HandSlap(tipper);
}

void Shot_ReleaseAt(BALL_RECORD* ball, int32_t side, int32_t make, int32_t swish, float p, const VECTOR4* offset)
{
    if (!MayRelease(ball)) return;
    NoteShooter(ball, nullptr);
    Shot_Plan(ball, nullptr, side, SHOT_KIND_PLAIN, 0, 0, 0);
    if (make && swish)
        Shot_ForceOutcome(SHOT_OUTCOME_SWISH, 1.0f);
    else
        Shot_DecideOutcome(make ? 1 : 0, p);
    if (!Shot_GetPlan()->made && offset != nullptr && AllFinite(*offset)) {
        VECTOR4 along{offset->x, offset->y, offset->z, 0.0f};
        Math_Vec4ScaleToLength(&along, &along, kReleaseAtStep);
        for (int32_t k = 0; k < SHOT_RELEASE_AT_TRIES && !Shot_IsFound(); ++k) {
            // Steps outward 2 cm at a time: an offset 0.50 m long is tried at 0.50, 0.52 and so on
            // up to 0.88 m.
            const VECTOR4 aim = V4Add(VECTOR4{offset->x, offset->y, offset->z, 0.0f}, V4Scale(along, static_cast<float>(k)));
            Shot_Search(1, &aim);
        }
        if (Shot_IsFound()) {
            Shot_EndSearch();
            Shot_Launch(ball, nullptr);
            return;
        }
    }
    // Also reached when no aim along the offset gave the miss. The search is still open then, and
    // the steps already flown count against the same budget.
    SearchAndLaunch(ball);
}
