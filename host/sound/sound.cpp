// The sound device: backend choice, the device and its buffers, the listener, and the null
// backend's clock.
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/os/os.h"
#include "host/sound/sound_local.h"

namespace {

// Process-wide and read at the top of HostSound_Create, so setting it refuses later creations and
// leaves devices that are already open alone.
std::atomic<int32_t> g_refuseDevice{0};

using Guard = std::lock_guard<std::mutex>;

std::atomic<HOSTSOUND_CLOCK> g_nullClock{nullptr};

// The pointer is loaded once into a local so that the null test and the call see the same clock,
// even when HostSound_SetNullClock stores another in between. A clock set there must count in
// units of OS_TICK_FREQUENCY, since FollowClock divides by it.
int64_t NullNow() {
    const HOSTSOUND_CLOCK clock = g_nullClock.load();
    return clock != nullptr ? clock() : Os_ReadTickCounter();
}

// The null backend's tick clock: the cursors are moved on by whatever time passed since the last
// call, as mixing it would move them, so they keep pace with real time; nobody hears those
// samples, so none are mixed. Long gaps are cut to ten seconds.
void FollowClock(HostSoundDevice* d) {
    // Call this with the device lock held, and before changing state that affects playback, so
    // that the time already passed is played out under the old settings. With SDL the audio
    // callback moves the cursors, and with the test clock HostSound_Render does.
    if (d->backend != HOSTSOUND_BACKEND_NULL || d->testClock) return;
    int64_t now = NullNow();
    int64_t elapsed = now - d->lastTicks;
    // Stored before the sign check: if the clock steps back, that call moves nothing and the next
    // one measures from the new, lower time.
    d->lastTicks = now;
    if (elapsed <= 0) return;
    if (elapsed > 10LL * OS_TICK_FREQUENCY) elapsed = 10LL * OS_TICK_FREQUENCY;
    // The fraction of a frame is carried over, or frequent calls would lose time. At 48,000 frames
    // a second, calls 10 microseconds apart add 0.48 each: 0.48 and 0.96 move nothing, 1.44 moves
    // one frame and leaves 0.44.
    d->pendingFrames += static_cast<double>(elapsed) * HOSTSOUND_OUTPUT_RATE / static_cast<double>(OS_TICK_FREQUENCY);
    uint32_t frames = static_cast<uint32_t>(d->pendingFrames);
    d->pendingFrames -= frames;
    if (frames > 0) Mixer_Advance(d, frames);
}

// The block size must agree with the other fields, because frames and byte offsets are worked out
// from the format. 16-bit stereo PCM needs 2 * 16 / 8 = 4 bytes; IMA ADPCM needs 4 + 64 / 2 = 36
// bytes a channel, so 72 for stereo. The bytesPerSecond and extraSize fields are not checked.
bool ValidFormat(const HOSTSOUND_FORMAT* f) {
    if (f->channels != 1 && f->channels != 2 && f->channels != 6) return false;
    if (f->rate == 0) return false;
    if (f->tag == HOSTSOUND_TAG_PCM)
        return (f->bits == 8 || f->bits == 16) && f->blockAlign == f->channels * f->bits / 8;
    // 4-bit IMA ADPCM: per channel a 4-byte header and 64 samples in 32 bytes.
    if (f->tag == HOSTSOUND_TAG_IMA_ADPCM)
        return f->bits == 4 && f->samplesPerBlock == ADPCM_SAMPLES_PER_BLOCK &&
               f->blockAlign == f->channels * (ADPCM_HEADER_BYTES + ADPCM_SAMPLES_PER_BLOCK / 2);
    return false;
}

// One line on standard error, once a process, when an automatic start took another device than
// the default one (the system's audio device with a display, the null device without).
void SayChoice(int32_t wanted, int32_t chosen) {
    // Shared by all devices of the process; atomic so that two starts at once still print one
    // line.
    static std::atomic<int32_t> said{0};
    const char* line = nullptr;
    if (wanted == HOSTSOUND_BACKEND_AUTO && chosen == HOSTSOUND_BACKEND_NULL)
        line = "sound: no audio device could be opened; sound goes to the null device";
    else if (wanted == HOSTSOUND_BACKEND_NULL && Os_HasDisplay())
        line = "sound: the null device, as HOOP_SOUND asks";
    else if (wanted == HOSTSOUND_BACKEND_SDL && !Os_HasDisplay())
        line = "sound: the system's audio device, as HOOP_SOUND asks";
    // The null test comes first, so a start with nothing to say does not use up the one line.
    if (line == nullptr || said.exchange(1) != 0) return;
    std::fprintf(stderr, "%s\n", line);
}

// Stores the three given components; it zeroes nothing by itself.
void Clear3(float* v, float x, float y, float z) {
    v[0] = x;
    v[1] = y;
    v[2] = z;
}

}  // namespace

