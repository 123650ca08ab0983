/*
 * Converts bone matrices to dual quaternions for skinning, and a focal length to a view angle. The
 * palette builder corrects each bone's translation for its bind position, then derives the
 * rotation quaternion, and from that the dual part.
 */
#include "gfx/dqpalette.h"

#include <cstring>

void Quat_FromMatrix(const MATRIX4* matrix, VECTOR4* out) {
  const float(*m)[4] = matrix->m;
  const float t = m[0][0] + m[1][1] + m[2][2];
  // t + 1 equals 4w², so this branch divides by w only when it is not near 0. Identity gives t =
  // 3, s = 0.25, w = 1. A half turn gives t = -1 and falls through to the largest diagonal
  // element.
  if (t + 1.0f > 0.0001f) {
    const float s = 0.5f / Math_Sqrt(t + 1.0f);
    *out = {(m[1][2] - m[2][1]) * s, (m[2][0] - m[0][2]) * s, (m[0][1] - m[1][0]) * s, 0.25f / s};
  } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
    const float r = Math_Sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]), s = 0.5f / r;
    *out = {0.5f * r, (m[1][0] + m[0][1]) * s, (m[2][0] + m[0][2]) * s, (m[1][2] - m[2][1]) * s};
  } else if (m[1][1] > m[2][2]) {
    const float r = Math_Sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]), s = 0.5f / r;
    *out = {(m[1][0] + m[0][1]) * s, 0.5f * r, (m[2][1] + m[1][2]) * s, (m[2][0] - m[0][2]) * s};
  } else {
    const float r = Math_Sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]), s = 0.5f / r;
    *out = {(m[2][0] + m[0][2]) * s, (m[2][1] + m[1][2]) * s, 0.5f * r, (m[0][1] - m[1][0]) * s};
  }
}

void Quat_DualTranslation(const VECTOR4* a, const VECTOR4* b, VECTOR4* out) {
  // Built in a local, so out may be a or b.
  const VECTOR4 r = {a->y * b->z - a->z * b->y + b->w * a->x + a->w * b->x,
                     a->z * b->x - a->x * b->z + b->w * a->y + a->w * b->y,
                     a->x * b->y - a->y * b->x + b->w * a->z + a->w * b->z,
                     a->w * b->w - (a->x * b->x + a->y * b->y + a->z * b->z)};
  *out = r;
}

void DualQuat_FromMatrix(const MATRIX4* matrix, VECTOR4* out) {
  Quat_FromMatrix(matrix, &out[0]);
  const VECTOR4 half = {0.5f * matrix->m[3][0], 0.5f * matrix->m[3][1], 0.5f * matrix->m[3][2], 0.0f};
  Quat_DualTranslation(&half, &out[0], &out[1]);
}

void Skin_BuildDualQuatPalette(DUAL_QUAT_ENTRY* out, const void* bones, int32_t boneCount, const MATRIX4* matrices) {
  const uint8_t* bone = static_cast<const uint8_t*>(bones);
  for (int32_t j = 0; j < boneCount; ++j, bone += SKIN_BONE_STRIDE) {
    float b[3];
    std::memcpy(b, bone, sizeof(b));
    // The same bind-position correction as the standard palette: the bone turns about its joint.
    MATRIX4 m = matrices[j];
    // Subtracts the rotated bind position: with no rotation, translation 5 and bind position 1
    // leave 4.
    for (int32_t c = 0; c < 3; ++c) m.m[3][c] = m.m[3][c] - (m.m[0][c] * b[0] + m.m[1][c] * b[1] + m.m[2][c] * b[2]);
    VECTOR4 dq[2];
    DualQuat_FromMatrix(&m, dq);
    out[j].real = dq[0];
    out[j].dual = dq[1];
  }
}

// A focal length of 30 gives atan(0.5), about 26.6 degrees, doubled to 53.1.
ANGLE16 Lens_GetFieldOfView(float focalLength) { return 2 * Math_AtanToAngle(30.0f / (2.0f * focalLength)); }
