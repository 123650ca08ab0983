// The system mouse: movement and wheel totals, the pointer in the application window's client
// area, the buttons, and a queue of pointer events (presses, wheel turns, moves).
#pragma once

#include <cstdint>

#include "core/thread.h"
#include "host/input/input.h"

enum : uint32_t { MOUSE_QUEUE_LENGTH = 32, MOUSE_WHEEL_NOTCH = 120 };

struct MOUSE_EVENT {
    float x, y;    // 0..1 in the client area
    float dx, dy;  // change since the previous event
    int32_t wheel;   // wheel counts since the previous event
    int32_t button;  // the bit of the button that went down; 0 for a move or wheel event
    MOUSE_EVENT* next;
};

// Filled by one update's read and merged into the record.
struct MOUSE_FRAME {
    uint32_t buttons;
    uint32_t cooperativeFlags;  // in use on the device
    int32_t dx, dy;
    int32_t wheel;
    int32_t lost;
};

struct MOUSE_STATE {
    THREAD_LOCK lock;
    int32_t movement[2];  // relative counts since start
    float pointer[2];
    int32_t wheelTotal;
    uint32_t buttons;  // bits 0 to 7
    int32_t inputLost;
    int32_t present;
    uint32_t buttonsPresent;
    int32_t wheelPresent;
    MOUSE_EVENT nodes[MOUSE_QUEUE_LENGTH];
    MOUSE_EVENT* usedHead;  // oldest first
    MOUSE_EVENT* usedTail;
    MOUSE_EVENT* freeHead;
    int32_t inputStarted;  // the host input system was started for this record
    HostInputDevice* device;
    uint32_t wantedCooperativeFlags;
    int32_t readFailures;
    int32_t lastCursor[2];
    MOUSE_FRAME frame;
    float lastEvent[2];  // position of the last queued event
    THREAD_LOCK updateLock;
};

// The module's start, per-update read and end (run by its init and update objects).
void Mouse_Init();
void Mouse_Update();
void Mouse_Shutdown();

MOUSE_STATE* Mouse_Get();  // null before the init ran
int32_t Mouse_PopEvent(float* x, float* y, float* dx, float* dy, int32_t* wheel, int32_t* button, int32_t peek);
// Whole notches turned since `consumed` (a running count of wheel counts), which it advances.
int32_t Mouse_TakeWheelNotches(MOUSE_STATE* mouse, int32_t* consumed);
// HOSTINPUT_COOP_ flags, used from the next read; returns the previous wish.
uint32_t Mouse_SetCooperativeLevel(uint32_t flags);
// A desktop position as 0..1 in the application window's client area (clamped); outside is 1
// when it lay beyond. 0 without a window.
int32_t Mouse_ScreenToClient(int32_t screenX, int32_t screenY, float* x, float* y, int32_t* outside);
void Mouse_FlushEvents();
