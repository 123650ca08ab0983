// Vertex layouts: element records to device declarations, shared by identical arrays.
#include <cstring>

#include "cmdlist_fixture.h"
#include "core/hash.h"
#include "gfx/elemformat.h"

namespace {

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
    HostGfx_SetVertexDeclaration(device_, nullptr);
    VertexLayout_ResetRegistry();
    CmdListTest::TearDown();
  }
};

}  // namespace

TEST(VertexLayoutUsage, TheUsageNamesHashToTheirDeviceUsages) {
  const char* names[] = {"POSITION", "BLENDWEIGHT", "BLENDINDICES", "NORMAL", "PSIZE", "TEXCOORD", "TANGENT",
                         "BINORMAL", "TESSFACTOR", "POSITIONT", "COLOR", "FOG", "DEPTH", "SAMPLE"};
  for (int32_t usage = 0; usage < 14; ++usage) {
    EXPECT_EQ(VertexLayout_UsageOf(Hash_Narrow(names[usage])), usage) << names[usage];
  }
  EXPECT_EQ(VertexLayout_UsageOf(Hash_Narrow("WEIGHT")), -1);
}

TEST_F(VertexLayoutTest, ElementsAreSortedGivenOffsetsAndIdenticalArraysShareOneRecord) {
  ELEMENT_FORMAT a[3] = {Element("TEXCOORD", HOSTGFX_DECLTYPE_FLOAT2, 1, 0, 0),
                         Element("POSITION", HOSTGFX_DECLTYPE_FLOAT3, 0, 0, 0),
                         Element("COLOR", HOSTGFX_DECLTYPE_D3DCOLOR, 0, 0, 0)};
  VERTEX_LAYOUT first;
  VertexLayout_Init(&first, a, 3, 1);
  EXPECT_EQ(first.streamCount, 2u);
  EXPECT_EQ(first.maxSize, 16u) << "position and colour on stream 0";
  ASSERT_NE(first.shared, nullptr);
  const HostGfxVertexElement* e = first.shared->elements;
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
  CmdList_ApplyVertexLayout(list, &layout);
  EXPECT_EQ(layout.shared->declaration, nullptr) << "made on the GPU thread, when played";
  HostGfx_ResetCallCounts(device_);
  CmdList_Play(list);
  EXPECT_EQ(Calls(HOSTGFX_CALL_CreateVertexDeclaration), 1u);
  EXPECT_EQ(Calls(HOSTGFX_CALL_SetVertexDeclaration), 1u);
  ASSERT_NE(layout.shared->declaration, nullptr);
  EXPECT_EQ(cachedDeclaration_, layout.shared->declaration);
  HostGfxVertexDeclaration* bound = nullptr;
  HostGfx_GetVertexDeclaration(device_, &bound);
  EXPECT_EQ(bound, layout.shared->declaration);
  if (bound) HostGfx_Release(bound);
}
