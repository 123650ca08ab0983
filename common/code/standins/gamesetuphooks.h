// Stand-ins: game setup, state and statistics: referees, statistics, hot and cold, grades,
// game-mode hooks, floor spots and the game-state flags the presentation hold uses.
#pragma once

#include <cstdint>

struct PLAYER_GAME_RECORD;

// Game-state flags the presentation hold sets and reads, and the free-throw entry.
int32_t Game_IsClipboardRequested();
void Game_SetTimeoutEnded();
void Game_SetEndTimeout();
void Game_SetTimeoutSkipped();
// Grades, game-mode hooks and floor spots.
void Grade_Init();
void Grade_Update(float dt);
void Grade_Shutdown();
void GameMode_InitCallbacks();
void GameMode_ClearCallbacks();
int32_t Game_IsWarmupAllowed();
void FloorSpot_InitMirrorTables();
