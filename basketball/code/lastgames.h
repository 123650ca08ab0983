// A player's recent form over his last games in the box-score history: the games in a row with
// minutes from the newest (at most five), and the statistics store's totals over the last k of
// them (k = 1 to that streak).
#pragma once

#include <cstdint>

struct PLAYER_RECORD;

// The number of last games the views look at: his newest lines with minutes, at most five.
int32_t DirStat_LastGamesCount(const PLAYER_RECORD* player);
// The highest and the lowest total over the last k games, k = 1 to the count (a later window
// replaces the kept one only when strictly higher or lower); with the flag, the k that holds
// it. -1 without a game.
float DirStat_LastGamesHigh(const PLAYER_RECORD* player, int32_t stat, int32_t indexFlag = 0);
float DirStat_LastGamesLow(const PLAYER_RECORD* player, int32_t stat, int32_t indexFlag = 0);
// The last three windows' totals added: three times the last game, twice the one before and
// once the third (missing games add nothing); -1 without a game.
float DirStat_LastThreeGamesWeighted(const PLAYER_RECORD* player, int32_t stat);
