// Game setup, state and statistics: the game and its loader as the shell sees them.
#pragma once

#include <cstdint>

struct GAMELOADER_ITEM_TABLE;

int32_t Game_IsLoaded();
void Game_RefreshUpdateRate();
int32_t Game_IsMediaPresent();
GAMELOADER_ITEM_TABLE* GameLoader_GetItemTable();
void GameLoader_BuildItemTable(GAMELOADER_ITEM_TABLE* table);
void GameLoader_UpdateItems();
void GameLoader_MountMemoryDevice();
void GameLoader_Hook();
void GameLoader_ResetReadQueue();
void Tuning_Reset();
int32_t Lineup_GetRecordSize();

struct TEAM_RECORD;
// The team game records of the loaded game.
TEAM_RECORD* Game_GetHomeTeam();
TEAM_RECORD* Game_GetAwayTeam();
// Elapsed game clock in seconds, uncapped and capped at the game's length (answers as float bits).
float GameClock_GetElapsed();
float GameClock_GetElapsedCapped();
// 1 while a game runs (the set answer).
int32_t Game_IsActive();
