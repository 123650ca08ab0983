/*
 * Solves a hip-knee-ankle chain in closed form, once in scalar code and once with SSE for four
 * limbs. The law of cosines gives the knee bend, which is then limited; the sine rule gives the
 * bend at the hip, and a shortest-arc turn aims the limb at the target. The IK entry points rotate
 * the bend axis into world space, take the two world deltas from the core and turn them into local
 * rotations. Both forms take the same steps in the same order through twin helpers, so a change to
 * one belongs in the other too.
 */
#include "common/code/animation/limbsolver.h"

#include <cmath>

#include "common/code/animation/mathutil.h"

namespace {

const ANM_LIMB_LIMITS kLimitA = {0.9335804f, 0.3583679f, -1.0f, 0.0f};
const ANM_LIMB_LIMITS kLimitB = {0.7880108f, 0.6156615f, -1.0f, 0.0f};
const ANM_LIMB_LIMITS kNoLimits = {1.0f, 0.0f, -1.0f, 0.0f};

struct LIMIT_CONE {
    VECTOR4 directions[ANM_LIMIT_CONE_DIRECTIONS];
};

LIMIT_CONE BuildCone()
{
    LIMIT_CONE c{};
    c.directions[0] = VECTOR4{0.0f, -1.0f, 0.0f, 0.0f};
    constexpr float kSpread = 0.95993109f;  // 55 degrees
    const float s = std::sin(kSpread), y = -std::cos(kSpread);
    for (int32_t i = 1; i < ANM_LIMIT_CONE_DIRECTIONS; ++i) {
        // Entry 0 is the axis, hence i - 1 and the division by 24: i = 1 lies at +x, i = 7 at 90
        // degrees, which is +z.
        const float a = static_cast<float>(i - 1) * (6.2831853f / static_cast<float>(ANM_LIMIT_CONE_DIRECTIONS - 1));
        c.directions[i] = VECTOR4{s * std::cos(a), y, s * std::sin(a), 0.0f};
    }
    return c;
}

// Filled by a function call during static initialisation, so another file's static initialiser
// must not count on its contents.
const LIMIT_CONE kCone = BuildCone();

float Clamp1(float v)
{
    if (!(v >= -1.0f)) return -1.0f;  // NaN too: a defined answer
    return v > 1.0f ? 1.0f : v;
}

float Dot3(const VECTOR4& a, const VECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

VECTOR4 Sub3(const VECTOR4& a, const VECTOR4& b) { return VECTOR4{a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }

// A zero-length bone gives 0 here, so the cosines built from it become 0 (a right angle) instead
// of infinity or NaN.
float Inverse(float length) { return length > 0.0f ? 1.0f / length : 0.0f; }

float RootOf(float v) { return Math_Sqrt(v > 0.0f ? v : 0.0f); }

// The turn about the unit axis n whose cosine is c, the sign choosing its direction.
QUATERNION TurnAbout(const VECTOR4& n, float c, float sign)
{
    // Half-angle formulas give the quaternion without a trigonometric call: for c = 0.5 (60
    // degrees) the roots are sqrt(0.25) = 0.5 and sqrt(0.75) = 0.866, the sine and cosine of 30
    // degrees. n must have unit length, as nothing here normalises the result.
    const float half = RootOf((1.0f - c) * 0.5f) * sign;
    return QUATERNION{RootOf((1.0f + c) * 0.5f), n.x * half, n.y * half, n.z * half};
}

// Puts w in lane 0 and x, y, z above it, which needs w to be the first of four consecutive floats;
// Conjugate's sign mask relies on this order.
__m128 Load(const QUATERNION& q) { return _mm_loadu_ps(&q.w); }

// Math_QuatConjugate in lanes: the vector part's signs flipped.
__m128 Conjugate(__m128 q) { return _mm_xor_ps(q, _mm_set_ps(-0.0f, -0.0f, -0.0f, 0.0f)); }

// ---- Four limbs in lanes: x, y and z of four vectors, one limb a lane ----

struct LANES3 {
    __m128 x, y, z;
};

LANES3 Gather(const VECTOR4* const v[4])
{
    __m128 r0 = _mm_loadu_ps(&v[0]->x), r1 = _mm_loadu_ps(&v[1]->x);
    __m128 r2 = _mm_loadu_ps(&v[2]->x), r3 = _mm_loadu_ps(&v[3]->x);
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    return LANES3{r0, r1, r2};
}

__m128 Select(__m128 mask, __m128 yes, __m128 no) { return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no)); }

LANES3 Sub3(const LANES3& a, const LANES3& b)
{
    return LANES3{_mm_sub_ps(a.x, b.x), _mm_sub_ps(a.y, b.y), _mm_sub_ps(a.z, b.z)};
}

__m128 Dot3(const LANES3& a, const LANES3& b)
{
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(a.x, b.x), _mm_mul_ps(a.y, b.y)), _mm_mul_ps(a.z, b.z));
}

