// The fantasy draft: a tournament or league that starts with every team emptied into the player
// pool, the teams then picking all players back in snake order (even rounds first to last, odd
// rounds last to first), users on the draft screen, the computer with a short announcement.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    DRAFT_TEAM_PLAYERS = 15,  // a team stops taking players at 15
    DRAFT_ROUNDS = 48,
    DRAFT_CONFIRM = 2,        // the confirming option of the draft's two-option popups
};
enum : uint32_t {
    OPTION_FANTASY_DRAFT_SWITCH = 520,
    // The announcement's auto-draft and skip buttons.
    DRAFT_BUTTON_AUTO = 0x10,
    DRAFT_BUTTON_SKIP = 0x4,
};

typedef void (*DRAFT_FINISH_STEP)(MENU_CONTROLLER* menu);

void Draft_StartTournament(MENU_CONTROLLER* menu);
// A franchise or season draft: when it ends the mode's set-up goes on with its next step.
void Draft_StartLeague(MENU_CONTROLLER* menu);
// The step Draft_Start runs when the draft is over (or at once with the option off).
void Draft_SetFinishStep(DRAFT_FINISH_STEP step);
// The fantasy-draft option of the options block; a drafted league's line-ups are set anew.
int32_t Draft_IsOptionOn();
// With the option off only the finish step runs; else every listed team goes into the pool and the
// league slots are shuffled.
void Draft_Start(MENU_CONTROLLER* menu, uint32_t kindMask);
// The draft screen's frame: computer picks until a user team is to pick, the end of the draft.
void Draft_Update(MENU_CONTROLLER* menu);
// The user's confirm on the pool list (its focused entry, Draft_SetFocus).
void Draft_UserPick(MENU_CONTROLLER* menu);
void Draft_MakeCpuPick(MENU_CONTROLLER* menu);
PLAYER_RECORD* Draft_ChooseCpuPlayer(const TEAM_RECORD* team);
// The pool player of highest value at the position (-1 any); null when none.
PLAYER_RECORD* Draft_BestAvailable(int32_t position);
void Draft_AdvancePick();
int32_t Draft_IsFinished();
// The snake-order position of the team to pick.
int32_t Draft_GetPickingTeamIndex();
TEAM_RECORD* Draft_GetPickingTeam();
void Draft_End(MENU_CONTROLLER* menu);
void Draft_Quit(MENU_CONTROLLER* menu, int32_t pop);
void Draft_ConfirmAutoDraft(MENU_CONTROLLER* menu);
void Draft_ConfirmQuit(MENU_CONTROLLER* menu);

// ---- The draft screen's views: the listed teams, then the pool ----
void Draft_NextView();
void Draft_PrevView();
// Null for the pool.
TEAM_RECORD* Draft_GetViewedTeam();
TEXT_HANDLE Draft_GetViewName();
int32_t Draft_GetViewCount(int32_t position);
PLAYER_RECORD* Draft_GetViewPlayer(int32_t n, int32_t position);
void Draft_SetFocus(int32_t poolIndex);
int32_t Draft_GetFocus();
// The focus a step up or down the pool, kept on its players.
void Draft_MoveFocus(int32_t step);
TEXT_HANDLE Draft_GetPickingTeamLabel();

int32_t Draft_GetRound();
int32_t Draft_GetPick();
int32_t Draft_IsAutoDraft();
int32_t Draft_IsActive();
// Back to no draft (program start and tests).
void Draft_Reset();
