/*
 * Builds, animates and draws a set of figures from a caller's definition table. A build resolves
 * each definition to its model, meshes and clip, counts the figures and their matrices, takes one
 * heap block for all of them and poses every figure once. Updates then move figures between states
 * and advance their times, while a draw picks a level by distance and poses again only when the
 * time has changed. The resolved pointers live in the definition table itself, so a table serves
 * one living set at a time and must outlast it.
 */
#include "basketball/code/figureset.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "common/code/content/blobshadow.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "core/random.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/material.h"
#include "gfx/view.h"
#include "zqresource/resource.h"

namespace {

// The position here is the group index of FigureSet_Distribute, so the update's first fraction
// drives type 2, the second type 3 and the third type 1. Type 0 is in no group, and its figures
// stay in state 0.
constexpr int32_t kGroupTypes[FIGURE_GROUPS] = {2, 3, 1};
// Not a number equals nothing, not even itself, so the draw's test against the applied time cannot
// mistake an unposed figure for a posed one.
constexpr float kNotPosed = std::numeric_limits<float>::quiet_NaN();
constexpr uint32_t kCrowdSeed = 0xF16u;
// A figure's own instance: its materials (its textures can differ), bones and clip time.
constexpr uint32_t kOwnCopy = INSTANCE_MATERIALS | INSTANCE_BONE_MATRICES | INSTANCE_CHANNELS;

// The figures' sizes and spreads draw from a generator of their own, started again with every
// set: a crowd of a different arena must not move the game's shared sequence (replays and linked
// games replay it), and every game's crowd starts alike.
RANDOM_GENERATOR& Crowd()
{
    static RANDOM_GENERATOR generator;
    return generator;
}

void* Find(NAME_HASH name, NAME_HASH type)
{
    return Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, type, nullptr, 0});
}

bool Named(const char16_t* s) { return s != nullptr && s[0] != 0; }

// A null name matches nothing, not even another null. The loop stops at the first difference or at
// the end of a, so the last comparison is true only when both strings end together: "ab" against
// "abc" compares 0 with 'c' and fails.
bool SameName(const char16_t* a, const char16_t* b)
{
    if (a == nullptr || b == nullptr) return false;
    while (*a != 0 && *a == *b) ++a, ++b;
    return *a == *b;
}

