/*
 * Checks and loads crowd placement blocks, then draws spectators as skinned meshes and the higher
 * seats as quads textured from a strip of rendered samples. Load turns a block's self-relative
 * references into pointers and Unload turns them back. A renderer goes through Init, LoadKinds and
 * UpdateMasks, then PreDraw to fill the strip and Draw to use it. Draw records, kind by kind, a
 * classification that fills the renderer's buckets and then the draws that read them; the kinds
 * share those buckets, so that order must hold in the list.
 */
#include "common/code/content/crowd.h"

#include <emmintrin.h>

#include <cmath>
#include <cstring>

#include "common/code/content/contentutil.h"
#include "common/code/content/selfref.h"
#include "core/hash.h"
#include "core/heap.h"
#include "core/lib.h"
#include "gfx/cmdlist.h"
#include "gfx/cmdplay.h"
#include "gfx/codematerial.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/prim.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/texformat.h"
#include "host/gfx/gfx.h"

namespace {

CROWD_PLACEMENT_RESOURCE_HANDLER g_handler;

// Turns an address back into a self-relative reference: the distance from the field to its target,
// plus one. A field at 0x1000 pointing to 0x1040 becomes 0x41. The added one keeps a target at the
// field itself distinct from null, which stays zero.
void Unresolve(void** field)
{
    if (*field == nullptr) return;
    *field = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(*field) - reinterpret_cast<uintptr_t>(field) + 1);
}

// Tests the highest threshold first, so the three must ascend. With 10, 20 and 30, a value of 25
// gives 2, and exactly 30 gives 3.
inline float Level3(float v, const float* t)
{
    return v >= t[2] ? 3.0f : (v >= t[1] ? 2.0f : (v >= t[0] ? 1.0f : 0.0f));
}

}  // namespace

// Proves that the counts and references of a block can be followed before Load resolves them in
// place. It changes nothing in the block, returns 1 when it passes, and otherwise returns 0 with a
// message in error.
int32_t CrowdPlacement_Check(const uint8_t* block, uint32_t size, const char** error)
{
    const char* dummy;
    if (error == nullptr) error = &dummy;
    *error = nullptr;
    if (block == nullptr || size < sizeof(CROWD_PLACEMENT)) {
        *error = "crowd placement: the block is smaller than the header";
        return 0;
    }
    if (!SelfRef_IsWordAligned(block)) {
        *error = "crowd placement: the block is misaligned";
        return 0;
    }
    // Header words: quad count at 0, quad reference at 4, group count at 8, group reference at 12.
    int32_t quads, groups;
    std::memcpy(&quads, block, 4);
    std::memcpy(&groups, block + 8, 4);
    if (quads < 0 || groups < 0) {
        *error = "crowd placement: a negative count";
        return 0;
    }
    // A quad takes 96 bytes, four corners of 24. The product is formed in 64 bits, so a huge count
    // can't wrap round to a small size. A result of -1 is refused outright, while -2 passes if the
    // count is zero.
    const int64_t quadAt = SelfRef_Target(block, size, 4, 96ull * static_cast<uint32_t>(quads), 4);
    const int64_t groupAt = SelfRef_Target(block, size, 12, 8ull * static_cast<uint32_t>(groups), 4);
    if (quadAt == -1 || groupAt == -1 || (quadAt == -2 && quads > 0) || (groupAt == -2 && groups > 0)) {
        *error = "crowd placement: the seat quads or groups lie outside the block";
        return 0;
    }
    // Group references are resolved in place after the header's, so a table over the header would
    // resolve one reference twice or turn a count into an address.
    if (groupAt >= 0 && groups > 0 && groupAt < static_cast<int64_t>(sizeof(CROWD_PLACEMENT))) {
        *error = "crowd placement: the group table lies over the header";
        return 0;
    }
    // FirstSeatQuad searches by halving on the y of the first corner, at byte 4 of a quad, so the
    // order must not fall. Equal heights pass. The negated test also refuses a NaN in a compared
    // pair.
    for (int32_t i = 1; i < quads; ++i) {
        float before, y;
        std::memcpy(&before, block + quadAt + 96 * (i - 1) + 4, 4);
        std::memcpy(&y, block + quadAt + 96 * i + 4, 4);
        if (!(y >= before)) {
            *error = "crowd placement: the seat quads are not sorted by height";
            return 0;
        }
    }
    for (int32_t g = 0; g < groups; ++g) {
        // A group is two words, the count and then the spectator reference, so group 3 starts 24
        // bytes into the table.
        const uint32_t field = static_cast<uint32_t>(groupAt) + 8u * static_cast<uint32_t>(g);
        int32_t count;
        std::memcpy(&count, block + field, 4);
        // The limit matches the renderer's fixed arrays, which Classify fills by spectator index.
        if (count < 0 || count > CROWD_MAX_GROUP) {
            *error = "crowd placement: a group holds more than 384 spectators";
            return 0;
        }
        // A spectator record takes 48 bytes, which is also the three vertex registers it's
        // uploaded to as it stands.
        const int64_t at = SelfRef_Target(block, size, field + 4, 48ull * static_cast<uint32_t>(count), 4);
        if (at == -1 || (at == -2 && count > 0)) {
            *error = "crowd placement: a group's spectators lie outside the block";
            return 0;
        }
    }
    return 1;
}

