// One frame of the game's audio on the null sound device: six streamed voices looping memory
// data, forty looping game sounds through their volume groups and sixty-four audio events (sixteen
// of them sounding a positional step, the rest waiting on later steps), against the engine's own
// per-frame voice update (Snd_Update) in the same set-up. Each times only its own part; the rest
// of the frame runs outside the timing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/audiostream.h"
#include "audio/voicepool.h"
#include "bench/bench_sound.h"
#include "common/code/audio/audioevent.h"
#include "common/code/audio/gamesound.h"
#include "common/code/audio/voice.h"
#include "common/code/audio/volumegroups.h"
#include "common/code/content/contentutil.h"
#include "common/code/standins/standin.h"
#include "core/hash.h"
#include "core/lib.h"
#include "core/ticks.h"
#include "file/file.h"
#include "host/sound/sound.h"
#include "hpl/code/audio/gameaudio.h"
#include "tests/support/macro_bank.h"
#include "tools/archive/archive.h"
#include "tools/sound/soundwriter.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

constexpr int32_t kStreamed = 6;
constexpr int32_t kGameSounds = 40;
constexpr int32_t kEvents = 64;
constexpr int32_t kSounding = 16;
constexpr NAME_HASH kPackage = 0x6A0D1B3Eu;
constexpr AUDIO_FORMAT kMono = {1, 48000, 4096, 1};
constexpr float kFrame = 1.0f / 60.0f;

int64_t g_now = 0;
int64_t Clock() { return g_now; }

class GAME_AUDIO_BENCH {
public:
    GAME_AUDIO_BENCH()
        : folder((std::filesystem::temp_directory_path() / ("hoop_gameaudio_bench_" + std::to_string(getpid())))
                     .string())
    {
        std::filesystem::create_directories(folder);
        g_now = 1000 * Time_TicksPerSecond();
        BenchSound_Start(Clock);
        VoiceSystem_Init();
        AudioEvent_Init();
        macros = std::make_unique<LOADED_MACRO_BANK>(std::vector<MACRO_DESC>{Sounding(), Waiting()});
        GameAudio_Init();

        // The game sounds' loop and the events' step, two seconds of tone each.
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        const uint32_t sram = w.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM, 16);
        const std::vector<uint8_t> tone = SoundWriter_Pcm16(SoundWriter_Tone(96000, 48000, 330.0f, 0.3f));
        for (const char16_t* name : {u"bench-loop_01", u"bench-step_01"})
            SoundWriter_AddResource(&w, dram, sram, Hash_Wide(name), {{1, 48000, tone}});
        const std::string path = folder + "/gameaudio.iff";
        Archive_SaveFile(path, w.WriteStatic());
        const std::u16string wide(path.begin(), path.end());
        loaded = Resource_LoadContext(Resource_GetGlobal(), &context, kPackage, wide.c_str(), 0, nullptr, nullptr,
                                      nullptr, 0, u"game audio bench", __LINE__) == 1;

