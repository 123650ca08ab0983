// Stateless reading of stored clips: root samples and deltas, poses of up to 64 entries at a
// time, single frames and weighted mixes of frames, shape-channel curves, pose blending, packing
// into 12-byte joint records and back, token queries, and pose matrices. Nothing here allocates:
// callers provide every output and scratch pose.
//
// Times, frames, entries, mask bits and mix weights out of range are clamped; a clip must have
// passed the loader's checks.
#pragma once

#include <cstdint>

#include "common/code/animation/anmclip.h"
#include "core/maths.h"

constexpr uint32_t ANM_POSE_MAX = 64;

// A transform entry: rotation (w, x, y, z) and translation (x, y, z, 1). A shape-channel entry:
// up to 8 byte pairs {weight, shape id} in its first 16 bytes, a zero weight ending the list, the
// weights adding up to at most 255, every other byte 0.
struct alignas(16) ANM_POSE_ENTRY {
    QUATERNION rotation;
    VECTOR4 translation;
};
static_assert(sizeof(ANM_POSE_ENTRY) == 32);

struct ANM_POSE {
    ANM_POSE_ENTRY entry[ANM_POSE_MAX];
};

enum : uint8_t {
    ANM_MAP_TRANSFORM = 0,
    ANM_MAP_SHAPE = 1,
    ANM_MAP_SKIP = 2,  // any other kind is skipped by blending, frame sampling and packing
};

// Indexed by clip entry (sampling) and by pose entry (blending, packing): the entry's kind and
// the pose entry it feeds, plain and mirrored. Always 64 entries, so no walk leaves the map.
struct ANM_JOINT_MAP_ENTRY {
    uint8_t kind;
    uint8_t target;
    uint8_t mirrored;
};
static_assert(sizeof(ANM_JOINT_MAP_ENTRY) == 3);

struct ANM_JOINT_MAP {
    ANM_JOINT_MAP_ENTRY entry[ANM_POSE_MAX];
};
static_assert(sizeof(ANM_JOINT_MAP) == 192);

// {0, i, i} for every entry: what a null map means.
const ANM_JOINT_MAP* Anm_IdentityJointMap();
// The player skeleton: 21 transform entries, mirroring exchanging 1-4 with 5-8 and 10-14 with
// 16-20 (0, 9 and 15 stay), and the shape channels 21 and 22, which exchange; the rest skipped.
const ANM_JOINT_MAP* Anm_PlayerJointMap();
constexpr uint32_t ANM_PLAYER_TRANSFORMS = 21;
constexpr uint64_t ANM_PLAYER_MASK = 0x7FFFFFull;  // 21 transforms and the 2 shape channels

struct ANM_ROOT_SAMPLE {
    float x, y, z;  // cm
    int32_t angle;  // ANGLE16, cumulative
    float time;     // seconds spanned
};
static_assert(sizeof(ANM_ROOT_SAMPLE) == 20);

// ---- Root track ----

// The root at clip time t (time span untouched); returns the angle. Past the last frame the last
// record as it stands. Mirrored clips negate x and the angle.
int32_t Anm_SampleClipRoot(const ANM_CLIP* clip, float t, ANM_ROOT_SAMPLE* out);
int32_t Anm_GetClipRootAngle(const ANM_CLIP* clip, float t);
float Anm_GetClipRootHeight(const ANM_CLIP* clip, float t);
// As Anm_SampleClipRoot, with the time span set to t.
void Anm_SampleClipRootTimed(const ANM_CLIP* clip, ANM_ROOT_SAMPLE* out, float t);
// The sample at t1 with x, z and the angle reduced by those at t0, y as at t1, span t1 - t0.
void Anm_GetClipRootDelta(const ANM_CLIP* clip, ANM_ROOT_SAMPLE* out, float t0, float t1);
// Anm_GetClipRootDelta's last step: `out`, the root at t1, made the travel from `from`, the root at t0.
void Anm_RootDeltaFrom(const ANM_ROOT_SAMPLE* from, ANM_ROOT_SAMPLE* out, float t0, float t1);

// ---- Poses ----

// Every clip entry whose target (through the map; null: identity) is in the mask, interpolated
// at t; then the shape channels of the mask's bits at and above N.
void Anm_SampleClipPose(const ANM_CLIP* clip, const ANM_JOINT_MAP* map, float t, uint64_t mask, ANM_POSE* out);
// A shape curve's pairs at `time` (seconds) into a 32-byte entry. The curve must reach `time`.
void Anm_DecodeShapeCurve(const ANM_SHAPE_CURVE* curve, ANM_POSE_ENTRY* entry, float time);
// Frame k (clamped to the clip) without interpolation.
void Anm_SampleClipFrame(const ANM_CLIP* clip, int32_t frame, uint64_t mask, const ANM_JOINT_MAP* map,
                         ANM_POSE* out);