__m128 Clamp1(__m128 v)
{
    const __m128 one = _mm_set1_ps(1.0f), minusOne = _mm_set1_ps(-1.0f);
    return Select(_mm_cmpge_ps(v, minusOne), Select(_mm_cmpgt_ps(v, one), one, v), minusOne);
}

__m128 Inverse(__m128 length)
{
    const __m128 zero = _mm_setzero_ps();
    return Select(_mm_cmpgt_ps(length, zero), _mm_div_ps(_mm_set1_ps(1.0f), length), zero);
}

__m128 RootOf(__m128 v)
{
    const __m128 zero = _mm_setzero_ps();
    return _mm_sqrt_ps(Select(_mm_cmpgt_ps(v, zero), v, zero));
}

struct QUAT_LANES {
    __m128 w, x, y, z;
};

QUAT_LANES TurnAbout(const LANES3& n, __m128 c, __m128 sign)
{
    const __m128 one = _mm_set1_ps(1.0f), half = _mm_set1_ps(0.5f);
    const __m128 h = _mm_mul_ps(RootOf(_mm_mul_ps(_mm_sub_ps(one, c), half)), sign);
    return QUAT_LANES{RootOf(_mm_mul_ps(_mm_add_ps(one, c), half)), _mm_mul_ps(n.x, h), _mm_mul_ps(n.y, h),
                      _mm_mul_ps(n.z, h)};
}

