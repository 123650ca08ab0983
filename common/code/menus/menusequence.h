// Menu step sequences: a screen flow run as a list of steps, each a menu to show or an action to
// call, either under a condition. The first menu shown is pushed and each later one replaces it;
// the menu's own code continues the sequence when the user leaves it. At the end the pushed menu
// is popped and the controller's buttons are consumed, so the press that ended the last step
// does not act on the screen below. One sequence runs at a time.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

// Non-zero stops the run (1: the action pushed a menu of its own, which the end pops).
typedef int32_t (*MENU_SEQUENCE_ACTION)(MENU_CONTROLLER* controller);
// Zero skips the step.
typedef int32_t (*MENU_SEQUENCE_CONDITION)(MENU_CONTROLLER* controller);

// A step; the list ends with a step whose menu and action are both null.
struct MENU_SEQUENCE_STEP {
    const MENU_DEFINITION* menu;
    MENU_SEQUENCE_ACTION action;
    MENU_SEQUENCE_CONDITION condition;
};

void MenuSequence_Start(MENU_CONTROLLER* controller, const MENU_SEQUENCE_STEP* steps);
void MenuSequence_Continue(MENU_CONTROLLER* controller);
int32_t MenuSequence_IsRunning();
void MenuSequence_End(MENU_CONTROLLER* controller);
// The first menu of a sequence is pushed, later ones replace the menu it pushed.
void MenuSequence_ShowMenu(MENU_CONTROLLER* controller, const MENU_DEFINITION* menu);
