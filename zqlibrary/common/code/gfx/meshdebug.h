// Mesh debug overlays: what they share with the mesh drawing. The counting of vertices that sit
// at exactly the same position feeds the vertex-sharing overlay.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct SKELETON;
struct PRIM_VERTEX;

enum : uint32_t {
  MESH_USAGE_POSITION = 0x801F78B9u,
  MESH_USAGE_NORMAL = 0xD17DAF62u,
  MESH_USAGE_TANGENT = 0x1B5FF5F2u,
  MESH_USAGE_BINORMAL = 0xBFB62492u,
  MESH_USAGE_BLENDINDICES = 0x1AD58651u,
  MESH_USAGE_BLENDWEIGHT = 0x3F840275u,

  MESH_OVERLAY_NORMAL_COLOUR = 0xFF0000FFu,
  MESH_OVERLAY_TANGENT_COLOUR = 0xFFFF0000u,
  MESH_OVERLAY_BINORMAL_COLOUR = 0xFF00FF00u,
  MESH_OVERLAY_EFFECT = 0xEE0CB015u,
  MESH_OVERLAY_VIEWPORT_PARAM = 0xCDA6E307u,  // four floats: scaled viewport width and height
  MESH_POSITION_MAX_BYTES = 16,
};

constexpr float MESH_OVERLAY_LINE_LENGTH = 5.0f;  // model units per unit of the vector

// For each of count vertices, the number of vertices (itself included) whose first positionSize
// bytes (at most 16) equal its own, written as a float at outValues + i * outStride. Positions
// are read from firstPosition at stride bytes. 0 when no working memory could be had (nothing
// written), else 1.
int32_t Mesh_CountSharedPositions(uint32_t positionSize, const void* firstPosition, uint32_t stride, float* outValues,
                                  uint32_t outStride, uint32_t count);

// The short coloured lines of one vertex vector (normal, tangent or binormal): two primitive
// vertices per mesh vertex, the position and the position plus MESH_OVERLAY_LINE_LENGTH times
// the vector, written to out (room for 2 * count). Returns the vertices written; 0 when the mesh
// lacks the position or the usage.
uint32_t MeshOverlay_FillVectorLines(const SKELETON* mesh, uint32_t usageHash, uint32_t colour, PRIM_VERTEX* out,
                                     uint32_t room);
// Draws them as one line-list batch placed by the world matrix (row-vector form). 1 when drawn.
int32_t MeshOverlay_DrawVectorLines(const SKELETON* mesh, const MATRIX4* world, uint32_t usageHash, uint32_t colour);
// Each set request (normals, tangents, binormals; any may be null) becomes the result of drawing
// that vector's lines: 1 drawn, 0 not possible.
void MeshOverlay_DrawVectors(const SKELETON* mesh, const MATRIX4* world, int32_t* normals, int32_t* tangents,
                             int32_t* binormals);
// Vertices of the mesh: its first vertex stream's size over its stride.
uint32_t MeshOverlay_VertexCount(const SKELETON* mesh);
// Bytes of a vertex element of declaration type `type` (its bit count rounded up).
uint32_t MeshOverlay_ElementBytes(uint32_t type);
