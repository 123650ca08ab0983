// Game pads, the system keyboard and the system mouse as devices that the engine creates,
// acquires, polls and reads: whole-state snapshots (pads, keyboard) and buffered event records
// (keyboard, mouse). Two backends: SDL (pads through its game-controller layer, keys and mouse
// of the SDL window) and null (no display; a test plugs pads, presses keys and moves the mouse
// through the HostInputNull_ calls). Results are the HOSTINPUT_ codes below.
#pragma once

#include <cstdint>

struct HostWindow;
struct HostInputDevice;  // opaque; reference-counted

enum : int32_t {
  HOSTINPUT_BACKEND_AUTO = -1,  // the window system's choice (HOOP_WINDOW, DISPLAY)
  HOSTINPUT_BACKEND_NULL = 0,
  HOSTINPUT_BACKEND_SDL = 1,
};

// Starts the input system; an SDL backend that cannot start falls back to null. Returns the
// backend in use. Nested starts are counted.
int32_t HostInput_Init(int32_t backend);
void HostInput_Shutdown();
int32_t HostInput_GetBackend();  // -1 when not started

// Results. Successes are >= 0.
enum : int32_t {
  HOSTINPUT_OK = 0,
  HOSTINPUT_FALSE = 1,            // nothing to do: already acquired, nothing to poll
  HOSTINPUT_BUFFEROVERFLOW = 2,   // events were lost since the last read; those kept are given
  HOSTINPUT_ERR_GENERIC = -1,
  HOSTINPUT_ERR_INVALIDPARAM = -2,
  HOSTINPUT_ERR_NOTACQUIRED = -3,    // the device must be acquired first
  HOSTINPUT_ERR_INPUTLOST = -4,      // acquisition was lost (the window left the foreground)
  HOSTINPUT_ERR_UNPLUGGED = -5,      // the pad is gone
  HOSTINPUT_ERR_ACCESSDENIED = -6,   // another application holds the device exclusively
  HOSTINPUT_ERR_OTHERAPPHASPRIO = -7,  // the window is not in the foreground
  HOSTINPUT_ERR_NOTFOUND = -8,       // no such device or object
  HOSTINPUT_ERR_NOTINITIALIZED = -9,
};

enum : int32_t {
  HOSTINPUT_DEVICE_PAD = 1,
  HOSTINPUT_DEVICE_KEYBOARD = 2,
  HOSTINPUT_DEVICE_MOUSE = 3,
};

// Cooperative levels.
enum : uint32_t {
  HOSTINPUT_COOP_EXCLUSIVE = 0x01,
  HOSTINPUT_COOP_NONEXCLUSIVE = 0x02,
  HOSTINPUT_COOP_FOREGROUND = 0x04,
  HOSTINPUT_COOP_BACKGROUND = 0x08,
  HOSTINPUT_COOP_NOWINKEY = 0x10,
};

struct HostInputGuid {
  uint8_t bytes[16];
};
static_assert(sizeof(HostInputGuid) == 16);

bool HostInput_GuidEqual(const HostInputGuid* a, const HostInputGuid* b);
// A pad's product identity: product id << 16 | vendor id in the first 32 bits (little-endian),
// six zero bytes, then the letters "PIDVID".
HostInputGuid HostInput_MakeProductGuid(uint16_t vendor, uint16_t product);

enum : uint32_t { HOSTINPUT_NAME_LENGTH = 260 };

struct HostInputPadInfo {
  HostInputGuid instance;  // stays the same when the same pad is plugged in again
  HostInputGuid product;
  char16_t name[HOSTINPUT_NAME_LENGTH + 1];
};

// Calls `callback` for each attached pad, in plug order, until it returns 0.
typedef int32_t (*HostInputEnumCallback)(const HostInputPadInfo* info, void* user);
int32_t HostInput_EnumPads(HostInputEnumCallback callback, void* user);

// A pad by its instance identity (`guid`), or the keyboard or mouse (guid ignored). The new
// device holds one reference.
int32_t HostInput_CreateDevice(int32_t kind, const HostInputGuid* guid, HostInputDevice** out);
uint32_t HostInput_AddRef(HostInputDevice* device);
uint32_t HostInput_Release(HostInputDevice* device);  // the count left; 0 frees the device
int32_t HostInput_GetDeviceKind(const HostInputDevice* device);

