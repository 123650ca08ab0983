// Records shared by the sound device, its mixer and its backends.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "host/sound/sound.h"

enum : uint32_t {
    ADPCM_SAMPLES_PER_BLOCK = 64,
    ADPCM_HEADER_BYTES = 4,        // per channel: predictor (int16), step index, reserved
    MIX_CHUNK_FRAMES = 1024,
    REVERB_COMBS = 4,
};

struct BIQUAD {
    float b0, b1, b2, a1, a2;
    float z1[2], z2[2];  // per output side
};

struct REVERB_STATE {
    std::vector<float> lines[REVERB_COMBS];
    uint32_t position[REVERB_COMBS];
    float feedback[REVERB_COMBS];
    float damp[REVERB_COMBS];
    float low[REVERB_COMBS];
    float inGain, wetGain;
};

struct HostSoundBuffer {
    HostSoundDevice* device;
    uint32_t flags;
    HOSTSOUND_FORMAT format;
    std::vector<uint8_t> data;
    uint32_t frames;  // sample frames the data holds
    // Play state.
    uint32_t playing;
    uint32_t looping;
    double position;  // in frames
    uint32_t frequency;
    int32_t volume, pan;
    // 3D.
    uint32_t mode3d;
    float minDistance, maxDistance;
    float position3d[3], velocity3d[3];
    // Effects.
    uint32_t fxCount;
    uint32_t fx[2];
    float eqCentre, eqBandwidth, eqGain;
    BIQUAD eq;
    uint32_t eqActive;
    REVERB_STATE reverb;
    uint32_t reverbActive;
    // One decoded ADPCM block.
    int32_t cachedBlock;
    int16_t decoded[6][ADPCM_SAMPLES_PER_BLOCK];
};

struct HostSoundDevice {
    std::mutex lock;  // the mixer runs on the audio thread
    int32_t backend;
    void* backendData;
    uint32_t cooperative;
    uint32_t hasPrimary;
    uint32_t hasListener;
    float listenerPosition[3], listenerFront[3], listenerTop[3], listenerVelocity[3];
    float distanceFactor, dopplerFactor, rolloffFactor;
    std::vector<HostSoundBuffer*> buffers;
    uint32_t created;
    // Null backend clock.
    int32_t testClock;
    int64_t lastTicks;
    double pendingFrames;
    float scratch[MIX_CHUNK_FRAMES * 2];
};

// Mixer (under the device lock).
void Mixer_Render(HostSoundDevice* device, float* out, uint32_t frames);
// The cursors as Mixer_Render would leave them, with nothing mixed: the null clock's pace, which
// no one hears.
void Mixer_Advance(HostSoundDevice* device, uint32_t frames);
void Mixer_SetEq(HostSoundBuffer* buffer);
void Mixer_SetReverb(HostSoundBuffer* buffer, float inGain, float reverbMix, float time, float hfRatio);
uint32_t Mixer_FrameBytes(const HOSTSOUND_FORMAT* format, uint32_t frame);  // byte offset of a frame
uint32_t Mixer_ByteFrame(const HOSTSOUND_FORMAT* format, uint32_t bytes);   // frame at a byte offset

// The SDL backend: opens an audio device that pulls the mix; false when there is none.
bool SoundSdl_Open(HostSoundDevice* device);
void SoundSdl_Close(HostSoundDevice* device);
