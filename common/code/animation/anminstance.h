// The actor's animation instance: its clip slots, cross-fade state, heading and pose buffers;
// starting clips without a cross-fade, two-clip mixes and their rates, blend times from poses.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "core/maths.h"

struct ANM_CLIP_SLOT {
    const ANM_CLIP* clip;
    float time;  // clip seconds
    float rate;  // clip seconds per second; negative plays backwards
    float weight;
};
static_assert(sizeof(ANM_CLIP_SLOT) == 16);

// {x0, y0, x1, y1, y1 when frozen}: blend time from pose distance.
struct ANM_BLEND_CURVE {
    float x0, y0, x1, y1, y1Frozen;
};
static_assert(sizeof(ANM_BLEND_CURVE) == 20);

// Pose entries an instance holds; its masks cover no more.
constexpr uint32_t ANM_INSTANCE_POSE_ENTRIES = 25;

enum : uint32_t {
    ANM_INSTANCE_BLENDING = 0x1,   // a cross-fade is in progress
    ANM_INSTANCE_FROM_MIX = 0x2,   // the blend-from pair is a two-clip mix
    ANM_INSTANCE_MIX = 0x4,        // the current pair is a two-clip mix
    ANM_ATTRIBUTE_FREEZE = 1u << 20,  // leaving such a clip blends from a frozen pose
};

struct ANM_INSTANCE;
typedef void (*ANM_POSE_CALLBACK)(ANM_INSTANCE* instance, ANM_POSE* pose);

// The displayed pose as the instance hands it out: for reading. A writer takes it from
// Anm_WritePose, which gives the instance a new pose stamp, so a reader that noted the stamp with
// the entries knows they are still as it read them while the stamp stands (most poses hold from
// frame to frame).
class ANM_SHOWN_POSE {
public:
    operator const ANM_POSE*() const { return pose_; }
    const ANM_POSE* operator->() const { return pose_; }
    ANM_SHOWN_POSE& operator=(ANM_POSE* pose)
    {
        pose_ = pose;
        return *this;
    }

private:
    friend ANM_POSE* Anm_WritePose(ANM_INSTANCE* instance);
    ANM_POSE* pose_;
};

struct ANM_INSTANCE {
    uint32_t clipAttribute;  // the slot-A clip's attribute word
    uint32_t jointMask;      // entries the instance animates
    uint32_t heldMask;       // entries the immediate starts leave alone
    int32_t transformCount;
    uint32_t flags;  // ANM_INSTANCE_*
    const ANM_JOINT_MAP* jointMap;
    uint32_t heading;  // ANGLE16 of the clip frame of reference
    float headingSin;
    float headingCos;
    ANM_SHOWN_POSE pose;  // the displayed pose (poseBuffer)
    ANM_POSE_CALLBACK poseCallback;
    float rootHeight;
    int32_t turnDisplayedPose;
    ANM_CLIP_SLOT* slotA;
    ANM_CLIP_SLOT* slotB;
    const float* jointWeights;
    const ANM_BLEND_CURVE* blendCurve;
    float startHeight;
    float targetHeightA;
    float targetHeightB;
    float savedSin;  // heading basis at the last turn
    float savedCos;
    uint32_t requestFlags;
    int32_t poseHeadingOffset;  // 16-bit signed
    int32_t offsetDelta;        // 16-bit signed
    int32_t pendingTurn;        // 16-bit signed
    ANM_CLIP_SLOT* fromSlotA;
    ANM_CLIP_SLOT* fromSlotB;
    ANM_POSE* frozenPose;  // frozenBuffer
    float blendDuration;   // clip seconds of slot A
    float blendInverse;
    float blendElapsed;
    float blendWeight;
    int32_t frozen;
    int32_t requestedThisFrame;
    ANM_POSE_ENTRY poseBuffer[ANM_INSTANCE_POSE_ENTRIES];
    ANM_POSE_ENTRY frozenBuffer[ANM_INSTANCE_POSE_ENTRIES];
    ANM_CLIP_SLOT slots[4];  // current A, blend-from A, current B, blend-from B
    // Taken anew from a count that never goes back with every write of the displayed pose (its
    // buffer's entries, through the pose or by name), so a stamp seen again on the same pose means
    // no write came between, even across copies of whole instances; 0 is never given. Read it
    // through Anm_GetPoseStamp.
    uint64_t poseStamp;
};
static_assert(offsetof(ANM_INSTANCE, flags) == 16);
static_assert(offsetof(ANM_INSTANCE, heading) == 24);
static_assert(offsetof(ANM_INSTANCE, slotA) == 52);

