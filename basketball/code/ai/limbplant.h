// Limb planting: after the clip pose, a hand or a foot whose contact slot carries a weight is bent
// (upper and middle bones, and for a leg the foot) so that its end reaches the slot's target; the
// table of limbs with their bend axes is built from the rest pose at game set-up.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct ANM_POSE;

enum : int32_t {
    LIMB_COUNT = 4,
    SKELETON_BONES = 21,
    LIMIT_CONE_DIRECTIONS = 25,
};

struct LIMB_TABLE_ENTRY {
    int32_t upper;
    int32_t middle;
    int32_t end;
    VECTOR4 bendAxis;  // filled at set-up
};

// World rotation and position of one bone.
struct WORLD_BONE {
    QUATERNION rotation;
    VECTOR4 position;
};

int32_t Skeleton_GetParent(int32_t bone);  // -1 for the root and outside the skeleton
// The bend axes from the rig's rest offsets (Anm_GetBindOffsets), or from the given 21 offsets.
void Motion_BuildLimbTable();
void Motion_BuildLimbTableFrom(const VECTOR4* restOffsets);
const LIMB_TABLE_ENTRY* Motion_GetLimbEntry(int32_t limb);  // null outside 0..3
// The mirrored copy of the limit cone (reversed, x negated); zeros until a cone was copied.
const VECTOR4* Motion_GetMirroredLimitCone();
void Motion_ForwardKinematics(WORLD_BONE* out, ANGLE16 rootFacing, const ANM_POSE* local);
// World bone matrices of a pose under a root transform.
void Motion_BuildWorldMatrices(MATRIX4* out, const MATRIX4* root, const ANM_POSE* pose);
// The same over matrices built before from the same root: only the bones whose entry bit is set
// in entries, and those below them, are made again. The bones made, a bit each.
uint32_t Motion_RebuildWorldMatrices(MATRIX4* out, const MATRIX4* root, const ANM_POSE* pose, uint32_t entries);
// Bit i set for each limb planted this frame; every planted slot's weight reads 0 after. It turns
// only the limbs it reports and writes no joints: at 0 the pose is as it was.
int32_t Motion_PlantFeet(COURT_ACTOR* actor);
