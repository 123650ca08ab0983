// Stand-ins of the roster's player ratings and all-star selection.
#pragma once

#include <cstdint>

struct TEAM_RECORD;

struct PLAYER_RECORD;
// A player's composite rating for his position (0 unless set: float bits).
float RosterPlayer_GetPositionComposite(const PLAYER_RECORD* player);

// The conference's all-star selection written into 11 words (recorded; nothing unless a test
// sets "AllStar_SelectPlayers" to an array of 11 player pointers) and an injured all-star's
// replacement of his position (recorded; null unless set).

// The three rating fractions of a player the card bars read, 0 to 1 (the answers
// "RosterPlayer_GetRatingFractionA" to "...C" as float bits; 0.5 unless set).
float RosterPlayer_GetRatingFractionA(const PLAYER_RECORD* player);
float RosterPlayer_GetRatingFractionB(const PLAYER_RECORD* player);
float RosterPlayer_GetRatingFractionC(const PLAYER_RECORD* player);
// The player's franchise overall rating (0 unless set: the franchise has no state).

