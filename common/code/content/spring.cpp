#include "common/code/content/spring.h"

#include <cmath>
#include <emmintrin.h>
#include <xmmintrin.h>

#include "core/maths.h"

namespace {

// Remaining time at or below this ends a step.
constexpr float kStepEnd = 0.0001f;

// A step that is not a forward step (NaN, negative) would run the spring backwards or fill it
// with NaN; it leaves the spring as it is.
inline bool IsForwardStep(float dt) { return dt >= 0.0f && dt <= 3.4028235e38f; }

// Runs sub-steps of length h over dt; the last one takes what is left. At least one runs.
template <typename SUBSTEP>
void RunSubSteps(float dt, float h, SUBSTEP&& subStep)
{
    float remaining = dt;
    do {
        const float step = remaining > h ? h : remaining;
        subStep(step);
        remaining = remaining - h;
    } while (remaining > kStepEnd);
}

inline int32_t AngleDiff(int32_t target, int32_t position)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(target) - static_cast<uint32_t>(position)));
}

// A spring resting on its target with a speed of +0 takes one step in which every term is a zero
// and the speed stays +0: each position only has +0 added (which turns a -0 into +0). An infinite
// position, stiffness or damping would give NaN, so those springs are stepped.
// The four components are tested side by side: a speed of +0 is one with no bit set, and a
// position is finite when it less itself is 0.
bool AtRest(const VECTOR_SPRING* spring)
{
    if (!std::isfinite(spring->stiffness) || !std::isfinite(spring->damping)) return false;
    const __m128 p = _mm_loadu_ps(spring->position), zero = _mm_setzero_ps();
    const __m128 still = _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_castps_si128(_mm_loadu_ps(spring->velocity)), _mm_setzero_si128()));
    const __m128 finite = _mm_cmpeq_ps(_mm_sub_ps(p, p), zero);
    const __m128 onTarget = _mm_cmpeq_ps(p, _mm_loadu_ps(spring->target));
    return _mm_movemask_ps(_mm_and_ps(_mm_and_ps(still, finite), onTarget)) == 0xF;
}

// Whether the sub-step of Spring_SubStep(dt, sqrt(distSq), sqrt(speedSq)) is surely dt, told
// without the roots and the quotient: it is dt once |D / (4 S)| >= dt for the rounded roots D and
// S. distSq >= 16 dt^2 speedSq (1 + 2^-22)^2 gives that, as the roots and the quotient each round
// by less than 2^-24 and the rounding of the quotient to a float cannot go below the float dt.
// The bound is worked out with a margin of a thousandth, far above its own three roundings; all
// of its products are kept normal and finite (a subnormal product rounds by more, an infinite
// speed makes the quotient 0 or NaN). A zero speed gives dt too, by the other path.
inline bool WholeStepSure(float dt, float distSq, float speedSq)
{
    const float reach = 16.0f * dt * dt;
    const float bound = reach * speedSq * 1.001f;
    return reach >= 1e-30f && bound >= 1e-30f && bound <= 1e30f && distSq >= bound;
}

}  // namespace

float Spring_SubStep(float dt, float distance, float speed)
{
    if (speed == 0.0f) return dt;
    const float natural = std::fabs(distance / (4.0f * speed));
    const float floor = dt / 10.0f;
    const float h = natural > floor ? natural : floor;
    return h < dt ? h : dt;
}

void Spring1D_Init(ANGLE_SPRING* spring, int32_t start, float stiffness, float damping)
{
    spring->target = start;
    spring->position = start;
    spring->velocity = 0;
    spring->stiffness = stiffness;
    spring->damping = damping;
}

