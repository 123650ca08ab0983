/*
 * Checks the vector, matrix, quaternion and cube map maths against numbers small enough to follow
 * by hand, or against the same result reached by a simpler routine. Vectors are rows: m[r][c]
 * holds row r, the translation sits in row 3, and in a product the left factor acts first.
 * Comparisons with memcmp demand the same bits, even the sign of a zero, while tolerances are kept
 * for results that pass through approximated angles, square roots or divisions.
 */
#include "core/vecmat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

MATRIX4 Identity()
{
  MATRIX4 m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

// Fills all sixteen elements with multiples of one half, so small products stay exact: row 1,
// column 2 gives (5 + 6) % 7 - 3 + 1 = 2. The fourth column is deliberately not 0, 0, 0, 1, which
// exposes a routine that reads it when it should not, or skips it when it should not.
MATRIX4 Sample()
{
  MATRIX4 m;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m.m[r][c] = static_cast<float>((r * 5 + c * 3) % 7) - 3.0f + 0.5f * c;
  return m;
}

void ExpectMatrixNear(const MATRIX4& a, const MATRIX4& b, float tol, const char* what)
{
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], tol) << what << " at [" << r << "][" << c << "]";
}

TEST(VecMat, LerpAndNearlyEqual)
{
  EXPECT_EQ(Math_Lerp(2.0f, 6.0f, 0.25f), 3.0f);
  // The added amount is the gap between 1 and the next float, so neighbouring values count as
  // equal.
  EXPECT_TRUE(Math_FloatNearlyEqual(1.0f, 1.0f + 1.1920929e-7f));
  const VECTOR4 zero = {0, 0, 0, 0}, near = {0, 1e-7f, 0, 0}, far = {0, 2e-7f, 0, 0};
  EXPECT_TRUE(Math_Vec4NearlyEqual(&zero, &near));
  // One component is enough to fail. The tolerance lies between the 1e-7 accepted above and this
  // 2e-7.
  EXPECT_FALSE(Math_Vec4NearlyEqual(&zero, &far));
  const VECTOR4 nan = {0, 0, 0, std::numeric_limits<float>::quiet_NaN()};
  // Comparisons with NaN are false, so the test has to be written so that a false comparison means
  // not equal.
  EXPECT_FALSE(Math_Vec4NearlyEqual(&zero, &nan));
}

TEST(VecMat, RowsAndColumns)
{
  const MATRIX4 m = Sample();
  alignas(16) VECTOR4 t, r2;
  Math_MatGetTranslation(&m, &t);
  Math_MatGetRow2(&m, &r2);
  EXPECT_EQ(t.y, m.m[3][1]);
  EXPECT_EQ(r2.w, m.m[2][3]);
  const VECTOR4 a = {1, 2, 3, 4}, b = {5, 6, 7, 8}, c = {9, 10, 11, 12};
  alignas(16) MATRIX4 out;
  // The vectors become columns 0 to 2. The fourth column repeats the last vector's w, 12, in rows
  // 0 to 2; the 4 and 8 of the others don't appear.
  Math_MatFromColumns3(&out, &a, &b, &c);
  const float cols[4][4] = {{1, 5, 9, 12}, {2, 6, 10, 12}, {3, 7, 11, 12}, {0, 0, 0, 1}};
  EXPECT_EQ(std::memcmp(out.m, cols, sizeof cols), 0);
  // Here each vector keeps its own w in its row, and row 3 is set to 0, 0, 0, 1.
  Math_MatFromRows3(&out, &a, &b, &c);
  const float rows[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {0, 0, 0, 1}};
  EXPECT_EQ(std::memcmp(out.m, rows, sizeof rows), 0);
}

