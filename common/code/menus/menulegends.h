// The buttons the help bar names: the glyph texts of each legend slot's button (the two tables the
// page's legend entries read) and the labels a page shows when its definition names none (Select
// on a page that confirms, Back on one whose back button is live). Slot 2 is the navigation
// button, 8 the confirm button, 9 the alternate, 10 start, 11 back, 12 the help button, 13 to 15
// the first cursor pair and 16 to 18 the second.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    MENU_LEGEND_NAVIGATE = 2,
    MENU_LEGEND_CONFIRM = 8,
    MENU_LEGEND_ALTERNATE = 9,
    MENU_LEGEND_START = 10,
    MENU_LEGEND_BACK = 11,
    MENU_LEGEND_HELP = 12,
};
// Static texts: slot s's glyph is FIRST + 4s, its second form (the pad's button alone) FIRST + 4s + 2.
constexpr uint32_t MENU_LEGEND_GLYPH_TEXT_FIRST = 0x3B5D0001u;
constexpr uint32_t MENU_LEGEND_TEXT_SELECT = 0x3B5D1001u;
constexpr uint32_t MENU_LEGEND_TEXT_BACK = 0x3B5D1003u;
constexpr uint32_t MenuLegend_GlyphText(int32_t slot) { return MENU_LEGEND_GLYPH_TEXT_FIRST + 4u * static_cast<uint32_t>(slot); }
constexpr uint32_t MenuLegend_SecondGlyphText(int32_t slot) { return MenuLegend_GlyphText(slot) + 2u; }

// The slots that have a button, in slot order (ended by 0).
extern const int32_t MENU_LEGEND_BUTTON_SLOTS[];

// Fills both glyph tables (the menu engine's input set-up).
void MenuLegends_FillGlyphs();
// 1 when the definition's page confirms a choice: it handles the confirm event or lists entries.
int32_t MenuLegends_Confirms(const MENU_DEFINITION* definition);
// The labels of a page whose definition has no text-slot list (its page set-up).
void MenuLegends_SetDefaults(MENU_CONTROLLER* controller, const MENU_DEFINITION* definition);
