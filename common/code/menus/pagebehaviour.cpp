/*
 * Takes a menu page from entry to exit and hands list input to the lists on it. Work is done on
 * the controller's top page: entry clears flags and banners, preparation fills texts and looks up
 * the layout, activation retries a layout that was not found and sends either the ready or the
 * requirements-failed event, and leaving lets go of what the page used. List pages build their
 * lists from the definition's placements, and input events reach only lists that are focused and
 * accept the controller's pad. The legend tables and the navigation block are single globals
 * shared by all controllers.
 */
#include "common/code/menus/pagebehaviour.h"

#include "common/code/menus/gui.h"
#include "common/code/menus/guidraw.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/liststyle.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulegends.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/menurequirement.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/online/inputsync.h"
#include "common/code/online/skindata.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/frontendtemplates.h"
#include "common/code/menus/movieplayers.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/view.h"
#include "zqresource/resource.h"

namespace {

constexpr const char16_t* kCueIncItem = u"Ambient: Menu Inc Item";
constexpr const char16_t* kCueDecItem = u"Ambient: Menu Dec Item";
constexpr const char16_t* kCueMoveCursor = u"Ambient: Menu Move Cursor";
constexpr uint32_t kNavigationHint = MENU_NAVIGATION_HINT_TEXT;
constexpr NAME_HASH kPromptElement = 0x8149CD5Du;
constexpr NAME_HASH kPromptField = 0x31E83A9Bu;
constexpr NAME_HASH kPromptMaterial = 0x41FD5C51u;
constexpr NAME_HASH kPromptColour = 0x9015351Fu;
constexpr NAME_HASH kListElement = 0x92BE8E71u;
// Tested against a list's flags in ColumnSet: a list with the bit for that direction is passed
// over and counts as unchanged.
constexpr uint32_t kNoNextColumnSet = 0x8000u;
constexpr uint32_t kNoPrevColumnSet = 0x4000u;

// One instance serves every controller. Table 0 of legends is what Menu_GetLegendGlyph reads and
// table 1 what Menu_GetLegendGlyph2 reads, both indexed by page text slot.
struct PAGE_BEHAVIOUR_STATE {
    TEXT_HANDLE legends[MENU_LEGEND_TABLES][MENU_PAGE_TEXT_SLOTS];
    int32_t navigationBlock;
};

PAGE_BEHAVIOUR_STATE g_pages;

MENU_PAGE* Top(MENU_CONTROLLER* c) { return Menu_GetPage(c, 0); }

void Empty(TEXT_HANDLE* t) { TextHandle_Release(t); }

// The panel an in-game screen stands on: the game's picture darkened across the whole screen, the
// page's plates and texts drawn over it afterwards.
void DrawGamePanel()
{
    CAMERA_VIEW* screen = Gui_GetScreenView();
    if (screen == nullptr) return;
    // The caller's view is kept and put back after the quad, because the panel needs the screen
    // view while the caller may be in the middle of drawing with another.
    CAMERA_VIEW saved;
    View_GetCurrent(&saved);
    View_Apply(screen);
    Gui_DrawSolidQuad(MENU_GAME_PANEL_COLOUR, 0.0f, 0.0f, 50.0f, static_cast<float>(GUI_SCREEN_WIDTH) + 1.0f,
                      static_cast<float>(GUI_SCREEN_HEIGHT) + 1.0f);
    View_Apply(&saved);
    // The quad is drawn at a depth of 50; clearing depth afterwards keeps it from hiding plates
    // and texts drawn later.
    Gui_ClearDepth();
}

// Tells whether the definition names a scene to load. A missing definition, a missing name and an
// empty name all count as none.
bool SceneNamed(const MENU_DEFINITION* d)
{
    if (d == nullptr || d->sceneName == nullptr || d->sceneName[0] == 0) return false;
    const char16_t* n = d->sceneName;
    // The literal word "null" also means no scene. The terminator is part of the test, so a longer
    // name that merely starts with those four letters still counts as a scene.
    return !(n[0] == u'n' && n[1] == u'u' && n[2] == u'l' && n[3] == u'l' && n[4] == 0);
}

// The quick-navigation bar runs the page: its set-up and teardown steps are the bar's.
bool BarRunsPage(MENU_CONTROLLER* c) { return QuickNav_IsOpen(c) && QuickNav_IsNavMenu(c, Menu_GetTop(c)); }

void BindTemplates(MENU_CONTROLLER* c)
{
    if (!Menu_GetFrontEndWidgets(c)) return;
    OnlineTemplates_Bind(c);
    FrontendTemplates_Bind(c);
}

// The focused lists when the event began that accept the page's pad.
int32_t Targets(MENU_CONTROLLER* c, MENU_LIST** out)
{
    MENU_PAGE* page = Top(c);
    int32_t n = 0;
    if (page == nullptr) return 0;
    for (int32_t i = 0; i < page->listCount && i < MENU_PAGE_LISTS; ++i) {
        MENU_LIST* l = &page->lists[i];
        if ((l->flags & MENU_LIST_FOCUSED) && MenuList_AcceptsPad(l, c->pad)) out[n++] = l;
    }
    return n;
}

// Runs fn on each target list and returns 1 if at least one call gave a nonzero result, else 0. A
// changed list does not end the loop, so later targets still get the event.
template <typename FN>
int32_t ForFocused(MENU_CONTROLLER* c, FN fn)
{
    // The targets are gathered before the first call. If list 0 is focused and its action moves
    // the focus to list 1, list 1 does not receive the same event as well.
    MENU_LIST* lists[MENU_PAGE_LISTS];
    const int32_t n = Targets(c, lists);
    int32_t changed = 0;
    for (int32_t i = 0; i < n; ++i) changed |= fn(lists[i]) ? 1 : 0;
    return changed;
}

// Takes both the press and the release of the buttons from the pad, so one push is not acted on
// again at either edge. A pad out of range or an empty mask takes nothing.
void ConsumeButton(MENU_CONTROLLER* c, uint32_t mask)
{
    if (c->pad < 0 || c->pad >= MENU_INPUT_SLOTS || mask == 0) return;
    InputSync_ConsumeButtons(c->pad, 0, mask);
    InputSync_ConsumeReleased(c->pad, 0, mask);
}

// The button the standard input step maps to the event (0 when none).
uint32_t ButtonOf(int32_t event)
{
    const MENU_BUTTON* table = Menu_GetButtonTable();
    // The first matching entry wins. Entry 0 is special: its button comes from
    // Menu_GetPrimaryButtonMask and not from the table's own mask.
    for (int32_t i = 0; i < MENU_BUTTON_TABLE_SIZE; ++i)
        if (table[i].event == event) return i == 0 ? Menu_GetPrimaryButtonMask() : table[i].mask;
    return 0;
}

// Sound and button consumption both hang on a list having reported a change; otherwise the press
// is left for whoever reads the pad next.
void AfterAction(MENU_CONTROLLER* c, int32_t changed, uint32_t mask)
{
    if (!changed) return;
    Menu_PlaySound(kCueIncItem);
    ConsumeButton(c, mask);
}

void PlayClip(MENU_CONTROLLER* c, NAME_HASH clip)
{
    Layout_PlayElementAnim(Menu_GetLayout(c), kListElement, clip);
}

void ColumnSet(MENU_CONTROLLER* c, bool next, NAME_HASH clip)
{
    const int32_t changed = ForFocused(c, [next](MENU_LIST* l) {
        if (next) return (l->flags & kNoNextColumnSet) ? 0 : MenuList_NextColumnSet(l);
        return (l->flags & kNoPrevColumnSet) ? 0 : MenuList_PrevColumnSet(l);
    });
    if (changed) {
        Menu_RestartHints(c);
        Menu_PlaySound(kCueMoveCursor);
    }
    // The clip plays even when no list changed, unlike the sound and the hint restart above.
    PlayClip(c, clip);
}

void Page(MENU_CONTROLLER* c, bool next, NAME_HASH clip)
{
    const int32_t changed = ForFocused(c, [next](MENU_LIST* l) { return next ? MenuList_NextPage(l) : MenuList_PrevPage(l); });
    if (changed) {
        Menu_RestartHints(c);
        Menu_PlaySound(next ? kCueIncItem : kCueDecItem);
    }
    PlayClip(c, clip);
}

}  // namespace

