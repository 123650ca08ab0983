// Team play in one gameplay frame of live play with ten computer players: the team-play frame
// (both teams' states, the defence and loose-ball steps, the late-game strategy) and the
// intentions' update with their pools kept busy, then the whole gameplay frame they run in.
// Compare with BM_GameplayFrame (the tip-off frame) of the same run; "share60Hz" is the part of
// a 60 Hz frame's 16.7 ms the work of one frame takes.
#include <benchmark/benchmark.h>

#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/gametimer.h"
#include "bench/bench_game.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

void Share(benchmark::State& state)
{
    state.counters["share60Hz"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameSeconds,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The team-play hook and the intentions' update of one frame; a made basket's intention for
// every player is posted again each frame, so the update walks full tables.
void BM_TeamPlayFrame(benchmark::State& state)
{
    BENCH_GAME b(state, true);
    if (!b.Started()) return;
    b.Game().Run(30);
    for (auto _ : state) {
        Intent_PostBasketMade();
        TeamPlay_Update();
        Intent_UpdateAll();
        TimerRoot_Get()->time += 1.0f / 60.0f;
        StandIn_ClearLog();
    }
    Share(state);
}
BENCHMARK(BM_TeamPlayFrame)->Unit(benchmark::kMicrosecond);

// The whole gameplay frame of live play with team play in it.
void BM_LiveGameplayFrame(benchmark::State& state)
{
    BENCH_GAME b(state, true);
    if (!b.Started()) return;
    for (auto _ : state) {
        b.Game().Step(1.0f / 60.0f);
        StandIn_ClearLog();
    }
    Share(state);
}
BENCHMARK(BM_LiveGameplayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
