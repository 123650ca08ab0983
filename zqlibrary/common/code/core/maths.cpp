#include "core/maths.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <emmintrin.h>
#include <xmmintrin.h>

namespace {

inline uint32_t FloatBits(float f)
{
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

inline float BitsFloat(uint32_t u)
{
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

inline float Abs(float x) { return BitsFloat(FloatBits(x) & 0x7FFFFFFFu); }

constexpr float kQuietNaN = std::bit_cast<float>(0xFFC00000u);

// Sine and cosine of an ANGLE16: the angle goes to radians in single precision first, so every
// caller that turns by the same angle gets the same bits.
inline float AngleRadians(ANGLE16 a) { return static_cast<float>(a) * MATH_ANGLE_TO_RADIANS; }
inline float LibrarySin(ANGLE16 a) { return static_cast<float>(std::sin(static_cast<double>(AngleRadians(a)))); }
inline float LibraryCos(ANGLE16 a) { return static_cast<float>(std::cos(static_cast<double>(AngleRadians(a)))); }

// Both of every angle up to a whole turn, filled from the library calls themselves, so a look-up
// has their bits without a double-precision call (the frame turns things thousands of times, by
// angles of either sign and by half angles masked to a turn). The library's sine is odd and its
// cosine even, and so is the angle's conversion, so negative angles read the same rows; angles
// past a turn either way take the calls. An angle's sine and cosine lie side by side: most
// callers want both, and the table is far larger than the cache, so one line serves the pair.
constexpr uint32_t kTabledAngles = 65536;

struct ANGLE_SINES {
  struct PAIR {
    float sin, cos;
  };
  PAIR pair[kTabledAngles + 1];
  ANGLE_SINES()
  {
    for (ANGLE16 a = 0; a <= static_cast<ANGLE16>(kTabledAngles); ++a) pair[a] = PAIR{LibrarySin(a), LibraryCos(a)};
  }
};

const ANGLE_SINES& AngleSines()
{
  static const ANGLE_SINES table;
  return table;
}

inline uint32_t AngleMagnitude(ANGLE16 a) { return a < 0 ? 0u - static_cast<uint32_t>(a) : static_cast<uint32_t>(a); }

inline float SinAngle(ANGLE16 a)
{
  const uint32_t m = AngleMagnitude(a);
  if (m > kTabledAngles) return LibrarySin(a);
  const float s = AngleSines().pair[m].sin;
  return a < 0 ? -s : s;
}

inline float CosAngle(ANGLE16 a)
{
  const uint32_t m = AngleMagnitude(a);
  return m <= kTabledAngles ? AngleSines().pair[m].cos : LibraryCos(a);
}

inline float ClampUnit(float v)
{
  if (v > 1.0f) return 1.0f;
  if (v < -1.0f) return -1.0f;
  return v;
}

// The integer angle forms promise a result within their range, which a NaN would break (it
// truncates to 0x80000000): such an input counts as 0.
inline float UnitOrZero(float v) { return v != v ? 0.0f : ClampUnit(v); }

// Shared first steps of the arc tangents: the ratio of the smaller to the larger magnitude.
struct AtanSetup {
  float r;
  bool yBelowX;   // |y| < |x|
  bool yNonNeg;   // zero of either sign counts as non-negative
  bool xNonNeg;
};

inline AtanSetup SetupAtan(float y, float x)
{
  AtanSetup s;
  const float ax = Abs(x), ay = Abs(y);
  s.yBelowX = ay < ax;
  s.r = s.yBelowX ? ay / ax : ax / ay;
  if (s.r != s.r) s.r = 1.0f;  // both infinite: the diagonal
  s.yNonNeg = y >= 0.0f;
  s.xNonNeg = x >= 0.0f;
  return s;
}

inline float AtanDenominator(float r, float r2)
{
  const float r3 = r2 * r;
  return -0.077471763f * r3 + 0.38331789f * r2 + 0.074509621f * r + 1.0f;
}

// Shared core of the arc sines and cosines: reduced argument and whether it was reduced.
struct AsinCore {
  float a;
  bool big;
};

inline AsinCore SetupAsin(float v)
{
  AsinCore c;
  c.a = Abs(v);
  c.big = c.a > 0.5f;
  if (c.big) c.a = Math_Sqrt((1.0f - c.a) * 0.5f);
  return c;
}

inline float AsinDenominator(float a, float a2)
{
  const float a3 = a2 * a;
  return 0.12383648f * a3 - 0.15986831f * a2 - 0.89719027f * a + 1.0f;
}

inline float AsinAngleCore(float a)
{
  const float a2 = a * a;
  return (-9349.2617f * a2 + 10429.971f * a + 0.0031930469f) / AsinDenominator(a, a2);
}

inline float AsinRadianCore(float a)
{
  const float a2 = a * a;
  return (-0.89634925f * a2 + 0.99996090f * a + 3.0612955e-7f) / AsinDenominator(a, a2);
}

inline void QuatSet(QUATERNION* q, float w, float x, float y, float z)
{
  q->w = w;
  q->x = x;
  q->y = y;
  q->z = z;
}

inline void SetIdentity(MATRIX4* m)
{
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m->m[r][c] = r == c ? 1.0f : 0.0f;
}

// Rotation about x, y or z for a quaternion turn.
inline void AxisTurn(QUATERNION* r, int axis, ANGLE16 half)
{
  const float s = SinAngle(half), c = CosAngle(half);
  QuatSet(r, c, axis == 0 ? s : 0.0f, axis == 1 ? s : 0.0f, axis == 2 ? s : 0.0f);
}

ANGLE16 QuatRotationAxis(QUATERNION* out, int axis, ANGLE16 angle)
{
  const ANGLE16 half = angle / 2;
  AxisTurn(out, axis, half);
  return half;
}

ANGLE16 QuatRotateAxis(QUATERNION* q, int axis, ANGLE16 angle)
{
  const ANGLE16 half = (angle / 2) & 0xFFFF;
  if (half == 0) return 0;
  QUATERNION r;
  AxisTurn(&r, axis, half);
  Math_QuatMultiply(q, &r, q);
  return half;
}

void QuatToMatrix(const QUATERNION& q, MATRIX4* m)
{
  const float w = q.w, x = q.x, y = q.y, z = q.z;
  m->m[0][0] = 1.0f - 2.0f * y * y - 2.0f * z * z;
  m->m[0][1] = 2.0f * x * y + 2.0f * w * z;
  m->m[0][2] = 2.0f * x * z - 2.0f * w * y;
  m->m[0][3] = 0.0f;
  m->m[1][0] = 2.0f * x * y - 2.0f * w * z;
  m->m[1][1] = 1.0f - 2.0f * x * x - 2.0f * z * z;
  m->m[1][2] = 2.0f * y * z + 2.0f * w * x;
  m->m[1][3] = 0.0f;
  m->m[2][0] = 2.0f * x * z + 2.0f * w * y;
  m->m[2][1] = 2.0f * y * z - 2.0f * w * x;
  m->m[2][2] = 1.0f - 2.0f * x * x - 2.0f * y * y;
  m->m[2][3] = 0.0f;
  m->m[3][0] = 0.0f;
  m->m[3][1] = 0.0f;
  m->m[3][2] = 0.0f;
  m->m[3][3] = 1.0f;
}

// Inverse of the upper 3x3 into inv (rows 0-2, columns 0-2); false when singular.
bool Invert3x3(const MATRIX4* m, float inv[3][3])
{
  const float m00 = m->m[0][0], m01 = m->m[0][1], m02 = m->m[0][2];
  const float m10 = m->m[1][0], m11 = m->m[1][1], m12 = m->m[1][2];
  const float m20 = m->m[2][0], m21 = m->m[2][1], m22 = m->m[2][2];
  const float c00 = m11 * m22 - m12 * m21;
  const float c01 = m12 * m20 - m10 * m22;
  const float c02 = m10 * m21 - m11 * m20;
  const float det = m00 * c00 + m01 * c01 + m02 * c02;
  if (Abs(det) <= 1e-23f) {
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) inv[r][c] = r == c ? 1.0f : 0.0f;
    return false;
  }
  inv[0][0] = c00 / det;
  inv[0][1] = (m02 * m21 - m01 * m22) / det;
  inv[0][2] = (m01 * m12 - m02 * m11) / det;
  inv[1][0] = c01 / det;
  inv[1][1] = (m00 * m22 - m02 * m20) / det;
  inv[1][2] = (m02 * m10 - m00 * m12) / det;
  inv[2][0] = c02 / det;
  inv[2][1] = (m01 * m20 - m00 * m21) / det;
  inv[2][2] = (m00 * m11 - m01 * m10) / det;
  return true;
}

// m <- m.R for a rotation in the plane of columns i and j: col i' = c*ci - s*cj, col j' = s*ci + c*cj.
inline void MixColumns(MATRIX4* m, int i, int j, float s, float c)
{
  for (int r = 0; r < 4; ++r) {
    const float a = m->m[r][i], b = m->m[r][j];
    m->m[r][i] = a * c - b * s;
    m->m[r][j] = a * s + b * c;
  }
}

// m <- R.m for a rotation in the plane of rows i and j: row i' = c*ri + s*rj, row j' = c*rj - s*ri.
inline void MixRows(MATRIX4* m, int i, int j, float s, float c)
{
  for (int k = 0; k < 3; ++k) {
    const float a = m->m[i][k], b = m->m[j][k];
    m->m[i][k] = c * a + s * b;
    m->m[j][k] = c * b - s * a;
  }
}

}  // namespace

// ---- Program-wide scalar helpers ----


ANGLE16 Math_DegreesToAngle(float degrees) { return Math_RoundToInt(degrees * 65536.0f * 0.0027777778f); }

int32_t Math_RadiansToAngle16(float radians) { return Math_RoundToInt(radians * (65536.0f / 6.28318548f)); }

int32_t Math_FloatExponent(float x) { return static_cast<int32_t>((FloatBits(x) >> 23) & 0xFF) - 127; }

float Math_NextFloatUp(float x)
{
  if (x != x || x == INFINITY || x == -INFINITY) return x;
  if (x == 0.0f) return BitsFloat(0x00000001u);
  const uint32_t u = FloatBits(x);
  return BitsFloat(x > 0.0f ? u + 1 : u - 1);
}

float Math_NextFloatDown(float x)
{
  if (x != x || x == INFINITY || x == -INFINITY) return x;
  if (x == 0.0f) return BitsFloat(0x80000001u);
  const uint32_t u = FloatBits(x);
  return BitsFloat(x > 0.0f ? u - 1 : u + 1);
}

int32_t Math_Gcd(int32_t a, int32_t b)
{
  uint32_t ua = a < 0 ? 0u - static_cast<uint32_t>(a) : static_cast<uint32_t>(a);
  uint32_t ub = b < 0 ? 0u - static_cast<uint32_t>(b) : static_cast<uint32_t>(b);
  if (ua == 0) return ub != 0 ? static_cast<int32_t>(ub) : 1;
  while (ub != 0) {
    const uint32_t t = ua % ub;
    ua = ub;
    ub = t;
  }
  return static_cast<int32_t>(ua);
}

int32_t Math_Lcm(int32_t a, int32_t b)
{
  const int32_t g = Math_Gcd(a, b);
  // g is positive or 0x80000000, never -1, so the division cannot trap.
  const int32_t q = g == INT32_MIN ? (b == INT32_MIN ? 1 : 0) : b / g;
  const uint32_t p = static_cast<uint32_t>(a) * static_cast<uint32_t>(q);
  return static_cast<int32_t>(static_cast<int32_t>(p) < 0 ? 0u - p : p);
}

// ---- Inverse trigonometric functions ----

namespace {

ANGLE16 Atan2ToAngleOf(float y, float x)
{
  if (Abs(x) == 0.0f && Abs(y) == 0.0f) return 0;
  if (x != x || y != y) return 0;  // no direction, as for (0, 0)
  const AtanSetup s = SetupAtan(y, x);
  const float r2 = s.r * s.r;
  float kf = (885.48700f * r2 + 10422.429f * s.r + 0.090339452f) / AtanDenominator(s.r, r2);
  kf = kf + 0.5f;
  const int32_t k = Math_FloatToInt(kf);
  if (s.yBelowX) {
    if (s.yNonNeg) return s.xNonNeg ? k : 32768 - k;
    return s.xNonNeg ? -k : -32768 + k;
  }
  if (s.yNonNeg) return s.xNonNeg ? 16384 - k : 16384 + k;
  return s.xNonNeg ? -16384 + k : -16384 - k;
}

// Angles kept by the exact bits of the pair: a frame asks again and again for the angles of the
// same vectors (actors standing still, a heading that several steps work out), and the answer
// depends on the bits alone. A slot of zeros holds (+0, +0) with its true angle, 0, so none is
// marked filled. Each thread keeps its own.
struct ATAN_MEMO {
  uint32_t y, x;
  ANGLE16 angle;
};
constexpr uint32_t kAtanMemos = 256;
thread_local ATAN_MEMO t_atan[kAtanMemos] = {};

}  // namespace

ANGLE16 Math_Atan2ToAngle(float y, float x)
{
  const uint32_t yb = FloatBits(y), xb = FloatBits(x);
  static_assert(kAtanMemos == 1u << 8, "the slot is the hash's top eight bits");
  ATAN_MEMO& m = t_atan[((yb * 0x9E3779B1u) ^ (xb * 0x85EBCA6Bu)) >> 24];
  if (m.y != yb || m.x != xb) m = ATAN_MEMO{yb, xb, Atan2ToAngleOf(y, x)};
  return m.angle;
}

__m128i Math_Atan2ToAngle4(__m128 y, __m128 x)
{
  const __m128 sign = _mm_set1_ps(-0.0f), zero = _mm_setzero_ps();
  const __m128 ax = _mm_andnot_ps(sign, x), ay = _mm_andnot_ps(sign, y);
  const __m128 none = _mm_or_ps(_mm_and_ps(_mm_cmpeq_ps(ax, zero), _mm_cmpeq_ps(ay, zero)), _mm_cmpunord_ps(x, y));
  const __m128 below = _mm_cmplt_ps(ay, ax);  // |y| < |x|
  const __m128 num = _mm_or_ps(_mm_and_ps(below, ay), _mm_andnot_ps(below, ax));
  const __m128 den = _mm_or_ps(_mm_and_ps(below, ax), _mm_andnot_ps(below, ay));
  __m128 r = _mm_div_ps(num, den);
  const __m128 diagonal = _mm_cmpunord_ps(r, r);  // both infinite
  r = _mm_or_ps(_mm_and_ps(diagonal, _mm_set1_ps(1.0f)), _mm_andnot_ps(diagonal, r));
  const __m128 r2 = _mm_mul_ps(r, r), r3 = _mm_mul_ps(r2, r);
  const __m128 d = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(-0.077471763f), r3),
                                                    _mm_mul_ps(_mm_set1_ps(0.38331789f), r2)),
                                         _mm_mul_ps(_mm_set1_ps(0.074509621f), r)),
                              _mm_set1_ps(1.0f));
  const __m128 n = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(885.48700f), r2), _mm_mul_ps(_mm_set1_ps(10422.429f), r)),
                              _mm_set1_ps(0.090339452f));
  const __m128i k = _mm_cvttps_epi32(_mm_add_ps(_mm_div_ps(n, d), _mm_set1_ps(0.5f)));
  // Below the diagonal k from the x axis, else from the y axis; then the half of y.
  const __m128i xNonNeg = _mm_castps_si128(_mm_cmpge_ps(x, zero));
  const __m128i yNeg = _mm_castps_si128(_mm_cmplt_ps(y, zero));
  const __m128i b = _mm_castps_si128(below);
  const __m128i base = _mm_or_si128(_mm_and_si128(b, _mm_andnot_si128(xNonNeg, _mm_set1_epi32(32768))),
                                    _mm_andnot_si128(b, _mm_set1_epi32(16384)));
  const __m128i subtract = _mm_xor_si128(b, xNonNeg);  // all bits where the angle is base - k
  const __m128i sk = _mm_sub_epi32(_mm_xor_si128(k, subtract), subtract);
  __m128i v = _mm_add_epi32(base, sk);
  v = _mm_sub_epi32(_mm_xor_si128(v, yNeg), yNeg);
  return _mm_andnot_si128(_mm_castps_si128(none), v);
}

