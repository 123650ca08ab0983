// One team-select frame (the menu controller's update and draw) with all fourteen input slots
// connected, over a roster of four blank teams: the active list, the tiles, the rating bars,
// the flips, the random-team step and each pad's buttons. No layout or 3D logo is loaded.
#include <benchmark/benchmark.h>

#include <cstring>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/gameloop.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "hpl/code/menus/teamselect.h"
#include "tests/support/roster_teams.h"

namespace {

const MENU_DEFINITION kRoot = {nullptr, u"BenchRoot", nullptr, Menu_StandardHandler, 0, nullptr, 1, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, 0, 0, 0, 0};

void BM_TeamSelectFrame(benchmark::State& state)
{
    StandIn_Reset();
    InputSync_Init();
    Menu_InitSystem();
    RosterTest_LoadBlankTeams(4);
    GameSettings_SetHomeTeam(Roster_GetTeam(0));
    GameSettings_SetAwayTeam(Roster_GetTeam(1));
    const int32_t id = Menu_CreateController(&kRoot, 0x1F1A625Au);
    Main_SetMenuSystem(id);
    for (int32_t slot = 0; slot < TEAM_SELECT_PADS; ++slot) InputSync_Get()->slots[slot].applied.connected = 1;
    MENU_CONTROLLER* c = Menu_GetControllerById(id);
    Menu_SetPad(c, 0);
    Menu_Push(c, &TeamSelectMenu_FranchiseMenu);  // no idle timer to end the run
    for (auto _ : state) {
        Menu_UpdateController(id, 1.0f / 60.0f);
        Menu_DrawController(id);
    }
    benchmark::DoNotOptimize(TeamSelect_GetState()->entryCount);
    Menu_ShutdownSystem();
    Main_SetMenuSystem(-1);
    Roster_Shutdown();
    TeamSelect_Reset();
    InputSync_Shutdown();
    StandIn_Reset();
}
BENCHMARK(BM_TeamSelectFrame);

}  // namespace
