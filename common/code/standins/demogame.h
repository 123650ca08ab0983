// Stand-ins: what the attract mode needs of the menu engine (menu definitions, push, pop and
// pop-to, a text box drawing a localised text) and of the game setup (the line-up record, the quarter length and the per-team tuning
// values).
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct TEXT_BOX;

struct MENU_DEFINITION {
    const char* name;
    // Events: 1 pushed, 3 on top; the rest go to the menu system's default handling.
    int32_t (*onEvent)(MENU_CONTROLLER* controller, int32_t event);
};

// Each records (controller, definition). Push sends event 1, then event 3, to the definition;
// Pop sends event 3 to the definition under the top, PopTo nothing (the stand-in keeps a stack).
void Menu_PushDefinition(MENU_CONTROLLER* controller, const MENU_DEFINITION* definition);
void Menu_PopDefinition(MENU_CONTROLLER* controller);
void Menu_PopTo(MENU_CONTROLLER* controller, const MENU_DEFINITION* definition);
const MENU_DEFINITION* MenuStandIn_Top();
void MenuStandIn_ClearStack();
// A definition that push and pop send no events to (null: every definition gets them).
void MenuStandIn_SetSilent(const MENU_DEFINITION* definition);
// Records (box, text id).
void TextBox_DrawLocalized(TEXT_BOX* box, uint32_t textId);

// The line-up record: copies out and loads back Lineup_GetRecordSize bytes of plain storage.
void Lineup_CopyRecord(void* out);
void Lineup_LoadRecord(const void* in);
uint8_t* LineupStandIn_Record();  // 376 bytes
void GameSettings_SetQuarterLength(int32_t minutes);
int32_t GameSettings_GetQuarterLength();
void Tuning_ResetTeamValues();
