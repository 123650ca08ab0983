/*
 * Turns a goal point into a stick heading and strength for a court actor, and wraps that steering
 * in small behaviour states kept on the actor's stack. The pushers at the end fill a frame's data
 * words; the state's update reads the same words and answers with result bits that keep or pop the
 * frame. Steering goes from the straight line, through the avoidance, to a correction for team
 * players that pushes them back inside the floor or spreads them from teammates, and then to the
 * control record. Speeds are stick magnitudes from 0 to 1, and headings are 16-bit angles that
 * wrap. The one state shared between calls here is a per-thread memo of sines and cosines.
 */
#include "basketball/code/ai/steering.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/fouls.h"
#include "basketball/code/ai/drill_chal.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/avoid.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/stoppage.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/teamgame.h"
#include "basketball/code/ai/stepmove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/anminstance.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/emotionmove.h"
#include "core/maths.h"

namespace {

constexpr int32_t PHASE_INBOUND = PHASE_DEAD_BALL;  // the ball is being brought in

constexpr uint32_t MODEL_FLAG_BIG = 0x10;  // reaches a point a little sooner
// These bits include MODEL_FLAG_BIG, so a big model also takes the slowest fixed pace in
// Bhv_RampSpeed.
constexpr uint32_t MODEL_FLAGS_SLOW = 0x50;
constexpr uint32_t MODEL_FLAG_MEDIUM = 0x80;
constexpr uint32_t MOVE_KIND_STEP_TO_POINT = 0x3B;
constexpr uint32_t MOVE_KIND_CONTACT_A = 30;
constexpr uint32_t MOVE_KIND_CONTACT_B = 74;
constexpr int32_t DRILL_CHALLENGE_BOUNDS = 12;

// The caps only lower a request. Full speed becomes 0.635 at 150 from the point and 0.41 at 80,
// while a request of 0.3 stays 0.3 at both.
constexpr float SPEED_CAP_NEAR_DIST = 91.44f;
constexpr float SPEED_CAP_NEAR = 0.41f;
constexpr float SPEED_CAP_MID_DIST = 182.88f;
constexpr float SPEED_CAP_MID = 0.635f;

constexpr float AVOID_WIDE_X = 927.8f;
constexpr float BOUNDS_X = 700.4f;
constexpr float BOUNDS_Z = 1357.56f;
// The look-ahead at full magnitude, in floor units; a weaker heading looks proportionally less
// far.
constexpr float BOUNDS_LOOK = 200.0f;
constexpr float BOUNDS_GAIN = 0.005f;
constexpr float SPACING_DEFENDER = 304.8f;
constexpr float SPACING_ATTACKER = 457.2f;
// 135 degrees to either side of the straight line, a full turn being 0x10000. Teammates behind
// that arc do not push.
constexpr int32_t SPACING_ARC = 0x6000;
constexpr float SPACING_MIN_DIST_SQ = 1.0f;  // closer teammates give no usable direction

// Rate of magnitude gain per second by player slot (0 for non-players).
constexpr float RAMP_RATE_LIVE[BHV_RAMP_SLOTS] = {0.5f, 0.5f, 0.505f, 0.51f, 0.515f, 0.52f};
constexpr float RAMP_RATE_FREE_THROWS[BHV_RAMP_SLOTS] = {0.3f, 0.35f, 0.305f, 0.31f, 0.315f, 0.32f};
constexpr float RAMP_RATE_OTHER[BHV_RAMP_SLOTS] = {0.5f, 0.5f, 0.55f, 0.6f, 0.65f, 0.7f};
static_assert(sizeof(RAMP_RATE_LIVE) / sizeof(RAMP_RATE_LIVE[0]) == BHV_RAMP_SLOTS);
static_assert(sizeof(RAMP_RATE_FREE_THROWS) / sizeof(RAMP_RATE_FREE_THROWS[0]) == BHV_RAMP_SLOTS);
static_assert(sizeof(RAMP_RATE_OTHER) / sizeof(RAMP_RATE_OTHER[0]) == BHV_RAMP_SLOTS);
constexpr float RAMP_RATE_SLOW_PACE = 0.4f;

// Spacing scale by the player's z toward the attacked basket.
constexpr RESPONSE_RAMP SPACING_RAMP_ATTACK = {0.0f, 457.2f, 110.0f, 100.0f};
constexpr RESPONSE_RAMP SPACING_RAMP_DEFENCE = {0.0f, 304.8f, 90.0f, 80.0f};

// Between 91.44 and 182.88 from the target the general cap would still allow 0.635; a frame with
// the slow-near word set is held to 0.41 over that whole stretch.
constexpr float RUN_SLOW_NEAR = 0.41f;
constexpr float RUN_SLOW_NEAR_DIST = 182.88f;
constexpr float RUN_DONE_DIST = 60.96f;
constexpr float RUN_STOPPED_SPEED = 0.1f;
// Kept just above RUN_STOPPED_SPEED: a ramp from rest then asks for at least 0.11, which the
// stopped test does not take for the end of the run.
constexpr float RUN_RAMP_FLOOR = 0.11f;
constexpr float RUN_CLEAR_SPRINT_MODE_DIST = 304.8f;
constexpr uint32_t RUN_MODE_BIT = 0x2;
constexpr uint32_t RUN_DEADLINE_MODE_BIT = 0x200;
constexpr uint32_t BUTTON_SPRINT = 0x1;

int32_t IsTeamPlayer(const COURT_ACTOR* actor) { return actor->kind == ACTOR_KIND_PLAYER ? 1 : 0; }

// An actor without an instance reads as having no flags, so each flag test on it fails.
uint32_t ModelFlags(const COURT_ACTOR* actor) { return actor->instance != nullptr ? actor->instance->clipAttribute : 0u; }

// The kind is the top byte of the move's kind word. No move state or no current move gives 0,
// which matches none of the kinds tested here.
uint32_t MoveKind(const COURT_ACTOR* actor)
{
    if (actor->moveState == nullptr || actor->moveState->current == nullptr) return 0;
    return actor->moveState->current->kind >> 24;
}

// Height is dropped so that distances and directions stay in the floor plane. An actor without
// motion counts as standing at the origin.
VECTOR4 FloorPosition(const COURT_ACTOR* actor)
{
    VECTOR4 p{0.0f, 0.0f, 0.0f, 1.0f};
    if (actor->motion != nullptr) p = actor->motion->current.position;
    p.y = 0.0f;
    return p;
}

// NaN fails both sides of a range test and would pass straight through the clamps below, so inputs
// are filtered here first.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// The cast to 16 bits wraps the angle, so headings summed past half a turn are still valid. Angle
// 0 points along +z and 0x4000 along +x.
float UnitX(int32_t angle) { return std::sin(static_cast<float>(static_cast<int16_t>(angle)) * MATH_ANGLE_TO_RADIANS); }
float UnitZ(int32_t angle) { return std::cos(static_cast<float>(static_cast<int16_t>(angle)) * MATH_ANGLE_TO_RADIANS); }

// Most steering headings come back frame after frame (a standing group's, a walk to a spot): a
// small per-thread memo on the exact heading keeps the library's own sine and cosine.
struct UNIT_MEMO {
    int32_t angle;  // the heading's low sixteen bits, signed; filled 0: none
    int32_t filled;
    float x, z;
};
// Tied to the shift by 26 in UnitXZ, which leaves the top six bits of the product: 0 to 63. Change
// the two together.
constexpr uint32_t kUnitMemos = 64;
thread_local UNIT_MEMO t_units[kUnitMemos] = {};

void UnitXZ(int32_t angle, float* x, float* z)
{
    const int32_t a = static_cast<int16_t>(angle);
    UNIT_MEMO& m = t_units[(static_cast<uint32_t>(a & 0xFFFF) * 0x9E3779B1u) >> 26];
    // Headings that share a slot overwrite each other, so the stored angle must match exactly. The
    // filled test matters for heading 0: an unused slot also has angle 0 and would give (0, 0)
    // where (0, 1) is due.
    if (m.filled == 0 || m.angle != a) m = UNIT_MEMO{a, 1, UnitX(a), UnitZ(a)};
    *x = m.x;
    *z = m.z;
}

// The signed short way round from b to a. For 0x7000 and -0x7000 the raw difference 0xE000 wraps
// to -0x2000, a small turn across the half-turn seam.
int32_t AngleDiff(int32_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a - b)); }

