// The coach clipboard's per-frame update with both sides' on-the-fly panels open (the home side's
// line-up page, the away side's strategy page) over the headless game's teams: the input delays,
// the blink, the line-up page's set buttons and both panels' idle timers and pending animations.
// The share of a 16.7 ms frame is the time per iteration over 16,700 us (aim: a few microseconds).
#include <benchmark/benchmark.h>

#include "common/code/overlay2/overlaymanager.h"
#include "common/code/standins/standin.h"
#include "hpl/code/menus/coachclipboard.h"
#include "hpl/code/menus/coachpanel.h"
#include "tests/support/headless_game.h"

namespace {

void BM_CoachClipboardUpdate(benchmark::State& state)
{
    HEADLESS_GAME game;
    if (!game.StartLive()) {
        state.SkipWithError("the headless game did not start");
        return;
    }
    Overlay_Init(nullptr);
    CoachClipboard_InitGame();
    CoachClipboard_ShowPage(0, 0, COACH_PAGE_LINEUPS);
    CoachClipboard_ShowPage(1, 1, COACH_PAGE_STRATEGY);
    if (!CoachClipboard_GetTeamState(0) || !CoachClipboard_GetTeamState(1)) {
        state.SkipWithError("the panels did not open");
        return;
    }
    for (auto _ : state) {
        // Input keeps both panels open however long the run.
        CoachPanel_Current(0)->idleTimer = COACH_PANEL_IDLE_SECONDS;
        CoachPanel_Current(1)->idleTimer = COACH_PANEL_IDLE_SECONDS;
        CoachClipboard_Update(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.counters["panels_open"] = CoachClipboard_GetTeamState(0) + CoachClipboard_GetTeamState(1);
    CoachClipboard_Reset();
    Overlay_Reset();
    game.Stop();
    StandIn_Reset();
}
BENCHMARK(BM_CoachClipboardUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
