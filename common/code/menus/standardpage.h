// A menu page the standard handler runs: its events, its layout scene, its flags and the named
// callbacks bound to that layout; every other field empty (movie set 1 starts none).
#pragma once

#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"

constexpr MENU_DEFINITION Menu_StandardPage(const char16_t* name, const MENU_EVENT_PAIR* events, const char16_t* scene,
                                            uint32_t flags, const void* layoutCallbacks = nullptr,
                                            const MENU_NAVIGATION* navigation = nullptr)
{
    return MENU_DEFINITION{nullptr, name,    events,  Menu_StandardHandler, 0,       nullptr, 1,     nullptr,
                           nullptr, nullptr, nullptr, nullptr,              nullptr, nullptr, nullptr, scene,
                           layoutCallbacks, navigation, 0, 0,               flags,   0};
}
