// The arena people of one frame: three referees, two mop boys, the mascot, ten cheerleaders and four
// coaches over the people writer's models, posed and drawn through the four passes with their
// rigs into one command list, against the budget of 1 ms (6% of a 60 fps frame).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "basketball/code/mascot.h"
#include "basketball/code/modelactor.h"
#include "basketball/code/mopboy.h"
#include "basketball/code/refereemodel.h"
#include "basketball/code/rigs/rigs.h"
#include "common/code/standins/standin.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "basketball/code/coach.h"
#include "tests/support/one_list_frame.h"
#include "tests/support/people_models.h"
#include "tools/game/peoplewriter.h"

namespace {


// Every family's copies in blocks of their own, as the families build them.
struct PEOPLE {
  // The first eight follow the order of the names array in the constructor, body then reflection
  // for each family, and the ninth is the coaches' head. The families' constructors take them by
  // these indices.
  std::unique_ptr<BOUND_PEOPLE_MODEL> models[9];
  std::vector<MODEL*> actors;
  // Each copy has its own buffer, so when the outer vector grows the buffers stay where they are
  // and the pointers in actors remain good.
  std::vector<std::vector<uint8_t>> blocks;
  // Row a belongs to actors[a], and the 20 is the sum of the copies built: 3 + 2 + 1 + 10 + 4.
  // Adding a person means raising it here and in the loops.
  alignas(16) MATRIX4 pose[20][ACTOR_JOINTS];
  alignas(16) MATRIX4 world[20][ACTOR_JOINTS];
  ANM_POSE_ENTRY joints[ACTOR_SAMPLED_JOINTS];

  template <typename T, typename... A> void Copies(const T& prototype, int32_t n, A... args)
  {
    // Rounds the size up to a multiple of the alignment: 1000 bytes at alignment 16 become 1008.
    const uint32_t stride = (prototype.totalSize + prototype.alignment - 1) / prototype.alignment * prototype.alignment;
    for (int32_t i = 0; i < n; ++i) {
      // The extra alignment bytes leave room to shift the start, since a byte vector promises no
      // such alignment.
      blocks.emplace_back(stride + prototype.alignment);
      uint8_t* at = blocks.back().data();
      // The outer remainder turns a full step into none: at alignment 16, an address 8 past a
      // boundary moves by 8 and an aligned one by 0.
      at += (prototype.alignment - reinterpret_cast<uintptr_t>(at) % prototype.alignment) % prototype.alignment;
      // Starts just past the object, inside the same block, and is handed to the constructor by
      // address.
      uint8_t* cursor = at + sizeof(T);
      actors.push_back(new (at) T(&prototype, &cursor, args...));
    }
  }

  PEOPLE()
  {
    Model_Init();
    Model_InstallMaterialHooks();
    Model_InstallSubsystemHooks();
    RigEval_SetModelPool(Rigs_ModelPool);
    const NAME_HASH names[8] = {REFEREE_MODEL, REFEREE_REFLECTION_MODEL, MOPBOY_MODEL, MOPBOY_REFLECTION_MODEL,
                                CHEERLEADER_MODEL, CHEERLEADER_REFLECTION_MODEL, COACH_BODY_MODEL,
                                COACH_BODY_REFLECTION_MODEL};
    for (int32_t i = 0; i < 8; ++i) models[i] = std::make_unique<BOUND_PEOPLE_MODEL>(PeopleModel_Find(names[i]));
    models[8] = std::make_unique<BOUND_PEOPLE_MODEL>(PeopleWriter_CoachHeadModel());
    {
      REFEREE prototype(models[0]->model, models[1]->model);
      Copies(prototype, 3, 1.0f);
    }
    {
      MOPBOY prototype(models[2]->model, models[3]->model, sizeof(MOPBOY), Rigs_MopBoy());
      Copies(prototype, 2, Rigs_MopBoy());
    }
    {
      // The mascot is drawn like a mop boy without its reflection model.
      MOPBOY prototype(models[2]->model, nullptr, sizeof(MOPBOY), Rigs_MopBoy());
      Copies(prototype, 1, Rigs_MopBoy());
    }
    {
      CHEERLEADER prototype(models[4]->model, models[5]->model, sizeof(CHEERLEADER));
      Copies(prototype, 10);
    }
    {
      COACH prototype(models[6]->model, models[7]->model);
      Copies(prototype, 4, static_cast<const STAFF_RECORD*>(nullptr), COACH_PACKAGES[0], models[8]->model);
    }
    for (int32_t a = 0; a < 20; ++a)
      for (int32_t j = 0; j < ACTOR_JOINTS; ++j) {
        pose[a][j] = MATRIX4{};
        for (int32_t k = 0; k < 4; ++k) pose[a][j].m[k][k] = 1.0f;
        world[a][j] = pose[a][j];
        // Spreads the people along x, 50 apart, from 0 for the first to 950 for the last; only the
        // root joint is moved.
        world[a][j].m[3][0] = 50.0f * static_cast<float>(a);
      }
    std::memset(joints, 0, sizeof joints);
    // An all-zero quaternion is no rotation, so w = 1 makes each entry the identity.
    for (ANM_POSE_ENTRY& e : joints) e.rotation.w = 1.0f, e.translation.w = 1.0f;
  }
  ~PEOPLE()
  {
    // The copies were placed in blocks, which frees their bytes after this body, so they are
    // destroyed in place and not deleted.
    for (MODEL* a : actors) a->Destroy(0);
    // Released by hand because members are destroyed after the destructor's body, which would be
    // after Model_Shutdown.
    for (auto& m : models) m.reset();
    Model_SetSubsystemHooks(nullptr);
    Model_Shutdown();
  }

