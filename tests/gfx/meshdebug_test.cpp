// Mesh debug overlays: vertices that share a position, and the vector lines.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/elemformat.h"
#include "gfx/meshdebug.h"
#include "gfx/prim.h"
#include "gfx/skeleton.h"

namespace {

// Checks the mesh debug helpers on two sides: counting vertices that share a position, and turning
// normals and tangents into line vertices. The sharing tests build vertex lists and pass them
// through Count, which compares a chosen number of leading bytes and returns one float per vertex.
// The line tests give a LineMesh, a hand-filled mesh of two streams, to the overlay functions and
// compare the endpoints with worked values.
struct Vertex {
  float position[3];
  float extra;  // beyond the compared bytes
  uint32_t colour;
};

std::vector<float> Count(const std::vector<Vertex>& v, uint32_t positionSize) {
  // Results are written 8 bytes apart, so two floats are reserved per vertex and the count is read
  // from the first of each pair. The -1 fill makes an entry that was not written differ from a
  // real count.
  std::vector<float> out(v.size() * 2, -1.0f);
  EXPECT_EQ(Mesh_CountSharedPositions(positionSize, v.data(), sizeof(Vertex), out.data(), 8,
                                      static_cast<uint32_t>(v.size())),
            1);
  std::vector<float> values;
  for (size_t i = 0; i < v.size(); ++i) values.push_back(out[i * 2]);
  return values;
}

TEST(MeshSharing, EveryCornerOfAFaceSplitCubeIsSharedThreeTimes) {
  std::vector<Vertex> cube;
  // Six faces, four corners each: every corner of the cube appears on three faces.
  for (int32_t axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f})
      for (float a : {-1.0f, 1.0f})
        for (float b : {-1.0f, 1.0f}) {
          Vertex v{};
          v.position[axis] = side;
          v.position[(axis + 1) % 3] = a;
          v.position[(axis + 2) % 3] = b;
          // A different value per vertex in bytes 12 to 15 would break the matches if more than
          // the position were compared.
          v.extra = static_cast<float>(cube.size());
          cube.push_back(v);
        }
  ASSERT_EQ(cube.size(), 24u);
  for (float c : Count(cube, 12)) EXPECT_EQ(c, 3.0f);
}

TEST(MeshSharing, UniquePositionsCountOneAndBytesBeyondTheSizeAreIgnored) {
  std::vector<Vertex> v = {{{0, 0, 0}, 1, 0}, {{0, 0, 0}, 2, 0}, {{1, 0, 0}, 3, 0}, {{0, 0, 0}, 4, 0}};
  EXPECT_EQ(Count(v, 12), (std::vector<float>{3, 3, 1, 3}));
  // Sixteen bytes take the fourth float in: now all differ.
  EXPECT_EQ(Count(v, 16), (std::vector<float>{1, 1, 1, 1}));
  // Sizes beyond sixteen bytes compare only sixteen.
  v[1].extra = 1;
  // Vertices 0 and 1 now agree in extra as well; vertex 3 has their position but an extra of 4, so
  // it counts alone.
  EXPECT_EQ(Count(v, 20), (std::vector<float>{2, 2, 1, 1}));
}

TEST(MeshSharing, ManyVerticesOnAFewPositions) {
  std::vector<Vertex> v;
  for (uint32_t i = 0; i < 1000; ++i) v.push_back({{static_cast<float>(i % 7), 0, 0}, 0, i});
  const std::vector<float> c = Count(v, 12);
  // 1000 is 142 * 7 + 6, so remainders 0 to 5 occur 143 times and remainder 6 occurs 142 times.
  for (uint32_t i = 0; i < 1000; ++i) EXPECT_EQ(c[i], (i % 7) < 6 ? 143.0f : 142.0f) << i;
}

}  // namespace

// ---- Vector lines ----

namespace {

// A three-vertex mesh: positions and normals as floats in stream 0, tangents as SHORT4N in
// stream 1 (absent when asked).
struct LineMesh {
  float stream0[3][6] = {{0, 0, 0, 0, 1, 0}, {10, 0, 0, 1, 0, 0}, {0, 20, 5, 0, 0, -1}};
  int16_t stream1[3][4] = {{16384, 0, 0, 32767}, {0, -32767, 0, 32767}, {0, 0, 8192, 32767}};
  VERTEX_ELEMENT elements[3]{};
  STREAM streams[2]{};
  STREAM_GROUP group{};
  SKELETON mesh{};

  static VERTEX_ELEMENT Element(uint32_t usage, uint32_t type, uint32_t offset, uint32_t stream) {
    VERTEX_ELEMENT e{};
    e.usageHash = usage;
    // The byte offset starts at bit 7 and the stream index at bit 16: the normal's offset 12 adds
    // 0x600, the tangent's stream 1 adds 0x10000.
    e.placement = ELEMENT_KIND_VERTEX | (offset << 7) | (stream << 16);
    e.type = type;
    return e;
  }

