// The two-row (dual-quaternion) skinning palette and the field of view of a camera lens.
// Quaternions here are four floats in the order x, y, z, w (held in a VECTOR4), as the skinning
// shaders read them.
#pragma once

#include <cstdint>

#include "core/maths.h"

// One bone's entry: rotation quaternion, dual part, and a third row that is never written so
// that entries keep the 48-byte stride of the standard three-row palette.
struct DUAL_QUAT_ENTRY {
  VECTOR4 real;
  VECTOR4 dual;
  float unused[4];
};
static_assert(sizeof(DUAL_QUAT_ENTRY) == 48);

enum : uint32_t { SKIN_BONE_STRIDE = 48 };  // bind position (x, y, z) in each bone record's first bytes

// Rotation part of a row-vector matrix to a unit quaternion (x, y, z, w).
void Quat_FromMatrix(const MATRIX4* matrix, VECTOR4* out);
// The quaternion product a (x) b.
void Quat_DualTranslation(const VECTOR4* a, const VECTOR4* b, VECTOR4* out);
// real = the rotation; dual = 0.5 * (translation, 0) (x) real. out: two VECTOR4s.
void DualQuat_FromMatrix(const MATRIX4* matrix, VECTOR4* out);
// One entry per bone, in bone order. bones: boneCount bone records at SKIN_BONE_STRIDE bytes,
// each beginning with its bind position; matrices: each bone's current matrix.
void Skin_BuildDualQuatPalette(DUAL_QUAT_ENTRY* out, const void* bones, int32_t boneCount, const MATRIX4* matrices);
// Full field of view, in 65536ths of a turn, of a lens of the given focal length (millimetres
// over a 30 mm film).
ANGLE16 Lens_GetFieldOfView(float focalLength);