void Page_Enter(MENU_CONTROLLER* c, int32_t allowBase)
{
    MENU_PAGE* page = Top(c);
    // Page slots are reused, so overlay and help-button flags left by an earlier page have to go
    // before this one is set up.
    if (page != nullptr) page->flags &= ~(MENU_PAGE_OVERLAY | MENU_PAGE_UNDER_OVERLAY | MENU_PAGE_HELP_BUTTON_OFF);
    Menu_SetBannerText(c, 0);
    Menu_SetBannerMode(c, 0);
    Menu_SetBanner2Text(c, 0);
    Menu_SetBanner2Mode(c, 0);
    const MENU_DEFINITION* d = Menu_GetTop(c);
    // A base definition makes the current depth the base level, but only when the caller allows
    // it.
    if (allowBase && d != nullptr && (d->flags & MENU_DEF_BASE)) Menu_SetBaseLevel(c, c->depth);
}

// Resets the top page's texts and hints, then fills them from its definition and looks up the
// layout. Does nothing while the quick-navigation bar runs the page.
void Page_Prepare(MENU_CONTROLLER* c)
{
    MENU_PAGE* page = Top(c);
    const MENU_DEFINITION* d = Menu_GetTop(c);
    if (page == nullptr || d == nullptr || BarRunsPage(c)) return;
    Empty(&page->banner1);
    Empty(&page->banner2);
    page->banner1Mode = page->banner2Mode = 0;
    page->hintTimer = 0.0f;
    page->hintSlot = 0;
    // Has to come before the slot loop below, which would otherwise have its texts wiped.
    Menu_ClearPageTexts(c);
    Empty(&page->help[0]);
    Empty(&page->help[1]);
    // Slot 0 ends the table, so it can't be filled from here. A negative slot or one past the
    // page's range is skipped without ending the walk.
    for (const MENU_TEXT_SLOT* s = d->textSlots; s != nullptr && s->slot != 0; ++s) {
        if (s->slot < 0 || s->slot >= MENU_PAGE_TEXT_SLOTS) continue;
        if (s->primary != nullptr) Menu_SetPageText(c, s->slot, *s->primary);
        if (s->secondary != nullptr) TextHandle_Assign(&page->secondary[s->slot], s->secondary, 1);
    }
    MenuLegends_SetDefaults(c, d);
    if (d->helpTexts != nullptr) Menu_SetHelpTexts(c, d->helpTexts[0], d->helpTexts[1]);
    page->flags &= ~MENU_PAGE_SWAPPED;
    page->layout = nullptr;
    Page_LoadLayout(c);
}

