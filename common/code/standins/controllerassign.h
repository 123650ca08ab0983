// Stand-ins: the menu engine's two excluded button masks the side selection leaves out.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;

// The menu engine's two excluded masks (the answers, 0 unless set).
uint32_t Menu_GetExcludedButtonsA(MENU_CONTROLLER* controller);
uint32_t Menu_GetExcludedButtonsB(MENU_CONTROLLER* controller);
