// Questions of the league screens and the league game flow about the current league, each read
// from the league data cache; every one answers its "none" value without a current league.
#pragma once

#include <cstdint>

#include "common/code/leaguedata/leaguelists.h"
#include "common/code/leaguedata/season.h"

struct TEAM_RECORD;

bool OnlineLeague_IsCurrentRegularSeason();
bool OnlineLeague_IsCurrentPlayoffsStarting();
bool OnlineLeague_IsCurrentPlayoffsUnderway();
int32_t OnlineLeague_GetUserTeamIndex();
const LEAGUEDATA_USER* OnlineLeague_GetUserEntry();
TEAM_RECORD* OnlineLeague_GetUserTeamRecord();
int32_t OnlineLeague_GetTeamCount();
int32_t OnlineLeague_GetUserEntryCount();
int32_t OnlineLeague_CountTeamsWithUser();
int32_t OnlineLeague_CountTeamsWithoutUser();
const LEAGUEDATA_USER* OnlineLeague_FindUserEntryByTeam(int32_t team);
const char16_t* OnlineLeague_GetUserNameByTeam(int32_t team);
bool OnlineLeague_TeamHasUser(int32_t team);
uint64_t OnlineLeague_GetTeamUserId(int32_t team);
int32_t OnlineLeague_FindUserTeam(uint64_t memberId);
TEXT_HANDLE* OnlineLeague_UserNameTextByTeam(TEXT_HANDLE* out, int32_t team);
TEXT_HANDLE* OnlineLeague_UserNameTextByUserId(TEXT_HANDLE* out, uint64_t memberId);
TEXT_HANDLE* OnlineLeague_UserDisplayName(TEXT_HANDLE* out, int32_t team);
bool OnlineLeague_FirstOpenSeatIsStatus1();
bool OnlineLeague_FirstOpenSeatIsStatus1Or2(uint32_t league);
const LEAGUEDATA_TEAM_STATS* OnlineLeague_FindTeamStats(int32_t team);
int32_t OnlineLeague_GetTeamPowerRank(int32_t team);
void OnlineLeague_GetRecentGames(LEAGUEDATA_MATCHLIST* out, int32_t n, int32_t team);
void OnlineLeague_GetOpenGamesOfTeam(LEAGUEDATA_MATCHLIST* out, int32_t team);
bool OnlineLeague_HasNoOpenSeasonGames(uint32_t league);
bool OnlineLeague_HasNoOpenPlayoffGames(uint32_t league);
bool OnlineLeague_UserHasPlayoffGames(uint32_t league);
bool OnlineLeague_IsTeamInPlayoffs(int32_t team);
int32_t OnlineLeague_GetUserStanding(uint32_t league);
int32_t OnlineLeague_GetLatestOpenGame(LEAGUEDATA_DATETIME* out, uint32_t league);
int32_t OnlineLeague_FindGame(LEAGUEDATA_DATETIME* out, uint32_t league, uint32_t matchId);
int32_t OnlineLeague_GetMatchupTime(LEAGUE_DATE* date, LEAGUE_TIME_OF_DAY* time, const LEAGUEDATA_MATCHUP* game);
int32_t OnlineLeague_GetGameTime(LEAGUE_DATE* date, LEAGUE_TIME_OF_DAY* time, uint32_t matchId);
// Whether the member's seat holds the home team of the league game being set up.
bool OnlineLeague_IsHomeUser(uint64_t memberId);

// The text of a seat that no member fills.
enum : uint32_t { LEAGUE_TEXT_EMPTY = 0x967F12C7u };
