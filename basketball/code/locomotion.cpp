#include "basketball/code/locomotion.h"

#include <bit>
#include <cmath>
#include <emmintrin.h>
#include <xmmintrin.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/locomove.h"
#include "common/code/animation/anim.h"
#include "common/code/animation/control.h"
#include "basketball/code/footplant.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "core/vecmat.h"
#include "core/maths.h"

namespace {

int32_t DefaultRating(COURT_ACTOR*, int32_t) { return 50; }
COURT_ACTOR* DefaultBallHolder() { return Ball_GetHolderPlayer(); }

constexpr LOCOMOTION_HOOKS kDefaultHooks = {DefaultRating, DefaultBallHolder};

struct LOCOMOTION_STATE {
    LOCOMOTION_HOOKS hooks = kDefaultHooks;
    bool restSkip = true;  // off: every step takes the whole way (the tests compare the two)
};

LOCOMOTION_STATE g_locomotion;

constexpr int32_t kLeanKeyCount = 7;
constexpr CURVE_KEY kLeanCurve[kLeanKeyCount] = {{0.0f, 0.0f},  {0.2f, 0.8f}, {0.35f, 1.0f}, {0.45f, 1.0f},
                                                 {0.6f, 0.45f}, {0.8f, 0.0f}, {1.0f, 0.0f}};
static_assert(sizeof(kLeanCurve) / sizeof(kLeanCurve[0]) == kLeanKeyCount);

constexpr float kForwardLeanTime = 0.6f;
constexpr float kBackwardLeanTime = 1.2f;
constexpr float kForwardHip = 1.27f;
constexpr float kForwardPitch = 1274.0f;
constexpr float kBackwardHip = -5.08f;
constexpr float kBackwardPitch = -2185.0f;
constexpr float kLeanStiffness = 750.0f;
constexpr float kLeanDamping = 55.0f;
constexpr float kVelocityStiffness = 40.0f;
constexpr float kMotionStepLimit = 1.0f / 30.0f;
constexpr float kLeanStepLimit = 1.0f / 60.0f;
constexpr float kVelocityToFullSpeed = 0.004f;  // cm/s to full-speed units

inline int32_t Diff16(int32_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a - b)); }
inline float FrameTime() { return TimerRoot_LastFrameTime(); }

// A standing actor's square is +0, whose root is +0: the root is taken only for a moving one.
float Length3(const VECTOR4& v)
{
    const float sq = v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w;
    return sq > 0.0f ? std::sqrt(sq) : sq;
}

bool IsPlayer(const COURT_ACTOR* actor) { return actor->kind == ACTOR_KIND_PLAYER; }

bool NoBitSet(__m128 v) { return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_castps_si128(v), _mm_setzero_si128())) == 0xFFFF; }

// Asked for a speed of +0 while standing at rest: the filter's speed and the speed fraction +0 (no
// bit set), its position a zero of either sign (a place written as 0 times a negative sine holds
// -0), with a finite stiffness and damping (the spring steps the others). Most actors off the ball
// stand so most frames.
bool AtRestAndAskedToStay(const MOVE_STEERING* m, float desiredSpeed)
{
    const __m128 words = _mm_setr_ps(desiredSpeed, m->speedFraction, 0.0f, 0.0f);
    const __m128 position = _mm_andnot_ps(_mm_set1_ps(-0.0f), _mm_loadu_ps(m->filter.position));
    return NoBitSet(_mm_or_ps(_mm_or_ps(position, _mm_loadu_ps(m->filter.velocity)), words)) &&
           std::isfinite(m->filter.stiffness) && std::isfinite(m->filter.damping);
}

void DesiredOf(COURT_ACTOR* actor, float* speed, ANGLE16* heading)
{
    if (actor->control != nullptr) {
        *speed = actor->control->desiredSpeed;
        *heading = actor->control->desiredHeading;
    } else {
        *speed = actor->moveState->steering.speedFraction;
        *heading = actor->moveState->steering.heading;
    }
}

