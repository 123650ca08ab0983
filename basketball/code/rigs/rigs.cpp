/*
 * Turns each compiled rig's constant data into callable evaluators and pairs the two in one table,
 * which the accessors hand out by fixed position. Every evaluator generated here ends in
 * RigEval_Run; the plain form passes a null model, the model form passes the bound instance along.
 * RigEval_SelfCheck walks the same table: it binds each rig to a throwaway model through a holder,
 * runs one pose and inspects the bones. While a rig is bound and run, the check swaps the shared
 * model-pool callback for its own, then puts Rigs_ModelPool back before judging the result.
 */
#include "basketball/code/rigs/rigs.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/debugout.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"

#include "gfx/rigdriver.h"

extern const RIG_DATA g_rigPlayerBodyLow, g_rigPlayerBodyMid, g_rigPlayerBodyHigh, g_rigReferee, g_rigMascot, g_rigPlayerHeadLow, g_rigPlayerBodyBench, g_rigAnnouncerBody, g_rigSidelineHeadA, g_rigSidelineHeadB,
    g_rigStreetAnnouncerFace, g_rigAnnouncerHead, g_rigStreetAnnouncerBody, g_rigMopBoy, g_rigCoachHead, g_rigPlayerFace;
extern const float g_rigMopBoyPool[], g_rigCoachHeadPool[], g_rigPlayerFacePool[];
extern const uint32_t g_rigMopBoyPoolCount, g_rigCoachHeadPoolCount, g_rigPlayerFacePoolCount;

#define RIG_PLAIN(fn, data)                                                                                 \
  void fn(const MATRIX4* pose, const float* control, MATRIX4* bones, float* weights, uintptr_t user)       \
  {                                                                                                        \
    RigEval_Run(&data, pose, control, nullptr, bones, weights, user);                                      \
  }
#define RIG_MODEL(fn, data)                                                                                 \
  void fn(const MATRIX4* pose, const float* control, MODEL_INSTANCE* model, MATRIX4* bones, float* weights, \
          uintptr_t user)                                                                                  \
  {                                                                                                        \
    RigEval_Run(&data, pose, control, model, bones, weights, user);                                        \
  }
RIG_PLAIN(RigEval_PlayerBodyLow, g_rigPlayerBodyLow)
RIG_PLAIN(RigEval_PlayerBodyMid, g_rigPlayerBodyMid)
RIG_PLAIN(RigEval_PlayerBodyHigh, g_rigPlayerBodyHigh)
RIG_PLAIN(RigEval_Referee, g_rigReferee)
RIG_PLAIN(RigEval_Mascot, g_rigMascot)
RIG_PLAIN(RigEval_PlayerHeadLow, g_rigPlayerHeadLow)
RIG_PLAIN(RigEval_PlayerBodyBench, g_rigPlayerBodyBench)
RIG_PLAIN(RigEval_SidelineHeadA, g_rigSidelineHeadA)
RIG_PLAIN(RigEval_SidelineHeadB, g_rigSidelineHeadB)
RIG_PLAIN(RigEval_AnnouncerHead, g_rigAnnouncerHead)
RIG_PLAIN(RigEval_AnnouncerBody, g_rigAnnouncerBody)
RIG_PLAIN(RigEval_StreetAnnouncerBody, g_rigStreetAnnouncerBody)
RIG_PLAIN(RigEval_StreetAnnouncerFace, g_rigStreetAnnouncerFace)
// The coach body is the announcer body rig, node for node.
RIG_PLAIN(RigEval_CoachBody, g_rigAnnouncerBody)
RIG_MODEL(RigEval_MopBoy, g_rigMopBoy)
RIG_MODEL(RigEval_CoachHead, g_rigCoachHead)
RIG_MODEL(RigEval_PlayerFace, g_rigPlayerFace)
#undef RIG_PLAIN
#undef RIG_MODEL

