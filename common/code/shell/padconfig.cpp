/*
 * Turns a list of 22 control bindings into the port configurations the controller layer takes, and
 * reads such a list back out of a port. One static block holds the shared state: the saved
 * settings, prebuilt blocks for generic and known pads, and the key layouts. A port's device GUID
 * selects a saved configuration first, then a known pad, then the generic block. Keys take an
 * extra step, because key table 0 maps a key slot to a code index that stands for a device input.
 * Initialisation comes first: it builds the tables, registers the listener and captures the
 * keyboard configuration from which the menu, text, replay and game setups start.
 */
#include "common/code/shell/padconfig.h"

#include <cstring>

#include "core/maths.h"
#include "core/ticks.h"

namespace {

// These bits lie above the 24 control bits (0 to 23), so they can share a mask word with any
// control. The order is not sequential: control 12 has the higher bit and control 13 the lower.
enum : uint32_t {
    FLAG_10 = 0x1000000u,  // extra direction flags of controls 10 to 13
    FLAG_11 = 0x2000000u,
    FLAG_12 = 0x8000000u,
    FLAG_13 = 0x4000000u,
};

// The built flag guards the blocks and layouts here as well as the separate GUID table. It starts
// at zero with static storage, so accessors called before initialisation build the tables
// themselves.
struct PAD_STATE {
    PAD_SETTINGS settings;
    PORT_CONFIG generic;
    PORT_CONFIG known[PAD_KNOWN_COUNT];
    int32_t layouts[PAD_LAYOUT_COUNT][KEY_COUNT];
    CONTROLLER_LISTENER listener;
    int32_t built;
};

PAD_STATE g_pads;

constexpr PAD_BINDING B(int32_t control, int32_t axisGroup, int32_t digital) {
    return {control, axisGroup, digital, PAD_INPUT_NONE, PAD_AXIS_NONE, PAD_KEY_NONE, 1};
}

// The order fixes which binding each index of a saved list means, since reading a port starts from
// a copy of this table. Controls 14 and 15 have no entry, so they cannot be rebound through a
// binding list.
constexpr PAD_BINDING kDefaultBindings[PAD_BINDING_COUNT] = {
    B(0, 0, 1),  B(1, 0, 1),  B(6, 0, 1),  B(7, 0, 1),  B(10, 0, 1), B(12, 0, 1), B(13, 0, 1), B(11, 0, 1),
    B(18, 1, 0), B(19, 1, 0), B(16, 0, 0), B(17, 0, 0), B(22, 3, 0), B(23, 3, 0), B(20, 2, 0), B(21, 2, 0),
    B(8, 4, 0),  B(9, 5, 0),  B(2, 6, 0),  B(3, 7, 0),  B(4, 8, 0),  B(5, 9, 0),
};
static_assert(sizeof(kDefaultBindings) / sizeof(kDefaultBindings[0]) == PAD_BINDING_COUNT);

// Key-map value (control index into the pad code table) of each pad control.
constexpr int32_t kControlToKeyCode[PAD_CONTROL_COUNT] = {15, 16, 17, 18, 19, 20, 11, 12, 13, 14, 24, 22,
                                                          23, 21, 5,  10, 1,  3,  4,  2,  6,  8,  9,  7};
static_assert(sizeof(kControlToKeyCode) / sizeof(kControlToKeyCode[0]) == PAD_CONTROL_COUNT);

// Entry 0 is 30, the "no input" value, which is why a zero in a key layout leaves that key
// unassigned.
constexpr int32_t kPadCodes[PAD_CODE_COUNT] = {30, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50,
                                               51, 52, 53, 54, 55, 56, 57, 58, 34, 32, 33, 31};
static_assert(sizeof(kPadCodes) / sizeof(kPadCodes[0]) == PAD_CODE_COUNT);

struct SLOT_VALUE {
    int16_t slot;
    int16_t value;
};

// Each pair is a key slot and a code index: {65, 18} makes slot 65 act as input 56, the input of
// control 3. Several slots may share an index, but each slot can hold only one.
constexpr SLOT_VALUE kMenuLayout[] = {{65, 18},  {66, 19},  {67, 20},  {68, 5},   {69, 10},  {74, 1},   {77, 3},
                                      {92, 2},   {96, 4},   {103, 13}, {104, 14}, {108, 11}, {109, 12}, {111, 17},
                                      {118, 15}, {119, 16}, {128, 21}, {129, 23}, {130, 24}, {131, 22}};
static_assert(sizeof(kMenuLayout) / sizeof(kMenuLayout[0]) == 20);
constexpr SLOT_VALUE kStartupLayout[] = {{2, 14},  {9, 20},  {25, 15}, {28, 18},  {30, 7},   {32, 6},
                                         {33, 19}, {34, 8},  {36, 9},  {39, 12},  {46, 16},  {65, 24},
                                         {66, 23}, {67, 21}, {68, 22}, {74, 1},   {77, 3},   {92, 2},
                                         {96, 4},  {111, 17}, {117, 13}, {119, 15}, {122, 11}};
static_assert(sizeof(kStartupLayout) / sizeof(kStartupLayout[0]) == 23);
constexpr SLOT_VALUE kTextLayout[] = {{117, 12}, {118, 15}, {119, 16}, {128, 21}, {129, 23},
                                      {130, 24}, {131, 22}, {132, 17}, {133, 18}};
static_assert(sizeof(kTextLayout) / sizeof(kTextLayout[0]) == 9);
constexpr SLOT_VALUE kReplayLayout[] = {{2, 20},   {25, 12},  {46, 11},  {49, 18},  {74, 1},   {77, 3},
                                        {92, 2},   {96, 4},   {101, 18}, {102, 20}, {103, 13}, {104, 14},
                                        {109, 17}, {111, 17}, {119, 15}, {128, 21}, {129, 23}, {130, 24},
                                        {131, 22}, {132, 19}, {133, 5},  {134, 10}};
static_assert(sizeof(kReplayLayout) / sizeof(kReplayLayout[0]) == 22);

// Product GUIDs of the known pads, in search order.
constexpr uint16_t kKnownIds[PAD_KNOWN_COUNT][2] = {{0x045E, 0x028E}, {0x0E8F, 0x0003}, {0x046D, 0xC216}, {0x046D, 0xC218}};
uint8_t g_knownGuids[PAD_KNOWN_COUNT][16];

// Expects a control from 0 to 23. Control 10 yields 0x400 | 0x1000000 = 0x1000400, while control 2
// yields just 0x4.
uint32_t ControlMask(int32_t control) {
    uint32_t mask = 1u << control;
    if (control == 10) mask |= FLAG_10;
    if (control == 11) mask |= FLAG_11;
    if (control == 12) mask |= FLAG_12;
    if (control == 13) mask |= FLAG_13;
    return mask;
}

// Changes only the two raw values; the 0.6 and 0.4 levels from Neutral stay in place, so a block
// has to go through Neutral first.
void SetPair(PORT_CONFIG* c, int32_t axis, int32_t positive, int32_t negative) {
    c->thresholds[axis].positiveRaw = positive;
    c->thresholds[axis].negativeRaw = negative;
}

void SetAnalog(PORT_CONFIG* c, int32_t axis, int32_t entry, int32_t target, float low, float high, float scale) {
    c->analogMap[axis][entry] = {target, low, high, scale, 0.0f};
}

// Every input and axis unbound, scales 1.0, thresholds 0.6 and 0.4, no repeat.
void Neutral(PORT_CONFIG* c) {
    std::memset(c, 0, sizeof(*c));
    // Zero is a real target (game axis 0), so clearing the memory alone would leave all inputs
    // driving that axis. The repeat times do stay at the zero written above.
    for (PORT_DIGITAL_ANALOG& d : c->digitalAnalog) d = {CONTROLLER_ANALOG_NONE, 1.0f, 0.0f};
    for (auto& pair : c->analogMap) {
        for (PORT_ANALOG_MAP& m : pair) m = {CONTROLLER_ANALOG_NONE, -1.0f, 1.0f, 1.0f, 0.0f};
    }
    for (PORT_THRESHOLD& t : c->thresholds) t = {CONTROLLER_RAW_NONE, CONTROLLER_RAW_NONE, 0.6f, 0.4f};
}

void CommonPadWords(PORT_CONFIG* c) {
    Neutral(c);
    // Indices 16 to 19 are control numbers here, below the device input range, and carry only the
    // direction flag without the control's own bit.
    c->digitalMap[16] = 0x4000000u;
    c->digitalMap[17] = 0x8000000u;
    c->digitalMap[18] = 0x1000000u;
    c->digitalMap[19] = 0x2000000u;
    // Inputs 31 to 34 stand for controls 10 to 13 in order, each with its control bit and its
    // extra flag.
    for (int32_t control = 10; control <= 13; ++control) c->digitalMap[31 + control - 10] = ControlMask(control);
    // Controls 2 to 7 drive game axes 6 to 11 at full value: control 2 goes to axis 6, control 7
    // to axis 11.
    for (int32_t i = 2; i <= 7; ++i) c->digitalAnalog[i] = {i + 4, 1.0f, 0.0f};
}

// Assigns consecutive inputs from 39 on, so the position in the list is the button number. With
// genericButtons, input 39 becomes control 2 and input 48 control 15. No extra flags are added, so
// controls 10 to 13 do not belong in these lists.
void Buttons(PORT_CONFIG* c, const int32_t* controls, int32_t count) {
    for (int32_t i = 0; i < count; ++i) c->digitalMap[39 + i] = 1u << controls[i];
}

void StickPairs(PORT_CONFIG* c, int32_t count) {
    // Rows are game axes 0 to 5, each with its positive control first. They must match the axis
    // groups of the default bindings: row 0 pairs 17 with 16, the two controls of axis 0. The 30
    // in rows 4 and 5 lies outside the control range, as those axes have one direction only.
    const int32_t pairs[6][2] = {{17, 16}, {18, 19}, {21, 20}, {22, 23}, {8, 30}, {9, 30}};
    for (int32_t a = 0; a < count; ++a) SetPair(c, a, pairs[a][0], pairs[a][1]);
}

// Rewrites the blocks from scratch, including their repeat times, so initialisation sets those
// afterwards and the built flag keeps later calls from wiping them.
void BuildBuiltins() {
    const int32_t genericButtons[] = {2, 3, 4, 5, 6, 7, 1, 0, 14, 15};
    CommonPadWords(&g_pads.generic);
    Buttons(&g_pads.generic, genericButtons, 10);

    PORT_CONFIG* x = &g_pads.known[0];  // 045E:028E
    CommonPadWords(x);
    Buttons(x, genericButtons, 10);
    SetAnalog(x, 18, 0, 0, -1.0f, 1.0f, 1.0f);
    SetAnalog(x, 19, 0, 1, -1.0f, 1.0f, -1.0f);
    // One device axis feeds two game axes, which takes both entries: the upper half goes to axis
    // 4, the lower half to axis 5 with its sign turned so that it counts upwards as well.
    SetAnalog(x, 20, 0, 4, 0.0f, 1.0f, 1.0f);
    SetAnalog(x, 20, 1, 5, -1.0f, 0.0f, -1.0f);
    SetAnalog(x, 21, 0, 2, -1.0f, 1.0f, 1.0f);
    SetAnalog(x, 22, 0, 3, -1.0f, 1.0f, -1.0f);
    StickPairs(x, 6);

    const int32_t b1[] = {5, 3, 2, 4, 8, 9, 6, 7, 1, 0, 14, 15};
    PORT_CONFIG* p = &g_pads.known[1];  // 0E8F:0003
    CommonPadWords(p);
    Buttons(p, b1, 12);
    // On this pad controls 8 and 9 are plain buttons (inputs 43 and 44), so these entries give
    // game axes 4 and 5 a full 1.0 when pressed. Only four stick pairs follow, leaving axes 4 and
    // 5 without a way back to the controls.
    p->digitalAnalog[8] = {4, 1.0f, 0.0f};
    p->digitalAnalog[9] = {5, 1.0f, 0.0f};
    SetAnalog(p, 18, 0, 0, -1.0f, 1.0f, 1.0f);
    SetAnalog(p, 19, 0, 1, -1.0f, 1.0f, -1.0f);
    SetAnalog(p, 20, 0, 3, -1.0f, 1.0f, -1.0f);
    SetAnalog(p, 23, 0, 2, -1.0f, 1.0f, 1.0f);
    StickPairs(p, 4);

    const int32_t b2[] = {4, 2, 3, 5, 6, 7, 8, 9, 1, 0, 14, 15};
    for (int32_t k = 2; k <= 3; ++k) {  // 046D:C216, then C218 without inputs 49 and 50
        PORT_CONFIG* l = &g_pads.known[k];
        CommonPadWords(l);
        Buttons(l, b2, k == 2 ? 12 : 10);
        l->digitalAnalog[8] = {4, 1.0f, 0.0f};
        l->digitalAnalog[9] = {5, 1.0f, 0.0f};
        SetAnalog(l, 18, 0, 0, -1.0f, 1.0f, 1.0f);
        SetAnalog(l, 19, 0, 1, -1.0f, 1.0f, -1.0f);
        SetAnalog(l, 20, 0, 2, -1.0f, 1.0f, 1.0f);
        SetAnalog(l, 23, 0, 3, -1.0f, 1.0f, -1.0f);
        StickPairs(l, k == 2 ? 4 : 6);
    }

    for (int32_t i = 0; i < PAD_KNOWN_COUNT; ++i) {
        uint8_t* g = g_knownGuids[i];
        std::memset(g, 0, 16);
        // Product ID in the high half, vendor ID in the low half: 045E:028E becomes 0x028E045E.
        // The copy below writes it in the machine's byte order, and the comparison with a device
        // GUID covers all 16 bytes, so the zeroed gap and the "PIDVID" tail count too.
        const uint32_t word = static_cast<uint32_t>(kKnownIds[i][1]) << 16 | kKnownIds[i][0];
        std::memcpy(g, &word, 4);
        std::memcpy(g + 10, "PIDVID", 6);
    }

    const SLOT_VALUE* lists[PAD_LAYOUT_COUNT] = {kMenuLayout, kStartupLayout, kTextLayout, kReplayLayout};
    // These lengths are kept by hand and must follow the lists; the static assertions beside each
    // list stop the build when a list changes size.
    const int32_t counts[PAD_LAYOUT_COUNT] = {20, 23, 9, 22};
    for (int32_t l = 0; l < PAD_LAYOUT_COUNT; ++l) {
        std::memset(g_pads.layouts[l], 0, sizeof(g_pads.layouts[l]));
        for (int32_t i = 0; i < counts[l]; ++i) g_pads.layouts[l][lists[l][i].slot] = lists[l][i].value;
    }
    g_pads.built = 1;
}

// The default keyboard and mouse block. Its input masks are the other end of kControlToKeyCode and
// kPadCodes, so changing an input here means changing those tables as well.
void BuildDefaultKeyboard(PORT_CONFIG* c) {
    Neutral(c);
    // Inputs 39 to 42 carry a control bit plus the same direction flag that pads give controls 16
    // to 19. Bits 28 and 29 on inputs 71 and 72 lie above the control and flag bits, so no binding
    // refers to them.
    const struct {
        int32_t input;
        uint32_t mask;
    } masks[] = {{31, ControlMask(10)}, {32, ControlMask(11)}, {33, ControlMask(12)}, {34, ControlMask(13)},
                 {39, (1u << 16) | 0x4000000u}, {40, (1u << 19) | 0x2000000u}, {41, (1u << 17) | 0x8000000u},
                 {42, (1u << 18) | 0x1000000u}, {43, 1u << 14}, {44, 1u << 20}, {45, 1u << 23}, {46, 1u << 21},
                 {47, 1u << 22}, {48, 1u << 15}, {71, 1u << 28}, {72, 1u << 29}};
    for (const auto& m : masks) c->digitalMap[m.input] = m.mask;
    for (int32_t i = 0; i < 4; ++i) c->digitalMap[49 + i] = 1u << (6 + i);
    for (int32_t i = 0; i < 6; ++i) c->digitalMap[53 + i] = 1u << i;
    // Each value has the sign of the control on that input: input 39 is control 16, a negative
    // control, so it pushes axis 0 to -1.0. The rows for 20 to 23 and 2 to 9 are indexed by
    // control number instead of device input.
    c->digitalAnalog[39] = {0, -1.0f, 0.0f};
    c->digitalAnalog[41] = {0, 1.0f, 0.0f};
    c->digitalAnalog[40] = {1, -1.0f, 0.0f};
    c->digitalAnalog[42] = {1, 1.0f, 0.0f};
    c->digitalAnalog[20] = {2, -1.0f, 0.0f};
    c->digitalAnalog[21] = {2, 1.0f, 0.0f};
    c->digitalAnalog[22] = {3, 1.0f, 0.0f};
    c->digitalAnalog[23] = {3, -1.0f, 0.0f};
    // Position 0 belongs to control 2, so controls 2 to 7 drive axes 6 to 11 and controls 8 and 9
    // drive axes 4 and 5, as in the default bindings.
    const int32_t engineAxes[8] = {6, 7, 8, 9, 10, 11, 4, 5};
    for (int32_t i = 0; i < 8; ++i) c->digitalAnalog[2 + i] = {engineAxes[i], 1.0f, 0.0f};
    SetAnalog(c, 50, 0, 12, 0.0f, 1.0f, 1.0f);
    SetAnalog(c, 51, 0, 13, 0.0f, 1.0f, 1.0f);
    SetAnalog(c, 52, 0, 14, -1.0f, 1.0f, 1.0f);
    SetAnalog(c, 53, 0, 15, -1.0f, 1.0f, 1.0f);
    SetAnalog(c, 54, 0, 16, -1.0f, 1.0f, 1.0f);
    StickPairs(c, 4);
    c->repeatDelay = Time_SecondsToTicks(0.25f);
    c->repeatInterval = Time_SecondsToTicks(0.1f);
}

bool IsKeyboardPort(int32_t port) { return Controller_PortIsKeyboardMouse(port) != 0; }

int32_t FirstKeyboardPort() {
    for (int32_t p = 0; p < Controller_GetSocketCount(); ++p) {
        if (IsKeyboardPort(p)) return p;
    }
    return -1;
}

// Replaces the whole of key table 0, so the layout must have KEY_COUNT entries.
// PadConfig_KeyForCode searches this same table, and its answers change with each install.
void InstallLayout(const int32_t* layout) {
    std::memcpy(KeyBindings_Get()->tables[0], layout, sizeof(int32_t) * KEY_COUNT);
}

void ReadGuid(int32_t port, uint8_t guid[16]) {
    std::memset(guid, 0, 16);
    // The second clear covers a failed query, so that no partly written identifier is compared
    // with the saved ones.
    if (IsKeyboardPort(port) || !Controller_GetDeviceGuid(port, guid)) std::memset(guid, 0, 16);
}

bool ValidConfig(const PAD_CONFIG_SAVED* config) {
    for (const PAD_BINDING& b : config->bindings) {
        if (!PadConfig_IsValidBinding(&b)) return false;
    }
    return true;
}

bool Positive(int32_t control) { return PadConfig_IsPositiveControl(control) != 0; }

}  // namespace