int32_t HostSound_SelectBackend(const char* forced, int32_t haveDisplay) {
    // The match is exact and case-sensitive. An unset variable or any other text falls through to
    // the choice by display.
    if (forced && std::strcmp(forced, "null") == 0) return HOSTSOUND_BACKEND_NULL;
    if (forced && std::strcmp(forced, "sdl") == 0) return HOSTSOUND_BACKEND_SDL;
    return haveDisplay ? HOSTSOUND_BACKEND_AUTO : HOSTSOUND_BACKEND_NULL;
}

int32_t HostSound_ChooseBackend() { return HostSound_SelectBackend(std::getenv("HOOP_SOUND"), Os_HasDisplay()); }

void HostSound_SetRefuseDevice(int32_t refuse) { g_refuseDevice.store(refuse); }

int32_t HostSound_Create(int32_t backend, HostSoundDevice** out) {
    *out = nullptr;
    if (g_refuseDevice.load()) return HOSTSOUND_ERR_NODEVICE;
    bool automatic = backend == HOSTSOUND_BACKEND_AUTO;
    // The answer may still be AUTO, which means SDL is tried first. From here on, backend holds
    // the resolved wish, and automatic remembers that the caller left the choice open.
    if (automatic) backend = HostSound_ChooseBackend();
    // The parentheses value-initialise the record, so fields not set below, such as hasListener,
    // testClock and the listener position, start at zero.
    HostSoundDevice* d = new HostSoundDevice();
    d->backend = HOSTSOUND_BACKEND_NULL;
    d->distanceFactor = 1.0f;
    d->dopplerFactor = 1.0f;
    d->rolloffFactor = 1.0f;
    // The listener starts at the origin, looking along +z with +y up.
    Clear3(d->listenerFront, 0.0f, 0.0f, 1.0f);
    Clear3(d->listenerTop, 0.0f, 1.0f, 0.0f);
    // Without a starting time the first FollowClock would measure from tick 0 and jump the cursors
    // by up to ten seconds.
    d->lastTicks = NullNow();
    if (backend == HOSTSOUND_BACKEND_SDL || backend == HOSTSOUND_BACKEND_AUTO) {
        // All defaults are in place by now because SoundSdl_Open starts the callback, which may
        // lock and mix this device before the call returns.
        d->backend = HOSTSOUND_BACKEND_SDL;
        if (!SoundSdl_Open(d)) {
            // Failure is final just for a caller that passed SDL itself. An automatic start falls
            // back to the null device, even when HOOP_SOUND named sdl.
            if (backend == HOSTSOUND_BACKEND_SDL && !automatic) {
                delete d;
                return HOSTSOUND_ERR_NODEVICE;
            }
            d->backend = HOSTSOUND_BACKEND_NULL;
        }
    }
    if (automatic) SayChoice(backend, d->backend);
    *out = d;
    return HOSTSOUND_OK;
}

// The SDL device is closed first so that its callback no longer walks the buffers while they are
// deleted. Buffers still alive go with the device, so their handles must not be used or released
// afterwards.
void HostSound_Release(HostSoundDevice* d) {
    if (d == nullptr) return;
    if (d->backend == HOSTSOUND_BACKEND_SDL) SoundSdl_Close(d);
    for (HostSoundBuffer* b : d->buffers) delete b;
    delete d;
}

