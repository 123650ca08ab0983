// Meshes: a model's SKELETON record (bones, vertex streams, index data, subsets, bounds, blends
// and morph targets) with its 48-byte BONE records, the skinning palette built from a node's
// bone matrices, morphing, and mesh draws through a material table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"
#include "gfx/cmdlist.h"
#include "gfx/devobj.h"
#include "gfx/elemformat.h"

struct FRAME_SLOT;
struct THREAD_LOCK;
struct MATERIAL;

// Vertex usages beside those of the element formats, by NAME_HASH of their names.
enum : uint32_t {
  USAGE_NORMAL = 0xD17DAF62u,
  USAGE_TANGENT = 0x1B5FF5F2u,
  USAGE_BINORMAL = 0xBFB62492u,
};

// Skeleton flags.
enum : uint32_t {
  SKELETON_COPY = 0x2,
  SKELETON_TWO_ROW_PALETTE = 0x10,
  SKELETON_DRAW_NORMALS = 0x1000,
  SKELETON_DRAW_TANGENTS = 0x2000,
  SKELETON_DRAW_SHARING = 0x4000,
  SKELETON_WIREFRAME = 0x8000,
};

struct BONE {
  VECTOR4 bindPosition;  // in model space
  float offset[3];       // added to the bone's local translation
  uint32_t spare0;
  const char16_t* name;
  NAME_HASH nameHash;
  int16_t parent;  // -1 for a root; parents come before their children
  uint8_t spare1[6];
};
static_assert(sizeof(BONE) == 48);
static_assert(offsetof(BONE, name) == 32);
static_assert(offsetof(BONE, parent) == 40);

// A subset: its draw record and the index of its material.
struct MESH_SUBSET {
  DRAW_RECORD draw;          // its bone remap (+28) is a reference in the stored form
  uint16_t olderMaterial;    // where older content kept the material index
  uint16_t material;
  uint32_t spare[3];
};
static_assert(sizeof(MESH_SUBSET) == 48);
static_assert(offsetof(MESH_SUBSET, material) == 34);

struct BLEND_PAIR {
  uint32_t bone;
  float weight;
};
struct MESH_BLEND {
  uint32_t pairCount;  // at least 1
  BLEND_PAIR* pairs;
};
static_assert(sizeof(MESH_BLEND) == 8);

// One run of a morph target: vertexCount deltas from firstVertex, each as long as the stride.
struct MORPH_RUN {
  uint16_t vertexCount;
  uint16_t firstVertex;
};
struct MORPH_TARGET {
  const char16_t* name;
  NAME_HASH nameHash;
  uint32_t runCount;
  MORPH_RUN* runs;  // runs follow one another, each with its deltas
};
static_assert(sizeof(MORPH_TARGET) == 16);

struct STREAM_GROUP {
  uint32_t dirty;
  float* weights;  // the group's current morph weights, one per target
  STREAM_SET set;
};
static_assert(sizeof(STREAM_GROUP) == 20);
static_assert(offsetof(STREAM_GROUP, set.streams) == 16);

// A vertex element of the declaration (the element-format record).
struct VERTEX_ELEMENT {
  uint32_t usageIndexHash;
  uint32_t usageHash;
  uint32_t placement;  // bits 7-15 byte offset (all ones: not yet placed), 16-23 stream
  uint32_t type;       // D3DDECLTYPE in the low byte
  float bias[4];
  float scale[4];
  float recipScale[4];
};
static_assert(sizeof(VERTEX_ELEMENT) == 64);
inline uint32_t Element_Offset(const VERTEX_ELEMENT* e) { return (e->placement >> 7) & 0x1FF; }
inline uint32_t Element_Stream(const VERTEX_ELEMENT* e) { return (e->placement >> 16) & 0xFF; }
inline uint32_t Element_UsageIndex(const VERTEX_ELEMENT* e) { return (e->placement >> 24) & 0xFF; }
inline uint32_t Element_Type(const VERTEX_ELEMENT* e) { return e->type & 0xFF; }

struct VERTEX_DECLARATION {
  void* object;  // the device declaration, when made
  uint32_t spare[2];
  uint32_t count;
  VERTEX_ELEMENT* elements;
};
static_assert(sizeof(VERTEX_DECLARATION) == 20);

