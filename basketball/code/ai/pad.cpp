/*
 * Turns each controller's input slot into button edges, timers and stick readings once per update,
 * and answers queries on them. All functions work on one caller-supplied array of records, so
 * nothing is read or updated until it is installed. An update takes the buttons first, then the
 * two analogue sticks, then the virtual sticks, which depend on the button state just written.
 * Action queries look up a button or stick in the controller's current map and pass it to the raw
 * queries, where an unbound -1 ends as zero.
 */
#include "basketball/code/ai/pad.h"

#include <cmath>
#include <cstring>

#include "common/code/online/inputsync.h"
#include "core/maths.h"

// clang-format off
const int32_t PAD_BUTTON_LAYOUTS[PAD_LAYOUTS][PAD_ACTIONS] = {
    //  0   1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16  17  18  19  20  21  22
    //  23  24  25  26  27  28  29  30  31  32  33  34  35  36  37  38  39  40  41  42  43  44
    //  45  46  47  48  49  50  51  52  53  54  55  56  57  58  59  60  61  62  63  64  65  66
    {8, 9, 8, 8, -1, -1, -1, 12, -1, 13, -1, 14, 14, 15, -1, -1, -1, 12, 13, 14, 15, 9, 8,
     9, 10, 12, 13, 14, 15, 0, 12, 14, 15, 10, 6, 7, 5, 4, 12, 13, 14, 15, 10, 11, 11,
     11, 11, 11, 4, 4, 10, 8, 11, 9, 12, 13, 14, 15, 12, 13, 14, 15, 10, 9, 12, 13, -1},
    {10, 11, 10, 10, -1, -1, -1, 12, -1, -1, 13, 14, 15, -1, 10, 11, -1, 12, 13, 14, 15, 11, 10,
     11, 8, 12, 13, 14, 15, 0, 12, 14, 15, 8, 6, 7, 5, 4, 12, 13, 14, 15, 10, 11, 9,
     9, 9, 9, 4, 4, 10, 8, 11, 9, 12, 13, 14, 15, 12, 13, 14, 15, 8, 9, 12, 13, -1},
    {10, 11, 10, 10, -1, 13, -1, 12, -1, -1, -1, 14, 15, -1, -1, -1, -1, 12, 13, 14, 15, 11, 10,
     11, 8, 12, 13, 14, 15, 0, 12, 14, 15, 8, 6, 7, 5, 4, 12, 13, 14, 15, 10, 11, 9,
     9, 9, 9, 4, 4, 10, 8, 11, 9, 12, 13, 14, 15, 12, 13, 14, 15, 8, 9, 12, 13, -1},
    {10, 11, 10, 10, -1, 13, -1, 12, -1, -1, -1, 14, 15, -1, -1, -1, -1, 12, 13, 14, 15, 11, 10,
     11, 8, 12, 13, 14, 15, 0, 12, 14, 15, 8, 6, 7, 5, 4, 12, 13, 14, 15, 10, 11, 9,
     9, 9, 9, 4, 4, 10, 8, 11, 9, 12, 13, 14, 15, 12, 13, 14, 15, 8, 9, 12, 13, -1},
};

// Columns 0 to 2 read stick 0 and columns 5 and 6 read stick 1 in every layout. Only layouts 2 and
// 3 differ: they also bind stick 1 to column 3 and column 4 respectively. No column reads stick 2.
const int32_t PAD_STICK_LAYOUTS[PAD_LAYOUTS][PAD_STICK_ACTIONS] = {
    {0, 0, 0, -1, -1, 1, 1, -1},
    {0, 0, 0, -1, -1, 1, 1, -1},
    {0, 0, 0, 1, -1, 1, 1, -1},
    {0, 0, 0, -1, 1, 1, 1, -1},
};
// clang-format on

const PAD_VIRTUAL_STICK PAD_DIRECTION_STICK = {2, PAD_DIR_LEFT, PAD_DIR_RIGHT, PAD_DIR_DOWN, PAD_DIR_UP, 0.15f, 0.10f};

