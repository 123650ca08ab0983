// One dunk contest frame in the dunk window (the contestants' states, the computer dunker's run-up
// and dunk with the contact tests, the announcer, the spectators and the props) through the
// headless game, and its share of a 60 Hz frame; BM_GameplayFrame is the ordinary game's frame to
// set it against.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_game.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "hpl/code/gamemodes/specialactors.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kSixtyHz = 1.0 / 60.0;

void OpenWindow()
{
    DunkContest_SetState(7);
    DunkContest_SetState(DUNK_STATE_WINDOW);
}

void BM_DunkContestFrame(benchmark::State& state)
{
    HEADLESS_GAME_OPTIONS o;
    o.gameType = 7;
    o.subType = 4;
    o.seed = 5;
    BENCH_GAME game(state, o);
    if (!game.Started()) return;
    OpenWindow();
    for (auto _ : state) {
        game.Game().Step(kFrame);
        DunkContest_Update(kFrame);
        StandIn_ClearLog();
        if (DunkContest_GetState() != DUNK_STATE_WINDOW) {
            state.PauseTiming();
            OpenWindow();
            state.ResumeTiming();
        }
    }
    state.counters["spectators"] = Spectators_GetPoolCount();
    // elapsed / (iterations x 16.7 ms): the frame's share of a 60 Hz frame.
    state.counters["share_of_60hz"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSixtyHz, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DunkContestFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
