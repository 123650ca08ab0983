// A franchise-length season of 1,230 games advanced by the day loop (every game simulated and
// settled, a calendar event each day) against a plain loop that simulates the same schedule
// entries one after the other: the loop's bookkeeping should stay a small part of the season.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "hpl/code/gamemodes/sim.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/packeddate.h"
#include "core/random.h"
#include "hpl/code/gamemodes/season.h"
#include "tests/support/sim_league.h"

namespace {

constexpr int32_t kSeasonGames = 1230;
constexpr int32_t kGamesPerDay = 8;

struct SEASON_BENCH {
    SIM_LEAGUE league;
    bool loaded;
    std::vector<SCHEDULE_GAME> season;
    std::vector<SCHEDULE_GAME> working;
    SEASON_BENCH() : loaded(league.Load())
    {
        // Eight games an evening from 1 November 2008, one minute apart.
        for (int32_t g = 0; g < kSeasonGames; ++g) {
            const PACKED_DATE at = Date_AddDaysKeepTime(Date_Make(2008, 10, 1, 19, g % kGamesPerDay), g / kGamesPerDay);
            SCHEDULE_GAME e = league.Game(at);
            if (g % 2 == 1) std::swap(e.home, e.away);
            season.push_back(e);
        }
        working = season;
    }
    SEASON_BENCH(const SEASON_BENCH&) = delete;
    SEASON_BENCH& operator=(const SEASON_BENCH&) = delete;
    ~SEASON_BENCH()
    {
        Calendar_Clear();
        Schedule_ResetModule();
        league.Unload();
    }
    void Reset()
    {
        working = season;
        Schedule_SetTemplate(0, working.data(), kSeasonGames);
        Schedule_LoadTemplate(0, kSeasonGames);
        Calendar_Clear();
        for (int32_t d = 0; d <= kSeasonGames / kGamesPerDay; ++d)
            Calendar_AddEvent(CALENDAR_EVENT_INJURY_STEP, 0, Date_AddDaysKeepTime(Date_Make(2008, 10, 1, 12, 0), d), 0);
        Season_SetCurrentDate(Date_Make(2008, 9, 27, 0, 0));
        Rand_GlobalSeed(7);
    }
};

void BM_SeasonPlainLoop(benchmark::State& state)
{
    SEASON_BENCH bench;
    if (!bench.loaded) {
        state.SkipWithError("the roster did not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        bench.Reset();
        state.ResumeTiming();
        for (int32_t g = 0; g < kSeasonGames; ++g) benchmark::DoNotOptimize(Sim_SimulateScheduledGame(Schedule_GetGameByIndex(g), nullptr));
    }
}
BENCHMARK(BM_SeasonPlainLoop)->Unit(benchmark::kMillisecond);

void BM_SeasonDayLoop(benchmark::State& state)
{
    SEASON_BENCH bench;
    if (!bench.loaded) {
        state.SkipWithError("the roster did not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        bench.Reset();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Season_SimulateToDateNoAsk(Date_Make(2009, 4, 1, 0, 0), nullptr, 1));
    }
}
BENCHMARK(BM_SeasonDayLoop)->Unit(benchmark::kMillisecond);

}  // namespace
