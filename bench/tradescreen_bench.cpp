// One frame of the franchise trade screen's layout: each column's valid box (the model's check of
// its side of the trade) and every text of the grid (summaries, the cells' item lines and labels)
// for a trade of two teams with eight items; the front end's frame budget is 2 ms.
#include <benchmark/benchmark.h>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucallback.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/standins/standin.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/trade.h"
#include "hpl/code/menus/tradescreen.h"
#include "tests/support/sim_league.h"

namespace {

void BM_TradeScreenLayoutFrame(benchmark::State& state)
{
    SIM_LEAGUE league;
    if (!league.Load()) {
        state.SkipWithError("league not loaded");
        return;
    }
    StandIn_Reset();
    Franchise_Start();
    TEAM_RECORD* user = league.Team(0);
    Franchise_SetActiveTeam(user);
    TradeScreen_Begin(1);
    TRADE_RECORD* proposal = TradeScreen_GetState()->proposal;
    TradeScreen_GetState()->teams[1] = league.Team(1);
    PLAYER_RECORD* a = RosterTeam_GetFirstPlayer(user);
    PLAYER_RECORD* b = RosterTeam_GetFirstPlayer(league.Team(1));
    for (int32_t k = 0; k < 4 && a != nullptr && b != nullptr; ++k) {
        Trade_AddPlayerItem(proposal, user, league.Team(1), a);
        Trade_AddPlayerItem(proposal, league.Team(1), user, b);
        a = RosterTeam_GetNextPlayer(user, a);
        b = RosterTeam_GetNextPlayer(league.Team(1), b);
    }
    int32_t shown = 0;
    for (auto _ : state) {
        for (int32_t column = 0; column < TRADE_SCREEN_COLUMNS; ++column) shown += TradeScreen_TeamValidBox(column);
        for (const LAYOUT_TEXT_ENTRY* e = TradeScreen_LayoutCallbacks.text; e->function != nullptr; ++e) {
            TEXT_HANDLE text;
            LAYOUT_TEXT_CONTEXT call{};
            call.text = &text;
            LayoutCallbacks_FillText(e, &call);
            TextHandle_Release(&text);
        }
        if (StandIn_CallCount() > 60000) {
            state.PauseTiming();
            StandIn_ClearLog();
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(shown);
    TradeScreen_OnExit(nullptr);
    Franchise_Quit(nullptr);
    StandIn_Reset();
    league.Unload();
}
BENCHMARK(BM_TradeScreenLayoutFrame);

}  // namespace
