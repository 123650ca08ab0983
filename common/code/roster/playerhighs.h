// A player's single-game highs: a career set and a season set of fourteen statistics, each an
// unsigned field in the low bits of one byte of the player record (the bits above belong to
// other data). The league modes raise them after each franchise game of the regular season;
// the season roll-over clears the season set and a statistics reset clears both.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;

enum : int32_t {
    PLAYER_HIGH_POINTS = 0,
    PLAYER_HIGH_FIELD_GOALS_MADE = 1,
    PLAYER_HIGH_FIELD_GOALS_ATTEMPTED = 2,
    PLAYER_HIGH_STEALS = 3,
    PLAYER_HIGH_BLOCKS = 4,
    PLAYER_HIGH_THREES_ATTEMPTED = 5,
    PLAYER_HIGH_THREES_MADE = 6,
    PLAYER_HIGH_FREE_THROWS_ATTEMPTED = 7,
    PLAYER_HIGH_FREE_THROWS_MADE = 8,
    PLAYER_HIGH_OFFENSIVE_REBOUNDS = 9,
    PLAYER_HIGH_DEFENSIVE_REBOUNDS = 10,
    PLAYER_HIGH_REBOUNDS = 11,
    PLAYER_HIGH_ASSISTS = 12,
    PLAYER_HIGH_MINUTES = 13,
    PLAYER_HIGHS = 14,

    PLAYER_HIGHS_CAREER = 0,
    PLAYER_HIGHS_SEASON = 1,
};

// The high of one set; 0 for a null player or a statistic outside the table.
int32_t PlayerHighs_Get(const PLAYER_RECORD* player, int32_t set, int32_t high);
void PlayerHighs_Set(PLAYER_RECORD* player, int32_t set, int32_t high, int32_t value);  // kept within the field
int32_t PlayerHighs_GetLimit(int32_t high);  // the largest value the field holds
// Raises every high of both sets that the game's value (by statistic, PLAYER_HIGHS of them)
// beats; a value above the field's width is kept at the field's largest value.
void PlayerHighs_Raise(PLAYER_RECORD* player, const int32_t* game);
// Whether the game's value of a statistic reaches the player's high of the set (a high of 0 is
// reached by any game).
int32_t PlayerHighs_Reached(const PLAYER_RECORD* player, int32_t set, int32_t high, int32_t value);
// Minutes of a game as the highs count them: the seconds played plus 30, by 60, truncated.
int32_t PlayerHighs_MinutesOf(float seconds);
