// The franchise's retirement screens at the end of a season: the players of the league's teams who
// retire and the coaches who leave, each with his team and years, then the retirements carried
// out and the franchise calendar back. The lists are taken as the season closes, before the
// records of those who leave are freed or filled with new people.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct TEAM_RECORD;

enum : int32_t {
    RETIREMENT_PLAYERS = 0,
    RETIREMENT_COACHES = 1,
    RETIREMENT_ROWS = 96,
    RETIREMENT_NAME_CHARS = 48,
    // The columns of a row: name, team, years, age (players only).
    RETIREMENT_COLUMN_NAME = 0,
    RETIREMENT_COLUMN_TEAM = 1,
    RETIREMENT_COLUMN_YEARS = 2,
    RETIREMENT_COLUMN_AGE = 3,
};

struct RETIREMENT_ROW {
    char16_t name[RETIREMENT_NAME_CHARS];
    const TEAM_RECORD* team;  // null: no team
    int32_t years;            // seasons served, less the one just ended
    int32_t age;              // -1 for a coach
};

// Both lists emptied.
void Retirements_Reset();
// The players of the 30 teams marked to retire, and the staff members of a team who leave.
void Retirements_CapturePlayers();
void Retirements_CaptureCoaches();
int32_t Retirements_CountRows(int32_t list);
const RETIREMENT_ROW* Retirements_GetRow(int32_t list, int32_t row);
TEXT_HANDLE Retirements_CellText(int32_t list, int32_t row, int32_t column);
// Opens the player list (or, with no player, the coach list); 0 when neither has a row.
int32_t Retirements_Open(MENU_CONTROLLER* menu);

// Closing the player list leads to the coach list while coaches leave too; otherwise, and on
// closing the coach list, the retirements are carried out and the calendar comes back.
void RetirePlayers_Finish(MENU_CONTROLLER* menu);
void RetireCoaches_Finish(MENU_CONTROLLER* menu);

extern const MENU_DEFINITION FranchiseMenu_Retire;
extern const MENU_DEFINITION FranchiseMenu_RetireCoach;