// Most pairs come back frame after frame (three in four in a game), so the single one's kept
// angles serve them before any arc tangent is worked out.
void Math_Atan2ToAnglePair(float y0, float x0, float y1, float x1, ANGLE16* a0, ANGLE16* a1)
{
  *a0 = Math_Atan2ToAngle(y0, x0);
  *a1 = Math_Atan2ToAngle(y1, x1);
}

float Math_SinAngle(ANGLE16 a) { return SinAngle(a); }
float Math_CosAngle(ANGLE16 a) { return CosAngle(a); }

ANGLE16 Math_AtanToAngle(float t) { return Math_Atan2ToAngle(t, 1.0f); }

float Math_Atan2(float y, float x)
{
  if (Abs(x) == 0.0f && Abs(y) == 0.0f) return 0.0f;
  const AtanSetup s = SetupAtan(y, x);
  const float r2 = s.r * s.r;
  const float f = (0.084895007f * r2 + 0.99923784f * s.r + 8.6611872e-6f) / AtanDenominator(s.r, r2);
  if (s.yBelowX) {
    if (s.yNonNeg) return s.xNonNeg ? f : MATH_PI - f;
    return s.xNonNeg ? -f : -MATH_PI + f;
  }
  if (s.yNonNeg) return s.xNonNeg ? MATH_HALF_PI - f : MATH_HALF_PI + f;
  return s.xNonNeg ? -MATH_HALF_PI + f : -MATH_HALF_PI - f;
}

