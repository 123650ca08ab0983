// The league tournament bracket: a single-elimination bracket of 4, 8 or 16 teams of best-of-1,
// 3, 5 or 7 series. Rounds run from 1 to R (the final); series are numbered through the bracket in
// round order, the final being 2^R - 1; a game's stage is its round, its group its series and its
// number its game within the series.
#pragma once

#include <cstdint>

#include "common/code/leaguedata/leaguelists.h"

enum : int32_t {
    LEAGUE_TOURNEY_MAX_ROUNDS = 4,
    LEAGUE_TOURNEY_MAX_SERIES = 15,
};

struct LEAGUEDATA_TOURNEY_SCHEDULE {
    uint8_t currentRound = 0;
    uint8_t firstRound = 1;
    uint8_t roundCount = 0;
    uint8_t lengths[LEAGUE_TOURNEY_MAX_ROUNDS] = {};   // final first: round r of R has lengths[R - r]
    uint8_t lowestSeries = 0;
    uint8_t highestSeries = 0;
    LEAGUEDATA_MATCHUP games[LEAGUE_PLAYOFF_GAME_CAPACITY];
    uint32_t gameCount = 0;

    virtual ~LEAGUEDATA_TOURNEY_SCHEDULE() = default;
};

// Series status codes.
enum LEAGUE_SERIES_STATUS : int32_t {
    LEAGUE_SERIES_NONE = 0,
    LEAGUE_SERIES_FIRST_WON = 1,
    LEAGUE_SERIES_SECOND_WON = 2,
    LEAGUE_SERIES_FIRST_LEADS = 3,
    LEAGUE_SERIES_SECOND_LEADS = 4,
    LEAGUE_SERIES_LEVEL = 5,
};

// Home pattern entry (1: the series' first team at home) of a 1-based game of a series.
int32_t LeagueTourney_GetHomePattern(int32_t length, int32_t game, int32_t alternate);
// Seed order to bracket order for 16, 8 or 4 teams; any other size empties the list.
void LeagueTourney_OrderBracket(LEAGUEDATA_TEAMLIST* teams);
// First-round pairings of n teams of the current league's standings.
void LeagueTourney_PairFirstRound(LEAGUEDATA_MATCHLIST* pairs, int32_t n, int32_t byConference);
// Every game of a new bracket from one pairing per first-round series; lengths final first.
void LeagueTourney_BuildBracket(LEAGUEDATA_MATCHLIST* schedule, const LEAGUEDATA_MATCHLIST* firstRound,
                                const int32_t* lengths);
void LeagueTourney_BuildFirstRoundSeries(LEAGUEDATA_MATCHLIST* pairs, int32_t gamesPerSeries);
void LeagueTourney_BuildNextRound(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, LEAGUEDATA_MATCHLIST* games);
// The league data cache's tournament mirror of a league's playoff games.
void LeagueTourney_BuildFromLeague(LEAGUEDATA_TOURNEY_SCHEDULE* schedule, uint32_t league, int32_t* complete);

// Round of a series number for the schedule's R; 0 outside the bracket or for R other than 2..4.
int32_t LeagueTourney_GetSeriesRoundOf(int32_t roundCount, int32_t series);
int32_t LeagueTourney_GetSeriesRound(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, int32_t series);
// The series numbers of a round; their count.
int32_t LeagueTourney_GetRoundSeries(int32_t round, int32_t roundCount, uint8_t* list);
int32_t LeagueTourney_GetFeederSeriesOf(int32_t roundCount, int32_t series, int32_t first);
int32_t LeagueTourney_GetFeederSeries(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, int32_t series, int32_t first);
// First and second team of a series; both -1 when its game 1 is not in the schedule.
void LeagueTourney_GetSeriesTeams(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, int32_t series, int16_t* first,
                                  int16_t* second);
int32_t LeagueTourney_GetSeriesStatus(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, int32_t series, int32_t* firstWins,
                                      int32_t* secondWins);
int32_t LeagueTourney_GetSeriesWinner(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, int32_t series);
int32_t LeagueTourney_IsRoundComplete(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule);
bool LeagueTourney_HasTeam(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, int32_t team);
int32_t LeagueTourney_CountSeriesGames(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, int32_t series);
int32_t LeagueTourney_FindGame(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, uint32_t matchId,
                               LEAGUEDATA_MATCHUP* game);
void LeagueTourney_SetGames(LEAGUEDATA_TOURNEY_SCHEDULE* schedule, const LEAGUEDATA_MATCHLIST* list);
void LeagueTourney_GetGames(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, LEAGUEDATA_MATCHLIST* list);
void LeagueTourney_GetCurrentRoundGames(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, LEAGUEDATA_MATCHLIST* list);
void LeagueTourney_GetRoundGames(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, int32_t round,
                                 LEAGUEDATA_MATCHLIST* list);
void LeagueTourney_GetSeriesGames(const LEAGUEDATA_TOURNEY_SCHEDULE* schedule, int32_t round, int32_t series,
                                  LEAGUEDATA_MATCHLIST* list);