// Tells which way a control moves its axis: 16 and 17 share axis 0, and 16 is the negative side.
// Writing and reading bindings both take their signs from here, so the two stay each other's
// inverse.
int32_t PadConfig_IsPositiveControl(int32_t control) {
    return control == 16 || control == 19 || control == 20 || control == 23 ? 0 : 1;
}

// The limits protect later indexing and shifts, since control, input, axis and key slot are used
// as array indices without further checks. The "none" values 30, 17 and 144 are accepted next to
// the real ranges.
int32_t PadConfig_IsValidBinding(const PAD_BINDING* b) {
    const bool input = b->deviceInput == PAD_INPUT_NONE || (b->deviceInput >= PAD_INPUT_FIRST && b->deviceInput <= PAD_INPUT_LAST);
    const bool axis = b->deviceAxis == PAD_AXIS_NONE || (b->deviceAxis >= PAD_AXIS_FIRST && b->deviceAxis <= PAD_AXIS_LAST);
    return b->control >= 0 && b->control < PAD_CONTROL_COUNT && b->axisGroup >= 0 && b->axisGroup < PAD_AXIS_GROUPS &&
                   (b->digital == 0 || b->digital == 1) && input && axis && b->keySlot >= 0 &&
                   b->keySlot <= PAD_KEY_NONE && (b->positiveHalf == 0 || b->positiveHalf == 1)
               ? 1
               : 0;
}

