// Shape-curve times shared by the clip checks and the sampling code.
#pragma once

#include <cstdint>

#include "core/maths.h"

// Signed bits 8-31 of a shape-curve entry, in 1/300 s.
inline int32_t Anm_ShapeEntryTime(uint32_t entry) { return static_cast<int32_t>(entry) >> 8; }
inline uint32_t Anm_ShapeEntryId(uint32_t entry) { return entry & 0xFFu; }

// A time in seconds as 1/300 s, rounded half away from zero and held within the 24 bits an entry
// can store; NaN gives 0. The check that a curve reaches a clip's duration and the decoding at a
// time not past it use the same rounding, so decoding never walks past the checked entries.
inline int32_t Anm_ShapeTicks(float seconds)
{
    const float ticks = seconds * 300.0f;
    if (!(ticks == ticks)) return 0;
    if (ticks >= 8388607.0f) return 8388607;
    if (ticks <= -8388608.0f) return -8388608;
    return Math_RoundToInt(ticks);
}
