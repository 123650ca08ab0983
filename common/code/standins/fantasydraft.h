// Stand-ins: the fantasy draft of the game modes (its start, its completion step, its handlers of
// the draft screens' events, the franchise's own opening and the picking team's text) and the
// game settings' line-up reset option. Each records its call; the option is the answer a test sets.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;

typedef void (*FANTASYDRAFT_DONE)(MENU_CONTROLLER* controller);

void FantasyDraft_Start(MENU_CONTROLLER* controller);
void FantasyDraft_SetCompletion(FANTASYDRAFT_DONE done);
// The completion step last set (null unless set).
FANTASYDRAFT_DONE FantasyDraft_GetCompletion();
void FantasyDraft_HandleEvent(MENU_CONTROLLER* controller, int32_t event);
void FantasyDraft_OpenFranchise(MENU_CONTROLLER* controller);
TEXT_HANDLE* FantasyDraft_GetPickingTeamText(TEXT_HANDLE* out);
int32_t GameSettings_IsLineupResetOn();
