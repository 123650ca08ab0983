// Stand-ins: game setup, state and statistics: referees, statistics, hot and cold, grades,
// game-mode hooks and the game-state flags the presentation hold uses.
#pragma once

#include <cstdint>

struct PLAYER_GAME_RECORD;

// Game-state flags the presentation hold sets and reads, and the free-throw entry.
int32_t Game_IsClipboardRequested();
void Game_SetTimeoutSkipped();
