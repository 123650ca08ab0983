// One frame with a shot in the air, the box-out and rebound part: the box-out watch over ten
// players who all stand near the basket asking to box out (the pairs it starts are undone between
// frames, so every frame scans and pairs again), and the rebound timing planning the lunges for a
// new shot. The budget of the whole shot-in-the-air frame is 0.1 ms; "budget" reports this part's
// time as a share of it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/boxout.h"
#include "basketball/code/ai/screenmove.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/control.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "tests/support/headless_game.h"
#include "tools/anim/clipwriter.h"

namespace {

constexpr double kBudgetSeconds = 0.1e-3;

// A one-second, one-joint clip in 16-byte aligned memory, fixed up as a load would.
struct BENCH_CLIP {
    std::vector<uint64_t> words;
    ANM_CLIP* Make()
    {
        CLIP_WRITER_CLIP c;
        c.rate = 30;
        c.frames = 31;
        c.duration = 1.0f;
        c.entries.resize(1);
        c.entries[0].rotations = {{1.0f, 0.0f, 0.0f, 0.0f}};
        c.entries[0].translations = {{0.0f, 0.0f, 0.0f}};
        for (uint32_t f = 0; f < c.frames; ++f) c.root.push_back({0, 0, static_cast<int16_t>(f * 8), 0});
        const std::vector<uint8_t> bytes = ClipWriter_Write(c);
        words.assign(bytes.size() / 8 + 4, 0);
        uint8_t* at = reinterpret_cast<uint8_t*>(words.data());
        at += (16 - reinterpret_cast<uintptr_t>(at) % 16) % 16;
        std::memcpy(at, bytes.data(), bytes.size());
        ANM_CLIP* clip = reinterpret_cast<ANM_CLIP*>(at);
        Anm_FixUpClip(clip);
        return clip;
    }
};

struct BENCH_SET {
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[2];
};

void BM_ShotInTheAirBoxOutsAndRebounds(benchmark::State& state)
{
    HEADLESS_GAME game;
    if (!game.Start()) {
        state.SkipWithError("the headless game did not start");
        return;
    }
    Game_SetPhase(PHASE_LIVE);
    StandIn_SetAnswer("Gameplay_GetTime", StandIn_FloatWord(10.0f));
    StandIn_SetAnswer("Contact_ArePlayersTouching", 1);
    BALL_RECORD* ball = Ball_GetGameBall();
    BALL_PHYSICS body{};
    BALL_PHYSICS* kept = ball->physics;
    ball->physics = &body;
    Ball_Release(ball, BALL_STATE_SHOT);
    body.position = VECTOR4{0.0f, 400.0f, 1000.0f, 1.0f};
    body.velocity = VECTOR4{20.0f, 300.0f, 150.0f, 0.0f};
    CONTROL_RECORD controls[10]{};
    CONTROL_RECORD* saved[10]{};
    COURT_ACTOR* players[10]{};
    const float dir = static_cast<float>(Game_GetOffenseDirection());
    int32_t n = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr && n < 10; a = Actor_NextInKindList(a), ++n) {
        players[n] = a;
        saved[n] = a->control;
        controls[n].controllerIndex = n;
        controls[n].flags = CONTROL_BOX_OUT;
        a->control = &controls[n];
        // Two rings around the basket, every player facing it.
        const float d = n % 2 == 0 ? 200.0f : 290.0f;
        const float x = -240.0f + 120.0f * static_cast<float>(n / 2);
        Motion_PlaceActor(a, 1, x, dir * (BASKET_Z - d));
        Anm_SetActorFacing(a, static_cast<ANGLE16>(dir > 0.0f ? 0 : 32768));
    }
    // Every row of every box-out set plays one pair of clips, the second actor 60 cm behind.
    BENCH_CLIP clips[2];
    BENCH_SET set{};
    set.count = 2;
    set.entries[0] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips[0].Make())), 0.0f, 0.0f, 0};
    set.entries[1] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips[1].Make())), 0.0f, -60.0f, 0};
    for (int32_t s = 0; s < BOX_OUT_STYLES; ++s)
        for (int32_t k = 0; k < BOX_OUT_SETS; ++k) {
            BOX_OUT_TABLE_SET ts = Mvs_GetBoxOutSet(s, k);
            for (int32_t i = 0; i < ts.count; ++i) ts.rows[i].set = reinterpret_cast<const SYNC_ANIM_SET*>(&set);
        }
    Mvs_PrepareBoxOutRows();
    float release = 1.0f;
    auto reset = [&]() {
        for (int32_t i = 0; i < n; ++i) {
            COURT_ACTOR* a = players[i];
            a->moveState->lock &= ~MOVE_LOCK_LOCKED;
            if (a->moveState->current == &MoveDesc_BoxOut) Mvs_StartMove(a, &MoveDesc_Stand);
            a->moveState->lock &= ~MOVE_LOCK_LOCKED;
            a->moveState->timeInMove = 1.0f;
        }
        ball->releaseTime = release;
        release += 1.0f;
        StandIn_ClearLog();
    };
    double seconds = 0.0;
    int64_t pairs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reset();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        Mvs_UpdateRebounds();
        Mvs_UpdateBoxOutWatch();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        for (int32_t i = 0; i < n; ++i) pairs += players[i]->moveState->current == &MoveDesc_BoxOut ? 1 : 0;
        state.ResumeTiming();
    }
    reset();
    for (int32_t i = 0; i < n; ++i) players[i]->control = saved[i];
    ball->physics = kept;
    Mvs_ClearBoxOutSets();
    state.counters["players"] = n;
    state.counters["pairs"] = static_cast<double>(pairs) / 2.0 / static_cast<double>(state.iterations());
    state.counters["budget"] = seconds / static_cast<double>(state.iterations()) / kBudgetSeconds;
}

}  // namespace

BENCHMARK(BM_ShotInTheAirBoxOutsAndRebounds)->Unit(benchmark::kMicrosecond);
