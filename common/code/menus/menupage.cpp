/*
 * Sets up and tears down the state of a menu page and gives other menu code access to the page on
 * top of the controller's stack. The accessors look that page up afresh on each call, so a call
 * made after the stack has moved acts on the new top; without a page they do nothing or return
 * null, zero, -1 or an empty text. Texts are stored through one assign helper and flags through
 * one setter and one tester. A snapshot pair carries the first list's position across a rebuild of
 * the page, and the last functions switch the pickable bit of text nodes inside a layout's scenes.
 */
#include "common/code/menus/menupage.h"

#include <cstring>
#include <initializer_list>

#include "common/code/menus/layout.h"
#include "core/hash.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/scenelookup.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"

namespace {

// The help getters return this object's address when there is nothing to show, so their callers
// can read through the result without a null test.
const TEXT_HANDLE kEmptyText = 0;

MENU_PAGE* Top(MENU_CONTROLLER* c) { return Menu_GetPage(c, 0); }

// The text setters store through TextHandle_Assign rather than with a plain copy, to match the
// TextHandle_Release calls that later give the slots back.
void Assign(TEXT_HANDLE* slot, TEXT_HANDLE text) { TextHandle_Assign(slot, &text, 1); }

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < MENU_PAGE_TEXT_SLOTS; }

void SetFlag(MENU_CONTROLLER* c, uint32_t flag, int32_t on) {
    MENU_PAGE* page = Top(c);
    if (page == nullptr) return;
    // Touches only the given bit: flags 0x21 with flag 0x20 switched off become 0x01, and
    // switching it on again gives 0x21.
    page->flags = on ? (page->flags | flag) : (page->flags & ~flag);
}

int32_t HasFlag(MENU_CONTROLLER* c, uint32_t flag) {
    MENU_PAGE* page = Top(c);
    // The whole && expression is the condition, so the result is 0 or 1 and not the bit itself: a
    // set 0x100 flag returns 1, not 256.
    return page != nullptr && (page->flags & flag) != 0 ? 1 : 0;
}

}  // namespace

// Overwrites whatever the memory held without releasing it, so a page that still owns texts or
// list arrays has to go through MenuPage_Destroy first. The lists are reset after the memset,
// because the memset would wipe out what MenuList_Reset writes.
void MenuPage_Construct(MENU_PAGE* page) {
    std::memset(static_cast<void*>(page), 0, sizeof(MENU_PAGE));
    for (MENU_LIST& l : page->lists) MenuList_Reset(&l);
    page->flags = MENU_PAGE_GAME_SCENE;
}

// Clears all the list slots, not just the first listCount, so it also works on a page whose lists
// were only partly set up. The tab record is forgotten but not freed here, and the layout pointer,
// flags and banner modes keep their values.
void MenuPage_Destroy(MENU_PAGE* page) {
    for (TEXT_HANDLE* t : {&page->title, &page->subtitle, &page->banner1, &page->banner2, &page->help[0], &page->help[1]}) {
        TextHandle_Release(t);
    }
    for (int32_t i = 0; i < MENU_PAGE_TEXT_SLOTS; ++i) {
        TextHandle_Release(&page->texts[i]);
        TextHandle_Release(&page->secondary[i]);
    }
    for (MENU_LIST& l : page->lists) MenuList_Clear(&l);
    page->listCount = 0;
    page->tabs = nullptr;
}

MENU_LIST* MenuPage_GetFocusedList(MENU_PAGE* page) {
    if (page == nullptr) return nullptr;
    // Bounded by the array size as well as by the count, so a listCount above 4 never leads past
    // the array. If several lists carry the focused flag, the lowest index wins.
    for (int32_t i = 0; i < page->listCount && i < MENU_PAGE_LISTS; ++i) {
        if (page->lists[i].flags & MENU_LIST_FOCUSED) return &page->lists[i];
    }
    return nullptr;
}

// With depth 2, offset 0 gives pages[2] and offset -1 gives pages[1], while offset -3 gives level
// -1 and so null. The stored pointer is returned as it is and may itself be null, which is why the
// callers test the result.
MENU_PAGE* Menu_GetPage(MENU_CONTROLLER* c, int32_t offset) {
    if (c == nullptr) return nullptr;
    const int32_t level = c->depth + offset;
    if (level < 0 || level >= MENU_LEVEL_COUNT) return nullptr;
    return c->pages[level];
}