// Nothing is rewritten until the whole block has passed the check, so a refused block keeps its
// references as they were.
int32_t CROWD_PLACEMENT_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block;
    const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    // Stands for the case of a missing block, where the check isn't called; otherwise the check
    // replaces it.
    const char* error = "crowd placement refused: the resource has no main block";
    if (block == nullptr || !CrowdPlacement_Check(block, size, &error)) {
        ZQ_WARNING(error);
        return 0;
    }
    CROWD_PLACEMENT* p = reinterpret_cast<CROWD_PLACEMENT*>(block);
    SelfRef_Resolve(&p->quads);
    // The group table must be resolved before the loop, which reaches the spectator references
    // through it.
    SelfRef_Resolve(&p->groups);
    for (int32_t g = 0; g < p->groupCount; ++g) SelfRef_Resolve(&p->groups[g].spectators);
    return 1;
}

// Undoes Load's rewriting, so the block again holds position-independent references and could be
// loaded at another address. A record without a main block counts as unloaded.
int32_t CROWD_PLACEMENT_RESOURCE_HANDLER::Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    CROWD_PLACEMENT* p = static_cast<CROWD_PLACEMENT*>(Resource_FindBlock(directory, record, RESOURCE_CLASS_DRAM));
    if (p == nullptr) return 1;
    // Spectator references go first, while p->groups is still an address that can be followed.
    for (int32_t g = 0; g < p->groupCount; ++g) Unresolve(reinterpret_cast<void**>(&p->groups[g].spectators));
    Unresolve(reinterpret_cast<void**>(&p->quads));
    Unresolve(reinterpret_cast<void**>(&p->groups));
    return 1;
}

