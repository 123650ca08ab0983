// Command lists on the graphics device: frames recorded between Gfx_BeginFrame and Gfx_EndFrame
// are played and presented by the pusher; the shaders the lists' passes use are the device's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "core/gameheap.h"
#include "core/lib.h"
#include "gfx/cmdlist.h"
#include "gfx/cmdlist_device.h"
#include "gfx/device.h"
#include "gfx/devobj.h"
#include "gfx/effect.h"
#include "host/gfx/gfx.h"
#include "tests/support/gfx_device_fixture.h"

namespace {

struct Vertex {
  float x, y, z;
};
const Vertex kTriangle[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};

void Drain() { GpuThread_WaitRequest(&Gfx_GetDevice()->pusher, nullptr); }

int32_t Frame(uint32_t colour) {
  GFX_DEVICE* d = Gfx_GetDevice();
  int32_t before = d->playedFrames;
  Gfx_BeginFrame();
  CmdList_ClearColour(CmdList_FindById(Gfx_GetCommandLists(), 0), 1, 1.0f, 0, 1, colour, 1);
  Gfx_EndFrame();
  Drain();
  return d->playedFrames - before;
}

class CmdListDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessGfx_Prepare();
    ASSERT_EQ(Gfx_Init(), 1);
    // The start applies its display mode over the first frames.
    for (int32_t i = 0; i < 8 && Frame(0) == 0; ++i) {
    }
  }
  void TearDown() override {
    Gfx_Shutdown();
    HeadlessGfx_Reset();
  }
};

}  // namespace

