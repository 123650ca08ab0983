// The director's kinds around a game event: the event and the players of its possession (kind
// 167), the latest event's possession facts (60), a rebound and its flags (63, 62), the body
// contact before a shot (64), drill targets (215) and the presentation sequence's value (13).
#pragma once

#include <cstdint>

#include "basketball/code/director/dirvalue.h"

struct COURT_ACTOR;
struct PLAYER_RECORD;

// The first player actor of the game's actor list whose game player record was copied from that
// roster record; null when none (or for a record that is not a roster record).
COURT_ACTOR* Player_FindActorByRoster(const PLAYER_RECORD* roster);

const DIRVALUE_KIND_ENTRY* EventKinds_GetKindTables(uint32_t* count);
