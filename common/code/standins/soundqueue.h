// Stand-ins: the game audio's queued-segment sound player, its segment lists, music lists,
// volume sources and the menu music's output (what the jukebox uses).
#pragma once

#include <cstddef>
#include <cstdint>

struct AUDIO_OUTPUT;

struct VOLUME_SOURCE {
    int32_t kind;  // 0 a constant, 1 a float read through the pointer, other kinds 1.0
    float value;
    const float* pointer;
    VOLUME_SOURCE* next;  // the chain's further factors
};

// x times the product of the chain's factors (the stand-in applies no volume curve).
float VolumeSource_GetLevel(const VOLUME_SOURCE* source, float x);

// The music list resource: a count of streams and, per stream, its start, end and a third word.
constexpr uint32_t MUSIC_LIST_TYPE = 0x61DF2234u;
struct MUSIC_STREAM {
    uint32_t start;
    uint32_t end;
    uint32_t word;
};
struct MUSIC_LIST {
    int32_t count;
    int32_t currentStream;
    MUSIC_STREAM streams[1];  // count of them
};
static_assert(offsetof(MUSIC_LIST, streams) == 8);

struct SOUND_SEGMENT {
    const MUSIC_LIST* list;
    uint32_t start;
    uint32_t end;
    uint32_t word;
};
// Fills the segment; start and end 0 when the end lies before the start; an index at or past
// the count gives a zero segment and clears the list's current-stream word. Returns the index.
int32_t MusicList_GetStream(MUSIC_LIST* list, SOUND_SEGMENT* out, int32_t index);

typedef void (*SOUND_QUEUE_CALLBACK)(void* data, int32_t result);

enum : int32_t { SOUND_QUEUE_ENTRIES = 20 };
struct SOUND_QUEUE_ENTRY {
    int32_t state;  // 0 free, 2 pending
    SOUND_SEGMENT segment;
    SOUND_QUEUE_CALLBACK callback;
    void* data;
};
struct SOUND_QUEUE {
    SOUND_QUEUE_ENTRY entries[SOUND_QUEUE_ENTRIES];
    SOUND_QUEUE_CALLBACK endCallback;
    void* endData;
    int32_t count;
};
void SoundQueueEntry_Init(SOUND_QUEUE_ENTRY* entry);
void SoundQueue_SetEndCallback(SOUND_QUEUE* list, SOUND_QUEUE_CALLBACK callback, void* data);
void SoundQueue_AddSegment(SOUND_QUEUE* list, const SOUND_SEGMENT* segment, int32_t flag);
void SoundQueue_Clear(SOUND_QUEUE* list);
void SoundQueueEntry_Release(SOUND_QUEUE_ENTRY* entry);
void SoundQueue_DestroyList(SOUND_QUEUE* list);

struct SOUND_QUEUE_PLAYER {
    void* voice;  // the held voice, or null
    AUDIO_OUTPUT* output;
    int32_t priority;
    int32_t wordC, wordD;
    int32_t sendIndex;
    const VOLUME_SOURCE* volumeSource;
    float volume;
    float levels[2];
    int32_t filter;
    float filterValues[6];
    int32_t pauseCount;  // the held voice's counted pause
};

// Each records its call. Acquire answers the set answer (0 unless set) and, answering 0, gives
// the player a voice; the rest act on the record as the real player would.
int32_t SoundQueue_InitPlayer(SOUND_QUEUE_PLAYER* player, AUDIO_OUTPUT* output, int32_t priority, int32_t wordC,
                              int32_t wordD);
int32_t SoundQueue_Acquire(SOUND_QUEUE_PLAYER* player, int32_t ask);
void SoundQueue_Release(SOUND_QUEUE_PLAYER* player);
void SoundQueue_Destroy(SOUND_QUEUE_PLAYER* player);
void SoundQueue_SetSource(SOUND_QUEUE_PLAYER* player, const MUSIC_LIST* list);
int32_t SoundQueue_Stop(SOUND_QUEUE_PLAYER* player);
void SoundQueue_Pause(SOUND_QUEUE_PLAYER* player);
void SoundQueue_Resume(SOUND_QUEUE_PLAYER* player);
void SoundQueue_SetVolumeSource(SOUND_QUEUE_PLAYER* player, const VOLUME_SOURCE* source);
void SoundQueue_SetVolume(SOUND_QUEUE_PLAYER* player, float volume);
int32_t SoundQueue_Play(SOUND_QUEUE_PLAYER* player, SOUND_QUEUE* list);

AUDIO_OUTPUT* MenuMusic_GetOutput();
