// The sound device: a primary buffer with its 3D listener and secondary buffers of PCM or 4-bit
// IMA ADPCM sample data that play once or loop, with volume and pan in hundredths of a decibel,
// frequency, 3D position and a parametric EQ and reverb per buffer. Two backends: SDL (mixes the
// playing buffers into the audio device) and null (mixes into memory; its cursors follow the
// tick counter, or a test clock that only the test advances).
#pragma once

#include <cstdint>

struct HostSoundDevice;
struct HostSoundBuffer;

enum : int32_t {
    HOSTSOUND_BACKEND_AUTO = -1,  // HostSound_ChooseBackend; when it says AUTO, SDL when it opens, else null
    HOSTSOUND_BACKEND_NULL = 0,
    HOSTSOUND_BACKEND_SDL = 1,
};

// Result codes.
enum : int32_t {
    HOSTSOUND_OK = 0,
    HOSTSOUND_ERR_NODEVICE = -1,
    HOSTSOUND_ERR_INVALID = -2,  // bad argument or description
    HOSTSOUND_ERR_BADFORMAT = -3,
    HOSTSOUND_ERR_NOMEMORY = -4,
    HOSTSOUND_ERR_UNSUPPORTED = -5,  // control not asked for at creation
};

enum : uint16_t { HOSTSOUND_TAG_PCM = 1, HOSTSOUND_TAG_IMA_ADPCM = 0x11 };

// A wave format: tag, channels, rate, bytes per second, block align, bits, extra size and, for
// IMA ADPCM, the samples per block.
struct HOSTSOUND_FORMAT {
    uint16_t tag;
    uint16_t channels;
    uint32_t rate;
    uint32_t bytesPerSecond;
    uint16_t blockAlign;
    uint16_t bits;
    uint16_t extraSize;
    uint16_t samplesPerBlock;
};
static_assert(sizeof(HOSTSOUND_FORMAT) == 20);

// Buffer capabilities.
enum : uint32_t {
    HOSTSOUND_CAPS_PRIMARY = 0x1,
    HOSTSOUND_CAPS_CTRL3D = 0x10,
    HOSTSOUND_CAPS_CTRLFREQUENCY = 0x20,
    HOSTSOUND_CAPS_CTRLPAN = 0x40,
    HOSTSOUND_CAPS_CTRLVOLUME = 0x80,
    HOSTSOUND_CAPS_CTRLFX = 0x200,
    HOSTSOUND_CAPS_GETCURRENTPOSITION2 = 0x10000,
    HOSTSOUND_CAPS_MUTE3DATMAXDISTANCE = 0x20000,
};

struct HOSTSOUND_BUFFER_DESC {
    uint32_t size;  // 36
    uint32_t flags;
    uint32_t bytes;  // 0 for the primary buffer
    uint32_t reserved;
    const HOSTSOUND_FORMAT* format;  // null for the primary buffer
    uint32_t algorithm3d;             // a hint; every algorithm mixes the same here
    uint32_t spare[3];
};

enum : uint32_t {
    HOSTSOUND_PLAY_LOOPING = 0x1,
    HOSTSOUND_STATUS_PLAYING = 0x1,
    HOSTSOUND_STATUS_LOOPING = 0x4,
    HOSTSOUND_COOPERATIVE_PRIORITY = 2,
};

// Effects a buffer's chain can hold.
enum : uint32_t {
    HOSTSOUND_FX_PARAMEQ = 1,
    HOSTSOUND_FX_REVERB = 2,
};

enum : int32_t {
    HOSTSOUND_VOLUME_MIN = -10000,  // hundredths of a decibel; 0 is full volume
    HOSTSOUND_PAN_LEFT = -10000,
    HOSTSOUND_PAN_RIGHT = 10000,
};

constexpr uint32_t HOSTSOUND_OUTPUT_RATE = 48000;  // the mix is stereo at this rate

// The backend for a setting of HOOP_SOUND ("null" or "sdl") with or without a display: without
// a display the null device is the default, with one the system's audio device when it opens
// (AUTO). HostSound_ChooseBackend reads the variable and the display.
int32_t HostSound_SelectBackend(const char* forced, int32_t haveDisplay);
int32_t HostSound_ChooseBackend();

// Opens the device. Refused (HOSTSOUND_ERR_NODEVICE, *out null) while the test switch is set, or
// when the SDL backend has no audio device and the backend was asked for explicitly. An AUTO
// start says in one line on standard error which device it took when that is not the default
// (no audio device could be opened, or HOOP_SOUND chose), once a process.
int32_t HostSound_Create(int32_t backend, HostSoundDevice** out);
void HostSound_Release(HostSoundDevice* device);
// Test switch: every HostSound_Create is refused while set.
void HostSound_SetRefuseDevice(int32_t refuse);
int32_t HostSound_GetBackend(const HostSoundDevice* device);

int32_t HostSound_SetCooperativeLevel(HostSoundDevice* device, void* window, uint32_t level);
int32_t HostSound_CreateBuffer(HostSoundDevice* device, const HOSTSOUND_BUFFER_DESC* desc, HostSoundBuffer** out);
// Secondary buffers created so far (the primary buffer is not counted).
uint32_t HostSound_CountBuffersCreated(const HostSoundDevice* device);
uint32_t HostSound_CountLiveBuffers(const HostSoundDevice* device);

