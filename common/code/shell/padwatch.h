// The pad watch: the input slots a screen or a game depends on must stay connected. When one is
// unplugged a modal popup stops everything until the required pads are back and one of them
// confirms; at start-up it waits (at most 30 seconds) for any pad to confirm.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

enum : uint32_t {
    PAD_WATCH_TEXT_WAIT_CONNECTED = 0xE7FAACC7u,
    PAD_WATCH_TEXT_WAIT_NONE = 0xE3322631u,
    PAD_WATCH_TEXT_RECONNECT = 0x5A0A00BFu,
    PAD_WATCH_TEXT_ARGUMENT = 0x29165DCBu,
    PAD_WATCH_TEXT_EMPTY = 0xEC6FBF77u,
    PAD_WATCH_TEXT_OPTION = 0x67216CF5u,
    PAD_WATCH_CONFIRM = 0x1u,  // the confirm button's bit
};

struct PAD_WATCH {
    int32_t enabled;
    int32_t busy;  // the per-frame check runs its popup
    uint32_t requiredMask;
    uint32_t missingMask;  // the start-up wait: 1 while no pad is connected
    int32_t chosenSlot;
    float timer;  // seconds left of the start-up wait
    int32_t startupWait;
    TEXT_HANDLE slotNames[14];
};

void PadWatch_Init();
PAD_WATCH* PadWatch_Get();
void PadWatch_SetRequired(uint32_t mask);
uint32_t PadWatch_GetRequired();
// The slot that confirmed after a reconnection; -1 when nothing was missing (or the watch was
// off, busy or in the start-up wait), and -1 when the program was asked to quit meanwhile.
int32_t PadWatch_Update();
void PadWatch_WaitForPad();
uint32_t PadWatch_MissingMask();
TEXT_HANDLE* PadWatch_BuildMessage(TEXT_HANDLE* out, uint32_t mask);
// The slots' pad names, taken again from the input slots.
void PadWatch_RefreshSlotNames();
