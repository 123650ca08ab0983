// A pose turned into a skinning palette of unit dual quaternions: each joint's local pose
// transform composed onto its parent's world transform from the root down, with the world
// rotation, the world dual part (for the joint's children) and the dual part of the skinning
// transform (world times the inverse of the joint's bind position) stored per joint.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/animation/anmsample.h"
#include "core/maths.h"

struct SKELETON;

// Quaternions stored x, y, z, w. A unit dual quaternion R + eD rotates by R and then translates
// by t, with D = 1/2 (0, t) R.
struct ANM_DQ_JOINT {
    VECTOR4 rotation;  // world rotation R
    VECTOR4 skin;      // skinning dual part S
    VECTOR4 dual;      // world dual part D
};
static_assert(sizeof(ANM_DQ_JOINT) == 48);

struct ANM_DQ_PALETTE {
    uint32_t spare0;
    float scale;
    uint32_t spare1;
    ANM_DQ_JOINT* joints;  // one a skeleton joint
};
static_assert(offsetof(ANM_DQ_PALETTE, scale) == 4);
static_assert(offsetof(ANM_DQ_PALETTE, joints) == 12);

// Every joint of the skeleton (at most 64, the pose's size) from the pose, the root position p,
// the root rotation q and the scale k (the root translation is p / k; a scale of 0 or not finite
// counts as 1). A joint whose parent does not come before it hangs from the root.
void Anm_BuildDualQuatPalette(ANM_DQ_PALETTE* palette, const SKELETON* skeleton, const VECTOR4* p,
                              const ANM_POSE* pose, const QUATERNION* q, float k);
