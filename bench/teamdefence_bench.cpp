// One live frame of the team defence for the side on defence: the team update (matchup prices
// and swaps, help rotation, double-team, steal and foul steps, the set's own update) with the
// five defenders' spots, against the whole gameplay frame of the same headless game (the
// skeleton frame every system runs inside). Target: a few per cent of the 16.7 ms of a 60 Hz
// frame. Peer: BM_GameplayFrameWithDefence.
#include <benchmark/benchmark.h>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/defencehelp.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/guardspot.h"
#include "basketball/code/ai/stealattempt.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "bench/bench_game.h"
#include "common/code/standins/standin.h"

namespace {

TEAM_AI_RECORD* ManToMan()
{
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    Game_GetState()->defence = away;
    Defense_SetSet(away, DEFSET_MAN, 0, 1);
    return away;
}

void BM_TeamDefenceFrame(benchmark::State& state)
{
    BENCH_GAME game(state, true);
    if (!game.Started()) return;
    TEAM_AI_RECORD* away = ManToMan();
    game.Game().Run(30);
    for (auto _ : state) {
        Defense_UpdateTeam(away);
        for (COURT_ACTOR* d = away->onCourt; d != nullptr; d = Actor_NextSameSide(d)) {
            GUARD_TARGET spot{};
            Defense_ComputeSpot(&spot, d, Defense_GetMatchup(d));
            benchmark::DoNotOptimize(spot);
        }
        StandIn_ClearLog();
    }
}
BENCHMARK(BM_TeamDefenceFrame);

void BM_GameplayFrameWithDefence(benchmark::State& state)
{
    BENCH_GAME game(state, true);
    if (!game.Started()) return;
    ManToMan();
    game.Game().Run(30);
    for (auto _ : state) {
        game.Game().Step();
        StandIn_ClearLog();
    }
}
BENCHMARK(BM_GameplayFrameWithDefence);

}  // namespace