// Leaves the page's layout null when neither the skin nor the scene name yields one;
// Page_ReloadLayout can then try again later.
void Page_LoadLayout(MENU_CONTROLLER* c)
{
    MENU_PAGE* page = Top(c);
    const MENU_DEFINITION* d = Menu_GetTop(c);
    if (page == nullptr || d == nullptr) return;
    page->layout = nullptr;
    LAYOUT_INSTANCE* layout = nullptr;
    // A skinnable screen takes the layout the loaded skin names for it; without skin data, or
    // when the skin does not list the screen, its own scene stands.
    if ((d->flags & MENU_DEF_ONLINE_LAYOUT) && SkinData_GetTable() != nullptr)
        layout = static_cast<LAYOUT_INSTANCE*>(SkinData_FindResource(d->name));
    if (layout == nullptr && SceneNamed(d)) {
        layout = static_cast<LAYOUT_INSTANCE*>(Resource_Query(
            Resource_GetGlobal(), 0,
            RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(d->sceneName), LAYOUT_RESOURCE_TYPE, nullptr, 0}));
    }
    if (layout == nullptr) return;
    // Callbacks are bound before the page is given the layout, so a layout reached through the
    // page already has them.
    Layout_Bind(layout, static_cast<const LAYOUT_CALLBACK_TABLE*>(d->layoutCallbacks), 1);
    page->layout = layout;
}

