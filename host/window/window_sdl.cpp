// SDL backend: a real window per HostWindow, its surface (or, where the window has none, a
// renderer's streaming texture) showing each presented frame, and SDL events turned into window
// messages.
#include <SDL.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>

#include "host/window/window_local.h"

struct SdlWindow {
  SDL_Window* window = nullptr;
  bool surface = false;  // frames go straight into the window's own surface
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  uint32_t textureWidth = 0, textureHeight = 0;
  uint32_t id = 0;
};

static SdlWindow* Of(HostWindow* w) { return static_cast<SdlWindow*>(w->backend); }

// The display's connection is gone (its server ended, or the session closed). The X library's own
// answer is exit() from whichever thread noticed, whose static destructors then wait on threads
// still blocked inside the same library: the program would hang for ever. Nothing can be shown any
// more; the program ends at once.
static int DisplayLost(void*) {
  static const char kMessage[] = "the display's connection was lost: the program ends\n";
  const ssize_t written = write(2, kMessage, sizeof kMessage - 1);
  (void)written;
  _exit(1);
}

// The video driver loads the X library itself; its error hook is reached through the loaded copy,
// so the program needs no X library of its own.
static void CatchDisplayLoss() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!x11) return;
  using Handler = int (*)(void*);
  using SetHandler = Handler (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetIOErrorHandler"))) set(DisplayLost);
  dlclose(x11);
}

static bool SdlInit() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A window's surface is shared memory with the display, not a texture of a 3D driver: the frame
  // is drawn already, and a driver without a GPU would draw it again in software.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  CatchDisplayLoss();
  return true;
}

static void SdlShutdown() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