float Math_Atan(float t) { return Math_Atan2(t, 1.0f); }

ANGLE16 Math_AsinToAngle(float v)
{
  v = UnitOrZero(v);
  const AsinCore c = SetupAsin(v);
  float s = AsinAngleCore(c.a);
  if (c.big) s = 16384.0f - 2.0f * s;
  s = s + 0.5f;
  if (v < 0.0f) s = -s;
  return Math_FloatToInt(s);
}

ANGLE16 Math_AcosToAngle(float v)
{
  v = UnitOrZero(v);
  const AsinCore c = SetupAsin(v);
  const float s = AsinAngleCore(c.a);
  float t = c.big ? 2.0f * s : 16384.0f - s;
  if (v < 0.0f) t = 32768.0f - t;
  return Math_FloatToInt(t + 0.5f);
}

float Math_Asin(float v)
{
  v = ClampUnit(v);
  const AsinCore c = SetupAsin(v);
  float s = AsinRadianCore(c.a);
  if (c.big) s = MATH_HALF_PI - 2.0f * s;
  return v < 0.0f ? -s : s;
}

float Math_Acos(float v)
{
  v = ClampUnit(v);
  const AsinCore c = SetupAsin(v);
  const float s = AsinRadianCore(c.a);
  const float t = c.big ? 2.0f * s : MATH_HALF_PI - s;
  return v < 0.0f ? MATH_PI - t : t;
}

