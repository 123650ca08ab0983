// Finger poses of the arena people: two shared hand-pose clips (one a hand) and, per actor, a rig
// that maps each hand's fifteen finger joints to bones of its skeleton. After an actor's skeleton
// is evaluated its finger bones are overwritten with the sampled pose, each below its parent.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct ANM_POSE_ENTRY;
struct MATRIX4;
struct SKELETON;
struct ANM_CLIP;

enum : int32_t { HAND_POSE_JOINTS = 15, HAND_POSE_HANDS = 2 };
// The clips the player models acquire.
inline constexpr NAME_HASH HAND_POSE_FIRST_CLIP = 0x2ADC17FCu;
inline constexpr NAME_HASH HAND_POSE_SECOND_CLIP = 0xFE2226BAu;

// The finger joints' name hashes as 15 pairs (first hand, second hand), from the hand outwards.
inline constexpr NAME_HASH HAND_RIG_JOINTS[HAND_POSE_HANDS * HAND_POSE_JOINTS] = {
    0x3DCDB2EAu, 0x0A2C5579u, 0xA4C4E350u, 0x932504C3u, 0xD3C3D3C6u, 0xE4223455u, 0x90199A90u, 0xA97E2BCBu,
    0x0910CB2Au, 0x30777A71u, 0x7E17FBBCu, 0x47704AE7u, 0x925F24C9u, 0xAB389592u, 0x0B567573u, 0x3231C428u,
    0x7C5145E5u, 0x4536F4BEu, 0x939D4EFEu, 0xAAFAFFA5u, 0x0A941F44u, 0x33F3AE1Fu, 0x7D932FD2u, 0x44F49E89u,
    0x96D2587Bu, 0xAFB5E920u, 0x0FDB09C1u, 0x36BCB89Au, 0x78DC3957u, 0x41BB880Cu};

struct HAND_RIG_HAND {
    float bind[HAND_POSE_JOINTS][4];  // each joint's local offset from its parent
    int16_t bone[HAND_POSE_JOINTS];
    int16_t parent[HAND_POSE_JOINTS];
};
struct HAND_RIG {
    int32_t valid;  // 1 once all thirty joints were found
    HAND_RIG_HAND hands[HAND_POSE_HANDS];
};

// Holds the two clips: on the first use both names must be given and both clips resident, else
// the count stays 0 and nothing is posed. Answers the use count.
int32_t HandPose_Acquire(NAME_HASH first, NAME_HASH second);
// Drops one use (never below 0); the last one forgets the clips.
void HandPose_Release();
int32_t HandPose_GetUseCount();
const ANM_CLIP* HandPose_GetClip(int32_t hand);
// Hands posed since the program started (both hands of a call count one each).
uint32_t HandPose_GetAppliedCount();

// Finds the thirty joints (table entry 2 j + hand) in the skeleton; any missing one leaves the rig
// invalid and answers 0.
int32_t HandRig_Build(HAND_RIG* rig, const SKELETON* skeleton, const NAME_HASH* joints);
void HandRig_Invalidate(HAND_RIG* rig);
// Poses each hand whose first four parameter words are not all zero (up to eight {weight, frame}
// byte pairs mixing the hand's clip frames) into the bone matrices, after the skeleton's evaluation.
// Nothing without the clips or a valid rig.
void HandPose_Apply(const ANM_POSE_ENTRY* first, const ANM_POSE_ENTRY* second, const HAND_RIG* rig, MATRIX4* bones);
