/*
 * Walks pedestrians along paths that are spelled out in the node names of a stadium model. Init
 * sets up the looks, builds a path for each person and registers a replay stream. Update then
 * advances the walkers and writes their leg and time to the stream, while Playback poses them from
 * recorded data instead. Both leave bones, a light colour and a visible flag in the shared state,
 * and the draw module reads those, so one of them must run before a draw.
 */
#include "basketball/code/crowdpedestrians.h"
#include "common/code/shell/gamequeries.h"

#include <cstring>

#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "common/code/arena/crowdscene.h"
#include "common/code/arena/stadium.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/shell/settings.h"
#include "basketball/code/director/lightmap.h"
#include "common/code/animation/gamemath.h"
#include "core/random.h"
#include "gfx/cmdlist.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/view.h"

namespace {

// A leg and the time into it are enough to rebuild a walker: Playback works out the loop, the
// offset and the pose from them.
struct PEDESTRIAN_RECORD {
    int32_t leg;
    float legTime;
};
// Pins the size of the replay data, a hundred pairs of 8 bytes, because CheckStream compares
// against it.
static_assert(sizeof(PEDESTRIAN_RECORD) * PEDESTRIAN_MAX == 800);

struct PEDESTRIAN_STATE {
    CROWD_PEDESTRIAN people[PEDESTRIAN_MAX];
    // Entries below count have at least one leg, as Init stops at the first path that yields none.
    int32_t count;
    const TEXTURE_RECORD* light;
    PEDESTRIAN_LOOK looks[2];  // ordinary, vendor
    REPLAY_STREAM stream;
    // Set when the stream was accepted; without it nothing is recorded and Shutdown has nothing to
    // remove.
    int32_t registered;
    int32_t drawn;  // by the last draw
    RANDOM_GENERATOR random;  // the walkers' own draws: a walker never changes the play
};

PEDESTRIAN_STATE g_walk;
// Init reseeds with this constant, so the same paths and skins lead to the same choice each time.
constexpr uint32_t kWalkSeed = 0x5741u;

void* Query(NAME_HASH package, NAME_HASH name, NAME_HASH type)
{
    return Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, name, type, nullptr, 0});
}

float Length4(const VECTOR4& v) { return Math_Sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w); }

float Abs(float f) { return f < 0.0f ? -f : f; }

// An index other than 0, 1 or 2 gives w.
float* Axis(VECTOR4* v, int32_t i) { return i == 0 ? &v->x : i == 1 ? &v->y : i == 2 ? &v->z : &v->w; }

// Stops at the first character that is not a digit, and gives 0 when there is none. Paths and
// points are looked up from 1, so such a name matches nothing.
int32_t Digits(const char16_t* s, const char16_t* end)
{
    int32_t n = 0;
    for (; s < end && *s >= u'0' && *s <= u'9'; ++s) n = n * 10 + (*s - u'0');
    return n;
}

