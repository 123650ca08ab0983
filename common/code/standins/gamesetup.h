// Game setup, state and statistics: the game and its loader as the shell sees them.
#pragma once

#include <cstdint>

// ---- The league's player adjustments (records) ----
void GameTeams_ApplyRatingAdjustments(int32_t apply);
