#include "common/code/online/inputsync.h"

#include <cstring>

#include "common/code/shell/gameloop.h"
#include "core/hash.h"
#include "core/ticks.h"
#include "platform/controller.h"

namespace {

constexpr INPUT_REPEAT_TIMING kRepeatTiming[INPUT_TIMED_BUTTONS] = {
    {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f},
    {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f},
    {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f},
    {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f},
    {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f}, {0.25f, 0.1f},
};
static_assert(sizeof(kRepeatTiming) / sizeof(kRepeatTiming[0]) == INPUT_TIMED_BUTTONS);

constexpr INPUT_ANALOG_THRESHOLD kAnalogThresholds[INPUT_ANALOG_COUNT] = {
    {0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.4f},
    {0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.4f},
    {0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.4f},
};
static_assert(sizeof(kAnalogThresholds) / sizeof(kAnalogThresholds[0]) == INPUT_ANALOG_COUNT);

// No analogue value stands for a button: every entry is empty.
constexpr INPUT_ANALOG_BITS kAnalogBits[INPUT_ANALOG_COUNT] = {};
static_assert(sizeof(kAnalogBits) / sizeof(kAnalogBits[0]) == INPUT_ANALOG_COUNT);

// Bit 10 also sets bit 24, 11 sets 25, 13 sets 26, 12 sets 27.
struct ALIAS_BIT {
    uint32_t from;
    uint32_t to;
};
constexpr int32_t kAliasCount = 4;
constexpr ALIAS_BIT kAliasBits[kAliasCount] = {{10, 24}, {11, 25}, {13, 26}, {12, 27}};
static_assert(sizeof(kAliasBits) / sizeof(kAliasBits[0]) == kAliasCount);

// Static text ids of the pad names: pads 0 to 4, then an inactive slot.
const TEXT_HANDLE kPadNames[INPUT_PAD_NAME_COUNT] = {
    Hash_NarrowConst("INPUT_PAD_NAME_1") | 1u, Hash_NarrowConst("INPUT_PAD_NAME_2") | 1u,
    Hash_NarrowConst("INPUT_PAD_NAME_3") | 1u, Hash_NarrowConst("INPUT_PAD_NAME_4") | 1u,
    Hash_NarrowConst("INPUT_PAD_NAME_KEYBOARD") | 1u, Hash_NarrowConst("INPUT_PAD_NAME_NONE") | 1u,
};
static_assert(sizeof(kPadNames) / sizeof(kPadNames[0]) == INPUT_PAD_NAME_COUNT);

// A repeat timer counts down by frame steps in single precision: 0.25 s at 1/60 s leaves about
// 1e-8 after its fifteenth step. Taking anything that close to zero as expired keeps the repeats
// on the frames whose steps add up to the delay and the interval, not one frame later.
constexpr float kTimerSlack = 1e-6f;

INPUT_SYNC g_sync;

bool ValidSlot(int32_t slot) {
    return slot >= 0 && slot < INPUT_SLOT_COUNT;
}

INPUT_LAYER* Layer(int32_t slot, int32_t layer) {
    if (!ValidSlot(slot)) {
        return nullptr;
    }
    if (layer == INPUT_LAYER_APPLIED) {
        return &g_sync.slots[slot].applied;
    }
    if (layer == INPUT_LAYER_SAMPLED) {
        return &g_sync.slots[slot].sampled;
    }
    return nullptr;
}

void ClearConsole(INPUT_CONSOLE* console) {
    std::memset(console, 0, sizeof(*console));
    for (int8_t& slot : console->padSlots) {
        slot = -1;
    }
}

void ClearSlot(INPUT_SLOT* slot) {
    std::memset(slot, 0, sizeof(*slot));
    slot->console = -1;
    slot->pad = -1;
}

float Magnitude(float v) {
    return v < 0.0f ? -v : v;
}

void DeriveMasks(INPUT_LAYER* layer, float dt) {
    for (int32_t n = 0; n < INPUT_ANALOG_COUNT; ++n) {
        INPUT_ANALOG* a = &layer->analog[n];
        const float m = Magnitude(a->value);
        if (m >= kAnalogThresholds[n].press) {
            a->direction = a->value > 0.0f ? kAnalogBits[n].positive : kAnalogBits[n].negative;
        } else if (m <= kAnalogThresholds[n].release) {
            a->direction = 0;
        }
        layer->raw |= a->direction;
    }
    for (const ALIAS_BIT& alias : kAliasBits) {
        if (layer->raw & (1u << alias.from)) {
            layer->raw |= 1u << alias.to;
        }
    }
    const uint32_t before = layer->held;
    const uint32_t now = layer->raw;
    layer->pressed = now & ~before;
    layer->held = now;
    layer->repeated = layer->pressed;
    layer->consumed &= ~layer->pressed;
    layer->released = before & ~now;
    for (int32_t k = 0; k < INPUT_TIMED_BUTTONS; ++k) {
        const uint32_t bit = 1u << k;
        if (!(layer->held & bit)) {
            continue;
        }
        float& timer = layer->repeatTimers[k];
        if (layer->pressed & bit) {
            timer = kRepeatTiming[k].initialDelay;
        }
        timer -= dt;
        if (timer <= kTimerSlack) {
            layer->repeated |= bit;
            timer = kRepeatTiming[k].interval;  // the overshoot is not carried
        }
    }
    layer->repeated &= ~layer->consumed;
}

}  // namespace

