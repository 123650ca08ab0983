// The franchise's contract sheets: the money text the league screens share, the team cell of
// league lists, the contracts spreadsheet of a team (salaries by year, option years coloured,
// sortable by year), the off-season's pending team options that the user teams decide and the
// league-wide summary of every option that fell due.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct MENU_LIST;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    CONTRACT_SHEET_YEARS = 7,
    CONTRACT_SORT_EMPTY_LAST = 1,
    CONTRACT_SORT_EMPTY_SALARY = 100000000,
    PENDING_OPTION_TEAMS = 8,
    PENDING_OPTION_PLAYERS = 18,
    OPTION_SUMMARY_ROWS = 512,
    // Option answers.
    OPTION_ANSWER_EXERCISE = 0,
    OPTION_ANSWER_DECLINE = 1,
    OPTION_ANSWER_CANCEL = 2,
};

enum : uint32_t {
    TEAM_CELL_ACTIVE_COLOUR = 0xFFC0C000u,
    CONTRACT_CELL_TEAM_OPTION = 0xFF0000FFu,
    CONTRACT_CELL_PLAYER_OPTION = 0xFF208020u,
};

// The money text of an amount: plain, thousands, millions or billions, and the negative forms.
TEXT_HANDLE* Money_FormatText(int32_t amount, TEXT_HANDLE* out);
// The form's text id and its argument (an integer, or a float for millions and billions).
uint32_t Money_GetForm(int32_t amount, int32_t* whole, float* fraction);
TEXT_HANDLE* TeamList_FormatTeamCell(TEXT_HANDLE* out, MENU_LIST* list, int32_t row, const TEAM_RECORD* team);

// ---- The spreadsheet ----
// A cell of contract year n: 0 a salary, 1 the empty-cell text, else the option colour.
uint32_t ContractSheet_CellStyle(const PLAYER_RECORD* player, int32_t year);
TEXT_HANDLE ContractSheet_CellText(const PLAYER_RECORD* player, int32_t year);
// The two season numbers of year column n.
TEXT_HANDLE ContractSheet_YearHeader(int32_t year);
// Second's salary against first's in the year (negative: the first goes after); in sort mode 1 an
// empty year counts as 100,000,000 so empty years come last.
int32_t ContractSheet_Compare(const PLAYER_RECORD* first, const PLAYER_RECORD* second, int32_t year, int32_t mode);
TEAM_RECORD* ContractSheet_GetTeam();
void ContractSheet_SetTeam(TEAM_RECORD* team);

// ---- Pending team options ----
struct PENDING_OPTIONS_STATE {
    TEAM_RECORD* teams[PENDING_OPTION_TEAMS];
    int32_t teamCount;
    int32_t shown;
    int32_t messageShown;
    PLAYER_RECORD* decided[PENDING_OPTION_TEAMS * PENDING_OPTION_PLAYERS];
    int32_t decidedCount;
};
PENDING_OPTIONS_STATE* PendingOptions_GetState();
// An option falls due: the player has no contract years left and an option kind.
int32_t PendingOptions_IsPending(const PLAYER_RECORD* player);
void PendingOptions_Open(MENU_CONTROLLER* menu);
TEAM_RECORD* PendingOptions_GetShownTeam();
void PendingOptions_StepTeam(int32_t step);
int32_t PendingOptions_CountRows();
PLAYER_RECORD* PendingOptions_GetRow(int32_t row);
// Exercise, decline or nothing for a team option of the shown team (a player option never asks).
int32_t PendingOptions_Decide(PLAYER_RECORD* player, int32_t answer);
int32_t PendingOptions_IsDecided(const PLAYER_RECORD* player);
// The decision column: undecided, exercised or declined.
uint32_t PendingOptions_DecisionText(const PLAYER_RECORD* player);
void PendingOptions_AskRow(MENU_CONTROLLER* menu, int32_t row);
void PendingOptions_GoOn(MENU_CONTROLLER* menu);

// ---- The summary ----
int32_t OptionSummary_CountRows();
PLAYER_RECORD* OptionSummary_GetRow(int32_t row);
void OptionSummary_Apply(MENU_CONTROLLER* menu);

extern const MENU_DEFINITION FranchiseMenu_Contracts;
extern const MENU_DEFINITION FranchiseMenu_PendingTeamOptions;
extern const MENU_DEFINITION FranchiseMenu_OptionSummary;
