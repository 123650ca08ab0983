// What the save data asks of the layers above it: the court's and the league's blocks of a save
// file (the quick plays, the sliders, the custom playbook, a VIP profile, the franchise) and the
// league's screens a loaded file opens. Each owner fills its own fields at start-up; an empty
// field writes nothing, refuses its block on a load (0), answers no team and opens no screen, so
// the save data builds, runs and tests without the court and the league.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct TEAM_RECORD;

struct SAVE_DATA_SLOTS {
    void (*quickPlaysSave)(void* buffer);
    void (*quickPlaysLoad)(const void* buffer);
    void (*slidersSave)(void* destination);
    int32_t (*slidersLoad)(const void* source, uint32_t size);
    int32_t (*slidersReset)();
    int32_t (*slidersSaveSize)();
    void (*playbookWrite)(void* out);
    int32_t (*playbookRead)(const void* in, const char** error);
    int32_t (*vipStoreInSlot)(const void* buffer, int32_t slot, const char16_t* name);
    void (*franchisePack)(uint8_t* destination);
    int32_t (*franchiseUnpack)(const uint8_t* source, uint32_t size);
    void (*franchiseResetAfterRoster)();
    TEAM_RECORD* (*franchiseActiveTeam)();
    int32_t (*franchiseTeamPlayerCount)(const TEAM_RECORD* team);
    void (*frontEndStart)();  // the loading screen's front-end data back in memory
    void (*frontEndStop)();   // and given up
    // After a draft class came in from a save file: the scouts' edit screen when the franchise
    // asks for it, over the owner.
    void (*franchiseScoutFollowUp)(MENU_CONTROLLER* owner);
    // A draft-class file's prospects into the draft class: how many came in (0 for a block that
    // is not a sound draft-class file).
    int32_t (*draftClassImport)(const uint8_t* block, uint32_t size);
    const MENU_DEFINITION* franchiseMenu;   // the franchise's root screen
    const MENU_DEFINITION* tournamentMenu;  // the tournament's
    const MENU_DEFINITION* playoffsMenu;    // the playoff mode's
};

SAVE_DATA_SLOTS* SaveData_GetSlots();  // the live record the court and the league write into

void SaveData_SaveQuickPlays(void* buffer);
void SaveData_LoadQuickPlays(const void* buffer);
void SaveData_SaveSliders(void* destination);
int32_t SaveData_LoadSliders(const void* source, uint32_t size);
int32_t SaveData_ResetSliders();         // 0 while empty
int32_t SaveData_GetSlidersSaveSize();   // 0 while empty
void SaveData_WritePlaybook(void* out);
int32_t SaveData_ReadPlaybook(const void* in);
int32_t SaveData_StoreVipProfile(const void* buffer, int32_t slot, const char16_t* name);
void SaveData_PackFranchise(uint8_t* destination);
int32_t SaveData_UnpackFranchise(const uint8_t* source, uint32_t size);
void SaveData_ResetFranchiseAfterRoster();
TEAM_RECORD* SaveData_GetFranchiseTeam();
int32_t SaveData_GetFranchiseTeamPlayerCount(const TEAM_RECORD* team);
void SaveData_StartFrontEnd();
void SaveData_StopFrontEnd();
void FRANCHISE_SCOUT_FOLLOWUP(MENU_CONTROLLER* owner);
// 1 when the draft-class block brought prospects in; 0 while the slot is empty.
int32_t SaveData_ApplyDraftClass(const uint8_t* block, uint32_t size);