int32_t HostSound_GetBackend(const HostSoundDevice* d) { return d->backend; }

// The window is ignored and the level is stored as given.
int32_t HostSound_SetCooperativeLevel(HostSoundDevice* d, void*, uint32_t level) {
    Guard g(d->lock);
    d->cooperative = level;
    return HOSTSOUND_OK;
}

int32_t HostSound_CreateBuffer(HostSoundDevice* d, const HOSTSOUND_BUFFER_DESC* desc, HostSoundBuffer** out) {
    *out = nullptr;
    if (desc == nullptr || desc->size != sizeof(HOSTSOUND_BUFFER_DESC)) return HOSTSOUND_ERR_INVALID;
    Guard g(d->lock);
    if (desc->flags & HOSTSOUND_CAPS_PRIMARY) {
        // The primary buffer stands for the mix itself; it carries the listener.
        if (desc->bytes != 0 || desc->format != nullptr) return HOSTSOUND_ERR_INVALID;
        // No buffer object is made: the call returns OK with *out null, and the listener is
        // reached through the device. A repeated call sets hasListener anew from its own flags.
        d->hasPrimary = 1;
        d->hasListener = (desc->flags & HOSTSOUND_CAPS_CTRL3D) ? 1 : 0;
        return HOSTSOUND_OK;
    }
    if (desc->format == nullptr || !ValidFormat(desc->format)) return HOSTSOUND_ERR_BADFORMAT;
    if (desc->bytes < 4 || desc->bytes > 0x0FFFFFFFu) return HOSTSOUND_ERR_INVALID;
    // 3D buffers are mono, and pan is worked out from the position.
    if ((desc->flags & HOSTSOUND_CAPS_CTRL3D) && (desc->format->channels != 1 || (desc->flags & HOSTSOUND_CAPS_CTRLPAN)))
        return HOSTSOUND_ERR_INVALID;
    HostSoundBuffer* b = new HostSoundBuffer();
    b->device = d;
    b->flags = desc->flags;
    // The format is copied, so the caller's description need not outlive the call.
    b->format = *desc->format;
    const HOSTSOUND_FORMAT* f = &b->format;
    // A new buffer holds silence: 8-bit PCM is unsigned with its midpoint at 0x80, while 16-bit
    // samples rest at 0.
    b->data.assign(desc->bytes, f->tag == HOSTSOUND_TAG_PCM && f->bits == 8 ? 0x80 : 0);
    b->frames = Mixer_ByteFrame(f, desc->bytes);
    b->frequency = f->rate;
    b->minDistance = 1.0f;
    b->maxDistance = 1e9f;
    // Means that no ADPCM block is decoded. The zero from value-initialisation would name block 0
    // as already in the cache.
    b->cachedBlock = -1;
    // Added once fully set up, and under the lock, since the mixer walks this list on the audio
    // thread.
    d->buffers.push_back(b);
    d->created++;
    *out = b;
    return HOSTSOUND_OK;
}

// This total does not fall when a buffer is released; HostSound_CountLiveBuffers gives the number
// still held.
uint32_t HostSound_CountBuffersCreated(const HostSoundDevice* d) { return d->created; }
uint32_t HostSound_CountLiveBuffers(const HostSoundDevice* d) { return static_cast<uint32_t>(d->buffers.size()); }

int32_t HostSound_SetListenerPosition(HostSoundDevice* d, float x, float y, float z) {
    Guard g(d->lock);
    if (!d->hasListener) return HOSTSOUND_ERR_UNSUPPORTED;
    // The time passed so far is settled with the old position before the new one is stored.
    FollowClock(d);
    Clear3(d->listenerPosition, x, y, z);
    return HOSTSOUND_OK;
}