namespace {

using F4 = HostGfxFloat4;
const F4 kNoConstant{0.0f, 0.0f, 0.0f, 0.0f};
// A register past the supplied constants reads as zero instead of running off the array.
const F4& Constant(const HostGfxShaderContext* c, uint32_t r) { return r < c->constFCount ? c->constF[r] : kNoConstant; }
float Dot4(const F4& a, const F4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// Inputs: position, blend weights, blend indices, colour, texture coordinate; outputs the colour
// and the texture coordinate.
void CrowdVertex(const HostGfxShaderContext* c, const F4* in, F4* out)
{
    const F4 pos{in[0].x, in[0].y, in[0].z, 1.0f};
    // Three weights are stored and the fourth is what remains up to 1.
    const float weights[4] = {in[1].x, in[1].y, in[1].z, 1.0f - in[1].x - in[1].y - in[1].z};
    const float indices[4] = {in[2].x, in[2].y, in[2].z, in[2].w};
    const F4& seat = Constant(c, CROWD_SPECTATOR_CONSTANT);
    // The sum starts at the seat position, so the seat offset enters once and the weighted bones
    // add to it. The w stays 1 for the final transform.
    F4 world{seat.x, seat.y, seat.z, 1.0f};
    for (int32_t b = 0; b < 4; ++b) {
        if (weights[b] == 0.0f) continue;
        // Indices arrive as floats, so they are rounded: 2.9998 becomes bone 3. Negative, too
        // large or NaN values fall back to bone 0.
        const float f = std::floor(indices[b] + 0.5f);
        const uint32_t bone = f > 0.0f && f < static_cast<float>(CROWD_PALETTE_BONES) ? static_cast<uint32_t>(f) : 0;
        // A bone takes three registers, one for x, y and z each, so bone 3 starts nine registers
        // past the palette's first.
        const uint32_t r = CROWD_PALETTE_REGISTER + 3 * bone;
        world.x += weights[b] * Dot4(Constant(c, r), pos);
        world.y += weights[b] * Dot4(Constant(c, r + 1), pos);
        world.z += weights[b] * Dot4(Constant(c, r + 2), pos);
    }
    out[0] = F4{Dot4(Constant(c, 0), world), Dot4(Constant(c, 1), world), Dot4(Constant(c, 2), world),
                Dot4(Constant(c, 3), world)};
    out[1] = in[3];
    out[2] = in[4];
}

}  // namespace

int32_t CrowdRenderer_RegisterShaders() { return CodeMaterial_RegisterSkinnedVertexShader(CROWD_VERTEX_SHADER, CrowdVertex); }

void CrowdPlacement_RegisterHandler()
{
    CrowdRenderer_RegisterShaders();  // before the spectator models' effects are bound
    // A handler whose next is itself is in no list. A repeated call stops here and so can't link
    // it twice.
    if (g_handler.next != &g_handler) return;
    ResourceHandler_LinkLast(&Resource_GetGlobal()->handlers, &g_handler);
}

void CrowdPlacement_UnregisterHandler() { ResourceHandler_Unlink(&g_handler); }

// Clears the renderer and copies the thresholds, but loads nothing; LoadKinds does that. Use it on
// a renderer that owns no kinds or strip textures, since clearing would drop their pointers
// without releasing them. The placement, settings and material are kept as pointers and must
// outlive the renderer's use of them.
void CrowdRenderer_Init(CROWD_RENDERER* r, const CROWD_PLACEMENT* placement, const CROWD_SETTINGS* settings,
                        MATERIAL* stripMaterial, float cullRadius)
{
    std::memset(static_cast<void*>(r), 0, sizeof *r);
    r->placement = placement;
    r->settings = settings;
    r->stripMaterial = stripMaterial;
    r->kindCount = placement != nullptr ? placement->groupCount : 0;
    r->lodCount = static_cast<int32_t>(CROWD_LOD_COUNT);
    r->cullRadius = cullRadius;
    // The default stands when there are no settings.
    r->splitHeight = 1000.0f;
    if (settings != nullptr) {
        std::memcpy(r->heightThresholds, settings->heightThresholds, sizeof r->heightThresholds);
        std::memcpy(r->distanceThresholds, settings->distanceThresholds, sizeof r->distanceThresholds);
        r->splitHeight = settings->splitHeight;
    }
}

void CrowdRenderer_SetSplitHeight(CROWD_RENDERER* r, float height) { r->splitHeight = height; }
void CrowdRenderer_SetAllImpostors(CROWD_RENDERER* r, int32_t flag) { r->allImpostors = flag; }

void CrowdRenderer_ApplyDetail(CROWD_RENDERER* r, int32_t detail)
{
    // Detail 0 or below draws no meshes and gives every seat a quad. Detail 1 starts the quads 300
    // above the base height, and higher detail starts them at 1000, leaving more seats to meshes.
    r->allImpostors = detail <= 0 ? 1 : 0;
    r->splitHeight = detail <= 0 ? -1000.0f : (detail == 1 ? 300.0f : 1000.0f);
}

// Works out the level of one spectator, the scalar counterpart of one lane in Classify. It needs
// four heights, the last being the split, but three distances. The fifth plane serves both as a
// culling test and as the measure of distance.
int32_t Crowd_LevelOf(const CROWD_SPECTATOR* s, float cullRadius, const float* heights, const float* distances,
                      const VECTOR4* planes, const VECTOR4* t)
{
    const float x = s->position[0] + t->x, y = s->position[1] + t->y, z = s->position[2] + t->z;
    for (int32_t i = 0; i < 5; ++i)
        if (!(planes[i].x * x + planes[i].y * y + planes[i].z * z + planes[i].w >= -cullRadius)) return CROWD_LEVEL_HIDDEN;
    // From the split upwards a seat is shown by its quad, so the mesh is hidden.
    const float height = y >= heights[3] ? static_cast<float>(CROWD_LEVEL_HIDDEN) : Level3(y, heights);
    const float distance = Level3(planes[4].x * x + planes[4].y * y + planes[4].z * z + planes[4].w, distances);
    // The larger level wins: height level 1 with distance level 2 gives 2, and a hidden height
    // outweighs every distance level.
    return static_cast<int32_t>(height > distance ? height : distance);
}

// Sorts one kind's spectators into the renderer's buckets by level of detail. Levels are computed
// four spectators at a time into r->levels, then a plain loop hands out pointers, so a bucket
// keeps the group's order. The results last until the next call, whatever kind that is for.
void CrowdRenderer_Classify(CROWD_RENDERER* r, int32_t kind, const float* heights, const float* distances,
                            const VECTOR4* planes, const VECTOR4* translation)
{
    // Cleared before the early return, so that an invalid kind leaves empty buckets and not those
    // of the kind before.
    for (int32_t& c : r->bucketCount) c = 0;
    if (r->placement == nullptr || kind < 0 || kind >= r->placement->groupCount) return;
    const CROWD_GROUP& g = r->placement->groups[kind];
    // The loader refuses larger groups; a group made some other way is cut to what the arrays hold.
    const int32_t count = g.spectatorCount < CROWD_MAX_GROUP ? g.spectatorCount : CROWD_MAX_GROUP;

    const __m128 hidden = _mm_set1_ps(static_cast<float>(CROWD_LEVEL_HIDDEN)), one = _mm_set1_ps(1.0f);
    const __m128 h0 = _mm_set1_ps(heights[0]), h1 = _mm_set1_ps(heights[1]), h2 = _mm_set1_ps(heights[2]),
                 split = _mm_set1_ps(heights[3]);
    const __m128 d0 = _mm_set1_ps(distances[0]), d1 = _mm_set1_ps(distances[1]), d2 = _mm_set1_ps(distances[2]);
    const __m128 cull = _mm_set1_ps(-r->cullRadius);
    for (int32_t base = 0; base < count; base += 4) {
        const int32_t n = count - base < 4 ? count - base : 4;
        __m128 r0, r1, r2, r3;
        if (n == 4) {
            // A load takes four floats, the position and the float after it; the fourth column is
            // ignored after the transpose.
            r0 = _mm_loadu_ps(g.spectators[base].position);
            r1 = _mm_loadu_ps(g.spectators[base + 1].position);
            r2 = _mm_loadu_ps(g.spectators[base + 2].position);
            r3 = _mm_loadu_ps(g.spectators[base + 3].position);
        } else {
            // The last few of a group: nothing past its records is read.
            alignas(16) float rows[4][4] = {};
            // Unused lanes stay zero. They still get a level, but the bucket loop stops at count
            // and never looks at them.
            for (int32_t i = 0; i < n; ++i) std::memcpy(rows[i], g.spectators[base + i].position, 12);
            r0 = _mm_load_ps(rows[0]);
            r1 = _mm_load_ps(rows[1]);
            r2 = _mm_load_ps(rows[2]);
            r3 = _mm_load_ps(rows[3]);
        }
        // Turns four records into one register each of x, y and z.
        _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
        const __m128 x = _mm_add_ps(r0, _mm_set1_ps(translation->x));
        const __m128 y = _mm_add_ps(r1, _mm_set1_ps(translation->y));
        const __m128 z = _mm_add_ps(r2, _mm_set1_ps(translation->z));
        __m128 visible = _mm_castsi128_ps(_mm_set1_epi32(-1));
        __m128 distance = _mm_setzero_ps();
        for (int32_t p = 0; p < 5; ++p) {
            const __m128 d = _mm_add_ps(
                _mm_add_ps(_mm_mul_ps(x, _mm_set1_ps(planes[p].x)), _mm_mul_ps(y, _mm_set1_ps(planes[p].y))),
                _mm_add_ps(_mm_mul_ps(z, _mm_set1_ps(planes[p].z)), _mm_set1_ps(planes[p].w)));
            // A spectator stays visible while it's no more than cullRadius behind each plane, so a
            // body that straddles an edge isn't dropped.
            visible = _mm_and_ps(visible, _mm_cmpge_ps(d, cull));
            // Overwritten on each pass, so after the loop it holds the distance to the fifth
            // plane.
            distance = d;
        }
        // Each threshold passed adds one level; at or above the split the height level is 9.
        __m128 heightLevel = _mm_add_ps(_mm_add_ps(_mm_and_ps(_mm_cmpge_ps(y, h0), one), _mm_and_ps(_mm_cmpge_ps(y, h1), one)),
                                        _mm_and_ps(_mm_cmpge_ps(y, h2), one));
        const __m128 aboveSplit = _mm_cmpge_ps(y, split);
        // Picks per lane: hidden where the split is reached, otherwise the counted level.
        heightLevel = _mm_or_ps(_mm_and_ps(aboveSplit, hidden), _mm_andnot_ps(aboveSplit, heightLevel));
        const __m128 distanceLevel =
            _mm_add_ps(_mm_add_ps(_mm_and_ps(_mm_cmpge_ps(distance, d0), one), _mm_and_ps(_mm_cmpge_ps(distance, d1), one)),
                       _mm_and_ps(_mm_cmpge_ps(distance, d2), one));
        const __m128 level = _mm_max_ps(heightLevel, distanceLevel);
        const __m128 result = _mm_or_ps(_mm_and_ps(visible, level), _mm_andnot_ps(visible, hidden));
        // 384 is a multiple of four: the whole step fits the level array.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&r->levels[base]), _mm_cvttps_epi32(result));
    }
    for (int32_t i = 0; i < count; ++i) {
        const int32_t level = r->levels[i];
        // Hidden spectators have a level beyond the last bucket and are left out. Two height
        // thresholds and one distance threshold passed mean level 2, so bucket 2.
        if (level < static_cast<int32_t>(CROWD_LOD_COUNT)) r->buckets[level][r->bucketCount[level]++] = &g.spectators[i];
    }
}

// Finds by halving the first quad at or above the split; that one and those after it are drawn.
// With heights 100, 200, 300 and 400 and a limit of 250, the search tries index 2, then 1, and
// returns 2. If none is high enough it returns quadCount.
int32_t CrowdRenderer_FirstSeatQuad(const CROWD_RENDERER* r)
{
    if (r->allImpostors || r->placement == nullptr) return 0;
    const CROWD_PLACEMENT* p = r->placement;
    const float from = p->baseHeight + r->splitHeight;
    int32_t lo = 0, hi = p->quadCount;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (p->quads[mid].corners[0].y < from)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

namespace {

// What one recorded classification needs on the render thread.
struct CROWD_CLASSIFY_JOB {
    CROWD_RENDERER* renderer;
    int32_t kind;
    // Three level thresholds, then the split height.
    float heights[4];
    float distances[4];
    VECTOR4 planes[5];
    VECTOR4 translation;
};

// Room for a job below the list's data; null when the list has none (nothing is recorded).
void* TakeListData(COMMAND_LIST* list, uint32_t bytes)
{
    if (list->full) return nullptr;
    const uintptr_t top = reinterpret_cast<uintptr_t>(list->data);
    // Data is taken downwards from the top and rounded down to 16 bytes: 0x2000 less 0x98 is
    // 0x1F68, which becomes 0x1F60.
    const uintptr_t at = (top - bytes) & ~uintptr_t(15);
    // Commands grow up towards the data, so a gap for the list's tail must remain. The first test
    // catches a subtraction that wrapped below zero.
    if (top < bytes || at < reinterpret_cast<uintptr_t>(list->write) + CMDLIST_TAIL_BYTES + 16) return nullptr;
    list->data = reinterpret_cast<uint8_t*>(at);
    return reinterpret_cast<void*>(at);
}

// The job's address travels as a 32-bit callback argument, so the job must lie where an address
// fits in 32 bits.
void RunClassifyJob(uint32_t argument)
{
    const CROWD_CLASSIFY_JOB* job = reinterpret_cast<const CROWD_CLASSIFY_JOB*>(static_cast<uintptr_t>(argument));
    CrowdRenderer_Classify(job->renderer, job->kind, job->heights, job->distances, job->planes, &job->translation);
}

}  // namespace

// Runs the classification at once on an immediate list, or records it for playback. Thresholds,
// planes and translation are copied, so the caller's arrays may go after the call; the renderer is
// kept by pointer and must live until playback. On 0 nothing was recorded, and the kind's draws
// must be skipped too.
int32_t CrowdRenderer_RecordClassifyWith(CROWD_RENDERER* renderer, COMMAND_LIST* list, int32_t kind,
                                         const float* heights, const float* distances, const VECTOR4* planes,
                                         const VECTOR4* translation)
{
    if (renderer == nullptr || list == nullptr) return 0;
    CROWD_CLASSIFY_JOB job;
    job.renderer = renderer;
    job.kind = kind;
    std::memcpy(job.heights, heights, 3 * sizeof(float));
    // The split is fixed at recording time, so a later change to the renderer doesn't affect this
    // job.
    job.heights[3] = renderer->splitHeight;
    std::memcpy(job.distances, distances, 3 * sizeof(float));
    job.distances[3] = 0.0f;
    std::memcpy(job.planes, planes, sizeof job.planes);
    job.translation = *translation;
    if (CmdList_IsImmediate(list)) {
        // The job may stay on the stack because the call finishes with it before returning.
        RunClassifyJob(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&job)));
        return 1;
    }
    // The job lives in the list's data, below what has been taken, until the frame is played.
    void* at = TakeListData(list, sizeof job);
    if (at == nullptr) return 0;
    std::memcpy(at, &job, sizeof job);
    CmdList_RecordCallback(list, RunClassifyJob, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(at)));
    return 1;
}

