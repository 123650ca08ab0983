// The broadcast camera manager's per-frame update in a headless game of live play, for a tracking
// camera (8), the player camera (32) and the team-fit camera (33), against one plain camera slot
// update measured in the same run (BM_CameraSlotUpdate). The manager updates both camera users;
// "frame_share" is the call's share of a 60 fps frame.
#include <benchmark/benchmark.h>

#include "basketball/code/broadcastcameras.h"
#include "bench/bench_game.h"
#include "common/code/camera/camera.h"
#include "hpl/code/game/game.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_BroadcastCamerasUpdate(benchmark::State& state)
{
    BENCH_GAME game(state, true);
    if (!game.Started()) return;
    const int32_t number = static_cast<int32_t>(state.range(0));
    BroadcastCameras_Reset();
    BroadcastCameras_SetPick(0, BROADCAST_USER_PICK_COMPUTER, number);
    BroadcastCameras_Start();
    game.Game().Run(30);
    // The manager films a loaded or paused game; the headless game is run paused.
    Game_PauseOnce();
    for (int32_t i = 0; i < 30; ++i) BroadcastCameras_Update(kFrame);
    if (BroadcastCameras_GetCurrentNumber(0) != number) state.SkipWithError("the pick is not the current camera");
    for (auto _ : state) {
        BroadcastCameras_Update(kFrame);
        benchmark::DoNotOptimize(BroadcastCameras_GetDescriptor(number)->output[0]);
    }
    Game_UnpauseOnce();
    state.counters["frame_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    BroadcastCameras_Stop();
    BroadcastCameras_Reset();
}
BENCHMARK(BM_BroadcastCamerasUpdate)->Arg(8)->Arg(32)->Arg(33)->Unit(benchmark::kMicrosecond);

}  // namespace
