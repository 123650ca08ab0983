// The franchise's live draft and its lottery: the draft order with each pick as it is made, the
// board on which a user team on the clock picks, the pick clock and the computer's pace, letting
// the computer finish; the lottery's odds, its countdown one pick a second and its result; and the
// hooks that prepare the next draft class when a season begins.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    DRAFT_ROUND_BOTH = 2,
    DRAFT_LOTTERY_ROWS = 14,
    LOTTERY_MODE_ODDS = 0,
    LOTTERY_MODE_COUNTDOWN = 1,
    LOTTERY_MODE_RESULTS = 2,
    // Page texts of the draft screens.
    DRAFT_PAGE_TEXT_STATUS = 9,
    DRAFT_PAGE_TEXT_COMPLETE = 10,
    DRAFT_PAGE_TEXT_CLOCK = 19,
};

// The pace: a pick comes up with 210.5 s on the clock; the computer picks at 208 (2.5 s later);
// the user is warned when 30.5 s are left; at 0 the computer picks for him.
inline constexpr float DRAFT_CLOCK_START = 210.5f;
inline constexpr float DRAFT_CLOCK_COMPUTER = 208.0f;
inline constexpr float DRAFT_CLOCK_WARNING = 30.5f;
inline constexpr float LOTTERY_REVEAL_SECONDS = 1.0f;

// ---- The draft ----
void Draft_Start(MENU_CONTROLLER* menu, float value);
void Draft_NextPick(MENU_CONTROLLER* menu);
// The player goes to the team on the clock; the pick moves on. A player outside the class, or a
// draft that is over, does nothing.
void Draft_MakePick(MENU_CONTROLLER* menu, PLAYER_RECORD* player);
// -1 and null when the draft is over or the pick's owner is outside the league.
int32_t Draft_GetPickTeamIndex();
TEAM_RECORD* Draft_GetPickTeam();
int32_t Draft_IsOver();
int32_t Draft_IsUserOnClock();
// The player taken at an index of a round (DRAFT_ROUND_BOTH: the index runs over both rounds).
PLAYER_RECORD* Draft_GetPickedPlayer(int32_t round, int32_t index);
// 1-based overall pick of a player this draft, 0 when he was not taken.
int32_t Draft_FindOverallPick(const PLAYER_RECORD* player);
TEXT_HANDLE Draft_MakePickText(const PLAYER_RECORD* player);
// The per-frame step every draft-period screen runs.
void Draft_Tick(MENU_CONTROLLER* menu, float frameTime);
// Event 11 of the draft screens: leaves a finished draft, or offers to let the computer finish.
void Draft_FinishOrHandOver(MENU_CONTROLLER* menu);
// Event 12: asks to draft the player and drafts him on yes (only a class prospect, only while a
// user team is on the clock).
void Draft_ConfirmPick(MENU_CONTROLLER* menu, PLAYER_RECORD* player);
// The summary's navigation button: the draft's bar once the draft is over, or while a user team is
// on the clock (and the computer is not finishing).
void DraftSummary_OnNavigate(MENU_CONTROLLER* menu);
float Draft_GetClock();
void Draft_SetClock(float seconds);
int32_t Draft_IsComputerFinishing();

// The draft board's rows: the prospects still in the class; the cursor's row.
int32_t DraftBoard_CountRows();
PLAYER_RECORD* DraftBoard_GetRow(int32_t row);
int32_t DraftBoard_GetCursor();
void DraftBoard_SetCursor(int32_t row);
// The draft-day list of the prospects the active team has scouted and nobody has drafted yet.
int32_t DraftScouted_CountRows();
PLAYER_RECORD* DraftScouted_GetRow(int32_t row);
int32_t DraftScouted_GetCursor();
void DraftScouted_SetCursor(int32_t row);
// The summary's rows: the picks of the shown round (or both), with the owner of each.

int32_t DraftSummary_GetShownRound();
void DraftSummary_SetShownRound(int32_t round);
int32_t DraftSummary_CountRows();
TEAM_RECORD* DraftSummary_GetRowTeam(int32_t row);
PLAYER_RECORD* DraftSummary_GetRowPlayer(int32_t row);

// Hooks of a new season: the class of the next draft.
void DraftClass_Prepare(MENU_CONTROLLER* menu);
// What follows a new draft class, generated or loaded: the scouts' edit screen over the menu when
// the franchise's edit option is on, and the autosave on the next day.
void DraftClass_FollowUp(MENU_CONTROLLER* menu);
// Layout functions registered by name: a binding's words are the league team index, the position
// (0..4) and, for the player, n: the count of the team's players at the position, the n-th one's
// name; empty outside the league, the positions or the team's players.
void RosterPosition_CountText(void* arguments);
void RosterPosition_PlayerText(void* arguments);
int32_t DraftClass_IsEditOptionSet();

// ---- The lottery ----
int32_t DraftLottery_GetMode();
int32_t DraftLottery_GetRevealed();
// The team a row shows in the present mode, null for an empty row.
TEAM_RECORD* DraftLottery_GetRowTeam(int32_t row);
TEXT_HANDLE DraftLottery_RowText(int32_t row);
void DraftLottery_Tick(float frameTime);

extern const MENU_DEFINITION FranchiseMenu_DraftSummary;
extern const MENU_DEFINITION FranchiseMenu_Draft;
extern const MENU_DEFINITION FranchiseMenu_ScoutedProspects;
extern const MENU_DEFINITION FranchiseMenu_DraftLottery_Odds;
extern const MENU_DEFINITION FranchiseMenu_DraftLottery_CountDown;
extern const MENU_DEFINITION FranchiseMenu_DraftLottery_Results;