// Uses the renderer's own thresholds. The height offset shifts the three level thresholds but not
// the split, and the distances aren't scaled by the view as they are in Draw.
int32_t CrowdRenderer_RecordClassify(CROWD_RENDERER* renderer, COMMAND_LIST* list, int32_t kind,
                                     const VECTOR4* planes, const VECTOR4* translation)
{
    if (renderer == nullptr) return 0;
    const float heights[3] = {renderer->heightThresholds[0] + renderer->heightOffset,
                              renderer->heightThresholds[1] + renderer->heightOffset,
                              renderer->heightThresholds[2] + renderer->heightOffset};
    return CrowdRenderer_RecordClassifyWith(renderer, list, kind, heights, renderer->distanceThresholds, planes,
                                            translation);
}

// ---------------------------------------------------------------------------------------------
// Kinds, the strip and the draws

namespace {

NAME_HASH BaseSamplerHash()
{
    static const NAME_HASH hash = Hash_Narrow("BaseSampler");
    return hash;
}

// Gives null before LoadKinds has run, after Release and for an index out of range, so callers
// need one test.
CROWD_KIND* KindAt(CROWD_RENDERER* r, int32_t kind)
{
    return (r->kinds != nullptr && kind >= 0 && kind < r->kindCount) ? &r->kinds[kind] : nullptr;
}

void SetUpStrip(CROWD_RENDERER* r)
{
    const float spacing = r->placement != nullptr ? r->placement->kindSpacing : 0.0f;
    // Kinds share the strip's width evenly about the centre: four kinds spaced 100 apart give a
    // volume from -200 to 200.
    const float half = static_cast<float>(r->kindCount) * spacing * 0.5f;
    View_InitScreen(&r->stripView, &r->stripColour);
    const VECTOR4 eye = {0.0f, 0.0f, 0.0f, 1.0f}, forward = {0.0f, 0.0f, 1.0f, 0.0f}, up = {0.0f, 1.0f, 0.0f, 0.0f},
                  right = {1.0f, 0.0f, 0.0f, 0.0f};
    View_SetCameraAxes(&r->stripView, &eye, &forward, &up, &right);
    const float volume[8] = {-half, 128.0f, 0.0f, 0.0f, half, -128.0f, 1.0f, 1.0f};
    View_SetVolume(&r->stripView, volume);
    const float viewport[8] = {0.0f, 0.0f, 0.0f, 0.0f, static_cast<float>(CROWD_STRIP_WIDTH),
                               static_cast<float>(CROWD_STRIP_HEIGHT), 1.0f, 0.0f};
    View_SetViewport(&r->stripView, viewport);
    View_UpdateAll(&r->stripView);
    Texture_CreateRenderTarget(&r->stripColour, TEXFMT_A8R8G8B8, CROWD_STRIP_WIDTH, CROWD_STRIP_HEIGHT, 1, 1, 1,
                               nullptr, nullptr, 0);
    Texture_CreateRenderTarget(&r->stripDepth, TEXFMT_D24S8, CROWD_STRIP_WIDTH, CROWD_STRIP_HEIGHT, 1, 1, 1, nullptr,
                               nullptr, 0);
    // The seat quads' material samples the very target that PreDraw renders to.
    if (r->stripMaterial != nullptr) Material_BindTexture(r->stripMaterial, &r->stripColour, BaseSamplerHash());
    r->stripReady = 1;
}

// Palettes of a kind's four levels for this frame's lists; built once a frame.
void RefreshPalettes(CROWD_KIND* k, FRAME_SLOT* slot)
{
    // Keyed by slot and frame together, because the palettes are built for one slot's lists in one
    // frame.
    if (k->paletteSlot == slot && k->paletteFrame == slot->frame) return;
    k->paletteSlot = slot;
    k->paletteFrame = slot->frame;
    const MATRIX4* posed = k->animator->GetMatrices();
    // The pose is made for the level 0 mesh, so its bone count decides which other levels can
    // share that pose.
    const uint32_t bones = (posed != nullptr && k->nodes[0] != nullptr && k->nodes[0]->mesh != nullptr)
                               ? Skeleton_GetBoneCount(k->nodes[0]->mesh)
                               : 0;
    for (uint32_t j = 0; j < CROWD_LOD_COUNT; ++j) {
        SCENE_NODE* n = k->nodes[j];
        // A level whose mesh has other bones than the posed one keeps its own matrices.
        const MATRIX4* m = (n != nullptr && n->mesh != nullptr && posed != nullptr && Skeleton_GetBoneCount(n->mesh) == bones)
                               ? posed
                               : (n != nullptr ? n->boneMatrices : nullptr);
        // A null palette makes Draw pass over the level.
        k->palettes[j] = (n != nullptr && n->mesh != nullptr && m != nullptr) ? Skin_BuildPalette(n->mesh, m, slot) : nullptr;
    }
}

// What one bucket's draws need on the render thread.
struct CROWD_BUCKET_JOB {
    CROWD_RENDERER* renderer;
    SKELETON* mesh;
    uint32_t level, first, count;
};

// On the render thread, after the kind's classification: every spectator of the bucket, its
// record in three vertex registers, then the run's mesh parts.
void RunBucketDraws(uint32_t argument)
{
    const CROWD_BUCKET_JOB* job = reinterpret_cast<const CROWD_BUCKET_JOB*>(static_cast<uintptr_t>(argument));
    const CROWD_RENDERER* r = job->renderer;
    const int32_t indexed = job->mesh->indices.count != 0;
    // The bucket count is read at playback, since it isn't known until the classification before
    // it in the list has run.
    for (int32_t i = 0; i < r->bucketCount[job->level]; ++i) {
        // The whole 48-byte record goes up as three registers; CrowdVertex reads the first as the
        // seat position.
        StateCache_SetVertexConstants(CROWD_SPECTATOR_CONSTANT, r->buckets[job->level][i], 3);
        for (uint32_t p = job->first; p < job->first + job->count; ++p) {
            const DRAW_RECORD& d = job->mesh->subsets[p].draw;
            StateCache_ApplyBoneRemap(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(d.boneRemap)));
            uint32_t command[7];
            if (indexed) {
                // The header's size counts the bytes after it: six words here, three in the
                // unindexed case.
                command[0] = Cmd_Header(CMD_DRAW_INDEXED_PRIMITIVE, 24);
                command[1] = d.type;
                command[2] = static_cast<uint32_t>(d.baseVertexIndex);
                command[3] = d.minIndex;
                command[4] = d.vertexCount;
                command[5] = d.startIndex;
                command[6] = d.primitiveCount;
            } else {
                command[0] = Cmd_Header(CMD_DRAW_PRIMITIVE, 12);
                command[1] = d.type;
                // An unindexed draw has no field for the base vertex, so it's added to the start:
                // 30 with a base of 100 starts at 130.
                command[2] = d.startIndex + static_cast<uint32_t>(d.baseVertexIndex);
                command[3] = d.primitiveCount;
            }
            CmdList_PlayOne(command);
        }
    }
}