TEST_F(CmdListDeviceTest, TwoListsRecordClearsAndADrawThatThePusherPlaysAndPresents) {
  GFX_DEVICE* d = Gfx_GetDevice();
  int32_t before = d->playedFrames;
  uint32_t draws = HostGfx_GetCallCount(d->device, HOSTGFX_CALL_DrawPrimitiveUP);
  Gfx_BeginFrame();
  FRAME_SLOT* slot = Gfx_GetCommandLists();
  ASSERT_NE(slot, nullptr);
  COMMAND_LIST* main = CmdList_FindById(slot, GFX_DEFAULT_LIST_ID);
  COMMAND_LIST* second = CmdList_FindById(slot, GFX_SECOND_LIST_ID);
  ASSERT_NE(main, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(slot->firstList, main) << "order 100 plays before 200";
  // Recorded second list first: the play order decides what shows.
  CmdList_ClearColour(second, 0, 1.0f, 0, 0, 0xFF0000FFu, 1);
  CmdList_DrawPrimitives(second, HOSTGFX_PT_TRIANGLELIST, 3, kTriangle, sizeof(Vertex), 0);
  CmdList_ClearColour(main, 1, 1.0f, 0, 1, 0xFFFF0000u, 1);
  Gfx_EndFrame();
  Drain();
  EXPECT_EQ(d->playedFrames - before, 1);
  EXPECT_EQ(HostGfx_GetCallCount(d->device, HOSTGFX_CALL_DrawPrimitiveUP), draws + 1);
  EXPECT_EQ(HostGfx_GetFramePixel(d->device, 0, 0), 0xFF0000FFu) << "the second list's clear comes last";
}

TEST_F(CmdListDeviceTest, GfxClearClearsTheOpenFramesFirstListAndNothingOutsideAFrame) {
  GFX_DEVICE* d = Gfx_GetDevice();
  Gfx_Clear(0xFF00FF00u, 0, 1.0f);  // no frame: nothing
  Gfx_BeginFrame();
  Gfx_Clear(0xFF00FF00u, 0, 1.0f);
  Gfx_EndFrame();
  Drain();
  EXPECT_EQ(HostGfx_GetFramePixel(d->device, 3, 3), 0xFF00FF00u);
}

TEST_F(CmdListDeviceTest, AnUnmadeBufferOfSeveralCommandsIsMadeOnceOnThePusher) {
  static int32_t creates;
  creates = 0;
  DEVICE_OBJECT_CLASS buffers{};
  buffers.create = [](void* owner, int32_t* fillAfter) -> void* {
    STREAM* stream = static_cast<STREAM*>(owner);
    ++creates;
    HostGfxVertexBuffer* vb = nullptr;
    HostGfx_CreateVertexBuffer(Gfx_GetDeviceForThread(), stream->byteSize, 0, 0, HOSTGFX_POOL_MANAGED, &vb);
    *fillAfter = 0;
    return vb;
  };
  buffers.release = [](const DEVICE_OBJECT_SLOT*, void* object) { HostGfx_Release(static_cast<HostGfxObject*>(object)); };
  DeviceObject_RegisterClass(DEVOBJ_CLASS_VERTEX_BUFFER, &buffers);
  Vertex vertices[3];
  std::memcpy(vertices, kTriangle, sizeof(vertices));
  STREAM stream{};
  stream.stride = sizeof(Vertex);
  stream.byteSize = sizeof(vertices);
  stream.data = vertices;
  STREAM_SET set{};
  StreamSet_Init(&set, 1, &stream);
  GFX_DEVICE* d = Gfx_GetDevice();
  uint32_t draws = HostGfx_GetCallCount(d->device, HOSTGFX_CALL_DrawPrimitive);
  Gfx_BeginFrame();
  FRAME_SLOT* slot = Gfx_GetCommandLists();
  DRAW_RECORD draw{HOSTGFX_PT_TRIANGLELIST, 0, 0, 1, 0, 0, 3, nullptr};
  DrawContext_SetVertexSource(slot, nullptr, &set, nullptr, nullptr);
  CmdList_Draw(CmdList_FindById(slot, GFX_DEFAULT_LIST_ID), &draw);
  CmdList_Draw(CmdList_FindById(slot, GFX_SECOND_LIST_ID), &draw);
  Gfx_EndFrame();
  Drain();
  EXPECT_EQ(creates, 1);
  EXPECT_EQ(HostGfx_GetCallCount(d->device, HOSTGFX_CALL_DrawPrimitive), draws + 2) << "both draws found the buffer";
  StreamSet_DetachBuffers(&set);
  Frame(0);  // the pusher releases the buffer after its next frame
  DeviceObject_UnregisterClass(DEVOBJ_CLASS_VERTEX_BUFFER);
}

// Code records outlive a device (the program's static effects keep theirs from one start to the
// next), its shaders do not: a shader the cache kept from a stopped device is another device's
// object, which the next device refuses to set, so the draw kept whatever shader came before.
TEST_F(CmdListDeviceTest, ShadersGoWithTheirDeviceAndAreMadeAgainOnTheNext) {
  struct CASE {
    uint8_t kind;
    const char* name;
  };
  for (const CASE& c : {CASE{0, "vs.colour"}, CASE{1, "ps.colour"}}) {
    SCOPED_TRACE(c.name);
    uint8_t bytes[2][256];
    SHADER_CODE codes[2] = {};  // the maker and a record of the same bytes that shares its shader
    for (int32_t i = 0; i < 2; ++i) {
      codes[i].kind = c.kind;
      codes[i].length = HostGfx_BuiltinShaderCode(c.name, bytes[i], sizeof(bytes[i]));
      codes[i].code = bytes[i];
      codes[i].next = codes[i].prev = &codes[i];
    }
    SHADER_CACHE* cache = ShaderCache_Get();
    int32_t& made = c.kind == 0 ? cache->vertexCount : cache->pixelCount;
    const int32_t before = made;
    ASSERT_EQ(Shader_Create(&codes[0]), 1);
    ASSERT_EQ(Shader_Create(&codes[1]), 1);
    EXPECT_EQ(codes[1].shader, codes[0].shader) << "byte-identical code shares one shader";
    EXPECT_EQ(made, before + 1);

    Gfx_Shutdown();
    EXPECT_EQ(codes[0].shader, nullptr) << "the maker let go of its shader with the device";
    EXPECT_EQ(codes[1].shader, nullptr) << "and so did the sharer";
    EXPECT_EQ(made, before);
    EXPECT_EQ(cache->sentinel.next, &cache->sentinel) << "the cache holds nothing of a stopped device";

    ASSERT_EQ(Gfx_Init(), 1);
    ASSERT_EQ(Shader_Create(&codes[1]), 1);
    const int32_t held = Gfx_AcquireDevice();
    HostGfxDevice* device = Gfx_GetDevice()->device;
    const HostGfxResult set = c.kind == 0 ? HostGfx_SetVertexShader(device, static_cast<HostGfxVertexShader*>(codes[1].shader))
                                          : HostGfx_SetPixelShader(device, static_cast<HostGfxPixelShader*>(codes[1].shader));
    EXPECT_EQ(set, HOSTGFX_OK) << "the shader made again is the new device's";
    if (c.kind == 0) {
      HostGfx_SetVertexShader(device, nullptr);
    } else {
      HostGfx_SetPixelShader(device, nullptr);
    }
    if (held == 0) Gfx_ReleaseDevice();
    Shader_Release(&codes[1]);
    Shader_Release(&codes[0]);
    EXPECT_EQ(made, before);
  }
}
