/*
 * Poses the finger joints of both hands from two shared clips, over matrices that are already
 * built. A use count keeps the clip pair held, a rig built once per skeleton maps hand joints to
 * bones, and applying needs both. The frame choice of each hand arrives as raw bytes inside a pose
 * entry.
 */
#include "common/code/animation/handpose.h"

#include <cstring>

#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "core/maths.h"
#include "gfx/skeleton.h"
#include "zqresource/resource.h"

namespace {

// One pair for all users: the clips are set while uses is above 0 and null otherwise. The applied
// count goes up by one per hand posed and survives a release.
struct HAND_POSES {
    const ANM_CLIP* clips[HAND_POSE_HANDS];
    int32_t uses;
    uint32_t applied;
};
HAND_POSES g_poses{};

const ANM_CLIP* FindClip(NAME_HASH name)
{
    return static_cast<const ANM_CLIP*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, ANM_TYPE_SINGLE_ACTOR, nullptr, 0}));
}

// Overwrites the hand's entries in bones. A parent that is not one of the finger joints must
// already have its final matrix there, since it is read as it stands.
void ApplyHand(const ANM_CLIP* clip, const uint8_t pairs[16], const HAND_RIG_HAND& hand, MATRIX4* bones)
{
    alignas(16) ANM_POSE pose;
    Anm_MixClipFrames(clip, pairs, (1ull << HAND_POSE_JOINTS) - 1, Anm_IdentityJointMap(), &pose);
    alignas(16) MATRIX4 local[HAND_POSE_JOINTS];
    Anm_BuildPoseMatrices(local, &pose, HAND_POSE_JOINTS);
    // From the hand outwards: a parent that is itself a finger joint is already posed.
    for (int32_t j = 0; j < HAND_POSE_JOINTS; ++j) {
        // The clip's translation is dropped for the rig's rest offset, so only the rest of the
        // matrix comes from the pose; the fourth element stays 1.
        for (int32_t k = 0; k < 4; ++k) local[j].m[3][k] = hand.bind[j][k];
        MATRIX4* out = &bones[hand.bone[j]];
        if (hand.parent[j] >= 0)
            Math_MatMultiply(out, &local[j], &bones[hand.parent[j]]);
        else
            *out = local[j];
    }
}

}  // namespace

int32_t HandPose_Acquire(NAME_HASH first, NAME_HASH second)
{
    // Only the first acquire looks at the names; later ones just share the pair held. Both clips
    // are found before either is stored, so a failure returns 0 with nothing to release.
    if (g_poses.uses == 0) {
        if (first == 0 || second == 0) return 0;
        const ANM_CLIP* a = FindClip(first);
        const ANM_CLIP* b = FindClip(second);
        if (a == nullptr || b == nullptr) return 0;
        g_poses.clips[0] = a;
        g_poses.clips[1] = b;
    }
    return ++g_poses.uses;
}

void HandPose_Release()
{
    if (g_poses.uses <= 0) return;  // more releases than acquires leave nothing held
    // After two acquires the first release leaves the clips in place, and the second drops them.
    if (--g_poses.uses == 0) g_poses.clips[0] = g_poses.clips[1] = nullptr;
}

int32_t HandPose_GetUseCount() { return g_poses.uses; }

const ANM_CLIP* HandPose_GetClip(int32_t hand) { return hand >= 0 && hand < HAND_POSE_HANDS ? g_poses.clips[hand] : nullptr; }

uint32_t HandPose_GetAppliedCount() { return g_poses.applied; }

int32_t HandRig_Build(HAND_RIG* rig, const SKELETON* skeleton, const NAME_HASH* joints)
{
    if (rig == nullptr) return 0;
    // Clearing first leaves valid at 0 on each early return below, so a half-filled rig is not
    // applied.
    std::memset(static_cast<void*>(rig), 0, sizeof *rig);
    if (skeleton == nullptr || joints == nullptr) return 0;
    for (int32_t h = 0; h < HAND_POSE_HANDS; ++h) {
        HAND_RIG_HAND& hand = rig->hands[h];
        for (int32_t j = 0; j < HAND_POSE_JOINTS; ++j) {
            // The names alternate between the hands: joint 3 of hand 1 is entry 2 * 3 + 1 = 7.
            const BONE* bone = Skeleton_FindBoneByHash(skeleton, joints[2 * j + h]);
            if (bone == nullptr) return 0;  // the fingers stay as the clip drove them
            const int32_t index = Skeleton_GetBoneIndex(skeleton, bone);
            // A parent outside the skeleton would be read past its bone matrices.
            if (index < 0 || index > INT16_MAX || bone->parent >= static_cast<int32_t>(skeleton->boneCount)) return 0;
            const BONE* parent = Bone_GetParent(skeleton, bone);
            hand.bone[j] = static_cast<int16_t>(index);
            hand.parent[j] = parent != nullptr ? static_cast<int16_t>(Skeleton_GetBoneIndex(skeleton, parent)) : -1;
            // The pose replaces the joint's whole local translation, so the bind offset carries the
            // bone's rest place below its parent as well as its own offset.
            VECTOR4 at, parentAt{0.0f, 0.0f, 0.0f, 1.0f};
            Bone_GetBindPosition(skeleton, static_cast<uint32_t>(index), &at);
            if (parent != nullptr) parentAt = parent->bindPosition;
            const VECTOR4 offset = Bone_GetBindOffset(bone);
            // A bone bound at x 30 under a parent at 22 with an offset of 1 gets 9.
            hand.bind[j][0] = at.x - parentAt.x + offset.x;
            hand.bind[j][1] = at.y - parentAt.y + offset.y;
            hand.bind[j][2] = at.z - parentAt.z + offset.z;
            hand.bind[j][3] = 1.0f;
        }
    }
    // Set last, once the joints of both hands have been resolved.
    rig->valid = 1;
    return 1;
}

void HandRig_Invalidate(HAND_RIG* rig)
{
    if (rig != nullptr) rig->valid = 0;
}

void HandPose_Apply(const ANM_POSE_ENTRY* first, const ANM_POSE_ENTRY* second, const HAND_RIG* rig, MATRIX4* bones)
{
    if (g_poses.uses < 1 || rig == nullptr || !rig->valid || bones == nullptr) return;
    const ANM_POSE_ENTRY* params[HAND_POSE_HANDS] = {first, second};
    for (int32_t h = 0; h < HAND_POSE_HANDS; ++h) {
        if (params[h] == nullptr || g_poses.clips[h] == nullptr || Anm_ClipFrameCount(g_poses.clips[h]) == 0) continue;
        uint8_t pairs[16];
        // The entry's first 16 bytes are copied out as bytes, not read as floats. If all are zero
        // the hand keeps the matrices it has.
        std::memcpy(pairs, params[h], sizeof pairs);
        uint32_t words[4];
        std::memcpy(words, pairs, sizeof words);
        if ((words[0] | words[1] | words[2] | words[3]) == 0) continue;  // clip-driven
        ApplyHand(g_poses.clips[h], pairs, rig->hands[h], bones);
        ++g_poses.applied;
    }
}
