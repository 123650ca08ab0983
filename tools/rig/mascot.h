// The mascot's body rig, in the compiler's node patterns: the 23-joint pose mapped onto the mascot's
// 25 bones without twist bones, a pelvis aimed between the torso and the root, and feet aimed at
// tip points kept above the floor.
#pragma once

#include "tools/rig/people.h"

void RigDescribe_Mascot(RIG_COMPILER* c);
// Which mascot bone carries each animation joint, for the placeholder mascot model.
extern const RIG_MODEL_SHAPE RIG_SHAPE_MASCOT;

// The floor heights the foot tips never sink below, and the ankle of leg B's fixed length.
inline constexpr float RIG_MASCOT_FLOOR_A = 2.277462f;
inline constexpr float RIG_MASCOT_FLOOR_B = 2.275306f;
inline constexpr float RIG_MASCOT_ANKLE_B = 45.386654f;
