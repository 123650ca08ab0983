// The server playlist: a table of team matchups for hosted online games, handed in as a small
// archive held in memory, mounted on a memory file device of its own ("playlist:"), loaded once
// so that its handler copies the table out, and dropped again at once.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "zqresource/resource.h"

constexpr NAME_HASH PLAYLIST_RESOURCE_TYPE = 0x2021B980u;
constexpr NAME_HASH PLAYLIST_DEVICE_NAME = 0x5106E85Bu;   // "playlist:"
constexpr NAME_HASH PLAYLIST_PACKAGE = 0x79745993u;       // ONLINEPLAYLIST
constexpr NAME_HASH PLAYLIST_FILE_NAME = 0xF9BAB7CDu;     // "serverplaylist.iff"
inline constexpr const char16_t* PLAYLIST_PATH = u"playlist:serverplaylist.iff";
enum : uint32_t { PLAYLIST_CAPACITY = 1024 };

// One matchup: the low byte of each word is a team index of the roster.
struct PLAYLIST_ENTRY {
    uint32_t first;
    uint32_t second;
};
static_assert(sizeof(PLAYLIST_ENTRY) == 8);

// The stored table, as the resource's data block holds it.
struct PLAYLIST_TABLE {
    uint32_t count;  // entries in use, 1 to 1,024 in a stored table
    PLAYLIST_ENTRY entries[PLAYLIST_CAPACITY];
};
static_assert(sizeof(PLAYLIST_TABLE) == 8196);

class PLAYLIST_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    PLAYLIST_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(PLAYLIST_RESOURCE_TYPE) {}
    // Copies the block into the table. 0, the table unchanged, without a block, with a block
    // shorter than the table or a count outside 1 to 1,024.
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

void Playlist_Mount();
void Playlist_Unmount();
// Loads a playlist archive held in memory (the bytes must outlive the call only).
void Playlist_LoadFromMemory(const void* data, uint32_t size);
// Entry index; callers pass 0 to count - 1.
PLAYLIST_ENTRY* Playlist_GetEntry(int32_t index);
const PLAYLIST_TABLE* Playlist_GetTable();
// The digest of the last archive handed in.
const uint8_t* Playlist_GetDigest();
// A random matchup in a random order, kept in the result pair; null while the table is empty
// (no archive has brought one), so the caller keeps the teams it had.
const PLAYLIST_ENTRY* Playlist_PickRandom();
// Only for tests and the fuzzer: the table back to empty.
void Playlist_Reset();
