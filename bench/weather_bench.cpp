// The rain of an outdoor court on the software device (null window, its default mode): per frame
// the effects driver's update (splash ageing, gusts, the replay records), the outdoor court's sky,
// tint, sun and lamp glows round the sample arena scene, and the rain's draw recorded into the
// frame's command lists: the 850 streaks round the camera and a full pool of 32 splashes, one new
// splash a frame. The frame's recording is timed (not the device's playing of it);
// the share of a 60 fps frame is the time over 16.7 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/code/arena/effects.h"
#include "common/code/arena/outdoorcourt.h"
#include "common/code/arena/stadium.h"
#include "common/code/arena/weather.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "core/lib.h"
#include "gfx/device.h"
#include "gfx/gputhread.h"
#include "tests/support/headless_machine.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/arenafxwriter.h"
#include "tools/game/stadiumwriter.h"
#include "zqresource/context.h"

namespace {

constexpr NAME_HASH kPackage = 0x5A5A0F3Cu;

struct WEATHER_BENCH_ENV {
    WEATHER_BENCH_ENV()
    {
        HeadlessGfx_PrepareMachineChecked();
        Lib_RunInitFunctions(Lib_GetState());
        ok = Gfx_Init() == 1;
        DrawModules_Start();
        // The stand-alone textures of the stadium archive bind as the program's start registers them.
        Texture_RegisterResourceHandler(Resource_GetGlobal());
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
        ArenaFxWriter_AddWeatherTextures(&w);
        ArenaFxWriter_AddOutdoorTextures(&w);
        std::vector<uint8_t> main, graphics;
        Scene_Write(StadiumWriter_ArenaScene(), &main, &graphics);
        w.SetData(w.AddResource(STADIUM_ARENA_SCENE, STADIUM_SCENE_TYPE), 0, main);
        ok = ok && Archive_SaveFile(tmp / "weather.iff", w.WriteStatic());
        const std::string path = tmp / "weather.iff";
        const std::u16string wide(path.begin(), path.end());
        loaded = Resource_LoadContext(Resource_GetGlobal(), &context, kPackage, wide.c_str(), 0, nullptr, nullptr,
                                      nullptr, 0, u"bench", 1);
        ok = ok && loaded == 1;
        outdoor.kind = 3;
        GAME_SETTINGS* s = GameSettings_GetRecord();
        kept = *s;
        s->arena = &outdoor;
        s->weather = 1;
        View_InitPerspective(&view, nullptr);
        const VECTOR4 eye{0.0f, 400.0f, -1600.0f, 1.0f}, target{0.0f, 0.0f, 0.0f, 1.0f};
        View_LookAt(&view, &eye, &target);
        Effects_Init();
        arena = static_cast<MODEL_INSTANCE*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, kPackage, STADIUM_ARENA_SCENE, STADIUM_SCENE_TYPE, nullptr, 0}));
        OutdoorCourt_Init(arena);
        ok = ok && arena != nullptr && OutdoorCourt_GetState()->sky != nullptr && Weather_GetState()->rain == 1 && Weather_GetState()->splashFrameCounts[0] > 0;
        for (int32_t i = 0; i < 8; ++i) Frame();
    }
    ~WEATHER_BENCH_ENV()
    {
        OutdoorCourt_Release();
        Effects_Shutdown();
        *GameSettings_GetRecord() = kept;
        if (loaded) Resource_UnloadRootContext(Resource_GetGlobal(), kPackage);
        Texture_UnregisterResourceHandler();
        DrawModules_Stop();
        Gfx_Shutdown();
        HeadlessGfx_Reset();
    }
    WEATHER_BENCH_ENV(const WEATHER_BENCH_ENV&) = delete;
    WEATHER_BENCH_ENV& operator=(const WEATHER_BENCH_ENV&) = delete;

    // One frame; the seconds its update and draw took to record.
    double Frame()
    {
        Gfx_BeginFrame();
        View_Apply(&view);
        const auto start = std::chrono::steady_clock::now();
        const VECTOR4 step{static_cast<float>(frame % 400) - 200.0f, 0.0f, 100.0f, 1.0f};
        const VECTOR4 run{0.0f, 0.0f, 400.0f, 0.0f};
        Weather_AddFootSplash(&step, &run, frame & 1);
        Effects_Update(1.0f / 60.0f);
        OutdoorCourt_PreDraw(0);
        OutdoorCourt_PostDraw();
        Effects_Draw();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Gfx_EndFrame();
        GpuThread_WaitRequest(&Gfx_GetDevice()->pusher, nullptr);
        ++frame;
        return seconds;
    }

    TEMP_FOLDER tmp;
    ZQSTATICCONTEXT context;
    int32_t loaded = 0;
    ARENA_RECORD outdoor{};
    MODEL_INSTANCE* arena = nullptr;
    GAME_SETTINGS kept{};
    alignas(16) CAMERA_VIEW view;
    int32_t frame = 0;
    bool ok = false;
};

void BM_RainAndSkyFrame(benchmark::State& state)
{
    WEATHER_BENCH_ENV env;
    if (!env.ok) {
        state.SkipWithError("the device, the weather textures or the rain did not start");
        return;
    }
    double total = 0.0;
    int64_t frames = 0, streaks = 0, splashes = 0;
    for (auto _ : state) {
        const double t = env.Frame();
        state.SetIterationTime(t);
        total += t;
        ++frames;
        streaks += Weather_GetState()->streaksDrawn;
        splashes += Weather_GetState()->splashSpritesDrawn;
    }
    if (frames == 0) return;
    state.counters["share_of_16.7ms"] = total / static_cast<double>(frames) / (1.0 / 60.0);
    state.counters["streaks"] = static_cast<double>(streaks) / static_cast<double>(frames);
    state.counters["splash_sprites"] = static_cast<double>(splashes) / static_cast<double>(frames);
}

BENCHMARK(BM_RainAndSkyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
