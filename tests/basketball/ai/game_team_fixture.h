// Game team lists for the gameplay tests: a side's players written straight into the running
// game's team record, which the team walks read.
#pragma once

#include <cstring>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/sliders.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "basketball/code/gamedata.h"

// Stand-ins, game settings and sliders as at start-up, and neither side a person's (an earlier
// game may have left one): home reads the person's sliders, away the computer's.
inline void ResetSidesAndSliders()
{
    StandIn_Reset();
    for (TEAM_AI_RECORD* side : {TeamAI_GetHomeRecord(), TeamAI_GetAwayRecord()}) {
        if (side->control != nullptr) side->control->flags &= ~TEAM_CONTROL_HUMAN;
    }
    GameSettingsTest_BlankGame();
    Sliders_Reset();
}

// players: null-terminated (null empties the side); at most a team's 18 slots are taken.
inline void SetGameTeamPlayers(int32_t side, PLAYER_RECORD* const* players)
{
    TEAM_RECORD* team = side == 0 ? Game_GetHomeTeam() : Game_GetAwayTeam();
    std::memset(team->players, 0, sizeof(team->players));
    int32_t n = 0;
    while (players != nullptr && players[n] != nullptr && n < static_cast<int32_t>(TEAM_PLAYER_SLOTS)) {
        team->players[n] = players[n];
        ++n;
    }
    team->playerCount = static_cast<uint8_t>(n);
}

// One player a side.
inline void SetGameTeamLeads(PLAYER_RECORD* home, PLAYER_RECORD* away)
{
    PLAYER_RECORD* homeList[] = {home, nullptr};
    PLAYER_RECORD* awayList[] = {away, nullptr};
    SetGameTeamPlayers(0, homeList);
    SetGameTeamPlayers(1, awayList);
}

// What a condition test's game leaves: player records, models, the home list, the players, the
// clocks and the side records' game state (the game state's reset hands the sides their
// records; no later test may find them), then the sliders and stand-ins as at start-up.
inline void ReleaseGameSidesAndSliders()
{
    for (int32_t i = 0; i < GAME_PLAYER_RECORDS; ++i) GamePlayer_GetRecord(i)->rosterPlayer = nullptr;
    GamePlayer_ReleaseModels();
    SetGameTeamPlayers(0, nullptr);
    Actor_CreatePlayers(0, 0);
    // The all-actor list still runs through the cleared pool; later cases start from none.
    Actor_ClearAllActors();
    Game_ShutdownClocks();
    TimerRoot_Clear();
    TeamAI_GetHomeRecord()->gameState = nullptr;
    TeamAI_GetAwayRecord()->gameState = nullptr;
    Sliders_Reset();
    StandIn_Reset();
    GameSettingsTest_BlankGame();
}
