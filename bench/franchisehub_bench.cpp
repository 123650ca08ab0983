// One frame of the league portal and one of sim central with full panels over the writer league:
// the controller's update of the page on top plus the panels' fills (standings of a group, the
// league-wide leader board, the portal's team leaders); the front end's frame budget is 2 ms.
#include <benchmark/benchmark.h>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "common/code/standins/standin.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/menus/hpldotcom.h"
#include "hpl/code/menus/simcentral.h"
#include "tests/support/sim_league.h"

namespace {

const MENU_DEFINITION kRoot = {nullptr, u"BenchRoot", nullptr, Menu_StandardHandler, 0, nullptr, 1, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, 0, 0, 0, 0};

template <typename FILL>
void RunHubFrame(benchmark::State& state, const MENU_DEFINITION* screen, void (*setUp)(MENU_CONTROLLER*), FILL fill)
{
    SIM_LEAGUE league;
    if (!league.Load()) {
        state.SkipWithError("league not loaded");
        return;
    }
    StandIn_Reset();
    InputSync_Init();
    Menu_InitSystem();
    Franchise_Start();
    GameMode_SetUserTeam(league.Team(0), 1);
    Franchise_AssignUserSlot(league.Team(0));
    const int32_t id = Menu_CreateController(&kRoot, 0);
    MENU_CONTROLLER* menu = Menu_GetControllerById(id);
    Menu_Push(menu, screen);
    Menu_UpdateController(id, 1.0f / 60.0f);
    if (setUp != nullptr) setUp(menu);
    for (auto _ : state) {
        Menu_UpdateController(id, 1.0f / 60.0f);
        fill();
        if (StandIn_CallCount() > 60000) {
            state.PauseTiming();
            StandIn_ClearLog();
            state.ResumeTiming();
        }
    }
    Menu_DestroyController(id);
    Menu_ShutdownSystem();
    InputSync_Shutdown();
    Franchise_Quit(nullptr);
    SimCentral_Reset();
    StandIn_Reset();
    league.Unload();
}

void BM_PortalFrameTeamView(benchmark::State& state)
{
    // The first team's view: its week and its leaders.
    RunHubFrame(state, &FranchiseMenu_HPLdotcom, [](MENU_CONTROLLER* menu) { HPLdotcom_StepTeam(menu, 1); }, [] {
        HPLdotcom_ComputeLeaders();
        benchmark::DoNotOptimize(HPLdotcom_SelectedGame());
    });
}
BENCHMARK(BM_PortalFrameTeamView);

void BM_SimCentralFrameFullPanels(benchmark::State& state)
{
    RunHubFrame(state, &FranchiseMenu_Calendar_SimCentral, nullptr, [] {
        SIMCENTRAL_STANDING rows[SIMCENTRAL_STANDING_ROWS];
        SIMCENTRAL_LEADER leaders[SIMCENTRAL_LEADER_ROWS];
        benchmark::DoNotOptimize(SimCentral_FillStandings(0, rows));
        benchmark::DoNotOptimize(SimCentral_FillLeaders(SIMCENTRAL_TEAM_CATEGORIES, leaders));
        benchmark::DoNotOptimize(SimCentral_CellColour(SimCentral_GetCalendarDate()));
    });
}
BENCHMARK(BM_SimCentralFrameFullPanels);

}  // namespace