void PadConfig_Init() {
    BuildBuiltins();
    g_pads.settings.mouseSensitivity = 3.0f;
    g_pads.settings.savedCount = 0;
    g_pads.listener.callback = PadConfig_OnPortChange;
    // The listener is registered by address, which stays valid because the state is static.
    // PadConfig_Shutdown has to take out this same object.
    Controller_AddListener(&g_pads.listener);
    for (PORT_CONFIG& k : g_pads.known) {
        k.repeatDelay = Time_SecondsToTicks(0.25f);
        k.repeatInterval = Time_SecondsToTicks(0.1f);
    }
    PORT_CONFIG keyboard;
    BuildDefaultKeyboard(&keyboard);
    for (int32_t p = 0; p < Controller_GetSocketCount(); ++p) {
        if (IsKeyboardPort(p)) Controller_SetPortConfig(p, &keyboard);
    }
    // The startup layout must be in place before the bindings are read below, because key slots
    // are looked up in the installed table. Control 0 is found on input 53, which is code index
    // 15, and this layout has that on slot 25.
    InstallLayout(g_pads.layouts[PAD_LAYOUT_STARTUP]);
    const int32_t kb = FirstKeyboardPort();
    if (kb >= 0) {
        // This copy is the base that the menu keys and the game's keyboard block start from, so it
        // must be filled before any port is configured below.
        Controller_GetPortConfig(kb, &g_pads.settings.keyboardConfig);
    } else {
        g_pads.settings.keyboardConfig = keyboard;
    }
    const uint8_t zero[16] = {};
    if (PadConfig_FindSaved(zero) == nullptr) {
        PAD_CONFIG_SAVED config;
        std::memset(&config, 0, sizeof(config));
        if (kb >= 0) {
            PadConfig_ReadBindings(kb, config.bindings);
        } else {
            std::memcpy(config.bindings, kDefaultBindings, sizeof(kDefaultBindings));
        }
        PadConfig_AppendSaved(&config);
    }
    // Configures the ports now instead of waiting for a device change. The call after it sets the
    // menu layout and keyboard mode even when no port is a keyboard.
    for (int32_t p = 0; p < CONTROLLER_SOCKET_COUNT; ++p) PadConfig_ApplyToPort(p, 0);
    PadConfig_UseMenuKeys();
}

