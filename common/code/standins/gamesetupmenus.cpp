/*
 * Answers the pause query without a log entry, but logs each camera frame with its controller.
 */
#include "common/code/standins/gamesetupmenus.h"

#include "common/code/standins/standin.h"

int32_t Game_IsMenuPaused() { return STANDIN_ANSWER(int32_t); }

void Game_UpdateMenuCamera(MENU_CONTROLLER* controller) { STANDIN_RECORD(reinterpret_cast<intptr_t>(controller)); }
