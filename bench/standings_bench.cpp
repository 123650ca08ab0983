// The standings of a full 1,230-game season (both passes after the division sort) and the league
// leaders' order of 450 players with qualification, each against a plain std::sort of as many
// float keys in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/seasonstats.h"
#include "basketball/code/statstore.h"
#include "core/random.h"
#include "hpl/code/menus/leaders.h"
#include "hpl/code/menus/standings.h"
#include "tools/roster/rosterwriter.h"

namespace {

// The large roster's 30 teams in six divisions, its preset season of 1,230 games all played.
struct LEAGUE_BENCH {
    // The schedule is handed a pointer into this vector, so it must not be resized after that. As
    // a member it is destroyed after the destructor's body has reset the schedule.
    std::vector<SCHEDULE_GAME> games;
    bool loaded = false;
    // A failed load returns early with loaded still false, and the destructor still runs, so each
    // user tests loaded before touching the league.
    LEAGUE_BENCH()
    {
        Roster_Init();
        ROSTER_WRITER w;
        RosterWriter_BuildLarge(&w, 450);
        w.SetCount(ROSTER_TABLE_SEASON_STATS, 450);
        const std::vector<uint8_t> block = RosterWriter_WriteSnapshot(w.Write());
        loaded = Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1) != 0;
        if (!loaded) return;
        GameMode_Reset();
        GameMode_SetType(LEAGUE_MODE_FRANCHISE);
        for (int32_t t = 0; t < 30; ++t) {
            GameMode_SetTeam(t, Roster_GetTeam(t));
            // Five teams in a row share a group: teams 0 to 4 go to group 0, teams 25 to 29 to
            // group 5.
            GameMode_SetTeamGroup(Roster_GetTeam(t), t / 5);
        }
        games.assign(1230, SCHEDULE_GAME{});
        Rand_GlobalSeed(3);
        for (int32_t g = 0; g < 1230; ++g) {
            SCHEDULE_GAME& e = games[static_cast<size_t>(g)];
            // Fifteen games share a date, and the day stays within 1 to 28, valid in any month.
            // Game 600 gets month 11 and day 1 + 40 % 28 = 13.
            e.date = Date_Make(2009, 10 + g / 600, 1 + (g / 15) % 28, 19, 0);
            e.home = static_cast<int16_t>(g % 30);
            // Each round of 30 games moves the opponent on by one, so every team plays 41 home and
            // 41 away games.
            e.away = static_cast<int16_t>((g + 1 + g / 30) % 30);
            // In round 29 the shift reaches 30 and a team would meet itself: game 870 has home 0
            // and away 900 % 30 = 0, which becomes 1. The whole round shifts alike, so the away
            // counts stay even.
            if (e.away == e.home) e.away = static_cast<int16_t>((e.home + 1) % 30);
            // The whole score, 80 to 119, goes into the first entry and fits its byte. The fixed
            // seed above gives the same results in each run.
            e.homePoints[0] = static_cast<uint8_t>(80 + Rand_GlobalNext64() % 40);
            e.awayPoints[0] = static_cast<uint8_t>(80 + Rand_GlobalNext64() % 40);
            e.flags = SCHEDULE_FLAG_PLAYED;
        }
        Schedule_SetTemplate(0, games.data(), 1230);
        Schedule_LoadTemplate(0, 1230);
        // The last game has index 1229, so a cursor of 1230 puts the entire season behind it.
        Schedule_SetCursor(1230);
        for (int32_t i = 0; i < Roster_GetPlayerCount(); ++i) {
            PLAYER_RECORD* p = Roster_GetPlayer(i);
            if (p->team == nullptr) continue;
            SeasonStats_SetField(p, p->team, 0, 40 + i % 42);
            // Multiplying by 37 scatters the values between 200 and 1999 so that neighbouring
            // players differ: player 100 gets 200 + 3700 % 1800 = 300.
            SeasonStats_SetField(p, p->team, 16, 200 + (i * 37) % 1800);
        }
        for (int32_t t = 0; t < 30; ++t) {
            // The first two counters add up to 82 for each team, from 20 and 62 for team 0 to 49
            // and 33 for team 29.
            Roster_GetTeam(t)->seasonCounters[0] = static_cast<uint16_t>(20 + t);
            Roster_GetTeam(t)->seasonCounters[1] = static_cast<uint16_t>(62 - t);
            Roster_GetTeam(t)->seasonCounters[18] = 82 * 48;
        }
    }
    LEAGUE_BENCH(const LEAGUE_BENCH&) = delete;
    LEAGUE_BENCH& operator=(const LEAGUE_BENCH&) = delete;
    ~LEAGUE_BENCH()
    {
        // The roster goes last because the game mode was given pointers to its teams.
        Schedule_ResetModule();
        GameMode_Reset();
        Roster_Shutdown();
    }
};

void BM_PlainSortOfSeasonKeys(benchmark::State& state)
{
    std::vector<float> keys(static_cast<size_t>(state.range(0)));
    Rand_GlobalSeed(7);
    for (float& k : keys) k = static_cast<float>(Rand_GlobalNext64() % 10000);
    for (auto _ : state) {
        // Sorting in place would leave the next iteration an already sorted input, so each one
        // sorts a new copy; the copy's cost is part of the baseline.
        std::vector<float> copy = keys;
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_PlainSortOfSeasonKeys)->Arg(1230)->Arg(450);

void BM_StandingsOfAFullSeason(benchmark::State& state)
{
    LEAGUE_BENCH bench;
    if (!bench.loaded) {
        state.SkipWithError("the roster did not load");
        return;
    }
    // The league is built once before the loop, so its set-up is not in the measured time.
    for (auto _ : state) {
        Standings_EnterDivision(nullptr);
        benchmark::DoNotOptimize(Standings_GetStanding(0));
    }
}
BENCHMARK(BM_StandingsOfAFullSeason);

void BM_LeadersOfFourHundredFiftyPlayers(benchmark::State& state)
{
    LEAGUE_BENCH bench;
    if (!bench.loaded) {
        state.SkipWithError("the roster did not load");
        return;
    }
    std::vector<PLAYER_RECORD*> players;
    // The cap keeps the list no longer than the 450 keys of the plain sort; a smaller roster gives
    // a shorter list.
    for (int32_t i = 0; i < Roster_GetPlayerCount() && players.size() < 450; ++i) players.push_back(Roster_GetPlayer(i));
    for (auto _ : state) {
        // Each key once, as the list's cache holds it, then the order.
        std::vector<std::pair<float, PLAYER_RECORD*>> rows;
        rows.reserve(players.size());
        for (PLAYER_RECORD* p : players) rows.push_back({Leaders_GetQualifiedValue(p, 81, SPLIT_SEASON), p});
        // Highest value first. The comparison looks at the value alone and std::sort is not
        // stable, so players with equal values may come out in any order.
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_LeadersOfFourHundredFiftyPlayers);

}  // namespace