int32_t HostSound_SetListenerOrientation(HostSoundDevice* d, float fx, float fy, float fz, float tx, float ty,
                                         float tz) {
    Guard g(d->lock);
    if (!d->hasListener) return HOSTSOUND_ERR_UNSUPPORTED;
    FollowClock(d);
    Clear3(d->listenerFront, fx, fy, fz);
    Clear3(d->listenerTop, tx, ty, tz);
    return HOSTSOUND_OK;
}

int32_t HostSound_SetListenerVelocity(HostSoundDevice* d, float x, float y, float z) {
    Guard g(d->lock);
    if (!d->hasListener) return HOSTSOUND_ERR_UNSUPPORTED;
    Clear3(d->listenerVelocity, x, y, z);
    return HOSTSOUND_OK;
}

int32_t HostSound_SetDistanceFactor(HostSoundDevice* d, float v) {
    Guard g(d->lock);
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!d->hasListener || !(v > 0.0f)) return HOSTSOUND_ERR_INVALID;
    d->distanceFactor = v;
    return HOSTSOUND_OK;
}

int32_t HostSound_SetDopplerFactor(HostSoundDevice* d, float v) {
    Guard g(d->lock);
    if (!d->hasListener) return HOSTSOUND_ERR_UNSUPPORTED;
    d->dopplerFactor = v;
    return HOSTSOUND_OK;
}

int32_t HostSound_SetRolloffFactor(HostSoundDevice* d, float v) {
    Guard g(d->lock);
    if (!d->hasListener || v < 0.0f) return HOSTSOUND_ERR_INVALID;
    d->rolloffFactor = v;
    return HOSTSOUND_OK;
}

// The setters store their values at once, so there is nothing to apply; the result just tells
// whether a listener exists.
int32_t HostSound_CommitDeferredSettings(HostSoundDevice* d) { return d->hasListener ? int32_t{HOSTSOUND_OK} : int32_t{HOSTSOUND_ERR_UNSUPPORTED}; }
int32_t HostSound_HasListener(const HostSoundDevice* d) { return d->hasListener ? 1 : 0; }

void HostSoundBuffer_Release(HostSoundBuffer* b) {
    if (b == nullptr) return;
    HostSoundDevice* d = b->device;
    Guard g(d->lock);
    for (size_t i = 0; i < d->buffers.size(); ++i) {
        if (d->buffers[i] == b) {
            // The last entry fills the gap, so the list does not keep creation order: releasing A
            // from A, B, C leaves C, B. The lock belongs to the device and so outlives the buffer
            // deleted below.
            d->buffers[i] = d->buffers.back();
            d->buffers.pop_back();
            break;
        }
    }
    delete b;
}

// Gives pointers straight into the buffer's data. With 100 bytes, a lock of 50 from offset 80
// yields 20 bytes at 80 and 30 at the start. When the range fits, the second region stays null
// with length 0.
int32_t HostSoundBuffer_Lock(HostSoundBuffer* b, uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes,
                             void** second, uint32_t* secondBytes) {
    uint32_t size = static_cast<uint32_t>(b->data.size());
    *first = *second = nullptr;
    *firstBytes = *secondBytes = 0;
    if (offset >= size || bytes == 0 || bytes > size) return HOSTSOUND_ERR_INVALID;
    *first = b->data.data() + offset;
    *firstBytes = bytes < size - offset ? bytes : size - offset;
    if (*firstBytes < bytes) {
        *second = b->data.data();
        *secondBytes = bytes - *firstBytes;
    }
    return HOSTSOUND_OK;
}

int32_t HostSoundBuffer_Unlock(HostSoundBuffer* b, void*, uint32_t, void*, uint32_t) {
    // New bytes of an ADPCM block must be decoded again.
    Guard g(b->device->lock);
    // The regions passed in are ignored; the cached block is dropped whichever bytes were written.
    b->cachedBlock = -1;
    return HOSTSOUND_OK;
}

// Play does not rewind: it goes on from the current position, and a caller wanting the start sets
// position 0 first. Calling it on a playing buffer just replaces the looping flag.
int32_t HostSoundBuffer_Play(HostSoundBuffer* b, uint32_t flags) {
    Guard g(b->device->lock);
    FollowClock(b->device);
    b->playing = 1;
    b->looping = (flags & HOSTSOUND_PLAY_LOOPING) ? 1 : 0;
    return HOSTSOUND_OK;
}

