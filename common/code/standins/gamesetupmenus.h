// Stand-ins: what the menu engine asks of the game setup: the in-game menus' pause (1 while one
// holds the game paused; the answer) and the menu camera's frame behind it (records the controller).
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;

int32_t Game_IsMenuPaused();
void Game_UpdateMenuCamera(MENU_CONTROLLER* controller);
