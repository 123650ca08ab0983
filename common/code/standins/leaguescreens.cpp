/*
 * Defines menu screens that log their events, and logs box-score requests; the game list is logged
 * as an address, its entries unread.
 */
#include "common/code/standins/leaguescreens.h"

#include "common/code/standins/standinscreen.h"

STANDIN_SCREEN(FranchiseMenu_SignRookieRoster)
STANDIN_SCREEN(FranchiseMenu_UpcomingFreeAgents)
STANDIN_SCREEN(TeamStats_TeamComparisonMenu)
#undef STANDIN_SCREEN

void BoxScore_ShowGames(MENU_CONTROLLER* controller, SCHEDULE_GAME** games, int32_t count, int32_t start)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller), reinterpret_cast<intptr_t>(games), count, start);
}
