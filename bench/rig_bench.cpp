// The character rigs: the low body rig through the rig engine on a posed skeleton, and a frame's
// worth of rigs behind their holders, with the bone scaling: ten players (low body and low head),
// three referees and the mascot. A 60 fps frame is 16.7 ms; the rigs' budget is 0.5 ms. Then each
// rig once against one plain product per bone, and ten court players' medium bodies and faces.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "basketball/code/rigs/rigs.h"
#include "core/vecmat.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "tools/rig/people.h"
#include "tools/rig/playerface.h"

namespace {

struct POSED {
  alignas(16) MATRIX4 pose[RIG_SOURCE_JOINTS];
  alignas(16) MATRIX4 bones[128];
  float weights[8] = {};  // the referee's four channels
  SKELETON skeleton{};
  SCENE_NODE node{};
  MODEL_INSTANCE model{};
  NEW_MATHNODE_COMPUTER_GENSRC holder;
  explicit POSED(int32_t seed, const RIG_PROGRAM* program = Rigs_PlayerBodyLow())
  {
    for (int32_t j = 0; j < RIG_SOURCE_JOINTS; ++j)
      Math_RotationFromAngles(&pose[j], (j * 1237 + seed * 311) & 0x1FFF, (j * 733 + seed) & 0xFFF, (j * 97) & 0x7FF);
    std::memset(bones, 0, sizeof bones);
    skeleton.boneCount = 128;  // the referee's 122
    skeleton.morphTargetCount = 8;
    node.mesh = &skeleton;
    node.boneMatrices = bones;
    node.morphWeights = weights;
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

namespace {

// Every compiled rig once on a posed skeleton, against as many plain 4x4 products as it has bones
// (the ratio is what the rig costs over placing its bones by one product each). Model-form rigs
// run over their models' pools as the tools write them.
struct EACH_RIG {
  const char* name;
  const RIG_PROGRAM* (*program)();
  std::vector<float> (*pool)();
};
const EACH_RIG kEachRig[] = {
    {"player body low", Rigs_PlayerBodyLow, nullptr},   {"player body mid", Rigs_PlayerBodyMid, nullptr},
    {"player body high", Rigs_PlayerBodyHigh, nullptr}, {"player body bench", Rigs_PlayerBodyBench, nullptr},
    {"player head low", Rigs_PlayerHeadLow, nullptr},   {"player face", Rigs_PlayerFace, RigPool_PlayerFace},
    {"referee", Rigs_Referee, nullptr},                 {"mascot", Rigs_Mascot, nullptr},
    {"announcer body", Rigs_AnnouncerBody, nullptr},    {"sideline head a", Rigs_SidelineHeadA, nullptr},
    {"sideline head b", Rigs_SidelineHeadB, nullptr},   {"announcer head", Rigs_AnnouncerHead, nullptr},
    {"street announcer body", Rigs_StreetAnnouncerBody, nullptr},
    {"street announcer face", Rigs_StreetAnnouncerFace, nullptr},
    {"mop boy", Rigs_MopBoy, RigPool_MopBoy},           {"coach head", Rigs_CoachHead, RigPool_CoachHead},
};
constexpr int32_t kEachRigCount = static_cast<int32_t>(sizeof kEachRig / sizeof kEachRig[0]);

std::vector<float> g_benchPool;
const float* BenchPool(MODEL_INSTANCE*, uint32_t* count)
{
  *count = static_cast<uint32_t>(g_benchPool.size());
  return g_benchPool.data();
}

struct WIDE_POSED {
  alignas(16) MATRIX4 pose[RIG_SOURCE_JOINTS];
  alignas(16) MATRIX4 bones[128];
  alignas(16) float control[RIG_CONTROL_FLOATS_MAX] = {};
  alignas(16) float user[RIG_USER_FLOATS_MAX] = {};
  float weights[64] = {};
  MODEL_INSTANCE model{};
  explicit WIDE_POSED(int32_t seed)
  {
    for (int32_t j = 0; j < RIG_SOURCE_JOINTS; ++j)
      Math_RotationFromAngles(&pose[j], (j * 1237 + seed * 311) & 0x1FFF, (j * 733 + seed) & 0xFFF, (j * 97) & 0x7FF);
    std::memset(bones, 0, sizeof bones);
    for (uint32_t i = 0; i < RIG_CONTROL_FLOATS_MAX; ++i) control[i] = 0.01f * static_cast<float>((i * 37 + seed) % 50);
  }
};

void BM_RigEach(benchmark::State& state)
{
  const EACH_RIG& r = kEachRig[state.range(0)];
  const RIG_PROGRAM* p = r.program();
  state.SetLabel(r.name);
  g_benchPool = r.pool != nullptr ? r.pool() : std::vector<float>{};
  RigEval_SetModelPool(BenchPool);
  WIDE_POSED w(3);
  for (auto _ : state) {
    if (p->modelForm != nullptr)
      p->modelForm(w.pose, w.control, &w.model, w.bones, w.weights, reinterpret_cast<uintptr_t>(w.user));
    else
      p->plain(w.pose, w.control, w.bones, w.weights, reinterpret_cast<uintptr_t>(w.user));
    benchmark::DoNotOptimize(w.bones);
  }
  RigEval_SetModelPool(Rigs_ModelPool);
  state.counters["bones"] = static_cast<double>(p->data->boneCount);
  state.counters["nodes"] = static_cast<double>(p->data->nodeCount);
}
BENCHMARK(BM_RigEach)->DenseRange(0, kEachRigCount - 1);

// One 4x4 product per bone: the floor a rig's bone count sets.
void BM_RigPlainProducts(benchmark::State& state)
{
  WIDE_POSED w(3);
  const int32_t bones = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    for (int32_t b = 0; b < bones; ++b) Math_MatMultiply(&w.bones[b], &w.pose[b % RIG_SOURCE_JOINTS], &w.pose[(b + 1) % RIG_SOURCE_JOINTS]);
    benchmark::DoNotOptimize(w.bones);
  }
}
BENCHMARK(BM_RigPlainProducts)->Arg(7)->Arg(25)->Arg(36)->Arg(64)->Arg(106)->Arg(122);

// Ten court players at the middle detail, a frame's worth: the medium body and the face rig each.
// A 60 fps frame is 16.7 ms.
void BM_RigFrameOfCourtPlayers(benchmark::State& state)
{
  g_benchPool = RigPool_PlayerFace();
  RigEval_SetModelPool(BenchPool);
  static WIDE_POSED* players[10];
  for (int32_t i = 0; i < 10; ++i) players[i] = new WIDE_POSED(i);
  for (auto _ : state) {
    for (WIDE_POSED* p : players) {
      RigEval_PlayerBodyMid(p->pose, p->control, p->bones, p->weights, 0);
      RigEval_PlayerFace(p->pose, p->control, &p->model, p->bones, nullptr, reinterpret_cast<uintptr_t>(p->user));
    }
    benchmark::DoNotOptimize(players[9]->bones);
  }
  for (WIDE_POSED*& p : players) {
    delete p;
    p = nullptr;
  }
  RigEval_SetModelPool(Rigs_ModelPool);
}
BENCHMARK(BM_RigFrameOfCourtPlayers);

}  // namespace
