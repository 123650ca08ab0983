/*
 * Builds the crowd of an arena screen, steps it and draws it, with everything kept in the single
 * record g_scene. CrowdScene_Init colours the seats, prepares the shared materials and sets up the
 * renderer before it starts the crowd animation, since the number of animators comes from the
 * kinds the renderer has loaded. Each frame CrowdScene_Update moves the actors and marks the part
 * masks stale, and Crowd_DrawModule chooses the masks again just before drawing. The animators
 * link the two sides: they answer the renderer's questions from the state of the crowd animation.
 * CrowdScene_Shutdown undoes the setup, detaching the animators before their memory goes.
 */
#include "common/code/arena/crowdscene.h"

#include <cmath>
#include <cstring>
#include <new>

#include "common/code/arena/crowdanim.h"
#include "common/code/arena/stadium.h"
#include "common/code/menus/menuresources.h"
#include "common/code/shell/settings.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/heap.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/texture.h"
#include "common/code/shell/gamequeries.h"

// Read as 0xRRGGBB in the low 24 bits; the top byte is not used. 0xFF3F7E85 and 0xFF23B9CB each
// stand twice in the list, so each falls on two of every 17 seats.
const uint32_t CROWD_BUILTIN_COLOUR_LIST[CROWD_BUILTIN_COLOURS] = {
    0xFFA0A0A0u, 0xFF000000u, 0xFFC1C1C1u, 0xFF562828u, 0xFF9E9B82u, 0xFF3F7E85u, 0xFF6C3D58u, 0xFF3F7E85u, 0xFFA29C93u,
    0xFF23B9CBu, 0xFFC64444u, 0xFFEAEAEAu, 0xFFD79A7Au, 0xFFD7D17Au, 0xFF655441u, 0xFFC5C1B2u, 0xFF23B9CBu};

namespace {

// Entries 40 to 59 of the actor models: model and skin numbers.
constexpr uint8_t kLastModels[20][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 0}, {2, 1}, {2, 3}, {4, 0}, {0, 3}, {1, 1},
                                        {1, 2}, {3, 3}, {0, 3}, {2, 2}, {2, 0}, {4, 1}, {0, 0}, {1, 1}, {1, 2}, {3, 0}};

// Static storage starts this record zeroed, so the pointers are null and active is 0 before the
// first Init. The scene owns animators and params; placement and colourResource are borrowed from
// the resource system. table points into models, so a copy of the record would still refer to the
// original's rows.
struct CROWD_SCENE {
    int32_t active;
    int32_t masksStale;  // the actors moved since the part masks were chosen; chosen again at the draw
    CROWD_ACTOR_MODEL models[CROWD_ACTOR_MODEL_COUNT];
    CROWD_ACTOR_MODEL_TABLE table;
    CROWD_ANIMATOR_HACK* animators;
    int32_t animatorCount;
    CROWD_ACTOR_PARAMS* params;
    PARAM_LINK tintList;
    const KEYCOLOR_RESOURCE* colourResource;
    const uint32_t* colours;
    int32_t colourCount;
    CROWD_PLACEMENT* placement;
    CROWD_RENDERER renderer;
};

CROWD_SCENE g_scene;

int32_t GameType() { return GameSettings_GetRecord()->gameType; }