struct SKELETON {
  const char16_t* name;
  NAME_HASH nameHash;
  uint32_t spare0[2];
  float radius;
  uint32_t flags;
  int32_t frameTag;  // of the last draw
  uint32_t spare1[2];
  uint32_t morphMethod;
  uint32_t blendCount;
  MESH_BLEND* blends;
  VECTOR4 centre;
  uint32_t spare2[3];
  SKELETON* next;  // in the global mesh list
  SKELETON* previous;
  uint32_t spare3;
  uint32_t materialIndexMoved;  // 0: move older-position material indices at bind
  uint32_t spare4;
  uint32_t boneCount;
  BONE* bones;
  uint32_t morphTargetCount;
  MORPH_TARGET* morphTargets;
  uint32_t spare5;
  uint32_t extraCount;  // 8-byte records {u32, reference}; non-zero sets the palette's extra bit
  uint32_t* extra;
  uint32_t subsetCount;
  MESH_SUBSET* subsets;
  uint32_t groupCount;
  STREAM_GROUP* groups;
  VERTEX_DECLARATION declaration;
  uint32_t spare6[2];
  INDEX_RECORD indices;  // its flags' bit 0: data is an offset into the model's data block
};
static_assert(sizeof(SKELETON) == 224);
static_assert(offsetof(SKELETON, morphMethod) == 36);
static_assert(offsetof(SKELETON, centre) == 48);
static_assert(offsetof(SKELETON, next) == 76);
static_assert(offsetof(SKELETON, materialIndexMoved) == 88);
static_assert(offsetof(SKELETON, boneCount) == 96);
static_assert(offsetof(SKELETON, morphTargets) == 108);
static_assert(offsetof(SKELETON, extraCount) == 116);
static_assert(offsetof(SKELETON, subsetCount) == 124);
static_assert(offsetof(SKELETON, groupCount) == 132);
static_assert(offsetof(SKELETON, declaration) == 140);
static_assert(offsetof(SKELETON, declaration.count) == 152);
static_assert(offsetof(SKELETON, indices.flags) == 208);
static_assert(offsetof(SKELETON, indices.count) == 212);
static_assert(offsetof(SKELETON, indices.data) == 216);

// The palette in command-list memory: a matrix-block format and its 48-byte entries.
enum : uint32_t { PALETTE_ENTRY_BYTES = 48, PALETTE_HEADER_FLAGS = 0x73 };

// ---- Matrices and bones ----
// m = local[i] with the bone's offset added to its translation; out[i] = m x (root for a root
// bone, else out[parent]). out may be local.
void Skeleton_ComputeMatrices(const SKELETON* s, MATRIX4* out, const MATRIX4* local, const MATRIX4* root);
uint32_t Skeleton_GetBoneCount(const SKELETON* s);
BONE* Skeleton_GetFirstBone(const SKELETON* s);
BONE* Skeleton_NextBone(const SKELETON* s, const BONE* bone);
BONE* Skeleton_FindBone(const SKELETON* s, const char16_t* name);
BONE* Skeleton_FindBoneByHash(const SKELETON* s, NAME_HASH hash);
int32_t Skeleton_GetBoneIndexByHash(const SKELETON* s, NAME_HASH hash);
int32_t Skeleton_GetBoneIndex(const SKELETON* s, const BONE* bone);
BONE* Skeleton_GetBoneByRef(const SKELETON* s, const int16_t* ref);
const char16_t* Bone_GetName(const BONE* bone);
void Bone_GetBindPosition(const SKELETON* s, uint32_t index, VECTOR4* out);
// The offset the bone adds to its local translation (w 0).
VECTOR4 Bone_GetBindOffset(const BONE* bone);
// The bone's parent record; null for a root or a parent index outside the skeleton.
BONE* Bone_GetParent(const SKELETON* s, const BONE* bone);

// ---- Geometry ----
uint32_t Skeleton_GetSubsetCount(const SKELETON* s);
MESH_SUBSET* Skeleton_GetSubset(const SKELETON* s, uint32_t i);
uint32_t DrawRecord_GetTriangleCount(const DRAW_RECORD* d);
uint32_t Skeleton_HasIndices(const SKELETON* s);
uint32_t Skeleton_GetIndex(const SKELETON* s, uint32_t i);
void Skeleton_GetTriangle(const SKELETON* s, const DRAW_RECORD* d, uint32_t primitive, uint32_t out[3]);
const VERTEX_ELEMENT* Skeleton_FindElement(const SKELETON* s, uint32_t usageIndex, uint32_t usageHash);
int32_t Skeleton_GetElement(const SKELETON* s, uint32_t usageIndex, uint32_t usageHash, VERTEX_ELEMENT* out);
// Address of the element's data for that vertex (in group 0) and the stream's stride; 0 when absent.
int32_t Skeleton_GetStreamInfo(const SKELETON* s, const VERTEX_ELEMENT* e, uint32_t vertex, uint8_t** address,
                               uint32_t* stride);
void Mesh_GetBoundsCenter(const SKELETON* s, VECTOR4* out);
float Mesh_GetBoundsRadius(const SKELETON* s);
void Mesh_SetBoundsRadius(SKELETON* s, float radius);