// Frame words are integers; floats are kept in them as raw bits, so a word must be read back as
// the type it was written with.
float* Word(int32_t* data, int32_t word) { return reinterpret_cast<float*>(&data[word]); }

VECTOR4* Target(int32_t* data) { return reinterpret_cast<VECTOR4*>(data); }

// A null point becomes the origin with w = 1, so the four target words are filled either way.
void SetTarget(BHV_FRAME* frame, const VECTOR4* point)
{
    VECTOR4 p = point != nullptr ? *point : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    std::memcpy(frame->data, &p, sizeof(p));
}

// The null test comes first, as no held ball and no game ball would otherwise compare equal.
int32_t HoldsGameBall(const COURT_ACTOR* actor)
{
    BALL_RECORD* held = Bhv_GetHeldBall(actor);
    return held != nullptr && held == Ball_GetGameBall() ? 1 : 0;
}

// The steering routines below with the actor's distance (d) and angle (straight) to the point
// as their caller has them: nothing on the way moves him, so they are worked out once (a null
// distance: the caller has none).
int32_t SteerToPoint(COURT_ACTOR* actor, const VECTOR4* point, float speed, float radius, int32_t useAvoidance, float d);
int32_t SteerWithAvoidance(BHV_HEADING* out, COURT_ACTOR* actor, const VECTOR4* point, float speed, int32_t spacing,
                           int32_t straight, const float* d);
