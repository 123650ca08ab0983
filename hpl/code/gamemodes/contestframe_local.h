// What the dunk contest's people share in their behaviour states: gameplay time, float words of
// a behaviour frame and a uniform draw in a range.
#pragma once

#include <cstdint>
#include <cstring>

#include "basketball/code/gametimer.h"
#include "core/random.h"

namespace contest_frame {

inline float Word(const int32_t* d, int32_t i)
{
    float f;
    std::memcpy(&f, &d[i], 4);
    return f;
}
inline void SetWord(int32_t* d, int32_t i, float f) { std::memcpy(&d[i], &f, 4); }
inline float RandomIn(float lo, float hi) { return lo + (hi - lo) * Rand_GlobalNextFloat(); }

}  // namespace contest_frame
