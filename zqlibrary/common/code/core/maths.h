// Scalar maths, ANGLE16 angles, exp/log, quaternions and 4x4 matrices.
//
// Conventions: MATRIX4 rows are the images of the x, y and z axes, row 3 the translation; vectors
// are rows multiplied from the left (v' = v.M), so A.B applies A first. QUATERNION is scalar first.
// Every result rounds to single precision step by step: stored angles and gameplay depend on the
// exact bits, so these formulas are not to be "improved".
//
// Alignment: the four-wide routines (Math_MatMultiply, Math_Vec4MulMatrix, Math_QuatNormalize,
// Math_QuatRotateVector and the 32-byte block operations) are specified for 16-byte aligned data.
// The records themselves carry only float alignment so that they can sit in stored records at the
// offsets those formats give; place them on 16-byte boundaries where they are handed to these.
#pragma once

#include <bit>
#include <cstdint>
#include <emmintrin.h>
#include <xmmintrin.h>

// 1/65536 of a turn: 16384 is 90 degrees, 32768 a half turn.
typedef int32_t ANGLE16;

struct VECTOR4 {
  float x, y, z, w;
};
static_assert(sizeof(VECTOR4) == 16);

struct QUATERNION {
  float w, x, y, z;
};
static_assert(sizeof(QUATERNION) == 16);

struct MATRIX4 {
  float m[4][4];  // m[row][column]; elements 12, 13, 14 (row 3) hold the translation
};
static_assert(sizeof(MATRIX4) == 64);

// Single-precision pi / 32768: radians = angle * this, rounded to single precision.
constexpr float MATH_ANGLE_TO_RADIANS = 3.14159274f / 32768.0f;
constexpr float MATH_HALF_PI = 1.57079637f;
constexpr float MATH_PI = 3.14159274f;