// Second try for a page whose named scene was not found earlier. A page that already has a layout
// is left as it is.
void Page_ReloadLayout(MENU_CONTROLLER* c)
{
    MENU_PAGE* page = Top(c);
    const MENU_DEFINITION* d = Menu_GetTop(c);
    if (page == nullptr || !SceneNamed(d) || page->layout != nullptr) return;
    BindTemplates(c);
    Page_LoadLayout(c);
    if (page->layout == nullptr) return;
    // The lists were set up without this layout, so they are placed again in the rectangles it
    // provides.
    for (int32_t i = 0; i < page->listCount && i < MENU_PAGE_LISTS; ++i) MenuList_PlaceInLayoutRect(&page->lists[i], c);
}

void Page_BindFrontend(MENU_CONTROLLER* c)
{
    BindTemplates(c);
    FrontendSlots_Reset(c);
}

// Runs after Page_Prepare and ends in exactly one event when not returning early: ready, or
// requirements failed.
void Page_Activate(MENU_CONTROLLER* c)
{
    MENU_PAGE* page = Top(c);
    const MENU_DEFINITION* d = Menu_GetTop(c);
    if (page == nullptr || d == nullptr || BarRunsPage(c)) return;
    if (d->title != nullptr) Menu_SetTitleText(c, *d->title);
    // Page_Draw shows the paused game's picture only for pages with this flag.
    page->flags |= MENU_PAGE_GAME_SCENE;
    Page_ReloadLayout(c);
    // Requirements are applied only with no popup and no navigation bar open; with either one up
    // the page goes on to ready unchecked.
    if (!Menu_HasPopup(c) && !QuickNav_IsOpen(c) && !MenuRequirement_Apply(c, d)) {
        Menu_SendEvent(c, 0, MENU_EVENT_REQUIREMENTS_FAILED);
        return;
    }
    // Fetched again because applying the requirements may have changed which page is on top.
    page = Top(c);
    if (page != nullptr && d->navigation != nullptr &&
        (d->navigation->callback != nullptr || d->navigation->definition != nullptr)) {
        Menu_SetPageText(c, 2, kNavigationHint);
        page->hintTimer = MENU_NAVIGATION_HINT_SECONDS;
    }
    Menu_SendEvent(c, 0, MENU_EVENT_READY);
}

void Page_ShowSelectPrompt(MENU_CONTROLLER* c)
{
    LAYOUT_INSTANCE* layout = Menu_GetLayout(c);
    const MENU_DEFINITION* d = Menu_GetTop(c);
    if (layout == nullptr || d == nullptr) return;
    MODEL_INSTANCE* scene = LayoutElem_GetNode(Layout_FindElement(layout, kPromptElement));
    if (scene == nullptr) return;
    if (SCENE_NODE* field = Layout_FindNodeByTextName(scene, kPromptField)) {
        if (uint32_t* type = static_cast<uint32_t*>(Props_Find(field->properties, SCENE_PROP_TYPE))) type[0] |= LAYOUT_NODE_PICKABLE;
    }
    if (MATERIAL* m = Scene_FindEntryById(scene, kPromptMaterial)) {
        // The prompt's colour is written as all ones or all zeros: ones for a definition with the
        // select flag while the bar is closed, zeros otherwise. The field's pickable bit above is
        // set in both cases.
        const float v = (d->flags & MENU_DEF_SELECT) && !QuickNav_IsOpen(c) ? 1.0f : 0.0f;
        const float four[4] = {v, v, v, v};
        Material_SetVector(m, kPromptColour, four);
    }
}