void SetLeanTargets(LEAN_STATE* lean, float c, float hip, float pitch)
{
    lean->hip.target = c * hip;
    lean->pitch.target = Math_FloatToInt(c * pitch);
}

// Root joint tilted about the horizontal axis across the lean heading, the upper body back.
void ApplyLeanToBody(COURT_ACTOR* actor, const LEAN_STATE* lean)
{
    if (actor->jointMatrices == nullptr) return;
    const VECTOR4 axis = {Math_CosAngle16(lean->heading), 0.0f, -Math_SinAngle16(lean->heading), 0.0f};
    const ANGLE16 pitch = static_cast<int16_t>(static_cast<uint16_t>(lean->pitch.position));
    MATRIX4 tilt, back;
    Math_MatRotationAxis(&tilt, &axis, pitch);
    Math_MatRotationAxis(&back, &axis, -pitch);
    MATRIX4* j = Actor_WriteJoints(actor);
    Math_MatMul3x3KeepA(&j[ACTOR_JOINT_ROOT], &j[ACTOR_JOINT_ROOT], &tilt);
    Math_MatMul3x3KeepA(&j[ACTOR_JOINT_UPPER_BODY_A], &j[ACTOR_JOINT_UPPER_BODY_A], &back);
    Math_MatMul3x3KeepA(&j[ACTOR_JOINT_UPPER_BODY_B], &j[ACTOR_JOINT_UPPER_BODY_B], &back);
}

}  // namespace

void Locomotion_SetRestSkip(bool on) { g_locomotion.restSkip = on; }

void Locomotion_SetHooks(const LOCOMOTION_HOOKS* hooks)
{
    g_locomotion.hooks = hooks != nullptr ? *hooks : kDefaultHooks;
    if (g_locomotion.hooks.effectiveRating == nullptr) g_locomotion.hooks.effectiveRating = DefaultRating;
    if (g_locomotion.hooks.ballHolder == nullptr) g_locomotion.hooks.ballHolder = DefaultBallHolder;
}

int32_t Control_IsHumanDriven(const CONTROL_RECORD* control)
{
    return control != nullptr && control->controllerIndex != -1 && control->flags == 0;
}

float Locomotion_SpringStiffness(COURT_ACTOR* actor)
{
    if (!IsPlayer(actor)) return 250.0f;
    // Rises from the low to the high stiffness as the rating goes from half to full (99).
    const int32_t rating = g_locomotion.hooks.effectiveRating(actor, LOCOMOTION_RATING_SLOT);
    const float c = Math_Clamp01((static_cast<float>(rating) / 99.0f - 0.5f) * 2.0f);
    COURT_ACTOR* holder = g_locomotion.hooks.ballHolder();
    float high = 160.0f, low = 40.0f;
    if (holder != nullptr && holder == actor) {
        high = 240.0f;
        low = 50.0f;
    } else if ((actor->motion->flags & MOTION_POST_EMPHASIS) != 0 ||
               (holder != nullptr && Defense_GetMatchup(actor) == holder)) {
        high = 200.0f;
        low = 50.0f;
    }
    if (Control_IsHumanDriven(actor->control)) {
        high *= 2.5f;
        low *= 2.5f;
    }
    return low + (high - low) * c;
}

