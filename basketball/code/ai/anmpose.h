// Pose queries on a clip at a time (positions in cm in the clip's root frame) and the stride
// phase of walking and running clips.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct ANM_CLIP;
struct ANM_POSE;
struct COURT_ACTOR;

// A joint's position and rotation at t: the sampled player pose chained from the joint up to the
// root through the player skeleton's parents. A joint outside the skeleton gives the root.
void Anm_PoseJointFrame(const ANM_CLIP* clip, int32_t joint, float t, VECTOR4* position, QUATERNION* rotation);
void Anm_PoseJointPosition(const ANM_CLIP* clip, int32_t joint, float t, VECTOR4* out);
// The same chain in a pose (null: the root at the origin).
void Anm_PoseChainFrame(const ANM_POSE* pose, int32_t joint, VECTOR4* position, QUATERNION* rotation);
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
