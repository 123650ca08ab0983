// The software graphics device's machine made ready for a headless start (the null window, a
// fresh host machine and game heap, the device-side module state forgotten, command lists played
// on the device) and reset after the device is shut down; and the engine's drawing modules (views
// with their scene hooks, textures, primitives, models with their material and subsystem hooks
// and scene handlers) started on a running device and stopped again. Header only, without test
// macros: benchmarks use it as tests do.
#pragma once

#include <cstdlib>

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
