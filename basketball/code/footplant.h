// Keeping an actor's feet (and, when root motion is stretched, its hands) where the animation put
// them: four limb targets per actor for the skeleton solver, foot-drift detection with root
// correction while pivoting and leaning, the planted foot carried through turns, and the scaled
// stepping of root motion with its turn envelope.
#pragma once

#include <cstdint>

#include "common/code/animation/anim.h"
#include "common/code/animation/motion.h"
#include "core/maths.h"

struct COURT_ACTOR;

// Index outside 0..3: nothing (false for the queries).
void Limb_SetTarget(MOTION_RECORD* record, int32_t index, const VECTOR4* position, float weight, int32_t flag);
int32_t Limb_IsTargetActive(const MOTION_RECORD* record, int32_t index);
int32_t Limb_AnyTargetActive(const MOTION_RECORD* record);
void Limb_ClearTargets(MOTION_RECORD* record);

enum : int32_t { FOOT_PLANT_FULL = 127 };

void FootPlant_Update(COURT_ACTOR* actor);
// drift: how far the held foot slid back from its reference (old reference - current), x and z.
void FootPlant_Correct(int32_t count, FOOT_SLIDE* slide, MOTION_RECORD* root, VECTOR4* heldReference,
                       const VECTOR4* drift, VECTOR4* otherReference);
void Foot_TurnPlanted(COURT_ACTOR* actor, ANGLE16 turn);

void RootMotion_SetTarget(COURT_ACTOR* actor, float x, float z);
// Mixes and scales one delta in place; returns the extra turn.
int32_t RootMotion_StepEnvelope(MOTION_RECORD* record, ROOT_DELTA* delta);
void RootMotion_Step(COURT_ACTOR* actor, const ROOT_DELTA* delta);
// amount / smoothstep of the ease that rises from t0 to the peak t1 and falls to t2. Where the
// ease is 0 (at or beyond t0 and t2) the amount comes back unscaled.
float RootMotion_EaseScale(float t, float amount, float t0, float t1, float t2);
void RootMotion_ShiftSkeleton(COURT_ACTOR* actor, float dx, float dz);
// Limb targets for a stretched root: the feet (along the ground normal in feet-only mode) and,
// when near the obstacle, the hands. weight: the ramp since the stretch began.
void RootMotion_PinFoot(COURT_ACTOR* actor, int32_t joint, int32_t limb, float weight);
void RootMotion_PinHand(COURT_ACTOR* actor, int32_t joint, int32_t limb, float weight);
// When the stretch scale is not 1: the root stretched from its origin, the skeleton moved with
// it, and the limbs pinned.
void RootMotion_PinLimbs(COURT_ACTOR* actor);
