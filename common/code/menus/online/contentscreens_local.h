// What the content service's screens share: text and list helpers, the banner's two text fields
// (the page title and the result count), the list screens' record and the set-up records that
// only choose a kind and replace the base screen.
#pragma once

#include <cstdint>

#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/quicknav.h"
#include "common/code/txt/texthandle.h"

inline TEXT_HANDLE ContentScreen_Text(const char16_t* text)
{
    TEXT_HANDLE h = 0;
    TextHandle_MakeFromString(&h, text, -1);
    return h;
}

// A message popup with the one text, released once answered.
inline void ContentScreen_Message(MENU_CONTROLLER* controller, TEXT_HANDLE text)
{
    Popup_ShowMessage(controller, text, Menu_GetPad(controller));
    TextHandle_Release(&text);
}

inline void ContentScreen_RefreshList(MENU_CONTROLLER* controller)
{
    MENU_PAGE* page = controller != nullptr ? Menu_GetPage(controller, 0) : nullptr;
    if (page != nullptr && page->listCount > 0) MenuList_Refresh(&page->lists[0]);
}

// The banner's fields show page texts 7 (the title), 8 (the count) and 9 (a hint).
extern const LAYOUT_CALLBACK_TABLE ContentScreen_Callbacks;

constexpr MENU_DEFINITION ContentScreen_List(const char16_t* name, const MENU_EVENT_PAIR* events,
                                             const LIST_PLACEMENT* placement, const char16_t* scene)
{
    return MENU_DEFINITION{nullptr, name,    events,  Menu_ListMenuHandler, 0,          nullptr,     1,
                           nullptr, nullptr, nullptr, nullptr,              nullptr,    nullptr,     nullptr,
                           placement, scene, &ContentScreen_Callbacks, &QUICKNAV_BAR_NAVIGATION, 0, 0,
                           MENU_DEF_BASE | MENU_DEF_BACK, 0};
}

// A set-up record: its page set-up runs `step`, which chooses and replaces the base screen.
#define CONTENT_SETUP_RECORD(record, step)                                                               \
    namespace {                                                                                          \
    const MENU_ACTION kSetup_##record[] = {MenuAction_Call(step), MenuAction_End()};                     \
    const MENU_EVENT_PAIR kSetupEvents_##record[] = {{MENU_EVENT_READY, kSetup_##record}, {0, nullptr}}; \
    }                                                                                                    \
    const MENU_DEFINITION record = {nullptr, u## #record, kSetupEvents_##record, Menu_ListMenuHandler, 0, nullptr, 1, \
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, \
                                    nullptr, nullptr, 0, 0, MENU_DEF_BASE, 0};
