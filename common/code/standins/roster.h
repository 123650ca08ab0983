// Stand-ins: roster modules built later (ratings, league tables, season statistics, roster
// assignments, contracts).
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
struct TEAM_RECORD;

void RosterRatings_OnRosterLoaded();
void League_OnRosterLoaded();
void SeasonStats_OnRosterLoaded();
void RosterAssignment_Attach();
void RosterAssignment_Detach();
void League_SetRatingTablesDirty(int32_t dirty);
// Records (player, year, value) and stores the value, as the contract module does.
void RosterPlayer_SetContractSalary(PLAYER_RECORD* player, int32_t year, int32_t value);
void SeasonStats_SetSplit(int32_t split);
void SeasonStats_ClearPlayer(PLAYER_RECORD* player);
void Team_ClearSeasonRecord(TEAM_RECORD* team);
