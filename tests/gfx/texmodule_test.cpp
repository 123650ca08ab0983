// Textures started by the engine library after the graphics device: their default-pool objects
// survive a lost device, and a texture binds to a stage of a frame's list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/gameheap.h"
#include "core/lib.h"
#include "gfx/cmdlist.h"
#include "gfx/cmdlist_device.h"
#include "gfx/device.h"
#include "gfx/devobj.h"
#include "gfx/texture.h"
#include "host/gfx/gfx.h"
#include "tests/support/gfx_device_fixture.h"

namespace {

void Drain() { GpuThread_WaitRequest(&Gfx_GetDevice()->pusher, nullptr); }

void Frame() {
  Gfx_BeginFrame();
  Gfx_Clear(0xFF000000u, 0, 1.0f);
  Gfx_EndFrame();
  Drain();
}

// The device lost and frames run until it is back: the frames it took, 16 when it never came back.
int32_t FramesThroughALostDevice(GFX_DEVICE* d) {
  d->sleepOnLostMs = 1;
  HostGfx_LoseDevice(d->device, 2);
  int32_t frames = 0;
  for (; frames < 16; ++frames) {
    Frame();
    if (frames > 0 && !d->deviceLost && HostGfx_GetCooperativeState(d->device) == HOSTGFX_COOP_OK) break;
  }
  return frames;
}

struct Command {
  int32_t kind;
  std::vector<uint32_t> words;
  const uint32_t* payload;
};

std::vector<Command> CommandsBetween(const uint8_t* from, const uint8_t* to) {
  std::vector<Command> out;
  while (from < to) {
    uint32_t header;
    std::memcpy(&header, from, 4);
    const uint32_t* payload = reinterpret_cast<const uint32_t*>(from + 4);
    out.push_back({Cmd_Kind(header), std::vector<uint32_t>(payload, payload + Cmd_Length(header) / 4), payload});
    from += 4 + Cmd_Length(header);
  }
  return out;
}

class TextureModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessGfx_Prepare();
    Gfx_InstallModule();
    Texture_InstallModule();
    ASSERT_EQ(Lib_Init(), 1);
    ASSERT_GT(Gfx_GetDevice()->readyCount.load(), 0);
    for (int32_t i = 0; i < 8; ++i) Frame();  // the start applies its display mode over a few frames
  }
  void TearDown() override {
    Lib_Shutdown();
    Lib_SetModuleHooks(LIB_MODULE_GRAPHICS, nullptr, nullptr);
    Lib_SetModuleHooks(LIB_MODULE_TEXTURES, nullptr, nullptr);
    HeadlessGfx_Reset();
  }
};

}  // namespace

TEST_F(TextureModuleTest, TheLibraryStartsTexturesAfterGraphicsAndStopsThemBeforeIt) {
  TEXTURE_RECORD* fallback = Texture_GetFallback2D();
  EXPECT_EQ(Texture_GetKind(fallback), TEXTURE_KIND_2D) << "the textures started";
  EXPECT_EQ(Texture_GetKind(Texture_GetFallbackCube()), TEXTURE_KIND_CUBE);
  // The fallback is usable on the running device.
  EXPECT_NE(DeviceObject_GetWait(&fallback->slot), nullptr);
  HostGfxDevice* device = Gfx_GetDevice()->device;
  ASSERT_NE(device, nullptr);
  EXPECT_GT(HostGfx_GetDefaultPoolObjectCount(device), 0u) << "the device's depth target";
  // The textures' stop gives up every texture object while their class can still release them;
  // the device's own depth target included.
  Lib_SetModuleHooks(LIB_MODULE_GRAPHICS, nullptr, nullptr);
  ASSERT_EQ(Lib_Shutdown(), 1);
  EXPECT_EQ(Texture_GetKind(Texture_GetFallback2D()), TEXTURE_KIND_NONE);
  EXPECT_EQ(HostGfx_GetDefaultPoolObjectCount(device), 0u)
      << "no default-pool texture object outlives the textures module";
  Gfx_Shutdown();
  ASSERT_EQ(Lib_Init(), 1) << "the fixture's stop has something to stop";
}

TEST_F(TextureModuleTest, ALostDeviceRecyclesDefaultPoolTexturesAndMakesThemAgain) {
  GFX_DEVICE* d = Gfx_GetDevice();
  TEXTURE_RECORD rt;
  ASSERT_EQ(Texture_CreateRenderTarget(&rt, TEXFMT_A8R8G8B8, 16, 16, 1, 1, 1, nullptr, nullptr, 0), 0);
  ASSERT_TRUE(rt.flags & TEXFLAG_DEFAULT_POOL);
  void* before = DeviceObject_GetWait(&rt.slot);
  ASSERT_NE(before, nullptr);
  const int32_t frames = FramesThroughALostDevice(d);
  ASSERT_LT(frames, 16) << "the reset went through: no default-pool texture object blocked it";
  EXPECT_EQ(rt.slot.state.load(), DEVOBJ_UNMADE) << "the record waits to be made again";
  EXPECT_NE(DeviceObject_GetWait(&rt.slot), nullptr) << "a new object on the next request";
  Texture_Release(&rt);
  Frame();
}