// ---- Morph targets ----
uint32_t Skeleton_GetMorphTargetCount(const SKELETON* s);
int32_t Skeleton_FindMorphTarget(const SKELETON* s, const char16_t* name);
int32_t Skeleton_FindMorphTargetByHash(const SKELETON* s, NAME_HASH hash);
const char16_t* Skeleton_GetMorphTargetName(const SKELETON* s, uint32_t i);
void Skeleton_CopyMorphTargets(SKELETON* destination, const SKELETON* source);
// Applies the weights to one group; 1 when a vertex changed (the group's streams are then dirty
// and uploaded again at once).
int32_t Skeleton_ApplyMorphWeights(SKELETON* s, const float* weights, STREAM_GROUP* group);
// Waits for the mesh's last draw to be played, then applies the weight to every group (no upload).
void Skeleton_SetMorphWeight(SKELETON* s, uint32_t target, float weight);
// Every target's weight, then every group's dirty streams are uploaded; the second form leaves
// the upload to the caller.
void Skeleton_SetMorphWeights(SKELETON* s, const float* weights);
void Skeleton_SetMorphWeightsNoUpload(SKELETON* s, const float* weights);
// Streams of the group flagged dirty go to their device buffers again.
void StreamGroup_UploadDirty(STREAM_GROUP* group);
// The change of one target from weight a to b applied to a stream's vertices by the mesh's morph
// method; 1 when a vertex changed.
int32_t Morph_ApplyTarget(const SKELETON* s, const MORPH_TARGET* target, float a, float b, STREAM* stream);

// ---- Vertex elements by declaration type ----
// Bytes of a D3DDECLTYPE (0 for UNUSED and unknown types).
uint32_t DeclType_Size(uint32_t type);
// Read into four floats (absent components 0, w 1) and written back from four floats.
void DeclType_Read(uint32_t type, const void* source, float out[4]);
void DeclType_Write(uint32_t type, const float in[4], void* destination);
// IEEE binary16: from float rounding to nearest even (NaN gives 0x7FFF), to float exactly.
uint16_t Half_FromFloat(float f);
float Half_ToFloat(uint16_t h);
// Swaps bytes 0 and 2 of count 4-byte words spaced step bytes apart (A8R8G8B8 <-> A8B8G8R8).
void Vertex_SwapBytes02(void* data, uint32_t count, uint32_t step);

// ---- Palette and draws ----
void Math_MatTo3x4(float out[12], const MATRIX4* m);
float Math_Vec4InvLength(const VECTOR4* v);
// The palette below the draw context's default list's data cursor (32-aligned); null when the
// list has no room (nothing is then drawn) or there is no context.
MATRIX_FORMAT* Skin_BuildPalette(SKELETON* s, const MATRIX4* world, FRAME_SLOT* context);
// The standard entries alone, into caller memory (bone count + blend count entries of 12 floats).
void Skin_WriteEntries(const SKELETON* s, const MATRIX4* world, float* entries);
void Skeleton_DrawWithMaterials(SKELETON* s, const MATRIX_FORMAT* palette, void* materials, const float* weights,
                                uint32_t mode);
void Skeleton_DrawWithLegacyMaterials(SKELETON* s, const MATRIX_FORMAT* palette, void* legacy, const float* weights,
                                      uint32_t mode);
void SceneNode_DrawMesh(SKELETON* s, const MATRIX4* world, void* materials, const float* weights, uint32_t mode);
// One subset alone through one MATERIAL (null: drawn with no pass), with a built palette.
void Skeleton_DrawSubset(SKELETON* s, const MATRIX_FORMAT* palette, MATERIAL* material, uint32_t subset);
// Subsets each drawn at its own world transform through one MATERIAL (null: drawn with no pass):
// the parts share the material's passes, in their order. A mesh of one plain bone whose vertices
// are held in memory (float positions, weight 1 on bone 0, 16-bit indexed triangle lists) has the
// parts' vertices placed as the skinning would place them and drawn as one draw a pass, through
// an identity palette: the same pixels as the parts drawn one by one. Other meshes draw a run of
// up to SKELETON_PLACED_RUN parts a pass: a mesh of one plain bone builds one palette a run and
// gives each part its own first matrix; others build a palette a part, as Skin_BuildPalette does.
// A part whose subset the mesh lacks, or whose palette finds no room, draws nothing. The clock
// is read once for the whole call.
enum : uint32_t { SKELETON_PLACED_RUN = 64 };
struct SKELETON_PLACED_PART {
  MATRIX4 world;
  uint32_t subset;
};
void Skeleton_DrawPlacedParts(SKELETON* s, MATERIAL* material, const SKELETON_PLACED_PART* parts, uint32_t count);
// Whether every vertex of the subset lies in the mesh's first stream and (where that stream is
// held in memory with float texture coordinates) its coordinates on the texture, 0 to 1: 0 when
// one lies past the stream or off the texture.
int32_t Skeleton_SubsetTexcoordsInside(const SKELETON* s, uint32_t subset);
// Whether placed parts may be merged into one draw (on by default); the checks that hold the
// merged pictures against the parts drawn one by one turn it off.
void Skeleton_SetPlacedPartsMerged(int32_t merged);
void SceneNode_DrawMeshLegacy(SKELETON* s, const MATRIX4* world, void* legacy, const float* weights, uint32_t mode);
// A run of subsets sharing one material, handed to a run recorder in place of the run's draws.
struct MESH_RUN {
  SKELETON* skeleton;
  uint32_t first, count;
  void* user;
};
typedef void (*MESH_RUN_RECORDER)(COMMAND_LIST* list, const MESH_RUN* run);
// The subsets whose bit is set in mask (subsets 0..31), in runs sharing a material, each applied
// through its material (a table of 40-byte MATERIALs; null or no hooks: no pass) with the mesh
// bound as the vertex source and synced on the pass's list; `record` records what the run draws.
// For draws whose count is known only when the list plays. Nothing without a context.
void Skeleton_RecordRuns(SKELETON* s, const MATRIX_FORMAT* palette, void* materials, uint32_t mask,
                         MESH_RUN_RECORDER record, void* user);