// Events kept for buffered reads (0 = none; the default). Only while not acquired.
int32_t HostInput_SetBufferSize(HostInputDevice* device, uint32_t size);
// The window that must be in front for a foreground device; exclusive pads refuse a second
// exclusive owner with ACCESSDENIED.
int32_t HostInput_SetCooperativeLevel(HostInputDevice* device, HostWindow* window, uint32_t flags);
int32_t HostInput_Acquire(HostInputDevice* device);  // OK, FALSE when already acquired
int32_t HostInput_Unacquire(HostInputDevice* device);  // OK, FALSE when it was not
// Refreshes a pad's state; OK for keyboards and mice that need no polling (FALSE in the
// system this imitates is not used here).
int32_t HostInput_Poll(HostInputDevice* device);

// Pad objects, by the offset of their member in HOSTINPUT_PAD_STATE.
struct HostInputPadState {
  int32_t x, y, z;          // 0..65535, centre 32767
  int32_t rx, ry, rz;
  int32_t slider[2];
  uint32_t pov[4];          // hundredths of a degree clockwise from up; 0xFFFFFFFF centred
  uint8_t buttons[128];     // bit 7 set while down
  int32_t vx, vy, vz, vrx, vry, vrz;
  int32_t vslider[2];
  int32_t ax, ay, az, arx, ary, arz;
  int32_t aslider[2];
  int32_t fx, fy, fz, frx, fry, frz;
  int32_t fslider[2];
};
static_assert(sizeof(HostInputPadState) == 272);

// Mouse objects (offsets of a mouse state record: x, y, z, then 8 button bytes).
enum : uint32_t {
  HOSTINPUT_MOUSE_X = 0,
  HOSTINPUT_MOUSE_Y = 4,
  HOSTINPUT_MOUSE_Z = 8,        // the wheel; 120 counts a notch
  HOSTINPUT_MOUSE_BUTTON0 = 12,  // buttons 0 to 7 at 12 to 19
};

// 1 when the device has the object at that offset (pad: offset in HostInputPadState; mouse:
// HOSTINPUT_MOUSE_*; keyboard: the scan code).
int32_t HostInput_HasObject(HostInputDevice* device, uint32_t offset);

// Whole state, acquired devices only: a pad's HostInputPadState (from the last poll) or the
// keyboard's 256 key bytes (bit 7 while down, indexed by scan code).
int32_t HostInput_GetPadState(HostInputDevice* device, HostInputPadState* out);
// The pad's two vibration motors (0-65535 each; motor 0 the low-frequency one) until changed
// again. The null machine keeps the strengths for HostInputNull_GetPadRumble.
int32_t HostInput_SetPadRumble(HostInputDevice* device, uint16_t motor0, uint16_t motor1);
int32_t HostInput_GetKeyboardState(HostInputDevice* device, uint8_t keys[256]);

// A buffered event: the object offset (keyboard: scan code; mouse: HOSTINPUT_MOUSE_*), its data
// (keys and buttons: 0x80 down, 0 up; mouse axes: the signed relative change) and the order.
struct HostInputEvent {
  uint32_t offset;
  uint32_t data;
  uint32_t sequence;
};
// Takes up to *count events (count 0 with a null buffer: discards every buffered event). Sets
// *count to the number given. OK, or BUFFEROVERFLOW once after the buffer overflowed.
int32_t HostInput_GetDeviceData(HostInputDevice* device, HostInputEvent* out, uint32_t* count);

// The cursor in desktop pixels, and a desktop position made relative to a window's client area.
bool HostInput_GetCursorPos(int32_t* x, int32_t* y);
bool HostInput_ScreenToClient(HostWindow* window, int32_t* x, int32_t* y);
bool HostInput_GetClientSize(HostWindow* window, int32_t* width, int32_t* height);

// The system's accessibility hotkeys (sticky, toggle and filter keys). There are none to change
// on this platform: the settings are kept as written, so the engine's save-and-restore runs.
enum : uint32_t {
  HOSTINPUT_ACCESS_ON = 0x01,
  HOSTINPUT_ACCESS_HOTKEYACTIVE = 0x04,
  HOSTINPUT_ACCESS_CONFIRMHOTKEY = 0x08,
};
struct HostInputAccessibility {
  uint32_t stickyFlags;
  uint32_t toggleFlags;
  uint32_t filterFlags;
};
bool HostInput_GetAccessibility(HostInputAccessibility* out);
bool HostInput_SetAccessibility(const HostInputAccessibility* settings);

