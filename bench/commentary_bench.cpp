// One frame of the commentary on the null sound device: the sample announcer loaded, the
// play-by-play, arena announcer and chatter channels started, lines said now and then and a batch
// being built on the play-by-play, against the voices' own per-frame update (Voice_UpdateAll) in
// the same set-up. Each times only its own part.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/audiostream.h"
#include "audio/voicepool.h"
#include "bench/bench_sound.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/commentary/dirspeech.h"
#include "basketball/code/commentary/speechchannels.h"
#include "common/code/audio/speech/speechcache.h"
#include "common/code/audio/voice.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "core/ticks.h"
#include "file/file.h"
#include "host/os/files.h"
#include "host/os/os.h"
#include "host/sound/sound.h"
#include "tools/archive/archive.h"
#include "tools/sound/speechwriter.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

constexpr NAME_HASH kPackage = 0x6A0D1B3Fu;
constexpr float kFrame = 1.0f / 60.0f;

// The sound system's clock, in ticks. Only the constructor and Prepare move it, so time stands
// still while a measured call runs.
int64_t g_now = 0;
int64_t Clock() { return g_now; }

// Holds the whole set-up for one run: the constructor brings up sound, voices, speech and
// commentary, and the destructor takes them down, then restores the process-wide settings it
// changed.
class COMMENTARY_BENCH {
public:
    COMMENTARY_BENCH()
        : folder((std::filesystem::temp_directory_path() / ("hoop_commentary_bench_" + std::to_string(getpid()))).string())
    {
        // The process id in the folder's name keeps two runs at the same time out of each other's
        // files.
        std::filesystem::create_directories(folder);
        // Set before the sound start, which installs Clock, so the start already reads 1000
        // seconds and not zero.
        g_now = 1000 * Time_TicksPerSecond();
        BenchSound_Start(Clock);
        VoiceSystem_Init();
        SpeechCache_Init();
        SpeechCache_RegisterHandler();
        SpeechIndex_RegisterHandler();
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
        SpeechWriter_AddAnnouncer(&w, dram, {}, &files);
        // AddAnnouncer fills the archive and also hands back loose files; these go beside the
        // archive under their own names.
        for (const auto& f : files) Archive_SaveFile(folder + "/" + f.first, f.second);
        Archive_SaveFile(folder + "/announcer.iff", w.WriteStatic());
        // The old folder is kept for the destructor, because the load below names the archive
        // without a path.
        Os_GetCurrentFolder(previous, sizeof previous);
        Os_SetCurrentFolder(folder.c_str());
        // Any result but 1 leaves loaded false: Ready then fails and the destructor skips the
        // unload.
        loaded = Resource_LoadContext(Resource_GetGlobal(), &context, kPackage, u"announcer.iff", 0, nullptr, nullptr,
                                      nullptr, 0, u"commentary bench", __LINE__) == 1;
        Commentary_Create();
        Commentary_StopFrontEnd();
        Commentary_StartGame();
    }
    // A copy would shut the same global systems down a second time.
    COMMENTARY_BENCH(const COMMENTARY_BENCH&) = delete;
    COMMENTARY_BENCH& operator=(const COMMENTARY_BENCH&) = delete;
    ~COMMENTARY_BENCH()
    {
        Commentary_EndGame();
        Commentary_Destroy();
        // Unloaded while the speech handlers are still registered, as they were during the load.
        if (loaded) Resource_UnloadRootContext(Resource_GetGlobal(), kPackage);
        SpeechIndex_UnregisterHandler();
        SpeechCache_UnregisterHandler();
        SpeechCache_Shutdown();
        VoiceSystem_Shutdown();
        AudioStream_Shutdown();
        Snd_Shutdown();
        Snd_SetTickSource(nullptr);
        Snd_SetHostBackend(HOSTSOUND_BACKEND_AUTO);
        // Leaves the temporary folder before it is deleted, so the process's current folder stays
        // valid.
        Os_SetCurrentFolder(previous);
        StandIn_Reset();
        std::filesystem::remove_all(folder);
    }
    bool Ready() const { return loaded && PlayByPlay_IsStarted() && ArenaAnnouncer_GetVoice() != nullptr && DirSpeech_Get()->active; }
    // The device plays a frame and the clock moves on; every half second a line is said on each
    // channel, and a batch is always open on the play-by-play with a line in it.
    void Prepare()
    {
        g_now += Time_TicksPerSecond() / 60;
        // 800 sample frames are a sixtieth of a second at 48 kHz, matching the clock's step.
        HostSound_Render(Snd_GetDevice(), mix.data(), 800);
        // The counter is raised first, so lines are said on calls 30, 60, 90 and so on.
        if (++frame % 30 == 0) {
            PlayByPlay_EndBatch();
            PlayByPlay_SayLine(SPEECHWRITER_LINE_SCORES, 0);
            ArenaAnnouncer_SaySubjectLine(SPEECHWRITER_LINE_BLOCK, 0);
            DirSpeech_SayLine(SPEECHWRITER_LINE_CHATTER);
            // Opened after the lines are said, and left open until the next round 30 calls later.
            PlayByPlay_BeginBatch();
            PlayByPlay_AddPause(0.25f);
        }
        AudioStream_Update();
    }

private:
    std::string folder;
    char previous[1024] = {};
    ZQSTATICCONTEXT context;
    bool loaded = false;
    int32_t frame = 0;
    std::vector<float> mix = std::vector<float>(2 * 800);
};

// Both variants run both updates each frame, so commentary and voices advance alike; the flag
// picks which one goes last, with the timer running.
void CommentaryFrames(benchmark::State& state, bool timeCommentary)
{
    COMMENTARY_BENCH bench;
    if (!bench.Ready()) {
        state.SkipWithError("the commentary set-up did not start");
        return;
    }
    for (auto _ : state) {
        // The timer runs on entry to each iteration, so it is stopped before the rendering, the
        // line requests and the cache pump.
        state.PauseTiming();
        bench.Prepare();
        SpeechCache_Pump();
        if (timeCommentary) {
            Voice_UpdateAll(kFrame);
            state.ResumeTiming();
            Commentary_Update(kFrame);
        } else {
            Commentary_Update(kFrame);
            state.ResumeTiming();
            Voice_UpdateAll(kFrame);
        }
    }
}
BENCHMARK_CAPTURE(CommentaryFrames, CommentaryUpdate, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CommentaryFrames, VoiceUpdateAllAlone, false)->Unit(benchmark::kMicrosecond);

}  // namespace
