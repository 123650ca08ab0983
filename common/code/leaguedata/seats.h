// League seats: the league record's members as a seat list with member statuses, the free seats
// of the teams nobody holds, and the first seat without a member id (the user's).
#pragma once

#include <cstdint>

#include "common/code/leaguedata/leaguelists.h"

void LeagueUsers_FromLeague(LEAGUEDATA_USERLIST* list, uint32_t league, int32_t* complete);
void LeagueUsers_FillAllTeams(LEAGUEDATA_USERLIST* list, uint32_t league, int32_t* complete);
void LeagueUsers_FillToCount(LEAGUEDATA_USERLIST* list, uint32_t league, int32_t count, int32_t* complete);
void LeagueUsers_FindFirstWithoutId(LEAGUEDATA_USER* user, uint32_t league, int32_t* complete);
