// One frame of the arena crowd's sound on the null sound device: the mood, the pitch rows and the
// crowd update (reaction timers, the nine channels and sixteen cheers fading out), against the
// crowd channels' own update alone in the same set-up.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "audio/voicepool.h"
#include "basketball/code/ai/intensity.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "bench/bench_sound.h"
#include "common/code/audio/audioevent.h"
#include "common/code/audio/voice.h"
#include "common/code/content/crowdsound.h"
#include "common/code/standins/standin.h"
#include "core/ticks.h"
#include "basketball/code/crowdlayers.h"
#include "hpl/code/audio/gameaudio.h"
#include "tools/archive/archive.h"
#include "tools/sound/gameaudiowriter.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

// Writes a small arena sound archive to a temporary folder, loads it, and starts the crowd in a
// fourth period with every cheer slot sounding and fading. The timed loop then runs either the
// whole crowd frame or the channels' update alone on an equal set-up, so the difference is what
// the rest of the crowd costs. Set-up and teardown belong to one object that lives around the
// loop, outside the timing. kPackage is the key the archive is loaded and later unloaded under.
constexpr NAME_HASH kPackage = 0x6A0D1B3Fu;
constexpr float kFrame = 1.0f / 60.0f;

// The sound system's clock. It is set once in the set-up and does not advance during the loop, so
// only the kFrame steps passed to the updates move time on.
int64_t g_now = 0;
int64_t Clock() { return g_now; }

class CROWD_BENCH {
public:
    // The order matters: sound, voices and audio events are up before the archive loads, and game
    // audio and the crowd start after it. The process id in the folder name keeps runs side by
    // side apart.
    CROWD_BENCH()
        : folder((std::filesystem::temp_directory_path() / ("hoop_crowd_bench_" + std::to_string(getpid()))).string())
    {
        std::filesystem::create_directories(folder);
        g_now = 1000 * Time_TicksPerSecond();
        BenchSound_Start(Clock);
        VoiceSystem_Init();
        AudioEvent_Init();
        AudioMacro_RegisterHandler();
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        const uint32_t sram = w.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM, 16);
        GameAudioWriter_Arena(&w, dram, sram, 0);
        const std::string path = folder + "/crowd.iff";
        Archive_SaveFile(path, w.WriteStatic());
        // Widens the path one byte at a time, which gives the right name for a plain ASCII path.
        const std::u16string wide(path.begin(), path.end());
        loaded = Resource_LoadContext(Resource_GetGlobal(), &context, kPackage, wide.c_str(), 0, nullptr, nullptr,
                                      nullptr, 0, u"crowd bench", __LINE__) == 1;
        GameAudio_Init();
        GameAudio_StartGame();
        // The whole game state is copied before the first change to it, so that the destructor can
        // put it back for later benchmarks.
        std::memcpy(static_cast<void*>(&savedGame), Game_GetState(), sizeof savedGame);
        GAME_STATE* g = Game_GetState();
        g->period = 4;
        g->periodLength = 720.0f;
        g->offence = TeamAI_GetAwayRecord();
        g->phase = 9;
        GameFlow_GetState()->channels[0] = 0.8f;
        GameFlow_GetState()->possessionLive = 1;
        CrowdSound_Init();
        // One reaction for each cheer slot, to have all of them in use. The loop below counts
        // those that really started.
        for (int32_t i = 0; i < CROWD_CHEERS; ++i) CrowdSound_React(1, 1.0f);
        // Every cheer fades, over a time the benchmark never reaches.
        for (CROWD_CHEER* c = CrowdSound_GetState()->cheerHead; c != nullptr; c = c->next) {
            c->fading = 1;
            c->fadeDuration = 1.0e9f;
            ++fading;
        }
    }
    CROWD_BENCH(const CROWD_BENCH&) = delete;
    CROWD_BENCH& operator=(const CROWD_BENCH&) = delete;
    // Stops the crowd and the game audio before the package they play from is unloaded, and
    // unloads it only if it loaded. The folder goes last, when nothing loaded from it is in use.
    ~CROWD_BENCH()
    {
        CrowdSound_Shutdown();
        Snd_ReleaseAll();
        GameAudio_Shutdown();
        AudioMacro_UnregisterHandler();
        VoiceSystem_Shutdown();
        if (loaded) Resource_UnloadRootContext(Resource_GetGlobal(), kPackage);
        AudioStream_Shutdown();
        Snd_Shutdown();
        Snd_SetTickSource(nullptr);
        Snd_SetHostBackend(HOSTSOUND_BACKEND_AUTO);
        std::memcpy(static_cast<void*>(Game_GetState()), &savedGame, sizeof savedGame);
        StandIn_Reset();
        std::filesystem::remove_all(folder);
    }
    // Besides the load and an active crowd, this asks for the full number of cheers, since fewer
    // would make the frame look cheaper than it is.
    bool Ready() const { return loaded && CrowdSound_IsActive() && fading == CROWD_CHEERS; }

private:
    std::string folder;
    ZQSTATICCONTEXT context;
    bool loaded = false;
    int32_t fading = 0;
    GAME_STATE savedGame;
};

// A new bench is built for each call, so both variants start from the same fresh state and neither
// inherits cheers or channel levels from the other.
void CrowdFrames(benchmark::State& state, bool wholeCrowd)
{
    CROWD_BENCH bench;
    if (!bench.Ready()) {
        state.SkipWithError("the crowd did not start with sixteen cheers");
        return;
    }
    for (auto _ : state) {
        if (wholeCrowd) {
            CrowdSound_UpdateMood(kFrame);
            CrowdSound_UpdatePitch();
            CrowdSound_Update(kFrame);
        } else {
            CrowdChannels_Update(kFrame);
        }
    }
}
BENCHMARK_CAPTURE(CrowdFrames, CrowdFrame, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CrowdFrames, ChannelsAlone, false)->Unit(benchmark::kMicrosecond);

}  // namespace
