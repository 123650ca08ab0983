#include "common/code/standins/gamemodes.h"

#include "common/code/standins/standin.h"

void GameSettings_SetHomeTeam(TEAM_RECORD* team)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team));
    StandIn_SetAnswer("GameSettings_GetHomeTeam", reinterpret_cast<intptr_t>(team));
}

void GameSettings_SetAwayTeam(TEAM_RECORD* team)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team));
    StandIn_SetAnswer("GameSettings_GetAwayTeam", reinterpret_cast<intptr_t>(team));
}

TEAM_RECORD* GameSettings_GetHomeTeam()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(TEAM_RECORD*);
}

TEAM_RECORD* GameSettings_GetAwayTeam()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(TEAM_RECORD*);
}

void GameSettings_SetDefaultHomeTeam(TEAM_RECORD* team)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team));
}

void GameSettings_SetDefaultAwayTeam(TEAM_RECORD* team)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team));
}

void GameSettings_SetArena(ARENA_RECORD* arena)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(arena));
}

TEAM_RECORD* GameMode_GetTeam(int32_t leagueIndex)
{
    STANDIN_RECORD(leagueIndex);
    // League teams given by a test answer by index.
    auto* teams = reinterpret_cast<TEAM_RECORD* const*>(StandIn_Answer("GameModeStandIn_LeagueTeams"));
    if (teams != nullptr) {
        int32_t count = static_cast<int32_t>(StandIn_Answer("GameMode_GetLeagueTeamCount"));
        return leagueIndex >= 0 && leagueIndex < count ? teams[leagueIndex] : nullptr;
    }
    return STANDIN_ANSWER(TEAM_RECORD*);
}

void Schedule_SetTable(int32_t slot, SCHEDULE_GAME* first)
{
    STANDIN_RECORD(slot, reinterpret_cast<intptr_t>(first));
}

int32_t* GameOptions_GetRegionalWords()
{
    static int32_t words[6] = {};
    return words;
}

void GameSettings_Init() {
    STANDIN_RECORD();
}

void GameSettings_ResetAll() {
    STANDIN_RECORD();
}

void GameSettings_ClearPlayerLocks() {
    STANDIN_RECORD();
}

void GameSettings_AllocScratch() {
    STANDIN_RECORD();
}

void GameSettings_SetReadyFlag(int32_t ready) {
    STANDIN_RECORD(static_cast<intptr_t>(ready));
}

void GameSettings_Nop() {
    STANDIN_RECORD();
}

void GameMode_Reset() {
    STANDIN_RECORD();
}

void SeasonMode_Hook() {
    STANDIN_RECORD();
}

void GrowthTraining_Init() {
    STANDIN_RECORD();
}
