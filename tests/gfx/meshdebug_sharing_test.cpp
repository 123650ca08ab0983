// The vertex-sharing overlay: what one draw records (the extra stream of counts, the declaration
// with its count element, the technique the mesh's elements choose, the draws of the runs that
// are drawn, the release of the temporary streams) and the colours its shaders give the counts.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/cmdlist.h"
#include "gfx/cmdplay.h"
#include "gfx/material.h"
#include "gfx/meshdebug.h"
#include "gfx/skeleton.h"
#include "gfx/view.h"
#include "tests/host/gfx/raster_test_support.h"
#include "tests/support/one_list_frame.h"

namespace {

// Draws a two-quad mesh through the sharing overlay and checks what it leaves behind: the frame
// slot's declaration and streams, the commands in the list, and finally the pixels. TwoQuads
// builds the mesh by hand, with element count and materials as the variables. The fixture sets up
// a one-list frame and makes it the draw context, which has to happen before the overlay is
// called; Walk then decodes the recorded bytes. The pixel test takes the recorded counts and the
// overlay's own shaders to the device and draws with them directly, without playing the list.
struct Vertex {
  float x, y, z;
  float weight;
  uint8_t bone[4];
};
// Twelve bytes of position, four of weight and four of bone indices, with no padding. The stream's
// stride and the element offsets 0, 12 and 16 below depend on this layout.
static_assert(sizeof(Vertex) == 20);

// Two quads side by side, each with its own four corners: the two corners of the middle edge
// sit twice at one position. Subset k draws quad k with material `materials[k]`.
struct TwoQuads {
  Vertex vertices[8];
  uint16_t indices[12] = {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7};
  VERTEX_ELEMENT elements[3]{};
  STREAM stream{};
  STREAM_GROUP group{};
  MESH_SUBSET subsets[2]{};
  SKELETON mesh{};