// ---- Exponentials and logarithms ----

float Math_Exp2(float x)
{
  if (x <= -127.0f) return 0.0f;
  if (x >= 127.0f) return INFINITY;
  const int32_t n = Math_FloatToInt(x);
  const float g = Abs(x - static_cast<float>(n));
  const float g2 = g * g;
  const float g3 = g2 * g;
  const float p = 0.028144374f * g2 + 0.29373574f * g + 1.0f;
  const float q = -0.0044069369f * g3 + 0.064757198f * g2 - 0.39941019f * g + 1.0f;
  const float fraction = x >= 0.0f ? p / q : q / p;
  // Scale by 2^n straight in the exponent field.
  const uint32_t bits = FloatBits(fraction) + static_cast<uint32_t>(n) * 0x800000u;
  return BitsFloat(bits & 0x7FFFFFFFu);
}

float Math_Log2(float x)
{
  if (x <= 0.0f || x != x) return kQuietNaN;
  if (x == INFINITY) return x;
  uint32_t bits = FloatBits(x);
  int32_t e = static_cast<int32_t>((bits >> 23) & 0xFF) - 127;
  if (e == -127) {
    // A denormal has no leading one in its field: shift it up to where the formula expects it.
    e = -126;
    while ((bits & 0x800000u) == 0) {
      bits <<= 1;
      --e;
    }
  }
  const float m = BitsFloat((bits & 0xBFFFFFFFu) | 0x3F800000u);
  const float m2 = m * m;
  const float m3 = m2 * m;
  const float num = 4.7372766f * m2 - 0.46023357f * m - 4.2770419f;
  const float den = -0.030821310f * m3 + 1.2199351f * m2 + 4.0592127f * m + 1.0f;
  return num / den + static_cast<float>(e);
}

float Math_Exp(float x) { return Math_Exp2(x * 1.4426950f); }
float Math_Exp10(float x) { return Math_Exp2(x * 3.3219280f); }
float Math_Ln(float x) { return Math_Log2(x) * 0.69314718f; }
float Math_Log10(float x) { return Math_Log2(x) * 0.30103001f; }

float Math_Pow(float a, float b)
{
  if (a < 0.0f) return kQuietNaN;
  if (b == 0.0f) return 1.0f;
  if (a == 0.0f) return 0.0f;
  return Math_Exp2(Math_Log2(a) * b);
}

// ---- Vectors ----

float Math_Vec4Length(const VECTOR4* v)
{
  return Math_Sqrt(v->x * v->x + v->y * v->y + v->z * v->z + v->w * v->w);
}

VECTOR4* Math_Vec4Normalize(VECTOR4* out, const VECTOR4* v)
{
  const float len = Math_Vec4Length(v);
  if (len == 0.0f) {
    *out = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    return out;
  }
  *out = VECTOR4{v->x / len, v->y / len, v->z / len, v->w / len};
  return out;
}

// ---- Quaternions ----

void Math_QuatNormalize(QUATERNION* out, const QUATERNION* q)
{
  const float len = Math_Sqrt(q->w * q->w + q->x * q->x + q->y * q->y + q->z * q->z);
  if (len == 0.0f) {
    QuatSet(out, 0.0f, 0.0f, 0.0f, 0.0f);
    return;
  }
  QuatSet(out, q->w / len, q->x / len, q->y / len, q->z / len);
}

ANGLE16 Math_QuatFromAxisAngle(QUATERNION* out, const VECTOR4* axis, ANGLE16 angle)
{
  const ANGLE16 half = angle / 2;
  const float s = SinAngle(half), c = CosAngle(half);
  QuatSet(out, c, s * axis->x, s * axis->y, s * axis->z);
  return half;
}

ANGLE16 Math_QuatRotationX(QUATERNION* out, ANGLE16 angle) { return QuatRotationAxis(out, 0, angle); }
ANGLE16 Math_QuatRotationY(QUATERNION* out, ANGLE16 angle) { return QuatRotationAxis(out, 1, angle); }
ANGLE16 Math_QuatRotationZ(QUATERNION* out, ANGLE16 angle) { return QuatRotationAxis(out, 2, angle); }
ANGLE16 Math_QuatRotateX(QUATERNION* q, ANGLE16 angle) { return QuatRotateAxis(q, 0, angle); }
ANGLE16 Math_QuatRotateY(QUATERNION* q, ANGLE16 angle) { return QuatRotateAxis(q, 1, angle); }
ANGLE16 Math_QuatRotateZ(QUATERNION* q, ANGLE16 angle) { return QuatRotateAxis(q, 2, angle); }

void Math_QuatFromAngleCode(QUATERNION* q, uint32_t code, ANGLE16 ax, ANGLE16 ay, ANGLE16 az)
{
  switch (code & 7) {
    case 0: break;
    case 1: QuatSet(q, 1.0f, 0.0f, 0.0f, 0.0f); break;
    case 2: Math_QuatRotateX(q, ax); break;
    case 3: Math_QuatRotationX(q, ax); break;
    case 4: Math_QuatRotateY(q, ay); break;
    case 5: Math_QuatRotationY(q, ay); break;
    case 6: Math_QuatRotateZ(q, az); break;
    case 7: Math_QuatRotationZ(q, az); break;
  }
  for (int shift = 3; shift <= 5; shift += 2) {
    switch ((code >> shift) & 3) {
      case 0: break;
      case 1: Math_QuatRotateX(q, ax); break;
      case 2: Math_QuatRotateY(q, ay); break;
      case 3: Math_QuatRotateZ(q, az); break;
    }
  }
}

