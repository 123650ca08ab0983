// Stand-ins: the game's own parts not built yet: free-throw aiming, the fly-through camera and the scene draw. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;

void FreeThrow_ArmHint();
void FreeThrow_Update(MENU_CONTROLLER* controller, float dt);
void FlyThrough_Start();
void FlyThrough_Forget();
void Game_Draw(MENU_CONTROLLER* controller);
