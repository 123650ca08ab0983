/*
 * Checks the low player body rig by posing source joints, running it and measuring the bones it
 * produces. LowBody holds the pose and the bone array; a test edits the pose first, then calls
 * Run, then reads relative turns, distances or heights from the bones. The twist and pole tests
 * compare those readings with expected numbers, while the head and bench tests feed the same pose
 * to a second rig and compare matrices byte for byte. The remaining tests compare the built rig
 * data with a fresh compile of its description and run the start-up check.
 */
#include "basketball/code/rigs/rigs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>

#include "core/vecmat.h"
#include "tools/rig/playerbody.h"

namespace {

MATRIX4 Identity()
{
  MATRIX4 m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

// Pose and bones both start as identity, so an untouched fixture is the bind pose. A test must
// change the pose before Run, because the bones are not updated until the rig is evaluated again.
// The rig gets null for both its control block and its weights.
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
    // Matrices act on row vectors, so bones[b] = rel * bones[a] and rel = bones[b] *
    // inverse(bones[a]). Swapping the factors would express the turn in world space, not in bone
    // a's frame.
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
    // The knee is the third bone after the thigh: 22 leads to 25 and 27 to 30, with the two twist
    // bones between.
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
    // The size is checked without its sign: 40 degrees must give 20 on the first bone and -30 must
    // give 15. The next check then holds the second bone to the same direction, so the two shares
    // cannot cancel.
    EXPECT_NEAR(std::fabs(first), std::fabs(c.twist) / 2, 0.02f) << "hip joint " << c.hipJoint;
    EXPECT_NEAR(second, first, 1e-4f) << "both twist bones turn alike";
  }
}

