// A bound mesh drawn through a frame's command list on the running device: the program it binds
// (its declaration record) becomes the device declaration through the program hook of the
// graphics start, and the quad reaches the back buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "tests/gfx/prim_fixture.h"
#include "tests/support/scene_fixture.h"

namespace {

// On the pusher: the built-in skinned shaders and a clip transform that puts world x -2..3 and
// y -0.5..1.5 over the whole target.
void UseSkinnedShaders(uint32_t) {
  HostGfxDevice* device = CmdList_DeviceForThread();
  ASSERT_NE(device, nullptr);
  uint8_t code[128];
  HostGfxVertexShader* vs = nullptr;
  HostGfxPixelShader* ps = nullptr;
  ASSERT_GT(HostGfx_BuiltinShaderCode("vs.skinned", code, sizeof(code)), 0u);
  ASSERT_EQ(HostGfx_CreateVertexShader(device, code, &vs), HOSTGFX_OK);
  ASSERT_GT(HostGfx_BuiltinShaderCode("ps.colour", code, sizeof(code)), 0u);
  ASSERT_EQ(HostGfx_CreatePixelShader(device, code, &ps), HOSTGFX_OK);
  HostGfx_SetVertexShader(device, vs);
  HostGfx_SetPixelShader(device, ps);
  HostGfx_Release(vs);
  HostGfx_Release(ps);
  const float clip[16] = {0.4f, 0, 0, -0.2f, 0, 1.0f, 0, -0.5f, 0, 0, 1, 0, 0, 0, 0, 1};
  HostGfx_SetVertexShaderConstantF(device, 0, clip, 4);
}

class ProgramHookTest : public PrimDeviceTest {
 protected:
  void SetUp() override {
    PrimDeviceTest::SetUp();
    Model_Init();
    std::vector<uint8_t> graphics;
    Scene_Write(Scene_TwoBoneQuad(), &bytes, &graphics);
    stored = bytes;
    model = Scene_Place(&storage, bytes);
    ASSERT_EQ(Model_BindChecked(model, static_cast<uint32_t>(bytes.size()), nullptr, 0), 1);
  }
  void TearDown() override {
    if (model) Model_Unbind(model, nullptr);
    Model_Shutdown();
    Mesh_SetDrawContext(nullptr);
    PrimDeviceTest::TearDown();
  }

  // One frame: the shaders, then the mesh as a node's draw records it, its palette at the bone rows.
  void DrawFrame() {
    BeginFrame();
    FRAME_SLOT* slot = Gfx_GetCommandLists();
    ASSERT_NE(slot, nullptr);
    COMMAND_LIST* list = slot->defaultList;
    CmdList_RecordCallback(list, UseSkinnedShaders, 0);
    list->skinRegisterBase = HOSTGFX_SKIN_FIRST_REGISTER;  // as a skinning pass sets them
    list->skinRegistersPerBone = 3;
    list->skinPaletteSize = 2;
    SCENE_NODE* node = &model->nodes[0];
    Mesh_SetDrawContext(slot);
    MATRIX_FORMAT* palette = Skin_BuildPalette(node->mesh, node->boneMatrices, slot);
    ASSERT_NE(palette, nullptr);
    Skeleton_DrawWithMaterials(node->mesh, palette, nullptr, nullptr, 0);
    Mesh_SetDrawContext(nullptr);
    EndFrame();
  }
  // The pixel at world (x, y) under the clip transform above.
  uint32_t WorldPixel(float x, float y) const {
    float nx = 0.4f * x - 0.2f, ny = y - 0.5f;
    return Pixel(static_cast<uint32_t>((nx + 1.0f) * 0.5f * static_cast<float>(width_)),
                 static_cast<uint32_t>((1.0f - ny) * 0.5f * static_cast<float>(height_)));
  }

  std::vector<uint8_t> bytes, stored, storage;
  MODEL_INSTANCE* model = nullptr;
};

TEST_F(ProgramHookTest, AMeshDrawnThroughAListSetsItsDeclarationAndDrawsItsQuad) {
  DrawFrame();
  SKELETON* mesh = model->nodes[0].mesh;
  const VERTEX_LAYOUT* layout = reinterpret_cast<const VERTEX_LAYOUT*>(&mesh->declaration);
  ASSERT_NE(layout->shared, nullptr) << "the first bind of the program builds its layout";
  ASSERT_NE(layout->shared->declaration, nullptr) << "the pusher made the device declaration";
  HostGfxVertexElement made[8];
  uint32_t count = 0;
  ASSERT_EQ(HostGfx_GetDeclaration(layout->shared->declaration, made, &count), HOSTGFX_OK);
  const HostGfxVertexElement expected[] = {
      {0, 0, HOSTGFX_DECLTYPE_FLOAT3, 0, HOSTGFX_DECLUSAGE_POSITION, 0},
      {0, 12, HOSTGFX_DECLTYPE_FLOAT1, 0, HOSTGFX_DECLUSAGE_BLENDWEIGHT, 0},
      {0, 16, HOSTGFX_DECLTYPE_UBYTE4, 0, HOSTGFX_DECLUSAGE_BLENDINDICES, 0},
      {0, 20, HOSTGFX_DECLTYPE_D3DCOLOR, 0, HOSTGFX_DECLUSAGE_COLOR, 0},
      HOSTGFX_DECL_END,
  };
  ASSERT_EQ(count, 5u);
  EXPECT_EQ(std::memcmp(made, expected, sizeof(expected)), 0) << "stream, offset, type and usage of each element";
  EXPECT_EQ(Gfx_GetDevice()->cachedDeclaration, layout->shared->declaration)
      << "the pusher remembers what it set";

  EXPECT_EQ(WorldPixel(-0.9f, 0.8f), 0xFF00FF00u) << "inside the quad at rest";
  EXPECT_EQ(WorldPixel(0.0f, 0.2f), 0xFF00FF00u);
  EXPECT_EQ(WorldPixel(1.5f, 0.8f), 0xFF000000u) << "right of the quad";
  EXPECT_EQ(Pixel(2, 2), 0xFF000000u);

  // A second frame finds the same shared record; unbinding gives the stored bytes back.
  VERTEX_DECL_RECORD* first = layout->shared;
  DrawFrame();
  EXPECT_EQ(layout->shared, first);
  EXPECT_EQ(WorldPixel(-0.9f, 0.8f), 0xFF00FF00u);
  Model_Unbind(model, nullptr);
  const uint8_t* now = reinterpret_cast<const uint8_t*>(model);
  model = nullptr;
  for (size_t i = 0; i < stored.size(); ++i) ASSERT_EQ(now[i], stored[i]) << "byte " << i << " differs after unbinding";
}

}  // namespace
