#include "common/code/standins/franchise.h"

#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"


void Franchise_PrepareAllStarGame(MENU_CONTROLLER* menu)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(menu));
}


void Franchise_AdjustComputerRoster(TEAM_RECORD* team, int32_t flag) { STANDIN_RECORD(reinterpret_cast<intptr_t>(team), flag); }



PLAYER_RECORD* DraftClass_NewProspect()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(PLAYER_RECORD*);
}

void DraftProspect_Init(PLAYER_RECORD* prospect, int32_t mode, float low, float high)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(prospect), mode, StandIn_FloatWord(low), StandIn_FloatWord(high));
}

void DraftClass_AddProspect(PLAYER_RECORD* prospect, int32_t number)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(prospect), number);
}

void DraftClass_DecrementProspectCounter() { STANDIN_RECORD(); }

void DraftClass_ReleaseProspect(PLAYER_RECORD* prospect) { STANDIN_RECORD(reinterpret_cast<intptr_t>(prospect)); }
