// Rig data as a damaged build could leave it: a node list, constants and extents read from the
// input. The engine's check must refuse any rig that would reach outside its arrays, so a rig it
// accepts is run over arrays sized exactly as its extents say, and a refused rig leaves the
// holder unbound. Seeds are the program's compiled rigs.
#include <cstring>
#include <vector>

#include "basketball/code/rigs/rigs.h"
#include "gfx/model.h"
#include "tools/fuzz/fuzz.h"

namespace {

enum : uint32_t { kHeaderWords = 8, kMaxBones = 128, kMaxWeights = 64, kMaxModelFloats = 1024 };

void Put(FUZZ_INPUT* out, const void* p, size_t n)
{
  const uint8_t* b = static_cast<const uint8_t*>(p);
  out->insert(out->end(), b, b + n);
}

FUZZ_INPUT Serialise(const RIG_DATA& r)
{
  FUZZ_INPUT out;
  const uint32_t header[kHeaderWords] = {r.nodeCount,   r.constantCount, r.tempFloats, r.controlFloats,
                                         r.userFloats,  r.modelFloats,   r.boneCount,  r.weightCount};
  Put(&out, header, sizeof header);
  Put(&out, r.nodes, sizeof(RIG_NODE) * r.nodeCount);
  Put(&out, r.constants, 4 * r.constantCount);
  return out;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
  for (const RIG_PROGRAM* p : {Rigs_Mascot(), Rigs_PlayerHeadLow(), Rigs_MopBoy(), Rigs_StreetAnnouncerFace()})
    out->push_back(Serialise(*p->data));
}

const float* g_pool = nullptr;
uint32_t g_poolCount = 0;
const float* Pool(MODEL_INSTANCE*, uint32_t* count)
{
  *count = g_poolCount;
  return g_pool;
}

void Run(const uint8_t* data, uint32_t size)
{
  if (size < 4 * kHeaderWords) return;
  uint32_t h[kHeaderWords];
  std::memcpy(h, data, sizeof h);
  data += sizeof h;
  size -= sizeof h;
  const uint32_t nodeCount = h[0] < size / sizeof(RIG_NODE) ? h[0] : size / sizeof(RIG_NODE);
  std::vector<RIG_NODE> nodes(nodeCount);
  if (nodeCount > 0) std::memcpy(nodes.data(), data, sizeof(RIG_NODE) * nodeCount);
  data += sizeof(RIG_NODE) * nodeCount;
  size -= sizeof(RIG_NODE) * nodeCount;
  const uint32_t constantCount = h[1] < size / 4 ? h[1] : size / 4;
  std::vector<float> constants(constantCount);
  if (constantCount > 0) std::memcpy(constants.data(), data, 4 * constantCount);

  RIG_DATA rig{"fuzzed", nodes.data(), nodeCount, constants.data(), constantCount, h[2], h[3], h[4], h[5], h[6], h[7]};
  // The model offers at most these; a rig asking more is refused before any array is made.
  const RIG_LIMITS limits{kMaxBones, kMaxWeights, kMaxModelFloats};
  char message[256];
  if (!RigEval_Check(&rig, &limits, message, sizeof message)) {
    FUZZ_CHECK(std::memchr(message, 0, sizeof message) != nullptr, "the refusal message is not ended");
    return;
  }
  // Arrays exactly as large as the rig's extents: a reach past one is a sanitizer finding.
  std::vector<MATRIX4> pose(RIG_SOURCE_JOINTS);
  for (MATRIX4& m : pose) {
    std::memset(&m, 0, sizeof m);
    for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  }
  std::vector<MATRIX4> bones(rig.boneCount > 0 ? rig.boneCount : 1);
  std::vector<float> weights(rig.weightCount > 0 ? rig.weightCount : 1);
  std::vector<float> control(rig.controlFloats > 0 ? rig.controlFloats : 1, 0.5f);
  std::vector<float> user(rig.userFloats > 0 ? rig.userFloats : 1);
  std::vector<float> pool(rig.modelFloats > 0 ? rig.modelFloats : 1, 0.25f);
  g_pool = pool.data();
  g_poolCount = rig.modelFloats;
  RigEval_SetModelPool(Pool);
  MODEL_INSTANCE model{};
  RigEval_Run(&rig, pose.data(), control.data(), &model, bones.data(), weights.data(),
              reinterpret_cast<uintptr_t>(user.data()));
  RigEval_SetModelPool(nullptr);
  g_pool = nullptr;
  g_poolCount = 0;
}

const FUZZ_TARGET kTarget = {"rigdata", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