void Math_QuatRotateVector(const QUATERNION* q, const VECTOR4* v, VECTOR4* out)
{
  const QUATERNION p = {0.0f, v->x, v->y, v->z};
  const QUATERNION conj = {q->w, -q->x, -q->y, -q->z};
  QUATERNION t;
  Math_QuatMultiply(&t, q, &p);
  Math_QuatMultiply(&t, &t, &conj);
  *out = VECTOR4{t.x, t.y, t.z, 0.0f};
}

void Math_QuatFromVectors(QUATERNION* out, const VECTOR4* u, const VECTOR4* v)
{
  const float d = u->x * v->x + u->y * v->y + u->z * v->z + u->w * v->w;
  VECTOR4 q;
  if (d != -1.0f) {
    q = VECTOR4{d + 1.0f, u->y * v->z - u->z * v->y, u->z * v->x - u->x * v->z, u->x * v->y - u->y * v->x};
    Math_Vec4Normalize(&q, &q);
    QuatSet(out, q.x, q.y, q.z, q.w);
    return;
  }
  // Opposite directions: half a turn about any axis across u.
  VECTOR4 axis = {u->z, 0.0f, -u->x, 0.0f};
  Math_Vec4Normalize(&axis, &axis);
  if (axis.x == 0.0f && axis.y == 0.0f && axis.z == 0.0f) axis = VECTOR4{1.0f, 0.0f, 0.0f, 0.0f};
  QuatSet(out, 0.0f, axis.x, axis.y, axis.z);
}

void Math_QuatHalve(QUATERNION* out, const QUATERNION* q)
{
  const QUATERNION sum = {q->w + 1.0f, q->x, q->y, q->z};
  Math_QuatNormalize(out, &sum);
}

void Math_QuatSlerp(QUATERNION* out, const QUATERNION* a, const QUATERNION* b, const float& t)
{
  const float d = a->w * b->w + a->x * b->x + a->y * b->y + a->z * b->z;
  const float c = Abs(d);
  float wa, wb;
  if (c > 0.99980003f) {
    wa = 1.0f - t;
    wb = t;
  } else if (t == 1.0f) {
    // The whole way: sin 0 / sin w and sin w / sin w, w at least about 200 units here (and a
    // quarter turn for a dot that is not a number), so the weights the angle would give.
    wa = 0.0f;
    wb = 1.0f;
  } else {
    // Whole angle units keep the weights on the same grid as every other stored angle.
    const ANGLE16 omega = Math_AcosToAngle(c);
    const ANGLE16 r = Math_RoundToInt(static_cast<float>(omega) * t);
    const float sinOmega = SinAngle(omega);
    wa = SinAngle(omega - r) / sinOmega;
    wb = SinAngle(r) / sinOmega;
  }
  if (d < 0.0f) wb = -wb;
  QuatSet(out, wa * a->w + wb * b->w, wa * a->x + wb * b->x, wa * a->y + wb * b->y, wa * a->z + wb * b->z);
}

namespace {

inline __m128 Select(__m128 mask, __m128 yes, __m128 no) { return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no)); }

