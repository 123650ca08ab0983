// The voice pool: 64 voice records driving buffers of the host sound device, the sound memory
// behind a mutex heap, and the timed update that turns each voice's settings into device calls.
// A SOUND is the head voice of a chain, one voice per channel descriptor of its resource. Without
// a device every voice runs a simulated play cursor, so sounds still end and release on time.
#pragma once

#include <cstdint>

class ZQHEAPINTERFACE;
struct HostSoundDevice;
struct HostSoundBuffer;
struct SND_VOICE;

typedef SND_VOICE* SOUND;
// Codes: 2 the sound's voices were taken by another sound, 3 the sound was released.
typedef void (*SOUND_CALLBACK)(SOUND sound, int32_t code, void* user);

enum : uint32_t {
    SND_VOICE_COUNT = 64,
    SND_BUFFER_RECORDS = 128,
    SND_FORMAT_COUNT = 17,
    SND_SILENCE_BYTES = 131072,
    SND_MAX_DESCRIPTORS = 64,
    SND_HEAP_RECORDS = 256,
};

enum : int32_t {
    SND_EVENT_STOLEN = 2,
    SND_EVENT_RELEASED = 3,
    SND_COMMAND_NONE = 0,
    SND_COMMAND_STOP = 1,
    SND_COMMAND_START = 2,
};

// One channel of a sound resource.
struct SOUND_DESCRIPTOR {
    int32_t format;     // 0..16
    int32_t word1;      // not read here
    int32_t rate;       // Hz
    int32_t data;       // offset into the sample block; an address once bound
    int32_t size;       // bytes
    int32_t block;      // first descriptor: the sample block's address once bound
    int32_t word6;
};
static_assert(sizeof(SOUND_DESCRIPTOR) == 28);

struct SOUND_RESOURCE {
    int32_t count;
    int32_t descriptors;  // self-relative (target - field + 1, 0 none); an address once bound
};
static_assert(sizeof(SOUND_RESOURCE) == 8);

struct SOUND_BUFFER_RECORD;

struct SND_VOICE {
    int32_t ownIndex;
    int32_t nextVoice;
    int32_t head;
    int32_t inUse;
    int32_t paused;
    int32_t play;
    int32_t hold;
    int32_t looping;
    float sendLevel;
    int32_t sendFlags[2];
    float eqCentre;
    float eqGain;
    int32_t eqBoost;
    int32_t command;
    int32_t outputMode;
    float levels[12];
    float volume;
    float pan;
    float auxLevel;
    float pitch;
    int32_t priority;
    uint8_t* dataStart;
    uint8_t* dataCursor;
    uint8_t* dataEnd;
    int32_t sampleRate;
    int32_t format;
    SOUND_CALLBACK callback;
    void* user;
    float minDistance;
    float maxDistance;
    float position[4];
    float velocity[4];
    int32_t playCursor;
    const SOUND_DESCRIPTOR* descriptor;
    float lastPitch;
    int32_t bufferPlaying;
    int32_t eqPresent;
    int32_t reverbPresent;
    SOUND_BUFFER_RECORD* buffer;
    // A voice whose buffer could not be had plays out on the simulated cursor instead.
    int32_t simulated;
};

struct SOUND_BUFFER_RECORD {
    SOUND_BUFFER_RECORD* next;
    SOUND_BUFFER_RECORD* previous;
    HostSoundBuffer* buffer;
    uint32_t spare;
    int32_t filled;
    uint8_t* dataStart;
    uint8_t* dataEnd;
    int32_t format;  // SND_FORMAT_COUNT when none
    int32_t mode;    // 1 made with 3D control, 3 none
    int32_t rate;
};

// Pool life cycle and settings.
void Snd_Init();
void Snd_Shutdown();
void Snd_SetMemorySize(uint32_t bytes);
ZQHEAPINTERFACE* Snd_GetHeap();
void* Snd_Alloc(uint32_t size, uint32_t alignment);
void Snd_Free(void* block);
void Snd_SetMasterVolume(float volume);
float Snd_GetMasterVolume();
void Snd_SetListenerPosition(const float* position);
void Snd_GetListenerPosition(float* position);
void Snd_SetListenerFront(const float* front);
void Snd_GetListenerFront(float* front);
void Snd_SetListenerVelocity(const float* velocity);
void Snd_GetListenerVelocity(float* velocity);
void Snd_SetEffectLevel(int32_t group, float level);
void Snd_EnableDebugGraph(const void* enable);
// The voice bars: one row a record, each a run of quads handed to the drawer as x, y, width,
// height, depth and ARGB colour. The drawer is screen quads through the immediate-mode
// primitives unless one is set (null: the graph is not drawn).
typedef void (*SND_GRAPH_DRAWER)(const float* quads, const uint32_t* colours, uint32_t count);
void Snd_SetDebugGraphDrawer(SND_GRAPH_DRAWER drawer);
void Snd_DrawDebugGraph();
// Reverb mute and the attenuation curve (0 linear, 1 logarithmic).
void Snd_SetReverbMute(int32_t mute);
void Snd_SetAttenuationMode(int32_t mode);

