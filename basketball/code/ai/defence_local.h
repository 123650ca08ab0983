// Helpers shared by the team defence's own files: the clamp, the two-key ramp and the basket
// the offence attacks.
#pragma once

#include "basketball/code/ai/teamsituation.h"
#include "core/maths.h"

namespace defence {

// {x0: y0, x1: y1}, held at both ends.
inline float Ramp(float x0, float y0, float x1, float y1, float x)
{
    if (x1 == x0) return y0;
    const float t = Math_ClampFloat((x - x0) / (x1 - x0), 0.0f, 1.0f);
    return y0 + (y1 - y0) * t;
}

inline VECTOR4 Basket()
{
    VECTOR4 b{};
    Ctrl_GetOffenseBasketPos(&b);
    return b;
}

}  // namespace defence
