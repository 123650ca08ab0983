// Meshes of older content drawn through the built-in primitive materials: the writer's two-bone
// quad with legacy materials in place of its MATERIAL, bound and drawn through its scene node on
// the running device.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/legacymaterial.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "prim_fixture.h"
#include "tests/support/scene_fixture.h"

namespace {

// Visible, every colour written, no culling, depth always, blending off (add, one, zero) and
// the alpha test off (compare always); colour white, no texture.
SCENE_LEGACY_MATERIAL Opaque(const char16_t* name, int32_t next) {
  SCENE_LEGACY_MATERIAL l;
  l.name = name;
  l.next = next;
  l.words[10] = 0xFFFFFFFFu;                                           // colour (byte 40)
  l.words[16] = (0xFu << 10) | (1u << 16) | (8u << 20) | (8u << 24);  // flags (byte 64)
  l.words[17] = 0x10;                                                  // blend operation add (byte 68)
  return l;
}

// The writer's quad with a chain of two legacy materials for its one subset; `bones` 1 gives
// it a mesh of one bone.
SCENE_DESC LegacyQuad(uint32_t bones) {
  SCENE_DESC d = Scene_TwoBoneQuad();
  d.materials.clear();
  d.effects.clear();
  d.legacyMaterials = {Opaque(u"first", 1), Opaque(u"second", -1)};
  if (bones == 1) {
    d.meshes[0] = Scene_SkinnedGrid(u"quad", 1, 1, 1);
    d.channels.clear();
  }
  return d;
}

// A writer-made scene bound in place.
struct BOUND_SCENE {
  std::vector<uint8_t> bytes, storage;
  MODEL_INSTANCE* model = nullptr;
  bool Bind(const SCENE_DESC& desc) {
    std::vector<uint8_t> graphics;
    Scene_Write(desc, &bytes, &graphics);
    model = Scene_Place(&storage, bytes);
    if (Model_BindChecked(model, static_cast<uint32_t>(bytes.size()), nullptr, 0) == 1) return true;
    model = nullptr;
    return false;
  }
  void Unbind() {
    if (model != nullptr) Model_Unbind(model, nullptr);
    model = nullptr;
  }
  SCENE_NODE* Node() { return &model->nodes[0]; }
  LEGACY_MATERIAL* Legacy(uint32_t i) { return reinterpret_cast<LEGACY_MATERIAL*>(Node()->legacyMaterials) + i; }
};

// The view's clip rows: world x -2..3 and y -0.5..1.5 over the whole target.
const float kClip[16] = {0.4f, 0, 0, -0.2f, 0, 1.0f, 0, -0.5f, 0, 0, 1, 0, 0, 0, 0, 1};

class LegacyMeshTest : public PrimDeviceTest {
 protected:
  void SetUp() override {
    PrimDeviceTest::SetUp();
    Model_Init();
    ASSERT_TRUE(quad_.Bind(LegacyQuad(2)));
    ASSERT_NE(quad_.Node()->legacyMaterials, nullptr) << "the node draws with the scene's legacy materials";
  }
  void TearDown() override {
    quad_.Unbind();
    Frame();  // the pusher lets go of the meshes' buffers
    Model_Shutdown();
    PrimDeviceTest::TearDown();
  }

  // Opens a frame with the view's clip rows loaded into the default list, draws the node and
  // returns the default list's commands of the draw.
  std::vector<RECORDED_COMMAND> Draw(SCENE_NODE* node) {
    BeginFrame();
    COMMAND_LIST* list = Gfx_GetCommandLists()->defaultList;
    CmdList_SetVertexConstants(list, 0, kClip, 4, 0);
    const uint8_t* from = list->write;
    EXPECT_EQ(SceneNode_Draw(node), 1);
    return RecordedCommands(from, list->write);
  }
  uint32_t At(float x, float y) {
    return Pixel(static_cast<uint32_t>(x * static_cast<float>(width_)), static_cast<uint32_t>(y * static_cast<float>(height_)));
  }