// Vectors are rows here, with the translation in row 3, so the product applies a first and b
// second. Swapping the arguments changes where a figure stands.
MATRIX4 Mul(const MATRIX4& a, const MATRIX4& b)
{
    MATRIX4 r;
    for (int32_t i = 0; i < 4; ++i)
        for (int32_t j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

MATRIX4 Identity()
{
    MATRIX4 m{};
    for (int32_t i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    return m;
}

// The figure's own copy comes first, so clip times and texture changes go to it and leave the
// shared model alone.
MODEL_INSTANCE* ModelOf(const FIGURE_DEFINITION* d) { return d->ownModel != nullptr ? d->ownModel : d->resolvedModel; }

// The node whose skeleton every level shares: the first level's mesh.
SCENE_NODE* BaseMesh(const FIGURE_DEFINITION* d)
{
    for (const FIGURE_LEVEL& l : d->levels)
        if (l.resolved != nullptr) return l.resolved;
    return nullptr;
}

// Gives at least 1, even without a mesh or bones, so matrices[1] exists for every figure; the
// shadow reads it without a check.
uint32_t Bones(const FIGURE_DEFINITION* d)
{
    const SCENE_NODE* n = BaseMesh(d);
    return n != nullptr && n->mesh != nullptr && n->mesh->boneCount > 0 ? n->mesh->boneCount : 1u;
}

// A node without a mesh counts as not found, so whoever holds a resolved level may read its mesh
// pointer directly.
SCENE_NODE* MeshNode(MODEL_INSTANCE* model, const char16_t* name)
{
    if (model == nullptr || !Named(name)) return nullptr;
    SCENE_NODE* n = Scene_FindNodeByHash(model, Hash_Wide(name));
    return n != nullptr && n->mesh != nullptr ? n : nullptr;
}

// The order matters: the wait lets queued frames finish, the unbind needs the instance intact, and
// only then may its memory go. Both pointers end null, so a second call does nothing.
void FreeOwnCopy(FIGURE_DEFINITION* d)
{
    if (d->ownModel != nullptr) {
        Model_WaitUnused(d->ownModel);  // a queued frame may still draw it
        Model_Unbind(d->ownModel, nullptr);
    }
    if (d->ownMemory != nullptr) Main_GetGameHeap()->Free(d->ownMemory, u"basketball/code/figureset", __LINE__);
    d->ownModel = nullptr;
    d->ownMemory = nullptr;
}

// An instance of the model in the game heap; null when it cannot be had (the figure then shares
// the model).
void MakeOwnCopy(FIGURE_DEFINITION* d, MODEL_INSTANCE* model)
{
    uint32_t size = 0, align = 0;
    // On a failure here or below, both own pointers stay null and ModelOf falls back to the shared
    // model.
    if (!Model_GetInstanceSize(model, kOwnCopy, &size, &align, nullptr, nullptr) || size == 0) return;
    void* memory = Main_GetGameHeap()->Alloc(size, align < 16 ? 16 : align, HEAP_MODE_DEFAULT, u"basketball/code/figureset", __LINE__);
    if (memory == nullptr) return;
    MODEL_INSTANCE* copy = Model_Instantiate(model, kOwnCopy, memory, nullptr, nullptr);
    if (copy == nullptr) {
        Main_GetGameHeap()->Free(memory, u"basketball/code/figureset", __LINE__);
        return;
    }
    d->ownModel = copy;
    d->ownMemory = memory;
}

// The own copy is freed first, while its pointers are still there. The levels must be cleared with
// it, since they may point at nodes inside that copy.
void ClearResolved(FIGURE_DEFINITION* d)
{
    FreeOwnCopy(d);
    d->resolvedModel = nullptr;
    d->hasClip = 0;
    d->resolvedAnimationSet = nullptr;
    d->lastMesh = nullptr;
    d->shadowTexture = nullptr;
    for (FIGURE_LEVEL& l : d->levels) l.resolved = nullptr;
}

// Starts from a cleared definition, so building again from the same table frees an earlier own
// copy. The resolvedModel pointer is set only once some level has found its mesh; the builders
// take it as the sign that the definition can be placed.
void Resolve(FIGURE_DEFINITION* d)
{
    ClearResolved(d);
    auto* model = static_cast<MODEL_INSTANCE*>(Find(Hash_Wide(d->model), FIGURE_MODEL_TYPE));
    if (model == nullptr) return;
    if (Named(d->shadow)) d->shadowTexture = static_cast<TEXTURE_RECORD*>(Find(Hash_Wide(d->shadow), FIGURE_SHADOW_TYPE));
    // The clip is the model's own animation when it has one; else the animation set, when named.
    const bool clip = Named(d->clip) && model->channelCount > 0;
    // The model's own animation wins: the set is looked up only when no clip is named or the model
    // has no channels.
    void* set = !clip && Named(d->animationSet) ? Find(Hash_Wide(d->animationSet), FIGURE_ANIMATION_SET_TYPE) : nullptr;
    bool any = false;
    for (FIGURE_LEVEL& l : d->levels) {
        l.resolved = MeshNode(model, l.mesh);
        any = any || l.resolved != nullptr;
    }
    if (!any) return;  // nothing of it could be drawn
    d->resolvedModel = model;
    d->hasClip = clip ? 1 : 0;
    d->resolvedAnimationSet = set;
    if (d->ownCopy) {
        // The copy draws its own meshes with its own clip time.
        MakeOwnCopy(d, model);
        // The levels found so far are nodes of the shared model, so they are looked up again in
        // the copy; otherwise the figure would go on drawing the shared meshes.
        if (d->ownModel != nullptr)
            for (FIGURE_LEVEL& l : d->levels) l.resolved = MeshNode(d->ownModel, l.mesh);
    }
    if (Named(d->stateTables))
        if (const auto* words = static_cast<void* const*>(Find(Hash_Wide(d->stateTables), FIGURE_STATE_TABLES_TYPE))) {
            d->tables[0] = words[0];
            d->tables[1] = words[1];
        }
}

// The length in the player's time, which starts at 0 whatever the clip's start: a model animation
// from 2 to 5 gives 3. With no clip at all it is 0, and the update then never wraps the time.
float ClipLength(const FIGURE_DEFINITION* d)
{
    const MODEL_INSTANCE* m = ModelOf(d);
    if (d->hasClip) return m != nullptr ? Model_GetEndTime(m) - Model_GetStartTime(m) : 0.0f;
    const auto* set = static_cast<const ANM_CLIP*>(d->resolvedAnimationSet);
    return set != nullptr && set->duration > 0.0f ? set->duration : 0.0f;
}

// The rotation is written first and the translation then put in row 3, which is where Mul and the
// draw's centre calculation expect it.
MATRIX4 JointMatrix(const ANM_POSE_ENTRY& e)
{
    MATRIX4 m;
    Math_QuatsToMatrices(&e.rotation, 1, &m);
    m.m[3][0] = e.translation.x;
    m.m[3][1] = e.translation.y;
    m.m[3][2] = e.translation.z;
    m.m[3][3] = 1.0f;
    return m;
}

// The set's clip at t: its joints as the bones' local turns, from a root that is the figure's
// place moved by the clip's root offset.
void PoseFromAnimationSet(FIGURE_INSTANCE* f, const SCENE_NODE* base, uint32_t bones, float t)
{
    const auto* clip = static_cast<const ANM_CLIP*>(f->definition->resolvedAnimationSet);
    static ANM_POSE pose;  // large; figures are posed on the game's thread only
    const uint32_t entries = bones < ANM_POSE_MAX ? bones : ANM_POSE_MAX;
    // The pose is static and still holds the last figure's joints, so each entry in use is reset
    // before sampling.
    for (uint32_t b = 0; b < entries; ++b) {
        pose.entry[b].rotation = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
        pose.entry[b].translation = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    }
    // One bit for each joint wanted: 3 entries give (1 << 3) - 1 = 7. A shift by 64 is undefined
    // in C++, so 64 or more entries take the full mask directly.
    const uint64_t mask = entries >= 64 ? ~0ull : (1ull << entries) - 1ull;
    Anm_SampleClipPose(clip, nullptr, t, mask, &pose);
    ANM_ROOT_SAMPLE offset{};
    Anm_SampleClipRoot(clip, t, &offset);
    // The mesh node's own place is applied first, then the figure's. The clip's offset is added to
    // the finished translation and so moves the root along the world's axes.
    MATRIX4 root = Mul(base->local, f->matrices[0]);
    root.m[3][0] += offset.x;
    root.m[3][1] += offset.y;
    root.m[3][2] += offset.z;
    // Room for ANM_POSE_MAX joints is enough because Pose comes here only when the bone count does
    // not exceed it; another caller would have to check that too.
    static MATRIX4 local[ANM_POSE_MAX];
    for (uint32_t b = 0; b < bones; ++b) local[b] = b < entries ? JointMatrix(pose.entry[b]) : Identity();
    // The results go in from slot 1 on, and slot 0 keeps the figure's placement for the next pose.
    Skeleton_ComputeMatrices(base->mesh, f->matrices + 1, local, &root);
}

// Poses the figure at time t: the model's animation evaluated, its skin matrices placed by the
// figure's world matrix.
void Pose(FIGURE_INSTANCE* f, float t)
{
    FIGURE_DEFINITION* d = f->definition;
    SCENE_NODE* base = BaseMesh(d);
    const uint32_t bones = Bones(d);
    const MATRIX4& world = f->matrices[0];
    // There are three ways to pose: from an animation set when there is no model clip and the
    // skeleton fits, from the model's own skin, or, lacking both, with every bone at the figure's
    // world matrix so that it stands rigid.
    if (!d->hasClip && d->resolvedAnimationSet != nullptr && base != nullptr && base->mesh != nullptr && bones <= ANM_POSE_MAX) {
        PoseFromAnimationSet(f, base, bones, t);
    } else if (base != nullptr && base->boneMatrices != nullptr) {
        // The model's skin at the time (at its stored pose without a clip), placed by the figure.
        if (d->hasClip) {
            MODEL_INSTANCE* m = ModelOf(d);
            // Figures without an own copy share this model, so its time belongs to whichever was
            // posed last. That does no harm because the loop below copies the result into the
            // figure's own matrices at once. The player's time counts from 0, hence the added
            // start time.
            Model_SetAnimTime(m, Model_GetStartTime(m) + t);
            Model_UpdateSkins(m);
        }
        for (uint32_t b = 0; b < bones; ++b) f->matrices[1 + b] = Mul(base->boneMatrices[b], world);
    } else {
        for (uint32_t b = 0; b < bones; ++b) f->matrices[1 + b] = world;
    }
    f->appliedTime = t;
}

// The definition and matrices must be in place before the pose at the end, and the definition must
// already be resolved, as the clip length and bone count come from it.
void SetUp(FIGURE_SET* set, FIGURE_INSTANCE* f, FIGURE_DEFINITION* d, MATRIX4* matrices, const MATRIX4& placement,
           const SCENE_NODE* entry)
{
    f->definition = d;
    f->matrices = matrices;
    f->appliedTime = kNotPosed;
    // The callback runs once per figure, and its result is handed later to the visible and release
    // callbacks. The entry is null when a figure built from its definition has no node of its own
    // name.
    f->user = d->user != nullptr ? d->user(entry, d) : 0;
    f->player = FIGURE_STATE_PLAYER{0, 0.0f, ClipLength(d)};
    // The size is 0.95 plus a tenth of the draw: 0 gives 0.95, 0.5 gives 1.0. As the left factor
    // of the product, the scale works about the figure's own origin and leaves its position alone.
    const float s = 0.95f + 0.1f * Rand_NextFloat(&Crowd());
    MATRIX4 scale{};
    scale.m[0][0] = scale.m[1][1] = scale.m[2][2] = s;
    scale.m[3][3] = 1.0f;
    matrices[0] = Mul(scale, placement);
    for (FIGURE_GROUP& g : set->groups) {
        if (g.type != d->groupType) continue;
        ++g.count;
        // The player starts in state 0, so the figure is counted there. Distribute relies on these
        // tallies matching the figures' states.
        ++g.inState[0];
    }
    // Posing here gives usable bone matrices even to a figure that stays beyond its animation
    // distance and is not posed by the draw.
    Pose(f, f->player.time);
}

// One block holds the matrices first, then the set, then its instances, so the 16-byte alignment
// of the block falls to the matrices. A count of 0 still gives a set, an empty one.
FIGURE_SET* Allocate(FIGURE_DEFINITION* definitions, int32_t count, uint32_t matrices)
{
    Rand_Seed(&Crowd(), kCrowdSeed);
    const uint32_t size = matrices * sizeof(MATRIX4) + sizeof(FIGURE_SET) + static_cast<uint32_t>(count) * sizeof(FIGURE_INSTANCE);
    void* block = Main_GetGameHeap()->Alloc(size, 16, HEAP_MODE_DEFAULT, u"basketball/code/figureset", __LINE__);
    if (block == nullptr) return nullptr;
    // The zeroes matter: the builders raise the set's count from 0 as they fill it, and the group
    // tallies start from 0 too.
    std::memset(block, 0, size);
    auto* set = reinterpret_cast<FIGURE_SET*>(static_cast<uint8_t*>(block) + matrices * sizeof(MATRIX4));
    set->definitions = definitions;
    set->instances = reinterpret_cast<FIGURE_INSTANCE*>(set + 1);
    set->block = block;
    for (int32_t g = 0; g < FIGURE_GROUPS; ++g) set->groups[g].type = kGroupTypes[g];
    return set;
}

void ReleaseDefinitions(FIGURE_DEFINITION* definitions)
{
    for (FIGURE_DEFINITION* d = definitions; d->name != nullptr; ++d) ClearResolved(d);
}

// Takes the first entry in table order. One whose model did not resolve is passed over, so a later
// entry of the same name can stand in for it.
FIGURE_DEFINITION* Match(FIGURE_DEFINITION* definitions, const char16_t* name)
{
    for (FIGURE_DEFINITION* d = definitions; d->name != nullptr; ++d)
        if (d->resolvedModel != nullptr && SameName(d->name, name)) return d;
    return nullptr;
}

// Instances follow the definition table.
void SortByDefinition(FIGURE_SET* set)
{
    // Addresses within one table follow its order, so comparing pointers is enough. The exchange
    // is not stable: B1, B2, A becomes A, B2, B1. Each instance carries its matrix pointer along,
    // so the matrices themselves stay where they are.
    for (int32_t i = 0; i < set->count; ++i)
        for (int32_t j = i + 1; j < set->count; ++j)
            if (set->instances[j].definition < set->instances[i].definition) {
                const FIGURE_INSTANCE t = set->instances[i];
                set->instances[i] = set->instances[j];
                set->instances[j] = t;
            }
}

// The patch spans the figure's width by the shadow scale and lies under his root bone.
void QueueShadow(const FIGURE_INSTANCE* f)
{
    const FIGURE_DEFINITION* d = f->definition;
    MATRIX4 m = f->matrices[0];
    // Rows 0 and 2, the patch's two ground axes, are scaled and row 1 is left as it is.
    for (int32_t k = 0; k < 3; ++k) {
        m.m[0][k] *= d->shadowScale;
        m.m[2][k] *= d->shadowScale;
    }
    // Only x and z follow the bone. The height stays that of the placement, so the patch does not
    // rise when the animation lifts the body.
    m.m[3][0] = f->matrices[1].m[3][0];
    m.m[3][2] = f->matrices[1].m[3][2];
    Shadow_QueueBlob(d->shadowTexture, &m);
}

// With times null each figure uses its player's time. Otherwise times must hold one entry per
// figure, in the order of the instances.
int32_t DrawAll(FIGURE_SET* set, const uint16_t* times)
{
    if (set == nullptr) return 0;
    CAMERA_VIEW* view = View_Current();
    VECTOR4 eye{0.0f, 0.0f, 0.0f, 1.0f};
    float lodScale = 1.0f;
    if (view != nullptr) {
        View_GetEye(view, &eye);
        lodScale = View_GetLodScale(view);
        // The negated test also catches a scale that is not a number, so the division below always
        // has a positive divisor. Without a view the eye is the origin and the scale 1.
        if (!(lodScale > 0.0f)) lodScale = 1.0f;
    }
    int32_t drawn = 0;
    for (int32_t i = 0; i < set->count; ++i) {
        FIGURE_INSTANCE* f = &set->instances[i];
        FIGURE_DEFINITION* d = f->definition;
        if (d->visible != nullptr && d->visible(f->user) == 0) continue;
        SCENE_NODE* base = BaseMesh(d);
        if (base == nullptr) continue;
        const MATRIX4& w = f->matrices[0];
        // The base mesh's centre serves every level, so the measured distance does not jump when
        // the level changes.
        const VECTOR4& c = base->mesh->centre;
        const VECTOR4 centre{c.x * w.m[0][0] + c.y * w.m[1][0] + c.z * w.m[2][0] + w.m[3][0],
                             c.x * w.m[0][1] + c.y * w.m[1][1] + c.z * w.m[2][1] + w.m[3][1],
                             c.x * w.m[0][2] + c.y * w.m[1][2] + c.z * w.m[2][2] + w.m[3][2], 1.0f};
        // The distance as the lens sees it: a longer lens brings the figure nearer.
        const float dx = centre.x - eye.x, dy = centre.y - eye.y, dz = centre.z - eye.z;
        // At a distance of 30 a lens scale of 2 gives 15. The level, animation and shadow limits
        // are all compared with this value.
        const float u = std::sqrt(dx * dx + dy * dy + dz * dz) / lodScale;
        SCENE_NODE* mesh = nullptr;
        // The first match wins, so the levels must be listed from near to far: with limits 10 and
        // 25, a distance of 12 takes the second. Beyond the last limit the figure is not drawn at
        // all.
        for (FIGURE_LEVEL& l : d->levels)
            if (l.resolved != nullptr && l.maxDistance > u) {
                mesh = l.resolved;
                break;
            }
        if (mesh == nullptr) continue;
        // The shared mesh draws with this figure's matrices: its node's view test sees the figure.
        MATRIX4* own = mesh->boneMatrices;
        mesh->boneMatrices = f->matrices + 1;
        const int32_t visible = SceneNode_IsVisible(mesh);
        // The node's own matrices must be back before Pose, which may read them from this very
        // node as the model's skin. Left swapped, it would read the figure's placed matrices and
        // apply the world matrix to them a second time.
        mesh->boneMatrices = own;
        if (!visible) continue;
        // Farther away the figure is still drawn, but frozen in its last pose.
        if (u < d->animationDistance) {
            // Recorded times are in sixtieths of a second: 90 becomes 1.5.
            const float t = times != nullptr ? static_cast<float>(times[i]) / 60.0f : f->player.time;
            // Evaluating a pose is skipped when the figure already stands at that time, as on
            // repeated draws between updates.
            if (!(t == f->appliedTime)) Pose(f, t);
        }
        d->lastMesh = mesh;
        mesh->boneMatrices = f->matrices + 1;
        drawn += SceneNode_Draw(mesh);
        mesh->boneMatrices = own;
        if (u < d->shadowDistance && d->shadowTexture != nullptr) QueueShadow(f);
    }
    return drawn;
}

// Runs f on the model of every resolved definition of that name and gives 1 if any call did.
// Without an own copy the model is the shared one, so a change shows on every figure drawn from
// it, whatever its name.
template <typename F>
int32_t ForModelsNamed(FIGURE_SET* set, const char16_t* figure, F f)
{
    if (set == nullptr) return 0;
    int32_t found = 0;
    for (FIGURE_DEFINITION* d = set->definitions; d->name != nullptr; ++d)
        if (ModelOf(d) != nullptr && SameName(d->name, figure)) found |= f(ModelOf(d));
    return found;
}

MATERIAL* MaterialOf(MODEL_INSTANCE* model, NAME_HASH hash) { return Scene_FindEntryById(model, hash); }

}  // namespace

// Meaningful only once the definition is resolved, because the bone count comes from its base
// mesh. Both passes of a builder must use it, or the matrices would run past their share of the
// block.
uint32_t Figure_MatrixCount(const FIGURE_DEFINITION* definition) { return 1u + Bones(definition); }

FIGURE_SET* FigureSet_BuildFromScene(MODEL_INSTANCE* scene, FIGURE_DEFINITION* definitions)
{
    if (definitions == nullptr) return nullptr;
    for (FIGURE_DEFINITION* d = definitions; d->name != nullptr; ++d) Resolve(d);
    // The definitions are already resolved at this point, so leaving without a set must release
    // them again.
    if (scene == nullptr) {
        ReleaseDefinitions(definitions);
        return nullptr;
    }
    int32_t count = 0;
    uint32_t matrices = 0;
    // A first pass only counts, as the block's size must be known before it is taken. The second
    // applies the same Match to the same nodes and so fills exactly what was counted.
    for (uint32_t n = 0; n < scene->nodeCount; ++n)
        if (const FIGURE_DEFINITION* d = Match(definitions, scene->nodes[n].name)) {
            ++count;
            matrices += Figure_MatrixCount(d);
        }
    FIGURE_SET* set = Allocate(definitions, count, matrices);
    if (set == nullptr) {
        ReleaseDefinitions(definitions);
        return nullptr;
    }
    auto* next = static_cast<MATRIX4*>(set->block);
    for (uint32_t n = 0; n < scene->nodeCount; ++n) {
        const SCENE_NODE* node = &scene->nodes[n];
        FIGURE_DEFINITION* d = Match(definitions, node->name);
        if (d == nullptr) continue;
        SetUp(set, &set->instances[set->count++], d, next, node->local, node);
        next += Figure_MatrixCount(d);
    }
    SortByDefinition(set);
    return set;
}

// An empty or unknown placement name passes a null scene on, which ends in no set.
FIGURE_SET* FigureSet_BuildFromPlacement(const char16_t* placement, FIGURE_DEFINITION* definitions)
{
    auto* scene = Named(placement) ? static_cast<MODEL_INSTANCE*>(Find(Hash_Wide(placement), FIGURE_MODEL_TYPE)) : nullptr;
    return FigureSet_BuildFromScene(scene, definitions);
}

// Places one figure for each definition that resolved. They are made in table order, so no sorting
// is needed.
FIGURE_SET* FigureSet_BuildFromDefinitions(FIGURE_DEFINITION* definitions)
{
    if (definitions == nullptr) return nullptr;
    int32_t count = 0;
    uint32_t matrices = 0;
    for (FIGURE_DEFINITION* d = definitions; d->name != nullptr; ++d) {
        Resolve(d);
        if (d->resolvedModel == nullptr) continue;
        ++count;
        matrices += Figure_MatrixCount(d);
    }
    FIGURE_SET* set = Allocate(definitions, count, matrices);
    if (set == nullptr) {
        ReleaseDefinitions(definitions);
        return nullptr;
    }
    auto* next = static_cast<MATRIX4*>(set->block);
    for (FIGURE_DEFINITION* d = definitions; d->name != nullptr; ++d) {
        if (d->resolvedModel == nullptr) continue;
        // At its own node of its model, or where the model stands.
        const SCENE_NODE* own = Scene_FindNodeByHash(d->resolvedModel, Hash_Wide(d->name));
        SetUp(set, &set->instances[set->count++], d, next, own != nullptr ? own->local : Identity(), own);
        next += Figure_MatrixCount(d);
    }
    return set;
}

// The callbacks come first, while the instances still hold their user values. The block goes last
// because the set itself lies inside it; it is freed by its start, which is not the set's address.
void FigureSet_Release(FIGURE_SET* set)
{
    if (set == nullptr) return;
    for (int32_t i = 0; i < set->count; ++i)
        if (set->instances[i].definition->release != nullptr) set->instances[i].definition->release(set->instances[i].user);
    ReleaseDefinitions(set->definitions);
    Main_GetGameHeap()->Free(set->block, u"basketball/code/figureset", __LINE__);
}

// As x rises, figures pass from state 0 to 1 and then to 2, and the three counts add up to n. For
// n = 80, x = 0.375 gives 60, 20, 0; x = 0.625 gives 20, 40, 20; x = 0.875 gives 0, 20, 60.
// Fractions are cut off, and the rest falls to the state computed by subtraction.
void FigureSet_Targets(float x, int32_t n, int32_t t[FIGURE_STATES])
{
    t[0] = n;
    t[1] = t[2] = 0;
    if (x <= 0.25f) return;
    if (x <= 0.5f) {
        t[1] = static_cast<int32_t>((x - 0.25f) * 2.0f * static_cast<float>(n));
        t[0] = n - t[1];
    } else if (x <= 0.75f) {
        t[2] = static_cast<int32_t>((x - 0.5f) * 2.0f * static_cast<float>(n));
        t[1] = static_cast<int32_t>((x - 0.25f) * 2.0f * static_cast<float>(n) - static_cast<float>(t[2]));
        t[0] = n - t[2] - t[1];
    } else if (x <= 1.0f) {
        t[2] = static_cast<int32_t>((x - 0.5f) * 2.0f * static_cast<float>(n));
        t[1] = n - t[2];
        t[0] = 0;
    } else {
        t[0] = 0;
        t[2] = n;
    }
}

void FigureSet_Distribute(FIGURE_SET* set, int32_t group, float fraction)
{
    if (set == nullptr || group < 0 || group >= FIGURE_GROUPS) return;
    FIGURE_GROUP& g = set->groups[group];
    int32_t t[FIGURE_STATES], e[FIGURE_STATES], remaining[FIGURE_STATES];
    FigureSet_Targets(fraction, g.count, t);
    // A positive e is the number of figures that must leave a state, a negative one the number it
    // lacks. Both sides come to the same group count, so an excess in one state means a shortage
    // in another.
    for (int32_t k = 0; k < FIGURE_STATES; ++k) {
        e[k] = g.inState[k] - t[k];
        remaining[k] = g.inState[k];
    }
    for (int32_t i = 0; i < set->count; ++i) {
        FIGURE_INSTANCE* f = &set->instances[i];
        if (f->definition->groupType != g.type) continue;
        const int32_t k = f->player.state;
        // A figure's state counts as one of remaining[k]; a count that disagrees moves nobody.
        if (k >= FIGURE_STATES || remaining[k] <= 0) continue;
        if (e[k] > 0) {
            // The draw m runs from 1 to remaining, so a figure leaves with the chance e /
            // remaining. With 1 to move out of 4 that is 1/4, then 1/3, 1/2 and at last certainty:
            // exactly the excess leaves, picked evenly along the row.
            const int32_t m = static_cast<int32_t>(Rand_Next64(&Crowd()) % static_cast<uint32_t>(remaining[k])) + 1;
            if (e[k] >= m) {
                int32_t chosen = -1, seen = 0;
                for (int32_t j = 0; j < FIGURE_STATES; ++j) {
                    if (e[j] >= 0) continue;
                    ++seen;
                    // Keeps the newest candidate with chance 1/seen, so two short states are
                    // equally likely. The first is always taken, as anything modulo 1 is 0.
                    if (Rand_Next64(&Crowd()) % static_cast<uint32_t>(seen) == 0) chosen = j;
                }
                if (chosen >= 0) {
                    // Only the state and the tallies change; the figure's time runs on.
                    f->player.state = static_cast<uint8_t>(chosen);
                    --e[k];
                    ++e[chosen];
                    --g.inState[k];
                    ++g.inState[chosen];
                }
            }
        }
        // Uses k as read before any move, so the figure is counted off the state it came from.
        --remaining[k];
    }
}

// Once a group matches its targets, the spreading moves nobody and draws no random numbers, so it
// can run on every update.
void FigureSet_Update(FIGURE_SET* set, float dt, float fraction1, float fraction2, float fraction3)
{
    if (set == nullptr) return;
    FigureSet_Distribute(set, 0, fraction1);
    FigureSet_Distribute(set, 1, fraction2);
    FigureSet_Distribute(set, 2, fraction3);
    for (int32_t i = 0; i < set->count; ++i) {
        FIGURE_STATE_PLAYER& p = set->instances[i].player;
        p.time += dt;
        // The remainder is kept, so a long step stays in phase: time 5.5 in a clip of length 2
        // becomes 1.5.
        if (p.length > 0.0f && p.time >= p.length) p.time = std::fmod(p.time, p.length);
    }
}

// Leaves the player's time alone, so a later draw within the animation distance poses the figure
// afresh if its time differs.
void FigureSet_PoseFigure(FIGURE_SET* set, int32_t index, float time)
{
    if (set != nullptr && index >= 0 && index < set->count) Pose(&set->instances[index], time);
}

int32_t FigureSet_Draw(FIGURE_SET* set) { return DrawAll(set, nullptr); }

int32_t FigureSet_DrawWithTimes(FIGURE_SET* set, const uint16_t* times) { return DrawAll(set, times); }

// The size is in bytes, two for each figure, and is what ExportTimes fills.
uint32_t FigureSet_TimesSize(const FIGURE_SET* set) { return set != nullptr ? static_cast<uint32_t>(set->count) * 2u : 0u; }

void FigureSet_ExportTimes(const FIGURE_SET* set, uint16_t* out)
{
    if (set == nullptr || out == nullptr) return;
    // Cut down to whole sixtieths: 1.51 seconds gives 90. Only the low 16 bits are kept, enough
    // for about 18 minutes.
    for (int32_t i = 0; i < set->count; ++i) out[i] = static_cast<uint16_t>(static_cast<int32_t>(set->instances[i].player.time * 60.0f));
}

int32_t FigureSet_SetTexture(FIGURE_SET* set, const char16_t* figure, const char16_t* material, TEXTURE_RECORD* texture)
{
    return ForModelsNamed(set, figure, [&](MODEL_INSTANCE* m) {
        MATERIAL* mat = MaterialOf(m, Hash_Wide(material));
        return mat != nullptr && Material_BindTexture(mat, texture, 0) ? 1 : 0;
    });
}

int32_t FigureSet_BindTexture(FIGURE_SET* set, const char16_t* figure, NAME_HASH material, NAME_HASH slot, TEXTURE_RECORD* texture)
{
    return ForModelsNamed(set, figure, [&](MODEL_INSTANCE* m) {
        MATERIAL* mat = MaterialOf(m, material);
        return mat != nullptr && Material_BindTexture(mat, texture, slot) ? 1 : 0;
    });
}

int32_t FigureSet_SetMaterialVisible(FIGURE_SET* set, const char16_t* figure, const char16_t* material, int32_t visible)
{
    return ForModelsNamed(set, figure, [&](MODEL_INSTANCE* m) {
        // The material's meshes are hidden or shown through the nodes that draw with it.
        const NAME_HASH hash = Hash_Wide(material);
        int32_t found = 0;
        for (uint32_t n = 0; n < m->nodeCount; ++n) {
            SCENE_NODE& node = m->nodes[n];
            // Nodes are matched by their own name's hash against the given name. The result is 1
            // when such a node exists, even if its flag was already as asked.
            if (node.nameHash != hash) continue;
            node.flags = visible ? (node.flags & ~NODE_HIDDEN) : (node.flags | NODE_HIDDEN);
            found = 1;
        }
        return found;
    });
}

int32_t FigureSet_GetCount(const FIGURE_SET* set) { return set != nullptr ? set->count : 0; }
float FigureSet_GetTime(const FIGURE_SET* set, int32_t i) { return set != nullptr && i >= 0 && i < set->count ? set->instances[i].player.time : 0.0f; }
MATRIX4* FigureSet_GetMatrices(FIGURE_SET* set, int32_t i) { return set != nullptr && i >= 0 && i < set->count ? set->instances[i].matrices : nullptr; }
// The same pointer as FigureSet_GetMatrices gives, since the world matrix comes first and the
// bones follow it.
const MATRIX4* FigureSet_GetWorldMatrix(const FIGURE_SET* set, int32_t i) { return set != nullptr && i >= 0 && i < set->count ? set->instances[i].matrices : nullptr; }

SCENE_NODE* FigureSet_GetFirstMesh(const FIGURE_SET* set, int32_t i)
{
    return set != nullptr && i >= 0 && i < set->count ? BaseMesh(set->instances[i].definition) : nullptr;
}

// The instances stand in table order, so all figures of the definition follow one another from
// this index.
int32_t FigureSet_FindFirst(const FIGURE_SET* set, const FIGURE_DEFINITION* definition)
{
    if (set == nullptr) return -1;
    for (int32_t i = 0; i < set->count; ++i)
        if (set->instances[i].definition == definition) return i;
    return -1;
}
