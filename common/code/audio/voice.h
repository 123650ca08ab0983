// Sound voices: the game's unit of streamed playback. A voice owns one engine audio stream and
// plays a queue of at most 20 entries (pieces of stream banks, blocks of sound data in memory,
// timed pauses and polled callbacks) ending with a completion callback; around the stream it
// keeps the mix (volume through a volume group chain, pitch, pan, front-back, effect level or
// six channel levels), a counted pause, a volume fade and its place in a pool that owners claim
// voices from by priority.
#pragma once

#include <cstddef>
#include <cstdint>

#include "audio/audiostream.h"
#include "audio/streambank.h"

struct VOLUME_GROUP;
struct VOICE_HANDLE;

enum : int32_t {
    SOUND_QUEUE_ENTRIES = 20,
    VOICE_BLOCKS = 15,
    VOICE_BLOCK_BYTES = 0x2F000,                              // 192,512
    VOICE_ARENA_BYTES = VOICE_BLOCKS * VOICE_BLOCK_BYTES,     // 2,887,680
    VOICE_SAMPLE_BYTES_PER_CHANNEL = 384000,
    VOICE_STREAM_SLOTS = 6,
};

enum : int32_t {
    SOUND_ENTRY_FREE = 0,
    SOUND_ENTRY_BANK = 1,
    SOUND_ENTRY_MEMORY = 2,
    SOUND_ENTRY_DELAY = 3,
    SOUND_ENTRY_CALLBACK = 4,
};

// Called with (cancelled, user value); a queue callback answers non-zero when its wait is over.
typedef int32_t (*SOUND_QUEUE_CALLBACK)(int32_t cancelled, void* user);
typedef void (*SOUND_QUEUE_DONE)(int32_t cancelled, void* user);
typedef void (*SOUND_MEMORY_CALLBACK)(void* argument);
typedef void (*VOICE_FADE_DONE)(void* user);
// Asked with taken 1 to give the voice up (answer non-zero when it will), told with 0 that it
// was taken.
typedef int32_t (*VOICE_STEAL_CALLBACK)(int32_t taken, int32_t user);

// A piece of a stream bank: its start and end offsets in the bank's file and its duration.
struct BANK_SEGMENT {
    const AUDIO_STREAM_BANK* bank;
    int32_t start;
    int32_t end;
    float duration;
};

// What a memory segment points at: the format of its data, then its duration in seconds.
struct SOUND_MEMORY_SOURCE {
    AUDIO_FORMAT format;
    float duration;
};

struct SOUND_QUEUE_ENTRY {
    int32_t kind;
    union {
        struct {
            int32_t loop;
            int64_t queued, gate, lookAhead;  // serials the stream gave
            BANK_SEGMENT segment;
        } bank;
        struct {
            int32_t loop;
            int64_t queued, gate, lookAhead;
            const SOUND_MEMORY_SOURCE* source;
            const void* data;
            int32_t length;
            SOUND_MEMORY_CALLBACK acquire;
            void* acquireArgument;
            SOUND_MEMORY_CALLBACK release;
            void* releaseArgument;
        } memory;
        struct {
            float seconds;
        } delay;
        struct {
            SOUND_QUEUE_CALLBACK function;
            void* user;
        } callback;
    };
};

struct SOUND_QUEUE {
    int32_t count;
    int32_t sampleRate;  // the format triple: 0 until the first bank segment
    int32_t codec;
    int32_t channels;
    SOUND_QUEUE_ENTRY entries[SOUND_QUEUE_ENTRIES];
    float totalDuration;
    SOUND_QUEUE_DONE done;
    void* doneUser;
};

struct SOUND_VOICE {
    SOUND_VOICE();
    ~SOUND_VOICE();
    SOUND_VOICE(const SOUND_VOICE&) = delete;
    SOUND_VOICE& operator=(const SOUND_VOICE&) = delete;

    AUDIO_STREAM stream;
    SOUND_QUEUE queue;
    float elapsed;
    int32_t hold;
    int32_t busy;
    int32_t current;
    float delayTimer;
    SOUND_VOICE* nextLive;
    int32_t advanceWait, advancePending;
    int32_t primed, primedRequested;
    int32_t streamSlot;
    const VOLUME_GROUP* group;
    float volume;
    float pitch;  // cents
    int32_t output;
    float fadeTarget;
    float fadeLeft;
    VOICE_FADE_DONE fadeDone;
    void* fadeUser;
    int32_t fadeVisited;
    SOUND_VOICE* nextFade;
    int32_t pauseCount;
    SOUND_VOICE* nextInPool;
    int32_t ownerPriority;
    int32_t stealPending;
    VOICE_HANDLE* owner;
    int32_t streamed;
    int32_t channels;  // voice blocks held; 0 while not open
    uint8_t* workBuffer;
    int32_t workSize;
    int32_t workAlignment;
    int32_t mixMode;  // 0 pan, 1 channel levels
    float effectiveVolume;
    float pan;        // -1..1
    float frontBack;  // -1..1
    float levels[6];
    float effectLevel;  // kept, so a stream that starts anew gets it too
    uint8_t* sampleBuffer;
    uint8_t* blockBuffer;
};