INPUT_SYNC* InputSync_Get() {
    return &g_sync;
}

void InputSync_Init() {
    g_sync.state = INPUT_SESSION_LOCAL;
    g_sync.consoleCount = 1;
    g_sync.localConsole = 0;
    g_sync.sampled = 0;
    for (INPUT_CONSOLE& console : g_sync.consoles) {
        ClearConsole(&console);
    }
    for (INPUT_SLOT& slot : g_sync.slots) {
        ClearSlot(&slot);
    }
    std::memset(g_sync.barriers, 0, sizeof(g_sync.barriers));
    INPUT_CONSOLE* local = &g_sync.consoles[0];
    local->active = 1;
    for (int32_t pad = 0; pad < INPUT_LOCAL_PADS; ++pad) {
        local->padSlots[pad] = static_cast<int8_t>(pad);
        INPUT_SLOT* slot = &g_sync.slots[pad];
        slot->active = 1;
        slot->console = 0;
        slot->pad = pad;
    }
}

void InputSync_Shutdown() {
    g_sync.state = INPUT_SESSION_OFF;
}

void InputSync_SamplePads(ANGLE16 cameraHeading) {
    const INPUT_CONSOLE* local = &g_sync.consoles[g_sync.localConsole];
    for (int32_t pad = 0; pad < INPUT_LOCAL_PADS; ++pad) {
        const int32_t s = local->padSlots[pad];
        if (s < 0 || s >= INPUT_SLOT_COUNT) {
            continue;
        }
        INPUT_LAYER* layer = &g_sync.slots[s].sampled;
        if (Controller_IsConnected(pad)) {
            layer->connected = 1;
            layer->raw = Main_ReadPadButtons(pad);
            for (int32_t n = 0; n < INPUT_ANALOG_COUNT; ++n) {
                layer->analog[n].value = Main_ReadPadAnalog(pad, n);
            }
        } else {
            layer->connected = 0;
            layer->raw = 0;
            for (INPUT_ANALOG& a : layer->analog) {
                a.value = 0.0f;
            }
        }
        layer->cameraAngle = static_cast<uint32_t>(cameraHeading);
    }
    g_sync.sampled = 1;
}

int32_t InputSync_Exchange() {
    // Only a lock-step session waits for the other consoles' frames.
    return 1;
}

void InputSlots_Draw() {}

void InputSync_Update(float dt) {
    if (!g_sync.sampled) {
        return;
    }
    for (INPUT_SLOT& slot : g_sync.slots) {
        if (!slot.active) {
            slot.sampled.connected = 0;
            slot.sampled.raw = 0;
            for (INPUT_ANALOG& a : slot.sampled.analog) {
                a.value = 0.0f;
            }
        }
        slot.applied.connected = slot.sampled.connected;
        slot.applied.raw = slot.sampled.raw;
        slot.applied.cameraAngle = slot.sampled.cameraAngle;
        for (int32_t n = 0; n < INPUT_ANALOG_COUNT; ++n) {
            slot.applied.analog[n].value = slot.sampled.analog[n].value;
        }
    }
    for (INPUT_SLOT& slot : g_sync.slots) {
        DeriveMasks(&slot.applied, dt);
        DeriveMasks(&slot.sampled, dt);
    }
    g_sync.sampled = 0;
}

void InputSync_FrameHook() {}

uint32_t InputSync_IsSlotActive(int32_t slot) {
    return ValidSlot(slot) ? g_sync.slots[slot].active : 0;
}

