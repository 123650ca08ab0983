// The sound device's mixer with 64 playing buffers, and the voice pool's and streams' per-frame
// work with eight streams.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "audio/audiostream.h"
#include "audio/voicepool.h"
#include "core/ticks.h"
#include "host/sound/sound.h"
#include "tools/sound/soundwriter.h"

namespace {

// PCM blocks hold one sample for each channel, so 16-bit stereo gives 2 * 16 / 8 = 4 bytes. The
// other tag gets a fixed 36-byte block that decodes to 64 samples, which suits the mono 4-bit
// voices made below.
HOSTSOUND_FORMAT Format(uint16_t tag, uint16_t channels, uint16_t bits, uint32_t rate) {
    HOSTSOUND_FORMAT f = {};
    f.tag = tag;
    f.channels = channels;
    f.bits = bits;
    f.rate = rate;
    f.blockAlign = tag == HOSTSOUND_TAG_PCM ? static_cast<uint16_t>(channels * bits / 8) : 36;
    f.samplesPerBlock = tag == HOSTSOUND_TAG_PCM ? 0 : 64;
    f.bytesPerSecond = rate * f.blockAlign;
    return f;
}

// 1/60 s of 48 kHz stereo from 64 looping buffers: mixed formats and rates, 8 ADPCM, 8 through
// the EQ and reverb.
void BM_Mixer64Voices(benchmark::State& state) {
    HostSoundDevice* device = nullptr;
    HostSound_Create(HOSTSOUND_BACKEND_NULL, &device);
    HostSound_SetTestClock(device, 1);
    const uint32_t rates[4] = {22050, 44100, 32000, 11025};
    // 64 * 400 samples fill exactly 400 ADPCM blocks, about 1.16 s at 22,050 Hz, so no block is
    // left part-filled at the loop point.
    std::vector<uint8_t> adpcm = SoundWriter_EncodeAdpcm(SoundWriter_Tone(64 * 400, 22050, 330.0f, 0.5f));
    for (uint32_t i = 0; i < 64; ++i) {
        // Channels, depth and rate cycle with different periods to mix the conversions: voice 9 is
        // stereo (9 % 3 == 0), 16-bit (odd) and 44,100 Hz (9 % 4 == 1). Even voices are 8-bit at
        // 22,050 or 32,000 Hz, odd ones 16-bit at 44,100 or 11,025 Hz.
        HOSTSOUND_FORMAT f = i < 8 ? Format(HOSTSOUND_TAG_IMA_ADPCM, 1, 4, 22050)
                                   : Format(HOSTSOUND_TAG_PCM, i % 3 == 0 ? 2 : 1, i % 2 ? 16 : 8, rates[i % 4]);
        HOSTSOUND_BUFFER_DESC desc = {};
        desc.size = sizeof desc;
        desc.flags = HOSTSOUND_CAPS_CTRLVOLUME | HOSTSOUND_CAPS_CTRLPAN | HOSTSOUND_CAPS_CTRLFREQUENCY |
                     (i >= 8 && i < 16 ? HOSTSOUND_CAPS_CTRLFX : 0u);
        // A PCM buffer holds one second: voice 9 takes 44,100 * 4 = 176,400 bytes. An ADPCM buffer
        // is as long as the encoded tone, which keeps adpcm[k] in range in the fill loop.
        desc.bytes = i < 8 ? static_cast<uint32_t>(adpcm.size()) : f.rate * f.blockAlign;
        desc.format = &f;
        HostSoundBuffer* b = nullptr;
        HostSound_CreateBuffer(device, &desc, &b);
        void *p1, *p2;
        uint32_t n1, n2;
        HostSoundBuffer_Lock(b, 0, desc.bytes, &p1, &n1, &p2, &n2);
        uint8_t* bytes = static_cast<uint8_t*>(p1);
        // 37 is odd, so the PCM pattern steps through all 256 byte values before it repeats;
        // adding i shifts it for each voice.
        for (uint32_t k = 0; k < n1; ++k) bytes[k] = i < 8 ? adpcm[k] : static_cast<uint8_t>(k * 37 + i);
        HostSoundBuffer_Unlock(b, p1, n1, p2, n2);
        HostSoundBuffer_SetVolume(b, -300);
        // Pans run from -9000 for voice 0 through 0 for voice 30 to 9900 for voice 63, giving each
        // voice its own left and right gains.
        HostSoundBuffer_SetPan(b, static_cast<int32_t>(i * 300) - 9000);
        // This range has to match the one that set HOSTSOUND_CAPS_CTRLFX in the description above,
        // so that the effects go to the buffers created for them.
        if (i >= 8 && i < 16) {
            const uint32_t chain[2] = {HOSTSOUND_FX_PARAMEQ, HOSTSOUND_FX_REVERB};
            HostSoundBuffer_SetFx(b, 2, chain);
            HostSoundBuffer_SetParamEq(b, 6500.0f, 36.0f, -12.0f);
            HostSoundBuffer_SetReverb(b, 0.0f, -6.0f, 1000.0f, 0.001f);
        }
        HostSoundBuffer_Play(b, HOSTSOUND_PLAY_LOOPING);
    }
    std::vector<float> out(2 * 800);
    for (auto _ : state) {
        HostSound_Render(device, out.data(), 800);
        benchmark::DoNotOptimize(out.data());
    }
    HostSound_Release(device);
}
BENCHMARK(BM_Mixer64Voices)->Unit(benchmark::kMicrosecond);

// Ticks as the sound code sees them. They move only when the benchmark loop adds to them, so
// stream timing doesn't depend on how fast the machine runs.
int64_t g_benchNow = 0;
int64_t BenchClock() { return g_benchNow; }

// One frame's voice update plus stream pipeline with eight streams playing.
void BM_VoicesAndEightStreams(benchmark::State& state) {
    g_benchNow = 1000 * Time_TicksPerSecond();
    Snd_SetTickSource(BenchClock);
    Snd_SetHostBackend(HOSTSOUND_BACKEND_NULL);
    Snd_SetMemorySize(16u << 20);
    AudioStream_Init();
    HostSound_SetTestClock(Snd_GetDevice(), 1);
    // Four seconds of mono samples, 176,400 bytes. Each stream queues it 40 times, which is 160 s
    // of sound or 9,600 iterations of 1/60 s. The vector is declared before the streams and
    // outlives their release.
    std::vector<int16_t> tone = SoundWriter_Tone(22050 * 4, 22050, 440.0f, 0.3f);
    AUDIO_STREAM streams[8];
    for (AUDIO_STREAM& s : streams) {
        AudioStream_Construct(&s);
        AudioStream_SetDefaults(&s);
        AudioStream_SetFormat(&s, 1);
        // 44,100 bytes hold one second of this tone: 22,050 samples of two bytes.
        AudioStream_SetOutputBuffer(&s, static_cast<uint8_t*>(AudioStream_AllocSoundMemory(44100)), 44100);
        AudioStream_SetReadBuffer(&s, static_cast<uint8_t*>(AudioStream_AllocMemory(32768)), 32768);
        AudioStream_SetChannelCount(&s, 1);
        AudioStream_SetSampleRate(&s, 22050);
        AudioStream_SetMaxRead(&s, 8192);
        for (int k = 0; k < 40; ++k) AudioStream_QueueData(&s, tone.data(), static_cast<uint32_t>(tone.size() * 2), nullptr);
        AudioStream_Start(&s);
        Snd_SetVolume(AudioStream_GetSound(&s), 1.0f);
    }
    std::vector<float> out(2 * 800);
    for (auto _ : state) {
        // The clock step and the 800-frame render stand for the same 1/60 s of playback and stay
        // untimed, leaving the voice update and the stream update as the measured work.
        state.PauseTiming();
        g_benchNow += Time_TicksPerSecond() / 60;
        HostSound_Render(Snd_GetDevice(), out.data(), 800);
        state.ResumeTiming();
        Snd_UpdateVoices();
        AudioStream_Update();
    }
    for (AUDIO_STREAM& s : streams) AudioStream_Release(&s);
    AudioStream_Shutdown();
    Snd_SetTickSource(nullptr);
}
BENCHMARK(BM_VoicesAndEightStreams)->Unit(benchmark::kMicrosecond);

}  // namespace
