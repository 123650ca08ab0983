// A loaded roster of blank teams (team ids 1 up, kind 0) for tests of the team lists: a test fills
// the teams in place through Roster_GetTeam, and the lists walk the roster's own team table.
#pragma once

#include <cstdint>
#include <vector>

#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "tools/roster/rosterwriter.h"

inline bool RosterTest_LoadBlankTeams(int32_t count)
{
    ROSTER_WRITER w;
    w.SetCount(ROSTER_TABLE_TEAMS, count);
    for (int32_t t = 0; t < count; ++t) w.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t)->teamId = static_cast<uint16_t>(t + 1);
    Roster_Shutdown();
    Roster_Init();
    const std::vector<uint8_t> block = RosterWriter_WriteSnapshot(w.Write());
    return Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1) != 0;
}
