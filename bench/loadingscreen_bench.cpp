// One frame of the tip-off loading screen on the null device: the menu controller's update (the
// shared loading handlers, the phase machine, the scene's timeline, the announcer's queue) and
// its draw (the fade, the prompts and the notice), with both featured players chosen. No
// loading archive is loaded: the frame's own work, without the layout's drawing.
#include <benchmark/benchmark.h>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/gameloop.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "common/code/menus/loadinganimation.h"
#include "hpl/code/menus/loadingscreen.h"
#include "tests/support/roster_teams.h"

namespace {

const MENU_DEFINITION kRoot = {nullptr, u"BenchRoot", nullptr, Menu_StandardHandler, 0, nullptr, 1, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, 0, 0, 0, 0};

void BM_TipOffLoadingFrame(benchmark::State& state)
{
    StandIn_Reset();
    InputSync_Init();
    Menu_InitSystem();
    RosterTest_LoadBlankTeams(2);
    LOADING_ANIMATION_STATE* a = LoadingAnimation_GetState();
    for (int32_t side = 0; side < 2; ++side) {
        a->team[side] = Roster_GetTeam(side);
        a->featured[side] = RosterTeam_GetFirstPlayer(a->team[side]);
    }
    const int32_t id = Menu_CreateController(&kRoot, 0x1F1A625Au);
    Main_SetMenuSystem(id);
    MENU_CONTROLLER* c = Menu_GetControllerById(id);
    Menu_Push(c, &LoadingAnimationMenu_QuickGame);
    for (auto _ : state) {
        Menu_UpdateController(id, 1.0f / 60.0f);
        Menu_DrawController(id);
        if (LoadingScreen_GetState()->phase == 6) {
            state.PauseTiming();
            LoadingScreen_GetState()->phase = 2;
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(a->t);
    Menu_ShutdownSystem();
    Main_SetMenuSystem(-1);
    LoadingAnimation_Clear();
    Roster_Shutdown();
    InputSync_Shutdown();
    StandIn_Reset();
}
BENCHMARK(BM_TipOffLoadingFrame);

}  // namespace
