// The director's statistic views of a player and a team: the per-statistic getter forms over the
// statistics store (period averages, game and season ranks, season, career and team season
// values, league, division and conference ranks), the player's view kinds down to his game,
// season, career and last-games statistics and his single-game highs, and the team's season
// views, standings with its streaks of won and lost games, and its playoff series.
#pragma once

#include <cstdint>

#include "basketball/code/director/dirvalue.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;

// The nine forms; each column of the view kinds is one of them for one statistic id. The
// argument byte is read as the form says (a split selector for the game rank, a season
// selector for the season forms); every form fails on an empty object.
int32_t DirStat_PlayerPeriodAverage(const DIRECTOR_VALUE* player, uint32_t argument, DIRECTOR_VALUE* out, int32_t stat);
int32_t DirStat_PlayerGameRank(const DIRECTOR_VALUE* player, uint32_t argument, DIRECTOR_VALUE* out, int32_t stat);
int32_t DirStat_PlayerSeasonStat(const DIRECTOR_VALUE* player, uint32_t argument, DIRECTOR_VALUE* out, int32_t stat);
int32_t DirStat_PlayerSeasonRank(const DIRECTOR_VALUE* player, uint32_t argument, DIRECTOR_VALUE* out, int32_t stat);
int32_t DirStat_PlayerCareerStat(const DIRECTOR_VALUE* player, uint32_t argument, DIRECTOR_VALUE* out, int32_t stat);
int32_t DirStat_TeamSeasonStat(const DIRECTOR_VALUE* team, uint32_t argument, DIRECTOR_VALUE* out, int32_t stat);
int32_t DirStat_TeamLeagueRank(const DIRECTOR_VALUE* team, uint32_t argument, DIRECTOR_VALUE* out, int32_t stat);
int32_t DirStat_TeamDivisionRank(const DIRECTOR_VALUE* team, uint32_t argument, DIRECTOR_VALUE* out, int32_t stat);
int32_t DirStat_TeamConferenceRank(const DIRECTOR_VALUE* team, uint32_t argument, DIRECTOR_VALUE* out, int32_t stat);

// The result of game `game` (1 to 7) of the team's series in the round: 1 won, 0 lost, -1 not
// scheduled or undecided (equal points); 0 when the team has no series in that round.
int32_t Playoffs_SeriesGameResult(int32_t team, int32_t round, int32_t game);
// The team's current run of games without a win or without a loss, from the game being played
// back through its earlier games of the schedule; no value without a current game.
int32_t DirStat_TeamLosingStreak(const DIRECTOR_VALUE* team, DIRECTOR_VALUE* out);
int32_t DirStat_TeamWinningStreak(const DIRECTOR_VALUE* team, DIRECTOR_VALUE* out);

const DIRVALUE_KIND_ENTRY* StatViews_GetKindTables(uint32_t* count);
