// The special events' participants and their controllers: which controller plays which
// participant of a side, and the list of controllers whose users won something at the event.
// A participant nobody picked on the set-up screens is played by the index-th pad that the team
// select put on his side (home side 0, away side 1), or by the computer.
#pragma once

#include <cstdint>

enum : int32_t {
    PLAYER_SELECT_SIDES = 2,
    PLAYER_SELECT_PARTICIPANTS = 8,  // a side's participants
    PLAYER_SELECT_WINNERS = 14,      // the event's controller list
};

// The controller that plays a participant, -1 for the computer (and for one outside the sides).
int32_t PlayerSelect_GetController(int32_t side, int32_t index);
// The set-up's pick of a participant's controller (-1: none); refused outside the sides.
void PlayerSelect_SetController(int32_t side, int32_t index, int32_t controller);
// Adds a controller once to the event's list (at most 14; controllers outside 0 to 13 refused).
void PlayerSelect_AddWinner(int32_t controller);
int32_t PlayerSelect_CountWinners();
int32_t PlayerSelect_GetWinner(int32_t n);  // -1 past the list
// No picks and an empty list (a new event).
void PlayerSelect_Reset();
