// The league modes' player statistics screens over the list widget: every league player's season
// (this year or last), the advanced statistics, the league leaders with qualified cells that sort
// unqualified players last, the rookie watch, the live game's statistics and the three ranked
// reports. Rows are gathered on entry into one bounded table shared by the screens.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    PLAYERSTATS_MAX_ROWS = 480,  // the most players one screen lists
    PLAYERSTATS_SEASON_COLUMNS = 28,
    PLAYERSTATS_LEADER_COLUMNS = 28,
    PLAYERSTATS_ADVANCED_COLUMNS = 7,
    PLAYERSTATS_GAME_COLUMNS = 18,
    PLAYERSTATS_REPORTS = 3,
    PLAYERSTATS_ALIAS = 117,  // ids of 117 and above read id - 117
};

enum : int32_t {
    PLAYERSTATS_ROWS_LEAGUE = 0,   // every league team's players with a value in a column
    PLAYERSTATS_ROWS_ROOKIES = 1,  // the same, of fewer than two years as a professional
    PLAYERSTATS_ROWS_GAME = 2,     // the players of the running game's teams
    PLAYERSTATS_ROWS_REPORT = 3,   // the report's ranking
};

extern const int32_t PLAYERSTATS_SEASON_SET[PLAYERSTATS_SEASON_COLUMNS];
extern const int32_t PLAYERSTATS_ADVANCED_SET[PLAYERSTATS_ADVANCED_COLUMNS];
extern const int32_t PLAYERSTATS_GAME_SET[PLAYERSTATS_GAME_COLUMNS];
extern const int32_t PLAYERSTATS_REPORT_STATS[PLAYERSTATS_REPORTS];  // efficiency, pure point, true shooting

struct PLAYERSTATS_ROWS {
    PLAYER_RECORD* players[PLAYERSTATS_MAX_ROWS];
    int32_t count;
    int32_t split;
};

// Gathers the rows of a kind for the split over the statistics given (a player counts when one of
// them is not 0); at most PLAYERSTATS_MAX_ROWS. The report kind ranks `stats[0]`.
int32_t PlayerStats_BuildRows(int32_t kind, int32_t split, const int32_t* stats, int32_t statCount);
const PLAYERSTATS_ROWS* PlayerStats_GetRows();
// The report's ranking: rank after rank the best qualified value of the statistic for the current
// season among players not yet listed (a later player needs a strictly higher value).
int32_t PlayerStats_RankReport(int32_t stat, PLAYER_RECORD** out, int32_t capacity);
// A qualified cell: the value as the category shows it, or the not-qualified text.
TEXT_HANDLE PlayerStats_QualifiedText(const PLAYER_RECORD* player, int32_t stat, int32_t split);
void PlayerStats_Reset();

// The game cast's list and its rows, gathered on entry.
struct LIST_PLACEMENT;
extern const LIST_PLACEMENT PlayerStats_GameListPlacement[2];
void PlayerStats_EnterGameCast(MENU_CONTROLLER* menu);

extern const MENU_DEFINITION PlayerStats_ThisYearMenu;
extern const MENU_DEFINITION PlayerStats_ThisYearMenu_HPLdotcom;
extern const MENU_DEFINITION PlayerStats_ThisYearSeasonMenu;
extern const MENU_DEFINITION PlayerStats_LastYearSeasonMenu;
extern const MENU_DEFINITION PlayerStats_ThisYearAdvancedMenu;
extern const MENU_DEFINITION PlayerStats_ThisYearSeasonAdvancedMenu;
extern const MENU_DEFINITION PlayerStats_LeagueLeadersMenu;
extern const MENU_DEFINITION PlayerStats_LeagueLeadersSeasonMenu;
extern const MENU_DEFINITION PlayerStats_LeagueLeadersLastYearMenu;
extern const MENU_DEFINITION PlayerStats_LeagueLeadersMenu_HPLdotcom;
extern const MENU_DEFINITION PlayerStats_LeagueLeadersAdvancedMenu;
extern const MENU_DEFINITION PlayerStats_LeagueLeadersSeasonAdvancedMenu;
extern const MENU_DEFINITION PlayerStats_RookieWatchMenu;
extern const MENU_DEFINITION PlayerStats_EfficiencyReport;
extern const MENU_DEFINITION PlayerStats_PurePointReport;
extern const MENU_DEFINITION PlayerStats_TrueShootingReport;
