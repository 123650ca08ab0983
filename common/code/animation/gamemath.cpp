#include "common/code/animation/gamemath.h"

#include <cmath>

#include "core/random.h"

float Math_InterpolateKeys(const CURVE_KEY* keys, int32_t count, float x)
{
    if (keys == nullptr || count <= 0) return 0.0f;
    if (x <= keys[0].x) return keys[0].y;
    if (x >= keys[count - 1].x) return keys[count - 1].y;
    int32_t lo = 0, hi = count - 1;
    while (hi - lo > 1) {
        const int32_t mid = (lo + hi) / 2;
        if (x > keys[mid].x)
            lo = mid;
        else
            hi = mid;
    }
    const float dx = keys[hi].x - keys[lo].x;
    // Only keys out of order can meet here with equal x.
    if (!(dx != 0.0f)) return keys[hi].y;
    return keys[lo].y + (keys[hi].y - keys[lo].y) * (x - keys[lo].x) / dx;
}

float Math_EvalCurve(const CURVE* curve, float x)
{
    const int32_t n = curve->count < CURVE_MAX_KEYS ? curve->count : CURVE_MAX_KEYS;
    return Math_InterpolateKeys(curve->keys, n, x);
}

int32_t Math_SolveQuadratic(float* roots, float a, float b, float c)
{
    // Without the square term the equation is linear: q / a would be an infinite root.
    if (a == 0.0f && b != 0.0f) {
        roots[0] = -c / b;
        return 1;
    }
    const float disc = b * b - 4.0f * a * c;
    if (disc > 0.0f) {
        const float s = std::sqrt(disc);
        const float q = b < 0.0f ? -(b - s) / 2.0f : -(b + s) / 2.0f;
        roots[0] = q / a;
        roots[1] = c / q;
        return 2;
    }
    if (disc < 0.0f) return 0;
    if (disc == 0.0f) {
        roots[0] = (a == 0.0f && b == 0.0f) ? 0.0f : -b / (2.0f * a);
        return 1;
    }
    return 0;  // NaN coefficients
}

int32_t Math_EarliestNonNegativeRoot(const float* roots, int32_t count, float* t)
{
    if (count == 1) {
        if (!(roots[0] >= 0.0f)) return 0;
        *t = roots[0];
        return 1;
    }
    if (count != 2) return 0;
    const float lo = roots[0] < roots[1] ? roots[0] : roots[1];
    const float hi = roots[0] < roots[1] ? roots[1] : roots[0];
    if (lo >= 0.0f) {
        *t = lo;
    } else if (hi >= 0.0f) {
        *t = hi;
    } else {
        return 0;
    }
    return 1;
}

int32_t Math_InterceptAngle(const VECTOR4* targetPosition, const VECTOR4* targetVelocity,
                            const VECTOR4* runnerPosition, float runnerSpeed, ANGLE16* heading, float* time)
{
    const float dx = runnerPosition->x - targetPosition->x;
    const float dz = runnerPosition->z - targetPosition->z;
    const float vx = targetVelocity->x, vz = targetVelocity->z;
    float roots[2];
    const int32_t n = Math_SolveQuadratic(roots, runnerSpeed * runnerSpeed - (vx * vx + vz * vz),
                                          2.0f * (vx * dx + vz * dz), -(dx * dx + dz * dz));
    float t;
    if (!Math_EarliestNonNegativeRoot(roots, n, &t)) return 0;
    *time = t;
    *heading = Math_Atan2ToAngle(t * vx - dx, t * vz - dz);
    return 1;
}

VECTOR4* Math_Vec4ScaleToLength(VECTOR4* out, const VECTOR4* v, float length)
{
    const float len = Math_Vec4Length(v);
    if (len == 0.0f) {
        *out = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        return out;
    }
    const float k = length / len;
    *out = VECTOR4{v->x * k, v->y * k, v->z * k, v->w * k};
    return out;
}

// The engine's own rotations' bits.
float Math_CosAngle16(ANGLE16 a) { return Math_CosAngle(a); }
float Math_SinAngle16(ANGLE16 a) { return Math_SinAngle(a); }

// Only the sign is wanted, and it follows from the angle up to a turn either way without the
// table's line: the angle goes to radians in single precision first, and a half turn (a turn)
// of it lies just past pi (2 pi), a quarter (three quarters) just past pi / 2 (just past 3 pi /
// 2). The sine of 0 is +0 at either sign of the angle; past a turn the library decides.
float Math_ZeroTimesSinAngle16(ANGLE16 a)
{
    const uint32_t u = a < 0 ? 0u - static_cast<uint32_t>(a) : static_cast<uint32_t>(a);
    if (u > 65536u) return 0.0f * Math_SinAngle16(a);
    const bool negative = u >= 32768u && u < 65536u;  // the sine of |a|
    return (a < 0 ? u != 0 && !negative : negative) ? -0.0f : 0.0f;
}

float Math_ZeroTimesCosAngle16(ANGLE16 a)
{
    const uint32_t u = a < 0 ? 0u - static_cast<uint32_t>(a) : static_cast<uint32_t>(a);
    if (u > 65536u) return 0.0f * Math_CosAngle16(a);
    return u >= 16384u && u < 49152u ? -0.0f : 0.0f;
}

VECTOR4* Math_RotateAboutY(VECTOR4* out, const VECTOR4* v, ANGLE16 a)
{
    const float c = Math_CosAngle16(a), s = Math_SinAngle16(a);
    const VECTOR4 in = *v;
    out->x = in.x * c + in.z * s;
    out->y = in.y;
    out->z = in.z * c - in.x * s;
    out->w = in.w;
    return out;
}

void Math_MatrixGetTranslation(const MATRIX4* m, VECTOR4* out)
{
    *out = VECTOR4{m->m[3][0], m->m[3][1], m->m[3][2], m->m[3][3]};
}

float Math_Min4(float a, float b, float c, float d)
{
    float m = a;
    if (b < m) m = b;
    if (c < m) m = c;
    if (d < m) m = d;
    return m;
}

float Math_Pow2(float x) { return Math_Exp2(x); }

float Rand_FloatRange(float a, float b) { return a + Rand_GlobalNextFloat() * (b - a); }

int32_t Rand_Chance(float p) { return Rand_GlobalNextFloat() < p ? 1 : 0; }

int32_t Rand_IntRange(int32_t low, int32_t high)
{
    if (high < low) return low;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1u;
    const uint32_t draw = static_cast<uint32_t>(Rand_GlobalNext64());
    return static_cast<int32_t>(low + static_cast<int64_t>(draw % span));
}

int32_t Str_CopyBoundedWide(char16_t* destination, const char16_t* source, int32_t n)
{
    if (n <= 0) return 0;
    int32_t i = 0;
    if (source != nullptr)
        for (; i < n - 1 && source[i] != 0; ++i) destination[i] = source[i];
    destination[i] = 0;
    return i;
}

NAME_HASH* Hash_WideInto(NAME_HASH* field, const char16_t* text)
{
    *field = Hash_Wide(text);
    return field;
}
