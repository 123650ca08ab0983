/*
 * Forwards save-data requests to function pointers held in one shared record, g_slots, so the save
 * code never calls the owning layers directly. The owners obtain the record from SaveData_GetSlots
 * and write their pointers into it. Each forwarder tests its own pointer at the time of the call,
 * so slots can be filled in whatever order the owners start. The three menu pointers have no
 * forwarder here and are read from the record itself.
 */
#include "common/code/shell/saveslots.h"

namespace {

// Zero-initialised before dynamic start-up code runs, so a slot nobody has filled yet reads as
// null and not as garbage.
SAVE_DATA_SLOTS g_slots = {};

}  // namespace

SAVE_DATA_SLOTS* SaveData_GetSlots() { return &g_slots; }

void SaveData_SaveQuickPlays(void* buffer)
{
    if (g_slots.quickPlaysSave != nullptr) g_slots.quickPlaysSave(buffer);
}
void SaveData_LoadQuickPlays(const void* buffer)
{
    if (g_slots.quickPlaysLoad != nullptr) g_slots.quickPlaysLoad(buffer);
}
void SaveData_SaveSliders(void* destination)
{
    if (g_slots.slidersSave != nullptr) g_slots.slidersSave(destination);
}
int32_t SaveData_LoadSliders(const void* source, uint32_t size)
{
    return g_slots.slidersLoad != nullptr ? g_slots.slidersLoad(source, size) : 0;
}
int32_t SaveData_ResetSliders() { return g_slots.slidersReset != nullptr ? g_slots.slidersReset() : 0; }
int32_t SaveData_GetSlidersSaveSize() { return g_slots.slidersSaveSize != nullptr ? g_slots.slidersSaveSize() : 0; }
void SaveData_WritePlaybook(void* out)
{
    if (g_slots.playbookWrite != nullptr) g_slots.playbookWrite(out);
}
// Passes no error pointer, so a caller learns only the result number and not the reason for a
// refusal.
int32_t SaveData_ReadPlaybook(const void* in) { return g_slots.playbookRead != nullptr ? g_slots.playbookRead(in, nullptr) : 0; }
int32_t SaveData_StoreVipProfile(const void* buffer, int32_t slot, const char16_t* name)
{
    return g_slots.vipStoreInSlot != nullptr ? g_slots.vipStoreInSlot(buffer, slot, name) : 0;
}
void SaveData_PackFranchise(uint8_t* destination)
{
    if (g_slots.franchisePack != nullptr) g_slots.franchisePack(destination);
}
int32_t SaveData_UnpackFranchise(const uint8_t* source, uint32_t size)
{
    return g_slots.franchiseUnpack != nullptr ? g_slots.franchiseUnpack(source, size) : 0;
}
void SaveData_ResetFranchiseAfterRoster()
{
    if (g_slots.franchiseResetAfterRoster != nullptr) g_slots.franchiseResetAfterRoster();
}
TEAM_RECORD* SaveData_GetFranchiseTeam() { return g_slots.franchiseActiveTeam != nullptr ? g_slots.franchiseActiveTeam() : nullptr; }
int32_t SaveData_GetFranchiseTeamPlayerCount(const TEAM_RECORD* team)
{
    return g_slots.franchiseTeamPlayerCount != nullptr ? g_slots.franchiseTeamPlayerCount(team) : 0;
}
void FRANCHISE_SCOUT_FOLLOWUP(MENU_CONTROLLER* owner)
{
    if (g_slots.franchiseScoutFollowUp != nullptr) g_slots.franchiseScoutFollowUp(owner);
}

// Reduces the importer's count to a yes or no: 12 prospects give 1, while 0 or a negative count
// gives 0.
int32_t SaveData_ApplyDraftClass(const uint8_t* block, uint32_t size)
{
    return g_slots.draftClassImport != nullptr && g_slots.draftClassImport(block, size) > 0 ? 1 : 0;
}

void SaveData_StartFrontEnd()
{
    if (g_slots.frontEndStart != nullptr) g_slots.frontEndStart();
}
void SaveData_StopFrontEnd()
{
    if (g_slots.frontEndStop != nullptr) g_slots.frontEndStop();
}