// Anm_SolveTwoBone lane by lane.
void SolveTwoBone4(const LANES3& h, const LANES3& k, const LANES3& a, const LANES3& t, const LANES3& n,
                   const ANM_LIMB_LIMITS* const limits[4], QUAT_LANES* hipDelta, QUAT_LANES* kneeDelta,
                   __m128* reachable)
{
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), minusOne = _mm_set1_ps(-1.0f);
    const __m128 sign = _mm_set1_ps(-0.0f);
    // Each load reads one limb's whole limit struct as a row of four floats, so the variable names
    // are right only after the transpose below, when lane i holds limb i's value. This depends on
    // the field order minCos, minSin, maxCos, maxSin.
    __m128 minCos = _mm_loadu_ps(&(limits[0] != nullptr ? limits[0] : &kNoLimits)->minCos);
    __m128 minSin = _mm_loadu_ps(&(limits[1] != nullptr ? limits[1] : &kNoLimits)->minCos);
    __m128 maxCos = _mm_loadu_ps(&(limits[2] != nullptr ? limits[2] : &kNoLimits)->minCos);
    __m128 maxSin = _mm_loadu_ps(&(limits[3] != nullptr ? limits[3] : &kNoLimits)->minCos);
    _MM_TRANSPOSE4_PS(minCos, minSin, maxCos, maxSin);

    const LANES3 upper = Sub3(k, h), lower = Sub3(a, k);
    const LANES3 c = Sub3(a, h), w = Sub3(t, h);
    const __m128 l1 = _mm_sqrt_ps(Dot3(upper, upper)), l2 = _mm_sqrt_ps(Dot3(lower, lower));
    const __m128 i1 = Inverse(l1), i2 = Inverse(l2);
    const __m128 w2 = Dot3(w, w);
    const __m128 sum2 = _mm_add_ps(_mm_mul_ps(l1, l1), _mm_mul_ps(l2, l2));

    __m128 cb = Clamp1(
        _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(_mm_xor_ps(_mm_sub_ps(sum2, w2), sign), _mm_set1_ps(0.5f)), i1), i2));
    __m128 sb = RootOf(_mm_sub_ps(one, _mm_mul_ps(cb, cb)));
    const __m128 wl = _mm_sqrt_ps(w2);
    const __m128 someReach = _mm_cmpgt_ps(w2, zero);
    const LANES3 r = {Select(someReach, _mm_div_ps(w.x, wl), w.x), Select(someReach, _mm_div_ps(w.y, wl), w.y),
                      Select(someReach, _mm_div_ps(w.z, wl), w.z)};

    __m128 reach2 = w2;
    const __m128 span = _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(2.0f), l1), l2);
    const __m128 largest = _mm_sub_ps(sum2, _mm_mul_ps(span, maxCos));
    const __m128 smallest = _mm_sub_ps(sum2, _mm_mul_ps(span, minCos));
    const __m128 tooFar = _mm_cmpgt_ps(reach2, largest);
    reach2 = Select(tooFar, largest, reach2);
    cb = Select(tooFar, _mm_xor_ps(maxCos, sign), cb);
    sb = Select(tooFar, maxSin, sb);
    // Tested against the already limited reach, as the scalar code's second if does, so the two
    // groups of selects must stay in this order.
    const __m128 tooNear = _mm_cmpgt_ps(smallest, reach2);
    reach2 = Select(tooNear, smallest, reach2);
    cb = Select(tooNear, _mm_xor_ps(minCos, sign), cb);
    sb = Select(tooNear, minSin, sb);
    *reachable = _mm_andnot_ps(_mm_or_ps(tooFar, tooNear), _mm_castsi128_ps(_mm_set1_epi32(-1)));
    const __m128 reach = RootOf(reach2);

    const __m128 cc = Clamp1(_mm_mul_ps(_mm_mul_ps(Dot3(lower, upper), i1), i2));
    const __m128 sc = RootOf(_mm_sub_ps(one, _mm_mul_ps(cc, cc)));
    *kneeDelta = TurnAbout(n, Clamp1(_mm_add_ps(_mm_mul_ps(cb, cc), _mm_mul_ps(sb, sc))),
                           Select(_mm_cmplt_ps(cb, cc), one, minusOne));

    const __m128 cl = _mm_sqrt_ps(Dot3(c, c));
    const __m128 sinNow = Clamp1(_mm_mul_ps(_mm_mul_ps(sc, l2), Inverse(cl)));
    const __m128 sinAfter = Clamp1(_mm_mul_ps(_mm_mul_ps(sb, l2), Inverse(reach)));
    const __m128 cosNow = RootOf(_mm_sub_ps(one, _mm_mul_ps(sinNow, sinNow)));
    const __m128 cosAfter = RootOf(_mm_sub_ps(one, _mm_mul_ps(sinAfter, sinAfter)));
    const QUAT_LANES bend =
        TurnAbout(n, Clamp1(_mm_add_ps(_mm_mul_ps(cosAfter, cosNow), _mm_mul_ps(sinAfter, sinNow))),
                  Select(_mm_cmplt_ps(cosAfter, cosNow), minusOne, one));

    QUAT_LANES aim = {_mm_add_ps(Dot3(c, r), cl), _mm_sub_ps(_mm_mul_ps(c.y, r.z), _mm_mul_ps(c.z, r.y)),
                      _mm_sub_ps(_mm_mul_ps(c.z, r.x), _mm_mul_ps(c.x, r.z)),
                      _mm_sub_ps(_mm_mul_ps(c.x, r.y), _mm_mul_ps(c.y, r.x))};
    const __m128 aimLength2 = _mm_add_ps(
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(aim.w, aim.w), _mm_mul_ps(aim.x, aim.x)), _mm_mul_ps(aim.y, aim.y)),
        _mm_mul_ps(aim.z, aim.z));
    // The scalar if chain as masks: lanes failing aims get the identity, lanes failing only
    // axisOfItsOwn get half a turn about n.
    const __m128 aims = _mm_and_ps(_mm_cmpgt_ps(cl, zero), someReach);
    const __m128 axisOfItsOwn = _mm_cmpgt_ps(aimLength2, _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(1e-12f), cl), cl));
    aim = QUAT_LANES{Select(aims, Select(axisOfItsOwn, aim.w, zero), one),
                     Select(aims, Select(axisOfItsOwn, aim.x, n.x), zero),
                     Select(aims, Select(axisOfItsOwn, aim.y, n.y), zero),
                     Select(aims, Select(axisOfItsOwn, aim.z, n.z), zero)};
    // Math_QuatNormalize, then a zero turn made the identity.
    const __m128 len = _mm_sqrt_ps(_mm_add_ps(
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(aim.w, aim.w), _mm_mul_ps(aim.x, aim.x)), _mm_mul_ps(aim.y, aim.y)),
        _mm_mul_ps(aim.z, aim.z)));
    const __m128 some = _mm_cmpneq_ps(len, zero);
    aim = QUAT_LANES{_mm_and_ps(some, _mm_div_ps(aim.w, len)), _mm_and_ps(some, _mm_div_ps(aim.x, len)),
                     _mm_and_ps(some, _mm_div_ps(aim.y, len)), _mm_and_ps(some, _mm_div_ps(aim.z, len))};
    const __m128 none = _mm_and_ps(_mm_and_ps(_mm_cmpeq_ps(aim.w, zero), _mm_cmpeq_ps(aim.x, zero)),
                                   _mm_and_ps(_mm_cmpeq_ps(aim.y, zero), _mm_cmpeq_ps(aim.z, zero)));
    aim = QUAT_LANES{Select(none, one, aim.w), Select(none, zero, aim.x), Select(none, zero, aim.y),
                     Select(none, zero, aim.z)};

    // Math_QuatMultiply(aim, bend).
    const QUAT_LANES& p = aim;
    const QUAT_LANES& q = bend;
    hipDelta->w = _mm_sub_ps(_mm_mul_ps(p.w, q.w),
                             _mm_add_ps(_mm_add_ps(_mm_mul_ps(p.x, q.x), _mm_mul_ps(p.y, q.y)), _mm_mul_ps(p.z, q.z)));
    hipDelta->x = _mm_sub_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(p.w, q.x), _mm_mul_ps(q.w, p.x)), _mm_mul_ps(p.y, q.z)),
                             _mm_mul_ps(p.z, q.y));
    hipDelta->y = _mm_sub_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(p.w, q.y), _mm_mul_ps(q.w, p.y)), _mm_mul_ps(p.z, q.x)),
                             _mm_mul_ps(p.x, q.z));
    hipDelta->z = _mm_sub_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(p.w, q.z), _mm_mul_ps(q.w, p.z)), _mm_mul_ps(p.x, q.y)),
                             _mm_mul_ps(p.y, q.x));
}

