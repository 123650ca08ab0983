// The application window and its message queue. Two backends: SDL (a real window that shows
// every frame the graphics device presents to it) and null (no display: windows are records,
// and tests post the messages a user would cause). Windows are made, pumped and destroyed on
// one thread, the one that owns them; messages may be posted from any thread.
#pragma once

#include <cstdint>

struct HostWindow;

enum : int32_t {
  HOSTWINDOW_BACKEND_AUTO = -1,  // from the environment (HostWindow_ChooseBackend)
  HOSTWINDOW_BACKEND_NULL = 0,
  HOSTWINDOW_BACKEND_SDL = 1,
};

// The backend for a setting of HOOP_WINDOW ("null" or "sdl"; anything else or null: automatic)
// and whether a display is reachable. Without a display the null backend is always chosen.
int32_t HostWindow_SelectBackend(const char* forced, bool haveDisplay);
// Reads HOOP_WINDOW, DISPLAY and WAYLAND_DISPLAY.
int32_t HostWindow_ChooseBackend();

// Starts the window system; an SDL backend that cannot start falls back to null. Returns the
// backend in use. A second init without shutdown keeps the first.
int32_t HostWindow_Init(int32_t backend);
void HostWindow_Shutdown();  // destroys the windows left
int32_t HostWindow_GetBackend();  // -1 when not started

// Message kinds (the numbering of the engine's window procedure).
enum : uint32_t {
  HOSTWINDOW_MSG_NULL = 0x0000,
  HOSTWINDOW_MSG_DESTROY = 0x0002,
  HOSTWINDOW_MSG_SIZE = 0x0005,      // lParam: width | height << 16
  HOSTWINDOW_MSG_ACTIVATE = 0x0006,  // wParam: 1 active, 0 inactive
  HOSTWINDOW_MSG_SETFOCUS = 0x0007,
  HOSTWINDOW_MSG_KILLFOCUS = 0x0008,
  HOSTWINDOW_MSG_CLOSE = 0x0010,
  HOSTWINDOW_MSG_QUIT = 0x0012,  // wParam: exit code; no window
  HOSTWINDOW_MSG_SHOWWINDOW = 0x0018,
  HOSTWINDOW_MSG_KEYDOWN = 0x0100,  // wParam: key (USB HID usage code), lParam: 1 when repeated
  HOSTWINDOW_MSG_KEYUP = 0x0101,
  HOSTWINDOW_MSG_CHAR = 0x0102,       // wParam: the character's code point
  HOSTWINDOW_MSG_MOUSEMOVE = 0x0200,  // lParam: x | y << 16 (client pixels)
  HOSTWINDOW_MSG_LBUTTONDOWN = 0x0201,
  HOSTWINDOW_MSG_LBUTTONUP = 0x0202,
  HOSTWINDOW_MSG_RBUTTONDOWN = 0x0204,
  HOSTWINDOW_MSG_RBUTTONUP = 0x0205,
  HOSTWINDOW_MSG_MBUTTONDOWN = 0x0207,
  HOSTWINDOW_MSG_MBUTTONUP = 0x0208,
  HOSTWINDOW_MSG_MOUSEWHEEL = 0x020A,  // wParam: signed wheel steps
  HOSTWINDOW_MSG_USER = 0x0400,
};

struct HostWindowMessage {
  HostWindow* window;  // null for QUIT and thread messages
  uint32_t message;
  uint32_t wParam;
  int32_t lParam;
  uint32_t sequence;  // posting order
};

// A window procedure; unhandled messages go to HostWindow_DefaultProc.
typedef int32_t (*HostWindowProc)(void* user, HostWindow* window, uint32_t message, uint32_t wParam, int32_t lParam);

struct HostWindowDesc {
  const char* title;
  uint32_t clientWidth;
  uint32_t clientHeight;
  int32_t fullScreen;
  int32_t visible;
  HostWindowProc proc;  // null: HostWindow_DefaultProc
  void* user;
};

