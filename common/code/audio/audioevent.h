// Audio macros and timed audio events. A macro is a named, data-driven sound effect of up to ten
// steps, each a sound played after a random delay with volume, pitch and effect level that follow
// an intensity and random ranges, a variant taken by cycling through numbered resource names, and
// two channel levels or a 3D position. Macros come in macro bank resources; an audio event is one
// running macro in one of 64 slots, stepped every frame.
#pragma once

#include <cstddef>
#include <cstdint>

#include "audio/voicepool.h"
#include "core/maths.h"
#include "zqresource/resource.h"

enum : int32_t {
    AUDIO_EVENT_SLOTS = 64,
    AUDIO_MACRO_STEPS = 10,
    AUDIO_MACRO_STEP_WORDS = 47,
};

constexpr NAME_HASH AUDIO_MACRO_RESOURCE_TYPE = 0x249FD2C9u;
constexpr uint16_t AUDIO_EVENT_REPLAY_ID = static_cast<uint16_t>('A' | ('M' << 8));

struct AUDIO_VALUE_SPEC {
    float base;
    int32_t ramp;
    float rampFrom;
    float rampTo;
    int32_t random;
    float randomLow;
    float randomHigh;
};
static_assert(sizeof(AUDIO_VALUE_SPEC) == 28);

struct AUDIO_MACRO_VARIANT {
    int32_t counter;
    char16_t name[1];  // zero-terminated
};

// Stored offsets are self-relative plus one (0 none); the load turns them into pointers.
struct AUDIO_MACRO_STEP {
    AUDIO_MACRO_VARIANT* variant;
    float startLow, startHigh;
    int32_t unused3;
    float intensityLow, intensityHigh;
    AUDIO_VALUE_SPEC volume;
    AUDIO_VALUE_SPEC pitch;  // octaves
    AUDIO_VALUE_SPEC effect;
    int32_t distance;
    float minDistance;
    float maxDistance;
    float levels[8];  // 0 left, 1 right; 2 to 7 carried into replay records only
    int32_t silent;
    int32_t split;
    int32_t positional;
    int32_t skipWhenPositional;
    int32_t category;
    int32_t record;
    int32_t unused44[3];
};
static_assert(sizeof(void*) != 4 || sizeof(AUDIO_MACRO_STEP) == 188);
static_assert(sizeof(void*) != 4 || offsetof(AUDIO_MACRO_STEP, distance) == 108);
static_assert(sizeof(void*) != 4 || offsetof(AUDIO_MACRO_STEP, levels) == 120);
static_assert(sizeof(void*) != 4 || offsetof(AUDIO_MACRO_STEP, silent) == 152);
static_assert(sizeof(void*) != 4 || offsetof(AUDIO_MACRO_STEP, record) == 172);

struct AUDIO_MACRO {
    uint32_t hash;
    int32_t stepCount;
    AUDIO_MACRO_STEP* steps;
};
static_assert(sizeof(void*) != 4 || sizeof(AUDIO_MACRO) == 12);

struct AUDIO_MACRO_BANK {
    int32_t count;
    AUDIO_MACRO* macros;  // sorted by name hash, unsigned ascending
    AUDIO_MACRO_BANK* next;
};
static_assert(sizeof(void*) != 4 || sizeof(AUDIO_MACRO_BANK) == 12);

struct AUDIO_STEP_STATE {
    float startTime;
    float volume;
    float pitch;
    float effect;
    SOUND first;
    SOUND second;
    int32_t secondPending;
};

typedef void (*AUDIO_EVENT_DONE)(void* user);

struct AUDIO_EVENT {
    const AUDIO_MACRO* macro;  // null: a free slot
    float elapsed;
    float intensity;
    VECTOR4 position;
    VECTOR4 velocity;
    int32_t positional;
    int32_t near;
    AUDIO_EVENT_DONE done;
    void* doneUser;
    int32_t firstFrame;
    AUDIO_STEP_STATE steps[AUDIO_MACRO_STEPS];
};

// The 80-byte "AM" replay record of a started step.
struct AUDIO_EVENT_REPLAY_RECORD {
    int32_t positional;
    int32_t skipWhenPositional;
    uint32_t nameHash;
    float volume;
    int32_t category;
    float pitch;
    float effect;
    float minDistance;
    float maxDistance;
    int16_t position[3];
    int16_t velocity[3];
    float levels[8];
};
static_assert(sizeof(AUDIO_EVENT_REPLAY_RECORD) == 80);

void AudioEvent_Init();
// Whether a game restart is under way (the game module's restart sets it before the unload).
void Audio_SetRestartFlag(int32_t flag);
int32_t Audio_GetRestartFlag();
// The audio's own generator: every random value a sound draws (a step's start and ranges, a court
// trigger's chance) comes from it, never from the game's, so the cues a bank holds cannot change
// what the game simulates. The game's start seeds it; AudioEvent_Init leaves it as it is.
struct RANDOM_GENERATOR;
RANDOM_GENERATOR* AudioEvent_GetRandom();
const AUDIO_MACRO* AudioMacro_Find(uint32_t hash);
// Readies the cue's first sound ahead of its play: the macro's first step's variant "<name>_01" is
// opened when it is in a loaded package. 1 when it was.
int32_t Cue_PreloadVariant(const char16_t* cueName);
// The slot, or null: no free slot (the done callback then runs at once, so no caller waits on an
// event that never started) or no macro.
AUDIO_EVENT* AudioEvent_Start(const AUDIO_MACRO* macro, const VECTOR4* position, const VECTOR4* velocity,
                              float intensity, AUDIO_EVENT_DONE done, void* user);
void AudioEvent_SetPosition(AUDIO_EVENT* event, const VECTOR4* position);
void AudioEvent_SetVelocity(AUDIO_EVENT* event, const VECTOR4* velocity);
void AudioEvent_Stop(AUDIO_EVENT* event);
void AudioEvent_StopAll();
void AudioEvent_Update(const void* owner, float dt);
void AudioEvent_OnSoundEvent(SOUND sound, int32_t code, void* step);
void AudioEvent_Replay(const void* record, int32_t skip);
AUDIO_EVENT* AudioEvent_GetSlot(int32_t index);
int32_t AudioEvent_CountRunning();

// Checks a bank's main block of `bytes` bytes (counts, offsets, step arrays, variant names and
// the order of the table) without changing it; *reason names the first fault.
int32_t AudioMacro_Check(const void* block, uint32_t bytes, const char** reason);
// Resolves the offsets and links the bank at the head of the loaded list.
void AudioMacro_Relocate(AUDIO_MACRO_BANK* bank);
void AudioMacro_Unload(AUDIO_MACRO_BANK* bank);
const AUDIO_MACRO_BANK* AudioMacro_FirstBank();

class AUDIOMACRORESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    AUDIOMACRORESOURCE_HANDLER() : ZQRESOURCEHANDLER(AUDIO_MACRO_RESOURCE_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
    int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

int32_t AudioMacro_RegisterHandler();
int32_t AudioMacro_UnregisterHandler();
AUDIOMACRORESOURCE_HANDLER* AudioMacro_GetHandler();
