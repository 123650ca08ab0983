// The director's kinds of a one-on-one move: the move's start event (kind 163) with its code,
// times and the duel outcome against the defender it beat or not, and the packed fields of each
// move family at the start and at the result (post move 158, family 47 159, shot fake 160,
// drive-by 161, ankle breaker 162).
#pragma once

#include <cstdint>

#include "basketball/code/director/dirvalue.h"

struct GAME_EVENT;

// The scripts' code of a move: 10 shot fake, 5 post move, 6 family 47, 7 pass fake, 8 and 9 the
// drive-bys, an ankle breaker by its class (0 to 4); -1 for anything else or no move.
int32_t MoveKinds_MoveCode(const GAME_EVENT* move);
// How the move's duel went, from its start and result values: 0 no duel, 1 the defender stayed
// in front, 2 and 3 the mover gained, 4 he got past; -1 for a family without a result. 0 (no
// answer) when the move has no result in its possession.
int32_t MoveKinds_DuelOutcome(const GAME_EVENT* move, int32_t* outcome);

const DIRVALUE_KIND_ENTRY* MoveKinds_GetKindTables(uint32_t* count);
