// A stand-in screen: a definition of a later issue's screen whose main handler records the
// screen's name with each event code (StandIn_Record(name, event)).
#pragma once

#include "common/code/menus/menudefinition.h"
#include "common/code/standins/standin.h"

#define STANDIN_SCREEN(name)                                                                                    \
    namespace {                                                                                                 \
    void name##_Handler(MENU_CONTROLLER*, int32_t event) { StandIn_Record(#name, event); }                      \
    }                                                                                                           \
    const MENU_DEFINITION name = {nullptr, u## #name, nullptr, name##_Handler, 0, nullptr, 1, nullptr, nullptr, \
                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, \
                                  0, 0, 0, 0};
