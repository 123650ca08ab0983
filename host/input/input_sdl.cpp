// SDL backend: pads through the game-controller layer, shaped as the pad state record a
// twin-stick pad reports (buttons A, B, X, Y, shoulders, back, start, stick clicks; both
// triggers on one Z axis; the D-pad as hat 0); keys and mouse from the events of the SDL
// window, caught by an event watch as the window's pump brings them in.
#include <SDL.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "host/input/input_local.h"

namespace {

// Turns SDL input into Input_* calls along two separate paths. Keys, mouse and focus are pushed:
// Watch translates an event and feeds it on at once, without this backend's lock. Pads are polled:
// Refresh drops detached ones, reads the rest and opens new ones under that lock, which also keeps
// Rumble from using a controller while it is being closed. Init has to come first, since it starts
// the controller subsystem and installs the watch; Shutdown removes the watch and closes the pads
// but leaves the subsystem running.
struct SdlPad {
  SDL_GameController* controller;
  SDL_JoystickID joystick;
  int32_t id;
};

struct SdlInput {
  // Guards the pad list and the controller handles in it. Refresh, Rumble and Shutdown take it;
  // OpenPad relies on Refresh already holding it.
  std::recursive_mutex lock;
  std::vector<SdlPad> pads;
  // Atomic because Watch writes it and ClientOrigin reads it, both without the lock; 0 means no
  // window has been seen yet.
  std::atomic<uint32_t> lastWindowId{0};  // the window of the last focus or motion event
};

SdlInput& State() {
  static SdlInput* s = new SdlInput;  // outlives static destructors that shut input down
  return *s;
}

// Maps a physical key position, not the character it types, to a host key code. A key with no
// counterpart gives 0, which Watch drops.
uint8_t ScanCode(SDL_Scancode c) {
  if (c >= SDL_SCANCODE_A && c <= SDL_SCANCODE_Z) {
    // Indexed by the distance from SDL_SCANCODE_A, so the entries must stay in alphabetical order;
    // the host's letter codes need not be consecutive.
    static const uint8_t letters[26] = {
        HOSTKEY_A, HOSTKEY_B, HOSTKEY_C, HOSTKEY_D, HOSTKEY_E, HOSTKEY_F, HOSTKEY_G, HOSTKEY_H, HOSTKEY_I,
        HOSTKEY_J, HOSTKEY_K, HOSTKEY_L, HOSTKEY_M, HOSTKEY_N, HOSTKEY_O, HOSTKEY_P, HOSTKEY_Q, HOSTKEY_R,
        HOSTKEY_S, HOSTKEY_T, HOSTKEY_U, HOSTKEY_V, HOSTKEY_W, HOSTKEY_X, HOSTKEY_Y, HOSTKEY_Z};
    return letters[c - SDL_SCANCODE_A];
  }
  // SDL orders this row 1 to 9 and then 0, so the 0 key has offset 9 and becomes HOSTKEY_1 + 9.
  // The host codes must run in the same order without gaps.
  if (c >= SDL_SCANCODE_1 && c <= SDL_SCANCODE_0) return static_cast<uint8_t>(HOSTKEY_1 + (c - SDL_SCANCODE_1));
  if (c >= SDL_SCANCODE_F1 && c <= SDL_SCANCODE_F10) return static_cast<uint8_t>(HOSTKEY_F1 + (c - SDL_SCANCODE_F1));
  switch (c) {
    case SDL_SCANCODE_RETURN: return HOSTKEY_RETURN;
    case SDL_SCANCODE_ESCAPE: return HOSTKEY_ESCAPE;
    case SDL_SCANCODE_BACKSPACE: return HOSTKEY_BACK;
    case SDL_SCANCODE_TAB: return HOSTKEY_TAB;
    case SDL_SCANCODE_SPACE: return HOSTKEY_SPACE;
    case SDL_SCANCODE_MINUS: return HOSTKEY_MINUS;
    case SDL_SCANCODE_EQUALS: return HOSTKEY_EQUALS;
    case SDL_SCANCODE_LEFTBRACKET: return HOSTKEY_LBRACKET;
    case SDL_SCANCODE_RIGHTBRACKET: return HOSTKEY_RBRACKET;
    case SDL_SCANCODE_BACKSLASH: return HOSTKEY_BACKSLASH;
    // Shares its code with the backslash key, so the receiver cannot tell the two keys apart.
    case SDL_SCANCODE_NONUSHASH: return HOSTKEY_BACKSLASH;
    case SDL_SCANCODE_SEMICOLON: return HOSTKEY_SEMICOLON;
    case SDL_SCANCODE_APOSTROPHE: return HOSTKEY_APOSTROPHE;
    case SDL_SCANCODE_GRAVE: return HOSTKEY_GRAVE;
    case SDL_SCANCODE_COMMA: return HOSTKEY_COMMA;
    case SDL_SCANCODE_PERIOD: return HOSTKEY_PERIOD;
    case SDL_SCANCODE_SLASH: return HOSTKEY_SLASH;
    case SDL_SCANCODE_CAPSLOCK: return HOSTKEY_CAPITAL;
    case SDL_SCANCODE_F11: return HOSTKEY_F11;
    case SDL_SCANCODE_F12: return HOSTKEY_F12;
    case SDL_SCANCODE_F13: return HOSTKEY_F13;
    case SDL_SCANCODE_F14: return HOSTKEY_F14;
    case SDL_SCANCODE_F15: return HOSTKEY_F15;
    case SDL_SCANCODE_PRINTSCREEN: return HOSTKEY_SYSRQ;
    case SDL_SCANCODE_SCROLLLOCK: return HOSTKEY_SCROLL;
    case SDL_SCANCODE_PAUSE: return HOSTKEY_PAUSE;
    case SDL_SCANCODE_INSERT: return HOSTKEY_INSERT;
    case SDL_SCANCODE_HOME: return HOSTKEY_HOME;
    case SDL_SCANCODE_PAGEUP: return HOSTKEY_PRIOR;
    case SDL_SCANCODE_DELETE: return HOSTKEY_DELETE;
    case SDL_SCANCODE_END: return HOSTKEY_END;
    case SDL_SCANCODE_PAGEDOWN: return HOSTKEY_NEXT;
    case SDL_SCANCODE_RIGHT: return HOSTKEY_RIGHT;
    case SDL_SCANCODE_LEFT: return HOSTKEY_LEFT;
    case SDL_SCANCODE_DOWN: return HOSTKEY_DOWN;
    case SDL_SCANCODE_UP: return HOSTKEY_UP;
    case SDL_SCANCODE_NUMLOCKCLEAR: return HOSTKEY_NUMLOCK;
    case SDL_SCANCODE_KP_DIVIDE: return HOSTKEY_DIVIDE;
    case SDL_SCANCODE_KP_MULTIPLY: return HOSTKEY_MULTIPLY;
    case SDL_SCANCODE_KP_MINUS: return HOSTKEY_SUBTRACT;
    case SDL_SCANCODE_KP_PLUS: return HOSTKEY_ADD;
    case SDL_SCANCODE_KP_ENTER: return HOSTKEY_NUMPADENTER;
    case SDL_SCANCODE_KP_1: return HOSTKEY_NUMPAD1;
    case SDL_SCANCODE_KP_2: return HOSTKEY_NUMPAD2;
    case SDL_SCANCODE_KP_3: return HOSTKEY_NUMPAD3;
    case SDL_SCANCODE_KP_4: return HOSTKEY_NUMPAD4;
    case SDL_SCANCODE_KP_5: return HOSTKEY_NUMPAD5;
    case SDL_SCANCODE_KP_6: return HOSTKEY_NUMPAD6;
    case SDL_SCANCODE_KP_7: return HOSTKEY_NUMPAD7;
    case SDL_SCANCODE_KP_8: return HOSTKEY_NUMPAD8;
    case SDL_SCANCODE_KP_9: return HOSTKEY_NUMPAD9;
    case SDL_SCANCODE_KP_0: return HOSTKEY_NUMPAD0;
    case SDL_SCANCODE_KP_PERIOD: return HOSTKEY_DECIMAL;
    case SDL_SCANCODE_KP_EQUALS: return HOSTKEY_NUMPADEQUALS;
    case SDL_SCANCODE_KP_COMMA: return HOSTKEY_NUMPADCOMMA;
    case SDL_SCANCODE_NONUSBACKSLASH: return HOSTKEY_OEM_102;
    case SDL_SCANCODE_APPLICATION: return HOSTKEY_APPS;
    case SDL_SCANCODE_POWER: return HOSTKEY_POWER;
    case SDL_SCANCODE_SLEEP: return HOSTKEY_SLEEP;
    case SDL_SCANCODE_MUTE: return HOSTKEY_MUTE;
    case SDL_SCANCODE_VOLUMEUP: return HOSTKEY_VOLUMEUP;
    case SDL_SCANCODE_VOLUMEDOWN: return HOSTKEY_VOLUMEDOWN;
    case SDL_SCANCODE_INTERNATIONAL1: return HOSTKEY_ABNT_C1;
    case SDL_SCANCODE_INTERNATIONAL2: return HOSTKEY_KANA;
    case SDL_SCANCODE_INTERNATIONAL3: return HOSTKEY_YEN;
    case SDL_SCANCODE_INTERNATIONAL4: return HOSTKEY_CONVERT;
    case SDL_SCANCODE_INTERNATIONAL5: return HOSTKEY_NOCONVERT;
    case SDL_SCANCODE_LCTRL: return HOSTKEY_LCONTROL;
    case SDL_SCANCODE_LSHIFT: return HOSTKEY_LSHIFT;
    case SDL_SCANCODE_LALT: return HOSTKEY_LMENU;
    case SDL_SCANCODE_LGUI: return HOSTKEY_LWIN;
    case SDL_SCANCODE_RCTRL: return HOSTKEY_RCONTROL;
    case SDL_SCANCODE_RSHIFT: return HOSTKEY_RSHIFT;
    case SDL_SCANCODE_RALT: return HOSTKEY_RMENU;
    case SDL_SCANCODE_RGUI: return HOSTKEY_RWIN;
    case SDL_SCANCODE_AUDIONEXT: return HOSTKEY_NEXTTRACK;
    case SDL_SCANCODE_AUDIOPREV: return HOSTKEY_PREVTRACK;
    case SDL_SCANCODE_AUDIOSTOP: return HOSTKEY_MEDIASTOP;
    case SDL_SCANCODE_AUDIOPLAY: return HOSTKEY_PLAYPAUSE;
    case SDL_SCANCODE_MEDIASELECT: return HOSTKEY_MEDIASELECT;
    case SDL_SCANCODE_MAIL: return HOSTKEY_MAIL;
    case SDL_SCANCODE_CALCULATOR: return HOSTKEY_CALCULATOR;
    case SDL_SCANCODE_COMPUTER: return HOSTKEY_MYCOMPUTER;
    case SDL_SCANCODE_AC_SEARCH: return HOSTKEY_WEBSEARCH;
    case SDL_SCANCODE_AC_HOME: return HOSTKEY_WEBHOME;
    case SDL_SCANCODE_AC_BACK: return HOSTKEY_WEBBACK;
    case SDL_SCANCODE_AC_FORWARD: return HOSTKEY_WEBFORWARD;
    case SDL_SCANCODE_AC_STOP: return HOSTKEY_WEBSTOP;
    case SDL_SCANCODE_AC_REFRESH: return HOSTKEY_WEBREFRESH;
    case SDL_SCANCODE_AC_BOOKMARKS: return HOSTKEY_WEBFAVORITES;
    default: return 0;
  }
}

// SDL numbers the middle button before the right one, while here right is 1 and middle is 2, so
// subtracting one would swap them.
uint32_t MouseButton(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
  }
  // A button beyond the five known ones is passed on by Watch as 8, not dropped.
  return 8;
}