void Locomotion_Update(COURT_ACTOR* actor)
{
    MOVE_STEERING* m = &actor->moveState->steering;
    MOTION_RECORD* motion = actor->motion;
    const float k = Locomotion_SpringStiffness(actor);
    if (std::fabs(k - m->filter.stiffness) > 0.01f) {
        m->filter.stiffness = k;
        m->filter.damping = 2.0f * std::sqrt(k);
    }
    float desiredSpeed;
    ANGLE16 desiredHeading;
    DesiredOf(actor, &desiredSpeed, &desiredHeading);
    if (g_locomotion.restSkip && AtRestAndAskedToStay(m, desiredSpeed)) {
        // The step below would change nothing else: a speed of +0 turns no run round, the spring
        // resting on a target of zeros (equal to a zero of either sign) adds +0 to its position,
        // which makes it +0, the velocity it gives is that +0 position, whose length +0 turns no
        // heading and starts no lean, and the speed stays +0.
        // The speed is +0: the target is the zeros of its heading's sine and cosine.
        _mm_storeu_ps(m->filter.target, _mm_setr_ps(Math_ZeroTimesSinAngle16(desiredHeading), 0.0f,
                                                   Math_ZeroTimesCosAngle16(desiredHeading), 0.0f));
        _mm_storeu_ps(m->filter.position, _mm_setzero_ps());
        m->velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        motion->flags &= ~MOTION_POST_EMPHASIS;
        return;
    }
    const bool player = IsPlayer(actor);
    bool reversal = false;
    if (m->speedFraction > 0.5f && desiredSpeed > 0.5f) {
        // A player's run heads the way its velocity points: a move that set the run going a new
        // way (Motion_Set) leaves the heading word to this step, and an old word there would stop
        // a run asked for that same new way as a reversal, frame after frame.
        const ANGLE16 running =
            player && Length3(m->velocity) > 0.01f ? Math_Atan2ToAngle(m->velocity.x, m->velocity.z) : m->heading;
        const int32_t turn = Diff16(desiredHeading, running);
        reversal = turn > 16384 || turn < -16384;
    }
    if (reversal) {
        // A reversal stops the actor instead of sweeping him round through the turn. A player's
        // velocity stops with him, whatever move he is in: the speed read back from a velocity left
        // running (here, or by a move that sets its motion from it) restarted the old run, and the
        // reversal came round again every frame, a ball handler running on away from his stick for
        // as long as it was held.
        m->speedFraction = 0.0f;
        for (int32_t i = 0; i < 4; ++i) m->filter.target[i] = m->filter.position[i] = m->filter.velocity[i] = 0.0f;
        if (player) m->velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    } else {
        // Written as one block: the step reads the target as one.
        _mm_storeu_ps(m->filter.target, _mm_setr_ps(desiredSpeed * Math_SinAngle16(desiredHeading), 0.0f,
                                                   desiredSpeed * Math_CosAngle16(desiredHeading), 0.0f));
        const float dt = FrameTime();
        Spring_Step(&m->filter, dt < kMotionStepLimit ? dt : kMotionStepLimit);
        m->velocity = VECTOR4{m->filter.position[0], m->filter.position[1], m->filter.position[2],
                              m->filter.position[3]};
    }
    const float s = Math_Clamp01(Length3(m->velocity));
    if (s > 0.01f) m->heading = Math_Atan2ToAngle(m->velocity.x, m->velocity.z);
    if (actor->control != nullptr && (actor->control->stateBits & CONTROL_KEEP_STILL) != 0) {
        m->speedFraction = 0.0f;
    } else {
        if (s - m->speedFraction > 0.01f)
            Locomotion_StartAccelLean(actor, m->heading);
        else if (m->speedFraction - s > 0.01f)
            Locomotion_StartDecelLean(actor, m->heading);
        m->speedFraction = s;
    }
    motion->flags &= ~MOTION_POST_EMPHASIS;
}

void Locomotion_StartAccelLean(COURT_ACTOR* actor, ANGLE16 heading)
{
    const MOVE_STEERING* m = &actor->moveState->steering;
    LEAN_STATE* lean = &actor->motion->lean;
    if ((lean->flags & LEAN_ALLOWED) == 0) return;
    if (!((lean->flags & LEAN_FORWARD) != 0 && lean->timer > 0.0f)) {
        if ((lean->flags & LEAN_BACKWARD) != 0)
            lean->timer = (kBackwardLeanTime - lean->timer) / kBackwardLeanTime * kForwardLeanTime;
        else if ((lean->flags & LEAN_IDLE) != 0)
            lean->timer = (1.0f - m->speedFraction) * kForwardLeanTime;
        lean->flags = (lean->flags & ~LEAN_BACKWARD) | LEAN_FORWARD;
    }
    const float c = Math_InterpolateKeys(kLeanCurve, kLeanKeyCount, (kForwardLeanTime - lean->timer) / kForwardLeanTime);
    SetLeanTargets(lean, c, kForwardHip, kForwardPitch);
    lean->heading = heading;
    lean->flags &= ~LEAN_IDLE;
}

