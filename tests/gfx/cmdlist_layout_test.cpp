// Vertex layouts: element records to device declarations, shared by identical arrays.
#include <cstring>

#include "cmdlist_fixture.h"
#include "core/hash.h"
#include "gfx/elemformat.h"

namespace {

// Builds one vertex element record. Stream, offset and usage index share the flags word and are
// combined without masking, so each value must fit its own bits.
ELEMENT_FORMAT Element(const char* usage, uint32_t type, uint32_t stream, uint32_t offset, uint32_t index) {
  ELEMENT_FORMAT e{};
  e.usageHash = Hash_Narrow(usage);
  e.code = type;
  e.flags = ELEMENT_KIND_VERTEX | (offset << ELEMENT_FLAG_OFFSET_SHIFT) | (stream << 16) |
            (index << ELEMENT_FLAG_USAGE_INDEX_SHIFT);
  return e;
}

class VertexLayoutTest : public CmdListTest {
 protected:
  void TearDown() override {
    // The bound declaration and the registry are let go first, because the base TearDown releases
    // the device and expects its count to reach zero.
    HostGfx_SetVertexDeclaration(device_, nullptr);
    VertexLayout_ResetRegistry();
    CmdListTest::TearDown();
  }
};

}  // namespace

TEST(VertexLayoutUsage, TheUsageNamesHashToTheirDeviceUsages) {
  // The position in this array is the expected device usage number, so the order must not change.
  const char* names[] = {"POSITION", "BLENDWEIGHT", "BLENDINDICES", "NORMAL", "PSIZE", "TEXCOORD", "TANGENT",
                         "BINORMAL", "TESSFACTOR", "POSITIONT", "COLOR", "FOG", "DEPTH", "SAMPLE"};
  for (int32_t usage = 0; usage < 14; ++usage) {
    EXPECT_EQ(VertexLayout_UsageOf(Hash_Narrow(names[usage])), usage) << names[usage];
  }
  EXPECT_EQ(VertexLayout_UsageOf(Hash_Narrow("WEIGHT")), -1);
}

TEST_F(VertexLayoutTest, ElementsAreSortedGivenOffsetsAndIdenticalArraysShareOneRecord) {
  // Every offset is given as 0 and the elements are out of order, so the layout has to work both
  // out. POSITION takes 12 bytes, which puts COLOR at 12 and ends stream 0 at 16, while TEXCOORD
  // sits alone on stream 1.
  ELEMENT_FORMAT a[3] = {Element("TEXCOORD", HOSTGFX_DECLTYPE_FLOAT2, 1, 0, 0),
                         Element("POSITION", HOSTGFX_DECLTYPE_FLOAT3, 0, 0, 0),
                         Element("COLOR", HOSTGFX_DECLTYPE_D3DCOLOR, 0, 0, 0)};
  VERTEX_LAYOUT first;
  VertexLayout_Init(&first, a, 3, 1);
  EXPECT_EQ(first.streamCount, 2u);
  EXPECT_EQ(first.maxSize, 16u) << "position and colour on stream 0";
  ASSERT_NE(first.shared, nullptr);
  const HostGfxVertexElement* e = first.shared->elements;
  // Three elements and the end element.
  ASSERT_EQ(first.shared->elementCount, 4u);
  EXPECT_EQ(e[0].usage, HOSTGFX_DECLUSAGE_POSITION);
  EXPECT_EQ(e[1].usage, HOSTGFX_DECLUSAGE_COLOR);
  EXPECT_EQ(e[1].offset, 12u);
  EXPECT_EQ(e[2].stream, 1u);
  EXPECT_EQ(e[3].stream, 0xFFu) << "ended by the end element";
  ELEMENT_FORMAT b[3] = {a[2], a[0], a[1]};  // the same elements in another order
  VERTEX_LAYOUT second;
  VertexLayout_Init(&second, b, 3, 0);
  EXPECT_EQ(second.shared, first.shared);
  // Differs from the first layout in its element type and count, so it must get a record of its
  // own.
  ELEMENT_FORMAT c[1] = {Element("POSITION", HOSTGFX_DECLTYPE_FLOAT4, 0, 0, 0)};
  VERTEX_LAYOUT third;
  VertexLayout_Init(&third, c, 1, 0);
  EXPECT_NE(third.shared, first.shared);
}