// Lane i of the four quaternions' lanes as one quaternion each.
void Scatter(const QUAT_LANES& q, __m128 out[4])
{
    out[0] = q.w;
    out[1] = q.x;
    out[2] = q.y;
    out[3] = q.z;
    _MM_TRANSPOSE4_PS(out[0], out[1], out[2], out[3]);
}

}  // namespace

const VECTOR4* Anm_GetJointLimitCone() { return kCone.directions; }

const ANM_LIMB_LIMITS* Anm_GetLimbLimitA() { return &kLimitA; }
const ANM_LIMB_LIMITS* Anm_GetLimbLimitB() { return &kLimitB; }

// Works on lengths, sines and cosines, with no inverse trigonometry. n must be a unit vector
// square to the limb's plane with the current bend positive about it, because that bend is read
// from the bones as an unsigned angle. Both deltas are written even when the target is out of
// range; they then belong to the limited reach.
bool Anm_SolveTwoBone(const VECTOR4* h, const VECTOR4* k, const VECTOR4* a, const VECTOR4* t, const VECTOR4* n,
                      const ANM_LIMB_LIMITS* limits, QUATERNION* hipDelta, QUATERNION* kneeDelta)
{
    const ANM_LIMB_LIMITS& lim = limits != nullptr ? *limits : kNoLimits;
    const VECTOR4 upper = Sub3(*k, *h), lower = Sub3(*a, *k);
    const VECTOR4 c = Sub3(*a, *h), w = Sub3(*t, *h);
    const float l1 = Math_Sqrt(Dot3(upper, upper)), l2 = Math_Sqrt(Dot3(lower, lower));
    const float i1 = Inverse(l1), i2 = Inverse(l2);
    const float w2 = Dot3(w, w);
    const float sum2 = l1 * l1 + l2 * l2;

    // The wanted bend, 180 degrees minus the inner angle.
    float cb = Clamp1(-(sum2 - w2) * 0.5f * i1 * i2);
    // With both bones 1 long and the target 1 away, cb = -(2 - 1) * 0.5 = -0.5 and sb = 0.866: a
    // bend of 120 degrees, an inner angle of 60.
    float sb = RootOf(1.0f - cb * cb);
    const float wl = Math_Sqrt(w2);
    VECTOR4 r = w;
    if (w2 > 0.0f) r = VECTOR4{w.x / wl, w.y / wl, w.z / wl, 0.0f};

    bool reachable = true;
    float reach2 = w2;
    // Squared hip-to-ankle distance at the largest inner angle, by the law of cosines. Bones of 3
    // and 4 with maxCos -1 give 25 + 24 = 49, so a target 10 away (100) is cut to a reach of 7
    // with a straight knee: cb = 1, sb = 0.
    const float largest = sum2 - 2.0f * l1 * l2 * lim.maxCos;
    const float smallest = sum2 - 2.0f * l1 * l2 * lim.minCos;
    if (reach2 > largest) {
        reach2 = largest;
        // The limits describe the inner angle but cb and sb the bend, 180 degrees minus it: the
        // cosine changes sign and the sine stays.
        cb = -lim.maxCos;
        sb = lim.maxSin;
        reachable = false;
    }
    if (smallest > reach2) {
        reach2 = smallest;
        cb = -lim.minCos;
        sb = lim.minSin;
        reachable = false;
    }
    const float reach = RootOf(reach2);

    // Knee: from the current bend to the wanted one about n.
    const float cc = Clamp1(Dot3(lower, upper) * i1 * i2);
    // The turn's cosine below is that of the difference between the two bends. A smaller cosine
    // means a deeper bend, hence the positive sign for cb < cc: going from 90 to 120 degrees gives
    // 0 + 0.866, a turn of +30.
    const float sc = RootOf(1.0f - cc * cc);
    *kneeDelta = TurnAbout(*n, Clamp1(cb * cc + sb * sc), cb < cc ? 1.0f : -1.0f);

    // Hip bend: the angle between the hip-to-ankle line and the upper bone, now and after.
    const float cl = Math_Sqrt(Dot3(c, c));
    // Sine rule in the triangle hip, knee, ankle: the sine at the hip is the knee's sine times l2
    // over the hip-to-ankle distance. With unit bones a bend of 90 degrees gives 1 / 1.414 = 0.707
    // (45 degrees), one of 120 gives 0.866 (60).
    const float sinNow = Clamp1(sc * l2 * Inverse(cl));
    const float sinAfter = Clamp1(sb * l2 * Inverse(reach));
    const float cosNow = RootOf(1.0f - sinNow * sinNow), cosAfter = RootOf(1.0f - sinAfter * sinAfter);
    // The sign is opposite to the knee's: when the hip angle grows from 45 to 60 degrees, the
    // upper bone turns back by 15, which keeps the ankle on its old line from the hip while the
    // knee folds.
    const QUATERNION bend =
        TurnAbout(*n, Clamp1(cosAfter * cosNow + sinAfter * sinNow), cosAfter < cosNow ? -1.0f : 1.0f);

    // Aim: the shortest turn from the current reach onto the target direction. Straight opposite,
    // that turn has no axis of its own: half a turn about the bend axis. With the ankle at the hip
    // there is nothing to aim.
    QUATERNION aim = {Dot3(c, r) + cl, c.y * r.z - c.z * r.y, c.z * r.x - c.x * r.z, c.x * r.y - c.y * r.x};
    // Before scaling, aim holds cl * (1 + cos) and cl * sin times the axis, which needs r to have
    // unit length. Its squared length falls to 0 as the target nears the opposite side; the
    // threshold below scales with cl squared, so the limb's size does not affect the choice.
    const float aimLength2 = aim.w * aim.w + aim.x * aim.x + aim.y * aim.y + aim.z * aim.z;
    if (!(cl > 0.0f) || !(w2 > 0.0f))
        aim = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
    else if (!(aimLength2 > 1e-12f * cl * cl))
        aim = QUATERNION{0.0f, n->x, n->y, n->z};
    Math_QuatNormalize(&aim, &aim);
    if (aim.w == 0.0f && aim.x == 0.0f && aim.y == 0.0f && aim.z == 0.0f) aim = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
    // The right factor acts first: the hip bends, then the limb is aimed. Swapped, the bend would
    // still turn about the old n although the aim had already moved the limb.
    Math_QuatMultiply(hipDelta, &aim, &bend);
    return reachable;
}

