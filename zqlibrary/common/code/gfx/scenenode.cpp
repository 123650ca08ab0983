// Scene nodes and property tables.
#include "gfx/scenenode.h"

#include "core/wstr.h"
#include "gfx/mesh_local.h"
#include "gfx/skeleton.h"

namespace {
SCENE_VIEW_HOOKS g_view{};

struct PRE_DRAW {
    SCENE_NODE* node;
    SCENE_NODE_PRE_DRAW function;
    void* user;
};
// Entries 0 to g_preDrawCount - 1 are in use, packed without gaps. SceneNode_SetPreDraw replaces a
// node's existing entry, so a node has at most one and the scan in RunPreDraw makes at most one
// match per node.
PRE_DRAW g_preDraws[SCENE_NODE_PRE_DRAWS];
int32_t g_preDrawCount = 0;

void RunPreDraw(SCENE_NODE* node)
{
    for (int32_t i = 0; i < g_preDrawCount; ++i)
        if (g_preDraws[i].node == node) g_preDraws[i].function(node, g_preDraws[i].user);
}
}  // namespace

int32_t SceneNode_SetPreDraw(SCENE_NODE* node, SCENE_NODE_PRE_DRAW function, void* user)
{
    if (node == nullptr) return 0;
    for (int32_t i = 0; i < g_preDrawCount; ++i) {
        if (g_preDraws[i].node != node) continue;
        if (function != nullptr) {
            g_preDraws[i] = PRE_DRAW{node, function, user};
        } else {
            // The last entry fills the hole, so removal keeps the array packed but not in
            // registration order: with three entries, removing index 0 moves index 2 there and
            // leaves a count of 2.
            g_preDraws[i] = g_preDraws[--g_preDrawCount];
        }
        return 1;
    }
    // Removing a callback from a node that has none counts as success; 0 is left for a null node
    // or a full table.
    if (function == nullptr) return 1;
    if (g_preDrawCount >= SCENE_NODE_PRE_DRAWS) return 0;
    g_preDraws[g_preDrawCount++] = PRE_DRAW{node, function, user};
    return 1;
}

// Null clears the hooks: no flags are forced, billboards get an identity view and the visibility
// test answers 1 for a node with a mesh and bone matrices.
void SceneNode_SetViewHooks(const SCENE_VIEW_HOOKS* hooks) { g_view = hooks ? *hooks : SCENE_VIEW_HOOKS{}; }

void SceneNode_Init(SCENE_NODE* node)
{
    node->local = MATRIX4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    node->flags = 0;
    node->radiusScale = 1.0f;
}

int32_t SceneNode_Bind(SCENE_NODE* node, SKELETON* meshes, uint32_t meshCount)
{
    Ref_Resolve(node->name);
    Ref_Resolve(node->meshName);
    // A mesh name takes precedence over the stored mesh reference. The first mesh with an equal
    // name wins; without a match mesh stays null, and the update, reset, visibility and draw
    // functions then do nothing or answer 0.
    if (node->meshName != nullptr) {
        node->mesh = nullptr;
        for (uint32_t i = 0; i < meshCount; ++i) {
            if (meshes[i].name != nullptr && Str_Equal(meshes[i].name, node->meshName)) {
                node->mesh = &meshes[i];
                break;
            }
        }
    } else {
        Ref_Resolve(node->mesh);
    }
    Ref_Resolve(node->boneMatrices);
    Ref_Resolve(node->legacyMaterials);
    Ref_Resolve(node->materials);
    Ref_Resolve(node->morphWeights);
    return 1;
}

void SceneNode_Unbind(SCENE_NODE* node)
{
    Ref_Restore(node->morphWeights);
    Ref_Restore(node->materials);
    Ref_Restore(node->legacyMaterials);
    Ref_Restore(node->boneMatrices);
    Ref_Restore(node->mesh);
    Ref_Restore(node->meshName);
    Ref_Restore(node->name);
}