void Locomotion_StartDecelLean(COURT_ACTOR* actor, ANGLE16 heading)
{
    const MOVE_STEERING* m = &actor->moveState->steering;
    LEAN_STATE* lean = &actor->motion->lean;
    if ((lean->flags & LEAN_ALLOWED) == 0) return;
    if (!((lean->flags & LEAN_BACKWARD) != 0 && lean->timer > 0.0f)) {
        if ((lean->flags & LEAN_FORWARD) != 0)
            lean->timer = (kForwardLeanTime - lean->timer) / kForwardLeanTime * kBackwardLeanTime;
        else if ((lean->flags & LEAN_IDLE) != 0)
            lean->timer = m->speedFraction * kBackwardLeanTime;
        lean->flags = (lean->flags & ~LEAN_FORWARD) | LEAN_BACKWARD;
    }
    const float c =
        Math_InterpolateKeys(kLeanCurve, kLeanKeyCount, (kBackwardLeanTime - lean->timer) / kBackwardLeanTime);
    SetLeanTargets(lean, c, kBackwardHip, kBackwardPitch);
    lean->heading = heading;
    lean->flags &= ~LEAN_IDLE;
}

void Locomotion_UpdateLean(COURT_ACTOR* actor)
{
    LEAN_STATE* lean = &actor->motion->lean;
    if ((lean->flags & LEAN_IDLE) != 0 && (lean->flags & (LEAN_FORWARD | LEAN_BACKWARD)) != 0) {
        lean->flags &= ~(LEAN_FORWARD | LEAN_BACKWARD);
        lean->timer = 0.0f;
        lean->hip.target = 0.0f;
        lean->pitch.target = 0;
    }
    const float dt = FrameTime();
    lean->timer -= dt;
    const float step = dt < kLeanStepLimit ? dt : kLeanStepLimit;
    Spring1D_StepFloat(&lean->hip, step);
    Spring1D_Step(&lean->pitch, step);
    if ((lean->flags & LEAN_APPLY) != 0) {
        ApplyLeanToBody(actor, lean);
        MOTION_RECORD* root = actor->motion;
        if (std::fabs(lean->hip.position) > 0.01f && actor->jointMatrices != nullptr) {
            root->current.position.y -= std::fabs(lean->hip.position);
            Actor_NotePlaceWritten();
            // The feet stay where they are while the hips drop.
            VECTOR4 foot;
            Math_MatrixGetTranslation(&actor->jointMatrices[ACTOR_JOINT_FOOT_B], &foot);
            Limb_SetTarget(root, LIMB_FOOT_B, &foot, 1.0f, 0);
            Math_MatrixGetTranslation(&actor->jointMatrices[ACTOR_JOINT_FOOT_A], &foot);
            Limb_SetTarget(root, LIMB_FOOT_A, &foot, 1.0f, 0);
        }
    }
    lean->flags |= LEAN_IDLE;
}

void Locomotion_ResetLean(COURT_ACTOR* actor)
{
    MOTION_RECORD* m = actor->motion;
    LEAN_STATE* lean = &m->lean;
    lean->timer = 0.0f;
    lean->flags = (lean->flags & ~(LEAN_ALLOWED | LEAN_APPLY | LEAN_FORWARD | LEAN_BACKWARD)) | LEAN_IDLE;
    // Equal references make the foot planting take the feet afresh.
    m->feet.referenceA = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    m->feet.referenceB = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    Spring1D_InitFloat(&lean->hip, 0.0f, kLeanStiffness, kLeanDamping);
    Spring1D_Init(&lean->pitch, 0, kLeanStiffness, kLeanDamping);
}