static bool SdlCreate(HostWindow* w) {
  uint32_t flags = SDL_WINDOW_RESIZABLE | (w->visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  if (w->fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SdlWindow* s = new SdlWindow;
  s->window = SDL_CreateWindow(w->title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               (int)w->clientWidth, (int)w->clientHeight, flags);
  if (!s->window) {
    delete s;
    return false;
  }
  // The frame is already drawn in memory: copying it into the window's surface costs one copy,
  // where a renderer adds a texture upload and a draw of its own (on a display without a GPU,
  // one rasterised in software on the presenting thread).
  s->surface = SDL_GetWindowSurface(s->window) != nullptr;
  if (!s->surface) s->renderer = SDL_CreateRenderer(s->window, -1, 0);
  if (!s->surface && !s->renderer) s->renderer = SDL_CreateRenderer(s->window, -1, SDL_RENDERER_SOFTWARE);
  if (!s->surface && !s->renderer) {
    SDL_DestroyWindow(s->window);
    delete s;
    return false;
  }
  s->id = SDL_GetWindowID(s->window);
  w->backend = s;
  return true;
}

static void SdlDestroy(HostWindow* w) {
  SdlWindow* s = Of(w);
  if (!s) return;
  if (s->texture) SDL_DestroyTexture(s->texture);
  if (s->renderer) SDL_DestroyRenderer(s->renderer);
  if (s->window) SDL_DestroyWindow(s->window);
  delete s;
  w->backend = nullptr;
}

static bool ById(const HostWindow* w, const void* key) {
  const SdlWindow* s = static_cast<const SdlWindow*>(w->backend);
  return s && s->id == *static_cast<const uint32_t*>(key);
}
static HostWindow* WindowOf(uint32_t id) { return Window_Find(ById, &id); }

static uint32_t Button(uint8_t button, bool down) {
  switch (button) {
    case SDL_BUTTON_LEFT: return down ? HOSTWINDOW_MSG_LBUTTONDOWN : HOSTWINDOW_MSG_LBUTTONUP;
    case SDL_BUTTON_RIGHT: return down ? HOSTWINDOW_MSG_RBUTTONDOWN : HOSTWINDOW_MSG_RBUTTONUP;
    case SDL_BUTTON_MIDDLE: return down ? HOSTWINDOW_MSG_MBUTTONDOWN : HOSTWINDOW_MSG_MBUTTONUP;
  }
  return HOSTWINDOW_MSG_NULL;
}

static int32_t Point(int32_t x, int32_t y) { return (int32_t)(((uint32_t)x & 0xFFFF) | ((uint32_t)y << 16)); }

static void SdlPump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_WINDOWEVENT: {
        HostWindow* w = WindowOf(e.window.windowID);
        if (!w) break;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: Window_Post(w, HOSTWINDOW_MSG_CLOSE, 0, 0); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            if ((uint32_t)e.window.data1 != w->clientWidth || (uint32_t)e.window.data2 != w->clientHeight)
              Window_Resized(w, (uint32_t)e.window.data1, (uint32_t)e.window.data2);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            w->active = true;
            Window_Post(w, HOSTWINDOW_MSG_ACTIVATE, 1, 0);
            Window_Post(w, HOSTWINDOW_MSG_SETFOCUS, 0, 0);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            w->active = false;
            Window_Post(w, HOSTWINDOW_MSG_ACTIVATE, 0, 0);
            Window_Post(w, HOSTWINDOW_MSG_KILLFOCUS, 0, 0);
            break;
        }
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (HostWindow* w = WindowOf(e.key.windowID))
          Window_Post(w, e.type == SDL_KEYDOWN ? HOSTWINDOW_MSG_KEYDOWN : HOSTWINDOW_MSG_KEYUP,
                      (uint32_t)e.key.keysym.scancode, e.key.repeat ? 1 : 0);
        break;
      case SDL_TEXTINPUT:
        if (HostWindow* w = WindowOf(e.text.windowID)) {
          // First code point of the UTF-8 text.
          const unsigned char* t = reinterpret_cast<const unsigned char*>(e.text.text);
          uint32_t cp = t[0];
          if (cp >= 0xF0) cp = ((cp & 7u) << 18) | ((t[1] & 63u) << 12) | ((t[2] & 63u) << 6) | (t[3] & 63u);
          else if (cp >= 0xE0) cp = ((cp & 15u) << 12) | ((t[1] & 63u) << 6) | (t[2] & 63u);
          else if (cp >= 0xC0) cp = ((cp & 31u) << 6) | (t[1] & 63u);
          if (cp) Window_Post(w, HOSTWINDOW_MSG_CHAR, cp, 0);
        }
        break;
      case SDL_MOUSEMOTION:
        if (HostWindow* w = WindowOf(e.motion.windowID))
          Window_Post(w, HOSTWINDOW_MSG_MOUSEMOVE, 0, Point(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (HostWindow* w = WindowOf(e.button.windowID)) {
          uint32_t m = Button(e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
          if (m) Window_Post(w, m, 0, Point(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEWHEEL:
        if (HostWindow* w = WindowOf(e.wheel.windowID)) Window_Post(w, HOSTWINDOW_MSG_MOUSEWHEEL, (uint32_t)e.wheel.y, 0);
        break;
    }
  }
}

static void SdlApply(HostWindow* w) {
  SdlWindow* s = Of(w);
  if (!s) return;
  SDL_SetWindowTitle(s->window, w->title.c_str());
  SDL_SetWindowFullscreen(s->window, w->fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!w->fullScreen) {
    int cw = 0, ch = 0;
    SDL_GetWindowSize(s->window, &cw, &ch);
    if ((uint32_t)cw != w->clientWidth || (uint32_t)ch != w->clientHeight)
      SDL_SetWindowSize(s->window, (int)w->clientWidth, (int)w->clientHeight);
  }
  if (w->visible)
    SDL_ShowWindow(s->window);
  else
    SDL_HideWindow(s->window);
  if (w->active) SDL_RaiseWindow(s->window);
  SDL_ShowCursor(w->cursorVisible ? SDL_ENABLE : SDL_DISABLE);
}

// The frame into the window's surface, scaled to the window when their sizes differ.
static void SurfacePresent(SdlWindow* s, const HostGfxFrame* frame) {
  SDL_Surface* to = SDL_GetWindowSurface(s->window);
  if (!to) return;
  const uint32_t format = to->format->format;
  if ((uint32_t)to->w == frame->width && (uint32_t)to->h == frame->height &&
      (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && SDL_LockSurface(to) == 0) {
    // The same layout (the frame's pixels are opaque): row by row.
    for (uint32_t y = 0; y < frame->height; ++y)
      std::memcpy(static_cast<uint8_t*>(to->pixels) + (size_t)y * (size_t)to->pitch,
             reinterpret_cast<const uint8_t*>(frame->pixels) + (size_t)y * frame->pitch, (size_t)frame->width * 4);
    SDL_UnlockSurface(to);
    SDL_UpdateWindowSurface(s->window);
    return;
  }
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame->pixels), (int)frame->width,
                                                         (int)frame->height, 32, (int)frame->pitch,
                                                         SDL_PIXELFORMAT_ARGB8888);
  if (!from) return;
  SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
  if (to->w == from->w && to->h == from->h) {
    SDL_BlitSurface(from, nullptr, to, nullptr);
  } else {
    SDL_BlitScaled(from, nullptr, to, nullptr);
  }
  SDL_FreeSurface(from);
  SDL_UpdateWindowSurface(s->window);
}

static void SdlPresent(HostWindow* w, const HostGfxFrame* frame) {
  SdlWindow* s = Of(w);
  if (!s || !frame->pixels || frame->width == 0 || frame->height == 0) return;
  if (s->surface) {
    SurfacePresent(s, frame);
    return;
  }
  if (!s->texture || s->textureWidth != frame->width || s->textureHeight != frame->height) {
    if (s->texture) SDL_DestroyTexture(s->texture);
    s->texture = SDL_CreateTexture(s->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   (int)frame->width, (int)frame->height);
    s->textureWidth = s->texture ? frame->width : 0;
    s->textureHeight = s->texture ? frame->height : 0;
    if (!s->texture) return;
  }
  SDL_UpdateTexture(s->texture, nullptr, frame->pixels, (int)frame->pitch);
  SDL_RenderClear(s->renderer);
  SDL_RenderCopy(s->renderer, s->texture, nullptr, nullptr);
  SDL_RenderPresent(s->renderer);
}

static bool SdlDesktop(uint32_t* width, uint32_t* height) {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
  *width = (uint32_t)mode.w;
  *height = (uint32_t)mode.h;
  return true;
}

// An inhibition of this process only: the system drops it when the process ends.
static void SdlHoldScreenSaver(bool hold) {
  if (hold) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

static void SdlBringForward(HostWindow* w) {
  SdlWindow* s = Of(w);
  if (!s) return;
  SDL_ShowWindow(s->window);
  SDL_RestoreWindow(s->window);
  SDL_RaiseWindow(s->window);
}

const WindowBackendOps* Window_SdlBackend() {
  static const WindowBackendOps ops = {SdlInit, SdlShutdown, SdlCreate, SdlDestroy, SdlPump,
                                       SdlApply, SdlPresent, SdlDesktop, true, SdlHoldScreenSaver,
                                       SdlBringForward, true};
  return &ops;
}
