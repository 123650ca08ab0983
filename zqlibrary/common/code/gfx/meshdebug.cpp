/*
 * Finds vertices that share an exact position, and turns a mesh's normals, tangents or binormals
 * into coloured lines. Counting hashes the leading bytes of each position into a binary tree held
 * in one temporary block, then compares the bytes themselves, so two positions that merely share a
 * hash are not counted together. Drawing runs from MeshOverlay_DrawVectors to
 * MeshOverlay_DrawVectorLines, which opens a primitive batch and lets MeshOverlay_FillVectorLines
 * write straight into it. The batch has to be closed with the number of vertices really written.
 */
#include "gfx/meshdebug.h"

#include <cstring>

#include "core/heap.h"
#include "gfx/elemformat.h"
#include "gfx/prim.h"
#include "gfx/skeleton.h"

namespace {

// One node per distinct hash; below a node, the next bit of the hash picks the child. Vertices
// with the same hash hang on the node's chain.
struct SHARE_NODE {
  uint32_t hash;
  // Indices into the node array, -1 for none; child[0] is taken when the tested hash bit is 0.
  int32_t child[2];
  // Head of the chain, which is the vertex added last; the others follow through nextVertex until
  // -1.
  int32_t firstVertex;
};

// 32-bit FNV-1a: xor, then multiply modulo 2^32. With n = 0 each vertex gets the same hash and
// lands in one node.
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
  // One block holds three arrays: nodes, chain links and each vertex's node. A vertex adds at most
  // one node, so count nodes are enough.
  int32_t* nextVertex = reinterpret_cast<int32_t*>(memory + count * sizeof(SHARE_NODE));
  int32_t* nodeOf = nextVertex + count;
  int32_t nodeCount = 0;