// The static initialiser fills the table on the first call and never again, so g_scene must not be
// zeroed as a whole at shutdown: the table would stay empty. Entries 0 to 19 run through every
// pair of five models and four skins, and 20 to 39 repeat them: entry 23 gives model (23 / 4) % 5
// = 0 and skin 3. Entry 45 reads kLastModels[5], model 2 with skin 1.
CROWD_ACTOR_MODEL_TABLE* Table()
{
    static const bool built = [] {
        for (int32_t i = 0; i < CROWD_ACTOR_MODEL_COUNT; ++i) {
            const int32_t model = i < 40 ? (i / 4) % 5 : kLastModels[i - 40][0];
            const int32_t skin = i < 40 ? i % 4 : kLastModels[i - 40][1];
            CROWD_ACTOR_MODEL& e = g_scene.models[i];
            e.scene = CROWD_ACTOR_MODELS[model];
            e.variation = CROWD_ACTOR_SKINS[skin];
            for (int32_t p = 0; p < 4; ++p) e.nodes[p] = CROWD_ACTOR_PARTS[p];
        }
        g_scene.table = CROWD_ACTOR_MODEL_TABLE{CROWD_ACTOR_MODEL_COUNT, g_scene.models, {-100.0f, 200.0f, 500.0f},
                                       {3.4028235e38f, 3.4028235e38f, 3.4028235e38f}, 1000.0f};
        return true;
    }();
    (void)built;
    return &g_scene.table;
}

void* Query(NAME_HASH name, NAME_HASH type)
{
    return Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, type, nullptr, 0});
}

// A texture not yet bound to the device counts as none.
TEXTURE_RECORD* FindTexture(NAME_HASH name)
{
    auto* t = static_cast<TEXTURE_RECORD*>(Query(name, RESOURCE_TYPE_TXTR));
    return t != nullptr && (t->flags & TEXFLAG_UNBOUND) == 0 ? t : nullptr;
}

MATERIAL* MaterialAt(uint8_t* table, uint32_t index) { return reinterpret_cast<MATERIAL*>(table + index * sizeof(MATERIAL)); }

// The 60 table entries name only five scenes, so the same material passes through here many times;
// the null link comes first so that each pass starts the link afresh.
void LinkTint(MATERIAL* m)
{
    Material_LinkParam(m, nullptr, CROWD_TINT_PARAM);
    Material_LinkParam(m, &g_scene.tintList, CROWD_TINT_PARAM);
}

// The actor models' materials share the tint list and take the two crowd textures; the answer is
// the largest mesh radius among them.
float SetUpModels(TEXTURE_RECORD* a, TEXTURE_RECORD* b)
{
    float radius = 0.0f;
    // Table() must have run by now, as it writes the scene names looked up here. A model that is
    // not loaded is passed over and adds nothing to the radius.
    for (const CROWD_ACTOR_MODEL& e : g_scene.models) {
        auto* model = static_cast<MODEL_INSTANCE*>(Query(e.scene, RESOURCE_TYPE_SCNE));
        if (model == nullptr) continue;
        for (uint32_t n = 0; n < model->nodeCount; ++n) {
            const SCENE_NODE& node = model->nodes[n];
            if (node.mesh == nullptr) continue;
            const float r = Mesh_GetBoundsRadius(node.mesh) * node.radiusScale;
            if (r > radius) radius = r;
        }
        for (uint32_t i = 0; model->materials != nullptr && i < model->materialCount; ++i) {
            MATERIAL* m = MaterialAt(model->materials, i);
            LinkTint(m);
            // Either texture may be null when FindTexture found none; a slot the material has is
            // then bound to null.
            if (Material_HasTextureSlot(m, CROWD_SLOT_A)) Material_BindTexture(m, a, CROWD_SLOT_A);
            if (Material_HasTextureSlot(m, CROWD_SLOT_B)) Material_BindTexture(m, b, CROWD_SLOT_B);
        }
    }
    return radius;
}

// Null when the crowd's scene is absent or has no materials, and CrowdScene_Init hands that null
// on to the renderer.
MATERIAL* CrowdMaterial(float reference)
{
    auto* scene = static_cast<MODEL_INSTANCE*>(Query(CROWD_MATERIAL_SCENE, RESOURCE_TYPE_SCNE));
    if (scene == nullptr || scene->materials == nullptr || scene->materialCount == 0) return nullptr;
    MATERIAL* m = MaterialAt(scene->materials, 0);
    // The reciprocal travels with the reference itself: 500 gives {0.002, 500, 0, 0}.
    const float height[4] = {1.0f / reference, reference, 0.0f, 0.0f};
    Material_SetVectorArray(m, height, CROWD_HEIGHT_PARAM, 0, 1);
    LinkTint(m);
    return m;
}

