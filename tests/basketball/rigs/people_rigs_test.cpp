// The arena people's rigs on chosen poses: the announcer body's elbow ramps and its twist shares,
// the street announcer body's quarter twists with their wrap past 200 degrees, the street face's
// channel weights, and the coach body computing what the announcer body computes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "basketball/code/rigs/rigs.h"
#include "core/maths.h"

namespace {

constexpr float kPi = 3.14159265f;

struct RIG_RUN {
  alignas(16) MATRIX4 pose[RIG_SOURCE_JOINTS];
  alignas(16) float control[RIG_CONTROL_FLOATS_MAX] = {};
  alignas(16) MATRIX4 bones[128];
  float weights[16] = {};
  RIG_RUN()
  {
    for (MATRIX4& m : pose) {
      m = MATRIX4{};
      for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    }
    std::memset(bones, 0, sizeof bones);
  }
  // A turn about x (an elbow's bend) or about y (a twist along the segment) as the joint's local.
  void BendX(uint32_t joint, float degrees)
  {
    const float a = degrees * kPi / 180.0f;
    MATRIX4& m = pose[joint];
    m.m[1][1] = std::cos(a);
    m.m[1][2] = std::sin(a);
    m.m[2][1] = -std::sin(a);
    m.m[2][2] = std::cos(a);
  }
  void TwistY(uint32_t joint, float degrees)
  {
    const float a = degrees * kPi / 180.0f;
    MATRIX4& m = pose[joint];
    m.m[0][0] = std::cos(a);
    m.m[0][2] = -std::sin(a);
    m.m[2][0] = std::sin(a);
    m.m[2][2] = std::cos(a);
  }
  // The turn of bone `child` in bone `parent`'s frame.
  MATRIX4 Relative(uint32_t child, uint32_t parent) const
  {
    MATRIX4 inv, rel;
    alignas(16) MATRIX4 c = bones[child], p = bones[parent];
    Math_MatInvertRigid(&inv, &p);
    Math_MatMultiply(&rel, &c, &inv);
    return rel;
  }
};

// The turn the rigs build for `degrees` about the second axis.
MATRIX4 TurnY(float degrees)
{
  MATRIX4 m{};
  Math_RotationFromAngles(&m, 0, Math_DegreesToAngle(degrees), 0);
  return m;
}

void ExpectTurn(const MATRIX4& rel, float degrees, const char* what)
{
  const MATRIX4 want = TurnY(degrees);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(rel.m[r][c], want.m[r][c], 2e-3f) << what << " turns by " << degrees;
}

TEST(PeopleRigs, TheAnnouncerBodysElbowBendRampsGiveItsBendWeights)
{
  struct CASE {
    float bend, high, low;
  };
  for (const CASE& c : {CASE{105.0f, 0.5f, 0.5f}, CASE{60.0f, 0.0f, 0.571f}, CASE{130.0f, 1.0f, 0.0f}}) {
    RIG_RUN run;
    run.BendX(13, c.bend);  // one side's elbow
    run.BendX(19, c.bend);  // and the other's
    RigEval_AnnouncerBody(run.pose, run.control, run.bones, run.weights, 0);
    EXPECT_NEAR(run.weights[4], c.high, 1e-3f) << c.bend << " degrees";
    EXPECT_NEAR(run.weights[3], c.low, 1e-3f) << c.bend << " degrees";
    EXPECT_NEAR(run.weights[9], c.high, 1e-3f) << c.bend << " degrees, other side";
    EXPECT_NEAR(run.weights[8], c.low, 1e-3f) << c.bend << " degrees, other side";
  }
}

TEST(PeopleRigs, AnAnnouncerBodyTwistOf85OrMoreDrivesItsFourSharesInFull)
{
  struct CASE {
    float twist, sign;
  };
  for (const CASE& c : {CASE{85.0f, 1.0f}, CASE{120.0f, 1.0f}, CASE{-85.0f, -1.0f}, CASE{-150.0f, -1.0f}}) {
    RIG_RUN run;
    run.TwistY(14, c.twist);  // a hand
    run.TwistY(4, c.twist);   // an ankle
    RigEval_AnnouncerBody(run.pose, run.control, run.bones, run.weights, 0);
    ExpectTurn(run.Relative(6, 5), 15.0f * c.sign, "the upper-arm twist");
    ExpectTurn(run.Relative(9, 8), 50.0f * c.sign, "the forearm twist");
    ExpectTurn(run.Relative(63, 62), 60.0f * c.sign, "the thigh twist");
    ExpectTurn(run.Relative(66, 65), 7.0f * c.sign, "the foot twist");
  }
}

TEST(PeopleRigs, TheStreetAnnouncerBodyWrapsATwistOf240AndSharesItOverFourBones)
{
  struct CASE {
    float twist, share;
  };
  for (const CASE& c : {CASE{240.0f, -30.0f}, CASE{199.0f, 49.75f}, CASE{40.0f, 10.0f}}) {
    RIG_RUN run;
    run.TwistY(6, c.twist);  // a hip
    RigEval_StreetAnnouncerBody(run.pose, run.control, run.bones, run.weights, 0);
    ExpectTurn(run.Relative(2, 1), c.share, "the first thigh twist bone");
    for (uint32_t b = 3; b <= 5; ++b) ExpectTurn(run.Relative(b, b - 1), c.share, "a further thigh twist bone");
    const MATRIX4 spacing = run.Relative(3, 2);
    EXPECT_NEAR(spacing.m[3][1], 9.5f, 1e-3f) << "evenly spaced along the thigh";
  }
}

TEST(PeopleRigs, TheStreetFacesChannelWeightsComeFromControlsOneAndTwelve)
{
  struct CASE {
    float y1, y12;
    float w[6];
  };
  const CASE cases[] = {{0.0f, 0.0f, {0, 0, 0, 0, 0, 0}},
                        {2.5f, 0.0f, {0.4f, 0, 0, 0.4f, 0, 0}},
                        {0.5f, -0.5f, {0.2f, -0.5f, 0, 0.2f, -0.5f, 0}},
                        {0.0f, 0.75f, {0, 0, 0.75f, 0, 0, 0.75f}}};
  for (const CASE& c : cases) {
    RIG_RUN run;
    // Control c is the translation of the block's matrix c.
    run.control[16 * 1 + 13] = c.y1;
    run.control[16 * 12 + 13] = c.y12;
    RigEval_StreetAnnouncerFace(run.pose, run.control, run.bones, run.weights, 0);
    for (int32_t i = 0; i < 6; ++i) EXPECT_NEAR(run.weights[i], c.w[i], 1e-5f) << "weight " << i << " of y1 " << c.y1;
  }
}

TEST(PeopleRigs, TheCoachBodyComputesWhatTheAnnouncerBodyComputes)
{
  RIG_RUN a, b;
  for (uint32_t j = 0; j < RIG_SOURCE_JOINTS; ++j) {
    a.BendX(j, 7.0f * static_cast<float>(j) - 40.0f);
    a.pose[j].m[3][0] = static_cast<float>(j);
  }
  std::memcpy(b.pose, a.pose, sizeof a.pose);
  for (uint32_t f = 12; f < 18; ++f) a.control[f] = b.control[f] = 0.1f * static_cast<float>(f);
  RigEval_AnnouncerBody(a.pose, a.control, a.bones, a.weights, 0);
  RigEval_CoachBody(b.pose, b.control, b.bones, b.weights, 0);
  EXPECT_EQ(std::memcmp(a.bones, b.bones, sizeof a.bones), 0) << "bone for bone";
  EXPECT_EQ(std::memcmp(a.weights, b.weights, sizeof a.weights), 0);
  EXPECT_EQ(Rigs_CoachBody()->data, Rigs_AnnouncerBody()->data) << "one rig's data";
}

// Every bone of the coach's (and announcer's) 68-bone body is placed: none keeps what the array
// held before the run, so no skinned vertex is left at a stale matrix.
TEST(PeopleRigs, TheCoachBodyPlacesEveryBoneOfItsSkeleton)
{
  RIG_RUN run;
  for (uint32_t j = 0; j < RIG_SOURCE_JOINTS; ++j) run.BendX(j, 3.0f * static_cast<float>(j));
  std::memset(run.bones, 0x7F, sizeof run.bones);
  RigEval_CoachBody(run.pose, run.control, run.bones, run.weights, 0);
  MATRIX4 untouched;
  std::memset(&untouched, 0x7F, sizeof untouched);
  ASSERT_EQ(Rigs_CoachBody()->data->boneCount, 68u);
  for (uint32_t b = 0; b < 68; ++b) {
    EXPECT_NE(std::memcmp(&run.bones[b], &untouched, sizeof untouched), 0) << "bone " << b << " is never written";
    for (int k = 0; k < 16; ++k) ASSERT_TRUE(std::isfinite((&run.bones[b].m[0][0])[k])) << "bone " << b;
  }
}

// A model-form rig is refused when the bound model's pool is shorter than the floats it reads.
TEST(PeopleRigs, AModelFormRigIsRefusedByAModelWhosePoolIsShort)
{
  for (const RIG_PROGRAM* p : {Rigs_MopBoy(), Rigs_CoachHead()}) {
    RIG_LIMITS limits{p->data->boneCount, p->data->weightCount, p->data->modelFloats};
    char message[200];
    EXPECT_EQ(RigEval_Check(p->data, &limits, message, sizeof message), 1) << message;
    limits.modelFloats = p->data->modelFloats - 1;
    EXPECT_EQ(RigEval_Check(p->data, &limits, message, sizeof message), 0) << p->data->name;
    limits.modelFloats = 0;
    EXPECT_EQ(RigEval_Check(p->data, &limits, message, sizeof message), 0) << p->data->name << " without a pool";
  }
}

// The announcer head's six weights: 0 and 3 from c49 (0.4 at most), 1 and 4 the negative side of
// c225, 2 and 5 its positive side.
TEST(PeopleRigs, TheAnnouncerHeadsWeightsComeFromItsTwoChannels)
{
  struct CASE {
    float c49, c225;
    float w[6];
  };
  const CASE cases[] = {{0.0f, 0.0f, {0, 0, 0, 0, 0, 0}},         {2.0f, 0.0f, {0.4f, 0, 0, 0.4f, 0, 0}},
                        {-1.0f, 0.0f, {0, 0, 0, 0, 0, 0}},        {0.0f, -0.5f, {0, -0.5f, 0, 0, -0.5f, 0}},
                        {0.0f, 0.5f, {0, 0, 0.5f, 0, 0, 0.5f}},   {0.5f, -3.0f, {0.2f, -1.0f, 0, 0.2f, -1.0f, 0}}};
  for (const CASE& c : cases) {
    RIG_RUN run;
    run.control[49] = c.c49;
    run.control[225] = c.c225;
    RigEval_AnnouncerHead(run.pose, run.control, run.bones, run.weights, 0);
    for (int32_t i = 0; i < 6; ++i)
      EXPECT_NEAR(run.weights[i], c.w[i], 1e-6f) << "weight " << i << " at c49 " << c.c49 << ", c225 " << c.c225;
  }
}

TEST(PeopleRigs, TheAnnouncerHeadTurnsBothEyesByItsEyeChannel)
{
  RIG_RUN rest, turned;
  turned.control[176] = 1.0f;
  RigEval_AnnouncerHead(rest.pose, rest.control, rest.bones, rest.weights, 0);
  RigEval_AnnouncerHead(turned.pose, turned.control, turned.bones, turned.weights, 0);
  MATRIX4 want{};
  Math_RotationFromAngles(&want, Math_DegreesToAngle(35.0f), 0, 0);
  for (uint32_t eye : {16u, 41u}) {
    alignas(16) MATRIX4 a = turned.bones[eye], b = rest.bones[eye];
    MATRIX4 inv, rel;
    Math_MatInvertRigid(&inv, &b);
    Math_MatMultiply(&rel, &a, &inv);
    for (int r = 0; r < 4; ++r)
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(rel.m[r][k], want.m[r][k], 1e-4f) << "eye " << eye << " [" << r << "][" << k << "]";
  }
  // Nothing else of the face follows the eye channel.
  EXPECT_EQ(std::memcmp(&rest.bones[5], &turned.bones[5], sizeof(MATRIX4)), 0) << "the jaw";
  EXPECT_EQ(std::memcmp(rest.weights, turned.weights, sizeof rest.weights), 0);
}

TEST(PeopleRigs, TheRefereeRigReadsNoControlBlock)
{
  RIG_RUN none, filled;
  for (RIG_RUN* r : {&none, &filled}) {
    r->BendX(13, 70.0f);
    r->TwistY(2, 25.0f);
  }
  for (uint32_t i = 0; i < RIG_CONTROL_FLOATS_MAX; ++i) filled.control[i] = 0.37f * static_cast<float>(i % 11) - 1.5f;
  RigEval_Referee(none.pose, nullptr, none.bones, none.weights, 0);
  RigEval_Referee(filled.pose, filled.control, filled.bones, filled.weights, 0);
  EXPECT_EQ(std::memcmp(none.bones, filled.bones, sizeof none.bones), 0);
  EXPECT_EQ(std::memcmp(none.weights, filled.weights, sizeof none.weights), 0);
}

}  // namespace
