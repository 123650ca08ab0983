// Records shared by the window system and its backends.
#pragma once

#include <atomic>
#include <string>

#include "host/gfx/gfx.h"
#include "host/window/window.h"

struct HostWindow {
  std::string title;
  uint32_t icon = 0;
  uint32_t clientWidth = 0, clientHeight = 0;
  bool fullScreen = false;
  bool visible = false;
  bool active = false;
  bool cursorVisible = true;
  bool destroying = false;  // DESTROY is being sent; a second destroy does nothing
  HostWindowProc proc = nullptr;
  void* user = nullptr;
  uint32_t presentCount = 0;
  std::atomic<bool> forwardWanted{false};  // set from any thread, carried out by the pump
  uint32_t forwardCount = 0;
  uint32_t frameWidth = 0, frameHeight = 0;
  void* backend = nullptr;  // the backend's own record
};

// What a backend does; the system keeps windows, queue and attributes.
struct WindowBackendOps {
  bool (*init)();
  void (*shutdown)();
  bool (*create)(HostWindow* window);
  void (*destroy)(HostWindow* window);
  void (*pump)();                 // turns pending backend events into posted messages
  void (*apply)(HostWindow* window);  // attributes changed
  void (*present)(HostWindow* window, const HostGfxFrame* frame);
  bool (*desktopSize)(uint32_t* width, uint32_t* height);
  bool hasScreenSaver;               // a display whose screen saver this process can hold off
  void (*holdScreenSaver)(bool hold);  // hold it off, or let it start again
  void (*bringForward)(HostWindow* window);  // restore it and put it in front of the others
  bool presentsAway;  // present may run on a thread other than the drawing one (a real display)
};

const WindowBackendOps* Window_SdlBackend();
const WindowBackendOps* Window_NullBackend();
// For backends: posts a message from the pump (same rules as HostWindow_PostMessage).
bool Window_Post(HostWindow* window, uint32_t message, uint32_t wParam, int32_t lParam);
// For backends: the user resized the window; keeps the size, tells the device sink, posts SIZE.
void Window_Resized(HostWindow* window, uint32_t width, uint32_t height);
// Finds a live window by its backend record's test.
HostWindow* Window_Find(bool (*match)(const HostWindow* window, const void* key), const void* key);
