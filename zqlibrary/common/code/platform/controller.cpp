/*
 * Turns pads, keyboard and mouse into logical button masks and analogue values that are read by
 * socket number. Two hubs own the ports, and a controller is built inside its port's storage.
 * Controller_FrameTick passes the elapsed time to both hubs; a hub polls its devices when its
 * countdown has run out, sends the raw inputs through the port's PORT_CONFIG, and then lets the
 * controllers work out presses, releases and repeats. Both hubs and the socket map live in
 * g_layer. Until Controller_Init has built the hubs, the socket calls answer as if nothing were
 * connected.
 */
#include "platform/controller.h"

#include <cstring>
#include <new>

#include "core/lib.h"
#include "core/ticks.h"
#include "platform/controller_local.h"

namespace {

enum : int32_t {
    KEYBOARD_MOUSE_PORT_NUMBER = 0,  // pad ports are 1 to 4
    PORT_NUMBERS = 5,
    PULSE_LENGTH = 3,  // polls a typed key holds its buttons
};

// The listener a running notification calls next; notifications nest when a listener's
// work attaches or removes a controller.
struct LISTENER_WALK {
    // Stored before the callback runs, so a callback may unlink the listener being called without
    // breaking the walk.
    CONTROLLER_LISTENER* next;
    // Leads to the notification this one interrupted; Controller_RemoveListener follows the chain
    // to correct them all.
    LISTENER_WALK* outer;
};

// One zero-filled instance exists, so null hubs mean "not started". Controller_Init does not touch
// the listener list: listeners added before the start stay linked.
struct CONTROLLER_LAYER {
    int32_t starts;
    int32_t inputStarted;
    ZQCONTROLLER_DINPUT_HUB* padHub;
    ZQCONTROLLER_KEYBOARD_MOUSE_HUB* keyboardMouseHub;
    // The LayerNow reading at the last tick; it must come from the same clock as the next reading,
    // which is why Controller_SetTickSource sets it anew.
    int64_t lastFrame;
    int64_t clock;  // sum of the elapsed times handed to the layer
    // Non-zero reads keys and mouse buttons as held, 0 reads them as queued events. A controller
    // compares its own copy with this one and flushes both queues when they differ.
    int32_t keyboardMode;
    int32_t pulseLength;
    // Holds port numbers (0 for keyboard and mouse, 1 to 4 for pads), not pad indexes;
    // portToSocket is its inverse.
    int32_t socketToPort[CONTROLLER_SOCKET_COUNT];
    int32_t portToSocket[PORT_NUMBERS];
    int32_t socketMapBuilt;
    // Its links are null until the first Controller_AddListener, so a walk has to test for null as
    // well as for an empty circle.
    CONTROLLER_LISTENER listeners;  // sentinel of a circular list
    LISTENER_WALK* walks;           // innermost running notification
    PORT_CONFIG builtins[CONTROLLER_BUILTIN_PADS];
    HostInputGuid builtinGuids[CONTROLLER_BUILTIN_PADS];
    int32_t builtinsMade;
    int32_t frameFlag;  // raised by the game in a frame it reads the controllers; the tick lowers it
    int64_t (*readTicks)();  // the frame tick's clock; null: the tick counter
};

CONTROLLER_LAYER g_layer;

int64_t LayerNow() { return g_layer.readTicks != nullptr ? g_layer.readTicks() : Time_ReadTicks(); }

HostWindow* AppWindow() { return static_cast<HostWindow*>(Lib_GetBootData()->mainWindow); }

// The sets are three 32-bit words: input 37 is bit 5 of word 1. Indexes outside 0 to 95 read as
// false, and SetBit ignores them.
bool TestBit(const uint32_t* bits, int32_t i) { return i >= 0 && i < 96 && (bits[i >> 5] >> (i & 31) & 1) != 0; }
void SetBit(uint32_t* bits, int32_t i) {
    if (i >= 0 && i < 96) bits[i >> 5] |= 1u << (i & 31);
}

// ---------------------------------------------------------------------------------------------
// Built-in configurations

void MapButton(PORT_CONFIG* c, int32_t raw, int32_t logical) { c->digitalMap[raw] |= 1u << logical; }
// A raw input has one analogue record, so a second call for the same input replaces the first,
// while MapButton collects several buttons.
void AddAnalog(PORT_CONFIG* c, int32_t raw, int32_t target, float on) { c->digitalAnalog[raw] = {target, on, 0.0f}; }
// An analogue input has two slots, so it can drive two targets at once with separate ranges. The
// limits apply to the raw value, before the scale.
void MapAnalog(PORT_CONFIG* c, int32_t a, int32_t slot, int32_t target, float minimum, float maximum, float scale) {
    c->analogMap[a][slot] = {target, minimum, maximum, scale, 0.0f};
}
// Beyond 0.6 the input presses, and between 0.4 and 0.6 it keeps what was already down.
// RunThresholds applies the same two limits to the negative side.
void SetThreshold(PORT_CONFIG* c, int32_t a, int32_t positive, int32_t negative) {
    c->thresholds[a] = {positive, negative, 0.6f, 0.4f};
}

// What the first four analogue values and the hats do on every built-in configuration.
void CommonSticks(PORT_CONFIG* c) {
    // Pushing value 0 to the positive side reports raw input 17, which LoadConfig maps to button
    // 17 and the line for 17 below also maps to 27, the button that hat right presses. Stick and
    // hat therefore share buttons 24 to 27.
    SetThreshold(c, 0, 17, 16);
    SetThreshold(c, 1, 18, 19);
    SetThreshold(c, 2, 21, 20);
    SetThreshold(c, 3, 22, 23);
    MapButton(c, 16, 26);
    MapButton(c, 17, 27);
    MapButton(c, 18, 24);
    MapButton(c, 19, 25);
    static const int32_t hat[4][2] = {{10, 24}, {11, 25}, {12, 27}, {13, 26}};  // up, down, right, left
    // The table rows must keep the order of the raw hat inputs (up, down, right, left), because d
    // is added to CONTROLLER_RAW_HAT0_UP.
    for (int32_t d = 0; d < 4; ++d) {
        MapButton(c, CONTROLLER_RAW_HAT0_UP + d, hat[d][0]);
        MapButton(c, CONTROLLER_RAW_HAT0_UP + d, hat[d][1]);
    }
    // Buttons 2 to 7 also appear as analogue values 6 to 11, reading 1.0 while down. The records
    // belong to the logical buttons, so they work whichever raw input presses the button.
    for (int32_t k = 2; k <= 7; ++k) {
        AddAnalog(c, k, k + 4, 1.0f);
    }
}

// Fills one built-in configuration from nothing. Repeat times stay 0 here, and Controller_Init
// adds them afterwards.
void BuildPadConfig(int32_t entry, PORT_CONFIG* c) {
    PortConfig_Clear(c);
    CommonSticks(c);
    MapAnalog(c, CONTROLLER_ANALOG_AXIS_X, 0, 0, -1.0f, 1.0f, 1.0f);
    // The negative scale turns the vertical axis over, so a low raw reading becomes a positive
    // value and presses button 24 like hat up.
    MapAnalog(c, CONTROLLER_ANALOG_AXIS_X + 1, 0, 1, -1.0f, 1.0f, -1.0f);
    // Pad buttons 0 to 11, by entry; -1 = none.
    static const int32_t buttons[CONTROLLER_BUILTIN_PADS][12] = {
        {2, 3, 4, 5, 6, 7, 1, 0, 14, 15, -1, -1},
        {5, 3, 2, 4, 8, 9, 6, 7, 1, 0, 14, 15},
        {4, 2, 3, 5, 6, 7, 8, 9, 1, 0, 14, 15},
    };
    // In entry 0, for example, pad button 4 presses logical button 6, which in turn sets analogue
    // value 10 to 1.0.
    for (int32_t b = 0; b < 12; ++b) {
        if (buttons[entry][b] >= 0) {
            MapButton(c, CONTROLLER_RAW_PAD_BUTTON0 + b, buttons[entry][b]);
        }
    }
    const int32_t z = CONTROLLER_ANALOG_AXIS_X + 2, rx = z + 1, ry = z + 2, rz = z + 3;
    if (entry == 0) {
        // One Z axis for both triggers: each half to its own value, each pressing a button.
        MapAnalog(c, z, 0, 4, 0.0f, 1.0f, 1.0f);
        // With the axis at -0.7, slot 0 clamps to 0 and adds nothing to value 4, while slot 1
        // keeps -0.7 and adds 0.7 to value 5. That passes 0.6, so button 9 goes down.
        MapAnalog(c, z, 1, 5, -1.0f, 0.0f, -1.0f);
        SetThreshold(c, 4, 8, CONTROLLER_RAW_NONE);
        SetThreshold(c, 5, 9, CONTROLLER_RAW_NONE);
        MapAnalog(c, rx, 0, 2, -1.0f, 1.0f, 1.0f);
        MapAnalog(c, ry, 0, 3, -1.0f, 1.0f, -1.0f);
    } else {
        // Entries 1 and 2 carry the second stick on z and rz with the two axes exchanged;
        // whichever one feeds value 3 is negated, as for the first stick.
        MapAnalog(c, z, 0, entry == 1 ? 3 : 2, -1.0f, 1.0f, entry == 1 ? -1.0f : 1.0f);
        MapAnalog(c, rz, 0, entry == 1 ? 2 : 3, -1.0f, 1.0f, entry == 1 ? 1.0f : -1.0f);
        // These pads have buttons where entry 0 has an axis, so buttons 8 and 9 give values 4 and
        // 5 as plain 0 or 1.
        AddAnalog(c, 8, 4, 1.0f);
        AddAnalog(c, 9, 5, 1.0f);
    }
}

// Builds the table once, on first need, so that the getters also work before Controller_Init.
// Clearing builtinsMade forces a rebuild.
void MakeBuiltins() {
    if (g_layer.builtinsMade) {
        return;
    }
    static const uint16_t ids[CONTROLLER_BUILTIN_PADS][2] = {{0x045E, 0x028E}, {0x0E8F, 0x0003}, {0x046D, 0xC216}};
    for (int32_t e = 0; e < CONTROLLER_BUILTIN_PADS; ++e) {
        // The identifier pair and the mapping share the index e: reordering the ids means
        // reordering the cases in BuildPadConfig.
        BuildPadConfig(e, &g_layer.builtins[e]);
        g_layer.builtinGuids[e] = HostInput_MakeProductGuid(ids[e][0], ids[e][1]);
    }
    g_layer.builtinsMade = 1;
}

// A held button repeats after a quarter of a second and then ten times a second, provided Update
// runs at least that often.
void SetDefaultRepeat(PORT_CONFIG* c) {
    c->repeatDelay = Time_SecondsToTicks(0.25f);
    c->repeatInterval = Time_SecondsToTicks(0.1f);
}

// ---------------------------------------------------------------------------------------------
// Raw inputs into logical ones

void ClearReport(ZQCONTROLLER* c) {
    // Leaves `previous` alone on purpose: the hysteresis test needs it during the coming read, and
    // Update finds releases by comparing with it.
    c->current = 0;
    std::memset(c->analog, 0, sizeof c->analog);
}

// Turns one analogue amount into button bits. With 0.6 and 0.4, a value of 0.5 keeps a button that
// was down at the last Update but does not press a new one, so a stick resting near the limit does
// not flicker.
void RunThresholds(ZQCONTROLLER* c, const PORT_CONFIG* cfg, int32_t a, float v) {
    if (a < 0 || a >= CONTROLLER_ANALOG_ARRAY) {
        return;
    }
    const PORT_THRESHOLD& t = cfg->thresholds[a];
    // Thresholds name raw inputs, not buttons, so one side can press several buttons; an unset
    // side is out of range and gives no bits.
    auto map = [cfg](int32_t raw) { return raw >= 0 && raw < CONTROLLER_RAW_DIGITAL_COUNT ? cfg->digitalMap[raw] : 0u; };
    if (v >= t.threshold) {
        c->current |= map(t.positiveRaw);
    } else if (v > t.hysteresis) {
        c->current |= map(t.positiveRaw) & c->previous;
    } else if (v >= -t.hysteresis) {
        // dead zone
    } else if (v > -t.threshold) {
        c->current |= map(t.negativeRaw) & c->previous;
    } else {
        c->current |= map(t.negativeRaw);
    }
}

// Adds the on or off amount of one record to its target. The threshold test sees this amount
// alone, not the running sum in analog[].
void DigitalToAnalog(ZQCONTROLLER* c, const PORT_CONFIG* cfg, int32_t record, bool on) {
    const PORT_DIGITAL_ANALOG& d = cfg->digitalAnalog[record];
    if (d.target < 0 || d.target >= CONTROLLER_ANALOG_ARRAY || d.target == CONTROLLER_ANALOG_NONE) {
        return;
    }
    float amount = on ? d.valueOn : d.valueOff;
    // Adding lets opposite inputs cancel out: left at -1.0 and right at 1.0 leave the stick value
    // at 0.
    c->analog[d.target] += amount;
    RunThresholds(c, cfg, d.target, amount);
}

// Applies one raw digital input, taken from the given bit of `value`, and returns whether it was
// on. It works on top of the report, so ClearReport has to run before the first input of a poll.
bool ApplyDigital(ZQCONTROLLER* c, const PORT_CONFIG* cfg, uint32_t value, uint32_t bit, int32_t raw) {
    if (raw < 0 || raw >= CONTROLLER_RAW_DIGITAL_COUNT) {
        return false;
    }
    bool on = (value >> bit & 1u) != 0;
    uint32_t mask = cfg->digitalMap[raw];
    if (on) {
        c->current |= mask;
    }
    DigitalToAnalog(c, cfg, raw, on);
    // Records below CONTROLLER_BUTTON_COUNT belong to logical buttons, so a pressed button brings
    // its own analogue amount along, whichever raw input it came from.
    for (int32_t k = 0; k < CONTROLLER_BUTTON_COUNT; ++k) {
        if ((mask >> k & 1u) != 0) {
            DigitalToAnalog(c, cfg, k, on);
        }
    }
    if (on) {
        SetBit(c->heldRaw, raw);
    }
    return on;
}

// Stores the raw value under its own index and then feeds up to two targets.
void ApplyAnalog(ZQCONTROLLER* c, const PORT_CONFIG* cfg, float x, int32_t a) {
    // This assigns rather than adds, so whatever was summed into index `a` earlier in the same
    // poll is lost.
    c->analog[a] = x;
    RunThresholds(c, cfg, a, x);
    for (int32_t slot = 0; slot < 2; ++slot) {
        const PORT_ANALOG_MAP& m = cfg->analogMap[a][slot];
        if (m.target < 0 || m.target >= CONTROLLER_ANALOG_ARRAY || m.target == CONTROLLER_ANALOG_NONE) {
            continue;
        }
        // Clamping comes first: with limits 0 to 1 and scale 1, an input of -0.3 contributes 0.
        float clamped = x < m.minimum ? m.minimum : (x > m.maximum ? m.maximum : x);
        float y = m.offset + m.scale * clamped;
        // An input mapped onto itself replaces its raw value; adding would count it twice.
        if (m.target == a) {
            c->analog[m.target] = y;
        } else {
            c->analog[m.target] += y;
        }
        RunThresholds(c, cfg, m.target, y);
    }
}

// The way a configuration enters a port. It may be handed the port's own record, which then is
// merely completed again.
void LoadConfig(ZQCONTROLLER_PORT* port, const PORT_CONFIG* config) {
    if (config != &port->config) {
        std::memcpy(&port->config, config, sizeof port->config);
    }
    // Bits made under the former mapping must not outlive it. Unless a poll refills the report
    // first, the next Update reports the held buttons as released.
    if (port->controller != nullptr) {
        ClearReport(port->controller);
    }
    // Raw inputs below CONTROLLER_BUTTON_COUNT stand for the logical buttons themselves. Without
    // these bits a threshold naming raw input 8 would press nothing, since the built-in tables do
    // not map it.
    for (int32_t c = 0; c < CONTROLLER_BUTTON_COUNT; ++c) {
        port->config.digitalMap[c] |= 1u << c;
    }
}

// ---------------------------------------------------------------------------------------------
// Ports, sockets and listeners

ZQCONTROLLER_PORT* PortByNumber(int32_t number) {
    if (number == KEYBOARD_MOUSE_PORT_NUMBER) {
        return g_layer.keyboardMouseHub != nullptr ? &g_layer.keyboardMouseHub->port : nullptr;
    }
    if (number >= 1 && number <= CONTROLLER_PAD_PORTS && g_layer.padHub != nullptr) {
        return &g_layer.padHub->padPorts[number - 1];
    }
    return nullptr;
}

// Gives the number that PortByNumber takes. The keyboard and mouse port also has index 0, so its
// kind must be tested before the index is used.
int32_t NumberOfPort(ZQCONTROLLER_PORT* port) {
    if (port->IsKeyboardMouse()) {
        return KEYBOARD_MOUSE_PORT_NUMBER;
    }
    return port->index + 1;
}

// Orders the sockets once: occupied pad ports, then keyboard and mouse, then empty pad ports. With
// pads on ports 1 and 3, sockets 0 to 4 lead to ports 1, 3, 0, 2 and 4. Later plugging does not
// move a socket.
void BuildSocketMap() {
    if (g_layer.socketMapBuilt || g_layer.padHub == nullptr || g_layer.keyboardMouseHub == nullptr) {
        return;
    }
    int32_t socket = 0;
    for (int32_t i = 0; i < CONTROLLER_PAD_PORTS; ++i) {
        if (g_layer.padHub->padPorts[i].controller != nullptr) g_layer.socketToPort[socket++] = i + 1;
    }
    g_layer.socketToPort[socket++] = KEYBOARD_MOUSE_PORT_NUMBER;
    for (int32_t i = 0; i < CONTROLLER_PAD_PORTS; ++i) {
        if (g_layer.padHub->padPorts[i].controller == nullptr) g_layer.socketToPort[socket++] = i + 1;
    }
    for (int32_t s = 0; s < CONTROLLER_SOCKET_COUNT; ++s) {
        g_layer.portToSocket[g_layer.socketToPort[s]] = s;
    }
    g_layer.socketMapBuilt = 1;
}

// Asking for a valid socket fixes the map if both hubs exist. The result is null for a bad number
// or when the port's hub is gone.
ZQCONTROLLER_PORT* PortOfSocket(int32_t socket) {
    if (socket < 0 || socket >= CONTROLLER_SOCKET_COUNT) {
        return nullptr;
    }
    BuildSocketMap();
    return g_layer.socketMapBuilt ? PortByNumber(g_layer.socketToPort[socket]) : nullptr;
}

ZQCONTROLLER* ControllerOfSocket(int32_t socket) {
    ZQCONTROLLER_PORT* port = PortOfSocket(socket);
    return port != nullptr ? port->controller : nullptr;
}

// Calls the listeners in the order they were added. A listener added by a callback is reached in
// the same walk unless the last listener was already being called.
void NotifyListeners(ZQCONTROLLER_PORT* port, int32_t event) {
    CONTROLLER_LISTENER* sentinel = &g_layer.listeners;
    // Returning here also leaves the socket map open, so pads found before anyone listens or asks
    // can still take the first sockets.
    if (sentinel->next == sentinel || sentinel->next == nullptr) {
        return;
    }
    // A listener needs a socket: the map is fixed from here on.
    BuildSocketMap();
    int32_t socket = g_layer.portToSocket[NumberOfPort(port)];
    LISTENER_WALK walk = {nullptr, g_layer.walks};
    g_layer.walks = &walk;
    for (CONTROLLER_LISTENER* l = sentinel->next; l != sentinel; l = walk.next) {
        walk.next = l->next;  // kept right by Controller_RemoveListener
        if (l->callback != nullptr) {
            l->callback(event, socket);
        }
    }
    g_layer.walks = walk.outer;
}

// The order matters: listeners can still read the controller through its socket, OnDetach still
// needs its product GUID, and the pointer is cleared last. The controller object itself is not
// destroyed here.
void DetachFromPort(ZQCONTROLLER_PORT* port) {
    ZQCONTROLLER* c = port->controller;
    if (c == nullptr) {
        return;
    }
    NotifyListeners(port, CONTROLLER_EVENT_REMOVED);
    port->OnDetach();
    c->Detach(port);
    port->controller = nullptr;
}

// The pointer is set before OnAttach, which reads the pad's product through it, and listeners are
// told last, when the configuration is loaded.
void AttachToPort(ZQCONTROLLER_PORT* port, ZQCONTROLLER* c) {
    if (port->controller == c) {
        return;
    }
    DetachFromPort(port);
    port->controller = c;
    c->Attach(port);
    port->OnAttach();
    NotifyListeners(port, CONTROLLER_EVENT_ATTACHED);
}

// Detaches and destroys the controller. Pointers to it are dead afterwards; on an empty port it
// does nothing, so repeating it is harmless.
void RemoveFromPort(ZQCONTROLLER_PORT* port) {
    ZQCONTROLLER* c = port->controller;
    if (c == nullptr) {
        return;
    }
    DetachFromPort(port);
    // The storage belongs to the port, so the destructor is called by hand and nothing is deleted.
    c->~ZQCONTROLLER();  // built in the port's storage
}

// ---------------------------------------------------------------------------------------------
// Pads

enum PAD_CHECK { PAD_FINE, PAD_DENIED, PAD_UNPLUGGED, PAD_ERROR };

// Polls the pad and tries once to acquire it again if access was lost. PAD_DENIED means the pad is
// still there but cannot be read now, so callers keep it, while PAD_UNPLUGGED and PAD_ERROR cost
// it its port.
PAD_CHECK CheckPad(ZQCONTROLLER_DINPUT* pad) {
    int32_t r = HostInput_Poll(pad->device);
    if (r == HOSTINPUT_OK || r == HOSTINPUT_FALSE) {
        return PAD_FINE;
    }
    if (r == HOSTINPUT_ERR_NOTACQUIRED || r == HOSTINPUT_ERR_INPUTLOST) {
        HostInput_Unacquire(pad->device);
        int32_t a = HostInput_Acquire(pad->device);
        if (a == HOSTINPUT_OK || a == HOSTINPUT_FALSE) return PAD_FINE;
        if (a == HOSTINPUT_ERR_ACCESSDENIED) return PAD_DENIED;
        return PAD_ERROR;
    }
    return r == HOSTINPUT_ERR_UNPLUGGED ? PAD_UNPLUGGED : PAD_ERROR;
}

ZQCONTROLLER_DINPUT* PadOf(ZQCONTROLLER_PORT* port) { return static_cast<ZQCONTROLLER_DINPUT*>(port->controller); }

// Clearing the report makes the next Update release whatever was down, so no button sticks while
// the device cannot be read.
void SetUnavailable(ZQCONTROLLER* c) {
    ClearReport(c);
    c->inputUnavailable = 1;
    std::memset(c->heldRaw, 0, sizeof c->heldRaw);
}

// The pad state record's int32 axis members, in the order they are applied, with their index.
struct PAD_AXIS {
    // Byte offset in HostInputPadState, used both for reading the value and for asking the device
    // whether it has that axis.
    uint32_t offset;
    int32_t index;
};

const PAD_AXIS kPadAxes[] = {
    {offsetof(HostInputPadState, x), 18},        {offsetof(HostInputPadState, y), 19},
    {offsetof(HostInputPadState, z), 20},        {offsetof(HostInputPadState, rx), 21},
    {offsetof(HostInputPadState, ry), 22},       {offsetof(HostInputPadState, rz), 23},
    {offsetof(HostInputPadState, slider), 48},   {offsetof(HostInputPadState, slider) + 4, 49},
    {offsetof(HostInputPadState, vx), 24},       {offsetof(HostInputPadState, vy), 25},
    {offsetof(HostInputPadState, vz), 26},       {offsetof(HostInputPadState, vrx), 27},
    {offsetof(HostInputPadState, vry), 28},      {offsetof(HostInputPadState, vrz), 29},
    {offsetof(HostInputPadState, vslider), 30},  {offsetof(HostInputPadState, vslider) + 4, 31},
    {offsetof(HostInputPadState, ax), 32},       {offsetof(HostInputPadState, ay), 33},
    {offsetof(HostInputPadState, az), 34},       {offsetof(HostInputPadState, arx), 35},
    {offsetof(HostInputPadState, ary), 36},      {offsetof(HostInputPadState, arz), 37},
    {offsetof(HostInputPadState, aslider), 38},  {offsetof(HostInputPadState, aslider) + 4, 39},
    {offsetof(HostInputPadState, fx), 40},       {offsetof(HostInputPadState, fy), 41},
    {offsetof(HostInputPadState, fz), 42},       {offsetof(HostInputPadState, frx), 43},
    {offsetof(HostInputPadState, fry), 44},      {offsetof(HostInputPadState, frz), 45},
    {offsetof(HostInputPadState, fslider), 46},  {offsetof(HostInputPadState, fslider) + 4, 47},
};
// Catches an axis lost or doubled when the table is edited; it cannot catch a wrong index.
static_assert(sizeof(kPadAxes) / sizeof(kPadAxes[0]) == 32);

// Rebuilds the whole report from lastState. Buttons and hats come first and axes after, all
// through the same configuration.
void ReadPad(ZQCONTROLLER_DINPUT* pad, const PORT_CONFIG* cfg) {
    const HostInputPadState& st = pad->lastState;
    std::memset(pad->heldRaw, 0, sizeof pad->heldRaw);
    ClearReport(pad);
    // A pressed button has the top bit of its byte set, hence bit 7.
    for (int32_t k = 0; k < 32; ++k) {
        ApplyDigital(pad, cfg, st.buttons[k], 7, CONTROLLER_RAW_PAD_BUTTON0 + k);
    }
    for (int32_t h = 0; h < 2; ++h) {
        uint32_t pov = st.pov[h];
        bool up = false, down = false, left = false, right = false;
        // A centred hat reads as an all-ones value, which is above 36000 and leaves the four
        // directions false.
        if (pov <= 36000 && (pov & 0xFFFF) != 0xFFFF) {
            // The hat angle is in hundredths of a degree, clockwise from up. Adding half a sector
            // rounds to the nearest of eight: 31500 gives 33750 / 4500 = 7, up and left, and 36000
            // gives 8, which is up again.
            switch ((pov + 2250) / 4500) {
                case 0: case 8: up = true; break;
                case 1: up = right = true; break;
                case 2: right = true; break;
                case 3: down = right = true; break;
                case 4: down = true; break;
                case 5: down = left = true; break;
                case 6: left = true; break;
                case 7: up = left = true; break;
            }
        }
        int32_t base = h == 0 ? CONTROLLER_RAW_HAT0_UP : CONTROLLER_RAW_HAT1_UP;
        ApplyDigital(pad, cfg, right ? 1 : 0, 0, base + 2);
        ApplyDigital(pad, cfg, left ? 1 : 0, 0, base + 3);
        ApplyDigital(pad, cfg, up ? 1 : 0, 0, base + 0);
        ApplyDigital(pad, cfg, down ? 1 : 0, 0, base + 1);
    }
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&st);
    for (const PAD_AXIS& axis : kPadAxes) {
        // An axis the pad lacks reads 0, which would be full deflection: it is left out.
        if (!TestBit(pad->analogCaps, axis.index)) {
            continue;
        }
        int32_t m;
        std::memcpy(&m, bytes + axis.offset, sizeof m);
        // Maps 0 to 65535 onto -1 to 1: 0 gives -1, 65535 gives 1, and the middle comes out within
        // a hair of 0.
        ApplyAnalog(pad, cfg, static_cast<float>(m) * (2.0f / 65535.0f) - 1.0f, axis.index);
    }
}