namespace {

// {pad bit, input slot bit}
struct BUTTON_SOURCE {
    int32_t bit;
    int32_t slotBit;
};
// The slot numbers its buttons differently from the pad, for instance pad bit 8 reads slot bit 6.
// Each pad bit and each slot bit appears once; code outside the update uses pad bits only.
constexpr BUTTON_SOURCE kButtonSources[PAD_BUTTONS] = {
    {0, 1},  {1, 0},  {2, 14}, {3, 15}, {4, 10}, {5, 11}, {6, 13}, {7, 12},
    {8, 6},  {9, 7},  {10, 8}, {11, 9}, {12, 2}, {13, 3}, {14, 4}, {15, 5},
};
// {stick, analogue x, analogue y}; stick 2 comes from the direction buttons.
struct STICK_SOURCE {
    int32_t stick;
    int32_t x;
    int32_t y;
};
constexpr STICK_SOURCE kStickSources[2] = {{0, 0, 1}, {1, 2, 3}};

constexpr float kFirmLength = 0.25f;
// An angle unit is 1/65,536 of a turn, so the limit is five full turns and the wrap ten. Because
// the wrap is a whole number of turns, the direction held in the low 16 bits survives it.
constexpr int32_t kTurnLimit = 0x50000;
constexpr int32_t kTurnWrap = 0xA0000;

// Borrowed from the caller, who must keep PAD_CONTROLLERS records alive while it is installed.
// Null makes updates do nothing and queries return their defaults.
PAD_STATE* g_pads = nullptr;

bool ValidController(int32_t c) { return c >= 0 && c < PAD_CONTROLLERS; }
bool ValidBit(int32_t b) { return b >= 0 && b < PAD_BUTTONS; }
bool ValidStick(int32_t s) { return s >= 0 && s < PAD_STICKS; }

const PAD_STATE* Rec(int32_t controller)
{
    return g_pads != nullptr && ValidController(controller) ? &g_pads[controller] : nullptr;
}

// The member pointer picks which of the three button sets to read, so they share one range check.
// The result is exactly 0 or 1.
int32_t Bit(int32_t controller, int32_t bit, uint32_t PAD_STATE::*set)
{
    const PAD_STATE* p = Rec(controller);
    return p != nullptr && ValidBit(bit) ? static_cast<int32_t>((p->*set >> bit) & 1u) : 0;
}

// Only the controller and the bit are checked; which must be one of the PAD_TIME_* values.
float Timer(int32_t controller, int32_t bit, int32_t which)
{
    const PAD_STATE* p = Rec(controller);
    return p != nullptr && ValidBit(bit) ? p->timers[bit][which] : 0.0f;
}

const PAD_STICK* Stick(int32_t controller, int32_t stick)
{
    const PAD_STATE* p = Rec(controller);
    return p != nullptr && ValidStick(stick) ? &p->sticks[stick] : nullptr;
}

// Brings a difference of two angles to the short way round: 0x1000 - 0xF000 becomes 0x2000 instead
// of -0xE000.
int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }

