// The arena sound table: for up to 31 arena keys (the default key 2000 among them) twelve short
// lists of values, one per arena music clip type, kept in the save data as one block; and the
// arena announcement state beside it.
#pragma once

#include <cstddef>
#include <cstdint>

struct ARENA_RECORD;

enum : int32_t {
    ARENA_TABLE_ENTRIES = 31,
    ARENA_TABLE_LISTS = 12,
    ARENA_TABLE_LIST_VALUES = 5,
    ARENA_TABLE_DEFAULT_KEY = 2000,
    ARENA_TABLE_FREE = -1,
};

struct ARENA_TABLE_LIST {
    int32_t count;
    int32_t values[ARENA_TABLE_LIST_VALUES];
};
static_assert(sizeof(ARENA_TABLE_LIST) == 24);

struct ARENA_TABLE_ENTRY {
    int32_t key;
    ARENA_TABLE_LIST lists[ARENA_TABLE_LISTS];
};
static_assert(sizeof(ARENA_TABLE_ENTRY) == 292);

struct ARENA_SOUND_TABLE {
    ARENA_TABLE_ENTRY entries[ARENA_TABLE_ENTRIES];
};
static_assert(sizeof(ARENA_SOUND_TABLE) == 9052);

int32_t ArenaTable_FindOrCreate(int32_t key, int32_t create);
int32_t ArenaTable_Add(int32_t key, int32_t category, int32_t value);
int32_t ArenaTable_Count(int32_t key, int32_t category);
void ArenaTable_ClearAll();
int32_t ArenaTable_SaveSize();
void ArenaTable_Export(void* buffer);
// Copies a saved table in when every entry is sound (a key of -1 or at least 0, no key twice,
// counts of 0 to 5); otherwise the table stays as it was and the answer is 0 with *reason set.
int32_t ArenaTable_Import(const void* buffer, const char** reason = nullptr);
int32_t ArenaTable_Pick(int32_t key, int32_t category, int32_t index, float weight);
const ARENA_SOUND_TABLE* ArenaTable_Get();

// The arena key of an arena record: its identifier, -1 without a record.
int32_t Arena_GetSoundKey(const ARENA_RECORD* arena);

void ArenaTable_Init();
void ArenaTable_Shutdown();
int32_t ArenaTable_IsPlaying();
void ArenaTable_Reset();
void ArenaTable_Update(float dt);
