// The quick-start step: the short, invisible screen between the title page and the first team
// select. Over a few frames it runs the shell's start-up checks, makes sure a profile exists,
// starts the front-end music, signs in the default users, prepares a quick game with the default
// teams and replaces itself with the quick-start team select. The sign-in work is done once per
// program run; later visits go straight on.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

// Steps in their order of use: 0 (not begun), 1, 3, 2 (done).
enum : int32_t {
    STARTUP_STEP_NONE = 0,
    STARTUP_STEP_CHECKED = 1,
    STARTUP_STEP_SIGN_IN = 3,
    STARTUP_STEP_DONE = 2,
};

enum : int32_t {
    STARTUP_USER_SLOT_DEFAULT = 2,  // the front end's default user
    STARTUP_NAME_CHARACTERS = 128,
};

struct STARTUP_STATE {
    int32_t step;  // never reset while the program runs
    int32_t pad;   // the pad of the slot owning the menu controller, -1 while the screen is not open
    int32_t busy;  // a step is running
};

extern const MENU_DEFINITION StartupMenu;

// 1 once the step machine has begun.
int32_t Startup_HasRun();
void Startup_Enter(MENU_CONTROLLER* controller);
void Startup_Exit(MENU_CONTROLLER* controller);
void Startup_Update(MENU_CONTROLLER* controller);
const STARTUP_STATE* Startup_GetState();
// A program that never ran the steps (tests).
void Startup_Reset();
// The controller slots in use on the start-up screens: those the team select gave a side.
uint32_t StartupMenu_GetControllerMask();

// Fills the kit's start-up screen slot.
void StartupMenu_InstallQueries();
