// The input system: the machine's devices (pads, keyboard, mouse, cursor, foreground), the
// device objects the engine makes over them, and the rules of acquisition and buffering that
// both backends share.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include "host/input/input_local.h"
#include "host/window/window.h"

// Keeps one process-wide picture of the input hardware and serves reference-counted device objects
// from it, nearly all of it under one lock. Reports from a backend or the script come in through
// the Input_ functions: pad reports replace the state in a pad's slot, which Acquire and Poll copy
// into the device, while key and mouse reports pass through Queue into the buffers of acquired
// devices, where GetDeviceData drains them. A device is created, given its buffer size and
// cooperative level while unacquired, then acquired before it is read. When acquisition is taken
// away, the next read or poll reports the loss once and the caller has to acquire again.
struct HostInputDevice {
  int32_t kind = 0;
  uint32_t refs = 1;
  // Stays 0 for keyboards and mice. Pad ids start at 1, so loops that match on padId never touch
  // those devices.
  int32_t padId = 0;
  HostWindow* window = nullptr;
  // The default already has one flag of each pair, so a device can be acquired without a
  // SetCooperativeLevel call and whether or not the application is in front.
  uint32_t coop = HOSTINPUT_COOP_NONEXCLUSIVE | HOSTINPUT_COOP_BACKGROUND;
  bool acquired = false;
  bool lost = false;  // acquisition was taken away; the next call says so once
  uint32_t bufferSize = 0;
  std::deque<HostInputEvent> buffer;
  bool overflow = false;
  // A private copy taken by Acquire and Poll. Between polls GetPadState repeats the same values
  // even if the slot has moved on.
  HostInputPadState padState = {};
};

