// The real graphics device, started headless: the null window, a fresh host machine and game heap,
// the device-side module state forgotten and command lists played on the device. Tests call the
// start before Gfx_Init (or Lib_Init with the graphics module installed) and the reset after the
// device is shut down.
#pragma once

#include <cstdlib>

#include "core/gameheap.h"
#include "core/lib.h"
#include "gfx/cmdlist_device.h"
#include "gfx/cmdplay.h"
#include "gfx/device.h"
#include "gfx/devobj.h"
#include "host/gfx/gfx.h"

inline void HeadlessGfx_Prepare() {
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