struct ENUMERATION {
    ZQCONTROLLER_DINPUT_HUB* hub;
};

// Handles one pad found by the enumeration: recognises one already attached, or builds a
// controller for it on a free port. Returns 0 once no port is left for a new pad, otherwise 1,
// also when the device could not be set up.
int32_t EnumeratePad(const HostInputPadInfo* info, void* user) {
    ZQCONTROLLER_DINPUT_HUB* hub = static_cast<ENUMERATION*>(user)->hub;
    int32_t chosen = -1;
    for (int32_t i = 0; i < CONTROLLER_PAD_PORTS; ++i) {
        ZQCONTROLLER_DINPUT_PORT* port = &hub->padPorts[i];
        if (port->controller != nullptr && HostInput_GuidEqual(&port->rememberedInstance, &info->instance)) {
            PAD_CHECK check = CheckPad(PadOf(port));
            if (check == PAD_FINE || check == PAD_DENIED) {
                // Still here: this pad answered, so it is not removed as stale.
                hub->seen[i] = 1;
                hub->removeMark[i] = 0;
                return 1;
            }
            RemoveFromPort(port);
        }
        // The first free port is taken unless a later free one remembers this very pad. With ports
        // 1 and 3 empty and port 3 remembering it, the pad goes back to port 3.
        if (port->controller == nullptr &&
            (chosen < 0 || HostInput_GuidEqual(&port->rememberedInstance, &info->instance))) {
            chosen = i;
        }
    }
    if (chosen < 0) {
        return 0;
    }
    // An attached pad of the same product that this enumeration has not met yet may be stale, so
    // it is marked. If its own instance turns up later, the mark is taken back above; otherwise
    // Poll removes it.
    for (int32_t i = 0; i < CONTROLLER_PAD_PORTS; ++i) {
        ZQCONTROLLER_DINPUT_PORT* port = &hub->padPorts[i];
        if (port->controller != nullptr && !hub->seen[i] && HostInput_GuidEqual(&PadOf(port)->productGuid, &info->product)) {
            hub->removeMark[i] = 1;
        }
    }
    HostInputDevice* device = nullptr;
    if (HostInput_CreateDevice(HOSTINPUT_DEVICE_PAD, &info->instance, &device) != HOSTINPUT_OK) {
        return 1;
    }
    // From here on the device reference is held, so a failing path has to release it before
    // returning.
    if (HostInput_SetCooperativeLevel(device, AppWindow(), HOSTINPUT_COOP_EXCLUSIVE | HOSTINPUT_COOP_FOREGROUND) != HOSTINPUT_OK) {
        HostInput_Release(device);
        return 1;
    }
    ZQCONTROLLER_DINPUT_PORT* port = &hub->padPorts[chosen];
    // Kept after the pad goes, so that the same instance finds its way back to this port.
    port->rememberedInstance = info->instance;
    // The chosen port is empty at this point, so its storage holds no live controller.
    ZQCONTROLLER_DINPUT* pad = new (port->storage) ZQCONTROLLER_DINPUT(device, info);
    AttachToPort(port, pad);
    HostInput_Release(device);  // the controller holds its own reference
    hub->seen[chosen] = 1;
    hub->removeMark[chosen] = 0;
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Keyboard and mouse

// Binding value to raw input: 1 to 20 the key-binding buttons, 21 to 24 the hat directions.
int32_t RawOfBinding(int32_t v) {
    if (v >= 1 && v <= 20) return CONTROLLER_RAW_PAD_BUTTON0 - 1 + v;
    // The values run left, down, right, up, while the raw hat inputs run up, down, right, left;
    // that is why the offsets are 3, 1, 2, 0.
    switch (v) {
        case 21: return CONTROLLER_RAW_HAT0_UP + 3;
        case 22: return CONTROLLER_RAW_HAT0_UP + 1;
        case 23: return CONTROLLER_RAW_HAT0_UP + 2;
        case 24: return CONTROLLER_RAW_HAT0_UP;
    }
    return CONTROLLER_RAW_NONE;
}

// Builds the report in one of two ways. In held mode the current key and button states count; in
// typed mode at most one key event and one mouse event are used per poll.
void ReadKeyboardMouse(ZQCONTROLLER_KEYBOARD_MOUSE* c, const PORT_CONFIG* cfg) {
    std::memset(c->heldRaw, 0, sizeof c->heldRaw);
    ClearReport(c);
    // Events queued under the former mode are dropped along with the running pulse counts, so they
    // cannot act in the new one.
    if (c->keyboardMode != g_layer.keyboardMode) {
        c->keyboardMode = g_layer.keyboardMode;
        std::memset(c->pulse, 0, sizeof c->pulse);
        Keyboard_FlushEvents();
        Mouse_FlushEvents();
        // A key still down from the typed reading (the press that opened a text entry) must not
        // press its button again once keys are read as held: it counts from its next press.
        const KEYBOARD_STATE* k = Keyboard_Get();
        for (int32_t key = 0; key < KEY_COUNT; ++key) {
            c->quietUntilUp[key] = c->keyboardMode != 0 && k != nullptr && k->keys[key] ? 1 : 0;
        }
    }
    const bool held = c->keyboardMode != 0;
    // Either module may have started after the controller was made with the other alone.
    c->keyboard = Keyboard_Get();
    c->mouse = Mouse_Get();
    if (Keyboard_IsPresent() && c->keyboard != nullptr) {
        KEY_BINDINGS* bindings = KeyBindings_Get();
        // A table number out of range falls back to table 0 instead of indexing past the bindings.
        int32_t active = bindings->active >= 0 && bindings->active < KEY_BINDING_TABLES ? bindings->active : 0;
        const int32_t* table = bindings->tables[active];
        if (held) {
            for (int32_t k = 0; k < KEY_COUNT; ++k) {
                // Seeing the key up once ends its quiet time, so its next press counts again.
                if (!c->keyboard->keys[k]) c->quietUntilUp[k] = 0;
                if (table[k] > 0 && table[k] < KEY_BINDING_VALUES) {
                    ApplyDigital(c, cfg, c->keyboard->keys[k] && !c->quietUntilUp[k] ? 1 : 0, 0, RawOfBinding(table[k]));
                }
            }
        } else {
            int32_t scanCode = 0, key = KEY_NONE;
            // The event is looked at first and taken from the queue by a second call, so one that
            // must wait is not lost.
            if (Keyboard_PopEvent(nullptr, &scanCode, nullptr, 1)) {
                int32_t v = Keyboard_KeyFromScanCode(scanCode, &key) ? table[key] : 0;
                if (v > 0 && v < KEY_BINDING_VALUES) {
                    // The same binding value has to wait until its count has run down. With a
                    // length of 3, a key taken in poll 1 lets the next event for that value
                    // through in poll 4.
                    if (c->pulse[v] == 0) {
                        c->pulse[v] = static_cast<uint8_t>(g_layer.pulseLength);
                        ApplyDigital(c, cfg, 1, 0, RawOfBinding(v));
                        Keyboard_PopEvent(nullptr, nullptr, nullptr, 0);
                    }
                } else {
                    // A key without a binding is taken out at once; left in place it would hold up
                    // the keys typed after it.
                    Keyboard_PopEvent(nullptr, nullptr, nullptr, 0);
                }
            }
            for (int32_t v = 1; v < KEY_BINDING_VALUES; ++v) {
                if (c->pulse[v] != 0 && --c->pulse[v] == 0) {
                    ApplyDigital(c, cfg, 0, 0, RawOfBinding(v));
                }
            }
        }
    }
    MOUSE_STATE* m = c->mouse;
    if (m != nullptr && m->present) {
        if (held) {
            for (int32_t b = 0; b < 8; ++b) {
                ApplyDigital(c, cfg, m->buttons, static_cast<uint32_t>(b), CONTROLLER_RAW_MOUSE_BUTTON0 + b);
            }
            ApplyAnalog(c, cfg, static_cast<float>(Mouse_TakeWheelNotches(m, &c->wheelConsumed)), CONTROLLER_ANALOG_WHEEL);
            // Movement is a running total, so the difference to the last poll counts: 256 units
            // give 0.25.
            ApplyAnalog(c, cfg, static_cast<float>(m->movement[0] - c->lastMovement[0]) * (1.0f / 1024.0f), CONTROLLER_ANALOG_MOVE_X);
            ApplyAnalog(c, cfg, static_cast<float>(m->movement[1] - c->lastMovement[1]) * (1.0f / 1024.0f), CONTROLLER_ANALOG_MOVE_Y);
            c->lastMovement[0] = m->movement[0];
            c->lastMovement[1] = m->movement[1];
            ApplyAnalog(c, cfg, m->pointer[0], CONTROLLER_ANALOG_POINTER_X);
            ApplyAnalog(c, cfg, m->pointer[1], CONTROLLER_ANALOG_POINTER_Y);
        } else {
            // Switches the eight buttons off first, so their off amounts are added; the event
            // below then adds the buttons it carries.
            for (int32_t b = 0; b < 8; ++b) {
                ApplyDigital(c, cfg, 0, 0, CONTROLLER_RAW_MOUSE_BUTTON0 + b);
            }
            float x = 0.0f, y = 0.0f, dx = 0.0f, dy = 0.0f;
            int32_t wheel = 0, button = 0;
            if (Mouse_PopEvent(&x, &y, &dx, &dy, &wheel, &button, 0)) {
                ApplyAnalog(c, cfg, static_cast<float>(wheel) / static_cast<float>(MOUSE_WHEEL_NOTCH), CONTROLLER_ANALOG_WHEEL);
                ApplyAnalog(c, cfg, dx, CONTROLLER_ANALOG_MOVE_X);
                ApplyAnalog(c, cfg, dy, CONTROLLER_ANALOG_MOVE_Y);
                // The pointer position is remembered because polls without an event still have to
                // report where the pointer was.
                c->lastPointer[0] = x;
                c->lastPointer[1] = y;
                for (int32_t b = 0; b < 8; ++b) {
                    if ((static_cast<uint32_t>(button) >> b & 1u) != 0) {
                        ApplyDigital(c, cfg, 1, 0, CONTROLLER_RAW_MOUSE_BUTTON0 + b);
                    }
                }
            } else {
                ApplyAnalog(c, cfg, 0.0f, CONTROLLER_ANALOG_WHEEL);
                ApplyAnalog(c, cfg, 0.0f, CONTROLLER_ANALOG_MOVE_X);
                ApplyAnalog(c, cfg, 0.0f, CONTROLLER_ANALOG_MOVE_Y);
            }
            ApplyAnalog(c, cfg, c->lastPointer[0], CONTROLLER_ANALOG_POINTER_X);
            ApplyAnalog(c, cfg, c->lastPointer[1], CONTROLLER_ANALOG_POINTER_Y);
        }
    }
}

bool KeyboardReports() { return Keyboard_IsPresent() != 0; }
// Checks for a null state as well as for presence, so callers may read Mouse_Get's record when
// this gives true.
bool MouseReports() {
    MOUSE_STATE* m = Mouse_Get();
    return m != nullptr && m->present != 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Records

void PortConfig_Clear(PORT_CONFIG* config) {
    std::memset(config, 0, sizeof *config);
    // Zero would be a real target, analogue value 0, so after the memset the targets and threshold
    // inputs are set to their "none" values.
    for (int32_t c = 0; c < CONTROLLER_RAW_DIGITAL_COUNT; ++c) {
        config->digitalAnalog[c] = {CONTROLLER_ANALOG_NONE, 1.0f, 0.0f};
    }
    for (int32_t a = 0; a < CONTROLLER_ANALOG_ARRAY; ++a) {
        config->analogMap[a][0] = config->analogMap[a][1] = {CONTROLLER_ANALOG_NONE, -1.0f, 1.0f, 1.0f, 0.0f};
        config->thresholds[a] = {CONTROLLER_RAW_NONE, CONTROLLER_RAW_NONE, 0.6f, 0.4f};
    }
}

ZQCONTROLLER::ZQCONTROLLER()
    : repeatTimers(), port(nullptr), pressed(0), released(0), current(0), previous(0), repeated(0),
      repeatSuppressed(0), motorSpeeds(), motorCount(0), motorsChanged(0), inputUnavailable(0), analog(),
      digitalCaps(), analogCaps(), heldRaw() {}

ZQCONTROLLER::~ZQCONTROLLER() {}

// A controller starts with a clean history, so nothing from an earlier port shows up as a press or
// release. The repeat timers start from the delay in the port's configuration at that moment.
void ZQCONTROLLER::Attach(ZQCONTROLLER_PORT* newPort) {
    pressed = released = current = previous = repeated = repeatSuppressed = 0;
    for (int32_t a = 0; a < CONTROLLER_ANALOG_COUNT; ++a) {
        analog[a] = 0.0f;
    }
    port = newPort;
    for (int64_t& t : repeatTimers) {
        t = newPort->config.repeatDelay;
    }
}

void ZQCONTROLLER::Detach(ZQCONTROLLER_PORT*) { port = nullptr; }

int32_t ZQCONTROLLER::PrePoll(int64_t) { return 1; }

// Runs for every hub update, polled or not. Without a new poll `current` equals `previous`, so
// presses and releases last for one update while the repeat timers go on.
int32_t ZQCONTROLLER::Update(int64_t elapsed) {
    // Both masks compare with the last update, so `previous` must be overwritten after them, not
    // before.
    released = previous & ~current;
    pressed = current & ~previous;
    previous = current;
    repeated = pressed;
    // A new press lifts the suppression set by Controller_ConsumeRepeated.
    repeatSuppressed &= ~pressed;
    int64_t delay = port != nullptr ? port->config.repeatDelay : 0;
    int64_t interval = port != nullptr ? port->config.repeatInterval : 0;
    for (int32_t k = 0; k < CONTROLLER_BUTTON_COUNT; ++k) {
        if ((current >> k & 1u) != 0) {
            // With delay 250, interval 100 and steps of 50, a button pressed in update 1 repeats
            // in updates 5, 7 and 9. A long step gives one repeat, not several, as the timer
            // simply restarts.
            if (elapsed < repeatTimers[k]) {
                repeatTimers[k] -= elapsed;
            } else {
                repeated |= 1u << k;
                repeatTimers[k] = interval;
            }
        } else {
            repeatTimers[k] = delay;
        }
    }
    // Comes last so that it also removes repeats raised by the loop above.
    repeated &= ~repeatSuppressed;
    return 1;
}

int32_t ZQCONTROLLER::IsRawInputHeld(int32_t) { return 0; }

int32_t ZQCONTROLLER_HARDWARE_HELD::IsRawInputHeld(int32_t raw) { return TestBit(heldRaw, raw) ? 1 : 0; }

// Starts from a centred state, takes its own reference on the device and asks once which buttons,
// hats and axes exist. ReadPad relies on the axis answers to skip missing axes.
ZQCONTROLLER_DINPUT::ZQCONTROLLER_DINPUT(HostInputDevice* padDevice, const HostInputPadInfo* info)
    : productGuid(info->product), instanceName(), device(padDevice), lastState(HostInputNull_CenteredPadState()) {
    for (uint32_t i = 0; i < HOSTINPUT_NAME_LENGTH && info->name[i] != 0; ++i) {
        instanceName[i] = info->name[i];
    }
    HostInput_AddRef(device);
    motorCount = 2;
    for (int32_t k = 0; k < 32; ++k) {
        if (HostInput_HasObject(device, offsetof(HostInputPadState, buttons) + k)) SetBit(digitalCaps, CONTROLLER_RAW_PAD_BUTTON0 + k);
    }
    for (int32_t h = 0; h < 2; ++h) {
        // A hat value is four bytes wide, so the second hat is found 4 bytes on; a hat that exists
        // brings all four directions.
        if (HostInput_HasObject(device, offsetof(HostInputPadState, pov) + 4 * h)) {
            for (int32_t d = 0; d < 4; ++d) SetBit(digitalCaps, (h == 0 ? CONTROLLER_RAW_HAT0_UP : CONTROLLER_RAW_HAT1_UP) + d);
        }
    }
    for (const PAD_AXIS& axis : kPadAxes) {
        if (HostInput_HasObject(device, axis.offset)) SetBit(analogCaps, axis.index);
    }
}

// Gives back the reference taken by the constructor, after letting go of the acquired device.
ZQCONTROLLER_DINPUT::~ZQCONTROLLER_DINPUT() {
    HostInput_Unacquire(device);
    HostInput_Release(device);
}

// Takes the mode from the layer at creation, so the first read does not see a mode change and does
// not flush the queues.
ZQCONTROLLER_KEYBOARD_MOUSE::ZQCONTROLLER_KEYBOARD_MOUSE(KEYBOARD_STATE* keyboardState, MOUSE_STATE* mouseState, int32_t mode)
    : keyboard(keyboardState), mouse(mouseState), wheelConsumed(0), lastMovement(), lastPointer(), pulse(), keyboardMode(mode), quietUntilUp() {
    for (int32_t raw = CONTROLLER_RAW_HAT0_UP; raw < CONTROLLER_RAW_HAT0_UP + 4; ++raw) SetBit(digitalCaps, raw);
    for (int32_t raw = CONTROLLER_RAW_PAD_BUTTON0; raw < CONTROLLER_RAW_PAD_BUTTON0 + 20; ++raw) SetBit(digitalCaps, raw);
    // The wheel is counted as consumed up to its last whole notch: with two and a half notches on
    // the total, two are written off and the half still counts towards the next.
    if (mouse != nullptr) {
        for (int32_t b = 0; b < 8; ++b) {
            if ((mouse->buttonsPresent >> b & 1u) != 0) SetBit(digitalCaps, CONTROLLER_RAW_MOUSE_BUTTON0 + b);
        }
        if (mouse->wheelPresent) SetBit(analogCaps, CONTROLLER_ANALOG_WHEEL);
        // The wheel turned before this controller existed is not its input.
        wheelConsumed = mouse->wheelTotal - mouse->wheelTotal % static_cast<int32_t>(MOUSE_WHEEL_NOTCH);
        // Starting from the current totals keeps the first poll from reporting all earlier mouse
        // movement at once.
        lastMovement[0] = mouse->movement[0];
        lastMovement[1] = mouse->movement[1];
    }
    for (int32_t a = CONTROLLER_ANALOG_POINTER_X; a <= CONTROLLER_ANALOG_MOVE_Y; ++a) SetBit(analogCaps, a);
}

ZQCONTROLLER_PORT::ZQCONTROLLER_PORT() : hub(nullptr), controller(nullptr), config(), rememberedInstance(), index(0) {}
ZQCONTROLLER_PORT::~ZQCONTROLLER_PORT() {}
void ZQCONTROLLER_PORT::SetIndex(int32_t newIndex) { index = newIndex; }
int32_t ZQCONTROLLER_PORT::PrePoll(int64_t elapsed) { return controller != nullptr ? controller->PrePoll(elapsed) : 1; }
int32_t ZQCONTROLLER_PORT::Update(int64_t elapsed) { return controller != nullptr ? controller->Update(elapsed) : 1; }

// Replaces the port's configuration with the built-in one for the pad's product, or entry 0 when
// none matches. What Controller_SetPortConfig set on a pad port therefore lasts until the next pad
// is attached there.
void ZQCONTROLLER_DINPUT_PORT::OnAttach() {
    MakeBuiltins();
    const PORT_CONFIG* config = &g_layer.builtins[0];
    const HostInputGuid* product = &PadOf(this)->productGuid;
    for (int32_t e = 0; e < CONTROLLER_BUILTIN_PADS; ++e) {
        if (HostInput_GuidEqual(&g_layer.builtinGuids[e], product)) {
            config = &g_layer.builtins[e];
            break;
        }
    }
    LoadConfig(this, config);
}

// Treats a lost pad as a hint that others of its product may be stale too. They are marked unless
// the running enumeration has already met them, and a new enumeration is requested so that present
// ones can clear their mark.
void ZQCONTROLLER_DINPUT_PORT::OnDetach() {
    ZQCONTROLLER_DINPUT_HUB* padHub = static_cast<ZQCONTROLLER_DINPUT_HUB*>(hub);
    const HostInputGuid* product = &PadOf(this)->productGuid;
    for (int32_t i = 0; i < CONTROLLER_PAD_PORTS; ++i) {
        ZQCONTROLLER_PORT* other = &padHub->padPorts[i];
        if (other->controller != nullptr && !padHub->seen[i] && HostInput_GuidEqual(&PadOf(other)->productGuid, product)) {
            padHub->removeMark[i] = 1;
        }
    }
    padHub->enumerateRequest = 1;
}

const char16_t* ZQCONTROLLER_DINPUT_PORT::GetShortName() {
    static const char16_t* const names[CONTROLLER_PAD_PORTS] = {u"1", u"2", u"3", u"4"};
    return index >= 0 && index < CONTROLLER_PAD_PORTS ? names[index] : u"?";
}

const char16_t* ZQCONTROLLER_DINPUT_PORT::GetDisplayName() {
    static const char16_t* const names[CONTROLLER_PAD_PORTS] = {u"Controller 1", u"Controller 2", u"Controller 3", u"Controller 4"};
    return index >= 0 && index < CONTROLLER_PAD_PORTS ? names[index] : u"Unknown socket";
}

// Does nothing if the hub's destructor has emptied the port already.
ZQCONTROLLER_DINPUT_PORT::~ZQCONTROLLER_DINPUT_PORT() { RemoveFromPort(this); }
ZQCONTROLLER_KEYBOARD_MOUSE_PORT::~ZQCONTROLLER_KEYBOARD_MOUSE_PORT() { RemoveFromPort(this); }

ZQCONTROLLER_HUB::ZQCONTROLLER_HUB() : ports(nullptr), portCount(0), pollCountdown(0) {}
ZQCONTROLLER_HUB::~ZQCONTROLLER_HUB() {}

int64_t ZQCONTROLLER_HUB::GetPollInterval() { return Time_SecondsToTicks(1.0f / 120.0f); }

// Asks every port even after one has answered 0, so one failing port does not hold back the
// others.
int32_t ZQCONTROLLER_HUB::Poll(int64_t elapsed) {
    int32_t result = 1;
    for (int32_t i = 0; i < portCount; ++i) {
        if (ports[i]->PrePoll(elapsed) == 0) {
            result = 0;
        }
    }
    return result;
}

// Polling is limited to the poll interval, but the ports are updated at every call. With 1 ms
// frames and an interval of 8.33 ms, a poll comes on every ninth call; with 16 ms frames, on each
// one.
void ZQCONTROLLER_HUB::Update(int64_t elapsed) {
    if (elapsed < pollCountdown) {
        pollCountdown -= elapsed;
    } else {
        pollCountdown = GetPollInterval();
        Poll(elapsed);
    }
    // Must follow the poll, so that new input is turned into presses in the same call.
    for (int32_t i = 0; i < portCount; ++i) {
        ports[i]->Update(elapsed);
    }
}

// The request flag starts raised, so the first poll looks for pads. The given configuration is a
// stand-by, replaced when a pad is attached.
ZQCONTROLLER_DINPUT_HUB::ZQCONTROLLER_DINPUT_HUB(const PORT_CONFIG* config)
    : removeMark(), seen(), lastEnumeration(0), enumeratedRecently(0), enumerateRequest(1) {
    for (int32_t i = 0; i < CONTROLLER_PAD_PORTS; ++i) {
        padPorts[i].hub = this;
        padPorts[i].SetIndex(i);
        LoadConfig(&padPorts[i], config);
        portList[i] = &padPorts[i];
    }
    ports = portList;
    portCount = CONTROLLER_PAD_PORTS;
}

// The ports are emptied while the whole hub is still intact, because OnDetach reads the other
// ports, `seen` and `removeMark`.
ZQCONTROLLER_DINPUT_HUB::~ZQCONTROLLER_DINPUT_HUB() {
    for (ZQCONTROLLER_DINPUT_PORT& port : padPorts) {
        RemoveFromPort(&port);
    }
}

// Reads the attached pads, then looks for new ones, then drops the marked ones. A pad found here
// gives its first input at the next poll.
int32_t ZQCONTROLLER_DINPUT_HUB::Poll(int64_t elapsed) {
    int32_t result = ZQCONTROLLER_HUB::Poll(elapsed);
    for (int32_t i = 0; i < CONTROLLER_PAD_PORTS; ++i) {
        ZQCONTROLLER_DINPUT_PORT* port = &padPorts[i];
        if (port->controller == nullptr) {
            continue;
        }
        ZQCONTROLLER_DINPUT* pad = PadOf(port);
        switch (CheckPad(pad)) {
            case PAD_UNPLUGGED:
                // The pad object is gone after this call, so the case must not touch it again.
                RemoveFromPort(port);
                enumerateRequest = 1;
                break;
            case PAD_DENIED:
                // The pad keeps its port and socket and merely reports nothing until it can be
                // acquired.
                SetUnavailable(pad);
                break;
            case PAD_ERROR:
                RemoveFromPort(port);
                break;
            case PAD_FINE:
                pad->inputUnavailable = 0;
                // If the state cannot be fetched, the last report stays in place.
                if (HostInput_GetPadState(pad->device, &pad->lastState) == HOSTINPUT_OK) {
                    ReadPad(pad, &port->config);
                }
                // The flag is cleared on success alone, so a rumble command that failed is sent
                // again at the next poll.
                if (pad->motorsChanged &&
                    HostInput_SetPadRumble(pad->device, static_cast<uint16_t>(pad->motorSpeeds[0]),
                                           static_cast<uint16_t>(pad->motorSpeeds[1])) == HOSTINPUT_OK)
                    pad->motorsChanged = 0;
                break;
        }
    }
    // Enumerations are kept at least a second apart on the layer's clock; a request made sooner
    // stays pending.
    if (enumeratedRecently && g_layer.clock - lastEnumeration >= Time_SecondsToTicks(1.0f)) {
        enumeratedRecently = 0;
    }
    if (!enumeratedRecently && enumerateRequest) {
        ENUMERATION e = {this};
        // After a failure the request stays raised and is tried again when the second has passed.
        if (HostInput_EnumPads(EnumeratePad, &e) == HOSTINPUT_OK) {
            enumerateRequest = 0;
        }
        // `seen` is valid during one enumeration. Left set, it would shield stale pads from being
        // marked later.
        for (int32_t& s : seen) {
            s = 0;
        }
        enumeratedRecently = 1;
        lastEnumeration = g_layer.clock;
    }
    // Has to come after the enumeration, which clears the marks of pads that answered.
    for (int32_t i = 0; i < CONTROLLER_PAD_PORTS; ++i) {
        if (removeMark[i] && padPorts[i].controller != nullptr) {
            RemoveFromPort(&padPorts[i]);
        }
        removeMark[i] = 0;
    }
    return result;
}

ZQCONTROLLER_KEYBOARD_MOUSE_HUB::ZQCONTROLLER_KEYBOARD_MOUSE_HUB(const PORT_CONFIG* config) {
    port.hub = this;
    port.SetIndex(0);
    LoadConfig(&port, config);
    portList[0] = &port;
    ports = portList;
    portCount = 1;
}

ZQCONTROLLER_KEYBOARD_MOUSE_HUB::~ZQCONTROLLER_KEYBOARD_MOUSE_HUB() { RemoveFromPort(&port); }

// Keyboard and mouse share one controller, which exists while at least one of them reports. Unlike
// a new pad, a newly made controller is read in the same poll.
int32_t ZQCONTROLLER_KEYBOARD_MOUSE_HUB::Poll(int64_t elapsed) {
    int32_t result = ZQCONTROLLER_HUB::Poll(elapsed);
    bool keyboard = KeyboardReports(), mouse = MouseReports();
    if (port.controller != nullptr && !keyboard && !mouse) {
        RemoveFromPort(&port);
    } else if (port.controller == nullptr && (keyboard || mouse)) {
        ZQCONTROLLER_KEYBOARD_MOUSE* c =
            new (port.storage) ZQCONTROLLER_KEYBOARD_MOUSE(Keyboard_Get(), Mouse_Get(), g_layer.keyboardMode);
        AttachToPort(&port, c);
        // Passes the port's own record to itself, which keeps its settings, adds the logical
        // button bits again and clears the report.
        LoadConfig(&port, &port.config);
    }
    if (port.controller == nullptr) {
        return result;
    }
    ZQCONTROLLER_KEYBOARD_MOUSE* c = static_cast<ZQCONTROLLER_KEYBOARD_MOUSE*>(port.controller);
    // A device that is not there cannot be lost; only a present one makes the input unavailable.
    MOUSE_STATE* m = Mouse_Get();
    KEYBOARD_STATE* k = Keyboard_Get();
    bool mouseLost = mouse && m->inputLost;
    bool keyboardLost = keyboard && k->notAcquired;
    if (mouseLost || keyboardLost) {
        // Losing one of the two silences both, as they fill a single report.
        SetUnavailable(c);
    } else {
        c->inputUnavailable = 0;
        ReadKeyboardMouse(c, &port.config);
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// Layer

void Controller_InstallModule() { Lib_SetModuleHooks(LIB_MODULE_CONTROLLERS, Controller_Init, Controller_Shutdown); }

// Counts its calls, and just the first one starts anything. The built-in tables must exist before
// the hubs, whose constructors copy a configuration.
void Controller_Init() {
    if (g_layer.starts++ != 0) {
        return;
    }
    // Set a second back, so the first tick has enough elapsed time to poll at once.
    g_layer.lastFrame = LayerNow() - Time_SecondsToTicks(1.0f);
    g_layer.clock = 0;
    HostInput_Init(HOSTINPUT_BACKEND_AUTO);
    g_layer.inputStarted = 1;
    g_layer.keyboardMode = 1;
    g_layer.pulseLength = PULSE_LENGTH;
    g_layer.socketMapBuilt = 0;
    // A getter may have built the tables before the start, without repeat times; they are made
    // afresh and completed below.
    g_layer.builtinsMade = 0;
    MakeBuiltins();
    for (PORT_CONFIG& c : g_layer.builtins) {
        SetDefaultRepeat(&c);
    }
    g_layer.padHub = new ZQCONTROLLER_DINPUT_HUB(&g_layer.builtins[0]);
    PORT_CONFIG keyboardMouse;
    Controller_BuildKeyboardMouseConfig(&keyboardMouse);
    g_layer.keyboardMouseHub = new ZQCONTROLLER_KEYBOARD_MOUSE_HUB(&keyboardMouse);
    // Registered last, when both hubs are ready for a tick.
    Lib_AddFrameCallback(Controller_FrameTick, LIB_PLACE_END);
}

// Acts when the last start is taken back; surplus calls are ignored and do not drive the count
// below 0.
void Controller_Shutdown() {
    if (g_layer.starts <= 0 || --g_layer.starts != 0) {
        return;
    }
    // Goes first, so no frame tick can reach the hubs while they are taken down.
    Lib_RemoveFrameCallback(Controller_FrameTick);
    // Unpublished before they go, so listeners told of the removals find no half-destroyed hub.
    ZQCONTROLLER_KEYBOARD_MOUSE_HUB* keyboardMouseHub = g_layer.keyboardMouseHub;
    g_layer.keyboardMouseHub = nullptr;
    delete keyboardMouseHub;
    ZQCONTROLLER_DINPUT_HUB* padHub = g_layer.padHub;
    g_layer.padHub = nullptr;
    delete padHub;
    // Comes after the hubs are deleted, because the pad destructors still unacquire and release
    // their devices.
    if (g_layer.inputStarted) {
        HostInput_Shutdown();
        g_layer.inputStarted = 0;
    }
    g_layer.socketMapBuilt = 0;
}

// Passing null returns to the tick counter. The last frame time is read again from the new clock,
// since a difference between two clocks would be meaningless.
void Controller_SetTickSource(int64_t (*read)()) {
    g_layer.readTicks = read;
    g_layer.lastFrame = LayerNow();
}

// The flag is lowered after the advance, so during the tick it still tells whether the game read
// the controllers in the frame just ended.
void Controller_FrameTick() {
    int64_t now = LayerNow();
    Controller_Advance(now - g_layer.lastFrame);
    g_layer.lastFrame = now;
    g_layer.frameFlag = 0;
}

void Controller_RaiseFrameFlag() { g_layer.frameFlag = 1; }

int32_t Controller_GetFrameFlag() { return g_layer.frameFlag; }

// Moves the layer on by a given number of ticks and can be called without the frame tick. Does
// nothing before the start.
void Controller_Advance(int64_t elapsed) {
    if (g_layer.padHub == nullptr) {
        return;
    }
    g_layer.clock += elapsed;
    g_layer.padHub->Update(elapsed);
    g_layer.keyboardMouseHub->Update(elapsed);
}

// Returns the table itself, not a copy. It lacks the logical button bits that LoadConfig adds to a
// port.
const PORT_CONFIG* Controller_GetBuiltinPadConfig(int32_t entry) {
    if (entry < 0 || entry >= CONTROLLER_BUILTIN_PADS) {
        return nullptr;
    }
    MakeBuiltins();
    return &g_layer.builtins[entry];
}

const uint8_t* Controller_GetBuiltinPadGuid(int32_t entry) {
    if (entry < 0 || entry >= CONTROLLER_BUILTIN_PADS) {
        return nullptr;
    }
    MakeBuiltins();
    return g_layer.builtinGuids[entry].bytes;
}

void Controller_BuildKeyboardMouseConfig(PORT_CONFIG* c) {
    PortConfig_Clear(c);
    CommonSticks(c);
    // The first four key-binding buttons: left, down, right, up of the first stick.
    static const int32_t stick[4][4] = {{16, 26, 0, -1}, {19, 25, 1, -1}, {17, 27, 0, 1}, {18, 24, 1, 1}};
    // The first key-binding button, for example, presses 16 and 26 and adds -1.0 to analogue value
    // 0: the stick is pushed left.
    for (int32_t i = 0; i < 4; ++i) {
        int32_t raw = CONTROLLER_RAW_PAD_BUTTON0 + i;
        MapButton(c, raw, stick[i][0]);
        MapButton(c, raw, stick[i][1]);
        AddAnalog(c, raw, stick[i][2], static_cast<float>(stick[i][3]));
    }
    // Entries 1 to 4 press 20, 23, 21 and 22, which the records below turn into left, down, right
    // and up of the second stick.
    static const int32_t rest[16] = {14, 20, 23, 21, 22, 15, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5};
    for (int32_t i = 0; i < 16; ++i) {
        MapButton(c, CONTROLLER_RAW_PAD_BUTTON0 + 4 + i, rest[i]);
    }
    MapButton(c, CONTROLLER_RAW_MOUSE_BUTTON0, 28);
    MapButton(c, CONTROLLER_RAW_MOUSE_BUTTON0 + 1, 29);
    AddAnalog(c, 20, 2, -1.0f);
    AddAnalog(c, 21, 2, 1.0f);
    AddAnalog(c, 22, 3, 1.0f);
    AddAnalog(c, 23, 3, -1.0f);
    AddAnalog(c, 8, 4, 1.0f);
    AddAnalog(c, 9, 5, 1.0f);
    // The pointer is limited to 0 to 1, while movement and wheel are limited to -1 to 1: three
    // notches in one poll still give 1 in analogue value 16.
    MapAnalog(c, CONTROLLER_ANALOG_POINTER_X, 0, 12, 0.0f, 1.0f, 1.0f);
    MapAnalog(c, CONTROLLER_ANALOG_POINTER_Y, 0, 13, 0.0f, 1.0f, 1.0f);
    MapAnalog(c, CONTROLLER_ANALOG_MOVE_X, 0, 14, -1.0f, 1.0f, 1.0f);
    MapAnalog(c, CONTROLLER_ANALOG_MOVE_Y, 0, 15, -1.0f, 1.0f, 1.0f);
    MapAnalog(c, CONTROLLER_ANALOG_WHEEL, 0, 16, -1.0f, 1.0f, 1.0f);
    SetDefaultRepeat(c);
}

// ---------------------------------------------------------------------------------------------
// Sockets

int32_t Controller_GetSocketCount() { return CONTROLLER_SOCKET_COUNT; }

int32_t Controller_IsConnected(int32_t socket) { return ControllerOfSocket(socket) != nullptr ? 1 : 0; }

// An empty socket gives 0 here, so use Controller_IsConnected to tell it from a working device.
int32_t Controller_IsInputUnavailable(int32_t socket) {
    ZQCONTROLLER* c = ControllerOfSocket(socket);
    return c != nullptr ? c->inputUnavailable : 0;
}

uint32_t Controller_GetButtons(int32_t socket) {
    ZQCONTROLLER* c = ControllerOfSocket(socket);
    return c != nullptr ? c->current : 0;
}

uint32_t Controller_GetPressed(int32_t socket) {
    ZQCONTROLLER* c = ControllerOfSocket(socket);
    return c != nullptr ? c->pressed : 0;
}

uint32_t Controller_GetReleased(int32_t socket) {
    ZQCONTROLLER* c = ControllerOfSocket(socket);
    return c != nullptr ? c->released : 0;
}

uint32_t Controller_GetRepeated(int32_t socket) {
    ZQCONTROLLER* c = ControllerOfSocket(socket);
    return c != nullptr ? c->repeated : 0;
}

// Hides the press from whoever asks later, until the next update computes the mask anew. The
// button still counts as held.
void Controller_ConsumePressed(int32_t socket, uint32_t mask) {
    if (ZQCONTROLLER* c = ControllerOfSocket(socket)) c->pressed &= ~mask;
}

void Controller_ConsumeReleased(int32_t socket, uint32_t mask) {
    if (ZQCONTROLLER* c = ControllerOfSocket(socket)) c->released &= ~mask;
}

// Goes further than the other two: the buttons stay silent for repeats until they are released and
// pressed again.
void Controller_ConsumeRepeated(int32_t socket, uint32_t mask) {
    if (ZQCONTROLLER* c = ControllerOfSocket(socket)) {
        c->repeated &= ~mask;
        c->repeatSuppressed |= mask;
    }
}

// The index may also name a raw input, since raw and mapped values share one array.
float Controller_GetAnalog(int32_t socket, int32_t index) {
    ZQCONTROLLER* c = ControllerOfSocket(socket);
    return c != nullptr && index >= 0 && index < CONTROLLER_ANALOG_ARRAY ? c->analog[index] : 0.0f;
}

int32_t Controller_IsRawInputHeld(int32_t socket, int32_t raw) {
    ZQCONTROLLER* c = ControllerOfSocket(socket);
    return c != nullptr ? c->IsRawInputHeld(raw) : 0;
}

int32_t Controller_HasRawInput(int32_t socket, int32_t raw) {
    ZQCONTROLLER* c = ControllerOfSocket(socket);
    return c != nullptr && TestBit(c->digitalCaps, raw) ? 1 : 0;
}

int32_t Controller_HasRawAnalog(int32_t socket, int32_t index) {
    ZQCONTROLLER* c = ControllerOfSocket(socket);
    return c != nullptr && TestBit(c->analogCaps, index) ? 1 : 0;
}

int32_t Controller_GetDeviceKind(int32_t socket) {
    ZQCONTROLLER* c = ControllerOfSocket(socket);
    return c != nullptr ? c->GetDeviceKind() : CONTROLLER_KIND_NONE;
}

const char16_t* Controller_GetDeviceName(int32_t socket) {
    ZQCONTROLLER* c = ControllerOfSocket(socket);
    return c != nullptr ? c->GetDeviceName() : u"Unknown Device";
}

int32_t Controller_GetDeviceGuid(int32_t socket, uint8_t guid[16]) {
    ZQCONTROLLER* c = ControllerOfSocket(socket);
    // The kind test protects the cast below, as a keyboard and mouse controller has no product
    // GUID.
    if (c == nullptr || c->GetDeviceKind() != CONTROLLER_KIND_PAD || guid == nullptr) {
        return 0;
    }
    std::memcpy(guid, static_cast<ZQCONTROLLER_DINPUT*>(c)->productGuid.bytes, 16);
    return 1;
}

int32_t Controller_GetMotorCount(int32_t socket) {
    ZQCONTROLLER* c = ControllerOfSocket(socket);
    return c != nullptr ? c->motorCount : 0;
}

// Stores the speeds; the next successful pad poll sends them. A controller without motors ignores
// the call.
void Controller_SetRumble(int32_t socket, int32_t motor0, int32_t motor1) {
    ZQCONTROLLER* c = ControllerOfSocket(socket);
    if (c == nullptr) {
        return;
    }
    // Keeps the low 16 bits without limiting the value: 65536 becomes 0, not full speed.
    int32_t speeds[2] = {motor0 & 0xFFFF, motor1 & 0xFFFF};
    for (int32_t m = 0; m < c->motorCount && m < 2; ++m) {
        if (c->motorSpeeds[m] != speeds[m]) {
            c->motorSpeeds[m] = speeds[m];
            c->motorsChanged = 1;
        }
    }
}

// The pointer is valid while the controller stays attached; keep the socket number rather than the
// pointer across polls.
ZQCONTROLLER* Controller_GetController(int32_t socket) { return ControllerOfSocket(socket); }

int32_t Controller_PortIsKeyboardMouse(int32_t socket) {
    ZQCONTROLLER_PORT* port = PortOfSocket(socket);
    return port != nullptr ? port->IsKeyboardMouse() : 0;
}

const char16_t* Controller_GetPortShortName(int32_t socket) {
    ZQCONTROLLER_PORT* port = PortOfSocket(socket);
    return port != nullptr ? port->GetShortName() : u"?";
}

const char16_t* Controller_GetPortName(int32_t socket) {
    ZQCONTROLLER_PORT* port = PortOfSocket(socket);
    return port != nullptr ? port->GetDisplayName() : u"Unknown socket";
}

void Controller_GetPortConfig(int32_t socket, PORT_CONFIG* out) {
    ZQCONTROLLER_PORT* port = PortOfSocket(socket);
    if (port != nullptr && out != nullptr) {
        std::memcpy(out, &port->config, sizeof *out);
    }
}

// Gives the live record, so changes act from the next poll on. They bypass LoadConfig, so
// digitalMap must keep its own-button bits.
PORT_CONFIG* Controller_GetPortConfigPointer(int32_t socket) {
    ZQCONTROLLER_PORT* port = PortOfSocket(socket);
    return port != nullptr ? &port->config : nullptr;
}

// Copies the record. The logical button bits are added to the copy, so reading it back may show
// more than was set.
void Controller_SetPortConfig(int32_t socket, const PORT_CONFIG* config) {
    ZQCONTROLLER_PORT* port = PortOfSocket(socket);
    if (port != nullptr && config != nullptr) {
        LoadConfig(port, config);
    }
}

// Both times are in ticks. A timer already running for a held button finishes with its old value
// first.
void Controller_SetRepeatTimes(int32_t socket, int64_t delay, int64_t interval) {
    ZQCONTROLLER_PORT* port = PortOfSocket(socket);
    if (port != nullptr) {
        port->config.repeatDelay = delay;
        port->config.repeatInterval = interval;
    }
}

// Changes the pressing limit and leaves the hysteresis as it is: with 0.9 and 0.4, a button goes
// down at 0.9 and stays down until 0.4.
void Controller_SetAxisThreshold(int32_t socket, int32_t index, float value) {
    ZQCONTROLLER_PORT* port = PortOfSocket(socket);
    if (port != nullptr && index >= 0 && index < CONTROLLER_ANALOG_ARRAY) {
        port->config.thresholds[index].threshold = value;
    }
}

// The caller owns the listener and has to keep it in place while it is linked. Its links must be
// null before the first call, because the removal below follows them if they are not.
void Controller_AddListener(CONTROLLER_LISTENER* listener) {
    if (listener == nullptr) {
        return;
    }
    CONTROLLER_LISTENER* sentinel = &g_layer.listeners;
    if (sentinel->next == nullptr) {
        sentinel->next = sentinel->previous = sentinel;
    }
    // Linking a listed listener again would make it its own successor: it moves instead.
    Controller_RemoveListener(listener);
    // Linked in just before the sentinel, at the end, so listeners are called in the order of
    // adding.
    listener->previous = sentinel->previous;
    listener->next = sentinel;
    sentinel->previous->next = listener;
    sentinel->previous = listener;
}

// Null links mark a listener that is not listed, so removing it twice is harmless. Clearing them
// at the end is what keeps that rule.
void Controller_RemoveListener(CONTROLLER_LISTENER* listener) {
    if (listener == nullptr || listener->next == nullptr || listener->previous == nullptr) {
        return;
    }
    // A listener may remove any listener, not only itself: no running notification steps onto it.
    for (LISTENER_WALK* w = g_layer.walks; w != nullptr; w = w->outer) {
        if (w->next == listener) {
            w->next = listener->next;
        }
    }
    listener->previous->next = listener->next;
    listener->next->previous = listener->previous;
    listener->next = listener->previous = nullptr;
}

// Raises the request only; the next poll that falls outside the one-second pause carries it out.
void Controller_RequestRescan() {
    if (g_layer.padHub != nullptr) {
        g_layer.padHub->enumerateRequest = 1;
    }
}

// Takes effect at the next read of the keyboard and mouse controller, which then flushes the
// queued events.
void Controller_SetKeyboardMode(int32_t mode) { g_layer.keyboardMode = mode != 0 ? 1 : 0; }
int32_t Controller_GetKeyboardMode() { return g_layer.keyboardMode; }
