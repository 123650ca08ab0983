// A franchise day of 15 simulated games with every daily handler of the season's calendar, and a
// whole franchise season of 82 such days, each against the same count of bare simulated games:
// the franchise's share is the difference.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "hpl/code/gamemodes/sim.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/packeddate.h"
#include "core/random.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/season.h"
#include "tests/support/sim_league.h"

namespace {

constexpr int32_t kGamesPerDay = 15;
constexpr int32_t kSeasonDays = 82;

struct FRANCHISE_BENCH {
    SIM_LEAGUE league;
    bool loaded;
    std::vector<SCHEDULE_GAME> season;
    std::vector<SCHEDULE_GAME> working;
    explicit FRANCHISE_BENCH(int32_t days) : loaded(league.Load()), days(days)
    {
        // Fifteen games an evening from 1 November 2008, a minute apart.
        for (int32_t g = 0; g < days * kGamesPerDay; ++g) {
            SCHEDULE_GAME e = league.Game(Date_AddDaysKeepTime(Date_Make(2008, 10, 1, 19, g % kGamesPerDay), g / kGamesPerDay));
            if (g % 2 == 1) std::swap(e.home, e.away);
            season.push_back(e);
        }
    }
    FRANCHISE_BENCH(const FRANCHISE_BENCH&) = delete;
    FRANCHISE_BENCH& operator=(const FRANCHISE_BENCH&) = delete;
    ~FRANCHISE_BENCH()
    {
        Franchise_Quit(nullptr);
        Calendar_Clear();
        Schedule_ResetModule();
        league.Unload();
    }
    // The franchise on the two teams, its schedule and the season's calendar from the day before.
    void Reset(bool franchise)
    {
        working = season;
        Schedule_SetTemplate(0, working.data(), static_cast<int32_t>(working.size()));
        Schedule_LoadTemplate(0, static_cast<int32_t>(working.size()));
        Calendar_Clear();
        if (franchise) {
            Franchise_Start();
            GameMode_SetTeam(0, league.Team(0));
            GameMode_SetTeam(1, league.Team(1));
            GameMode_SetUserTeam(league.Team(0), 1);
            Franchise_AssignUserSlot(league.Team(0));
            Calendar_Clear();
            FranchiseCalendar_Build();
            FranchiseCalendar_AddOpeningEvents();
            GameMode_SetPhase(LEAGUE_PHASE_REGULAR_SEASON);
        }
        Season_SetCurrentDate(Date_Make(2008, 9, 30, 0, 0));
        Rand_GlobalSeed(7);
    }
    PACKED_DATE LastDay() const { return Date_WithEndOfDayTime(Date_AddDays(Date_Make(2008, 10, 1, 0, 0), days - 1)); }
    int32_t days;
};

void Bare(benchmark::State& state, int32_t days)
{
    FRANCHISE_BENCH bench(days);
    if (!bench.loaded) {
        state.SkipWithError("the roster did not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        bench.Reset(false);
        state.ResumeTiming();
        for (int32_t g = 0; g < days * kGamesPerDay; ++g)
            benchmark::DoNotOptimize(Sim_SimulateScheduledGame(Schedule_GetGameByIndex(g), nullptr));
    }
}

void Franchise(benchmark::State& state, int32_t days)
{
    FRANCHISE_BENCH bench(days);
    if (!bench.loaded) {
        state.SkipWithError("the roster did not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        bench.Reset(true);
        // The opening events run before the timed days.
        Season_SimulateToDateNoAsk(Date_Make(2008, 10, 1, 0, 0), nullptr, 1);
        state.ResumeTiming();
        // The day loop stops after a day whose handler asks it to; it goes on as the user would.
        for (int32_t guard = 0; guard < 64 && Season_GetCurrentDate() < bench.LastDay(); ++guard)
            benchmark::DoNotOptimize(Season_SimulateToDateNoAsk(bench.LastDay(), nullptr, 1));
    }
}

void BM_FranchiseDayBareGames(benchmark::State& state) { Bare(state, 1); }
void BM_FranchiseDay(benchmark::State& state) { Franchise(state, 1); }
void BM_FranchiseSeasonBareGames(benchmark::State& state) { Bare(state, kSeasonDays); }
void BM_FranchiseSeason(benchmark::State& state) { Franchise(state, kSeasonDays); }
BENCHMARK(BM_FranchiseDayBareGames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FranchiseDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FranchiseSeasonBareGames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FranchiseSeason)->Unit(benchmark::kMillisecond);

}  // namespace
