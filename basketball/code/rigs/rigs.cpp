#include "basketball/code/rigs/rigs.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/debugout.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"

extern const RIG_DATA g_rigPlayerBodyLow;

void RigEval_PlayerBodyLow(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights, uintptr_t user)
{
  RigEval_Run(&g_rigPlayerBodyLow, pose, control, nullptr, bones, weights, user);
}

namespace {

const RIG_PROGRAM kPrograms[] = {
    {&g_rigPlayerBodyLow, RigEval_PlayerBodyLow, nullptr},
};

enum : uint32_t { kCheckBones = 128 };

}  // namespace

const RIG_PROGRAM* Rigs_PlayerBodyLow() { return &kPrograms[0]; }

int32_t RigEval_SelfCheck()
{
  int32_t failed = 0;
  for (const RIG_PROGRAM& p : kPrograms) {
    char line[200];
    if (p.data->boneCount > kCheckBones) {
      std::snprintf(line, sizeof line, "rig %s: more bones than the check holds\n", p.data->name);
      DebugOutput_WriteNarrow(line);
      ++failed;
      continue;
    }
    // One guard bone past the skeleton shows a write outside it.
    alignas(16) static MATRIX4 bones[kCheckBones + 1];
    alignas(16) MATRIX4 pose[RIG_SOURCE_JOINTS];
    std::memset(pose, 0, sizeof pose);
    for (MATRIX4& m : pose)
      for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    std::memset(bones, 0x7F, sizeof bones);
    SKELETON skeleton{};
    skeleton.boneCount = p.data->boneCount;
    SCENE_NODE node{};
    node.mesh = &skeleton;
    node.boneMatrices = bones;
    MODEL_INSTANCE model{};
    model.nodeCount = 1;
    model.nodes = &node;
    // Driven as the simple actors drive theirs: a holder in storage, the root unscaled first.
    RIG_HOLDER_STORAGE storage;
    Holder_Construct(&storage);
    const bool bound = RigEval_Bind(storage.holder, &model, &p) != 0;
    if (bound) {
      const MATRIX4 root = pose[0];
      const float scale = Math_MatCopyUnscaled(&root, &pose[0]);
      storage.holder->Arm(pose, scale, nullptr, 0);
      storage.holder->Run();
    }
    storage.holder->Reset();
    Holder_Destroy(&storage);
    if (!bound) {
      ++failed;
      continue;
    }
    bool sound = true;
    for (uint32_t b = 0; b < p.data->boneCount && sound; ++b)
      for (int k = 0; k < 16; ++k) sound = sound && std::isfinite((&bones[b].m[0][0])[k]);
    MATRIX4 guard;
    std::memset(&guard, 0x7F, sizeof guard);
    if (std::memcmp(&guard, &bones[p.data->boneCount], sizeof guard) != 0) sound = false;
    if (!sound) {
      std::snprintf(line, sizeof line, "rig %s: the bind pose writes a bone that is not finite or outside the skeleton\n",
                    p.data->name);
      DebugOutput_WriteNarrow(line);
      ++failed;
    }
  }
  return failed;
}
