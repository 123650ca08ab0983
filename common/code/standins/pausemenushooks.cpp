/*
 * Logs each call with its arguments turned into words, and has the queries return the answer a
 * test sets. No state is kept between calls, so a setter such as GameSettings_SetInGameRequest
 * shows up in the record but changes no later query.
 */
#include "common/code/standins/pausemenushooks.h"

#include "common/code/standins/standin.h"
#include "common/code/gamemodes/leaguemode.h"

void AI_SetSituationFlags(int32_t on) { STANDIN_RECORD(on); }
void GameTeams_ResetPlayers() { STANDIN_RECORD(); }
void GameTeams_ClearSlots() { STANDIN_RECORD(); }
void GameSettings_SetInGameRequest(int32_t on) { STANDIN_RECORD(on); }
// The controller is logged as an address and not dereferenced, so a null pointer is acceptable
// here.
int32_t GameMode_ConfirmAbandonStep(MENU_CONTROLLER* controller) { STANDIN_RECORD(reinterpret_cast<intptr_t>(controller)); return STANDIN_ANSWER(int32_t); }
void InstantReplay_ClearViewFlag() { STANDIN_RECORD(); }
int32_t Highlight_IsDeviceReady() { STANDIN_RECORD(); return STANDIN_ANSWER(int32_t); }
int32_t Tutorial_IsRunning() { STANDIN_RECORD(); return STANDIN_ANSWER(int32_t); }
int32_t CoachMenu_PracticeAction(MENU_CONTROLLER* controller) { STANDIN_RECORD(reinterpret_cast<intptr_t>(controller)); return STANDIN_ANSWER(int32_t); }
int32_t CoachMenu_CoachingAction(MENU_CONTROLLER* controller) { STANDIN_RECORD(reinterpret_cast<intptr_t>(controller)); return STANDIN_ANSWER(int32_t); }
int32_t GameSettings_GetRosterLock() { STANDIN_RECORD(); return STANDIN_ANSWER(int32_t); }
