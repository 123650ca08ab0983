// Stand-ins: the stored playlist of the game settings and its operations (plain storage of the
// stored layout), the street sub-type query, and the front end's biography lookup.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

enum : int32_t { STORED_PLAYLIST_ENTRIES = 400 };

#pragma pack(push, 1)
struct STORED_PLAYLIST_ENTRY {
    uint8_t number;
    uint8_t track;
    uint32_t checkWord;
    uint32_t used;
};
struct STORED_PLAYLIST {
    STORED_PLAYLIST_ENTRY entries[STORED_PLAYLIST_ENTRIES];
    uint8_t current;
    uint8_t mode;
    uint8_t stopped;
};
#pragma pack(pop)
static_assert(sizeof(STORED_PLAYLIST_ENTRY) == 10);
static_assert(sizeof(STORED_PLAYLIST) == 4003);

// The used flag; the outputs are filled from the stored entry (0 outside 0..399).
int32_t GameSettings_GetPlaylistEntry(int32_t i, int32_t* number, int32_t* track, uint32_t* checkWord);
void GameSettings_SetPlaylistEntry(int32_t i, int32_t number, int32_t track, uint32_t checkWord, int32_t used);
int32_t GameSettings_CountPlaylistEntries();
int32_t GameSettings_GetPlaylistCurrent();
void GameSettings_SetPlaylistCurrent(int32_t position);  // stored in 8 bits
int32_t GameSettings_GetPlaylistMode();
void GameSettings_SetPlaylistMode(int32_t mode);  // stored in 8 bits
int32_t GameSettings_GetPlaylistStopped();
void GameSettings_SetPlaylistStopped(int32_t flag);
// Tests: the stored record itself.
STORED_PLAYLIST* PlaylistStandIn_Get();

// The biography text of a key (records; the empty handle unless an answer is set).
TEXT_HANDLE* Jukebox_LookupBiography(TEXT_HANDLE* out, const char16_t* key);

// The special event's own test that keeps its actors out of the ambient idles (0 unless set).
int32_t SpecialEvent_HoldsAmbientIdles();