int32_t HostSoundBuffer_Stop(HostSoundBuffer* b) {
    Guard g(b->device->lock);
    FollowClock(b->device);
    // The position is kept, so a later Play resumes here.
    b->playing = 0;
    return HOSTSOUND_OK;
}

int32_t HostSoundBuffer_GetCurrentPosition(HostSoundBuffer* b, uint32_t* play, uint32_t* write) {
    Guard g(b->device->lock);
    FollowClock(b->device);
    // The position counts frames and may be fractional; the fraction is cut before the conversion
    // to a byte offset.
    uint32_t cursor = Mixer_FrameBytes(&b->format, static_cast<uint32_t>(b->position));
    if (play) *play = cursor;
    if (write) {
        // About 10 ms ahead, as a device keeps a little of the buffer queued.
        uint32_t ahead = b->playing ? Mixer_FrameBytes(&b->format, b->frequency / 100) : 0;
        uint32_t size = static_cast<uint32_t>(b->data.size());
        *write = (cursor + ahead) % size;
    }
    return HOSTSOUND_OK;
}

int32_t HostSoundBuffer_SetCurrentPosition(HostSoundBuffer* b, uint32_t offset) {
    Guard g(b->device->lock);
    if (offset >= b->data.size()) return HOSTSOUND_ERR_INVALID;
    FollowClock(b->device);
    // The position becomes a whole frame, so a fraction left by earlier playback is dropped.
    b->position = Mixer_ByteFrame(&b->format, offset);
    return HOSTSOUND_OK;
}

int32_t HostSoundBuffer_GetStatus(HostSoundBuffer* b, uint32_t* status) {
    Guard g(b->device->lock);
    // Brought up to date first, so that on the null backend a sound that ran out since the last
    // call is not reported as playing.
    FollowClock(b->device);
    *status = (b->playing ? uint32_t{HOSTSOUND_STATUS_PLAYING} : 0u) | (b->playing && b->looping ? uint32_t{HOSTSOUND_STATUS_LOOPING} : 0u);
    return HOSTSOUND_OK;
}

int32_t HostSoundBuffer_SetFrequency(HostSoundBuffer* b, uint32_t hz) {
    if (!(b->flags & HOSTSOUND_CAPS_CTRLFREQUENCY)) return HOSTSOUND_ERR_UNSUPPORTED;
    if (hz != 0 && (hz < 100 || hz > 200000)) return HOSTSOUND_ERR_INVALID;
    Guard g(b->device->lock);
    // Frames already due are counted at the old frequency; otherwise the new rate would apply to
    // time that has passed.
    FollowClock(b->device);
    b->frequency = hz == 0 ? b->format.rate : hz;  // 0: back to the format's rate
    return HOSTSOUND_OK;
}

uint32_t HostSoundBuffer_GetFrequency(HostSoundBuffer* b) { return b->frequency; }

int32_t HostSoundBuffer_SetVolume(HostSoundBuffer* b, int32_t v) {
    if (!(b->flags & HOSTSOUND_CAPS_CTRLVOLUME)) return HOSTSOUND_ERR_UNSUPPORTED;
    // Zero is the top, so this control can only attenuate: -600 is 6 dB down.
    if (v < HOSTSOUND_VOLUME_MIN || v > 0) return HOSTSOUND_ERR_INVALID;
    Guard g(b->device->lock);
    FollowClock(b->device);
    b->volume = v;
    return HOSTSOUND_OK;
}

int32_t HostSoundBuffer_SetPan(HostSoundBuffer* b, int32_t pan) {
    if (!(b->flags & HOSTSOUND_CAPS_CTRLPAN)) return HOSTSOUND_ERR_UNSUPPORTED;
    if (pan < HOSTSOUND_PAN_LEFT || pan > HOSTSOUND_PAN_RIGHT) return HOSTSOUND_ERR_INVALID;
    Guard g(b->device->lock);
    FollowClock(b->device);
    b->pan = pan;
    return HOSTSOUND_OK;
}

