// Computer-versus-computer play with the coach's substitutions and the timeout logic running, in
// the same run as the plain gameplay skeleton waiting at the tip-off: each as time a frame and as
// the wall time of a 48-minute game at 60 frames a second, against the 10 s a game may take.
#include <benchmark/benchmark.h>

#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "bench/bench_game.h"

namespace {

constexpr int32_t kFrames = 3000;  // 50 s: live play, its whistle and the dead ball after it
constexpr double kGameFrames = 48.0 * 60.0 * 60.0;
constexpr double kGameBudgetSeconds = 10.0;

void Report(benchmark::State& state)
{
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["us_per_frame"] = benchmark::Counter(frames / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["s_per_game"] = benchmark::Counter(frames / kGameFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["budget"] =
        benchmark::Counter(frames / kGameFrames * kGameBudgetSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <bool Live> void RunGame(benchmark::State& state)
{
    HEADLESS_GAME game;
    for (auto _ : state) {
        state.PauseTiming();
        const bool started = Live ? game.StartLive() : game.Start();
        if (started && Live) {
            // Two tired players, so that the first dead ball brings the coach's changes.
            for (int32_t id : {2, 4}) GamePlayer_SetEnergy(Actor_GetGamePlayer(TeamAI_FindPlayerById(TeamAI_GetAwayRecord(), id)), 0.5f);
        }
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the headless game did not start");
            break;
        }
        for (int32_t f = 0; f < kFrames; ++f) {
            game.Step(1.0f / 60.0f);
            StandIn_ClearLog();
        }
    }
    game.Stop();
    StandIn_Reset();
    GameSettingsTest_BlankGame();
    Report(state);
}

void BM_ComputerGameWithSubstitutions(benchmark::State& state) { RunGame<true>(state); }
void BM_GameplaySkeletonGame(benchmark::State& state) { RunGame<false>(state); }
BENCHMARK(BM_ComputerGameWithSubstitutions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameplaySkeletonGame)->Unit(benchmark::kMillisecond);

}  // namespace
