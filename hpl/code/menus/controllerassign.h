// The controller assignment screens: before a game and from the pause, each connected controller
// is pushed to the away side (left), the home side (right) or neither, between the two team cards;
// accepting starts the game or resumes the paused one.
#pragma once

#include <cstdint>

#include "common/code/menus/menucontroller.h"

struct MENU_DEFINITION;

enum : uint32_t {
    // The refusals of the check: too many on a side online, nobody assigned, more than one user.
    CATEXT_TOO_MANY_ON_A_SIDE = 0x5A1B0001u,
    CATEXT_NOBODY_ASSIGNED = 0x5A1B0003u,
    CATEXT_ONE_USER_ONLY = 0x5A1B0005u,
    CATEXT_KEEP_CHANGES = 0x5A1B0007u,     // the question when a loaded game's side changed
    CATEXT_RESTRICTED_HINT = 0x5A1B0009u,  // the options-button hint of the restricted variant
};

// The options word of the one-user rule: while it is set, the check counts users per side.
constexpr uint32_t OPTION_ONE_USER_RULE = 0x2A8u;
// The page element shown only while no game is loaded.
constexpr uint32_t CONTROLLER_ASSIGN_FRONT_END_ELEMENT = 0x42ACFE7Du;

struct CONTROLLER_ASSIGN_STATE {
    int32_t shown;           // set on opening: accepting leaves for the game
    int32_t assignedAtOpen;  // controllers on a side when the screen opened
    int32_t counted;
    MENU_INPUT_FILTER savedFilter;  // the pause variant's controller filter while it is open
};

extern const MENU_DEFINITION ControllerAssignMenu_Pause;
extern const MENU_DEFINITION ControllerAssignWithRestrictedOptionsMenu_MultiGame;

const CONTROLLER_ASSIGN_STATE* ControllerAssign_GetState();
void ControllerAssign_Reset();
void ControllerAssign_Setup(MENU_CONTROLLER* controller);
void ControllerAssign_Close(MENU_CONTROLLER* controller);
void ControllerAssign_OnFrame(MENU_CONTROLLER* controller);
// 1 when the assignment may be left; otherwise the reason is shown and 0 returned.
int32_t ControllerAssign_Check(MENU_CONTROLLER* controller);
void ControllerAssign_CheckOptionsButton(MENU_CONTROLLER* controller);
// A loaded game hands its controlled players out again by the controllers' new sides.
void ControllerAssign_ApplyToGame();
// A loaded game's two side profiles follow the controller sides.
void ControllerAssign_UpdateSideProfiles();
// The pause's navigation leaves through these: whether the screen has been opened, and the new
// assignment applied to the game.
int32_t ControllerAssign_IsEditComplete();
void ControllerAssign_Apply(MENU_CONTROLLER* controller);
// A click at (x, y) in screen fractions moves the controller of that row toward a side.
void ControllerAssign_PointerClick(MENU_CONTROLLER* controller, float x, float y);
