// Counting vertices that share a position, for the vertex-sharing overlay.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/meshdebug.h"

namespace {

struct Vertex {
  float position[3];
  float extra;  // beyond the compared bytes
  uint32_t colour;
};

std::vector<float> Count(const std::vector<Vertex>& v, uint32_t positionSize) {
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
  EXPECT_EQ(Count(v, 20), (std::vector<float>{2, 2, 1, 1}));
}

TEST(MeshSharing, ManyVerticesOnAFewPositions) {
  std::vector<Vertex> v;
  for (uint32_t i = 0; i < 1000; ++i) v.push_back({{static_cast<float>(i % 7), 0, 0}, 0, i});
  const std::vector<float> c = Count(v, 12);
  for (uint32_t i = 0; i < 1000; ++i) EXPECT_EQ(c[i], (i % 7) < 6 ? 143.0f : 142.0f) << i;
}

}  // namespace