void Locomotion_EnableLean(COURT_ACTOR* actor, int32_t apply)
{
    LEAN_STATE* lean = &actor->motion->lean;
    lean->flags |= LEAN_ALLOWED;
    if (apply)
        lean->flags |= LEAN_APPLY;
    else
        lean->flags &= ~LEAN_APPLY;
}

void Locomotion_DisableLean(COURT_ACTOR* actor) { actor->motion->lean.flags &= ~(LEAN_ALLOWED | LEAN_APPLY); }

void Locomotion_DesiredProjection(COURT_ACTOR* actor, float* speed, ANGLE16* heading)
{
    const MOTION_RECORD* m = actor->motion;
    const MOVE_STEERING* steering = &actor->moveState->steering;
    float b;
    ANGLE16 desired;
    DesiredOf(actor, &b, &desired);
    const bool stance = IsPlayer(actor) && Mvs_IsInLocomotionStance(actor);
    if (b > 0.0f) {
        VECTOR4 v;
        Motion_GetVelocity(&v, actor);
        v.x *= kVelocityToFullSpeed;
        v.z *= kVelocityToFullSpeed;
        const float projection = v.x * Math_SinAngle16(desired) + v.z * Math_CosAngle16(desired);
        *speed = Math_ClampFloat(projection, 0.0f, b);
        *heading = (stance && (m->gaitFlags & GAIT_WALK) == 0) ? Math_Atan2ToAngle(v.x, v.z) : desired;
    } else {
        *speed = 0.0f;
        *heading = steering->heading;
    }
    if (!stance) return;
    float lo = 0.0f, hi = 1.0f;
    if ((m->gaitFlags & GAIT_WALK) != 0) {
        hi = 0.399f;
    } else if ((m->gaitFlags & GAIT_JOG) != 0) {
        lo = 0.4f;
        hi = 0.899f;
    } else if ((m->gaitFlags & GAIT_RUN) != 0) {
        lo = 0.9f;
    }
    *speed = Math_ClampFloat(*speed, lo, hi);
}

void Motion_Set(MOVE_STATE* moveState, ANGLE16 heading, float speed)
{
    MOVE_STEERING* m = &moveState->steering;
    m->speedFraction = Math_Clamp01(speed);
    // Most resets are of a standing actor, at a speed of +0.
    if (std::bit_cast<uint32_t>(m->speedFraction) == 0u)
        m->velocity = VECTOR4{Math_ZeroTimesSinAngle16(heading), 0.0f, Math_ZeroTimesCosAngle16(heading), 0.0f};
    else
        m->velocity = VECTOR4{m->speedFraction * Math_SinAngle16(heading), 0.0f, m->speedFraction * Math_CosAngle16(heading),
                              0.0f};
    // The filter carries the velocity on from here, not from where it was.
    m->filter.position[0] = m->velocity.x;
    m->filter.position[1] = 0.0f;
    m->filter.position[2] = m->velocity.z;
    m->filter.position[3] = 0.0f;
    for (float& v : m->filter.velocity) v = 0.0f;
}

void Motion_SetSpeed(MOVE_STATE* moveState, float speed)
{
    MOVE_STEERING* m = &moveState->steering;
    m->speedFraction = Math_Clamp01(speed);
    Math_Vec4ScaleToLength(&m->velocity, &m->velocity, m->speedFraction);
}

void Motion_ResetFromVelocity(MOVE_STATE* moveState, ANGLE16 heading)
{
    Motion_Set(moveState, heading, Math_Clamp01(Length3(moveState->steering.velocity)));
}

void Motion_InitSpring(MOVE_STATE* moveState)
{
    const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    Spring_Init(&moveState->steering.filter, zero, kVelocityStiffness, 2.0f * std::sqrt(kVelocityStiffness));
}

void Locomotion_Reset(COURT_ACTOR* actor)
{
    float speed;
    ANGLE16 heading;
    Locomotion_DesiredProjection(actor, &speed, &heading);
    Motion_Set(actor->moveState, heading, speed);
    actor->moveState->lock &= ~MOVE_LOCK_LOCKED;
}