TEST(VecMat, PartialProducts)
{
  alignas(16) MATRIX4 a = Sample(), b, full, out;
  // A rotation with a translation added by hand, so that using or dropping b's row 3 makes a
  // visible difference.
  Math_RotationFromAngles(&b, 1000, 2000, 3000);
  b.m[3][0] = 7.0f;
  b.m[3][2] = -2.0f;
  MATRIX4 a3 = a;  // a with a zero fourth column and translation: its 3x3 part
  for (int i = 0; i < 4; ++i) a3.m[i][3] = 0.0f;
  a3.m[3][0] = a3.m[3][1] = a3.m[3][2] = 0.0f;
  Math_MatMultiply(&full, &a3, &b);

  // Rows 0 to 2 come from a's 3x3 part times b's rows, so a's fourth column plays no part. Row 3
  // is copied from a.
  Math_MatMul3x3KeepA(&out, &a, &b);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(out.m[r][c], a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c]);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(out.m[3][c], a.m[3][c]);

  alignas(16) MATRIX4 inB = b;
  // Output and right factor are the same matrix, so the routine must read b's rows before it
  // overwrites them. Rows 0 to 2 equal the KeepA result; only row 3 differs.
  Math_MatMul3x3KeepB(&inB, &a, &inB);  // out = b
  for (int c = 0; c < 4; ++c) EXPECT_EQ(inB.m[3][c], b.m[3][c]);
  EXPECT_EQ(inB.m[1][2], out.m[1][2]);

  // Row 3 of a is treated as a direction: it is multiplied by b's 3x3 rows, and b's own
  // translation is left out.
  Math_MatMulLinear(&out, &a, &b);
  for (int c = 0; c < 4; ++c)
    EXPECT_EQ(out.m[3][c], a.m[3][0] * b.m[0][c] + a.m[3][1] * b.m[1][c] + a.m[3][2] * b.m[2][c])
        << "a's translation turned, b's not added";

  alignas(16) MATRIX4 p = Sample(), q = Identity();
  q.m[3][1] = 9.0f;
  // The pair routine changes p and q in place, so their starting values are needed to work out the
  // expected results.
  const MATRIX4 p0 = p, q0 = q;
  // p becomes b times p and q becomes a times q, each keeping its own row 3. The factors are given
  // in the order of the matrices they change.
  Math_MatPairMul3x3(&p, &q, &b, &a);
  Math_MatMul3x3KeepB(&out, &b, &p0);
  EXPECT_EQ(std::memcmp(&p, &out, sizeof p), 0);
  Math_MatMul3x3KeepB(&out, &a, &q0);
  EXPECT_EQ(std::memcmp(&q, &out, sizeof q), 0);
  EXPECT_EQ(q.m[3][1], 9.0f);

  alignas(16) MATRIX4 o1, o2, e1, e2;
  // Both products share the last argument as right factor: o1 = a . b and o2 = b . b.
  Math_MatPairMultiply(&o1, &o2, &a, &b, &b);
  Math_MatMultiply(&e1, &a, &b);
  Math_MatMultiply(&e2, &b, &b);
  EXPECT_EQ(std::memcmp(&o1, &e1, sizeof o1), 0);
  EXPECT_EQ(std::memcmp(&o2, &e2, sizeof o2), 0);

  // One vector has w = 1 and takes up the translation, the other has w = 0 and does not.
  alignas(16) VECTOR4 vp = {1, 2, 3, 1}, vq = {-1, 0.5f, 2, 0}, op, oq, ep, eq;
  Math_Vec4PairMulMatrix(&b, &vp, &vq, &op, &oq);
  Math_Vec4MulMatrix(&b, &vp, &ep);
  Math_Vec4MulMatrix(&b, &vq, &eq);
  EXPECT_EQ(std::memcmp(&op, &ep, sizeof op), 0);
  EXPECT_EQ(std::memcmp(&oq, &eq, sizeof oq), 0);
}

TEST(VecMat, Transpose3x3AndVec3)
{
  alignas(16) MATRIX4 m = Sample(), out = Identity();
  // A marker in row 3 that would vanish if the routine wrote the whole matrix.
  out.m[3][0] = 42.0f;
  Math_MatTranspose3x3(&out, &m);
  EXPECT_EQ(out.m[0][1], m.m[1][0]);
  EXPECT_EQ(out.m[2][0], m.m[0][2]);
  EXPECT_EQ(out.m[1][3], 0.0f);
  EXPECT_EQ(out.m[3][0], 42.0f) << "row 3 left as it was";
  MATRIX4 inPlace = m;
  // In place, each mirrored pair must be read before either half is written; otherwise one value
  // would end up in both places. That is why both [0][1] and [1][0] are checked.
  Math_MatTranspose3x3(&inPlace, &inPlace);
  EXPECT_EQ(inPlace.m[0][1], m.m[1][0]);
  EXPECT_EQ(inPlace.m[1][0], m.m[0][1]);

  const VECTOR4 v = {1, 2, 3, 99};
  alignas(16) VECTOR4 r;
  // The 99 in w is ignored, the translation in row 3 is not added, and the result's w is set to 1.
  Math_Vec3MulMatrix3x3(&r, &v, &m);
  EXPECT_EQ(r.x, 1 * m.m[0][0] + 2 * m.m[1][0] + 3 * m.m[2][0]);
  EXPECT_EQ(r.w, 1.0f);
}