// Derives the edges by comparing the slot's button with the held bit of the last update, so the
// held bit may be replaced only after both edges are known.
void UpdateButton(PAD_STATE* p, int32_t bit, int32_t slotBit, uint32_t heldMask, float dt)
{
    const bool down = ((heldMask >> slotBit) & 1u) != 0;
    const bool was = ((p->held >> bit) & 1u) != 0;
    // Suppression drops the edge but not the held state: a button that goes down during a
    // suppressed update is held from then on and gives no press until it is let go and pushed
    // again.
    const bool press = down && !was && p->suppress == 0;
    const bool release = !down && was && p->suppress == 0;
    float* t = p->timers[bit];
    t[PAD_TIME_SINCE_PRESS] += dt;
    t[PAD_TIME_SINCE_RELEASE] += dt;
    if (down) {
        t[PAD_HELD_TIME] += dt;
        t[PAD_RELEASED_TIME] = 0.0f;
    } else {
        t[PAD_RELEASED_TIME] += dt;
        t[PAD_HELD_TIME] = 0.0f;
    }
    // Runs after the additions above so that the update with the edge reads exactly 0. With dt
    // 0.016, held time is 0 on the press and 0.016 one update later. A suppressed push skips this
    // and starts at 0.016.
    if (press) {
        t[PAD_TIME_SINCE_PRESS] = 0.0f;
        t[PAD_HELD_TIME] = 0.0f;
    } else if (release) {
        t[PAD_TIME_SINCE_RELEASE] = 0.0f;
        t[PAD_RELEASED_TIME] = 0.0f;
    }
    const uint32_t m = 1u << bit;
    p->held = down ? p->held | m : p->held & ~m;
    // An edge bit lasts for one update: the next one clears it, because the button then matches
    // its held bit.
    p->pressed = press ? p->pressed | m : p->pressed & ~m;
    p->released = release ? p->released | m : p->released & ~m;
}

void UpdateStick(PAD_STICK* s, float x, float y)
{
    // Peers send analogue values: anything not finite is a stick at rest.
    if (!std::isfinite(x)) x = 0.0f;
    if (!std::isfinite(y)) y = 0.0f;
    const float length = std::sqrt(x * x + y * y);
    // Negating x makes left the positive quarter turn: a stick pushed fully left gives 0x4000.
    const int32_t angle = Math_Atan2ToAngle(-x, y);
    // Must be taken before the stored angle is replaced. Coming to rest counts as a change as
    // well: from left, 0x4000, back to angle 0 gives -0x4000, which also goes into the turn sum.
    const int32_t change = Signed16(angle - s->angle);
    s->x = x;
    s->y = y;
    s->change = change;
    s->angle = angle;
    // Only the magnitude is capped. A diagonal of (1, 1) has length 1.41 and reads as 1, while x
    // and y keep their values.
    s->magnitude = length > 1.0f ? 1.0f : length;
    // Below the threshold the old direction is kept, so the last clear push can still be read once
    // the stick is back at rest.
    if (length > kFirmLength) s->firmAngle = angle;
    // Accumulates rotation over updates, which a single angle cannot show. A sum of 0x50001 wraps
    // to -0x4FFFF, so a sign change alone does not mean the stick reversed.
    int32_t turn = s->turn + change;
    if (turn >= kTurnLimit) turn -= kTurnWrap;
    else if (turn <= -kTurnLimit) turn += kTurnWrap;
    s->turn = turn;
}

float Step(const PAD_STATE* p, int32_t bit, const PAD_VIRTUAL_STICK& v, float dt)
{
    const bool held = ValidBit(bit) && ((p->held >> bit) & 1u) != 0;
    return held ? dt / v.riseTime : -dt / v.fallTime;
}

// One axis of a virtual stick: the minus button pushes toward -1, the plus one toward +1, and a
// released one lets its own side return toward 0 without crossing it.
float Axis(float v, float n, float p)
{
    float a;
    if (n > 0.0f) a = v - n;
    else if (v <= 0.0f && n < 0.0f) a = n <= v ? 0.0f : v - n;
    else a = v;
    float b;
    if (p > 0.0f) b = a + p;
    else if (v >= 0.0f && p < 0.0f) b = p <= -v ? a - v : a + p;
    else b = a;
    return b < -1.0f ? -1.0f : b > 1.0f ? 1.0f : b;
}

