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

TEST(Lens, FieldOfView) {
  EXPECT_EQ(Lens_GetFieldOfView(15.0f), 16384);
  EXPECT_GT(Lens_GetFieldOfView(7.5f), Lens_GetFieldOfView(15.0f));
}

}  // namespace
