// Stand-ins: the layout callbacks of the screens, overlays and painters that are not built yet.
// Each records its call (the argument record's address) and shows nothing; the named-callback
// registry registers them all, in this order, before the main routine runs.
#pragma once

#include <cstdint>

struct MENU_CALLBACK_NAME {
    const char16_t* name;
    void (*function)(void* arguments);
};

enum : uint32_t { MENU_CALLBACK_STANDIN_COUNT = 6 };
extern const MENU_CALLBACK_NAME MENU_CALLBACK_STANDINS[MENU_CALLBACK_STANDIN_COUNT];