void CorrectHeading(BHV_HEADING* heading, COURT_ACTOR* actor, int32_t spacing, int32_t straight);

// ---- The four states ----

int32_t RunToPointUpdate(COURT_ACTOR* actor, int32_t* data)
{
    CONTROL_RECORD* control = actor->control;
    if (control == nullptr) return BHV_RESULT_POP;
    const VECTOR4* target = Target(data);
    const int32_t phase = Game_GetPhase();
    const float d = AI_GetDistActorToPoint(actor, target);
    // Close to the spot while the ball is being brought in, the mode bit is dropped ahead of the
    // exit, which clears it in any case.
    if (phase == PHASE_INBOUND && d < RUN_CLEAR_SPRINT_MODE_DIST) control->flags &= ~static_cast<int32_t>(RUN_MODE_BIT);

    const int32_t slowNear = data[BHV_RUN_WORD_SLOW_NEAR];
    float s = slowNear != 0 && d < RUN_SLOW_NEAR_DIST ? RUN_SLOW_NEAR : *Word(data, BHV_RUN_WORD_SPEED);
    // The ramp is for frames with the slow-near word. A controller with flags set skips it, and
    // Bhv_RampSpeed hands the target straight back for any other controller.
    if (slowNear != 0 && !(control->controllerIndex != -1 && control->flags != 0)) {
        s = Bhv_RampSpeed(actor, control->desiredSpeed, s, RUN_RAMP_FLOOR, 1.0f);
    }
    SteerToPoint(actor, target, s, 0.0f, 1, d);

    // Word 0 means a gesture may still be tried. Success stores -1, so one run makes at most one;
    // a nonzero word at the push turns gestures off.
    if (data[BHV_RUN_WORD_GESTURE] == 0 && Bhv_TryAmbientGesture(actor, target) != 0) data[BHV_RUN_WORD_GESTURE] = -1;
    // The button is written both ways on each update, so a sprint left over from earlier does not
    // carry into a run that does not want it.
    if (data[BHV_RUN_WORD_SPRINT] != 0) {
        control->stateBits |= BUTTON_SPRINT;
    } else {
        control->stateBits &= ~BUTTON_SPRINT;
    }
    // Tested after the steering so that the zero speed replaces what the steering has just asked
    // for.
    if (d < RUN_DONE_DIST) {
        control->desiredSpeed = 0.0f;
        return BHV_RESULT_POP | BHV_RESULT_RERUN;
    }
    // A run whose desired speed has dropped to 0.1 or less is given up, except in the intro and
    // warm-up. A team player who still has to take the ball back keeps his run even then.
    if (phase != PHASE_INTRO && phase != PHASE_WARMUP && control->desiredSpeed <= RUN_STOPPED_SPEED) {
        if (!(IsTeamPlayer(actor) && Game_NeedsTakeBack(actor, Bhv_GetHeldBall(actor)) != 0)) return BHV_RESULT_POP;
    }
    if (data[BHV_RUN_WORD_END_HOLDING] != 0 && HoldsGameBall(actor)) return BHV_RESULT_POP;
    if (data[BHV_RUN_WORD_END_LIVE] != 0 && phase == PHASE_LIVE) return BHV_RESULT_POP | BHV_RESULT_RERUN;
    // With the deadline on, the run ends when the time has passed or as soon as the phase is no
    // longer the inbound one, whichever comes first.
    if (data[BHV_RUN_WORD_DEADLINE_ON] != 0 && (Gameplay_GetTime() > *Word(data, BHV_RUN_WORD_DEADLINE) || phase != PHASE_INBOUND)) {
        return BHV_RESULT_POP;
    }
    return 0;
}

void RunToPointExit(COURT_ACTOR* actor, int32_t* data)
{
    CONTROL_RECORD* control = actor->control;
    if (control == nullptr) return;
    uint32_t bits = RUN_MODE_BIT;
    // The deadline's mode bit is cleared only by a run that had a deadline; one set for another
    // reason stays.
    if (data[BHV_RUN_WORD_DEADLINE_ON] != 0) bits |= RUN_DEADLINE_MODE_BIT;
    control->flags &= ~static_cast<int32_t>(bits);
}