void PadConfig_Shutdown() { Controller_RemoveListener(&g_pads.listener); }

PAD_SETTINGS* PadConfig_GetSettings() { return &g_pads.settings; }

// The fraction is dropped, so 3.0 and 3.9 both give (11 - 3) x 0.01 = 0.08. A higher sensitivity
// gives a shorter range, and less movement then reaches full deflection.
float PadConfig_MouseRange() {
    return static_cast<float>(11 - Math_FloatToInt(g_pads.settings.mouseSensitivity)) * 0.01f;
}

// Fills in bindings only: threshold levels and repeat times are left as they are, so the caller
// prepares the block with Neutral. A binding that names both an input and an axis counts as an
// input binding.
void PadConfig_WritePadBlock(const PAD_BINDING* bindings, PORT_CONFIG* block) {
    for (int32_t input = PAD_INPUT_FIRST; input <= PAD_INPUT_LAST; ++input) {
        block->digitalMap[input] = 0;
        // When two digital bindings share an input, the lower index wins because of the break; the
        // analogue loop below has none, so there the last one wins.
        for (int32_t i = 0; i < PAD_BINDING_COUNT; ++i) {
            if (bindings[i].digital && bindings[i].deviceInput == input) {
                block->digitalMap[input] = ControlMask(bindings[i].control);
                break;
            }
        }
        block->digitalAnalog[input].target = CONTROLLER_ANALOG_NONE;
        for (int32_t i = 0; i < PAD_BINDING_COUNT; ++i) {
            const PAD_BINDING& b = bindings[i];
            if (!b.digital && b.deviceInput == input) block->digitalAnalog[input] = {b.axisGroup, Positive(b.control) ? 1.0f : -1.0f, 0.0f};
        }
    }
    for (int32_t axis = PAD_AXIS_FIRST; axis <= PAD_AXIS_LAST; ++axis) {
        SetPair(block, axis, CONTROLLER_RAW_NONE, CONTROLLER_RAW_NONE);
        for (int32_t i = 0; i < PAD_BINDING_COUNT; ++i) {
            const PAD_BINDING& b = bindings[i];
            if (!b.digital || b.deviceAxis != axis || b.deviceInput != PAD_INPUT_NONE) continue;
            if (b.positiveHalf) {
                block->thresholds[axis].positiveRaw = b.control;
            } else {
                block->thresholds[axis].negativeRaw = b.control;
            }
        }
        int32_t entry = 0;
        for (PORT_ANALOG_MAP& m : block->analogMap[axis]) m = {CONTROLLER_ANALOG_NONE, -1.0f, 1.0f, 1.0f, 0.0f};
        // A device axis has two map entries, so a third analogue binding on the same axis is
        // ignored.
        for (int32_t i = 0; i < PAD_BINDING_COUNT && entry < 2; ++i) {
            const PAD_BINDING& b = bindings[i];
            if (b.digital || b.deviceAxis != axis || b.deviceInput != PAD_INPUT_NONE) continue;
            // The scale turns the chosen half towards the control's direction. Control 17
            // (positive) on the lower half gets scale -1, so -1.0 becomes +1.0; control 16 on that
            // half gets scale 1 and stays negative.
            const float sign = Positive(b.control) ? 1.0f : -1.0f;
            if (b.positiveHalf) {
                SetAnalog(block, axis, entry++, b.axisGroup, 0.0f, 1.0f, sign);
            } else {
                SetAnalog(block, axis, entry++, b.axisGroup, -1.0f, 0.0f, -sign);
            }
        }
    }
    block->digitalMap[16] = 0x4000000u;
    block->digitalMap[17] = 0x8000000u;
    block->digitalMap[18] = 0x1000000u;
    block->digitalMap[19] = 0x2000000u;
    const int32_t pairs[10][2] = {{17, 16}, {18, 19}, {21, 20}, {22, 23}, {8, 30},
                                  {9, 30},  {2, 30},  {3, 30},  {4, 30},  {5, 30}};
    // Rows 0 to 9 are game axes, not device axes, so they do not clash with the thresholds set
    // above. They lead each game axis back to its controls whatever device axis drives it.
    for (int32_t a = 0; a < 10; ++a) SetPair(block, a, pairs[a][0], pairs[a][1]);
}