// Keyboard scan codes (the PC set-1 numbering; extended keys have bit 7 set).
enum : uint8_t {
  HOSTKEY_ESCAPE = 0x01, HOSTKEY_1 = 0x02, HOSTKEY_2 = 0x03, HOSTKEY_3 = 0x04, HOSTKEY_4 = 0x05,
  HOSTKEY_5 = 0x06, HOSTKEY_6 = 0x07, HOSTKEY_7 = 0x08, HOSTKEY_8 = 0x09, HOSTKEY_9 = 0x0A,
  HOSTKEY_0 = 0x0B, HOSTKEY_MINUS = 0x0C, HOSTKEY_EQUALS = 0x0D, HOSTKEY_BACK = 0x0E,
  HOSTKEY_TAB = 0x0F, HOSTKEY_Q = 0x10, HOSTKEY_W = 0x11, HOSTKEY_E = 0x12, HOSTKEY_R = 0x13,
  HOSTKEY_T = 0x14, HOSTKEY_Y = 0x15, HOSTKEY_U = 0x16, HOSTKEY_I = 0x17, HOSTKEY_O = 0x18,
  HOSTKEY_P = 0x19, HOSTKEY_LBRACKET = 0x1A, HOSTKEY_RBRACKET = 0x1B, HOSTKEY_RETURN = 0x1C,
  HOSTKEY_LCONTROL = 0x1D, HOSTKEY_A = 0x1E, HOSTKEY_S = 0x1F, HOSTKEY_D = 0x20, HOSTKEY_F = 0x21,
  HOSTKEY_G = 0x22, HOSTKEY_H = 0x23, HOSTKEY_J = 0x24, HOSTKEY_K = 0x25, HOSTKEY_L = 0x26,
  HOSTKEY_SEMICOLON = 0x27, HOSTKEY_APOSTROPHE = 0x28, HOSTKEY_GRAVE = 0x29,
  HOSTKEY_LSHIFT = 0x2A, HOSTKEY_BACKSLASH = 0x2B, HOSTKEY_Z = 0x2C, HOSTKEY_X = 0x2D,
  HOSTKEY_C = 0x2E, HOSTKEY_V = 0x2F, HOSTKEY_B = 0x30, HOSTKEY_N = 0x31, HOSTKEY_M = 0x32,
  HOSTKEY_COMMA = 0x33, HOSTKEY_PERIOD = 0x34, HOSTKEY_SLASH = 0x35, HOSTKEY_RSHIFT = 0x36,
  HOSTKEY_MULTIPLY = 0x37, HOSTKEY_LMENU = 0x38, HOSTKEY_SPACE = 0x39, HOSTKEY_CAPITAL = 0x3A,
  HOSTKEY_F1 = 0x3B, HOSTKEY_F2 = 0x3C, HOSTKEY_F3 = 0x3D, HOSTKEY_F4 = 0x3E, HOSTKEY_F5 = 0x3F,
  HOSTKEY_F6 = 0x40, HOSTKEY_F7 = 0x41, HOSTKEY_F8 = 0x42, HOSTKEY_F9 = 0x43, HOSTKEY_F10 = 0x44,
  HOSTKEY_NUMLOCK = 0x45, HOSTKEY_SCROLL = 0x46, HOSTKEY_NUMPAD7 = 0x47, HOSTKEY_NUMPAD8 = 0x48,
  HOSTKEY_NUMPAD9 = 0x49, HOSTKEY_SUBTRACT = 0x4A, HOSTKEY_NUMPAD4 = 0x4B, HOSTKEY_NUMPAD5 = 0x4C,
  HOSTKEY_NUMPAD6 = 0x4D, HOSTKEY_ADD = 0x4E, HOSTKEY_NUMPAD1 = 0x4F, HOSTKEY_NUMPAD2 = 0x50,
  HOSTKEY_NUMPAD3 = 0x51, HOSTKEY_NUMPAD0 = 0x52, HOSTKEY_DECIMAL = 0x53, HOSTKEY_OEM_102 = 0x56,
  HOSTKEY_F11 = 0x57, HOSTKEY_F12 = 0x58, HOSTKEY_F13 = 0x64, HOSTKEY_F14 = 0x65,
  HOSTKEY_F15 = 0x66, HOSTKEY_KANA = 0x70, HOSTKEY_ABNT_C1 = 0x73, HOSTKEY_CONVERT = 0x79,
  HOSTKEY_NOCONVERT = 0x7B, HOSTKEY_YEN = 0x7D, HOSTKEY_ABNT_C2 = 0x7E,
  HOSTKEY_NUMPADEQUALS = 0x8D, HOSTKEY_PREVTRACK = 0x90, HOSTKEY_AT = 0x91, HOSTKEY_COLON = 0x92,
  HOSTKEY_UNDERLINE = 0x93, HOSTKEY_KANJI = 0x94, HOSTKEY_STOP = 0x95, HOSTKEY_AX = 0x96,
  HOSTKEY_UNLABELED = 0x97, HOSTKEY_NEXTTRACK = 0x99, HOSTKEY_NUMPADENTER = 0x9C,
  HOSTKEY_RCONTROL = 0x9D, HOSTKEY_MUTE = 0xA0, HOSTKEY_CALCULATOR = 0xA1,
  HOSTKEY_PLAYPAUSE = 0xA2, HOSTKEY_MEDIASTOP = 0xA4, HOSTKEY_VOLUMEDOWN = 0xAE,
  HOSTKEY_VOLUMEUP = 0xB0, HOSTKEY_WEBHOME = 0xB2, HOSTKEY_NUMPADCOMMA = 0xB3,
  HOSTKEY_DIVIDE = 0xB5, HOSTKEY_SYSRQ = 0xB7, HOSTKEY_RMENU = 0xB8, HOSTKEY_PAUSE = 0xC5,
  HOSTKEY_HOME = 0xC7, HOSTKEY_UP = 0xC8, HOSTKEY_PRIOR = 0xC9, HOSTKEY_LEFT = 0xCB,
  HOSTKEY_RIGHT = 0xCD, HOSTKEY_END = 0xCF, HOSTKEY_DOWN = 0xD0, HOSTKEY_NEXT = 0xD1,
  HOSTKEY_INSERT = 0xD2, HOSTKEY_DELETE = 0xD3, HOSTKEY_LWIN = 0xDB, HOSTKEY_RWIN = 0xDC,
  HOSTKEY_APPS = 0xDD, HOSTKEY_POWER = 0xDE, HOSTKEY_SLEEP = 0xDF, HOSTKEY_WAKE = 0xE3,
  HOSTKEY_WEBSEARCH = 0xE5, HOSTKEY_WEBFAVORITES = 0xE6, HOSTKEY_WEBREFRESH = 0xE7,
  HOSTKEY_WEBSTOP = 0xE8, HOSTKEY_WEBFORWARD = 0xE9, HOSTKEY_WEBBACK = 0xEA,
  HOSTKEY_MYCOMPUTER = 0xEB, HOSTKEY_MAIL = 0xEC, HOSTKEY_MEDIASELECT = 0xED,
};

