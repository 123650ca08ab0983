// The character rigs: the low body rig through the rig engine on a posed skeleton, and a frame's
// worth of rigs behind their holders, with the bone scaling: ten players (low body and low head),
// three referees and the mascot. A 60 fps frame is 16.7 ms; the rigs' budget is 0.5 ms.
#include <benchmark/benchmark.h>

#include <cstring>

#include "basketball/code/rigs/rigs.h"
#include "core/vecmat.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"

namespace {

struct POSED {
  alignas(16) MATRIX4 pose[RIG_SOURCE_JOINTS];
  alignas(16) MATRIX4 bones[64];
  SKELETON skeleton{};
  SCENE_NODE node{};
  MODEL_INSTANCE model{};
  NEW_MATHNODE_COMPUTER_GENSRC holder;
  explicit POSED(int32_t seed, const RIG_PROGRAM* program = Rigs_PlayerBodyLow())
  {
    for (int32_t j = 0; j < RIG_SOURCE_JOINTS; ++j)
      Math_RotationFromAngles(&pose[j], (j * 1237 + seed * 311) & 0x1FFF, (j * 733 + seed) & 0xFFF, (j * 97) & 0x7FF);
    std::memset(bones, 0, sizeof bones);
    skeleton.boneCount = 64;
    node.mesh = &skeleton;
    node.boneMatrices = bones;
    model.nodeCount = 1;
    model.nodes = &node;
    RigEval_Bind(&holder, &model, program);
  }
};

void BM_RigLowBodyEngine(benchmark::State& state)
{
  POSED p(1);
  for (auto _ : state) {
    RigEval_PlayerBodyLow(p.pose, nullptr, p.bones, nullptr, 0);
    benchmark::DoNotOptimize(p.bones);
  }
}
BENCHMARK(BM_RigLowBodyEngine);

}  // namespace

// The same rig as a straight-line function, a call per node with its operands fixed.
void RigStraight_PlayerBodyLow(const MATRIX4* pose, MATRIX4* bones);

namespace {

void BM_RigLowBodyStraightLine(benchmark::State& state)
{
  POSED p(1);
  alignas(16) MATRIX4 engine[64];
  std::memcpy(engine, p.bones, sizeof engine);
  RigEval_PlayerBodyLow(p.pose, nullptr, engine, nullptr, 0);
  RigStraight_PlayerBodyLow(p.pose, p.bones);
  if (std::memcmp(engine, p.bones, sizeof engine) != 0) {
    state.SkipWithError("the straight-line low body differs from the engine's");
    return;
  }
  for (auto _ : state) {
    RigStraight_PlayerBodyLow(p.pose, p.bones);
    benchmark::DoNotOptimize(p.bones);
  }
}
BENCHMARK(BM_RigLowBodyStraightLine);

void BM_RigFrameOfBodies(benchmark::State& state)
{
  static POSED* actors[24];
  for (int32_t i = 0; i < 10; ++i) {
    actors[2 * i] = new POSED(i);
    actors[2 * i + 1] = new POSED(i, Rigs_PlayerHeadLow());
  }
  for (int32_t i = 20; i < 23; ++i) actors[i] = new POSED(i, Rigs_Referee());
  actors[23] = new POSED(23, Rigs_Mascot());
  for (auto _ : state) {
    for (POSED* a : actors) {
      a->holder.Arm(a->pose, 1.02f, nullptr, 0);
      a->holder.Run();
    }
    benchmark::DoNotOptimize(actors[23]->bones);
  }
  for (POSED*& a : actors) {
    delete a;
    a = nullptr;
  }
}
BENCHMARK(BM_RigFrameOfBodies);

}  // namespace