void PadConfig_BuildKeyboardBlock(const PAD_BINDING* bindings, PORT_CONFIG* block) {
    *block = g_pads.settings.keyboardConfig;
    // A binding made to a key has neither input nor axis and passes both branches. It works
    // through the key table and the input masks copied from the base configuration.
    for (int32_t i = 0; i < PAD_BINDING_COUNT; ++i) {
        const PAD_BINDING& b = bindings[i];
        if (b.deviceInput == PAD_INPUT_NONE && b.deviceAxis != PAD_AXIS_NONE) {
            if (b.digital) {
                if (b.positiveHalf) {
                    block->thresholds[b.deviceAxis].positiveRaw = b.control;
                } else {
                    block->thresholds[b.deviceAxis].negativeRaw = b.control;
                }
            }
        } else if (b.deviceInput != PAD_INPUT_NONE) {
            if (b.digital) {
                block->digitalMap[b.deviceInput] = ControlMask(b.control);
            } else {
                block->digitalAnalog[b.deviceInput] = {b.axisGroup, Positive(b.control) ? 1.0f : -1.0f, 0.0f};
            }
        }
    }
    const float d = PadConfig_MouseRange();
    for (int32_t axis = PAD_AXIS_FIRST; axis <= PAD_AXIS_LAST; ++axis) {
        int32_t entry = 0;
        // Clears the map of each device axis, including the entries the default block has for axes
        // 50 to 54; only axes named by a binding are mapped again.
        for (PORT_ANALOG_MAP& m : block->analogMap[axis]) m = {CONTROLLER_ANALOG_NONE, -1.0f, 1.0f, 1.0f, 0.0f};
        for (int32_t i = 0; i < PAD_BINDING_COUNT && entry < 2; ++i) {
            const PAD_BINDING& b = bindings[i];
            if (b.digital || b.deviceAxis != axis || b.deviceInput != PAD_INPUT_NONE) continue;
            const float sign = Positive(b.control) ? 1.0f : -1.0f;
            if (b.positiveHalf) {
                // The scale is the inverse of the range, so its end reaches exactly 1: with d =
                // 0.08 the scale is 12.5, and 0.08 x 12.5 = 1.0.
                SetAnalog(block, axis, entry++, b.axisGroup, 0.0f, d, sign / d);
            } else {
                SetAnalog(block, axis, entry++, b.axisGroup, -d, 0.0f, -sign / d);
            }
        }
    }
}