// Folds the letters A to Z and nothing else. Both strings must end together, so a prefix does not
// match.
bool SameNoCase(const char16_t* s, const char16_t* end, const char* word)
{
    for (; s < end && *word != 0; ++s, ++word) {
        char16_t a = *s;
        char b = *word;
        if (a >= u'A' && a <= u'Z') a = static_cast<char16_t>(a - u'A' + u'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != static_cast<char16_t>(b)) return false;
    }
    return s == end && *word == 0;
}

// The first node that matches wins, and name is written only then. The model must not be null, but
// its node list may be.
const SCENE_NODE* FindPoint(const MODEL_INSTANCE* model, int32_t path, int32_t point, PEDESTRIAN_NODE_NAME* name)
{
    for (uint32_t i = 0; model->nodes != nullptr && i < model->nodeCount; ++i) {
        const SCENE_NODE& n = model->nodes[i];
        PEDESTRIAN_NODE_NAME parsed;
        if (!CrowdPedestrian_ParseName(n.name, &parsed) || parsed.path != path || parsed.point != point) continue;
        *name = parsed;
        return &n;
    }
    return nullptr;
}

// Reads the translation row of the node's own matrix; no parent transform is added.
VECTOR4 PositionOf(const SCENE_NODE* n) { return VECTOR4{n->local.m[3][0], n->local.m[3][1], n->local.m[3][2], n->local.m[3][3]}; }

static_assert(PEDESTRIAN_BONE_MAX <= ANM_POSE_MAX);
uint32_t BoneCount(const SKELETON* s) { return s != nullptr ? Skeleton_GetBoneCount(s) : 0; }

MATERIAL* MaterialOf(const SCENE_NODE* node, uint32_t index)
{
    if (node->materials == nullptr) return nullptr;
    // The materials are an untyped run of bytes, so the step is MODEL_MATERIAL_BYTES and not the
    // size of the struct.
    return reinterpret_cast<MATERIAL*>(static_cast<uint8_t*>(node->materials) + index * MODEL_MATERIAL_BYTES);
}

// A subset goes by the name hash of its material, or 0 when the node has no materials.
NAME_HASH SubsetName(const SCENE_NODE* node, uint32_t subset)
{
    const MATERIAL* m = MaterialOf(node, node->mesh->subsets[subset].material);
    return m != nullptr ? m->nameHash : 0;
}

// The model part a look draws with; a mesh subset stands for a mesh entry of the model.
void SetUpLook(PEDESTRIAN_LOOK* look)
{
    *look = PEDESTRIAN_LOOK{PEDESTRIAN_MODEL, PEDESTRIAN_NODE, PEDESTRIAN_SHOWN_MESH, 0, nullptr, nullptr, nullptr, -1, nullptr, 0.0f};
    look->instance = static_cast<MODEL_INSTANCE*>(Query(0, look->model, RESOURCE_TYPE_SCNE));
    if (look->instance == nullptr || look->instance->nodes == nullptr) return;
    for (uint32_t i = 0; i < look->instance->nodeCount && look->nodeRef == nullptr; ++i)
        if (look->instance->nodes[i].nameHash == look->node) look->nodeRef = &look->instance->nodes[i];
    // The pose buffers hold 64 bones: a larger skeleton is not walked.
    if (look->nodeRef == nullptr || look->nodeRef->mesh == nullptr || Skeleton_GetBoneCount(look->nodeRef->mesh) > PEDESTRIAN_BONE_MAX)
        return;
    // Set only once the node and the bone count have passed. An early return above leaves it null,
    // and Drawable then turns the look away.
    look->mesh = look->nodeRef->mesh;
    look->radius = Mesh_GetBoundsRadius(look->mesh) * look->nodeRef->radiusScale;
    // The first subset with the wanted name is kept. With none the index stays -1, which also
    // makes the look undrawable.
    for (uint32_t s = 0; s < look->mesh->subsetCount; ++s)
        if (SubsetName(look->nodeRef, s) == look->shownMesh && look->shownSubset < 0) look->shownSubset = static_cast<int32_t>(s);
    for (int32_t i = 0; i < look->skinCount; ++i)
        look->skins[i].texture = static_cast<TEXTURE_RECORD*>(Query(0, look->skins[i].name, STADIUM_TEXTURE_TYPE));
}

// The shared gate of stepping and drawing: a walker whose look failed to load neither moves nor
// shows.
bool Drawable(const CROWD_PEDESTRIAN* p)
{
    return p->look != nullptr && p->look->nodeRef != nullptr && p->look->mesh != nullptr && p->look->shownSubset >= 0;
}

// Playback copies a full set of records and is given no size, so data of any other length has to
// be refused here.
int32_t CheckStream(const void*, uint32_t size) { return size == sizeof(PEDESTRIAN_RECORD) * PEDESTRIAN_MAX ? 1 : 0; }

// Uses the first record alone, so poses come from recorded steps and are not blended with the
// second.
void PlayStream(REPLAY_BUFFER*, const void* a, const void*, float) { CrowdPedestrians_Playback(a); }

float Linear(uint32_t colour, int32_t shift) { return CrowdScene_LinearChannel(colour >> shift); }

}  // namespace

// Splits a name of the form clip_path_point_kind: "walk_2_3_vendorShape" gives the hash of "walk",
// path 2, point 3 and the vendor flag. There must be exactly three underscores, so a clip name
// cannot contain one. On failure the output is left untouched.
int32_t CrowdPedestrian_ParseName(const char16_t* name, PEDESTRIAN_NODE_NAME* out)
{
    if (name == nullptr || out == nullptr) return 0;
    const char16_t* parts[5];
    int32_t count = 1;
    parts[0] = name;
    const char16_t* s = name;
    for (; *s != 0; ++s) {
        if (*s != u'_') continue;
        if (count == 4) return 0;
        parts[count++] = s + 1;
    }
    if (count != 4) return 0;
    parts[4] = s + 1;
    // The part after the clip starts one past its underscore, hence the 1 taken off to leave the
    // underscore out of the hash.
    out->clip = Hash_Wide(parts[0], static_cast<uint32_t>(parts[1] - 1 - parts[0]));
    out->path = Digits(parts[1], parts[2] - 1);
    out->point = Digits(parts[2], parts[3] - 1);
    out->vendor = SameNoCase(parts[3], s, "vendorShape") ? 1 : 0;
    return 1;
}

