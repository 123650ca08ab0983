/*
 * Keeps a team id for each team record, keyed by the record's address, and logs the scouting
 * follow-up. Ids stay until SaveServicesStandIn_Reset.
 */
#include "common/code/standins/saveservices.h"

#include <map>

#include "common/code/standins/menus.h"
#include "common/code/standins/standin.h"

namespace {

struct SERVICES {
    std::map<const TEAM_RECORD*, int32_t> teamIds;
};

// Built on first use, so the map exists even for a call made during static initialisation.
SERVICES& Services()
{
    static SERVICES s;
    return s;
}


}  // namespace

int32_t GameTeam_GetTeamId(const TEAM_RECORD* team)
{
    // A find, not an index, so asking about an unknown record adds no entry.
    auto it = Services().teamIds.find(team);
    return it == Services().teamIds.end() ? 0 : it->second;
}

void GameStandIn_SetTeamId(const TEAM_RECORD* team, int32_t id) { Services().teamIds[team] = id; }



void FRANCHISE_SCOUT_FOLLOWUP(MENU_CONTROLLER* owner) { StandIn_Record("FRANCHISE_SCOUT_FOLLOWUP", reinterpret_cast<intptr_t>(owner)); }

void SaveServicesStandIn_Reset()
{
    // StandIn_Reset does not reach this map; tests need both resets.
    Services().teamIds.clear();
}