void PadConfig_ApplyToPort(int32_t port, int32_t useSavedKeys) {
    if (!g_pads.built) BuildBuiltins();
    uint8_t guid[16];
    ReadGuid(port, guid);
    const PAD_CONFIG_SAVED* saved = PadConfig_FindSaved(guid);
    if (saved != nullptr) {
        if (IsKeyboardPort(port)) {
            // Outside the game the saved keys are not used, so the menus remain operable whatever
            // the player has bound.
            if (!useSavedKeys) {
                PadConfig_UseMenuKeys();
                return;
            }
            int32_t* keys = KeyBindings_Get()->tables[0];
            // Clearing first drops the keys of the previous layout. If two bindings name the same
            // slot, the later one wins.
            std::memset(keys, 0, sizeof(int32_t) * KEY_COUNT);
            for (const PAD_BINDING& b : saved->bindings) {
                if (b.keySlot >= 0 && b.keySlot < KEY_COUNT) keys[b.keySlot] = kControlToKeyCode[b.control];
            }
            // Written after the bindings, so it overrides a binding to this slot; code index 15
            // leads to control 0.
            keys[PAD_KEY_ALWAYS_SLOT] = 15;
            PORT_CONFIG block;
            PadConfig_BuildKeyboardBlock(saved->bindings, &block);
            const int32_t kb = FirstKeyboardPort();
            if (kb >= 0) Controller_SetPortConfig(kb, &block);
            return;
        }
        PORT_CONFIG block;
        Neutral(&block);
        PadConfig_WritePadBlock(saved->bindings, &block);
        Controller_SetPortConfig(port, &block);
        return;
    }
    const PORT_CONFIG* known = PadConfig_FindKnownPad(guid);
    Controller_SetPortConfig(port, known != nullptr ? known : &g_pads.generic);
}

void PadConfig_OnPortChange(int32_t removed, int32_t port) {
    // Only arrivals matter; a removed device leaves its port's configuration in place. The 0 means
    // that a keyboard arriving gets the menu keys, not the saved ones.
    if (removed == 0) PadConfig_ApplyToPort(port, 0);
}

void PadConfig_ApplyAllForGame() {
    for (int32_t p = 0; p < CONTROLLER_SOCKET_COUNT; ++p) PadConfig_ApplyToPort(p, 1);
    Controller_SetKeyboardMode(1);
}

void PadConfig_UseMenuKeys() {
    if (!g_pads.built) BuildBuiltins();
    InstallLayout(g_pads.layouts[PAD_LAYOUT_MENUS]);
    const int32_t kb = FirstKeyboardPort();
    // Restores the kept configuration as well as the key layout, since a game may have put its own
    // block on this port.
    if (kb >= 0) Controller_SetPortConfig(kb, &g_pads.settings.keyboardConfig);
    Controller_SetKeyboardMode(0);
}

