// The director's statistic ranks: a player's game rank among the players of his side and a team's
// league rank among 30 teams, each read as a script reads it (one column of its view kind),
// against the same number of plain reads of the statistics store. A rank evaluates the object's
// value again at every comparison, so it costs about twice the plain reads; the league rank also
// walks the league's team list once per team.
#include <benchmark/benchmark.h>

#include <vector>

#include "basketball/code/director/dirvalue.h"
#include "basketball/code/statstore.h"
#include "bench/bench_game.h"
#include "common/code/director/director.h"
#include "common/code/director/variables.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/gamedata.h"
#include "common/code/roster/rosterdata.h"
#include "tools/roster/rosterwriter.h"

namespace {

constexpr uint32_t kPointsRank = 14;  // kind 78: the game rank by points
constexpr uint32_t kLeaguePointsRank = 19;  // kind 101: the league rank by points
constexpr int32_t kPoints = 29;
constexpr int32_t kLeagueTeams = 30;

std::vector<PLAYER_RECORD*> HomePlayers()
{
    std::vector<PLAYER_RECORD*> players;
    for (PLAYER_RECORD* p = Game_GetHomeFirstPlayer(); p != nullptr; p = Game_GetHomeNextPlayer(p)) players.push_back(p);
    return players;
}

HEADLESS_GAME_OPTIONS FifteenASide()
{
    HEADLESS_GAME_OPTIONS options;
    options.teamSize = 15;
    return options;
}

void BM_DirStatGameRank(benchmark::State& state)
{
    BENCH_GAME game(state, FifteenASide());
    if (!game.Started()) return;
    const std::vector<PLAYER_RECORD*> side = HomePlayers();
    DIRECTOR_VALUE player{}, out{};
    DirValue_SetKindRef(&player, 78, side.front());
    const DIRECTOR_EVENT event{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(Director_EvalColumnVariable(&event, kPointsRank, &player, 0, &out));
        benchmark::DoNotOptimize(out);
    }
    state.counters["players"] = static_cast<double>(side.size());
}
BENCHMARK(BM_DirStatGameRank);

void BM_DirStatGameRankPlainReads(benchmark::State& state)
{
    BENCH_GAME game(state, FifteenASide());
    if (!game.Started()) return;
    const std::vector<PLAYER_RECORD*> side = HomePlayers();
    for (auto _ : state) {
        for (const PLAYER_RECORD* p : side) benchmark::DoNotOptimize(StatStore_GetPlayerStat(p, kPoints, SPLIT_GAME));
    }
    state.counters["players"] = static_cast<double>(side.size());
}
BENCHMARK(BM_DirStatGameRankPlainReads);

// A roster of 30 league teams with season points apart, in five divisions.
struct LEAGUE {
    std::vector<TEAM_RECORD*> teams;
    LEAGUE()
    {
        ROSTER_WRITER w;
        w.SetCount(ROSTER_TABLE_TEAMS, kLeagueTeams);
        for (int32_t i = 0; i < kLeagueTeams; ++i) {
            TEAM_RECORD* t = w.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, i);
            t->teamId = static_cast<uint16_t>(i + 1);
            t->leagueIndex = static_cast<uint16_t>(i);
            t->state = static_cast<uint8_t>(1 + i % 5);
            t->seasonCounters[2] = static_cast<uint16_t>(3000 + 37 * i);
        }
        Roster_Init();
        const std::vector<uint8_t> block = RosterWriter_WriteSnapshot(w.Write());
        Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1);
        for (int32_t i = 0; i < Roster_GetTeamCount(); ++i) teams.push_back(Roster_GetTeam(i));
    }
    ~LEAGUE() { Roster_Shutdown(); }
};

void BM_DirStatLeagueRank(benchmark::State& state)
{
    LEAGUE league;
    DIRECTOR_VALUE team{}, out{};
    if (league.teams.size() != kLeagueTeams) return state.SkipWithError("the league roster did not load");
    DirValue_SetKindRef(&team, 101, league.teams[7]);
    const DIRECTOR_EVENT event{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(Director_EvalColumnVariable(&event, kLeaguePointsRank, &team, 0, &out));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_DirStatLeagueRank);

void BM_DirStatLeagueRankPlainReads(benchmark::State& state)
{
    LEAGUE league;
    for (auto _ : state) {
        for (const TEAM_RECORD* t : league.teams) benchmark::DoNotOptimize(StatStore_GetTeamStat(t, kPoints, SPLIT_SEASON));
    }
}
BENCHMARK(BM_DirStatLeagueRankPlainReads);

}  // namespace
