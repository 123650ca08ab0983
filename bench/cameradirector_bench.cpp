// The camera director's per-frame costs in a headless game of live play, against one plain camera
// slot update measured in the same run: the broadcast position choice over the 34 positions with
// the court's people in the obstruction test (its prepared cameras rebuilt each time, as at the
// start of a frame), and one director update with a shot, a staging slot and all 24 timers
// running. The choice should cost less than 34 slot updates; "frame_share" is the call's share of
// a 60 fps frame.
#include <benchmark/benchmark.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "bench/bench_game.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/camerachoice.h"
#include "common/code/camera/cameradirector.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int32_t kHoldShot = 22;  // a shot the end-of-shot check leaves running in live play

int32_t People()
{
    int32_t n = 0;
    for (const COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) n += (a->flags & 1u) == 0 ? 1 : 0;
    return n;
}

void FrameShare(benchmark::State& state)
{
    state.counters["frame_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The live slot follows the first player on court, as a director shot of a player would.
CAMERA_SLOT* FilmAPlayer()
{
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    CameraFocus_FocusOn(&live->focus, 14);
    CameraSlot_Update(live, 0.0f);
    return live;
}

void BM_CameraSlotUpdate(benchmark::State& state)
{
    BENCH_GAME game(state, true);
    if (!game.Started()) return;
    Camera_Start();
    CAMERA_SLOT* live = FilmAPlayer();
    game.Game().Run(30);
    for (auto _ : state) {
        CameraSlot_Update(live, kFrame);
        benchmark::DoNotOptimize(live->view);
    }
    FrameShare(state);
    Camera_Stop();
}
BENCHMARK(BM_CameraSlotUpdate)->Unit(benchmark::kMicrosecond);

void BM_PositionChoiceBest(benchmark::State& state)
{
    BENCH_GAME game(state, true);
    if (!game.Started()) return;
    Camera_Start();
    CAMERA_SLOT* live = FilmAPlayer();
    game.Game().Run(30);
    int32_t chosen = 0;
    for (auto _ : state) {
        CameraPositionChoice_Invalidate();
        chosen += CameraPositionChoice_Best(0, live);
    }
    benchmark::DoNotOptimize(chosen);
    state.counters["people"] = People();
    FrameShare(state);
    Camera_Stop();
}
BENCHMARK(BM_PositionChoiceBest)->Unit(benchmark::kMicrosecond);

void BM_DirectorUpdate(benchmark::State& state)
{
    BENCH_GAME game(state, true);
    if (!game.Started()) return;
    Camera_Start();
    FilmAPlayer();
    game.Game().Run(30);
    CameraDirector_StartShot(kHoldShot);
    CameraDirector_BeginStaging();
    for (int32_t i = 0; i < SHOT_TIMERS; ++i) {
        if (i != SHOT_TIMER_REEL_MARK) ShotTimer_Start(i, 1e9f, 0.0f);  // they run and never fire
    }
    for (auto _ : state) CameraDirector_Update(kFrame);
    if (!CameraDirector_HasActiveShot()) state.SkipWithError("the shot ended");
    FrameShare(state);
    CameraDirector_EndShots();
    Camera_Stop();
}
BENCHMARK(BM_DirectorUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
