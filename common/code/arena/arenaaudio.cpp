/*
 * Counts and picks roster arenas by a kind mask, and uses that selection to fill the arena audio
 * table in a fixed order. The reservation empties the table, reserves the default key, then walks
 * the league arenas by index and reserves each one's sound key. Nothing is kept here between
 * calls: the order comes from the roster alone.
 */
#include "common/code/arena/arenaaudio.h"

#include <cstdio>

#include "common/code/audio/arenatable.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "core/debugout.h"

namespace {

int32_t Selected(const ARENA_RECORD* arena, uint32_t mask)
{
    // The range test comes first because shifting a 32-bit mask by 32 or more is undefined. With
    // mask 1, kind 0 gives 1 and kind 1 gives 0.
    return arena != nullptr && arena->kind < 32 && (mask >> arena->kind & 1u) != 0 ? 1 : 0;
}

void ReserveFor(int32_t key)
{
    int32_t reserved = 1;
    // One failed list clears the flag for good, yet the remaining lists are still tried.
    for (int32_t list = 0; list < ARENA_TABLE_LISTS; ++list) reserved &= ArenaTable_Add(key, list, 0);
    if (reserved) return;
    // The table is full: the arena's sounds fall back to the generic record, which nobody would
    // notice without this line.
    char text[96];
    std::snprintf(text, sizeof text, "arena audio: no record left for arena %d, it uses the generic record\n", key);
    DebugOutput_Print(text, DEBUG_CATEGORY_DEBUG);
}

}  // namespace

int32_t Arena_CountOfKinds(uint32_t mask)
{
    int32_t count = 0;
    const int32_t total = Roster_GetRecord60Count();
    for (int32_t i = 0; i < total; ++i) count += Selected(Roster_GetRecord60(i), mask);
    return count;
}

ARENA_RECORD* Arena_GetNthOfKinds(uint32_t mask, int32_t n)
{
    if (n < 0) return nullptr;
    const int32_t total = Roster_GetRecord60Count();
    for (int32_t i = 0; i < total; ++i) {
        ARENA_RECORD* arena = Roster_GetRecord60(i);
        // Only a selected arena uses up a count, so n = 2 passes two matches and returns the
        // third.
        if (Selected(arena, mask) && n-- == 0) return arena;
    }
    return nullptr;
}

void ArenaAudio_ReserveRecords()
{
    ArenaTable_ClearAll();
    ReserveFor(ARENA_TABLE_DEFAULT_KEY);
    for (int32_t i = 0; i < Arena_CountOfKinds(ARENA_KIND_MASK_LEAGUE); ++i) {
        const ARENA_RECORD* arena = Arena_GetNthOfKinds(ARENA_KIND_MASK_LEAGUE, i);
        if (arena != nullptr) ReserveFor(Arena_GetSoundKey(arena));
    }
}
