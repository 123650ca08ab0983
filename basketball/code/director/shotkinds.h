// The director's kinds of a shot: the shot start (kind 122) with its moves (112), matchup (113),
// situation (114), pressure and form (116, 117), timing (118), players (119), release (120), hand
// counters (121) and outcome (123).
#pragma once

#include <cstdint>

#include "basketball/code/director/dirvalue.h"

struct GAME_EVENT;

// How the ball met the rim and board on the way to a made or missed shot (its outcome event),
// rising telling whether the game ball now moves up: 10 a made swish, 0 a missed one, 7 a late
// make after the rim, 8 a rattle round the rim, 11 off the board, 9 and 12 a lone contact, 1 to 6
// the side it met, 13 anything else. 0 without a release before the outcome in its possession.
int32_t ShotKinds_RimStory(const GAME_EVENT* outcome, bool rising, int32_t* story);

const DIRVALUE_KIND_ENTRY* ShotKinds_GetKindTables(uint32_t* count);
