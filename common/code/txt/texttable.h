// Text tables: the stored form of a language's texts (main and patch tables), searched in place
// after one fix-up pass at load. Shared by the text registry and the localisation object.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/thread.h"
#include "zqresource/resource.h"

constexpr NAME_HASH TEXT_TABLE_TYPE_MAIN = 0xA423B39Eu;
constexpr NAME_HASH TEXT_TABLE_TYPE_PATCH = 0x9ABA0AB5u;

// One entry: id (bit 0 set) and its text. Stored, text is a self-relative offset plus 1 (0: none);
// after the fix-up it is the address of the zero-terminated characters.
struct TEXT_TABLE_ENTRY {
    uint32_t id;
    const char16_t* text;
};
static_assert(sizeof(TEXT_TABLE_ENTRY) == 8);
static_assert(offsetof(TEXT_TABLE_ENTRY, text) == 4);

// The table's header at the start of the resource's main block; entries sorted by unsigned id.
struct TEXT_TABLE {
    uint32_t reserved;
    int32_t count;
    TEXT_TABLE_ENTRY* entries;  // stored: self-relative offset plus 1 (0: none)
    THREAD_LOCK lock;           // filled at load
    uint32_t lockRoom;
};
static_assert(sizeof(TEXT_TABLE) == 48);
static_assert(offsetof(TEXT_TABLE, count) == 4);
static_assert(offsetof(TEXT_TABLE, entries) == 8);
static_assert(offsetof(TEXT_TABLE, lock) == 12);

// Checks a stored table of `size` bytes before anything is changed: count, entry array, every
// text offset inside the block, every text terminated inside it, ids in ascending order. 1 when
// sound; else 0 with the reason in `error` (a constant text).
int32_t TextTable_Check(const uint8_t* block, uint32_t size, const char** error);
// Turns the stored offsets into addresses and initialises the lock (the table must have passed
// the check); TextTable_Restore undoes it, leaving the bytes as stored (the lock's room, which
// the format leaves to the load, comes back zero).
void TextTable_FixUp(TEXT_TABLE* table);
void TextTable_Restore(TEXT_TABLE* table);
// The resource's main block checked and fixed up; null (with a warning naming the reason) when
// there is none or it is refused, in which case the block is left as stored.
TEXT_TABLE* TextTable_LoadResource(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory);
// The unload step: a table that was fixed up goes back to its stored form; returns it (null for
// a resource that has none or whose table was refused, which is left alone).
TEXT_TABLE* TextTable_UnloadResource(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory);

// Binary search by unsigned id, without and with the table's lock. Null table: null.
TEXT_TABLE_ENTRY* TextTable_Find(TEXT_TABLE* table, uint32_t id);
TEXT_TABLE_ENTRY* TextTable_FindLocked(TEXT_TABLE* table, uint32_t id);