TEST(VecMat, CubicBezier)
{
  const VECTOR4 p0 = {0, 0, 0, 0}, p1 = {1, 2, 0, 0}, p2 = {3, 2, 1, 0}, p3 = {4, 0, 5, 0};
  alignas(16) VECTOR4 out;
  // The parameter is held within 0 to 1: -1 gives the first point and 2, below, gives the last. w
  // comes out as 1 although the points carry 0.
  Math_CubicBezier(&p0, &p1, &p2, &p3, -1.0f, &out);
  EXPECT_EQ(out.x, 0.0f);
  EXPECT_EQ(out.w, 1.0f);
  Math_CubicBezier(&p0, &p1, &p2, &p3, 2.0f, &out);
  EXPECT_EQ(out.x, 4.0f);
  EXPECT_EQ(out.z, 5.0f);
  Math_CubicBezier(&p0, &p1, &p2, &p3, 0.5f, &out);
  EXPECT_EQ(out.x, 2.0f);  // (0 + 3 + 9 + 4) / 8
  // The weights at one half are 1, 3, 3 and 1 over 8: (0 + 6 + 6 + 0) / 8 = 1.5.
  EXPECT_EQ(out.y, 1.5f);
}

TEST(VecMat, FramesFromDirectionAndUp)
{
  const VECTOR4 dir = {0, 0, 2, 0}, up = {0, 1, 0, 0};
  alignas(16) MATRIX4 rows, cols, look;
  // dir x up is (-2, 0, 0), normalised to (-1, 0, 0). Crossing that with the unscaled dir gives
  // (0, 2, 0), so dir's length shows up in two rows.
  Math_MatBasisRows(&rows, &dir, &up);
  EXPECT_EQ(rows.m[0][0], -1.0f) << "side = normalise(dir x up)";
  EXPECT_EQ(rows.m[1][2], 2.0f) << "dir is stored as given";
  EXPECT_EQ(rows.m[2][1], 2.0f) << "third = side x dir (not normalised)";
  EXPECT_EQ(rows.m[3][3], 1.0f);
  Math_MatBasisColumns(&cols, &dir, &up);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(cols.m[r][c], rows.m[c][r]);
  // Unlike the basis routines, this one normalises the direction, so both rows that were 2 long
  // now have length 1.
  Math_MatLookAlong(&look, &dir, &up);
  EXPECT_EQ(look.m[1][2], 1.0f);
  EXPECT_EQ(look.m[2][1], 1.0f);

  alignas(16) MATRIX4 arranged;
  const VECTOR4 tilted = {0.3f, -0.2f, 0.9f, 0.0f}, up2 = {0.1f, 1.0f, 0.0f, 0.0f};
  Math_MatLookAlong(&look, &tilted, &up2);
  // The layout holds three fields of three bits: rows for side, direction and third axis, where 4
  // in the side's field negates it. 0x88 is 0 | (1 << 3) | (2 << 6), so they go to rows 0, 1 and
  // 2.
  Math_MatBasisArranged(&arranged, &tilted, &up2, 0x88);
  EXPECT_EQ(std::memcmp(&arranged, &look, sizeof look), 0) << "0x88 is the look-along layout";
}

