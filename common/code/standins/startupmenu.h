// Stand-in: the start-up sequence the title page's accept leads into, as a small temporary screen
// until the league's own start-up screens are built: up and down pick a team for the side in
// focus (home first), select moves on to the away side, and select there fills the game
// settings (both teams, the home team's arena, an exhibition) and starts the game. Back leaves
// the screen.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

struct STARTUP_MENU_STATE {
    int32_t side;  // 0 home, 1 away
    int32_t team[2];  // positions among the roster's teams
    int32_t starts;  // games started from the screen
};

extern const MENU_DEFINITION StartupMenu;
const STARTUP_MENU_STATE* StartupMenu_GetState();
