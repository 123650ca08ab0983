// What the menus shown over a running game share: the content system's menu mode while they are on
// top, and a plain page definition over a layout.
#pragma once

#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"

struct MENU_CONTROLLER;

// On top: the connected pads of slots 0 to 4 must stay connected (the pad watch); leaving: the
// menu keys' settings saved.
void OverGameMenu_ContentOn(MENU_CONTROLLER* controller);
void OverGameMenu_ContentOff(MENU_CONTROLLER* controller);

constexpr MENU_DEFINITION OverGameMenu_Page(const char16_t* name, const MENU_EVENT_PAIR* events, const char16_t* scene,
                                            const void* callbacks = nullptr)
{
    return MENU_DEFINITION{nullptr, name,    events,  Menu_StandardHandler, 0,       nullptr, 1,     nullptr,
                           nullptr, nullptr, nullptr, nullptr,              nullptr, nullptr, nullptr, scene,
                           callbacks, nullptr, 0,     0,                    0,       0};
}