// Words: 0-3 target, 4 final facing, 5 minimum and 6 maximum distance of the step, 7 step started.
int32_t WalkAndStepUpdate(COURT_ACTOR* actor, int32_t* data)
{
    const VECTOR4* target = Target(data);
    if (data[7] != 0) {
        Bhv_StopCpuControl(actor);
        // Once the step has begun, the frame lasts until the actor's move is no longer the step.
        if (MoveKind(actor) != MOVE_KIND_STEP_TO_POINT) return BHV_RESULT_POP;
    }
    const float d = AI_GetDistActorToPoint(actor, target);
    // The step is tried only inside the distance window. If it cannot start, the actor goes on
    // walking and tries again on a later update.
    if (d >= *Word(data, 5) && d <= *Word(data, 6)) {
        if (Mvs_StartStepToPoint(actor, target, data[4]) != 0) {
            data[7] = 1;
            Bhv_StopCpuControl(actor);
            return 0;
        }
    }
    // The steering answer is returned as the state's own result, so the BHV_STEER codes are read
    // as BHV_RESULT bits here. Keep the two sets compatible.
    return SteerToPoint(actor, target, 1.0f, 0.0f, 1, d);
}

int32_t CallOnceUpdate(COURT_ACTOR* actor, int32_t* data)
{
    BHV_CALL_FN function = reinterpret_cast<BHV_CALL_FN>(static_cast<intptr_t>(data[0]));
    // The callback gets the whole word array, with word 0 still holding the function. The frame
    // pops whatever the callback does.
    if (function != nullptr) function(actor, data);
    return BHV_RESULT_POP;
}

int32_t ActionOnceUpdate(COURT_ACTOR* actor, int32_t* data)
{
    CONTROL_RECORD* control = actor->control;
    if (control == nullptr) return BHV_RESULT_POP;
    int32_t code = data[0];
    if (code < 0 || code >= BHV_ACTION_CODES) code = 0;  // never hand the move table a code past its end
    control->requestedMove = code;
    // The callback runs with requestedMove already set but commandArgument still holding its
    // earlier value.
    if (control->notify != nullptr) control->notify(actor, code);
    control->commandArgument = data[1];
    return BHV_RESULT_POP;
}

}  // namespace

// The pushers and lookups below name a state by the address of its object, which is also its last
// field.
const BHV_STATE Bhv_RunToPoint = {RunToPointUpdate, RunToPointExit, BHV_FLAG_DEFENDER_JOB, &Bhv_RunToPoint};
const BHV_STATE Bhv_WalkAndStep = {WalkAndStepUpdate, nullptr, 0, &Bhv_WalkAndStep};
const BHV_STATE Bhv_CallOnce = {CallOnceUpdate, nullptr, 0, &Bhv_CallOnce};
const BHV_STATE Bhv_ActionOnce = {ActionOnceUpdate, nullptr, BHV_FLAG_MARK_GOAL, &Bhv_ActionOnce};

// ---- Small routines ----

int32_t Bhv_HasStackFlags(const COURT_ACTOR* actor, uint32_t bits)
{
    BHV_STACK* stack = Bhv_GetStack(actor);
    // One shared bit is enough for a yes; an actor without a stack has no flags.
    return stack != nullptr && (stack->flags & bits) != 0 ? 1 : 0;
}

BALL_RECORD* Bhv_GetHeldBall(const COURT_ACTOR* actor) { return actor != nullptr ? actor->heldProps : nullptr; }

uint32_t Bhv_GetAvoidanceMask(const COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->contact == nullptr) return 0;
    return actor->contact->volumeMask;
}

int32_t Bhv_AngleOfVector(float x, float z) { return Math_Atan2ToAngle(x, z); }

int32_t Bhv_IsCourtClampOn() { return GameSettings_GetWords()->courtClamp != 0; }

// ---- Steering ----

int32_t Bhv_SteerToPoint(COURT_ACTOR* actor, const VECTOR4* point, float speed, float radius, int32_t useAvoidance)
{
    // Missing input is reported as arrived, so a caller waiting for the end of the walk is not
    // left waiting.
    if (actor == nullptr || point == nullptr || actor->control == nullptr) return BHV_STEER_ARRIVED;
    return SteerToPoint(actor, point, speed, radius, useAvoidance, AI_GetDistActorToPoint(actor, point));
}