struct VOICE_POOL {
    SOUND_VOICE* head;
};

struct VOICE_HANDLE {
    SOUND_VOICE* voice;
    VOICE_POOL* pool;
    VOICE_STEAL_CALLBACK steal;
    int32_t stealUser;
    int32_t priority;
    const VOLUME_GROUP* group;
    float volume;
    float pitch;
    float pan;
    float frontBack;
    float effectLevel;
    int32_t output;
    int32_t channelMode;
    float levels[6];  // in the argument order of VoiceHandle_SetChannelLevels
};

// ---- The voice system ----
void VoiceSystem_Init();
// Gives the arena back to the sound heap (before the heap itself goes) and forgets every voice.
void VoiceSystem_Shutdown();
void Voice_UpdateAll(float dt);
void Voice_PauseAll();
void Voice_ResumeAll();
// One frame of the voice fades (from the game sound's fade step); empties the fade list.
void Voice_UpdateFades(float dt);
void Voice_ClearFades();

// ---- One voice ----
// 1 when open; 0 when the arena has no run of free blocks for the channels, when a seventh
// streamed voice would need a stream slot, or when the sound memory is short.
int32_t Voice_Play(SOUND_VOICE* voice, int32_t output, const AUDIO_FORMAT* format, int32_t streamed);
void Voice_Release(SOUND_VOICE* voice);
int32_t Voice_SetQueue(SOUND_VOICE* voice, const SOUND_QUEUE* queue);
int32_t Voice_QueueSegments(SOUND_VOICE* voice, const SOUND_QUEUE* queue);
int32_t Voice_AppendSegments(SOUND_VOICE* voice, const SOUND_QUEUE* queue);
void Voice_NextSegment(SOUND_VOICE* voice);
void Voice_Update(SOUND_VOICE* voice, float dt);
void Voice_Stop(SOUND_VOICE* voice);
// 0 (the voice stopped, its format unchanged) for a format of more channels than it was opened
// with: its buffers were sized at opening.
int32_t Voice_Reformat(SOUND_VOICE* voice, const AUDIO_FORMAT* format);
void Voice_SetVolume(SOUND_VOICE* voice, float volume);
void Voice_SetVolumeGroup(SOUND_VOICE* voice, const VOLUME_GROUP* group);
void Voice_SetPitch(SOUND_VOICE* voice, float cents);
void Voice_SetPan(SOUND_VOICE* voice, float pan);
void Voice_SetFrontBack(SOUND_VOICE* voice, float frontBack);
void Voice_SetEffectLevel(SOUND_VOICE* voice, float level);
void Voice_SetChannelLevels(SOUND_VOICE* voice, float a, float b, float c, float d, float e, float f);
void Voice_SetPanMode(SOUND_VOICE* voice);
void Voice_SetOutput(SOUND_VOICE* voice, int32_t output);
void Voice_ApplyMix(SOUND_VOICE* voice);
int32_t Voice_IsBusy(const SOUND_VOICE* voice);
int32_t Voice_IsPrimed(const SOUND_VOICE* voice);
float Voice_GetRemainingTime(const SOUND_VOICE* voice);
void Voice_Pause(SOUND_VOICE* voice);
void Voice_Resume(SOUND_VOICE* voice);
void Voice_FadeTo(SOUND_VOICE* voice, VOICE_FADE_DONE done, float target, float seconds, void* user);
void Voice_CancelFade(SOUND_VOICE* voice);
// The voice's stream has nothing left to load, or less room than the next read would take.
int32_t Voice_IsStreamPrimed(SOUND_VOICE* voice);

// ---- Queues (each adder 1 on success, 0 with the queue unchanged) ----
void SoundQueueEntry_Init(SOUND_QUEUE_ENTRY* entry);
void SoundQueueEntry_Release(SOUND_QUEUE_ENTRY* entry);
void SoundQueueEntry_Assign(SOUND_QUEUE_ENTRY* destination, const SOUND_QUEUE_ENTRY* source);
void SoundQueue_Init(SOUND_QUEUE* queue);
void SoundQueue_Clear(SOUND_QUEUE* queue);
void SoundQueue_Destroy(SOUND_QUEUE* queue);
void SoundQueue_Assign(SOUND_QUEUE* destination, const SOUND_QUEUE* source);
int32_t SoundQueue_AddBankSegment(SOUND_QUEUE* queue, const BANK_SEGMENT* segment, int32_t loop, float duration);
int32_t SoundQueue_AddBankSegmentTimed(SOUND_QUEUE* queue, const BANK_SEGMENT* segment, int32_t loop);
int32_t SoundQueue_AddMemorySegment(SOUND_QUEUE* queue, const SOUND_MEMORY_SOURCE* source, const void* data,
                                    int32_t length, int32_t loop, float duration, SOUND_MEMORY_CALLBACK acquire,
                                    void* acquireArgument, SOUND_MEMORY_CALLBACK release, void* releaseArgument);