struct BUCKET_RECORDING {
    CROWD_RENDERER* renderer;
    uint32_t level;
};

void RecordBucketRun(COMMAND_LIST* list, const MESH_RUN* run)
{
    const BUCKET_RECORDING* b = static_cast<const BUCKET_RECORDING*>(run->user);
    // Copies what the draw needs out of the recording, which lives on Draw's stack and is gone by
    // playback.
    CROWD_BUCKET_JOB job{b->renderer, run->skeleton, b->level, run->first, run->count};
    if (CmdList_IsImmediate(list)) {
        RunBucketDraws(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&job)));
        return;
    }
    void* at = TakeListData(list, sizeof job);
    // With no room left in the list, this run is not drawn.
    if (at == nullptr) return;
    std::memcpy(at, &job, sizeof job);
    CmdList_RecordCallback(list, RunBucketDraws, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(at)));
}

// The five planes classification tests: the view's four side planes, then its near plane,
// whose distance grows away from the camera.
void ClassifyPlanes(CAMERA_VIEW* view, VECTOR4* planes)
{
    VIEW_PLANE six[6];
    View_GetFrustumPlanes(view, six);
    static_assert(sizeof(VIEW_PLANE) == sizeof(VECTOR4));
    // Five of the six planes are copied; the assertion above makes the byte copy between the two
    // types valid.
    std::memcpy(static_cast<void*>(planes), six, 5 * sizeof(VECTOR4));
}