namespace {

int32_t SteerToPoint(COURT_ACTOR* actor, const VECTOR4* point, float speed, float radius, int32_t useAvoidance, float d)
{
    if (actor == nullptr || point == nullptr || actor->control == nullptr) return BHV_STEER_ARRIVED;
    CONTROL_RECORD* control = actor->control;
    // A zero, negative or non-finite radius means the default one.
    float r = Finite(radius, 0.0f);
    if (r <= 0.0f) r = BHV_DEFAULT_RADIUS;
    const float reach = r + BHV_REACH_EXTRA;
    speed = Finite(speed, 0.0f);
    if (speed < 0.0f) speed = 0.0f;
    if (speed > 1.0f) speed = 1.0f;
    if (d < SPEED_CAP_NEAR_DIST) {
        speed = Math_MinFloat(speed, SPEED_CAP_NEAR);
    } else if (d < SPEED_CAP_MID_DIST) {
        speed = Math_MinFloat(speed, SPEED_CAP_MID);
    }
    const int32_t phase = Game_GetPhase();
    // In live play a big model also counts as there within the wider reach; for others, and in
    // other phases, only the radius counts.
    if (d < r || (d < reach && phase == PHASE_LIVE && (ModelFlags(actor) & MODEL_FLAG_BIG) != 0)) {
        if (IsTeamPlayer(actor) && phase == PHASE_LIVE) PlayerMotion_SetWalkTarget(actor, point, 0);
        // Arrival zeroes the desired speed and leaves the stick call out, so no new heading is
        // given.
        control->desiredSpeed = 0.0f;
        return BHV_STEER_ARRIVED;
    }
    const int32_t straight = AI_GetAngleActorToPoint(actor, point);
    BHV_HEADING heading{straight, speed};
    // Spacing is 0 here, so this path never spreads teammates; a caller that wants that goes
    // through Bhv_SteerWithAvoidance or Bhv_CorrectHeading. With avoidance off, the bounds push is
    // skipped too.
    if (useAvoidance != 0) SteerWithAvoidance(&heading, actor, point, speed, 0, straight, &d);
    Ctrl_SetStick(control, heading.direction, heading.magnitude);
    return BHV_STEER_MOVING;
}

// Fills the heading in stages, each able to replace the one before. The return value is the
// spacing still to be applied: 0 for a team player, whose correction is done here, and the
// possibly cleared request for others.
int32_t SteerWithAvoidance(BHV_HEADING* out, COURT_ACTOR* actor, const VECTOR4* point, float speed, int32_t spacing,
                           int32_t straight, const float* d)
{
    speed = Finite(speed, 0.0f);
    out->direction = straight;
    out->magnitude = speed;
    const int32_t teamPlayer = IsTeamPlayer(actor);
    if (teamPlayer && Player_IsOnOffense(actor)) {
        const uint32_t kind = MoveKind(actor);
        COURT_ACTOR* partner = actor->contact != nullptr ? actor->contact->partner : nullptr;
        // In these two contact moves an attacker goes at full magnitude along the line from his
        // partner to himself, and neither avoidance nor correction may bend it.
        if ((kind == MOVE_KIND_CONTACT_A || kind == MOVE_KIND_CONTACT_B) && partner != nullptr) {
            out->direction = AI_GetAngleActorToActor(partner, actor);
            out->magnitude = 1.0f;
            return 0;
        }
    }
    uint32_t mask = Bhv_GetAvoidanceMask(actor);
    // The order of the mask steps counts: the wide-position bits come out, 0x700 is forced in, and
    // only then is 0x400 taken away for team players in live play. Forcing 0x700 last would bring
    // 0x400 back.
    if (std::fabs(FloorPosition(actor).x) > AVOID_WIDE_X) mask &= ~0x3Cu;
    mask |= 0x700u;
    if (teamPlayer && Game_GetPhase() == PHASE_LIVE) mask &= ~0x400u;
    AVOID_RESULT answer{};
    const int32_t steered = d != nullptr ? Avoid_SteerKnowing(actor, point, *d, straight, mask, speed, &answer)
                                         : Avoid_Steer(actor, point, mask, speed, &answer);
    if (steered != 0) {
        out->direction = answer.heading;
        out->magnitude = Finite(answer.speedFactor, 0.0f);
        // An avoidance time under 0.01 cancels spacing so that it does not pull against an urgent
        // turn. The negated test also cancels it for NaN.
        if (!(answer.time >= 0.01f)) spacing = 0;
    }
    if (!teamPlayer) return spacing;
    CorrectHeading(out, actor, spacing, straight);
    return 0;
}

int32_t MayPushInside(COURT_ACTOR* actor)
{
    // In live play the actor must hold a ball, not necessarily the game ball; the drill challenge
    // needs neither.
    return (Game_GetPhase() == PHASE_LIVE && Bhv_GetHeldBall(actor) != nullptr) ||
           DrillChal_IsChallenge(DRILL_CHALLENGE_BOUNDS) != 0;
}

void AddCorrection(BHV_HEADING* heading, float cx, float cz)
{
    const float mag = heading->magnitude;
    float ux = 0.0f, uz = 0.0f;
    UnitXZ(heading->direction, &ux, &uz);
    const float sx = ux * mag + cx;
    const float sz = uz * mag + cz;
    const float len = std::sqrt(sx * sx + sz * sz);
    // A zero sum has no direction: keep the one there was.
    if (len > 0.0f) heading->direction = Math_Atan2ToAngle(sx, sz);
    // A correction may turn the heading but never weakens it. Heading +x at 0.8 with cx = -0.5
    // sums to 0.3 and stays +x at 0.8; with cx = -1 the sum is -0.2, so it turns to -x, still at
    // 0.8.
    heading->magnitude = Math_MaxFloat(mag, Math_MinFloat(1.0f, len));
}

void CorrectHeading(BHV_HEADING* heading, COURT_ACTOR* actor, int32_t spacing, int32_t straight)
{
    float cx = 0.0f;
    float cz = 0.0f;
    // The bounds push wins over spacing. Clearing spacing also skips the quarter-turn limit below,
    // which could otherwise undo a push that has to turn the actor back.
    if (MayPushInside(actor) && Bhv_BoundsPush(&cx, &cz, actor, heading) != 0) {
        spacing = 0;
    } else if (spacing != 0) {
        Bhv_SpacingVector(&cx, &cz, actor, straight);
    }
    AddCorrection(heading, cx, cz);
    if (spacing != 0) {
        const int32_t d = AngleDiff(heading->direction, straight);
        // Spacing may bend the path by a quarter turn at most. With straight at 0, a heading of
        // 0x5000 is brought back to 0x4000 and its magnitude cut to 0.5 or less, so the actor
        // sidesteps and does not walk away from his point.
        if (d >= 16385 || d <= -16385) {
            heading->direction = d < 0 ? straight - 0x4000 : straight + 0x4000;
            heading->magnitude = Math_MinFloat(heading->magnitude, 0.5f);
        }
    }
}

}  // namespace