void Content_SaveSettings() { PadConfig_UseMenuKeys(); }

void PadConfig_UseTextEntryKeys() {
    PadConfig_UseMenuKeys();
    InstallLayout(g_pads.layouts[PAD_LAYOUT_TEXT_ENTRY]);
    // The text entry reads the typed characters from the keyboard's queue itself: the keyboard
    // port reads its keys as held, so its polls leave the queue alone rather than take (and
    // throw away) the letters that have no button.
    Controller_SetKeyboardMode(1);
}

void PadConfig_UseReplayKeys() {
    // The menu setup puts back the keyboard block but also installs its own layout and mode 0, so
    // the replay layout and mode 1 have to follow it.
    PadConfig_UseMenuKeys();
    InstallLayout(g_pads.layouts[PAD_LAYOUT_REPLAY]);
    Controller_SetKeyboardMode(1);
}

int32_t PadConfig_FindBinding(int32_t control, PAD_BINDING* out, const PORT_CONFIG* block) {
    if (control < 0 || control >= PAD_CONTROL_COUNT || block == nullptr) return PAD_FOUND_NONE;
    // Only the control's own bit is tested, so the extra flags never cause a match. Inputs are
    // searched before axes, and on no match the output keeps the caller's values.
    const uint32_t bit = 1u << control;
    for (int32_t input = PAD_INPUT_FIRST; input <= PAD_INPUT_LAST; ++input) {
        if ((block->digitalMap[input] & bit) != 0) {
            out->deviceInput = input;
            return PAD_FOUND_INPUT;
        }
    }
    int32_t found = PAD_FOUND_NONE;
    for (int32_t axis = PAD_AXIS_FIRST; axis <= PAD_AXIS_LAST; ++axis) {  // the last match wins
        if (block->thresholds[axis].positiveRaw == control) {
            out->deviceAxis = axis;
            out->positiveHalf = 1;
            found = PAD_FOUND_AXIS;
        } else if (block->thresholds[axis].negativeRaw == control) {
            out->deviceAxis = axis;
            out->positiveHalf = 0;
            found = PAD_FOUND_AXIS;
        }
    }
    return found;
}

int32_t PadConfig_FindAnalogBinding(int32_t control, const PORT_CONFIG* block, int32_t axisGroup, PAD_BINDING* out) {
    if (block == nullptr) return PAD_FOUND_NONE;
    const bool positive = Positive(control);
    for (int32_t input = PAD_INPUT_FIRST; input <= PAD_INPUT_LAST; ++input) {
        const PORT_DIGITAL_ANALOG& d = block->digitalAnalog[input];
        if (d.target == axisGroup && (d.valueOn > 0.0f) == positive) {
            out->deviceInput = input;
            return PAD_FOUND_INPUT;
        }
    }
    for (int32_t axis = PAD_AXIS_FIRST; axis <= PAD_AXIS_LAST; ++axis) {
        for (const PORT_ANALOG_MAP& m : block->analogMap[axis]) {
            if (m.target != axisGroup) continue;
            // Reverses what PadConfig_WritePadBlock stores. Control 16 on the lower half is
            // written with minimum -1 and scale 1; here half and positive are both false, hence
            // equal, and the positive scale matches.
            const bool half = m.minimum >= 0.0f;
            // The positive half keeps the control's sign; the negative half turns it.
            if ((m.scale > 0.0f) == (half == positive)) {
                out->deviceAxis = axis;
                out->positiveHalf = half ? 1 : 0;
                return PAD_FOUND_AXIS;
            }
        }
    }
    return PAD_FOUND_NONE;
}

void PadConfig_ReadBindings(int32_t port, PAD_BINDING* out) {
    // Starting from the defaults fills in control, axis group and kind, and sets the rest to
    // "none", which the searches below leave alone when they find nothing.
    std::memcpy(out, kDefaultBindings, sizeof(kDefaultBindings));
    PORT_CONFIG block;
    Controller_GetPortConfig(port, &block);
    const bool keyboard = IsKeyboardPort(port);
    for (int32_t i = 0; i < PAD_BINDING_COUNT; ++i) {
        PAD_BINDING& b = out[i];
        int32_t found = PadConfig_FindBinding(b.control, &b, &block);
        if (!b.digital && found != PAD_FOUND_INPUT) {
            // An analogue binding lives in the axis sources and analogue entries.
            b.deviceAxis = PAD_AXIS_NONE;
            b.positiveHalf = 1;
            found = PadConfig_FindAnalogBinding(b.control, &block, b.axisGroup, &b);
        }
        if (keyboard && b.deviceInput != PAD_INPUT_NONE) {
            b.keySlot = PadConfig_KeyForCode(b.deviceInput);
            // A binding found on a key is kept as the key slot only, so the input is cleared.
            // Inputs that no key leads to, such as 71, stay as device inputs.
            if (b.keySlot != PAD_KEY_NONE) b.deviceInput = PAD_INPUT_NONE;
        }
    }
}

uint32_t PadConfig_GetSaveSize() { return sizeof(PAD_SETTINGS); }

void PadConfig_Save(void* destination) {
    // A raw copy of the structure; the destination must hold the number of bytes
    // PadConfig_GetSaveSize returns.
    if (destination != nullptr) std::memcpy(destination, &g_pads.settings, sizeof(PAD_SETTINGS));
}

