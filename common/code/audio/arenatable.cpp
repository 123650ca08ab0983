/*
 * Keeps one table of short value lists keyed by arena, and beside it the state of one timed
 * announcement. Adding a value claims a free entry for a new key, while counting looks the key up
 * without creating it. The table is saved and restored as one block, and a restored block is
 * checked in full before it replaces the live one. ArenaTable_Init has to run first, because a
 * table of plain zeros reads as 31 entries for arena 0, not as free ones.
 */
#include "common/code/audio/arenatable.h"

#include <cstring>

#include "common/code/animation/gamemath.h"
#include "common/code/arena/arenaaudio.h"
#include "common/code/roster/rosterrecords.h"

namespace {

struct ARENA_ANNOUNCEMENT {
    int32_t playing;
    float duration;
    float elapsed;
    int32_t line;
    int32_t words[2];
};

ARENA_SOUND_TABLE g_table;
ARENA_ANNOUNCEMENT g_announcement;

void FreeAll(ARENA_SOUND_TABLE* t) {
    for (ARENA_TABLE_ENTRY& e : t->entries) {
        e.key = ARENA_TABLE_FREE;
        for (ARENA_TABLE_LIST& l : e.lists) l.count = 0;
    }
}

}  // namespace

// One pass looks for the key and remembers the first free entry, so a key already present is not
// added again. The answer is -1 when the key is absent and create is 0, or when no entry is free.
int32_t ArenaTable_FindOrCreate(int32_t key, int32_t create) {
    if (key == ARENA_TABLE_FREE && !create) return -1;
    int32_t free = -1;
    for (int32_t i = 0; i < ARENA_TABLE_ENTRIES; ++i) {
        if (g_table.entries[i].key == key) return i;
        if (free < 0 && g_table.entries[i].key == ARENA_TABLE_FREE) free = i;
    }
    if (!create || free < 0) return -1;
    ARENA_TABLE_ENTRY& e = g_table.entries[free];
    e.key = key;
    // An import bounds the counts of free entries but does not require them to be 0, so they are
    // cleared when the entry is claimed.
    for (ARENA_TABLE_LIST& l : e.lists) l.count = 0;
    return free;
}

int32_t ArenaTable_Add(int32_t key, int32_t category, int32_t value) {
    if (category < 0 || category >= ARENA_TABLE_LISTS) return 0;
    const int32_t i = ArenaTable_FindOrCreate(key, 1);
    if (i < 0) return 0;
    ARENA_TABLE_LIST& l = g_table.entries[i].lists[category];
    if (l.count >= ARENA_TABLE_LIST_VALUES) return 0;
    // A value of 0 is accepted but not stored; the key still gets its entry. On a full list the
    // answer is already 0 by now.
    if (value == 0) return 1;
    l.values[l.count++] = value;
    return 1;
}

int32_t ArenaTable_Count(int32_t key, int32_t category) {
    if (category < 0 || category >= ARENA_TABLE_LISTS) return 0;
    const int32_t i = ArenaTable_FindOrCreate(key, 0);
    return i < 0 ? 0 : g_table.entries[i].lists[category].count;
}

void ArenaTable_ClearAll() { FreeAll(&g_table); }

int32_t ArenaTable_SaveSize() { return static_cast<int32_t>(sizeof(ARENA_SOUND_TABLE)); }

void ArenaTable_Export(void* buffer) {
    if (buffer != nullptr) std::memcpy(buffer, &g_table, sizeof g_table);
}

int32_t ArenaTable_Import(const void* buffer, const char** reason) {
    const char* why = nullptr;
    ARENA_SOUND_TABLE t;
    if (buffer == nullptr) {
        why = "arena sound table: no data";
    } else {
        // The buffer must hold ArenaTable_SaveSize() bytes. Checking works on a local copy, so a
        // refused block leaves g_table untouched.
        std::memcpy(&t, buffer, sizeof t);
        for (int32_t i = 0; i < ARENA_TABLE_ENTRIES && why == nullptr; ++i) {
            const ARENA_TABLE_ENTRY& e = t.entries[i];
            if (e.key < ARENA_TABLE_FREE) why = "arena sound table: bad arena key";
            for (int32_t j = 0; j < i && why == nullptr; ++j)
                if (e.key != ARENA_TABLE_FREE && t.entries[j].key == e.key) why = "arena sound table: arena key twice";
            for (const ARENA_TABLE_LIST& l : e.lists)
                if (why == nullptr && (l.count < 0 || l.count > ARENA_TABLE_LIST_VALUES))
                    why = "arena sound table: list count out of range";
        }
    }
    if (reason != nullptr) *reason = why;
    if (why != nullptr) return 0;
    g_table = t;
    return 1;
}

int32_t ArenaTable_Pick(int32_t key, int32_t category, int32_t index, float) {
    if (category < 0 || category >= ARENA_TABLE_LISTS) return 0;
    int32_t count = ArenaTable_Count(key, category);
    if (count == 0) count = ArenaTable_Count(ARENA_TABLE_DEFAULT_KEY, category);
    if (count > 0 && index == -1) Rand_IntRange(0, count - 1);
    return 0;
}

const ARENA_SOUND_TABLE* ArenaTable_Get() { return &g_table; }

int32_t Arena_GetSoundKey(const ARENA_RECORD* arena) { return arena != nullptr ? arena->arenaId : -1; }

void ArenaTable_Reset() {
    g_announcement.duration = 0.0f;
    g_announcement.playing = 0;
    g_announcement.elapsed = 0.0f;
    g_announcement.line = -1;
    g_announcement.words[0] = g_announcement.words[1] = 0;
}

void ArenaTable_Init() {
    g_announcement = ARENA_ANNOUNCEMENT{};
    std::memset(&g_table, 0, sizeof g_table);
    // Zeroing leaves every key at 0, a valid arena key, so the entries must then be marked free.
    FreeAll(&g_table);
    ArenaAudio_ReserveRecords();
}

void ArenaTable_Shutdown() {
    if (g_announcement.playing) ArenaTable_Reset();
    g_announcement = ARENA_ANNOUNCEMENT{};
    std::memset(&g_table, 0, sizeof g_table);
    FreeAll(&g_table);
}

int32_t ArenaTable_IsPlaying() { return g_announcement.playing; }

void ArenaTable_Update(float dt) {
    if (!g_announcement.playing || g_announcement.line < 0) return;
    g_announcement.elapsed += dt;
    // A negative duration runs until something resets it; a duration of 2 ends at the first update
    // that brings elapsed to 2 or more.
    if (g_announcement.duration >= 0.0f && g_announcement.duration <= g_announcement.elapsed) ArenaTable_Reset();
}