LAYOUT_INSTANCE* Menu_GetLayout(MENU_CONTROLLER* c) {
    MENU_PAGE* page = Top(c);
    return page != nullptr ? page->layout : nullptr;
}

// The page's highlight element: the scene element named "highlight" of the top page's own layout
// (a list's cells and the other elements, arrows and rows, take their clicks themselves).
int32_t Page_IsHighlightElement(MENU_CONTROLLER* c, void* element) {
    LAYOUT_INSTANCE* layout = Menu_GetLayout(c);
    if (layout == nullptr || element == nullptr) return 0;
    // Being static, the hash is computed on the first call only.
    static const NAME_HASH kHighlight = Hash_Wide(u"highlight");
    for (const LAYOUT_ELEMENT* e = layout->first; e != nullptr; e = e->next) {
        // The pointer is compared by address and never read through, so something that belongs to
        // another layout is simply not found. Once matched, the answer is final, whether or not
        // the element has the right kind and name.
        if (e == element) return e->kind == 0 && e->name == kHighlight ? 1 : 0;
    }
    return 0;
}

void Menu_SetTitleText(MENU_CONTROLLER* c, TEXT_HANDLE text) {
    if (MENU_PAGE* page = Top(c)) Assign(&page->title, text);
}

void Menu_SetSubtitleText(MENU_CONTROLLER* c, TEXT_HANDLE text) {
    if (MENU_PAGE* page = Top(c)) Assign(&page->subtitle, text);
}

TEXT_HANDLE* Menu_GetSubtitleText(MENU_CONTROLLER* c) {
    MENU_PAGE* page = Top(c);
    return page != nullptr ? &page->subtitle : nullptr;
}

void Menu_SetBannerText(MENU_CONTROLLER* c, TEXT_HANDLE text) {
    if (MENU_PAGE* page = Top(c)) Assign(&page->banner1, text);
}

TEXT_HANDLE* Menu_GetBannerText(MENU_CONTROLLER* c) {
    MENU_PAGE* page = Top(c);
    return page != nullptr ? &page->banner1 : nullptr;
}

void Menu_SetBanner2Text(MENU_CONTROLLER* c, TEXT_HANDLE text) {
    if (MENU_PAGE* page = Top(c)) Assign(&page->banner2, text);
}

TEXT_HANDLE* Menu_GetBanner2Text(MENU_CONTROLLER* c) {
    MENU_PAGE* page = Top(c);
    return page != nullptr ? &page->banner2 : nullptr;
}

void Menu_SetBannerMode(MENU_CONTROLLER* c, int32_t mode) {
    if (MENU_PAGE* page = Top(c)) page->banner1Mode = mode;
}

int32_t Menu_GetBannerMode(MENU_CONTROLLER* c) {
    MENU_PAGE* page = Top(c);
    return page != nullptr ? page->banner1Mode : 0;
}

void Menu_SetBanner2Mode(MENU_CONTROLLER* c, int32_t mode) {
    if (MENU_PAGE* page = Top(c)) page->banner2Mode = mode;
}

int32_t Menu_GetBanner2Mode(MENU_CONTROLLER* c) {
    MENU_PAGE* page = Top(c);
    return page != nullptr ? page->banner2Mode : 0;
}

// Puts the current tab's text in the second banner and the tab count in its mode: with current 1
// of 3, the text of entries[1] is shown and banner2Mode becomes 3. If the index is out of range or
// the entry has no text, the banner keeps its old text but the mode is still updated.
void Menu_ShowTabInBanner(MENU_CONTROLLER* c) {
    MENU_PAGE* page = Top(c);
    if (page == nullptr || page->tabs == nullptr) return;
    const MENU_TAB_RECORD* tabs = page->tabs;
    if (tabs->current >= 0 && tabs->current < tabs->count && tabs->entries[tabs->current].text != nullptr) {
        Assign(&page->banner2, *tabs->entries[tabs->current].text);
    }
    page->banner2Mode = tabs->count;
}

void Menu_SetPageText(MENU_CONTROLLER* c, int32_t slot, TEXT_HANDLE text) {
    MENU_PAGE* page = Top(c);
    if (page != nullptr && ValidSlot(slot)) Assign(&page->texts[slot], text);
}