// How many whole loops of the clip best fill the leg, never fewer than one: 1000 over a stride of
// 300 is 3.33, so 3. A clip that hardly moves gets one loop, which also avoids dividing by a tiny
// length.
int32_t CrowdPedestrian_Loops(float length, float rootLength)
{
    if (rootLength < 1.0f) return 1;
    const float ratio = length / rootLength;
    return Math_RoundToInt(ratio > 1.0f ? ratio : 1.0f);
}

// Fits a whole number of clip loops between two points by stretching the clip's travel. For a leg
// of 1000 and a clip that covers 300 in 1.2 seconds: 3 loops, a scale of 1000 / 900 = 1.11, about
// 333 per loop and a duration of 3.6. The clip's duration must be above 0, which BuildPath checks.
void CrowdPedestrian_BuildLeg(PEDESTRIAN_LEG* leg, ANM_CLIP* clip, const VECTOR4* start, const VECTOR4* end)
{
    leg->start = *start;
    leg->clip = clip;
    const VECTOR4 d{end->x - start->x, end->y - start->y, end->z - start->z, end->w - start->w};
    const float L = Length4(d);
    leg->heading = Math_Atan2ToAngle(d.x, d.z);
    const float T = clip->duration;
    leg->rootHeight = Anm_GetClipRootHeight(clip, 0.0f);
    ANM_ROOT_SAMPLE delta;
    Anm_GetClipRootDelta(clip, &delta, 0.0f, T);
    // The standing height comes off the vertical part so that only real climb is scaled; Step puts
    // it back.
    VECTOR4 R{delta.x, delta.y - leg->rootHeight, delta.z, 0.0f};
    VECTOR4 along;
    // Turns the leg into the clip's own frame, where it can be compared with the clip's travel
    // axis by axis.
    Math_RotateAboutY(&along, &d, static_cast<ANGLE16>(-leg->heading));
    const int32_t k = CrowdPedestrian_Loops(L, Length4(R));
    const float loops = static_cast<float>(k);
    for (int32_t i = 0; i < 3; ++i) {
        const float r = *Axis(&R, i), want = *Axis(&along, i);
        // An axis on which the clip moves can be stretched to fit. Where it hardly moves, the
        // division would blow up, so the distance is spread evenly over the loops as an offset.
        if (Abs(r) >= 0.01f) {
            *Axis(&leg->scale, i) = want / (r * loops);
            *Axis(&leg->offset, i) = 0.0f;
        } else {
            *Axis(&leg->scale, i) = 1.0f;
            *Axis(&leg->offset, i) = want / loops;
        }
    }
    leg->scale.w = 1.0f;
    leg->offset.w = 0.0f;
    // Stays in the clip's frame, because Step adds it up before it turns the root to the heading.
    leg->loopDelta = VECTOR4{R.x * leg->scale.x + leg->offset.x, R.y * leg->scale.y + leg->offset.y,
                             R.z * leg->scale.z + leg->offset.z, R.w * leg->scale.w + leg->offset.w};
    VECTOR4 world;
    // Back in world space for the velocity, which Step uses to place the sphere of the visibility
    // test.
    Math_RotateAboutY(&world, &leg->loopDelta, leg->heading);
    const float perSecond = T > 0.0f ? 1.0f / T : 0.0f;
    leg->velocity = VECTOR4{world.x * perSecond, world.y * perSecond, world.z * perSecond, world.w * perSecond};
    leg->duration = T * loops;
}

