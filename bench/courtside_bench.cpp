// One frame of the court-side cast in a started headless game: every actor that is not a team
// player (the cameramen, cheerleaders, coaches, mascot, mop boys and referees) through its kind
// callback, idle and move, with the stand-ins doing nothing. The budget is 0.05 ms; "budget"
// reports the frame's time as a share of it (below 1 keeps within it).
#include <benchmark/benchmark.h>

#include <chrono>

#include "basketball/code/ai/moveframe.h"
#include "bench/bench_game.h"

namespace {

constexpr double kBudgetSeconds = 0.05e-3;

void BM_CourtsideCastFrame(benchmark::State& state)
{
    BENCH_GAME game(state);
    if (!game.Started()) return;
    Game_GetState()->phase = PHASE_LIVE;
    int32_t cast = 0, cameramen = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (!Actor_IsNotTeamPlayer(a) || a->moveState == nullptr) continue;
        ++cast;
        if (a->kind == ACTOR_KIND_CAMERAMAN) ++cameramen;
    }
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        Mvs_UpdateActors();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        StandIn_ClearLog();
        state.ResumeTiming();
    }
    state.counters["cast"] = cast;
    state.counters["cameramen"] = cameramen;
    state.counters["budget"] = seconds / static_cast<double>(state.iterations()) / kBudgetSeconds;
}

}  // namespace

BENCHMARK(BM_CourtsideCastFrame)->Unit(benchmark::kMicrosecond);