  BOUND_SCENE quad_;
};

std::vector<int32_t> Applies(const std::vector<RECORDED_COMMAND>& commands) {
  std::vector<int32_t> out;
  for (size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].kind == CMD_CALLBACK1 && commands[i].length >= 8 &&
        commands[i].payload[0] == FunctionWord(&Material_ApplyPass))
      out.push_back(static_cast<int32_t>(i));
  }
  return out;
}
std::vector<int32_t> Draws(const std::vector<RECORDED_COMMAND>& commands) {
  std::vector<int32_t> out;
  for (size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].kind == CMD_DRAW_INDEXED_PRIMITIVE || commands[i].kind == CMD_DRAW_PRIMITIVE)
      out.push_back(static_cast<int32_t>(i));
  }
  return out;
}
const PASS* PassOfApply(const RECORDED_COMMAND& apply) {
  return reinterpret_cast<const MATERIAL_APPLY_RECORD*>(static_cast<uintptr_t>(apply.payload[1]))->pass;
}
const PASS* BuiltinPass(int32_t kind) { return &Prim_GetBuiltinMaterial(kind)->effect->techniques[0].passes[0]; }

}  // namespace

// A mesh of two bones draws each enabled legacy material of its run's chain through the skinned
// built-in material, the run's subset drawn after each apply, with the mesh's own declaration
// and palette bound before the first.
TEST_F(LegacyMeshTest, EachEnabledMaterialOfTheChainAppliesTheSkinnedPrimitiveMaterialBeforeTheRunsDraws) {
  struct Case {
    bool secondDisabled;
    size_t applies;
  } cases[] = {{true, 1}, {false, 2}};
  SKELETON* mesh = quad_.Node()->mesh;
  ASSERT_EQ(mesh->boneCount, 2u);
  ASSERT_EQ(quad_.Legacy(0)->next, quad_.Legacy(1)) << "the written chain binds";
  for (const Case& c : cases) {
    if (c.secondDisabled) {
      quad_.Legacy(1)->flags |= 0x1;
    } else {
      quad_.Legacy(1)->flags &= ~0x1u;
    }
    std::vector<RECORDED_COMMAND> commands = Draw(quad_.Node());
    std::vector<int32_t> applies = Applies(commands), draws = Draws(commands);
    ASSERT_EQ(applies.size(), c.applies) << "one apply per enabled material of the chain";
    ASSERT_EQ(draws.size(), c.applies) << "the run is drawn after each apply";
    for (size_t k = 0; k < applies.size(); ++k) {
      EXPECT_EQ(PassOfApply(commands[applies[k]]), BuiltinPass(PRIM_MATERIAL_SKINNED))
          << "a mesh of two bones takes the skinned built-in material";
      EXPECT_LT(applies[k], draws[k]);
      if (k + 1 < applies.size()) {
        EXPECT_LT(draws[k], applies[k + 1]);
      }
    }
    const uint32_t declaration = PointerWord(&mesh->declaration);
    int32_t declarationAt = FindCallback(commands, CMD_CALLBACK1, FunctionWord(&VertexLayout_Apply), &declaration);
    int32_t paletteAt = FindCallback(commands, CMD_CALLBACK4,
                                     static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&StateCache_SetSkinning)));
    ASSERT_GE(declarationAt, 0) << "the mesh's own declaration is bound, not a primitive format";
    ASSERT_GE(paletteAt, 0);
    EXPECT_EQ(commands[paletteAt].payload[2], uint32_t(HOSTGFX_SKIN_FIRST_REGISTER)) << "the palette goes to the skinned shader's bone rows";
    EXPECT_EQ(commands[paletteAt].payload[4], 3u) << "three registers a bone";
    EXPECT_LT(declarationAt, applies[0]);
    EXPECT_LT(paletteAt, applies[0]);
    ASSERT_EQ(EndFrame(), 1);
  }
}