namespace {

struct RIG_ENTRY {
  // Filled as data, plain function, model function; each row sets exactly one of the two functions
  // and leaves the other null.
  RIG_PROGRAM program;
  const float* pool;  // model form: the pool the start-up check's model offers
  const uint32_t* poolCount;
};

// Row order is a contract with the Rigs_ accessors below, which index by literal number. Moving or
// inserting a row shifts the ones after it, so Rigs_Mascot, which reads row 11, would hand out a
// neighbour's program. New rows belong at the end, each with its own accessor.
const RIG_ENTRY kPrograms[] = {
    {{&g_rigPlayerBodyLow, RigEval_PlayerBodyLow, nullptr}, nullptr, nullptr},
    {{&g_rigReferee, RigEval_Referee, nullptr}, nullptr, nullptr},
    {{&g_rigSidelineHeadA, RigEval_SidelineHeadA, nullptr}, nullptr, nullptr},
    {{&g_rigSidelineHeadB, RigEval_SidelineHeadB, nullptr}, nullptr, nullptr},
    {{&g_rigAnnouncerHead, RigEval_AnnouncerHead, nullptr}, nullptr, nullptr},
    {{&g_rigAnnouncerBody, RigEval_AnnouncerBody, nullptr}, nullptr, nullptr},
    {{&g_rigStreetAnnouncerBody, RigEval_StreetAnnouncerBody, nullptr}, nullptr, nullptr},
    {{&g_rigStreetAnnouncerFace, RigEval_StreetAnnouncerFace, nullptr}, nullptr, nullptr},
    {{&g_rigAnnouncerBody, RigEval_CoachBody, nullptr}, nullptr, nullptr},
    {{&g_rigMopBoy, nullptr, RigEval_MopBoy}, g_rigMopBoyPool, &g_rigMopBoyPoolCount},
    {{&g_rigCoachHead, nullptr, RigEval_CoachHead}, g_rigCoachHeadPool, &g_rigCoachHeadPoolCount},
    {{&g_rigMascot, RigEval_Mascot, nullptr}, nullptr, nullptr},
    {{&g_rigPlayerHeadLow, RigEval_PlayerHeadLow, nullptr}, nullptr, nullptr},
    {{&g_rigPlayerBodyBench, RigEval_PlayerBodyBench, nullptr}, nullptr, nullptr},
    {{&g_rigPlayerBodyMid, RigEval_PlayerBodyMid, nullptr}, nullptr, nullptr},
    {{&g_rigPlayerBodyHigh, RigEval_PlayerBodyHigh, nullptr}, nullptr, nullptr},
    {{&g_rigPlayerFace, nullptr, RigEval_PlayerFace}, g_rigPlayerFacePool, &g_rigPlayerFacePoolCount},
};

enum : uint32_t { kCheckBones = 128 };

// The start-up check's pool.
const float* g_checkPool = nullptr;
uint32_t g_checkPoolCount = 0;
// Ignores the model it is given and answers from the two globals, so both must be set before the
// rig is bound and run.
const float* CheckPool(MODEL_INSTANCE*, uint32_t* count)
{
  *count = g_checkPoolCount;
  return g_checkPool;
}

}  // namespace

