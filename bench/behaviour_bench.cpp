// The behaviour step and the motion pass of a regular game's actors (the headless game: two
// sides, benches, officials, the side-line kinds) over stand-ins that do nothing: the cost of the
// stacks, the steering and the motion records themselves. Targets a frame: the behaviour step
// with the ten players running to a point with spacing under 0.03 ms, the motion pass with the
// ten players planting all four limbs under 0.05 ms; the move frame under 0.05 ms.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/limbplant.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/steering.h"
#include "common/code/animation/control.h"
#include "bench/bench_game.h"

namespace {

// The game's actors have no control records of their own yet: each gets one here.
class BEHAVIOUR_GAME : public BENCH_GAME {
public:
    explicit BEHAVIOUR_GAME(benchmark::State& state) : BENCH_GAME(state)
    {
        int32_t n = 0;
        for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr && n < BHV_STACK_COUNT; a = a->nextActor, ++n) {
            if (a->control == nullptr) {
                controls_[n] = CONTROL_RECORD{};
                controls_[n].controllerIndex = -1;
                a->control = &controls_[n];
            }
        }
    }
    ~BEHAVIOUR_GAME()
    {
        for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
            if (a->control >= controls_ && a->control < controls_ + BHV_STACK_COUNT) a->control = nullptr;
        }
    }

private:
    CONTROL_RECORD controls_[BHV_STACK_COUNT];
};

int32_t CountActors()
{
    int32_t n = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) ++n;
    return n;
}

void BM_BehaviourStep(benchmark::State& state)
{
    BEHAVIOUR_GAME game(state);
    if (!game.Started()) return;
    Game_GetState()->phase = PHASE_LIVE;
    int32_t k = 0;
    for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr; p = Actor_NextInKindList(p), ++k) {
        p->flags &= ~0x1u;
        Bhv_ClearAll(p);
        // Far targets, so nobody arrives; the five of a side converge and space out.
        const VECTOR4 point = {static_cast<float>((k % 5) * 60 - 120), 0.0f, k < 5 ? 1200.0f : -1200.0f, 1.0f};
        Bhv_PushRunToPoint(p, &point, 0, 0, 0, 0, 1.0f, -1);
    }
    for (auto _ : state) {
        Bhv_UpdateAll();
        StandIn_ClearLog();
    }
    state.counters["actors"] = CountActors();
}
BENCHMARK(BM_BehaviourStep);

void BM_MotionPass(benchmark::State& state)
{
    BEHAVIOUR_GAME game(state);
    if (!game.Started()) return;
    // Every limb weighted each frame: the pass plants all four.
    for (auto _ : state) {
        for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr; p = Actor_NextInKindList(p)) {
            MOTION_RECORD* m = p->motion;
            for (int32_t limb = 0; limb < LIMB_TARGET_COUNT; ++limb) {
                m->limbContacts[limb].weight = 1.0f;
                m->limbContacts[limb].position = VECTOR4{m->current.position.x + (limb & 1 ? 15.0f : -15.0f),
                                                       limb < 2 ? 100.0f : 5.0f, m->current.position.z, 1.0f};
            }
        }
        Motion_UpdateActors(1.0f / 60.0f);
        StandIn_ClearLog();
    }
    StandIn_ClearAnswers();
    state.counters["actors"] = CountActors();
}
BENCHMARK(BM_MotionPass);

// The same pass with nobody planting: the posing and the motion-pass steps alone.
void BM_MotionPassStanding(benchmark::State& state)
{
    BEHAVIOUR_GAME game(state);
    if (!game.Started()) return;
    for (auto _ : state) {
        Motion_UpdateActors(1.0f / 60.0f);
        StandIn_ClearLog();
    }
    state.counters["actors"] = CountActors();
}
BENCHMARK(BM_MotionPassStanding);

// One frame of the move system: the hooks, the ten players from the holder round the ring and
// every other actor (kind callbacks, feet, the move step, timers) over stand-ins. Target: under
// 0.05 ms a frame.
void BM_MoveFrame(benchmark::State& state)
{
    BEHAVIOUR_GAME game(state);
    if (!game.Started()) return;
    for (auto _ : state) {
        Mvs_UpdateAll();
        StandIn_ClearLog();
    }
    state.counters["actors"] = CountActors();
}
BENCHMARK(BM_MoveFrame);

}  // namespace