int32_t HostSoundBuffer_GetVolume(HostSoundBuffer* b) { return b->volume; }
int32_t HostSoundBuffer_GetPan(HostSoundBuffer* b) { return b->pan; }
uint32_t HostSoundBuffer_GetSize(const HostSoundBuffer* b) { return static_cast<uint32_t>(b->data.size()); }

int32_t HostSoundBuffer_Query3D(HostSoundBuffer* b) {
    return (b->flags & HOSTSOUND_CAPS_CTRL3D) ? int32_t{HOSTSOUND_OK} : int32_t{HOSTSOUND_ERR_UNSUPPORTED};
}

int32_t HostSoundBuffer_Set3DMode(HostSoundBuffer* b, uint32_t mode) {
    if (!(b->flags & HOSTSOUND_CAPS_CTRL3D)) return HOSTSOUND_ERR_UNSUPPORTED;
    if (mode > 2) return HOSTSOUND_ERR_INVALID;
    Guard g(b->device->lock);
    b->mode3d = mode;
    return HOSTSOUND_OK;
}

int32_t HostSoundBuffer_SetMinDistance(HostSoundBuffer* b, float v) {
    if (!(b->flags & HOSTSOUND_CAPS_CTRL3D)) return HOSTSOUND_ERR_UNSUPPORTED;
    // The negated test refuses NaN too.
    if (!(v > 0.0f)) return HOSTSOUND_ERR_INVALID;
    Guard g(b->device->lock);
    b->minDistance = v;
    return HOSTSOUND_OK;
}

int32_t HostSoundBuffer_SetMaxDistance(HostSoundBuffer* b, float v) {
    if (!(b->flags & HOSTSOUND_CAPS_CTRL3D)) return HOSTSOUND_ERR_UNSUPPORTED;
    if (!(v > 0.0f)) return HOSTSOUND_ERR_INVALID;
    Guard g(b->device->lock);
    b->maxDistance = v;
    return HOSTSOUND_OK;
}

int32_t HostSoundBuffer_Set3DPosition(HostSoundBuffer* b, float x, float y, float z) {
    if (!(b->flags & HOSTSOUND_CAPS_CTRL3D)) return HOSTSOUND_ERR_UNSUPPORTED;
    Guard g(b->device->lock);
    FollowClock(b->device);
    Clear3(b->position3d, x, y, z);
    return HOSTSOUND_OK;
}

int32_t HostSoundBuffer_Set3DVelocity(HostSoundBuffer* b, float x, float y, float z) {
    if (!(b->flags & HOSTSOUND_CAPS_CTRL3D)) return HOSTSOUND_ERR_UNSUPPORTED;
    Guard g(b->device->lock);
    Clear3(b->velocity3d, x, y, z);
    return HOSTSOUND_OK;
}

// The arguments are checked before anything is stored, so a refused call leaves the old chain as
// it was. A new chain starts with both effects inactive until HostSoundBuffer_SetParamEq or
// HostSoundBuffer_SetReverb sets them.
int32_t HostSoundBuffer_SetFx(HostSoundBuffer* b, uint32_t count, const uint32_t* kinds) {
    if (!(b->flags & HOSTSOUND_CAPS_CTRLFX)) return HOSTSOUND_ERR_UNSUPPORTED;
    if (count > 2) return HOSTSOUND_ERR_INVALID;
    for (uint32_t i = 0; i < count; ++i)
        if (kinds[i] != HOSTSOUND_FX_PARAMEQ && kinds[i] != HOSTSOUND_FX_REVERB) return HOSTSOUND_ERR_INVALID;
    Guard g(b->device->lock);
    // The chain cannot change during playback, not even to clear it with count 0.
    if (b->playing) return HOSTSOUND_ERR_INVALID;
    b->fxCount = count;
    b->fx[0] = count > 0 ? kinds[0] : 0;
    b->fx[1] = count > 1 ? kinds[1] : 0;
    b->eqActive = 0;
    b->reverbActive = 0;
    // The reset works with the early return in HostSoundBuffer_SetParamEq. If a 6 dB gain were
    // kept here, asking for the same EQ again would look unchanged and the filter would stay off.
    b->eqGain = 0.0f;
    return HOSTSOUND_OK;
}

