// The all-star ballot screen: for each conference a page of the ten best-voted players of each
// of the five positions, with their teams, gathered when the screen is entered.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;

enum : int32_t {
    BALLOT_CONFERENCES = 2,
    BALLOT_POSITIONS = 5,
    BALLOT_COLUMNS = 2 * BALLOT_POSITIONS,  // a position's name and team columns
};

// Gathers every conference's and position's ballot.
void AllStarBallot_Build(MENU_CONTROLLER* menu);
// The gathered ballot's player of a conference, position and place; null past its end.
PLAYER_RECORD* AllStarBallot_GetPlayer(int32_t conference, int32_t position, int32_t place);

extern const MENU_DEFINITION PlayerStats_AllStarBallotMenu;