const RIG_PROGRAM* Rigs_PlayerBodyLow() { return &kPrograms[0].program; }
const RIG_PROGRAM* Rigs_Referee() { return &kPrograms[1].program; }
const RIG_PROGRAM* Rigs_SidelineHeadA() { return &kPrograms[2].program; }
const RIG_PROGRAM* Rigs_SidelineHeadB() { return &kPrograms[3].program; }
const RIG_PROGRAM* Rigs_AnnouncerHead() { return &kPrograms[4].program; }
const RIG_PROGRAM* Rigs_AnnouncerBody() { return &kPrograms[5].program; }
const RIG_PROGRAM* Rigs_StreetAnnouncerBody() { return &kPrograms[6].program; }
const RIG_PROGRAM* Rigs_StreetAnnouncerFace() { return &kPrograms[7].program; }
// Shares its RIG_DATA with row 5 but has its own RIG_PROGRAM, so the two program pointers differ
// although the bones come out alike.
const RIG_PROGRAM* Rigs_CoachBody() { return &kPrograms[8].program; }
const RIG_PROGRAM* Rigs_MopBoy() { return &kPrograms[9].program; }
const RIG_PROGRAM* Rigs_CoachHead() { return &kPrograms[10].program; }
const RIG_PROGRAM* Rigs_Mascot() { return &kPrograms[11].program; }
const RIG_PROGRAM* Rigs_PlayerHeadLow() { return &kPrograms[12].program; }
const RIG_PROGRAM* Rigs_PlayerBodyBench() { return &kPrograms[13].program; }
const RIG_PROGRAM* Rigs_PlayerBodyMid() { return &kPrograms[14].program; }
const RIG_PROGRAM* Rigs_PlayerBodyHigh() { return &kPrograms[15].program; }
const RIG_PROGRAM* Rigs_PlayerFace() { return &kPrograms[16].program; }

int32_t RigEval_SelfCheck()
{
  int32_t failed = 0;
  for (const RIG_ENTRY& e : kPrograms) {
    const RIG_PROGRAM& p = e.program;
    char line[200];
    // Must come before the bind: the static buffer holds 128 bones plus the guard, so a rig of 129
    // would leave no place for the guard.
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
    // Filling with 0x7F makes each float about 3.4e38. That is finite, so a bone the rig leaves
    // alone passes the finite test, yet it is unusual enough for the guard comparison to show a
    // write.
    std::memset(bones, 0x7F, sizeof bones);
    // Skeleton, node and model live on the stack for one iteration, so the holder is reset and
    // destroyed before the iteration can end, on a failed bind too.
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
    g_checkPool = e.pool;
    g_checkPoolCount = e.poolCount != nullptr ? *e.poolCount : 0;
    // Weights the rig writes: a channel-weight array as long as it needs.
    float weights[64] = {};
    skeleton.morphTargetCount = p.data->weightCount;
    node.morphWeights = weights;
    RigEval_SetModelPool(CheckPool);
    // The weights array holds 64 floats, so a rig that declares more is never bound and counts as
    // a failure.
    const bool bound = p.data->weightCount <= 64 && RigEval_Bind(storage.holder, &model, &p) != 0;
    if (bound) {
      // The root is copied out first so that the unscaled copy does not read and write the same
      // matrix.
      const MATRIX4 root = pose[0];
      const float scale = Math_MatCopyUnscaled(&root, &pose[0]);
      storage.holder->Arm(pose, scale, nullptr, 0);
      storage.holder->Run();
    }
    storage.holder->Reset();
    Holder_Destroy(&storage);
    RigEval_SetModelPool(Rigs_ModelPool);
    if (!bound) {
      ++failed;
      continue;
    }
    bool sound = true;
    for (uint32_t b = 0; b < p.data->boneCount && sound; ++b)
      for (int k = 0; k < 16; ++k) sound = sound && std::isfinite((&bones[b].m[0][0])[k]);
    MATRIX4 guard;
    std::memset(&guard, 0x7F, sizeof guard);
    // The guard lies right after the last declared bone: a rig of 100 bones is compared at
    // bones[100], where every byte must still be 0x7F.
    if (std::memcmp(&guard, &bones[p.data->boneCount], sizeof guard) != 0) sound = false;
    if (!sound) {
      std::snprintf(line, sizeof line, "rig %s: the bind pose writes a bone that is not finite or outside the skeleton\n",
                    p.data->name);
      DebugOutput_WriteNarrow(line);
      ++failed;
    }
  }
  // Zero means every rig passed. A rig counts at most once, because the earlier failures go
  // straight on to the next entry.
  return failed;
}
