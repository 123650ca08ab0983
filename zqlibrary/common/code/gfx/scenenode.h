// Scene nodes: one mesh placed in the world with its bone matrices and material tables, drawn
// with billboarding and a sphere cull; property tables of hashed keys.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct SKELETON;
struct BONE;

enum : uint32_t {
  NODE_SCALE_RADIUS = 0x01,
  NODE_DRAW_MODE_2 = 0x02,
  NODE_NEVER_CULLED = 0x04,
  NODE_LOWER_NEAR = 0x08,
  NODE_HIDDEN = 0x10,
  NODE_BILLBOARD = 0x20,
};

struct PROPERTY_ENTRY {
  uint32_t value[4];
  uint32_t type;  // 3: a string, its value starts with a reference to the text
  NAME_HASH nameHash;
  uint32_t spare[2];
};
static_assert(sizeof(PROPERTY_ENTRY) == 32);

struct PROPERTY_TABLE {
  uint32_t count;
  uint32_t spare[3];
  PROPERTY_ENTRY entries[1];  // count of them
};
static_assert(offsetof(PROPERTY_TABLE, entries) == 16);
enum : uint32_t { PROPERTY_TYPE_STRING = 3 };

struct SCENE_NODE {
  MATRIX4 local;
  const char16_t* name;
  NAME_HASH nameHash;
  uint32_t spare0[2];
  PROPERTY_TABLE* properties;
  uint32_t spare1[3];
  const char16_t* meshName;
  NAME_HASH meshNameHash;
  SKELETON* mesh;
  uint32_t flags;
  float radiusScale;
  MATRIX4* boneMatrices;  // one per bone; entry 0 is the node's world matrix once updated
  void* legacyMaterials;
  void* materials;
  float* morphWeights;
  uint32_t spare2[3];
};
static_assert(sizeof(SCENE_NODE) == 144);
static_assert(offsetof(SCENE_NODE, name) == 64);
static_assert(offsetof(SCENE_NODE, properties) == 80);
static_assert(offsetof(SCENE_NODE, meshName) == 96);
static_assert(offsetof(SCENE_NODE, mesh) == 104);
static_assert(offsetof(SCENE_NODE, boneMatrices) == 116);
static_assert(offsetof(SCENE_NODE, morphWeights) == 128);

// What nodes need of the current camera view (owned by the view module). Without it no flags
// are forced, billboards face along the world axes and every sphere is visible.
struct SCENE_VIEW_HOOKS {
  uint32_t (*forcedNodeFlags)();
  void (*orientation)(MATRIX4* out);
  // nearDrop lowers the view volume's near z for this test only.
  int32_t (*sphereVisible)(const VECTOR4* centre, float radius, float nearDrop);
};
void SceneNode_SetViewHooks(const SCENE_VIEW_HOOKS* hooks);

void SceneNode_Init(SCENE_NODE* node);
// The mesh is the first of `meshes` named like the node's mesh name (null when none is); a node
// without mesh name keeps its stored mesh reference.
int32_t SceneNode_Bind(SCENE_NODE* node, SKELETON* meshes, uint32_t meshCount);
void SceneNode_Unbind(SCENE_NODE* node);
// From the bones' local pose (the animation's, or the rest pose) to their world matrices, in
// place: a node placed by hand takes its rest pose first (SceneNode_ResetBones), or each update
// moves it on from the last one's world matrices.
void SceneNode_UpdateMatrices(SCENE_NODE* node);
// The node's bones at their rest pose (identity local matrices).
void SceneNode_ResetBones(SCENE_NODE* node);
int32_t SceneNode_Draw(SCENE_NODE* node);
// A function that runs just before the node draws (only when it draws: not hidden, not culled),
// with the node and the user word. A null function takes it away. At most SCENE_NODE_PRE_DRAWS
// nodes have one at a time: 0 when the table is full.
typedef void (*SCENE_NODE_PRE_DRAW)(SCENE_NODE* node, void* user);
constexpr int32_t SCENE_NODE_PRE_DRAWS = 16;
int32_t SceneNode_SetPreDraw(SCENE_NODE* node, SCENE_NODE_PRE_DRAW function, void* user);
int32_t SceneNode_IsVisible(const SCENE_NODE* node);
BONE* SceneNode_FindBone(const SCENE_NODE* node, const char16_t* name);

void* Props_Find(PROPERTY_TABLE* table, NAME_HASH hash);
int32_t Props_Bind(PROPERTY_TABLE* table);
int32_t Props_Unbind(PROPERTY_TABLE* table);
