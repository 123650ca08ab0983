// Five computer defenders' behaviour step with a shot in the air: each in the box-out with the
// team's assignment refreshed (every call here, not twice a second), the ball's landing point
// and the committed-rebounder rule, against the same five guarding their men with the ball
// held. Target: under 0.01 ms a frame, a sixth of the 58 us a whole simulation frame may take
// when a 48-minute game runs in 10 s. Peer: BM_BehaviourStep.
#include <benchmark/benchmark.h>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/guardman.h"
#include "basketball/code/ai/rebound.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "bench/bench_game.h"
#include "common/code/standins/standin.h"

namespace {

void Prepare(COURT_ACTOR** defenders)
{
    Game_GetState()->phase = PHASE_LIVE;
    int32_t n = 0;
    COURT_ACTOR* a = TeamAI_GetHomeRecord()->onCourt;
    for (COURT_ACTOR* d = TeamAI_GetAwayRecord()->onCourt; d != nullptr && a != nullptr && n < 5;
         d = Actor_NextSameSide(d), a = Actor_NextSameSide(a), ++n) {
        Defense_SetMatchup(d, a);
        defenders[n] = d;
    }
}

void BM_DefendersGuard(benchmark::State& state)
{
    BENCH_GAME game(state, true);
    if (!game.Started()) return;
    COURT_ACTOR* defenders[5] = {};
    Prepare(defenders);
    for (COURT_ACTOR* d : defenders) {
        if (d == nullptr || d->control == nullptr) continue;
        Bhv_ClearAll(d);
        Bhv_StartGuarding(d);
    }
    for (auto _ : state) {
        for (COURT_ACTOR* d : defenders)
            if (d != nullptr && d->control != nullptr) Bhv_RunTop(d, d->behaviours);
        StandIn_ClearLog();
    }
}
BENCHMARK(BM_DefendersGuard);

void BM_DefendersBoxOutShotInTheAir(benchmark::State& state)
{
    BENCH_GAME game(state, true);
    if (!game.Started()) return;
    COURT_ACTOR* defenders[5] = {};
    Prepare(defenders);
    BALL_RECORD* ball = Ball_GetGameBall();
    Ball_Release(ball, BALL_STATE_SHOT);
    Ball_SetState(ball, BALL_STATE_SHOT);
    ball->physics->position = VECTOR4{0.0f, 420.0f, 1000.0f, 1.0f};
    ball->physics->velocity = VECTOR4{0.0f, 100.0f, 150.0f, 0.0f};
    BallBody_SyncPositionFromCm(ball->physics);
    BallBody_SyncFromCm(ball->physics);
    ball->landingTime = 1.0e6f;
    for (COURT_ACTOR* d : defenders) {
        if (d == nullptr || d->control == nullptr) continue;
        Bhv_ClearAll(d);
        Bhv_StartBoxOut(d);
    }
    for (auto _ : state) {
        Def_ClearBoxOutAssignments();  // the refresh every time: the worst frame
        for (COURT_ACTOR* d : defenders)
            if (d != nullptr && d->control != nullptr) Bhv_RunTop(d, d->behaviours);
        StandIn_ClearLog();
    }
}
BENCHMARK(BM_DefendersBoxOutShotInTheAir);

}  // namespace
