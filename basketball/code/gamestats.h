// A player's box score for the current game, by period slot: 0 the whole game, 1-4 the quarters,
// 5 every overtime period. The crediting code raises the current period's slot and slot 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/gametimer.h"

enum : int32_t {
    STAT_PERIOD_SLOTS = 6,
    STAT_ROW_COUNTERS = 16,  // points first
    STAT_DEFENCE_VALUES = 9,
    STAT_STREAKS = 9,
};

// Columns of a defence and playing block.
enum : int32_t {
    STAT_DEFENCE_STEALS = 0,
    STAT_DEFENCE_BLOCKS = 1,
    STAT_DEFENCE_FOULS = 2,
    STAT_DEFENCE_ASSISTS = 3,
    STAT_DEFENCE_TURNOVERS = 4,
};

struct GAME_STAT_REBOUNDS {
    int32_t offensive;
    int32_t defensive;
};

struct GAME_STAT_RECORD {
    int32_t rows[STAT_PERIOD_SLOTS][STAT_ROW_COUNTERS];
    GAME_STAT_REBOUNDS rebounds[STAT_PERIOD_SLOTS];
    int32_t defence[STAT_PERIOD_SLOTS][STAT_DEFENCE_VALUES];  // value 6 is seconds played, a float
    int32_t startingSlot;
    int32_t streaks[STAT_STREAKS];
    int32_t standardPoints[STAT_PERIOD_SLOTS];
    GAME_TIMER playingTime;
    int32_t spare;
};
static_assert(sizeof(GAME_STAT_RECORD) == 186 * 4);
static_assert(offsetof(GAME_STAT_RECORD, rebounds) == 96 * 4);
static_assert(offsetof(GAME_STAT_RECORD, defence) == 108 * 4);
