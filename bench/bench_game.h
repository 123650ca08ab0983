// A headless game for one benchmark run: started when made, stopped with the stand-ins' answers
// and the game settings cleared when it goes, so that every benchmark finds the process as it
// was, in any order.
#pragma once

#include <benchmark/benchmark.h>

#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"

class BENCH_GAME {
public:
    explicit BENCH_GAME(benchmark::State& state, bool live = false)
    {
        started_ = live ? game_.StartLive() : game_.Start();
        if (!started_) state.SkipWithError("the headless game did not start");
    }
    // A live game with its own options (controller sides, VIP profiles, ...).
    BENCH_GAME(benchmark::State& state, const HEADLESS_GAME_OPTIONS& options)
    {
        started_ = game_.StartLive(options);
        if (!started_) state.SkipWithError("the headless game did not start");
    }
    BENCH_GAME(const BENCH_GAME&) = delete;
    BENCH_GAME& operator=(const BENCH_GAME&) = delete;
    ~BENCH_GAME()
    {
        game_.Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    bool Started() const { return started_; }
    HEADLESS_GAME& Game() { return game_; }

private:
    HEADLESS_GAME game_;
    bool started_ = false;
};