void Spring1D_Step(ANGLE_SPRING* spring, float dt)
{
    if (!IsForwardStep(dt)) return;
    const int32_t diff0 = AngleDiff(spring->target, spring->position);
    const float h = Spring_SubStep(dt, static_cast<float>(diff0 < 0 ? -diff0 : diff0),
                                   static_cast<float>(spring->velocity));
    RunSubSteps(dt, h, [spring](float step) {
        const int32_t diff = AngleDiff(spring->target, spring->position);
        const int32_t damp = Math_FloatToInt(-spring->damping * static_cast<float>(spring->velocity));
        const int32_t pull = Math_FloatToInt(static_cast<float>(diff) * spring->stiffness);
        const int32_t dv = Math_FloatToInt(static_cast<float>(damp + pull) * step);
        const int32_t dp = Math_FloatToInt(step / 2.0f * static_cast<float>(dv + 2 * spring->velocity));
        spring->position += dp;
        spring->velocity += dv;
    });
}

void Spring1D_InitFloat(FLOAT_SPRING* spring, float start, float stiffness, float damping)
{
    spring->target = start;
    spring->position = start;
    spring->velocity = 0.0f;
    spring->stiffness = stiffness;
    spring->damping = damping;
}

void Spring1D_StepFloat(FLOAT_SPRING* spring, float dt)
{
    if (!IsForwardStep(dt)) return;
    const float h = Spring_SubStep(dt, std::fabs(spring->target - spring->position), spring->velocity);
    RunSubSteps(dt, h, [spring](float step) {
        const float v = spring->velocity;
        const float v1 = v + (spring->stiffness * (spring->target - spring->position) - spring->damping * v) * step;
        spring->position = spring->position + (v + v1) * step / 2.0f;
        spring->velocity = v1;
    });
}

float Spring1D_TrackFloat(FLOAT_SPRING* spring, float target, float dt)
{
    spring->target = target;
    Spring1D_StepFloat(spring, dt);
    return spring->position;
}

void Spring_Init(VECTOR_SPRING* spring, const float* start, float stiffness, float damping)
{
    for (int32_t i = 0; i < 4; ++i) {
        spring->target[i] = start[i];
        spring->position[i] = start[i];
        spring->velocity[i] = 0.0f;
    }
    spring->stiffness = stiffness;
    spring->damping = damping;
}

void Spring_Step(VECTOR_SPRING* spring, float dt)
{
    if (!IsForwardStep(dt)) return;
    if (AtRest(spring)) {
        _mm_storeu_ps(spring->position, _mm_add_ps(_mm_loadu_ps(spring->position), _mm_setzero_ps()));
        return;
    }
    float distSq = 0.0f, speedSq = 0.0f;
    for (int32_t i = 0; i < 4; ++i) {
        const float d = spring->position[i] - spring->target[i];
        distSq += d * d;
        speedSq += spring->velocity[i] * spring->velocity[i];
    }
    const float h = WholeStepSure(dt, distSq, speedSq) ? dt : Spring_SubStep(dt, std::sqrt(distSq), std::sqrt(speedSq));
    // The four components side by side: each lane takes the same single-precision operations in
    // the same order as one component alone, v1 = v + (k (t - p) - d v) step and
    // p = p + (v + v1) step / 2, so every bit is as it was. The halving is a product by 0.5, which
    // rounds the same real number as the quotient by 2 and does not wait on a divider.
    const __m128 target = _mm_loadu_ps(spring->target);
    const __m128 k = _mm_set1_ps(spring->stiffness), d = _mm_set1_ps(spring->damping), half = _mm_set1_ps(0.5f);
    __m128 p = _mm_loadu_ps(spring->position), v = _mm_loadu_ps(spring->velocity);
    RunSubSteps(dt, h, [&](float step) {
        const __m128 s = _mm_set1_ps(step);
        const __m128 v1 = _mm_add_ps(v, _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(k, _mm_sub_ps(target, p)), _mm_mul_ps(d, v)), s));
        p = _mm_add_ps(p, _mm_mul_ps(_mm_mul_ps(_mm_add_ps(v, v1), s), half));
        v = v1;
    });
    _mm_storeu_ps(spring->position, p);
    _mm_storeu_ps(spring->velocity, v);
}

int32_t Int_ScaleByFloat(int32_t* value, float factor)
{
    *value = Math_FloatToInt(static_cast<float>(*value) * factor);
    return *value;
}