// Null when the system is not started or the backend cannot make the window.
HostWindow* HostWindow_Create(const HostWindowDesc* desc);
// Calls the procedure with DESTROY, drops the window's queued messages and frees it.
void HostWindow_Destroy(HostWindow* window);
bool HostWindow_IsWindow(const HostWindow* window);

// Any thread. False when the queue (1,024 messages) is full or the window is unknown; a full
// queue refuses new messages and keeps those it has.
bool HostWindow_PostMessage(HostWindow* window, uint32_t message, uint32_t wParam, int32_t lParam);
// Any thread: the next peek that finds the queue empty returns QUIT with this exit code.
void HostWindow_PostQuitMessage(int32_t exitCode);
// Pumps the backend, then gives the oldest message (QUIT only once nothing else is queued).
bool HostWindow_PeekMessage(HostWindowMessage* out, bool remove);
// Calls the message's window procedure; QUIT and thread messages return 0.
int32_t HostWindow_DispatchMessage(const HostWindowMessage* message);
int32_t HostWindow_SendMessage(HostWindow* window, uint32_t message, uint32_t wParam, int32_t lParam);
// CLOSE destroys the window; everything else returns 0.
int32_t HostWindow_DefaultProc(HostWindow* window, uint32_t message, uint32_t wParam, int32_t lParam);

// Attributes.
void HostWindow_SetTitle(HostWindow* window, const char* title);
const char* HostWindow_GetTitle(const HostWindow* window);
// The icon is a handle the program chose; the window keeps it. No backend has images behind
// handles yet, so every window shows the system's default icon.
void HostWindow_SetIcon(HostWindow* window, uint32_t icon);
uint32_t HostWindow_GetIcon(const HostWindow* window);
void HostWindow_SetClientSize(HostWindow* window, uint32_t width, uint32_t height);
void HostWindow_GetClientSize(const HostWindow* window, uint32_t* width, uint32_t* height);
void HostWindow_SetFullScreen(HostWindow* window, bool fullScreen);
bool HostWindow_IsFullScreen(const HostWindow* window);
void HostWindow_Show(HostWindow* window, bool show);
bool HostWindow_IsVisible(const HostWindow* window);
void HostWindow_Activate(HostWindow* window);
// Asks the copy of the program that holds the instance lock of that name (Os_AcquireInstanceLock)
// to bring its window to the front. True when that copy was told; it carries the request out
// with HostWindow_RequestBringForward when it takes its signals (Os_TakeInstanceSignals).
bool HostWindow_BringOtherInstanceForward(const char* instanceName);
// Any thread: the window is shown, restored and put in front of the others at its own thread's
// next pump, and made active.
void HostWindow_RequestBringForward(HostWindow* window);
// Times the window was brought forward at such a request.
uint32_t HostWindow_GetBringForwardCount(const HostWindow* window);
void HostWindow_SetCursorVisible(HostWindow* window, bool visible);
bool HostWindow_IsCursorVisible(const HostWindow* window);
void HostWindow_GetDesktopSize(uint32_t* width, uint32_t* height);

// The screen saver. Keep-awake calls hold it off while they are not blocked; a block lets it
// start again. On the SDL backend this is an inhibition of this process only (nothing outside
// the process changes, and it ends with the process); the null backend has no screen saver.
// Each returns 1 when answered or done.
int32_t HostWindow_QueryScreenSaver(int32_t* enabled);
int32_t HostWindow_QueryKeepAwakeBlocked(int32_t* blocked);  // 0 until set
int32_t HostWindow_SetKeepAwakeBlocked(int32_t blocked);
void HostWindow_KeepAwake();
// Tests: give the null backend a screen saver (or none) and count from zero what reaches it.
void HostWindow_TestSetScreenSaver(int32_t enabled);
uint32_t HostWindow_TestGetKeepAwakeCount();
uint32_t HostWindow_TestGetBlockSetCount();

// Frames presented to the window by the graphics device (the window is the device window of
// the presentation parameters), and the size of the last one.
uint32_t HostWindow_GetPresentCount(const HostWindow* window);
void HostWindow_GetLastFrameSize(const HostWindow* window, uint32_t* width, uint32_t* height);
