// The director's kinds of a player's announcer lines (kinds 231 to 235): whether the announcer
// has a recording of a fixed line for the player, by his id as the line's variation.
#pragma once

#include <cstdint>

#include "basketball/code/director/dirvalue.h"

class SPEECH_LOOKUP;
struct PLAYER_RECORD;

// 1 when the commentary's aggregate lookup holds the line for the player's id in category 0 or
// 1; 0 in game types 4, 7 and 8, while the commentary is off, without a lookup or a player.
int32_t Director_HasPlayerLine(int32_t line, const PLAYER_RECORD* player);
// The same check against a lookup of the caller's, whatever the commentary's state.
int32_t Director_HasPlayerLineIn(SPEECH_LOOKUP* lookup, int32_t line, const PLAYER_RECORD* player);

const DIRVALUE_KIND_ENTRY* LineKinds_GetKindTables(uint32_t* count);