// The quad at two poses of its channel, as the skinned built-in material draws it: (-0.9, 0.8)
// lies inside the rest quad's left edge, (1.5, 0.8) only once the upper edge has moved one unit
// along x; the root bone's lower edge stays. A chain whose every material is disabled draws
// nothing.
TEST_F(LegacyMeshTest, TheSkinnedQuadCoversTheExpectedPixelsAtTwoBonePoses) {
  quad_.Legacy(1)->flags |= 0x1;
  struct Pose {
    float time;
    uint32_t left, right;
  } poses[] = {{0.0f, 0xFF00FF00u, 0xFF000000u}, {0.5f, 0xFF000000u, 0xFF00FF00u}};
  for (const Pose& p : poses) {
    Model_SetTime(quad_.model, p.time);
    Draw(quad_.Node());
    ASSERT_EQ(EndFrame(), 1);
    EXPECT_EQ(At(0.22f, 0.35f), p.left) << "world (-0.9, 0.8) at t = " << p.time;
    EXPECT_EQ(At(0.70f, 0.35f), p.right) << "world (1.5, 0.8) at t = " << p.time;
    EXPECT_EQ(At(0.40f, 0.70f), 0xFF00FF00u) << "world (0, 0.1) on the root bone at t = " << p.time;
    EXPECT_EQ(At(0.05f, 0.05f), 0xFF000000u);
  }
  quad_.Legacy(0)->flags |= 0x1;
  Model_SetTime(quad_.model, 0.0f);
  Draw(quad_.Node());
  ASSERT_EQ(EndFrame(), 1);
  EXPECT_EQ(At(0.22f, 0.35f), 0xFF000000u) << "disabled legacy materials draw nothing";
}

// The world placement reaches the pixels whichever built-in material draws the mesh: the
// skinned one reads it from the palette's bone rows, the plain one (a mesh of one bone) from the
// view rows, which take the palette's first matrix for the mesh's draws and are put back after.
TEST_F(LegacyMeshTest, TheWorldPlacesTheMeshWhicheverBuiltInMaterialDrawsIt) {
  BOUND_SCENE single;
  ASSERT_TRUE(single.Bind(LegacyQuad(1)));
  struct Case {
    BOUND_SCENE* scene;
    int32_t kind;
  } cases[] = {{&quad_, PRIM_MATERIAL_SKINNED}, {&single, PRIM_MATERIAL_PLAIN}};
  for (const Case& c : cases) {
    SCENE_NODE* node = c.scene->Node();
    c.scene->Legacy(1)->flags |= 0x1;
    // Every bone moved one unit along x: the rest quad's x -1..1 lands on 0..2.
    for (uint32_t b = 0; b < node->mesh->boneCount; ++b) {
      MATRIX4& m = node->boneMatrices[b];
      std::memset(&m, 0, sizeof(m));
      for (int32_t i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
      m.m[3][0] = 1.0f;
      m.m[3][1] = static_cast<float>(b);  // the child bone sits one unit up
    }
    std::vector<RECORDED_COMMAND> commands = Draw(node);
    std::vector<int32_t> applies = Applies(commands);
    ASSERT_EQ(applies.size(), 1u);
    EXPECT_EQ(PassOfApply(commands[applies[0]]), BuiltinPass(c.kind)) << "bones " << node->mesh->boneCount;
    float rows[16];
    ASSERT_TRUE(CmdList_GetVertexConstants(Gfx_GetCommandLists()->defaultList, 0, rows, 4));
    EXPECT_EQ(std::memcmp(rows, kClip, sizeof(rows)), 0) << "the view rows are put back after the mesh";
    ASSERT_EQ(EndFrame(), 1);
    EXPECT_EQ(At(0.70f, 0.50f), 0xFF00FF00u) << "world (1.5, 0.5), bones " << node->mesh->boneCount;
    EXPECT_EQ(At(0.22f, 0.50f), 0xFF000000u) << "world (-0.9, 0.5) is left behind, bones " << node->mesh->boneCount;
  }
  single.Unbind();
}