// The instance's turn is locked while its slot-A clip turns the actor by its own root angle: a
// stick turn or a newly drawn idle would fight the clip.
int32_t Anm_IsTurnLocked(const ANM_INSTANCE* instance);
static_assert(offsetof(ANM_INSTANCE, savedSin) == 80);
static_assert(offsetof(ANM_INSTANCE, pendingTurn) == 100);
static_assert(offsetof(ANM_INSTANCE, requestedThisFrame) == 136);
static_assert(offsetof(ANM_INSTANCE, poseBuffer) % 16 == 0);
static_assert(offsetof(ANM_INSTANCE, slots) == offsetof(ANM_INSTANCE, poseBuffer) + 2 * 25 * 32);

// The instance's displayed pose for reading; null for no instance.
inline const ANM_POSE* Anm_ShownPose(const ANM_INSTANCE* instance)
{
    return instance != nullptr ? static_cast<const ANM_POSE*>(instance->pose) : nullptr;
}

// The player set-up: joint weights of the pose distance (one per entry, the rest 0) and the curve.
constexpr uint32_t ANM_PLAYER_JOINT_WEIGHTS = 32;
const float* Anm_PlayerJointWeights();
const ANM_BLEND_CURVE* Anm_PlayerBlendCurve();

// Points the pose and slot references into the record and gives the player values (mask
// 0x7FFFFF, nothing held, 21 transforms, the player map, weights and curve, heading 0). With a
// clip every slot holds it at time 0, rate 1; its attribute, root height and pose at 0 are taken.
void Anm_InitInstance(ANM_INSTANCE* instance, const ANM_CLIP* clip = nullptr);
// The displayed pose for writing, with a new stamp. Write it before anyone reads the stamp again:
// a pointer kept to write later needs a new stamp when it writes.
ANM_POSE* Anm_WritePose(ANM_INSTANCE* instance);
// A new stamp for writes made to the pose buffer by name.
void Anm_StampPose(ANM_INSTANCE* instance);
// The stamp to note with the displayed entries: the same nonzero stamp later means they are as they
// were. 0 when that cannot be told: the pose is not the instance's own buffer, or a write through
// another instance's pose that was not its own came since the stamp was given.
uint64_t Anm_GetPoseStamp(const ANM_INSTANCE* instance);

// Heading with its sine and cosine.
struct ANM_HEADING {
    int32_t angle;
    float sine;
    float cosine;
};
static_assert(sizeof(ANM_HEADING) == 12);
void Math_AngleToSinCos(ANGLE16 angle, float* sine, float* cosine);
void Anm_SetHeadingRecord(ANM_HEADING* record, ANGLE16 angle);
void Anm_SetInstanceHeading(ANM_INSTANCE* instance, ANGLE16 angle);
// x' = x c + z s, z' = z c - x s, in place.
void Anm_RotateByHeading(const ANM_HEADING* basis, VECTOR4* vector);

// y0 + (y - y0)(clamp(d, x0, x1) - x0) / (x1 - x0); y is the frozen value when frozen.
float Anm_BlendTimeFromCurve(const ANM_BLEND_CURVE* curve, bool frozen, float d);

// Rates that make both clips take their steps together; either clip's ANM_CLIP_NO_SYNC keeps them.
void Anm_MatchMixRates(const ANM_CLIP* a, const ANM_CLIP* b, float rateA, float rateB, float weight, float* outA,
                       float* outB);
// The time in `to` at the same fraction of a step as `time` in `from`; half a step on between a
// clip and its mirrored twin.
float Anm_TransferPhase(const ANM_CLIP* to, const ANM_CLIP* from, float time);
// Root height after `step` seconds at `rate` (wrapped for a looping clip); 0 for no clip.
float Anm_ClipHeightAfter(const ANM_CLIP* clip, float time, float step, float rate);
void Anm_ScaleRates(ANM_INSTANCE* instance, float k);

// Immediate starts: no cross-fade; the displayed pose is sampled at once.
void Anm_InstanceStart(ANM_INSTANCE* instance, const ANM_CLIP* clip, float time, float rate);
void Anm_InstanceStartMix(ANM_INSTANCE* instance, const ANM_CLIP* a, const ANM_CLIP* b, float timeA, float timeB,
                          float rateA, float rateB, float weightB, int32_t keepPhase);
void Anm_InstanceRetargetMix(ANM_INSTANCE* instance, const ANM_CLIP* a, const ANM_CLIP* b, float timeA, float timeB,
                             float rateA, float rateB, float weightB);
void Anm_SetMixWeight(ANM_INSTANCE* instance, float rateA, float rateB, float weightB);