int32_t SoundQueue_AddMemorySegmentTimed(SOUND_QUEUE* queue, const SOUND_MEMORY_SOURCE* source, const void* data,
                                         int32_t length, int32_t loop, SOUND_MEMORY_CALLBACK acquire,
                                         void* acquireArgument, SOUND_MEMORY_CALLBACK release, void* releaseArgument);
int32_t SoundQueue_AddMemoryData(SOUND_QUEUE* queue, const SOUND_MEMORY_SOURCE* source, const void* data,
                                 int32_t length, int32_t loop);
int32_t SoundQueue_AddDelay(SOUND_QUEUE* queue, float seconds);
int32_t SoundQueue_AddCallback(SOUND_QUEUE* queue, SOUND_QUEUE_CALLBACK callback, void* user);
void SoundQueue_SetDoneCallback(SOUND_QUEUE* queue, SOUND_QUEUE_DONE done, void* user);

// Segment `index` of a bank: from its start to the next segment's start, empty (start and end 0)
// when the start lies beyond the end, all zero at or past the count. The bank is not written.
BANK_SEGMENT AudioStreamBank_GetSegment(const AUDIO_STREAM_BANK* bank, int32_t index);

// ---- Handles and pools ----
void VoiceHandle_Init(VOICE_HANDLE* handle, VOICE_POOL* pool, int32_t priority, VOICE_STEAL_CALLBACK steal,
                      int32_t user);
void VoiceHandle_InitFixed(VOICE_HANDLE* handle, SOUND_VOICE* voice);
// 0 a voice is held, 1 a polite steal is pending, 2 no voice.
int32_t VoiceHandle_Claim(VOICE_HANDLE* handle, int32_t polite);
void VoiceHandle_Release(VOICE_HANDLE* handle);
void VoiceHandle_Detach(VOICE_HANDLE* handle);
int32_t VoiceHandle_Play(VOICE_HANDLE* handle, const SOUND_QUEUE* queue);
int32_t VoiceHandle_Append(VOICE_HANDLE* handle, const SOUND_QUEUE* queue);
void VoiceHandle_Apply(VOICE_HANDLE* handle);
void VoiceHandle_SetVolumeGroup(VOICE_HANDLE* handle, const VOLUME_GROUP* group);
void VoiceHandle_SetVolume(VOICE_HANDLE* handle, float volume);
void VoiceHandle_SetPitch(VOICE_HANDLE* handle, float cents);
void VoiceHandle_SetPan(VOICE_HANDLE* handle, float pan);
void VoiceHandle_SetFrontBack(VOICE_HANDLE* handle, float frontBack);
void VoiceHandle_SetEffectLevel(VOICE_HANDLE* handle, float level);
void VoiceHandle_SetChannelLevels(VOICE_HANDLE* handle, float a, float b, float c, float d, float e, float f);
void VoiceHandle_SetOutput(VOICE_HANDLE* handle, int32_t output);
void VoiceHandle_Pause(VOICE_HANDLE* handle);
void VoiceHandle_Resume(VOICE_HANDLE* handle);
void VoiceHandle_Stop(VOICE_HANDLE* handle);
int32_t VoiceHandle_Reformat(VOICE_HANDLE* handle, const AUDIO_STREAM_BANK* bank);
float VoiceHandle_GetRemainingTime(const VOICE_HANDLE* handle);
int32_t VoiceHandle_IsBusy(const VOICE_HANDLE* handle);
int32_t VoiceHandle_IsPrimed(const VOICE_HANDLE* handle);
SOUND_VOICE* VoiceHandle_GetVoice(const VOICE_HANDLE* handle);

void VoicePool_Add(VOICE_POOL* pool, SOUND_VOICE* voice);
SOUND_VOICE* VoicePool_RemoveFirst(VOICE_POOL* pool);
int32_t VoicePool_Claim(VOICE_POOL* pool, VOICE_HANDLE* handle, int32_t polite);

// Inspection: the first live voice and the next after one; the used-block mask; the streamed
// count.
SOUND_VOICE* VoiceSystem_FirstLive();
SOUND_VOICE* VoiceSystem_NextLive(const SOUND_VOICE* voice);
uint32_t VoiceSystem_UsedBlocks();
int32_t VoiceSystem_StreamedCount();
int32_t VoiceSystem_PauseDepth();
