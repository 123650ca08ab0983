// The league web portal: the franchise hub of the regular season. A featured top story, the news
// list whose items lead to the franchise's report screens, a calendar panel (the whole league's
// games of one day, or one team's week) from which the user simulates forward, and the viewed
// team's leaders. The league pass lists every game of one day, two a row, and marks games.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct NEWS_ITEM;
struct PLAYER_RECORD;
struct SCHEDULE_GAME;

enum : int32_t {
    HPLDOTCOM_LEAGUE_VIEW = 30,  // the viewed team: 0..29 a league team, 30 the whole league
    HPLDOTCOM_TEAMS = 31,
    HPLDOTCOM_FOCUS_NEWS = 0,
    HPLDOTCOM_FOCUS_CALENDAR = 1,
    HPLDOTCOM_PASS_COLUMN = 3,  // the league pass button of a calendar row
    HPLDOTCOM_COLUMNS = 3,
    HPLDOTCOM_LEADERS = 3,
    HPLDOTCOM_LEADER_CATEGORIES = 3,
    HPLDOTCOM_LEAGUE_ROWS_MAX = 10,  // the last news row of the league list
    HPLDOTCOM_TEAM_ROWS_MAX = 9,
    HPLDOTCOM_NEWS_TYPES = 43,
    HPLDOTCOM_SNAPSHOT_NAME = 256,  // the kept snapshot name, terminator included
    HPLDOTCOM_STILL_ARCHIVES = 3,   // the ball, the photos' shared data and the story's photo
    HPLDOTCOM_STAT_SPLIT = 15,
    HPLDOTCOM_NODE_PAIRS = 34,
    // Preview states of the top-story still.
    HPLDOTCOM_PREVIEW_NONE = 0,
    HPLDOTCOM_PREVIEW_QUEUED = 1,
    HPLDOTCOM_PREVIEW_LOADED = 2,
    HPLDOTCOM_PREVIEW_READY = 3,
};
constexpr float HPLDOTCOM_INTRO_SECONDS = 2.5f;

// What a news item does when confirmed, by its type.
enum : int32_t {
    NEWS_ACTION_NONE = 0,
    NEWS_ACTION_RUMOR_MILL,
    NEWS_ACTION_PLAYER_CARD,
    NEWS_ACTION_TEAM_HISTORY,
    NEWS_ACTION_TRANSACTIONS,
    NEWS_ACTION_POWER_RANKINGS,
    NEWS_ACTION_ROOKIES_OF_MONTH,
    NEWS_ACTION_PLAYERS_OF_WEEK,
    NEWS_ACTION_PLAYERS_OF_MONTH,
    NEWS_ACTION_LEAGUE_PASS,
    NEWS_ACTION_BOX_SCORE,
    NEWS_ACTION_RECORDS,
    NEWS_ACTION_PLAYOFF_WATCH,
    NEWS_ACTION_ALL_STAR_TEAM,
    NEWS_ACTION_AWARD_RACES,
    NEWS_ACTION_LAST_YEAR_STANDINGS,
    NEWS_ACTION_LEADER_REPORT,
    NEWS_ACTION_CARD_OR_HISTORY,
};

// Texts of the portal and the league pass.
enum : uint32_t {
    HPLDOTCOM_TEXT_LEAGUE_TITLE = 0x3D7B4001u,
    HPLDOTCOM_TEXT_TEAM_TITLE = 0x3D7B4003u,  // {0}: the team's name
    HPLDOTCOM_TEXT_ASK_SIMULATE_GAME = 0x3D7B4005u,
    HPLDOTCOM_TEXT_ASK_SIMULATE_DATE = 0x3D7B4007u,
    HPLDOTCOM_TEXT_HELP_CALENDAR = 0x3D7B4009u,
    HPLDOTCOM_TEXT_HELP_NEWS = 0x3D7B400Bu,
    HPLDOTCOM_TEXT_HELP_SWITCH_TEAM = 0x3D7B400Du,
    HPLDOTCOM_TEXT_YESTERDAY = 0x3D7B400Fu,
    HPLDOTCOM_TEXT_TODAY = 0x3D7B4011u,
    HPLDOTCOM_TEXT_TOMORROW = 0x3D7B4013u,
    HPLDOTCOM_TEXT_MATCHUP = 0x3D7B4015u,  // {0} at {1}
    HPLDOTCOM_TEXT_SCORE = 0x3D7B4017u,    // {0} {1} - {2} {3}
    HPLDOTCOM_TEXT_NO_GAME = 0x3D7B4019u,
    HPLDOTCOM_TEXT_VALUE = 0x3D7B401Bu,  // {0}: a one-decimal value
    HPLDOTCOM_TEXT_PASS_TITLE = 0x3D7B401Du,
};

