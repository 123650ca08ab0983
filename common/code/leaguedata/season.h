// League season views: the online service's game records as match and date lists, the season
// schedule with its week summary, the user's next game, ordering by date, and game date texts.
#pragma once

#include <cstdint>

#include "common/code/leaguedata/leaguelists.h"

struct ONLINE_LEAGUE_GAME;

struct LEAGUEDATA_SEASON_SCHEDULE {
    uint8_t currentWeek = 0;
    uint8_t firstWeek = 1;
    uint8_t lastWeek = 0;
    uint8_t firstDay = 0;
    uint8_t lastDay = 0;
    uint8_t gamesPerWeek = 0;
    LEAGUEDATA_MATCHLIST games;

    virtual ~LEAGUEDATA_SEASON_SCHEDULE() = default;
};

// Packed date and time records.
struct LEAGUE_DATE {
    uint16_t year;
    uint8_t month;
    uint8_t day;
};
struct LEAGUE_TIME_OF_DAY {
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
    uint8_t zero;
};

// One game record as a matchup and as a date entry. A side outside the league's teams (and not
// the undecided 0xFFFF) makes the record unusable: false.
bool LeagueGames_RecordToMatchup(const ONLINE_LEAGUE_GAME* record, LEAGUEDATA_MATCHUP* game);
bool LeagueGames_RecordToDate(const ONLINE_LEAGUE_GAME* record, LEAGUEDATA_DATETIME* date);

void LeagueGames_FromSeasonRecords(LEAGUEDATA_MATCHLIST* list, uint32_t league, int32_t* complete);
void LeagueGames_FromPlayoffRecords(LEAGUEDATA_MATCHLIST* list, uint32_t league, int32_t* complete);
void LeagueGames_FromCurrentRecords(LEAGUEDATA_MATCHLIST* list, uint32_t league, int32_t* complete);
// The kind of game the league plays now: 5 in the playoffs under way, 4 in the regular season, else 0.
int32_t LeagueGames_GetCurrentKind(uint32_t league);
void LeagueDates_FromCurrentRecords(LEAGUEDATA_DATETIMELIST* list, uint32_t league, int32_t* complete);
void LeagueDates_FromSeasonRecords(LEAGUEDATA_DATETIMELIST* list, uint32_t league, int32_t* complete);
void LeagueSeason_BuildFromLeague(LEAGUEDATA_SEASON_SCHEDULE* schedule, uint32_t league, int32_t* complete);

void LeagueSeason_GetGames(const LEAGUEDATA_SEASON_SCHEDULE* schedule, LEAGUEDATA_MATCHLIST* list);
void LeagueSeason_GetCurrentWeekGames(const LEAGUEDATA_SEASON_SCHEDULE* schedule, LEAGUEDATA_MATCHLIST* list);
void LeagueSeason_GetWeekGames(const LEAGUEDATA_SEASON_SCHEDULE* schedule, LEAGUEDATA_MATCHLIST* list, int32_t week);
int32_t LeagueSeason_IsCurrentWeekPlayed(const LEAGUEDATA_SEASON_SCHEDULE* schedule);
// The next unplayed game of the league's user team (the empty game when none).
void LeagueGames_FindNextGame(LEAGUEDATA_MATCHUP* game, uint32_t league, int32_t* complete);
void LeagueGames_FindLastDate(LEAGUEDATA_DATETIME* date, uint32_t league, int32_t* found);
void LeagueGames_SortByDate(LEAGUEDATA_MATCHLIST* games, const LEAGUEDATA_DATETIMELIST* dates);

int32_t LeagueDateTime_IsInFuture(const LEAGUEDATA_DATETIME* date);
TEXT_HANDLE* LeagueDateTime_GetDateText(TEXT_HANDLE* out, const LEAGUEDATA_DATETIME* date);
TEXT_HANDLE* LeagueDateTime_GetTimeText(TEXT_HANDLE* out, const LEAGUEDATA_DATETIME* date);
void LeagueDate_Unpack(LEAGUE_DATE* record, uint32_t value);
uint32_t LeagueDate_Pack(const LEAGUE_DATE* record);
void LeagueTime_Unpack(LEAGUE_TIME_OF_DAY* bytes, uint32_t value);
uint32_t LeagueTime_Pack(LEAGUE_TIME_OF_DAY* bytes);

// The texts of game dates (static text ids; their wording is in the text tables).
enum : uint32_t {
    LEAGUE_TEXT_UNSCHEDULED = 0x4C474E01u,
    LEAGUE_TEXT_DATE_FORMAT = 0x4C474E02u,
    LEAGUE_TEXT_TIME_FORMAT = 0x4C474E03u,
    LEAGUE_TEXT_MORNING = 0x4C474E04u,
    LEAGUE_TEXT_AFTERNOON = 0x4C474E05u,
};
