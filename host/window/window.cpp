// The window system: backend choice, windows and their attributes, the message queue, and the
// null backend.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include "host/os/os.h"
#include "host/window/window_local.h"

// Keeps one process-wide record of the window system and routes window work through a table of
// backend functions picked at init, which must come before any window is created. Attribute
// setters change the window's record first, then have the backend apply it, and some also post a
// message. Messages enter the queue under the lock and leave through HostWindow_PeekMessage, which
// first carries out requests to come forward and pumps the backend; the caller then dispatches
// them to the window's procedure. Frames take another path: the graphics device calls the sink
// attached to the window. Table functions and window procedures run with the lock released,
// because they may call back into functions that take it.
enum : uint32_t { WINDOW_QUEUE_LIMIT = 1024 };

struct WindowSystem {
  // Not recursive: code that holds it must not call HostWindow_IsWindow, Post or anything else
  // that locks.
  std::mutex lock;  // queue, quit flag, window list
  int32_t backend = -1;
  // Doubles as the started flag: null before init and after shutdown.
  const WindowBackendOps* ops = nullptr;
  std::vector<HostWindow*> windows;
  std::deque<HostWindowMessage> queue;
  bool quitPending = false;
  int32_t quitCode = 0;
  uint32_t sequence = 0;
  // The screen saver: whether keep-awake calls count, what reached it, the null backend's test one.
  bool keepAwakeBlocked = false;
  uint32_t keepAwakeCount = 0;
  uint32_t blockSetCount = 0;
  bool testScreenSaver = false;
  // Lets a peek skip the lock and the window scan when nobody has asked.
  std::atomic<bool> forwardPending{false};  // some window wants to come forward
};

// Allocated at first use and never deleted, so no destructor runs at exit under threads that may
// still post.
static WindowSystem& System() {
  static WindowSystem* system = new WindowSystem;
  return *system;
}

// Only "null" changes the outcome: with a display, "sdl", any other text and a null pointer all
// give SDL.
int32_t HostWindow_SelectBackend(const char* forced, bool haveDisplay) {
  if (!haveDisplay) return HOSTWINDOW_BACKEND_NULL;
  if (forced && std::strcmp(forced, "null") == 0) return HOSTWINDOW_BACKEND_NULL;
  return HOSTWINDOW_BACKEND_SDL;
}

int32_t HostWindow_ChooseBackend() {
  return HostWindow_SelectBackend(std::getenv("HOOP_WINDOW"), Os_HasDisplay() != 0);
}

int32_t HostWindow_Init(int32_t backend) {
  WindowSystem& s = System();
  if (s.ops) return s.backend;
  if (backend == HOSTWINDOW_BACKEND_AUTO) backend = HostWindow_ChooseBackend();
  const WindowBackendOps* ops = backend == HOSTWINDOW_BACKEND_SDL ? Window_SdlBackend() : Window_NullBackend();
  // The null backend's init cannot fail, so its result needs no check.
  if (!ops->init()) {
    backend = HOSTWINDOW_BACKEND_NULL;
    ops = Window_NullBackend();
    ops->init();
  }
  std::lock_guard<std::mutex> guard(s.lock);
  s.ops = ops;
  s.backend = backend;
  // A restart begins with an empty queue and no pending quit, and numbering restarts, so the first
  // message gets sequence 1.
  s.queue.clear();
  s.quitPending = false;
  s.quitCode = 0;
  s.sequence = 0;
  return backend;
}

void HostWindow_Shutdown() {
  WindowSystem& s = System();
  if (!s.ops) return;
  // The list is read anew each round and the lock dropped before the destroy, which locks for
  // itself and runs a procedure that may destroy further windows.
  for (;;) {
    HostWindow* w;
    {
      std::lock_guard<std::mutex> guard(s.lock);
      if (s.windows.empty()) break;
      w = s.windows.back();
    }
    HostWindow_Destroy(w);
  }
  // Comes after the last window is gone, since each destroy still calls into the backend.
  s.ops->shutdown();
  std::lock_guard<std::mutex> guard(s.lock);
  s.ops = nullptr;
  s.backend = -1;
  s.queue.clear();
  s.quitPending = false;
}

