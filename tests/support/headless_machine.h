// The software graphics device's machine made ready for a headless start (the null window, a
// fresh host machine and game heap, the device-side module state forgotten, command lists played
// on the device) and reset after the device is shut down, with the device callbacks an earlier
// start left listed found and said; and the engine's drawing modules (views
// with their scene hooks, textures, primitives, models with their material and subsystem hooks
// and scene handlers) started on a running device and stopped again. Header only, without test
// macros: benchmarks use it as tests do.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/gameheap.h"
#include "core/lib.h"
#include "gfx/cmdlist_device.h"
#include "gfx/cmdplay.h"
#include "gfx/device.h"
#include "gfx/devobj.h"
#include "gfx/model.h"
#include "gfx/prim.h"
#include "gfx/skeleton.h"
#include "gfx/texture.h"
#include "gfx/view.h"
#include "host/gfx/gfx.h"
#include "zqresource/resource.h"

inline void HeadlessGfx_PrepareMachine() {
  setenv("HOOP_WINDOW", "null", 1);
  HostGfx_ResetMachine();
  Main_SetGameHeapSize(32u << 20);
  Lib_GetBootData()->quitFlag = 0;
  DeviceObject_ResetModule();
  StateCache_Reset();
  CmdList_InstallDeviceOps();
}

// The functions still listed on the device's callback lists, by list, as addresses: the binary's
// symbol table names the module they belong to. Empty when no callback is listed.
inline std::string HeadlessGfx_ListedCallbacks() {
  const GFX_DEVICE* d = Gfx_GetDevice();
  const struct {
    const char* name;
    const GFX_CALLBACK_LIST* list;
  } lists[] = {{"begin-frame", &d->beginFrameCallbacks}, {"end-frame", &d->endFrameCallbacks}, {"reset", &d->resetCallbacks}};
  std::string out;
  for (const auto& l : lists) {
    for (int32_t i = 0; i < l.list->count; ++i) {
      char entry[64];
      std::snprintf(entry, sizeof(entry), "%s%s %p", out.empty() ? "" : ", ", l.name,
                    reinterpret_cast<void*>(l.list->entries[i].function));
      out += entry;
    }
  }
  return out;
}

// Callbacks outlive a device shutdown: one still listed before a start belongs to a module that
// an earlier test or benchmark started and never stopped, and would run in this one's frames.
constexpr const char* HEADLESS_LEFT_CALLBACKS =
    "a device callback is still registered before the device starts: an earlier test left a module started";

// The machine made ready as above, a callback still listed said on the error output first (a
// benchmark's start: the whole run fails on the words).
inline void HeadlessGfx_PrepareMachineChecked() {
  const std::string listed = HeadlessGfx_ListedCallbacks();
  if (!listed.empty()) std::fprintf(stderr, "%s (%s)\n", HEADLESS_LEFT_CALLBACKS, listed.c_str());
  HeadlessGfx_PrepareMachine();
}

inline void HeadlessGfx_Reset() {
  Gfx_SetCommandListOps(nullptr);
  CmdList_SetDeviceLink(nullptr);
  DeviceObject_ResetModule();
  HostGfx_ResetMachine();
}

// The modules the program's main installs for drawing, started in its order on a running device.
inline void DrawModules_Start() {
  Texture_InitModule();
  View_ModuleInit();
  View_InstallSceneHooks();
  Prim_Init();
  Model_StartModule();
}

// Stopped in the reverse order; the pusher lets go of the views' frames before they go.
inline void DrawModules_Stop() {
  Model_StopModule();
  Prim_Shutdown();
  Gfx_WaitForPusher();
  View_ModuleShutdown();
  Texture_ShutdownModule();
}
