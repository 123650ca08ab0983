// The stadium's share of a game frame on the software device (null window, its default mode): the
// sample arena's five scenes loaded, and per frame the stadium's update, its reflection-view draw
// and its main-view draw recorded, then the frame played and presented, against the same frame
// with nothing drawn. Reported per frame; the share of a 60 fps frame is the time over 16.7 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "common/code/arena/stadium.h"
#include "core/lib.h"
#include "gfx/device.h"
#include "gfx/gputhread.h"
#include "gfx/model.h"
#include "gfx/view.h"
#include "hpl/code/game/game.h"
#include "tests/support/headless_machine.h"
#include "tools/game/stadiumwriter.h"
#include "tools/scene/scene.h"

namespace {

struct STADIUM_BENCH_ENV {
    STADIUM_BENCH_ENV()
    {
        HeadlessGfx_PrepareMachineChecked();
        Lib_RunInitFunctions(Lib_GetState());
        ok = Gfx_Init() == 1;
        DrawModules_Start();
        for (int32_t i = 0; i < 8; ++i) Frame(false);
        STADIUM_SCENES scenes{Bind(StadiumWriter_ArenaScene()),
                              Bind(StadiumWriter_CourtSideScene(StadiumWriter_SampleLocators())),
                              Bind(StadiumWriter_FlightScene(3)), Bind(StadiumWriter_CameraTargetScene(4)),
                              Bind(StadiumWriter_CameraPositionScene())};
        Stadium_LoadScenes(&scenes);
        // The broadcast view from the side of the court.
        View_InitPerspective(&view, nullptr);
        const VECTOR4 eye{-1200.0f, 600.0f, 0.0f, 1.0f}, target{0.0f, 100.0f, 0.0f, 1.0f};
        View_LookAt(&view, &eye, &target);
    }
    ~STADIUM_BENCH_ENV()
    {
        Stadium_Unload();
        Frame(false);
        for (MODEL_INSTANCE* m : models) Model_Unbind(m, nullptr);
        DrawModules_Stop();
        Gfx_Shutdown();
        HeadlessGfx_Reset();
    }
    STADIUM_BENCH_ENV(const STADIUM_BENCH_ENV&) = delete;
    STADIUM_BENCH_ENV& operator=(const STADIUM_BENCH_ENV&) = delete;

    MODEL_INSTANCE* Bind(const SCENE_DESC& desc)
    {
        std::vector<uint8_t> main, graphics;
        Scene_Write(desc, &main, &graphics);
        storage.emplace_back(new uint8_t[main.size() + 16]());
        uint8_t* at = storage.back().get() + (16 - reinterpret_cast<uintptr_t>(storage.back().get()) % 16) % 16;
        std::memcpy(at, main.data(), main.size());
        auto* m = reinterpret_cast<MODEL_INSTANCE*>(at);
        if (!Model_BindChecked(m, static_cast<uint32_t>(main.size()), nullptr, 0)) {
            ok = false;
            return nullptr;
        }
        models.push_back(m);
        return m;
    }

    // One whole frame, the stadium's passes in it or not; the seconds of the recording and of the
    // whole frame.
    void Frame(bool stadium, double* recording = nullptr, double* whole = nullptr)
    {
        const auto start = std::chrono::steady_clock::now();
        Gfx_BeginFrame();
        Gfx_Clear(0xFF000000u, 0, 1.0f);
        if (stadium) {
            View_Apply(&view);
            Stadium_Update(1.0f / 60.0f);
            Game_SetBusy(1);
            Stadium_DrawModule();
            Game_SetBusy(0);
            Stadium_DrawModule();
        }
        const auto recorded = std::chrono::steady_clock::now();
        Gfx_EndFrame();
        GpuThread_WaitRequest(&Gfx_GetDevice()->pusher, nullptr);
        const auto end = std::chrono::steady_clock::now();
        if (recording != nullptr) *recording = std::chrono::duration<double>(recorded - start).count();
        if (whole != nullptr) *whole = std::chrono::duration<double>(end - start).count();
    }

    std::vector<std::unique_ptr<uint8_t[]>> storage;
    std::vector<MODEL_INSTANCE*> models;
    CAMERA_VIEW view;
    bool ok = false;
};

void Run(benchmark::State& state, bool stadium)
{
    STADIUM_BENCH_ENV env;
    if (!env.ok) {
        state.SkipWithError("the device or the stadium's scenes did not start");
        return;
    }
    double recordingTotal = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        double recording = 0.0, whole = 0.0;
        env.Frame(stadium, &recording, &whole);
        state.SetIterationTime(whole);
        recordingTotal += recording;
        ++frames;
    }
    state.counters["record_ms"] = frames > 0 ? 1000.0 * recordingTotal / static_cast<double>(frames) : 0.0;
}

void BM_StadiumFrame(benchmark::State& state) { Run(state, true); }
void BM_StadiumEmptyFrame(benchmark::State& state) { Run(state, false); }

BENCHMARK(BM_StadiumFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_StadiumEmptyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
