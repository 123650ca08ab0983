// Sim central: the franchise calendar of the active user team, a week of the month at a time, with
// the team's last results, its group standings, its injured players, the unread inbox count and a
// leader board; from a chosen day the user simulates forward, opens the day's games (the daily
// view), a box score or a special date's screen.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"
#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct SCHEDULE_GAME;
struct TEAM_RECORD;

enum : int32_t {
    SIMCENTRAL_MONTHS = 12,
    SIMCENTRAL_GROUPS = 6,
    SIMCENTRAL_CATEGORIES = 16,
    SIMCENTRAL_TEAM_CATEGORIES = 8,  // then the same eight over the league
    SIMCENTRAL_STANDING_ROWS = 5,
    SIMCENTRAL_LEADER_ROWS = 5,
    SIMCENTRAL_RESULT_ROWS = 3,
    SIMCENTRAL_INJURY_SLOTS = 3,
    SIMCENTRAL_LAST_RESULTS = 3,
    SIMCENTRAL_SPECIAL_DATES = 2,
    SIMCENTRAL_ALL_STAR_TEAM = 30,
    SIMCENTRAL_STAT_SPLIT = 15,
    SIMCENTRAL_INBOX_SHOWN_MAX = 99,
    // The day question's option values.
    SIMCENTRAL_ANSWER_CANCEL = 0,
    SIMCENTRAL_ANSWER_VIEW_DAY = 1,
    SIMCENTRAL_ANSWER_SIMULATE = 2,
    SIMCENTRAL_ANSWER_BOX_SCORE = 3,
    SIMCENTRAL_ANSWER_SPECIAL = 4,
    // The daily view: rows of three, three rows shown.
    DAILY_COLUMNS = 3,
    DAILY_VISIBLE = 9,
};

// Cell and row colours.
enum : uint32_t {
    SIMCENTRAL_COLOUR_SELECTED = 0xFF0C9E81u,
    SIMCENTRAL_COLOUR_HOME = 0xFFFF0009u,
    SIMCENTRAL_COLOUR_AWAY = 0xFFFFEF00u,
    SIMCENTRAL_COLOUR_NO_GAME = 0xFF808080u,
    SIMCENTRAL_COLOUR_ACTIVE_ROW = 0xFFC0C000u,
    SIMCENTRAL_COLOUR_ROW = 0xFFC0C0C0u,
    SIMCENTRAL_DIMMED_ALPHA = 0x60000000u,  // replaces a dimmed cell's alpha
};

// Texts of the two screens.
enum : uint32_t {
    SIMCENTRAL_TEXT_SIMULATE_DAY = 0x3D7B3001u,
    SIMCENTRAL_TEXT_VIEW_DAY = 0x3D7B3003u,
    SIMCENTRAL_TEXT_CANCEL = 0x3D7B3005u,
    SIMCENTRAL_TEXT_BOX_SCORE = 0x3D7B3007u,
    SIMCENTRAL_TEXT_QUESTION = 0x3D7B3009u,
    SIMCENTRAL_TEXT_NO_GAMES = 0x3D7B300Bu,
    SIMCENTRAL_TEXT_NUMBER = 0x3D7B300Du,       // {0}
    SIMCENTRAL_TEXT_INBOX_CAPPED = 0x3D7B300Fu,  // {0}+
    SIMCENTRAL_TEXT_RECORD = 0x3D7B3011u,        // {0}-{1}
    SIMCENTRAL_TEXT_LEADER_TEXT = 0x3D7B3013u,   // games behind of the leader
    SIMCENTRAL_TEXT_GAMES_BEHIND = 0x3D7B3015u,  // {0} as a one-decimal value
    SIMCENTRAL_TEXT_PERCENT = 0x3D7B3017u,       // {0} as a percentage
    SIMCENTRAL_TEXT_VALUE = 0x3D7B3019u,         // {0} as a one-decimal value
    SIMCENTRAL_TEXT_WON = 0x3D7B301Bu,           // W {0}-{1}
    SIMCENTRAL_TEXT_LOST = 0x3D7B301Du,          // L {0}-{1}
    SIMCENTRAL_TEXT_STANDINGS_TITLE = 0x3D7B301Fu,
    SIMCENTRAL_TEXT_LEADERS_TITLE = 0x3D7B3021u,
    SIMCENTRAL_TEXT_SIMULATING = 0x3D7B3023u,
    SIMCENTRAL_TEXT_SWITCH_TEAM = 0x3D7B3025u,
    SIMCENTRAL_TEXT_DAILY_TITLE = 0x3D7B3027u,
    SIMCENTRAL_TEXT_DAILY_SUBTITLE = 0x3D7B3029u,
    SIMCENTRAL_TEXT_ALL_STAR = 0x3D7B302Bu,
    SIMCENTRAL_TEXT_VERSUS = 0x3D7B302Du,     // vs {0}: a home game
    SIMCENTRAL_TEXT_AT = 0x3D7B302Fu,         // at {0}: an away game
    SIMCENTRAL_TEXT_WIN_MARK = 0x3D7B3031u,   // a calendar day's won game
    SIMCENTRAL_TEXT_LOSS_MARK = 0x3D7B3033u,  // a calendar day's lost game
};