int32_t Bhv_SteerWithAvoidance(BHV_HEADING* out, COURT_ACTOR* actor, const VECTOR4* point, float speed, int32_t spacing)
{
    if (out == nullptr || actor == nullptr || point == nullptr) return 0;
    // No distance is at hand here, so the null sends the avoidance down the variant that is not
    // given one.
    return SteerWithAvoidance(out, actor, point, speed, spacing, AI_GetAngleActorToPoint(actor, point), nullptr);
}

void Bhv_CorrectHeading(BHV_HEADING* heading, COURT_ACTOR* actor, const VECTOR4* point, int32_t spacing)
{
    if (heading == nullptr || actor == nullptr || point == nullptr) return;
    CorrectHeading(heading, actor, spacing, AI_GetAngleActorToPoint(actor, point));
}

int32_t Bhv_PushHeadingInside(BHV_HEADING* heading, COURT_ACTOR* actor)
{
    if (heading == nullptr || actor == nullptr || !MayPushInside(actor)) return 0;
    float cx = 0.0f, cz = 0.0f;
    // With no push the heading is left exactly as it came, and 0 tells the caller so.
    if (Bhv_BoundsPush(&cx, &cz, actor, heading) == 0) return 0;
    AddCorrection(heading, cx, cz);
    return 1;
}

int32_t Bhv_BoundsPush(float* outX, float* outZ, COURT_ACTOR* actor, const BHV_HEADING* heading)
{
    if (outX == nullptr || outZ == nullptr || actor == nullptr || heading == nullptr) return 0;
    const VECTOR4 p = FloorPosition(actor);
    // At magnitude 0.5 the point tested lies 100 ahead; at 0 it is the actor's own position.
    const float look = BOUNDS_LOOK * heading->magnitude;
    float ux = 0.0f, uz = 0.0f;
    UnitXZ(heading->direction, &ux, &uz);
    const float x = p.x + ux * look;
    const float z = p.z + uz * look;
    // x is tested first, so beyond a corner only x is pushed. A look-ahead x of 800 gives 0.005 *
    // (700.4 - 800), about -0.5. Inside both bounds the outputs are not written, so callers set
    // them to zero beforehand.
    if (std::fabs(x) > BOUNDS_X) {
        *outX = BOUNDS_GAIN * ((x < 0.0f ? -BOUNDS_X : BOUNDS_X) - x);
        *outZ = 0.0f;
        return 1;
    }
    if (std::fabs(z) > BOUNDS_Z) {
        *outX = 0.0f;
        *outZ = BOUNDS_GAIN * ((z < 0.0f ? -BOUNDS_Z : BOUNDS_Z) - z);
        return 1;
    }
    return 0;
}

