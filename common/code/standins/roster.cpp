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

float RosterTeam_GetCoachFactor36(const TEAM_RECORD* team)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team));
    return StandIn_WordFloat(StandIn_AnswerOr(__func__, StandIn_FloatWord(0.5f)));
}

float RosterTeam_GetCoachFactor40(const TEAM_RECORD* team)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team));
    return StandIn_WordFloat(StandIn_AnswerOr(__func__, StandIn_FloatWord(0.5f)));
}

float RosterTeam_GetCoachFactor44(const TEAM_RECORD* team)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team));
    return StandIn_WordFloat(StandIn_AnswerOr(__func__, StandIn_FloatWord(0.5f)));
}

float RosterTeam_GetCoachFactor48(const TEAM_RECORD* team)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team));
    return StandIn_WordFloat(StandIn_AnswerOr(__func__, StandIn_FloatWord(0.5f)));
}

int32_t RosterTeam_GetCoachValue60(const TEAM_RECORD* team)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team));
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 50));
}
