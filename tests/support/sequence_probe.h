// A menu sequence for screens that move a flow on or end it: its first step holds the run, its
// second counts each time the flow reaches it.
#pragma once

#include <cstdint>

#include "common/code/menus/menusequence.h"

struct SEQUENCE_PROBE {
    static int32_t& Reached()
    {
        static int32_t n = 0;
        return n;
    }
    static int32_t Hold(MENU_CONTROLLER*) { return 2; }
    static int32_t Count(MENU_CONTROLLER*)
    {
        ++Reached();
        return 2;
    }
    // Starts the flow, which stops at its first step.
    static void Start(MENU_CONTROLLER* controller)
    {
        static const MENU_SEQUENCE_STEP kSteps[] = {{nullptr, Hold, nullptr}, {nullptr, Count, nullptr}, {nullptr, nullptr, nullptr}};
        Reached() = 0;
        MenuSequence_Start(controller, kSteps);
    }
};
