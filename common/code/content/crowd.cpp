#include "common/code/content/crowd.h"

#include <emmintrin.h>

#include <cstring>

#include "core/lib.h"
#include "gfx/cmdlist.h"

namespace {

CROWD_PLACEMENT_RESOURCE_HANDLER g_handler;

// Where a stored reference at byte field points: its offset in the block, -2 for none, -1
// outside the block or misaligned.
int64_t Target(const uint8_t* block, uint32_t size, uint32_t field, uint64_t bytes)
{
    uint32_t stored;
    std::memcpy(&stored, block + field, 4);
    if (stored == 0) return -2;
    int64_t at = static_cast<int64_t>(field) + stored - 1;
    if (at >= 0x100000000ll) at -= 0x100000000ll;
    if (at < 0 || at % 4 != 0 || static_cast<uint64_t>(at) + bytes > size) return -1;
    return at;
}

void Resolve(void** field)
{
    const uint32_t stored = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(*field));
    *field = stored == 0 ? nullptr : reinterpret_cast<uint8_t*>(field) + stored - 1;
}

void Unresolve(void** field)
{
    if (*field == nullptr) return;
    *field = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(*field) - reinterpret_cast<uintptr_t>(field) + 1);
}

inline float Level3(float v, const float* t)
{
    return v >= t[2] ? 3.0f : (v >= t[1] ? 2.0f : (v >= t[0] ? 1.0f : 0.0f));
}

}  // namespace

int32_t CrowdPlacement_Check(const uint8_t* block, uint32_t size, const char** error)
{
    const char* dummy;
    if (error == nullptr) error = &dummy;
    *error = nullptr;
    if (block == nullptr || size < sizeof(CROWD_PLACEMENT)) {
        *error = "crowd placement: the block is smaller than the header";
        return 0;
    }
    int32_t quads, groups;
    std::memcpy(&quads, block, 4);
    std::memcpy(&groups, block + 8, 4);
    if (quads < 0 || groups < 0) {
        *error = "crowd placement: a negative count";
        return 0;
    }
    const int64_t quadAt = Target(block, size, 4, 96ull * static_cast<uint32_t>(quads));
    const int64_t groupAt = Target(block, size, 12, 8ull * static_cast<uint32_t>(groups));
    if (quadAt == -1 || groupAt == -1 || (quadAt == -2 && quads > 0) || (groupAt == -2 && groups > 0)) {
        *error = "crowd placement: the seat quads or groups lie outside the block";
        return 0;
    }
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
        const uint32_t field = static_cast<uint32_t>(groupAt) + 8u * static_cast<uint32_t>(g);
        int32_t count;
        std::memcpy(&count, block + field, 4);
        if (count < 0 || count > CROWD_MAX_GROUP) {
            *error = "crowd placement: a group holds more than 384 spectators";
            return 0;
        }
        const int64_t at = Target(block, size, field + 4, 48ull * static_cast<uint32_t>(count));
        if (at == -1 || (at == -2 && count > 0)) {
            *error = "crowd placement: a group's spectators lie outside the block";
            return 0;
        }
    }
    return 1;
}

int32_t CROWD_PLACEMENT_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block;
    const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    const char* error = "crowd placement refused: the resource has no main block";
    if (block == nullptr || !CrowdPlacement_Check(block, size, &error)) {
        ZQ_WARNING(error);
        return 0;
    }
    CROWD_PLACEMENT* p = reinterpret_cast<CROWD_PLACEMENT*>(block);
    Resolve(reinterpret_cast<void**>(&p->quads));
    Resolve(reinterpret_cast<void**>(&p->groups));
    for (int32_t g = 0; g < p->groupCount; ++g) Resolve(reinterpret_cast<void**>(&p->groups[g].spectators));
    return 1;
}

int32_t CROWD_PLACEMENT_RESOURCE_HANDLER::Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    CROWD_PLACEMENT* p = static_cast<CROWD_PLACEMENT*>(Resource_FindBlock(directory, record, RESOURCE_CLASS_DRAM));
    if (p == nullptr) return 1;
    for (int32_t g = 0; g < p->groupCount; ++g) Unresolve(reinterpret_cast<void**>(&p->groups[g].spectators));
    Unresolve(reinterpret_cast<void**>(&p->quads));
    Unresolve(reinterpret_cast<void**>(&p->groups));
    return 1;
}

int32_t CrowdPlacementRes_RegisterHandler()
{
    if (g_handler.next != &g_handler) return 1;
    ResourceHandler_LinkLast(&Resource_GetGlobal()->handlers, &g_handler);
    return 1;
}

int32_t CrowdPlacementRes_UnregisterHandler()
{
    ResourceHandler_Unlink(&g_handler);
    return 1;
}

void CrowdRenderer_InitCulling(CROWD_RENDERER* r, const CROWD_PLACEMENT* placement, const float* heights,
                               const float* distances, float cullRadius)
{
    std::memset(r, 0, sizeof *r);
    r->placement = placement;
    r->kindCount = placement != nullptr ? placement->groupCount : 0;
    std::memcpy(r->heightThresholds, heights, sizeof r->heightThresholds);
    std::memcpy(r->distanceThresholds, distances, sizeof r->distanceThresholds);
    r->cullRadius = cullRadius;
    r->splitHeight = 1000.0f;
}