bool Anm_SolveTwoBoneIK(const JOINT_FRAME* hip, const JOINT_FRAME* knee, const VECTOR4* bendAxis,
                        const VECTOR4* target, const JOINT_FRAME* ankle, const ANM_LIMB_LIMITS* limits,
                        QUATERNION* hipLocal, QUATERNION* kneeLocal, QUATERNION* ankleLocal)
{
    *hipLocal = *kneeLocal = *ankleLocal = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
    VECTOR4 n;
    Math_QuatRotateVector(&hip->world, bendAxis, &n);
    // The identity stores above come before hip->local is read here, so the output pointers must
    // not point into the joint frames.
    const __m128 parent = Math_QuatMultiplyLanes(Load(hip->world), Conjugate(Load(hip->local)));

    QUATERNION d1, d2;
    const bool reachable = Anm_SolveTwoBone(&hip->position, &knee->position, &ankle->position, target, &n, limits,
                                            &d1, &d2);
    const __m128 delta = Load(d1);
    const __m128 hipWorld = Math_QuatMultiplyLanes(delta, Load(hip->world));
    // The knee's delta was worked out for the hip as it stood, so it acts first on the knee's
    // world rotation, and the hip's delta then carries the result along.
    const __m128 kneeWorld = Math_QuatMultiplyLanes(Math_QuatMultiplyLanes(delta, Load(d2)), Load(knee->world));

    _mm_storeu_ps(&ankleLocal->w, Math_QuatMultiplyLanes(Conjugate(kneeWorld), Load(ankle->world)));
    _mm_storeu_ps(&kneeLocal->w, Math_QuatMultiplyLanes(Conjugate(hipWorld), kneeWorld));
    _mm_storeu_ps(&hipLocal->w, Math_QuatMultiplyLanes(Conjugate(parent), hipWorld));
    return reachable;
}

