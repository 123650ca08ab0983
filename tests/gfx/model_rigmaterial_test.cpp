// A model's rig-driver program feeding a material parameter: the binding hands the material a
// data word of the table as the parameter's source, the program writes the word, and the next
// draw of the material reads it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/hash.h"
#include "gfx/cmdlist.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/rigdriver.h"
#include "gfx/skeleton.h"
#include "tests/support/effect_builder.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/one_list_frame.h"

namespace {

const NAME_HASH kTint = Hash_NarrowConst("Tint");

// Data word `dataIndex` of a dataSize-word block is bound to material 0's "Tint"; the program
// copies local slot 0 (0.75) into it.
SCENE_DESC RigFeedingMaterial(uint16_t dataSize, uint16_t dataIndex) {
  SCENE_DESC d = Scene_TwoBoneQuad();
  SCENE_RIG_TABLE& r = d.rig;
  r = SCENE_RIG_TABLE{};
  const uint16_t code[4] = {0, 8, 0x0000, 0x4000};  // f (pointer entry 0) = f local 0
  r.code.assign(reinterpret_cast<const uint8_t*>(code), reinterpret_cast<const uint8_t*>(code) + sizeof code);
  r.instructionCount = 1;
  r.locals = {0.75f, 0, 0, 0};
  r.data.assign(dataSize, 0u);
  r.entries = {{kTint, RIGDRIVER_ENTRY_BOUND | RIGDRIVER_ENTRY_POINTER | (0u << 8)}};
  r.pointerCount = 1;
  r.bindings.assign(16, 0);
  const int16_t kind = RIGDRIVER_BIND_MATERIAL;
  const uint16_t material = 0;
  std::memcpy(&r.bindings[0], &kind, 2);
  std::memcpy(&r.bindings[2], &material, 2);
  std::memcpy(&r.bindings[4], &kTint, 4);
  std::memcpy(&r.bindings[10], &dataIndex, 2);
  return d;
}

class RigMaterialTest : public ::testing::Test {
 protected:
  void SetUp() override { Model_Init(); }
  void TearDown() override {
    if (model) Model_Unbind(model, nullptr);
    if (effect) Effect_Unbind(effect);
    Model_Shutdown();
  }

  // Binds the scene, then makes its material 0 a bound material with a "Tint" of `columns`
  // floats, and binds the table again so that it reaches the material.
  void Load(const SCENE_DESC& d, uint32_t columns) {
    std::vector<uint8_t> graphics;
    Scene_Write(d, &bytes, &graphics);
    model = Scene_Place(&storage, bytes);
    ASSERT_EQ(Model_BindChecked(model, static_cast<uint32_t>(bytes.size()), nullptr, 0), 1);

    EFFECT_BUILDER b;
    EB_PARAM tint{"Tint"};
    tint.columns = columns;
    tint.link = true;
    b.params = {tint};
    b.techniques = {{"t", {{"p"}}}};
    block = b.Build();
    effect = reinterpret_cast<EFFECT*>(block.bytes.data() + block.effectOffset);
    Effect_Bind(effect);
    material = reinterpret_cast<MATERIAL*>(model->materials);
    Material_Init(material, Hash_NarrowConst("skin"), b.effectName, effect, block.bytes.data() + block.dataOffset,
                  nullptr);
    RigDriver_Bind(model);
  }

  // Records the material into a frame, as a draw does; returns its "Tint" afterwards.
  std::vector<float> DrawAndRead(uint32_t n) {
    ONE_LIST_FRAME frame(0x4000);
    FRAME_SLOT& slot = frame.slot;
    Material_Apply(material, &slot, nullptr, nullptr);
    std::vector<float> out(n, -1.0f);
    MaterialParam_GetFloats(Material_FindParam(material, kTint), out.data(), n);
    return out;
  }

  std::vector<uint8_t> bytes, storage;
  EFFECT_BLOCK block;
  MODEL_INSTANCE* model = nullptr;
  EFFECT* effect = nullptr;
  MATERIAL* material = nullptr;
};

TEST_F(RigMaterialTest, TheProgramsValueReachesTheBoundParameterAtTheNextDraw) {
  Load(RigFeedingMaterial(1, 0), 1);
  ASSERT_EQ(RigDriver_IsFullyBound(model), 1);
  void* word = RigDriver_GetEntryAddress(model, RigDriver_FindEntry(model, kTint));
  EXPECT_EQ(MaterialParam_GetSource(Material_FindParam(material, kTint)), word);
  EXPECT_EQ(DrawAndRead(1)[0], 0.0f) << "the word holds 0 until the program runs";
  ASSERT_EQ(RigDriver_Run(model), 1);
  EXPECT_EQ(*static_cast<float*>(word), 0.75f);
  EXPECT_EQ(DrawAndRead(1)[0], 0.75f);
}

TEST_F(RigMaterialTest, AVectorParameterTakesFourWordsFromItsSource) {
  Load(RigFeedingMaterial(4, 0), 4);
  ASSERT_EQ(RigDriver_Run(model), 1);
  EXPECT_EQ(DrawAndRead(4), (std::vector<float>{0.75f, 0.0f, 0.0f, 0.0f}));
}

// A vector read from the last data word would run three words past the table's data block.
TEST_F(RigMaterialTest, AParameterThatWouldReadPastTheDataBlockStaysUnconnected) {
  Load(RigFeedingMaterial(2, 1), 4);
  EXPECT_EQ(RigDriver_IsFullyBound(model), 1) << "the program's own slot is still connected";
  EXPECT_EQ(MaterialParam_GetSource(Material_FindParam(material, kTint)), nullptr);
  ASSERT_EQ(RigDriver_Run(model), 1);
  EXPECT_EQ(DrawAndRead(4)[0], 0.0f);
}

}  // namespace
