// The auto-save screens: every signed-in user's records saved one user at a time, without asking,
// at the end of a game and after a player is created. The save data's own auto-save step does the
// saving for the users on its active list while auto-saving is allowed; these screens feed it one
// user at a time and keep everything else from saving in between.
#pragma once

#include <cstdint>

#include "common/code/menus/menudefinition.h"
#include "common/code/shell/userslot.h"

struct MENU_CONTROLLER;

enum AUTOSAVE_STEP : int32_t {
    AUTOSAVE_ACTIVATE = 0,  // put the current user on the active list
    AUTOSAVE_WAIT = 1,      // until the save step has emptied it
    AUTOSAVE_DONE = 2,      // the current user is finished
};

struct AUTOSAVE_STATE {
    const MENU_DEFINITION* nextMenu;  // opened in place of the base menu when the run ends; null: the overlay pops
    int32_t users[USER_SLOT_COUNT];   // the active list as the run found it
    int32_t count;
    int32_t index;
    int32_t step;
    int32_t savedPermission;
    int32_t endOfGameStarted;
    int32_t resetRequested;  // the next run starts its user state afresh
};

// Re-activates the user slots whose saves are pending and pushes the auto-save overlay.
void AutoSave_Run(MENU_CONTROLLER* controller);
void AutoSave_SetNextMenu(const MENU_DEFINITION* menu);
// Asks the next run to reset its user state (a mode's users were left); whether one is asked.
void AutoSave_RequestReset();
int32_t AutoSave_IsResetRequested();
// 1 when the run is over (the permission restored, the next menu opened or the overlay popped).
int32_t AutoSave_TryFinish(MENU_CONTROLLER* controller);
void AutoSaveMenu_OnOpen(MENU_CONTROLLER* controller);
void AutoSaveMenu_OnFrame(MENU_CONTROLLER* controller);
const AUTOSAVE_STATE* AutoSave_GetState();
// The end of a game's active list: the user slots of the profiles the controllers play for, from
// controller 13 down to 0.
void AutoSave_ActivateControllerUsers();

extern const MENU_DEFINITION AutoSaveMenu;
extern const MENU_DEFINITION AutoSaveMenu_EndOfGame;
