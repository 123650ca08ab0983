// Pose queries on a clip at a time (positions in cm in the clip's root frame) and the stride
// phase of walking and running clips.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct ANM_CLIP;
struct ANM_POSE;
struct COURT_ACTOR;
struct MATRIX4;

// A joint's position and rotation at t: the sampled player pose chained from the joint up to the
// root through the player skeleton's parents. A joint outside the skeleton gives the root.
void Anm_PoseJointFrame(const ANM_CLIP* clip, int32_t joint, float t, VECTOR4* position, QUATERNION* rotation);
void Anm_PoseJointPosition(const ANM_CLIP* clip, int32_t joint, float t, VECTOR4* out);
// The same chain in a pose (null: the root at the origin).
void Anm_PoseJointChain(const ANM_POSE* pose, int32_t joint, VECTOR4* position, QUATERNION* rotation);
// The chain, or the joint's own translation, in the actor's current pose.
void Anm_InstanceJointChain(const COURT_ACTOR* actor, int32_t joint, VECTOR4* out);
void Anm_InstanceJointLocal(const COURT_ACTOR* actor, int32_t joint, VECTOR4* out);
// The joint's position at t1 turned by the clip's root angle at t1, plus the clip's root change
// from t0 to t1.
void Anm_GetJointWorldOffset(const ANM_CLIP* clip, int32_t joint, float t0, float t1, VECTOR4* out);
void Anm_GetJointOffset(const ANM_CLIP* clip, int32_t joint, float t, VECTOR4* out);

// Phase (0 to 1) of the stride at the time from the two feet (joints 4 and 8).
float Stride_PhaseAt(const ANM_CLIP* clip, float time);
// Phase of a clip at a time: cyclic clips with strides by their stride length (half a stride on
// for a mirrored clip), others from the feet.
float Stride_ClipPhaseAt(const ANM_CLIP* clip, float time);
// The phase of the actor's first-slot clip at its time; 0 without a clip.
float Stride_ClipPhase(const COURT_ACTOR* actor);

// Model-space joint matrices of a pose (21), through the rig's skeleton when it is loaded, else
// through the player skeleton's parents.
void Anm_PoseToWorld(const ANM_POSE* pose, MATRIX4* out);
void Anm_PoseJointTransform(const ANM_CLIP* clip, int32_t joint, float time, MATRIX4* out);
void Anm_GetJointPosition(const ANM_CLIP* clip, int32_t joint, float time, VECTOR4* out);
// The same bone position as a point (w 1); the origin without a clip.
VECTOR4* Anm_GetClipBonePosition(VECTOR4* out, const ANM_CLIP* clip, int32_t bone, float time);
// The heading of a vector turned by the actor's current root joint; the facing plus the root
// joint's yaw.
ANGLE16 Anm_GetJointHeading(const COURT_ACTOR* actor, const VECTOR4* vector);
ANGLE16 Actor_GetBodyHeading(COURT_ACTOR* actor);
// Plays the clip from the start time, but not before its token 33.
void Anm_PlayFromToken33(COURT_ACTOR* actor, const ANM_CLIP* clip, float start, float blend, uint32_t flags);

// table[i] = the phase at i x interval, -1 past the clip's end.
void Stride_FillPhaseTable(const ANM_CLIP* clip, float* table, int32_t count, float interval);
// The table time (up to maxTime, to the first -1) whose phase is nearest the actor's (first of
// equals).
float Stride_BestMatchTime(const COURT_ACTOR* actor, const float* table, int32_t count, float interval, float maxTime);
// |interpolated table phase at the time - the actor's phase|; +infinity outside the table.
float Stride_PhaseError(const COURT_ACTOR* actor, const float* table, int32_t count, float interval, float time);

// A move table's clip entry: the clip, where it ends up relative to the move's frame (cm) and the
// heading it is played at (ANGLE16) - the shape of a clip set's entry.
struct ANM_MOVE_CLIP_ENTRY {
    const ANM_CLIP* clip;
    float offsetX;
    float offsetZ;
    int32_t angle;
};
static_assert(sizeof(ANM_MOVE_CLIP_ENTRY) == 16);
// Entry i's clip root change from t0 to t1, turned by the entry's angle.
void Anm_GetEntryRootPosition(const ANM_MOVE_CLIP_ENTRY* entries, int32_t i, VECTOR4* out, float t0, float t1);
// The turned root change from 0 to the time plus the entry's offsets less the clip's own change
// (x and z); the angle word plus the root's turn.
void Anm_GetEntryEndOffset(const ANM_MOVE_CLIP_ENTRY* entries, int32_t i, float time, VECTOR4* out, int32_t* outAngle);
