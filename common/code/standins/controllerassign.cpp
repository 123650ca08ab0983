/*
 * Returns the two masks straight from the set answers, with no call recorded and the controller
 * ignored.
 */
#include "common/code/standins/controllerassign.h"

#include "common/code/standins/standin.h"

uint32_t Menu_GetExcludedButtonsA(MENU_CONTROLLER*) { return STANDIN_ANSWER(uint32_t); }
uint32_t Menu_GetExcludedButtonsB(MENU_CONTROLLER*) { return STANDIN_ANSWER(uint32_t); }
