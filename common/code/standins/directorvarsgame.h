// Stand-ins: the statistic messages' services of the last-games statistics. Each records its call.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
float DirStat_GetRecentHigh(const PLAYER_RECORD* player, int32_t stat, int32_t indexFlag);
float DirStat_GetRecentLow(const PLAYER_RECORD* player, int32_t stat, int32_t indexFlag);