// The listener, through the primary buffer (which must have been made with CTRL3D). Positions in
// the device's left-handed frame; settings apply at once.
int32_t HostSound_SetListenerPosition(HostSoundDevice* device, float x, float y, float z);
int32_t HostSound_SetListenerOrientation(HostSoundDevice* device, float frontX, float frontY, float frontZ,
                                         float topX, float topY, float topZ);
int32_t HostSound_SetListenerVelocity(HostSoundDevice* device, float x, float y, float z);
int32_t HostSound_SetDistanceFactor(HostSoundDevice* device, float metresPerUnit);
int32_t HostSound_SetDopplerFactor(HostSoundDevice* device, float factor);
int32_t HostSound_SetRolloffFactor(HostSoundDevice* device, float factor);
int32_t HostSound_CommitDeferredSettings(HostSoundDevice* device);
// 1 when the primary buffer has a listener.
int32_t HostSound_HasListener(const HostSoundDevice* device);

// Secondary buffers.
void HostSoundBuffer_Release(HostSoundBuffer* buffer);
// Locks bytes from offset; a range past the end wraps into a second region at the start.
int32_t HostSoundBuffer_Lock(HostSoundBuffer* buffer, uint32_t offset, uint32_t bytes, void** first,
                             uint32_t* firstBytes, void** second, uint32_t* secondBytes);
int32_t HostSoundBuffer_Unlock(HostSoundBuffer* buffer, void* first, uint32_t firstBytes, void* second,
                               uint32_t secondBytes);
int32_t HostSoundBuffer_Play(HostSoundBuffer* buffer, uint32_t flags);
int32_t HostSoundBuffer_Stop(HostSoundBuffer* buffer);
// Byte offsets of the play cursor and of the first byte safe to write.
int32_t HostSoundBuffer_GetCurrentPosition(HostSoundBuffer* buffer, uint32_t* play, uint32_t* write);
int32_t HostSoundBuffer_SetCurrentPosition(HostSoundBuffer* buffer, uint32_t offset);
int32_t HostSoundBuffer_GetStatus(HostSoundBuffer* buffer, uint32_t* status);
int32_t HostSoundBuffer_SetFrequency(HostSoundBuffer* buffer, uint32_t hz);
uint32_t HostSoundBuffer_GetFrequency(HostSoundBuffer* buffer);
int32_t HostSoundBuffer_SetVolume(HostSoundBuffer* buffer, int32_t hundredthsDb);  // -10,000..0
int32_t HostSoundBuffer_SetPan(HostSoundBuffer* buffer, int32_t pan);               // -10,000..10,000
int32_t HostSoundBuffer_GetVolume(HostSoundBuffer* buffer);
int32_t HostSoundBuffer_GetPan(HostSoundBuffer* buffer);
uint32_t HostSoundBuffer_GetSize(const HostSoundBuffer* buffer);

// 3D control of a buffer made with CTRL3D; HOSTSOUND_ERR_UNSUPPORTED otherwise.
int32_t HostSoundBuffer_Query3D(HostSoundBuffer* buffer);
int32_t HostSoundBuffer_Set3DMode(HostSoundBuffer* buffer, uint32_t mode);  // 0 normal, 2 disabled
int32_t HostSoundBuffer_SetMinDistance(HostSoundBuffer* buffer, float distance);
int32_t HostSoundBuffer_SetMaxDistance(HostSoundBuffer* buffer, float distance);
int32_t HostSoundBuffer_Set3DPosition(HostSoundBuffer* buffer, float x, float y, float z);
int32_t HostSoundBuffer_Set3DVelocity(HostSoundBuffer* buffer, float x, float y, float z);

// Effects of a buffer made with CTRLFX: SetFx sets the chain (count 0 clears it) while the buffer
// is stopped; HasEffect answers whether the chain holds that effect at that index.
int32_t HostSoundBuffer_SetFx(HostSoundBuffer* buffer, uint32_t count, const uint32_t* kinds);
int32_t HostSoundBuffer_HasEffect(HostSoundBuffer* buffer, uint32_t index, uint32_t kind);
// Peaking filter: centre Hz, bandwidth in semitones, gain in dB (0 passes the signal unchanged).
int32_t HostSoundBuffer_SetParamEq(HostSoundBuffer* buffer, float centre, float bandwidth, float gain);
// Reverb: input gain and reverb mix in dB (-96 mutes the reverb), reverb time in ms, the
// high-frequency time ratio.
int32_t HostSoundBuffer_SetReverb(HostSoundBuffer* buffer, float inGain, float reverbMix, float time, float hfRatio);

// Null backend. With the test clock on, cursors move only through HostSound_Render; with it off,
// they follow the tick counter (the elapsed time is mixed, and discarded, at each call).
void HostSound_SetTestClock(HostSoundDevice* device, int32_t enable);
// The clock the null backend follows with the test clock off, in ticks of the tick counter
// (null: the tick counter itself). A run whose time is its frame steps gives them, so that a
// sound ends at the same step however fast the frames are drawn.
typedef int64_t (*HOSTSOUND_CLOCK)();
void HostSound_SetNullClock(HOSTSOUND_CLOCK clock);
// Mixes the next frames of stereo output (interleaved left, right) and advances every playing
// buffer, as the audio device would consume them. Any backend; out may be null.
void HostSound_Render(HostSoundDevice* device, float* out, uint32_t frames);
