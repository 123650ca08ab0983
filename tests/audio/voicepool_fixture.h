// A started voice pool over the null sound device (or none), a clock the test moves, and sound
// resources built with the sound writer and bound in sound memory.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "audio/voicepool.h"
#include "core/ticks.h"
#include "host/sound/sound.h"
#include "tools/sound/soundwriter.h"

struct TEST_SOUND_CLOCK {
    static int64_t& Now() {
        static int64_t now = 0;
        return now;
    }
    static int64_t Read() { return Now(); }
};

// A resource bound as the resource handler binds it: main block relocated, samples in sound memory.
struct BOUND_SOUND {
    std::vector<uint8_t> main;
    uint8_t* samples = nullptr;

    SOUND_RESOURCE* Resource() { return reinterpret_cast<SOUND_RESOURCE*>(main.data()); }

    void Bind(const std::vector<SOUND_CHANNEL_SPEC>& channels) {
        main = SoundWriter_MainBlock(channels);
        std::vector<uint8_t> block = SoundWriter_SampleBlock(channels);
        samples = static_cast<uint8_t*>(Snd_Alloc(static_cast<uint32_t>(block.size()) + 4, 4));
        ASSERT_NE(samples, nullptr);
        std::memcpy(samples, block.data(), block.size());
        SoundResource_Relocate(Resource(), samples);
    }
    ~BOUND_SOUND() { Snd_Free(samples); }
};

class VoicePoolFixture {
public:
    void StartPool(bool withDevice, uint32_t memory = 8u << 20) {
        TEST_SOUND_CLOCK::Now() = 1000 * Time_TicksPerSecond();
        Snd_SetTickSource(TEST_SOUND_CLOCK::Read);
        Snd_SetHostBackend(HOSTSOUND_BACKEND_NULL);
        Snd_SetMemorySize(memory);
        HostSound_SetRefuseDevice(withDevice ? 0 : 1);
        Snd_Init();
        HostSound_SetRefuseDevice(0);
        device = Snd_GetDevice();
        if (device != nullptr) HostSound_SetTestClock(device, 1);
    }
    void StopPool() {
        Snd_Shutdown();
        Snd_SetTickSource(nullptr);
        Snd_SetHostBackend(HOSTSOUND_BACKEND_AUTO);
    }
    // One frame: the clock moves, the device plays that long, the pool updates.
    void Frame(double seconds = 1.0 / 60.0, std::vector<float>* mix = nullptr) {
        TEST_SOUND_CLOCK::Now() += static_cast<int64_t>(seconds * static_cast<double>(Time_TicksPerSecond()));
        if (device != nullptr) {
            uint32_t frames = static_cast<uint32_t>(seconds * HOSTSOUND_OUTPUT_RATE + 0.5);
            std::vector<float> out(2 * frames);
            HostSound_Render(device, out.data(), frames);
            if (mix != nullptr) mix->insert(mix->end(), out.begin(), out.end());
        }
        Snd_Update();
    }

    HostSoundDevice* device = nullptr;
};

inline SOUND_CHANNEL_SPEC Channel(int32_t format, int32_t rate, std::vector<uint8_t> data) {
    return SOUND_CHANNEL_SPEC{format, rate, std::move(data)};
}