// ---------------------------------------------------------------------------------------------
// The null backend's machine, driven by tests. Everything here also works while the SDL backend
// runs (the script then adds to what SDL reports), but tests use it with the null backend.

// Resets the machine: no pads, a keyboard and a 3-button mouse with a wheel, the cursor at
// (0, 0), the application in the foreground, client areas at the desktop origin.
void HostInputNull_Reset();

struct HostInputNullPad {
  uint16_t vendor;
  uint16_t product;
  uint32_t serial;        // tells apart pads of one product; the same serial is the same pad
  const char16_t* name;   // null: "Game Pad"
  uint32_t buttonCount;   // 0..128
  uint32_t povCount;      // 0..4
  uint32_t axisMask;      // bit k: the k-th int32 axis member of HostInputPadState is present,
                          // counting x, y, z, rx, ry, rz, slider 0, slider 1 as bits 0 to 7
};
// Plugs a pad in (its state centred); returns its id (> 0).
int32_t HostInputNull_PlugPad(const HostInputNullPad* pad);
void HostInputNull_UnplugPad(int32_t id);
void HostInputNull_SetPadState(int32_t id, const HostInputPadState* state);
HostInputPadState HostInputNull_CenteredPadState();
// Another application takes the pad (polls and acquires give ACCESSDENIED) or gives it back.
void HostInputNull_SetPadTaken(int32_t id, bool taken);
// The motor strengths last sent to the pad (0, 0 for an unknown pad).
void HostInputNull_GetPadRumble(int32_t id, uint16_t* motor0, uint16_t* motor1);

void HostInputNull_SetKeyboardPresent(bool present);
void HostInputNull_Key(uint8_t scanCode, bool down);

void HostInputNull_SetMousePresent(bool present, uint32_t buttonCount, bool wheel);
void HostInputNull_MoveMouse(int32_t dx, int32_t dy);  // relative counts; the cursor follows
void HostInputNull_SetCursor(int32_t x, int32_t y);    // the cursor only (no relative counts)
void HostInputNull_MouseButton(uint32_t button, bool down);
void HostInputNull_Wheel(int32_t counts);

// The application in front or behind: foreground devices lose their acquisition when it leaves.
void HostInputNull_SetForeground(bool foreground);
// Where client areas start on the desktop (their size is the window's client size).
void HostInputNull_SetClientOrigin(int32_t x, int32_t y);
// The next CreateDevice of that kind fails with `result` (OK clears it).
void HostInputNull_FailNextCreate(int32_t kind, int32_t result);
// Every GetDeviceData of that kind fails with `result` until cleared with OK.
void HostInputNull_FailDeviceData(int32_t kind, int32_t result);