  void Frame()
  {
    for (int32_t a = 0; a < 20; ++a) {
      MODEL* m = actors[static_cast<size_t>(a)];
      // The first matching type wins, so the order of the casts matters if one of these classes
      // derives from another.
      if (auto* r = dynamic_cast<REFEREE*>(m)) {
        r->poseMatrices = pose[a];
        r->worldMatrices = world[a];
      } else if (auto* s = dynamic_cast<MODEL_ACTOR_SIMPLE*>(m)) {
        ActorSimple_SetPose(s, pose[a], world[a], nullptr, nullptr, nullptr);
      } else if (auto* o = dynamic_cast<MODEL_ACTOR_OLDSCHOOL*>(m)) {
        const VECTOR4 at{world[a][0].m[3][0], 0, 0, 1};
        const QUATERNION q{0, 0, 0, 1};
        ActorOldschool_SetPose(o, world[a], pose[a], joints, &at, &q);
      } else if (auto* c = dynamic_cast<COACH*>(m)) {
        c->poseMatrices = pose[a];
        c->worldMatrices = world[a];
      }
    }
    // Everyone finishes one pass before the next begins.
    for (int32_t pass = 0; pass < 4; ++pass)
      for (MODEL* m : actors) m->DrawPass(pass);
  }
};

void BM_ArenaPeopleFrame(benchmark::State& state)
{
  PEOPLE people;
  StandIn_Reset();
  constexpr uint32_t kBytes = 1u << 20;
  ONE_LIST_FRAME frame(kBytes);
  int32_t n = 1;
  for (auto _ : state) {
    // A fresh frame each time: the list starts empty.
    CmdList_Init(&frame.list, frame.memory.data(), CMDLIST_ID_MAIN, kBytes);
    // The number rises before use, so the first frame is 2 and no two iterations share one.
    FrameSlot_Begin(&frame.slot, ++n);
    Mesh_SetDrawContext(&frame.slot);
    people.Frame();
    Mesh_SetDrawContext(nullptr);
    StandIn_ClearLog();
    // Makes the compiler treat the written memory as read, so the recording can't be dropped as
    // unused.
    benchmark::ClobberMemory();
  }
  state.counters["people"] = static_cast<double>(people.actors.size());
}
BENCHMARK(BM_ArenaPeopleFrame)->Unit(benchmark::kMicrosecond);

// The rigs alone: the twenty people's evaluations of one frame.
void BM_ArenaPeopleRigs(benchmark::State& state)
{
  alignas(16) MATRIX4 pose[RIG_SOURCE_JOINTS];
  for (MATRIX4& m : pose) {
    m = MATRIX4{};
    for (int32_t k = 0; k < 4; ++k) m.m[k][k] = 1.0f;
  }
  alignas(16) static MATRIX4 bones[128];
  alignas(16) float control[RIG_CONTROL_FLOATS_MAX] = {};
  float weights[16];
  for (auto _ : state) {
    // Every evaluation shares one identity pose and one set of buffers, so the time is that of the
    // rigs without posing or drawing.
    for (int32_t i = 0; i < 3; ++i) RigEval_Referee(pose, control, bones, weights, 0);
    for (int32_t i = 0; i < 4; ++i) RigEval_CoachBody(pose, control, bones, weights, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ArenaPeopleRigs)->Unit(benchmark::kMicrosecond);

}  // namespace
