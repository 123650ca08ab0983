#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "basketball/code/rigs/rigs.h"
#include "core/vecmat.h"
#include "tools/rig/mascot.h"

namespace {

MATRIX4 Identity()
{
  MATRIX4 m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

VECTOR4 Row(const MATRIX4& m, int r) { return VECTOR4{m.m[r][0], m.m[r][1], m.m[r][2], m.m[r][3]}; }
VECTOR4 Carry(const VECTOR4& p, const MATRIX4& m)
{
  VECTOR4 out;
  Math_Vec4MulMatrix(&m, &p, &out);
  return out;
}
VECTOR4 Sub(const VECTOR4& a, const VECTOR4& b) { return VECTOR4{a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }
float Dot3(const VECTOR4& a, const VECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
VECTOR4 Unit(const VECTOR4& v)
{
  const float l = std::sqrt(Dot3(v, v));
  return VECTOR4{v.x / l, v.y / l, v.z / l, 0.0f};
}

constexpr float kSentinel = 1234.5f;

struct Mascot {
  alignas(16) MATRIX4 pose[RIG_SOURCE_JOINTS];
  alignas(16) MATRIX4 bones[25];
  Mascot()
  {
    for (MATRIX4& m : pose) m = Identity();
    for (MATRIX4& m : bones)
      for (float& f : m.m[0]) f = kSentinel;
  }
  void Raise(float y) { pose[0].m[3][1] = y; }
  void Run() { RigEval_Mascot(pose, nullptr, bones, nullptr, 0); }
};

// Foot A's points in its ankle's frame.
const VECTOR4 kTipA{0.5901f, 22.2123f, 1.9707f, 1}, kSideA{9.9679f, 14.2794f, -0.3477f, 1},
    kOtherSideA{-9.9679f, 15.7206f, 0.3477f, 1}, kFootOrigin{0, 15, 0, 1};

// The root height at which foot A's point p (in the ankle frame) reaches world height y, with
// every joint at rest.
float RootHeightPutting(const VECTOR4& p, float y)
{
  Mascot m;
  m.Run();
  return y - Carry(p, m.bones[4]).y;
}

TEST(MascotRig, FootTipIsKeptBetweenTheFloorAndTheCeiling)
{
  struct Case {
    float tipHeight, aimedHeight;
  };
  const Case cases[] = {{-40.0f, RIG_MASCOT_FLOOR_A}, {1.0f, RIG_MASCOT_FLOOR_A}, {30.0f, 30.0f}, {620.0f, 500.0f}};
  for (const Case& c : cases) {
    Mascot m;
    m.Raise(RootHeightPutting(kTipA, c.tipHeight));
    m.Run();
    VECTOR4 tip = Carry(kTipA, m.bones[4]);
    ASSERT_NEAR(tip.y, c.tipHeight, 1e-3f);
    tip.y = c.aimedHeight;
    // Foot A aims its y axis from its origin at the kept tip.
    const VECTOR4 aim = Unit(Sub(tip, Row(m.bones[5], 3)));
    const VECTOR4 row1 = Row(m.bones[5], 1);
    EXPECT_NEAR(Dot3(aim, row1), 1.0f, 1e-5f) << "tip at " << c.tipHeight;
    EXPECT_NEAR(Sub(Row(m.bones[5], 3), Carry(kFootOrigin, m.bones[4])).y, 0.0f, 1e-3f);
  }
}

TEST(MascotRig, SidePointSinksWithTheOtherSidePoint)
{
  struct Case {
    float otherSideHeight;  // world height of foot A's second side point
    float lowered;          // how far its side point is lowered after its own floor clamp
  };
  const Case cases[] = {{3.394256f - 60.0f, 50.0f}, {3.394256f - 20.0f, 20.0f}, {3.394256f + 80.0f, 0.0f}};
  for (const Case& c : cases) {
    Mascot m;
    m.Raise(RootHeightPutting(kOtherSideA, c.otherSideHeight));
    m.Run();
    VECTOR4 side = Carry(kSideA, m.bones[4]);
    side.y = (side.y < 3.617568f ? 3.617568f : side.y) - c.lowered;
    // The side point lies in the plane of the foot's aim and third axis: the side axis (row 2)
    // is square to it.
    const VECTOR4 up = Unit(Sub(side, Row(m.bones[5], 3)));
    EXPECT_NEAR(Dot3(up, Row(m.bones[5], 2)), 0.0f, 1e-4f) << "second side point at " << c.otherSideHeight;
  }
}

TEST(MascotRig, LegBAnkleSitsAtAFixedLengthAlongTheKnee)
{
  Mascot m;
  Math_MatRotationX(&m.pose[7], Math_DegreesToAngle(50.0f));
  Math_MatRotationZ(&m.pose[6], Math_DegreesToAngle(-20.0f));
  m.pose[8].m[3][0] = 4.0f;  // an animated ankle translation leg B ignores and leg A keeps
  m.pose[8].m[3][1] = -7.0f;
  m.pose[4].m[3][0] = 4.0f;
  m.pose[4].m[3][1] = -7.0f;
  m.Run();
  const VECTOR4 along = Sub(Row(m.bones[9], 3), Row(m.bones[8], 3));
  EXPECT_NEAR(Dot3(along, Unit(Row(m.bones[8], 1))), RIG_MASCOT_ANKLE_B, 1e-3f);
  EXPECT_NEAR(std::sqrt(Dot3(along, along)), RIG_MASCOT_ANKLE_B, 1e-3f);
  // Leg A's ankle: the animated translation plus its offset, carried by its knee.
  const VECTOR4 expected = Carry(VECTOR4{4.0f - 0.233479f, -7.0f - 44.9846f, -5.823016f, 1}, m.bones[3]);
  EXPECT_NEAR(Sub(Row(m.bones[4], 3), expected).x, 0.0f, 1e-3f);
  EXPECT_NEAR(Sub(Row(m.bones[4], 3), expected).y, 0.0f, 1e-3f);
  EXPECT_NEAR(Sub(Row(m.bones[4], 3), expected).z, 0.0f, 1e-3f);
}

TEST(MascotRig, WritesItsBonesAndKeepsTheOthers)
{
  Mascot m;
  Math_MatRotationY(&m.pose[10], Math_DegreesToAngle(30.0f));
  Math_MatRotationZ(&m.pose[12], Math_DegreesToAngle(-60.0f));
  m.Run();
  for (uint32_t b = 0; b < 25; ++b) {
    const bool kept = b == 1 || b == 6 || b == 13 || b == 18 || b == 20;
    EXPECT_EQ(m.bones[b].m[0][0] == kSentinel && m.bones[b].m[0][3] == kSentinel, kept) << "bone " << b;
    if (!kept) {
      for (int k = 0; k < 16; ++k) EXPECT_TRUE(std::isfinite((&m.bones[b].m[0][0])[k])) << "bone " << b;
    }
  }
  // The upper arm re-expressed under its shoulder pivot is the animated one: shoulder . collar.
  MATRIX4 shoulder = m.pose[12], expected;
  shoulder.m[3][0] += -0.246f;
  shoulder.m[3][1] += -5.031f;
  shoulder.m[3][2] += -0.708f;
  Math_MatMultiply(&expected, &shoulder, &m.bones[12]);
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(m.bones[14].m[r][k], expected.m[r][k], 2e-4f) << r << "," << k;
  // The pelvis sits midway between the torso and the root.
  EXPECT_NEAR(m.bones[24].m[3][1], (m.bones[11].m[3][1] + m.bones[0].m[3][1]) / 2, 1e-4f);
  MATRIX4 again[25];
  std::memcpy(again, m.bones, sizeof again);
  m.Run();
  EXPECT_EQ(std::memcmp(again, m.bones, sizeof again), 0) << "two runs are bit-identical";
}

}  // namespace
