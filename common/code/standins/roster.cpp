#include "common/code/standins/roster.h"

#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"

void RosterRatings_OnRosterLoaded()
{
    STANDIN_RECORD();
}

void League_OnRosterLoaded()
{
    STANDIN_RECORD();
}

void SeasonStats_OnRosterLoaded()
{
    STANDIN_RECORD();
}

void RosterAssignment_Attach()
{
    STANDIN_RECORD();
}

void RosterAssignment_Detach()
{
    STANDIN_RECORD();
}

void League_SetRatingTablesDirty(int32_t dirty)
{
    STANDIN_RECORD(dirty);
}

void RosterPlayer_SetContractSalary(PLAYER_RECORD* player, int32_t year, int32_t value)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), year, value);
    if (player != nullptr && year >= 0 && year < 7) player->contract[year] = value;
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
