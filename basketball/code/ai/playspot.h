// The running play's spot of a player as the offence behaviours ask it.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct VECTOR4;

// 1 and the player's spot when the running play seats him; otherwise 0 and his floor position.
int32_t Play_GetPlayerSpot(COURT_ACTOR* player, VECTOR4* out);
// The value of the player's play spot (a spot-up step's) when he stands within 121.92 cm of it.
float Play_GetSpotBonus(COURT_ACTOR* player);
// Whether a set play has started (a quick call is none) and whether it has ended.
int32_t Play_IsRunning();
int32_t Play_IsComplete();
// True while the offence sets its play up or runs it (states 3 and 4) and the play has started
// and not ended: its players' own decisions and their catches leave the side in the play.
int32_t Play_HoldsOffence();
