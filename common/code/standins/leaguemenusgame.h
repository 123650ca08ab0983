// Stand-ins: the league menu screens' calls of a game: coach settings, the post-game menu, player edit data, the loading screen and the startup menu. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;

void CoachSettings_ResetGame();
void CoachSettings_EndGame();
void PlayerEditData_InitGame();
void PlayerEditData_EndGame();
void PlayerEditData_Update(float dt);
void LeagueMenuText_InitGame();
void LeagueMenuText_Update(float dt);