  // The streams, group and mesh point at members of this same object, so it has to stay where it
  // was built; a copy would still point into the original.
  explicit LineMesh(bool tangents) {
    elements[0] = Element(MESH_USAGE_POSITION, VERTEX_FLOAT3, 0, 0);
    elements[1] = Element(MESH_USAGE_NORMAL, VERTEX_FLOAT3, 12, 0);
    elements[2] = Element(MESH_USAGE_TANGENT, VERTEX_SHORT4N, 0, 1);
    streams[0].stride = 24;
    streams[0].byteSize = sizeof(stream0);
    streams[0].data = stream0;
    streams[1].stride = 8;
    streams[1].byteSize = sizeof(stream1);
    streams[1].data = stream1;
    group.set.countWord = 2;
    group.set.streams = streams;
    mesh.groupCount = 1;
    mesh.groups = &group;
    // The tangent is the last element, so a count of 2 hides it although its element and stream
    // stay filled in.
    mesh.declaration.count = tangents ? 3 : 2;
    mesh.declaration.elements = elements;
  }
};

class MeshOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override { Prim_Init(); }
  void TearDown() override { Prim_Shutdown(); }
};

TEST_F(MeshOverlayTest, NormalLinesRunFiveUnitsAlongEachNormal) {
  LineMesh m(true);
  EXPECT_EQ(MeshOverlay_VertexCount(&m.mesh), 3u);
  PRIM_VERTEX out[6];
  ASSERT_EQ(MeshOverlay_FillVectorLines(&m.mesh, MESH_USAGE_NORMAL, MESH_OVERLAY_NORMAL_COLOUR, out, 6), 6u);
  // Each end is position + 5 * normal; the third vertex has z = 5 and normal z = -1, which gives
  // 0.
  const float ends[3][3] = {{0, 5, 0}, {15, 0, 0}, {0, 20, 0}};
  for (int32_t v = 0; v < 3; ++v) {
    EXPECT_EQ(out[2 * v].x, m.stream0[v][0]);
    EXPECT_EQ(out[2 * v].y, m.stream0[v][1]);
    EXPECT_EQ(out[2 * v + 1].x, ends[v][0]) << v;
    EXPECT_EQ(out[2 * v + 1].y, ends[v][1]) << v;
    EXPECT_EQ(out[2 * v + 1].z, ends[v][2]) << v;
    EXPECT_EQ(out[2 * v + 1].colour, MESH_OVERLAY_NORMAL_COLOUR);
    EXPECT_EQ(out[2 * v + 1].u, 0.0f);
  }
}

TEST_F(MeshOverlayTest, PackedTangentsAreReadThroughTheirElementFormat) {
  LineMesh m(true);
  PRIM_VERTEX out[6];
  ASSERT_EQ(MeshOverlay_FillVectorLines(&m.mesh, MESH_USAGE_TANGENT, MESH_OVERLAY_TANGENT_COLOUR, out, 6), 6u);
  // 16384 / 32767 is slightly more than 0.5, so the end lies near 2.50008 and needs the tolerance.
  EXPECT_NEAR(out[1].x, 5 * 0.5f, 1e-3f);
  EXPECT_NEAR(out[3].y, -5.0f, 1e-3f);
  EXPECT_NEAR(out[5].z, 5 + 5 * 0.25f, 1e-3f);
  // Room for one line only: one line.
  EXPECT_EQ(MeshOverlay_FillVectorLines(&m.mesh, MESH_USAGE_TANGENT, 0, out, 3), 2u);
}

TEST_F(MeshOverlayTest, AMeshWithoutTangentsAnswersNoToTangentsAndStillDrawsNormals) {
  LineMesh m(false);
  MATRIX4 world{};
  for (int32_t i = 0; i < 4; ++i) world.m[i][i] = 1.0f;
  // The flags go in as requests and come back as answers, so a request that cannot be met is seen
  // as a 1 turned to 0.
  int32_t normals = 1, tangents = 1, binormals = 0;
  MeshOverlay_DrawVectors(&m.mesh, &world, &normals, &tangents, &binormals);
  EXPECT_EQ(normals, 1);
  EXPECT_EQ(tangents, 0);
  EXPECT_EQ(binormals, 0);  // not asked, not drawn
}

TEST(MeshOverlay, ElementSizesInBytes) {
  EXPECT_EQ(MeshOverlay_ElementBytes(VERTEX_FLOAT3), 12u);
  EXPECT_EQ(MeshOverlay_ElementBytes(VERTEX_SHORT4N), 8u);
  EXPECT_EQ(MeshOverlay_ElementBytes(VERTEX_D3DCOLOR), 4u);
  EXPECT_EQ(MeshOverlay_ElementBytes(VERTEX_FLOAT16_2), 4u);
}

}  // namespace
