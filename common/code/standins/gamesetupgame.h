// Stand-ins: the game's own parts not built yet: free-throw aiming. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;

void FreeThrow_ArmHint();
void FreeThrow_Update(MENU_CONTROLLER* controller, float dt);
