#include "basketball/code/rigs/rigs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "core/vecmat.h"
#include "tools/rig/playerbodymid.h"

namespace {

MATRIX4 Identity()
{
  MATRIX4 m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

struct MidBody {
  alignas(16) MATRIX4 pose[RIG_SOURCE_JOINTS];
  alignas(16) MATRIX4 bones[122];
  float control[22] = {};
  float weights[32];
  MidBody()
  {
    for (MATRIX4& m : pose) m = Identity();
    for (MATRIX4& m : bones) m = Identity();
    for (float& w : weights) w = -7.0f;
  }
  void Run() { RigEval_PlayerBodyMid(pose, control, bones, weights, 0); }
  // Bone b's rotation relative to bone a: (b . inverse(a)).
  MATRIX4 Relative(uint32_t b, uint32_t a) const
  {
    MATRIX4 inv, rel;
    Math_MatInvertRigid(&inv, &bones[a]);
    Math_MatMultiply(&rel, &bones[b], &inv);
    return rel;
  }
  void Target(float x, float y, float z)
  {
    control[12] = x;
    control[13] = y;
    control[14] = z;
    control[15] = 1.0f;
  }
};

float Distance(const MATRIX4& a, const MATRIX4& b)
{
  const float dx = a.m[3][0] - b.m[3][0], dy = a.m[3][1] - b.m[3][1], dz = a.m[3][2] - b.m[3][2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The spine base's turn about y (degrees) against the same pose with no target weight.
float BaseTurn(MidBody r)
{
  MidBody plain = r;
  plain.control[17] = 0.0f;
  plain.Run();
  r.Run();
  MATRIX4 inv, rel;
  Math_MatInvertRigid(&inv, &plain.bones[25]);
  Math_MatMultiply(&rel, &r.bones[25], &inv);
  return Rig_AxisAngleY(&rel) * 57.29578f;
}

TEST(PlayerBodyMidRig, BindPoseChainsCarryTheSkeletonsLengthsWithoutTwist)
{
  MidBody r;
  r.Run();
  struct Chain {
    uint32_t from, to;
    float length;
  };
  // Upper arm to elbow 4.75 + 7.75 + 7.75 + 6 + 4.75, elbow to hand 27, thigh to knee 45.2793.
  const Chain chains[] = {{81, 86, 31.0f}, {52, 57, 31.0f}, {86, 91, 27.0f}, {57, 62, 27.0f}, {13, 18, 45.2793f},
                          {1, 6, 45.2793f}};
  for (const Chain& c : chains)
    EXPECT_NEAR(Distance(r.bones[c.from], r.bones[c.to]), c.length, 5e-3f) << "bones " << c.from << " to " << c.to;
  // Each twist bone against the bone it hangs from (the thighs' first through two unstored frames).
  const uint32_t twists[][2] = {{82, 81}, {83, 82}, {84, 83}, {85, 84}, {53, 52}, {54, 53}, {55, 54}, {56, 55},
                                {87, 86}, {90, 89}, {16, 13}, {17, 16}, {4, 1}, {5, 4}};
  for (const auto& t : twists) {
    const MATRIX4 rel = r.Relative(t[0], t[1]);
    EXPECT_NEAR(Rig_AxisAngleY(&rel) * 57.29578f, 0.0f, 1e-3f) << "twist bone " << t[0];
  }
  // The spine base's conversion is undone by its fix-up: it stands upright over the root.
  EXPECT_NEAR(r.bones[25].m[1][1], 1.0f, 1e-5f);
  EXPECT_NEAR(r.bones[25].m[3][1], 24.68f, 1e-4f);
}

TEST(PlayerBodyMidRig, SpineBaseTurnsTowardTheWeightedTargetOnlyWhenItLeans)
{
  // Root 24.2 below the floor: the base's height 0.48, its lean d = 0.999148 - 0.48 (limits 8.2 degrees).
  MidBody leaning;
  leaning.pose[0].m[3][1] = -24.2f;
  leaning.Target(500.0f, 0.0f, 0.874f);  // straight to the side: a heading of 90, clamped to 85
  const float limit = 37.5f * (0.999148f - (24.68f - 24.2f) - 0.3f);
  struct Case {
    bool lean;
    float weight;
    float turn;
  };
  const Case cases[] = {{true, 0.0f, 0.0f}, {true, 1.0f, limit}, {false, 1.0f, 0.0f}, {false, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    MidBody r = c.lean ? leaning : MidBody();
    if (!c.lean) r.Target(500.0f, 0.0f, 0.874f);
    r.control[17] = c.weight;
    EXPECT_NEAR(std::fabs(BaseTurn(r)), c.turn, 0.02f) << "lean " << c.lean << " weight " << c.weight;
  }
  // Without a lean the base keeps the animated rotation of the spine joint for any target.
  MidBody upright, targeted;
  targeted.Target(-300.0f, 50.0f, -40.0f);
  targeted.control[17] = 1.0f;
  upright.Run();
  targeted.Run();
  EXPECT_EQ(std::memcmp(&upright.bones[25], &targeted.bones[25], sizeof(MATRIX4)), 0);
}

// The shoulder joint turned about z by the angle (degrees), whichever way lifts the elbow.
MidBody Lifted(uint32_t shoulderJoint, uint32_t rootBone, uint32_t elbowBone, float degrees)
{
  for (float sign : {1.0f, -1.0f}) {
    MidBody r;
    Math_RotationFromAngles(&r.pose[shoulderJoint], 0, 0, Math_DegreesToAngle(sign * degrees));
    r.Run();
    if (r.bones[elbowBone].m[3][1] - r.bones[rootBone].m[3][1] > 0.0f) return r;
  }
  ADD_FAILURE() << "no turn lifts the elbow";
  return MidBody();
}

TEST(PlayerBodyMidRig, ALiftedArmFadesItsShoulderWeightsAndRaisesItsLiftWeight)
{
  struct Case {
    uint32_t joint, root, elbow, first;
  };
  for (const Case& c : {Case{12, 80, 86, 0}, Case{18, 51, 57, 15}}) {
    // 117.7 degrees turn the upper arm from 27.7 degrees below the horizontal to upright.
    const MidBody r = Lifted(c.joint, c.root, c.elbow, 117.7f);
    ASSERT_GE(r.bones[c.elbow].m[3][1] - r.bones[c.root].m[3][1], 29.0f) << "the arm stands over its root";
    // The lift tops out at 0.090909 . 11: what it fades keeps a millionth of its value.
    for (uint32_t w : {0u, 2u, 3u, 4u, 6u, 7u}) EXPECT_NEAR(r.weights[c.first + w], 0.0f, 1e-5f) << "weight " << c.first + w;
    EXPECT_NEAR(r.weights[c.first + 8], 1.0f, 1e-5f) << "lift weight " << c.first + 8;
  }
  MidBody low;
  low.Run();
  EXPECT_EQ(low.weights[8], 0.0f) << "a hanging arm lifts nothing";
}

TEST(PlayerBodyMidRig, ElbowBendWeightsHandOverBetweenTheirRanges)
{
  struct Case {
    float bend, first, second;
  };
  const Case cases[] = {{10.0f, 0.0f, 0.0f}, {55.0f, 0.5f, 0.0f}, {90.0f, 1.0f, 0.0f}, {105.0f, 0.5f, 0.5f},
                        {120.0f, 0.0f, 1.0f}};
  for (const Case& c : cases) {
    for (uint32_t side = 0; side < 2; ++side) {
      MidBody r;
      Math_RotationFromAngles(&r.pose[side == 0 ? 13 : 19], Math_DegreesToAngle(c.bend), 0, 0);
      r.Run();
      const uint32_t w = side == 0 ? 10 : 25;
      EXPECT_NEAR(r.weights[w], c.first, 2e-3f) << "bend " << c.bend << " weight " << w;
      EXPECT_NEAR(r.weights[w + 1], c.second, 2e-3f) << "bend " << c.bend << " weight " << w + 1;
    }
  }
}

TEST(PlayerBodyMidRig, RunsAreRepeatableAndLeaveUnnamedOutputsAlone)
{
  MidBody a;
  Math_RotationFromAngles(&a.pose[9], Math_DegreesToAngle(12.0f), Math_DegreesToAngle(-20.0f), 0);
  Math_RotationFromAngles(&a.pose[13], Math_DegreesToAngle(70.0f), 0, 0);
  a.Target(40.0f, 120.0f, 90.0f);
  a.control[16] = 0.5f;
  a.control[18] = 1.0f;
  a.control[19] = 1.0f;
  MidBody b = a;
  a.Run();
  b.Run();
  EXPECT_EQ(std::memcmp(a.bones, b.bones, sizeof a.bones), 0);
  EXPECT_EQ(std::memcmp(a.weights, b.weights, sizeof a.weights), 0);
  const MATRIX4 id = Identity();
  for (uint32_t unnamed : {2u, 3u, 8u, 11u, 12u, 14u, 15u, 20u, 23u, 24u, 27u, 28u, 32u, 109u, 115u})
    EXPECT_EQ(std::memcmp(&a.bones[unnamed], &id, sizeof id), 0) << "bone " << unnamed;
  EXPECT_EQ(a.weights[30], -7.0f);
  for (uint32_t b2 = 0; b2 < 122; ++b2)
    for (int k = 0; k < 16; ++k) ASSERT_TRUE(std::isfinite((&a.bones[b2].m[0][0])[k])) << "bone " << b2;
}

TEST(PlayerBodyMidRig, CompiledDataIsItsDescriptionSizedForItsModel)
{
  RIG_COMPILER c("player body mid");
  RigDescribe_PlayerBodyMid(&c);
  const RIG_DATA fresh = c.Data();
  const RIG_DATA* built = Rigs_PlayerBodyMid()->data;
  ASSERT_EQ(fresh.nodeCount, built->nodeCount);
  EXPECT_EQ(std::memcmp(fresh.nodes, built->nodes, sizeof(RIG_NODE) * fresh.nodeCount), 0);
  EXPECT_EQ(built->boneCount, uint32_t(RIG_PLAYER_BODY_BONES));
  EXPECT_EQ(built->weightCount, uint32_t(RIG_PLAYER_BODY_WEIGHTS));
  EXPECT_LE(built->tempFloats, uint32_t(RIG_TEMP_FLOATS_MAX));
  // A model one bone or one weight short refuses it.
  for (const RIG_LIMITS& l : {RIG_LIMITS{RIG_PLAYER_BODY_BONES - 1, RIG_PLAYER_BODY_WEIGHTS, 0},
                              RIG_LIMITS{RIG_PLAYER_BODY_BONES, RIG_PLAYER_BODY_WEIGHTS - 1, 0}})
    EXPECT_EQ(RigEval_Check(built, &l, nullptr, 0), 0);
  const RIG_LIMITS fits{RIG_PLAYER_BODY_BONES, RIG_PLAYER_BODY_WEIGHTS, 0};
  EXPECT_EQ(RigEval_Check(built, &fits, nullptr, 0), 1);
}

TEST(PlayerBodyHighRig, BuildsTheMediumBodysGroupsUnderItsOwnBones)
{
  MidBody mid;
  Math_RotationFromAngles(&mid.pose[9], Math_DegreesToAngle(10.0f), Math_DegreesToAngle(-15.0f), 0);
  Math_RotationFromAngles(&mid.pose[12], 0, 0, Math_DegreesToAngle(100.0f));
  Math_RotationFromAngles(&mid.pose[13], Math_DegreesToAngle(105.0f), 0, 0);
  Math_RotationFromAngles(&mid.pose[19], Math_DegreesToAngle(55.0f), 0, 0);
  Math_RotationFromAngles(&mid.pose[6], 0, Math_DegreesToAngle(40.0f), 0);
  Math_RotationFromAngles(&mid.pose[3], Math_DegreesToAngle(-70.0f), 0, 0);
  mid.Target(80.0f, 150.0f, 120.0f);
  mid.control[16] = 0.7f;
  mid.control[17] = 1.0f;
  mid.control[18] = 0.3f;
  MidBody high = mid;
  const float sentinel = 555.0f;
  for (MATRIX4& m : high.bones) m.m[0][0] = sentinel;
  mid.Run();
  RigEval_PlayerBodyHigh(high.pose, high.control, high.bones, high.weights, 0);
  EXPECT_EQ(std::memcmp(mid.weights, high.weights, sizeof mid.weights), 0) << "the same thirty weights";
  // Medium bone -> high bone for every bone of the same role.
  std::vector<std::pair<uint32_t, uint32_t>> same = {{0, 0},   {25, 25}, {26, 26}, {29, 29}, {30, 30}, {31, 31},
                                                     {33, 33}, {34, 34}, {35, 35}, {36, 36}, {107, 104}, {78, 76},
                                                     {47, 47}, {49, 48}};
  for (uint32_t k = 0; k < 26; ++k) same.push_back({81 + k, 78 + k});  // arm +x from the upper arm to the fingers
  for (uint32_t k = 0; k < 26; ++k) same.push_back({52 + k, 50 + k});  // arm -x
  for (uint32_t k = 0; k < 6; ++k) same.push_back({116 + k, 112 + k});
  const uint32_t upperMid[10] = {45, 39, 37, 43, 41, 46, 40, 38, 44, 42};
  for (uint32_t k = 0; k < 10; ++k) same.push_back({upperMid[k], 37 + 2 * (k % 5) + k / 5});
  for (uint32_t b : {1u, 4u, 5u, 6u, 7u, 9u, 10u, 13u, 16u, 17u, 18u, 19u, 21u, 22u}) same.push_back({b, b});
  for (const auto& [m, h] : same)
    EXPECT_EQ(std::memcmp(&mid.bones[m], &high.bones[h], sizeof(MATRIX4)), 0) << "medium " << m << ", high " << h;
  // It writes 108 bones: all of 0 to 121 but these.
  const std::vector<uint32_t> unwritten = {8, 11, 20, 23, 27, 28, 32, 49, 77, 105, 106, 107, 118, 119};
  for (uint32_t b = 0; b < 122; ++b) {
    const bool skipped = std::find(unwritten.begin(), unwritten.end(), b) != unwritten.end();
    EXPECT_EQ(high.bones[b].m[0][0] == sentinel, skipped) << "bone " << b;
  }
  // The thigh twist frames the medium body keeps to itself are the high body's 2, 3 and 14, 15.
  for (uint32_t b : {2u, 3u, 14u, 15u, 12u, 24u, 108u, 111u, 120u, 121u})
    for (int k = 0; k < 16; ++k) EXPECT_TRUE(std::isfinite((&high.bones[b].m[0][0])[k])) << "bone " << b;
}

}  // namespace

namespace {

// The referee's 104 outputs of his 122-bone skeleton.
std::vector<uint32_t> RefereeOutputs()
{
  std::vector<uint32_t> out = {0, 1, 5, 6, 7, 9, 10, 12, 13, 17, 18, 19, 21, 22, 24, 25, 26, 82};
  for (uint32_t b = 30; b <= 52; ++b) out.push_back(b);
  for (uint32_t b = 54; b <= 80; ++b) out.push_back(b);
  for (uint32_t b = 84; b <= 113; ++b) out.push_back(b);
  for (uint32_t b = 116; b <= 121; ++b) out.push_back(b);
  return out;
}

struct Referee {
  alignas(16) MATRIX4 pose[RIG_SOURCE_JOINTS];
  alignas(16) MATRIX4 bones[122];
  float weights[5];
  Referee()
  {
    for (MATRIX4& m : pose) m = Identity();
    std::memset(bones, 0x7F, sizeof bones);
    for (float& w : weights) w = -7.0f;
  }
  void Run() { RigEval_Referee(pose, nullptr, bones, weights, 0); }
};

}  // namespace

TEST(RefereeRig, WritesItsHundredAndFourJointsAndFourWeightsAndNothingElse)
{
  const std::vector<uint32_t> outputs = RefereeOutputs();
  ASSERT_EQ(outputs.size(), 104u);
  EXPECT_EQ(Rigs_Referee()->data->boneCount, 122u);
  EXPECT_EQ(Rigs_Referee()->data->weightCount, 4u);
  EXPECT_EQ(Rigs_Referee()->data->controlFloats, 0u) << "no control block";
  Referee r;
  Math_RotationFromAngles(&r.pose[9], Math_DegreesToAngle(8.0f), Math_DegreesToAngle(-12.0f), 0);
  Math_RotationFromAngles(&r.pose[13], Math_DegreesToAngle(60.0f), 0, 0);
  Math_RotationFromAngles(&r.pose[3], Math_DegreesToAngle(-40.0f), Math_DegreesToAngle(15.0f), 0);
  r.Run();
  MATRIX4 untouched;
  std::memset(&untouched, 0x7F, sizeof untouched);
  for (uint32_t b = 0; b < 122; ++b) {
    const bool named = std::find(outputs.begin(), outputs.end(), b) != outputs.end();
    EXPECT_EQ(std::memcmp(&r.bones[b], &untouched, sizeof untouched) != 0, named) << "bone " << b;
    for (int k = 0; k < 16 && named; ++k) ASSERT_TRUE(std::isfinite((&r.bones[b].m[0][0])[k])) << "bone " << b;
  }
  for (int w = 0; w < 4; ++w) EXPECT_TRUE(std::isfinite(r.weights[w])) << "weight " << w;
  EXPECT_EQ(r.weights[4], -7.0f);
  // The spine follows the animation: the spine base is joint 9 under the root, the chest joint 15
  // 39.188 above it along its own axes.
  EXPECT_NEAR(Distance(r.bones[26], r.bones[25]), 39.2367f, 1e-3f);
}

// Lifting an arm to its top raises its lift weight to 1 and fades its swing weight to 0; an arm
// whose upper arm keeps its reader's rest turn swings nothing, though the collar lifts it.
TEST(RefereeRig, ALiftedArmRaisesItsLiftAndAnUnturnedUpperArmSwingsNothing)
{
  struct CASE {
    uint32_t shoulder, upper, elbow, swing, lift;
  };
  for (const CASE& c : {CASE{12, 82, 87, 0, 2}, CASE{18, 54, 59, 1, 3}}) {
    bool lifted = false;
    for (float sign : {1.0f, -1.0f}) {
      Referee r;
      Math_RotationFromAngles(&r.pose[c.shoulder], 0, 0, Math_DegreesToAngle(sign * 117.7f));
      r.Run();
      if (r.bones[c.elbow].m[3][1] - r.bones[c.upper].m[3][1] < 25.0f) continue;
      lifted = true;
      EXPECT_NEAR(r.weights[c.lift], 1.0f, 1e-5f) << "lift weight " << c.lift;
      EXPECT_NEAR(r.weights[c.swing], 0.0f, 1e-5f) << "swing weight " << c.swing;
    }
    EXPECT_TRUE(lifted) << "a turn of the shoulder " << c.shoulder << " lifts the elbow";
  }
  Referee rest, collar;
  Math_RotationFromAngles(&collar.pose[10], 0, 0, Math_DegreesToAngle(50.0f));
  Math_RotationFromAngles(&collar.pose[16], 0, 0, Math_DegreesToAngle(-50.0f));
  rest.Run();
  collar.Run();
  for (int w = 0; w < 4; ++w) EXPECT_EQ(rest.weights[w], 0.0f) << "the bind pose: weight " << w;
  EXPECT_EQ(collar.weights[0], 0.0f);
  EXPECT_EQ(collar.weights[1], 0.0f);
}
