// The statistical simulation of a 48-minute game (set-up to the end) and of a league day of 15
// games, against a plain loop of as many weighted draws as one game makes; and the statistics
// store's derived value at the last-five-games split against a plain read of one period-line word.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/gamestats.h"
#include "hpl/code/gamemodes/sim.h"
#include "basketball/code/statstore.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"
#include "tests/support/sim_league.h"

namespace {

// About the draws of one simulated game: some 200 possessions of up to eight picks each.
constexpr int32_t kDrawsPerGame = 1600;

struct SIM_BENCH {
    SIM_LEAGUE league;
    bool loaded;
    SIM_BENCH() : loaded(league.Load()) { Rand_GlobalSeed(5); }
    SIM_BENCH(const SIM_BENCH&) = delete;
    SIM_BENCH& operator=(const SIM_BENCH&) = delete;
    ~SIM_BENCH() { league.Unload(); }
};

void BM_SimWeightedPickLoop(benchmark::State& state)
{
    Rand_Seed(Sim_GetGenerator(), 9);
    const int32_t weights[8] = {0, 500, 70, 60, 2, 0, 0, 0};
    for (auto _ : state) {
        int32_t sum = 0;
        for (int32_t i = 0; i < kDrawsPerGame; ++i) sum += Sim_WeightedPick(8, weights);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SimWeightedPickLoop);

void BM_SimOneGame(benchmark::State& state)
{
    SIM_BENCH bench;
    if (!bench.loaded) {
        state.SkipWithError("the roster did not load");
        return;
    }
    for (auto _ : state) {
        SCHEDULE_GAME game = bench.league.Game();
        benchmark::DoNotOptimize(Sim_SimulateScheduledGame(&game, nullptr));
    }
}
BENCHMARK(BM_SimOneGame);

void BM_SimLeagueDay(benchmark::State& state)
{
    SIM_BENCH bench;
    if (!bench.loaded) {
        state.SkipWithError("the roster did not load");
        return;
    }
    for (auto _ : state) {
        for (int32_t g = 0; g < 15; ++g) {
            SCHEDULE_GAME game = bench.league.Game(0x0A4C0000u + static_cast<uint32_t>(g));
            benchmark::DoNotOptimize(Sim_SimulateScheduledGame(&game, nullptr));
        }
    }
}
BENCHMARK(BM_SimLeagueDay);

// A player with a game block of his own and a season line behind him.
struct STORE_BENCH {
    PLAYER_RECORD player{};
    PLAYER_GAME_RECORD record{};
    STORE_BENCH()
    {
        record.stats.rows[0][STAT_LINE_POINTS] = 21;
        record.stats.rows[0][STAT_LINE_TWOS_ATTEMPTED] = 14;
        record.stats.defence[0][STAT_DEFENCE_ASSISTS] = 6;
        player.gameRecord = &record;
    }
};

void BM_StatStorePlainWord(benchmark::State& state)
{
    STORE_BENCH b;
    for (auto _ : state) {
        const GAME_STAT_RECORD* r = Stats_GetPlayerRecord(&b.player);
        benchmark::DoNotOptimize(static_cast<float>(r->rows[0][STAT_LINE_POINTS]));
    }
}
BENCHMARK(BM_StatStorePlainWord);

void BM_StatStoreDerivedLastFive(benchmark::State& state)
{
    STORE_BENCH b;
    for (auto _ : state) benchmark::DoNotOptimize(StatStore_GetPlayerStat(&b.player, 111, SPLIT_LAST_5));
}
BENCHMARK(BM_StatStoreDerivedLastFive);

}  // namespace