void SceneNode_UpdateMatrices(SCENE_NODE* node)
{
    if (node->mesh == nullptr || node->boneMatrices == nullptr) return;
    alignas(16) MATRIX4 root = node->local;
    if (node->flags & NODE_BILLBOARD) {
        // Starts as identity so that a billboard without an orientation hook still ends up with
        // its plain local matrix.
        alignas(16) MATRIX4 view{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
        if (g_view.orientation) g_view.orientation(&view);
        alignas(16) MATRIX4 local = node->local;
        Math_MatMultiply(&root, &view, &local);
    }
    Skeleton_ComputeMatrices(node->mesh, node->boneMatrices, node->boneMatrices, &root);
}

void SceneNode_ResetBones(SCENE_NODE* node)
{
    static const MATRIX4 identity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    if (node->mesh == nullptr || node->boneMatrices == nullptr) return;
    for (uint32_t b = 0; b < node->mesh->boneCount; ++b) node->boneMatrices[b] = identity;
}

int32_t SceneNode_IsVisible(const SCENE_NODE* node)
{
    if (node->mesh == nullptr || node->boneMatrices == nullptr) return 0;
    // Forced flags are ORed in, so the hook can switch a flag on for all nodes but cannot clear
    // one. Only the low 8 bits take part.
    uint32_t flags = (node->flags | (g_view.forcedNodeFlags ? g_view.forcedNodeFlags() : 0)) & 0xFF;
    alignas(16) VECTOR4 centre = node->mesh->centre;
    alignas(16) VECTOR4 world;
    // The bounding sphere follows bone 0 alone, so its matrix must be up to date before this test.
    alignas(16) MATRIX4 m = node->boneMatrices[0];
    Math_Vec4MulMatrix(&m, &centre, &world);
    float radius = node->mesh->radius;
    if (flags & NODE_SCALE_RADIUS) radius *= node->radiusScale;
    if (g_view.sphereVisible == nullptr) return 1;
    // The last argument uses the radius after scaling: a mesh radius of 3 with radiusScale 2
    // passes 6, and 12 with NODE_LOWER_NEAR.
    return g_view.sphereVisible(&world, radius, (flags & NODE_LOWER_NEAR) ? 2.0f * radius : 0.0f);
}

int32_t SceneNode_Draw(SCENE_NODE* node)
{
    if (node->mesh == nullptr || node->boneMatrices == nullptr) return 0;
    uint32_t flags = (node->flags | (g_view.forcedNodeFlags ? g_view.forcedNodeFlags() : 0)) & 0xFF;
    if (flags & NODE_HIDDEN) return 0;
    if (!(flags & NODE_NEVER_CULLED) && !SceneNode_IsVisible(node)) return 0;
    // Runs only for nodes that passed the hidden and visibility tests, and before the material and
    // morph pointers are read, so a callback may still change them for this draw.
    if (g_preDrawCount != 0) RunPreDraw(node);
    uint32_t mode = ((flags & NODE_SCALE_RADIUS) ? 1u : 0u) | ((flags & NODE_DRAW_MODE_2) ? 2u : 0u);
    if (node->legacyMaterials != nullptr)
        SceneNode_DrawMeshLegacy(node->mesh, node->boneMatrices, node->legacyMaterials, node->morphWeights, mode);
    else
        SceneNode_DrawMesh(node->mesh, node->boneMatrices, node->materials, node->morphWeights, mode);
    return 1;
}

BONE* SceneNode_FindBone(const SCENE_NODE* node, const char16_t* name)
{
    return node->mesh ? Skeleton_FindBone(node->mesh, name) : nullptr;
}

// Linear search; the first of any duplicate hashes wins. The result points into the table entry
// itself, so writing through it changes the property.
void* Props_Find(PROPERTY_TABLE* table, NAME_HASH hash)
{
    if (table == nullptr) return nullptr;
    for (uint32_t i = 0; i < table->count; ++i)
        if (table->entries[i].nameHash == hash) return table->entries[i].value;
    return nullptr;
}

int32_t Props_Bind(PROPERTY_TABLE* table)
{
    if (table == nullptr) return 1;
    for (uint32_t i = 0; i < table->count; ++i) {
        PROPERTY_ENTRY* e = &table->entries[i];
        if (e->type != PROPERTY_TYPE_STRING || e->value[0] == 0) continue;
        // A stored string reference is relative to its own word, plus 1 so that 0 can mean none. A
        // word at 0x1000 holding 5 becomes 0x1004. Binding twice would add the address twice.
        e->value[0] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(e->value)) + e->value[0] - 1;
    }
    return 1;
}

int32_t Props_Unbind(PROPERTY_TABLE* table)
{
    if (table == nullptr) return 1;
    for (uint32_t i = 0; i < table->count; ++i) {
        PROPERTY_ENTRY* e = &table->entries[i];
        if (e->type != PROPERTY_TYPE_STRING || e->value[0] == 0) continue;
        // Exact inverse of Props_Bind while the table stays at the same address: 0x1004 in the
        // word at 0x1000 goes back to 5.
        e->value[0] = e->value[0] - static_cast<uint32_t>(reinterpret_cast<uintptr_t>(e->value)) + 1;
    }
    return 1;
}
