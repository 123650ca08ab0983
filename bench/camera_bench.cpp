// One frame of the game's camera: Camera_Update of the live slot, its seventeen stages, the
// gameplay behaviour, the camera layer's hooks and the view built from them, in a headless game
// of live play. First on the gameplay camera following the play (the blends idle), then on a fixed broadcast-style camera whose focus, position and
// lens blends are always running, with the stabilisers, depth of field, handheld sway and a shake
// at work. The headless budget is about 58 us a frame (a 48-minute game in 10 s at 60 frames a
// second); nothing may be allocated per frame.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/cameralayer.h"
#include "bench/bench_game.h"
#include "common/code/camera/camera.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The ball's position, where the gameplay camera looks.
VECTOR4 BallPoint()
{
    const BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr || ball->physics == nullptr) return VECTOR4{0.0f, 100.0f, 0.0f, 1.0f};
    VECTOR4 p = ball->physics->position;
    p.w = 1.0f;
    return p;
}

void BM_CameraUpdateGameplay(benchmark::State& state)
{
    BENCH_GAME game(state, true);
    if (!game.Started()) return;
    Camera_Start();
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    game.Game().Run(30);
    const size_t before = mallinfo2().uordblks;
    for (auto _ : state) {
        // The gameplay behaviour of the user's type and the layer's hooks run inside the update.
        Camera_Update(kFrame);
        benchmark::DoNotOptimize(live->view);
    }
    state.counters["heap_bytes_grown"] = static_cast<double>(mallinfo2().uordblks - before);
    Camera_Stop();
}
BENCHMARK(BM_CameraUpdateGameplay)->Unit(benchmark::kMicrosecond);

// The layer's near-camera marking after a cut to a broadcast camera: every player on court and on
// the benches sorted by distance from the eye.
void BM_CameraNearMarks(benchmark::State& state)
{
    BENCH_GAME game(state, true);
    if (!game.Started()) return;
    Camera_Start();
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    CameraPosition_SetBroadcast(&live->position, 0, live);
    game.Game().Run(30);
    int32_t players = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        players += a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH ? 1 : 0;
    }
    for (auto _ : state) {
        CameraHooks_CameraChanged();
        benchmark::ClobberMemory();
    }
    state.counters["players"] = players;
    Camera_Stop();
}
BENCHMARK(BM_CameraNearMarks)->Unit(benchmark::kMicrosecond);

void BM_CameraUpdateBlendingBroadcast(benchmark::State& state)
{
    BENCH_GAME game(state, true);
    if (!game.Started()) return;
    StandIn_SetAnswer("Sideline_IsHoldClear", 1);
    Camera_Start();
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    const VECTOR4 eye = {-900.0f, 500.0f, -1400.0f, 1.0f};
    const VECTOR4 centre = {0.0f, 100.0f, 0.0f, 1.0f};
    CameraPosition_SetFixed(&live->position, &eye, live);
    CameraFocus_FocusOnPoint(&live->focus, &centre);
    CameraLens_SetFocal(&live->lens, 45.0f);
    live->focusStabilizer.active = 1;
    game.Game().Run(30);
    CAMERA_FOCUS next;
    next.Reset();
    int32_t cut = 0;
    const size_t before = mallinfo2().uordblks;
    for (auto _ : state) {
        if (!live->focusBlend.active) {
            // A new set-up every half second, faded into from the one before.
            const float side = (++cut & 1) != 0 ? 1.0f : -1.0f;
            const VECTOR4 ball = BallPoint();
            CameraFocus_FocusOnPoint(&next, &ball);
            CameraFocusBlend_StartToFocus(&live->focusBlend, live, &next, 3, 0.5f);
            CameraPositionBlend_Start(&live->positionBlend, live, 4, 0.5f);
            const VECTOR4 to = {side * 900.0f, 500.0f, -1400.0f, 1.0f};
            CameraPosition_SetFixed(&live->position, &to, live);
            CameraLensBlend_StartToWidth(&live->lensBlend, live, side > 0.0f ? 600.0f : 900.0f, 2, 0.5f);
            Camera_StartShake(0.5f, 0.25f);
        }
        Camera_Update(kFrame);
        benchmark::DoNotOptimize(live->view);
    }
    state.counters["heap_bytes_grown"] = static_cast<double>(mallinfo2().uordblks - before);
    Camera_Stop();
}
BENCHMARK(BM_CameraUpdateBlendingBroadcast)->Unit(benchmark::kMicrosecond);

}  // namespace
