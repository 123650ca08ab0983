// The pads' frame: ten controllers each driving a player with every context built, their pads
// connected and busy (sticks turning, buttons pressed and released on a cycle), through the pad
// update and each user's gesture run. Budget: a 48-minute game in 10 s leaves 58 us a frame for
// all of the game; the pads should take a small share of it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gesture.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/paduser.h"
#include "common/code/animation/control.h"
#include "bench/bench_game.h"
#include "common/code/online/inputsync.h"

namespace {

void BM_PadInputTenUsers(benchmark::State& state)
{
    BENCH_GAME game(state, true);
    if (!game.Started()) return;
    PadInput_InitModule();
    int32_t c = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr && c < 10; a = Actor_NextInKindList(a)) {
        a->control->controllerIndex = c;
        a->control->mode = c < 5 ? 2 : 3;
        InputSync_Get()->slots[c].applied.connected = 1;
        ++c;
    }
    PadInput_Update(1.0f / 60.0f);
    int32_t built = 0;
    for (int32_t k = 0; k < 10; ++k) built += Gesture_GetRegistry()->heads[k] != nullptr ? 1 : 0;
    if (built != 10) state.SkipWithError("not every controller has its gestures");
    int32_t frame = 0;
    for (auto _ : state) {
        for (int32_t k = 0; k < 10; ++k) {
            INPUT_LAYER* l = &InputSync_Get()->slots[k].applied;
            const float r = static_cast<float>(frame + k) * 0.1f;
            l->analog[0].value = std::sin(r);
            l->analog[1].value = std::cos(r);
            l->analog[2].value = std::cos(r * 0.7f);
            l->analog[3].value = std::sin(r * 0.7f);
            l->held = ((frame + k) % 6 < 3) ? (1u << ((frame / 6 + k) % 16)) : 0u;
        }
        PadInput_Update(1.0f / 60.0f);
        for (int32_t k = 0; k < 10; ++k) PadUser_Update(k);
        ++frame;
    }
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) a->control->controllerIndex = -1;
    PadInput_InitModule();
    state.counters["share_of_58us"] = benchmark::Counter(
        58e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PadInputTenUsers)->Unit(benchmark::kMicrosecond);

}  // namespace
