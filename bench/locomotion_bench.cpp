// The locomotion move's and the off-ball modes' step for the ten players of a live game with the
// moves clip package: the choice of set, entry and clip each frame, no clip decoding (the
// animation layer is not run). Its peer: the whole move update with every player standing. The
// budget of a simulation frame is about 58 us (a 48-minute game in 10 s).
#include <benchmark/benchmark.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/offballmodes.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/move.h"
#include "bench/bench_game.h"
#include "tests/support/moves_package.h"

namespace {

class LOCOMOTION_GAME {
public:
    explicit LOCOMOTION_GAME(benchmark::State& state) : loaded_(package_.Load()), game_(state, true)
    {
        if (!loaded_) state.SkipWithError("the moves clip package did not load");
        int32_t n = 0;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr && n < 10; a = Actor_NextInKindList(a), ++n) {
            if (a->control == nullptr) {
                controls_[n] = CONTROL_RECORD{};
                controls_[n].controllerIndex = -1;
                a->control = &controls_[n];
            }
            players_[n] = a;
        }
        count_ = n;
    }
    ~LOCOMOTION_GAME()
    {
        for (int32_t i = 0; i < count_; ++i)
            if (players_[i]->control == &controls_[i]) players_[i]->control = nullptr;
    }
    bool Started() const { return loaded_ && game_.Started(); }
    HEADLESS_GAME& Game() { return game_.Game(); }
    COURT_ACTOR* Player(int32_t i) { return players_[i]; }
    int32_t Count() const { return count_; }

private:
    MOVES_PACKAGE package_;
    bool loaded_;
    BENCH_GAME game_;
    CONTROL_RECORD controls_[10];
    COURT_ACTOR* players_[10] = {};
    int32_t count_ = 0;
};

void BM_LocomotionStepTenPlayers(benchmark::State& state)
{
    LOCOMOTION_GAME g(state);
    if (!g.Started()) return;
    g.Game().Run(30);
    // Half of them running across the floor, the others standing.
    for (int32_t i = 0; i < g.Count(); ++i) {
        MOVE_STATE* ms = g.Player(i)->moveState;
        ms->steering.speedFraction = i % 2 == 0 ? 0.7f : 0.0f;
        ms->steering.heading = static_cast<ANGLE16>(i * 6000);
    }
    for (auto _ : state) {
        for (int32_t i = 0; i < g.Count(); ++i) {
            COURT_ACTOR* p = g.Player(i);
            PlayerMotion_LocomotionStep(p, 0);
            PlayerMotion_HandleOffBallModes(p);
        }
        StandIn_ClearLog();
    }
    state.counters["players"] = g.Count();
}
BENCHMARK(BM_LocomotionStepTenPlayers)->Unit(benchmark::kMicrosecond);

void BM_MoveUpdateEveryoneStanding(benchmark::State& state)
{
    LOCOMOTION_GAME g(state);
    if (!g.Started()) return;
    g.Game().Run(30);
    for (int32_t i = 0; i < g.Count(); ++i) g.Player(i)->moveState->steering.speedFraction = 0.0f;
    for (auto _ : state) {
        Mvs_UpdateAll();
        StandIn_ClearLog();
    }
    state.counters["players"] = g.Count();
}
BENCHMARK(BM_MoveUpdateEveryoneStanding)->Unit(benchmark::kMicrosecond);

}  // namespace
