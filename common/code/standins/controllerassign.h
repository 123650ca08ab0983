// Stand-ins: the rest of the controller assignment of the game settings (remembered side and
// profile, the pad-present word, the indicator colour), the game's team sizes, the profile
// queries of the side selection.
#pragma once

#include <cstdint>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/txt/texthandle.h"

struct PROFILE_SLOT;
struct MENU_CONTROLLER;
struct TEAM_RECORD;

// Plain storage by input slot 0-13 (other slots read 0). The rest of the assignment is real:
// common/code/gamemodes/gamesettings.h.
int32_t GameSettings_GetControllerPadPresent(int32_t slot);
void GameSettings_SetControllerPadPresent(int32_t slot, int32_t present);
void ControllerAssignStandIn_Reset();

// The second team size of the special game type (the answer).
int32_t Game_GetTeamSizeSecond();

// Profile statistics allowed (the answer).
int32_t Profile_StatisticsAllowed();

// A side's VIP profile: whether the recorder follows it (0) or not (2); a team's marked
// statistics record dropped. Both record their call.
void VipProfile_SetTracking(PROFILE_SLOT* profile, int32_t word);
void TeamStats_DropMarkedRecord(TEAM_RECORD* team);

// The menu engine's two excluded masks (the answers, 0 unless set).
uint32_t Menu_GetExcludedButtonsA(MENU_CONTROLLER* controller);
uint32_t Menu_GetExcludedButtonsB(MENU_CONTROLLER* controller);
