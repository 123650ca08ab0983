// The init sequence and one turn of the main loop, with the league's pieces of them: the second
// group of module starts, the per-frame system update, the menu system's back-navigation hooks
// and the media prompt.
#pragma once

#include <cstdint>

#include "common/code/shell/gameloop.h"
#include "common/code/shell/main.h"

struct MENU_CONTROLLER;
struct MENU_ENTRY_STATE;
struct POPUP_DIALOG;

enum : uint32_t {
    MAIN_MENU_OWNER_HASH = 0x1F1A625Au,  // NAME_HASH of "Main"
    MAIN_MEDIA_PROMPT_TITLE = 0x9F9C725Du,
    MAIN_MEDIA_PROMPT_TEXT = 0x67216CF5u,
};

// Brings every module to its starting state, in one fixed order. The result is not used.
int32_t GameInit();
// One frame; false once the engine update reports that the program is to quit.
bool GameFrame(MENU_CONTROLLER* menu);

void Main_InitModules();
void Main_UpdateSystem(MENU_CONTROLLER* menu);

// The menu system's two back-navigation hooks: 1 lets the navigation go on.
int32_t Main_BackNavigationHookA(MENU_CONTROLLER* controller, MENU_ENTRY_STATE* state);
int32_t Main_BackNavigationHookB(MENU_CONTROLLER* controller, MENU_ENTRY_STATE* state);
// The media prompt's per-frame test: 0 (close) once the game media is back.
int32_t Main_OnMediaBack(POPUP_DIALOG* popup, float frameTime);

// The program's entry (after the engine's init registry ran): the game main routine.
// MAIN_EXIT_ALREADY_RUNNING or MAIN_EXIT_BAD_SCRIPT when it does not run; otherwise the exit code
// after the exit steps.
int32_t GameMain();

// The exit steps after the main loop: settings saved, the lock released, the window asked to
// close and black frames presented until it has (a bounded wait).
void Main_RunExitSteps();