void DrawSeatQuads(CROWD_RENDERER* r)
{
    const CROWD_PLACEMENT* p = r->placement;
    if (p == nullptr || p->quadCount <= 0) return;
    const int32_t first = CrowdRenderer_FirstSeatQuad(r);
    if (first >= p->quadCount) return;
    // Draws from the first quad to the end, four vertices each: with 10 quads and a first of 6,
    // that's 16 vertices.
    Prim_DrawWithMaterial(PRIM_QUADLIST, Prim_GetVertexDeclaration(), r->stripMaterial, CmdCtx_IdentityMatrixState(),
                          &p->quads[first], 4 * (p->quadCount - first), 0, nullptr, 0, 0, 0);
}

}  // namespace

// Creates the kinds and finds their models and nodes, then sets up the strip. Once the kinds
// exist, another call changes nothing but a missing strip.
void CrowdRenderer_LoadKinds(CROWD_RENDERER* r)
{
    if (r->kinds != nullptr || r->kindCount <= 0) {
        if (!r->stripReady) SetUpStrip(r);
        return;
    }
    r->kinds = static_cast<CROWD_KIND*>(
        Mem_Alloc(sizeof(CROWD_KIND) * static_cast<uint32_t>(r->kindCount), 16, u"crowd.cpp", __LINE__));
    if (r->kinds == nullptr) {
        // With the count at zero, the later loops over kinds do nothing.
        r->kindCount = 0;
        return;
    }
    for (int32_t i = 0; i < r->kindCount; ++i) {
        // The allocation is raw memory, so each kind is constructed in place and Release destroys
        // it by hand.
        CROWD_KIND* k = new (&r->kinds[i]) CROWD_KIND{};
        // Points into the kind itself, so the array must not be moved or copied bytewise. It also
        // means the animator is never null here.
        k->animator = &k->base;
        k->paletteFrame = -1;
        // A kind without a settings entry stays in the array with no nodes, and Draw skips it.
        if (r->settings == nullptr || i >= r->settings->kindCount || r->settings->kinds == nullptr) continue;
        const CROWD_KIND_ENTRY& e = r->settings->kinds[i];
        k->variation = e.variation;
        k->model = static_cast<MODEL_INSTANCE*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, e.scene, RESOURCE_TYPE_SCNE, nullptr, 0}));
        if (k->model == nullptr) continue;
        for (uint32_t j = 0; j < CROWD_LOD_COUNT; ++j) k->nodes[j] = Scene_FindNodeByHash(k->model, e.nodes[j]);
    }
    SetUpStrip(r);
}