int32_t HostSoundBuffer_HasEffect(HostSoundBuffer* b, uint32_t index, uint32_t kind) {
    return index < b->fxCount && b->fx[index] == kind ? 1 : 0;
}

// Looks in every used slot, whereas HostSoundBuffer_HasEffect asks about one given index.
static bool ChainHas(const HostSoundBuffer* b, uint32_t kind) {
    for (uint32_t i = 0; i < b->fxCount; ++i)
        if (b->fx[i] == kind) return true;
    return false;
}

int32_t HostSoundBuffer_SetParamEq(HostSoundBuffer* b, float centre, float bandwidth, float gain) {
    if (!ChainHas(b, HOSTSOUND_FX_PARAMEQ)) return HOSTSOUND_ERR_UNSUPPORTED;
    // Each range is tested in negated form so that NaN fails it.
    if (!(centre >= 0.0f) || !(bandwidth >= 0.0f) || !(gain >= -15.0f && gain <= 15.0f)) return HOSTSOUND_ERR_INVALID;
    Guard g(b->device->lock);
    // Repeating the current settings leaves the running filter alone.
    if (b->eqCentre == centre && b->eqBandwidth == bandwidth && b->eqGain == gain) return HOSTSOUND_OK;
    b->eqCentre = centre;
    b->eqBandwidth = bandwidth;
    b->eqGain = gain;
    Mixer_SetEq(b);
    return HOSTSOUND_OK;
}

int32_t HostSoundBuffer_SetReverb(HostSoundBuffer* b, float inGain, float reverbMix, float time, float hfRatio) {
    if (!ChainHas(b, HOSTSOUND_FX_REVERB)) return HOSTSOUND_ERR_UNSUPPORTED;
    if (!(reverbMix >= -96.0f && reverbMix <= 0.0f) || !(time >= 0.001f && time <= 3000.0f) ||
        !(hfRatio >= 0.001f && hfRatio <= 0.999f) || !(inGain >= -96.0f && inGain <= 0.0f))
        return HOSTSOUND_ERR_INVALID;
    Guard g(b->device->lock);
    // Unlike the EQ, repeated values are not filtered out: every accepted call reaches the mixer.
    Mixer_SetReverb(b, inGain, reverbMix, time, hfRatio);
    return HOSTSOUND_OK;
}

void HostSound_SetTestClock(HostSoundDevice* d, int32_t enable) {
    Guard g(d->lock);
    // Settles the time still due under the old mode before switching; this does nothing if the
    // test clock was on.
    FollowClock(d);
    d->testClock = enable;
    // Time spent under the test clock must not count later. After 5 seconds with it on, switching
    // it off without this line would jump the cursors by 240,000 frames at the next call.
    d->lastTicks = NullNow();
    d->pendingFrames = 0.0;
}

void HostSound_SetNullClock(HOSTSOUND_CLOCK clock) { g_nullClock.store(clock); }

// The lock is held for the whole request, so no setting changes between chunks. 2,500 frames are
// mixed as 1,024, 1,024 and 452.
void HostSound_Render(HostSoundDevice* d, float* out, uint32_t frames) {
    Guard g(d->lock);
    while (frames > 0) {
        uint32_t n = frames < MIX_CHUNK_FRAMES ? frames : MIX_CHUNK_FRAMES;
        // Chunks are capped at MIX_CHUNK_FRAMES because scratch holds just that many stereo
        // frames. With a null out each chunk overwrites the last there, and the cursors still
        // advance.
        Mixer_Render(d, out != nullptr ? out : d->scratch, n);
        // Two floats a frame; a null out must stay null so that the next chunk goes to scratch
        // again.
        if (out != nullptr) out += 2 * n;
        frames -= n;
    }
}