// The stick's own x and y from the last update are the state being moved, so nothing else may
// write a virtual stick in between. The button bits must already be current.
void UpdateVirtualSticks(PAD_STATE* p, float dt)
{
    for (int32_t i = 0; i < p->virtualCount && p->virtualSticks != nullptr; ++i) {
        const PAD_VIRTUAL_STICK& v = p->virtualSticks[i];
        if (!ValidStick(v.stick)) continue;
        PAD_STICK* s = &p->sticks[v.stick];
        // Both axes are worked out from the old position before UpdateStick overwrites it. Going
        // through UpdateStick gives a virtual stick the same angle, turn and firm direction as an
        // analogue one.
        const float x = Axis(s->x, Step(p, v.minusX, v, dt), Step(p, v.plusX, v, dt));
        const float y = Axis(s->y, Step(p, v.minusY, v, dt), Step(p, v.plusY, v, dt));
        UpdateStick(s, x, y);
    }
}

}  // namespace

// Installing an array wipes it, so maps and virtual sticks have to be set afterwards. Passing null
// detaches the current array and leaves its contents alone.
void Pad_SetStateArray(PAD_STATE* records)
{
    g_pads = records;
    if (records != nullptr) Pad_ResetAll(records);
}

// The array must hold all PAD_CONTROLLERS records, as the whole block is cleared, button and stick
// maps and virtual stick tables included.
void Pad_ResetAll(PAD_STATE* records)
{
    if (records == nullptr) return;
    std::memset(static_cast<void*>(records), 0, sizeof(PAD_STATE) * PAD_CONTROLLERS);
    for (int32_t c = 0; c < PAD_CONTROLLERS; ++c) {
        records[c].buttonMap = nullptr;
        records[c].stickMap = nullptr;
        // A button already down at the first connected update is then taken as held, without a
        // false press.
        records[c].suppress = 1;
    }
}

void Pad_UpdateAll(float dt)
{
    if (g_pads == nullptr) return;
    for (int32_t c = 0; c < PAD_CONTROLLERS; ++c) {
        // A suppression requested while the pad is disconnected stays pending until its first
        // connected update.
        if (InputSync_IsPadConnected(c, INPUT_LAYER_APPLIED) == 0) continue;  // stays as it was
        PAD_STATE* p = &g_pads[c];
        const uint32_t held = InputSync_GetHeldButtons(c, INPUT_LAYER_APPLIED);
        for (const BUTTON_SOURCE& b : kButtonSources) UpdateButton(p, b.bit, b.slotBit, held, dt);
        for (const STICK_SOURCE& s : kStickSources) {
            UpdateStick(&p->sticks[s.stick], InputSync_GetAnalogButton(c, INPUT_LAYER_APPLIED, s.x),
                        InputSync_GetAnalogButton(c, INPUT_LAYER_APPLIED, s.y));
        }
        // Comes after the button loop because it reads the held bits; run earlier, the direction
        // stick would lag one update behind its buttons.
        UpdateVirtualSticks(p, dt);
        // Cleared only after all buttons have seen it, so one request covers exactly one connected
        // update.
        p->suppress = 0;
    }
}

PAD_STATE* Pad_GetRecord(int32_t controller)
{
    return g_pads != nullptr && ValidController(controller) ? &g_pads[controller] : nullptr;
}

// Takes effect in the next connected update and hides releases as well as presses; edges already
// recorded stay readable until then.
void Pad_SuppressPresses(int32_t controller)
{
    if (PAD_STATE* p = Pad_GetRecord(controller)) p->suppress = 1;
}

// Leaves every action unbound, while raw queries and virtual sticks go on working.
void Pad_ClearMaps(int32_t controller)
{
    if (PAD_STATE* p = Pad_GetRecord(controller)) {
        p->buttonMap = nullptr;
        p->stickMap = nullptr;
    }
}

// The row is kept by pointer, not copied: it must have PAD_ACTIONS entries and outlive its use
// here. Null unbinds all button actions.
void Pad_SetButtonMap(int32_t controller, const int32_t* row)
{
    if (PAD_STATE* p = Pad_GetRecord(controller)) p->buttonMap = row;
}

void Pad_SetStickMap(int32_t controller, const int32_t* row)
{
    if (PAD_STATE* p = Pad_GetRecord(controller)) p->stickMap = row;
}