// Runs in whichever thread pumps SDL's events (the window's thread). Takes no lock of this
// backend: the system's lock is taken before ours on the polling side.
int SDLCALL Watch(void*, SDL_Event* e) {
  SdlInput& s = State();
  switch (e->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key arrives as further SDL_KEYDOWN events marked as repeats; only the real press
      // and release are fed.
      if (e->key.repeat == 0) {
        uint8_t code = ScanCode(e->key.keysym.scancode);
        if (code != 0) Input_FeedKey(code, e->type == SDL_KEYDOWN);
      }
      break;
    case SDL_MOUSEMOTION:
      s.lastWindowId = e->motion.windowID;
      // Only relative motion is fed, with moveCursor false; the cursor's position is read
      // separately by Cursor.
      Input_FeedMouseMove(e->motion.xrel, e->motion.yrel, false);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      Input_FeedMouseButton(MouseButton(e->button.button), e->type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL:
      // A wheel.y of 2 becomes 240 counts, or -240 when SDL marks the direction as flipped.
      // Sideways scrolling is not fed.
      Input_FeedWheel(e->wheel.y * 120 * (e->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1));
      break;
    case SDL_WINDOWEVENT:
      if (e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        // Losing focus does not clear this id, so ClientOrigin can still find the window while it
        // is in the background.
        s.lastWindowId = e->window.windowID;
        Input_SetForeground(true);
      } else if (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        Input_SetForeground(false);
      }
      break;
  }
  // SDL ignores the result of an event watch, so this neither keeps nor removes the event.
  return 1;
}

// Shifts SDL's signed range to an unsigned one: -32768 becomes 0, rest at 0 becomes 32768 and
// 32767 becomes 65535.
int32_t Axis(SDL_GameController* c, SDL_GameControllerAxis a) {
  return static_cast<int32_t>(SDL_GameControllerGetAxis(c, a)) + 32768;
}

void ReadPad(SdlPad& p) {
  SDL_GameController* c = p.controller;
  // Fields not written below keep their values from the centered state.
  HostInputPadState st = HostInputNull_CenteredPadState();
  st.x = Axis(c, SDL_CONTROLLER_AXIS_LEFTX);
  st.y = Axis(c, SDL_CONTROLLER_AXIS_LEFTY);
  st.rx = Axis(c, SDL_CONTROLLER_AXIS_RIGHTX);
  st.ry = Axis(c, SDL_CONTROLLER_AXIS_RIGHTY);
  // Left trigger pushes the shared axis up, right trigger down.
  int32_t lt = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
  int32_t rt = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  // Triggers run from 0 to 32767. Both released gives 32767, left alone fully pressed 65534, right
  // alone 0; both fully pressed cancel out to 32767 again.
  int32_t z = 32767 + lt - rt;
  st.z = z < 0 ? 0 : (z > 65535 ? 65535 : z);
  // The position in this array is the button number the host sees, so reordering it renumbers the
  // buttons. Its length matches the 10 that OpenPad reports to Input_PlugPad.
  static const SDL_GameControllerButton order[10] = {
      SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X,
      SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
      SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_LEFTSTICK,
      SDL_CONTROLLER_BUTTON_RIGHTSTICK};
  for (int i = 0; i < 10; ++i) st.buttons[i] = SDL_GameControllerGetButton(c, order[i]) ? 0x80 : 0;
  int up = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP);
  int down = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  int left = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  int right = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  // Opposite directions pressed together cancel out to 0.
  int dy = down - up, dx = right - left;  // screen sense: y down
  // Hundredths of a degree clockwise from up, with rows for up, level, down and columns for left,
  // level, right. Up with right gives dy -1 and dx 1, so sectors[0][2], which is 4500. The middle
  // entry marks a released hat.
  static const uint32_t sectors[3][3] = {{31500, 0, 4500}, {27000, 0xFFFFFFFFu, 9000}, {22500, 18000, 13500}};
  st.pov[0] = sectors[dy + 1][dx + 1];
  Input_SetPadState(p.id, &st);
}

