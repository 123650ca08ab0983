// Scripted pads: a controller's input slot as the pad state reads it (connected, held slot bits,
// the four stick values, the camera heading), set by pad-state button bit so a test speaks in the
// game's own buttons. Header only.
#pragma once

#include <cstdint>

#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/paduser.h"
#include "common/code/online/inputsync.h"

// The input slot bit behind each pad-state button bit.
inline int32_t PadScript_SlotBit(int32_t padBit)
{
    static const int32_t kSlotBits[PAD_BUTTONS] = {1, 0, 14, 15, 10, 11, 13, 12, 6, 7, 8, 9, 2, 3, 4, 5};
    return padBit >= 0 && padBit < PAD_BUTTONS ? kSlotBits[padBit] : 31;
}

inline INPUT_LAYER* PadScript_Layer(int32_t controller) { return &InputSync_Get()->slots[controller].applied; }

inline void PadScript_Connect(int32_t controller, bool on = true) { PadScript_Layer(controller)->connected = on ? 1u : 0u; }

inline void PadScript_Hold(int32_t controller, int32_t padBit, bool down = true)
{
    const uint32_t m = 1u << PadScript_SlotBit(padBit);
    INPUT_LAYER* l = PadScript_Layer(controller);
    l->held = down ? l->held | m : l->held & ~m;
}

// The button an action column of a layout binds.
inline int32_t PadScript_ActionBit(int32_t action, int32_t layout = 0) { return PAD_BUTTON_LAYOUTS[layout][action]; }

// By the controller's installed map, or layout 0's before the pad state is installed.
inline void PadScript_HoldAction(int32_t controller, int32_t action, bool down = true)
{
    const int32_t bit = Pad_GetRecord(controller) != nullptr ? Pad_GetActionButton(controller, action) : PadScript_ActionBit(action);
    if (bit >= 0) PadScript_Hold(controller, bit, down);
}

// Stick 0 (analogue 0, 1) or stick 1 (analogue 2, 3).
inline void PadScript_Stick(int32_t controller, int32_t stick, float x, float y)
{
    INPUT_LAYER* l = PadScript_Layer(controller);
    l->analog[2 * stick].value = x;
    l->analog[2 * stick + 1].value = y;
}

inline void PadScript_Camera(int32_t controller, uint32_t heading) { PadScript_Layer(controller)->cameraAngle = heading; }

// ---- The pad state itself, for tests of its readers ----
// The pad-state array of the controller users installed, every controller on layout 0.
inline void PadScript_Install() { PadInput_InitModule(); }

// A stick as the update would leave it: magnitude and angle (the firm angle follows).
inline void PadScript_SetStick(int32_t controller, int32_t stick, float magnitude, int32_t angle)
{
    PAD_STICK* s = &Pad_GetRecord(controller)->sticks[stick];
    s->magnitude = magnitude;
    s->angle = angle;
    s->firmAngle = angle;
}

// The button an action column binds on the controller's layout, held and (optionally) just pressed.
inline void PadScript_SetAction(int32_t controller, int32_t action, bool held, bool pressed = false)
{
    PAD_STATE* p = Pad_GetRecord(controller);
    const int32_t bit = Pad_GetActionButton(controller, action);
    if (p == nullptr || bit < 0) return;
    const uint32_t m = 1u << bit;
    p->held = held ? p->held | m : p->held & ~m;
    p->pressed = pressed ? p->pressed | m : p->pressed & ~m;
}

// As above on every controller, as a reader that may ask any of them sees it.
inline void PadScript_SetActionEverywhere(int32_t action, bool held, bool pressed = false)
{
    if (Pad_GetRecord(0) == nullptr) PadScript_Install();
    for (int32_t c = 0; c < PAD_CONTROLLERS; ++c) PadScript_SetAction(c, action, held, pressed);
}
inline void PadScript_SetStickEverywhere(int32_t stick, float magnitude, int32_t angle)
{
    if (Pad_GetRecord(0) == nullptr) PadScript_Install();
    for (int32_t c = 0; c < PAD_CONTROLLERS; ++c) PadScript_SetStick(c, stick, magnitude, angle);
}
