// The unit matrix moved to a point: where the tests put a model or an actor.
#pragma once

#include <cstdint>

#include "core/maths.h"

inline MATRIX4 TestMatrix_At(float x, float y, float z)
{
    MATRIX4 m{};
    for (int32_t i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}