TEXT_HANDLE* Menu_GetPageText(MENU_CONTROLLER* c, int32_t slot) {
    MENU_PAGE* page = Top(c);
    return page != nullptr && ValidSlot(slot) ? &page->texts[slot] : nullptr;
}

// Tests and fills the secondary array, so a text stored by Menu_SetPageText in the same slot
// neither blocks this call nor is replaced by it. The first non-empty text wins until the slot is
// released, and 1 is returned only when the text was assigned.
int32_t Menu_SetPageTextIfEmpty(MENU_CONTROLLER* c, int32_t slot, TEXT_HANDLE text) {
    MENU_PAGE* page = Top(c);
    if (page == nullptr || !ValidSlot(slot) || page->secondary[slot] != 0) return 0;
    Assign(&page->secondary[slot], text);
    return 1;
}

// Empties both slot arrays but leaves the title, subtitle, banners and help lines alone.
void Menu_ClearPageTexts(MENU_CONTROLLER* c) {
    MENU_PAGE* page = Top(c);
    if (page == nullptr) return;
    for (int32_t i = 0; i < MENU_PAGE_TEXT_SLOTS; ++i) {
        TextHandle_Release(&page->texts[i]);
        TextHandle_Release(&page->secondary[i]);
    }
}

// What decides is whether the top definition has help texts, not whether a line is stored, so
// lines left in the page are hidden when the definition has none. The pointer may lead into the
// page and is then good only as long as the page is.
const TEXT_HANDLE* Menu_GetHelpText(MENU_CONTROLLER* c) {
    MENU_PAGE* page = Top(c);
    return page != nullptr && Menu_HasHelpTexts(c) ? &page->help[0] : &kEmptyText;
}

const TEXT_HANDLE* Menu_GetHelpText2(MENU_CONTROLLER* c) {
    MENU_PAGE* page = Top(c);
    return page != nullptr && Menu_HasHelpTexts(c) ? &page->help[1] : &kEmptyText;
}

// Replaces both lines together under the same condition the getters use; to change one line, the
// caller has to pass the other again.
void Menu_SetHelpTexts(MENU_CONTROLLER* c, TEXT_HANDLE first, TEXT_HANDLE second) {
    MENU_PAGE* page = Top(c);
    if (page == nullptr || !Menu_HasHelpTexts(c)) return;
    Assign(&page->help[0], first);
    Assign(&page->help[1], second);
}

int32_t Menu_HasHelpTexts(MENU_CONTROLLER* c) {
    const MENU_DEFINITION* d = Menu_GetTop(c);
    return d != nullptr && d->helpTexts != nullptr ? 1 : 0;
}

int32_t Menu_GetListCount(MENU_CONTROLLER* c) {
    MENU_PAGE* page = Top(c);
    return page != nullptr ? page->listCount : 0;
}

// Comes from the definition and not from the page, so it works even when the level has no page.
int32_t Menu_GetEntryCount(MENU_CONTROLLER* c) {
    const MENU_DEFINITION* d = Menu_GetTop(c);
    return d != nullptr ? d->entryCount : 0;
}

MENU_LIST* Menu_GetList(MENU_CONTROLLER* c, int32_t n) {
    MENU_PAGE* page = Top(c);
    if (page == nullptr || n < 0 || n >= MENU_PAGE_LISTS || n >= page->listCount) return nullptr;
    return &page->lists[n];
}

MENU_LIST* Menu_GetFocusedList(MENU_CONTROLLER* c) { return MenuPage_GetFocusedList(Top(c)); }

int32_t Menu_GetFocusedListIndex(MENU_CONTROLLER* c) {
    MENU_PAGE* page = Top(c);
    MENU_LIST* list = MenuPage_GetFocusedList(page);
    // The list came from this same page, so the pointer difference is its index: &lists[2] minus
    // lists gives 2.
    return list != nullptr ? static_cast<int32_t>(list - page->lists) : -1;
}

int32_t Menu_GetSelectedRow(MENU_CONTROLLER* c) {
    MENU_LIST* list = Menu_GetFocusedList(c);
    // An empty list still has a cursorRow value, which would pass for a real selection without
    // this test.
    if (list == nullptr || list->rows <= 0) return -1;
    return list->cursorRow;
}