// Math_QuatSlerp + Math_QuatNormalize for N blocks of four lanes side by side, one lane a pair
// (lanes[n][0..3] = a's w x y z, [4..7] = b's; the result replaces a's): every lane takes the
// scalar steps in the scalar order (no contraction, SSE single precision), so each result has the
// scalar bits. Lanes never mix, so a lane holding anything gives its neighbours nothing. The
// blocks are interleaved step by step: one block alone waits on its divisions and roots.
template <int N> inline __attribute__((always_inline)) void SlerpNormalizeLanes(__m128 (*lanes)[8], __m128 t)
{
  const __m128 one = _mm_set1_ps(1.0f), half = _mm_set1_ps(0.5f), zero = _mm_setzero_ps();
  __m128 d[N], c[N], linear[N], wa[N], wb[N];
  int linearLanes = 0;
  for (int n = 0; n < N; ++n) {
    const __m128* l = lanes[n];
    d[n] = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(l[0], l[4]), _mm_mul_ps(l[1], l[5])), _mm_mul_ps(l[2], l[6])),
                      _mm_mul_ps(l[3], l[7]));
    c[n] = _mm_and_ps(d[n], _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)));
    linear[n] = _mm_cmpgt_ps(c[n], _mm_set1_ps(0.99980003f));
    linearLanes |= _mm_movemask_ps(linear[n]) << (4 * n);
  }
  if (linearLanes == (1 << (4 * N)) - 1) {
    // Every pair so close that the weights are linear: no angle to find.
    for (int n = 0; n < N; ++n) {
      wa[n] = _mm_sub_ps(one, t);
      wb[n] = t;
    }
  } else {
    __m128 big[N], r0[N], sc[N];
    __m128i omega[N], r[N];
    for (int n = 0; n < N; ++n) {
      // Math_AcosToAngle(c): c is never negative, NaN counts as 0, above 1 as 1.
      const __m128 v = _mm_min_ps(_mm_and_ps(c[n], _mm_cmpeq_ps(c[n], c[n])), one);
      big[n] = _mm_cmpgt_ps(v, half);
      r0[n] = Select(big[n], _mm_sqrt_ps(_mm_mul_ps(_mm_sub_ps(one, v), half)), v);
    }
    for (int n = 0; n < N; ++n) {
      const __m128 r2 = _mm_mul_ps(r0[n], r0[n]), r3 = _mm_mul_ps(r2, r0[n]);
      const __m128 den = _mm_add_ps(_mm_sub_ps(_mm_sub_ps(_mm_mul_ps(_mm_set1_ps(0.12383648f), r3),
                                                          _mm_mul_ps(_mm_set1_ps(0.15986831f), r2)),
                                               _mm_mul_ps(_mm_set1_ps(0.89719027f), r0[n])),
                                    one);
      const __m128 num = _mm_add_ps(
          _mm_add_ps(_mm_mul_ps(_mm_set1_ps(-9349.2617f), r2), _mm_mul_ps(_mm_set1_ps(10429.971f), r0[n])),
          _mm_set1_ps(0.0031930469f));
      sc[n] = _mm_div_ps(num, den);
    }
    for (int n = 0; n < N; ++n) {
      const __m128 turn = Select(big[n], _mm_add_ps(sc[n], sc[n]), _mm_sub_ps(_mm_set1_ps(16384.0f), sc[n]));
      // The truncating conversion gives 0x80000000 out of range and for NaN, as Math_FloatToInt does.
      omega[n] = _mm_cvttps_epi32(_mm_add_ps(turn, half));
      const __m128 ot = _mm_mul_ps(_mm_cvtepi32_ps(omega[n]), t);
      r[n] = _mm_cvttps_epi32(Select(_mm_cmpge_ps(ot, zero), _mm_add_ps(ot, half), _mm_sub_ps(ot, half)));
    }
    // The three sines straight from the table when every angle lies in it (linear lanes look up
    // a quarter turn: their weights are not used); otherwise lane by lane as the scalar slerp
    // takes them.
    const __m128i quarter = _mm_set1_epi32(16384);
    alignas(16) int32_t idx[N][3][4];
    __m128i outside = _mm_setzero_si128();
    for (int n = 0; n < N; ++n) {
      const __m128i lin = _mm_castps_si128(linear[n]), q = _mm_and_si128(lin, quarter);
      const __m128i i0 = _mm_or_si128(q, _mm_andnot_si128(lin, omega[n]));
      const __m128i i1 = _mm_or_si128(q, _mm_andnot_si128(lin, _mm_sub_epi32(omega[n], r[n])));
      const __m128i i2 = _mm_or_si128(q, _mm_andnot_si128(lin, r[n]));
      outside = _mm_or_si128(outside, _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi32(i0, quarter), _mm_cmpgt_epi32(i1, quarter)),
                                                   _mm_cmpgt_epi32(i2, quarter)));
      outside = _mm_or_si128(outside, _mm_srai_epi32(_mm_or_si128(_mm_or_si128(i0, i1), i2), 31));
      _mm_store_si128(reinterpret_cast<__m128i*>(idx[n][0]), i0);
      _mm_store_si128(reinterpret_cast<__m128i*>(idx[n][1]), i1);
      _mm_store_si128(reinterpret_cast<__m128i*>(idx[n][2]), i2);
    }
    __m128 sines[N][3];
    if (_mm_movemask_epi8(outside) == 0) {
      const ANGLE_SINES::PAIR* s = AngleSines().pair;
      for (int n = 0; n < N; ++n)
        for (int k = 0; k < 3; ++k) {
          const int32_t* i = idx[n][k];
          sines[n][k] = _mm_setr_ps(s[i[0]].sin, s[i[1]].sin, s[i[2]].sin, s[i[3]].sin);
        }
    } else {
      for (int n = 0; n < N; ++n) {
        alignas(16) float f[3][4];
        for (int k = 0; k < 3; ++k)
          for (int j = 0; j < 4; ++j) f[k][j] = ((linearLanes >> (4 * n + j)) & 1) != 0 ? 1.0f : SinAngle(idx[n][k][j]);
        for (int k = 0; k < 3; ++k) sines[n][k] = _mm_load_ps(f[k]);
      }
    }
    for (int n = 0; n < N; ++n) {
      wa[n] = Select(linear[n], _mm_sub_ps(one, t), _mm_div_ps(sines[n][1], sines[n][0]));
      wb[n] = Select(linear[n], t, _mm_div_ps(sines[n][2], sines[n][0]));
    }
  }
  __m128 o[N][4], len[N];
  for (int n = 0; n < N; ++n) {
    const __m128 sb = _mm_xor_ps(wb[n], _mm_and_ps(_mm_cmplt_ps(d[n], zero), _mm_set1_ps(-0.0f)));
    const __m128* l = lanes[n];
    for (int k = 0; k < 4; ++k) o[n][k] = _mm_add_ps(_mm_mul_ps(wa[n], l[k]), _mm_mul_ps(sb, l[4 + k]));
    len[n] = _mm_sqrt_ps(_mm_add_ps(
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(o[n][0], o[n][0]), _mm_mul_ps(o[n][1], o[n][1])), _mm_mul_ps(o[n][2], o[n][2])),
        _mm_mul_ps(o[n][3], o[n][3])));
  }
  for (int n = 0; n < N; ++n) {
    const __m128 keep = _mm_cmpneq_ps(len[n], zero);  // a zero length gives zero, NaN stays NaN
    for (int k = 0; k < 4; ++k) lanes[n][k] = _mm_and_ps(keep, _mm_div_ps(o[n][k], len[n]));
  }
}

// N blocks of four pairs in place of four quaternions each.
template <int N> void SlerpNormalizeBlocks(QUATERNION* out, const QUATERNION* a, const QUATERNION* b, float t)
{
  __m128 l[N][8];
  for (int n = 0; n < N; ++n) {
    for (int k = 0; k < 4; ++k) {
      l[n][k] = _mm_loadu_ps(&a[4 * n + k].w);
      l[n][4 + k] = _mm_loadu_ps(&b[4 * n + k].w);
    }
    _MM_TRANSPOSE4_PS(l[n][0], l[n][1], l[n][2], l[n][3]);
    _MM_TRANSPOSE4_PS(l[n][4], l[n][5], l[n][6], l[n][7]);
  }
  SlerpNormalizeLanes<N>(l, _mm_set1_ps(t));
  for (int n = 0; n < N; ++n) {
    _MM_TRANSPOSE4_PS(l[n][0], l[n][1], l[n][2], l[n][3]);
    for (int k = 0; k < 4; ++k) _mm_storeu_ps(&out[4 * n + k].w, l[n][k]);
  }
}

}  // namespace

void Math_QuatsSlerpNormalize(QUATERNION* out, const QUATERNION* a, const QUATERNION* b, int32_t count, float t)
{
  int32_t i = 0;
  for (; i + 8 <= count; i += 8) SlerpNormalizeBlocks<2>(out + i, a + i, b + i, t);
  if (i + 4 == count) {
    SlerpNormalizeBlocks<1>(out + i, a + i, b + i, t);
    return;
  }
  if (i >= count) return;
  // The last one to seven pairs through padded blocks, two side by side when more than four.
  QUATERNION pa[8], pb[8], po[8];
  const int32_t left = count - i;
  for (int32_t k = 0; k < 8; ++k) {
    pa[k] = k < left ? a[i + k] : QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
    pb[k] = k < left ? b[i + k] : QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
  }
  if (left > 4)
    SlerpNormalizeBlocks<2>(po, pa, pb, t);
  else
    SlerpNormalizeBlocks<1>(po, pa, pb, t);
  for (int32_t k = 0; k < left; ++k) out[i + k] = po[k];
}

