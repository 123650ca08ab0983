#include "basketball/code/ai/shotevents.h"

#include "basketball/code/ai/eventpost.h"
#include "common/code/standins/eventloghooks.h"

void EVT_PostUp(COURT_ACTOR* player, COURT_ACTOR* defender)
{
    if (player == nullptr) return;
    Game_AddHitClock(player, 1.0f);
    EventLog_PostPostUp(player, defender);
    Vip_StartPostUp(player, defender);
    Expr_OnPostUp(player, 1);
    if (defender != nullptr) Expr_OnPostUp(defender, 0);
}

void EVT_PostUpEnd(COURT_ACTOR* player) { EventLog_PostPostUpEnd(player); }