int32_t HostWindow_GetBackend() { return System().backend; }

// ---------------------------------------------------------------------------------------------
// Windows

static void PresentToWindow(void* user, const HostGfxFrame* frame) {
  HostWindow* w = static_cast<HostWindow*>(user);
  // Counted here and not in the backend, so presents are also visible to tests on the null
  // backend.
  w->presentCount++;
  w->frameWidth = frame->width;
  w->frameHeight = frame->height;
  if (const WindowBackendOps* ops = System().ops) ops->present(w, frame);
}

// Runs at creation and again after each size change, so that the device learns the new client
// size. The window's address is the key for attaching and detaching.
static void AttachSink(HostWindow* w) {
  HostGfxWindowSink sink{};
  sink.present = PresentToWindow;
  sink.user = w;
  sink.clientWidth = w->clientWidth;
  sink.clientHeight = w->clientHeight;
  // A real display's copy costs the drawing thread a millisecond a frame: it runs beside the next.
  const WindowBackendOps* ops = System().ops;
  sink.flags = ops && ops->presentsAway ? HOSTGFX_SINK_AWAY : 0u;
  HostGfx_AttachWindowSink(w, &sink);
}

// Compares addresses without reading through the pointer, so a pointer to a window already freed
// may be passed.
bool HostWindow_IsWindow(const HostWindow* window) {
  WindowSystem& s = System();
  std::lock_guard<std::mutex> guard(s.lock);
  return window && std::find(s.windows.begin(), s.windows.end(), window) != s.windows.end();
}

HostWindow* HostWindow_Create(const HostWindowDesc* desc) {
  WindowSystem& s = System();
  if (!s.ops || !desc) return nullptr;
  HostWindow* w = new HostWindow;
  w->title = desc->title ? desc->title : "";
  // Each dimension falls back on its own: 0 by 600 gives 640 by 600.
  w->clientWidth = desc->clientWidth ? desc->clientWidth : 640;
  w->clientHeight = desc->clientHeight ? desc->clientHeight : 480;
  w->fullScreen = desc->fullScreen != 0;
  w->visible = desc->visible != 0;
  w->proc = desc->proc;
  w->user = desc->user;
  if (!s.ops->create(w)) {
    delete w;
    return nullptr;
  }
  {
    std::lock_guard<std::mutex> guard(s.lock);
    // Listed only once the backend has made it, so a failed creation is never found by Window_Find
    // or accepted by Post.
    s.windows.push_back(w);
  }
  AttachSink(w);
  return w;
}

void HostWindow_Destroy(HostWindow* window) {
  WindowSystem& s = System();
  if (!HostWindow_IsWindow(window) || window->destroying) return;
  // Set before the procedure runs, because a procedure that answers DESTROY with another destroy
  // would otherwise recurse and free the window twice.
  window->destroying = true;
  // Sent while the window is still listed; HostWindow_SendMessage ignores unlisted windows.
  HostWindow_SendMessage(window, HOSTWINDOW_MSG_DESTROY, 0, 0);
  // The sink holds a raw pointer to the window, so it goes before the record is freed.
  HostGfx_DetachWindowSink(window);
  {
    // Unlisting and purging share one lock: no post can slip in between and leave a queued message
    // pointing at a freed window.
    std::lock_guard<std::mutex> guard(s.lock);
    s.windows.erase(std::find(s.windows.begin(), s.windows.end(), window));
    s.queue.erase(std::remove_if(s.queue.begin(), s.queue.end(),
                                 [&](const HostWindowMessage& m) { return m.window == window; }),
                  s.queue.end());
  }
  s.ops->destroy(window);
  delete window;
}

// ---------------------------------------------------------------------------------------------
// Messages

