// Stand-ins: the director variables' game start and end, and the game director's frame and events. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

void DirectorVars_InitGame();
void DirectorVars_EndGame();
void GameDirector_Update(float dt);
void GameDirector_PostEvent(int32_t event);

// The statistic messages' services.
struct PLAYER_RECORD;
float DirStat_GetRecentHigh(const PLAYER_RECORD* player, int32_t stat, int32_t indexFlag);
float DirStat_GetRecentLow(const PLAYER_RECORD* player, int32_t stat, int32_t indexFlag);
