// Screens of later issues that the pause, end-of-game and front-end bars open, as placeholder
// definitions: their main handler records the screen's name with each event code.
#pragma once

#include <cstdint>

struct MENU_DEFINITION;

extern const MENU_DEFINITION FranchiseMenu_SignRookieRoster;
extern const MENU_DEFINITION FranchiseMenu_UpcomingFreeAgents;
extern const MENU_DEFINITION TeamStats_TeamComparisonMenu;

struct MENU_CONTROLLER;
struct SCHEDULE_GAME;
// The box-score list of the given games (start -1: the last), recorded with its count and start.
void BoxScore_ShowGames(MENU_CONTROLLER* controller, SCHEDULE_GAME** games, int32_t count, int32_t start);