void Math_QuatLanesSlerpNormalize(QUAT_LANES4* out, const QUAT_LANES4* a, const QUAT_LANES4* b, int32_t blocks, float t)
{
  const __m128 tv = _mm_set1_ps(t);
  auto load = [](__m128* l, const QUAT_LANES4& q) {
    l[0] = _mm_load_ps(q.w);
    l[1] = _mm_load_ps(q.x);
    l[2] = _mm_load_ps(q.y);
    l[3] = _mm_load_ps(q.z);
  };
  auto store = [](QUAT_LANES4* q, const __m128* l) {
    _mm_store_ps(q->w, l[0]);
    _mm_store_ps(q->x, l[1]);
    _mm_store_ps(q->y, l[2]);
    _mm_store_ps(q->z, l[3]);
  };
  int32_t i = 0;
  for (; i + 2 <= blocks; i += 2) {
    __m128 l[2][8];
    for (int n = 0; n < 2; ++n) {
      load(l[n], a[i + n]);
      load(l[n] + 4, b[i + n]);
    }
    SlerpNormalizeLanes<2>(l, tv);
    for (int n = 0; n < 2; ++n) store(&out[i + n], l[n]);
  }
  if (i < blocks) {
    __m128 l[1][8];
    load(l[0], a[i]);
    load(l[0] + 4, b[i]);
    SlerpNormalizeLanes<1>(l, tv);
    store(&out[i], l[0]);
  }
}

void Math_QuatsToMatrices(const QUATERNION* quats, int32_t count, MATRIX4* matrices)
{
  for (int32_t i = 0; i < count; ++i) QuatToMatrix(quats[i], &matrices[i]);
}

void Math_QuatsRotateMatrices(const QUATERNION* quats, int32_t count, MATRIX4* matrices)
{
  for (int32_t i = 0; i < count; ++i) {
    MATRIX4 r;
    QuatToMatrix(quats[i], &r);
    Math_MatMultiply(&matrices[i], &matrices[i], &r);
  }
}

// ---- Matrices ----

MATRIX4* Math_MatMultiply(MATRIX4* out, const MATRIX4* a, const MATRIX4* b)
{
  const __m128 b0 = _mm_loadu_ps(b->m[0]), b1 = _mm_loadu_ps(b->m[1]);
  const __m128 b2 = _mm_loadu_ps(b->m[2]), b3 = _mm_loadu_ps(b->m[3]);
  float ar[4][4];
  std::memcpy(ar, a->m, sizeof ar);
  __m128 rows[4];
  for (int i = 0; i < 4; ++i) {
    __m128 r = _mm_mul_ps(_mm_set1_ps(ar[i][0]), b0);
    r = _mm_add_ps(r, _mm_mul_ps(_mm_set1_ps(ar[i][1]), b1));
    r = _mm_add_ps(r, _mm_mul_ps(_mm_set1_ps(ar[i][2]), b2));
    r = _mm_add_ps(r, _mm_mul_ps(_mm_set1_ps(ar[i][3]), b3));
    rows[i] = r;
  }
  for (int i = 0; i < 4; ++i) _mm_storeu_ps(out->m[i], rows[i]);
  return out;
}

MATRIX4* Math_MatTranspose(MATRIX4* out, const MATRIX4* in)
{
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out->m[r][c] = in->m[c][r];
  return out;
}

void Math_MatInvertRigid(MATRIX4* out, const MATRIX4* m)
{
  const MATRIX4 src = *m;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out->m[r][c] = src.m[c][r];
  for (int r = 0; r < 4; ++r) out->m[r][3] = src.m[r][3];
  const float tx = src.m[3][0], ty = src.m[3][1], tz = src.m[3][2];
  for (int j = 0; j < 3; ++j) out->m[3][j] = -(tx * src.m[j][0] + ty * src.m[j][1] + tz * src.m[j][2]);
}

int32_t Math_MatInvert3x3(MATRIX4* out, const MATRIX4* m)
{
  float inv[3][3];
  const bool ok = Invert3x3(m, inv);
  const MATRIX4 src = *m;
  *out = src;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out->m[r][c] = inv[r][c];
  return ok ? 1 : 0;
}

int32_t Math_MatInvertAffine(MATRIX4* out, const MATRIX4* m)
{
  float inv[3][3];
  const bool ok = Invert3x3(m, inv);
  const MATRIX4 src = *m;
  *out = src;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out->m[r][c] = inv[r][c];
  if (!ok) return 0;
  const float tx = src.m[3][0], ty = src.m[3][1], tz = src.m[3][2];
  for (int j = 0; j < 3; ++j) out->m[3][j] = -(tx * inv[0][j] + ty * inv[1][j] + tz * inv[2][j]);
  return 1;
}

void Math_MatRotationX(MATRIX4* out, ANGLE16 angle)
{
  const float s = SinAngle(angle), c = CosAngle(angle);
  SetIdentity(out);
  out->m[1][1] = c;
  out->m[1][2] = s;
  out->m[2][1] = -s;
  out->m[2][2] = c;
}

void Math_MatRotationY(MATRIX4* out, ANGLE16 angle)
{
  const float s = SinAngle(angle), c = CosAngle(angle);
  SetIdentity(out);
  out->m[0][0] = c;
  out->m[0][2] = -s;
  out->m[2][0] = s;
  out->m[2][2] = c;
}

void Math_MatRotationZ(MATRIX4* out, ANGLE16 angle)
{
  const float s = SinAngle(angle), c = CosAngle(angle);
  SetIdentity(out);
  out->m[0][0] = c;
  out->m[0][1] = s;
  out->m[1][0] = -s;
  out->m[1][1] = c;
}