// A list whose tail leads back into it instead of to its head is walked once round: every record
// on the way is still recycled and the reset goes through rather than holding the frame for ever.
TEST_F(TextureModuleTest, ALostDeviceRecyclesOnceRoundAListClosedOnItself) {
  GFX_DEVICE* d = Gfx_GetDevice();
  TEXTURE_RECORD rt[3];
  for (TEXTURE_RECORD& t : rt) {
    ASSERT_EQ(Texture_CreateRenderTarget(&t, TEXFMT_A8R8G8B8, 16, 16, 1, 1, 1, nullptr, nullptr, 0), 0);
    ASSERT_NE(DeviceObject_GetWait(&t.slot), nullptr);
  }
  TEXTURE_RECORD* head = rt[2].next;
  rt[2].next = &rt[1];
  const int32_t frames = FramesThroughALostDevice(d);
  rt[2].next = head;
  EXPECT_LT(frames, 16) << "the reset went through";
  for (TEXTURE_RECORD& t : rt) {
    EXPECT_EQ(t.slot.state.load(), DEVOBJ_UNMADE) << "record " << &t - rt << " was recycled";
    Texture_Release(&t);
  }
  Frame();
}

TEST_F(TextureModuleTest, OnAStageATextureRecordsItsSrgbReadAndItsObject) {
  std::vector<uint32_t> pixels(16, 0xFF808080u);
  TEXTURE_RECORD t;
  Texture_Create(&t, TEXFMT_A8R8G8B8, 4, 4, 1, 1, 1, pixels.data(), 0, 0, nullptr, 0);
  TEXTURE_RECORD memoryOnly;
  Texture_InitWithKind(&memoryOnly, TEXTURE_KIND_NONE, TEXFMT_A8R8G8B8, 4, 4, 1, 1, pixels.data(), 0, 0, nullptr, 0);

  Gfx_BeginFrame();
  FRAME_SLOT* slot = Gfx_GetCommandLists();
  ASSERT_NE(slot, nullptr);
  COMMAND_LIST* list = CmdList_FindById(slot, GFX_DEFAULT_LIST_ID);
  ASSERT_NE(list, nullptr);
  const uint8_t* from = list->write;
  Texture_SetOnStage(list, 2, &t);
  Texture_SetOnStage(list, 5, nullptr);
  Texture_SetOnStage(list, 1, &memoryOnly);
  std::vector<Command> got = CommandsBetween(from, list->write);
  EXPECT_EQ(t.lastUse, static_cast<uint32_t>(slot->frame)) << "stamped with the list's frame";
  Gfx_EndFrame();
  Drain();

  ASSERT_EQ(got.size(), 6u);
  struct Expected {
    int32_t kind;
    std::vector<uint32_t> words;  // a texture word of 1 stands for "the record's object"
  };
  const Expected expected[] = {
      {CMD_SET_SAMPLER_STATE, {2, TEXSAMP_SRGBTEXTURE, static_cast<uint32_t>(Texture_IsGammaRead(&t))}},
      {CMD_SET_TEXTURE, {2, 1}},
      {CMD_SET_SAMPLER_STATE, {5, TEXSAMP_SRGBTEXTURE, 0}},
      {CMD_SET_TEXTURE, {5, 0}},
      {CMD_SET_SAMPLER_STATE, {1, TEXSAMP_SRGBTEXTURE, static_cast<uint32_t>(Texture_IsGammaRead(&memoryOnly))}},
      {CMD_SET_TEXTURE, {1, 0}},
  };
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].kind, expected[i].kind) << "command " << i;
    ASSERT_EQ(got[i].words.size(), expected[i].words.size()) << "command " << i;
    EXPECT_EQ(got[i].words[0], expected[i].words[0]) << "command " << i << ": the stage";
    if (expected[i].kind == CMD_SET_SAMPLER_STATE) {
      EXPECT_EQ(got[i].words, expected[i].words) << "command " << i;
    } else if (expected[i].words[1] == 0) {
      EXPECT_EQ(got[i].words[1], 0u) << "command " << i << ": no texture for a null or memory-only record";
    }
  }
  // The texture word was the waiting cell: the GPU thread made the object and wrote it there.
  void* object = DeviceObject_Get(&t.slot);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(got[1].payload[1], static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object)));
  Texture_Release(&memoryOnly);
  Texture_Release(&t);
  Frame();
}