// The table is also kept by pointer. A null table or a count of 0 or less stops the virtual
// updates; stick 2 then has no source and keeps its last reading.
void Pad_SetVirtualSticks(int32_t controller, int32_t count, const PAD_VIRTUAL_STICK* table)
{
    if (PAD_STATE* p = Pad_GetRecord(controller)) {
        p->virtualCount = table != nullptr && count > 0 ? count : 0;
        p->virtualSticks = table;
    }
}

// ---- Raw queries ----

int32_t Pad_IsHeld(int32_t controller, int32_t bit) { return Bit(controller, bit, &PAD_STATE::held); }
int32_t Pad_WasPressed(int32_t controller, int32_t bit) { return Bit(controller, bit, &PAD_STATE::pressed); }
int32_t Pad_WasReleased(int32_t controller, int32_t bit) { return Bit(controller, bit, &PAD_STATE::released); }
float Pad_GetTimeSincePress(int32_t controller, int32_t bit) { return Timer(controller, bit, PAD_TIME_SINCE_PRESS); }
float Pad_GetTimeSinceRelease(int32_t controller, int32_t bit) { return Timer(controller, bit, PAD_TIME_SINCE_RELEASE); }
float Pad_GetReleasedTime(int32_t controller, int32_t bit) { return Timer(controller, bit, PAD_RELEASED_TIME); }
float Pad_GetHeldTime(int32_t controller, int32_t bit) { return Timer(controller, bit, PAD_HELD_TIME); }

float Pad_GetStickX(int32_t controller, int32_t stick)
{
    const PAD_STICK* s = Stick(controller, stick);
    return s != nullptr ? s->x : 0.0f;
}
float Pad_GetStickY(int32_t controller, int32_t stick)
{
    const PAD_STICK* s = Stick(controller, stick);
    return s != nullptr ? s->y : 0.0f;
}
float Pad_GetStickMagnitude(int32_t controller, int32_t stick)
{
    const PAD_STICK* s = Stick(controller, stick);
    return s != nullptr ? s->magnitude : 0.0f;
}
// 0 can mean straight up, at rest or an invalid stick; the magnitude separates a real push from
// the others.
int32_t Pad_GetStickAngle(int32_t controller, int32_t stick)
{
    const PAD_STICK* s = Stick(controller, stick);
    return s != nullptr ? s->angle : 0;
}
int32_t Pad_GetStickAngleChange(int32_t controller, int32_t stick)
{
    const PAD_STICK* s = Stick(controller, stick);
    return s != nullptr ? s->change : 0;
}
int32_t Pad_GetStickTurn(int32_t controller, int32_t stick)
{
    const PAD_STICK* s = Stick(controller, stick);
    return s != nullptr ? s->turn : 0;
}
int32_t Pad_GetStickFirmAngle(int32_t controller, int32_t stick)
{
    const PAD_STICK* s = Stick(controller, stick);
    return s != nullptr ? s->firmAngle : 0;
}

// ---- Action queries ----

int32_t Pad_GetActionButton(int32_t controller, int32_t action)
{
    const PAD_STATE* p = Rec(controller);
    if (p == nullptr || p->buttonMap == nullptr || action < 0 || action >= PAD_ACTIONS) return -1;
    // Layout 0 gives button 12 for column 7 and -1 for column 4. The entry is range-checked too,
    // so a caller gets either a usable bit or -1.
    const int32_t bit = p->buttonMap[action];
    return ValidBit(bit) ? bit : -1;
}

