// Render-target work through the program's own wiring (the texture module's copy through
// memory, the primitive module's mip-generation hooks) on the running device: a render target
// copied into a plain texture, and the mip levels of a render target drawn from level to level.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/texpixel.h"
#include "tests/gfx/prim_fixture.h"

namespace {

class ProgramTargetTest : public PrimDeviceTest {};

TEST_F(ProgramTargetTest, ARenderTargetCopiedIntoAPlainTextureReadsBackTheTargetsPixels) {
  TEXTURE_RECORD target, plain;
  Texture_CreateRenderTarget(&target, TEXFMT_A8R8G8B8, 16, 16, 1, 1, 1, nullptr, nullptr, 0);  // no memory copy
  std::vector<uint32_t> pixels(16 * 16, 0xFF000000u);
  Texture_Create(&plain, TEXFMT_A8R8G8B8, 16, 16, 1, 1, 1, pixels.data(), 0, 0, nullptr, 0);
  ASSERT_EQ(Texture_GetStorageClass(&plain), 0) << "neither a render target nor a surface: copied through memory";
  const HostGfxRect half = {0, 0, 8, 16};
  BeginFrame();
  COMMAND_LIST* list = Gfx_GetCommandLists()->defaultList;
  CmdList_SetRenderTarget(list, &target, 0, 0, 0);
  CmdList_ClearColour(list, 0, 1.0f, 0, 0, 0xFF3366CCu, 1);
  CmdList_Resolve(list, 0, &plain, 0, 0, 0, nullptr, nullptr, nullptr);  // the whole target
  CmdList_ClearColour(list, 0, 1.0f, 0, 0, 0xFF00FF00u, 1);
  EndFrame();
  for (uint32_t x : {0u, 7u, 15u}) EXPECT_EQ(Texture_ReadTexel(&plain, x, 9, 0, 0, 0, 0), 0xFF3366CCu) << x;
  // A part of the target into a part of the texture: the rest of the texture stays.
  const HostGfxRect right = {8, 0, 16, 16};
  BeginFrame();
  list = Gfx_GetCommandLists()->defaultList;
  CmdList_SetRenderTarget(list, &target, 0, 0, 0);
  CmdList_ClearColour(list, 0, 1.0f, 0, 0, 0xFF00FF00u, 1);
  CmdList_RecordCopy(list, 0, &plain, 0, 0, 0, &half, &right, nullptr);
  EndFrame();
  EXPECT_EQ(Texture_ReadTexel(&plain, 3, 3, 0, 0, 0, 0), 0xFF3366CCu) << "outside the destination rectangle";
  EXPECT_EQ(Texture_ReadTexel(&plain, 12, 3, 0, 0, 0, 0), 0xFF00FF00u) << "inside it";
  Frame();  // the pusher lets go of both
  Texture_Release(&plain);
  Texture_Release(&target);
}

TEST_F(ProgramTargetTest, AThreeLevelRenderTargetsMipGenerationRecordsItsDraws) {
  TEXTURE_RECORD target;
  Texture_CreateRenderTarget(&target, TEXFMT_A8R8G8B8, 32, 32, 1, 1, 3, nullptr, nullptr, 0);
  ASSERT_EQ(Texture_GetLevels(&target), 3u);
  BeginFrame();
  FRAME_SLOT* slot = Gfx_GetCommandLists();
  COMMAND_LIST* list = CmdList_FindById(slot, 0);
  CmdList_SetRenderTarget(list, &target, 0, 0, 0);
  CmdList_ClearColour(list, 0, 1.0f, 0, 0, 0xFF808080u, 1);
  const uint8_t* from = list->write;
  const uint32_t before = target.element.flags;
  CmdList_GenerateMipLevels(list, &target, nullptr, 0, 0, 0, 7, 1, 1);
  EXPECT_EQ(target.element.flags, before) << "the element flags are back";
  const std::vector<RECORDED_COMMAND> commands = RecordedCommands(from, list->write);
  uint32_t draws = 0;
  for (size_t i = 0; i < commands.size(); ++i) {
    const int32_t k = commands[i].kind;
    if (k == CMD_DRAW_PRIMITIVE || k == CMD_DRAW_INDEXED_PRIMITIVE || k == CMD_DRAW_PRIMITIVE_UP ||
        k == CMD_DRAW_INDEXED_PRIMITIVE_UP)
      ++draws;
  }
  EXPECT_EQ(draws, 2u) << "levels 1 and 2, each drawn once from the level above";
  EXPECT_EQ(EndFrame(), 1);
  Frame();
  Texture_Release(&target);
}

}  // namespace
