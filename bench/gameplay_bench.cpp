// One gameplay frame of a regular game (the pools' 60 actors, one ball) over stand-ins that do
// nothing: the fixed cost of the frame's order, clamps, hidden-player walks, head tracking and
// model clocks, the baseline that the subsystems' own updates add to. It should stay well under
// 0.1 ms, a small part of a 60 fps frame.
#include <benchmark/benchmark.h>

#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"

namespace {

void BM_GameplayFrame(benchmark::State& state)
{
    static HEADLESS_GAME game;
    static const bool started = game.Start();
    if (!started) {
        state.SkipWithError("the headless game did not start");
        return;
    }
    for (auto _ : state) {
        game.Step(1.0f / 60.0f);
        StandIn_ClearLog();
    }
}
BENCHMARK(BM_GameplayFrame);

}  // namespace
