#include "common/code/roster/teamrec.h"

#include "common/code/roster/rosterdata.h"

TEAM_RECORD* Roster_FindTeamById(uint32_t teamId, int32_t* index)
{
    int32_t count = Roster_GetTeamCount();
    for (int32_t i = 0; i < count; ++i) {
        TEAM_RECORD* team = Roster_GetTeam(i);
        if (team->teamId == teamId) {
            if (index != nullptr) *index = i;
            return team;
        }
    }
    if (index != nullptr) *index = count < 0 ? 0 : count;
    return nullptr;
}