TEST(VecMat, ArrangedFramePlacesAndNegates)
{
  const VECTOR4 dir = {0, 0, 1, 0}, up = {0, 1, 0, 0};
  alignas(16) MATRIX4 m = Sample();
  const MATRIX4 before = m;
  // side -> row 2 negated, direction -> row 0, third axis -> row 2 (wins over the side).
  Math_MatBasisArranged(&m, &dir, &up, (2 | 4) | (0 << 3) | (2 << 6));
  // Two axes ask for row 2. The third axis, (0, 1, 0), is written after the negated side and
  // stays.
  EXPECT_EQ(m.m[0][2], 1.0f);
  EXPECT_EQ(m.m[2][1], 1.0f);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(m.m[1][c], before.m[1][c]) << "an unnamed row keeps its contents";
  // Third axis into row 3: row 3 is written last and wins.
  Math_MatBasisArranged(&m, &dir, &up, 0 | (1 << 3) | (3 << 6));
  // The third axis had put 1 here before row 3 was set to 0, 0, 0, 1.
  EXPECT_EQ(m.m[3][1], 0.0f);
  EXPECT_EQ(m.m[3][3], 1.0f);
  EXPECT_EQ(m.m[0][0], -1.0f);
  // 0xFE00 sets bits 9 to 15, just above the three fields.
  Math_MatBasisArranged(&m, &dir, &up, 4 | (1 << 3) | (2 << 6) | 0xFE00);
  EXPECT_EQ(m.m[0][0], 1.0f) << "negated side; higher bits ignored";
}

TEST(VecMat, FrameToFrameOfTheSameFrameIsIdentity)
{
  const VECTOR4 dir = {0.2f, 0.5f, -1.5f, 0.0f}, up = {0.0f, 1.0f, 0.1f, 0.0f};
  alignas(16) MATRIX4 m;
  // The order is direction from, direction to, up from, up to. Neither input has unit length and
  // they are not perpendicular, yet equal frames must still cancel out.
  Math_MatFrameToFrame(&m, &dir, &dir, &up, &up);
  ExpectMatrixNear(m, Identity(), 1e-6f, "frame to itself");

  // Carrying +z onto +x (both with y up) turns the z axis onto x.
  const VECTOR4 z = {0, 0, 1, 0}, x = {1, 0, 0, 0}, y = {0, 1, 0, 0};
  Math_MatFrameToFrame(&m, &z, &x, &y, &y);
  alignas(16) VECTOR4 out;
  Math_Vec4MulMatrix(&m, &z, &out);
  EXPECT_NEAR(out.x, 1.0f, 1e-6f);
  EXPECT_NEAR(out.z, 0.0f, 1e-6f);
}

TEST(VecMat, EulerAngles)
{
  const MATRIX4 id = Identity();
  float f, s, t;
  // The outputs are the first, second and third angle. The third is the arcsine of the negated
  // m[0][2], which is why -0.0f is expected here.
  Math_MatToEuler(&id, &f, &s, &t);
  EXPECT_EQ(t, Math_Asin(-0.0f));
  // The arctangent approximation does not give exactly 0 here, and the exact comparison pins that
  // small remainder.
  EXPECT_EQ(f, 8.6611872e-6f) << "atan2(0, 1) of the approximation";
  EXPECT_EQ(s, 8.6611872e-6f);

  MATRIX4 m{};
  m.m[0][2] = -1.0f;
  Math_MatToEuler(&m, &f, &s, &t);
  EXPECT_EQ(t, Math_Asin(1.0f)) << "asin(1) stays below pi/2: the general case";
  EXPECT_EQ(f, 0.0f);
  EXPECT_EQ(s, 0.0f);
  m.m[0][2] = 1.0f;
  Math_MatToEuler(&m, &f, &s, &t);
  EXPECT_EQ(t, -Math_Asin(1.0f));
  EXPECT_EQ(f, 0.0f);

  MATRIX4 n{};
  // NaN fails each comparison, so it shows which case is left when the range tests don't hold. The
  // -1 in m[1][0] comes back negated as the first argument of the arctangent.
  n.m[0][2] = std::numeric_limits<float>::quiet_NaN();
  n.m[1][0] = -1.0f;
  n.m[2][0] = 0.0f;
  Math_MatToEuler(&n, &f, &s, &t);
  EXPECT_EQ(f, Math_Atan2(1.0f, 0.0f)) << "NaN takes the first special case";
  EXPECT_EQ(s, 0.0f);

  // General case: R = X(second).Y(third).Z(first).
  alignas(16) MATRIX4 rx, ry, rz, r;
  // A full turn is 65536 units, so these are about 27.5, -16.5 and 38.5 degrees. The third stays
  // within a quarter turn either way, as an arcsine can't give back more.
  const ANGLE16 a1 = 5000, a2 = -3000, a3 = 7000;
  Math_MatRotationX(&rx, a2);
  Math_MatRotationY(&ry, a3);
  Math_MatRotationZ(&rz, a1);
  Math_MatMultiply(&r, &rx, &ry);
  Math_MatMultiply(&r, &r, &rz);
  Math_MatToEuler(&r, &f, &s, &t);
  EXPECT_NEAR(f, a1 * MATH_ANGLE_TO_RADIANS, 1e-4f);
  EXPECT_NEAR(s, a2 * MATH_ANGLE_TO_RADIANS, 1e-4f);
  EXPECT_NEAR(t, a3 * MATH_ANGLE_TO_RADIANS, 1e-4f);
  // The routines for a single angle must agree exactly with the combined one, so callers can mix
  // them.
  EXPECT_EQ(Math_MatEulerFirst(&r), f);
  EXPECT_EQ(Math_MatEulerSecond(&r), s);
  EXPECT_EQ(Math_MatEulerThird(&r), t);
}

