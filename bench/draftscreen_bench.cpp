// One frame of the live draft's summary: the draft tick and the list upkeep of both rounds' 60
// picks (their team logos) on a menu controller, while a computer pick waits on its clock; the
// front end's frame budget is 2 ms.
#include <benchmark/benchmark.h>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/standins/standin.h"
#include "hpl/code/gamemodes/draft.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/menus/draftscreens.h"
#include "tests/support/sim_league.h"

namespace {

const MENU_DEFINITION kRoot = {nullptr, u"BenchRoot", nullptr, Menu_StandardHandler, 0, nullptr, 1, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, 0, 0, 0, 0};

void BM_DraftSummaryFrameSixtyPicks(benchmark::State& state)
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
    const int32_t id = Menu_CreateController(&kRoot, 0);
    MENU_CONTROLLER* menu = Menu_GetControllerById(id);
    Draft_Start(menu, 0.0f);
    // Every pick of both rounds made but the last, each by one of the league's teams.
    ProspectList_Register(RosterTeam_GetFirstPlayer(league.Team(0)), 0);
    FRANCHISE_STATE* s = Franchise_GetState();
    for (int32_t round = 0; round < DRAFT_ROUNDS; ++round)
        for (int32_t pick = 0; pick < DRAFT_PICKS_PER_ROUND; ++pick) {
            s->pickOwnership[0][round][pick][0] = static_cast<uint8_t>(pick % 2);
            s->draftPicksMade[round][pick] = ProspectList_GetEntry(0);
        }
    s->draftPicksMade[1][DRAFT_PICKS_PER_ROUND - 1] = nullptr;
    s->draftRound = 1;
    s->draftPick = DRAFT_PICKS_PER_ROUND - 1;
    DraftSummary_SetShownRound(DRAFT_ROUND_BOTH);
    for (auto _ : state) {
        Draft_SetClock(DRAFT_CLOCK_START);
        Menu_UpdateController(id, 1.0f / 60.0f);
        if (StandIn_CallCount() > 60000) {
            state.PauseTiming();
            StandIn_ClearLog();
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(Draft_GetClock());
    Menu_DestroyController(id);
    Menu_ShutdownSystem();
    InputSync_Shutdown();
    Franchise_Quit(nullptr);
    ProspectList_Reset();
    StandIn_Reset();
    league.Unload();
}
BENCHMARK(BM_DraftSummaryFrameSixtyPicks);

}  // namespace