int32_t Menu_GetSelectedColumn(MENU_CONTROLLER* c) {
    MENU_LIST* list = Menu_GetFocusedList(c);
    if (list == nullptr || list->columns <= 0) return -1;
    return MenuList_GetCursorColumn(list);
}

void* Menu_GetSelectedItem(MENU_CONTROLLER* c) {
    MENU_LIST* list = Menu_GetFocusedList(c);
    if (list == nullptr || list->rows <= 0) return nullptr;
    // The row's id is handed back as a pointer, going through the integer type of a pointer's
    // width. An id of 0 therefore looks the same to the caller as no selection.
    return reinterpret_cast<void*>(static_cast<uintptr_t>(MenuList_GetRowId(list, list->cursorRow)));
}

// The swapped, veto and silent setters can only switch their bit on; MenuPage_Construct clears it
// again when the page is built afresh.
void Menu_SetPageSwapped(MENU_CONTROLLER* c) { SetFlag(c, MENU_PAGE_SWAPPED, 1); }
int32_t Menu_IsPageSwapped(MENU_CONTROLLER* c) { return HasFlag(c, MENU_PAGE_SWAPPED); }
void Menu_SetPageVeto(MENU_CONTROLLER* c) { SetFlag(c, MENU_PAGE_VETO, 1); }
void Menu_SetPageSilent(MENU_CONTROLLER* c) { SetFlag(c, MENU_PAGE_SILENT, 1); }
void Menu_LockPageInput(MENU_CONTROLLER* c, int32_t locked) { SetFlag(c, MENU_PAGE_INPUT_LOCKED, locked); }
int32_t Menu_IsInputLocked(MENU_CONTROLLER* c) { return HasFlag(c, MENU_PAGE_INPUT_LOCKED); }
// Works the other way round from its neighbours: MenuPage_Construct sets this bit and the call
// takes it away.
void Menu_HideGameScene(MENU_CONTROLLER* c) { SetFlag(c, MENU_PAGE_GAME_SCENE, 0); }
int32_t Menu_IsOverlayPage(MENU_CONTROLLER* c) { return HasFlag(c, MENU_PAGE_OVERLAY); }
int32_t Menu_IsUnderOverlay(MENU_CONTROLLER* c) { return HasFlag(c, MENU_PAGE_UNDER_OVERLAY); }
void Menu_SetHelpButtonOff(MENU_CONTROLLER* c, int32_t off) { SetFlag(c, MENU_PAGE_HELP_BUTTON_OFF, off); }
int32_t Menu_IsHelpButtonOff(MENU_CONTROLLER* c) { return HasFlag(c, MENU_PAGE_HELP_BUTTON_OFF); }

// Records the controller, definition and base level even when there is no page or no list; the
// list fields then keep their defaults, with sorted 0.
void Menu_SavePageState(MENU_CONTROLLER* c, PAGE_SNAPSHOT* s) {
    if (s == nullptr) return;
    *s = PAGE_SNAPSHOT{};
    s->controller = c;
    s->definition = Menu_GetTop(c);
    s->baseLevel = Menu_GetBaseLevel(c);
    // Column 0 is a real column, so "no sort column" has to be -1 and not the zero left by the
    // reset above.
    s->sortColumn = -1;
    MENU_PAGE* page = Top(c);
    if (page == nullptr || page->listCount < 1) return;
    const MENU_LIST* list = &page->lists[0];
    s->columnSet = MenuList_GetColumnSetIndex(list);
    s->listPage = MenuList_GetPage(list);
    s->row = list->cursorRow;
    s->column = MenuList_GetCursorColumn(list);
    s->firstColumn = list->firstColumn;
    s->topRow = list->topRow;
    s->sortColumn = list->sortColumn;
    s->sortDescending = list->sortDescending;
    // Kept apart from the sort column, because the restore sorts only when this is set and the
    // column is not negative.
    s->sorted = (list->flags & MENU_LIST_SORTED) ? 1 : 0;
}

