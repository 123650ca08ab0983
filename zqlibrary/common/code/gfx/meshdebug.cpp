#include "gfx/meshdebug.h"

#include <cstring>

#include "core/heap.h"

namespace {

// One node per distinct hash; below a node, the next bit of the hash picks the child. Vertices
// with the same hash hang on the node's chain.
struct SHARE_NODE {
  uint32_t hash;
  int32_t child[2];
  int32_t firstVertex;
};

uint32_t HashBytes(const uint8_t* p, uint32_t n) {
  uint32_t h = 2166136261u;
  for (uint32_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
  return h;
}

}  // namespace

int32_t Mesh_CountSharedPositions(uint32_t positionSize, const void* firstPosition, uint32_t stride, float* outValues,
                                  uint32_t outStride, uint32_t count) {
  if (count == 0) return 1;
  const uint32_t n = positionSize < MESH_POSITION_MAX_BYTES ? positionSize : MESH_POSITION_MAX_BYTES;
  const uint8_t* base = static_cast<const uint8_t*>(firstPosition);
  const uint32_t bytes = count * static_cast<uint32_t>(sizeof(SHARE_NODE) + 2 * sizeof(int32_t));
  uint8_t* memory = static_cast<uint8_t*>(Mem_Alloc(bytes, 16, u"meshdebug", __LINE__));
  if (!memory) return 0;
  SHARE_NODE* nodes = reinterpret_cast<SHARE_NODE*>(memory);
  int32_t* nextVertex = reinterpret_cast<int32_t*>(memory + count * sizeof(SHARE_NODE));
  int32_t* nodeOf = nextVertex + count;
  int32_t nodeCount = 0;

  for (uint32_t v = 0; v < count; ++v) {
    const uint32_t h = HashBytes(base + v * stride, n);
    int32_t* link = nullptr;
    int32_t at = nodeCount ? 0 : -1;
    uint32_t bits = h;
    while (at >= 0 && nodes[at].hash != h) {
      link = &nodes[at].child[bits & 1u];
      bits >>= 1;
      at = *link;
    }
    if (at < 0) {
      at = nodeCount++;
      nodes[at] = {h, {-1, -1}, -1};
      if (at > 0) *link = at;
    }
    nextVertex[v] = nodes[at].firstVertex;
    nodes[at].firstVertex = static_cast<int32_t>(v);
    nodeOf[v] = at;
  }

  uint8_t* out = reinterpret_cast<uint8_t*>(outValues);
  for (uint32_t v = 0; v < count; ++v) {
    const uint8_t* mine = base + v * stride;
    uint32_t same = 0;
    for (int32_t w = nodes[nodeOf[v]].firstVertex; w >= 0; w = nextVertex[w])
      if (std::memcmp(base + static_cast<uint32_t>(w) * stride, mine, n) == 0) ++same;
    const float value = static_cast<float>(same);
    std::memcpy(out + v * outStride, &value, sizeof(value));
  }
  Mem_Free(memory);
  return 1;
}