// ---- Program-wide scalar helpers ----
// Truncation towards zero; NaN and values outside the 32-bit range give 0x80000000.
// In line: the truncating conversion of this processor gives exactly that.
inline int32_t Math_FloatToInt(float x) { return _mm_cvttss_si32(_mm_set_ss(x)); }
// Halves away from zero: x +/- 0.5 in single precision, then truncated.
inline int32_t Math_RoundToInt(float x) { return Math_FloatToInt(x >= 0.0f ? x + 0.5f : x - 0.5f); }
// Inline: the simulation calls these for every actor, pair and joint of a frame.
inline float Math_MinFloat(float a, float b) { return b > a ? a : b; }  // a when b > a, else b
inline float Math_MaxFloat(float a, float b) { return b < a ? a : b; }  // a when b < a, else b (so b when either is NaN)
inline float Math_Max3(float a, float b, float c) { return Math_MaxFloat(Math_MaxFloat(a, b), c); }
inline float Math_Sqrt(float x) { return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(x))); }
// v held to [lo, hi]: lo below lo, else hi above hi, else v (a NaN stays NaN; crossed bounds give
// lo below lo and hi from there up).
inline int32_t Math_ClampInt(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Math_ClampFloat(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
// v held to [0, 1]: Math_Clamp01 keeps a NaN, Math_Clamp01OrZero reads it as 0.
inline float Math_Clamp01(float v) { return Math_ClampFloat(v, 0.0f, 1.0f); }
inline float Math_Clamp01OrZero(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }
// degrees * 65536 * (1/360) in single precision, rounded half away from zero.
ANGLE16 Math_DegreesToAngle(float degrees);
// radians * 65536 / 2pi in single precision, rounded half away from zero (not reduced to a turn).
int32_t Math_RadiansToAngle16(float radians);
// The exponent field of x minus 127.
int32_t Math_FloatExponent(float x);
float Math_NextFloatUp(float x);
float Math_NextFloatDown(float x);
int32_t Math_Gcd(int32_t a, int32_t b);  // of the magnitudes; 1 when both are 0
int32_t Math_Lcm(int32_t a, int32_t b);

// ---- Inverse trigonometric functions (fixed rational approximations) ----
// sin and cos of the angle taken to radians in single precision, from a double-precision
// evaluation rounded to single (every turn of the engine uses these bits).
float Math_SinAngle(ANGLE16 a);
float Math_CosAngle(ANGLE16 a);
// The same bits in both: a NaN equals itself and -0 differs from 0, as a memo of exact inputs needs.
inline bool Math_SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

ANGLE16 Math_Atan2ToAngle(float y, float x);  // -32768..32768; 0 for (0, 0)
// Math_Atan2ToAngle of four pairs at once, lane by lane to the bit.
__m128i Math_Atan2ToAngle4(__m128 y, __m128 x);
// Math_Atan2ToAngle of (y0, x0) and (y1, x1).
void Math_Atan2ToAnglePair(float y0, float x0, float y1, float x1, ANGLE16* a0, ANGLE16* a1);
ANGLE16 Math_AtanToAngle(float t);
float Math_Atan2(float y, float x);  // radians, -pi..pi
float Math_Atan(float t);
ANGLE16 Math_AsinToAngle(float v);  // -16384..16384, v clamped to [-1, 1]
ANGLE16 Math_AcosToAngle(float v);  // 0..32768
float Math_Asin(float v);
float Math_Acos(float v);

// ---- Exponentials and logarithms ----
float Math_Exp2(float x);  // 0 for x <= -127, +inf for x >= 127
float Math_Log2(float x);  // quiet NaN (0xFFC00000) for x <= 0
float Math_Exp(float x);
float Math_Exp10(float x);
float Math_Ln(float x);
float Math_Log10(float x);
float Math_Pow(float a, float b);

// ---- Vectors ----
float Math_Vec4Length(const VECTOR4* v);
// out = v / |v| over four components; a zero vector gives zero. out may be v.
VECTOR4* Math_Vec4Normalize(VECTOR4* out, const VECTOR4* v);
// out = v.m (four components); out may be v but not the matrix. In line: the posing calls it for
// every sphere of every actor.
inline VECTOR4* Math_Vec4MulMatrix(const MATRIX4* m, const VECTOR4* v, VECTOR4* out)
{
  __m128 r = _mm_mul_ps(_mm_set1_ps(v->x), _mm_loadu_ps(m->m[0]));
  r = _mm_add_ps(r, _mm_mul_ps(_mm_set1_ps(v->y), _mm_loadu_ps(m->m[1])));
  r = _mm_add_ps(r, _mm_mul_ps(_mm_set1_ps(v->z), _mm_loadu_ps(m->m[2])));
  r = _mm_add_ps(r, _mm_mul_ps(_mm_set1_ps(v->w), _mm_loadu_ps(m->m[3])));
  _mm_storeu_ps(&out->x, r);
  return out;
}

// ---- Quaternions (out may be an input) ----
// a.b. In line: chains of bones and limb solves make it by the dozen.
inline void Math_QuatMultiply(QUATERNION* out, const QUATERNION* a, const QUATERNION* b)
{
  const float w = a->w * b->w - (a->x * b->x + a->y * b->y + a->z * b->z);
  const float x = a->w * b->x + b->w * a->x + a->y * b->z - a->z * b->y;
  const float y = a->w * b->y + b->w * a->y + a->z * b->x - a->x * b->z;
  const float z = a->w * b->z + b->w * a->z + a->x * b->y - a->y * b->x;
  out->w = w;
  out->x = x;
  out->y = y;
  out->z = z;
}
// Math_QuatMultiply on quaternions held in lanes as they lie in memory (w, x, y, z), each lane
// summed in the same order, so to the bit the same product.
inline __m128 Math_QuatMultiplyLanes(__m128 a, __m128 b)
{
  const __m128 p1 = _mm_mul_ps(_mm_shuffle_ps(a, a, _MM_SHUFFLE(0, 0, 0, 0)), b);
  const __m128 p2 = _mm_mul_ps(_mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 2, 1, 1)), _mm_shuffle_ps(b, b, _MM_SHUFFLE(0, 0, 0, 1)));
  const __m128 p3 = _mm_mul_ps(_mm_shuffle_ps(a, a, _MM_SHUFFLE(1, 3, 2, 2)), _mm_shuffle_ps(b, b, _MM_SHUFFLE(2, 1, 3, 2)));
  const __m128 p4 = _mm_mul_ps(_mm_shuffle_ps(a, a, _MM_SHUFFLE(2, 1, 3, 3)), _mm_shuffle_ps(b, b, _MM_SHUFFLE(1, 3, 2, 3)));
  const __m128 xyz = _mm_sub_ps(_mm_add_ps(_mm_add_ps(p1, p2), p3), p4);
  const __m128 w = _mm_sub_ps(p1, _mm_add_ps(_mm_add_ps(p2, p3), p4));
  return _mm_move_ss(xyz, w);
}
void Math_QuatNormalize(QUATERNION* out, const QUATERNION* q);                        // zero stays zero
ANGLE16 Math_QuatFromAxisAngle(QUATERNION* out, const VECTOR4* axis, ANGLE16 angle);
ANGLE16 Math_QuatRotationX(QUATERNION* out, ANGLE16 angle);
ANGLE16 Math_QuatRotationY(QUATERNION* out, ANGLE16 angle);
ANGLE16 Math_QuatRotationZ(QUATERNION* out, ANGLE16 angle);
// q <- r.q for the axis turn r; half angle (angle / 2) & 0xFFFF, 0 leaves q untouched.
ANGLE16 Math_QuatRotateX(QUATERNION* q, ANGLE16 angle);
ANGLE16 Math_QuatRotateY(QUATERNION* q, ANGLE16 angle);
ANGLE16 Math_QuatRotateZ(QUATERNION* q, ANGLE16 angle);
// code bits 0-2: 0 keep, 1 identity, 2/3 turn/set x, 4/5 y, 6/7 z; bits 3-4 and 5-6: 0 none,
// 1 turn x, 2 turn y, 3 turn z.
void Math_QuatFromAngleCode(QUATERNION* q, uint32_t code, ANGLE16 ax, ANGLE16 ay, ANGLE16 az);
// The code of a whole turn by three angles: the x turn set, then turned about y and about z.
constexpr uint32_t MATH_ANGLE_CODE_XYZ = 3u | 2u << 3 | 3u << 5;
// out = (x, y, z of q.(0, v).conj(q), 0).
void Math_QuatRotateVector(const QUATERNION* q, const VECTOR4* v, VECTOR4* out);
void Math_QuatFromVectors(QUATERNION* out, const VECTOR4* u, const VECTOR4* v);
void Math_QuatHalve(QUATERNION* out, const QUATERNION* q);
void Math_QuatSlerp(QUATERNION* out, const QUATERNION* a, const QUATERNION* b, const float& t);
// out[i] = Math_QuatSlerp(a[i], b[i], t) then Math_QuatNormalize, for i < count, with the same bits,
// four at a time; out may be a or b.
void Math_QuatsSlerpNormalize(QUATERNION* out, const QUATERNION* a, const QUATERNION* b, int32_t count, float t);
// Quaternions four to a block, component by component (lane k of a block is w[k], x[k], y[k], z[k]).
struct alignas(16) QUAT_LANES4 {
  float w[4], x[4], y[4], z[4];
};
static_assert(sizeof(QUAT_LANES4) == 64);
// Math_QuatsSlerpNormalize lane by lane over whole blocks, with the same bits; out may be a or b.
void Math_QuatLanesSlerpNormalize(QUAT_LANES4* out, const QUAT_LANES4* a, const QUAT_LANES4* b, int32_t blocks, float t);
void Math_QuatsToMatrices(const QUATERNION* quats, int32_t count, MATRIX4* matrices);
void Math_QuatsRotateMatrices(const QUATERNION* quats, int32_t count, MATRIX4* matrices);