// Expects the page and its lists to be built already, as it only moves the first list to the
// recorded place. The base level is put back even if the page has no list.
void Menu_RestorePageState(const PAGE_SNAPSHOT* s) {
    if (s == nullptr || s->controller == nullptr) return;
    MENU_CONTROLLER* c = s->controller;
    MENU_PAGE* page = Top(c);
    if (page == nullptr || Menu_GetTop(c) != s->definition) return;
    Menu_SetBaseLevel(c, s->baseLevel);
    if (page->listCount < 1) return;
    MENU_LIST* list = &page->lists[0];
    // Column sets wrap: at most one round to find the recorded one.
    for (int32_t i = 0; i < 64 && MenuList_GetColumnSetIndex(list) != s->columnSet; ++i) {
        if (!MenuList_NextColumnSet(list)) break;
    }
    MenuList_SetPage(list, s->listPage);
    MenuList_SetCursor(list, s->row);
    MenuList_SetCursorColumn(list, s->column);
    // Written directly and after the cursor calls, so the recorded scroll position stands even if
    // placing the cursor scrolled the list.
    list->firstColumn = s->firstColumn;
    list->topRow = s->topRow;
    if (s->sorted && s->sortColumn >= 0) MenuList_SortByColumn(list, s->sortColumn, s->sortDescending);
}

SCENE_NODE* Layout_FindNodeByTextName(MODEL_INSTANCE* scene, NAME_HASH textName) {
    if (scene == nullptr || scene->nodes == nullptr) return nullptr;
    for (uint32_t i = 0; i < scene->nodeCount; ++i) {
        SCENE_NODE* node = &scene->nodes[i];
        const uint32_t* value = static_cast<const uint32_t*>(Props_Find(node->properties, SCENE_PROP_TEXT_NAME));
        // A zero word means the node has no name; it has to be skipped before the word is used as
        // an address and hashed.
        if (value == nullptr || value[0] == 0) continue;
        // The property holds the address of the name in a 32-bit word, so it is widened to pointer
        // size before the cast.
        const char16_t* text = reinterpret_cast<const char16_t*>(static_cast<uintptr_t>(value[0]));
        if (Hash_Wide(text) == textName) return node;
    }
    return nullptr;
}

namespace {

constexpr NAME_HASH kStandardElement = 0x92BE8E71u;

// Changes the type word in place in the node's own properties. There is no counting: a field
// marked twice is unpickable after one unmark. For example, a type word of 0x003 becomes 0x203
// when marked and 0x003 again when unmarked.
void SetPickable(LAYOUT_INSTANCE* layout, const LAYOUT_NODE_REF* refs, int32_t count, bool pickable) {
    if (layout == nullptr || refs == nullptr) return;
    for (int32_t i = 0; i < count; ++i) {
        LAYOUT_SCENE_ELEMENT* element = Layout_FindElement(layout, refs[i].element);
        if (element == nullptr) continue;
        // An element without a scene needs no test of its own, since the search returns null for a
        // null scene.
        SCENE_NODE* node = Layout_FindNodeByTextName(LayoutElem_GetNode(element), refs[i].textName);
        if (node == nullptr) continue;
        uint32_t* type = static_cast<uint32_t*>(Props_Find(node->properties, SCENE_PROP_TYPE));
        if (type == nullptr) continue;
        type[0] = pickable ? (type[0] | LAYOUT_NODE_PICKABLE) : (type[0] & ~LAYOUT_NODE_PICKABLE);
    }
}

}  // namespace

void Layout_MarkNodes(LAYOUT_INSTANCE* layout, const LAYOUT_NODE_REF* refs, int32_t count) {
    SetPickable(layout, refs, count, true);
}

void Layout_UnmarkNodes(LAYOUT_INSTANCE* layout, const LAYOUT_NODE_REF* refs, int32_t count) {
    SetPickable(layout, refs, count, false);
}

void Menu_MarkStandardNodes(MENU_CONTROLLER* c) {
    static const LAYOUT_NODE_REF kStandard[] = {
        {kStandardElement, 0x53736052u},
        {kStandardElement, 0x87325F8Du},
        {kStandardElement, 0xA7A7D503u},
        {kStandardElement, 0x73E6EADCu},
    };
    // The count has to follow the table above: a smaller one leaves fields unmarked, a larger one
    // reads past the end. A missing layout is dealt with in SetPickable.
    Layout_MarkNodes(Menu_GetLayout(c), kStandard, 4);
}
