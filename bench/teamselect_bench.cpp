// One team-select frame (the menu controller's update and draw) with all fourteen input slots
// connected, over the stand-ins' list of four teams: the active list, the tiles, the rating bars,
// the flips, the random-team step and each pad's buttons. No layout or 3D logo is loaded.
#include <benchmark/benchmark.h>

#include <cstring>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/gameloop.h"
#include "common/code/standins/gamemodes.h"
#include "common/code/standins/standin.h"
#include "hpl/code/menus/teamselect.h"

namespace {

const MENU_DEFINITION kRoot = {nullptr, u"BenchRoot", nullptr, Menu_StandardHandler, 0, nullptr, 1, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, 0, 0, 0, 0};

void BM_TeamSelectFrame(benchmark::State& state)
{
    StandIn_Reset();
    InputSync_Init();
    Menu_InitSystem();
    TEAM_RECORD teams[4];
    std::memset(teams, 0, sizeof(teams));
    TEAM_RECORD* list[4] = {&teams[0], &teams[1], &teams[2], &teams[3]};
    TeamListStandIn_SetTeams(list, 4);
    GameSettings_SetHomeTeam(list[0]);
    GameSettings_SetAwayTeam(list[1]);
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
    TeamListStandIn_SetTeams(nullptr, 0);
    TeamSelect_Reset();
    InputSync_Shutdown();
    StandIn_Reset();
}
BENCHMARK(BM_TeamSelectFrame);

}  // namespace