void CrowdRenderer_SetSplitHeight(CROWD_RENDERER* r, float height) { r->splitHeight = height; }
void CrowdRenderer_SetAllImpostors(CROWD_RENDERER* r, int32_t flag) { r->allImpostors = flag; }

void CrowdRenderer_ApplyDetail(CROWD_RENDERER* r, int32_t detail)
{
    r->allImpostors = detail <= 0 ? 1 : 0;
    r->splitHeight = detail <= 0 ? -1000.0f : (detail == 1 ? 300.0f : 1000.0f);
}

int32_t Crowd_LevelOf(const CROWD_SPECTATOR* s, float cullRadius, const float* heights, const float* distances,
                      const VECTOR4* planes, const VECTOR4* t)
{
    const float x = s->position[0] + t->x, y = s->position[1] + t->y, z = s->position[2] + t->z;
    for (int32_t i = 0; i < 5; ++i)
        if (!(planes[i].x * x + planes[i].y * y + planes[i].z * z + planes[i].w >= -cullRadius)) return CROWD_LEVEL_HIDDEN;
    const float height = y >= heights[3] ? static_cast<float>(CROWD_LEVEL_HIDDEN) : Level3(y, heights);
    const float distance = Level3(planes[4].x * x + planes[4].y * y + planes[4].z * z + planes[4].w, distances);
    return static_cast<int32_t>(height > distance ? height : distance);
}

void CrowdRenderer_Classify(CROWD_RENDERER* r, int32_t kind, const float* heights, const float* distances,
                            const VECTOR4* planes, const VECTOR4* translation)
{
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
            r0 = _mm_loadu_ps(g.spectators[base].position);
            r1 = _mm_loadu_ps(g.spectators[base + 1].position);
            r2 = _mm_loadu_ps(g.spectators[base + 2].position);
            r3 = _mm_loadu_ps(g.spectators[base + 3].position);
        } else {
            // The last few of a group: nothing past its records is read.
            alignas(16) float rows[4][4] = {};
            for (int32_t i = 0; i < n; ++i) std::memcpy(rows[i], g.spectators[base + i].position, 12);
            r0 = _mm_load_ps(rows[0]);
            r1 = _mm_load_ps(rows[1]);
            r2 = _mm_load_ps(rows[2]);
            r3 = _mm_load_ps(rows[3]);
        }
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
            visible = _mm_and_ps(visible, _mm_cmpge_ps(d, cull));
            distance = d;
        }
        // Each threshold passed adds one level; at or above the split the height level is 9.
        __m128 heightLevel = _mm_add_ps(_mm_add_ps(_mm_and_ps(_mm_cmpge_ps(y, h0), one), _mm_and_ps(_mm_cmpge_ps(y, h1), one)),
                                        _mm_and_ps(_mm_cmpge_ps(y, h2), one));
        const __m128 aboveSplit = _mm_cmpge_ps(y, split);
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
        if (level < static_cast<int32_t>(CROWD_LOD_COUNT)) r->buckets[level][r->bucketCount[level]++] = &g.spectators[i];
    }
}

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
    float heights[4];
    float distances[4];
    VECTOR4 planes[5];
    VECTOR4 translation;
};

void RunClassifyJob(uint32_t argument)
{
    const CROWD_CLASSIFY_JOB* job = reinterpret_cast<const CROWD_CLASSIFY_JOB*>(static_cast<uintptr_t>(argument));
    CrowdRenderer_Classify(job->renderer, job->kind, job->heights, job->distances, job->planes, &job->translation);
}

}  // namespace

int32_t CrowdRenderer_RecordClassify(CROWD_RENDERER* renderer, COMMAND_LIST* list, int32_t kind,
                                     const VECTOR4* planes, const VECTOR4* translation)
{
    if (renderer == nullptr || list == nullptr) return 0;
    CROWD_CLASSIFY_JOB job;
    job.renderer = renderer;
    job.kind = kind;
    std::memcpy(job.heights, renderer->heightThresholds, sizeof renderer->heightThresholds);
    job.heights[3] = renderer->splitHeight;
    std::memcpy(job.distances, renderer->distanceThresholds, sizeof renderer->distanceThresholds);
    job.distances[3] = 0.0f;
    std::memcpy(job.planes, planes, sizeof job.planes);
    job.translation = *translation;
    if (CmdList_IsImmediate(list)) {
        RunClassifyJob(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&job)));
        return 1;
    }
    // The job lives in the list's data, below what has been taken, until the frame is played.
    if (list->full) return 0;
    const uintptr_t top = reinterpret_cast<uintptr_t>(list->data);
    const uintptr_t at = (top - sizeof job) & ~uintptr_t(15);
    if (top < sizeof job || at < reinterpret_cast<uintptr_t>(list->write) + CMDLIST_TAIL_BYTES + 16) return 0;
    list->data = reinterpret_cast<uint8_t*>(at);
    std::memcpy(reinterpret_cast<void*>(at), &job, sizeof job);
    CmdList_RecordCallback(list, RunClassifyJob, static_cast<uint32_t>(at));
    return 1;
}
