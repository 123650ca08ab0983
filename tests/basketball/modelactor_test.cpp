// The model actors' class tree over writer-made person models: a pose given for the frame is what
// every pass draws from, the rig runs once a frame whichever passes draw, a prototype measures its
// clones and a copy keeps them inside its stride, and only copies release what they hold.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "basketball/code/mopboy.h"
#include "basketball/code/modelactor.h"
#include "basketball/code/rigs/rigs.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "tests/support/people_models.h"
#include "tools/game/peoplewriter.h"
#include "common/code/arena/floorsco.h"

namespace {

// A written person bound in place, as the scene handler binds a loaded one.

// Counts the rig's runs: a plain evaluator that only counts.
int32_t g_runs = 0;
void CountingRig(const MATRIX4*, const float*, MATRIX4*, float*, uintptr_t) { ++g_runs; }
const RIG_PROGRAM kCountingRig{nullptr, CountingRig, nullptr};

class ModelActors : public ::testing::Test {
 protected:
  void SetUp() override
  {
    // The program's model module: materials and effects bind as scenes do.
    Model_Init();
    Model_InstallMaterialHooks();
    Model_InstallSubsystemHooks();
    mainModel = std::make_unique<BOUND_PEOPLE_MODEL>(PeopleModel_Find(MOPBOY_MODEL));
    reflectionModel = std::make_unique<BOUND_PEOPLE_MODEL>(PeopleModel_Find(MOPBOY_REFLECTION_MODEL));
    ASSERT_EQ(mainModel->bound, 1);
    ASSERT_EQ(reflectionModel->bound, 1);
    main.model = mainModel->model;
    reflection.model = reflectionModel->model;
    StandIn_Reset();
    g_runs = 0;
    RigEval_SetModelPool(Rigs_ModelPool);
    for (MATRIX4& m : world) {
      m = MATRIX4{};
      for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    }
    std::memcpy(pose, world, sizeof pose);
    // The floor shadows take casters of every kind: room for a few of each.
    FloorSCO_Init(0);
    for (int32_t type = 0; type < FLOORSCO_TYPES; ++type)
      for (uintptr_t key = 1; key <= 4; ++key) FloorSCO_RegisterCaster(type, key, nullptr);
    for (int32_t t = 0; t < FLOORSCO_TYPES; ++t) casterMark += FloorSCO_GetState()->addedByType[t];
  }
  // Floor-shadow casters added since the set-up, of any kind.
  int32_t AddedCasters() const
  {
    int32_t n = 0;
    for (int32_t t = 0; t < FLOORSCO_TYPES; ++t) n += FloorSCO_GetState()->addedByType[t];
    return n - casterMark;
  }
  int32_t casterMark = 0;
  void TearDown() override
  {
    FloorSCO_Shutdown();
    mainModel.reset();
    reflectionModel.reset();
    Model_SetSubsystemHooks(nullptr);
    Model_Shutdown();
    StandIn_Reset();
  }

