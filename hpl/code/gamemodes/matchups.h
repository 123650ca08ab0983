// Operations on the two sides' matchup records that the special modes and the defence choice
// share: who a player guards, which player holds a position slot, and the defenders lined up
// against the other side's positions. Side 0 is home, 1 away; positions run 0..4.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// The opponent the side's player guards (null: nobody, or a player or side not in the game).
COURT_ACTOR* Matchup_GetGuarded(int32_t side, const COURT_ACTOR* player);
void Matchup_SetGuarded(int32_t side, const COURT_ACTOR* player, COURT_ACTOR* opponent);
// The side's player in a position slot (null outside 0..4).
COURT_ACTOR* Matchup_GetSlot(int32_t side, int32_t position);
void Matchup_SetSlot(int32_t side, int32_t position, COURT_ACTOR* player);
// Every player of the side who guards the opponent guards nobody afterwards.
void Matchup_ClearGuardsOf(int32_t side, const COURT_ACTOR* opponent);
int32_t Matchup_IsGuarded(int32_t side, const COURT_ACTOR* opponent);
// Both players guard nobody and exchange their position slots.
void Matchup_SwapSlots(int32_t side, COURT_ACTOR* a, COURT_ACTOR* b);
// The defending side's players for the other side's positions 0..n-1 (n players per side, at
// most 5): each slot's defender first, then each attacker's own man moved in front of him, from
// the last position down. Returns n.
int32_t Matchup_Arrange(COURT_ACTOR** out, int32_t side, int32_t otherSide);
