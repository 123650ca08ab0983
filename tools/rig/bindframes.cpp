/*
 * Runs a described rig once with every source joint at identity, so the returned bone matrices
 * come from the rig's own offsets.
 */
#include <cstring>

#include "basketball/code/rigs/rigeval.h"
#include "tools/rig/people.h"

std::vector<MATRIX4> RigBindFrames(void (*describe)(RIG_COMPILER* c))
{
  RIG_COMPILER c("bind frames");
  describe(&c);
  const RIG_DATA data = c.Data();
  alignas(16) MATRIX4 pose[RIG_SOURCE_JOINTS];
  for (MATRIX4& m : pose) m = Rig_Identity();
  std::vector<MATRIX4> bones(data.boneCount, Rig_Identity());
  // The extra float keeps data() non-null for a rig with no weights.
  std::vector<float> weights(data.weightCount + 1, 0.0f);
  RigEval_Run(&data, pose, nullptr, nullptr, bones.data(), weights.data(), 0);
  return bones;
}
