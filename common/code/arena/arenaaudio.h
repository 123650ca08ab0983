// The arena audio table's reservation at game initialisation: the generic record first, then one
// record per league arena in roster order, so that entries added later find their record in place
// and in a fixed order.
#pragma once

#include <cstdint>

struct ARENA_RECORD;

enum : uint32_t { ARENA_KIND_MASK_LEAGUE = 1u };  // bit k selects arena kind k; kind 0 is a league arena

// Roster arena records of the kinds a mask selects, and the n-th of them (from 0, roster order).
int32_t Arena_CountOfKinds(uint32_t mask);
ARENA_RECORD* Arena_GetNthOfKinds(uint32_t mask, int32_t n);

// Empties the table, then reserves the generic record and one record per league arena. An arena
// that finds no free record is named in the log; its lookups use the generic record.
void ArenaAudio_ReserveRecords();