struct SIM_CENTRAL_STATE {
    PACKED_DATE calendarDate;  // the selected day; 0 none yet
    PACKED_DATE weekStart;     // Monday of the current date's week
    PACKED_DATE firstDay;      // the first selectable day (its start)
    PACKED_DATE lastDay;       // the last selectable day, with the end-of-day time
    int32_t shownMonth;        // 0..11 into the month table
    int32_t monthFlag;         // on the month before the table's first
    int32_t calendarMode;
    int32_t simulating;
    float progress;
    float fade;
    int32_t panelChoice;  // 1 standings, 0 leaders
    int32_t group;
    int32_t category;
    int32_t autosaveCountdown;
    int32_t rotationRequest;
    int32_t opened;  // the first open of the run has chosen the panels
    PACKED_DATE specialStart[SIMCENTRAL_SPECIAL_DATES];
    PACKED_DATE specialEnd[SIMCENTRAL_SPECIAL_DATES];
};

struct SIMCENTRAL_STANDING {
    TEAM_RECORD* team;
    int32_t wins;
    int32_t losses;
    float gamesBehind;
};

struct SIMCENTRAL_LEADER {
    PLAYER_RECORD* player;
    float value;
};

// The calendar month a month-table index stands for (10, 11, 0, ..., 9); -1 outside the table.
int32_t SimCentral_MonthOfIndex(int32_t index);
// Orders rows by games behind, smallest first: for each place from the top the first row with the
// smallest games behind among those not yet placed is swapped into it.
void SimCentral_SortStandings(SIMCENTRAL_STANDING* rows, int32_t count);
// The group's teams (at most five) with their records and games behind, sorted; the row count.
int32_t SimCentral_FillStandings(int32_t group, SIMCENTRAL_STANDING* rows);
// The category's five best values over its scope, highest first (an equal later value goes above).
int32_t SimCentral_FillLeaders(int32_t category, SIMCENTRAL_LEADER* rows);
// Inserts a value into five kept rows; it enters only when greater than the fifth.
void SimCentral_InsertLeader(SIMCENTRAL_LEADER* rows, PLAYER_RECORD* player, float value);
// The unread count the inbox panel shows: the count below 100, else 99 in the capped format.
int32_t SimCentral_InboxShownCount(int32_t unread);
// How a leader's value shows: a season value from 0.05, a percentage from 0.0005, else not at all.
enum : int32_t { SIMCENTRAL_SHOWN_NONE = 0, SIMCENTRAL_SHOWN_VALUE = 1, SIMCENTRAL_SHOWN_PERCENT = 2 };
int32_t SimCentral_LeaderValueShown(int32_t category, float value);
TEXT_HANDLE SimCentral_LeaderValueText(int32_t category, float value);
// The active team's last results, newest first, counted back from its next game (from the season's
// last game once none is left); the count found, at most SIMCENTRAL_LAST_RESULTS.
int32_t SimCentral_LastResults(const SCHEDULE_GAME** games);
TEXT_HANDLE SimCentral_InboxText(int32_t unread);
uint32_t SimCentral_CellColour(PACKED_DATE day);
// What a calendar cell pictures besides its number: the all-star game's marker, the opponent's
// small logo of the active team's game, the special date's icon, or nothing.
enum : int32_t { SIMCENTRAL_PICTURE_NONE = 0, SIMCENTRAL_PICTURE_ALL_STAR, SIMCENTRAL_PICTURE_LOGO, SIMCENTRAL_PICTURE_SPECIAL };
int32_t SimCentral_CellPicture(PACKED_DATE day);
// Whether a cell shows its day at all: every day in calendar mode 1; in mode 0 only days of the
// shown month, and the last two days of the season's last month.
int32_t SimCentral_CellShown(PACKED_DATE day);
// The logo slot of a cell: the day of the month (in mode 0, slot 0 for the last two days of the
// season's last month).
uint32_t SimCentral_CellLogoSlot(PACKED_DATE day);
// The cells' opponent logos into their slots (run every frame).
void SimCentral_FillCalendarLogos();
// The day's active-team game, else its all-star game; null without one.
SCHEDULE_GAME* SimCentral_GameOfDay(PACKED_DATE day);