// Binds the mesh's declaration, one copy of its streams, its indices and a built palette as the
// draw context's vertex source, for draws the caller records itself; stamps the mesh with the
// context's frame. The copy is the one its previous stamp chose: the one its last draw brought up
// to date (nothing is morphed here). Nothing without a context or streams.
void Mesh_BindPalette(SKELETON* s, const MATRIX_FORMAT* palette);
// Drops the palette from the draw context: its shared matrix block and, on each of its lists, the
// matrix block, first matrix and bone remap last sent, so the next skinned draw sends them afresh
// instead of matching a palette whose memory may since hold another.
void CommandLists_ClearTransform();

// How a run of subsets is drawn through its MATERIAL (installed by the model module's start);
// without it the subsets are drawn straight on the context's default list. The draw callback
// records the run's draws on the list a pass hands it (null: the context's default list).
typedef void (*MESH_DRAW_CALLBACK)(COMMAND_LIST* list, void* user);
struct MESH_MATERIAL_HOOKS {
  // Material i of the table (a 40-byte MATERIAL); legacy tables are drawn without it.
  void (*apply)(void* material, MESH_DRAW_CALLBACK draw, void* user);
};
void Mesh_SetMaterialHooks(const MESH_MATERIAL_HOOKS* hooks);
// The draw context meshes record into: the device's open frame slot, or this one while set
// (recording outside the device's frames; null gives the device's back).
void Mesh_SetDrawContext(FRAME_SLOT* slot);
FRAME_SLOT* Mesh_GetDrawContext();

// ---- Vertex format adaptation ----
// Elements of types the device lacks (declCaps: HOSTGFX_DECLCAPS_* bits) become types it has:
// normalised shorts and bytes with a scale and bias turn into their integer forms with the
// scale and bias adjusted; other normalised bytes become colours (bytes 0 and 2 swapped in every
// vertex); the rest are widened to shorts or floats and placed in the smallest free gap of the
// vertex, which grows when none holds them. Reshaped streams get a converted copy in system
// memory. A mesh with morph targets keeps its stored vertex layout. 1 when anything changed.
int32_t Skeleton_AdaptVertexFormat(SKELETON* s, uint32_t declCaps);
// Gives back the stored element records, strides and sizes (the converted copies are the
// streams' own and go with their buffers).
void Skeleton_RestoreVertexFormat(SKELETON* s);

// ---- Binding ----
// Resolves the stored references (stream and index data relative to `data` when flagged), adapts
// the vertex format to the graphics device when one exists, and joins the mesh list. Checked
// beforehand by the model's loader.
void Skeleton_Bind(SKELETON* s, uint8_t* data);
void Skeleton_Unbind(SKELETON* s, uint8_t* data);
void Skeleton_WaitIdle(const SKELETON* s);

// Copies: the record always; per part, its own bones, or its own stream groups, morph weights
// and streams (streams with bit 1 keep using the source's buffer and data, the others get a copy
// of their data). The copy joins the mesh list; Skeleton_ReleaseClone takes it out again.
enum : uint32_t { SKELETON_CLONE_BONES = 0x10000, SKELETON_CLONE_STREAMS = 0x20000 };
// Bytes of the parts' memory (16-aligned); 0 when the parts need none.
uint32_t Skeleton_CloneSize(const SKELETON* s, uint32_t parts);
SKELETON* Skeleton_Clone(const SKELETON* source, SKELETON* destination, uint32_t parts, void* memory);
void Skeleton_ReleaseClone(SKELETON* s);

// ---- The module ----
void Model_Init();
void Model_Shutdown();
SKELETON* Model_GetMeshList();  // the sentinel
THREAD_LOCK* Model_GetMeshListLock();
