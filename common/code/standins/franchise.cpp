#include "common/code/standins/franchise.h"

#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"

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