// Destroys the kinds before freeing their memory. Both halves test and reset their own marker, so
// a second call does nothing, and LoadKinds can build everything again.
void CrowdRenderer_Release(CROWD_RENDERER* r)
{
    if (r->stripReady) {
        Texture_Release(&r->stripColour);
        Texture_Release(&r->stripDepth);
        r->stripReady = 0;
    }
    if (r->kinds != nullptr) {
        for (int32_t i = 0; i < r->kindCount; ++i) r->kinds[i].~CROWD_KIND();
        Mem_Free(r->kinds);
        r->kinds = nullptr;
    }
}

// Asks each animator for a state, then sets one bit for each mesh part shown in it. Parts 0 and 2
// give a mask of 5. Draw uses the masks, so call this before it when the state may change.
void CrowdRenderer_UpdateMasks(CROWD_RENDERER* r)
{
    for (int32_t i = 0; i < r->kindCount; ++i) {
        CROWD_KIND* k = KindAt(r, i);
        if (k == nullptr) return;
        k->state = k->animator->ChooseState();
        for (uint32_t j = 0; j < CROWD_LOD_COUNT; ++j) {
            const SCENE_NODE* n = k->nodes[j];
            const uint32_t parts = (n != nullptr && n->mesh != nullptr) ? Skeleton_GetSubsetCount(n->mesh) : 0;
            uint32_t mask = 0;
            // The mask has 32 bits, so parts from 32 on are not asked about.
            for (uint32_t p = 0; p < parts && p < 32; ++p)
                if (k->animator->ShowsPart(k->state, static_cast<int32_t>(j), p)) mask |= 1u << p;
            k->masks[j] = mask;
        }
    }
}

MODEL_INSTANCE* CrowdRenderer_GetKindModel(CROWD_RENDERER* r, int32_t kind)
{
    const CROWD_KIND* k = KindAt(r, kind);
    if (r->settings == nullptr || k == nullptr || k->nodes[0] == nullptr) return nullptr;
    return k->model;
}

// Puts the record at the head of the animator's list. It isn't copied, so it must stay alive until
// it's unlinked.
void CrowdRenderer_LinkAnimator(CROWD_RENDERER* r, int32_t kind, CROWD_ANIMATOR_RECORD* record)
{
    CROWD_KIND* k = KindAt(r, kind);
    if (k == nullptr || record == nullptr) return;
    record->next = k->animator->records;
    k->animator->records = record;
}

// Removes the newest record, whichever it is, so links and unlinks must nest like a stack.
void CrowdRenderer_UnlinkAnimator(CROWD_RENDERER* r, int32_t kind)
{
    CROWD_KIND* k = KindAt(r, kind);
    if (k == nullptr || k->animator->records == nullptr) return;
    k->animator->records = k->animator->records->next;
}

