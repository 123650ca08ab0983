/*
 * Builds a group of spectators from one shared model, gives each a mixed look, and draws them in
 * the poses set from outside. Spectators_Create makes them all in one family block and dresses
 * them once. After that, Spectators_SetPose stores a pose and two states for each, and the prepare
 * pass turns the states into shown and hidden nodes before the base class draws. All calls share
 * one module record; while it is empty, drawing and destroying do nothing.
 */
#include "basketball/code/spectators.h"

#include <new>

#include "basketball/code/playermaterial.h"
#include "common/code/arena/floorsco.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"

namespace {

// The list holds the family's pointers in creation order, and the block is the allocation that
// Spectators_Destroy frees.
struct SPECTATORS {
    SPECTATOR** list;
    int32_t count;
    void* block;
};
SPECTATORS g_spectators{};

// Runs f on the material of each mesh subset of a node, skipping nodes without a mesh and subsets
// whose material is not found. Subsets that share a material reach f more than once, so f should
// be repeatable.
template <typename F>
void ForNodeMaterials(MODEL_INSTANCE* model, SCENE_NODE* node, F f)
{
    if (node->mesh == nullptr) return;
    for (uint32_t s = 0; s < Skeleton_GetSubsetCount(node->mesh); ++s)
        if (auto* m = static_cast<MATERIAL*>(Model_GetMaterialAt(model, Skeleton_GetSubset(node->mesh, s)->material))) f(m);
}

void Show(SCENE_NODE* node, bool shown)
{
    if (shown)
        node->flags &= ~NODE_HIDDEN;
    else
        node->flags |= NODE_HIDDEN;
}

bool In(NAME_HASH h, const NAME_HASH* table, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        if (table[i] == h) return true;
    return false;
}

void Bind(MATERIAL* m, NAME_HASH colour, NAME_HASH normal, NAME_HASH specular, NAME_HASH occlusion)
{
    Material_BindTexture(m, Actor_FindTexture(0, colour), ACTOR_SAMPLER_COLOR);
    Material_BindTexture(m, Actor_FindTexture(0, normal), ACTOR_SAMPLER_NORMAL);
    Material_BindTexture(m, Actor_FindTexture(0, specular), ACTOR_SAMPLER_SPECULAR);
    Material_BindTexture(m, Actor_FindTexture(0, occlusion), ACTOR_SAMPLER_OCCLUSION);
}

// Sets the lasting look: the pair decides head and face, the colour index the second clothing set.
// Both indices go into the tables unchecked, so the caller must keep them in range. They are
// recorded even when there is no model to dress.
void Dress(SPECTATOR* s, int32_t pairIndex, int32_t colourIndex)
{
    s->shadowKind = SPECTATOR_SHADOW_KIND;
    s->pair = pairIndex;
    s->bodyColour = colourIndex;
    MODEL_INSTANCE* model = s->main;
    if (model == nullptr) return;
    const SPECTATOR_PAIR& pair = SPECTATOR_PAIR_TABLE[pairIndex];
    const SPECTATOR_LOOK& look = SPECTATOR_LOOK_TABLE[pair.look];
    const NAME_HASH body = SPECTATOR_BODY_COLOUR_TABLE[colourIndex];
    for (uint32_t i = 0; i < model->nodeCount; ++i) {
        SCENE_NODE* node = &model->nodes[i];
        const NAME_HASH h = node->nameHash;
        ForNodeMaterials(model, node, [](MATERIAL* m) { PlayerMaterial_SetMode(m, 0, 1); });
        bool headLook = false;
        // True for the head node of any look, not just this spectator's, so that the heads of the
        // other looks are recognised and hidden below.
        for (const SPECTATOR_LOOK& l : SPECTATOR_LOOK_TABLE) headLook |= h == l.node;
        if (headLook || h == SPECTATOR_FACE_NODE) {
            // Exactly the chosen look's node stays visible. The face node also comes through this
            // branch, but its visibility is left as it is.
            if (headLook) Show(node, h == look.node);
            ForNodeMaterials(model, node, [&](MATERIAL* m) { Bind(m, pair.colour, look.normal, look.specular, look.occlusion); });
        } else if (In(h, SPECTATOR_CLOTHING1_NODES, 4)) {
            // This table starts with a colour texture, so the first clothing set looks the same on
            // everyone.
            const NAME_HASH* t = SPECTATOR_CLOTHING1_TEXTURES;
            ForNodeMaterials(model, node, [&](MATERIAL* m) { Bind(m, t[0], t[1], t[2], t[3]); });
        } else if (In(h, SPECTATOR_CLOTHING2_NODES, 6)) {
            // Here the colour comes from the spectator's own body colour, so the table begins with
            // the normal map at index 0.
            const NAME_HASH* t = SPECTATOR_CLOTHING2_TEXTURES;
            ForNodeMaterials(model, node, [&](MATERIAL* m) { Bind(m, body, t[0], t[1], t[2]); });
        } else if (node->mesh != nullptr) {
            Show(node, false);  // every other part, node 0xF6A25AD6 among them
        }
    }
    if (model->nodeCount > 0)
        FloorSCO_RegisterCaster(SPECTATOR_SHADOW_KIND, reinterpret_cast<uintptr_t>(model->nodes), Model_GetSkeleton(model));
}

// Shows or hides the nodes named in the two state tables; other nodes keep what Dress gave them. A
// state outside 0 to 2 is clamped, so 7 reads column 2 and -1 reads column 0. Table B runs last
// and would decide for a node named in both.
void ApplyStates(SPECTATOR* s)
{
    MODEL_INSTANCE* model = s->main;
    if (model == nullptr) return;
    const int32_t a = s->stateA < 0 ? 0 : (s->stateA > 2 ? 2 : s->stateA);
    const int32_t b = s->stateB < 0 ? 0 : (s->stateB > 2 ? 2 : s->stateB);
    for (uint32_t i = 0; i < model->nodeCount; ++i) {
        SCENE_NODE* node = &model->nodes[i];
        for (const SPECTATOR_STATE_NODE& n : SPECTATOR_STATE_A_NODES)
            if (node->nameHash == n.node) Show(node, n.shown[a] != 0);
        for (const SPECTATOR_STATE_NODE& n : SPECTATOR_STATE_B_NODES)
            if (node->nameHash == n.node) Show(node, n.shown[b] != 0);
    }
}

}  // namespace

