// Custom arena tracks: the user's list of up to 64 jukebox songs kept in the save data, the three
// bit planes that say which entries may play at each arena moment, and the player that plays one
// of them on the arena music voice.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/txt/texthandle.h"

struct VOICE_HANDLE;

enum : int32_t {
    CUSTOM_TRACKS = 64,
    CUSTOM_TRACK_TITLE = 32,
    CUSTOM_TRACK_MOMENTS = 3,
    CUSTOM_TRACK_PLANE_BYTES = 20,  // 160 bits; indexes from 160 up are ignored
    CUSTOM_TRACK_PLANE_BITS = 8 * CUSTOM_TRACK_PLANE_BYTES,
};

struct CUSTOM_TRACK {
    uint32_t bank;  // the jukebox's bank (catalogue entry)
    uint32_t key1;  // the track within it
    uint32_t key2;
    uint32_t startMs;  // 0: none
    char16_t title[CUSTOM_TRACK_TITLE];
};
static_assert(sizeof(CUSTOM_TRACK) == 80);

struct CUSTOM_TRACK_LIST {
    CUSTOM_TRACK entries[CUSTOM_TRACKS];
    uint32_t count;
};
static_assert(sizeof(CUSTOM_TRACK_LIST) == 5124);
static_assert(offsetof(CUSTOM_TRACK_LIST, count) == 5120);

struct CUSTOM_TRACK_PLANES {
    uint8_t bits[CUSTOM_TRACK_MOMENTS][CUSTOM_TRACK_PLANE_BYTES];
};
static_assert(sizeof(CUSTOM_TRACK_PLANES) == 60);

int32_t CustomTracks_Count();
int32_t CustomTracks_HasRoom();
int32_t CustomTracks_IsEmpty();
// 0 when full; else appends, clears the new index's bits and writes it to *index.
int32_t CustomTracks_Add(uint32_t bank, uint32_t key1, uint32_t key2, uint32_t startMs, const char16_t* title, int32_t* index);
void CustomTracks_Set(int32_t index, uint32_t bank, uint32_t key1, uint32_t key2, uint32_t startMs, const char16_t* title);
// Moves the later entries down one, their bits with them.
void CustomTracks_Remove(int32_t index);
int32_t CustomTracks_GetEntry(int32_t index, CUSTOM_TRACK* out);
const char16_t* CustomTracks_GetTitle(int32_t index);
void CustomTracks_CopyTitle(int32_t index, char16_t* out);
// The jukebox's description (the track's title) of an entry.
TEXT_HANDLE* CustomTracks_DescribeTrack(TEXT_HANDLE* out, int32_t index);

int32_t CustomTracks_SaveSize();
void CustomTracks_Save(void* buffer);
// Copies a saved list in when it is sound (5,124 bytes, a count of at most 64, each used entry's
// bank in the jukebox's catalogue and its title terminated); otherwise the list stays as it was
// and the answer is 0 with *reason set.
int32_t CustomTracks_Load(const void* buffer, uint32_t size, const char** reason = nullptr);
int32_t CustomTracks_PlaneSaveSize();
void CustomTracks_SavePlanes(void* buffer);
int32_t CustomTracks_LoadPlanes(const void* buffer, uint32_t size);
void CustomTracks_ClearPlanes(int32_t a, int32_t b);
void CustomTracks_Clear();
const uint8_t* CustomTracks_GetPlane(int32_t moment);
int32_t CustomTracks_TestBit(int32_t plane, int32_t index);
// 1 while the user has given some track of the list an arena moment: the arena then plays his
// tracks at those moments in place of its own clips.
int32_t CustomTracks_IsAnyAssigned();
void CustomTracks_SetBit(int32_t plane, int32_t index, int32_t flag);
void CustomTracks_SwapBits(int32_t a, int32_t b);
void CustomTracks_ClearBit(int32_t index);

// ---- The player ----
typedef void (*CUSTOM_MUSIC_DONE)(void* user);
void CustomMusic_Init(VOICE_HANDLE* handle);
void CustomMusic_Play(uint32_t bank, uint32_t key1, uint32_t key2, uint32_t startMs, CUSTOM_MUSIC_DONE done);
void CustomMusic_OnDone(int32_t cancelled, void* user);
void CustomMusic_Stop();
int32_t CustomMusic_IsPlaying();
VOICE_HANDLE* CustomMusic_GetHandle();
int32_t CustomMusic_GetElapsedMs();
void CustomMusic_Pause();
void CustomMusic_Resume();