// Builds a leg for each pair of neighbouring points. The index c starts at 0 but the names count
// from 1, so c = 0 reads path 1. The first missing point or unusable clip ends the path, and what
// was built before it is kept.
int32_t CrowdPedestrian_BuildPath(MODEL_INSTANCE* model, CROWD_PEDESTRIAN* p, int32_t c)
{
    p->colour2 = 0xFFFFFFFFu;
    p->legCount = 0;
    int32_t vendor = 0;
    for (int32_t i = 0; model != nullptr && i < PEDESTRIAN_LEG_MAX; ++i) {
        PEDESTRIAN_NODE_NAME a, b;
        const SCENE_NODE* na = FindPoint(model, c + 1, i + 1, &a);
        const SCENE_NODE* nb = na != nullptr ? FindPoint(model, c + 1, i + 2, &b) : nullptr;
        if (nb == nullptr) break;
        // One vendor point anywhere on the used path makes the whole person a vendor.
        if (a.vendor || b.vendor) vendor = 1;
        // The starting point of a leg names its clip; the last point's clip name is not used.
        auto* clip = static_cast<ANM_CLIP*>(Query(0, a.clip, ANM_TYPE_SINGLE_ACTOR));
        // A clip of no length could never finish a loop.
        if (clip == nullptr || !(clip->duration > 0.0f)) break;
        const VECTOR4 from = PositionOf(na), to = PositionOf(nb);
        CrowdPedestrian_BuildLeg(&p->legs[p->legCount++], clip, &from, &to);
    }
    // The result is dropped, but the draw moves the generator on, so removing it would change the
    // skins picked after it.
    Rand_Next64(&g_walk.random);
    p->look = &g_walk.looks[vendor ? 1 : 0];
    // The count test keeps the remainder from dividing by 0 when a look has no skins.
    p->skin = p->look->skinCount > 0 ? static_cast<int32_t>(Rand_Next64(&g_walk.random) % static_cast<uint64_t>(p->look->skinCount)) : 0;
    if (p->legCount == 0) return 0;
    p->leg = 0;
    p->offset = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    p->clipTime = p->legTime = 0.0f;
    return 1;
}

// Advances a walker and, if he is in view or forced, poses his bones in world space. Two clocks
// run: legTime covers the whole leg and clipTime the current loop, with finished loops gathered in
// offset.
void CrowdPedestrian_Step(CROWD_PEDESTRIAN* p, float dt, int32_t force, CAMERA_VIEW* view)
{
    if (!Drawable(p) || p->legCount <= 0) return;
    if (p->leg < 0 || p->leg >= p->legCount) p->leg = 0;
    p->clipTime += dt;
    p->legTime += dt;
    // The next leg begins at exactly 0, so the time left over is dropped. After the last leg he
    // starts again at the first.
    if (p->legTime > p->legs[p->leg].duration) {
        p->leg = (p->leg + 1) % p->legCount;
        p->offset = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        p->clipTime = p->legTime = 0.0f;
    }
    const PEDESTRIAN_LEG& leg = p->legs[p->leg];
    const float T = leg.clip->duration;
    // A loop and not a single test, since Playback passes the whole leg time in. With T = 1.2 and
    // a time of 3.0 it wraps twice, leaving 0.6 and two loops of travel.
    while (p->clipTime > T) {
        p->clipTime -= T;
        p->offset.x += leg.loopDelta.x;
        p->offset.y += leg.loopDelta.y;
        p->offset.z += leg.loopDelta.z;
        p->offset.w += leg.loopDelta.w;
    }
    // A straight-line estimate from the velocity, so the visibility test needs no sampled pose.
    const VECTOR4 centre{leg.start.x + p->legTime * leg.velocity.x, leg.start.y + p->legTime * leg.velocity.y,
                         leg.start.z + p->legTime * leg.velocity.z, 1.0f};
    // Without a view he counts as unseen, though a forced step still poses him.
    p->visible = view != nullptr ? View_SphereVisible(view, &centre, p->look->radius) : 0;
    if (!force && !p->visible) return;
    // The pose is only drawn (the replay keeps the leg and its time): a run that draws no
    // pictures walks the pedestrian on without posing him.
    if (!Gfx_ArePicturesDrawn()) return;
    MATRIX4 root{};
    root.m[0][0] = root.m[1][1] = root.m[2][2] = 1.0f;
    root.m[3][0] = p->offset.x;
    root.m[3][1] = p->offset.y;
    root.m[3][2] = p->offset.z;
    root.m[3][3] = p->offset.w + 1.0f;
    // Turned while the matrix holds only the loop travel. The start point is already in world
    // space, so it is added afterwards.
    Math_MatRotateY(&root, leg.heading);
    root.m[3][0] += leg.start.x;
    root.m[3][1] += leg.start.y;
    root.m[3][2] += leg.start.z;
    SKELETON* skeleton = p->look->mesh;
    const uint32_t bones = BoneCount(skeleton);
    ANM_POSE pose;
    // Shifting a 64-bit value by 64 is undefined, so a full skeleton takes the all-ones mask
    // directly.
    const uint64_t mask = bones >= 64 ? ~0ull : (1ull << bones) - 1;
    Anm_SampleClipPose(leg.clip, nullptr, p->clipTime, mask, &pose);
    MATRIX4 local[PEDESTRIAN_BONE_MAX];
    Anm_BuildPoseMatrices(local, &pose, bones);
    ANM_ROOT_SAMPLE d;
    Anm_GetClipRootDelta(leg.clip, &d, 0.0f, p->clipTime);
    // Share of the loop played. As it nears 1 the root has moved by one loopDelta, the amount the
    // wrap then adds to offset, so the walk goes on without a jump.
    const float part = T > 0.0f ? p->clipTime / T : 0.0f;
    if (bones > 0) {
        local[0].m[3][0] += d.x * leg.scale.x + part * leg.offset.x;
        // Only the climb is scaled; the standing height is taken off and added back unscaled, so a
        // steep leg does not lift him off the ground.
        local[0].m[3][1] += (d.y - leg.rootHeight) * leg.scale.y + part * leg.offset.y + leg.rootHeight;
        local[0].m[3][2] += d.z * leg.scale.z + part * leg.offset.z;
    }
    Skeleton_ComputeMatrices(skeleton, p->bones, local, &root);
    p->colour1 = 0xFFFFFFFFu;
    // Samples the light at the root bone, so it must follow the matrices above. The top byte stays
    // full, and without a light map he keeps plain white.
    if (g_walk.light != nullptr && bones > 0)
        p->colour1 = 0xFF000000u | (LightMap_Sample(p->bones[0].m[3][0], p->bones[0].m[3][1], p->bones[0].m[3][2]) & 0x00FFFFFFu);
}

