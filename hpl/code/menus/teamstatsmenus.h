// The league modes' team statistics screens over the list widget: every league team's season
// statistics in 33 columns, the division and conference standings pages, the streaks comparison and
// the playoff watch, each list reading the standings table and the statistics store.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct TEAM_RECORD;

enum : int32_t {
    TEAMSTATS_COLUMNS = 33,
    TEAMSTATS_STANDINGS_COLUMNS = 14,
    TEAMSTATS_STREAK_COLUMNS = 11,
    TEAMSTATS_WATCH_COLUMNS = 5,
    TEAMSTATS_LAST_YEAR_COLUMNS = 4,
};

// The team statistic ids of the team statistics screen's columns, in order.
extern const int32_t TEAMSTATS_COLUMN_STATS[TEAMSTATS_COLUMNS];

// The list rows: league teams 0..29 that exist.
int32_t TeamStats_CountLeagueTeams();
TEAM_RECORD* TeamStats_GetLeagueTeam(int32_t row);

// Cells, each of a team record passed as the row's id word.
TEXT_HANDLE TeamStatsCell_Name(uint32_t team);
TEXT_HANDLE TeamStatsCell_Record(uint32_t team);
// Last season's record, wins-losses, and its winning share (0 with no games).
TEXT_HANDLE TeamStatsCell_LastSeasonRecord(uint32_t team);
float TeamStatsCell_LastSeasonWinPercent(uint32_t team);
float TeamStatsCell_WinPercent(uint32_t team);
// A split record pair k (0..7) of the team record's counters, wins-losses; 8 and 9 the two
// remainders (the totals less pairs 4 and 5, less pairs 6 and 7).
TEXT_HANDLE TeamStatsCell_SplitRecord(uint32_t team, uint32_t pair);
// Team statistics 49 and 50 of the split as two numbers.
TEXT_HANDLE TeamStatsCell_StreakPair(uint32_t team, uint32_t split);
// The season's game count less the games played; never below 0.
int32_t TeamStatsCell_GamesRemaining(uint32_t team);

// Page set-up handlers: the focused list shows the active franchise team's division (held to
// 0..5) or conference (0..1); the comparison page also puts its cursor on the first row.
void Standings_SetupDivisionPage(MENU_CONTROLLER* menu);
void Standings_SetupConferencePage(MENU_CONTROLLER* menu);
void Standings_SetupComparisonPage(MENU_CONTROLLER* menu);
void Standings_SetupDivisionPageWithBanner(MENU_CONTROLLER* menu);

extern const MENU_DEFINITION TeamStats_TeamStatsMenu;
extern const MENU_DEFINITION TeamStats_TeamStatsMenu_HPLdotcom;
extern const MENU_DEFINITION TeamStats_TeamStatsSeasonMenu;
extern const MENU_DEFINITION TeamStats_DivisionStandingsMenu;
extern const MENU_DEFINITION TeamStats_ConferenceStandingsMenu;
extern const MENU_DEFINITION TeamStats_StreaksMenu;
extern const MENU_DEFINITION TeamStats_PlayoffWatchMenu;
extern const MENU_DEFINITION TeamStats_DivisionStandingsLastYearMenu;
extern const MENU_DEFINITION TeamStats_DivisionStandingsLastYearMenu_HPLdotcom;
extern const MENU_DEFINITION TeamStats_PlayoffWatchMenu_HPLdotcom;