// ---- Matrices ----
MATRIX4* Math_MatMultiply(MATRIX4* out, const MATRIX4* a, const MATRIX4* b);  // out may be a or b
MATRIX4* Math_MatTranspose(MATRIX4* out, const MATRIX4* in);                  // out != in
void Math_MatInvertRigid(MATRIX4* out, const MATRIX4* m);
int32_t Math_MatInvert3x3(MATRIX4* out, const MATRIX4* m);
int32_t Math_MatInvertAffine(MATRIX4* out, const MATRIX4* m);
void Math_MatRotationX(MATRIX4* out, ANGLE16 angle);
void Math_MatRotationY(MATRIX4* out, ANGLE16 angle);
void Math_MatRotationZ(MATRIX4* out, ANGLE16 angle);
void Math_MatRotateX(MATRIX4* m, ANGLE16 angle);  // m <- m.R
void Math_MatRotateY(MATRIX4* m, ANGLE16 angle);
void Math_MatRotateZ(MATRIX4* m, ANGLE16 angle);
void Math_MatPreRotateX(MATRIX4* m, ANGLE16 angle);  // m <- R.m (first three columns)
void Math_MatPreRotateY(MATRIX4* m, ANGLE16 angle);
void Math_MatPreRotateZ(MATRIX4* m, ANGLE16 angle);
void Math_MatRotateXYZ(MATRIX4* m, ANGLE16 ax, ANGLE16 ay, ANGLE16 az);
void Math_MatRotateZYX(MATRIX4* m, ANGLE16 ax, ANGLE16 ay, ANGLE16 az);
void Math_MatRotationZYX(MATRIX4* out, ANGLE16 ax, ANGLE16 ay, ANGLE16 az);  // Rz.Ry.Rx
void Math_MatRotationAxis(MATRIX4* out, const VECTOR4* axis, ANGLE16 angle);
void Math_MatRotationAxisSinCos(MATRIX4* out, const VECTOR4* axis, float s, float c);
void Math_MatScaleAlongAxis(MATRIX4* out, const VECTOR4* axis, float k);
void Math_MatScaleAcrossAxis(MATRIX4* out, const VECTOR4* axis, float k);
void Math_MatScaleAxial(MATRIX4* out, const VECTOR4* axis, float along, float across);
void Math_MatPreTranslate(MATRIX4* m, float x, float y, float z);
void Math_MatPreTranslate4(MATRIX4* m, const VECTOR4* v);
// X(x).Y(y).Z(z) for row vectors; translation zero.
MATRIX4* Math_RotationFromAngles(MATRIX4* out, ANGLE16 x, ANGLE16 y, ANGLE16 z);
// Scales the first three elements of rows 0, 1 and 2.
MATRIX4* Math_ScaleMatrixRows(MATRIX4* m, float sx, float sy, float sz);

// ---- Other numeric helpers ----
// Moves (value, rate) along the cubic that reaches (target, 0) after one unit of time.
void Math_HermiteApproach(float* value, float* rate, float target, float t);
