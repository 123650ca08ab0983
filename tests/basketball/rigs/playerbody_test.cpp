#include "basketball/code/rigs/rigs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/vecmat.h"
#include "tools/rig/playerbody.h"

namespace {

MATRIX4 Identity()
{
  MATRIX4 m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

struct LowBody {
  alignas(16) MATRIX4 pose[RIG_SOURCE_JOINTS];
  alignas(16) MATRIX4 bones[32];
  LowBody()
  {
    for (MATRIX4& m : pose) m = Identity();
    for (MATRIX4& m : bones) m = Identity();
  }
  void Run() { RigEval_PlayerBodyLow(pose, nullptr, bones, nullptr, 0); }
  // The rotation of bone b relative to bone a, as its y angle in degrees.
  float RelativeY(uint32_t b, uint32_t a) const
  {
    MATRIX4 inv, rel;
    Math_MatInvertRigid(&inv, &bones[a]);
    Math_MatMultiply(&rel, &bones[b], &inv);
    return Rig_AxisAngleY(&rel) * 57.29578f;
  }
};

TEST(PlayerBodyLowRig, BindPoseTwistBonesAreUnturned)
{
  LowBody r;
  r.Run();
  for (uint32_t thigh : {22u, 27u}) {
    // Reading the relative turn back costs a few rounding steps; a twist of 0.01 degrees is a fault.
    EXPECT_NEAR(r.RelativeY(thigh + 1, thigh), 0.0f, 1e-4f) << "first twist bone under " << thigh;
    EXPECT_NEAR(r.RelativeY(thigh + 2, thigh + 1), 0.0f, 1e-4f) << "second twist bone under " << thigh;
    // The twist bones carry the thigh's length: 22 + 20 + 3.279302 to the knee.
    const float* hip = r.bones[thigh].m[3];
    const float* knee = r.bones[thigh + 3].m[3];
    const float d = std::sqrt((knee[0] - hip[0]) * (knee[0] - hip[0]) + (knee[1] - hip[1]) * (knee[1] - hip[1]) +
                              (knee[2] - hip[2]) * (knee[2] - hip[2]));
    EXPECT_NEAR(d, 45.279302f, 1e-3f) << "thigh " << thigh;
  }
}

TEST(PlayerBodyLowRig, ThighTwistIsSharedByTwoBones)
{
  struct Case {
    uint32_t hipJoint, thighBone;
    float twist;
  };
  const Case cases[] = {{6, 22, 40.0f}, {2, 27, 40.0f}, {6, 22, -30.0f}};
  for (const Case& c : cases) {
    LowBody r;
    Math_MatRotationY(&r.pose[c.hipJoint], Math_DegreesToAngle(c.twist));
    r.Run();
    const float first = r.RelativeY(c.thighBone + 1, c.thighBone);
    const float second = r.RelativeY(c.thighBone + 2, c.thighBone + 1);
    EXPECT_NEAR(std::fabs(first), std::fabs(c.twist) / 2, 0.02f) << "hip joint " << c.hipJoint;
    EXPECT_NEAR(second, first, 1e-4f) << "both twist bones turn alike";
  }
}

TEST(PlayerBodyLowRig, CompiledDataMatchesItsDescription)
{
  // The build's data and a fresh compile of the same description are the same rig.
  RIG_COMPILER c("player body low");
  RigDescribe_PlayerBodyLow(&c);
  const RIG_DATA fresh = c.Data();
  const RIG_DATA* built = Rigs_PlayerBodyLow()->data;
  ASSERT_EQ(fresh.nodeCount, built->nodeCount);
  ASSERT_EQ(fresh.constantCount, built->constantCount);
  EXPECT_EQ(std::memcmp(fresh.nodes, built->nodes, sizeof(RIG_NODE) * fresh.nodeCount), 0);
  EXPECT_EQ(std::memcmp(fresh.constants, built->constants, 4 * fresh.constantCount), 0);
  EXPECT_EQ(fresh.boneCount, 32u);
  EXPECT_LE(fresh.tempFloats, uint32_t(RIG_TEMP_FLOATS_MAX));
}

TEST(PlayerBodyLowRig, StartUpCheckPassesEveryCompiledRig) { EXPECT_EQ(RigEval_SelfCheck(), 0); }

}  // namespace
