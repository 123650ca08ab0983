// Dual-quaternion palette entries and the lens field of view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gfx/dqpalette.h"

namespace {

MATRIX4 Identity() {
  MATRIX4 m{};
  for (int32_t i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

void ExpectQuat(const VECTOR4& q, float x, float y, float z, float w, const char* what) {
  EXPECT_NEAR(q.x, x, 1e-5f) << what;
  EXPECT_NEAR(q.y, y, 1e-5f) << what;
  EXPECT_NEAR(q.z, z, 1e-5f) << what;
  EXPECT_NEAR(q.w, w, 1e-5f) << what;
}

TEST(DualQuat, QuaternionsOfRotations) {
  VECTOR4 q;
  const MATRIX4 id = Identity();
  Quat_FromMatrix(&id, &q);
  ExpectQuat(q, 0, 0, 0, 1, "identity");
  MATRIX4 half;
  Math_MatRotationX(&half, 32768);
  Quat_FromMatrix(&half, &q);
  EXPECT_NEAR(std::fabs(q.x), 1.0f, 1e-5f);
  EXPECT_NEAR(q.w, 0.0f, 1e-5f);
  // Just below half a turn lands beside it, with the same sign convention.
  MATRIX4 near;
  Math_MatRotationX(&near, 32700);
  VECTOR4 n;
  Quat_FromMatrix(&near, &n);
  EXPECT_GT(n.x * q.x, 0.99f);
  // Each branch of the method agrees with the rotation it reads.
  for (ANGLE16 a : {4096, 16384, 30000, -20000}) {
    MATRIX4 r;
    Math_MatRotationY(&r, a);
    Quat_FromMatrix(&r, &q);
    const float len = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    EXPECT_NEAR(len, 1.0f, 1e-5f) << a;
    EXPECT_NEAR(q.x, 0.0f, 1e-5f) << a;
    EXPECT_NEAR(q.z, 0.0f, 1e-5f) << a;
  }
}

TEST(DualQuat, BoneAtItsBindPoseGivesTheIdentityEntry) {
  struct Bone {
    float position[3];
    uint8_t rest[36];
  } bones[2] = {};
  bones[1].position[0] = 3;
  bones[1].position[1] = 4;
  bones[1].position[2] = 5;
  MATRIX4 matrices[2] = {Identity(), Identity()};
  matrices[1].m[3][0] = 3;
  matrices[1].m[3][1] = 4;
  matrices[1].m[3][2] = 5;
  DUAL_QUAT_ENTRY out[2];
  std::memset(out, 0x7F, sizeof(out));
  Skin_BuildDualQuatPalette(out, bones, 2, matrices);
  for (const DUAL_QUAT_ENTRY& e : out) {
    ExpectQuat(e.real, 0, 0, 0, 1, "rotation");
    ExpectQuat(e.dual, 0, 0, 0, 0, "dual part");
  }
  uint32_t third;
  std::memcpy(&third, out[0].unused, 4);
  EXPECT_EQ(third, 0x7F7F7F7Fu);  // the third row is left alone
}

TEST(DualQuat, DualPartCarriesHalfTheTranslation) {
  MATRIX4 m = Identity();
  m.m[3][0] = 2;
  m.m[3][1] = -4;
  m.m[3][2] = 6;
  VECTOR4 dq[2];
  DualQuat_FromMatrix(&m, dq);
  ExpectQuat(dq[1], 1, -2, 3, 0, "pure translation");
}

// Every branch of the method, read back through the engine's own quaternion-to-matrix routine;
// half turns about x, y and z land in the three branches for a trace near -1, and turns just
// short of them keep the same sign.
TEST(DualQuat, EveryBranchGivesTheRotationBack) {
  struct Case {
    const char* name;
    void (*rotation)(MATRIX4* out, ANGLE16 angle);
    ANGLE16 angle;
  };
  const Case cases[] = {
      {"x, small", Math_MatRotationX, 3000},         {"x, half a turn", Math_MatRotationX, 32768},
      {"x, just short", Math_MatRotationX, 32700},   {"y, half a turn", Math_MatRotationY, 32768},
      {"y, just short", Math_MatRotationY, -32700},  {"z, half a turn", Math_MatRotationZ, 32768},
      {"z, just short", Math_MatRotationZ, 32700},   {"z, a quarter", Math_MatRotationZ, -16384},
  };
  for (const Case& c : cases) {
    MATRIX4 m;
    c.rotation(&m, c.angle);
    VECTOR4 q;
    Quat_FromMatrix(&m, &q);
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f) << c.name;
    const QUATERNION wxyz = {q.w, q.x, q.y, q.z};
    MATRIX4 back;
    Math_QuatsToMatrices(&wxyz, 1, &back);
    for (int32_t r = 0; r < 3; ++r)
      for (int32_t k = 0; k < 3; ++k)
        EXPECT_NEAR(back.m[r][k], m.m[r][k], 1e-5f) << c.name << " [" << r << "][" << k << "]";
  }
  // Half a turn and just short of it about each axis point the same way.
  void (*const axes[3])(MATRIX4*, ANGLE16) = {Math_MatRotationX, Math_MatRotationY, Math_MatRotationZ};
  for (int32_t a = 0; a < 3; ++a) {
    MATRIX4 half, shortOf;
    axes[a](&half, 32768);
    axes[a](&shortOf, 32700);
    VECTOR4 h, n;
    Quat_FromMatrix(&half, &h);
    Quat_FromMatrix(&shortOf, &n);
    EXPECT_NEAR(h.w, 0.0f, 1e-5f) << "axis " << a;
    EXPECT_GT(h.x * n.x + h.y * n.y + h.z * n.z + h.w * n.w, 0.99f) << "axis " << a;
  }
}

TEST(DualQuat, ProductOfUnitQuaternions) {
  struct Case {
    const char* name;
    VECTOR4 a, b, product;
  };
  const Case cases[] = {
      {"i j = k", {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}},
      {"j i = -k", {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, -1, 0}},
      {"j k = i", {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}},
      {"i i = -1", {1, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, -1}},
      {"1 q = q", {0, 0, 0, 1}, {0.5f, -0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f, 0.5f}},
      {"(2, 3, 4, 1) (1, -1, 2, 3)", {2, 3, 4, 1}, {1, -1, 2, 3}, {17, 8, 9, -4}},
  };
  for (const Case& c : cases) {
    VECTOR4 out;
    Quat_DualTranslation(&c.a, &c.b, &out);
    ExpectQuat(out, c.product.x, c.product.y, c.product.z, c.product.w, c.name);
  }
}

// A turned bone turns about its bind position: the entry moves a point p of the bind pose to
// (p - bind) R + the matrix's translation.
TEST(DualQuat, ATurnedBoneTurnsAboutItsBindPosition) {
  struct Bone {
    float position[3];
    uint8_t rest[36];
  } bone = {{1, 2, 3}, {}};
  MATRIX4 m;
  Math_MatRotationZYX(&m, 3000, -7000, 12000);
  m.m[3][0] = 5;
  m.m[3][1] = 6;
  m.m[3][2] = 7;
  DUAL_QUAT_ENTRY e;
  Skin_BuildDualQuatPalette(&e, &bone, 1, &m);
  // Translation back out of the entry: t = 2 d q*.
  const VECTOR4 conj = {-e.real.x, -e.real.y, -e.real.z, e.real.w};
  VECTOR4 t;
  Quat_DualTranslation(&e.dual, &conj, &t);
  const VECTOR4 p = {2, -1, 4, 1};
  const VECTOR4 local = {p.x - 1, p.y - 2, p.z - 3, 0};
  VECTOR4 expected, turned;
  Math_Vec4MulMatrix(&m, &local, &expected);
  const VECTOR4 p0 = {p.x, p.y, p.z, 0};
  Math_Vec4MulMatrix(&m, &p0, &turned);
  EXPECT_NEAR(turned.x + 2 * t.x, expected.x + 5, 1e-4f);
  EXPECT_NEAR(turned.y + 2 * t.y, expected.y + 6, 1e-4f);
  EXPECT_NEAR(turned.z + 2 * t.z, expected.z + 7, 1e-4f);
  EXPECT_NEAR(t.w, 0.0f, 1e-5f);
}

TEST(Lens, FieldOfView) {
  EXPECT_EQ(Lens_GetFieldOfView(15.0f), 16384);
  EXPECT_GT(Lens_GetFieldOfView(7.5f), Lens_GetFieldOfView(15.0f));
}

}  // namespace
