// League power rankings: a rating per team that blends its whole season with its recent form.
#pragma once

#include <cstdint>

#include "common/code/leaguedata/leaguelists.h"

struct LEAGUEDATA_POWERRANKING_HTABLE {
    float values[LEAGUE_TEAM_COUNT];   // -1.0: no ranking value

    LEAGUEDATA_POWERRANKING_HTABLE();
    virtual ~LEAGUEDATA_POWERRANKING_HTABLE() = default;
};

void PowerRanking_Reset(LEAGUEDATA_POWERRANKING_HTABLE* table);
float PowerRanking_GetValue(const LEAGUEDATA_POWERRANKING_HTABLE* table, int32_t team);
void PowerRanking_SetValue(LEAGUEDATA_POWERRANKING_HTABLE* table, int32_t team, float value);
// 1 + the number of other teams whose value is at least the team's; 0 for an index above 29.
int32_t PowerRanking_GetRank(const LEAGUEDATA_POWERRANKING_HTABLE* table, int32_t team);
int32_t PowerRanking_CountRanked(const LEAGUEDATA_POWERRANKING_HTABLE* table);
float PowerRanking_RateTeam(const LEAGUEDATA_TEAM_STATS* stats);
float PowerRanking_Blend(const LEAGUEDATA_TEAM_STATS* season, const LEAGUEDATA_TEAM_STATS* recent);
// The blended values of the league's teams in standings order; the number written.
int32_t PowerRanking_Compute(float* values, const LEAGUEDATA_MATCHLIST* games, uint32_t league);
// Computes from a team list in standings order (what PowerRanking_Compute does for a league).
int32_t PowerRanking_ComputeForTeams(float* values, const LEAGUEDATA_MATCHLIST* games,
                                     const LEAGUEDATA_TEAMLIST* teams);
void PowerRanking_BuildFromLeague(LEAGUEDATA_POWERRANKING_HTABLE* table, uint32_t league, int32_t* complete);
