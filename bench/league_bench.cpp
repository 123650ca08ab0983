// The standings and power rankings of a 30-team league of 1,230 played games built from its game
// records through the league data cache, against a plain pass that counts each team's wins and
// points over the same records.
#include <benchmark/benchmark.h>

#include <memory>

#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/leaguedata/leaguestandings.h"
#include "common/code/leaguedata/powerranking.h"
#include "common/code/leaguedata/roundrobin.h"
#include "common/code/onlineclient/onlineleague.h"
#include "tools/league/leaguestore.h"
#include "tools/league/leaguewriter.h"

namespace {

// Both benchmarks construct this fixture first, which fills process-wide league state: it
// allocates the store, writes 30 members and a full schedule of scored games into one entry,
// stores it and makes it current. The plain pass then reads the records through the kept league
// id, while the standings pass names no league and so depends on the current one being set. The
// destructor clears the shared state again, so one fixture must be gone before the next is built.
struct LEAGUE_BENCH {
    uint32_t league = 0;
    LEAGUE_BENCH()
    {
        OnlineLeague_AllocStore(16, 30, 82, 7, 15, 75);
        LeagueCache_Reset();
        OnlineLeague_ClearRecord();
        auto entry = LeagueWriter_NewEntry(u"Bench", 1, LEAGUE_STATUS_SEASON, 17, 82);
        for (int32_t t = 0; t < 30; ++t) {
            LeagueWriter_AddMember(entry.get(), t == 0 ? 0u : 100u + t, static_cast<int16_t>(t), t == 0 ? 1u : 0u, u"M");
        }
        uint32_t teams[30];
        for (uint32_t t = 0; t < 30; ++t) teams[t] = t;
        // 30 teams playing 82 games each, two teams to a game, make 30 * 82 / 2 = 1230 entries,
        // the same bound as the loop below.
        static LEAGUE_SCHEDULE_ENTRY rounds[1230];
        LeagueSchedule_GenerateRoundRobin(rounds, teams, 30, 82, 0);
        for (uint32_t i = 0; i < 1230; ++i) {
            LEAGUE_GAME_RECORD g = LeagueWriter_Game(i + 1, rounds[i].home, rounds[i].away, rounds[i].week,
                                                     rounds[i].round, rounds[i].game);
            // Scores repeat from run to run and stay within 90 to 120 and 90 to 118; game i = 5
            // gets 90 + 35 % 31 = 94 and 90 + 65 % 29 = 97.
            LeagueWriter_SetResult(&g, 90 + (i * 7) % 31, 90 + (i * 13) % 29);
            LeagueWriter_AddSeasonGame(entry.get(), g);
        }
        league = LeagueStore_Put(*entry, 0x4C01u);
        OnlineLeague_SetCurrent(league);
    }
    // A copy would run the teardown of the one global store a second time.
    LEAGUE_BENCH(const LEAGUE_BENCH&) = delete;
    LEAGUE_BENCH& operator=(const LEAGUE_BENCH&) = delete;
    ~LEAGUE_BENCH()
    {
        OnlineLeague_FreeStore();
        LeagueCache_Reset();
        OnlineLeague_ClearRecord();
    }
};

void BM_LeagueRecordsPlainPass(benchmark::State& state)
{
    LEAGUE_BENCH bench;
    for (auto _ : state) {
        int32_t wins[30] = {};
        int32_t points[30] = {};
        const ONLINE_LEAGUE_GAME* games = OnlineLeague_GetFirstKind4Game(bench.league);
        const int32_t count = OnlineLeague_GetKind4Count(bench.league);
        for (int32_t i = 0; i < count; ++i) {
            const ONLINE_LEAGUE_GAME& g = games[i];
            // A value of 1 above the low four bits credits the first team; every other value
            // credits the second, so each record adds exactly one win.
            wins[(g.result >> 4) == 1 ? g.firstTeam : g.secondTeam] += 1;
            points[g.firstTeam] += static_cast<int32_t>(g.value1);
            points[g.secondTeam] += static_cast<int32_t>(g.value2);
        }
        benchmark::DoNotOptimize(wins);
        benchmark::DoNotOptimize(points);
    }
}
BENCHMARK(BM_LeagueRecordsPlainPass);

void BM_LeagueStandingsAndPowerRankings(benchmark::State& state)
{
    LEAGUE_BENCH bench;
    for (auto _ : state) {
        // Without this, passes after the first could be answered from lists the cache already
        // holds, and the build would not be timed.
        LeagueCache_InvalidateAll();
        const LEAGUEDATA_TEAMLIST* teams = OnlineLeague_GetTeams();
        const LEAGUEDATA_POWERRANKING_HTABLE* ranking = OnlineLeague_GetPowerRanking();
        benchmark::DoNotOptimize(teams);
        benchmark::DoNotOptimize(ranking);
        if (teams == nullptr || teams->GetCount() != 30 || PowerRanking_CountRanked(ranking) != 30) {
            state.SkipWithError("the league did not build");
            break;
        }
    }
}
BENCHMARK(BM_LeagueStandingsAndPowerRankings);

}  // namespace
