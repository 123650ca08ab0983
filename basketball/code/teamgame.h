// A side's own game-state record: the basket it attacks, its timeouts and its fouls. The game
// state keeps one for home and one for away; the side record points at its own.
#pragma once

#include <cstddef>
#include <cstdint>

struct TEAM_GAME_STATE {
    int32_t attackDirection;  // +1 or -1: the attacked basket lies at z = direction x 1272.54
    int32_t fullTimeouts;
    int32_t twentyTimeouts;
    int32_t teamFouls;  // in the current period
    int32_t lateFouls;  // in the last two minutes of the current period
    int32_t counters[2];
};
static_assert(sizeof(TEAM_GAME_STATE) == 28);
static_assert(offsetof(TEAM_GAME_STATE, fullTimeouts) == 4);
