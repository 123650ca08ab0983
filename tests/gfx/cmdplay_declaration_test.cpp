// The device's declaration cache across the two ways a stream sets a declaration: a layout
// skips the one the cache names, so a declaration set straight from the stream must be named
// there too.
#include <vector>

#include "cmdlist_fixture.h"
#include "gfx/elemformat.h"

namespace {

// A stream word holds 32 bits, so a pointer survives this cast whole only when its address fits in
// 32 bits.
uint32_t W(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

class DeclarationCacheTest : public CmdListTest {};

}  // namespace

TEST_F(DeclarationCacheTest, ALayoutAfterAStraightDeclarationIsSetAgain) {
  ELEMENT_FORMAT elements[1]{};
  elements[0].usageHash = 0x801F78B9u;  // POSITION
  elements[0].flags = ELEMENT_KIND_VERTEX;
  elements[0].code = VERTEX_FLOAT3;
  VERTEX_LAYOUT layout;
  VertexLayout_Init(&layout, elements, 1, 0);
  ASSERT_NE(layout.shared, nullptr);
  // FLOAT4 here against FLOAT3 in the layout: the two declarations describe different vertices.
  const HostGfxVertexElement other[] = {{0, 0, HOSTGFX_DECLTYPE_FLOAT4, 0, HOSTGFX_DECLUSAGE_POSITION, 0},
                                        HOSTGFX_DECL_END};
  HostGfxVertexDeclaration* straight = nullptr;
  ASSERT_EQ(HostGfx_CreateVertexDeclaration(device_, other, &straight), HOSTGFX_OK);

  std::vector<uint32_t> words;
  auto add = [&](int32_t kind, std::initializer_list<uint32_t> payload) {
    words.push_back(Cmd_Header(kind, static_cast<uint32_t>(payload.size() * 4)));
    words.insert(words.end(), payload);
  };
  add(CMD_CALLBACK1, {W(reinterpret_cast<void*>(&VertexLayout_Apply)), W(&layout)});
  // The first apply leaves the layout's declaration in the cache. This command has to replace that
  // entry, or the second apply finds its own declaration named there and skips the set.
  add(CMD_SET_VERTEX_DECLARATION, {W(straight)});
  add(CMD_CALLBACK1, {W(reinterpret_cast<void*>(&VertexLayout_Apply)), W(&layout)});
  add(CMD_END, {});
  CMDLIST_PLAY_CONTEXT context{device_, 0};
  // The data pointer is taken after the last add, because a growing vector may move its storage.
  CmdList_PlayStream(&context, words.data());

  HostGfxVertexDeclaration* bound = nullptr;
  ASSERT_EQ(HostGfx_GetVertexDeclaration(device_, &bound), HOSTGFX_OK);
  // With a stale cache entry the second apply would do nothing and the straight declaration would
  // still be bound.
  EXPECT_EQ(bound, layout.shared->declaration) << "the layout's declaration is bound again after the straight one";
  EXPECT_EQ(cachedDeclaration_, layout.shared->declaration);
  if (bound != nullptr) HostGfx_Release(bound);
  HostGfx_Release(straight);
  if (layout.shared->declaration != nullptr) HostGfx_Release(layout.shared->declaration);
  // Cleared so that nothing reaches the released declaration through the shared record.
  layout.shared->declaration = nullptr;
}
