// The ball handler's motion step (the contact-move tests, the dribble frame and the dribble model
// with its gait) for one computer ball handler dribbling up the court with the stick pushed, a
// defender a yard in front of him pressing, on the headless game with the moves clip package; the
// dribbler's actions are stood in. Its peer: the same step with no defender near. The budget of a
// simulation frame is about 58 us (a 48-minute game in 10 s).
#include <benchmark/benchmark.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ballhandler.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/locomotion.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "bench/bench_game.h"
#include "tests/support/moves_package.h"

namespace {

void RunDribble(benchmark::State& state, bool defenderClose)
{
    MOVES_PACKAGE package;
    const bool loaded = package.Load();
    BENCH_GAME game(state, true);
    if (!loaded || !game.Started()) {
        state.SkipWithError("the game or the moves clip package did not start");
        return;
    }
    CONTROL_RECORD controls[10];
    COURT_ACTOR* given[10] = {};
    int32_t n = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr && n < 10; a = Actor_NextInKindList(a), ++n) {
        if (a->control != nullptr) continue;
        controls[n] = CONTROL_RECORD{};
        controls[n].controllerIndex = -1;
        a->control = &controls[n];
        given[n] = a;
    }
    COURT_ACTOR* h = TeamAI_GetHomeRecord()->onCourt;
    game.Game().Run(5);
    const float dir = static_cast<float>(Actor_GetAttackDirection(h));
    h->motion->current.position = VECTOR4{0.0f, 0.0f, dir * 300.0f, 1.0f};
    h->moveState->moveFlags = (h->moveState->moveFlags & ~0x30ull) | 0x12u;  // dribbling, hand B
    int32_t i = 0;
    for (COURT_ACTOR* o = h->team->opponent->onCourt; o != nullptr; o = Actor_NextSameSide(o), ++i)
        o->motion->current.position = VECTOR4{-600.0f + 150.0f * i, 0.0f, -dir * 1200.0f, 1.0f};
    if (defenderClose) h->team->opponent->onCourt->motion->current.position = VECTOR4{0.0f, 0.0f, dir * 391.44f, 1.0f};
    const ANGLE16 up = Actor_GetAngleToTargetBasket(h);
    PLAYER_MOTION_STATE* r = PlayerMotion_GetSlot(h);
    for (auto _ : state) {
        h->control->desiredSpeed = 1.0f;
        h->control->desiredHeading = up;
        Motion_Set(h->moveState, up, 1.0f);
        r->stickMagnitude = r->driveMagnitude = 1.0f;
        r->stickAngle = r->driveDirection = up;
        r->state = 16;
        r->stateTime = 0.5f;
        benchmark::DoNotOptimize(PlayerMotion_BallHandlerStep(h));
        StandIn_ClearLog();
    }
    for (COURT_ACTOR* a : given)
        if (a != nullptr) a->control = nullptr;
}

void BM_DribbleFrameDefenderClose(benchmark::State& state) { RunDribble(state, true); }
BENCHMARK(BM_DribbleFrameDefenderClose)->Unit(benchmark::kMicrosecond);

void BM_DribbleFrameAlone(benchmark::State& state) { RunDribble(state, false); }
BENCHMARK(BM_DribbleFrameAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
