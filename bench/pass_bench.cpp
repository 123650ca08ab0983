// A computer pass start's frame on the headless game: the receiver by the stick direction, the
// plan, the throwing clip from the 141-row table, the receiver's catch clip from the 81-row table
// and the start of his catch, every row bound to a clip with its release or catch token. Target:
// under 0.1 ms.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/catchmove.h"
#include "basketball/code/ai/passmove.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmclip.h"
#include "bench/bench_game.h"
#include "common/code/standins/standin.h"
#include "tools/anim/clipwriter.h"

namespace {

struct alignas(16) CHUNK {
    uint8_t b[16];
};

// A one-second clip with one token, checked and fixed up as a load would.
struct BENCH_CLIP {
    std::vector<CHUNK> memory;
    ANM_CLIP* clip = nullptr;
    BENCH_CLIP(int32_t token, float time, uint32_t attribute)
    {
        CLIP_WRITER_CLIP c;
        c.rate = 30;
        c.frames = 31;
        c.duration = 1.0f;
        c.attribute = attribute;
        c.entries.resize(1);
        c.entries[0].rotations = {{1.0f, 0.0f, 0.0f, 0.0f}};
        c.entries[0].translations = {{0.0f, 0.0f, 0.0f}};
        c.root.resize(c.frames);
        c.tokens = {{token, time, {}}};
        const std::vector<uint8_t> bytes = ClipWriter_Write(c);
        memory.resize(bytes.size() / 16 + 2);
        std::memcpy(memory.data(), bytes.data(), bytes.size());
        const char* error = nullptr;
        if (Anm_CheckClip(memory.data()->b, static_cast<uint32_t>(bytes.size()), false, &error)) {
            clip = reinterpret_cast<ANM_CLIP*>(memory.data()->b);
            Anm_FixUpClip(clip);
        }
    }
};

CONTROL_RECORD g_controls[5];

void BM_PassStart(benchmark::State& state)
{
    BENCH_GAME game(state);
    if (!game.Started()) return;
    Game_GetState()->phase = PHASE_LIVE;
    BENCH_CLIP pass(16, 0.3f, 0x400);
    BENCH_CLIP caught(19, 0.5f, 0);
    if (pass.clip == nullptr || caught.clip == nullptr) {
        state.SkipWithError("the clips did not load");
        return;
    }
    for (int32_t t = 0; t < PASS_TABLE_COUNT; ++t) {
        int32_t n = 0;
        Mvs_GetPassTable(t, &n);
        for (int32_t r = 0; r < n; ++r) Mvs_SetPassClip(t, r, pass.clip, pass.clip);
    }
    for (int32_t r = 0; r < CATCH_MAIN_ROWS; ++r) Mvs_SetCatchClip(r, caught.clip, caught.clip);
    COURT_ACTOR* passer = TeamAI_GetHomeRecord()->onCourt;
    std::vector<COURT_ACTOR*> side;
    CONTROL_RECORD* saved[5] = {};
    for (COURT_ACTOR* a = passer; a != nullptr && side.size() < 5; a = reinterpret_cast<COURT_ACTOR*>(a->listLinkB)) {
        const size_t k = side.size();
        saved[k] = a->control;
        g_controls[k] = CONTROL_RECORD{};
        g_controls[k].controllerIndex = -1;
        a->control = &g_controls[k];
        a->motion->current.position = VECTOR4{-300.0f + 150.0f * static_cast<float>(k), 0.0f, 200.0f * k, 1.0f};
        side.push_back(a);
    }
    BALL_RECORD* ball = Ball_GetGameBall();
    for (auto _ : state) {
        for (COURT_ACTOR* a : side) {
            a->moveState->lock = 0;
            a->moveState->current = &MoveDesc_Stand;
        }
        passer->control->mode = 0;  // the announced pass left 7, which stops the next start
        Ball_AttachToPlayer(ball, passer);
        Mvs_StartActionMove(passer, 1, 0);
        StandIn_ClearLog();
    }
    state.counters["started"] = passer->moveState->current == &MOVE_PASS ? 1 : 0;
    for (size_t k = 0; k < side.size(); ++k) {
        side[k]->moveState->lock = 0;
        side[k]->moveState->current = &MoveDesc_Stand;
        side[k]->control = saved[k];
    }
    for (int32_t t = 0; t < PASS_TABLE_COUNT; ++t) {
        int32_t n = 0;
        Mvs_GetPassTable(t, &n);
        for (int32_t r = 0; r < n; ++r) Mvs_SetPassClip(t, r, nullptr, nullptr);
    }
    for (int32_t r = 0; r < CATCH_MAIN_ROWS; ++r) Mvs_SetCatchClip(r, nullptr, nullptr);
}
BENCHMARK(BM_PassStart);

}  // namespace
