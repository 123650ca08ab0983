// Each compiled rig writes exactly the bones and channel weights it names, and leaves every other
// bone of its skeleton as the array held it: a table of every rig with its named outputs.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "basketball/code/rigs/rigs.h"
#include "core/maths.h"
#include "gfx/model.h"
#include "tools/rig/people.h"
#include "tools/rig/playerface.h"

namespace {

// Bone ranges, first to last inclusive.
using RANGES = std::initializer_list<std::pair<uint32_t, uint32_t>>;

// Ranges must be listed in ascending order and must not overlap: the test compares this list,
// element by element, with one collected from bone 0 upwards.
std::vector<uint32_t> Bones(RANGES ranges)
{
  std::vector<uint32_t> out;
  for (const auto& [first, last] : ranges)
    for (uint32_t b = first; b <= last; ++b) out.push_back(b);
  return out;
}

// The pool of the rig being run. PoolOf hands out a pointer into it, so it is replaced only
// between runs.
std::vector<float> g_pool;
const float* PoolOf(MODEL_INSTANCE*, uint32_t* count)
{
  *count = static_cast<uint32_t>(g_pool.size());
  return g_pool.data();
}

// One row of the table: pool is null for a rig run with an empty pool, and weights is a count,
// naming channels 0 to weights - 1.
struct RIG_OUTPUTS {
  const char* name;
  const RIG_PROGRAM* (*program)();
  std::vector<float> (*pool)();
  std::vector<uint32_t> bones;
  uint32_t weights;
};

TEST(RigOutputs, EachRigWritesTheBonesAndWeightsItNamesAndNoOthers)
{
  const RIG_OUTPUTS rigs[] = {
      {"player body low", Rigs_PlayerBodyLow, nullptr, Bones({{0, 9}, {11, 18}, {20, 20}, {22, 31}}), 0},
      {"player body bench", Rigs_PlayerBodyBench, nullptr,
       Bones({{0, 0}, {2, 9}, {11, 19}, {21, 22}, {24, 25}, {27, 30}, {32, 33}}), 0},
      {"player head low", Rigs_PlayerHeadLow, nullptr, Bones({{0, 0}, {2, 3}, {5, 5}, {12, 12}, {14, 14}, {21, 21}}), 0},
      {"player body mid", Rigs_PlayerBodyMid, nullptr,
       Bones({{0, 1}, {4, 7}, {9, 10}, {13, 13}, {16, 19}, {21, 22}, {25, 26}, {29, 31}, {33, 108}, {116, 121}}), 30},
      {"player face", Rigs_PlayerFace, RigPool_PlayerFace,
       Bones({{0, 0}, {25, 26}, {29, 33}, {35, 35}, {43, 48}, {76, 76}, {104, 105}}), 0},
      {"referee", Rigs_Referee, nullptr,
       Bones({{0, 1}, {5, 7}, {9, 10}, {12, 13}, {17, 19}, {21, 22}, {24, 26}, {30, 52}, {54, 80}, {82, 82}, {84, 113},
              {116, 121}}),
       4},
      {"mascot", Rigs_Mascot, nullptr, Bones({{0, 0}, {2, 5}, {7, 12}, {14, 17}, {19, 19}, {21, 24}}), 0},
      {"sideline head a", Rigs_SidelineHeadA, nullptr, Bones({{0, 0}, {2, 20}, {22, 45}, {47, 62}}), 6},
      {"sideline head b", Rigs_SidelineHeadB, nullptr, Bones({{0, 0}, {2, 21}, {23, 46}, {48, 63}}), 6},
      // The announcer body also places the bone after each collar and twist joint (4, 7, 10, 28,
      // 31, 34), so that no bone of its 68 is left at a stale matrix.
      {"announcer body", Rigs_AnnouncerBody, nullptr, Bones({{0, 67}}), 10},
      {"street announcer face", Rigs_StreetAnnouncerFace, nullptr, Bones({{0, 0}, {2, 21}, {23, 46}, {48, 63}}), 6},
      {"street announcer body", Rigs_StreetAnnouncerBody, nullptr, Bones({{0, 23}, {29, 31}, {33, 58}, {60, 91}}), 0},
      {"mop boy", Rigs_MopBoy, RigPool_MopBoy,
       Bones({{0, 3}, {5, 6}, {8, 9}, {11, 12}, {14, 15}, {17, 18}, {20, 25}, {27, 31}, {33, 35}}), 0},
      {"coach head", Rigs_CoachHead, RigPool_CoachHead, Bones({{0, 0}, {25, 26}, {29, 33}, {35, 35}, {47, 48}, {105, 105}}), 0},
  };
  for (const RIG_OUTPUTS& r : rigs) {
    const RIG_PROGRAM* p = r.program();
    g_pool = r.pool != nullptr ? r.pool() : std::vector<float>{};
    RigEval_SetModelPool(PoolOf);
    alignas(16) static MATRIX4 pose[RIG_SOURCE_JOINTS], bones[128];
    // Gives the joints differing angles, so the rigs do not run on a pose of identities; the masks
    // keep them in range, as joint 2's first angle, 2474, becomes 426.
    for (uint32_t j = 0; j < RIG_SOURCE_JOINTS; ++j)
      Math_RotationFromAngles(&pose[j], (j * 1237) & 0x7FF, (j * 733) & 0x3FF, (j * 97) & 0x1FF);
    // Makes each float about 3.4e38, a value no bone is expected to take. The array is static, so
    // without this refill the previous rig's bones would count as written.
    std::memset(bones, 0x7F, sizeof bones);
    // Three more than the largest count in the table, 30, so a write just past a rig's channels
    // shows up.
    float weights[33];
    for (float& w : weights) w = -7.0f;
    alignas(16) float control[RIG_CONTROL_FLOATS_MAX] = {};
    alignas(16) float user[RIG_USER_FLOATS_MAX] = {};
    MODEL_INSTANCE model{};
    if (p->modelForm != nullptr)
      p->modelForm(pose, control, &model, bones, weights, reinterpret_cast<uintptr_t>(user));
    else
      p->plain(pose, control, bones, weights, reinterpret_cast<uintptr_t>(user));
    // Restored before the assertions, since a failing ASSERT_LE leaves the test at once and would
    // keep PoolOf installed for later tests.
    RigEval_SetModelPool(Rigs_ModelPool);
    ASSERT_LE(p->data->boneCount, 128u) << r.name;
    MATRIX4 untouched;
    std::memset(&untouched, 0x7F, sizeof untouched);
    std::vector<uint32_t> written;
    // Looks at the whole array, not just the rig's own bone count, so a write past its skeleton is
    // caught too.
    for (uint32_t b = 0; b < 128; ++b)
      if (std::memcmp(&bones[b], &untouched, sizeof untouched) != 0) written.push_back(b);
    EXPECT_EQ(written, r.bones) << r.name << " writes the bones it names";
    EXPECT_EQ(p->data->weightCount, r.weights) << r.name;
    // Holds both ways: for the referee's 4, weights 0 to 3 must have changed and 4 to 32 must
    // still be -7. A weight set to 0 counts as written.
    for (uint32_t w = 0; w < 33; ++w) EXPECT_EQ(weights[w] != -7.0f, w < r.weights) << r.name << " weight " << w;
  }
}

}  // namespace
