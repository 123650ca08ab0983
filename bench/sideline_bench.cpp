// A stoppage frame of the side line: the behaviour step of every side-line actor of a regular game
// (the two head coaches, the six baseline actors, the twenty centre-court actors and the mascot)
// during a timeout, when the groups gather and the mascot performs. Reported in µs and as a share
// of the headless game's frame budget (a 48-minute game in 10 s: about 58 µs a simulation frame).
#include <benchmark/benchmark.h>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/sideline.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "bench/bench_game.h"

namespace {

constexpr double kFrameBudgetUs = 10.0e6 / (48.0 * 60.0 * 60.0);  // 10 s for 48 minutes at 60 frames a second

void BM_SidelineStoppageFrame(benchmark::State& state)
{
    BENCH_GAME game(state);
    if (!game.Started()) return;
    Game_SetPhase(PHASE_TIMEOUT);
    Bhv_CentreGroupRespondAll(3);
    int32_t actors = 0;
    for (auto _ : state) {
        actors = 0;
        TimerRoot_Advance(1.0f / 60.0f);
        for (COURT_ACTOR* list : {Actor_GetHeadCoachList(), Actor_GetCheerleaderList(), Actor_GetCameramanList(), Actor_GetMascotList()})
            for (COURT_ACTOR* a = list; a != nullptr; a = Actor_NextInKindList(a), ++actors) Bhv_UpdateActor(a);
        StandIn_ClearLog();
    }
    state.counters["actors"] = actors;
    state.counters["us"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1.0e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["budget_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1.0e-6 * kFrameBudgetUs, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SidelineStoppageFrame);

}  // namespace