TEST(VecMat, MatrixToQuaternion)
{
  const MATRIX4 id = Identity();
  QUATERNION q;
  // The trace plus 1 is 4, and half its root gives w = 1.
  Math_MatToQuat(&q, &id);
  EXPECT_EQ(q.w, 1.0f);
  EXPECT_EQ(q.x, 0.0f);
  EXPECT_EQ(q.y, 0.0f);
  EXPECT_EQ(q.z, 0.0f);

  MATRIX4 halfX = Identity();
  // A half turn about x: the trace is -1, so trace + 1 is 0 and w can't be used as a divisor. x
  // has to be found from the diagonal instead.
  halfX.m[1][1] = halfX.m[2][2] = -1.0f;
  Math_MatToQuat(&q, &halfX);
  EXPECT_EQ(q.w, 0.0f);
  EXPECT_EQ(q.x, 1.0f);
  EXPECT_EQ(q.y, 0.0f);
  EXPECT_EQ(q.z, 0.0f);

  // Round trips through the quaternion-to-matrix conversion in every branch.
  // Half turns (w = 0) take the branches on x, y and z; each gives its large component positive.
  const QUATERNION samples[] = {{0.9f, 0.1f, 0.3f, -0.2f}, {0.0f, 0.9f, 0.3f, 0.2f},
                                {0.0f, -0.2f, 0.9f, -0.3f}, {0.0f, 0.3f, 0.2f, 0.9f}};
  for (QUATERNION s : samples) {
    // q and -q give the same matrix, so the samples carry the sign that the conversion picks; with
    // the opposite sign the comparisons below would fail. Each is a copy, normalised in place.
    Math_QuatNormalize(&s, &s);
    alignas(16) MATRIX4 m;
    Math_QuatsToMatrices(&s, 1, &m);
    Math_MatToQuat(&q, &m);
    EXPECT_NEAR(q.w, s.w, 1e-5f);
    EXPECT_NEAR(q.x, s.x, 1e-5f);
    EXPECT_NEAR(q.y, s.y, 1e-5f);
    EXPECT_NEAR(q.z, s.z, 1e-5f);
  }
}

TEST(VecMat, QuaternionFromThreeAxesIsTheRotationTheyForm)
{
  const VECTOR4 x = {1, 0, 0, 0}, y = {0, 1, 0, 0}, z = {0, 0, 1, 0};
  QUATERNION q;
  Math_QuatFromAxes(&q, &x, &y, &z);
  EXPECT_EQ(q.w, 1.0f);
  EXPECT_EQ(q.x, 0.0f);
  // A quarter turn about y: x goes to -z, z to x; the axes are the images of the unit vectors.
  const VECTOR4 rx = {0, 0, -1, 0}, rz = {1, 0, 0, 0};
  // The axes are taken as the rows of the rotation, matching the rows of want below.
  Math_QuatFromAxes(&q, &rx, &y, &rz);
  QUATERNION back;
  Math_QuatNormalize(&back, &q);
  alignas(16) MATRIX4 m;
  Math_QuatsToMatrices(&back, 1, &m);
  const float want[3][3] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(m.m[r][c], want[r][c], 1e-6f) << r << "," << c;
  // Half of the quarter turn is 45 degrees, whose sine and cosine are both 0.7071. Only the size
  // is checked, since either sign describes the same turn.
  EXPECT_NEAR(std::fabs(q.w), 0.70710677f, 1e-6f);
  EXPECT_NEAR(std::fabs(q.y), 0.70710677f, 1e-6f);
}