void Page_Leave(MENU_CONTROLLER* c)
{
    MENU_PAGE* page = Top(c);
    if (page == nullptr || BarRunsPage(c)) return;
    page->tabs = nullptr;
    // This reset spares the movie players, so that leaving an overlay page lets them run on; for
    // other pages they are stopped two steps below.
    FrontendSlots_ResetKeepPlayers(c);
    Layout_Unqueue(page->layout);
    if (!(page->flags & MENU_PAGE_OVERLAY)) MoviePlayers_StopAll();
    Target_ReleaseAll();
}

// Draws back to front: the paused game's picture, the darkening panel if the definition asks for
// it, then the layout. Another order would cover the page.
void Page_Draw(MENU_CONTROLLER* c)
{
    MENU_PAGE* page = Top(c);
    if (page == nullptr) return;
    // A paused game's picture stays behind its in-game menus; an overlay page's is already drawn
    // by the page under it, and drawn again it would cover that page.
    if (GameQuery_IsPaused() && (page->flags & MENU_PAGE_GAME_SCENE) && !(page->flags & MENU_PAGE_OVERLAY)) {
        GameQuery_DrawSceneView();
        const MENU_DEFINITION* d = Menu_GetTop(c);
        if (d != nullptr && (d->flags & MENU_DEF_GAME_PANEL) != 0) DrawGamePanel();
    }
    if (page->layout != nullptr) Layout_Draw(page->layout, c);
}

int32_t Menu_HasAltTabButtons(MENU_CONTROLLER* c)
{
    MENU_PAGE* page = Top(c);
    return page != nullptr && (page->flags & MENU_PAGE_ALT_TAB_BUTTONS) ? 1 : 0;
}

void Menu_SetAltTabButtons(MENU_CONTROLLER* c, int32_t on)
{
    MENU_PAGE* page = Top(c);
    if (page == nullptr) return;
    page->flags = on ? (page->flags | MENU_PAGE_ALT_TAB_BUTTONS) : (page->flags & ~MENU_PAGE_ALT_TAB_BUTTONS);
}

TEXT_HANDLE* Menu_GetLegendTable(int32_t which)
{
    return which >= 0 && which < MENU_LEGEND_TABLES ? g_pages.legends[which] : nullptr;
}

// On a swapped page slots 13 to 15 trade places with 16 to 18: 14 becomes 17 and 17 becomes 14, so
// mapping twice gives the slot back. Other slots stay as they are.
int32_t Menu_MapLegendSlot(MENU_CONTROLLER* c, int32_t slot)
{
    if (!Menu_IsPageSwapped(c)) return slot;
    if (slot >= 13 && slot <= 15) return slot + 3;
    if (slot >= 16 && slot <= 18) return slot - 3;
    return slot;
}

TEXT_HANDLE Menu_GetLegendGlyph(MENU_CONTROLLER* c, int32_t slot)
{
    const int32_t s = Menu_MapLegendSlot(c, slot);
    // The range is checked on the mapped slot, and a slot outside it gives a zero handle.
    return s >= 0 && s < MENU_PAGE_TEXT_SLOTS ? g_pages.legends[0][s] : TEXT_HANDLE(0);
}

TEXT_HANDLE Menu_GetLegendGlyph2(MENU_CONTROLLER* c, int32_t slot)
{
    const int32_t s = Menu_MapLegendSlot(c, slot);
    return s >= 0 && s < MENU_PAGE_TEXT_SLOTS ? g_pages.legends[1][s] : TEXT_HANDLE(0);
}

void Button_GlyphParams(MENU_CONTROLLER* c, int32_t button, TEXT_HANDLE* glyph, TEXT_HANDLE* label)
{
    if (glyph != nullptr) *glyph = Menu_GetLegendGlyph(c, button);
    if (label != nullptr) *label = Menu_GetLegendGlyph2(c, button);
}

int32_t Menu_CountLegendSlots(MENU_CONTROLLER* c)
{
    MENU_PAGE* page = Top(c);
    int32_t n = 0;
    for (int32_t s = MENU_LEGEND_FIRST; page != nullptr && s <= MENU_LEGEND_LAST; ++s) n += page->texts[s] != 0 ? 1 : 0;
    return n;
}

