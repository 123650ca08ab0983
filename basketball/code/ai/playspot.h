// The running play's spot of a player as the offence behaviours ask it.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct VECTOR4;

// 1 and the player's spot when the running play seats him; otherwise 0 and his floor position.
int32_t Play_GetPlayerSpot(COURT_ACTOR* player, VECTOR4* out);
// The value of the player's play spot (a spot-up step's) when he stands within 121.92 cm of it.
float Play_GetSpotBonus(COURT_ACTOR* player);
