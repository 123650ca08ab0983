// The game modes' per-frame services on the headless game in live play, ten computer players: the
// side boosts' clock, the hot-zone pulse and the coach's quick check of both teams, then his full
// line-up check of both teams, each against one gameplay frame of the same game, as a share of
// the 60 Hz frame budget.
#include <benchmark/benchmark.h>

#include "basketball/code/ai/subscoach.h"
#include "basketball/code/ai/teamai.h"
#include "bench/bench_game.h"
#include "basketball/code/ai/pressdefence.h"
#include "basketball/code/ai/teamboost.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

void Budget(benchmark::State& state)
{
    state.counters["frame_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GameplayFrameLive(benchmark::State& state)
{
    BENCH_GAME b(state, true);
    if (!b.Started()) return;
    for (auto _ : state) {
        b.Game().Step(1.0f / 60.0f);
        StandIn_ClearLog();
    }
    Budget(state);
}
BENCHMARK(BM_GameplayFrameLive)->Unit(benchmark::kMicrosecond);

void BM_PerFrameServices(benchmark::State& state)
{
    BENCH_GAME b(state, true);
    if (!b.Started()) return;
    int32_t asked = 0;
    for (auto _ : state) {
        TeamBoost_Update(1.0f / 60.0f);
        HotZone_UpdatePulse();
        asked += Subs_ShouldCheckNow(TeamAI_GetHomeRecord());
        asked += Subs_ShouldCheckNow(TeamAI_GetAwayRecord());
        StandIn_ClearLog();
    }
    benchmark::DoNotOptimize(asked);
    Budget(state);
}
BENCHMARK(BM_PerFrameServices)->Unit(benchmark::kMicrosecond);

void BM_FullLineUpCheck(benchmark::State& state)
{
    BENCH_GAME b(state, true);
    if (!b.Started()) return;
    for (auto _ : state) {
        Subs_RunForTeam(TeamAI_GetHomeRecord(), 3);
        Subs_RunForTeam(TeamAI_GetAwayRecord(), 3);
        StandIn_ClearLog();
    }
    Budget(state);
}
BENCHMARK(BM_FullLineUpCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
