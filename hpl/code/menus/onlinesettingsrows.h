// The option rows of the online settings screens: the same 38 rows on each, one a field of the
// current online game settings (two for the team pair), with the screens' item handlers.
#pragma once

#include <cstdint>

#include "common/code/online/onlinesettings.h"
#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_ENTRY;
struct MENU_ENTRY_STATE;

// Text ids: row labels base + 2 * row + 1; the value labels of fields 0 to 3, 30 and 31 base
// + 2 * (8 * table + value) + 1 (tables 0 to 5 in that field order); the slider format has one
// float argument.
enum : uint32_t {
    ONLINESETTINGS_TEXT_LABEL0 = 0x4F4E5300u,
    ONLINESETTINGS_TEXT_VALUE0 = 0x4F4E5600u,
    ONLINESETTINGS_TEXT_SLIDER_FORMAT = 0x4F4E5901u,
    ONLINESETTINGS_TEXT_NUMBER = 0x4F4E5903u,  // one integer
};
constexpr uint32_t OnlineSettingsRows_Label(uint32_t row) { return ONLINESETTINGS_TEXT_LABEL0 + 2u * row + 1u; }
constexpr uint32_t OnlineSettingsRows_OwnValue(uint32_t table, uint32_t value)
{
    return ONLINESETTINGS_TEXT_VALUE0 + 2u * (8u * table + value) + 1u;
}

// The 38 entries, row order; each entry's first value word is its row.
const MENU_ENTRY* OnlineSettingsRows_GetEntries();
// The value text of a row in the current settings (no text for a row outside the table).
TEXT_HANDLE OnlineSettingsRows_ValueText(int32_t row);
// The widest value text a row can show in a font.
float OnlineSettingsRows_WidestText(int32_t row, uint32_t fontId);

// Item handlers: the game sliders' set-up screen; the items' state callbacks again.
int32_t OnlineSettings_OpenSliders(MENU_CONTROLLER* controller, MENU_ENTRY_STATE* state);
int32_t OnlineSettings_AfterEdit(MENU_CONTROLLER* controller, MENU_ENTRY_STATE* state);
