// Mesh debug overlays: what they share with the mesh drawing. The counting of vertices that sit
// at exactly the same position feeds the vertex-sharing overlay.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct SKELETON;
struct PRIM_VERTEX;
struct MATRIX_FORMAT;
struct MATERIAL;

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
constexpr float MESH_OVERLAY_SHARING_SCALE = 1.0f;  // times the viewport size in the overlay's parameter

// The count element the sharing overlay adds: one float in a stream after the mesh's, read by
// the overlay shaders as TEXCOORD7.
enum : uint32_t {
  MESH_OVERLAY_COUNT_USAGE = 0x1C7EE841u,  // TEXCOORD
  MESH_OVERLAY_COUNT_USAGE_INDEX = 7,
};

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
// The engine's overlay material over its built-in effect (MESH_OVERLAY_EFFECT, parameter
// MESH_OVERLAY_VIEWPORT_PARAM): technique 0 for meshes without BLENDINDICES, 1 for one bone a
// vertex, 2 for weighted bones, enabled by technique-mask bits 1, 2 and 4. The shaders colour
// each vertex by its count: 1 green, 2 yellow, 3 red, more magenta.
MATERIAL* MeshOverlay_GetSharingMaterial();
// Draws the mesh a second time with the overlay material and each vertex's count of vertices at
// its position, counted within each run of subsets of one material that is drawn (a material
// whose layer mask misses the frame's, a legacy material whose flags bit 0 hides it, is not),
// with the palette of the mesh's draw. One table is given, or none. The extra stream, its
// declaration and the stream records live in the frame's command-list memory, made current in
// the draw context (they stay current; the mesh draw sets its own next), and are released once
// the frame is played. 1 when drawn; 0 without a POSITION element or its stream, or without
// room in the list.
int32_t MeshOverlay_DrawSharing(SKELETON* mesh, const MATRIX_FORMAT* palette, MATERIAL* materials, void* legacy);
// Vertices of the mesh: its first vertex stream's size over its stride.
uint32_t MeshOverlay_VertexCount(const SKELETON* mesh);
// Bytes of a vertex element of declaration type `type` (its bit count rounded up).
uint32_t MeshOverlay_ElementBytes(uint32_t type);
