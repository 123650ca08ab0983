// The director channel's per-frame step: every one of the 109 game timers enabled, the 21
// stopwatches, and a flush of a full deferred list of 20 events, against a plain loop over the
// same 130 floats and the copy of the same 20 records. A 60 Hz frame is 16.7 ms.
#include <benchmark/benchmark.h>

#include <cstring>

#include "basketball/code/director/dircommands.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/gametimers.h"
#include "common/code/director/director.h"
#include "common/code/director/dispatch.h"
#include "hpl/code/game/game.h"

namespace {

void BM_GameDirectorUpdate(benchmark::State& state)
{
    Director_Init();
    GameDirector_Init();
    Stopwatches_Reset();
    for (int32_t n = 0; n < GAME_TIMER_COUNT; ++n) const_cast<GAME_TIMER_SLOT*>(GameTimers_GetBank())[n].enabled = 1;
    GAME_MODULE_STATE* game = Game_GetModuleState();
    const int32_t wasLoaded = game->loaded;
    game->loaded = 1;  // the flush hands events over only while a game is loaded
    for (auto _ : state) {
        for (int32_t i = 0; i < GAME_DIRECTOR_DEFERRED; ++i) GameDirector_SendEvent(140, i, 0.0f, nullptr, 1);
        GameDirector_Update(1.0f / 60.0f);
    }
    game->loaded = wasLoaded;
    benchmark::DoNotOptimize(GameTimer_Get(40));
    GameDirector_Init();
}
BENCHMARK(BM_GameDirectorUpdate);

// The same work as plain loops: 130 floats advanced and 20 records queued and copied out.
void BM_GameDirectorUpdatePlainLoop(benchmark::State& state)
{
    static float values[static_cast<int32_t>(GAME_TIMER_COUNT) + static_cast<int32_t>(DIRECTOR_STOPWATCHES)];
    static DIRECTOR_EVENT pending[GAME_DIRECTOR_DEFERRED];
    static DIRECTOR_EVENT handed[GAME_DIRECTOR_DEFERRED];
    for (auto _ : state) {
        for (int32_t i = 0; i < GAME_DIRECTOR_DEFERRED; ++i) {
            pending[i] = DIRECTOR_EVENT{};
            pending[i].type = 140;
            pending[i].value = i;
        }
        for (float& v : values) v += 1.0f / 60.0f;
        std::memcpy(handed, pending, sizeof pending);
        benchmark::DoNotOptimize(handed);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GameDirectorUpdatePlainLoop);

}  // namespace