// m.Rx mixes columns 1 and 2; m.Ry columns 2 and 0; m.Rz columns 0 and 1 (see the axis rows).
void Math_MatRotateX(MATRIX4* m, ANGLE16 angle) { MixColumns(m, 1, 2, SinAngle(angle), CosAngle(angle)); }
void Math_MatRotateY(MATRIX4* m, ANGLE16 angle) { MixColumns(m, 2, 0, SinAngle(angle), CosAngle(angle)); }
void Math_MatRotateZ(MATRIX4* m, ANGLE16 angle) { MixColumns(m, 0, 1, SinAngle(angle), CosAngle(angle)); }
void Math_MatPreRotateX(MATRIX4* m, ANGLE16 angle) { MixRows(m, 1, 2, SinAngle(angle), CosAngle(angle)); }
void Math_MatPreRotateY(MATRIX4* m, ANGLE16 angle) { MixRows(m, 2, 0, SinAngle(angle), CosAngle(angle)); }
void Math_MatPreRotateZ(MATRIX4* m, ANGLE16 angle) { MixRows(m, 0, 1, SinAngle(angle), CosAngle(angle)); }

void Math_MatRotateXYZ(MATRIX4* m, ANGLE16 ax, ANGLE16 ay, ANGLE16 az)
{
  Math_MatRotateX(m, ax);
  Math_MatRotateY(m, ay);
  Math_MatRotateZ(m, az);
}

void Math_MatRotateZYX(MATRIX4* m, ANGLE16 ax, ANGLE16 ay, ANGLE16 az)
{
  Math_MatRotateZ(m, az);
  Math_MatRotateY(m, ay);
  Math_MatRotateX(m, ax);
}

void Math_MatRotationZYX(MATRIX4* out, ANGLE16 ax, ANGLE16 ay, ANGLE16 az)
{
  const float sx = SinAngle(ax), cx = CosAngle(ax);
  const float sy = SinAngle(ay), cy = CosAngle(ay);
  const float sz = SinAngle(az), cz = CosAngle(az);
  out->m[0][0] = cz * cy;
  out->m[0][1] = sz * cx + cz * sy * sx;
  out->m[0][2] = sz * sx - cz * sy * cx;
  out->m[0][3] = 0.0f;
  out->m[1][0] = -sz * cy;
  out->m[1][1] = cz * cx - sz * sy * sx;
  out->m[1][2] = cz * sx + sz * sy * cx;
  out->m[1][3] = 0.0f;
  out->m[2][0] = sy;
  out->m[2][1] = -cy * sx;
  out->m[2][2] = cy * cx;
  out->m[2][3] = 0.0f;
  out->m[3][0] = 0.0f;
  out->m[3][1] = 0.0f;
  out->m[3][2] = 0.0f;
  out->m[3][3] = 1.0f;
}

void Math_MatRotationAxis(MATRIX4* out, const VECTOR4* axis, ANGLE16 angle)
{
  Math_MatRotationAxisSinCos(out, axis, SinAngle(angle), CosAngle(angle));
}

void Math_MatRotationAxisSinCos(MATRIX4* out, const VECTOR4* axis, float s, float c)
{
  const float x = axis->x, y = axis->y, z = axis->z;
  const float t = 1.0f - c;
  SetIdentity(out);
  out->m[0][0] = c + t * x * x;
  out->m[0][1] = t * x * y + z * s;
  out->m[0][2] = t * x * z - y * s;
  out->m[1][0] = t * x * y - z * s;
  out->m[1][1] = c + t * y * y;
  out->m[1][2] = t * y * z + x * s;
  out->m[2][0] = t * x * z + y * s;
  out->m[2][1] = t * y * z - x * s;
  out->m[2][2] = c + t * z * z;
}

namespace {

// diagonal * I + k * n.n^T in the upper 3x3; translation zero.
void AxialMatrix(MATRIX4* out, const VECTOR4* axis, float diagonal, float k)
{
  const float n[3] = {axis->x, axis->y, axis->z};
  SetIdentity(out);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out->m[r][c] = (r == c ? diagonal : 0.0f) + k * n[r] * n[c];
}

}  // namespace

void Math_MatScaleAlongAxis(MATRIX4* out, const VECTOR4* axis, float k) { AxialMatrix(out, axis, 1.0f, k - 1.0f); }
void Math_MatScaleAcrossAxis(MATRIX4* out, const VECTOR4* axis, float k) { AxialMatrix(out, axis, k, 1.0f - k); }
void Math_MatScaleAxial(MATRIX4* out, const VECTOR4* axis, float along, float across)
{
  AxialMatrix(out, axis, across, along - across);
}

void Math_MatPreTranslate(MATRIX4* m, float x, float y, float z)
{
  for (int c = 0; c < 3; ++c) m->m[3][c] = x * m->m[0][c] + y * m->m[1][c] + z * m->m[2][c] + m->m[3][c];
}

void Math_MatPreTranslate4(MATRIX4* m, const VECTOR4* v)
{
  VECTOR4 t;
  Math_Vec4MulMatrix(m, v, &t);
  m->m[3][0] += t.x;
  m->m[3][1] += t.y;
  m->m[3][2] += t.z;
  m->m[3][3] += t.w;
}

MATRIX4* Math_RotationFromAngles(MATRIX4* out, ANGLE16 x, ANGLE16 y, ANGLE16 z)
{
  const float sx = SinAngle(x), cx = CosAngle(x);
  const float sy = SinAngle(y), cy = CosAngle(y);
  const float sz = SinAngle(z), cz = CosAngle(z);
  SetIdentity(out);
  out->m[0][0] = cy * cz;
  out->m[0][1] = cy * sz;
  out->m[0][2] = -sy;
  out->m[1][0] = sx * sy * cz - cx * sz;
  out->m[1][1] = sx * sy * sz + cx * cz;
  out->m[1][2] = sx * cy;
  out->m[2][0] = cx * sy * cz + sx * sz;
  out->m[2][1] = cx * sy * sz - sx * cz;
  out->m[2][2] = cx * cy;
  return out;
}

MATRIX4* Math_ScaleMatrixRows(MATRIX4* m, float sx, float sy, float sz)
{
  const float s[3] = {sx, sy, sz};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m->m[r][c] *= s[r];
  return m;
}

// ---- Other numeric helpers ----

void Math_HermiteApproach(float* value, float* rate, float target, float t)
{
  const float v = *value, r = *rate;
  const float f = target - v;
  const float g = r - 2.0f * f;
  const float h = 3.0f * f - 2.0f * r;
  const float t2 = t * t;
  const float t3 = t2 * t;
  *value = v + r * t + h * t2 + g * t3;
  *rate = r + 2.0f * h * t + 3.0f * g * t2;
}
