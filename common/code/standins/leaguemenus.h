// Stand-ins of the league menu screens: what the road into a game asks of the other league
// screens (each records).
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;

// The special event's set-up: the controller that picked participant index of a side (the set
// answer "PlayerSelect_GetController#(side * 8 + index)", -1 for none unless set), and adding a
// winner's controller to the event's list.
int32_t PlayerSelect_GetController(int32_t side, int32_t index);
void PlayerSelect_AddWinner(int32_t controller);
