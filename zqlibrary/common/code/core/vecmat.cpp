/*
 * Implements the vector, matrix, quaternion and cube-map arithmetic of the engine. Matrices act on
 * row vectors: rows 0 to 2 hold the axes and row 3 the translation. Small helpers at the top do
 * the shared work, such as the 3x3 product and the building of perpendicular axes, and the public
 * functions differ mainly in which rows or columns they fill. Many of them copy their inputs or
 * collect results in locals first, so that an output may also be an input.
 */
#include "core/vecmat.h"

#include <cmath>
#include <cstring>
#include <xmmintrin.h>

namespace {

inline float Abs(float x)
{
  // Clears the sign bit through an integer copy, so -0 becomes 0 and a NaN stays a NaN.
  uint32_t u;
  std::memcpy(&u, &x, sizeof u);
  u &= 0x7FFFFFFFu;
  std::memcpy(&x, &u, sizeof x);
  return x;
}

// rows 0-2 of the result: a[i][0]*b0 + a[i][1]*b1 + a[i][2]*b2, with rows = 3 or 4.
inline void Mul3Rows(__m128* dst, const MATRIX4* a, int rows, const MATRIX4* b)
{
  // Full rows of b are used, so the fourth column of the result comes from b's fourth column; a's
  // fourth column is never read.
  const __m128 b0 = _mm_loadu_ps(b->m[0]), b1 = _mm_loadu_ps(b->m[1]), b2 = _mm_loadu_ps(b->m[2]);
  for (int i = 0; i < rows; ++i) {
    __m128 r = _mm_mul_ps(_mm_set1_ps(a->m[i][0]), b0);
    r = _mm_add_ps(r, _mm_mul_ps(_mm_set1_ps(a->m[i][1]), b1));
    r = _mm_add_ps(r, _mm_mul_ps(_mm_set1_ps(a->m[i][2]), b2));
    dst[i] = r;
  }
}

inline VECTOR4 Cross3(const VECTOR4& a, const VECTOR4& b)
{
  return VECTOR4{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}

inline VECTOR4 Scaled(const VECTOR4& v, float k) { return VECTOR4{v.x * k, v.y * k, v.z * k, v.w * k}; }

// The direction must have a non-zero length, since it is divided by that length.
inline VECTOR4 UnitDirection(const VECTOR4* dir) { return Scaled(*dir, 1.0f / Math_Vec4Length(dir)); }

// side = normalise(dir x up), third = side x dir.
inline void BasisAxes(const VECTOR4& dir, const VECTOR4& up, VECTOR4* side, VECTOR4* third)
{
  *side = Cross3(dir, up);
  // dir and up must not be parallel, or the cross product is zero and has no direction to
  // normalise. The third axis is not normalised: it is as long as dir, so callers need a unit dir
  // for an orthonormal basis.
  Math_Vec4Normalize(side, side);
  *third = Cross3(*side, dir);
}

inline void SetRow(MATRIX4* m, int r, float x, float y, float z, float w)
{
  m->m[r][0] = x;
  m->m[r][1] = y;
  m->m[r][2] = z;
  m->m[r][3] = w;
}

}  // namespace

// With a non-finite input: (a + b) / 2 for a bad t, else the finite one of a and b, else 0, so a
// blend of tables never spreads a NaN.
float Math_Lerp(float a, float b, float t)
{
  const bool fa = std::isfinite(a), fb = std::isfinite(b);
  // t is not clamped, so values outside 0 to 1 extrapolate: 2 and 6 with t 1.5 give 8.
  if (fa && fb) return std::isfinite(t) ? a + (b - a) * t : (a + b) * 0.5f;
  if (fa) return a;
  if (fb) return b;
  return 0.0f;
}

bool Math_FloatNearlyEqual(float a, float b)
{
  const float d = a - b;
  // The tolerance is absolute, the spacing of floats just above 1. From 2 upward neighbouring
  // floats lie further apart, so there only equal values pass. A NaN never passes.
  return Abs(d) <= 1.1920929e-7f;
}

bool Math_Vec4NearlyEqual(const VECTOR4* a, const VECTOR4* b)
{
  return Math_FloatNearlyEqual(a->x, b->x) && Math_FloatNearlyEqual(a->y, b->y) &&
         Math_FloatNearlyEqual(a->z, b->z) && Math_FloatNearlyEqual(a->w, b->w);
}

void Math_MatGetTranslation(const MATRIX4* m, VECTOR4* out) { std::memcpy(out, m->m[3], sizeof *out); }
void Math_MatGetRow2(const MATRIX4* m, VECTOR4* out) { std::memcpy(out, m->m[2], sizeof *out); }

void Math_MatFromColumns3(MATRIX4* out, const VECTOR4* a, const VECTOR4* b, const VECTOR4* c)
{
  const VECTOR4 va = *a, vb = *b, vc = *c;
  // The w of c fills the fourth column of all three rows and the w of a and b is dropped, unlike
  // in Math_MatFromRows3, where each row keeps its own.
  SetRow(out, 0, va.x, vb.x, vc.x, vc.w);
  SetRow(out, 1, va.y, vb.y, vc.y, vc.w);
  SetRow(out, 2, va.z, vb.z, vc.z, vc.w);
  SetRow(out, 3, 0.0f, 0.0f, 0.0f, 1.0f);
}

void Math_MatFromRows3(MATRIX4* out, const VECTOR4* a, const VECTOR4* b, const VECTOR4* c)
{
  const VECTOR4 va = *a, vb = *b, vc = *c;
  SetRow(out, 0, va.x, va.y, va.z, va.w);
  SetRow(out, 1, vb.x, vb.y, vb.z, vb.w);
  SetRow(out, 2, vc.x, vc.y, vc.z, vc.w);
  SetRow(out, 3, 0.0f, 0.0f, 0.0f, 1.0f);
}

void Math_MatMul3x3KeepA(MATRIX4* out, const MATRIX4* a, const MATRIX4* b)
{
  __m128 rows[4];
  Mul3Rows(rows, a, 3, b);
  // The translation row is taken from a unchanged, neither rotated by b nor offset by b's
  // translation. Collecting the rows in a local array lets out be a or b.
  rows[3] = _mm_loadu_ps(a->m[3]);
  for (int i = 0; i < 4; ++i) _mm_storeu_ps(out->m[i], rows[i]);
}

void Math_MatMul3x3KeepB(MATRIX4* out, const MATRIX4* a, const MATRIX4* b)
{
  __m128 rows[4];
  Mul3Rows(rows, a, 3, b);
  // Here b's translation survives and a's is ignored, which is what lets Math_MatPairMul3x3 update
  // a matrix in place.
  rows[3] = _mm_loadu_ps(b->m[3]);
  for (int i = 0; i < 4; ++i) _mm_storeu_ps(out->m[i], rows[i]);
}

void Math_MatMulLinear(MATRIX4* out, const MATRIX4* a, const MATRIX4* b)
{
  __m128 rows[4];
  // The fourth row goes through the product too, so a's translation is turned by b, but b's own
  // translation is not added.
  Mul3Rows(rows, a, 4, b);
  for (int i = 0; i < 4; ++i) _mm_storeu_ps(out->m[i], rows[i]);
}

void Math_MatTranspose3x3(MATRIX4* out, const MATRIX4* m)
{
  const MATRIX4 src = *m;
  // Only rows 0 to 2 are written. Row 3 of out keeps its old contents, so a caller with a fresh
  // matrix must fill it.
  for (int j = 0; j < 3; ++j) SetRow(out, j, src.m[0][j], src.m[1][j], src.m[2][j], 0.0f);
}

void Math_Vec3MulMatrix3x3(VECTOR4* out, const VECTOR4* v, const MATRIX4* m)
{
  const float x = v->x, y = v->y, z = v->z;
  float r[3];
  // The translation row is left out, so v is only rotated and scaled, although the result carries
  // w = 1.
  for (int j = 0; j < 3; ++j) r[j] = x * m->m[0][j] + y * m->m[1][j] + z * m->m[2][j];
  *out = VECTOR4{r[0], r[1], r[2], 1.0f};
}

void Math_CubicBezier(const VECTOR4* p0, const VECTOR4* p1, const VECTOR4* p2, const VECTOR4* p3, float t,
                      VECTOR4* out)
{
  if (t < 0.0f) t = 0.0f;
  if (t > 1.0f) t = 1.0f;
  // The four weights add up to 1, so the point stays within the hull of the control points. At t =
  // 0.5 they are 0.125, 0.375, 0.375 and 0.125.
  const float u = 1.0f - t;
  const float k0 = u * u * u;
  const float k1 = 3.0f * t * u * u;
  const float k2 = 3.0f * t * t * u;
  const float k3 = t * t * t;
  const VECTOR4 a = *p0, b = *p1, c = *p2, d = *p3;
  *out = VECTOR4{k0 * a.x + k1 * b.x + k2 * c.x + k3 * d.x, k0 * a.y + k1 * b.y + k2 * c.y + k3 * d.y,
                 k0 * a.z + k1 * b.z + k2 * c.z + k3 * d.z, 1.0f};
}

void Math_MatPairMul3x3(MATRIX4* p, MATRIX4* q, const MATRIX4* a, const MATRIX4* b)
{
  // Each matrix is multiplied from the left in place and keeps its own translation. b must not be
  // p, which has already changed when the second product reads b.
  Math_MatMul3x3KeepB(p, a, p);
  Math_MatMul3x3KeepB(q, b, q);
}

void Math_MatPairMultiply(MATRIX4* out1, MATRIX4* out2, const MATRIX4* a1, const MATRIX4* a2, const MATRIX4* m)
{
  // m may be one of the outputs: keep a copy for the second product.
  const MATRIX4 mm = *m;
  Math_MatMultiply(out1, a1, &mm);
  Math_MatMultiply(out2, a2, &mm);
}

void Math_Vec4PairMulMatrix(const MATRIX4* m, const VECTOR4* p, const VECTOR4* q, VECTOR4* outP, VECTOR4* outQ)
{
  // outP may be the same vector as q, so q is saved before the first product is written.
  const VECTOR4 qq = *q;
  Math_Vec4MulMatrix(m, p, outP);
  Math_Vec4MulMatrix(m, &qq, outQ);
}

void Math_MatBasisRows(MATRIX4* out, const VECTOR4* dir, const VECTOR4* up)
{
  const VECTOR4 d = *dir;
  VECTOR4 s, t;
  BasisAxes(d, *up, &s, &t);
  // dir is stored as given in row 1, so it should already be of unit length; Math_MatLookAlong
  // normalises it first.
  SetRow(out, 0, s.x, s.y, s.z, s.w);
  SetRow(out, 1, d.x, d.y, d.z, d.w);
  SetRow(out, 2, t.x, t.y, t.z, t.w);
  SetRow(out, 3, 0.0f, 0.0f, 0.0f, 1.0f);
}

void Math_MatBasisColumns(MATRIX4* out, const VECTOR4* dir, const VECTOR4* up)
{
  const VECTOR4 d = *dir;
  VECTOR4 s, t;
  BasisAxes(d, *up, &s, &t);
  // This is the transpose of the 3x3 part that Math_MatBasisRows builds. For orthonormal axes that
  // is also its inverse.
  SetRow(out, 0, s.x, d.x, t.x, 0.0f);
  SetRow(out, 1, s.y, d.y, t.y, 0.0f);
  SetRow(out, 2, s.z, d.z, t.z, 0.0f);
  SetRow(out, 3, 0.0f, 0.0f, 0.0f, 1.0f);
}

void Math_MatLookAlong(MATRIX4* out, const VECTOR4* dir, const VECTOR4* up)
{
  const VECTOR4 d = UnitDirection(dir);
  Math_MatBasisRows(out, &d, up);
}

void Math_MatFrameToFrame(MATRIX4* out, const VECTOR4* fromDir, const VECTOR4* toDir, const VECTOR4* toUp,
                          const VECTOR4* fromUp)
{
  const VECTOR4 f = UnitDirection(fromDir), t = UnitDirection(toDir);
  MATRIX4 from, to;
  // The column matrix splits a vector into its parts along the source axes, and the row matrix
  // rebuilds it from those parts along the target axes. fromDir becomes (0, 1, 0) in between and
  // so lands on toDir.
  Math_MatBasisColumns(&from, &f, fromUp);
  Math_MatBasisRows(&to, &t, toUp);
  Math_MatMultiply(out, &from, &to);
}

void Math_MatBasisArranged(MATRIX4* out, const VECTOR4* dir, const VECTOR4* up, BASIS_ARRANGEMENT arrangement)
{
  const VECTOR4 d = UnitDirection(dir);
  VECTOR4 s, t;
  BasisAxes(d, *up, &s, &t);
  const VECTOR4* vectors[3] = {&s, &d, &t};
  for (int g = 0; g < 3; ++g) {
    // Three bits describe each of side, direction and third axis, from the lowest bits up: the low
    // two name the target row and the bit worth 4 negates the vector. 136 puts them in rows 0, 1
    // and 2; 392 does the same with the third negated. The three groups must name different rows
    // from 0 to 2, or a row stays unwritten.
    const uint32_t group = (arrangement >> (3 * g)) & 7;
    const VECTOR4 v = (group & 4) ? Scaled(*vectors[g], -1.0f) : *vectors[g];
    SetRow(out, static_cast<int>(group & 3), v.x, v.y, v.z, v.w);
  }
  SetRow(out, 3, 0.0f, 0.0f, 0.0f, 1.0f);
}

void Math_MatToEuler(const MATRIX4* m, float* first, float* second, float* third)
{
  const float th = Math_Asin(-m->m[0][2]);
  float f, s;
  // At a quarter turn the first and second angles act about the same axis and cannot be told
  // apart, so the whole turn goes to the first and the second is 0. A NaN angle takes this branch
  // as well.
  if (th >= 1.5707964f || th != th) {
    f = Math_Atan2(-m->m[1][0], m->m[2][0]);
    s = 0.0f;
  } else if (th > -1.5707964f) {
    f = Math_Atan2(m->m[0][1], m->m[0][0]);
    s = Math_Atan2(m->m[1][2], m->m[2][2]);
  } else {
    f = -Math_Atan2(-m->m[1][0], m->m[2][0]);
    s = 0.0f;
  }
  *first = f;
  *second = s;
  *third = th;
}

float Math_MatEulerFirst(const MATRIX4* m)
{
  float f, s, t;
  // Each single-angle getter does the full conversion, so code that needs several angles should
  // call Math_MatToEuler once.
  Math_MatToEuler(m, &f, &s, &t);
  return f;
}

float Math_MatEulerSecond(const MATRIX4* m)
{
  float f, s, t;
  Math_MatToEuler(m, &f, &s, &t);
  return s;
}

float Math_MatEulerThird(const MATRIX4* m)
{
  float f, s, t;
  Math_MatToEuler(m, &f, &s, &t);
  return t;
}

void Math_MatToQuat(QUATERNION* out, const MATRIX4* m)
{
  const float m00 = m->m[0][0], m11 = m->m[1][1], m22 = m->m[2][2];
  QUATERNION q;
  // For a pure rotation this sum is four times the square of w. The identity gives 4, so s is
  // 0.25, w is 1 and the rest are 0.
  const float t = m00 + 1.0f + m11 + m22;
  if (t > 0.0001f) {
    const float s = 0.5f / Math_Sqrt(t);
    q.w = 0.25f / s;
    q.x = (m->m[1][2] - m->m[2][1]) * s;
    q.y = (m->m[2][0] - m->m[0][2]) * s;
    q.z = (m->m[0][1] - m->m[1][0]) * s;
  } else if (m00 > m11 && m00 > m22) {
    // Near a half turn w is too small to divide by, so the largest diagonal element picks the
    // component to solve first, which keeps r well away from 0. A half turn about x has the
    // diagonal 1, -1, -1, so r is 2 and x is 1.
    const float r = Math_Sqrt(m00 + 1.0f - m11 - m22);
    const float s = 0.5f / r;
    q.x = 0.5f * r;
    q.y = (m->m[1][0] + m->m[0][1]) * s;
    q.z = (m->m[2][0] + m->m[0][2]) * s;
    q.w = (m->m[1][2] - m->m[2][1]) * s;
  } else if (m11 > m22) {
    const float r = Math_Sqrt(m11 + 1.0f - m00 - m22);
    const float s = 0.5f / r;
    q.y = 0.5f * r;
    q.x = (m->m[1][0] + m->m[0][1]) * s;
    q.z = (m->m[2][1] + m->m[1][2]) * s;
    q.w = (m->m[2][0] - m->m[0][2]) * s;
  } else {
    const float r = Math_Sqrt(m22 + 1.0f - m00 - m11);
    const float s = 0.5f / r;
    q.z = 0.5f * r;
    q.x = (m->m[2][0] + m->m[0][2]) * s;
    q.y = (m->m[2][1] + m->m[1][2]) * s;
    q.w = (m->m[0][1] - m->m[1][0]) * s;
  }
  *out = q;
}

void Math_QuatFromAxes(QUATERNION* out, const VECTOR4* x, const VECTOR4* y, const VECTOR4* z)
{
  MATRIX4 m;
  // The axes must be orthonormal, because the conversion assumes a pure rotation. Their w values
  // end up in the fourth column, which it does not read.
  Math_MatFromRows3(&m, x, y, z);
  Math_MatToQuat(out, &m);
}

void Math_SplitBlendWeights(int32_t kind, float a, float b, float* w0, float* w1, float* w2, float* w3)
{
  // Maps a from the range -1 to 1 onto 0 to 1; l is the remainder.
  const float e = (a + 1.0f) * 0.5f;
  const float l = 1.0f - e;
  float f, g;
  if (kind == 1) {
    // These simplify to 1 - e * e and 1 - l * l, so at a = 0 both are 0.75, where kind 2 gives 0.5
    // each.
    f = l * l + 2.0f * e * l;
    g = e * e + 2.0f * e * l;
  } else if (kind == 2) {
    f = l;
    g = e;
  } else {
    // Both weights are 1 at the centre and only the side moved away from fades: a = 0.5 gives 0.5
    // and 1.
    f = Math_MinFloat(1.0f - a, 1.0f);
    g = Math_MinFloat(a + 1.0f, 1.0f);
  }
  const float k = Abs(b);
  // The sign of b picks the pair that receives the weights and its size scales them; at b = 0 all
  // four are 0.
  if (b >= 0.0f) {
    *w0 = f * k;
    *w1 = k * g;
    *w2 = 0.0f;
    *w3 = 0.0f;
  } else {
    *w0 = 0.0f;
    *w1 = 0.0f;
    *w2 = f * k;
    *w3 = k * g;
  }
}

void Gui_ScaleMatrixAxes(MATRIX4* m, float sx, float sy, float sz)
{
  for (int32_t r = 0; r < 4; ++r) {
    // Whole columns are scaled, row 3 included, so the translation is scaled along with the axes.
    m->m[r][0] *= sx;
    m->m[r][1] *= sy;
    m->m[r][2] *= sz;
  }
}

void Math_MatScale(MATRIX4* out, float sx, float sy, float sz)
{
  *out = MATRIX4{{{sx, 0, 0, 0}, {0, sy, 0, 0}, {0, 0, sz, 0}, {0, 0, 0, 1}}};
}

void Cube_DirectionToFace(const VECTOR4* dir, CUBE_FACE_COORD* out)
{
  const float x = dir->x, y = dir->y, z = dir->z;
  const float ax = Abs(x), ay = Abs(y), az = Abs(z);
  float u, v, face, r;
  // The component with the largest magnitude picks the face; on a tie x wins over y, and y over z.
  // In each branch r is positive and scales that component to 0.5 in size, which brings u and v
  // into 0 to 1.
  if (ay <= ax && az <= ax) {
    if (x >= 0.0f) {
      face = 0.0f;
      // x can be 0 here only when the whole vector is 0; the guard then yields the centre of face
      // 0 instead of a division by zero. For (2, 1, 0), r is 0.25, u is 0.5 and v is 0.25.
      r = x == 0.0f ? 0.0f : 0.5f / x;
      u = 0.5f - z * r;
      v = 0.5f - y * r;
    } else {
      face = 1.0f;
      r = -0.5f / x;
      u = 0.5f + z * r;
      v = 0.5f - y * r;
    }
  } else if (az <= ay) {
    if (y >= 0.0f) {
      face = 2.0f;
      r = 0.5f / y;
      u = 0.5f + x * r;
      v = 0.5f + z * r;
    } else {
      face = 3.0f;
      r = -0.5f / y;
      u = 0.5f + x * r;
      v = 0.5f - z * r;
    }
  } else if (z >= 0.0f) {
    face = 4.0f;
    r = 0.5f / z;
    u = 0.5f + x * r;
    v = 0.5f - y * r;
  } else {
    face = 5.0f;
    r = -0.5f / z;
    u = 0.5f - x * r;
    v = 0.5f - y * r;
  }
  *out = CUBE_FACE_COORD{u, v, face};
}

void Cube_FaceToDirection(const CUBE_FACE_COORD* coord, VECTOR4* out)
{
  // Undoes Cube_DirectionToFace up to length: face 0 with u 0.5 and v 0.25 gives (0.5, 0.25, 0),
  // which is parallel to (2, 1, 0).
  const float a = coord->u - 0.5f, b = coord->v - 0.5f;
  VECTOR4 d;
  switch (Math_FloatToInt(coord->face)) {
    case 1: d = VECTOR4{-0.5f, -b, a, 0.0f}; break;
    case 2: d = VECTOR4{a, 0.5f, b, 0.0f}; break;
    case 3: d = VECTOR4{a, -0.5f, -b, 0.0f}; break;
    case 4: d = VECTOR4{a, -b, 0.5f, 0.0f}; break;
    case 5: d = VECTOR4{-a, -b, -0.5f, 0.0f}; break;
    // Face 0 and any number outside 1 to 5 end up here.
    default: d = VECTOR4{0.5f, -b, -a, 0.0f}; break;
  }
  Math_Vec4Normalize(out, &d);
}

VECTOR4* Transform_GetAxes(const MATRIX4* t, VECTOR4* position, VECTOR4* back, VECTOR4* up, VECTOR4* right)
{
  *position = VECTOR4{t->m[3][0], t->m[3][1], t->m[3][2], 1.0f};
  *back = VECTOR4{-t->m[2][0], -t->m[2][1], -t->m[2][2], 0.0f};
  *up = VECTOR4{t->m[1][0], t->m[1][1], t->m[1][2], 0.0f};
  *right = VECTOR4{t->m[0][0], t->m[0][1], t->m[0][2], 0.0f};
  // Row 2 was negated to make this vector, so it points against the matrix's third axis. The
  // returned pointer is the caller's own.
  return back;
}

void Transform_TranslateLocal(float transform[3][4], const VECTOR4* v)
{
  for (int32_t r = 0; r < 3; ++r) {
    float* row = transform[r];
    // In this 3x4 layout the translation is the fourth column, not a row as in MATRIX4. The offset
    // is turned by the 3x3 part before it is added, so v is measured along the transform's own
    // axes; its w is ignored.
    row[3] += row[0] * v->x + row[1] * v->y + row[2] * v->z;
  }
}
