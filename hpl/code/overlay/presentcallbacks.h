// The presentation's named callbacks: team comparison and box-score panels, the player of the
// game, the top three plays, tickers and point runs, the dunk contest's recaps and props, the
// three-point shootout's scores, and the play names of the play-practice screens. Layouts reach
// them by name; every call reads the game as it is now at split 0. Players, contestants, rows and
// columns past their tables show nothing.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;

// Box-score player n: 1 to 5 the home side's, 6 to 10 the away side's; null for any other.
PLAYER_RECORD* BoxScore_Player(int32_t n);
// The player-of-the-game stat line's text (0 for a line past the table) and its numbers.
uint32_t PlayerOfTheGame_StatLine(const PLAYER_RECORD* player, int32_t line, int32_t* values, int32_t* count);
// The points a shooter scored in the current shootout round (0 when he is not one of its shooters).
int32_t Shootout_RoundScore(const PLAYER_RECORD* player);

// Registers every callback of this file by name; the number newly added.
int32_t PresentCallbacks_Register();
