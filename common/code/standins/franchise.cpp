#include "common/code/standins/franchise.h"

#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"

void Snapshot_RegisterHandler() {
    STANDIN_RECORD();
}


void Franchise_PrepareAllStarGame(MENU_CONTROLLER* menu)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(menu));
}

int32_t Scout_GetGrade(const PROSPECT_ENTRY* entry, int32_t category, const TEAM_RECORD* team, int32_t mode)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(entry), category, reinterpret_cast<intptr_t>(team), mode);
    return static_cast<int32_t>(StandIn_AnswerOfIndex(__func__, static_cast<uint32_t>(mode), StandIn_Answer(__func__)));
}

uint32_t Scout_GetComparisonText(const PLAYER_RECORD* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(uint32_t);
}

void Scout_GetStrengthLine(TEXT_HANDLE*, const PROSPECT_ENTRY* entry, int32_t n) { STANDIN_RECORD(reinterpret_cast<intptr_t>(entry), n); }
void Scout_GetWeaknessLine(TEXT_HANDLE*, const PROSPECT_ENTRY* entry, int32_t n) { STANDIN_RECORD(reinterpret_cast<intptr_t>(entry), n); }

void FranchiseMenu_RequestRotation(int32_t flag) { STANDIN_RECORD(flag); }
void Franchise_AdjustComputerRoster(TEAM_RECORD* team, int32_t flag) { STANDIN_RECORD(reinterpret_cast<intptr_t>(team), flag); }

void Franchise_SetUserSimFlag(int32_t n, int32_t value) { STANDIN_RECORD(n, value); }
void Franchise_SetPendingUserGame(int32_t value) { STANDIN_RECORD(value); }
