// The franchise's team information screens: the team budget of a user team over this season and
// the next four (cap, tax line, salary commitments and the room under both, the staff budget and
// its spending, a bar placing the salaries against cap and tax line) and the team history page.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/hash.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct TEAM_RECORD;

enum : int32_t {
    TEAM_BUDGET_SEASONS = 5,
    TEAM_BUDGET_TEXTS = 14,
    TEAM_HISTORY_LINES = 10,
    // The history's lines: the founding year, arena and coach; the best and worst regular season
    // of the franchise's history; the user's playoff seasons, wins and losses with the team; the
    // retired numbers; the championships. A fact not on record shows the empty cell.
    TEAM_HISTORY_FOUNDED = 0,
    TEAM_HISTORY_ARENA = 1,
    TEAM_HISTORY_COACH = 2,
    TEAM_HISTORY_BEST = 3,
    TEAM_HISTORY_WORST = 4,
    TEAM_HISTORY_PLAYOFFS = 5,
    TEAM_HISTORY_WINS = 6,
    TEAM_HISTORY_LOSSES = 7,
    TEAM_HISTORY_RETIRED = 8,
    TEAM_HISTORY_TITLES = 9,
    TEAM_BUDGET_BAR_CAP = 40,
    TEAM_BUDGET_BAR_TAX = 100,
};

// The "team_budget" layout's values and bar, the "team_history_hpl_com" layout's page.
constexpr NAME_HASH TEAM_BUDGET_VALUES_ELEMENT = Hash_NarrowConst("budget_values");
constexpr NAME_HASH TEAM_BUDGET_BAR_ELEMENT = Hash_NarrowConst("budget_bar");
constexpr NAME_HASH TEAM_HISTORY_ELEMENT = Hash_NarrowConst("team_history");
// The budget's four arrows: previous team, next season, next team, previous season.
constexpr NAME_HASH TEAM_BUDGET_ARROW_ELEMENTS[4] = {Hash_NarrowConst("budget_arrow_prev_team"), Hash_NarrowConst("budget_arrow_next_season"),
                                                     Hash_NarrowConst("budget_arrow_next_team"), Hash_NarrowConst("budget_arrow_prev_season")};

struct TEAM_BUDGET_STATE {
    TEAM_RECORD* team;
    int32_t season;  // offset 0..4
    int32_t commitments[TEAM_BUDGET_SEASONS];
    int32_t staffSalaries[TEAM_BUDGET_SEASONS];
    int32_t cap[TEAM_BUDGET_SEASONS];
    int32_t taxLine[TEAM_BUDGET_SEASONS];
};

TEAM_BUDGET_STATE* TeamBudget_GetState();
void TeamBudget_OnOpen(MENU_CONTROLLER* menu);
void TeamBudget_Refresh(MENU_CONTROLLER* menu);
void TeamBudget_NextTeam(MENU_CONTROLLER* menu);
void TeamBudget_PrevTeam(MENU_CONTROLLER* menu);
// Season offsets wrap: after 4 comes 0, before 0 comes 4.
void TeamBudget_StepSeason(int32_t step);
// The bar's time: commitments through (0, 0), (cap, 40), (tax line, 100), rounded.
int32_t TeamBudget_BarTime(int32_t commitments, int32_t cap, int32_t taxLine);
int32_t TeamBudget_GetBarTime();
// The text of an element parameter 0..13.
TEXT_HANDLE TeamBudget_Text(int32_t parameter);
// The bar's element time follows the shown season's commitments.
void TeamBudget_OnFrame(MENU_CONTROLLER* menu);
// A click on one of the four arrows, unless a popup is up.
void TeamBudget_OnClick(MENU_CONTROLLER* menu);

void TeamHistory_OnFrame(MENU_CONTROLLER* menu);
TEXT_HANDLE TeamHistory_LabelText(int32_t line);
TEXT_HANDLE TeamHistory_ValueText(int32_t line);
TEXT_HANDLE TeamHistory_SubtitleText();

extern const MENU_DEFINITION FranchiseMenu_TeamInfo;
extern const MENU_DEFINITION FranchiseMenu_TeamHistory;
extern const MENU_DEFINITION FranchiseMenu_TeamHistory_HPLdotcom;
