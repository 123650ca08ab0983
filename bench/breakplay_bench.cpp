// The break and a play's movement for one frame of live play. The fast break: four lane runners
// (three filled lanes and a trailer) steer along their lanes and the ball handler runs his
// ordered attempts (finisher, runner's shot, quick shot, passes ahead, the rim, an open mate).
// The play: one attacker follows a two-segment route round a screen that a teammate sets, the
// screen's user and setter run their states. Budget: the whole simulation frame has about 58 us
// when a 48-minute game runs in 10 s; measured about 2.3 us for the break (4 %) and 2.0 us for
// the play (3.4 %).
#include <benchmark/benchmark.h>

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/fastbreak.h"
#include "basketball/code/ai/playsteps.h"
#include "basketball/code/ai/route.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "common/code/animation/control.h"
#include "bench/bench_game.h"
#include "common/code/standins/standin.h"

namespace {

void Spread(TEAM_AI_RECORD* home, const float (*spots)[2], COURT_ACTOR** out)
{
    const float d = static_cast<float>(home->gameState->attackDirection);
    int32_t n = 0;
    COURT_ACTOR* q = home->opponent->onCourt;
    for (COURT_ACTOR* a = home->onCourt; a != nullptr && n < 5; a = Actor_NextSameSide(a), ++n) {
        out[n] = a;
        Motion_PlaceActor(a, 0, spots[n][0], d * spots[n][1]);
        if (q != nullptr) {
            Motion_PlaceActor(q, 0, spots[n][0] * 0.7f, d * (spots[n][1] + 400.0f));
            q = Actor_NextSameSide(q);
        }
    }
}

void BM_FastBreakFrame(benchmark::State& state)
{
    BENCH_GAME game(state, true);
    if (!game.Started()) return;
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    static const float kBreak[5][2] = {{0, -600}, {-450, -450}, {450, -450}, {0, -300}, {100, -900}};
    COURT_ACTOR* p[5] = {};
    Spread(home, kBreak, p);
    TeamPlay_GetBlock(home)->state = TEAM_STATE_TRANSITION;
    Game_GetState()->shotClock.time = 20.0f;
    for (auto _ : state) {
        for (int32_t i = 1; i < 5; ++i) {
            Bhv_ClearAll(p[i]);
            if (i == 4) FB_StartTrailer(p[i], 4);
            else FB_StartFillLane(p[i], i);
            Bhv_RunTop(p[i], p[i]->behaviours);
        }
        benchmark::DoNotOptimize(FB_HandlerDecide(p[0], 1, 1));
        StandIn_ClearLog();
    }
}
BENCHMARK(BM_FastBreakFrame);

void BM_PlayRouteAndScreenFrame(benchmark::State& state)
{
    BENCH_GAME game(state, true);
    if (!game.Started()) return;
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    static const float kSet[5][2] = {{0, 700}, {-500, 900}, {500, 900}, {-200, 1000}, {300, 1150}};
    COURT_ACTOR* p[5] = {};
    Spread(home, kSet, p);
    TeamPlay_GetBlock(home)->state = TEAM_STATE_RUN_PLAY;
    Game_GetState()->shotClock.time = 20.0f;
    const float d = static_cast<float>(home->gameState->attackDirection);
    ROUTE route{};
    route.count = 2;
    route.segments[0] = {{-150.0f, 0.0f, 950.0f * d, 1.0f}, {-400.0f, 0.0f, 950.0f * d, 1.0f}};
    route.segments[1] = {{200.0f, 0.0f, 1000.0f * d, 1.0f}, {0.0f, 0.0f, 1050.0f * d, 1.0f}};
    route.speedClass[0] = route.speedClass[1] = 1;
    ROUTE screen{};
    screen.count = 1;
    screen.segments[0] = {{-150.0f, 0.0f, 980.0f * d, 1.0f}, {-180.0f, 0.0f, 990.0f * d, 1.0f}};
    screen.speedClass[0] = 1;
    PLAY_SCREEN_USE use{};
    use.count = 1;
    use.spots[0] = screen.segments[0].end;
    use.screeners[0] = p[3];
    for (auto _ : state) {
        Bhv_ClearAll(p[1]);
        Bhv_ClearAll(p[3]);
        Bhv_StartUseScreen(p[1], &route, &use, 0);
        Bhv_StartSetScreen(p[3], p[1], &screen, 0, 0x4000, 1);
        Bhv_RunTop(p[1], p[1]->behaviours);
        Bhv_RunTop(p[3], p[3]->behaviours);
        StandIn_ClearLog();
    }
}
BENCHMARK(BM_PlayRouteAndScreenFrame);

}  // namespace
