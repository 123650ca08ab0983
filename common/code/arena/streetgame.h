// The street game's game-point spinner: the score that wins a street game, one of 17 values from
// 7 to 41, kept in the options block; next and previous wrap round the list.
#pragma once

#include <cstdint>

enum : int32_t { STREET_GAME_POINTS = 17 };
extern const int32_t STREET_GAME_POINT_LIST[STREET_GAME_POINTS];

// The list position of a game point: an unlisted value takes the position of the next larger
// listed one (0 at or below 7, the last at or above 41).
int32_t StreetGame_GamePointIndex(int32_t gamePoint);
int32_t StreetGame_GetGamePoint();
// Step the options' game point along the list; 1 when it changed.
int32_t StreetGame_NextGamePoint();
int32_t StreetGame_PrevGamePoint();
int32_t StreetGame_GetMinGamePoint();
int32_t StreetGame_GetMaxGamePoint();