// Starts from the built-in list and replaces it only when the first palette really has colours.
// The list is thus never null and its count never zero afterwards, which the modulo in
// CrowdScene_Init relies on. Later palettes are not read.
void SetColours()
{
    g_scene.colours = CROWD_BUILTIN_COLOUR_LIST;
    g_scene.colourCount = CROWD_BUILTIN_COLOURS;
    const KEYCOLOR_RESOURCE* r = g_scene.colourResource;
    if (r == nullptr || r->paletteCount <= 0 || r->palettes == nullptr) return;
    const KEYCOLOR_PALETTE& p = r->palettes[0];
    if (p.count <= 0 || p.colours == nullptr) return;
    g_scene.colours = p.colours;
    g_scene.colourCount = p.count;
}

}  // namespace

CROWD_ACTOR_MODEL_TABLE* CrowdScene_GetActorModelTable() { return Table(); }

// The 256 values are computed once, on the first call. Masking to the low eight bits lets callers
// pass a shifted colour as it is: 0xFF562828 >> 16 is 0xFF56, and 0x56 is looked up. Channels 0 to
// 10 fall on the straight part of the sRGB curve; 128 gives about 0.216.
float CrowdScene_LinearChannel(uint32_t channel)
{
    static const auto table = [] {
        struct {
            float v[256];
        } t;
        for (int32_t i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t.v[i] = static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return t;
    }();
    return table.v[channel & 0xFFu];
}

// The square of y over the reference, for heights below it: 250 against 500 gives 0.25. At or
// above the reference the result is 0, not 1. Squaring drops the sign, so -250 also gives 0.25,
// and -1000 gives 4, held to 1. The negated comparison sends a NaN height to 0 as well.
float CrowdScene_HeightShade(float y, float reference)
{
    if (!(y < reference) || reference == 0.0f) return 0.0f;
    const float r = y / reference;
    const float s = r * r;
    return s > 1.0f ? 1.0f : (s < 0.0f ? 0.0f : s);
}

// Writes into the placement's own seat records. The counter s is not reset between rows: with 17
// colours and a first row of 20 seats, the second row begins at colour 20 % 17 = 3. An empty
// colour list leaves the seats untouched and keeps the modulo from dividing by zero.
void CrowdScene_ColourSeats(CROWD_PLACEMENT* p, const uint32_t* colours, int32_t count, float reference)
{
    if (p == nullptr || colours == nullptr || count <= 0) return;
    uint32_t s = 0;
    for (int32_t row = 0; row < p->groupCount; ++row) {
        CROWD_GROUP& g = p->groups[row];
        for (int32_t i = 0; i < g.spectatorCount; ++i, ++s) {
            CROWD_SPECTATOR& seat = g.spectators[i];
            const uint32_t c = colours[s % static_cast<uint32_t>(count)];
            seat.colour[0] = CrowdScene_LinearChannel(c >> 16);
            seat.colour[1] = CrowdScene_LinearChannel(c >> 8);
            seat.colour[2] = CrowdScene_LinearChannel(c);
            seat.fade = CrowdScene_HeightShade(seat.position[1], reference);
        }
    }
}

// Finds the row of CROWD_MESH_TABLE holding the hash and uses its index as the group, so the rows
// must stay in the order of the enum. 0x881E7683 is in row 2, so it shows only while the actor is
// in kind 7, side 1. A hash found in no row keeps the starting value CROWD_MESH_NEVER and is
// hidden.
int32_t CROWD_ANIMATOR_HACK::IsMeshShown(NAME_HASH mesh)
{
    int32_t group = CROWD_MESH_NEVER;
    for (int32_t g = 0; g < CROWD_MESH_GROUPS && group == CROWD_MESH_NEVER; ++g)
        for (NAME_HASH h : CROWD_MESH_TABLE[g])
            if (h == mesh) group = g;
    switch (group) {
    case CROWD_MESH_ALWAYS:
        return 1;
    case CROWD_MESH_KIND7_SIDE0:
        return CrowdAnim_IsActorInKind(k, 7, 0);
    case CROWD_MESH_KIND7_SIDE1:
        return CrowdAnim_IsActorInKind(k, 7, 1);
    case CROWD_MESH_KIND9_SIDE0:
        return CrowdAnim_IsActorInKind(k, 9, 0);
    case CROWD_MESH_KIND9_SIDE1:
        return CrowdAnim_IsActorInKind(k, 9, 1);
    case CROWD_MESH_KIND8:
        return CrowdAnim_IsActorInKind8(k);
    default:
        return 0;
    }
}

// Turns the renderer's part number into a material name for IsMeshShown. The state argument is
// ignored, because IsMeshShown asks the crowd animation directly. A part that cannot be resolved,
// be it the actor, level, node or subset, counts as hidden.
int32_t CROWD_ANIMATOR_HACK::ShowsPart(int32_t, int32_t level, uint32_t part)
{
    const CROWD_RENDERER* r = &g_scene.renderer;
    if (r->kinds == nullptr || k < 0 || k >= r->kindCount || level < 0 || level >= static_cast<int32_t>(CROWD_LOD_COUNT))
        return 0;
    const SCENE_NODE* n = r->kinds[k].nodes[level];
    if (n == nullptr || n->mesh == nullptr || n->materials == nullptr || part >= Skeleton_GetSubsetCount(n->mesh)) return 0;
    const uint32_t material = n->mesh->subsets[part].material;
    return IsMeshShown(MaterialAt(static_cast<uint8_t*>(n->materials), material)->nameHash);
}

// 0 stands in until the animation is loaded, and for an actor it does not have.
int32_t CROWD_ANIMATOR_HACK::ChooseState()
{
    const CROWD_MEMBER* a = CrowdAnim_GetActor(0, k);
    return (CrowdAnim_IsLoaded() && a != nullptr) ? a->kind : 0;
}

const MATRIX4* CROWD_ANIMATOR_HACK::GetMatrices() { return CrowdAnim_GetActorMatrices(k); }

void CrowdScene_Init()
{
    // A second Init without a Shutdown would otherwise lose the animators and params allocated by
    // the first.
    if (g_scene.active) CrowdScene_Shutdown();
    CROWD_ACTOR_MODEL_TABLE* table = Table();
    // The placement stays null in a drill challenge and in game type 8. The renderer is still set
    // up, but no animators are made and the seat count is 0.
    g_scene.placement = nullptr;
    if (!GameQuery_IsDrillChallengeActive() && GameType() != 8)
        g_scene.placement = static_cast<CROWD_PLACEMENT*>(Query(CROWD_PLACEMENT_NAME, CROWD_PLACEMENT_RESOURCE_TYPE));
    g_scene.colourResource = static_cast<const KEYCOLOR_RESOURCE*>(Query(KEYCOLOR_ARENA_NAME, KEYCOLOR_RESOURCE_TYPE));
    SetColours();
    const float reference = Stadium_GetCrowdReferenceHeight();
    CrowdScene_ColourSeats(g_scene.placement, g_scene.colours, g_scene.colourCount, reference);
    ParamList_Init(&g_scene.tintList);
    const float radius = SetUpModels(FindTexture(CROWD_TEXTURE_A), FindTexture(CROWD_TEXTURE_B));
    MATERIAL* material = CrowdMaterial(reference);
    // The bound handed over is 30% larger than the largest mesh radius: 100 becomes 130.
    CrowdRenderer_Init(&g_scene.renderer, g_scene.placement, table, material, radius * 1.3f);
    CrowdRenderer_LoadKinds(&g_scene.renderer);
    g_scene.active = 1;
    CrowdAnim_Init();
    const int32_t count = g_scene.placement != nullptr ? g_scene.renderer.kindCount : 0;
    g_scene.animatorCount = 0;
    // Both pointers are null at this point, from static storage or from Shutdown, so a count of
    // zero ends in the else branch below.
    if (count > 0) {
        g_scene.animators = static_cast<CROWD_ANIMATOR_HACK*>(
            Mem_Alloc(sizeof(CROWD_ANIMATOR_HACK) * static_cast<uint32_t>(count), 4, u"crowdscene.cpp", __LINE__));
        g_scene.params = static_cast<CROWD_ACTOR_PARAMS*>(
            Mem_Alloc(sizeof(CROWD_ACTOR_PARAMS) * static_cast<uint32_t>(count), 16, u"crowdscene.cpp", __LINE__));
    }
    // Both arrays or neither: if one allocation fails the other is given back and animatorCount
    // stays 0, so Shutdown has no animators to destroy.
    if (g_scene.animators != nullptr && g_scene.params != nullptr) {
        g_scene.animatorCount = count;
        const float spacing = g_scene.placement->kindSpacing;
        for (int32_t i = 0; i < count; ++i) {
            // Mem_Alloc gives raw memory, so each animator is constructed in place and Shutdown
            // calls its destructor by hand.
            CrowdRenderer_SetAnimator(&g_scene.renderer, i, new (&g_scene.animators[i]) CROWD_ANIMATOR_HACK(i));
            CROWD_ACTOR_PARAMS& p = g_scene.params[i];
            // Spaces the actors evenly with the row centred on zero: four actors at a spacing of
            // 100 stand at -150, -50, 50 and 150.
            p.position[0] = (static_cast<float>(i) - static_cast<float>(count) * 0.5f + 0.5f) * spacing;
            p.position[1] = -100.0f;
            p.position[2] = 0.0f;
            p.spare = 0.0f;
            for (float& f : p.data) f = 1.0f;
            const uint32_t c = g_scene.colours[static_cast<uint32_t>(i) % static_cast<uint32_t>(g_scene.colourCount)];
            p.colour[0] = CrowdScene_LinearChannel(c >> 16);
            p.colour[1] = CrowdScene_LinearChannel(c >> 8);
            p.colour[2] = CrowdScene_LinearChannel(c);
            p.fade = 0.0f;
        }
    } else {
        Mem_Free(g_scene.animators);
        Mem_Free(g_scene.params);
        g_scene.animators = nullptr;
        g_scene.params = nullptr;
    }
    CrowdScene_SetDetail(Settings_GetValue(CROWD_DETAIL_SETTING));
    // A step of zero time comes before the masks are chosen, because the masks depend on the state
    // the actors are in.
    CrowdAnim_Update(0.0f);
    if (GameType() != 4) CrowdRenderer_UpdateMasks(&g_scene.renderer);
    g_scene.masksStale = 0;
}

// Does nothing unless the scene is active, so repeated calls are harmless. The model table is kept
// for the next Init.
void CrowdScene_Shutdown()
{
    if (!g_scene.active) return;
    for (int32_t i = 0; i < g_scene.animatorCount; ++i) {
        // The renderer must let go of the animator before it is destroyed, or it would hold a
        // pointer to freed memory until its release below.
        CrowdRenderer_SetAnimator(&g_scene.renderer, i, nullptr);
        g_scene.animators[i].~CROWD_ANIMATOR_HACK();
    }
    Mem_Free(g_scene.params);
    Mem_Free(g_scene.animators);
    g_scene.params = nullptr;
    g_scene.animators = nullptr;
    g_scene.animatorCount = 0;
    CrowdAnim_Shutdown();
    CrowdRenderer_Release(&g_scene.renderer);
    // The linked material parameters belong to resources that go with the game.
    ParamLink_DetachAll(&g_scene.tintList);
    g_scene.placement = nullptr;
    g_scene.colourResource = nullptr;
    g_scene.active = 0;
}

void CrowdScene_Update(float dt)
{
    if (!g_scene.active) return;
    CrowdAnim_Update(dt);
    // Only the draw reads the masks: a frame that is not drawn needs none.
    g_scene.masksStale = 1;
}

// Chooses the masks at once instead of at the next draw, and clears the mark so that the draw does
// not repeat the work.
void CrowdScene_RefreshPoses()
{
    if (g_scene.active && GameType() != 4) CrowdRenderer_UpdateMasks(&g_scene.renderer);
    g_scene.masksStale = 0;
}

void Crowd_PreDrawModule()
{
    if (!g_scene.active || GameType() == 4) return;
    CrowdRenderer_PreDraw(&g_scene.renderer, g_scene.params);
}

void Crowd_DrawModule()
{
    if (!g_scene.active || GameType() == 4 || GameQuery_IsFranchiseTraining()) return;
    float tint[4];
    Stadium_GetCrowdTint(tint);
    // One write reaches all the materials LinkTint joined to this list, both the actors' and the
    // crowd's own.
    ParamList_SetFloats(&g_scene.tintList, tint, 4);
    // However many updates ran since the last draw, the masks are chosen once; a further draw
    // without an update reuses them.
    if (g_scene.masksStale) CrowdRenderer_UpdateMasks(&g_scene.renderer);
    g_scene.masksStale = 0;
    CrowdRenderer_Draw(&g_scene.renderer);
}

void CrowdScene_SetDistanceOffset(float offset) { g_scene.renderer.heightOffset = offset; }

// Taken from the actor's node at detail level 0, whatever level is being drawn. Null for an actor
// out of range or before the kinds are loaded.
SKELETON* CrowdScene_GetActorSkeleton(int32_t k)
{
    const CROWD_RENDERER* r = &g_scene.renderer;
    if (r->kinds == nullptr || k < 0 || k >= r->kindCount || r->kinds[k].nodes[0] == nullptr) return nullptr;
    return r->kinds[k].nodes[0]->mesh;
}

// Out-of-range settings are held to the nearest level: 7 acts as 2 and gives an offset of 1000, -1
// acts as 0 and gives -1000.
void CrowdScene_SetDetail(int32_t level)
{
    if (level < 0) level = 0;
    if (level > 2) level = 2;
    constexpr float kOffsets[3] = {-1000.0f, 300.0f, 1000.0f};
    Table()->splitHeight = kOffsets[level];
    CrowdRenderer_ApplyDetail(&g_scene.renderer, level);
}

CROWD_RENDERER* CrowdScene_GetRenderer() { return &g_scene.renderer; }
const CROWD_PLACEMENT* CrowdScene_GetPlacement() { return g_scene.placement; }

// Adds up the rows on every call, so callers in a loop do better to keep the result.
int32_t CrowdScene_GetSeatCount()
{
    const CROWD_PLACEMENT* p = g_scene.placement;
    int32_t n = 0;
    for (int32_t i = 0; p != nullptr && i < p->groupCount; ++i) n += p->groups[i].spectatorCount;
    return n;
}

// 0 without a placement or after a failed allocation; the params are null in the same cases.
int32_t CrowdScene_GetActorCount() { return g_scene.animatorCount; }
const CROWD_ACTOR_PARAMS* CrowdScene_GetActorParams() { return g_scene.params; }

const uint32_t* CrowdScene_GetColours(int32_t* count)
{
    // Before the first Init there is no colour resource, so this settles on the built-in list.
    if (g_scene.colours == nullptr) SetColours();
    if (count != nullptr) *count = g_scene.colourCount;
    return g_scene.colours;
}
