/*
 * Fills the two tables of button glyph texts and gives pages their default Select and Back labels.
 * The glyph fill needs no page, while the labels depend on a definition and go to one controller's
 * page text slots. Both use static text ids wrapped in TEXT_HANDLE.
 */
#include "common/code/menus/menulegends.h"

#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/pagebehaviour.h"

const int32_t MENU_LEGEND_BUTTON_SLOTS[] = {MENU_LEGEND_NAVIGATE, MENU_LEGEND_CONFIRM, MENU_LEGEND_ALTERNATE,
                                            MENU_LEGEND_START,    MENU_LEGEND_BACK,    MENU_LEGEND_HELP,
                                            13, 14, 15, 16, 17, 18, 0};

void MenuLegends_FillGlyphs()
{
    TEXT_HANDLE* glyphs = Menu_GetLegendTable(0);
    TEXT_HANDLE* seconds = Menu_GetLegendTable(1);
    if (glyphs == nullptr || seconds == nullptr) return;
    // Slots without a button keep handle 0, so the clear covers the whole table before the button
    // slots are filled.
    for (int32_t s = 0; s < MENU_PAGE_TEXT_SLOTS; ++s) glyphs[s] = seconds[s] = TEXT_HANDLE(0);
    for (const int32_t* s = MENU_LEGEND_BUTTON_SLOTS; *s != 0; ++s) {
        // Slot 8 gets 0x3B5D0021 here and 0x3B5D0023 in the second table.
        glyphs[*s] = TEXT_HANDLE(MenuLegend_GlyphText(*s));
        seconds[*s] = TEXT_HANDLE(MenuLegend_SecondGlyphText(*s));
    }
}

int32_t MenuLegends_Confirms(const MENU_DEFINITION* d)
{
    if (d == nullptr) return 0;
    // The list and item handlers confirm their rows themselves.
    if (d->entryCount > 0 || d->handler == Menu_ListMenuHandler || d->handler == Menu_ItemMenuHandler) return 1;
    // An entry with null actions ends the event list.
    for (const MENU_EVENT_PAIR* e = d->events; e != nullptr && e->actions != nullptr; ++e)
        if (e->code == MENU_EVENT_CONFIRM) return 1;
    return 0;
}

void MenuLegends_SetDefaults(MENU_CONTROLLER* c, const MENU_DEFINITION* d)
{
    if (c == nullptr || d == nullptr || d->textSlots != nullptr) return;
    if (MenuLegends_Confirms(d)) Menu_SetPageText(c, MENU_LEGEND_CONFIRM, TEXT_HANDLE(MENU_LEGEND_TEXT_SELECT));
    if (d->flags & MENU_DEF_BACK) Menu_SetPageText(c, MENU_LEGEND_BACK, TEXT_HANDLE(MENU_LEGEND_TEXT_BACK));
}