// The root-motion parameter block the move system reads when it applies root motion (27 words).
struct ANM_MOTION_PARAMS {
    float scaleX;      // 1
    float offsetX;     // 0
    float scaleY;      // 1
    float offsetY;     // 0
    float scaleZ;      // 1
    float offsetZ;     // 0
    float turnOffset;  // 0
    float turnScale;   // 1
    float progress;    // 0
    uint32_t spare9;
    float upperLimit;  // +infinity
    uint32_t spare11;
    float lowerLimit;  // -infinity
    uint32_t spare13[3];
    float heightScale;  // 1
    uint32_t spare17;
    int32_t enabled;  // 1
    uint32_t spare19[5];
    float correction;  // 0
    uint32_t spare25;
    float rateScale;  // 1
};
static_assert(sizeof(ANM_MOTION_PARAMS) == 27 * 4);
static_assert(offsetof(ANM_MOTION_PARAMS, progress) == 8 * 4);
static_assert(offsetof(ANM_MOTION_PARAMS, upperLimit) == 10 * 4);
static_assert(offsetof(ANM_MOTION_PARAMS, lowerLimit) == 12 * 4);
static_assert(offsetof(ANM_MOTION_PARAMS, heightScale) == 16 * 4);
static_assert(offsetof(ANM_MOTION_PARAMS, enabled) == 18 * 4);
static_assert(offsetof(ANM_MOTION_PARAMS, correction) == 24 * 4);
static_assert(offsetof(ANM_MOTION_PARAMS, rateScale) == 26 * 4);
// Defaults field by field; the spare words are left as they are.
void Anm_ResetMotionParams(ANM_MOTION_PARAMS* block);

struct COURT_ACTOR;

// Pose comparison: weighted (1 - |dot|) of the transform entries in the low 32 bits of the mask,
// pose B's root first turned by the heading offset.
float Anm_PoseDistance(const ANM_POSE* a, const ANM_POSE* b, const float* weights, uint64_t mask, int32_t headingOffset,
                       const ANM_JOINT_MAP* map);
// Yaw of the new pose's root forward axis less the shown one's; false when either is too steep.
bool Anm_RootYawDifference(const ANM_POSE* newPose, const ANM_POSE* shownPose, int32_t* difference);
void Anm_CopyPoseMasked(ANM_POSE* out, const ANM_POSE* pose, uint64_t mask, const ANM_INSTANCE* instance);
float Anm_BlendTimeForPoses(const ANM_POSE* a, const ANM_POSE* b, const float* weights, const ANM_BLEND_CURVE* curve,
                            uint64_t mask, int32_t headingOffset, const ANM_JOINT_MAP* map);
bool Anm_IsFrozenCrossFade(const ANM_INSTANCE* instance);

// Phase alignment for a start time: -99 when no usable mark.
float Anm_CycleSyncTime(COURT_ACTOR* actor, const ANM_CLIP* oldClip, const ANM_CLIP* newClip, float oldTime);
float Anm_FindSyncStartTime(COURT_ACTOR* actor, const ANM_CLIP* oldClip, const ANM_CLIP* newClip, float oldTime);

// Cross-fade requests: the current pair becomes the blend-from pair. A negative start A asks for
// phase alignment; a blend time of 0 for one chosen from the two poses.
float Anm_BeginCrossFade(ANM_INSTANCE* instance, uint64_t mask, const ANM_CLIP* a, const ANM_CLIP* b, float startA,
                         float startB, float rateA, float rateB, float blendTime, bool chosenBlend, float mixWeight);
void Anm_InstancePlay(COURT_ACTOR* actor, const ANM_CLIP* a, const ANM_CLIP* b, float startA, float startB,
                      float blendTime, float rateA, float rateB, float mixWeight, uint32_t requestFlags);

// time + rate x step; a looping clip wraps by its duration, any other is held to [0, duration]; a
// slot with no clip only has its time moved.
void Anm_AdvanceSlot(ANM_CLIP_SLOT* slot, float step);
// The root delta the slot would make over `step` without changing it; false when it makes none
// (before its start, or past the end of a clip that does not loop).
bool Anm_SlotRootDelta(ANM_ROOT_SAMPLE* out, const ANM_CLIP_SLOT* slot, float step);

// ---- Contact marks ----

enum : int32_t {
    ANM_MARK_FOOT_A = 20,  // exchanges with FOOT_B in a mirrored clip
    ANM_MARK_FOOT_B = 21,
    ANM_MARK_FOOT_C = 22,
    ANM_MARK_CONTACT_24 = 24,
    ANM_MARK_CONTACT_49 = 49,
};
struct ANM_CONTACT_MARK {
    float time;
    int32_t type;
};
// A clip's own marks kept at most, and the list with the ring's two copies.
constexpr uint32_t ANM_CONTACT_MARKS = 32;
constexpr uint32_t ANM_CONTACT_MARK_LIST = ANM_CONTACT_MARKS + 2;
// The clip's contact marks in list order; a looping clip's closed into a ring (a copy of the last
// a duration earlier in front, a copy of the first a duration later at the end). Returns the count.
uint32_t Anm_GetContactMarks(const ANM_CLIP* clip, ANM_CONTACT_MARK out[ANM_CONTACT_MARK_LIST]);
// The time in the new clip at the same distance from the matching mark as the old time is from
// the old clip's; -99 when there is no usable mark.
float Anm_TokenSyncTime(const ANM_CLIP* oldClip, const ANM_CLIP* newClip, float oldTime);
