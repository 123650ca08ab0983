#include "common/code/animation/limbsolver.h"

#include "common/code/animation/mathutil.h"

namespace {

const ANM_LIMB_LIMITS kLimitA = {0.9335804f, 0.3583679f, -1.0f, 0.0f};
const ANM_LIMB_LIMITS kLimitB = {0.7880108f, 0.6156615f, -1.0f, 0.0f};
const ANM_LIMB_LIMITS kNoLimits = {1.0f, 0.0f, -1.0f, 0.0f};

float Clamp1(float v)
{
    if (!(v >= -1.0f)) return -1.0f;  // NaN too: a defined answer
    return v > 1.0f ? 1.0f : v;
}

float Dot3(const VECTOR4& a, const VECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

VECTOR4 Sub3(const VECTOR4& a, const VECTOR4& b) { return VECTOR4{a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }

float Inverse(float length) { return length > 0.0f ? 1.0f / length : 0.0f; }

float RootOf(float v) { return Math_Sqrt(v > 0.0f ? v : 0.0f); }

// The turn about the unit axis n whose cosine is c, the sign choosing its direction.
QUATERNION TurnAbout(const VECTOR4& n, float c, float sign)
{
    const float half = RootOf((1.0f - c) * 0.5f) * sign;
    return QUATERNION{RootOf((1.0f + c) * 0.5f), n.x * half, n.y * half, n.z * half};
}

__m128 Load(const QUATERNION& q) { return _mm_loadu_ps(&q.w); }

// Math_QuatConjugate in lanes: the vector part's signs flipped.
__m128 Conjugate(__m128 q) { return _mm_xor_ps(q, _mm_set_ps(-0.0f, -0.0f, -0.0f, 0.0f)); }

}  // namespace

const ANM_LIMB_LIMITS* Anm_GetLimbLimitA() { return &kLimitA; }
const ANM_LIMB_LIMITS* Anm_GetLimbLimitB() { return &kLimitB; }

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
    float sb = RootOf(1.0f - cb * cb);
    const float wl = Math_Sqrt(w2);
    VECTOR4 r = w;
    if (w2 > 0.0f) r = VECTOR4{w.x / wl, w.y / wl, w.z / wl, 0.0f};

    bool reachable = true;
    float reach2 = w2;
    const float largest = sum2 - 2.0f * l1 * l2 * lim.maxCos;
    const float smallest = sum2 - 2.0f * l1 * l2 * lim.minCos;
    if (reach2 > largest) {
        reach2 = largest;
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
    const float sc = RootOf(1.0f - cc * cc);
    *kneeDelta = TurnAbout(*n, Clamp1(cb * cc + sb * sc), cb < cc ? 1.0f : -1.0f);

    // Hip bend: the angle between the hip-to-ankle line and the upper bone, now and after.
    const float cl = Math_Sqrt(Dot3(c, c));
    const float sinNow = Clamp1(sc * l2 * Inverse(cl));
    const float sinAfter = Clamp1(sb * l2 * Inverse(reach));
    const float cosNow = RootOf(1.0f - sinNow * sinNow), cosAfter = RootOf(1.0f - sinAfter * sinAfter);
    const QUATERNION bend =
        TurnAbout(*n, Clamp1(cosAfter * cosNow + sinAfter * sinNow), cosAfter < cosNow ? -1.0f : 1.0f);

    // Aim: the shortest turn from the current reach onto the target direction. Straight opposite,
    // that turn has no axis of its own: half a turn about the bend axis. With the ankle at the hip
    // there is nothing to aim.
    QUATERNION aim = {Dot3(c, r) + cl, c.y * r.z - c.z * r.y, c.z * r.x - c.x * r.z, c.x * r.y - c.y * r.x};
    const float aimLength2 = aim.w * aim.w + aim.x * aim.x + aim.y * aim.y + aim.z * aim.z;
    if (!(cl > 0.0f) || !(w2 > 0.0f))
        aim = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
    else if (!(aimLength2 > 1e-12f * cl * cl))
        aim = QUATERNION{0.0f, n->x, n->y, n->z};
    Math_QuatNormalize(&aim, &aim);
    if (aim.w == 0.0f && aim.x == 0.0f && aim.y == 0.0f && aim.z == 0.0f) aim = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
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
    const __m128 parent = Math_QuatMultiplyLanes(Load(hip->world), Conjugate(Load(hip->local)));

    QUATERNION d1, d2;
    const bool reachable = Anm_SolveTwoBone(&hip->position, &knee->position, &ankle->position, target, &n, limits,
                                            &d1, &d2);
    const __m128 delta = Load(d1);
    const __m128 hipWorld = Math_QuatMultiplyLanes(delta, Load(hip->world));
    const __m128 kneeWorld = Math_QuatMultiplyLanes(Math_QuatMultiplyLanes(delta, Load(d2)), Load(knee->world));

    _mm_storeu_ps(&ankleLocal->w, Math_QuatMultiplyLanes(Conjugate(kneeWorld), Load(ankle->world)));
    _mm_storeu_ps(&kneeLocal->w, Math_QuatMultiplyLanes(Conjugate(hipWorld), kneeWorld));
    _mm_storeu_ps(&hipLocal->w, Math_QuatMultiplyLanes(Conjugate(parent), hipWorld));
    return reachable;
}