// `pairs`: up to 8 {weight, frame} byte pairs, a zero weight ending them. The weighted mean of the
// frames, the identity pose taking what the weights leave short of 255.
void Anm_MixClipFrames(const ANM_CLIP* clip, const uint8_t pairs[16], uint64_t mask, const ANM_JOINT_MAP* map,
                       ANM_POSE* out);
// Weight 1 or more is 1; out may be a.
void Anm_BlendPoses(const ANM_POSE* a, const ANM_POSE* b, uint64_t mask, const ANM_JOINT_MAP* map, float weight,
                    ANM_POSE* out);
void Anm_BlendPoseEntry(const ANM_POSE_ENTRY* a, const ANM_POSE_ENTRY* b, float weight, ANM_POSE_ENTRY* out);
// Shape-pair lists of a and b merged at the weight: at most 8 pairs, weights adding to at most 255.
void Anm_MergeShapePairs(ANM_POSE_ENTRY* out, const ANM_POSE_ENTRY* a, const ANM_POSE_ENTRY* b, float weight);

// ---- Packed joint records ----

struct ANM_JOINT_SAMPLE {
    QUATERNION rotation;
    VECTOR4 translation;
    QUATERNION rate;  // change of the rotation per second
};

// Entry k (clamped) of the packed records at t; identity and no rate when the clip has none.
void Anm_SampleClipJoint(const ANM_CLIP* clip, uint32_t entry, float t, ANM_JOINT_SAMPLE* out);
// Entry k's first record, or null without packed records.
const ANM_PACKED_JOINT* Anm_GetPackedJointRecord(const ANM_CLIP* clip, uint32_t entry);

void Anm_PackJoint(const ANM_POSE_ENTRY* entry, ANM_PACKED_JOINT* out);
// Kind 0 packs; any other kind copies the entry's first 12 bytes.
void Anm_PackPoseEntry(const ANM_POSE_ENTRY* entry, ANM_PACKED_JOINT* out, uint8_t kind);
void Anm_PackPose(const ANM_POSE* pose, ANM_PACKED_JOINT* out, uint32_t count, const ANM_JOINT_MAP* map);
void Anm_UnpackJoint(const ANM_PACKED_JOINT* record, ANM_POSE_ENTRY* out);
// Kind 0 unpacks; any other kind clears the entry and copies the 12 bytes into its start.
void Anm_UnpackPoseEntry(ANM_POSE_ENTRY* out, const ANM_PACKED_JOINT* record, uint8_t kind);
void Anm_UnpackPose(ANM_POSE* out, const ANM_PACKED_JOINT* records, uint32_t count, const ANM_JOINT_MAP* map);

// ---- Tokens (null at the end marker or when nothing is found) ----

const ANM_TOKEN* Anm_FirstClipToken(const ANM_CLIP* clip);
const ANM_TOKEN* Anm_NextClipToken(const ANM_TOKEN* token);
const ANM_TOKEN* Anm_PrevClipToken(const ANM_CLIP* clip, const ANM_TOKEN* token);
// The first token after t; at t = 0 tokens at 0 count.
const ANM_TOKEN* Anm_FirstClipTokenAfter(const ANM_CLIP* clip, float t);
// The last token before t; at the duration tokens at the duration count.
const ANM_TOKEN* Anm_LastClipTokenBefore(const ANM_CLIP* clip, float t);
const ANM_TOKEN* Anm_FindClipToken(const ANM_CLIP* clip, int32_t type);
const ANM_TOKEN* Anm_FindNextClipToken(int32_t type, const ANM_TOKEN* token);
// A jump's token window: take-off t0, top t1, landing t2. The share of the jump's lift at a clip
// time (0 at the take-off and the landing, 1 at the top, linear between, 0 outside the window)
// times value. A top outside the window stands at its middle; a window that is not one (t2 not
// after t0, a time that is no number) gives value itself.
float Anm_EvalWindowRamp(float time, float value, float t0, float t1, float t2);

// ---- Matrices ----

// n (at most 64) rotation matrices with each entry's translation as the fourth row.
void Anm_BuildPoseMatrices(MATRIX4* out, const ANM_POSE* pose, uint32_t count);