  // The stream, group and mesh point at arrays inside this same object, so a copied TwoQuads would
  // still refer to the original's data. Use it in place and keep it alive while the slot or the
  // list refers to it.
  TwoQuads(uint32_t elementCount, uint16_t material0, uint16_t material1) {
    // Quad 0 spans x -1..0, quad 1 x 0..1; y -1..1.
    const float xs[2][2] = {{-1, 0}, {0, 1}};
    for (uint32_t q = 0; q < 2; ++q)
      for (uint32_t c = 0; c < 4; ++c)
        vertices[q * 4 + c] = {xs[q][c & 1], (c & 2) ? -1.0f : 1.0f, 0.5f, 1.0f, {0, 0, 0, 0}};
    // The order matters because elementCount takes a prefix: 1 gives positions alone, 2 adds the
    // bone indices, 3 adds the weights. Offsets follow this order and not the memory order, so the
    // indices at 16 come before the weights at 12.
    const uint32_t usages[3] = {MESH_USAGE_POSITION, MESH_USAGE_BLENDINDICES, MESH_USAGE_BLENDWEIGHT};
    const uint32_t types[3] = {HOSTGFX_DECLTYPE_FLOAT3, HOSTGFX_DECLTYPE_UBYTE4, HOSTGFX_DECLTYPE_FLOAT1};
    const uint32_t offsets[3] = {0, 16, 12};
    for (uint32_t i = 0; i < elementCount; ++i) {
      elements[i].usageHash = usages[i];
      elements[i].placement = ELEMENT_KIND_VERTEX | (offsets[i] << 7);
      elements[i].type = types[i];
    }
    stream.stride = sizeof(Vertex);
    stream.byteSize = sizeof(vertices);
    stream.data = vertices;
    // The low 16 bits hold the number of streams, here one.
    group.set.countWord = 1;
    group.set.streams = &stream;
    for (uint32_t k = 0; k < 2; ++k) {
      DRAW_RECORD& d = subsets[k].draw;
      d.type = HOSTGFX_PT_TRIANGLELIST;
      // The indices are absolute, so quad 1 starts at index 6 and covers vertices 4 to 7, which
      // minIndex and vertexCount describe.
      d.startIndex = 6 * k;
      d.primitiveCount = 2;
      d.minIndex = 4 * k;
      d.vertexCount = 4;
    }
    subsets[0].material = material0;
    subsets[1].material = material1;
    mesh.boneCount = 1;
    mesh.subsetCount = 2;
    mesh.subsets = subsets;
    mesh.groupCount = 1;
    mesh.groups = &group;
    mesh.declaration.count = elementCount;
    mesh.declaration.elements = elements;
    mesh.indices.flags = 16u << 16;
    mesh.indices.count = 12;
    mesh.indices.data = indices;
  }
};

// What Walk gathers from the command list, both vectors in recording order.
struct Recorded {
  std::vector<int32_t> kinds;
  std::vector<uint32_t> applied;  // technique index of every apply-pass callback
};

// Gives each test a fresh list and frame slot, installed as the mesh draw context. SetUp and
// TearDown are also called by hand inside tests that loop over cases, so they must stay balanced
// and leave nothing from one case to the next.
class SharingOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    View_Init();
    memory.resize(0x8000);
    CmdList_Init(&list, memory.data(), CMDLIST_ID_MAIN, static_cast<uint32_t>(memory.size()));
    FrameSlot_Init(&slot);
    COMMAND_LIST* lists[1] = {&list};
    int32_t order[1] = {0};
    FrameSlot_SetLists(&slot, lists, order, 1);
    FrameSlot_Begin(&slot, 3);
    // A known starting value, so that a test can tell whether the overlay put back the word it
    // changed during its draw.
    slot.userWord[0] = slot.userWord[1] = slot.userWord[2] = -1;
    Mesh_SetDrawContext(&slot);
    // All bits set, so no subset is hidden unless a test clears a mask.
    for (MATERIAL& m : materials) m.layerMask = ~0u;
  }
  void TearDown() override {
    // The slot is a member of the fixture, so the context must stop pointing at it before the
    // fixture is destroyed.
    Mesh_SetDrawContext(nullptr);
    View_ModuleShutdown();
  }

  // Steps through the list from start to write, noting the kind of each command. For an apply-pass
  // callback it also works out the technique index.
  Recorded Walk() {
    Recorded r;
    const EFFECT* effect = MeshOverlay_GetSharingMaterial()->effect;
    for (const uint8_t* p = list.start; p < list.write;) {
      uint32_t header;
      std::memcpy(&header, p, 4);
      const int32_t kind = Cmd_Kind(header);
      r.kinds.push_back(kind);
      if (kind == CMD_CALLBACK1) {
        uint32_t words[2];
        std::memcpy(words, p + 4, 8);
        // The payload's first word is the callback's address and the second its argument. Other
        // functions are recorded under the same command kind, so the address has to be compared
        // before the argument is read as an apply record.
        if (words[0] == static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&Material_ApplyPass))) {
          const auto* record = reinterpret_cast<const MATERIAL_APPLY_RECORD*>(static_cast<uintptr_t>(words[1]));
          // A pass points back at its technique, and the techniques form one array, so the pointer
          // difference is the index.
          r.applied.push_back(static_cast<uint32_t>(record->pass->technique - effect->techniques));
        }
      }
      // Four bytes of header, then the payload rounded up to a multiple of four: a length of 5
      // advances by 4 + 8 = 12. A wrong step would make the loop read payload as headers.
      p += 4 + ((Cmd_Length(header) + 3) & ~3u);
    }
    return r;
  }
  static int32_t Occurrences(const Recorded& r, int32_t kind) {
    int32_t n = 0;
    for (int32_t k : r.kinds) n += k == kind;
    return n;
  }

  std::vector<uint8_t> memory;
  COMMAND_LIST list{};
  FRAME_SLOT slot{};
  MATERIAL materials[2]{};
};