// Opens the controller at a device index unless it is open already. The index holds only while the
// device list stands still, so the caller must hold SDL's joystick lock.
void OpenPad(int index) {
  SdlInput& s = State();
  SDL_JoystickID joystick = SDL_JoystickGetDeviceInstanceID(index);
  // Refresh offers every connected controller on each pass. The instance id, unlike the index,
  // stays with a device while it is connected, so it tells which ones are already open.
  for (const SdlPad& p : s.pads) {
    if (p.joystick == joystick) return;
  }
  SDL_GameController* c = SDL_GameControllerOpen(index);
  // Nothing has been recorded yet, so the next Refresh tries this device again.
  if (c == nullptr) return;
  HostInputPadInfo info = {};
  uint16_t vendor = SDL_GameControllerGetVendor(c), product = SDL_GameControllerGetProduct(c);
  info.product = HostInput_MakeProductGuid(vendor, product);
  // The instance identity: the device path (or serial) when SDL knows one, so the same pad in
  // the same socket comes back with the same identity.
  const char* key = SDL_GameControllerPath(c);
  if (key == nullptr) key = SDL_GameControllerGetSerial(c);
  // FNV-1a hash over the bytes of the key.
  uint32_t h = 2166136261u;
  for (const char* t = key != nullptr ? key : ""; *t != 0; ++t) h = (h ^ static_cast<uint8_t>(*t)) * 16777619u;
  // Without a path or serial the joystick id keeps such pads apart, but SDL gives a new id at each
  // connection, so this identity does not survive replugging.
  if (key == nullptr) h ^= static_cast<uint32_t>(joystick);
  uint8_t* b = info.instance.bytes;
  // Low byte first: a hash of 0x11223344 is stored as 44 33 22 11. Vendor and product follow in
  // the same order.
  for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(h >> (8 * i));
  b[4] = static_cast<uint8_t>(vendor);
  b[5] = static_cast<uint8_t>(vendor >> 8);
  b[6] = static_cast<uint8_t>(product);
  b[7] = static_cast<uint8_t>(product >> 8);
  // Seven bytes are the six letters and the closing zero, filling bytes 8 to 14.
  std::memcpy(b + 8, "SDLPAD", 7);
  const char* name = SDL_GameControllerName(c);
  // The name as UTF-16 (ASCII kept, other bytes as '?').
  for (uint32_t i = 0; name != nullptr && i < HOSTINPUT_NAME_LENGTH && name[i] != 0; ++i) {
    unsigned char ch = static_cast<unsigned char>(name[i]);
    // Works byte by byte, so a character that takes two bytes in UTF-8 becomes two question marks.
    info.name[i] = ch < 0x80 ? ch : u'?';
  }
  // Ten buttons, one hat and five axis bits, matching what ReadPad fills in: x, y, z, rx and ry.
  SdlPad p = {c, joystick, Input_PlugPad(&info, 10, 1, 0x1F)};
  s.pads.push_back(p);
  // Reports the current state at once, so the new pad does not wait for the next Refresh.
  ReadPad(s.pads.back());
}