TEST(VecMat, MatrixToQuaternionKeepsItsSignAcrossTheCaseBoundary)
{
  // A turn about a tilted axis close to a half turn: t = trace + 1 crosses 0.0001.
  const VECTOR4 axis = {0.6f, 0.0f, 0.8f, 0.0f};
  QUATERNION below, above;
  alignas(16) MATRIX4 m;
  float traceBelow = 0, traceAbove = 0;
  // t is 2 + 2 cos(angle), which falls to 0.0001 about 104 units before the half turn at 32768,
  // well inside this range.
  for (ANGLE16 a = 32500; a <= 32768; ++a) {
    Math_MatRotationAxis(&m, &axis, a);
    const float t = m.m[0][0] + 1.0f + m.m[1][1] + m.m[2][2];
    if (t > 0.0001f) {
      Math_MatToQuat(&below, &m);
      // Overwritten on each pass, so the last angle before the crossing remains, while the other
      // branch keeps only the first one after it. The two are neighbours and differ by one unit.
      traceBelow = t;
    } else if (traceAbove == 0) {
      Math_MatToQuat(&above, &m);
      traceAbove = t;
    }
  }
  ASSERT_GT(traceBelow, 0.0001f);
  ASSERT_LE(traceAbove, 0.0001f);
  // Such close rotations must give close quaternions; a sign that flipped between the two cases
  // would show up as a jump.
  EXPECT_EQ(below.x > 0, above.x > 0);
  EXPECT_EQ(below.z > 0, above.z > 0);
  EXPECT_GE(above.w, 0.0f);
  EXPECT_NEAR(below.x, above.x, 1e-3f);
  EXPECT_NEAR(below.z, above.z, 1e-3f);
}

TEST(VecMat, SplitBlendWeights)
{
  struct Case {
    int32_t kind;
    float a, b;
    float w[4];
  } cases[] = {
      {0, 0.0f, 1.0f, {1, 1, 0, 0}},      {0, -1.0f, -0.5f, {0, 0, 0.5f, 0}}, {1, 0.0f, 1.0f, {0.75f, 0.75f, 0, 0}},
      {2, 0.5f, 2.0f, {0.5f, 1.5f, 0, 0}}, {0, 0.0f, -0.0f, {0, 0, 0, 0}},     {0, -3.0f, 1.0f, {1, -2, 0, 0}},
  };
  for (const Case& c : cases) {
    // The 9s reveal any weight that the routine leaves unwritten; unused weights are expected to
    // be 0.
    float w[4] = {9, 9, 9, 9};
    Math_SplitBlendWeights(c.kind, c.a, c.b, &w[0], &w[1], &w[2], &w[3]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w[i], c.w[i]) << "kind " << c.kind << " a " << c.a << " b " << c.b << " w" << i;
  }
}

