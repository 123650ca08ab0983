// The real graphics device, started headless: the null window, a fresh host machine and game heap,
// the device-side module state forgotten and command lists played on the device. Tests call the
// start before Gfx_Init (or Lib_Init with the graphics module installed) and the reset after the
// device is shut down.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "core/gameheap.h"
#include "core/lib.h"
#include "gfx/cmdlist_device.h"
#include "gfx/cmdplay.h"
#include "gfx/device.h"
#include "gfx/devobj.h"
#include "host/gfx/gfx.h"
#include "tests/support/headless_machine.h"

inline void HeadlessGfx_Prepare() {
  EXPECT_EQ(HeadlessGfx_ListedCallbacks(), "") << HEADLESS_LEFT_CALLBACKS;
  HeadlessGfx_PrepareMachine();
}

// What a program sets on the device before (or while) it runs, kept by the device record across a
// shutdown so that the next start reads it: a test that changes it takes this before the change and
// restores it after the device is shut down. The callback lists are kept too, so that a test stopped
// by a failed assertion before it removed its callbacks hurts no later test.
struct GfxDeviceConfig {
  static GfxDeviceConfig Take() {
    const GFX_DEVICE* d = Gfx_GetDevice();
    GfxDeviceConfig c;
    c.showFrameTotal = d->showFrameTotal;
    c.listCount = d->listCount;
    std::memcpy(c.listSize, d->listSize, sizeof(c.listSize));
    std::memcpy(c.listId, d->listId, sizeof(c.listId));
    std::memcpy(c.listOrder, d->listOrder, sizeof(c.listOrder));
    c.direct3DHook = d->direct3DHook;
    c.windowIcon = d->windowIcon;
    c.windowTitle = d->windowTitle;
    std::memcpy(c.frameDefault, d->frameDefault, sizeof(c.frameDefault));
    c.slotCount = d->slotCount;
    std::memcpy(c.settings, d->settings, sizeof(c.settings));
    c.framePeriod = d->framePeriod;
    c.displayMode = d->displayMode;
    c.cursorWanted = d->cursorWanted.load();
    c.beginFrameCallbacks = d->beginFrameCallbacks;
    c.endFrameCallbacks = d->endFrameCallbacks;
    c.resetCallbacks = d->resetCallbacks;
    c.userPointer = d->userPointer;
    c.sleepOnLostMs = d->sleepOnLostMs;
    return c;
  }
  void Restore() const {
    GFX_DEVICE* d = Gfx_GetDevice();
    d->showFrameTotal = showFrameTotal;
    d->listCount = listCount;
    std::memcpy(d->listSize, listSize, sizeof(listSize));
    std::memcpy(d->listId, listId, sizeof(listId));
    std::memcpy(d->listOrder, listOrder, sizeof(listOrder));
    d->direct3DHook = direct3DHook;
    d->windowIcon = windowIcon;
    d->windowTitle = windowTitle;
    std::memcpy(d->frameDefault, frameDefault, sizeof(frameDefault));
    d->slotCount = slotCount;
    std::memcpy(d->settings, settings, sizeof(settings));
    d->framePeriod = framePeriod;
    d->displayMode = displayMode;
    d->cursorWanted = cursorWanted;
    d->beginFrameCallbacks = beginFrameCallbacks;
    d->endFrameCallbacks = endFrameCallbacks;
    d->resetCallbacks = resetCallbacks;
    d->userPointer = userPointer;
    d->sleepOnLostMs = sleepOnLostMs;
  }

  int32_t showFrameTotal = 0;
  int32_t listCount = 0;
  uint32_t listSize[GFX_MAX_LISTS]{};
  uint32_t listId[GFX_MAX_LISTS]{};
  int32_t listOrder[GFX_MAX_LISTS]{};
  GFX_DIRECT3D_HOOK direct3DHook = nullptr;
  uint32_t windowIcon = 0;
  const char* windowTitle = nullptr;
  int32_t frameDefault[3]{};
  int32_t slotCount = 0;
  int32_t settings[GFX_SETTING_COUNT]{};
  float framePeriod = 0.0f;
  DISPLAY_MODE displayMode{};
  int32_t cursorWanted = 0;
  GFX_CALLBACK_LIST beginFrameCallbacks{}, endFrameCallbacks{}, resetCallbacks{};
  void* userPointer = nullptr;
  int32_t sleepOnLostMs = 0;
};