void Anm_SolveTwoBoneIK4(const JOINT_FRAME* const hip[4], const JOINT_FRAME* const knee[4],
                         const VECTOR4* const bendAxis[4], const VECTOR4* const target[4],
                         const JOINT_FRAME* const ankle[4], const ANM_LIMB_LIMITS* const limits[4],
                         QUATERNION hipLocal[4], QUATERNION kneeLocal[4], QUATERNION ankleLocal[4], bool reachable[4])
{
    VECTOR4 n[4];
    const VECTOR4* hp[4];
    const VECTOR4* kp[4];
    const VECTOR4* ap[4];
    const VECTOR4* np[4];
    // All four entries of each array except limits are dereferenced, so a caller with fewer limbs
    // must fill the spare lanes with valid joints.
    for (int32_t i = 0; i < 4; ++i) {
        Math_QuatRotateVector(&hip[i]->world, bendAxis[i], &n[i]);
        hp[i] = &hip[i]->position;
        kp[i] = &knee[i]->position;
        ap[i] = &ankle[i]->position;
        np[i] = &n[i];
    }
    QUAT_LANES hipDelta, kneeDelta;
    __m128 reach;
    SolveTwoBone4(Gather(hp), Gather(kp), Gather(ap), Gather(target), Gather(np), limits, &hipDelta, &kneeDelta,
                  &reach);
    __m128 d1[4], d2[4];
    Scatter(hipDelta, d1);
    Scatter(kneeDelta, d2);
    // One bit a lane: 1011 in binary means that limb 2, counted from 0, had its target out of
    // range.
    const int32_t reached = _mm_movemask_ps(reach);
    for (int32_t i = 0; i < 4; ++i) {
        const __m128 parent = Math_QuatMultiplyLanes(Load(hip[i]->world), Conjugate(Load(hip[i]->local)));
        const __m128 hipWorld = Math_QuatMultiplyLanes(d1[i], Load(hip[i]->world));
        const __m128 kneeWorld = Math_QuatMultiplyLanes(Math_QuatMultiplyLanes(d1[i], d2[i]), Load(knee[i]->world));
        _mm_storeu_ps(&ankleLocal[i].w, Math_QuatMultiplyLanes(Conjugate(kneeWorld), Load(ankle[i]->world)));
        _mm_storeu_ps(&kneeLocal[i].w, Math_QuatMultiplyLanes(Conjugate(hipWorld), kneeWorld));
        _mm_storeu_ps(&hipLocal[i].w, Math_QuatMultiplyLanes(Conjugate(parent), hipWorld));
        reachable[i] = (reached >> i & 1) != 0;
    }
}