// ---- The calendar's state ----
const SIM_CENTRAL_STATE* SimCentral_GetState();
PACKED_DATE SimCentral_GetCalendarDate();
void SimCentral_SetCalendarDate(PACKED_DATE date);
void SimCentral_SetAutosaveCountdown(int32_t value);
// The season's request that the user fix the rotation, handled on the next frame here.
void SimCentral_RequestRotation();
// Handles a pending rotation request (back to the base, the rotation screen on it); 1 when it did.
int32_t SimCentral_CheckRotation(MENU_CONTROLLER* menu);
// Forgets the run's panel choices and the calendar date (a franchise started afresh).
void SimCentral_Reset();
// Calendar mode 1 shows every day of a week, mode 0 only the shown month's (set to 1 on open).
void SimCentral_SetCalendarMode(int32_t mode);

// ---- Steps of the screen (its events; callable from the portal, which shares the checks) ----
void SimCentral_Open(MENU_CONTROLLER* menu);
void SimCentral_SetUp(MENU_CONTROLLER* menu);
void SimCentral_Frame(MENU_CONTROLLER* menu);
void SimCentral_MoveSelection(MENU_CONTROLLER* menu, int32_t days);
void SimCentral_SelectDay(MENU_CONTROLLER* menu);
void SimCentral_ViewDay(MENU_CONTROLLER* menu);
void SimCentral_TogglePanel(MENU_CONTROLLER* menu);
void SimCentral_StepCategory(MENU_CONTROLLER* menu, int32_t by);
void SimCentral_StepUserTeam(MENU_CONTROLLER* menu, int32_t by);
// Pushes the save screen when the league mode wants a save, from the second set-up after an open on.
void SimCentral_AutosaveCheck(MENU_CONTROLLER* menu);
// When the league data changed and the franchise's save slot is signed in, marks its save state.
void SimCentral_SaveMarker();
// The next user team after the active one by league index, wrapping (the active one when alone).
TEAM_RECORD* SimCentral_NextUserTeam(int32_t by);

// ---- The daily view ----
struct DAILY_VIEW_STATE {
    PACKED_DATE day;
    int32_t games;
    int32_t cursor;
    int32_t firstRow;
};
const DAILY_VIEW_STATE* Daily_GetState();
void Daily_Move(MENU_CONTROLLER* menu, int32_t by);
void Daily_Confirm(MENU_CONTROLLER* menu);

extern const MENU_DEFINITION FranchiseMenu_Calendar_SimCentral;
extern const MENU_DEFINITION FranchiseMenu_Calendar_Daily;