  for (uint32_t v = 0; v < count; ++v) {
    const uint32_t h = HashBytes(base + v * stride, n);
    int32_t* link = nullptr;
    int32_t at = nodeCount ? 0 : -1;
    uint32_t bits = h;
    // A node at depth d shares its low d hash bits with the path that led there, so after 32 steps
    // the hashes must be equal and the walk ends.
    while (at >= 0 && nodes[at].hash != h) {
      link = &nodes[at].child[bits & 1u];
      bits >>= 1;
      at = *link;
    }
    if (at < 0) {
      at = nodeCount++;
      nodes[at] = {h, {-1, -1}, -1};
      // link is null just for the first node, which becomes the root and has no parent to hook
      // into.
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
    // The chain includes the vertex itself, so the count is at least 1. Bytes are compared, not
    // numbers: 0.0 and -0.0 are different positions.
    for (int32_t w = nodes[nodeOf[v]].firstVertex; w >= 0; w = nextVertex[w])
      if (std::memcmp(base + static_cast<uint32_t>(w) * stride, mine, n) == 0) ++same;
    const float value = static_cast<float>(same);
    std::memcpy(out + v * outStride, &value, sizeof(value));
  }
  Mem_Free(memory);
  return 1;
}

namespace {

// Reads one vertex element as four floats through the element-format conversion.
void ReadFloat4(const VERTEX_ELEMENT* e, const uint8_t* at, float out[4]) {
  ELEMENT_FORMAT f;
  std::memcpy(&f, e, sizeof(f));
  // The address already includes the element's offset; the kind is a vertex declaration type.
  f.flags = (f.flags & ~(ELEMENT_FLAG_OFFSET_MASK | ELEMENT_FLAG_KIND_MASK)) | ELEMENT_KIND_VERTEX;
  f.code = e->type & 0xFF;
  // A component the conversion does not write keeps its value from (0, 0, 0, 1).
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
  Convert_ToFloat4(&f, 1, at, 0, out);
}

}  // namespace

uint32_t MeshOverlay_VertexCount(const SKELETON* mesh) {
  if (!mesh || mesh->groupCount == 0) return 0;
  // Group 0 alone is looked at: 4800 bytes at a stride of 32 give 150 vertices.
  const STREAM_SET& set = mesh->groups[0].set;
  if ((set.countWord & 0xFFFF) == 0 || !set.streams || set.streams[0].stride == 0) return 0;
  return set.streams[0].byteSize / set.streams[0].stride;
}

uint32_t MeshOverlay_ElementBytes(uint32_t type) {
  PIXEL_LAYOUT layout;
  if (!VertexType_GetLayout(type & 0xFF, &layout)) return 0;
  // Rounded up to whole bytes: 96 bits give 12, 10 bits give 2.
  return (layout.bits + 7) / 8;
}

uint32_t MeshOverlay_FillVectorLines(const SKELETON* mesh, uint32_t usageHash, uint32_t colour, PRIM_VERTEX* out,
                                     uint32_t room) {
  const VERTEX_ELEMENT* position = Skeleton_FindElement(mesh, 0, MESH_USAGE_POSITION);
  const VERTEX_ELEMENT* vector = Skeleton_FindElement(mesh, 0, usageHash);
  if (!position || !vector) return 0;
  const uint32_t count = MeshOverlay_VertexCount(mesh);
  uint32_t written = 0;
  // Lines are written in pairs: room for 5 vertices yields two lines, not a half third one.
  for (uint32_t v = 0; v < count && written + 2 <= room; ++v) {
    uint8_t *pAt, *vAt;
    uint32_t pStride, vStride;
    if (!Skeleton_GetStreamInfo(mesh, position, v, &pAt, &pStride) ||
        !Skeleton_GetStreamInfo(mesh, vector, v, &vAt, &vStride))
      break;
    float p[4], d[4];
    ReadFloat4(position, pAt, p);
    ReadFloat4(vector, vAt, d);
    out[written++] = {p[0], p[1], p[2], colour, 0.0f, 0.0f};
    out[written++] = {p[0] + MESH_OVERLAY_LINE_LENGTH * d[0], p[1] + MESH_OVERLAY_LINE_LENGTH * d[1],
                      p[2] + MESH_OVERLAY_LINE_LENGTH * d[2], colour, 0.0f, 0.0f};
  }
  return written;
}

int32_t MeshOverlay_DrawVectorLines(const SKELETON* mesh, const MATRIX4* world, uint32_t usageHash, uint32_t colour) {
  // Tested before the batch is opened, so a mesh without the vector leaves no empty batch behind.
  if (!Skeleton_FindElement(mesh, 0, MESH_USAGE_POSITION) || !Skeleton_FindElement(mesh, 0, usageHash)) return 0;
  // The batch takes the row-vector world matrix with its fourth column made (0, 0, 0, 1).
  MATRIX4 block = *world;
  block.m[0][3] = block.m[1][3] = block.m[2][3] = 0.0f;
  block.m[3][3] = 1.0f;
  PRIM_DESC desc;
  std::memset(&desc, 0, sizeof(desc));
  desc.flags = PRIM_DESC_VISIBLE | PRIM_DESC_WRITE_RGBA | PRIM_DESC_DEPTH_WRITE;
  desc.colour = 0xFFFFFFFFu;
  desc.compareFunction = 8;
  PRIM_VERTEX* out = static_cast<PRIM_VERTEX*>(Prim_BeginWithDesc(PRIM_LINE_LIST, &desc, &block.m[0][0]));
  if (!out) return 0;
  const uint32_t room = Prim_GetRoom() / sizeof(PRIM_VERTEX);
  const uint32_t written = MeshOverlay_FillVectorLines(mesh, usageHash, colour, out, room);
  Prim_End(static_cast<int32_t>(written));
  return 1;
}

void MeshOverlay_DrawVectors(const SKELETON* mesh, const MATRIX4* world, int32_t* normals, int32_t* tangents,
                             int32_t* binormals) {
  // The caller's request word is overwritten with the result; null and zero requests stay as they
  // are.
  if (normals && *normals) *normals = MeshOverlay_DrawVectorLines(mesh, world, MESH_USAGE_NORMAL, MESH_OVERLAY_NORMAL_COLOUR);
  if (tangents && *tangents)
    *tangents = MeshOverlay_DrawVectorLines(mesh, world, MESH_USAGE_TANGENT, MESH_OVERLAY_TANGENT_COLOUR);
  if (binormals && *binormals)
    *binormals = MeshOverlay_DrawVectorLines(mesh, world, MESH_USAGE_BINORMAL, MESH_OVERLAY_BINORMAL_COLOUR);
}