TEST_F(VertexLayoutTest, ApplyingMakesTheDeclarationOnceAndSetsItOnlyWhenItChanges) {
  ELEMENT_FORMAT a[2] = {Element("POSITIONT", HOSTGFX_DECLTYPE_FLOAT4, 0, 0, 0),
                         Element("COLOR", HOSTGFX_DECLTYPE_D3DCOLOR, 0, 16, 0)};
  VERTEX_LAYOUT layout;
  VertexLayout_Init(&layout, a, 2, 0);
  COMMAND_LIST* list = MakeList(CMDLIST_ID_MAIN, 4096);
  CmdList_ApplyVertexLayout(list, &layout);
  // Applied twice on purpose: playing the list must still make and set the declaration only once.
  CmdList_ApplyVertexLayout(list, &layout);
  EXPECT_EQ(layout.shared->declaration, nullptr) << "made on the GPU thread, when played";
  // Reset after recording, so the counts below come from playing alone.
  HostGfx_ResetCallCounts(device_);
  CmdList_Play(list);
  EXPECT_EQ(Calls(HOSTGFX_CALL_CreateVertexDeclaration), 1u);
  EXPECT_EQ(Calls(HOSTGFX_CALL_SetVertexDeclaration), 1u);
  ASSERT_NE(layout.shared->declaration, nullptr);
  EXPECT_EQ(cachedDeclaration_, layout.shared->declaration);
  HostGfxVertexDeclaration* bound = nullptr;
  HostGfx_GetVertexDeclaration(device_, &bound);
  EXPECT_EQ(bound, layout.shared->declaration);
  // The getter added a reference, which would otherwise keep the device's count above zero in
  // TearDown.
  if (bound) HostGfx_Release(bound);
}

TEST_F(VertexLayoutTest, AProgramLayoutSetsRegisters30And31FromItsSpecialElements) {
  struct Case {
    bool scaled;
    float r30[4], r31[4];
    // With scaling, register 30 holds the bias x, y, z and then scale x, and register 31 holds
    // scale x, y and then bias x, y. Without it both registers hold neutral values, bias 0 and
    // scale 1, and constant31Set stays 0.
    uint32_t constant31Set;
  } cases[] = {{true, {0.5f, 0.25f, 0.125f, 2.0f}, {2.0f, 3.0f, 0.5f, 0.25f}, 1},
               {false, {0, 0, 0, 1}, {1, 1, 0, 0}, 0}};
  for (const Case& c : cases) {
    ELEMENT_FORMAT a[3] = {Element("POSITION", HOSTGFX_DECLTYPE_FLOAT3, 0, 0, 0), {}, {}};
    for (int k = 1; k < 3; ++k) {
      a[k].usageHash = k == 1 ? uint32_t(LAYOUT_HASH_REGISTER30) : uint32_t(LAYOUT_HASH_REGISTER31);
      // Bias and scale are filled in for both cases, so the unscaled one shows that the flag, not
      // the values, decides whether they are used.
      a[k].flags = c.scaled ? uint32_t(ELEMENT_FLAG_SCALE_BIAS) : 0u;
      const float bias[4] = {0.5f, 0.25f, 0.125f, 0};
      const float scale[4] = {2.0f, 3.0f, 1, 1};
      std::memcpy(a[k].bias, bias, sizeof(bias));
      std::memcpy(a[k].scale, scale, sizeof(scale));
    }
    VERTEX_LAYOUT layout;
    VertexLayout_Init(&layout, a, 3, 0);
    // The position and the end element.
    EXPECT_EQ(layout.shared->elementCount, 2u) << "the special elements are not vertex inputs";
    COMMAND_LIST* list = MakeList(CMDLIST_ID_MAIN, 4096);
    CmdList_ApplyProgramLayout(list, &layout);
    float got[8];
    // Reads both registers back from the list before it is played: the first four floats are
    // register 30, the last four register 31.
    ASSERT_EQ(CmdList_GetVertexConstants(list, 30, got, 2), 1);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(got[k], c.r30[k]) << "register 30, " << k;
      EXPECT_EQ(got[4 + k], c.r31[k]) << "register 31, " << k;
    }
    EXPECT_EQ(list->constant31Set, c.constant31Set);
    // Playing must carry the recorded values on to the device, where register 31 then starts with
    // 2 or, unscaled, 1.
    CmdList_Play(list);
    float device[4];
    HostGfx_GetVertexShaderConstantF(device_, 31, device, 1);
    EXPECT_EQ(device[0], c.r31[0]);
  }
}
