// One gameplay frame of a regular game (the pools' 60 actors, one ball) from the tip-off that the
// headless game waits in: the frame's order, clamps, hidden-player walks, head tracking and model
// clocks with every built system's update. And the figure each issue reports: live play of the
// headless game for 600 frames, ten computer players, every built system running, as time a
// frame and as a share of the 58 us a frame that plays a 48-minute game headless in 10 s.
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"

namespace {

constexpr double kFrameBudgetSeconds = 58e-6;
constexpr int32_t kLiveFrames = 600;

void BM_GameplayFrame(benchmark::State& state)
{
    BENCH_GAME b(state);
    if (!b.Started()) return;
    for (auto _ : state) {
        b.Game().Step(1.0f / 60.0f);
        StandIn_ClearLog();
    }
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

// An iteration is 600 frames of live play from a fresh start (the start is not timed).
void BM_HeadlessGameLivePlay(benchmark::State& state)
{
    HEADLESS_GAME game;
    for (auto _ : state) {
        state.PauseTiming();
        const bool started = game.StartLive();
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the headless game did not start");
            break;
        }
        for (int32_t f = 0; f < kLiveFrames; ++f) {
            game.Step(1.0f / 60.0f);
            StandIn_ClearLog();
        }
    }
    game.Stop();
    StandIn_Reset();
    StandInGameSettings_Reset();
    const double frames = static_cast<double>(state.iterations()) * kLiveFrames;
    state.counters["us_per_frame"] = benchmark::Counter(frames / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["budget"] =
        benchmark::Counter(frames * kFrameBudgetSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeadlessGameLivePlay)->Unit(benchmark::kMillisecond);

}  // namespace