// Finds the n-th filled legend slot, counting from 0 and skipping empty ones. With texts in the
// first and third legend slots, n = 1 gives the third. Returns 0 when n is negative or not below
// Menu_CountLegendSlots.
int32_t Menu_GetLegendSlot(MENU_CONTROLLER* c, int32_t n)
{
    MENU_PAGE* page = Top(c);
    for (int32_t s = MENU_LEGEND_FIRST; page != nullptr && n >= 0 && s <= MENU_LEGEND_LAST; ++s) {
        if (page->texts[s] == 0) continue;
        if (n-- == 0) return s;
    }
    return 0;
}

void Menu_RestartHints(MENU_CONTROLLER* c)
{
    MENU_PAGE* page = Top(c);
    if (page == nullptr) return;
    page->hintSlot = 0;
    page->hintTimer = 0.0f;
}

void Menu_SetNavigationBlock(int32_t value) { g_pages.navigationBlock = value; }
int32_t Menu_GetNavigationBlock() { return g_pages.navigationBlock; }

void Menu_RefreshLists(MENU_CONTROLLER* c)
{
    MENU_PAGE* page = Top(c);
    for (int32_t i = 0; page != nullptr && i < page->listCount && i < MENU_PAGE_LISTS; ++i) {
        MenuList_Refresh(&page->lists[i]);
    }
}

// Moves the focus to list n alone. An n out of range, such as -1, leaves no list focused.
void Menu_FocusList(MENU_CONTROLLER* c, int32_t n)
{
    MENU_PAGE* page = Top(c);
    if (page == nullptr) return;
    for (int32_t i = 0; i < page->listCount && i < MENU_PAGE_LISTS; ++i) page->lists[i].flags &= ~MENU_LIST_FOCUSED;
    if (n >= 0 && n < page->listCount && n < MENU_PAGE_LISTS) MenuList_SetFocused(&page->lists[n], 1);
}

// ---- List menus ----

void ListPage_Enter(MENU_CONTROLLER* c)
{
    // A page entered anew holds no lists until its set-up builds them: a reused page's old lists
    // are not updated under the new definition.
    if (MENU_PAGE* page = Top(c)) page->listCount = 0;
}

void ListPage_Init(MENU_CONTROLLER* c)
{
    MENU_PAGE* page = Top(c);
    const MENU_DEFINITION* d = Menu_GetTop(c);
    if (page == nullptr || d == nullptr) return;
    page->listCount = 0;
    // The placement table ends at an entry without a descriptor; entries beyond MENU_PAGE_LISTS
    // are not built.
    for (const LIST_PLACEMENT* p = d->listPlacements; p != nullptr && p->descriptor != nullptr && page->listCount < MENU_PAGE_LISTS; ++p) {
        MENU_LIST* l = &page->lists[page->listCount++];
        MenuList_InitFromDescriptor(l, p->descriptor, c, p->left, p->right, p->top, p->bottom);
        // The count was already raised for this list, so 1 means the first one: it alone starts
        // focused.
        MenuList_SetFocused(l, page->listCount == 1 ? 1 : 0);
    }
    // Kept apart from the building loop so that whatever a notification sets off finds all of the
    // page's lists in place.
    for (int32_t i = 0; i < page->listCount; ++i) MenuList_NotifyRefreshed(&page->lists[i]);
    page->flags &= ~MENU_PAGE_ALT_TAB_BUTTONS;
}

void ListPage_Clear(MENU_CONTROLLER* c)
{
    MENU_PAGE* page = Top(c);
    if (page == nullptr) return;
    // Every list goes with its page, focused or not.
    for (int32_t i = 0; i < page->listCount && i < MENU_PAGE_LISTS; ++i) {
        MenuList_Clear(&page->lists[i]);
        page->lists[i].flags &= ~MENU_LIST_FOCUSED;
    }
    // Reset last, since the loop above relies on the count to reach each list.
    page->listCount = 0;
}

