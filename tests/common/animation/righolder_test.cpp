#include "common/code/animation/righolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"

namespace {

MATRIX4 Identity()
{
  MATRIX4 m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

MATRIX4 Rows(float s, float tx, float ty, float tz)
{
  MATRIX4 m{};
  m.m[0][0] = m.m[1][1] = m.m[2][2] = s;
  m.m[3][0] = tx;
  m.m[3][1] = ty;
  m.m[3][2] = tz;
  m.m[3][3] = 1.0f;
  return m;
}

// A model instance with one scene node of three bones; evaluators record through the user word.
struct RigModel {
  SKELETON skeleton{};
  SCENE_NODE node{};
  MODEL_INSTANCE model{};
  alignas(16) MATRIX4 bones[3];
  float weights[4] = {};
  RigModel()
  {
    skeleton.boneCount = 3;
    node.mesh = &skeleton;
    node.boneMatrices = bones;
    node.morphWeights = weights;
    model.nodeCount = 1;
    model.nodes = &node;
    for (MATRIX4& b : bones) b = Identity();
  }
};

struct Calls {
  int plain = 0;
  int modelForm = 0;
  const MATRIX4* pose = nullptr;
  const float* control = nullptr;
  MODEL_INSTANCE* model = nullptr;
};

// Writes bone 0 as the source root and bone 1 as identity moved by (6, 0, 0).
void PlainEvaluator(const MATRIX4* pose, const float* control, MATRIX4* bones, float*, uintptr_t user)
{
  Calls* c = reinterpret_cast<Calls*>(user);
  ++c->plain;
  c->pose = pose;
  c->control = control;
  bones[0] = pose[0];
  bones[1] = Rows(1.0f, 6.0f, 0.0f, 0.0f);
}

void ModelEvaluator(const MATRIX4* pose, const float* control, MODEL_INSTANCE* model, MATRIX4* bones, float*,
                    uintptr_t user)
{
  Calls* c = reinterpret_cast<Calls*>(user);
  ++c->modelForm;
  c->pose = pose;
  c->control = control;
  c->model = model;
  bones[0] = pose[0];
}

void ExpectMatrix(const MATRIX4& got, const MATRIX4& want, const char* what)
{
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(got.m[r][c], want.m[r][c]) << what << " [" << r << "][" << c << "]";
}

TEST(RigHolder, ArmBeforeAnyBindLeavesRunIdle)
{
  RigModel rm;
  Calls calls;
  MATRIX4 pose[RIG_SOURCE_JOINTS] = {};
  NEW_MATHNODE_COMPUTER_GENSRC h;
  h.Arm(pose, 2.0f, nullptr, reinterpret_cast<uintptr_t>(&calls));
  EXPECT_EQ(h.armed, 0);
  h.Run();
  // Binding later does not bring back the ignored arm.
  h.BindPlainForm(&rm.model, PlainEvaluator, RIG_SOURCE_JOINTS);
  h.Run();
  EXPECT_EQ(calls.plain, 0);
  EXPECT_EQ(h.scale, 0.0f);
}

TEST(RigHolder, SecondArmWinsAndOnlyTheFirstRunEvaluates)
{
  RigModel rm;
  Calls calls;
  MATRIX4 first[RIG_SOURCE_JOINTS], second[RIG_SOURCE_JOINTS];
  for (MATRIX4& m : first) m = Rows(1.0f, 1.0f, 1.0f, 1.0f);
  for (MATRIX4& m : second) m = Rows(1.0f, 3.0f, 0.0f, 0.0f);
  const float controlA[4] = {}, controlB[4] = {};
  NEW_MATHNODE_COMPUTER_GENSRC h;
  h.BindPlainForm(&rm.model, PlainEvaluator, RIG_SOURCE_JOINTS);
  h.Arm(first, 1.0f, controlA, reinterpret_cast<uintptr_t>(&calls));
  h.Arm(second, 1.0f, controlB, reinterpret_cast<uintptr_t>(&calls));
  h.Run();
  EXPECT_EQ(calls.plain, 1);
  EXPECT_EQ(calls.pose, second);
  EXPECT_EQ(calls.control, controlB);
  // Scale 1 keeps exactly what the evaluator wrote.
  ExpectMatrix(rm.bones[0], second[0], "bone 0 at scale 1");
  rm.bones[0] = Identity();
  h.Run();
  EXPECT_EQ(calls.plain, 1) << "a run without a new arm evaluates nothing";
  ExpectMatrix(rm.bones[0], Identity(), "bone 0 after the idle run");
}

TEST(RigHolder, ScaleTwoScalesRotationRowsAndTranslation)
{
  RigModel rm;
  Calls calls;
  MATRIX4 pose[RIG_SOURCE_JOINTS];
  for (MATRIX4& m : pose) m = Identity();
  NEW_MATHNODE_COMPUTER_GENSRC h;
  h.BindPlainForm(&rm.model, PlainEvaluator, RIG_SOURCE_JOINTS);
  h.Arm(pose, 2.0f, nullptr, reinterpret_cast<uintptr_t>(&calls));
  h.Run();
  ExpectMatrix(rm.bones[1], Rows(2.0f, 12.0f, 0.0f, 0.0f), "bone 1");
  // Bone 2 was not written: it is not the rig's to scale, and it is marked as left.
  MATRIX4 left = Identity();
  left.m[3][3] = 0.0f;
  ExpectMatrix(rm.bones[2], left, "bone 2");
}

// A skeleton whose third bone no rig writes (a finger with no hand pose, a helper only a richer
// rig drives), under bone 1, bound 5 units along x from it.
struct RestSkeleton : RigModel {
  BONE rest[3] = {};
  RestSkeleton()
  {
    rest[0].parent = -1;
    rest[1].parent = 0;
    rest[1].bindPosition = VECTOR4{6.0f, 0.0f, 0.0f, 1.0f};
    rest[2].parent = 1;
    rest[2].bindPosition = VECTOR4{11.0f, 0.0f, 0.0f, 1.0f};
    skeleton.bones = rest;
  }
};

// Every bone the skin may use holds a sound matrix every frame: a bone the rig leaves is neither
// left where it was (at the world origin, a skin's long streak to the middle of the court) nor
// scaled again each frame by a character's size (grown without end), but follows its parent.
TEST(RigHolder, ABoneTheRigLeavesFollowsItsParentAndNeverGrows)
{
  RestSkeleton rm;
  rm.bones[2] = MATRIX4{};  // as a model's bone matrices start
  Calls calls;
  MATRIX4 pose[RIG_SOURCE_JOINTS];
  for (MATRIX4& m : pose) m = Identity();
  pose[0] = Rows(1.0f, 100.0f, 0.0f, 40.0f);
  NEW_MATHNODE_COMPUTER_GENSRC h;
  h.BindPlainForm(&rm.model, PlainEvaluator, RIG_SOURCE_JOINTS);
  for (int frame = 0; frame < 200; ++frame) {
    h.Arm(pose, 1.1f, nullptr, reinterpret_cast<uintptr_t>(&calls));
    h.Run();
    Holder_RestUnwrittenBones(&rm.model);
    // Bone 1 is the rig's: (6, 0, 0) at scale 1.1. Bone 2 sits 5 units further along its axes.
    ASSERT_FLOAT_EQ(rm.bones[1].m[0][0], 1.1f) << "frame " << frame;
    ASSERT_FLOAT_EQ(rm.bones[2].m[0][0], 1.1f) << "frame " << frame << ": the left bone keeps its parent's size";
    ASSERT_FLOAT_EQ(rm.bones[2].m[3][0], 6.6f + 5.5f) << "frame " << frame;
    ASSERT_FLOAT_EQ(rm.bones[2].m[3][3], 1.0f) << "frame " << frame;
  }
  EXPECT_EQ(calls.plain, 200);
  // The root the rig wrote stays where it put it, scaled once a frame.
  EXPECT_FLOAT_EQ(rm.bones[0].m[3][0], 110.0f);
  EXPECT_FLOAT_EQ(rm.bones[0].m[3][2], 44.0f);
}

TEST(RigHolder, UnscaledRootRoundTripsThroughTheRun)
{
  const MATRIX4 world = Rows(2.0f, 10.0f, 4.0f, 0.0f);
  MATRIX4 pose[RIG_SOURCE_JOINTS];
  for (MATRIX4& m : pose) m = Identity();
  const float s = Math_MatCopyUnscaled(&world, &pose[0]);
  EXPECT_EQ(s, 2.0f);
  ExpectMatrix(pose[0], Rows(1.0f, 5.0f, 2.0f, 0.0f), "unscaled root");

  RigModel rm;
  Calls calls;
  NEW_MATHNODE_COMPUTER_GENSRC h;
  h.BindModelForm(&rm.model, ModelEvaluator, RIG_SOURCE_JOINTS);
  h.Arm(pose, s, nullptr, reinterpret_cast<uintptr_t>(&calls));
  h.Run();
  EXPECT_EQ(calls.model, &rm.model);
  EXPECT_FLOAT_EQ(rm.bones[0].m[3][0], 10.0f);
  EXPECT_FLOAT_EQ(rm.bones[0].m[3][1], 4.0f);
  EXPECT_FLOAT_EQ(rm.bones[0].m[3][2], 0.0f);
  EXPECT_FLOAT_EQ(rm.bones[0].m[3][3], 1.0f);
}

TEST(RigHolder, ZeroScaleRootStaysFinite)
{
  // An actor of scale 0: dividing by the root row's length would fill the pose with NaN.
  MATRIX4 world{};
  world.m[3][0] = 3.0f;
  world.m[3][3] = 1.0f;
  MATRIX4 out;
  std::memset(&out, 0xFF, sizeof out);
  EXPECT_EQ(Math_MatCopyUnscaled(&world, &out), 0.0f);
  ExpectMatrix(out, world, "zero-scale root copied as it is");
}

TEST(RigHolder, BindingOneFormClearsTheOther)
{
  RigModel rm;
  Calls calls;
  MATRIX4 pose[RIG_SOURCE_JOINTS];
  for (MATRIX4& m : pose) m = Identity();
  NEW_MATHNODE_COMPUTER_GENSRC h;
  h.BindModelForm(&rm.model, ModelEvaluator, RIG_SOURCE_JOINTS);
  h.BindPlainForm(&rm.model, PlainEvaluator, RIG_SOURCE_JOINTS);
  EXPECT_EQ(h.modelEvaluator, nullptr);
  h.Arm(pose, 1.0f, nullptr, reinterpret_cast<uintptr_t>(&calls));
  h.Run();
  EXPECT_EQ(calls.plain, 1);
  EXPECT_EQ(calls.modelForm, 0);

  h.BindModelForm(&rm.model, ModelEvaluator, RIG_SOURCE_JOINTS);
  EXPECT_EQ(h.plainEvaluator, nullptr);
  EXPECT_EQ(h.scale, 0.0f);
  h.Arm(pose, 1.0f, nullptr, reinterpret_cast<uintptr_t>(&calls));
  h.Run();
  EXPECT_EQ(calls.plain, 1);
  EXPECT_EQ(calls.modelForm, 1);
}

TEST(RigHolder, ResetAfterArmMakesRunIdle)
{
  RigModel rm;
  Calls calls;
  MATRIX4 pose[RIG_SOURCE_JOINTS] = {};
  NEW_MATHNODE_COMPUTER_GENSRC h;
  h.BindPlainForm(&rm.model, PlainEvaluator, RIG_SOURCE_JOINTS);
  h.Arm(pose, 1.0f, nullptr, reinterpret_cast<uintptr_t>(&calls));
  h.Reset();
  h.Run();
  EXPECT_EQ(calls.plain, 0);
  EXPECT_EQ(h.model, nullptr);
}

TEST(RigHolder, ModelWithoutSceneNodeIsNotEvaluated)
{
  RigModel rm;
  rm.model.nodeCount = 0;
  Calls calls;
  MATRIX4 pose[RIG_SOURCE_JOINTS] = {};
  NEW_MATHNODE_COMPUTER_GENSRC h;
  h.BindPlainForm(&rm.model, PlainEvaluator, RIG_SOURCE_JOINTS);
  h.Arm(pose, 1.0f, nullptr, reinterpret_cast<uintptr_t>(&calls));
  h.Run();
  EXPECT_EQ(calls.plain, 0);
  EXPECT_EQ(h.armed, 0);
}

TEST(RigHolder, ConstructAndDestroyThroughTheStoredPointer)
{
  RigModel rm;
  Calls calls;
  MATRIX4 pose[RIG_SOURCE_JOINTS];
  for (MATRIX4& m : pose) m = Identity();
  RIG_HOLDER_STORAGE storage;
  Holder_Construct(&storage);
  ASSERT_EQ(static_cast<void*>(storage.holder), static_cast<void*>(storage.bytes));
  storage.holder->BindPlainForm(&rm.model, PlainEvaluator, RIG_SOURCE_JOINTS);
  storage.holder->Arm(pose, 1.0f, nullptr, reinterpret_cast<uintptr_t>(&calls));
  storage.holder->Run();
  EXPECT_EQ(calls.plain, 1);
  storage.holder->Reset();
  Holder_Destroy(&storage);
  EXPECT_EQ(storage.holder, nullptr);
}

}  // namespace