  struct MODEL_REF {
    MODEL_INSTANCE* model = nullptr;
  };
  std::unique_ptr<BOUND_PEOPLE_MODEL> mainModel, reflectionModel;
  MODEL_REF main, reflection;
  alignas(16) MATRIX4 world[ACTOR_JOINTS];
  alignas(16) MATRIX4 pose[ACTOR_JOINTS];
};

TEST_F(ModelActors, AnActorDrawsOnlyFromThisFramesPoseAndItsRigRunsOnceAFrame)
{
  MODEL_ACTOR_SIMPLE actor(main.model, nullptr, sizeof(MODEL_ACTOR_SIMPLE), &kCountingRig);
  // No pose this frame: no pass does anything.
  for (int32_t pass = 0; pass < 4; ++pass) actor.DrawPass(pass);
  EXPECT_EQ(g_runs, 0);
  EXPECT_EQ(static_cast<uint32_t>(AddedCasters()), 0u) << "an actor without this frame's pose draws nothing";

  struct CASE {
    const char* name;
    std::vector<int32_t> passes;
  };
  const CASE cases[] = {{"reflection then main", {0, 1, 2, 3}}, {"main alone", {0, 2, 3}}};
  for (const CASE& c : cases) {
    g_runs = 0;
    ActorSimple_SetPose(&actor, pose, world, nullptr, nullptr, nullptr);
    for (int32_t pass : c.passes) actor.DrawPass(pass);
    EXPECT_EQ(g_runs, 1) << c.name << ": the rig runs in the first drawing pass only";
    EXPECT_EQ(actor.poseMatrices, nullptr) << c.name << ": pass 3 forgets the pose";
    actor.DrawPass(0);
    actor.DrawPass(2);
    EXPECT_EQ(g_runs, 1) << c.name << ": after pass 3 a new pose is needed";
  }
}

TEST_F(ModelActors, APrototypeMeasuresBothClonesAndACopysClonesStayInsideItsStride)
{
  MOPBOY oneModel(main.model, nullptr, sizeof(MOPBOY), &kCountingRig);
  MOPBOY prototype(main.model, reflection.model, sizeof(MOPBOY), &kCountingRig);
  uint32_t mainSize = 0, mainAlign = 0, reflSize = 0, reflAlign = 0;
  ASSERT_EQ(Model_GetInstanceSize(main.model, ACTOR_CLONE_FLAGS, &mainSize, &mainAlign, nullptr, nullptr), 1);
  ASSERT_EQ(Model_GetInstanceSize(reflection.model, ACTOR_CLONE_FLAGS, &reflSize, &reflAlign, nullptr, nullptr), 1);
  EXPECT_GE(oneModel.totalSize, sizeof(MOPBOY) + mainSize);
  EXPECT_GE(prototype.totalSize, sizeof(MOPBOY) + mainSize + reflSize) << "both clones measured";
  EXPECT_EQ(prototype.totalSize % prototype.alignment, 0u);

  ACTOR_FAMILY_BLOCK family;
  ASSERT_EQ(ActorFamily_Alloc(&prototype, 3, 1, &family), 1);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(family.first) % prototype.alignment, 0u);
  EXPECT_GE(family.first, family.block + 3 * sizeof(void*)) << "the pointer array comes first";
  MOPBOY* copies[3];
  for (int32_t i = 0; i < 3; ++i) {
    uint8_t* at = ActorFamily_At(&family, i);
    uint8_t* cursor = at + sizeof(MOPBOY);
    copies[i] = new (at) MOPBOY(&prototype, &cursor, &kCountingRig);
    EXPECT_LE(cursor, at + family.stride) << "copy " << i << "'s clones stay inside its stride";
    const uint8_t* m = reinterpret_cast<const uint8_t*>(copies[i]->main);
    const uint8_t* r = reinterpret_cast<const uint8_t*>(copies[i]->reflection);
    EXPECT_TRUE(m > at && m < at + family.stride) << "copy " << i << "'s main clone";
    EXPECT_TRUE(r > at && r < at + family.stride) << "copy " << i << "'s reflection clone";
    EXPECT_NE(copies[i]->main, main.model);
  }
  // A prototype releases nothing; a copy gives both its clones back.
  EXPECT_EQ(prototype.ownsClones, 0);
  for (MOPBOY* c : copies) {
    EXPECT_EQ(c->ownsClones, 1);
    c->Destroy(0);
    EXPECT_EQ(c->main, nullptr);
    EXPECT_EQ(c->reflection, nullptr);
  }
  Actor_Free(family.block);
  EXPECT_EQ(prototype.main, main.model) << "the prototype still holds the loaded model";
}

TEST_F(ModelActors, NoCopiesAllocateNothingAndAFamilyOfNoneDrawsNothing)
{
  MOPBOY prototype(main.model, reflection.model, sizeof(MOPBOY), &kCountingRig);
  ZQHEAP2_THREADSAFE* heap = Main_GetGameHeap();
  const uint32_t blocks = heap->GetAllocatedCount();
  ACTOR_FAMILY_BLOCK family;
  EXPECT_EQ(ActorFamily_Alloc(&prototype, 0, 1, &family), 0);
  EXPECT_EQ(family.block, nullptr);
  Mopboy_Init(0);
  EXPECT_EQ(heap->GetAllocatedCount(), blocks) << "N = 0 allocates nothing";
  EXPECT_EQ(Mopboy_GetCount(), 0);
  Mopboy_SetPose(0, pose, world);
  for (int32_t pass = 0; pass < 4; ++pass) Mopboy_DrawPass(pass);
  EXPECT_EQ(static_cast<uint32_t>(AddedCasters()), 0u);
  Mopboy_Shutdown();
  EXPECT_EQ(HumanSkeleton_GetRefCount(), 0);
}

}  // namespace