void CrowdPedestrians_Init(int32_t skip)
{
    // A second Init must take the old stream out first, because its record is overwritten below.
    if (g_walk.registered) CrowdPedestrians_Shutdown();
    std::memset(static_cast<void*>(g_walk.people), 0, sizeof g_walk.people);
    g_walk.count = 0;
    g_walk.light = nullptr;
    Rand_Seed(&g_walk.random, kWalkSeed);
    // When skipped there are no walkers, yet the stream is still registered and Update goes on
    // writing records of zeros.
    if (!skip) {
        auto* paths = static_cast<MODEL_INSTANCE*>(Query(STADIUM_PACKAGE, PEDESTRIAN_PATH_MODEL, STADIUM_SCENE_TYPE));
        // The looks come before the paths, since BuildPath picks a skin from the look's count.
        SetUpLook(&g_walk.looks[0]);
        SetUpLook(&g_walk.looks[1]);
        g_walk.light = LightMap_Get();
        for (int32_t c = 0; c < PEDESTRIAN_MAX; ++c) {
            // Stops at the first path without a leg, so path numbers must run without a gap: with
            // path 2 missing, path 3 is never read.
            if (!CrowdPedestrian_BuildPath(paths, &g_walk.people[c], c)) break;
            g_walk.count = c + 1;
        }
    }
    g_walk.stream = REPLAY_STREAM{PEDESTRIAN_REPLAY_STREAM, nullptr, nullptr, nullptr, nullptr, PlayStream, CheckStream};
    g_walk.registered = ReplayStream_Register(&g_walk.stream, 0) ? 1 : 0;
}

void CrowdPedestrians_Shutdown()
{
    if (g_walk.registered) ReplayStream_Unregister(&g_walk.stream);
    g_walk.registered = 0;
}

void CrowdPedestrians_Update(float dt)
{
    CAMERA_VIEW* view = View_Current();
    for (int32_t i = 0; i < g_walk.count; ++i) CrowdPedestrian_Step(&g_walk.people[i], dt, 0, view);
    // The walkers have already moved by now; a missing stream costs the recording and nothing
    // else.
    if (!g_walk.registered) return;
    // Saved replays keep these bytes: the unused pairs are written as zeros.
    PEDESTRIAN_RECORD record[PEDESTRIAN_MAX] = {};
    for (int32_t i = 0; i < g_walk.count; ++i) record[i] = PEDESTRIAN_RECORD{g_walk.people[i].leg, g_walk.people[i].legTime};
    Replay_WriteRecord(&g_walk.stream, record, sizeof record);
}