int32_t Pad_IsActionUnbound(int32_t controller, int32_t action) { return Pad_GetActionButton(controller, action) < 0 ? 1 : 0; }
// No test for an unbound action is needed here or in the queries below: -1 fails the raw query's
// range check and reads as 0.
int32_t Pad_IsActionHeld(int32_t controller, int32_t action) { return Pad_IsHeld(controller, Pad_GetActionButton(controller, action)); }
int32_t Pad_WasActionPressed(int32_t controller, int32_t action)
{
    return Pad_WasPressed(controller, Pad_GetActionButton(controller, action));
}
int32_t Pad_WasActionReleased(int32_t controller, int32_t action)
{
    return Pad_WasReleased(controller, Pad_GetActionButton(controller, action));
}
float Pad_GetActionTimeSincePress(int32_t controller, int32_t action)
{
    return Pad_GetTimeSincePress(controller, Pad_GetActionButton(controller, action));
}
float Pad_GetActionTimeSinceRelease(int32_t controller, int32_t action)
{
    return Pad_GetTimeSinceRelease(controller, Pad_GetActionButton(controller, action));
}
float Pad_GetActionReleasedTime(int32_t controller, int32_t action)
{
    return Pad_GetReleasedTime(controller, Pad_GetActionButton(controller, action));
}
float Pad_GetActionHeldTime(int32_t controller, int32_t action)
{
    return Pad_GetHeldTime(controller, Pad_GetActionButton(controller, action));
}

int32_t Pad_GetActionStick(int32_t controller, int32_t stickAction)
{
    const PAD_STATE* p = Rec(controller);
    if (p == nullptr || p->stickMap == nullptr || stickAction < 0 || stickAction >= PAD_STICK_ACTIONS) return -1;
    // Column 3 gives stick 1 in layout 2 but -1 in layout 0, so the same stick action may exist in
    // one layout only.
    const int32_t stick = p->stickMap[stickAction];
    return ValidStick(stick) ? stick : -1;
}

int32_t Pad_IsActionStickUnbound(int32_t controller, int32_t stickAction)
{
    return Pad_GetActionStick(controller, stickAction) < 0 ? 1 : 0;
}
float Pad_GetActionStickX(int32_t controller, int32_t stickAction)
{
    return Pad_GetStickX(controller, Pad_GetActionStick(controller, stickAction));
}
float Pad_GetActionStickY(int32_t controller, int32_t stickAction)
{
    return Pad_GetStickY(controller, Pad_GetActionStick(controller, stickAction));
}
float Pad_GetActionStickMagnitude(int32_t controller, int32_t stickAction)
{
    return Pad_GetStickMagnitude(controller, Pad_GetActionStick(controller, stickAction));
}
int32_t Pad_GetActionStickAngle(int32_t controller, int32_t stickAction)
{
    return Pad_GetStickAngle(controller, Pad_GetActionStick(controller, stickAction));
}
int32_t Pad_GetActionStickAngleChange(int32_t controller, int32_t stickAction)
{
    return Pad_GetStickAngleChange(controller, Pad_GetActionStick(controller, stickAction));
}
int32_t Pad_GetActionStickTurn(int32_t controller, int32_t stickAction)
{
    return Pad_GetStickTurn(controller, Pad_GetActionStick(controller, stickAction));
}
int32_t Pad_GetActionStickFirmAngle(int32_t controller, int32_t stickAction)
{
    return Pad_GetStickFirmAngle(controller, Pad_GetActionStick(controller, stickAction));
}
// An unbound or resting stick adds 0, so the result is then the plain camera heading; check the
// binding or magnitude before steering by it. A sum such as 0xC000 + 0x8000 = 0x14000 stands for
// 0x4000.
int32_t Pad_GetActionStickWorldAngle(int32_t controller, int32_t stickAction)
{
    return Pad_GetActionStickAngle(controller, stickAction) +
           static_cast<int32_t>(InputSync_GetCameraAngle(controller, INPUT_LAYER_APPLIED));
}
// The firm angle outlasts the push, but the camera part is read afresh, so after release the
// result still turns with the camera.
int32_t Pad_GetActionStickWorldFirmAngle(int32_t controller, int32_t stickAction)
{
    return Pad_GetActionStickFirmAngle(controller, stickAction) +
           static_cast<int32_t>(InputSync_GetCameraAngle(controller, INPUT_LAYER_APPLIED));
}