TEST(VecMat, CubeFaceMapping)
{
  struct Case {
    VECTOR4 dir;
    CUBE_FACE_COORD expected;
  } cases[] = {
      {{1, 0, 0, 0}, {0.5f, 0.5f, 0}},   {{0, -1, 0, 0}, {0.5f, 0.5f, 3}}, {{1, 1, 0, 0}, {0.5f, 0.0f, 0}},
      {{0, 1, 1, 0}, {0.5f, 1.0f, 2}},   {{0, 0, 0, 0}, {0.5f, 0.5f, 0}},  {{-2, 1, 1, 0}, {0.75f, 0.25f, 1}},
      {{0.5f, 0, 1, 0}, {0.75f, 0.5f, 4}}, {{0.5f, 0, -1, 0}, {0.25f, 0.5f, 5}},
  };
  // Ties go to x before y and to y before z, and a zero vector lands in the middle of face 0. For
  // (-2, 1, 1) the largest size is 2, so the others become 1/2 and give u = 0.5 + 0.25 and v = 0.5
  // - 0.25 on face 1.
  for (const Case& c : cases) {
    CUBE_FACE_COORD out;
    Cube_DirectionToFace(&c.dir, &out);
    EXPECT_EQ(out.face, c.expected.face) << c.dir.x << "," << c.dir.y << "," << c.dir.z;
    EXPECT_EQ(out.u, c.expected.u) << c.dir.x << "," << c.dir.y << "," << c.dir.z;
    EXPECT_EQ(out.v, c.expected.v) << c.dir.x << "," << c.dir.y << "," << c.dir.z;
  }

  const CUBE_FACE_COORD top = {0.5f, 0.5f, 2.0f};
  alignas(16) VECTOR4 d;
  // The middle of face 2 points along +y, with w = 0 as for a direction.
  Cube_FaceToDirection(&top, &d);
  EXPECT_EQ(d.x, 0.0f);
  EXPECT_EQ(d.y, 1.0f);
  EXPECT_EQ(d.z, 0.0f);
  EXPECT_EQ(d.w, 0.0f);

  // Face to direction inverts direction to face, up to length, on every face.
  for (int face = 0; face < 6; ++face) {
    // Unequal distances from the middle, so swapped or mirrored axes can't cancel out unnoticed.
    const CUBE_FACE_COORD c = {0.3f, 0.8f, static_cast<float>(face)};
    Cube_FaceToDirection(&c, &d);
    CUBE_FACE_COORD back;
    Cube_DirectionToFace(&d, &back);
    EXPECT_EQ(back.face, c.face);
    EXPECT_NEAR(back.u, c.u, 1e-6f) << "face " << face;
    EXPECT_NEAR(back.v, c.v, 1e-6f) << "face " << face;
  }
  const CUBE_FACE_COORD odd = {0.5f, 0.5f, 9.0f};
  Cube_FaceToDirection(&odd, &d);
  EXPECT_EQ(d.x, 1.0f) << "an unknown face number maps like face 0";
}

}  // namespace

TEST(VecMat, TransformAxesAndLocalTranslation)
{
  // The 9s in the fourth column must not reach the results: the position gets w = 1 and the axes
  // get 0. Back is row 2 negated, and its address is also the return value.
  MATRIX4 t{{{1, 2, 3, 9}, {4, 5, 6, 9}, {7, 8, 9, 9}, {10, 11, 12, 9}}};
  VECTOR4 position, back, up, right;
  EXPECT_EQ(Transform_GetAxes(&t, &position, &back, &up, &right), &back);
  const VECTOR4 expected[4] = {{10, 11, 12, 1}, {-7, -8, -9, 0}, {4, 5, 6, 0}, {1, 2, 3, 0}};
  const VECTOR4* got[4] = {&position, &back, &up, &right};
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(std::memcmp(got[i], &expected[i], sizeof(VECTOR4)), 0) << i;

  // Here the translation is the fourth column of three rows, unlike MATRIX4. Each row's product
  // with v is added to it: for row 1, 2 * 2 + 6 = 10.
  float rows[3][4] = {{1, 0, 0, 5}, {0, 2, 0, 6}, {1, 1, 1, 7}};
  const VECTOR4 v{1, 2, 3, 100};
  Transform_TranslateLocal(rows, &v);
  EXPECT_EQ(rows[0][3], 6.0f);
  EXPECT_EQ(rows[1][3], 10.0f);
  EXPECT_EQ(rows[2][3], 13.0f) << "w of the vector plays no part";
}

TEST(VecMat, ScaleMatrixIsADiagonalThatScalesPointsAboutTheOrigin)
{
  MATRIX4 s = Sample();  // every element written, none left over
  Math_MatScale(&s, 2.0f, -0.5f, 0.0f);
  const MATRIX4 expected{{{2, 0, 0, 0}, {0, -0.5f, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}}};
  EXPECT_EQ(std::memcmp(&s, &expected, sizeof s), 0);
  // Before a frame it stretches the frame's own axes: scale . frame lengthens row 1 only.
  MATRIX4 frame = Sample(), stretched;
  Math_MatScale(&s, 1.0f, 3.0f, 1.0f);
  // As the left factor, the scale multiplies whole rows of the frame; on the right it would scale
  // columns and change the translation too.
  Math_MatMultiply(&stretched, &s, &frame);
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(stretched.m[0][c], frame.m[0][c]);
    EXPECT_EQ(stretched.m[1][c], 3.0f * frame.m[1][c]);
    EXPECT_EQ(stretched.m[3][c], frame.m[3][c]) << "the translation stays";
  }
}