// Poses the walkers from a recorded set of legs and times. The work is done on a copy, and only
// bones, light colour and visibility come back, so the live leg and clock stay where they were.
void CrowdPedestrians_Playback(const void* data)
{
    if (data == nullptr) return;
    PEDESTRIAN_RECORD record[PEDESTRIAN_MAX];
    std::memcpy(record, data, sizeof record);
    CAMERA_VIEW* view = View_Current();
    // One static scratch walker serves all of them, so this function must not run twice at the
    // same time.
    static CROWD_PEDESTRIAN copy;
    for (int32_t i = 0; i < g_walk.count; ++i) {
        CROWD_PEDESTRIAN& p = g_walk.people[i];
        if (p.legCount <= 0) continue;
        copy = p;
        // Brings a recorded leg into the range of the present path. The remainder keeps its sign
        // in C++, so -1 with 3 legs gives -1 and is moved up to 2.
        const int32_t leg = record[i].leg % p.legCount;
        copy.leg = leg < 0 ? leg + p.legCount : leg;
        // Both clocks get the full leg time and the offset is cleared; the wrap loop in Step then
        // rebuilds the right loop and offset.
        copy.clipTime = copy.legTime = record[i].legTime;
        copy.offset = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        // Forced, with no time added, so he is posed even outside the view.
        CrowdPedestrian_Step(&copy, 0.0f, 1, view);
        std::memcpy(static_cast<void*>(p.bones), copy.bones, sizeof p.bones);
        p.colour1 = copy.colour1;
        // Overrides the visibility test of the copy, so the draw does not skip him.
        p.visible = 1;
    }
}

void CrowdPedestrian_DrawModule()
{
    // Cleared ahead of the early returns, so the count reads 0 when nothing is drawn.
    g_walk.drawn = 0;
    if (Settings_GetValue(CROWD_DETAIL_SETTING) == 0 || GameQuery_IsFranchiseTraining()) return;
    FRAME_SLOT* slot = Mesh_GetDrawContext();
    if (slot == nullptr || slot->defaultList == nullptr) return;
    const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    CmdList_SetShaderConstant(slot->defaultList, CROWD_SPECTATOR_CONSTANT, zero, 0);
    for (int32_t i = 0; i < g_walk.count; ++i) {
        CROWD_PEDESTRIAN& p = g_walk.people[i];
        if (!Drawable(&p) || !p.visible) continue;
        const SCENE_NODE* node = p.look->nodeRef;
        SKELETON* mesh = p.look->mesh;
        // Three rows of four: zeros, the light colour with 1, and the second colour, white from
        // BuildPath, with 0.
        const float params[12] = {0.0f, 0.0f, 0.0f, 0.0f,
                                  Linear(p.colour1, 16), Linear(p.colour1, 8), Linear(p.colour1, 0), 1.0f,
                                  Linear(p.colour2, 16), Linear(p.colour2, 8), Linear(p.colour2, 0), 0.0f};
        CmdList_SetVertexConstants(slot->defaultList, CROWD_SPECTATOR_CONSTANT, params, 3, 0);
        MATRIX_FORMAT* palette = Skin_BuildPalette(mesh, p.bones, slot);
        // Without a palette this person is left out and not counted, and the rest are still drawn.
        if (palette == nullptr) continue;
        for (uint32_t s = 0; s < mesh->subsetCount; ++s) {
            const NAME_HASH name = SubsetName(node, s);
            bool hidden = false;
            // Subsets are left out by name and all others are drawn; shownSubset decides only
            // whether the look can be drawn at all.
            for (NAME_HASH h : PEDESTRIAN_HIDDEN_MESHES) hidden = hidden || h == name;
            if (!hidden) Skeleton_DrawSubset(mesh, palette, MaterialOf(node, mesh->subsets[s].material), s);
        }
        ++g_walk.drawn;
    }
}

int32_t CrowdPedestrians_GetCount() { return g_walk.count; }
// Points into the live array, so a change made through it moves the walker himself. Null when the
// index is outside the people built.
CROWD_PEDESTRIAN* CrowdPedestrians_Get(int32_t i) { return i >= 0 && i < g_walk.count ? &g_walk.people[i] : nullptr; }
PEDESTRIAN_LOOK* CrowdPedestrians_GetLook(int32_t vendor) { return &g_walk.looks[vendor ? 1 : 0]; }
int32_t CrowdPedestrians_IsStreamRegistered() { return g_walk.registered; }
int32_t CrowdPedestrians_GetDrawnCount() { return g_walk.drawn; }
