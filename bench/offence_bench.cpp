// Five computer attackers' behaviour step from the offence default in live play, the holder in
// the front court with his mates spread and guarded: each frame the decisions score the holder's
// shot, a pass to each teammate (their shot values) and his drive lane, and each teammate's cut.
// Target: an eighth of the 58 us a whole simulation frame may take when a 48-minute game runs in
// 10 s (about 7 us here). Peer: the same step with the decisions held off (a drill without its
// decision flag), about 1.1 us.
#include <benchmark/benchmark.h>

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "bench/bench_game.h"
#include "common/code/standins/standin.h"

namespace {

constexpr float kSpots[5][2] = {{0, 550}, {-500, 700}, {500, 700}, {-300, 1000}, {300, 1000}};

int32_t Prepare(COURT_ACTOR** attackers)
{
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    const float d = static_cast<float>(home->gameState->attackDirection);
    Game_GetState()->shotClock.time = 20.0f;
    int32_t n = 0;
    COURT_ACTOR* q = home->opponent->onCourt;
    for (COURT_ACTOR* a = home->onCourt; a != nullptr && n < 5; a = Actor_NextSameSide(a), ++n) {
        attackers[n] = a;
        Motion_PlaceActor(a, 0, kSpots[n][0], d * kSpots[n][1]);
        if (q != nullptr) {
            Motion_PlaceActor(q, 0, kSpots[n][0] * 0.9f, d * (kSpots[n][1] + 110.0f));
            q = Actor_NextSameSide(q);
        }
    }
    return n;
}

void RunAttackers(benchmark::State& state, bool decide)
{
    BENCH_GAME game(state, true);
    if (!game.Started()) return;
    COURT_ACTOR* attackers[5] = {};
    const int32_t n = Prepare(attackers);
    if (!decide) StandIn_SetAnswer("Drill_IsActive", 1);
    for (auto _ : state) {
        for (int32_t i = 0; i < n; ++i) {
            COURT_ACTOR* a = attackers[i];
            // Each frame from the offence default, whatever the last one started.
            Bhv_ClearAll(a);
            Bhv_StartOffenceDefault(a);
            Bhv_RunTop(a, a->behaviours);
        }
        StandIn_ClearLog();
    }
}

void BM_AttackersDecide(benchmark::State& state) { RunAttackers(state, true); }
BENCHMARK(BM_AttackersDecide);

void BM_AttackersDecisionsHeldOff(benchmark::State& state) { RunAttackers(state, false); }
BENCHMARK(BM_AttackersDecisionsHeldOff);

}  // namespace
