// Puts the league-mode state into a mode with a test's own teams in its slots: the team
// questions then answer from these teams. Fixtures that use it reset the state after each test
// (GameMode_Reset), since the slots keep pointers to the test's records.
#pragma once

#include "common/code/gamemodes/leaguemode.h"

inline void LeagueTest_SetTeams(TEAM_RECORD* const* teams, int32_t count, int32_t mode = LEAGUE_MODE_TOURNAMENT)
{
    GameMode_Reset();
    GameMode_SetType(mode);
    for (int32_t i = 0; teams != nullptr && i < count; ++i) GameMode_SetTeam(i, teams[i]);
}

inline void LeagueTest_SetMode(int32_t mode, int32_t phase = -1)
{
    GameMode_SetType(mode);
    if (phase >= 0) GameMode_SetPhase(phase);
}
