// Helpers shared by the ball physics' own files: the radius from the scale and a few
// four-float operations on the metre and centimetre vectors of a body.
#pragma once

#include <cmath>

#include "basketball/code/ai/ballbody.h"

inline float BallRadiusCm() { return Ball_GetScale() * BALL_BASE_RADIUS; }
inline float BallRadiusM() { return BallRadiusCm() / 100.0f; }

inline VECTOR4 V4(float x, float y, float z, float w = 0.0f) { return VECTOR4{x, y, z, w}; }
inline VECTOR4 V4Add(const VECTOR4& a, const VECTOR4& b) { return VECTOR4{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
inline VECTOR4 V4Sub(const VECTOR4& a, const VECTOR4& b) { return VECTOR4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
inline VECTOR4 V4Scale(const VECTOR4& a, float k) { return VECTOR4{a.x * k, a.y * k, a.z * k, a.w * k}; }
inline float V3Dot(const VECTOR4& a, const VECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float V3Length(const VECTOR4& a) { return std::sqrt(V3Dot(a, a)); }
inline VECTOR4 V3Cross(const VECTOR4& a, const VECTOR4& b)
{
    return VECTOR4{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}
inline float FlatDistSq(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}
inline bool AllFinite(const VECTOR4& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w); }

// Rebuilds the centimetre position and velocity from the metre values.
inline void BallBody_CmFromMetres(BALL_BODY* b)
{
    b->position = VECTOR4{b->positionMetres.x * 100.0f, b->positionMetres.y * 100.0f, b->positionMetres.z * 100.0f, 1.0f};
    b->velocity = VECTOR4{b->velocityMetres.x * 100.0f, b->velocityMetres.y * 100.0f, b->velocityMetres.z * 100.0f, 0.0f};
}

// The arena walls that hold a ball without a holder (cm): the side walls at +-x, the far end wall
// at +z and the near end wall at nearZ, which lies at 0 in a half-court arena and, when asked,
// with the half-court option.
struct BALL_WALLS {
    float x;
    float z;
    float nearZ;
};
BALL_WALLS BallWalls_Current(int32_t withHalfCourtOption);
// The flight reads the walls once a frame and at every set-up.
void BallWalls_Refresh();
