// A full rebuild of the league rating tables (averages by rating id and skill category over the
// starters, every player's league and position rank) for 30 teams of 15 and a pool of 1,000.
// Menus rebuild on their first read after a change, so it should stay within 2 ms (an eighth of
// a 60 Hz frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "common/code/roster/rosterdata.h"
#include "common/code/standins/standin.h"
#include "hpl/code/ratings/leaguetables.h"
#include "hpl/code/ratings/playerratings.h"
#include "tools/roster/rosterwriter.h"
#include "tests/support/league_teams.h"

namespace {

struct RATINGS_BENCH {
    TEAM_RECORD* teams[30] = {};
    RATINGS_BENCH()
    {
        const int32_t perTeam = 15, pool = 1000;
        ROSTER_WRITER w;
        RosterWriter_BuildLarge(&w, 30 * perTeam + pool);
        for (int32_t t = 0; t < 30; ++t) {
            w.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t)->playerCount = static_cast<uint8_t>(perTeam);
            for (int32_t k = 0; k < perTeam; ++k) {
                w.RefRecord(ROSTER_TABLE_TEAMS, t, 4u * k, ROSTER_TABLE_PLAYERS, t * perTeam + k);
            }
        }
        for (int32_t i = 0; i < pool; ++i) {
            w.RefRecord(ROSTER_TABLE_POOL, 0, 4u + 4u * i, ROSTER_TABLE_PLAYERS, 30 * perTeam + i);
        }
        w.As<ROSTER_POOL_BLOCK>(ROSTER_TABLE_POOL, 0)->count = pool;
        std::vector<uint8_t> block = RosterWriter_WriteSnapshot(w.Write());
        Roster_Init();
        Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1);
        for (int32_t t = 0; t < 30; ++t) teams[t] = Roster_GetTeam(t);
    }
    RATINGS_BENCH(const RATINGS_BENCH&) = delete;
    RATINGS_BENCH& operator=(const RATINGS_BENCH&) = delete;
    ~RATINGS_BENCH()
    {
        LeagueTest_SetTeams(nullptr, 0);
        Roster_Shutdown();
        StandIn_Reset();
    }
};

void BM_LeagueTablesRebuild(benchmark::State& state)
{
    RATINGS_BENCH b;
    StandIn_Reset();
    LeagueTest_SetTeams(b.teams, 30);
    for (auto _ : state) {
        League_UpdateRatingTables(1);
        StandIn_ClearLog();
    }
}
BENCHMARK(BM_LeagueTablesRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
