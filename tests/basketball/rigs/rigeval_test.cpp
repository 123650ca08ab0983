/*
 * Runs small hand-built node lists through the rig evaluator and compares the floats it leaves
 * with worked values. Most tests fill a Bench with constants, controls and nodes, call Run, which
 * checks the rig before evaluating it, and read the user block, weights or bones. The refusal test
 * only calls RigEval_Check, one bad node at a time, and looks for a word in its message. The bind
 * test goes through a holder instead, where the model's skeleton decides whether the rig fits.
 */
#include "basketball/code/rigs/rigeval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/vecmat.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"

namespace {

// Operand indices count floats, not matrices or vectors: T(16) is the second matrix of the working
// set and C(4) the second vector of the constants.
constexpr RIG_OPERAND T(uint32_t i) { return RigOperand(RIG_TEMP, i); }
constexpr RIG_OPERAND C(uint32_t i) { return RigOperand(RIG_CONST, i); }

// Arguments and parameters left out stay zero, and the check reports a zero operand as missing
// where the op needs it. Callers keep both lists within the node's arrays.
RIG_NODE Node(RIG_OP op, RIG_OPERAND r, std::initializer_list<RIG_OPERAND> args, std::initializer_list<float> params = {},
              uint16_t mode = 0)
{
  RIG_NODE n{};
  n.op = op;
  n.mode = mode;
  n.result = r;
  uint32_t i = 0;
  for (RIG_OPERAND a : args) n.args[i++] = a;
  i = 0;
  for (float p : params) n.params[i++] = p;
  return n;
}

// A rig of a few nodes run on its own: the results are read back from the user block.
struct Bench {
  std::vector<RIG_NODE> nodes;
  std::vector<float> constants;
  RIG_DATA data{};
  alignas(16) MATRIX4 pose[RIG_SOURCE_JOINTS];
  alignas(16) MATRIX4 bones[4];
  float weights[4] = {};
  alignas(16) float user[RIG_USER_FLOATS_MAX] = {};
  alignas(16) float control[16] = {};
  Bench()
  {
    for (MATRIX4& m : pose) m = Identity();
    for (MATRIX4& m : bones) m = Identity();
  }
  static MATRIX4 Identity()
  {
    MATRIX4 m{};
    for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    return m;
  }
  // Points the rig at the vectors' storage as it stands now, so call it after the last push_back:
  // a later one may reallocate and leave the node or constant pointer dangling. Run calls it
  // afresh for that reason.
  const RIG_DATA* Data()
  {
    data.name = "bench";
    data.nodes = nodes.data();
    data.nodeCount = uint32_t(nodes.size());
    data.constants = constants.data();
    data.constantCount = uint32_t(constants.size());
    data.tempFloats = 64;
    data.controlFloats = 16;
    data.userFloats = RIG_USER_FLOATS_MAX;
    data.boneCount = 4;
    data.weightCount = 4;
    return &data;
  }
  // The limits match the four bones and four weights of the bench, with no model pool. A failed
  // ASSERT_EQ leaves Run but not the test, so after a refusal the caller's expectations still run,
  // on arrays the rig did not touch.
  void Run()
  {
    const RIG_DATA* d = Data();
    RIG_LIMITS limits{4, 4, 0};
    char message[200] = "";
    ASSERT_EQ(RigEval_Check(d, &limits, message, sizeof message), 1) << message;
    RigEval_Run(d, pose, control, nullptr, bones, weights, reinterpret_cast<uintptr_t>(user));
  }
  RIG_OPERAND U(uint32_t i) const { return RigOperand(RIG_USER, i); }
};

TEST(RigEngine, SplitBlendModes)
{
  struct Case {
    uint16_t mode;
    float x, m;
    float want[4];
  };
  // In mode 0 a pair holds x * |m| and |m|: 0.5 * 0.8 = 0.4 beside 0.8. The sign of m picks the
  // pair, weights 0 and 1 for positive, 2 and 3 for negative. At x 0, where that product would be
  // 0, modes 1 and 2 still give both weights of the pair 0.75 and 0.5.
  const Case cases[] = {
      {0, 0.5f, 0.8f, {0.4f, 0.8f, 0.0f, 0.0f}},
      {0, 0.5f, -0.8f, {0.0f, 0.0f, 0.4f, 0.8f}},
      {1, 0.0f, 1.0f, {0.75f, 0.75f, 0.0f, 0.0f}},
      {2, 0.0f, 1.0f, {0.5f, 0.5f, 0.0f, 0.0f}},
      {7, 0.5f, 0.8f, {0.4f, 0.8f, 0.0f, 0.0f}},  // unknown modes behave as mode 0
  };
  for (const Case& c : cases) {
    Bench b;
    b.control[0] = c.x;
    b.control[1] = c.m;
    b.nodes.push_back(Node(RIGOP_SPLIT_BLEND, b.U(0), {RigOperand(RIG_CONTROL, 0), RigOperand(RIG_CONTROL, 1)}, {}, c.mode));
    b.Run();
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(b.user[i], c.want[i]) << "mode " << c.mode << " m " << c.m << " weight " << i;
  }
}

TEST(RigEngine, ScalarFunctionFamily)
{
  struct Case {
    RIG_OP op;
    float x;
    std::initializer_list<float> params;
    float want;
  };
  const float nan = std::nanf("");
  // REMAP takes output low, output high, input low, input high: 25.5 over 20 to 31 is halfway, so
  // 0.5. OFFSET_SCALE takes base, gain, input low, input high: 5 with {1, 2, 0, 3} is first held
  // at 3, then 3 * 2 + 1 = 7.
  const Case cases[] = {
      {RIGOP_REMAP, 0.5f, {10, 20, 0, 1}, 15.0f},
      {RIGOP_REMAP, -1.0f, {10, 20, 0, 1}, 10.0f},
      {RIGOP_REMAP, 2.0f, {10, 20, 0, 1}, 20.0f},
      {RIGOP_REMAP, 0.0f, {10, 20, 0, 1}, 10.0f},
      {RIGOP_OFFSET_SCALE, 5.0f, {1, 2, 0, 3}, 7.0f},
      {RIGOP_OFFSET_SCALE, -4.0f, {1, 2, 0, 3}, 1.0f},
      {RIGOP_CLAMP, -2.0f, {-1, 1}, -1.0f},
      {RIGOP_CLAMP, 3.0f, {-1, 1}, 1.0f},
      {RIGOP_CLAMP, 0.25f, {-1, 1}, 0.25f},
      {RIGOP_MUL_ADD, 3.0f, {2, 1}, 7.0f},
      {RIGOP_CLAMP, 5.0f, {0, 1}, 1.0f},
      {RIGOP_CLAMP, -1.0f, {0, 1}, 0.0f},
      {RIGOP_CLAMP, 0.5f, {2, 1}, 1.0f},   // bounds crossed: the upper one wins
      {RIGOP_CLAMP, -5.0f, {2, 1}, 1.0f},
      {RIGOP_REMAP, 19.0f, {0, 1, 20, 31}, 0.0f},
      {RIGOP_REMAP, 25.5f, {0, 1, 20, 31}, 0.5f},
      {RIGOP_REMAP, 32.0f, {0, 1, 20, 31}, 1.0f},
      {RIGOP_REMAP, 20.0f, {3, 7, 20, 20}, 7.0f},  // a range of no width is a step, not 0 / 0
      {RIGOP_OFFSET_SCALE, 45.0f, {0, 0.090909f, 20, 31}, 0.999999f},
      {RIGOP_OFFSET_SCALE, 25.5f, {0, 0.090909f, 20, 31}, 0.4999995f},
      // The raised-arm pole's turn: 0 below an elbow height of 12.858, 89.0 degrees from 45 up.
      {RIGOP_OFFSET_SCALE, 10.0f, {0, 2.768963f, 12.858f, 45}, 0.0f},
      {RIGOP_OFFSET_SCALE, 45.0f, {0, 2.768963f, 12.858f, 45}, 89.0f},
      {RIGOP_OFFSET_SCALE, 60.0f, {0, 2.768963f, 12.858f, 45}, 89.0f},
  };
  for (const Case& c : cases) {
    Bench b;
    b.control[0] = c.x;
    b.nodes.push_back(Node(c.op, b.U(0), {RigOperand(RIG_CONTROL, 0)}, c.params));
    b.Run();
    EXPECT_FLOAT_EQ(b.user[0], c.want) << "kind " << c.op << " at " << c.x;
    // The same shaping with its bounds and gains read from operands (a model pool's floats).
    const RIG_OP by = c.op == RIGOP_CLAMP ? RIGOP_CLAMP_BY : c.op == RIGOP_REMAP ? RIGOP_REMAP_BY
                      : c.op == RIGOP_OFFSET_SCALE ? RIGOP_OFFSET_SCALE_BY : RIGOP_COUNT;
    // RIGOP_COUNT stands for "no operand form" here, which leaves MUL_ADD tested with fixed
    // parameters only.
    if (by == RIGOP_COUNT) continue;
    Bench o;
    o.control[0] = c.x;
    std::vector<RIG_OPERAND> args = {RigOperand(RIG_CONTROL, 0)};
    uint32_t k = 1;
    for (float p : c.params) {
      o.control[k] = p;
      args.push_back(RigOperand(RIG_CONTROL, k++));
    }
    RIG_NODE n = Node(by, o.U(0), {});
    for (size_t i = 0; i < args.size(); ++i) n.args[i] = args[i];
    o.nodes.push_back(n);
    o.Run();
    EXPECT_FLOAT_EQ(o.user[0], c.want) << "kind " << by << " at " << c.x;
  }
  // A NaN passes a clamp unchanged.
  Bench b;
  b.control[0] = nan;
  b.nodes.push_back(Node(RIGOP_CLAMP, b.U(0), {RigOperand(RIG_CONTROL, 0)}, {0, 1}));
  b.Run();
  EXPECT_TRUE(std::isnan(b.user[0]));
  uint32_t word = 9;
  // Starts from 9 so that the 0 read afterwards can only come from the reset.
  Rig_ResetState(&word);
  EXPECT_EQ(word, 0u);
}

TEST(RigEngine, BezierClampsItsParameter)
{
  for (float t : {-1.0f, 2.0f}) {
    Bench b;
    b.constants = {1, 2, 3, 1, 4, 4, 4, 1, 5, 5, 5, 1, 7, 8, 9, 1, t};
    b.nodes.push_back(Node(RIGOP_BEZIER, b.U(0), {C(0), C(4), C(8), C(12), C(16)}));
    b.Run();
    // Held at 0 or 1, the parameter gives the first or last control point exactly. A cubic run on
    // to t = -1 would give x = 8 - 48 + 30 - 7 = -17 instead of 1.
    const float* want = t < 0 ? &b.constants[0] : &b.constants[12];
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(b.user[i], want[i]) << "t " << t;
    EXPECT_EQ(b.user[3], 1.0f);
  }
}

TEST(RigEngine, AxisAnglesInvertTheEulerRotation)
{
  // The middle angle is 0 in each row, so this shows nothing about separating three non-zero
  // angles. The -120 matters: an angle taken from its sine alone would come back as -60.
  const float deg[][3] = {{30.0f, 0.0f, -50.0f}, {-120.0f, 0.0f, 75.0f}, {10.0f, 0.0f, 0.0f}};
  for (const auto& d : deg) {
    Bench b;
    b.constants = {d[0], d[1], d[2]};
    // The parameters {1, 1, 1} are gains on the angles, which are in degrees; the axis nodes
    // answer in radians, hence k below.
    b.nodes.push_back(Node(RIGOP_ROTATION_EULER, T(0), {C(0), C(1), C(2)}, {1, 1, 1}));
    b.nodes.push_back(Node(RIGOP_AXIS_ANGLE_X, b.U(0), {T(0)}));
    b.nodes.push_back(Node(RIGOP_AXIS_ANGLE_Y, b.U(1), {T(0)}));
    b.nodes.push_back(Node(RIGOP_AXIS_ANGLE_Z, b.U(2), {T(0)}));
    b.Run();
    const float k = 3.14159265f / 180.0f;
    EXPECT_NEAR(b.user[0], d[0] * k, 1e-3f) << d[0];
    EXPECT_NEAR(b.user[1], 0.0f, 1e-3f);
    EXPECT_NEAR(b.user[2], d[2] * k, 1e-3f) << d[2];
  }
}

TEST(RigEngine, DistanceIgnoresW)
{
  // The xyz difference is 3, 4, 0, so the length is 5; counting the 9 between the w values would
  // give about 10.3.
  const VECTOR4 p = {1, 2, 3, 7}, q = {4, 6, 3, -2};
  EXPECT_FLOAT_EQ(Rig_Distance(&p, &q), 5.0f);
}

TEST(RigEngine, PoseSectorBlendSpansTheWrap)
{
  struct Case {
    float theta;
    float want[4];
  };
  // The last sample, 359.99, lies at -0.01 once a turn is taken off. An angle of 10 is therefore
  // between it and 90: t10 = 10.01 / 90.01, about 0.11, goes to weight 0 and the remaining 0.89 to
  // weight 3.
  const float lo = -0.01f, hi = 90.0f, t10 = (10.0f - lo) / (hi - lo);
  const Case cases[] = {{135.0f, {0.5f, 0.5f, 0.0f, 0.0f}}, {10.0f, {t10, 0.0f, 0.0f, 1.0f - t10}}};
  for (const Case& c : cases) {
    Bench b;
    // Row 1 of the joint at the swing angle: theta = 180 - atan2(z, -x) in degrees.
    const float a = (180.0f - c.theta) * 3.14159265f / 180.0f;
    // With x = -cos(a) and z = sin(a) the atan2 gives back a, for example 45 degrees for theta
    // 135.
    b.pose[1].m[1][0] = -std::cos(a);
    b.pose[1].m[1][1] = 0.0f;
    b.pose[1].m[1][2] = std::sin(a);
    b.constants = {90.0f, 180.0f, 270.0f, 359.99f, 1, 1, 1, 1};
    // The mode is the sample count, 4. The last argument is a place to write, not to read: the
    // angle arrives in user float 8, with a second value in float 9.
    b.nodes.push_back(Node(RIGOP_POSE_SECTOR, RigOperand(RIG_WEIGHT, 0),
                           {RigOperand(RIG_SOURCE, 0), RigOperand(RIG_SOURCE, 16), C(0), C(4), b.U(8)}, {}, 4));
    b.Run();
    EXPECT_NEAR(b.user[8], c.theta, 0.05f);
    EXPECT_NEAR(b.user[9], 1.0f, 1e-4f);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(b.weights[i], c.want[i], 2e-3f) << "theta " << c.theta << " weight " << i;
  }
}

TEST(RigEngine, AimArrangesAxesAndZeroDirectionGivesZeroRows)
{
  Bench b;
  // The aim has length 2, so the unit row expected below also shows that the direction is
  // normalised. C(8) is the zero direction.
  b.constants = {0, 0, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0};
  b.nodes.push_back(Node(RIGOP_AIM_Y, b.U(0), {C(0), C(4)}));
  b.nodes.push_back(Node(RIGOP_AIM_AXES, b.U(16), {C(0), C(4)}, {}, 14));
  b.nodes.push_back(Node(RIGOP_AIM_Y, b.U(32), {C(8), C(4)}));
  b.Run();
  const float* y = b.user;
  const float* arranged = b.user + 16;
  // Aim z, up y: side = z x y = -x, third = side x aim = y.
  const float side[3] = {-1, 0, 0}, aim[3] = {0, 0, 1}, third[3] = {0, 1, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(y[0 + i], side[i]);
    EXPECT_FLOAT_EQ(y[4 + i], aim[i]);
    EXPECT_FLOAT_EQ(y[8 + i], third[i]);
    EXPECT_FLOAT_EQ(arranged[8 + i], -side[i]) << "flags 14: the negated side in row 2";
    EXPECT_FLOAT_EQ(arranged[4 + i], aim[i]);
    EXPECT_FLOAT_EQ(arranged[0 + i], third[i]);
  }
  // Dividing by the zero length would leave NaNs, which fail these comparisons; only the corner
  // element, float 47, is 1.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(b.user[32 + i], 0.0f) << "zero direction, float " << i;
  EXPECT_EQ(b.user[47], 1.0f);
}

TEST(RigEngine, TwoRunsAreBitIdentical)
{
  Bench b;
  b.constants = {35.0f, -15.0f, 0.0f, 0.3f, 0.1f, 0.2f, 1.0f};
  b.control[0] = 0.37f;
  b.control[1] = -0.61f;
  b.pose[3] = Bench::Identity();
  b.pose[3].m[3][0] = 0.25f;
  b.nodes.push_back(Node(RIGOP_ROTATION_EULER, T(0), {RigOperand(RIG_CONTROL, 0), RigOperand(RIG_CONTROL, 1)}, {35, -15, 0}));
  b.nodes.push_back(Node(RIGOP_MAT_MULTIPLY, T(16), {T(0), RigOperand(RIG_SOURCE, 48)}));
  b.nodes.push_back(Node(RIGOP_MAT_INVERT_RIGID, T(32), {T(16)}));
  b.nodes.push_back(Node(RIGOP_MAT_MULTIPLY, RigOperand(RIG_BONE, 16), {T(32), T(0)}));
  b.nodes.push_back(Node(RIGOP_SET_ROW3, RigOperand(RIG_BONE, 16), {C(3)}));
  // Float 60 is row 3 of joint 3 (3 * 16 + 12), its translation (0.25, 0, 0). The weight is the
  // distance from there to (0.3, 0.1, 0.2), about 0.229.
  b.nodes.push_back(Node(RIGOP_DISTANCE, RigOperand(RIG_WEIGHT, 1), {RigOperand(RIG_SOURCE, 60), C(3)}));
  b.Run();
  MATRIX4 first[4];
  std::memcpy(first, b.bones, sizeof first);
  const float w = b.weights[1];
  // Nothing is reset in between, so the second run starts on the first one's bones and weights and
  // must not depend on them. Comparing bytes also tells 0 from -0.
  b.Run();
  EXPECT_EQ(std::memcmp(first, b.bones, sizeof first), 0);
  EXPECT_EQ(std::memcmp(&w, &b.weights[1], 4), 0);
}

TEST(RigEngine, CheckRefusesOperandsOutsideTheirArrays)
{
  struct Case {
    const char* what;
    RIG_NODE node;
    const char* message;
  };
  // An operand must fit over its whole width, not just at its first float. A matrix at bone float
  // 49 ends at 65 where four bones hold 64, a split blend at weight 1 needs weights 1 to 4 where
  // only 0 to 3 exist, and a vector at constant 2 needs 2 to 5 of four.
  const Case cases[] = {
      {"source joint past 23", Node(RIGOP_COPY_MATRIX, T(0), {RigOperand(RIG_SOURCE, 16 * 23)}), "source joint"},
      {"bone past the skeleton", Node(RIGOP_COPY_MATRIX, RigOperand(RIG_BONE, 16 * 3 + 1), {T(0)}), "bone"},
      {"weight past the channels", Node(RIGOP_SPLIT_BLEND, RigOperand(RIG_WEIGHT, 1), {T(0), T(1)}), "channel weight"},
      {"constant past the table", Node(RIGOP_COPY_VECTOR, T(0), {C(2)}), "constant"},
      {"temporary past the working set", Node(RIGOP_COPY_MATRIX, T(60), {T(0)}), "temporary"},
      {"control past the block", Node(RIGOP_COPY_SCALAR, T(0), {RigOperand(RIG_CONTROL, 16)}), "control"},
      {"model pool on a plain model", Node(RIGOP_COPY_SCALAR, T(0), {RigOperand(RIG_MODEL, 0)}), "model pool"},
      {"write to the source", Node(RIGOP_COPY_SCALAR, RigOperand(RIG_SOURCE, 0), {T(0)}), "read-only"},
      {"write to a constant", Node(RIGOP_COPY_SCALAR, C(0), {T(0)}), "read-only"},
      {"missing argument", Node(RIGOP_MAT_MULTIPLY, T(0), {T(16)}), "missing"},
      {"unknown operand kind", Node(RIGOP_COPY_SCALAR, T(0), {(12u << 24)}), "unknown operand"},
      {"pose reader without samples", Node(RIGOP_POSE_SECTOR, RigOperand(RIG_WEIGHT, 0), {T(0), T(16), C(0), C(0), T(40)}, {}, 0), "samples"},
      {"index wrapping the limit", Node(RIGOP_COPY_MATRIX, T(0xFFFFF0u), {T(0)}), "temporary"},
      {"an absent angle with an index", Node(RIGOP_ROTATION_EULER, T(0), {RigOperand(RIG_NONE, 0x100000u)}), "missing"},
      {"an absent scale with an index", Node(RIGOP_MAT_SCALE, T(0), {T(16), RigOperand(RIG_NONE, 64)}), "missing"},
      {"a clamp without its upper bound", Node(RIGOP_CLAMP_BY, T(0), {T(1), T(2)}), "missing"},
      {"a shaping bound past the pool", Node(RIGOP_OFFSET_SCALE_BY, T(0), {T(1), T(2), T(3), T(4), RigOperand(RIG_MODEL, 9)}),
       "model pool"},
  };
  for (const Case& c : cases) {
    Bench b;
    b.constants = {1, 2, 3, 4};
    b.nodes.push_back(c.node);
    const RIG_DATA* d = b.Data();
    RIG_LIMITS limits{4, 4, 0};
    char message[200] = "";
    EXPECT_EQ(RigEval_Check(d, &limits, message, sizeof message), 0) << c.what;
    // Matching the message as well makes a case fail when its node is refused for a different
    // reason.
    EXPECT_NE(std::strstr(message, c.message), nullptr) << c.what << ": " << message;
  }
  Bench b;
  RIG_NODE bad{};
  bad.op = RIGOP_COUNT;
  b.nodes.push_back(bad);
  RIG_LIMITS limits{4, 4, 0};
  char message[200] = "";
  EXPECT_EQ(RigEval_Check(b.Data(), &limits, message, sizeof message), 0);
  // The rig's own counts are checked against the model too.
  Bench big;
  // This bench has no nodes, so what is refused is the declared count of four bones against a
  // limit of three.
  RIG_LIMITS small{3, 4, 0};
  EXPECT_EQ(RigEval_Check(big.Data(), &small, message, sizeof message), 0);
  EXPECT_NE(std::strstr(message, "bones"), nullptr) << message;
}

void CopyRootEvaluator(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights, uintptr_t user);
RIG_NODE g_rootNodes[] = {Node(RIGOP_COPY_MATRIX, RigOperand(RIG_BONE, 0), {RigOperand(RIG_SOURCE, 0)})};
// Declares two bones although its one node writes only bone 0; the declared count is what the bind
// test sets against the skeleton.
RIG_DATA g_root = {"root", g_rootNodes, 1, nullptr, 0, 0, 0, 0, 0, 2, 0};
void CopyRootEvaluator(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights, uintptr_t user)
{
  RigEval_Run(&g_root, pose, control, nullptr, bones, weights, user);
}

TEST(RigEngine, BindRefusesARigTheModelCannotHold)
{
  SKELETON skeleton{};
  SCENE_NODE node{};
  MODEL_INSTANCE model{};
  alignas(16) MATRIX4 bones[2];
  node.mesh = &skeleton;
  node.boneMatrices = bones;
  model.nodeCount = 1;
  model.nodes = &node;
  const RIG_PROGRAM program{&g_root, CopyRootEvaluator, nullptr};
  NEW_MATHNODE_COMPUTER_GENSRC h;

  skeleton.boneCount = 1;  // the rig writes two bones
  EXPECT_EQ(RigEval_Bind(&h, &model, &program), 0);
  EXPECT_EQ(h.model, nullptr) << "a refused rig leaves the holder unbound";

  skeleton.boneCount = 2;
  // Asserted, not expected, because the steps below run the holder and need it bound.
  ASSERT_EQ(RigEval_Bind(&h, &model, &program), 1);
  MATRIX4 pose[RIG_SOURCE_JOINTS] = {};
  pose[0] = Bench::Identity();
  pose[0].m[3][0] = 5.0f;
  h.Arm(pose, 2.0f, nullptr, 0);
  h.Run();
  // The 2.0 given to Arm shows in the translation, 5 to 10, and in the diagonal, 1 to 2.
  EXPECT_FLOAT_EQ(bones[0].m[3][0], 10.0f);
  EXPECT_FLOAT_EQ(bones[0].m[0][0], 2.0f);
}

}  // namespace
