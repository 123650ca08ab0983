// A joint chain's place and turn are those its joints' entries and the rig's bind offsets give,
// to the bit, whatever chains were asked for before: asked again unchanged, after a change on the
// chain or off it, for a copy of the pose elsewhere, and with the rig forgotten and found again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/anmupdate.h"
#include "basketball/code/ai/limbplant.h"
#include "common/code/animation/anmsample.h"
#include "tests/support/player_rig.h"

namespace {

ANM_POSE BentPose()
{
    ANM_POSE pose;
    for (int32_t j = 0; j < static_cast<int32_t>(ANM_PLAYER_TRANSFORMS); ++j) {
        const float h = 0.025f * static_cast<float>(j + 1);
        QUATERNION q = {std::cos(h), 0.3f * std::sin(h), 0.8f * std::sin(h), -0.52f * std::sin(h)};
        Math_QuatNormalize(&pose.entry[j].rotation, &q);
        pose.entry[j].translation = {static_cast<float>(j % 3) - 1.0f, 0.5f * static_cast<float>(j % 4), -0.25f * static_cast<float>(j % 5), 1.0f};
    }
    return pose;
}

// A joint's chain is its parent's and one step more: its bind offset moved by its translation,
// turned by the parent's rotation, and its own turn after the parent's.
void ChainOf(const ANM_POSE& pose, int32_t joint, VECTOR4* position, QUATERNION* rotation)
{
    const int32_t parent = Skeleton_GetParent(joint);
    if (parent < 0) {
        *position = {0.0f, 0.0f, 0.0f, 0.0f};
        *rotation = {1.0f, 0.0f, 0.0f, 0.0f};
    } else {
        ChainOf(pose, parent, position, rotation);
    }
    const VECTOR4* bind = Anm_GetBindOffsets();
    const ANM_POSE_ENTRY& e = pose.entry[joint];
    const VECTOR4 offset = bind != nullptr ? bind[joint] : VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    const VECTOR4 local = bind != nullptr ? VECTOR4{e.translation.x + offset.x, e.translation.y + offset.y, e.translation.z + offset.z, 0.0f}
                                          : VECTOR4{e.translation.x, e.translation.y, e.translation.z, 0.0f};
    VECTOR4 step;
    Math_QuatRotateVector(rotation, &local, &step);
    *position = VECTOR4{position->x + step.x, position->y + step.y, position->z + step.z, position->w};
    QUATERNION turned;
    Math_QuatMultiply(&turned, rotation, &e.rotation);
    Math_QuatNormalize(rotation, &turned);
}

}  // namespace

TEST(AnmChain, EveryChainIsWhatItsEntriesAndTheRigGive)
{
    PLAYER_RIG rig;
    ASSERT_TRUE(rig.Load());
    ANM_POSE pose = BentPose(), copy = BentPose();
    const ANM_POSE* shown = &pose;
    struct STEP {
        const char* name;
        std::function<void()> change;
    };
    const STEP steps[] = {
        {"the first ask", [] {}},
        {"asked again", [] {}},
        {"the spine turned", [&] { pose.entry[9].rotation = {0.96f, 0.0f, 0.28f, 0.0f}; }},
        {"a hand moved", [&] { pose.entry[14].translation.x += 3.0f; }},
        {"the other hand moved", [&] { pose.entry[20].translation.z -= 2.0f; }},
        {"a word the chain does not read", [&] { pose.entry[13].translation.w = 0.5f; }},
        {"a turn's -0", [&] { pose.entry[10].rotation.y = -0.0f; }},
        {"a copy elsewhere", [&] {
             copy = pose;
             shown = &copy;
         }},
        {"the copy's hip turned", [&] { copy.entry[1].rotation = {0.8f, 0.6f, 0.0f, 0.0f}; }},
        {"the rig forgotten", [] { Anm_ShutdownAnimation(); }},
        {"asked again without it", [] {}},
        {"the rig found again", [&] { ASSERT_TRUE(rig.Load()); }},
        {"back to the first pose", [&] { shown = &pose; }},
    };
    for (const STEP& step : steps) {
        step.change();
        for (int32_t j = -1; j <= static_cast<int32_t>(ANM_PLAYER_TRANSFORMS); ++j) {
            const int32_t joint = j < 0 || j >= static_cast<int32_t>(ANM_PLAYER_TRANSFORMS) ? 0 : j;
            VECTOR4 p, expectedP;
            QUATERNION q, expectedQ;
            Anm_PoseJointChain(shown, j, &p, &q);
            ChainOf(*shown, joint, &expectedP, &expectedQ);
            EXPECT_EQ(std::memcmp(&p, &expectedP, sizeof p), 0) << step.name << ": joint " << j;
            EXPECT_EQ(std::memcmp(&q, &expectedQ, sizeof q), 0) << step.name << ": joint " << j;
        }
    }
}
