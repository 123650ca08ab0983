// League seats: the league record's members as a seat list with member statuses, the free seats
// of the teams nobody holds, and the first seat without a member id (the user's).
#pragma once

#include <cstdint>

#include "common/code/leaguedata/leaguelists.h"

void LeagueUsers_FromLeague(LEAGUEDATA_USERLIST* list, uint32_t league, int32_t* complete);
void LeagueUsers_FillAllTeams(LEAGUEDATA_USERLIST* list, uint32_t league, int32_t* complete);
void LeagueUsers_FillToCount(LEAGUEDATA_USERLIST* list, uint32_t league, int32_t count, int32_t* complete);
void LeagueUsers_FindFirstWithoutId(LEAGUEDATA_USER* user, uint32_t league, int32_t* complete);

// One player per roster entry of every member, member by member; complete when every entry found
// room. The players of the one member who holds a team.
void LeaguePlayers_FromLeague(LEAGUEDATA_PLAYERLIST* players, uint32_t league, int32_t* complete);
void LeaguePlayers_FromTeamOwner(LEAGUEDATA_PLAYERLIST* players, int32_t team, uint32_t league, int32_t* complete);
// One player per player of the roster's free-agent pool, in pool order; the pool count. The pool
// holds up to 1,000 players and the list 800: complete says whether every one found room.
int32_t LeaguePlayers_FromPool(LEAGUEDATA_PLAYERLIST* players, int32_t* complete);