void CrowdRenderer_SetAnimator(CROWD_RENDERER* r, int32_t kind, CROWD_ANIMATOR* animator)
{
    CROWD_KIND* k = KindAt(r, kind);
    if (k == nullptr) return;
    // Taken before the switch, so the linked records move to the new animator and replace its own
    // list. A null animator returns to the kind's built-in one.
    CROWD_ANIMATOR_RECORD* records = k->animator->records;
    k->animator = animator != nullptr ? animator : &k->base;
    k->animator->records = records;
}

// Renders one sample spectator per kind into the strip that the seat quads are textured with, so
// it must come before Draw. The samples array needs an entry for each kind; when it's null the
// strip is just cleared.
void CrowdRenderer_PreDraw(CROWD_RENDERER* r, const CROWD_SPECTATOR* samples)
{
    FRAME_SLOT* slot = Mesh_GetDrawContext();
    if (!r->stripReady || slot == nullptr || slot->defaultList == nullptr) return;
    COMMAND_LIST* list = slot->defaultList;
    CAMERA_VIEW saved;
    // The view and targets are saved before they change and put back at the end, so the caller's
    // drawing carries on as before.
    View_GetCurrent(&saved);
    RENDER_TARGET_BLOCK targets;
    std::memcpy(&targets, list->targets, sizeof targets);
    CmdList_SetRenderTarget(list, &r->stripColour, 0, 0, 0);
    CmdList_SetDepthTarget(list, &r->stripDepth, 0);
    CmdList_SetViewport(list, nullptr);
    View_Apply(&r->stripView);
    const float clear[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    CmdList_Clear(list, 1, 1.0f, 1, 0, 0, clear, 1);
    for (int32_t i = 0; i < r->kindCount && samples != nullptr; ++i) {
        CROWD_KIND* k = KindAt(r, i);
        // The strip uses the last level's mesh.
        SCENE_NODE* n = k != nullptr ? k->nodes[3] : nullptr;
        if (n == nullptr) continue;
        // The sample's record takes the registers a bucket draw would fill, so the same vertex
        // code places it in the strip.
        CmdList_SetVertexConstants(list, CROWD_SPECTATOR_CONSTANT, &samples[i].position[0], 3, 0);
        SceneNode_Draw(n);
    }
    CmdList_FlushTargets(list, 0);
    CmdList_UseTargetBlock(list, &targets, 0);
    View_Apply(&saved);
}

// Draws the spectator meshes and then the seat quads. When all are impostors or no kinds are
// loaded, the mesh part is skipped and the quads alone remain.
void CrowdRenderer_Draw(CROWD_RENDERER* r)
{
    FRAME_SLOT* slot = Mesh_GetDrawContext();
    if (slot == nullptr || slot->defaultList == nullptr) return;
    COMMAND_LIST* list = slot->defaultList;
    CAMERA_VIEW* view = View_Current();
    if (!r->allImpostors && r->kinds != nullptr) {
        VECTOR4 planes[5];
        ClassifyPlanes(view, planes);
        const float scale = View_GetLodScale(view);
        const float heights[3] = {r->heightThresholds[0] + r->heightOffset, r->heightThresholds[1] + r->heightOffset,
                                  r->heightThresholds[2] + r->heightOffset};
        // The view's scale stretches the distances: a scale of 2 moves a threshold of 500 to 1000.
        const float distances[3] = {r->distanceThresholds[0] * scale, r->distanceThresholds[1] * scale,
                                    r->distanceThresholds[2] * scale};
        for (int32_t i = 0; i < r->kindCount; ++i) {
            CROWD_KIND* k = &r->kinds[i];
            if (k->nodes[0] == nullptr) continue;
            RefreshPalettes(k, slot);
            const MATRIX4* posed = k->animator->GetMatrices();
            // The root bone's translation is added to the seats in the classification, so
            // spectators are tested where the pose puts them. Without a pose, the level 0 node's
            // own matrices supply it.
            const MATRIX4* root = posed != nullptr ? posed : k->nodes[0]->boneMatrices;
            const VECTOR4 translation = root != nullptr ? VECTOR4{root->m[3][0], root->m[3][1], root->m[3][2], 0.0f}
                                                        : VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
            // If the classification wasn't recorded, the buckets would still hold another kind's
            // spectators, so the draws are skipped.
            if (!CrowdRenderer_RecordClassifyWith(r, list, i, heights, distances, planes, &translation)) continue;
            for (uint32_t j = 0; j < CROWD_LOD_COUNT; ++j) {
                SCENE_NODE* n = k->nodes[j];
                if (n == nullptr || n->mesh == nullptr || k->palettes[j] == nullptr || k->masks[j] == 0) continue;
                BUCKET_RECORDING b{r, j};
                // Records this level's runs with its palette and visible parts; RecordBucketRun
                // adds the callback that draws the bucket.
                Skeleton_RecordRuns(n->mesh, k->palettes[j], n->materials, k->masks[j], RecordBucketRun, &b);
            }
        }
    }
    DrawSeatQuads(r);
}