namespace {

// Exists only while the pad is plugged in. Devices refer to it by id and not by pointer, because
// plugging and unplugging move the slots inside the vector.
struct PadSlot {
  int32_t id;
  HostInputPadInfo info;
  uint32_t buttonCount, povCount, axisMask;
  HostInputPadState state;
  // While set, Acquire on this pad fails with ACCESSDENIED, whatever the cooperative level.
  bool taken;
  uint16_t rumble[2];
};

const uint32_t kHotkeys = HOSTINPUT_ACCESS_HOTKEYACTIVE | HOSTINPUT_ACCESS_CONFIRMHOTKEY;
const HostInputAccessibility kAccessDefault = {kHotkeys, kHotkeys, kHotkeys};

struct InputSystem {
  // Recursive because Refresh calls into the backend with the lock held, and the Input_ reports
  // that a backend can make from there lock again.
  std::recursive_mutex lock;
  int32_t backend = -1;
  // Counts nested Init calls. Only the first starts a backend and only the matching last Shutdown
  // stops it.
  int32_t starts = 0;
  const InputBackendOps* ops = nullptr;
  std::vector<PadSlot> pads;
  // Never rewound, not even by Reset, so a device left over from an unplugged pad cannot attach
  // itself to a later one. A pad plugged in again keeps its instance identity but gets a new id,
  // so it needs a new device.
  int32_t nextPadId = 1;
  // Borrowed pointers to the live devices. Release takes a device out of this list before freeing
  // it.
  std::vector<HostInputDevice*> devices;
  uint8_t keys[256] = {};
  bool keyboardPresent = true;
  bool mousePresent = true;
  uint32_t mouseButtonCount = 3;
  bool mouseWheel = true;
  int32_t cursorX = 0, cursorY = 0;
  int32_t originX = 0, originY = 0;
  bool foreground = true;
  // Both failure tables are indexed by device kind, 1 to 3; element 0 is not used.
  int32_t failCreate[4] = {};
  int32_t failData[4] = {};
  // Shared by keyboard and mouse, so events read from two devices can be merged into the order
  // they happened in.
  uint32_t sequence = 0;
  HostInputAccessibility access = kAccessDefault;
};

// Never destroyed: engine modules may shut their devices down from static destructors.
InputSystem& System() {
  static InputSystem* system = new InputSystem;
  return *system;
}

typedef std::lock_guard<std::recursive_mutex> Guard;

// The pointer leads into the pads vector. It holds only while the lock is held and no pad is
// plugged or unplugged, so callers run Refresh before the lookup and not after it.
PadSlot* FindPad(InputSystem& s, int32_t id) {
  for (PadSlot& p : s.pads) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

PadSlot* FindPadByInstance(InputSystem& s, const HostInputGuid* guid) {
  for (PadSlot& p : s.pads) {
    if (HostInput_GuidEqual(&p.info.instance, guid)) return &p;
  }
  return nullptr;
}

// Also the bounds check for failCreate and failData, which are indexed by kind.
bool ValidKind(int32_t kind) { return kind >= HOSTINPUT_DEVICE_PAD && kind <= HOSTINPUT_DEVICE_MOUSE; }

// Acquisition taken away from a device (window left the front, another owner took the pad).
void LoseDevice(HostInputDevice* d) {
  // Only an acquired device is marked lost. One that its owner had already released goes on
  // answering NOTACQUIRED.
  if (d->acquired) {
    d->acquired = false;
    d->lost = true;
  }
}

// Hands one event to each acquired, buffered device of the kind; the caller holds the lock. With a
// bufferSize of 2 and three key changes, the first two are stored and the third only sets
// overflow, so the next full read gives two events and BUFFEROVERFLOW.
void Queue(InputSystem& s, int32_t kind, uint32_t offset, uint32_t data) {
  // Taken even when no device stores the event, so a reader can see gaps in the numbers and must
  // rely on their order only.
  uint32_t seq = ++s.sequence;
  for (HostInputDevice* d : s.devices) {
    if (d->kind != kind || !d->acquired || d->bufferSize == 0) continue;
    if (d->buffer.size() >= d->bufferSize) {
      d->overflow = true;  // the newest are lost, as a full device buffer loses them
      continue;
    }
    d->buffer.push_back(HostInputEvent{offset, data, seq});
  }
}

// The failure a call on a device that is not acquired reports.
int32_t NotAcquired(HostInputDevice* d) {
  // Reading the mark clears it: after a loss the first call gets INPUTLOST and later ones
  // NOTACQUIRED until the device is acquired again.
  if (d->lost) {
    d->lost = false;
    return HOSTINPUT_ERR_INPUTLOST;
  }
  return HOSTINPUT_ERR_NOTACQUIRED;
}

void Refresh(InputSystem& s) {
  if (s.ops != nullptr && s.ops->refresh != nullptr) s.ops->refresh();
}

}  // namespace

// ---------------------------------------------------------------------------------------------

bool HostInput_GuidEqual(const HostInputGuid* a, const HostInputGuid* b) {
  return std::memcmp(a->bytes, b->bytes, 16) == 0;
}

HostInputGuid HostInput_MakeProductGuid(uint16_t vendor, uint16_t product) {
  HostInputGuid g = {};
  // Widened before the shift, because a 16-bit product promotes to signed int and one of 0x8000 or
  // more would run into the sign bit.
  uint32_t first = static_cast<uint32_t>(product) << 16 | vendor;
  // Written byte by byte so the layout does not depend on the host's byte order. Vendor 0x1234 and
  // product 0x5678 give 0x56781234, stored as 34 12 78 56.
  for (int i = 0; i < 4; ++i) g.bytes[i] = static_cast<uint8_t>(first >> (8 * i));
  // Fills bytes 10 to 15 exactly, without the string's terminator; bytes 4 to 9 keep their zeros.
  std::memcpy(g.bytes + 10, "PIDVID", 6);
  return g;
}

int32_t HostInput_Init(int32_t backend) {
  InputSystem& s = System();
  Guard g(s.lock);
  // A nested start ignores its argument and gets the backend already running.
  if (s.starts++ > 0) return s.backend;
  if (backend == HOSTINPUT_BACKEND_AUTO) {
    backend = HostWindow_ChooseBackend() == HOSTWINDOW_BACKEND_SDL ? HOSTINPUT_BACKEND_SDL
                                                                   : HOSTINPUT_BACKEND_NULL;
  }
  s.ops = nullptr;
  if (backend == HOSTINPUT_BACKEND_SDL) {
    const InputBackendOps* ops = Input_SdlBackend();
    // ops is set only once init has succeeded, so elsewhere a non-null ops means a started
    // backend, and null means the script's own values are used.
    if (ops != nullptr && ops->init()) {
      s.ops = ops;
    } else {
      backend = HOSTINPUT_BACKEND_NULL;
    }
  } else {
    // Any value other than AUTO and SDL ends up as the null backend.
    backend = HOSTINPUT_BACKEND_NULL;
  }
  s.backend = backend;
  return backend;
}

void HostInput_Shutdown() {
  InputSystem& s = System();
  Guard g(s.lock);
  // The first test keeps a surplus Shutdown from driving the count below zero, which would make
  // the next Init look nested or unstarted.
  if (s.starts <= 0 || --s.starts > 0) return;
  if (s.ops != nullptr) s.ops->shutdown();
  s.ops = nullptr;
  s.backend = -1;
}

int32_t HostInput_GetBackend() {
  InputSystem& s = System();
  Guard g(s.lock);
  return s.backend;
}

int32_t HostInput_EnumPads(HostInputEnumCallback callback, void* user) {
  InputSystem& s = System();
  std::vector<HostInputPadInfo> infos;
  {
    Guard g(s.lock);
    if (s.starts <= 0) return HOSTINPUT_ERR_NOTINITIALIZED;
    if (callback == nullptr) return HOSTINPUT_ERR_INVALIDPARAM;
    Refresh(s);
    // Copied out so that pads coming or going during the callbacks cannot invalidate the loop
    // below.
    for (const PadSlot& p : s.pads) infos.push_back(p.info);
  }
  // Called without the lock: the callback creates devices.
  for (const HostInputPadInfo& info : infos) {
    if (callback(&info, user) == 0) break;
  }
  return HOSTINPUT_OK;
}

int32_t HostInput_CreateDevice(int32_t kind, const HostInputGuid* guid, HostInputDevice** out) {
  InputSystem& s = System();
  Guard g(s.lock);
  if (out == nullptr || !ValidKind(kind)) return HOSTINPUT_ERR_INVALIDPARAM;
  *out = nullptr;
  if (s.starts <= 0) return HOSTINPUT_ERR_NOTINITIALIZED;
  if (s.failCreate[kind] != HOSTINPUT_OK) {
    int32_t r = s.failCreate[kind];
    // Cleared before returning, so the scripted failure hits one creation and the retry goes
    // through.
    s.failCreate[kind] = HOSTINPUT_OK;
    return r;
  }
  int32_t padId = 0;
  if (kind == HOSTINPUT_DEVICE_PAD) {
    if (guid == nullptr) return HOSTINPUT_ERR_INVALIDPARAM;
    // Brings the pad list up to date first, so a pad attached since the last call can be found.
    Refresh(s);
    PadSlot* p = FindPadByInstance(s, guid);
    if (p == nullptr) return HOSTINPUT_ERR_NOTFOUND;
    padId = p->id;
  } else if (kind == HOSTINPUT_DEVICE_KEYBOARD ? !s.keyboardPresent : !s.mousePresent) {
    // Pads were handled above, so the condition tests the keyboard for a keyboard device and the
    // mouse for the one kind left.
    return HOSTINPUT_ERR_NOTFOUND;
  }
  HostInputDevice* d = new HostInputDevice;
  d->kind = kind;
  d->padId = padId;
  d->padState = HostInputNull_CenteredPadState();
  // From here on Queue and the loops that take acquisition away can reach the device.
  s.devices.push_back(d);
  *out = d;
  return HOSTINPUT_OK;
}

uint32_t HostInput_AddRef(HostInputDevice* device) {
  InputSystem& s = System();
  Guard g(s.lock);
  return device != nullptr ? ++device->refs : 0;
}

uint32_t HostInput_Release(HostInputDevice* device) {
  InputSystem& s = System();
  Guard g(s.lock);
  if (device == nullptr) return 0;
  if (--device->refs > 0) return device->refs;
  // Must come before the delete; otherwise Queue and the acquisition loops would follow a freed
  // pointer.
  s.devices.erase(std::remove(s.devices.begin(), s.devices.end(), device), s.devices.end());
  delete device;
  return 0;
}

int32_t HostInput_GetDeviceKind(const HostInputDevice* device) {
  // Read without the lock: kind is set at creation and not changed afterwards.
  return device != nullptr ? device->kind : 0;
}

int32_t HostInput_SetBufferSize(HostInputDevice* device, uint32_t size) {
  InputSystem& s = System();
  Guard g(s.lock);
  // Pads have no event stream here; they are read as whole states only.
  if (device == nullptr || device->kind == HOSTINPUT_DEVICE_PAD) return HOSTINPUT_ERR_INVALIDPARAM;
  if (device->acquired) return HOSTINPUT_ERR_GENERIC;  // only while not acquired
  device->bufferSize = size;
  // A new size starts with an empty buffer, so events left unread from the last acquisition are
  // dropped.
  device->buffer.clear();
  device->overflow = false;
  return HOSTINPUT_OK;
}

int32_t HostInput_SetCooperativeLevel(HostInputDevice* device, HostWindow* window, uint32_t flags) {
  InputSystem& s = System();
  Guard g(s.lock);
  if (device == nullptr) return HOSTINPUT_ERR_INVALIDPARAM;
  bool exclusive = (flags & HOSTINPUT_COOP_EXCLUSIVE) != 0;
  bool foreground = (flags & HOSTINPUT_COOP_FOREGROUND) != 0;
  // Two equal answers mean both flags of a pair or neither. EXCLUSIVE with FOREGROUND (0x05)
  // passes; EXCLUSIVE alone (0x01) fails on the second pair, and EXCLUSIVE with NONEXCLUSIVE
  // (0x03) on the first.
  if (exclusive == ((flags & HOSTINPUT_COOP_NONEXCLUSIVE) != 0) ||
      foreground == ((flags & HOSTINPUT_COOP_BACKGROUND) != 0)) {
    return HOSTINPUT_ERR_INVALIDPARAM;  // exactly one of each pair
  }
  // Only foreground devices need a live window; a background device may pass null.
  if (foreground && (window == nullptr || !HostWindow_IsWindow(window))) return HOSTINPUT_ERR_INVALIDPARAM;
  if (device->acquired) return HOSTINPUT_ERR_GENERIC;
  device->window = window;
  device->coop = flags;
  return HOSTINPUT_OK;
}

int32_t HostInput_Acquire(HostInputDevice* device) {
  InputSystem& s = System();
  Guard g(s.lock);
  if (device == nullptr) return HOSTINPUT_ERR_INVALIDPARAM;
  if (device->acquired) return HOSTINPUT_FALSE;
  // Checked again on each attempt, so a device that lost acquisition when the application went
  // behind cannot get it back until the application is in front.
  if ((device->coop & HOSTINPUT_COOP_FOREGROUND) != 0 && !s.foreground) return HOSTINPUT_ERR_OTHERAPPHASPRIO;
  if (device->kind == HOSTINPUT_DEVICE_PAD) {
    Refresh(s);
    PadSlot* p = FindPad(s, device->padId);
    if (p == nullptr) return HOSTINPUT_ERR_UNPLUGGED;
    if (p->taken) return HOSTINPUT_ERR_ACCESSDENIED;
    // Exclusive access conflicts only with another acquired exclusive device on the same pad.
    // Nonexclusive devices can share the pad with each other and with one exclusive owner.
    if ((device->coop & HOSTINPUT_COOP_EXCLUSIVE) != 0) {
      for (HostInputDevice* other : s.devices) {
        if (other != device && other->padId == device->padId && other->acquired &&
            (other->coop & HOSTINPUT_COOP_EXCLUSIVE) != 0) {
          return HOSTINPUT_ERR_ACCESSDENIED;
        }
      }
    }
    // Gives GetPadState something current to return even before the first Poll.
    device->padState = p->state;
  } else if (device->kind == HOSTINPUT_DEVICE_KEYBOARD ? !s.keyboardPresent : !s.mousePresent) {
    return HOSTINPUT_ERR_INPUTLOST;
  }
  device->acquired = true;
  // Each acquisition starts fresh: an unreported loss, old events and an old overflow mark are all
  // forgotten.
  device->lost = false;
  device->buffer.clear();
  device->overflow = false;
  return HOSTINPUT_OK;
}

int32_t HostInput_Unacquire(HostInputDevice* device) {
  InputSystem& s = System();
  Guard g(s.lock);
  if (device == nullptr) return HOSTINPUT_ERR_INVALIDPARAM;
  // Cleared before the acquired test, so unacquiring a device that was lost returns FALSE and the
  // loss is no longer reported.
  device->lost = false;
  if (!device->acquired) return HOSTINPUT_FALSE;
  device->acquired = false;
  return HOSTINPUT_OK;
}

int32_t HostInput_Poll(HostInputDevice* device) {
  InputSystem& s = System();
  Guard g(s.lock);
  if (device == nullptr) return HOSTINPUT_ERR_INVALIDPARAM;
  if (device->kind == HOSTINPUT_DEVICE_PAD) {
    Refresh(s);
    PadSlot* p = FindPad(s, device->padId);
    // Tested before acquisition because unplugging also clears acquired; in the other order the
    // caller would see NOTACQUIRED and not learn that the pad is gone. GetPadState keeps the same
    // order.
    if (p == nullptr) return HOSTINPUT_ERR_UNPLUGGED;
    if (!device->acquired) return NotAcquired(device);
    device->padState = p->state;
    return HOSTINPUT_OK;
  }
  // Keyboards and mice have nothing to refresh, but polling them still reveals a lost acquisition.
  if (!device->acquired) return NotAcquired(device);
  return HOSTINPUT_OK;
}

int32_t HostInput_HasObject(HostInputDevice* device, uint32_t offset) {
  InputSystem& s = System();
  Guard g(s.lock);
  if (device == nullptr) return 0;
  switch (device->kind) {
    case HOSTINPUT_DEVICE_KEYBOARD: return offset < 256 ? 1 : 0;
    case HOSTINPUT_DEVICE_MOUSE:
      if (offset == HOSTINPUT_MOUSE_X || offset == HOSTINPUT_MOUSE_Y) return 1;
      if (offset == HOSTINPUT_MOUSE_Z) return s.mouseWheel ? 1 : 0;
      // With three buttons, offsets 12, 13 and 14 exist and 15 does not.
      return offset >= HOSTINPUT_MOUSE_BUTTON0 && offset < HOSTINPUT_MOUSE_BUTTON0 + s.mouseButtonCount ? 1 : 0;
    case HOSTINPUT_DEVICE_PAD: {
      PadSlot* p = FindPad(s, device->padId);
      if (p == nullptr) return 0;
      // The eight axis members fill bytes 0 to 31, so pov begins at 32 and buttons at 48.
      const uint32_t pov = offsetof(HostInputPadState, pov);
      const uint32_t buttons = offsetof(HostInputPadState, buttons);
      // Each axis is a 4-byte member, so offset / 4 is its bit in axisMask. With a mask of 0x03,
      // offset 4 (y) exists, offset 8 (z) does not, and offset 5 fails as it is not the start of a
      // member.
      if (offset < pov) return offset % 4 == 0 && (p->axisMask >> (offset / 4) & 1) != 0 ? 1 : 0;
      // Offset 36 is hat 1, which needs a povCount of at least 2.
      if (offset < buttons) return offset % 4 == 0 && (offset - pov) / 4 < p->povCount ? 1 : 0;
      // Buttons are single bytes, so there is no alignment test: offset 53 is button 5.
      if (offset < buttons + 128) return offset - buttons < p->buttonCount ? 1 : 0;
      return 0;  // velocity, acceleration and force: no pad reports them
    }
  }
  return 0;
}

int32_t HostInput_GetPadState(HostInputDevice* device, HostInputPadState* out) {
  InputSystem& s = System();
  Guard g(s.lock);
  if (device == nullptr || out == nullptr || device->kind != HOSTINPUT_DEVICE_PAD) return HOSTINPUT_ERR_INVALIDPARAM;
  if (FindPad(s, device->padId) == nullptr) return HOSTINPUT_ERR_UNPLUGGED;
  if (!device->acquired) return NotAcquired(device);
  *out = device->padState;
  return HOSTINPUT_OK;
}

int32_t HostInput_SetPadRumble(HostInputDevice* device, uint16_t motor0, uint16_t motor1) {
  if (device == nullptr || device->kind != HOSTINPUT_DEVICE_PAD) return HOSTINPUT_ERR_INVALIDPARAM;
  InputSystem& s = System();
  std::lock_guard<std::recursive_mutex> g(s.lock);
  PadSlot* p = FindPad(s, device->padId);
  if (p == nullptr) return HOSTINPUT_ERR_UNPLUGGED;
  // Kept in the slot even when a backend drives the motors, so GetPadRumble can report them. The
  // device need not be acquired.
  p->rumble[0] = motor0;
  p->rumble[1] = motor1;
  if (s.ops != nullptr && s.ops->rumble != nullptr) s.ops->rumble(p->id, motor0, motor1);
  return HOSTINPUT_OK;
}

void HostInputNull_GetPadRumble(int32_t id, uint16_t* motor0, uint16_t* motor1) {
  InputSystem& s = System();
  std::lock_guard<std::recursive_mutex> g(s.lock);
  PadSlot* p = FindPad(s, id);
  // Either output may be null when the caller wants only the other motor.
  if (motor0 != nullptr) *motor0 = p != nullptr ? p->rumble[0] : 0;
  if (motor1 != nullptr) *motor1 = p != nullptr ? p->rumble[1] : 0;
}

int32_t HostInput_GetKeyboardState(HostInputDevice* device, uint8_t keys[256]) {
  InputSystem& s = System();
  Guard g(s.lock);
  if (device == nullptr || keys == nullptr || device->kind != HOSTINPUT_DEVICE_KEYBOARD) return HOSTINPUT_ERR_INVALIDPARAM;
  if (!device->acquired) return NotAcquired(device);
  // Copies the live table, not a snapshot from the last Poll, so keyboard state is current without
  // polling.
  std::memcpy(keys, s.keys, 256);
  return HOSTINPUT_OK;
}

int32_t HostInput_GetDeviceData(HostInputDevice* device, HostInputEvent* out, uint32_t* count) {
  InputSystem& s = System();
  Guard g(s.lock);
  if (device == nullptr || count == nullptr || device->kind == HOSTINPUT_DEVICE_PAD) return HOSTINPUT_ERR_INVALIDPARAM;
  if (!device->acquired) {
    *count = 0;
    return NotAcquired(device);
  }
  if (s.failData[device->kind] != HOSTINPUT_OK) {
    *count = 0;
    // Unlike failCreate this is not cleared here, and the buffered events stay in place for a read
    // after the failure is lifted.
    return s.failData[device->kind];
  }
  uint32_t given = 0;
  if (out == nullptr) {
    // A null out discards everything, whatever *count held on entry, and reports 0 events given.
    device->buffer.clear();
  } else {
    // Oldest first. With *count at 4 and six events waiting, four are handed out and two stay for
    // the next call.
    while (given < *count && !device->buffer.empty()) {
      out[given++] = device->buffer.front();
      device->buffer.pop_front();
    }
  }
  *count = given;
  // Overflow is a success code: the events written to out are valid, and only newer ones were
  // dropped. It is reported even if this read did not empty the buffer.
  if (device->overflow) {
    device->overflow = false;
    return HOSTINPUT_BUFFEROVERFLOW;
  }
  return HOSTINPUT_OK;
}

bool HostInput_GetCursorPos(int32_t* x, int32_t* y) {
  InputSystem& s = System();
  Guard g(s.lock);
  if (x == nullptr || y == nullptr || s.starts <= 0) return false;
  // A backend that can report the cursor takes precedence over the scripted position.
  if (s.ops != nullptr && s.ops->cursor != nullptr) return s.ops->cursor(x, y);
  *x = s.cursorX;
  *y = s.cursorY;
  return true;
}

bool HostInput_ScreenToClient(HostWindow* window, int32_t* x, int32_t* y) {
  InputSystem& s = System();
  Guard g(s.lock);
  if (x == nullptr || y == nullptr || window == nullptr || !HostWindow_IsWindow(window)) return false;
  // The scripted origin is the starting value, used when the backend has no clientOrigin. With the
  // origin at (100, 50), desktop point (130, 60) becomes (30, 10).
  int32_t ox = s.originX, oy = s.originY;
  // Fails before x and y are changed, so the caller's desktop position survives.
  if (s.ops != nullptr && s.ops->clientOrigin != nullptr && !s.ops->clientOrigin(window, &ox, &oy)) return false;
  *x -= ox;
  *y -= oy;
  return true;
}

bool HostInput_GetClientSize(HostWindow* window, int32_t* width, int32_t* height) {
  if (width == nullptr || height == nullptr || window == nullptr || !HostWindow_IsWindow(window)) return false;
  uint32_t w = 0, h = 0;
  HostWindow_GetClientSize(window, &w, &h);
  *width = static_cast<int32_t>(w);
  *height = static_cast<int32_t>(h);
  return true;
}

bool HostInput_GetAccessibility(HostInputAccessibility* out) {
  InputSystem& s = System();
  Guard g(s.lock);
  if (out == nullptr) return false;
  *out = s.access;
  return true;
}

bool HostInput_SetAccessibility(const HostInputAccessibility* settings) {
  InputSystem& s = System();
  Guard g(s.lock);
  if (settings == nullptr) return false;
  s.access = *settings;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Reports from the backends and the script

int32_t Input_PlugPad(const HostInputPadInfo* info, uint32_t buttonCount, uint32_t povCount, uint32_t axisMask) {
  InputSystem& s = System();
  Guard g(s.lock);
  PadSlot p = {};
  p.id = s.nextPadId++;
  p.info = *info;
  // The limits match HostInputPadState: 128 button bytes, 4 hats and 8 axis members. HasObject
  // relies on them when it turns counts into offsets.
  p.buttonCount = std::min<uint32_t>(buttonCount, 128);
  p.povCount = std::min<uint32_t>(povCount, 4);
  p.axisMask = axisMask & 0xFF;
  p.state = HostInputNull_CenteredPadState();
  s.pads.push_back(p);
  return p.id;
}

void Input_UnplugPad(int32_t id) {
  InputSystem& s = System();
  Guard g(s.lock);
  s.pads.erase(std::remove_if(s.pads.begin(), s.pads.end(), [id](const PadSlot& p) { return p.id == id; }),
               s.pads.end());
  for (HostInputDevice* d : s.devices) {
    // lost is deliberately not involved: with the slot gone, Poll and GetPadState answer UNPLUGGED
    // before they look at acquisition.
    if (d->padId == id) d->acquired = false;
  }
}

void Input_SetPadState(int32_t id, const HostInputPadState* state) {
  InputSystem& s = System();
  Guard g(s.lock);
  PadSlot* p = FindPad(s, id);
  // Changes only the slot; a device sees the new state at its next Poll or Acquire. Reports for
  // unknown ids are ignored.
  if (p != nullptr && state != nullptr) p->state = *state;
}

void Input_FeedKey(uint8_t scanCode, bool down) {
  InputSystem& s = System();
  Guard g(s.lock);
  if (!s.keyboardPresent) return;
  uint8_t value = down ? 0x80 : 0;
  if (s.keys[scanCode] == value) return;  // auto-repeat of a held key is no change
  // The table is kept up to date even when no device is acquired, so a keyboard acquired later
  // sees keys that are already down.
  s.keys[scanCode] = value;
  Queue(s, HOSTINPUT_DEVICE_KEYBOARD, scanCode, value);
}

void Input_FeedMouseMove(int32_t dx, int32_t dy, bool moveCursor) {
  InputSystem& s = System();
  Guard g(s.lock);
  if (!s.mousePresent) return;
  if (moveCursor) {
    // This is the position GetCursorPos returns when the backend does not supply one; it is not
    // clamped to any screen area.
    s.cursorX += dx;
    s.cursorY += dy;
  }
  // Each axis that moved becomes an event of its own, with its own sequence number. A dx of -3 is
  // stored as 0xFFFFFFFD, which the reader casts back to int32_t.
  if (dx != 0) Queue(s, HOSTINPUT_DEVICE_MOUSE, HOSTINPUT_MOUSE_X, static_cast<uint32_t>(dx));
  if (dy != 0) Queue(s, HOSTINPUT_DEVICE_MOUSE, HOSTINPUT_MOUSE_Y, static_cast<uint32_t>(dy));
}

void Input_FeedMouseButton(uint32_t button, bool down) {
  InputSystem& s = System();
  Guard g(s.lock);
  // The fixed limit of 8 keeps the offset within the button range 12 to 19.
  if (!s.mousePresent || button >= s.mouseButtonCount || button >= 8) return;
  // No button state is kept, so a repeated report of the same state is queued again, unlike a
  // repeated key.
  Queue(s, HOSTINPUT_DEVICE_MOUSE, HOSTINPUT_MOUSE_BUTTON0 + button, down ? 0x80 : 0);
}

void Input_FeedWheel(int32_t counts) {
  InputSystem& s = System();
  Guard g(s.lock);
  if (!s.mousePresent || !s.mouseWheel || counts == 0) return;
  Queue(s, HOSTINPUT_DEVICE_MOUSE, HOSTINPUT_MOUSE_Z, static_cast<uint32_t>(counts));
}

void Input_SetForeground(bool foreground) {
  InputSystem& s = System();
  Guard g(s.lock);
  s.foreground = foreground;
  // Coming back to the front does not restore acquisition; each device has to be acquired again.
  if (foreground) return;
  for (HostInputDevice* d : s.devices) {
    // Background devices stay acquired and go on receiving events.
    if ((d->coop & HOSTINPUT_COOP_FOREGROUND) != 0) LoseDevice(d);
  }
  std::memset(s.keys, 0, sizeof s.keys);  // keys held while leaving are not seen released
}

// ---------------------------------------------------------------------------------------------
// The null machine's script

void HostInputNull_Reset() {
  InputSystem& s = System();
  Guard g(s.lock);
  s.pads.clear();
  // The device objects survive, since their callers still hold references, but are merely
  // unacquired and not marked lost. Keyboards and mice then answer NOTACQUIRED, and pad devices
  // UNPLUGGED because their slots are gone. The start count, the backend and the id and sequence
  // counters carry on.
  for (HostInputDevice* d : s.devices) {
    d->acquired = false;
    d->buffer.clear();
  }
  std::memset(s.keys, 0, sizeof s.keys);
  s.keyboardPresent = true;
  s.mousePresent = true;
  s.mouseButtonCount = 3;
  s.mouseWheel = true;
  s.cursorX = s.cursorY = 0;
  s.originX = s.originY = 0;
  s.foreground = true;
  s.access = kAccessDefault;
  std::fill(std::begin(s.failCreate), std::end(s.failCreate), HOSTINPUT_OK);
  std::fill(std::begin(s.failData), std::end(s.failData), HOSTINPUT_OK);
}

HostInputPadState HostInputNull_CenteredPadState() {
  HostInputPadState st = {};
  st.x = st.y = st.z = st.rx = st.ry = st.rz = 32767;
  // Zero would mean a hat pressed up, so a zero-filled state is not a neutral one. The sliders do
  // stay at 0.
  for (uint32_t& p : st.pov) p = 0xFFFFFFFFu;
  return st;
}

int32_t HostInputNull_PlugPad(const HostInputNullPad* pad) {
  // 0 is never a real pad id, so it marks the failure.
  if (pad == nullptr) return 0;
  HostInputPadInfo info = {};
  info.product = HostInput_MakeProductGuid(pad->vendor, pad->product);
  // The instance identity follows the pad itself, so a pad plugged in again is known again.
  uint8_t* b = info.instance.bytes;
  // Serial, vendor and product all go into the identity, so equal serials on different products
  // remain different pads. Serial 1 with vendor 0x1234 begins 01 00 00 00 34 12.
  for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(pad->serial >> (8 * i));
  b[4] = static_cast<uint8_t>(pad->vendor);
  b[5] = static_cast<uint8_t>(pad->vendor >> 8);
  b[6] = static_cast<uint8_t>(pad->product);
  b[7] = static_cast<uint8_t>(pad->product >> 8);
  // Seven letters and the terminator fill bytes 8 to 15 exactly.
  std::memcpy(b + 8, "NULLPAD", 8);
  const char16_t* name = pad->name != nullptr ? pad->name : u"Game Pad";
  // Longer names are cut at 260 characters. info was zeroed and the array has one element more, so
  // the name is always terminated.
  for (uint32_t i = 0; i < HOSTINPUT_NAME_LENGTH && name[i] != 0; ++i) info.name[i] = name[i];
  return Input_PlugPad(&info, pad->buttonCount, pad->povCount, pad->axisMask);
}

void HostInputNull_UnplugPad(int32_t id) { Input_UnplugPad(id); }
void HostInputNull_SetPadState(int32_t id, const HostInputPadState* state) { Input_SetPadState(id, state); }

void HostInputNull_SetPadTaken(int32_t id, bool taken) {
  InputSystem& s = System();
  Guard g(s.lock);
  PadSlot* p = FindPad(s, id);
  if (p == nullptr) return;
  p->taken = taken;
  if (!taken) return;
  for (HostInputDevice* d : s.devices) {
    // The owner first reads INPUTLOST; acquiring again then fails with ACCESSDENIED until the pad
    // is given back.
    if (d->padId == id) LoseDevice(d);
  }
}

void HostInputNull_SetKeyboardPresent(bool present) {
  InputSystem& s = System();
  Guard g(s.lock);
  s.keyboardPresent = present;
  if (present) return;
  // Without this, a keyboard that comes back would show the old keys as still down, and FeedKey
  // would ignore a fresh press of them as a repeat.
  std::memset(s.keys, 0, sizeof s.keys);
  for (HostInputDevice* d : s.devices) {
    if (d->kind == HOSTINPUT_DEVICE_KEYBOARD) LoseDevice(d);
  }
}

void HostInputNull_Key(uint8_t scanCode, bool down) { Input_FeedKey(scanCode, down); }

void HostInputNull_SetMousePresent(bool present, uint32_t buttonCount, bool wheel) {
  InputSystem& s = System();
  Guard g(s.lock);
  s.mousePresent = present;
  // Matches the eight button offsets that a mouse has. HasObject and FeedMouseButton follow the
  // new count at once, also for devices that already exist.
  s.mouseButtonCount = std::min<uint32_t>(buttonCount, 8);
  s.mouseWheel = wheel;
  if (present) return;
  for (HostInputDevice* d : s.devices) {
    if (d->kind == HOSTINPUT_DEVICE_MOUSE) LoseDevice(d);
  }
}

void HostInputNull_MoveMouse(int32_t dx, int32_t dy) { Input_FeedMouseMove(dx, dy, true); }

void HostInputNull_SetCursor(int32_t x, int32_t y) {
  InputSystem& s = System();
  Guard g(s.lock);
  // Sets the position without queuing events, so buffered readers see no movement.
  s.cursorX = x;
  s.cursorY = y;
}

void HostInputNull_MouseButton(uint32_t button, bool down) { Input_FeedMouseButton(button, down); }
void HostInputNull_Wheel(int32_t counts) { Input_FeedWheel(counts); }
void HostInputNull_SetForeground(bool foreground) { Input_SetForeground(foreground); }

void HostInputNull_SetClientOrigin(int32_t x, int32_t y) {
  InputSystem& s = System();
  Guard g(s.lock);
  s.originX = x;
  s.originY = y;
}

void HostInputNull_FailNextCreate(int32_t kind, int32_t result) {
  InputSystem& s = System();
  Guard g(s.lock);
  // Other kinds are ignored, as kind is the array index.
  if (ValidKind(kind)) s.failCreate[kind] = result;
}

void HostInputNull_FailDeviceData(int32_t kind, int32_t result) {
  InputSystem& s = System();
  Guard g(s.lock);
  if (ValidKind(kind)) s.failData[kind] = result;
}