void SPECTATOR::DrawPass(int32_t pass)
{
    // The node flags must be set before the base class handles the prepare pass; later passes use
    // them unchanged.
    if (pass == ACTOR_PASS_PREPARE) ApplyStates(this);
    MODEL_ACTOR_OLDSCHOOL::DrawPass(pass);
}

// Starts by emptying the module record without freeing anything, so Spectators_Destroy must come
// before a second create. If the model or the memory is missing, the record stays empty and the
// count is 0.
void Spectators_Create(int32_t count)
{
    g_spectators = SPECTATORS{};
    if (count < 1) return;
    auto* main = static_cast<MODEL_INSTANCE*>(Actor_FindModel(0, SPECTATOR_MODEL));
    if (main == nullptr) return;  // no spectators without their model
    SPECTATOR prototype(main, nullptr, sizeof(SPECTATOR));
    ACTOR_FAMILY_BLOCK family;
    if (!ActorFamily_Alloc(&prototype, count, 1, &family)) return;
    int32_t colours[SPECTATOR_BODY_COLOURS], pairs[SPECTATOR_PAIRS];
    for (int32_t i = 0; i < SPECTATOR_BODY_COLOURS; ++i) colours[i] = i;
    for (int32_t i = 0; i < SPECTATOR_PAIRS; ++i) pairs[i] = i;
    // Pairs and colours are shuffled separately, so a given pair does not always come with the
    // same colour. Walking each shuffled list in order uses every entry once before any repeats.
    Actor_Shuffle(colours, SPECTATOR_BODY_COLOURS, SPECTATOR_BODY_COLOURS, 0);
    Actor_Shuffle(pairs, SPECTATOR_PAIRS, SPECTATOR_PAIRS, 0);
    for (int32_t j = 0; j < count; ++j) {
        uint8_t* at = ActorFamily_At(&family, j);
        // Each spectator is built in place in its slot of the block; the cursor gives the
        // constructor the space right behind the object.
        uint8_t* cursor = at + sizeof(SPECTATOR);
        auto* s = new (at) SPECTATOR(&prototype, &cursor);
        family.pointers[j] = s;
        // 24 spectators: each pair two or three times, each body colour two or three times.
        Dress(s, pairs[j % SPECTATOR_PAIRS], colours[j % SPECTATOR_BODY_COLOURS]);
    }
    // Published only after all spectators are built and dressed. The cast relies on every stored
    // pointer being a SPECTATOR, as the loop above ensures.
    g_spectators.list = reinterpret_cast<SPECTATOR**>(family.pointers);
    g_spectators.count = count;
    g_spectators.block = family.block;
}

void Spectators_Destroy()
{
    // The spectators were built in place, so each is destroyed by itself before their shared
    // memory is freed once. Emptying the record afterwards makes a second call do nothing.
    for (int32_t i = 0; i < g_spectators.count; ++i) g_spectators.list[i]->Destroy(0);
    if (g_spectators.block != nullptr) Actor_Free(g_spectators.block);
    g_spectators = SPECTATORS{};
}

void Spectators_DrawPass(int32_t pass)
{
    for (int32_t i = 0; i < g_spectators.count; ++i) g_spectators.list[i]->DrawPass(pass);
}

// Keeps the pointer to the matrices, not a copy, so they must stay valid until the passes have
// drawn. The states are stored raw and clamped when applied; an index outside the list is ignored.
void Spectators_SetPose(int32_t index, const void* animation, int32_t stateA, int32_t stateB)
{
    SPECTATOR* s = Spectators_Get(index);
    if (s == nullptr) return;
    s->stateA = stateA;
    s->stateB = stateB;
    // The pose its special actor's joints hold this frame (their skinning matrices): the next
    // passes draw it so; none leaves the spectator undrawn, as the passes leave it after drawing.
    s->worldMatrices = static_cast<MATRIX4*>(const_cast<void*>(animation));
}

int32_t Spectators_GetCount() { return g_spectators.count; }

// Gives null for a negative index, for one past the end, and for every index when no spectators
// exist.
SPECTATOR* Spectators_Get(int32_t index) { return index >= 0 && index < g_spectators.count ? g_spectators.list[index] : nullptr; }
