#include "common/code/standins/controllerassign.h"

#include <cstring>

#include "common/code/standins/standin.h"

namespace {

enum : int32_t { SLOTS = 14 };

struct ASSIGN_STANDIN {
    int32_t padPresent[SLOTS];
};

ASSIGN_STANDIN g_assign;

bool Valid(int32_t slot) { return slot >= 0 && slot < SLOTS; }

}  // namespace

int32_t GameSettings_GetControllerPadPresent(int32_t slot) { return Valid(slot) ? g_assign.padPresent[slot] : 0; }
void GameSettings_SetControllerPadPresent(int32_t slot, int32_t present) {
    if (Valid(slot)) g_assign.padPresent[slot] = present;
}
void ControllerAssignStandIn_Reset() { std::memset(&g_assign, 0, sizeof(g_assign)); }

int32_t Game_GetTeamSizeSecond() { return STANDIN_ANSWER(int32_t); }

int32_t Profile_StatisticsAllowed() { return STANDIN_ANSWER(int32_t); }

uint32_t Menu_GetExcludedButtonsA(MENU_CONTROLLER*) { return STANDIN_ANSWER(uint32_t); }
uint32_t Menu_GetExcludedButtonsB(MENU_CONTROLLER*) { return STANDIN_ANSWER(uint32_t); }

void VipProfile_SetTracking(PROFILE_SLOT* profile, int32_t word) { STANDIN_RECORD(reinterpret_cast<intptr_t>(profile), word); }
void TeamStats_DropMarkedRecord(TEAM_RECORD* team) { STANDIN_RECORD(reinterpret_cast<intptr_t>(team)); }