float Distance(const MATRIX4& a, const MATRIX4& b)
{
  const float dx = a.m[3][0] - b.m[3][0], dy = a.m[3][1] - b.m[3][1], dz = a.m[3][2] - b.m[3][2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

struct ArmBones {
  uint32_t upper, elbow, forearm, hand;
};
// The second arm's bones are the first's plus nine. In both arms the two upper-arm twist bones are
// upper + 1 and upper + 2.
const ArmBones kArms[] = {{5, 8, 9, 11}, {14, 17, 18, 20}};

TEST(PlayerBodyLowRig, BindPoseArmChainsMatchTheSkeleton)
{
  LowBody r;
  r.Run();
  for (const ArmBones& a : kArms) {
    EXPECT_NEAR(r.RelativeY(a.upper + 1, a.upper), 0.0f, 1e-3f) << "upper-arm twist, arm at " << a.upper;
    EXPECT_NEAR(r.RelativeY(a.upper + 2, a.upper + 1), 0.0f, 1e-3f);
    EXPECT_NEAR(r.RelativeY(a.forearm, a.elbow), 0.0f, 1e-3f) << "forearm twist, arm at " << a.upper;
    // 16 + 12 + 3 and 13 + 11.5 + 2.5: the lengths of the elbow and hand offsets.
    EXPECT_NEAR(Distance(r.bones[a.upper], r.bones[a.elbow]), 31.0f, 2e-3f) << "arm at " << a.upper;
    EXPECT_NEAR(Distance(r.bones[a.elbow], r.bones[a.hand]), 27.0f, 2e-3f) << "arm at " << a.upper;
  }
}

TEST(PlayerBodyLowRig, UpperArmTwistIsSharedByTwoBones)
{
  LowBody r;
  // Arm A's shoulder turned 40 degrees about the direction of its elbow.
  VECTOR4 axis{27.155977f, -14.247519f, 4.534432f, 0.0f};
  // The axis is the elbow offset, 31 long, and is scaled to unit length before it is used for the
  // rotation. Turning about the line to the elbow leaves the elbow in place, so the pose is pure
  // twist.
  Math_Vec4Normalize(&axis, &axis);
  Math_MatRotationAxis(&r.pose[12], &axis, Math_DegreesToAngle(40.0f));
  r.Run();
  const float first = r.RelativeY(6, 5), second = r.RelativeY(7, 6);
  EXPECT_NEAR(std::fabs(first), 20.0f, 0.05f);
  EXPECT_NEAR(second, first, 1e-3f);
}

// The dot product of arm A's side axis (row 2 under aim flags 266) with its pole direction turned
// by the given angle in the chest frame: 0 for the pole the rig used.
float SideDotPole(const LowBody& r, float turnDegrees)
{
  MATRIX4 chest{}, turn;
  for (int i = 0; i < 4; ++i) chest.m[i][i] = 1.0f;
  chest.m[1][1] = 0.999148f;
  chest.m[1][2] = 0.041266f;
  chest.m[2][1] = -0.041266f;
  chest.m[2][2] = 0.999148f;
  chest.m[3][1] = 7.994745f;
  chest.m[3][2] = 3.466867f;
  Math_MatMultiply(&chest, &chest, &r.bones[2]);
  // The extra turn is about the chest's own y axis, so it is multiplied in before the chest
  // matrix.
  Math_RotationFromAngles(&turn, 0, Math_DegreesToAngle(turnDegrees), 0);
  MATRIX4 frame;
  Math_MatMultiply(&frame, &turn, &chest);
  // With w = 0 the pole is carried as a direction and the chest's translation drops out.
  VECTOR4 p{13.088699f, 25.948954f, 3.147424f, 0.0f}, d;
  Math_Vec4MulMatrix(&frame, &p, &d);
  const float* side = r.bones[5].m[2];
  // Dividing by the pole's length leaves the cosine of the angle between the two, so the
  // tolerances do not depend on how long the pole vector is.
  return (side[0] * d.x + side[1] * d.y + side[2] * d.z) / std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// The elbow's height in the chest frame.
float ElbowHeight(const LowBody& r)
{
  MATRIX4 chest{}, inv;
  for (int i = 0; i < 4; ++i) chest.m[i][i] = 1.0f;
  chest.m[1][1] = 0.999148f;
  chest.m[1][2] = 0.041266f;
  chest.m[2][1] = -0.041266f;
  chest.m[2][2] = 0.999148f;
  chest.m[3][1] = 7.994745f;
  chest.m[3][2] = 3.466867f;
  Math_MatMultiply(&chest, &chest, &r.bones[2]);
  Math_MatInvertRigid(&inv, &chest);
  // With w = 1 the elbow is a point, so the inverse chest matrix removes the chest's position as
  // well as its rotation.
  VECTOR4 e{r.bones[8].m[3][0], r.bones[8].m[3][1], r.bones[8].m[3][2], 1.0f}, out;
  Math_Vec4MulMatrix(&inv, &e, &out);
  return out.y;
}

TEST(PlayerBodyLowRig, RaisedArmSwingsItsPole)
{
  LowBody low;
  low.Run();
  // Makes sure that the pose lies below the height where the pole starts to turn; otherwise the
  // zero-turn check would test the wrong case.
  ASSERT_LT(ElbowHeight(low), 12.858f);
  EXPECT_NEAR(SideDotPole(low, 0.0f), 0.0f, 1e-4f) << "a lowered arm keeps its pole unrotated";

  LowBody raised;
  // Arm A's shoulder turned up by 100 degrees about the body's forward axis.
  Math_MatRotationZ(&raised.pose[12], Math_DegreesToAngle(100.0f));
  raised.Run();
  const float h = ElbowHeight(raised);
  ASSERT_GT(h, 12.858f);
  // The turn grows linearly from height 12.858 and stops growing at 45. A height of 22.858 gives
  // 10 * 2.768963 = 27.7 degrees, and 45 or more gives 32.142 * 2.768963 = 89 degrees.
  const float turn = (std::fmin(h, 45.0f) - 12.858f) * 2.768963f;
  EXPECT_NEAR(SideDotPole(raised, turn), 0.0f, 2e-3f) << "pole turned by " << turn;
  // Without this the check above could pass even if the pole never swung, should both angles
  // happen to be nearly perpendicular to the side axis.
  EXPECT_GT(std::fabs(SideDotPole(raised, 0.0f)), 0.05f) << "the unturned pole is not the one used";
}

TEST(PlayerBodyLowRig, CompiledDataMatchesItsDescription)
{
  // The build's data and a fresh compile of the same description are the same rig.
  RIG_COMPILER c("player body low");
  RigDescribe_PlayerBodyLow(&c);
  const RIG_DATA fresh = c.Data();
  const RIG_DATA* built = Rigs_PlayerBodyLow()->data;
  // The counts are asserted, not just expected, because the byte comparisons below take their
  // lengths from the fresh data and would overrun a shorter built array.
  ASSERT_EQ(fresh.nodeCount, built->nodeCount);
  ASSERT_EQ(fresh.constantCount, built->constantCount);
  EXPECT_EQ(std::memcmp(fresh.nodes, built->nodes, sizeof(RIG_NODE) * fresh.nodeCount), 0);
  EXPECT_EQ(std::memcmp(fresh.constants, built->constants, 4 * fresh.constantCount), 0);
  EXPECT_EQ(fresh.boneCount, 32u);
  EXPECT_LE(fresh.tempFloats, uint32_t(RIG_TEMP_FLOATS_MAX));
}

TEST(PlayerHeadLowRig, AgreesWithTheLowBodyOnEveryBoneBothWrite)
{
  // A posed body: torso bent, collars and shoulders turned, arm A raised so its pole swings.
  LowBody body;
  Math_MatRotationX(&body.pose[9], Math_DegreesToAngle(25.0f));
  Math_MatRotationY(&body.pose[10], Math_DegreesToAngle(-15.0f));
  Math_MatRotationZ(&body.pose[12], Math_DegreesToAngle(100.0f));
  Math_MatRotationX(&body.pose[18], Math_DegreesToAngle(-40.0f));
  Math_MatRotationY(&body.pose[15], Math_DegreesToAngle(30.0f));
  body.pose[0].m[3][0] = 120.0f;
  body.Run();
  alignas(16) MATRIX4 head[32];
  const float sentinel = 777.0f;
  // Only the first row is marked. Entries of a rotation row stay within -1 to 1, so 777 still
  // standing in m[0][0] means the bone was not written.
  for (MATRIX4& m : head)
    for (float& f : m.m[0]) f = sentinel;
  RigEval_PlayerHeadLow(body.pose, nullptr, head, nullptr, 0);
  for (uint32_t b : {0u, 2u, 3u, 5u, 12u, 14u})
    EXPECT_EQ(std::memcmp(&head[b], &body.bones[b], sizeof(MATRIX4)), 0) << "bone " << b;
  for (uint32_t b = 0; b < 32; ++b) {
    // Bone 21 is written by the head rig but left out of the byte comparison above; its position
    // and rotation are worked out separately below.
    const bool written = b == 0 || b == 2 || b == 3 || b == 5 || b == 12 || b == 14 || b == 21;
    EXPECT_EQ(head[b].m[0][0] != sentinel, written) << "bone " << b;
  }
  // The neck under the torso: its offset carried by the torso, turned by its joint.
  const VECTOR4 offset{0, 39.188038f, 1.954517f, 1};
  VECTOR4 at;
  Math_Vec4MulMatrix(&body.bones[2], &offset, &at);
  EXPECT_NEAR(head[21].m[3][0], at.x, 1e-3f);
  EXPECT_NEAR(head[21].m[3][1], at.y, 1e-3f);
  EXPECT_NEAR(head[21].m[3][2], at.z, 1e-3f);
  MATRIX4 expected;
  // The joint's own turn comes first and the torso's second, which is the parent order for row
  // vectors. Only the 3x3 part is compared, as the position was checked from the offset.
  Math_MatMultiply(&expected, &body.pose[15], &body.bones[2]);
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(head[21].m[r][k], expected.m[r][k], 1e-5f);
}

TEST(PlayerBodyBenchRig, IsTheLowBodyUnderItsOwnNumbersWithAChildUnderEachHand)
{
  LowBody low;
  Math_MatRotationX(&low.pose[9], Math_DegreesToAngle(-20.0f));
  Math_MatRotationZ(&low.pose[12], Math_DegreesToAngle(100.0f));
  Math_MatRotationY(&low.pose[14], Math_DegreesToAngle(35.0f));
  Math_MatRotationY(&low.pose[6], Math_DegreesToAngle(40.0f));
  Math_MatRotationX(&low.pose[3], Math_DegreesToAngle(-60.0f));
  low.Run();
  alignas(16) MATRIX4 bench[34];
  const float sentinel = 555.0f;
  for (MATRIX4& m : bench)
    for (float& f : m.m[0]) f = sentinel;
  RigEval_PlayerBodyBench(low.pose, nullptr, bench, nullptr, 0);
  // Low bone -> bench bone, for every bone of the same role.
  const uint32_t same[][2] = {{0, 0},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},
                              {8, 8},   {9, 9},   {11, 11}, {12, 13}, {13, 14}, {14, 15}, {15, 16},
                              {16, 17}, {17, 18}, {18, 19}, {20, 21}, {22, 24}, {23, 25}, {25, 27},
                              {26, 28}, {27, 29}, {28, 30}, {30, 32}, {31, 33}};
  // The bench numbering moves up by one after the first hand's child at 12 and by two after the
  // second's at 22, so low 12 is bench 13 and low 22 is bench 24. These 26 pairs, the two children
  // and the six unwritten bones below account for all 34 entries.
  for (const auto& m : same)
    EXPECT_EQ(std::memcmp(&bench[m[1]], &low.bones[m[0]], sizeof(MATRIX4)), 0) << "low " << m[0] << ", bench " << m[1];
  for (uint32_t b : {1u, 10u, 20u, 23u, 26u, 31u}) EXPECT_EQ(bench[b].m[0][0], sentinel) << "bone " << b << " is not the bench's";
  // Each hand's child 17 along the hand's y axis.
  for (const auto& h : {std::pair<uint32_t, uint32_t>{11, 12}, {21, 22}}) {
    VECTOR4 at;
    const VECTOR4 along{0, 17, 0, 1};
    // The w of 1 adds the hand's position, so the result is the point 17 units along the hand's y
    // axis, where the child must sit.
    Math_Vec4MulMatrix(&bench[h.first], &along, &at);
    EXPECT_NEAR(bench[h.second].m[3][0], at.x, 1e-3f) << "hand " << h.first;
    EXPECT_NEAR(bench[h.second].m[3][1], at.y, 1e-3f);
    EXPECT_NEAR(bench[h.second].m[3][2], at.z, 1e-3f);
  }
}

TEST(PlayerBodyLowRig, StartUpCheckPassesEveryCompiledRig) { EXPECT_EQ(RigEval_SelfCheck(), 0); }

}  // namespace
