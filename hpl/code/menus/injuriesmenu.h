// The injury lists: in a game the injured players of both game teams; in the front end and the
// franchise the injured players of the league's current team list and of the player pool, filtered
// to one team or shown for all. The rows come from two sources that walk the rosters in order; the
// screens sort their rows by a column, twice in a row reversing it.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    INJURY_FILTER_ALL = -1,
    INJURY_ROWS_MOST = 1024,
};

enum INJURY_COLUMN : int32_t {
    INJURY_COLUMN_NAME = 0,
    INJURY_COLUMN_TEAM = 1,
    INJURY_COLUMN_INJURY = 2,
    INJURY_COLUMN_STATUS = 3,
    INJURY_COLUMN_DAYS = 4,
    INJURY_COLUMNS = 5,
};

struct INJURY_LIST_STATE {
    int32_t filter;  // INJURY_FILTER_ALL or the n-th team of the current team list
    int32_t inGame;  // the in-game row source
    int32_t count;
    PLAYER_RECORD* rows[INJURY_ROWS_MOST];  // in the shown order
    int32_t sortColumn;                     // -1 before the first sort
    int32_t descending;
    int32_t cursor;
};

const INJURY_LIST_STATE* InjuryList_GetState();

// Row sources.
int32_t Injuries_CountTeam(const TEAM_RECORD* team);
// Walks the team's players in roster order, stepping n down at each injured one; the injured
// player at which n is 0, else null with n left decreased.
PLAYER_RECORD* Injuries_GetTeamPlayer(const TEAM_RECORD* team, int32_t* n);
int32_t Injuries_Count(const TEAM_RECORD* team);
PLAYER_RECORD* Injuries_GetRow(const TEAM_RECORD* team, int32_t n);
int32_t Injuries_GameCount();
PLAYER_RECORD* Injuries_GameGetRow(int32_t n);

// The team filter group.
TEAM_RECORD* InjuryFilter_GetTeam();
TEXT_HANDLE InjuryFilter_NameText();
int32_t InjuryFilter_Count();
void InjuryFilter_Next();
void InjuryFilter_Previous();
void InjuryFilter_Set(int32_t filter);

// Rebuilds the rows from the list's source (the sort is kept).
void InjuryList_Refresh();
// Sorts by the column: the same column again flips the direction, another starts ascending; the
// cursor goes to the first row.
void InjuryList_Sort(int32_t column);
PLAYER_RECORD* InjuryList_GetRow(int32_t row);

// Cells.
TEAM_RECORD* Injuries_TeamOf(const PLAYER_RECORD* player);
TEXT_HANDLE InjuryCell_Team(const PLAYER_RECORD* player);
uint32_t InjuryCell_StatusText(const PLAYER_RECORD* player);

extern const MENU_DEFINITION InjuriesMenu;
extern const MENU_DEFINITION InjuriesMenu_FrontEndMenu;
extern const MENU_DEFINITION InjuriesMenu_FranchiseMenu;