// Binding of sound resources to their sample block: checked first, so a resource with no or too
// many descriptors, a format above 16, a rate of 0 or data outside the sample block is refused
// unchanged (with a warning naming the fault).
int32_t SoundResource_Check(const SOUND_RESOURCE* resource, uint32_t resourceBytes, uint32_t blockBytes,
                            const char** reason);
void SoundResource_Relocate(SOUND_RESOURCE* resource, uint8_t* block);
void SoundResource_Unrelocate(SOUND_RESOURCE* resource, uint8_t* block);

// Sounds.
SOUND Snd_Create(const SOUND_RESOURCE* resource, int32_t priority, int32_t sendIndex, int32_t mode);
SOUND Snd_CreateWithSend(const SOUND_RESOURCE* resource, int32_t priority, int32_t mode, const float* sendLevel);
void Snd_Play(SOUND sound);
void Snd_Stop(SOUND sound);
void Snd_Release(SOUND sound);
void Snd_ReleaseAll();
void Snd_ReleaseUnpaused();
void Snd_Pause(SOUND sound);
void Snd_Resume(SOUND sound);
void Snd_Hold(SOUND sound);
void Snd_Unhold(SOUND sound);
void Snd_UnholdAll();
int32_t Snd_CountVoices(SOUND sound);
SND_VOICE* Snd_NextVoice(SND_VOICE* voice);
int32_t Snd_IsPlaying(SOUND sound);
int32_t Snd_HasPendingCommand(SOUND sound);
int32_t Snd_GetVoiceCursor(SOUND sound, int32_t n);
void Snd_SetVolume(SOUND sound, float volume);
void Snd_SetHeadVolume(SOUND sound, float volume);
void Snd_SetPan(SOUND sound, float pan);
void Snd_SetHeadPan(SOUND sound, float pan);
void Snd_SetAuxLevel(SOUND sound, float level);
void Snd_SetHeadAuxLevel(SOUND sound, float level);
void Snd_SetPitch(SOUND sound, float octaves);
float Snd_GetPitch(SOUND sound);
void Snd_SetSendLevel(SOUND sound, int32_t send, float level);
void Snd_SetSendFlag(SOUND sound, int32_t flag, int32_t value);
void Snd_SetHeadSendFlag(SOUND sound, int32_t flag, int32_t value);
void Snd_SetEq(SOUND sound, int32_t boost, float centre, float gain);
void Snd_SetLevels(SOUND sound, int32_t pair, float level);
void Snd_SetLevel(SOUND sound, int32_t pair, int32_t side, float level);
void Snd_SetHeadLevels(SOUND sound, int32_t pair, float level);
void Snd_SetHeadLevel(SOUND sound, int32_t pair, int32_t side, float level);
void Snd_SetOutputMode(SOUND sound, int32_t mode);
void Snd_SetPosition(SOUND sound, const float* position);
void Snd_SetVelocity(SOUND sound, const float* velocity);
void Snd_SetMinDistance(SOUND sound, float distance);
void Snd_SetMaxDistance(SOUND sound, float distance);
void Snd_SetCallback(SOUND sound, SOUND_CALLBACK callback, void* user);

// Writes into the voice of the chain whose data range holds `at` (audio streams and decoders).
void SoundVoice_WriteData(SOUND sound, uint8_t* at, const void* source, uint32_t bytes);
void SoundVoice_WriteSilence(SOUND sound, uint8_t* at, uint32_t bytes);

// The timed update (a frame callback: at most 70 passes a second) and one pass.
void Snd_Update();
void Snd_UpdateVoices();

// Puts the pool in the library's voice-pool slot, its heap behind sound resources and its binding
// in the engine's resource handlers (Snd_SetResourceHooks on the engine's registry).
class ZQRESOURCE_GLOBAL;
void Snd_InstallModule();
void Snd_SetResourceHooks(ZQRESOURCE_GLOBAL* global);

// Inspection and test set-up: the voice records and the buffer records, the device (null
// without one), the host backend Snd_Init opens (default: automatic), the update counter, and
// the bytes per second a format plays at its nominal rate.
SND_VOICE* Snd_GetVoice(int32_t index);
HostSoundDevice* Snd_GetDevice();
void Snd_SetHostBackend(int32_t backend);
// The clock the update reads (null: the engine's tick clock).
typedef int64_t (*SND_TICK_SOURCE)();
void Snd_SetTickSource(SND_TICK_SOURCE source);
// The voice pool's clock (the tick source, else the engine's ticks).
int64_t Snd_Now();
// Bytes a second the sound's first voice plays at its rate and pitch; 0 while it is held.
double Snd_GetPlayRate(SOUND sound);
int32_t Snd_GetUpdateCounter();
uint32_t Snd_CountBufferRecords(int32_t list);  // 0 active, 1 idle, 2 free
// The attenuation sent for a level (hundredths of a decibel, before the update counter).
int32_t Snd_Attenuation(float volume);
uint32_t Snd_FormatBytesPerSecond(int32_t format);
