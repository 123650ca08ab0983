// League standings and team statistics: one team's record accumulated from the league's games,
// the standings order with its tie-breaks, and the records of the user's team and next opponent.
#pragma once

#include <cstdint>

#include "common/code/leaguedata/leaguelists.h"

struct LEAGUEDATA_TEAM_RECORD_PAIR;

// The team index must be set and the counters cleared beforehand.
void LeagueStats_FromGames(LEAGUEDATA_TEAM_STATS* stats, const LEAGUEDATA_MATCHLIST* games);
void LeagueStats_BuildList(LEAGUEDATA_TEAM_STATSLIST* list, const LEAGUEDATA_MATCHLIST* games, uint32_t league,
                           int32_t* complete);
void LeagueStats_BuildFromLeague(LEAGUEDATA_TEAM_STATSLIST* list, uint32_t league, int32_t* complete);
void LeagueTeams_FromLeague(LEAGUEDATA_TEAMLIST* teams, uint32_t league, int32_t* complete);
void LeagueTeams_FromGames(LEAGUEDATA_TEAMLIST* teams, const LEAGUEDATA_MATCHLIST* games, int32_t* complete);
// True when team a ranks above team b.
bool LeagueStandings_RanksAbove(const LEAGUEDATA_TEAM_STATS* a, const LEAGUEDATA_TEAM_STATS* b);
void LeagueStandings_Sort(LEAGUEDATA_TEAMLIST* teams, const LEAGUEDATA_MATCHLIST* games);
void LeagueTeams_BuildStandings(LEAGUEDATA_TEAMLIST* teams, uint32_t league, int32_t* complete);
void LeagueStats_GetRecord(LEAGUEDATA_TEAM_RECORD_PAIR* record, uint32_t league, int32_t team, int32_t* complete);
void LeagueStats_GetMyRecord(LEAGUEDATA_TEAM_RECORD_PAIR* record, uint32_t league, int32_t* complete);
void LeagueStats_GetNextOpponentRecord(LEAGUEDATA_TEAM_RECORD_PAIR* record, uint32_t league, int32_t* complete);