static bool Post(WindowSystem& s, HostWindow* window, uint32_t message, uint32_t wParam, int32_t lParam) {
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.ops) return false;
  if (window && std::find(s.windows.begin(), s.windows.end(), window) == s.windows.end()) return false;
  if (s.queue.size() >= WINDOW_QUEUE_LIMIT) return false;
  s.queue.push_back(HostWindowMessage{window, message, wParam, lParam, ++s.sequence});
  return true;
}

bool Window_Post(HostWindow* window, uint32_t message, uint32_t wParam, int32_t lParam) {
  return Post(System(), window, message, wParam, lParam);
}

// The match function runs under the lock and must not call anything that takes it.
HostWindow* Window_Find(bool (*match)(const HostWindow* window, const void* key), const void* key) {
  WindowSystem& s = System();
  std::lock_guard<std::mutex> guard(s.lock);
  for (HostWindow* w : s.windows)
    if (match(w, key)) return w;
  return nullptr;
}

bool HostWindow_PostMessage(HostWindow* window, uint32_t message, uint32_t wParam, int32_t lParam) {
  // Quit is a flag and not a queue entry, so it is accepted even when the queue is full; window
  // and lParam are ignored.
  if (message == HOSTWINDOW_MSG_QUIT) {
    HostWindow_PostQuitMessage((int32_t)wParam);
    return true;
  }
  return Post(System(), window, message, wParam, lParam);
}

void HostWindow_PostQuitMessage(int32_t exitCode) {
  WindowSystem& s = System();
  std::lock_guard<std::mutex> guard(s.lock);
  // A second call before QUIT is taken replaces the exit code; only one QUIT comes out.
  s.quitPending = true;
  s.quitCode = exitCode;
}

// On the windows' thread: carries out the requests to come forward.
static void BringForwardRequested(WindowSystem& s) {
  // Cleared before the scan: a request that arrives meanwhile sets it again, which costs at most
  // one empty scan and loses nothing.
  if (!s.forwardPending.exchange(false)) return;
  std::vector<HostWindow*> wanted;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    for (HostWindow* w : s.windows)
      if (w->forwardWanted.exchange(false)) wanted.push_back(w);
  }
  // Done outside the lock because showing and activating post messages. A window already visible
  // and active gets no message but is still brought forward.
  for (HostWindow* w : wanted) {
    HostWindow_Show(w, true);
    w->forwardCount++;
    s.ops->bringForward(w);
    HostWindow_Activate(w);
  }
}

bool HostWindow_PeekMessage(HostWindowMessage* out, bool remove) {
  WindowSystem& s = System();
  if (!s.ops || !out) return false;
  BringForwardRequested(s);
  // Pumping before looking at the queue lets this same peek return what the backend just posted.
  s.ops->pump();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.queue.empty()) {
    *out = s.queue.front();
    if (remove) s.queue.pop_front();
    return true;
  }
  // Without remove the flag stays set, so each further peek on an empty queue returns QUIT again
  // under a new sequence number.
  if (s.quitPending) {
    *out = HostWindowMessage{nullptr, HOSTWINDOW_MSG_QUIT, (uint32_t)s.quitCode, 0, ++s.sequence};
    if (remove) s.quitPending = false;
    return true;
  }
  return false;
}

// Runs the procedure directly on the calling thread, past the queue. The window may be gone on
// return, and 0 can also mean that it was unknown.
int32_t HostWindow_SendMessage(HostWindow* window, uint32_t message, uint32_t wParam, int32_t lParam) {
  if (!HostWindow_IsWindow(window)) return 0;
  if (window->proc) return window->proc(window->user, window, message, wParam, lParam);
  return HostWindow_DefaultProc(window, message, wParam, lParam);
}

// A message copied out before its window was destroyed gives 0, as the send checks the list first.
int32_t HostWindow_DispatchMessage(const HostWindowMessage* message) {
  if (!message || !message->window) return 0;
  return HostWindow_SendMessage(message->window, message->message, message->wParam, message->lParam);
}