void Refresh() {
  SdlInput& s = State();
  std::lock_guard<std::recursive_mutex> g(s.lock);
  // The window's thread may be pumping SDL events meanwhile; the lock keeps device indexes steady
  // from the count to the opening.
  SDL_LockJoysticks();
  SDL_GameControllerUpdate();
  // Detached pads go first, so a pad replugged between two passes is unplugged under its old id
  // before it is plugged again as a new one.
  for (size_t i = 0; i < s.pads.size();) {
    if (!SDL_GameControllerGetAttached(s.pads[i].controller)) {
      Input_UnplugPad(s.pads[i].id);
      SDL_GameControllerClose(s.pads[i].controller);
      // The next pad moves into slot i, so i does not advance here.
      s.pads.erase(s.pads.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ReadPad(s.pads[i]);
      ++i;
    }
  }
  int n = SDL_NumJoysticks();
  for (int i = 0; i < n; ++i) {
    if (SDL_IsGameController(i)) OpenPad(i);
  }
  SDL_UnlockJoysticks();
}

bool Init() {
  // Both hints are set before SDL starts: the first leaves the process's signal handling alone,
  // the second keeps pads reporting while no window has focus.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // The controller subsystem starts once and stays: the window thread pumps SDL's events, which
  // updates the joysticks under a lock that quitting the subsystem frees under it.
  static bool started = false;
  if (!started) {
    // A failure leaves started false, so a later Init tries again.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) return false;
    started = true;
  }
  SDL_AddEventWatch(Watch, nullptr);
  // A window may have gained focus before the watch was added, and no event would tell of it now.
  Input_SetForeground(SDL_GetKeyboardFocus() != nullptr);
  return true;
}

void Shutdown() {
  SdlInput& s = State();
  // Removed before the pads go, so no further events are fed from here. Each Init adds the watch
  // once, and this takes it away again.
  SDL_DelEventWatch(Watch, nullptr);
  {
    std::lock_guard<std::recursive_mutex> g(s.lock);
    for (SdlPad& p : s.pads) {
      Input_UnplugPad(p.id);
      SDL_GameControllerClose(p.controller);
    }
    s.pads.clear();
  }
}

bool Cursor(int32_t* x, int32_t* y) {
  int gx = 0, gy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  *x = gx;
  *y = gy;
  return true;
}

// The window argument is not used. The origin comes from the window last seen by Watch, then the
// one with keyboard focus, then the one under the mouse; with none of them it returns false and
// leaves x and y untouched.
bool ClientOrigin(HostWindow*, int32_t* x, int32_t* y) {
  SdlInput& s = State();
  SDL_Window* w = s.lastWindowId != 0 ? SDL_GetWindowFromID(s.lastWindowId) : nullptr;
  if (w == nullptr) w = SDL_GetKeyboardFocus();
  if (w == nullptr) w = SDL_GetMouseFocus();
  if (w == nullptr) return false;
  int wx = 0, wy = 0;
  // SDL reports the position of the client area, not of the window's frame.
  SDL_GetWindowPosition(w, &wx, &wy);
  *x = wx;
  *y = wy;
  return true;
}

// An id that is not in the list, such as that of a pad just unplugged, does nothing.
void Rumble(int32_t padId, uint16_t motor0, uint16_t motor1) {
  SdlInput& s = State();
  std::lock_guard<std::recursive_mutex> g(s.lock);
  for (SdlPad& p : s.pads) {
    // Long enough to last until the next change; a change or a stop replaces it.
    if (p.id == padId) SDL_GameControllerRumble(p.controller, motor0, motor1, 0xFFFFFFFFu);
  }
}

// Filled by position, so the order must follow the fields of InputBackendOps.
const InputBackendOps kSdl = {Init, Shutdown, Refresh, Cursor, ClientOrigin, Rumble};

}  // namespace

const InputBackendOps* Input_SdlBackend() { return &kSdl; }