int32_t PadConfig_Load(const void* source) {
    if (source == nullptr) return 0;
    // Checks a local copy first, so a refused block leaves the settings untouched. Only the
    // entries below the count are checked. Ports keep their present configuration until one of the
    // apply or key functions runs.
    PAD_SETTINGS incoming;
    std::memcpy(&incoming, source, sizeof(incoming));
    if (incoming.savedCount < 0 || incoming.savedCount > PAD_SAVED_CAPACITY) return 0;
    for (int32_t i = 0; i < incoming.savedCount; ++i) {
        if (!ValidConfig(&incoming.saved[i])) return 0;
    }
    std::memcpy(&g_pads.settings, &incoming, sizeof(incoming));
    return 1;
}

int32_t PadConfig_Count() { return g_pads.settings.savedCount; }

PAD_CONFIG_SAVED* PadConfig_GetSaved(int32_t i) {
    return i >= 0 && i < g_pads.settings.savedCount ? &g_pads.settings.saved[i] : nullptr;
}

PAD_CONFIG_SAVED* PadConfig_FindSaved(const uint8_t* guid) {
    for (int32_t i = 0; i < g_pads.settings.savedCount; ++i) {
        if (std::memcmp(g_pads.settings.saved[i].guid, guid, 16) == 0) return &g_pads.settings.saved[i];
    }
    return nullptr;
}

// Does not look for an entry with the same GUID. PadConfig_FindSaved returns the lowest index, so
// a duplicate added later would stay hidden behind the first.
int32_t PadConfig_AppendSaved(const PAD_CONFIG_SAVED* config) {
    if (config == nullptr || g_pads.settings.savedCount >= PAD_SAVED_CAPACITY || !ValidConfig(config)) return 0;
    PAD_CONFIG_SAVED& slot = g_pads.settings.saved[g_pads.settings.savedCount++];
    std::memmove(&slot, config, sizeof(slot));
    slot.port = 0;
    return 1;
}

int32_t PadConfig_StoreSaved(int32_t i, const PAD_CONFIG_SAVED* config) {
    PAD_CONFIG_SAVED* slot = PadConfig_GetSaved(i);
    if (slot == nullptr || config == nullptr || !ValidConfig(config)) return 0;
    // memmove allows the caller to pass a pointer from PadConfig_GetSaved, even the slot itself.
    std::memmove(slot, config, sizeof(*slot));
    slot->port = 0;
    return 1;
}

void PadConfig_RemoveSaved(int32_t i) {
    PAD_SETTINGS& s = g_pads.settings;
    if (i < 0 || i >= s.savedCount) return;
    // With 4 entries, removing index 1 moves 4 - 1 - 1 = 2 entries down and clears index 3.
    // Pointers obtained earlier from PadConfig_GetSaved then refer to a different entry.
    std::memmove(&s.saved[i], &s.saved[i + 1], static_cast<size_t>(s.savedCount - i - 1) * sizeof(PAD_CONFIG_SAVED));
    --s.savedCount;
    std::memset(&s.saved[s.savedCount], 0, sizeof(PAD_CONFIG_SAVED));
}

int32_t PadConfig_KeyForCode(int32_t code) {
    if (code == PAD_INPUT_NONE) return PAD_KEY_NONE;
    int32_t index = -1;
    for (int32_t i = 0; i < PAD_CODE_COUNT; ++i) {
        if (kPadCodes[i] == code) {
            index = i;
            break;
        }
    }
    if (index < 0) return PAD_KEY_NONE;
    const int32_t* keys = KeyBindings_Get()->tables[0];
    for (int32_t slot = 0; slot < KEY_COUNT; ++slot) {
        // The fixed slot is skipped because a saved layout forces it to index 15, which says
        // nothing about the player's choice. Among several keys for one code, the lowest slot is
        // returned.
        if (slot != PAD_KEY_ALWAYS_SLOT && keys[slot] == index) return slot;
    }
    return PAD_KEY_NONE;
}

// Returns a pointer into the static state, or null for an unknown model, in which case
// PadConfig_ApplyToPort falls back to the generic block.
const PORT_CONFIG* PadConfig_FindKnownPad(const uint8_t* guid) {
    if (!g_pads.built) BuildBuiltins();
    for (int32_t i = 0; i < PAD_KNOWN_COUNT; ++i) {
        if (std::memcmp(g_knownGuids[i], guid, 16) == 0) return &g_pads.known[i];
    }
    return nullptr;
}

const PORT_CONFIG* PadConfig_GetGenericBlock() {
    if (!g_pads.built) BuildBuiltins();
    return &g_pads.generic;
}

const PORT_CONFIG* PadConfig_GetKnownBlock(int32_t i) {
    if (!g_pads.built) BuildBuiltins();
    return i >= 0 && i < PAD_KNOWN_COUNT ? &g_pads.known[i] : nullptr;
}

const uint8_t* PadConfig_GetKnownGuid(int32_t i) {
    if (!g_pads.built) BuildBuiltins();
    return i >= 0 && i < PAD_KNOWN_COUNT ? g_knownGuids[i] : nullptr;
}

const int32_t* PadConfig_GetLayout(int32_t layout) {
    if (!g_pads.built) BuildBuiltins();
    return layout >= 0 && layout < PAD_LAYOUT_COUNT ? g_pads.layouts[layout] : nullptr;
}

const PAD_BINDING* PadConfig_GetDefaultBindings() { return kDefaultBindings; }