struct HPLDOTCOM_STATE {
    int32_t viewedTeam;
    int32_t focus;
    int32_t topStoryMark;
    int32_t newsCursor;
    PACKED_DATE viewedDate;
    int32_t column;
    int32_t row;
    int32_t firstRow;  // of the two rows shown
    int32_t leadersShown;
    int32_t leadersCategory;
    float leaderValues[HPLDOTCOM_LEADERS];
    PLAYER_RECORD* leaders[HPLDOTCOM_LEADERS];
    int32_t previewState;
    int32_t active;
    int32_t simulating;
    int32_t nodesMarked;
    float introTime;
    int32_t advanceRequest;
    char snapshot[HPLDOTCOM_SNAPSHOT_NAME];
    uint32_t stillDraws;  // frames the still was drawn in
    int32_t stillBalls;   // the ball models were set up for the still
};
// The photos' shared archive the still loads beside the story's photo, and its package.
inline constexpr const char16_t* HPLDOTCOM_SNAPSHOT_DATA_FILE = u"snapshotdata.iff";
inline constexpr const char* HPLDOTCOM_SNAPSHOT_DATA_PACKAGE = "snapshotdata";

struct LEAGUE_PASS_STATE {
    int32_t pair;  // the row of two games
    int32_t side;  // 0 or 1 within it
};

const HPLDOTCOM_STATE* HPLdotcom_GetState();
// The news action of a type 0..42; none outside.
int32_t HPLdotcom_NewsAction(int32_t type);
// The picture kind the news row shows for an item.
int32_t HPLdotcom_PictureKind(const NEWS_ITEM* item);
// The scroll bar's time over the day's games of the league view; 2.5 while there is one row.
float HPLdotcom_ScrollTime(int32_t games, int32_t row);
float LeaguePass_ScrollTime(int32_t games, int32_t index);
// The viewed team's three leaders of the shown category; an equal value of a later player goes
// above the kept one.
void HPLdotcom_ComputeLeaders();
// The calendar's selected game: league view, row x 3 + column of the viewed day; team view, the
// viewed team's game on the selected weekday of the viewed week. Null when none.
SCHEDULE_GAME* HPLdotcom_SelectedGame();
// The franchise asks the portal to play on to the next day once its intro has run.
void HPLdotcom_RequestAdvance();
// 1 while the open portal shows its story picture, whose arena holds the crowd (the crowd's query).
int32_t HPLdotcom_ShowsArenaScene();
// Keeps the top story's snapshot name (null or longer than 255 characters: no still); 1 when kept.
int32_t HPLdotcom_KeepSnapshotName(const char* name);

// ---- Steps of the portal (its events) ----
void HPLdotcom_Open(MENU_CONTROLLER* menu);
void HPLdotcom_Entry(MENU_CONTROLLER* menu);
void HPLdotcom_Leave(MENU_CONTROLLER* menu);
// Draws the top story's still once it is ready.
void HPLdotcom_Draw(MENU_CONTROLLER* menu);
void HPLdotcom_Frame(MENU_CONTROLLER* menu);
void HPLdotcom_StepTeam(MENU_CONTROLLER* menu, int32_t by);
void HPLdotcom_StepDate(MENU_CONTROLLER* menu, int32_t by);
void HPLdotcom_ToggleFocus(MENU_CONTROLLER* menu);
void HPLdotcom_MoveVertical(MENU_CONTROLLER* menu, int32_t by);
void HPLdotcom_MoveHorizontal(MENU_CONTROLLER* menu, int32_t by);
void HPLdotcom_Confirm(MENU_CONTROLLER* menu);
void HPLdotcom_SwitchUserTeam(MENU_CONTROLLER* menu);
void HPLdotcom_AutoAdvance(MENU_CONTROLLER* menu);
void HPLdotcom_ActOnItem(MENU_CONTROLLER* menu, const NEWS_ITEM* item);

const LEAGUE_PASS_STATE* LeaguePass_GetState();
void LeaguePass_Move(MENU_CONTROLLER* menu, int32_t by);
void LeaguePass_Confirm(MENU_CONTROLLER* menu);
void LeaguePass_Simulate(MENU_CONTROLLER* menu);
void LeaguePass_StepDay(MENU_CONTROLLER* menu, int32_t by);

extern const MENU_DEFINITION FranchiseMenu_HPLdotcom;
extern const MENU_DEFINITION FranchiseMenu_LeaguePass;
// The portal's news items push the league pass under this name.
extern const MENU_DEFINITION& FranchiseMenu_LeaguePass_HPLdotcom;
