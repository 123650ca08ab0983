// The coaching matchup screens of the pause pad's side: who guards each opposing player (the
// matchups screen, with swaps of two defenders and a chosen defender per opponent) and the
// pressure and double-team levels per opposing player; and the court-slot matchups, each own court
// player with the opposing court player at the slot he guards.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;

enum : int32_t {
    COACH_MATCHUP_ROWS = 12,
    COACH_DEFENSE_LEVELS = 4,
};

struct COACH_MATCHUP_LIST {
    PLAYER_RECORD* opponents[COACH_MATCHUP_ROWS];  // the opposing court players, then the rest
    PLAYER_RECORD* defenders[COACH_MATCHUP_ROWS];  // the own player guarding each
    int32_t opposingCount;
    int32_t perSide;
};
static_assert(sizeof(COACH_MATCHUP_LIST) == 26 * 4);

enum : int32_t { COACH_COURT_MATCHUP_SLOTS = 5 };

struct COACH_COURT_MATCHUPS {
    PLAYER_RECORD* own[COACH_COURT_MATCHUP_SLOTS];        // the side's court players in court-slot order
    PLAYER_RECORD* opponents[COACH_COURT_MATCHUP_SLOTS];  // the opposing court player each guards
    int32_t count;                                        // players per side
};

extern const MENU_DEFINITION CoachMenu_CoachMatchupsMenu;
extern const MENU_DEFINITION CoachMenu_DoubleTeamPressureMenu;

const COACH_MATCHUP_LIST* CoachMatchups_GetList(int32_t side);
int32_t CoachMatchups_GetAskFlag();
void CoachMatchups_Build();
void CoachMatchups_RefreshDefenders();
// The cursor row's defender and the one other selected row's exchange matchups; with none
// selected the cursor row is selected.
void CoachMatchups_SwapDefenders(MENU_CONTROLLER* controller, int32_t cursorRow);
int32_t CoachMatchups_IsSelected(int32_t row);
// The opponent's chosen defender: -1 the computer's choice, else an own player index, stopping
// at the last own player and at -1.
void CoachMatchups_NextAssigned(int32_t row);
void CoachMatchups_PrevAssigned(int32_t row);
// Pressure (column 1) or double-team (column 0) level of the row's opponent, wrapping 0..3.
void CoachMatchups_StepLevel(int32_t row, int32_t column, int32_t up);
TEXT_HANDLE CoachMatchups_CellText(int32_t row, int32_t column, int32_t pressureScreen);

// ---- Court-slot matchups of the pause pad's side ----
const COACH_COURT_MATCHUPS* CoachCourtMatchups_Get();
void CoachCourtMatchups_Build();
// The cursor slot (0-based) and the one other selected slot exchange their opponents, in the list
// and in the side's court-slot table; with none selected the cursor slot is selected, with more
// nothing changes. 1 when they exchanged.
int32_t CoachCourtMatchups_Swap(int32_t cursorSlot);
