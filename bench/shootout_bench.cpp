// The three-point shootout's frame in its shooting stage (25 balls on the racks, in flight and at
// rest, the shooter, the rebounder and the feeder, the meter's step and its chance), and the court
// sounds of a busy frame (ten footsteps, bounces, rim, net and catch sounds, grunts and the shoe
// squeaks of the players' speeds), each against the 16.7 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/teamai.h"
#include "bench/bench_game.h"
#include "common/code/audio/audioevent.h"
#include "common/code/content/cue.h"
#include "basketball/code/ai/animsound.h"
#include "hpl/code/gamemodes/shootout.h"
#include "hpl/code/gamemodes/shootoutactors.h"
#include "tests/support/shootout_data.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_ShootoutFrame(benchmark::State& state)
{
    HEADLESS_GAME_OPTIONS o;
    o.gameType = 7;
    o.subType = 3;
    BENCH_GAME game(state, o);
    if (!game.Started()) return;
    GameSettings_GetRecord()->specialEventIndex = 4;
    ThreePtShootout_InitState();
    SHOOTOUT_DATA data;  // the racks, the cart and the meter
    if (!data.Load()) {
        state.SkipWithError("the shootout's data did not load");
        return;
    }
    ThreePtShootout_Init();
    ThreePtShootout_SetStage(SHOOTOUT_STAGE_NEXT_SHOOTER);
    ThreePtShootout_SetStage(SHOOTOUT_STAGE_SHOOTING);
    // Half the balls in flight, the rest at rest on their racks.
    int32_t n = 0;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b), ++n)
        if (n % 2 == 1 && b->physics != nullptr) b->physics->velocity = {0.0f, 300.0f, 200.0f, 0.0f};
    COURT_ACTOR* shooter = ThreePtShootout_GetShooter();
    float chance = 0.0f;
    for (auto _ : state) {
        ShotMeter_BeginShot(shooter);
        ShotMeter_Update(kFrame);
        chance += ShotMeter_GetShotChance(0.5f);
        game.Game().Step(kFrame);
        ThreePtShootout_Update(0.0f);
    }
    benchmark::DoNotOptimize(chance);
    ThreePtShootout_Shutdown();
    ThreePtShootout_ClearState();
}
BENCHMARK(BM_ShootoutFrame)->Unit(benchmark::kMicrosecond);

void BM_CourtSoundsOfABusyFrame(benchmark::State& state)
{
    BENCH_GAME game(state, true);
    if (!game.Started()) return;
    AnimSound_Reset();
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* player = TeamAI_GetHomeRecord()->onCourt;
    for (auto _ : state) {
        AnimSound_Update(kFrame);
        for (int32_t i = 0; i < 10; ++i) AnimSound_OnToken(player, 150 + (i & 1));
        AnimSound_BallBounce(ball);
        AnimSound_HitRim(ball);
        AnimSound_InNet(ball);
        AnimSound_CatchBySpeed(ball);
        AnimSound_GruntEffortChance(player);
        AnimSound_ShoeSqueak(player, 0.3f, 0.3f, 0.3f);
        AudioEvent_StopAll();
    }
    AudioEvent_StopAll();
    Cue_Init();
}
BENCHMARK(BM_CourtSoundsOfABusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
