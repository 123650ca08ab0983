// Standard page behaviours: what the standard main handlers do to a page on each menu event
// (entered, prepared, activated, drawn and left), how its layout is found and bound, the select
// prompt in the help bar, the legend slots other screens read, and the list menus' events over the
// page's lists.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;

enum : int32_t {
    MENU_LEGEND_FIRST = 2,
    MENU_LEGEND_LAST = 18,
    MENU_LEGEND_TABLES = 2,
};
// The label of legend slot 2 on a page whose definition has a navigation action.
constexpr uint32_t MENU_NAVIGATION_HINT_TEXT = 0xF36BC197u;

constexpr float MENU_NAVIGATION_HINT_SECONDS = 4.0f;
// The dark panel behind an in-game screen that asks for one (MENU_DEF_GAME_PANEL): three quarters
// of the game's picture hidden, the rest showing through.
constexpr uint32_t MENU_GAME_PANEL_COLOUR = 0xC0060A14u;

// Event 1: page flags 0x40, 0x80 and 0x100 cleared, banners empty; with allowBase and definition
// flag 0x1 the controller's depth becomes its base level.
void Page_Enter(MENU_CONTROLLER* controller, int32_t allowBase);
// Event 3, first step: the texts afresh from the definition, then its layout.
void Page_Prepare(MENU_CONTROLLER* controller);
// Event 3, second step: the front-end templates bound again and the front-end slots reset.
void Page_BindFrontend(MENU_CONTROLLER* controller);
// Event 3, last step: title, layout, requirements (event 39 when they fail), the navigation
// legend, then event 4.
void Page_Activate(MENU_CONTROLLER* controller);
// Events 4 and 35: the help bar's select prompt shown while the select button is live.
void Page_ShowSelectPrompt(MENU_CONTROLLER* controller);
// Event 5: the tab record dropped, the front-end slots reset, the layout out of the target pass,
// the backdrop movies stopped (not for an overlay page), every render target released.
void Page_Leave(MENU_CONTROLLER* controller);
// Event 7: the paused game behind a game-scene page, then the layout.
void Page_Draw(MENU_CONTROLLER* controller);
// Each frame: a page whose definition names a scene ("null" names none) and that has no layout
// yet binds it, and its lists take their rectangles from it.
void Page_ReloadLayout(MENU_CONTROLLER* controller);
// The layout of the top definition (online skin table, else its scene name) bound to the page.
void Page_LoadLayout(MENU_CONTROLLER* controller);

int32_t Menu_HasAltTabButtons(MENU_CONTROLLER* controller);
void Menu_SetAltTabButtons(MENU_CONTROLLER* controller, int32_t on);
// The two legend glyph tables (21 texts each), filled by the menu input set-up.
TEXT_HANDLE* Menu_GetLegendTable(int32_t which);
// The slot's glyph texts; a swapped page reads slots 13 to 15 from 16 to 18 and back.
TEXT_HANDLE Menu_GetLegendGlyph(MENU_CONTROLLER* controller, int32_t slot);
TEXT_HANDLE Menu_GetLegendGlyph2(MENU_CONTROLLER* controller, int32_t slot);
// The two text parameters that show pad button `button` in a formatted text (the legend's glyph
// texts of that slot, through the page's button layout); borrowed, not to be released.
void Button_GlyphParams(MENU_CONTROLLER* controller, int32_t button, TEXT_HANDLE* glyph, TEXT_HANDLE* label);
int32_t Menu_MapLegendSlot(MENU_CONTROLLER* controller, int32_t slot);
int32_t Menu_CountLegendSlots(MENU_CONTROLLER* controller);
// The slot of the n-th (from 0) non-empty primary text among slots 2 to 18; 0 when fewer.
int32_t Menu_GetLegendSlot(MENU_CONTROLLER* controller, int32_t n);
void Menu_RestartHints(MENU_CONTROLLER* controller);
void Menu_SetNavigationBlock(int32_t value);
int32_t Menu_GetNavigationBlock();
void Menu_RefreshLists(MENU_CONTROLLER* controller);
void Menu_FocusList(MENU_CONTROLLER* controller, int32_t n);

// ---- List menus ----
// Event 1 of list menus: the page starts without lists.
void ListPage_Enter(MENU_CONTROLLER* controller);
void ListPage_Init(MENU_CONTROLLER* controller);
void ListPage_Clear(MENU_CONTROLLER* controller);
void ListPage_Update(MENU_CONTROLLER* controller);
void ListPage_Draw(MENU_CONTROLLER* controller);
void ListPage_Action1(MENU_CONTROLLER* controller);
void ListPage_Action2(MENU_CONTROLLER* controller);
void ListPage_Action3(MENU_CONTROLLER* controller);
void ListPage_CursorUp(MENU_CONTROLLER* controller);
void ListPage_CursorDown(MENU_CONTROLLER* controller);
void ListPage_Left(MENU_CONTROLLER* controller);
void ListPage_Right(MENU_CONTROLLER* controller);
void ListPage_Pointer(MENU_CONTROLLER* controller);
void ListPage_Wheel(MENU_CONTROLLER* controller);
void ListPage_NextColumnSet(MENU_CONTROLLER* controller);
void ListPage_PrevColumnSet(MENU_CONTROLLER* controller);
void ListPage_NextPage(MENU_CONTROLLER* controller);
void ListPage_PrevPage(MENU_CONTROLLER* controller);
