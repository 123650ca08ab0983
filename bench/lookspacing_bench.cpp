// A frame of the presentation's look-at and faces over every actor of a regular game, and the
// freelance spacing of five attackers, against the budget of a 48-minute game simulated in 10 s
// (58 us a frame at 60 fps). The counter "actors" says how many actors the frame served.
#include <benchmark/benchmark.h>

#include "basketball/code/ai/expressions.h"
#include "basketball/code/ai/look.h"
#include "basketball/code/ai/spacing.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"

namespace {

HEADLESS_GAME* LiveGame()
{
    static HEADLESS_GAME game;
    static const bool started = game.StartLive();
    return started ? &game : nullptr;
}

void BM_LookAndFacesFrame(benchmark::State& state)
{
    if (LiveGame() == nullptr) {
        state.SkipWithError("the headless game did not start");
        return;
    }
    const float dt = 1.0f / 60.0f;
    int32_t frames = 0;
    for (auto _ : state) {
        TimerRoot_Advance(dt);
        Look_UpdateAll(dt);
        Expr_UpdateAll(dt);
        if (++frames % 256 == 0) StandIn_ClearLog();
    }
    state.counters["actors"] = static_cast<double>(Look_GetRecordCount());
}
BENCHMARK(BM_LookAndFacesFrame);

void BM_SpacingFrame(benchmark::State& state)
{
    if (LiveGame() == nullptr) {
        state.SkipWithError("the headless game did not start");
        return;
    }
    TEAM_AI_RECORD* team = TeamAI_GetHomeRecord();
    Spacing_Init(team);
    int32_t frames = 0;
    for (auto _ : state) {
        Spacing_Update();
        // Every attacker's watch and a spread around the handler, as a drive-and-kick frame asks.
        for (COURT_ACTOR* a = team->onCourt; a != nullptr; a = Actor_NextSameSide(a)) benchmark::DoNotOptimize(Spacing_IsDriving(a));
        if (COURT_ACTOR* h = Spacing_GetWatch()->handler) Spacing_Spread(h);
        if (++frames % 256 == 0) StandIn_ClearLog();
    }
}
BENCHMARK(BM_SpacingFrame);

}  // namespace