int32_t InputSync_GetSlotConsole(int32_t slot) {
    return ValidSlot(slot) ? g_sync.slots[slot].console : -1;
}

int32_t InputSync_GetSlotPad(int32_t slot) {
    return ValidSlot(slot) ? g_sync.slots[slot].pad : -1;
}

int32_t InputSync_GetConsolePadSlot(int32_t console, int32_t pad) {
    if (console < 0 || console >= INPUT_CONSOLE_COUNT || pad < 0 || pad >= INPUT_LOCAL_PADS) {
        return -1;
    }
    return g_sync.consoles[console].padSlots[pad];
}

int32_t InputSync_GetLocalConsole() {
    return g_sync.localConsole;
}

uint32_t InputSync_IsPadConnected(int32_t slot, int32_t layer) {
    const INPUT_LAYER* l = Layer(slot, layer);
    return l ? l->connected : 0;
}

uint32_t InputSync_GetCameraAngle(int32_t slot, int32_t layer) {
    const INPUT_LAYER* l = Layer(slot, layer);
    return l ? l->cameraAngle : 0;
}

uint32_t InputSync_GetHeldButtons(int32_t slot, int32_t layer) {
    const INPUT_LAYER* l = Layer(slot, layer);
    return l ? l->held : 0;
}

uint32_t InputSync_GetPressedButtons(int32_t slot, int32_t layer) {
    const INPUT_LAYER* l = Layer(slot, layer);
    return l ? l->pressed : 0;
}

uint32_t InputSync_GetRepeatButtons(int32_t slot, int32_t layer) {
    const INPUT_LAYER* l = Layer(slot, layer);
    return l ? l->repeated : 0;
}

uint32_t InputSync_GetReleasedButtons(int32_t slot, int32_t layer) {
    const INPUT_LAYER* l = Layer(slot, layer);
    return l ? l->released : 0;
}

float InputSync_GetAnalogButton(int32_t slot, int32_t layer, int32_t index) {
    const INPUT_LAYER* l = Layer(slot, layer);
    if (l == nullptr || index < 0 || index >= INPUT_ANALOG_COUNT) {
        return 0.0f;
    }
    return l->analog[index].value;
}

uint32_t InputSync_GetConsumedButtons(int32_t slot, int32_t layer) {
    const INPUT_LAYER* l = Layer(slot, layer);
    return l ? l->consumed & l->held : 0;
}

void InputSync_ConsumeButtons(int32_t slot, int32_t layer, uint32_t mask) {
    INPUT_LAYER* l = Layer(slot, layer);
    if (l == nullptr) {
        return;
    }
    l->consumed |= mask;
    l->pressed &= ~mask;
    l->repeated &= ~mask;
}

void InputSync_ConsumeReleased(int32_t slot, int32_t layer, uint32_t mask) {
    INPUT_LAYER* l = Layer(slot, layer);
    if (l != nullptr) {
        l->released &= ~mask;
    }
}

void InputSync_SetRumble(int32_t slot, uint16_t motor0, uint16_t motor1) {
    if (ValidSlot(slot) && g_sync.slots[slot].active) {
        Controller_SetRumble(g_sync.slots[slot].pad, motor0, motor1);
    }
}

const TEXT_HANDLE* InputSync_GetSlotName(int32_t slot) {
    if (!ValidSlot(slot) || !g_sync.slots[slot].active) {
        return &kPadNames[INPUT_PAD_NAME_COUNT - 1];
    }
    const int32_t pad = g_sync.slots[slot].pad;
    return &kPadNames[pad >= 0 && pad < INPUT_LOCAL_PADS ? pad : INPUT_PAD_NAME_COUNT - 1];
}

int32_t InputSync_IsOnline() {
    return g_sync.state == INPUT_SESSION_STARTING || g_sync.state == INPUT_SESSION_RUNNING ? 1 : 0;
}

void InputSync_RequestBarrier(int32_t) {}

void InputSync_SignalBarrier(int32_t) {}

int32_t InputSync_IsBarrierReached(int32_t) {
    return 1;
}

int32_t InputSync_RemoveConsole(int32_t) {
    return 0;
}

int32_t InputSync_EndSession() {
    return 1;
}

int32_t InputSync_StartSession(const INPUT_SESSION_DESC*) {
    return 0;
}

float Time_TicksToSeconds(int64_t later, int64_t earlier) {
    const uint64_t elapsed = static_cast<uint64_t>(later) - static_cast<uint64_t>(earlier);
    return static_cast<float>(elapsed) * Time_SecondsPerTick();
}
