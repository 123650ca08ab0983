// Stand-ins: roster modules built later (ratings, league tables, season statistics, roster
// assignments, contracts).
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
struct TEAM_RECORD;

void SeasonStats_OnRosterLoaded();
void SeasonStats_SetSplit(int32_t split);
void SeasonStats_ClearPlayer(PLAYER_RECORD* player);
void Team_ClearSeasonRecord(TEAM_RECORD* team);

// Seams of the line-up and season-statistics modules: the line-up groups, the player tables
// set-up and a season statistic (0).
void Lineup_FillGroups(TEAM_RECORD* team, int32_t full);
void RosterPlayer_InitLookupTables();
float RosterPlayer_GetSeasonStat(const PLAYER_RECORD* player, int32_t field, int32_t slot);

// A team's head-coach values (defaults without a head coach: 0.5 for the floats, 50 for the byte).
float RosterTeam_GetCoachFactor36(const TEAM_RECORD* team);
float RosterTeam_GetCoachFactor40(const TEAM_RECORD* team);
float RosterTeam_GetCoachFactor44(const TEAM_RECORD* team);
float RosterTeam_GetCoachFactor48(const TEAM_RECORD* team);
int32_t RosterTeam_GetCoachValue60(const TEAM_RECORD* team);
