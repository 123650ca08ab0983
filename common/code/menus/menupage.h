// Menu pages: the run-time state of one visible stack level (texts, layout, up to four lists, a
// tab record, page flags), built afresh whenever the level becomes visible. The accessors work on
// the page of the controller's top level.
#pragma once

#include <cstdint>

#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menulist.h"
#include "common/code/txt/texthandle.h"
#include "core/hash.h"

struct MENU_CONTROLLER;
struct LAYOUT_INSTANCE;
struct MODEL_INSTANCE;
struct SCENE_NODE;

enum : int32_t {
    MENU_PAGE_TEXT_SLOTS = 21,
    MENU_PAGE_LISTS = 4,
};

// Page flags.
enum : uint32_t {
    MENU_PAGE_SWAPPED = 0x1,
    MENU_PAGE_ALT_TAB_BUTTONS = 0x2,
    MENU_PAGE_VETO = 0x4,
    MENU_PAGE_SILENT = 0x8,
    MENU_PAGE_INPUT_LOCKED = 0x10,
    MENU_PAGE_GAME_SCENE = 0x20,
    MENU_PAGE_OVERLAY = 0x40,
    MENU_PAGE_UNDER_OVERLAY = 0x80,
    MENU_PAGE_HELP_BUTTON_OFF = 0x100,
};

struct MENU_TAB {
    const MENU_DEFINITION* definition;
    TEXT_HANDLE* text;
};
static_assert(sizeof(MENU_TAB) == 8);

// Sibling screens a page cycles between with the increase and decrease buttons.
struct MENU_TAB_RECORD {
    int32_t current;
    int32_t count;
    MENU_TAB entries[1];  // count of them
};

struct MENU_PAGE {
    TEXT_HANDLE title;
    TEXT_HANDLE subtitle;
    TEXT_HANDLE banner1;
    TEXT_HANDLE banner2;
    int32_t banner1Mode;
    int32_t banner2Mode;  // with a tab record: the tab count
    LAYOUT_INSTANCE* layout;
    float hintTimer;
    int32_t hintSlot;
    TEXT_HANDLE texts[MENU_PAGE_TEXT_SLOTS];  // slot 0 is the title slot
    TEXT_HANDLE secondary[MENU_PAGE_TEXT_SLOTS];
    TEXT_HANDLE help[2];
    int32_t listCount;  // 0 to 4
    MENU_LIST lists[MENU_PAGE_LISTS];
    MENU_TAB_RECORD* tabs;
    uint32_t flags;  // MENU_PAGE_*
};

// Where a screen left its first list, to come back to it.
struct PAGE_SNAPSHOT {
    MENU_CONTROLLER* controller;
    const MENU_DEFINITION* definition;
    int32_t columnSet;
    int32_t listPage;
    int32_t row;
    int32_t column;
    int32_t firstColumn;
    int32_t topRow;
    int32_t sortColumn;
    int32_t sortDescending;
    int32_t sorted;
    int32_t baseLevel;
};

// A text field of a layout element's scene: {element name hash, text-name hash}.
struct LAYOUT_NODE_REF {
    NAME_HASH element;
    NAME_HASH textName;
};

// In place: every text emptied, no lists, no tab record, only the game-scene flag set.
void MenuPage_Construct(MENU_PAGE* page);
// Releases every text handle.
void MenuPage_Destroy(MENU_PAGE* page);
// The page's first focused list, else null.
MENU_LIST* MenuPage_GetFocusedList(MENU_PAGE* page);

