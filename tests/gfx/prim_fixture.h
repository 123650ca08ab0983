// A running graphics device with command lists, textures, the primitives and the debug font: a
// frame recorded between Gfx_BeginFrame and Gfx_EndFrame is played and presented into the
// in-memory frame sink that the tests read.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/gameheap.h"
#include "core/lib.h"
#include "gfx/cmdlist.h"
#include "gfx/cmdlist_device.h"
#include "gfx/debugfont.h"
#include "gfx/device.h"
#include "gfx/devobj.h"
#include "gfx/prim.h"
#include "gfx/texture.h"
#include "host/gfx/gfx.h"
#include "tests/support/gfx_device_fixture.h"

class PrimDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessGfx_Prepare();
    ASSERT_EQ(Gfx_Init(), 1);
    Texture_InitModule();
    Prim_Init();
    DebugFont_Init();
    // The start applies its display mode over the first frames.
    for (int32_t i = 0; i < 8 && Frame() == 0; ++i) {
    }
    width_ = Gfx_GetDevice()->backBuffer.width;
    height_ = Gfx_GetDevice()->backBuffer.height;
    ASSERT_GE(width_, 320u);
    ASSERT_GE(height_, 200u);
  }
  void TearDown() override {
    DebugFont_Shutdown();
    Prim_Shutdown();
    Frame();  // the pusher lets go of what the last frames used
    Texture_ShutdownModule();
    Gfx_Shutdown();
    HeadlessGfx_Reset();
  }

  static void Drain() { GpuThread_WaitRequest(&Gfx_GetDevice()->pusher, nullptr); }

  // Opens a frame cleared to the colour; EndFrame plays it.
  static void BeginFrame(uint32_t clear = 0xFF000000u) {
    Gfx_BeginFrame();
    Gfx_Clear(clear, 0, 1.0f);
  }
  static int32_t EndFrame() {
    GFX_DEVICE* d = Gfx_GetDevice();
    int32_t before = d->playedFrames;
    Gfx_EndFrame();
    Drain();
    return d->playedFrames - before;
  }
  static int32_t Frame() {
    BeginFrame();
    return EndFrame();
  }
  static uint32_t Pixel(uint32_t x, uint32_t y) { return HostGfx_GetFramePixel(Gfx_GetDevice()->device, x, y); }

  uint32_t width_ = 0, height_ = 0;
};
