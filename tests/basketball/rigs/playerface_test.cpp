// The players' face rig, run over the head model's pool as the tools write it: the ten face
// outputs from the face controls, the look weights choosing between the rig's own points and the
// look target, and the pool's length as the bind checks it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "basketball/code/rigs/rigs.h"
#include "core/maths.h"
#include "gfx/model.h"
#include "tools/rig/playerface.h"

namespace {

const std::vector<float>& Pool()
{
  static const std::vector<float> pool = RigPool_PlayerFace();
  return pool;
}

const float* PoolOf(MODEL_INSTANCE*, uint32_t* count)
{
  *count = static_cast<uint32_t>(Pool().size());
  return Pool().data();
}

struct FACE_RUN {
  alignas(16) MATRIX4 pose[RIG_SOURCE_JOINTS];
  alignas(16) float control[RIG_CONTROL_FLOATS_MAX] = {};
  alignas(16) MATRIX4 bones[RIG_PLAYER_FACE_BONES];
  alignas(16) float output[12] = {};
  FACE_RUN()
  {
    for (MATRIX4& m : pose) {
      m = MATRIX4{};
      for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    }
    std::memset(bones, 0, sizeof bones);
  }
  void Target(float x, float y, float z)
  {
    control[RIG_FACE_LOOK_TARGET] = x;
    control[RIG_FACE_LOOK_TARGET + 1] = y;
    control[RIG_FACE_LOOK_TARGET + 2] = z;
    control[RIG_FACE_LOOK_TARGET + 3] = 1.0f;
  }
  void Run()
  {
    MODEL_INSTANCE head{};
    RigEval_PlayerFace(pose, control, &head, bones, nullptr, reinterpret_cast<uintptr_t>(output));
  }
};

class PlayerFaceRig : public ::testing::Test {
 protected:
  void SetUp() override { RigEval_SetModelPool(PoolOf); }
  void TearDown() override { RigEval_SetModelPool(Rigs_ModelPool); }
};

TEST_F(PlayerFaceRig, TheFaceControlsGiveTheTenOutputsClampedToTheirBounds)
{
  struct CASE {
    const char* what;
    std::vector<std::pair<uint32_t, float>> controls;  // face control index, value
    float lookC;
    float out[10];
  };
  const CASE cases[] = {
      {"all controls 0: the offsets clamped, the sums 0", {}, 0.0f, {0.25f, 0.75f, 1.0f, 0, 0, 0, 0, 0, 0, 0.1f}},
      {"F0 -0.5 pulls the first three down, the lower bound holds output 7", {{0, -0.5f}}, 0.0f,
       {0.0f, 0.25f, 0.75f, 0, 0, 0, 0, 0, 0, 0.1f}},
      {"F3 0.8 counts whole in output 3, by the gain in 5 and 6", {{3, 0.8f}}, 0.0f,
       {0.25f, 0.75f, 1.0f, 0.8f, 0, 0.4f, 0.4f, 0, 0.04f, 0.1f}},
      {"F7 2 reaches every upper bound but the eye value's", {{7, 2.0f}}, 0.0f,
       {0.25f, 0.75f, 1.0f, 1.5f, 1.0f, 1.0f, 1.0f, 1.0f, 0.2f, 0.1f}},
      {"F4 -3 leaves output 5 at its lower bound and the eye value at its base", {{4, -3.0f}}, 0.0f,
       {0.25f, 0.75f, 1.0f, 0, 0, 0, 0, 0, 0, 0.1f}},
      {"look weight C 1 closes the second eye value", {}, 1.0f, {0.25f, 0.75f, 1.0f, 0, 0, 0, 0, 0, 0, -0.1f}},
  };
  for (const CASE& c : cases) {
    FACE_RUN run;
    for (const auto& [i, v] : c.controls) run.control[RIG_FACE_CONTROLS + i] = v;
    run.control[RIG_FACE_LOOK_C] = c.lookC;
    run.output[10] = run.output[11] = 7.0f;
    run.Run();
    for (int32_t i = 0; i < 10; ++i) EXPECT_NEAR(run.output[i], c.out[i], 1e-6f) << c.what << ": output " << i;
    EXPECT_EQ(run.output[10], 7.0f) << "floats past the ten are not the rig's";
    EXPECT_EQ(run.output[11], 7.0f);
  }
}

// With every look weight 0 the aims use the rig's own points, wherever the target is; weight C 1
// aims the look bone's y axis straight at the target.
TEST_F(PlayerFaceRig, LookWeightsChooseBetweenTheRigsOwnPointsAndTheTarget)
{
  FACE_RUN none, far, looking;
  far.Target(500.0f, 90.0f, -300.0f);
  looking.Target(500.0f, 90.0f, -300.0f);
  looking.control[RIG_FACE_LOOK_C] = 1.0f;
  for (FACE_RUN* r : {&none, &far, &looking}) r->Run();
  EXPECT_EQ(std::memcmp(none.bones, far.bones, sizeof none.bones), 0) << "weights 0 ignore the target";
  const MATRIX4& look = looking.bones[105];
  const float d[3] = {500.0f - look.m[3][0], 90.0f - look.m[3][1], -300.0f - look.m[3][2]};
  const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  float along = 0.0f;
  for (int k = 0; k < 3; ++k) along += look.m[1][k] * d[k] / length;
  EXPECT_NEAR(along, 1.0f, 1e-4f) << "the look bone points at the target";
  EXPECT_NE(std::memcmp(&none.bones[105], &look, sizeof look), 0);
  // The neck and torso follow weights A and B, which stay 0 here.
  EXPECT_EQ(std::memcmp(&none.bones[26], &looking.bones[26], sizeof(MATRIX4)), 0);
  FACE_RUN head;
  head.Target(500.0f, 90.0f, -300.0f);
  head.control[RIG_FACE_LOOK_A] = 1.0f;
  head.Run();
  EXPECT_NE(std::memcmp(&none.bones[26], &head.bones[26], sizeof(MATRIX4)), 0) << "weight A turns the neck";
}

// The head ships the pool whole, and a shorter one refuses the rig.
TEST_F(PlayerFaceRig, TheHeadsPoolIsTheLengthTheRigDeclares)
{
  const RIG_DATA* data = Rigs_PlayerFace()->data;
  EXPECT_EQ(Pool().size(), size_t{RIG_PLAYER_FACE_POOL_FLOATS});
  EXPECT_EQ(data->modelFloats, uint32_t{RIG_PLAYER_FACE_POOL_FLOATS});
  EXPECT_EQ(data->boneCount, uint32_t{RIG_PLAYER_FACE_BONES});
  EXPECT_EQ(data->userFloats, uint32_t{RIG_PLAYER_FACE_OUTPUTS});
  RIG_LIMITS limits{RIG_PLAYER_FACE_BONES, 0, RIG_PLAYER_FACE_POOL_FLOATS};
  char message[200];
  EXPECT_EQ(RigEval_Check(data, &limits, message, sizeof message), 1) << message;
  limits.modelFloats = RIG_PLAYER_FACE_POOL_FLOATS - 1;
  EXPECT_EQ(RigEval_Check(data, &limits, message, sizeof message), 0);
  limits = RIG_LIMITS{RIG_PLAYER_FACE_BONES - 1, 0, RIG_PLAYER_FACE_POOL_FLOATS};
  EXPECT_EQ(RigEval_Check(data, &limits, message, sizeof message), 0) << "a skeleton without bone 105";
}

}  // namespace