        const SOUND_RESOURCE* loop = static_cast<const SOUND_RESOURCE*>(Resource_Query(
            Resource_GetGlobal(), 0,
            RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(u"bench-loop_01"), RESOURCE_TYPE_AUDO, nullptr, 0}));
        const VOLUME_GROUP* groups[4] = {EffectsGroup1(), CrowdGroup4(), ArenaEffectsGroup(), CueBankGroup()};
        for (int32_t i = 0; i < kGameSounds; ++i) {
            GameSound_Define(i, loop, 1, groups[i % 4], nullptr, 0, u"bench-loop", -1);
            played += GameSound_Play(i, &handles[i], 0.5f, nullptr, 0, -1);
        }

        samples = SoundWriter_Pcm16(SoundWriter_Tone(48000, 48000, 220.0f, 0.3f));
        source = SOUND_MEMORY_SOURCE{kMono, 1.0f};
        for (SOUND_VOICE& v : voices) {
            if (Voice_Play(&v, -1, &kMono, 1) != 1) continue;
            SOUND_QUEUE q;
            SoundQueue_Init(&q);
            SoundQueue_AddMemoryData(&q, &source, samples.data(), static_cast<int32_t>(samples.size()), 1);
            streamed += Voice_QueueSegments(&v, &q);
            Voice_SetVolume(&v, 0.5f);
        }
        StartEvents();
    }
    GAME_AUDIO_BENCH(const GAME_AUDIO_BENCH&) = delete;
    GAME_AUDIO_BENCH& operator=(const GAME_AUDIO_BENCH&) = delete;
    ~GAME_AUDIO_BENCH()
    {
        AudioEvent_StopAll();
        macros.reset();
        for (SOUND_HANDLE& h : handles) SoundHandle_Stop(&h);
        for (SOUND_VOICE& v : voices) Voice_Release(&v);
        GameAudio_Shutdown();
        VoiceSystem_Shutdown();
        if (loaded) Resource_UnloadRootContext(Resource_GetGlobal(), kPackage);
        AudioStream_Shutdown();
        Snd_Shutdown();
        Snd_SetTickSource(nullptr);
        Snd_SetHostBackend(HOSTSOUND_BACKEND_AUTO);
        StandIn_Reset();
        std::filesystem::remove_all(folder);
    }

    // Every event that ended starts again, so each frame steps all sixty-four.
    void StartEvents()
    {
        const AUDIO_MACRO* sounding = AudioMacro_Find(Hash_NoCase(u"bench-sounding"));
        const AUDIO_MACRO* waiting = AudioMacro_Find(Hash_NoCase(u"bench-waiting"));
        int32_t sound = 0;
        for (int32_t i = 0; i < AUDIO_EVENT_SLOTS; ++i) sound += AudioEvent_GetSlot(i)->macro == sounding;
        for (int32_t n = AudioEvent_CountRunning(); n < kEvents; ++n) {
            const VECTOR4 at = {static_cast<float>(n * 50 - 1600), 100.0f, 400.0f, 1.0f};
            const VECTOR4 still = {0.0f, 0.0f, 0.0f, 0.0f};
            AudioEvent_Start(sound++ < kSounding ? sounding : waiting, &at, &still, 0.5f, nullptr, nullptr);
        }
    }
    // The device plays a frame into the mix and the clock moves on.
    void Render()
    {
        g_now += Time_TicksPerSecond() / 60;
        HostSound_Render(Snd_GetDevice(), mix.data(), 800);
    }
    bool Ready() const
    {
        return loaded && macros->ok && played == kGameSounds && streamed == kStreamed &&
               AudioEvent_CountRunning() == kEvents;
    }

private:
    static uint32_t Hash_NoCase(const char16_t* name)
    {
        NAME_HASH h;
        Name_HashNoCase(&h, name);
        return h;
    }
    // A positional step at once; the event ends with its sound and starts again.
    static MACRO_DESC Sounding()
    {
        MACRO_DESC m;
        m.name = u"bench-sounding";
        MACRO_STEP s;
        s.sound = u"bench-step";
        s.positional = 1;
        s.minDistance = 100.0f;
        s.maxDistance = 3000.0f;
        s.volume.random = 1;
        s.volume.randomHigh = 0.1f;
        m.steps.push_back(s);
        return m;
    }
    // Ten steps still to come.
    static MACRO_DESC Waiting()
    {
        MACRO_DESC m = SilentMacro(u"bench-waiting", 10, 1000.0f);
        m.steps[0].startLow = m.steps[0].startHigh = 1.0f;
        return m;
    }

    std::string folder;
    std::unique_ptr<LOADED_MACRO_BANK> macros;
    ZQSTATICCONTEXT context;
    bool loaded = false;
    SOUND_HANDLE handles[kGameSounds] = {};
    int32_t played = 0;
    SOUND_VOICE voices[kStreamed];
    int32_t streamed = 0;
    std::vector<uint8_t> samples;
    SOUND_MEMORY_SOURCE source{};
    std::vector<float> mix = std::vector<float>(2 * 800);
};

// Frames of the game audio (the events' step and the game audio's update), timing either that
// or the engine's voice update alone; the rest of each frame runs untimed.
void GameAudioFrames(benchmark::State& state, bool timeGameAudio)
{
    GAME_AUDIO_BENCH bench;
    if (!bench.Ready()) {
        state.SkipWithError("the game audio set-up did not start");
        return;
    }
    const auto game = [&bench] {
        AudioEvent_Update(&bench, kFrame);
        GameAudio_Update(kFrame);
    };
    for (auto _ : state) {
        state.PauseTiming();
        bench.Render();
        bench.StartEvents();
        AudioStream_Update();
        if (timeGameAudio) {
            Snd_Update();
            state.ResumeTiming();
            game();
        } else {
            game();
            state.ResumeTiming();
            Snd_Update();
        }
    }
}
BENCHMARK_CAPTURE(GameAudioFrames, GameAudio, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(GameAudioFrames, SndUpdateAlone, false)->Unit(benchmark::kMicrosecond);

}  // namespace