// The page of level depth+offset (0 the top, -1 the level below); null for a null controller.
MENU_PAGE* Menu_GetPage(MENU_CONTROLLER* controller, int32_t offset);
LAYOUT_INSTANCE* Menu_GetLayout(MENU_CONTROLLER* controller);
// 1 when the element is the top page's highlight element: the scene element named "highlight" of
// its own layout. A click on it selects on a page that takes the select.
int32_t Page_IsHighlightElement(MENU_CONTROLLER* controller, void* element);
void Menu_SetTitleText(MENU_CONTROLLER* controller, TEXT_HANDLE text);
void Menu_SetSubtitleText(MENU_CONTROLLER* controller, TEXT_HANDLE text);
TEXT_HANDLE* Menu_GetSubtitleText(MENU_CONTROLLER* controller);
void Menu_SetBannerText(MENU_CONTROLLER* controller, TEXT_HANDLE text);
TEXT_HANDLE* Menu_GetBannerText(MENU_CONTROLLER* controller);
void Menu_SetBanner2Text(MENU_CONTROLLER* controller, TEXT_HANDLE text);
TEXT_HANDLE* Menu_GetBanner2Text(MENU_CONTROLLER* controller);
void Menu_SetBannerMode(MENU_CONTROLLER* controller, int32_t mode);
int32_t Menu_GetBannerMode(MENU_CONTROLLER* controller);
void Menu_SetBanner2Mode(MENU_CONTROLLER* controller, int32_t mode);
int32_t Menu_GetBanner2Mode(MENU_CONTROLLER* controller);
void Menu_ShowTabInBanner(MENU_CONTROLLER* controller);
// Text slots 0 to 20; another slot is refused.
void Menu_SetPageText(MENU_CONTROLLER* controller, int32_t slot, TEXT_HANDLE text);
TEXT_HANDLE* Menu_GetPageText(MENU_CONTROLLER* controller, int32_t slot);
int32_t Menu_SetPageTextIfEmpty(MENU_CONTROLLER* controller, int32_t slot, TEXT_HANDLE text);
void Menu_ClearPageTexts(MENU_CONTROLLER* controller);
// The help lines when the top definition has help texts, else an empty text.
const TEXT_HANDLE* Menu_GetHelpText(MENU_CONTROLLER* controller);
const TEXT_HANDLE* Menu_GetHelpText2(MENU_CONTROLLER* controller);
void Menu_SetHelpTexts(MENU_CONTROLLER* controller, TEXT_HANDLE first, TEXT_HANDLE second);
int32_t Menu_HasHelpTexts(MENU_CONTROLLER* controller);
int32_t Menu_GetListCount(MENU_CONTROLLER* controller);
int32_t Menu_GetEntryCount(MENU_CONTROLLER* controller);
MENU_LIST* Menu_GetList(MENU_CONTROLLER* controller, int32_t n);
MENU_LIST* Menu_GetFocusedList(MENU_CONTROLLER* controller);
int32_t Menu_GetFocusedListIndex(MENU_CONTROLLER* controller);
int32_t Menu_GetSelectedRow(MENU_CONTROLLER* controller);
int32_t Menu_GetSelectedColumn(MENU_CONTROLLER* controller);
void* Menu_GetSelectedItem(MENU_CONTROLLER* controller);
void Menu_SetPageSwapped(MENU_CONTROLLER* controller);
int32_t Menu_IsPageSwapped(MENU_CONTROLLER* controller);
void Menu_SetPageVeto(MENU_CONTROLLER* controller);
void Menu_SetPageSilent(MENU_CONTROLLER* controller);
void Menu_LockPageInput(MENU_CONTROLLER* controller, int32_t locked);
int32_t Menu_IsInputLocked(MENU_CONTROLLER* controller);
void Menu_HideGameScene(MENU_CONTROLLER* controller);
int32_t Menu_IsOverlayPage(MENU_CONTROLLER* controller);
int32_t Menu_IsUnderOverlay(MENU_CONTROLLER* controller);
void Menu_SetHelpButtonOff(MENU_CONTROLLER* controller, int32_t off);
int32_t Menu_IsHelpButtonOff(MENU_CONTROLLER* controller);
void Menu_SavePageState(MENU_CONTROLLER* controller, PAGE_SNAPSHOT* snapshot);
// Nothing unless the snapshot's controller has a page and the recorded definition on top.
void Menu_RestorePageState(const PAGE_SNAPSHOT* snapshot);

// The pointer hits a text field only when its node type word has this bit.
enum : uint32_t { LAYOUT_NODE_PICKABLE = 0x200 };
// The first node of the scene whose text-name property hashes (Hash_Wide) to the value, else null.
SCENE_NODE* Layout_FindNodeByTextName(MODEL_INSTANCE* scene, NAME_HASH textName);
// Makes the referenced text fields pickable by the pointer, or no longer; a missing element,
// node or type word skips its reference.
void Layout_MarkNodes(LAYOUT_INSTANCE* layout, const LAYOUT_NODE_REF* refs, int32_t count);
void Layout_UnmarkNodes(LAYOUT_INSTANCE* layout, const LAYOUT_NODE_REF* refs, int32_t count);
// The four standard text fields of the page layout's element 0x92BE8E71.
void Menu_MarkStandardNodes(MENU_CONTROLLER* controller);