void Bhv_SpacingVector(float* outX, float* outZ, COURT_ACTOR* actor, int32_t straight)
{
    if (outX == nullptr || outZ == nullptr) return;
    *outX = 0.0f;
    *outZ = 0.0f;
    if (actor == nullptr || actor->team == nullptr) return;
    const int32_t defender = Player_IsOnDefense(actor);
    const float range = defender ? SPACING_DEFENDER : SPACING_ATTACKER;
    const VECTOR4 p = FloorPosition(actor);
    float sumX = 0.0f;
    float sumZ = 0.0f;
    int32_t guard = 0;
    // The guard stops the walk after 16 links, even if the list were to loop.
    for (COURT_ACTOR* t = actor->team->onCourt; t != nullptr && guard < 16; t = Actor_NextSameSide(t), ++guard) {
        if (t == actor || t->kind != ACTOR_KIND_PLAYER || (t->flags & 0x3u) != 0) continue;
        const VECTOR4 q = FloorPosition(t);
        const float vx = p.x - q.x;
        const float vz = p.z - q.z;
        const float dsq = vx * vx + vz * vz;
        // Two players on one point give no direction to part them by; leave the pair to the avoidance.
        if (!(dsq >= SPACING_MIN_DIST_SQ) || dsq > range * range) continue;
        const int32_t toMate = Math_Atan2ToAngle(-vx, -vz);
        // The arc is measured from the straight line to the goal, not from the heading the
        // avoidance has chosen.
        const int32_t off = AngleDiff(toMate, straight);
        if (off > SPACING_ARC || off < -SPACING_ARC) continue;
        // Dividing by the squared distance gives a push of length 1 / distance away from the mate:
        // 0.01 at 100 apart, 0.005 at 200. Near mates dominate and opposite ones cancel.
        sumX += vx / dsq;
        sumZ += vz / dsq;
    }
    int32_t direction = 1;
    // The sign turns z so that it grows toward the attacked basket for both teams. Without a game
    // state the positive direction is assumed.
    if (actor->team->gameState != nullptr && actor->team->gameState->attackDirection < 0) direction = -1;
    const float scale = AI_EvalRamp(defender ? &SPACING_RAMP_DEFENCE : &SPACING_RAMP_ATTACK, p.z * static_cast<float>(direction));
    *outX = sumX * scale;
    *outZ = sumZ * scale;
}

namespace {
// The special events' own people (the announcers and the contest's spectators) walk at the
// emotion pace, and ease in slowly while a dunk is attempted in front of them.
bool EventPeoplePace(const COURT_ACTOR* actor)
{
    return actor->kind == ACTOR_KIND_SPECTATOR || actor->kind == ACTOR_KIND_ANNOUNCER;
}
bool SlowPace(const COURT_ACTOR* actor) { return EventPeoplePace(actor) && GameMode_DunkContestIsAttemptUnderWay() != 0; }
}  // namespace

float Bhv_GetRampRate(COURT_ACTOR* actor)
{
    int32_t slot = 0;
    if (actor != nullptr && actor->kind == ACTOR_KIND_PLAYER) slot = Actor_GetTeamNumber(actor);
    // An out-of-range team number falls back to slot 0, which keeps the table reads below in
    // bounds.
    if (slot < 0 || slot >= BHV_RAMP_SLOTS) slot = 0;
    const int32_t phase = Game_GetPhase();
    // Live play and free throws are decided before the slow pace, so that pace cannot override
    // their rates.
    if (phase == PHASE_LIVE) return RAMP_RATE_LIVE[slot];
    if (phase == PHASE_FREE_THROWS) return RAMP_RATE_FREE_THROWS[slot];
    if (actor != nullptr && SlowPace(actor)) return RAMP_RATE_SLOW_PACE;
    return RAMP_RATE_OTHER[slot];
}

float Bhv_RampSpeed(COURT_ACTOR* actor, float current, float target, float floor, float ceiling)
{
    target = Finite(target, 0.0f);
    if (actor == nullptr) return target;
    // A user's speed is not ramped: he gets the target at once.
    if (actor->control != nullptr && actor->control->controllerIndex != -1) return target;
    // Reaction moves and event people walk at a fixed pace set by the model, whatever the target,
    // even 0. The slow flags are tested first and win over the medium one.
    if (Emotion_IsInReactionMove(actor) != 0 || EventPeoplePace(actor)) {
        const uint32_t flags = ModelFlags(actor);
        if ((flags & MODEL_FLAGS_SLOW) != 0) return 0.41f;
        if ((flags & MODEL_FLAG_MEDIUM) != 0) return 0.635f;
        return 0.91f;
    }
    current = Finite(current, 0.0f);
    // Only speeding up is gradual; an equal or lower target is taken at once.
    if (!(current < target)) return target;
    const float dt = Finite(TimerRoot_LastFrameTime(), 0.0f);
    // With a rate of 0.5 and a frame of 0.02 s, 0.30 becomes 0.31. The floor lifts a start from
    // rest, and the ceiling is applied last, so it wins if the two conflict.
    return Math_MinFloat(Finite(ceiling, 1.0f), Math_MaxFloat(Finite(floor, 0.0f), current + dt * Bhv_GetRampRate(actor)));
}

