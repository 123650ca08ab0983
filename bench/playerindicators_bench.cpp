// The player indicators of ten players in one gameplay frame with no device behind the draws (the
// null device): a name plate, a controller ring and an arrow each, the half of them off screen
// drawing the border pointer instead, and one distance-marker line, over the game data's
// indicator models. "frame_share" is the frame's time as a share of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "gfx/view.h"
#include "basketball/code/playerindicators.h"
#include "tests/support/engine_resources.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/markerwriter.h"
#include "zqresource/context.h"

namespace {

constexpr double kFrameSeconds = 16.7e-3;
constexpr NAME_HASH kPackage = 0x5A5A0B17u;

// The model module (the models' effects bind through the material module), the views and the
// indicators' archive, started for one run and taken down on every way out of it, a skip included:
// a module left started keeps its device callbacks registered into the next benchmark's device.
struct INDICATOR_MODULES {
    INDICATOR_MODULES()
    {
        Model_StartModule();
        View_Init();
        View_GetCurrent(&saved);
    }
    ~INDICATOR_MODULES()
    {
        PlayerIndicators_Reset();
        View_Apply(&saved);
        View_ModuleShutdown();
        Resource_UnloadRootContext(Resource_GetGlobal(), kPackage);
        Model_StopModule();
        GameSettingsTest_BlankGame();
    }
    alignas(16) CAMERA_VIEW saved;
    TEMP_FOLDER tmp;
    ZQSTATICCONTEXT context;
};

void BM_PlayerIndicatorsFrame(benchmark::State& state)
{
    TestSupport_StartEngineResources();
    INDICATOR_MODULES modules;
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    MarkerWriter_AddIndicators(&w, dram);
    const std::string path = modules.tmp / "indicators.iff";
    if (!Archive_SaveFile(path, w.WriteStatic())) {
        state.SkipWithError("the indicators archive");
        return;
    }
    const std::u16string wide(path.begin(), path.end());
    if (Resource_LoadContext(Resource_GetGlobal(), &modules.context, kPackage, wide.c_str(), 0, nullptr, nullptr, nullptr, 0, u"b", 1) != 1) {
        state.SkipWithError("the indicators load");
        return;
    }
    GameSettingsTest_BlankGame();
    alignas(16) CAMERA_VIEW view;
    View_InitPerspective(&view, nullptr);
    const float volume[8] = {-320.0f, 240.0f, -32.0f, 0.0f, 320.0f, -240.0f, -100000.0f, 0.0f};
    View_SetVolume(&view, volume);
    const float viewport[8] = {0.0f, 0.0f, 0.0f, 0.0f, 640.0f, 480.0f, 1.0f, 0.0f};
    View_SetViewport(&view, viewport);
    const VECTOR4 eye{0.0f, 600.0f, -2200.0f, 1.0f}, at{0.0f, 0.0f, 0.0f, 1.0f};
    View_LookAt(&view, &eye, &at);
    View_Apply(&view);
    PlayerIndicators_Init();
    if (PlayerIndicators_Get()->models[INDICATOR_MODEL_BASE_RING] == nullptr) {
        state.SkipWithError("the indicator models");
        return;
    }
    char16_t name[] = u"Player";
    PLAYER_RECORD players[10]{};
    VECTOR4 feet[10], heads[10];
    for (int32_t i = 0; i < 10; ++i) {
        players[i].lastName = name;
        // Every other player far off to the side: his arrow becomes the border pointer.
        const float x = (i % 2 == 0 ? -600.0f + 120.0f * static_cast<float>(i) : 9000.0f), z = -300.0f + 60.0f * static_cast<float>(i % 4);
        feet[i] = VECTOR4{x, 0.0f, z, 1.0f};
        heads[i] = VECTOR4{x, 230.0f, z, 1.0f};
    }
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int32_t i = 0; i < 10; ++i) {
            PlayerIndicators_DrawNamePlate(&heads[i], &players[i], i % 4, i < 4 ? 1 : 0, 0.8f);
            PlayerIndicators_DrawControllerRing(&feet[i], i % 4);
            PlayerIndicators_DrawPlayerArrow(&feet[i], i % 4, -1);
        }
        PlayerIndicators_DrawDistanceMarkers(&feet[0], &feet[2]);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const PLAYER_INDICATORS* s = PlayerIndicators_Get();
    state.counters["rings"] = static_cast<double>(s->ringsDrawn) / static_cast<double>(state.iterations());
    state.counters["pointers"] = static_cast<double>(s->pointersDrawn) / static_cast<double>(state.iterations());
    state.counters["frame_share"] = seconds / static_cast<double>(state.iterations()) / kFrameSeconds;
}

}  // namespace

BENCHMARK(BM_PlayerIndicatorsFrame)->Unit(benchmark::kMicrosecond);
