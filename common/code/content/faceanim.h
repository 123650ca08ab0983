// Faces of players and announcers: a constant table of face entries (a resting loop, blinks and
// glances without clips, looping and one-shot expression clips), a face state per animated face
// that runs up to three channels at once (the blink, the expression clip, the glance), a slowly
// changing mood and a point to look at, and the 36-float block it produces each frame, which the
// models write into their skeletons through one map of 20 named skeleton channels and which the
// replays record and blend.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/content/curveanim.h"
#include "core/hash.h"
#include "core/maths.h"

struct MODEL_INSTANCE;

constexpr NAME_HASH FACE_CLIP_TYPE = CURVEANIM_RESOURCE_TYPE;
constexpr int32_t FACE_ENTRY_COUNT = 73;
constexpr int32_t FACE_FIRST_ANNOUNCER_ENTRY = 67;
constexpr int32_t FACE_CHANNELS = 3;
constexpr int32_t FACE_SKELETON_CHANNELS = 20;
constexpr int32_t FACE_POSE_VALUES = 28;
constexpr int32_t FACE_ANNOUNCER_TRANSFORMS = 14;
constexpr int32_t FACE_MOODS = 4;

enum : uint32_t { FACE_OWNER_PLAYER = 0, FACE_OWNER_ANNOUNCER = 1 };

struct FACE_ENTRY {
    NAME_HASH clipName;  // 0: no clip
    uint32_t loop;
    uint32_t channel;
    const CURVE_ANIM* clip;  // the loaded clip
    float duration;          // without a clip, and the envelope's length
    uint32_t ownerKind;
};
static_assert(sizeof(FACE_ENTRY) == 24);

// The names of the skeleton channels the block's first 20 pose values drive.
extern const NAME_HASH FACE_SKELETON_CHANNEL_NAMES[FACE_SKELETON_CHANNELS];

// The block a face state produces: look position, mood weights, the blink and glance envelopes
// and the expression clip's 28 pose values.
struct FACE_BLOCK {
    float look[4];
    float weightA, weightB;
    float envelope0, envelope2;
    float pose[FACE_POSE_VALUES];
};
static_assert(sizeof(FACE_BLOCK) == 36 * 4);
static_assert(offsetof(FACE_BLOCK, pose) == 8 * 4);

typedef void (*FACE_DONE_CALLBACK)(void* user);

struct FACE_CHANNEL {
    int32_t entry;  // -1 idle
    FACE_DONE_CALLBACK done;
    void* user;
    float time;
    float blendIn;
    int32_t looped;
};

struct FACE_STATE {
    uint32_t ownerKind;
    FACE_CHANNEL channels[FACE_CHANNELS];
    int32_t mood;  // 0 to 3
    int32_t posePresent;
    FACE_BLOCK out;
    int32_t savedPosePresent;  // when the running channel-1 entry started
    FACE_BLOCK snapshot;
    // The channel-1 clip's curves where the last sample left them, one a pose value, and the
    // load of the entries' clips they were read from.
    uint32_t cursorLoad;
    CURVE_CURSOR cursors[FACE_POSE_VALUES];
};

// The entries' clips: those of the players (and the skeleton map and override reset), of the
// announcers, each cleared again.
void FaceAnim_LoadPlayerEntries();
void FaceAnim_ClearEntries();
void FaceAnim_LoadAnnouncerEntries();
void FaceAnim_ClearAnnouncerEntries();
// The first model fixes the 20 channel indexes in its skeleton; every later one must give the
// same. 1 when consistent; the use count rises either way.
int32_t FaceAnim_MapSkeleton(const MODEL_INSTANCE* model);
void FaceAnim_UnmapSkeleton();
int32_t FaceAnim_GetMapUseCount();
int32_t FaceAnim_GetMapIndex(int32_t channel);
// Not 0: stands for every entry index given to the lookups (a check of one face clip).
void FaceAnim_SetOverride(int32_t entry);

// Entries by index (after the override); null outside the table.
FACE_ENTRY* FaceAnim_Entry(int32_t index);
int32_t FaceAnim_IsLooping(int32_t index);
float FaceAnim_Duration(int32_t index);
float FaceAnim_ClipDuration(const CURVE_ANIM* clip);
int32_t FaceAnim_ClipFrames(const CURVE_ANIM* clip);

void FaceState_Reset(FACE_STATE* state, uint32_t ownerKind = FACE_OWNER_PLAYER);
int32_t FaceState_Start(FACE_STATE* state, int32_t entry, FACE_DONE_CALLBACK done, void* user, float blendIn);
// look: null keeps the last point.
void FaceState_Update(FACE_STATE* state, const VECTOR4* look, float dt, FACE_BLOCK* out);
// Pose values 0-19 into the pose array at the mapped skeleton indexes; no block writes zeros.
void FaceState_Apply(const FACE_BLOCK* block, float* pose);
void FaceState_Lerp(const FACE_BLOCK* first, const FACE_BLOCK* second, FACE_BLOCK* out, float t);
void FaceState_Copy(FACE_BLOCK* out, const FACE_BLOCK* in);
void FaceState_Copy(float* out, const FACE_BLOCK* in);
// Test builds check each clip sample taken through the kept curve cursors against the clip
// evaluated afresh and stop on a difference; this turns that off (the benchmarks).
void FaceAnim_SetCursorCheck(bool on);
