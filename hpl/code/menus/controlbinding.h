// The control binding screen: each game action bound to a button, an axis direction or a key,
// separately for every attached device (up to four pads and the keyboard-and-mouse port). Devices
// are known by their identifier, so a pad keeps its bindings on any port. The screen edits working
// copies, captures the next input for the selected row, and on leaving offers to store the changed
// records among the pad configurations, from which the ports get their mappings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/shell/padconfig.h"
#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    BINDING_ROWS = PAD_BINDING_COUNT,  // 22
    BINDING_PAGES = 5,
    BINDING_ACTIONS_PER_PAGE = 30,
    BINDING_PORTS = 5,
    BINDING_STORE_CAPACITY = PAD_SAVED_CAPACITY,  // 4
    BINDING_BUTTON_NAMES = 79,  // codes 0 to 78
    BINDING_AXIS_NAMES = 55,    // codes 0 to 54
    BINDING_KEY_NAMES = 145,    // codes 0 to 144
    BINDING_KEY_LAYOUTS = 3,
    BINDING_BLINK_PERIOD = 60,
    BINDING_KEY_CLEAR_A = 115,  // backspace and delete clear the selected row
    BINDING_KEY_CLEAR_B = 116,
    BINDING_KEY_CANCEL = 119,   // escape ends a capture without a change
};

// One device's bindings: the stored pad configuration's layout, its port word holding the
// device's product name while the screen works on it (0 when stored).
struct DEVICE_BINDINGS {
    uint8_t guid[16];
    const char16_t* deviceName;
    PAD_BINDING rows[BINDING_ROWS];
};
static_assert(sizeof(DEVICE_BINDINGS) == 636);
static_assert(sizeof(DEVICE_BINDINGS) == sizeof(PAD_CONFIG_SAVED));
static_assert(offsetof(DEVICE_BINDINGS, deviceName) == offsetof(PAD_CONFIG_SAVED, port));
static_assert(offsetof(DEVICE_BINDINGS, rows) == offsetof(PAD_CONFIG_SAVED, bindings));

// What the ports held when a capture started (updated as the scan goes): a newly pressed input is
// one whose state differs from it.
struct BINDING_SNAPSHOT {
    uint8_t buttons[BINDING_PORTS][PAD_INPUT_LAST - PAD_INPUT_FIRST + 1];
    uint8_t axes[BINDING_PORTS][PAD_AXIS_LAST - PAD_AXIS_FIRST + 1];
    uint8_t keys[KEY_COUNT];
    float mouseX, mouseY;
};

struct CONTROL_BINDING_STATE {
    DEVICE_BINDINGS records[BINDING_PORTS];
    int32_t ports[BINDING_PORTS];  // the port each record was built from
    int32_t count;
    int32_t current;
    int32_t presentPorts;  // ports with a device when the records were built
    int32_t capturing;
    int32_t captureRow;
    int32_t snapshotPending;  // a mapping change cleared the ports' report: snapshot on the next frame
    int32_t changed;
    int32_t saved;
    int32_t suspended;
    PORT_CONFIG suspendedMapping;  // the current device's menu mapping while it is suspended
    int32_t page;
    int32_t keyboardLayout;
    int32_t blink;
    BINDING_SNAPSHOT snapshot;
};

// Text ids (worded by the text tables). Static ids are odd: a table is its first id plus twice the
// index.
enum : uint32_t {
    CBTEXT_PAGE_TITLE_FIRST = 0x5C0B0001u,  // page 0..4
    CBTEXT_ACTION_FIRST = 0x5C0B1001u,      // page x 30 + action id
    CBTEXT_BUTTON_FIRST = 0x5C0B2001u,      // button code 0..78
    CBTEXT_AXIS_FIRST = 0x5C0B3001u,        // axis code 0..54
    CBTEXT_DIRECTION_POSITIVE = 0x5C0B4001u,
    CBTEXT_DIRECTION_NEGATIVE = 0x5C0B4003u,
    CBTEXT_AXIS_FORMAT = 0x5C0B4005u,       // {0} the axis, {1} the direction
    CBTEXT_DEVICE_KEYBOARD = 0x5C0B4007u,
    CBTEXT_DEVICE_FORMAT = 0x5C0B4009u,     // {0} the product name
    CBTEXT_PROMPT_KEYBOARD = 0x5C0B400Bu,
    CBTEXT_PROMPT_PAD = 0x5C0B400Du,
    CBTEXT_SAVE_QUESTION = 0x5C0B400Fu,
    CBTEXT_DEVICE_FIXED_FIRST = 0x5C0B5001u,  // record index 0..4
    CBTEXT_KEY_FIRST = 0x5C0B6001u,         // layout x 0x100 + key code 0..144
};
constexpr uint32_t ControlBindingText(uint32_t first, int32_t index) { return first + 2u * static_cast<uint32_t>(index); }

// The keyboard layouts whose key names the tables hold, by the system's layout id; the first is
// used when none matches.
extern const uint32_t CONTROL_BINDING_KEY_LAYOUT_IDS[BINDING_KEY_LAYOUTS];

extern const MENU_DEFINITION ControlBindingMenu;

CONTROL_BINDING_STATE* ControlBinding_GetState();
void ControlBinding_Reset();

// A row holds one kind of binding and one input is bound to at most one row: binding clears the
// same input from the other rows (an axis only where the direction matches too). The none codes
// change nothing; codes outside the device's ranges are refused (0).
int32_t ControlBinding_SetButton(DEVICE_BINDINGS* record, int32_t row, int32_t code);
int32_t ControlBinding_SetKey(DEVICE_BINDINGS* record, int32_t row, int32_t code);
int32_t ControlBinding_SetAxis(DEVICE_BINDINGS* record, int32_t row, int32_t code, int32_t positive);
void ControlBinding_ClearRow(DEVICE_BINDINGS* record, int32_t row);

// The records of the present devices, one per identifier in port order.
void ControlBinding_BuildRecords();
// The records into the pad configurations (at most 4 kept), then every pad port re-applied.
void ControlBinding_StoreRecords();
void ControlBinding_Suspend();
void ControlBinding_EndSuspension();
void ControlBinding_StartCapture(int32_t row);
void ControlBinding_SelectDevice(int32_t index);
int32_t ControlBinding_KeyboardLayoutIndex(uint32_t systemLayoutId);

void ControlBinding_OnOpen(MENU_CONTROLLER* controller);
void ControlBinding_OnFrame(MENU_CONTROLLER* controller);
// 1 when the back press was taken by the screen (a capture ended).
int32_t ControlBinding_OnBack(MENU_CONTROLLER* controller);

// Texts: a row's binding (the capture prompt blinking while it is captured), a code's name (empty
// outside the tables), a record's device name, an action's name on a page.
void ControlBinding_BindingText(TEXT_HANDLE* out, int32_t row);
void ControlBinding_ButtonName(TEXT_HANDLE* out, int32_t code);
void ControlBinding_KeyName(TEXT_HANDLE* out, int32_t code);
void ControlBinding_AxisText(TEXT_HANDLE* out, int32_t code, int32_t positive);
void ControlBinding_DeviceName(TEXT_HANDLE* out, int32_t index);
void ControlBinding_ActionName(TEXT_HANDLE* out, int32_t page, int32_t action);
