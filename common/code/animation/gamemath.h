// Small numerical routines of the whole game: piecewise-linear tuning curves, the quadratic
// solver, the interception heading, vector length and scaling, rotation about the vertical axis
// and a few scalar and string helpers. Vectors are four floats; angles ANGLE16; lengths cm.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"
#include "common/code/animation/mathutil.h"

struct CURVE_KEY {
    float x, y;
};
static_assert(sizeof(CURVE_KEY) == 8);

enum : int32_t { CURVE_MAX_KEYS = 32 };

// Constant data of the module that owns it: count keys in ascending x (at least one).
struct CURVE {
    int32_t count;
    CURVE_KEY keys[CURVE_MAX_KEYS];
};

// Piecewise linear with clamping at both ends. No keys gives 0.
float Math_InterpolateKeys(const CURVE_KEY* keys, int32_t count, float x);
// The curve's count is taken as at most CURVE_MAX_KEYS.
float Math_EvalCurve(const CURVE* curve, float x);

// Roots of a x^2 + b x + c = 0 in roots[0] and roots[1]; returns how many (0, 1 or 2). Two
// roots: the larger magnitude first. With a = 0 the linear root -c / b alone; with a = b = 0
// one root 0.
int32_t Math_SolveQuadratic(float* roots, float a, float b, float c);
// The earliest of count (0-2) roots that is not negative: 1 with it in *t, 0 when none is.
int32_t Math_EarliestNonNegativeRoot(const float* roots, int32_t count, float* t);

// Heading (towards the meeting point) and time for a runner at speed to meet a target moving at
// constant velocity, in the x/z plane. 1 found, 0 none.
int32_t Math_InterceptAngle(const VECTOR4* targetPosition, const VECTOR4* targetVelocity,
                            const VECTOR4* runnerPosition, float runnerSpeed, ANGLE16* heading, float* time);

// out = v scaled to length over all four components; a zero vector gives zero. out may be v.
VECTOR4* Math_Vec4ScaleToLength(VECTOR4* out, const VECTOR4* v, float length);
// x' = x cos a + z sin a, z' = z cos a - x sin a; y and w copied. out may be v.
VECTOR4* Math_RotateAboutY(VECTOR4* out, const VECTOR4* v, ANGLE16 a);
float Math_CosAngle16(ANGLE16 a);
float Math_SinAngle16(ANGLE16 a);
// +0 times Math_SinAngle16(a) (Math_CosAngle16(a)) to the bit, a zero with the sign of the sine
// (cosine): a standing actor's velocity and target along his heading.
float Math_ZeroTimesSinAngle16(ANGLE16 a);
float Math_ZeroTimesCosAngle16(ANGLE16 a);
void Math_MatrixGetTranslation(const MATRIX4* m, VECTOR4* out);
float Math_Min4(float a, float b, float c, float d);
float Math_Pow2(float x);

// a + r (b - a) with r from the engine-wide generator.
float Rand_FloatRange(float a, float b);
// A uniform integer of [low, high]: low plus the low 32 bits of the engine-wide generator's next
// value modulo the range's size; low when the range is empty (high below low).
int32_t Rand_IntRange(int32_t low, int32_t high);
// 1 when a uniform draw of [0, 1) falls below p: never for p <= 0, always for p >= 1.
int32_t Rand_Chance(float p);

// Copies at most n - 1 characters and always terminates (nothing for n <= 0); returns the
// characters copied.
int32_t Str_CopyBoundedWide(char16_t* destination, const char16_t* source, int32_t n);
// *field = the name hash of the whole string; returns field.
NAME_HASH* Hash_WideInto(NAME_HASH* field, const char16_t* text);
