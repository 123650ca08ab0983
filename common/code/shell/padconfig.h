// Pad configurations: the game's 22 bindings of its pad controls to the buttons, axes and keys
// of the device on each controller port; built-in blocks for four known pad models and a generic
// one; up to four user-edited pad configurations remembered by product GUID; the keyboard-and-
// mouse configuration with its mouse sensitivity; four keyboard layouts; and the listener that
// gives a port its configuration when a device arrives.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/controller.h"
#include "platform/keyboard.h"

enum : int32_t {
    PAD_CONTROL_COUNT = 24,
    PAD_BINDING_COUNT = 22,
    PAD_SAVED_CAPACITY = 4,
    PAD_KNOWN_COUNT = 4,
    PAD_AXIS_GROUPS = CONTROLLER_ANALOG_COUNT,  // game axes 0 to 16
    PAD_INPUT_FIRST = 31,   // device inputs 31 to 78
    PAD_INPUT_LAST = 78,
    PAD_INPUT_NONE = 30,
    PAD_AXIS_FIRST = 18,    // device axes 18 to 54
    PAD_AXIS_LAST = 54,
    PAD_AXIS_NONE = 17,
    PAD_KEY_NONE = KEY_COUNT,  // 144
    PAD_KEY_ALWAYS_SLOT = 119,  // always control index 15 in a saved keyboard layout
    PAD_CODE_COUNT = 25,
};

enum PAD_LAYOUT : int32_t {
    PAD_LAYOUT_MENUS = 0,
    PAD_LAYOUT_STARTUP = 1,
    PAD_LAYOUT_TEXT_ENTRY = 2,
    PAD_LAYOUT_REPLAY = 3,
    PAD_LAYOUT_COUNT = 4,
};

struct PAD_BINDING {
    int32_t control;     // 0 to 23
    int32_t axisGroup;   // game axis an analogue binding drives
    int32_t digital;     // 1 a button, 0 an analogue axis
    int32_t deviceInput;  // 31 to 78; 30 none
    int32_t deviceAxis;   // 18 to 54; 17 none
    int32_t keySlot;      // 0 to 143; 144 none
    int32_t positiveHalf;  // 1 the first slot of the axis's pair, 0 the second
};
static_assert(sizeof(PAD_BINDING) == 28);

struct PAD_CONFIG_SAVED {
    uint8_t guid[16];  // product GUID; all zero for the keyboard and mouse
    int32_t port;      // the configuration screen's; stored as 0
    PAD_BINDING bindings[PAD_BINDING_COUNT];
};
static_assert(sizeof(PAD_CONFIG_SAVED) == 636);

struct PAD_SETTINGS {
    float mouseSensitivity;  // only its integer part counts
    int32_t savedCount;
    PORT_CONFIG keyboardConfig;
    PAD_CONFIG_SAVED saved[PAD_SAVED_CAPACITY];
};
static_assert(sizeof(PAD_SETTINGS) == 6912);
static_assert(offsetof(PAD_SETTINGS, keyboardConfig) == 8);
static_assert(offsetof(PAD_SETTINGS, saved) == 4368);

// What PadConfig_FindBinding found.
enum : int32_t { PAD_FOUND_NONE = 0, PAD_FOUND_INPUT = 1, PAD_FOUND_AXIS = 2 };

void PadConfig_Init();
// Takes the listener out of the controller layer (before the layer stops).
void PadConfig_Shutdown();
PAD_SETTINGS* PadConfig_GetSettings();
void PadConfig_ApplyToPort(int32_t port, int32_t useSavedKeys);
void PadConfig_OnPortChange(int32_t removed, int32_t port);
void PadConfig_ApplyAllForGame();
void PadConfig_UseMenuKeys();
void PadConfig_UseTextEntryKeys();
void PadConfig_UseReplayKeys();
// The menus' keyboard bindings back in force after a text entry, a replay or a game changed them:
// the menu key layout and the keyboard configuration the settings keep, on the keyboard's port.
void Content_SaveSettings();
void PadConfig_ReadBindings(int32_t port, PAD_BINDING* out);

uint32_t PadConfig_GetSaveSize();
void PadConfig_Save(void* destination);
// 0 and nothing changed for a block with a count above 4 or a binding out of range.
int32_t PadConfig_Load(const void* source);
int32_t PadConfig_Count();
PAD_CONFIG_SAVED* PadConfig_GetSaved(int32_t i);
PAD_CONFIG_SAVED* PadConfig_FindSaved(const uint8_t* guid);
// Both refuse (0) a configuration with a binding out of range; Append also a full list.
int32_t PadConfig_AppendSaved(const PAD_CONFIG_SAVED* config);
int32_t PadConfig_StoreSaved(int32_t i, const PAD_CONFIG_SAVED* config);
void PadConfig_RemoveSaved(int32_t i);
int32_t PadConfig_IsValidBinding(const PAD_BINDING* binding);

int32_t PadConfig_KeyForCode(int32_t code);
const PORT_CONFIG* PadConfig_FindKnownPad(const uint8_t* guid);
const PORT_CONFIG* PadConfig_GetGenericBlock();
const PORT_CONFIG* PadConfig_GetKnownBlock(int32_t i);
const uint8_t* PadConfig_GetKnownGuid(int32_t i);
const int32_t* PadConfig_GetLayout(int32_t layout);  // 144 slots
const PAD_BINDING* PadConfig_GetDefaultBindings();
int32_t PadConfig_IsPositiveControl(int32_t control);
// The keyboard-and-mouse half range: (11 - truncated sensitivity) x 0.01.
float PadConfig_MouseRange();

int32_t PadConfig_FindBinding(int32_t control, PAD_BINDING* out, const PORT_CONFIG* block);
int32_t PadConfig_FindAnalogBinding(int32_t control, const PORT_CONFIG* block, int32_t axisGroup, PAD_BINDING* out);
// The binding list written into a pad block, and applied as keyboard bindings.
void PadConfig_WritePadBlock(const PAD_BINDING* bindings, PORT_CONFIG* block);
void PadConfig_BuildKeyboardBlock(const PAD_BINDING* bindings, PORT_CONFIG* block);
