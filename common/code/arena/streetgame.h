// The street game's settings layer: a street sub-type applied to the game options, the two street
// team records a street game plays with, filled from the picks at the game start, and the
// game-point spinner: the score that wins a street game, one of 17 values from 7 to 41, kept in
// the options block; next and previous wrap round the list.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

enum : int32_t {
    STREET_GAME_POINTS = 17,
    // Every player for himself: two to five players, one of them alone on his side.
    STREET_FREE_FOR_ALL_MIN = 2,
    STREET_FREE_FOR_ALL_MAX = 5,
    STREET_PICK_PLACES = 5,  // the places of a side's picks, the first leading the line-up
};
extern const int32_t STREET_GAME_POINT_LIST[STREET_GAME_POINTS];

// The list position of a game point: an unlisted value takes the position of the next larger
// listed one (0 at or below 7, the last at or above 41).
int32_t StreetGame_GamePointIndex(int32_t gamePoint);
int32_t StreetGame_GetGamePoint();
// Step the options' game point along the list; 1 when it changed.
int32_t StreetGame_NextGamePoint();
int32_t StreetGame_PrevGamePoint();
int32_t StreetGame_GetMinGamePoint();
int32_t StreetGame_GetMaxGamePoint();
// The spinner's text: the current game point as a number; its width the widest of the list's.
TEXT_HANDLE StreetGame_GamePointText();
float StreetGame_GamePointTextWidth(uint32_t fontId);

// Game type 7 with the street rules (rules off, the preset applied), then the sub-type's side size
// and flags: 1 every player for himself (one less a side than the player count, to 21 by 1; a
// count outside 2 to 5 from the stored settings takes the nearer end), 2
// one on one, 3 the three-point shootout (four a side, half court), any other the team-size
// choice (0 to 2 give 2 to 4 a side, others 5). A drill challenge also turns the free-throw assist
// and the running clocks off.
void StreetGame_ApplySubType();
// Back to the street defaults: sub-type 0, five a side, no knockout, both sides on a full court.
void StreetGame_Reset();

enum : uint32_t { STREET_HOME_TEAM_MASK = 0x100, STREET_AWAY_TEAM_MASK = 0x200 };

struct TEAM_RECORD;
// Binds the roster's first teams of the street kinds (null where the roster has none); run on
// every attach of the current roster image.
void StreetGame_BindTeams();
// Forgets both records (the roster image they lie in is going away).
void StreetGame_UnbindTeams();
// Empties both street teams: no players, no starters.
void StreetGame_ClearTeams();
// Appends each side's picks in place order (home: the picks of side 1, away: side 0); the first
// five become the starters, and both uniform choices are reset.
void StreetGame_FillTeams();
TEAM_RECORD* StreetGame_GetHomeTeam();
TEAM_RECORD* StreetGame_GetAwayTeam();
