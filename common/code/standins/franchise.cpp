#include "common/code/standins/franchise.h"

#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"

#include <cstdio>

void Snapshot_RegisterHandler() {
    STANDIN_RECORD();
}

void FranchiseMorale_ApplyToPlayer(PLAYER_RECORD* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }

int32_t Player_GetMinuteAdjustment(const PLAYER_RECORD* player)
{
    (void)player;
    return STANDIN_ANSWER(int32_t);
}

int32_t Player_GetMinuteTarget(const PLAYER_RECORD* player)
{
    (void)player;
    return STANDIN_ANSWER(int32_t);
}

float Franchise_GetPlayerRoleFactor(const PLAYER_RECORD* player)
{
    switch (player != nullptr ? player->word32 & 7u : 3u) {
    case 0: return 1.5f;
    case 1: return 1.0f;
    case 2: return 0.8f;
    default: return 0.6f;
    }
}

int32_t Franchise_IsMoraleOptionOn()
{
    return STANDIN_ANSWER(int32_t);
}

int32_t Franchise_IsFeatureOn()
{
    return STANDIN_ANSWER(int32_t);
}

int32_t Franchise_IsPlayerMessageAllowed()
{
    return STANDIN_ANSWER(int32_t);
}

void Franchise_OnPlayerDiscontent(PLAYER_RECORD* player, TEAM_RECORD* team, int32_t severity)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), reinterpret_cast<intptr_t>(team), severity);
}

void Franchise_PostPlayerNews(PLAYER_RECORD* player, TEAM_RECORD* team, uint32_t textId)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), reinterpret_cast<intptr_t>(team), static_cast<intptr_t>(textId));
}

void Franchise_PostPlayerMessage(PLAYER_RECORD* player, TEAM_RECORD* team, uint32_t textId)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), reinterpret_cast<intptr_t>(team), static_cast<intptr_t>(textId));
}

void Franchise_PostPlayerMessage2(PLAYER_RECORD* player, TEAM_RECORD* team, uint32_t textId)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), reinterpret_cast<intptr_t>(team), static_cast<intptr_t>(textId));
}

// ---- What the season's day loop and result settlement ask of the franchise ----

int32_t Franchise_CountUserTeams()
{
    return STANDIN_ANSWER(int32_t);
}

TEAM_RECORD* Franchise_GetUserSlotTeam(int32_t slot)
{
    return reinterpret_cast<TEAM_RECORD*>(StandIn_AnswerOfIndex("Franchise_GetUserSlotTeam", static_cast<uint32_t>(slot), 0));
}

int32_t Franchise_GetSetting(int32_t setting, int32_t slot)
{
    (void)slot;
    return static_cast<int32_t>(StandIn_AnswerOfIndex("Franchise_GetSetting", static_cast<uint32_t>(setting), 0));
}

void Franchise_SetActiveTeam(TEAM_RECORD* team)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team));
    StandIn_SetAnswer("Franchise_GetActiveTeam", reinterpret_cast<intptr_t>(team));
}

int32_t Franchise_GetSimStopRequest()
{
    return static_cast<int32_t>(StandIn_Answer("Franchise_SimStopRequest"));
}

void Franchise_SetSimStopRequest(int32_t on)
{
    STANDIN_RECORD(on);
    StandIn_SetAnswer("Franchise_SimStopRequest", on);
}

int32_t Franchise_GetPreGamePrompt(int32_t slot)
{
    return static_cast<int32_t>(StandIn_AnswerOfIndex("Franchise_PreGamePrompt", static_cast<uint32_t>(slot), 0));
}

void Franchise_SetPreGamePrompt(int32_t slot, int32_t on)
{
    STANDIN_RECORD(slot, on);
    char name[40];
    std::snprintf(name, sizeof name, "Franchise_PreGamePrompt#%d", static_cast<int>(slot));
    StandIn_SetAnswer(name, on);
}

void Franchise_SetTradeOfferPrompt(int32_t slot, int32_t on)
{
    STANDIN_RECORD(slot, on);
}

void Franchise_SetGameResultFlag(int32_t on)
{
    STANDIN_RECORD(on);
}

void Franchise_PrepareAllStarGame(MENU_CONTROLLER* menu)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(menu));
}

void Franchise_OnGameResult(SCHEDULE_GAME* entry)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(entry));
}

void Franchise_OnUserTeamWin(TEAM_RECORD* team)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team));
}

void Franchise_OnUserTeamLoss(TEAM_RECORD* team)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team));
}

void Franchise_UpdatePlayingTime(PLAYER_RECORD* player, float share)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), StandIn_FloatWord(share));
}

void Franchise_UpdatePlayingTimeMorale(PLAYER_RECORD* player, int32_t minutes, int32_t gameMinutes, int32_t starter)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), minutes, gameMinutes, starter);
}
