// Stand-ins: the gameplay core's ball and actor queries.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// The actor holding the main ball, or null.
COURT_ACTOR* Game_GetBallHolder();

struct GAME_PLAYER;
// The player's side bits: nonzero for the away side.
int32_t Player_GetSideBits(const GAME_PLAYER* player);
// The gameplay time in seconds (answers as float bits).
float Gameplay_GetTime();

struct PLAYER_GAME_RECORD;
// A row of the injury type table.
struct INJURY_TYPE_ROW {
    int32_t minDays;
    int32_t maxDays;
    int32_t continues;
    int32_t weight;
    int32_t linked;
};
// The injury table's row of a type (null unless a test sets an array of rows, indexed by type).
const INJURY_TYPE_ROW* Injury_GetTypeRow(int32_t type);
void Energy_SetRateFactor(float factor);
int32_t AI_TuneRating46(PLAYER_GAME_RECORD* record);
// The shot-chance curve of a range (0 close, 1 medium, 2 three); answers as float bits.
float AI_RatingToShotPercent(int32_t range, int32_t rating);


