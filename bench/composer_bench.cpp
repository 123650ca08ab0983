// A created player's textures: one frame of the build queue composing his head (the face base
// with beard, moustache and goatee), his hair and his chest (the base with six tattoos) from the
// part archives into the placeholder's targets, against a plain copy of the three targets' texels
// in the same run. The frame is to stay within 1 ms besides his face, made once from his
// coefficients while he loads (measured alone by the face texture benchmark).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_handlers.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/loading.h"
#include "common/code/standins/standin.h"
#include "gfx/texture.h"
#include "host/os/files.h"
#include "basketball/code/createqueue.h"
#include "basketball/code/playertextures.h"
#include "tools/archive/archive.h"
#include "tools/game/createpartswriter.h"

namespace {

// A created player with every part that overlays: facial hair of all three kinds and a tattoo
// in each of the six places.
PLAYER_RECORD CreatedLook()
{
    PLAYER_RECORD r{};
    r.word120 = 2u | 4u | 3u << 3 | 2u << 7 | 1u << 10 | 3u << 13;  // hair colour, created, tone, facial hair
    r.word112 = 7u;                                                 // hair style
    r.word132 = 1u << 14 | 2u << 18 | 3u << 25;
    r.word136 = 4u | 5u << 4 | 6u << 8;
    return r;
}

class COMPOSER_BENCH_ENV {
public:
    COMPOSER_BENCH_ENV()
    {
        folder = (std::filesystem::temp_directory_path() / ("hoop_composer_bench_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(folder);
        for (const auto& [name, bytes] : CreatePartsWriter_Archives()) Archive_SaveFile(folder + "/" + name, bytes);
        ready = BenchGameEngine_Start();
        Texture_InitModule();
        Texture_RegisterResourceHandler(Resource_GetGlobal());
        Os_GetCurrentFolder(previousFolder, sizeof previousFolder);
        Os_SetCurrentFolder(folder.c_str());
        PlayerLoader_EnableLoading();  // the part archives
        look = CreatedLook();
        Composer_Init(&composer, &look, 0);  // and the placeholder's targets
        CreateQueue_Flush();
        Loading_WaitIdle(Loading_GetManager());
        PlayerLoader_StartTextureQueue();
        TextureQueue_Process();  // the first cycle resolves the targets
        for (int32_t part = 0; part < 3; ++part) ready = ready && Composer_GetDisplayTexture(&composer, part) != nullptr;
    }
    COMPOSER_BENCH_ENV(const COMPOSER_BENCH_ENV&) = delete;
    COMPOSER_BENCH_ENV& operator=(const COMPOSER_BENCH_ENV&) = delete;
    ~COMPOSER_BENCH_ENV()
    {
        Composer_Unload(&composer);
        PlayerLoader_DisableLoading();
        Loading_WaitIdle(Loading_GetManager());
        Os_SetCurrentFolder(previousFolder);
        Texture_UnregisterResourceHandler();
        BenchGameHandlers_Unregister();
        Texture_ShutdownModule();
        BenchGameEngine_Stop();
        StandIn_Reset();
        std::filesystem::remove_all(folder);
    }
    bool ready = false;
    PLAYER_RECORD look{};
    COMPOSER composer{};

private:
    std::string folder;
    char previousFolder[1024] = {};
};

void BM_ComposerFrameOfACreatedPlayer(benchmark::State& state)
{
    COMPOSER_BENCH_ENV env;
    if (!env.ready) {
        state.SkipWithError("the part archives or the placeholder did not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Composer_Refresh(&env.composer, nullptr, &env.look);  // every part planned again
        state.ResumeTiming();
        TextureQueue_Process();
        state.PauseTiming();
        if (TextureQueue_GetQueuedCount() != 0) {
            state.ResumeTiming();
            state.SkipWithError("the frame left jobs queued");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ComposerFrameOfACreatedPlayer)->Unit(benchmark::kMicrosecond);

// The floor: the three targets' texels copied whole from a buffer of their size.
void BM_ComposerPlainCopyOfThreeParts(benchmark::State& state)
{
    COMPOSER_BENCH_ENV env;
    if (!env.ready) {
        state.SkipWithError("the part archives or the placeholder did not load");
        return;
    }
    TEXTURE_RECORD* targets[3];
    std::vector<std::vector<uint8_t>> sources;
    for (int32_t part = 0; part < 3; ++part) {
        targets[part] = Composer_GetDisplayTexture(&env.composer, part);
        sources.emplace_back(static_cast<size_t>(targets[part]->width) * targets[part]->height * 4u, uint8_t(part + 1));
    }
    for (auto _ : state) {
        for (int32_t part = 0; part < 3; ++part) std::memcpy(targets[part]->pixels, sources[part].data(), sources[part].size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposerPlainCopyOfThreeParts)->Unit(benchmark::kMicrosecond);

}  // namespace