int32_t HostWindow_DefaultProc(HostWindow* window, uint32_t message, uint32_t, int32_t) {
  // Frees the window: after dispatching CLOSE, check the pointer with HostWindow_IsWindow before
  // using it.
  if (message == HOSTWINDOW_MSG_CLOSE) HostWindow_Destroy(window);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Attributes

static void Apply(HostWindow* w) {
  if (const WindowBackendOps* ops = System().ops) ops->apply(w);
}

void HostWindow_SetTitle(HostWindow* window, const char* title) {
  if (!window) return;
  window->title = title ? title : "";
  Apply(window);
}
// The text belongs to the window and is valid until the title changes or the window is destroyed.
const char* HostWindow_GetTitle(const HostWindow* window) { return window ? window->title.c_str() : ""; }

void HostWindow_SetIcon(HostWindow* window, uint32_t icon) {
  if (window) window->icon = icon;
}
uint32_t HostWindow_GetIcon(const HostWindow* window) { return window ? window->icon : 0; }

void HostWindow_SetClientSize(HostWindow* window, uint32_t width, uint32_t height) {
  if (!window || width == 0 || height == 0) return;
  if (window->clientWidth == width && window->clientHeight == height) return;
  // Stored before the backend is told, so that the SDL pump, which compares its size event with
  // the record, does not report the same size a second time.
  window->clientWidth = width;
  window->clientHeight = height;
  Apply(window);
  AttachSink(window);
  // Width sits in the low 16 bits, height above: 1280 by 720 gives 0x02D00500.
  Window_Post(window, HOSTWINDOW_MSG_SIZE, 0, (int32_t)((width & 0xFFFF) | (height << 16)));
}
// Does not call Apply, since the real window already has this size.
void Window_Resized(HostWindow* window, uint32_t width, uint32_t height) {
  if (width == 0 || height == 0) return;
  window->clientWidth = width;
  window->clientHeight = height;
  AttachSink(window);
  Window_Post(window, HOSTWINDOW_MSG_SIZE, 0, (int32_t)((width & 0xFFFF) | (height << 16)));
}

void HostWindow_GetClientSize(const HostWindow* window, uint32_t* width, uint32_t* height) {
  if (width) *width = window ? window->clientWidth : 0;
  if (height) *height = window ? window->clientHeight : 0;
}

void HostWindow_SetFullScreen(HostWindow* window, bool fullScreen) {
  if (!window || window->fullScreen == fullScreen) return;
  window->fullScreen = fullScreen;
  Apply(window);
}
bool HostWindow_IsFullScreen(const HostWindow* window) { return window && window->fullScreen; }

void HostWindow_Show(HostWindow* window, bool show) {
  if (!window || window->visible == show) return;
  window->visible = show;
  Apply(window);
  Window_Post(window, HOSTWINDOW_MSG_SHOWWINDOW, show ? 1 : 0, 0);
}
bool HostWindow_IsVisible(const HostWindow* window) { return window && window->visible; }

// The SDL pump clears the active flag when focus is lost, which lets a later call take effect
// again.
void HostWindow_Activate(HostWindow* window) {
  if (!window || window->active) return;
  window->active = true;
  Apply(window);
  Window_Post(window, HOSTWINDOW_MSG_ACTIVATE, 1, 0);
}

bool HostWindow_BringOtherInstanceForward(const char* instanceName) {
  return Os_SignalInstanceHolder(instanceName) == 1;
}

void HostWindow_RequestBringForward(HostWindow* window) {
  WindowSystem& s = System();
  std::lock_guard<std::mutex> guard(s.lock);
  // The search also turns away null, so the window is read only when listed, and the lock keeps it
  // from being freed meanwhile.
  if (std::find(s.windows.begin(), s.windows.end(), window) == s.windows.end()) return;
  // Several requests before the next peek merge into one and raise the count once.
  window->forwardWanted = true;
  s.forwardPending = true;
}

uint32_t HostWindow_GetBringForwardCount(const HostWindow* window) { return window ? window->forwardCount : 0; }

void HostWindow_SetCursorVisible(HostWindow* window, bool visible) {
  if (!window || window->cursorVisible == visible) return;
  window->cursorVisible = visible;
  Apply(window);
}
bool HostWindow_IsCursorVisible(const HostWindow* window) { return window && window->cursorVisible; }

void HostWindow_GetDesktopSize(uint32_t* width, uint32_t* height) {
  // These values stand when the system is not started or the backend leaves them untouched, as the
  // null one does.
  uint32_t w = 1280, h = 720;
  if (const WindowBackendOps* ops = System().ops) ops->desktopSize(&w, &h);
  if (width) *width = w;
  if (height) *height = h;
}

int32_t HostWindow_QueryScreenSaver(int32_t* enabled) {
  WindowSystem& s = System();
  const bool has = s.ops != nullptr && s.ops->hasScreenSaver;
  // The test setting can add a screen saver but cannot hide a real one.
  if (enabled) *enabled = (has || s.testScreenSaver) ? 1 : 0;
  return 1;
}

int32_t HostWindow_QueryKeepAwakeBlocked(int32_t* blocked) {
  if (blocked) *blocked = System().keepAwakeBlocked ? 1 : 0;
  return 1;
}

int32_t HostWindow_SetKeepAwakeBlocked(int32_t blocked) {
  WindowSystem& s = System();
  s.keepAwakeBlocked = blocked != 0;
  ++s.blockSetCount;
  // Blocking ends a hold at once; unblocking does not restore it, the next keep-awake call does.
  if (s.keepAwakeBlocked && s.ops) s.ops->holdScreenSaver(false);
  return 1;
}

void HostWindow_KeepAwake() {
  WindowSystem& s = System();
  // Counted before the block is checked, so blocked calls count too.
  ++s.keepAwakeCount;
  if (!s.keepAwakeBlocked && s.ops) s.ops->holdScreenSaver(true);
}

void HostWindow_TestSetScreenSaver(int32_t enabled) {
  WindowSystem& s = System();
  s.testScreenSaver = enabled != 0;
  s.keepAwakeBlocked = false;
  s.keepAwakeCount = 0;
  s.blockSetCount = 0;
}

uint32_t HostWindow_TestGetKeepAwakeCount() { return System().keepAwakeCount; }
uint32_t HostWindow_TestGetBlockSetCount() { return System().blockSetCount; }

uint32_t HostWindow_GetPresentCount(const HostWindow* window) { return window ? window->presentCount : 0; }
void HostWindow_GetLastFrameSize(const HostWindow* window, uint32_t* width, uint32_t* height) {
  if (width) *width = window ? window->frameWidth : 0;
  if (height) *height = window ? window->frameHeight : 0;
}

// ---------------------------------------------------------------------------------------------
// Null backend: a machine with no display. Windows exist only as records.

static bool NullInit() { return true; }
static void NullShutdown() {}
static bool NullCreate(HostWindow*) { return true; }
static void NullDestroy(HostWindow*) {}
static void NullPump() {}
static void NullApply(HostWindow*) {}
static void NullPresent(HostWindow*, const HostGfxFrame*) {}
static bool NullDesktop(uint32_t*, uint32_t*) { return false; }
static void NullHoldScreenSaver(bool) {}
static void NullBringForward(HostWindow*) {}

const WindowBackendOps* Window_NullBackend() {
  // Filled by position, so the entries must follow the field order of WindowBackendOps; the last
  // false makes AttachSink leave out HOSTGFX_SINK_AWAY.
  static const WindowBackendOps ops = {NullInit, NullShutdown, NullCreate, NullDestroy, NullPump,
                                       NullApply, NullPresent, NullDesktop, false, NullHoldScreenSaver,
                                       NullBringForward, false};
  return &ops;
}