// ---- Pushers ----

BHV_FRAME* Bhv_PushRunToPoint(COURT_ACTOR* actor, const VECTOR4* point, int32_t endWhenHolding, int32_t endInLivePlay,
                              int32_t slowNear, int32_t sprint, float speed, int32_t gesture)
{
    // Without a usable speed the distance at the push picks one for the whole run: 700 gives 1.0,
    // 400 gives 0.75, 200 gives 0.5 and anything up to 152.4 gives 0.41. A missing actor or point
    // counts as distance 0.
    if (!(speed > 0.0f) || !std::isfinite(speed)) {
        const float d = actor != nullptr && point != nullptr ? AI_GetDistActorToPoint(actor, point) : 0.0f;
        speed = d > 609.6f ? 1.0f : d > 304.8f ? 0.75f : d > 152.4f ? 0.5f : 0.41f;
    }
    BHV_FRAME* frame = Bhv_Push(actor, &Bhv_RunToPoint);
    SetTarget(frame, point);
    *Word(frame->data, BHV_RUN_WORD_SPEED) = speed;
    frame->data[BHV_RUN_WORD_SPRINT] = sprint;
    frame->data[BHV_RUN_WORD_END_HOLDING] = endWhenHolding;
    frame->data[BHV_RUN_WORD_END_LIVE] = endInLivePlay;
    frame->data[BHV_RUN_WORD_SLOW_NEAR] = slowNear;
    *Word(frame->data, BHV_RUN_WORD_DEADLINE) = 0.0f;
    // The deadline starts switched off; the returned frame lets a caller fill in the time and turn
    // it on.
    frame->data[BHV_RUN_WORD_DEADLINE_ON] = 0;
    frame->data[BHV_RUN_WORD_GESTURE] = gesture;
    return frame;
}

int32_t Bhv_IsRunningToPoint(COURT_ACTOR* actor) { return Bhv_IsCurrent(Bhv_GetStack(actor), &Bhv_RunToPoint); }

BHV_FRAME* Bhv_PushWalkAndStep(COURT_ACTOR* actor, const VECTOR4* point, int32_t facing, float minimum, float maximum)
{
    BHV_FRAME* frame = Bhv_Push(actor, &Bhv_WalkAndStep);
    SetTarget(frame, point);
    frame->data[4] = facing;
    minimum = Finite(minimum, 0.0f);
    maximum = Finite(maximum, 0.0f);
    // A maximum that is zero, negative or not finite takes the default. A minimum above the
    // maximum leaves an empty window, and the step is then never tried.
    if (maximum <= 0.0f) maximum = BHV_STEP_MAX_DEFAULT;
    *Word(frame->data, 5) = minimum;
    *Word(frame->data, 6) = maximum;
    frame->data[7] = 0;
    return frame;
}

BHV_FRAME* Bhv_PushCallOnce(COURT_ACTOR* actor, BHV_CALL_FN function)
{
    BHV_FRAME* frame = Bhv_Push(actor, &Bhv_CallOnce);
    frame->data[0] = static_cast<int32_t>(reinterpret_cast<intptr_t>(function));
    return frame;
}

int32_t Bhv_PushActionOnce(COURT_ACTOR* actor, int32_t code, int32_t value)
{
    // At most one such frame is on the stack. While it waits, a second request is dropped with its
    // code and value, and 0 is returned.
    if (Bhv_Find(Bhv_GetStack(actor), &Bhv_ActionOnce) != nullptr) return 0;
    BHV_FRAME* frame = Bhv_Push(actor, &Bhv_ActionOnce);
    frame->data[0] = code;
    frame->data[1] = value;
    return 1;
}

// Returns 0 for a frame already on the stack, whose words are kept as they are, and 1 for a new
// one. No words are filled in here, so the caller sets up the frame on 1.
int32_t Bhv_FindOrPush(COURT_ACTOR* actor, const BHV_STATE* state, BHV_FRAME** frame)
{
    BHV_FRAME* found = Bhv_Find(Bhv_GetStack(actor), state);
    if (found != nullptr) {
        if (frame != nullptr) *frame = found;
        return 0;
    }
    BHV_FRAME* pushed = Bhv_Push(actor, state);
    if (frame != nullptr) *frame = pushed;
    return 1;
}