TEST_F(SharingOverlayTest, CountsAreTakenWithinEachDrawnRunOfOneMaterial) {
  // Counts are listed per vertex. With one material the two quads form a single run and the
  // coinciding corners 1, 4, 3 and 6 count 2; with two materials the same corners count 1.
  // Vertices of a hidden run keep 0. The draw count follows the visible subsets, not the runs, so
  // the single run still gives 2.
  struct Case {
    const char* name;
    uint16_t material0, material1;
    uint32_t hidden1;  // material 1's layer mask misses the frame's
    std::vector<float> counts;
    int32_t draws;
  } cases[] = {
      {"one run: the middle edge is shared", 0, 0, 0, {1, 2, 1, 2, 2, 1, 2, 1}, 2},
      {"two runs: nothing is shared within a quad", 0, 1, 0, {1, 1, 1, 1, 1, 1, 1, 1}, 2},
      {"a hidden run is neither counted nor drawn", 0, 1, 1, {1, 1, 1, 1, 0, 0, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    TearDown();  // the views start counted: every SetUp here needs its TearDown
    SetUp();
    TwoQuads q(3, c.material0, c.material1);
    // SetUp has just reset both masks, so this affects the current case alone.
    materials[1].layerMask = c.hidden1 ? 0u : ~0u;
    ASSERT_EQ(MeshOverlay_DrawSharing(&q.mesh, nullptr, materials, nullptr), 1) << c.name;

    const auto* declaration = static_cast<const VERTEX_DECLARATION*>(slot.currentProgram);
    ASSERT_NE(declaration, nullptr) << c.name;
    ASSERT_EQ(declaration->count, 4u) << "the mesh's three elements and the count";
    // The mesh's elements must come first and unchanged; the count element is appended behind
    // them.
    EXPECT_EQ(std::memcmp(declaration->elements, q.elements, sizeof(q.elements)), 0) << c.name;
    const VERTEX_ELEMENT& extra = declaration->elements[3];
    EXPECT_EQ(extra.usageHash, MESH_OVERLAY_COUNT_USAGE);
    EXPECT_EQ(Element_Stream(&extra), 1u) << "the stream after the mesh's";
    EXPECT_EQ(Element_UsageIndex(&extra), MESH_OVERLAY_COUNT_USAGE_INDEX);
    EXPECT_EQ(Element_Type(&extra), uint32_t(HOSTGFX_DECLTYPE_FLOAT1));

    const STREAM_SET* set = slot.currentStreams;
    ASSERT_EQ(set->countWord & 0xFFFF, 2u);
    const STREAM& copy = set->streams[0];
    EXPECT_TRUE(copy.flags & STREAM_SHARED) << "the copy draws from the mesh's own buffer";
    // The copy refers to the original stream's slot, so the overlay needs no second vertex buffer
    // for the mesh.
    EXPECT_EQ(DeviceObject_GetReferred(&copy.slot), &q.stream.slot);
    EXPECT_EQ(copy.stride, q.stream.stride);
    const STREAM& counts = set->streams[1];
    EXPECT_EQ(counts.stride, 4u);
    // One float for each of the eight vertices: 8 * 4 = 32 bytes.
    ASSERT_EQ(counts.byteSize, 32u);
    // The list has been recorded but not played, so the counts can still be read although their
    // release is already queued.
    const float* values = static_cast<const float*>(counts.data);
    EXPECT_EQ(std::vector<float>(values, values + 8), c.counts) << c.name;

    const Recorded r = Walk();
    EXPECT_EQ(Occurrences(r, CMD_DRAW_INDEXED_PRIMITIVE), c.draws) << c.name;
    // One command for the mesh's stream and one for the counts.
    EXPECT_EQ(Occurrences(r, CMD_SET_STREAM_SOURCE), 2) << c.name;
    ASSERT_FALSE(r.kinds.empty());
    EXPECT_EQ(r.kinds.back(), CMD_CALLBACK_LOST_DEVICE) << "the temporary streams are released last";
    EXPECT_EQ(slot.userWord[1], -1) << "the frame's technique mask comes back";
  }
}

// Positions alone select technique 0, added bone indices technique 1, and added weights technique
// 2. Comparing the whole vector also requires that exactly one pass was applied.
TEST_F(SharingOverlayTest, TheMeshsBlendElementsChooseTheTechnique) {
  struct Case {
    uint32_t elements;
    uint32_t technique;
  } cases[] = {{1, 0}, {2, 1}, {3, 2}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    TwoQuads q(c.elements, 0, 0);
    ASSERT_EQ(MeshOverlay_DrawSharing(&q.mesh, nullptr, materials, nullptr), 1);
    EXPECT_EQ(Walk().applied, std::vector<uint32_t>{c.technique}) << c.elements << " elements";
  }
}

TEST_F(SharingOverlayTest, TheParameterTakesTheViewportAndAMeshWithoutPositionsIsRefused) {
  View_Current()->viewportRect[2] = 0;
  TwoQuads q(3, 0, 0);
  ASSERT_EQ(MeshOverlay_DrawSharing(&q.mesh, nullptr, materials, nullptr), 1);
  // The expected values come from the getter and not from the width written above, so the check
  // follows whatever rectangle the view reports after the draw.
  const int32_t* rect = View_GetViewportRectPtr(View_Current());
  float viewport[4];
  MaterialParam_GetFloats(Material_FindParam(MeshOverlay_GetSharingMaterial(), MESH_OVERLAY_VIEWPORT_PARAM), viewport, 4);
  EXPECT_EQ(viewport[0], MESH_OVERLAY_SHARING_SCALE * static_cast<float>(rect[2]));
  EXPECT_EQ(viewport[1], MESH_OVERLAY_SHARING_SCALE * static_cast<float>(rect[3]));
  EXPECT_EQ(viewport[2], 0.0f);

  // Renaming the usage leaves the declaration without a position element while the count stays at
  // three.
  q.elements[0].usageHash = MESH_USAGE_NORMAL;
  // An unchanged write pointer shows that the refusal happens before the first command goes into
  // the list.
  const uint8_t* write = list.write;
  EXPECT_EQ(MeshOverlay_DrawSharing(&q.mesh, nullptr, materials, nullptr), 0);
  EXPECT_EQ(list.write, write) << "nothing is recorded";
}

// The flag on the mesh is the request. It survives a draw that could serve it and is removed by
// one that could not, so an unsuitable mesh does not ask again on later draws.
TEST_F(SharingOverlayTest, AMeshDrawWithTheRequestDrawsTheOverlayFirst) {
  TwoQuads q(3, 0, 0);
  q.mesh.flags = SKELETON_DRAW_SHARING;
  Skeleton_DrawWithMaterials(&q.mesh, nullptr, materials, nullptr, 0);
  EXPECT_EQ(q.mesh.flags & SKELETON_DRAW_SHARING, uint32_t(SKELETON_DRAW_SHARING)) << "served: kept";
  EXPECT_EQ(Walk().applied.size(), 1u);
  // A request that cannot be served is cleared.
  q.elements[0].usageHash = MESH_USAGE_NORMAL;
  Skeleton_DrawWithMaterials(&q.mesh, nullptr, materials, nullptr, 0);
  EXPECT_EQ(q.mesh.flags & SKELETON_DRAW_SHARING, 0u);
}

// The overlay's own shader code, fed the mesh's vertices and the counts the overlay recorded, as
// the device reads two streams through the overlay's declaration.
class SharingOverlayPixelTest : public RasterTest {};

TEST_F(SharingOverlayPixelTest, CountsColourTheMesh) {
  View_Init();
  ONE_LIST_FRAME frame(0x8000);
  FRAME_SLOT& slot = frame.slot;
  Mesh_SetDrawContext(&slot);
  // Quad 0 is a run of its own; quad 1's corners are each repeated twice more on top of it.
  TwoQuads q(1, 0, 1);
  std::vector<Vertex> vertices(q.vertices, q.vertices + 8);
  // Two more copies of vertices 4 to 7 bring the stream to 16 vertices. No index refers to the
  // copies; they matter because counting goes over the draw's vertex range, which is widened to 12
  // below to take in vertices 4 to 15.
  for (int r = 0; r < 2; ++r)
    for (uint32_t i = 4; i < 8; ++i) vertices.push_back(q.vertices[i]);
  // The stream now points into the vector, which must not grow from here on, since reallocation
  // would leave the pointer dangling.
  q.stream.data = vertices.data();
  q.stream.byteSize = static_cast<uint32_t>(vertices.size() * sizeof(Vertex));
  q.subsets[1].draw.vertexCount = 12;
  MATERIAL materials[2]{};
  materials[0].layerMask = materials[1].layerMask = ~0u;
  ASSERT_EQ(MeshOverlay_DrawSharing(&q.mesh, nullptr, materials, nullptr), 1);
  Mesh_SetDrawContext(nullptr);
  const STREAM& counts = slot.currentStreams->streams[1];
  const float* c = static_cast<const float*>(counts.data);
  EXPECT_EQ(c[0], 1.0f);
  // Each corner of quad 1 occurs at its own position three times within its run.
  EXPECT_EQ(c[4], 3.0f);

  // Stream 0 the vertices, stream 1 the counts, through the rigid technique's shader.
  const PASS* pass = MeshOverlay_GetSharingMaterial()->effect->techniques[0].passes;
  HostGfxVertexShader* vs = nullptr;
  HostGfxPixelShader* ps = nullptr;
  ASSERT_EQ(HostGfx_CreateVertexShader(device_, pass->vertex->code->code, &vs), HOSTGFX_OK);
  ASSERT_EQ(HostGfx_CreatePixelShader(device_, pass->pixel->code->code, &ps), HOSTGFX_OK);
  owned_.push_back(vs);
  owned_.push_back(ps);
  HostGfx_SetVertexShader(device_, vs);
  HostGfx_SetPixelShader(device_, ps);
  // Both elements start at offset 0 of their own stream. The weight and bone bytes of a vertex are
  // not declared; the 20-byte stride steps over them.
  const HostGfxVertexElement elements[] = {
      {0, 0, HOSTGFX_DECLTYPE_FLOAT3, 0, HOSTGFX_DECLUSAGE_POSITION, 0},
      {1, 0, HOSTGFX_DECLTYPE_FLOAT1, 0, HOSTGFX_DECLUSAGE_TEXCOORD, MESH_OVERLAY_COUNT_USAGE_INDEX},
      HOSTGFX_DECL_END,
  };
  HostGfxVertexDeclaration* decl = nullptr;
  ASSERT_EQ(HostGfx_CreateVertexDeclaration(device_, elements, &decl), HOSTGFX_OK);
  owned_.push_back(decl);
  HostGfx_SetVertexDeclaration(device_, decl);
  const void* data[2] = {vertices.data(), counts.data};
  const uint32_t sizes[2] = {q.stream.byteSize, counts.byteSize};
  const uint32_t strides[2] = {sizeof(Vertex), 4};
  // Stream s gets its own buffer, with strides of 20 and 4 bytes, so vertex i finds its count at
  // the same index i.
  for (uint32_t s = 0; s < 2; ++s) {
    HostGfxVertexBuffer* vb = nullptr;
    ASSERT_EQ(HostGfx_CreateVertexBuffer(device_, sizes[s], 0, 0, HOSTGFX_POOL_MANAGED, &vb), HOSTGFX_OK);
    owned_.push_back(vb);
    void* out = nullptr;
    ASSERT_EQ(HostGfx_VertexBufferLock(vb, 0, 0, &out, 0), HOSTGFX_OK);
    std::memcpy(out, data[s], sizes[s]);
    HostGfx_VertexBufferUnlock(vb);
    HostGfx_SetStreamSource(device_, s, vb, 0, strides[s]);
  }
  HostGfxIndexBuffer* ib = nullptr;
  ASSERT_EQ(HostGfx_CreateIndexBuffer(device_, sizeof(q.indices), 0, HOSTGFX_FMT_INDEX16, HOSTGFX_POOL_MANAGED, &ib),
            HOSTGFX_OK);
  owned_.push_back(ib);
  void* out = nullptr;
  ASSERT_EQ(HostGfx_IndexBufferLock(ib, 0, 0, &out, 0), HOSTGFX_OK);
  std::memcpy(out, q.indices, sizeof(q.indices));
  HostGfx_IndexBufferUnlock(ib);
  HostGfx_SetIndices(device_, ib);
  // Clip = position; bone 0 the identity.
  const float clip[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  HostGfx_SetVertexShaderConstantF(device_, 0, clip, 4);
  // A bone takes three registers of four floats, so the first 12 values of the identity matrix
  // serve for it as well.
  HostGfx_SetVertexShaderConstantF(device_, HOSTGFX_SKIN_FIRST_REGISTER, clip, 3);
  Clear(0xFF000000u);
  // Twelve indices make four triangles, and the highest index is 7, so eight vertices are enough
  // even though the buffer holds 16.
  ASSERT_EQ(HostGfx_DrawIndexedPrimitive(device_, HOSTGFX_PT_TRIANGLELIST, 0, 0, 8, 0, 4), HOSTGFX_OK);
  const uint32_t w = params_.backBufferWidth, h = params_.backBufferHeight;
  // With clip space equal to position, quad 0 fills the left half of the target and quad 1 the
  // right, so these two pixels are their centres. All corners of a quad carry the same count, so
  // interpolation does not change it, and the black clear matches neither colour.
  EXPECT_EQ(Pixel(w / 4, h / 2), 0xFF00FF00u) << "unshared corners: green";
  EXPECT_EQ(Pixel(3 * w / 4, h / 2), 0xFFFF0000u) << "corners three times over: red";
  View_ModuleShutdown();
}

}  // namespace
