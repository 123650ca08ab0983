#include "common/code/standins/gamesetup.h"

#include "common/code/standins/standin.h"

int32_t Game_IsLoaded() {
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void Game_RefreshUpdateRate() {
    STANDIN_RECORD();
}

int32_t Game_IsMediaPresent() {
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1));
}

GAMELOADER_ITEM_TABLE* GameLoader_GetItemTable() {
    STANDIN_RECORD();
    return STANDIN_ANSWER(GAMELOADER_ITEM_TABLE*);
}

void GameLoader_BuildItemTable(GAMELOADER_ITEM_TABLE* table) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(table));
}

void GameLoader_UpdateItems() {
    STANDIN_RECORD();
}

void GameLoader_MountMemoryDevice() {
    STANDIN_RECORD();
}

void GameLoader_Hook() {
    STANDIN_RECORD();
}

void GameLoader_ResetReadQueue() {
    STANDIN_RECORD();
}

void Tuning_Reset() {
    STANDIN_RECORD();
}

int32_t Lineup_GetRecordSize() {
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 376));
}

TEAM_RECORD* Game_GetHomeTeam()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(TEAM_RECORD*);
}

TEAM_RECORD* Game_GetAwayTeam()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(TEAM_RECORD*);
}

float GameClock_GetElapsed()
{
    STANDIN_RECORD();
    return StandIn_WordFloat(StandIn_Answer(__func__));
}

float GameClock_GetElapsedCapped()
{
    STANDIN_RECORD();
    return StandIn_WordFloat(StandIn_Answer(__func__));
}

int32_t Game_IsActive()
{
    return STANDIN_ANSWER(int32_t);
}
