#include "common/code/standins/roster.h"

#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"

void SeasonStats_OnRosterLoaded()
{
    STANDIN_RECORD();
}

void SeasonStats_SetSplit(int32_t split)
{
    STANDIN_RECORD(split);
}

void SeasonStats_ClearPlayer(PLAYER_RECORD* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
}

void Team_ClearSeasonRecord(TEAM_RECORD* team)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team));
}

void Lineup_FillGroups(TEAM_RECORD* team, int32_t full)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team), full);
}

void RosterPlayer_InitLookupTables()
{
    STANDIN_RECORD();
}

float RosterPlayer_GetSeasonStat(const PLAYER_RECORD* player, int32_t field, int32_t slot)
{
    (void)player;
    (void)field;
    (void)slot;
    return StandIn_WordFloat(StandIn_Answer(__func__));
}
