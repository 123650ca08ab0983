// The single-elimination bracket that the tournament, the playoffs mode and the franchise
// playoffs share: 4, 8 or 16 teams in series of one to seven games, whose games it inserts into
// the season schedule a few at a time and whose winners it moves on as results come in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterrecords.h"

enum : uint32_t {
    BRACKET_MAX_SERIES = 15,
    BRACKET_SERIES_GAMES = 7,
    BRACKET_ROUNDS = 4,
    BRACKET_SAVE_SIZE = 504,
    BRACKET_ROUND_DAYS = 15,
};

struct BRACKET_SERIES {
    int16_t firstTeam;   // league team index, -1 while not known
    int16_t secondTeam;
    PACKED_DATE games[BRACKET_SERIES_GAMES];  // 0 = not scheduled; filled from the front
};
static_assert(sizeof(BRACKET_SERIES) == 32);

struct PLAYOFF_BRACKET {
    int32_t teamCount;
    int32_t seriesCount;
    BRACKET_SERIES series[BRACKET_MAX_SERIES];
    PACKED_DATE roundStart[BRACKET_ROUNDS];
};
static_assert(sizeof(PLAYOFF_BRACKET) == BRACKET_SAVE_SIZE);
static_assert(offsetof(PLAYOFF_BRACKET, roundStart) == 488);

PLAYOFF_BRACKET* Bracket_Get();

// ---- Queries ----
int32_t Bracket_GetTeamCount();
int32_t Bracket_GetRoundCount();
int32_t Bracket_GetSeriesCount(int32_t round);
int32_t Bracket_GetRoundBase(int32_t round);
PACKED_DATE Bracket_GetRoundStartDate(int32_t round);
BRACKET_SERIES* Bracket_GetSeries(int32_t round, int32_t index);
// The games a team won in a series (0 for no team), and the winner's top scorer in the game that
// decided a series on that date (null without its box score).
int32_t Bracket_SeriesWins(const BRACKET_SERIES* series, int16_t team);
PLAYER_RECORD* Bracket_DecidingGameTopScorer(PACKED_DATE date, int16_t winner);
int32_t Bracket_GetWinsNeeded(int32_t round);
// Per game slot 0-6: 1 when the home-court team is at home.
const uint8_t* Bracket_GetHomePattern(int32_t round);
int32_t Series_GetFirstTeam(int32_t round, int32_t index);
int32_t Series_GetSecondTeam(int32_t round, int32_t index);
int32_t Series_GetFirstTeamWins(int32_t round, int32_t index);
int32_t Series_GetSecondTeamWins(int32_t round, int32_t index);
int32_t Series_GetLeader(int32_t round, int32_t index);
int32_t Series_GetTrailer(int32_t round, int32_t index);
SCHEDULE_GAME* Series_GetGame(int32_t round, int32_t index, int32_t k);
SCHEDULE_GAME* Series_GetNextGame(int32_t round, int32_t index);
int32_t Series_IsDecided(int32_t round, int32_t index);
int32_t Bracket_FindTeamInRound(int32_t team, int32_t round, int32_t* index);
int32_t Bracket_FindTeamLatestRound(int32_t team, int32_t* round, int32_t* index);
int32_t Bracket_GetTeamWinsInRound(int32_t team, int32_t round);
int32_t Bracket_GetOpponentWinsInRound(int32_t team, int32_t round);
int32_t Bracket_GetTeamSeriesWins(int32_t team);
int32_t Bracket_GetOpponentSeriesWins(int32_t team);
int32_t Bracket_IsTeamInRound(int32_t team, int32_t round);
int32_t Bracket_IsTeamQualified(const TEAM_RECORD* team);
int32_t Playoffs_GetRoundOfDate(PACKED_DATE date);

// ---- Changes ----
void Bracket_Clear();
// pairs: 16 league team indices, entries 0-7 the first half of the first round, 8-15 the second
// half; -1 marks a team not yet known.
void Bracket_Create(PACKED_DATE start, int32_t teamCount, const int16_t* pairs);
void Playoffs_CreateFranchiseBracket();
void Series_ScheduleGames(BRACKET_SERIES* series, PACKED_DATE firstDate);
void Series_SetTeams(BRACKET_SERIES* series, int32_t first, int32_t second, PACKED_DATE date);
void Bracket_OnGameResult(PACKED_DATE date);

int32_t Bracket_GetSaveSize();
void Bracket_Save(void* buffer);
// Checks the team count, the series count and that every series date is in the schedule; a bad
// block gives 0 and changes nothing.
int32_t Bracket_Load(const void* buffer);
const char* Bracket_GetLoadError();
