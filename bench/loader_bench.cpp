// The game loader's frame while an exhibition game loads (the loader's update and the read
// queue's pump, timed without the engine update between frames), and the preload of a 32 MiB
// archive in 5 MiB reads on the worker against one plain read of the same file (warm file cache).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/bench_handlers.h"
#include "common/code/menus/layout.h"
#include "basketball/code/ai/volume.h"
#include "common/code/arena/crowdanim.h"
#include "common/code/arena/fxtweakables.h"
#include "common/code/content/capsule.h"
#include "common/code/content/crowd.h"
#include "common/code/arena/uniformart.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/cloth.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/shell/loading.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/lib.h"
#include "file/file.h"
#include "gfx/cmdlist_device.h"
#include "gfx/cmdplay.h"
#include "gfx/device.h"
#include "gfx/devobj.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "host/gfx/gfx.h"
#include "host/os/files.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/loader/loader.h"
#include "hpl/code/loader/memoryfiledevice.h"
#include "hpl/code/loader/readqueue.h"
#include "tests/support/headless_machine.h"
#include "zqresource/asyncthread.h"
#include "tests/support/headless_game.h"
#include "tools/archive/archive.h"
#include "tools/game/gamefolderwriter.h"
#include "tools/roster/rosterwriter.h"
#include "zqresource/resource.h"

namespace {

constexpr size_t kArchiveBytes = 32u << 20;
constexpr int32_t kTeamSize = 13;

// The engine headless, the shell's loading manager, a two-team roster and the game loader built,
// in a folder of its own that holds the game's archives (every item of an exhibition game loads)
// and the archive the preload reads. Gone, it leaves the engine stopped and the folder as it was.
class LOADER_BENCH_ENV {
public:
    LOADER_BENCH_ENV()
    {
        folder = (std::filesystem::temp_directory_path() / ("hoop_loader_bench_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(folder);
        for (const std::vector<GAMEFOLDER_FILE>& files :
             {GameFolder_GameArchives(0), GameFolder_PlainArchives(HEADLESS_GAME::DressedRosterFiles(kTeamSize))})
            for (const GAMEFOLDER_FILE& f : files) Archive_SaveFile(folder + "/" + f.name, f.bytes);
        std::string bytes(kArchiveBytes, '\0');
        uint32_t x = 1;
        for (char& c : bytes) {
            x = x * 1664525u + 1013904223u;
            c = static_cast<char>(x >> 24);
        }
        std::ofstream(folder + "/preload.iff", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

        ready = BenchGameEngine_Start();
        Os_GetCurrentFolder(previousFolder, sizeof previousFolder);
        Os_SetCurrentFolder(folder.c_str());
        InputSync_Init();
        Roster_Init();
        std::vector<uint8_t> block = RosterWriter_WriteSnapshot(HEADLESS_GAME::WriteDressedRoster(kTeamSize));
        ready = Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1) && ready;
        GameSettings_SetHomeTeam(Roster_GetTeam(0));
        GameSettings_SetAwayTeam(Roster_GetTeam(1));
        GameSettings_GetRecord()->playersPerSide = 5;
        GameSettings_GetRecord()->arena = Roster_GetRecord60(0);
        GameLoader_Build();
        ReadQueue_Init();
        MemoryFileDevice_Install();
    }
    LOADER_BENCH_ENV(const LOADER_BENCH_ENV&) = delete;
    LOADER_BENCH_ENV& operator=(const LOADER_BENCH_ENV&) = delete;
    ~LOADER_BENCH_ENV()
    {
        GameData_Release();
        for (int32_t i = 0; i < 1000 && Loader_Update(GameLoader_GetItemTable()) != 0; ++i) Lib_Update();
        GameLoader_ReleaseItems();
        Loading_WaitIdle(Loading_GetManager());
        ReadQueue_Clear();
        MemoryFileDevice_Uninstall();
        BenchGameHandlers_Unregister();
        Roster_Shutdown();
        InputSync_Shutdown();
        GameSettingsTest_BlankGame();
        Os_SetCurrentFolder(previousFolder);
        BenchGameEngine_Stop();
        StandIn_Reset();
        std::filesystem::remove_all(folder);
    }
    bool ready = false;

private:
    std::string folder;
    char previousFolder[1024] = {};
};

void BM_LoadingFrame(benchmark::State& state)
{
    LOADER_BENCH_ENV env;
    if (!env.ready) {
        state.SkipWithError("the engine did not start");
        return;
    }
    GameData_Prepare(nullptr);
    int64_t frames = 0, loads = 0;
    for (auto _ : state) {
        const int32_t done = Loader_Update(GameLoader_GetItemTable());
        ReadQueue_Pump();
        ++frames;
        state.PauseTiming();
        Lib_Update();
        if (done == 0) {
            state.SkipWithError("an item of the game failed to load");
            break;
        }
        if (done == 1) {
            ++loads;
            GameData_Release();
            GameData_Prepare(nullptr);
        }
        state.ResumeTiming();
    }
    state.counters["loads"] = static_cast<double>(loads);
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_LoadingFrame)->Unit(benchmark::kMicrosecond);

void BM_PreloadArchiveInChunks(benchmark::State& state)
{
    LOADER_BENCH_ENV env;
    for (auto _ : state) {
        // The buffer comes from the game heap before the loading starts: its allocation is not
        // part of the read (argument 1 times it too).
        if (state.range(0) == 0) state.PauseTiming();
        PRELOAD_FILE file;
        PreloadFile_NoteSize(&file, u"preload.iff");
        PreloadFile_Allocate(&file);
        PreloadFile_SetWanted(&file, u"preload.iff");
        if (state.range(0) == 0) state.ResumeTiming();
        // The reads' completions are taken as the engine's frame takes them, without the rest of
        // a frame between the chunks.
        for (int32_t i = 0; i < 100000000 && PreloadFile_GetStatus(&file) == 2; ++i) {
            PreloadFile_StartRead(&file);
            ReadQueue_Pump();
            AsyncThread_CompleteFinished(AsyncThread_Get());
        }
        if (PreloadFile_GetStatus(&file) != 1) {
            state.SkipWithError("the preload did not finish");
            PreloadFile_Release(&file);
            break;
        }
        if (state.range(0) == 0) state.PauseTiming();
        PreloadFile_Release(&file);
        if (state.range(0) == 0) state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kArchiveBytes));
}
BENCHMARK(BM_PreloadArchiveInChunks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One read of the whole file through the file system into a buffer new to it (as the preload's
// buffer is: its pages are touched for the first time by the read), or into the same buffer
// every time (argument 1).
void BM_PlainReadOfTheArchive(benchmark::State& state)
{
    LOADER_BENCH_ENV env;
    std::vector<uint8_t> warm(state.range(0) != 0 ? kArchiveBytes : 0);
    for (auto _ : state) {
        uint8_t* fresh = state.range(0) != 0 ? nullptr : new uint8_t[kArchiveBytes];
        uint8_t* buffer = fresh != nullptr ? fresh : warm.data();
        ZQFILEHANDLE handle;
        FileHandle_Init(&handle);
        if (!File_OpenForRead(&handle, u"preload.iff")) {
            state.SkipWithError("open failed");
            delete[] fresh;
            break;
        }
        FileHandle_Read(&handle, buffer, 0, static_cast<uint32_t>(kArchiveBytes));
        FileHandle_Close(&handle);
        benchmark::DoNotOptimize(buffer);
        delete[] fresh;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kArchiveBytes));
}
BENCHMARK(BM_PlainReadOfTheArchive)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
