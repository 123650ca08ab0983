// A running graphics device with command lists, textures, the primitives and the debug font: a
// frame recorded between Gfx_BeginFrame and Gfx_EndFrame is played and presented into the
// in-memory frame sink that the tests read.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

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

// One command of a recorded stream: its kind and where its payload words lie.
struct RECORDED_COMMAND {
  int32_t kind;
  const uint32_t* payload;
  uint32_t length;  // payload bytes
};

// The commands recorded between two write positions of a list, in play order: a jump over a
// batch's vertices is followed.
inline std::vector<RECORDED_COMMAND> RecordedCommands(const uint8_t* from, const uint8_t* to) {
  std::vector<RECORDED_COMMAND> out;
  for (const uint8_t* at = from; at + 4 <= to;) {
    uint32_t header;
    std::memcpy(&header, at, 4);
    const uint32_t* payload = reinterpret_cast<const uint32_t*>(at + 4);
    int32_t kind = Cmd_Kind(header);
    uint32_t length = Cmd_Length(header);
    out.push_back({kind, payload, length});
    const uint8_t* next = at + 4 + ((length + 3) & ~3u);
    if (kind == CMD_JUMP) {
      const uint8_t* target = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(payload[0]));
      if (target > at) next = target;
    }
    at = next;
  }
  return out;
}

inline uint32_t FunctionWord(void (*fn)(uint32_t)) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(fn)); }
inline uint32_t PointerWord(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// Position of the first callback command of the kind that runs the function (with the first
// argument when one is given); -1 when there is none.
inline int32_t FindCallback(const std::vector<RECORDED_COMMAND>& commands, int32_t kind, uint32_t function,
                            const uint32_t* argument = nullptr) {
  for (size_t i = 0; i < commands.size(); ++i) {
    const RECORDED_COMMAND& c = commands[i];
    if (c.kind != kind || c.length < 8 || c.payload[0] != function) continue;
    if (argument == nullptr || c.payload[1] == *argument) return static_cast<int32_t>(i);
  }
  return -1;
}

// Position of the first draw command; -1 when there is none.
inline int32_t FindDraw(const std::vector<RECORDED_COMMAND>& commands) {
  for (size_t i = 0; i < commands.size(); ++i) {
    int32_t k = commands[i].kind;
    if (k == CMD_DRAW_PRIMITIVE || k == CMD_DRAW_INDEXED_PRIMITIVE || k == CMD_DRAW_PRIMITIVE_UP ||
        k == CMD_DRAW_INDEXED_PRIMITIVE_UP) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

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
