// The analytic two-bone limb solver: turns the upper joint and bends the middle joint of a
// three-joint chain (hip, knee, ankle) about a bend axis so that the end joint reaches a target,
// within limits on the middle joint's inner angle (180 degrees straight, 0 fully folded).
#pragma once

#include <cstdint>

#include "core/maths.h"

// World position, world rotation and rotation relative to the parent joint. The parent's world
// rotation is world x conjugate(local).
struct JOINT_FRAME {
    VECTOR4 position;
    QUATERNION world;
    QUATERNION local;
};
static_assert(sizeof(JOINT_FRAME) == 48);

// Cosine and sine of the smallest allowed inner angle, then of the largest.
struct ANM_LIMB_LIMITS {
    float minCos, minSin, maxCos, maxSin;
};
static_assert(sizeof(ANM_LIMB_LIMITS) == 16);

// Inner angle at least 21 degrees (A) or 38 degrees (B), at most 180.
const ANM_LIMB_LIMITS* Anm_GetLimbLimitA();
const ANM_LIMB_LIMITS* Anm_GetLimbLimitB();

// The swing cone a limb's end may point within: 25 unit directions, the cone's axis (straight
// down) first, then a ring of 24 at 55 degrees from it, a step of 15 degrees apart from +x on.
// The mirror image serves the other side.
enum : int32_t { ANM_LIMIT_CONE_DIRECTIONS = 25 };
const VECTOR4* Anm_GetJointLimitCone();

// World-space core: the hip's and the knee's rotation deltas (applied on the left of their world
// rotations) for hip h, knee k, ankle a, target t and the world bend axis n. Null limits: 0 to
// 180 degrees. True when the target was reachable within the limits.
bool Anm_SolveTwoBone(const VECTOR4* h, const VECTOR4* k, const VECTOR4* a, const VECTOR4* t, const VECTOR4* n,
                      const ANM_LIMB_LIMITS* limits, QUATERNION* hipDelta, QUATERNION* kneeDelta);

// The bend axis in the hip's own frame, the target in world space; new local rotations of the
// three joints (the ankle keeps its world rotation).
bool Anm_SolveTwoBoneIK(const JOINT_FRAME* hip, const JOINT_FRAME* knee, const VECTOR4* bendAxis,
                        const VECTOR4* target, const JOINT_FRAME* ankle, const ANM_LIMB_LIMITS* limits,
                        QUATERNION* hipLocal, QUATERNION* kneeLocal, QUATERNION* ankleLocal);

// Anm_SolveTwoBoneIK for four limbs side by side, each lane taking the scalar steps in the scalar
// order, so every result has the bits of the one-limb solve (lanes never mix). limits[i] null:
// 0 to 180 degrees.
void Anm_SolveTwoBoneIK4(const JOINT_FRAME* const hip[4], const JOINT_FRAME* const knee[4],
                         const VECTOR4* const bendAxis[4], const VECTOR4* const target[4],
                         const JOINT_FRAME* const ankle[4], const ANM_LIMB_LIMITS* const limits[4],
                         QUATERNION hipLocal[4], QUATERNION kneeLocal[4], QUATERNION ankleLocal[4], bool reachable[4]);
