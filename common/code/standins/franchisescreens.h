// Stand-ins: what the franchise's pre-draft workouts use of the game set-up of a later issue.
#pragma once

#include <cstdint>

// The line-up override of the next game: on or off, the five players of each side (null with it
// off) and a mode word (records the switch, both sides and the mode).
struct PLAYER_RECORD;
void Lineup_SetOverride(int32_t on, PLAYER_RECORD* const* side0, PLAYER_RECORD* const* side1, int32_t mode);
