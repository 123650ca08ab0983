// A player at a pad for the program's start-up: while it waits for a pad, one is connected on input
// slot 12 (not sampled from a pad, and apart from the scripts' slot 13) and its confirm is pressed
// every other frame, so GameInit goes on at once as on a machine with a pad; once the wait is over
// the slot is let go. Runs as an engine frame callback.
#pragma once

#include "common/code/online/inputsync.h"
#include "common/code/shell/padwatch.h"
#include "core/lib.h"

inline bool& StartupPad_Holding() {
    static bool holding = false;
    return holding;
}

inline void StartupPad_Frame() {
    static bool press = false;
    INPUT_SLOT& slot = InputSync_Get()->slots[12];
    if (!PadWatch_Get()->startupWait) {
        if (StartupPad_Holding()) {
            slot = INPUT_SLOT{};
            slot.console = -1;
            slot.pad = -1;
            StartupPad_Holding() = false;
        }
        return;
    }
    StartupPad_Holding() = true;
    slot.active = 1;
    slot.sampled.connected = 1;
    press = !press;
    slot.sampled.raw = press ? PAD_WATCH_CONFIRM : 0u;
}

inline void StartupPad_Start() { Lib_AddFrameCallback(StartupPad_Frame, LIB_PLACE_END); }
inline void StartupPad_Stop() { Lib_RemoveFrameCallback(StartupPad_Frame); }