// Unfocused lists and lists that refuse the pad are not updated, though ListPage_Draw still draws
// them.
void ListPage_Update(MENU_CONTROLLER* c)
{
    ForFocused(c, [c](MENU_LIST* l) {
        MenuList_Update(l, c);
        return 0;
    });
}

void ListPage_Draw(MENU_CONTROLLER* c)
{
    MENU_PAGE* page = Top(c);
    if (page == nullptr) return;
    View_Apply(Gui_GetScreenView());
    // With a popup open, a page without a layout draws no lists; the screen view has been applied
    // by then all the same.
    if (Menu_HasPopup(c) && page->layout == nullptr) return;
    for (int32_t i = 0; i < page->listCount && i < MENU_PAGE_LISTS; ++i) MenuList_Draw(&page->lists[i]);
}

// The primary button is consumed only if an action ran, so the same press can't also trigger
// something else.
void ListPage_Action1(MENU_CONTROLLER* c)
{
    AfterAction(c, ForFocused(c, [](MENU_LIST* l) { return MenuList_RunAction1(l); }), Menu_GetPrimaryButtonMask());
}

void ListPage_Action2(MENU_CONTROLLER* c)
{
    AfterAction(c, ForFocused(c, [](MENU_LIST* l) { return MenuList_RunAction2(l); }), ButtonOf(MENU_EVENT_ALTERNATE));
}

void ListPage_Action3(MENU_CONTROLLER* c)
{
    AfterAction(c, ForFocused(c, [](MENU_LIST* l) { return MenuList_RunAction3(l); }), ButtonOf(MENU_EVENT_ACTION3));
}

void ListPage_CursorUp(MENU_CONTROLLER* c)
{
    ForFocused(c, [](MENU_LIST* l) {
        MenuList_CursorUp(l);
        return 0;
    });
}

void ListPage_CursorDown(MENU_CONTROLLER* c)
{
    ForFocused(c, [](MENU_LIST* l) {
        MenuList_CursorDown(l);
        return 0;
    });
}

// In a transposed list, left first runs action 2 and sounds if it changed something; the cursor
// step follows either way. ListPage_Right mirrors this with action 1.
void ListPage_Left(MENU_CONTROLLER* c)
{
    ForFocused(c, [](MENU_LIST* l) {
        if (MenuList_IsTransposed(l) && MenuList_RunAction2(l)) Menu_PlaySound(kCueDecItem);
        MenuList_CursorLeft(l, 1);
        return 0;
    });
}

void ListPage_Right(MENU_CONTROLLER* c)
{
    ForFocused(c, [](MENU_LIST* l) {
        if (MenuList_IsTransposed(l) && MenuList_RunAction1(l)) Menu_PlaySound(kCueIncItem);
        MenuList_CursorRight(l, 1);
        return 0;
    });
}

void ListPage_Pointer(MENU_CONTROLLER* c)
{
    // The click is consumed only when a list reports that it handled the pointer.
    AfterAction(c, ForFocused(c, [](MENU_LIST* l) { return MenuList_HandlePointer(l); }), MENU_BUTTON_POINTER_CLICK);
}

void ListPage_Wheel(MENU_CONTROLLER* c)
{
    // Read once up front, so each target list scrolls by the same amount.
    const float wheel = c != nullptr ? c->wheel : 0.0f;
    ForFocused(c, [wheel](MENU_LIST* l) {
        MenuList_ScrollBy(l, wheel);
        return 0;
    });
}

// These wrappers differ only in direction and in the clip played on the layout's list element.
void ListPage_NextColumnSet(MENU_CONTROLLER* c) { ColumnSet(c, true, 0xA552B8C4u); }
void ListPage_PrevColumnSet(MENU_CONTROLLER* c) { ColumnSet(c, false, 0x7113871Bu); }
void ListPage_NextPage(MENU_CONTROLLER* c) { Page(c, true, 0x51860D95u); }
void ListPage_PrevPage(MENU_CONTROLLER* c) { Page(c, false, 0x85C7324Au); }
