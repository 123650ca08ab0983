// Two listener slots through which the window code tells other modules about the
// application window's life: created, style applied, about to be destroyed.
#pragma once

#include <cstdint>

enum : int32_t {
    WINDOW_EVENT_CREATED = 0,        // no data
    WINDOW_EVENT_STYLE_APPLIED = 1,  // data: WINDOW_STYLE_DATA
    WINDOW_EVENT_DESTROYING = 2,     // no data
    WINDOW_LISTENER_SLOTS = 2,
};

struct WINDOW_STYLE_DATA {
    uint32_t words[2];
    uint32_t windowed;  // 1 windowed, 0 full screen
};
static_assert(sizeof(WINDOW_STYLE_DATA) == 12);

typedef int32_t (*WINDOW_LISTENER)(int32_t event, void* data);

// Slot 0 or 1; other slots are ignored.
void WindowListener_Set(int32_t slot, WINDOW_LISTENER listener);
void WindowListener_Clear(int32_t slot);
// Calls slot 0's listener, then slot 1's, each only when set. The last result is returned.
int32_t WindowListener_Notify(int32_t event, void* data);
