// The game-side pad state: for each of the 14 controllers the held, pressed and released buttons
// with their timers, and three sticks with magnitude, direction, turn and firm direction, updated
// once a frame from the controller's input slot. Raw queries take a button bit (0 to 15) or a
// stick (0 to 2); action queries take an action column that the controller's layout binds to a
// button (columns 0 to 66) or a stick (columns 0 to 7). A controller, bit, stick or column out of
// range reads as unbound: 0, or -1 where a button or stick is asked for.
#pragma once

#include <cstddef>
#include <cstdint>

enum : int32_t {
    PAD_CONTROLLERS = 14,
    PAD_BUTTONS = 16,
    PAD_STICKS = 3,
    PAD_ACTIONS = 67,
    PAD_STICK_ACTIONS = 8,
    PAD_LAYOUTS = 4,

    // Button bits whose prompts have glyphs.
    PAD_LSHOULDER = 8,
    PAD_RSHOULDER = 9,
    PAD_LTRIGGER = 10,
    PAD_RTRIGGER = 11,
    PAD_FACE1 = 12,
    PAD_FACE2 = 13,
    PAD_FACE3 = 14,
    PAD_FACE4 = 15,
    // The direction buttons that drive stick 2.
    PAD_DIR_UP = 4,
    PAD_DIR_DOWN = 5,
    PAD_DIR_LEFT = 6,
    PAD_DIR_RIGHT = 7,
};

// Timer group of one button, in seconds.
enum : int32_t {
    PAD_TIME_SINCE_PRESS = 0,
    PAD_TIME_SINCE_RELEASE = 1,
    PAD_RELEASED_TIME = 2,
    PAD_HELD_TIME = 3,
};

struct PAD_STICK {
    float x, y;         // as sampled
    float magnitude;    // length, at most 1
    int32_t angle;      // ANGLE16: 0 along +y, 0x4000 along -x; 0 at rest
    int32_t change;     // signed 16-bit difference from the previous angle
    int32_t turn;       // sum of the changes, kept within +/- 0x50000
    int32_t firmAngle;  // angle of the last update whose length exceeded 0.25
};
static_assert(sizeof(PAD_STICK) == 28);

struct PAD_VIRTUAL_STICK {
    int32_t stick;
    int32_t minusX, plusX, minusY, plusY;  // button bits
    float riseTime;                        // seconds from rest to full deflection while held
    float fallTime;                        // seconds back to rest after release
};
static_assert(sizeof(PAD_VIRTUAL_STICK) == 28);

struct PAD_STATE {
    uint32_t suppress;  // while set an update makes no edges; every connected update clears it
    uint32_t held;
    uint32_t pressed;
    uint32_t released;
    float timers[PAD_BUTTONS][4];  // PAD_TIME_* per button
    PAD_STICK sticks[PAD_STICKS];
    const int32_t* buttonMap;  // PAD_ACTIONS entries, -1 unbound; null none
    const int32_t* stickMap;   // PAD_STICK_ACTIONS entries
    int32_t virtualCount;
    const PAD_VIRTUAL_STICK* virtualSticks;
};
static_assert(offsetof(PAD_STATE, timers) == 16);
static_assert(offsetof(PAD_STATE, sticks) == 272);
static_assert(sizeof(PAD_STATE) == 372);

// Layout rows, indexed [layout][column].
extern const int32_t PAD_BUTTON_LAYOUTS[PAD_LAYOUTS][PAD_ACTIONS];
extern const int32_t PAD_STICK_LAYOUTS[PAD_LAYOUTS][PAD_STICK_ACTIONS];
// The one virtual stick every controller has: stick 2 from the direction buttons.
extern const PAD_VIRTUAL_STICK PAD_DIRECTION_STICK;

// ---- Lifecycle and update ----
void Pad_SetStateArray(PAD_STATE* records);  // PAD_CONTROLLERS records, reset
void Pad_ResetAll(PAD_STATE* records);
void Pad_UpdateAll(float dt);
void Pad_SuppressPresses(int32_t controller);
void Pad_ClearMaps(int32_t controller);
void Pad_SetButtonMap(int32_t controller, const int32_t* row);
void Pad_SetStickMap(int32_t controller, const int32_t* row);
void Pad_SetVirtualSticks(int32_t controller, int32_t count, const PAD_VIRTUAL_STICK* table);
PAD_STATE* Pad_GetRecord(int32_t controller);  // null outside 0-13 or before an array is installed

// ---- Raw queries ----
int32_t Pad_IsHeld(int32_t controller, int32_t bit);
int32_t Pad_WasPressed(int32_t controller, int32_t bit);
int32_t Pad_WasReleased(int32_t controller, int32_t bit);
float Pad_GetTimeSincePress(int32_t controller, int32_t bit);
float Pad_GetTimeSinceRelease(int32_t controller, int32_t bit);
float Pad_GetReleasedTime(int32_t controller, int32_t bit);
float Pad_GetHeldTime(int32_t controller, int32_t bit);
float Pad_GetStickX(int32_t controller, int32_t stick);
float Pad_GetStickY(int32_t controller, int32_t stick);
float Pad_GetStickMagnitude(int32_t controller, int32_t stick);
int32_t Pad_GetStickAngle(int32_t controller, int32_t stick);
int32_t Pad_GetStickAngleChange(int32_t controller, int32_t stick);
int32_t Pad_GetStickTurn(int32_t controller, int32_t stick);
int32_t Pad_GetStickFirmAngle(int32_t controller, int32_t stick);

// ---- Action queries ----
int32_t Pad_GetActionButton(int32_t controller, int32_t action);  // -1 unbound
int32_t Pad_IsActionUnbound(int32_t controller, int32_t action);
int32_t Pad_IsActionHeld(int32_t controller, int32_t action);
int32_t Pad_WasActionPressed(int32_t controller, int32_t action);
int32_t Pad_WasActionReleased(int32_t controller, int32_t action);
float Pad_GetActionTimeSincePress(int32_t controller, int32_t action);
float Pad_GetActionTimeSinceRelease(int32_t controller, int32_t action);
float Pad_GetActionReleasedTime(int32_t controller, int32_t action);
float Pad_GetActionHeldTime(int32_t controller, int32_t action);
int32_t Pad_GetActionStick(int32_t controller, int32_t stickAction);  // -1 unbound
int32_t Pad_IsActionStickUnbound(int32_t controller, int32_t stickAction);
float Pad_GetActionStickX(int32_t controller, int32_t stickAction);
float Pad_GetActionStickY(int32_t controller, int32_t stickAction);
float Pad_GetActionStickMagnitude(int32_t controller, int32_t stickAction);
int32_t Pad_GetActionStickAngle(int32_t controller, int32_t stickAction);
int32_t Pad_GetActionStickAngleChange(int32_t controller, int32_t stickAction);
int32_t Pad_GetActionStickTurn(int32_t controller, int32_t stickAction);
int32_t Pad_GetActionStickFirmAngle(int32_t controller, int32_t stickAction);
// The bound stick's angle plus the camera heading recorded with the slot's input; not reduced
// (readers take it modulo 65,536).
int32_t Pad_GetActionStickWorldAngle(int32_t controller, int32_t stickAction);
int32_t Pad_GetActionStickWorldFirmAngle(int32_t controller, int32_t stickAction);
