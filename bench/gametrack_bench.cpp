// One game-track step over a full game's event log: the play-by-play rebuilt from the whole log
// (as the screen does after every advancing step) against appending only the step's new events.
// The budget is one 16.7 ms frame; "budget" reports the step's share of it.
#include <benchmark/benchmark.h>

#include "hpl/code/gamemodes/sim.h"
#include "hpl/code/menus/gametrackmenu.h"
#include "tests/support/sim_league.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

struct FULL_GAME {
    SIM_LEAGUE league;
    SCHEDULE_GAME game{};
    FULL_GAME()
    {
        league.Load();
        game = league.Game();
        Sim_SetUpInteractive(&game, nullptr);
        GameTrack_Enter(nullptr);
        while (Sim_Step(nullptr) != 0) {
        }
    }
    FULL_GAME(const FULL_GAME&) = delete;
    FULL_GAME& operator=(const FULL_GAME&) = delete;
    ~FULL_GAME()
    {
        GameTrack_GetState()->active = 0;
        league.Unload();
    }
};

void ReportBudget(benchmark::State& state)
{
    state.counters["budget"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameSeconds,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GameTrackRebuild(benchmark::State& state)
{
    FULL_GAME g;
    for (auto _ : state) benchmark::DoNotOptimize(GameTrack_BuildPlayByPlay());
    ReportBudget(state);
}
BENCHMARK(BM_GameTrackRebuild);

void BM_GameTrackAppend(benchmark::State& state)
{
    FULL_GAME g;
    // The log's last event is the step's new one: the lines before it are built once.
    SIM_CONTEXT* c = Sim_GetContext();
    const int32_t full = c->logIndex;
    const int32_t events = full > 0 ? full - 1 : 0;
    c->logIndex = events;
    const int32_t before = GameTrack_BuildPlayByPlay();
    c->logIndex = full;
    for (auto _ : state) {
        GameTrack_GetState()->lineCount = before;
        benchmark::DoNotOptimize(GameTrack_AppendPlayByPlay(events));
    }
    ReportBudget(state);
}
BENCHMARK(BM_GameTrackAppend);

}  // namespace
