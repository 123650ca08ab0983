// Stand-in: what the rating formulas ask of the statistical simulation.
#pragma once

#include <cstdint>

// The statistical simulation's value of rating input `input` (0..18) of a player slot.
int32_t SimPlayer_GetRatingInput(int32_t input, int32_t playerSlot, int32_t a, int32_t b);
