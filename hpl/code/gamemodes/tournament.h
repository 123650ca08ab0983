// Tournament mode: a single-elimination event of 4, 8 or 16 teams of the chosen kinds, every
// pairing one game, played through the day loop on an empty schedule the bracket fills.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;

enum : int32_t {
    TOURNAMENT_SIZE_OPTION = 88,  // options block: 0 four teams, 1 eight, 2 sixteen
    TOURNAMENT_SINGLE_GAME = 1,   // the series-length value of one game
};

int32_t Tournament_GetSizeOption();
// The team count of a size option: 4, 8, or 16 for 2 and for any value outside 0-2.
int32_t Tournament_GetTeamCount();
// Starts the mode with the first teams of the kind mask; 0 (nothing changed) when the roster has
// fewer teams of those kinds than the size needs.
int32_t Tournament_SetupMode(uint32_t kindMask);
// League team i takes seed slot i; the first round pairs 0-1, 2-3, ...; every round one game.
void Tournament_SeedBracket();
void Tournament_SetSeriesLengthRound1(int32_t value);
void Tournament_SetSeriesLengthRound2(int32_t value);
void Tournament_SetSeriesLengthRound3(int32_t value);
void Tournament_SetSeriesLengthRound4(int32_t value);
// The tree screen's play-next button: up to the next game; a day without a user's game is
// confirmed first and then simulated whole. 0 when nothing was left or the user said no.
int32_t TournamentTree_OnPlayNext(MENU_CONTROLLER* menu);
