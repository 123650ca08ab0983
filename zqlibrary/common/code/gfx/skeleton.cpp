// Meshes: bones, geometry queries, morphing, the skinning palette and mesh draws.
#include "gfx/skeleton.h"

#include <cstring>
#include <vector>

#include "core/thread.h"
#include "core/ticks.h"
#include "core/wstr.h"
#include "gfx/device.h"
#include "gfx/dqpalette.h"
#include "gfx/elemformat.h"
#include "gfx/legacymaterial.h"
#include "gfx/meshdebug.h"
#include "gfx/prim.h"
#include "gfx/profgraph.h"
#include "host/gfx/gfx.h"
#include "gfx/mesh_local.h"

namespace {

// Module state shared by the functions here. Meshes hang on a circular list through `sentinel`,
// which is a list head and not a mesh. `lock` guards the links and exists only between the first
// Model_Init and the matching last Model_Shutdown, so code that touches the list tests `users`
// before locking.
struct MESH_MODULE {
    int32_t users;
    THREAD_LOCK lock;
    SKELETON sentinel;
    MODEL_TIMERS timers;
    MESH_MATERIAL_HOOKS hooks;
    // Null means no override: Mesh_GetDrawContext then falls back to the context of
    // Gfx_GetCommandLists.
    FRAME_SLOT* context;
};
MESH_MODULE g_mesh{};

// Puts a mesh at the front of the list, right after the sentinel. Skeleton_Bind and Skeleton_Clone
// call it as their last step on the mesh, so whoever walks the list under the lock finds meshes
// whose pointers are already usable.
void List_Join(SKELETON* s)
{
    // Without users neither the lock nor the sentinel is set up. The mesh is linked to itself
    // instead, so that List_Leave can run its ordinary unlinking, which then writes to this mesh
    // alone.
    if (g_mesh.users == 0) {
        s->next = s->previous = s;
        return;
    }
    Lock_Enter(&g_mesh.lock);
    s->next = g_mesh.sentinel.next;
    s->previous = &g_mesh.sentinel;
    // The old first mesh is reached through sentinel.next, so its back link has to change before
    // sentinel.next is overwritten on the next step.
    g_mesh.sentinel.next->previous = s;
    g_mesh.sentinel.next = s;
    Lock_Leave(&g_mesh.lock);
}

void List_Leave(SKELETON* s)
{
    // A null link means the mesh is on no list, which makes a second call harmless. The links are
    // cleared at the end of this function to keep that rule.
    if (s->next == nullptr) return;
    bool locked = g_mesh.users > 0;
    if (locked) Lock_Enter(&g_mesh.lock);
    s->next->previous = s->previous;
    s->previous->next = s->next;
    if (locked) Lock_Leave(&g_mesh.lock);
    s->next = s->previous = nullptr;
}

// Device buffers of streams (class 4) and index records (class 5), made on the GPU thread.
HostGfxDevice* Buffer_Device()
{
    // Asks for the device on each call instead of keeping it, because the pusher decides which
    // device the calling thread may use. A null result makes both create functions fail without
    // making a buffer.
    const DEVICE_OBJECT_PUSHER* p = DeviceObject_GetPusher();
    return p && p->deviceForThread ? p->deviceForThread(p->user) : nullptr;
}

// Makes an empty buffer of the stream's byte size; the vertices arrive later through
// VertexBuffer_Sync. Null is returned for a stream of zero bytes, for a missing device and for a
// failed creation.
void* VertexBuffer_Create(void* owner, int32_t*)
{
    STREAM* st = static_cast<STREAM*>(owner);
    HostGfxDevice* device = Buffer_Device();
    HostGfxVertexBuffer* vb = nullptr;
    if (device == nullptr || st->byteSize == 0 ||
        HostGfx_CreateVertexBuffer(device, st->byteSize, HOSTGFX_USAGE_WRITEONLY, 0, HOSTGFX_POOL_MANAGED, &vb) !=
            HOSTGFX_OK)
        return nullptr;
    return vb;
}

// Copies the stream's memory to its device buffer. Direction 0 is the one transfer served; any
// other direction, a missing buffer, missing data or a failed lock returns 0 and leaves the
// stream's dirty bit as it was.
int32_t VertexBuffer_Sync(void* owner, int32_t direction, int32_t* retry)
{
    STREAM* st = static_cast<STREAM*>(owner);
    *retry = 0;
    HostGfxVertexBuffer* vb = static_cast<HostGfxVertexBuffer*>(st->slot.object.load());
    if (direction != 0 || vb == nullptr || st->data == nullptr) return 0;
    void* out = nullptr;
    if (HostGfx_VertexBufferLock(vb, 0, 0, &out, 0) != HOSTGFX_OK) return 0;
    // The low 30 bits are the step. With a step of 4, buffer vertex 6 takes source vertex 6 / 4 =
    // 1, or 6 % 4 = 2 when flag 0x10 is set. The buffer thus holds expanded vertices that differ
    // from those in memory, which is why Merge_Layout refuses such streams.
    if (st->instanceStep >= 0x40000000u && st->stride != 0) {
        // A stream-frequency word: vertex i of the buffer is source vertex i / step, or i % step.
        uint32_t step = st->instanceStep & 0x3FFFFFFFu;
        uint32_t n = st->byteSize / st->stride;
        for (uint32_t i = 0; i < n && step != 0; ++i) {
            uint32_t from = (st->flags & 0x10) ? i % step : i / step;
            // Keeps the read inside the source, which holds n vertices. A step of 0 never gets
            // here, since the loop condition stops before the division.
            if (from >= n) from = n - 1;
            std::memcpy(static_cast<uint8_t*>(out) + i * st->stride, static_cast<uint8_t*>(st->data) + from * st->stride,
                        st->stride);
        }
    } else {
        std::memcpy(out, st->data, st->byteSize);
    }
    HostGfx_VertexBufferUnlock(vb);
    // Bit 0x1 marks vertices changed in memory but not yet sent: Group_Apply sets it,
    // StreamGroup_UploadDirty looks for it, and a finished copy clears it.
    st->flags &= ~1u;
    return 1;
}

// The index width in bits sits in bits 16 to 21 of the flags. 300 indices of 16 bits make 300 * 16
// / 8 = 600 bytes. Widths below 8 are refused, and a width other than 32 gets the 16-bit device
// format.
void* IndexBuffer_Create(void* owner, int32_t*)
{
    INDEX_RECORD* r = static_cast<INDEX_RECORD*>(owner);
    uint32_t bits = (r->flags >> 16) & 0x3F;
    HostGfxDevice* device = Buffer_Device();
    HostGfxIndexBuffer* ib = nullptr;
    if (device == nullptr || bits < 8 || r->count == 0 ||
        HostGfx_CreateIndexBuffer(device, r->count * bits / 8, HOSTGFX_USAGE_WRITEONLY,
                                  bits == 32 ? HOSTGFX_FMT_INDEX32 : HOSTGFX_FMT_INDEX16, HOSTGFX_POOL_MANAGED,
                                  &ib) != HOSTGFX_OK)
        return nullptr;
    return ib;
}

int32_t IndexBuffer_Sync(void* owner, int32_t direction, int32_t* retry)
{
    INDEX_RECORD* r = static_cast<INDEX_RECORD*>(owner);
    *retry = 0;
    HostGfxIndexBuffer* ib = static_cast<HostGfxIndexBuffer*>(r->slot.object.load());
    if (direction != 0 || ib == nullptr || r->data == nullptr) return 0;
    void* out = nullptr;
    if (HostGfx_IndexBufferLock(ib, 0, 0, &out, 0) != HOSTGFX_OK) return 0;
    // The byte count must be worked out as in IndexBuffer_Create, or the copy would not fit the
    // buffer made there.
    std::memcpy(out, r->data, r->count * ((r->flags >> 16) & 0x3F) / 8);
    HostGfx_IndexBufferUnlock(ib);
    return 1;
}

void Buffer_Release(const DEVICE_OBJECT_SLOT*, void* object)
{
    if (object != nullptr) HostGfx_Release(static_cast<HostGfxObject*>(object));
}

// Both tables are registered by address in Model_Init, so they need to live as long as the
// program. One release function serves both, because releasing a device object does not depend on
// its kind.
const DEVICE_OBJECT_CLASS VERTEX_BUFFER_CLASS = {VertexBuffer_Create, VertexBuffer_Sync, Buffer_Release};
const DEVICE_OBJECT_CLASS INDEX_BUFFER_CLASS = {IndexBuffer_Create, IndexBuffer_Sync, Buffer_Release};

}  // namespace

MODEL_TIMERS* Model_Timers() { return &g_mesh.timers; }

// Draws the stages end to end, each mark placed at the sum of the stages before it. With palette
// 10, subsets 20, morph 5 and the two unused stages 0, the marks fall at 0, 10, 30, 30 and 35.
void Model_AddGraphRow(PROFILER_GRAPH* graph)
{
    const MODEL_TIMERS& t = g_mesh.timers;
    int32_t line = ProfilerGraph_BeginLineAt(graph, u"Model", 0xFFFF0000u, 0, Time_SecondsPerTick());
    int64_t at = t.unused0;
    ProfilerGraph_MarkAt(graph, line, 0xFF00FF00u, at);
    at += t.palette;
    ProfilerGraph_MarkAt(graph, line, 0xFF0000FFu, at);
    at += t.subsets;
    ProfilerGraph_MarkAt(graph, line, 0xFFFFFF00u, at);
    at += t.unused1;
    ProfilerGraph_MarkAt(graph, line, 0xFF00FFFFu, at);
    at += t.morph;
    ProfilerGraph_MarkAt(graph, line, 0xFFFF00FFu, at);
    int64_t stages = t.materialApply + t.unused0 + t.palette + t.subsets + t.unused1 + t.morph;
    // The tail is added only when the total exceeds the sum of the stages, so the row's end can't
    // fall before its last mark.
    ProfilerGraph_EndLineAt(graph, line, at + (t.total > stages ? t.total - stages : 0));
}

namespace {

// Begin-frame callback: the frame's totals start again.
void Model_ResetTimers() { g_mesh.timers = {}; }

// End-frame callback: the row, only while the graph is shown.
void Model_DrawGraph()
{
    PROFILER_GRAPH* graph = Gfx_GetTimingGraph();
    // Model_ResetTimers still runs each frame while the graph is hidden, so the totals do not pile
    // up and the first row shown covers a single frame.
    if (graph->enabled) Model_AddGraphRow(graph);
}

}  // namespace

// Counts its users: the first call does the setup and later calls just add to the count, so each
// call needs its own Model_Shutdown. The lock and the empty list are ready before the buffer
// classes and frame callbacks are registered.
void Model_Init()
{
    if (g_mesh.users++ != 0) return;
    Lock_Init(&g_mesh.lock);
    g_mesh.sentinel.next = g_mesh.sentinel.previous = &g_mesh.sentinel;
    g_mesh.timers = {};
    DeviceObject_RegisterClass(DEVOBJ_CLASS_VERTEX_BUFFER, &VERTEX_BUFFER_CLASS);
    DeviceObject_RegisterClass(DEVOBJ_CLASS_INDEX_BUFFER, &INDEX_BUFFER_CLASS);
    Gfx_AddBeginFrameCallback(&Model_ResetTimers, 1);
    Gfx_AddEndFrameCallback(&Model_DrawGraph, 1);
}

void Model_Shutdown()
{
    // An extra shutdown with no users left returns before the decrement, so the count can't go
    // below zero. Teardown runs when the last user leaves.
    if (g_mesh.users == 0 || --g_mesh.users != 0) return;
    g_mesh.sentinel.next = g_mesh.sentinel.previous = &g_mesh.sentinel;
    Lock_Destroy(&g_mesh.lock);
    DeviceObject_UnregisterClass(DEVOBJ_CLASS_VERTEX_BUFFER);
    DeviceObject_UnregisterClass(DEVOBJ_CLASS_INDEX_BUFFER);
    Gfx_RemoveBeginFrameCallback(&Model_ResetTimers);
    Gfx_RemoveEndFrameCallback(&Model_DrawGraph);
}

// A walk starts at sentinel.next and ends on coming back to the sentinel, which must not be
// treated as a mesh. Hold the lock from Model_GetMeshListLock for the whole walk, as joining and
// leaving rewrite the links under it.
SKELETON* Model_GetMeshList() { return &g_mesh.sentinel; }
THREAD_LOCK* Model_GetMeshListLock() { return &g_mesh.lock; }
void Mesh_SetDrawContext(FRAME_SLOT* slot) { g_mesh.context = slot; }
FRAME_SLOT* Mesh_GetDrawContext() { return g_mesh.context ? g_mesh.context : Gfx_GetCommandLists(); }
// The hooks are copied, so the caller's structure may go away afterwards. Null clears them, and
// the draw functions that use hooks then record their subsets without applying a material.
void Mesh_SetMaterialHooks(const MESH_MATERIAL_HOOKS* hooks) { g_mesh.hooks = hooks ? *hooks : MESH_MATERIAL_HOOKS{}; }

// ---- Matrices and bones ----

void Skeleton_ComputeMatrices(const SKELETON* s, MATRIX4* out, const MATRIX4* local, const MATRIX4* root)
{
    // Bones are walked in index order, and a child reads its parent's finished result from `out`.
    // A parent must therefore have a lower index than its children. A negative parent index hangs
    // the bone on `root`.
    for (uint32_t i = 0; i < s->boneCount; ++i) {
        const BONE* b = &s->bones[i];
        // Works on a copy and reads local[i] before out[i] is written, so `out` may be the same
        // array as `local`. The bone's rest offset is added to the translation row: with unrotated
        // matrices, a parent at x = 10, an offset of 2 and a local x of 1 put the bone at x = 13.
        alignas(16) MATRIX4 m = local[i];
        m.m[3][0] += b->offset[0];
        m.m[3][1] += b->offset[1];
        m.m[3][2] += b->offset[2];
        alignas(16) MATRIX4 parent = b->parent < 0 ? *root : out[b->parent];
        Math_MatMultiply(&m, &m, &parent);
        out[i] = m;
    }
}

uint32_t Skeleton_GetBoneCount(const SKELETON* s) { return s->boneCount; }
BONE* Skeleton_GetFirstBone(const SKELETON* s) { return s->bones; }
BONE* Skeleton_NextBone(const SKELETON* s, const BONE* bone)
{
    const BONE* n = bone + 1;
    return n < s->bones + s->boneCount ? const_cast<BONE*>(n) : nullptr;
}
// Compares names in full and skips unnamed bones. The hash lookup below compares one number per
// bone; in both, the first match wins when names or hashes repeat.
BONE* Skeleton_FindBone(const SKELETON* s, const char16_t* name)
{
    for (uint32_t i = 0; i < s->boneCount; ++i)
        if (s->bones[i].name != nullptr && Str_Equal(s->bones[i].name, name)) return &s->bones[i];
    return nullptr;
}
int32_t Skeleton_GetBoneIndexByHash(const SKELETON* s, NAME_HASH hash)
{
    for (uint32_t i = 0; i < s->boneCount; ++i)
        if (s->bones[i].nameHash == hash) return static_cast<int32_t>(i);
    return -1;
}
BONE* Skeleton_FindBoneByHash(const SKELETON* s, NAME_HASH hash)
{
    int32_t i = Skeleton_GetBoneIndexByHash(s, hash);
    return i < 0 ? nullptr : &s->bones[i];
}
// Plain pointer arithmetic without a check: the bone must be an element of this skeleton's own
// array.
int32_t Skeleton_GetBoneIndex(const SKELETON* s, const BONE* bone) { return static_cast<int32_t>(bone - s->bones); }
// Turns a stored 16-bit index into a bone. Negative and too large values give null, so
// Bone_GetParent returns null for a root bone without a test of its own.
BONE* Skeleton_GetBoneByRef(const SKELETON* s, const int16_t* ref)
{
    int32_t i = *ref;
    return i < 0 || static_cast<uint32_t>(i) >= s->boneCount ? nullptr : &s->bones[i];
}
const char16_t* Bone_GetName(const BONE* bone) { return bone->name; }
void Bone_GetBindPosition(const SKELETON* s, uint32_t index, VECTOR4* out) { *out = s->bones[index].bindPosition; }
VECTOR4 Bone_GetBindOffset(const BONE* bone) { return VECTOR4{bone->offset[0], bone->offset[1], bone->offset[2], 0.0f}; }
BONE* Bone_GetParent(const SKELETON* s, const BONE* bone)
{
    return s != nullptr && bone != nullptr ? Skeleton_GetBoneByRef(s, &bone->parent) : nullptr;
}

// ---- Geometry ----

uint32_t Skeleton_GetSubsetCount(const SKELETON* s) { return s->subsetCount; }
MESH_SUBSET* Skeleton_GetSubset(const SKELETON* s, uint32_t i) { return &s->subsets[i]; }
uint32_t DrawRecord_GetTriangleCount(const DRAW_RECORD* d)
{
    // Types 4, 5 and 6 are the triangle list, strip and fan that Skeleton_GetTriangle takes apart.
    // Other primitive types report no triangles, so a loop over this count skips them.
    return d->type >= 4 && d->type <= 6 ? d->primitiveCount : 0;
}
uint32_t Skeleton_HasIndices(const SKELETON* s) { return s->indices.count; }

// A mesh without index data reads as if its indices were 0, 1, 2 and so on, which lets callers
// treat indexed and plain meshes alike. `i` is not checked against the count.
uint32_t Skeleton_GetIndex(const SKELETON* s, uint32_t i)
{
    if (s->indices.count == 0 || s->indices.data == nullptr) return i;
    if (((s->indices.flags >> 16) & 0x3F) == 32) return static_cast<const uint32_t*>(s->indices.data)[i];
    return static_cast<const uint16_t*>(s->indices.data)[i];
}

// Gives the three vertex numbers of one triangle. `primitive` must be below
// DrawRecord_GetTriangleCount, since nothing here checks it.
void Skeleton_GetTriangle(const SKELETON* s, const DRAW_RECORD* d, uint32_t primitive, uint32_t out[3])
{
    uint32_t k[3];
    // In a strip every second triangle has its last two corners swapped, so that all of them wind
    // the same way: primitive 0 gives 0, 1, 2 and primitive 1 gives 1, 3, 2.
    if (d->type == 5) {
        k[0] = primitive;
        k[1] = primitive + 1 + (primitive & 1);
        k[2] = primitive + 2 - (primitive & 1);
    } else if (d->type == 6) {
        // In a fan all triangles share corner 0: primitive 1 gives 0, 2, 3.
        k[0] = 0;
        k[1] = primitive + 1;
        k[2] = primitive + 2;
    } else {
        k[0] = primitive * 3;
        k[1] = k[0] + 1;
        k[2] = k[0] + 2;
    }
    // startIndex selects the place in the index data, while baseVertexIndex is added to the value
    // read there. They count different things and can't be swapped.
    for (int i = 0; i < 3; ++i) out[i] = Skeleton_GetIndex(s, d->startIndex + k[i]) + d->baseVertexIndex;
}

const VERTEX_ELEMENT* Skeleton_FindElement(const SKELETON* s, uint32_t usageIndex, uint32_t usageHash)
{
    for (uint32_t i = 0; i < s->declaration.count; ++i) {
        const VERTEX_ELEMENT* e = &s->declaration.elements[i];
        if (e->usageHash == usageHash && Element_UsageIndex(e) == usageIndex) return e;
    }
    return nullptr;
}

// Copies the element out, so the caller holds a value that later changes to the declaration do not
// touch. `out` is left unwritten when nothing matches.
int32_t Skeleton_GetElement(const SKELETON* s, uint32_t usageIndex, uint32_t usageHash, VERTEX_ELEMENT* out)
{
    const VERTEX_ELEMENT* e = Skeleton_FindElement(s, usageIndex, usageHash);
    if (e == nullptr) return 0;
    *out = *e;
    return 1;
}

int32_t Skeleton_GetStreamInfo(const SKELETON* s, const VERTEX_ELEMENT* e, uint32_t vertex, uint8_t** address,
                               uint32_t* stride)
{
    // Looks in group 0, whichever group the last frame drew. The low 16 bits of countWord are the
    // stream count, and an element that names a stream beyond it is refused with the outputs
    // untouched.
    if (e == nullptr || s->groupCount == 0) return 0;
    const STREAM_SET& set = s->groups[0].set;
    uint32_t stream = Element_Stream(e);
    if (stream >= (set.countWord & 0xFFFF)) return 0;
    const STREAM& st = set.streams[stream];
    *stride = st.stride;
    *address = static_cast<uint8_t*>(st.data) + vertex * st.stride + Element_Offset(e);
    return 1;
}

void Mesh_GetBoundsCenter(const SKELETON* s, VECTOR4* out) { *out = s->centre; }
float Mesh_GetBoundsRadius(const SKELETON* s) { return s->radius; }
void Mesh_SetBoundsRadius(SKELETON* s, float radius) { s->radius = radius; }

// ---- Morph targets ----

uint32_t Skeleton_GetMorphTargetCount(const SKELETON* s) { return s->morphTargetCount; }
int32_t Skeleton_FindMorphTarget(const SKELETON* s, const char16_t* name)
{
    for (uint32_t i = 0; i < s->morphTargetCount; ++i)
        if (s->morphTargets[i].name != nullptr && Str_Equal(s->morphTargets[i].name, name))
            return static_cast<int32_t>(i);
    return -1;
}
int32_t Skeleton_FindMorphTargetByHash(const SKELETON* s, NAME_HASH hash)
{
    for (uint32_t i = 0; i < s->morphTargetCount; ++i)
        if (s->morphTargets[i].nameHash == hash) return static_cast<int32_t>(i);
    return -1;
}
const char16_t* Skeleton_GetMorphTargetName(const SKELETON* s, uint32_t i) { return s->morphTargets[i].name; }

// Fills in the targets that have no runs from the source's target with the same name hash. The run
// pointers are shared and not duplicated, so the source's data must outlive their use here.
// Targets without a match stay empty.
void Skeleton_CopyMorphTargets(SKELETON* destination, const SKELETON* source)
{
    for (uint32_t i = 0; i < destination->morphTargetCount; ++i) {
        MORPH_TARGET* d = &destination->morphTargets[i];
        if (d->runs != nullptr) continue;
        int32_t j = Skeleton_FindMorphTargetByHash(source, d->nameHash);
        if (j < 0) continue;
        d->runCount = source->morphTargets[j].runCount;
        d->runs = source->morphTargets[j].runs;
    }
}

namespace {

// Moves one target of one group from its present weight to a new one. group->weights records what
// is already worked into that group's vertices, and Morph_ApplyTarget is given both the old and
// the new weight, so the vertices and this record must change together.
int32_t Group_Apply(SKELETON* s, STREAM_GROUP* group, uint32_t target, float weight)
{
    if (group->weights == nullptr || group->weights[target] == weight) return 0;
    STREAM* first = (group->set.countWord & 0xFFFF) ? &group->set.streams[0] : nullptr;
    int32_t changed = Morph_ApplyTarget(s, &s->morphTargets[target], group->weights[target], weight, first);
    if (changed) {
        group->dirty = 1;
        first->flags |= 1;
    }
    // Stored even when no vertex changed, so the same request returns early the next time.
    group->weights[target] = weight;
    return changed;
}

}  // namespace

void StreamGroup_UploadDirty(STREAM_GROUP* group)
{
    // Asks for a transfer of each changed stream. A shared stream is skipped, because it draws
    // from another stream's buffer. The dirty bit stays set until VertexBuffer_Sync has really
    // copied the vertices.
    for (uint32_t k = 0; k < (group->set.countWord & 0xFFFF); ++k) {
        STREAM* st = &group->set.streams[k];
        if ((st->flags & 1) && !(st->flags & STREAM_SHARED)) DeviceObject_RequestTransfer(&st->slot, 0);
    }
}

int32_t Skeleton_ApplyMorphWeights(SKELETON* s, const float* weights, STREAM_GROUP* group)
{
    int32_t changed = 0;
    // The |= evaluates Group_Apply for each target. A short-circuiting || would stop applying
    // weights after the first one that changed something.
    for (uint32_t i = 0; i < s->morphTargetCount; ++i) changed |= Group_Apply(s, group, i, weights[i]);
    if (changed) StreamGroup_UploadDirty(group);
    return changed;
}

// Changes the target in all groups, including those a running frame may still read, hence the wait
// first. It marks streams dirty but requests no upload; Skeleton_SetMorphWeights is the call that
// does both.
void Skeleton_SetMorphWeight(SKELETON* s, uint32_t target, float weight)
{
    if (target >= s->morphTargetCount) return;
    Skeleton_WaitIdle(s);
    for (uint32_t g = 0; g < s->groupCount; ++g) Group_Apply(s, &s->groups[g], target, weight);
}

void Skeleton_SetMorphWeightsNoUpload(SKELETON* s, const float* weights)
{
    for (uint32_t i = 0; i < s->morphTargetCount; ++i) Skeleton_SetMorphWeight(s, i, weights[i]);
}

void Skeleton_SetMorphWeights(SKELETON* s, const float* weights)
{
    Skeleton_SetMorphWeightsNoUpload(s, weights);
    for (uint32_t g = 0; g < s->groupCount; ++g) StreamGroup_UploadDirty(&s->groups[g]);
}

void Skeleton_WaitIdle(const SKELETON* s)
{
    // Draws store the frame they belong to in frameTag. Zero stands for a mesh with no recorded
    // draw, so there is nothing to wait for.
    if (s->frameTag != 0) Gfx_WaitForFrame(s->frameTag);
}

// ---- Palette ----

void Math_MatTo3x4(float out[12], const MATRIX4* m)
{
    // Turns a row-vector matrix into three rows of four by transposing it and dropping its fourth
    // column. A translation of (5, 6, 7) in m[3] lands in out[3], out[7] and out[11].
    for (int r = 0; r < 3; ++r) {
        out[4 * r + 0] = m->m[0][r];
        out[4 * r + 1] = m->m[1][r];
        out[4 * r + 2] = m->m[2][r];
        out[4 * r + 3] = m->m[3][r];
    }
}

float Math_Vec4InvLength(const VECTOR4* v)
{
    float l = Math_Sqrt(v->x * v->x + v->y * v->y + v->z * v->z + v->w * v->w);
    // Zero instead of a division by zero: a blend entry whose weighted sum is all zeros is then
    // scaled to zeros and not to infinities.
    return l == 0.0f ? 0.0f : 1.0f / l;
}

// Writes one entry per bone, then one per blend, each taking 12 floats. `entries` needs room for
// boneCount + blendCount of them. Bones come first because the blends are summed from the finished
// bone entries.
void Skin_WriteEntries(const SKELETON* s, const MATRIX4* world, float* entries)
{
    bool twoRow = (s->flags & SKELETON_TWO_ROW_PALETTE) != 0;
    if (twoRow)
        Skin_BuildDualQuatPalette(reinterpret_cast<DUAL_QUAT_ENTRY*>(entries), s->bones,
                                  static_cast<int32_t>(s->boneCount), world);
    for (uint32_t i = 0; i < s->boneCount && !twoRow; ++i) {
        const MATRIX4& m = world[i];
        const VECTOR4& b = s->bones[i].bindPosition;
        float* e = entries + 12 * i;
        for (int r = 0; r < 3; ++r) {
            // Vertices are stored in the bind pose, so the bone's bind position has to be taken
            // off before its matrix applies. Folding that into the translation saves a step per
            // vertex: an unrotated bone bound at x = 2 and now at x = 5 gets 5 - 2 = 3, which is
            // how far its vertices move.
            float bind = m.m[0][r] * b.x + m.m[1][r] * b.y + m.m[2][r] * b.z;
            e[4 * r + 0] = m.m[0][r];
            e[4 * r + 1] = m.m[1][r];
            e[4 * r + 2] = m.m[2][r];
            e[4 * r + 3] = m.m[3][r] - bind;
        }
    }
    for (uint32_t i = 0; i < s->blendCount; ++i) {
        float* e = entries + 12 * (s->boneCount + i);
        // The target is raw list memory and the loop below adds to it, so it must start from zero.
        // A two-row entry fills 8 of the 12 floats, and the rest stay zero.
        std::memset(e, 0, 48);
        const MESH_BLEND& blend = s->blends[i];
        uint32_t rows = twoRow ? 8 : 12;
        for (uint32_t k = 0; k < blend.pairCount; ++k) {
            uint32_t bone = blend.pairs[k].bone;
            // Pairs naming a bone the mesh does not have are left out; the remaining weights are
            // not scaled up to make good for them.
            if (bone >= s->boneCount) continue;
            const float* src = entries + 12 * bone;
            for (uint32_t j = 0; j < rows; ++j) e[j] += blend.pairs[k].weight * src[j];
        }
        if (twoRow) {
            // A weighted sum of unit quaternions is in general shorter than 1. All eight floats
            // are scaled by the inverse length of the first four, which keeps the second row in
            // proportion to the first.
            VECTOR4 r0{e[0], e[1], e[2], e[3]};
            float k = Math_Vec4InvLength(&r0);
            for (uint32_t j = 0; j < 8; ++j) e[j] *= k;
        }
    }
}

namespace {

// The palette in the frame's command-list data, with `extra` bytes after its entries for the
// caller (at *after), which live as long as the palette does.
MATRIX_FORMAT* Palette_Write(SKELETON* s, const MATRIX4* world, FRAME_SLOT* context, uint32_t extra = 0,
                             float** after = nullptr)
{
    if (context == nullptr || context->defaultList == nullptr) return nullptr;
    // An immediate list keeps no data: the palette goes to the next list that records.
    COMMAND_LIST* list = context->defaultList;
    while (list != nullptr && CmdList_IsImmediate(list)) list = list->next;
    // The list's memory is used from both ends: commands grow up from `write` while data such as
    // this palette is taken down from `data`.
    uint32_t entries = s->boneCount + s->blendCount;
    uint32_t bytes = 16 + entries * PALETTE_ENTRY_BYTES + extra;
    if (list == nullptr || list->full) return nullptr;
    uintptr_t top = reinterpret_cast<uintptr_t>(list->data);
    // Rounds down to a multiple of 32, which can only add room. With top at 0x1000 and 112 bytes,
    // 0xF90 becomes 0xF80. The subtraction may wrap for a small top; the next test catches that
    // before the address is used.
    uintptr_t at = (top - bytes) & ~uintptr_t(31);
    // Commands and data must not meet, and CMDLIST_TAIL_BYTES are kept free between them. Null
    // tells the caller there is no room, and the list is then unchanged.
    if (top < bytes || at < reinterpret_cast<uintptr_t>(list->write) + CMDLIST_TAIL_BYTES) return nullptr;
    list->data = reinterpret_cast<uint8_t*>(at);
    MATRIX_FORMAT* f = reinterpret_cast<MATRIX_FORMAT*>(at);
    float* first = reinterpret_cast<float*>(at + 16);
    // The entry count starts at bit 18, so 3 entries add 0xC0000. Bit 0x200 says the entries are
    // two-row ones. Mesh_DrawVectors reads both back to learn whether the first entry is a matrix.
    f->flags = PALETTE_HEADER_FLAGS | (s->extraCount ? 1u << 8 : 0u) |
               ((s->flags & SKELETON_TWO_ROW_PALETTE) ? 0x200u : 0u) | (entries << 18);
    f->registerValue = 1.0f;
    f->stride = PALETTE_ENTRY_BYTES;
    f->data = first;
    Skin_WriteEntries(s, world, first);
    if (after != nullptr) *after = first + 12 * entries;
    return f;
}

}  // namespace

// Palette_Write with its time added to the palette stage and the total. Null means no context or
// no room in the list, and callers then skip the draw.
MATRIX_FORMAT* Skin_BuildPalette(SKELETON* s, const MATRIX4* world, FRAME_SLOT* context)
{
    int64_t start = Time_ReadTicks();
    MATRIX_FORMAT* f = Palette_Write(s, world, context);
    if (f == nullptr) return nullptr;
    int64_t spent = Time_ReadTicks() - start;
    g_mesh.timers.palette += spent;
    g_mesh.timers.total += spent;
    return f;
}

// ---- Draws ----

namespace {

// A run of neighbouring subsets that share a material, handed to the material hook as user data.
// It lives on the caller's stack, so the hook has to call the draw function before it returns.
struct RUN_DRAW {
    SKELETON* skeleton;
    COMMAND_LIST* list;
    uint32_t first, count, mode;
};

// Callback that records the run's subsets. The material hook may pass its own list; a null list
// means the default list the run was made with.
void Run_Draw(COMMAND_LIST* list, void* user)
{
    RUN_DRAW* r = static_cast<RUN_DRAW*>(user);
    if (list == nullptr) list = r->list;
    const uint32_t fill = static_cast<uint32_t>(RenderState_FromDevice(8));
    // Wireframe for the run's draws, then the list's fill mode as it was.
    const uint32_t previous = CmdList_GetRenderState(list, fill);
    if (r->mode & 0x8000) CmdList_SetRenderState(list, fill, 2, 1);
    for (uint32_t i = 0; i < r->count; ++i) CmdList_Draw(list, &r->skeleton->subsets[r->first + i].draw);
    if (r->mode & 0x8000) CmdList_SetRenderState(list, fill, previous, 1);
}

enum : uint32_t {
    // Also serves as a tag: Mesh_Draw recognises a legacy table by this entry size.
    LEGACY_MATERIAL_BYTES = sizeof(LEGACY_MATERIAL),
    LEGACY_DISABLED = 0x1,
    LEGACY_CHAIN_LIMIT = 64,  // a chain that runs on (a loop in damaged data) is cut here
    FILL_WIREFRAME = 2,
    FILL_SOLID = 3,
};

struct LEGACY_RUN {
    SKELETON* skeleton;
    uint32_t first, count;
    bool wireframe;
    int64_t drawTicks;  // of the last draws, for the subset-draw stage of the "Model" row
};

// Sets wireframe but does not put it back; Mesh_DrawLegacyRuns does that once after all runs.
// drawTicks reports the time spent here, so that the caller can keep it apart from the material's
// own cost.
void LegacyRun_Draw(COMMAND_LIST* list, void* user)
{
    LEGACY_RUN* r = static_cast<LEGACY_RUN*>(user);
    int64_t start = Time_ReadTicks();
    if (r->wireframe) CmdList_SetRenderState(list, static_cast<uint32_t>(RenderState_FromDevice(8)), FILL_WIREFRAME, 1);
    for (uint32_t k = 0; k < r->count; ++k) CmdList_Draw(list, &r->skeleton->subsets[r->first + k].draw);
    r->drawTicks = Time_ReadTicks() - start;
}

// Each run of subsets with one legacy material: every material of its chain that is not
// disabled becomes a built-in primitive material (skinned for a mesh of two bones or more), is
// applied, and the run is drawn after it on the default list; the draws keep the mesh's own
// geometry. Wireframe is set for the draws and put back once at the end.
void Mesh_DrawLegacyRuns(SKELETON* s, FRAME_SLOT* slot, LEGACY_MATERIAL* table, uint32_t mode)
{
    // A mesh of one bone passes 0 and gets an unskinned material; from two bones on the count
    // itself is passed.
    const int32_t skinned = s->boneCount >= 2 ? static_cast<int32_t>(s->boneCount) : 0;
    LEGACY_RUN run{s, 0, 0, (mode & SKELETON_WIREFRAME) != 0, 0};
    for (uint32_t i = 0; i < s->subsetCount;) {
        // Only neighbours are joined, which keeps the drawing order: materials 0, 0, 1, 0 make
        // three runs, and material 0 is applied twice.
        uint32_t j = i + 1;
        while (j < s->subsetCount && s->subsets[j].material == s->subsets[i].material) ++j;
        run.first = i;
        run.count = j - i;
        uint32_t chained = 0;
        // Disabled materials count toward the limit too, because the counter moves with every link
        // followed.
        for (LEGACY_MATERIAL* l = &table[s->subsets[i].material]; l != nullptr && chained < LEGACY_CHAIN_LIMIT;
             l = l->next, ++chained) {
            if (l->flags & LEGACY_DISABLED) continue;
            int64_t start = Time_ReadTicks();
            // Cleared before each material, so one that never calls back does not count the
            // previous one's drawing again.
            run.drawTicks = 0;
            Prim_ApplyMaterial(Prim_GetLegacyMaterial(l, skinned), slot, &LegacyRun_Draw, &run);
            // The draw happens inside the apply call, so its time is taken out: 50 ticks in all
            // with 30 spent drawing leave 20 for the material.
            g_mesh.timers.materialApply += Time_ReadTicks() - start - run.drawTicks;
            g_mesh.timers.subsets += run.drawTicks;
        }
        i = j;
    }
    if (run.wireframe)
        CmdList_SetRenderState(slot->defaultList, static_cast<uint32_t>(RenderState_FromDevice(8)), FILL_SOLID, 1);
}

// The lines of normals, tangents and binormals are placed by the palette's first entry turned
// back into a row-vector matrix (its fourth column made (0, 0, 0, 1)): bind-pose positions land
// where the first bone's skinning puts them. A two-row palette holds no such matrix. Requests that
// cannot be served are cleared in the mesh's flags.
void Mesh_DrawVectors(SKELETON* s, const MATRIX_FORMAT* palette, uint32_t debug)
{
    if (!(debug & (SKELETON_DRAW_NORMALS | SKELETON_DRAW_TANGENTS))) return;
    int32_t normals = 0, tangents = 0, binormals = 0;
    // Needs at least one entry, counted from bit 18 up, and matrix entries, not the two-row kind.
    if (palette != nullptr && (palette->flags >> 18) != 0 && !(palette->flags & 0x200)) {
        const float* e = palette->data;
        alignas(16) MATRIX4 placed{};
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 3; ++r) placed.m[c][r] = e[4 * r + c];
        placed.m[3][3] = 1.0f;
        // Starts as served. A kind that was not requested is passed as null and keeps its 1, so
        // the tests at the end leave its flag alone.
        normals = tangents = binormals = 1;
        MeshOverlay_DrawVectors(s, &placed, (debug & SKELETON_DRAW_NORMALS) ? &normals : nullptr,
                                (debug & SKELETON_DRAW_TANGENTS) ? &tangents : nullptr,
                                (debug & SKELETON_DRAW_TANGENTS) ? &binormals : nullptr);
    }
    if (!normals) s->flags &= ~SKELETON_DRAW_NORMALS;
    // One flag covers tangents and binormals, so it stays as long as either of them could be
    // drawn.
    if (!tangents && !binormals) s->flags &= ~SKELETON_DRAW_TANGENTS;
}

void Mesh_Draw(SKELETON* s, const MATRIX_FORMAT* palette, uint8_t* materials, uint32_t materialBytes,
               const float* weights, uint32_t mode)
{
    int64_t start = Time_ReadTicks();
    FRAME_SLOT* slot = Mesh_GetDrawContext();
    // Leaves before anything is touched: no frame tag is written and no time is added.
    if (slot == nullptr || slot->defaultList == nullptr || s->groupCount == 0) return;
    // Skeleton_WaitIdle relies on this tag to know which frame may still read the mesh's streams.
    s->frameTag = slot->frame;
    // Groups take turns by frame number: with two groups frame 7 uses group 1 and frame 8 group 0.
    // Morphing this frame's group thus leaves alone the vertices the previous frame drew.
    STREAM_GROUP* group = &s->groups[static_cast<uint32_t>(slot->frame) % s->groupCount];
    if (weights != nullptr && s->morphTargetCount != 0) {
        int64_t m = Time_ReadTicks();
        Skeleton_ApplyMorphWeights(s, weights, group);
        g_mesh.timers.morph += Time_ReadTicks() - m;
    }
    // Debug drawing can be asked for by the call or by the mesh's own flags. Bits 8 to 15 carry
    // these requests, and the mask drops the rest.
    uint32_t debug = (mode | s->flags) & 0xFF00;
    if (materials != nullptr) Mesh_DrawVectors(s, palette, debug);
    if (materials != nullptr && (debug & SKELETON_DRAW_SHARING) &&
        !MeshOverlay_DrawSharing(s, palette, materialBytes == 40 ? reinterpret_cast<MATERIAL*>(materials) : nullptr,
                                 materialBytes == 40 ? nullptr : materials))
        s->flags &= ~SKELETON_DRAW_SHARING;
    // Binds declaration, streams, indices and palette for the draws that follow; a mesh without
    // indices passes null. The binding is taken off again at the end, so later draws do not pick
    // up this mesh's geometry.
    DrawContext_SetVertexSource(slot, &s->declaration, &group->set, s->indices.count ? &s->indices : nullptr,
                                palette);
    RUN_DRAW run{s, slot->defaultList, 0, 0, debug};
    if (materials != nullptr && materialBytes == LEGACY_MATERIAL_BYTES) {
        Mesh_DrawLegacyRuns(s, slot, reinterpret_cast<LEGACY_MATERIAL*>(materials), debug);
    } else if (materials == nullptr || materialBytes != 40 || g_mesh.hooks.apply == nullptr) {
        // Without a usable material table or an apply hook the whole mesh is one run, drawn with
        // whatever state the list already has.
        run.count = s->subsetCount;
        Run_Draw(nullptr, &run);
    } else {
        for (uint32_t i = 0; i < s->subsetCount;) {
            uint32_t j = i + 1;
            while (j < s->subsetCount && s->subsets[j].material == s->subsets[i].material) ++j;
            run.first = i;
            run.count = j - i;
            int64_t a = Time_ReadTicks();
            // The subset's material number indexes the table by entry size: material 3 of a
            // 40-byte table starts at byte 120.
            g_mesh.hooks.apply(materials + s->subsets[i].material * materialBytes, Run_Draw, &run);
            g_mesh.timers.materialApply += Time_ReadTicks() - a;
            i = j;
        }
    }
    DrawContext_SetVertexSource(slot, nullptr, nullptr, nullptr, nullptr);
    g_mesh.timers.total += Time_ReadTicks() - start;
}

}  // namespace

void Skeleton_DrawWithMaterials(SKELETON* s, const MATRIX_FORMAT* palette, void* materials, const float* weights,
                                uint32_t mode)
{
    Mesh_Draw(s, palette, static_cast<uint8_t*>(materials), 40, weights, mode);
}

void Skeleton_DrawWithLegacyMaterials(SKELETON* s, const MATRIX_FORMAT* palette, void* legacy, const float* weights,
                                      uint32_t mode)
{
    // Legacy draws work with matrix entries. The palette passed in has been built already, so this
    // doesn't change it: a caller that builds its own clears the flag beforehand, as
    // SceneNode_DrawMeshLegacy does.
    s->flags &= ~SKELETON_TWO_ROW_PALETTE;
    Mesh_Draw(s, palette, static_cast<uint8_t*>(legacy), LEGACY_MATERIAL_BYTES, weights, mode);
}

// Draws a single subset with one material, not a table. It applies no morph weights and no debug
// modes, so the group's vertices are used as they stand.
void Skeleton_DrawSubset(SKELETON* s, const MATRIX_FORMAT* palette, MATERIAL* material, uint32_t subset)
{
    FRAME_SLOT* slot = Mesh_GetDrawContext();
    if (slot == nullptr || slot->defaultList == nullptr || s->groupCount == 0 || subset >= s->subsetCount) return;
    s->frameTag = slot->frame;
    STREAM_GROUP* group = &s->groups[static_cast<uint32_t>(slot->frame) % s->groupCount];
    DrawContext_SetVertexSource(slot, &s->declaration, &group->set, s->indices.count ? &s->indices : nullptr,
                                palette);
    RUN_DRAW run{s, slot->defaultList, subset, 1, 0};
    if (material == nullptr || g_mesh.hooks.apply == nullptr) {
        Run_Draw(nullptr, &run);
    } else {
        g_mesh.hooks.apply(material, Run_Draw, &run);
    }
    DrawContext_SetVertexSource(slot, nullptr, nullptr, nullptr, nullptr);
}

namespace {

// One batch of placed parts for the callback. It points into the caller's arrays and stack, so it
// is valid for the length of the apply call.
struct PLACED_RUN {
    SKELETON* skeleton;
    FRAME_SLOT* slot;
    COMMAND_LIST* list;
    STREAM_GROUP* group;
    const SKELETON_PLACED_PART* parts;
    MATRIX_FORMAT* const* palettes;  // null: one shared palette, each part moving its first matrix
    const float* firsts;             // the shared palette's first matrix for each part
    uint32_t count;
};

void PlacedRun_Draw(COMMAND_LIST* list, void* user)
{
    const PLACED_RUN* r = static_cast<const PLACED_RUN*>(user);
    if (list == nullptr) list = r->list;
    SKELETON* s = r->skeleton;
    if (r->palettes == nullptr) {
        for (uint32_t i = 0; i < r->count; ++i) {
            // Bound before the matrix goes in: binding the palette uploads it whole.
            if (list->needsSync) CmdList_Sync(list, 1);
            CmdList_SetFirstMatrix(list, r->firsts + 12 * i, 1);  // they live with the palette
            CmdList_Draw(list, &s->subsets[r->parts[i].subset].draw);
        }
        return;
    }
    for (uint32_t i = 0; i < r->count; ++i) {
        // A null palette means a subset out of range or no room left in the list; that part is
        // dropped and the others still draw.
        if (r->palettes[i] == nullptr) continue;
        DrawContext_SetVertexSource(r->slot, &s->declaration, &r->group->set, s->indices.count ? &s->indices : nullptr,
                                    r->palettes[i]);
        CmdList_Draw(list, &s->subsets[r->parts[i].subset].draw);
    }
}

// A mesh of one bone, uploaded whole with its palette, draws every part through one palette whose
// first matrix each part replaces; anything else (blends, remapped bones, dual quaternions) needs
// a palette of its own per part.
bool PlacedRun_SharesPalette(const SKELETON* s, const SKELETON_PLACED_PART* parts, uint32_t count)
{
    if (s->boneCount != 1 || s->blendCount != 0 || s->extraCount != 0 || (s->flags & SKELETON_TWO_ROW_PALETTE)) {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        // The range check matters beyond sharing: on the shared path PlacedRun_Draw indexes the
        // subsets without testing them again.
        if (parts[i].subset >= s->subsetCount || s->subsets[parts[i].subset].draw.boneRemap != nullptr) return false;
    }
    return true;
}

// Parts merged into one draw: their vertices placed on the recording thread as the skinning
// would place them, drawn through one palette of the identity, so the device sees the same
// positions (a weight of exactly 1 and rows of 1 and 0 change no bit) in one draw.
struct MERGED_RUN {
    // Points into the vertex array that Skeleton_DrawMerged keeps, whose contents last until the
    // next merged draw on the same thread.
    COMMAND_LIST* list;
    const uint8_t* vertices;
    uint32_t vertexCount, stride;
};

void MergedRun_Draw(COMMAND_LIST* list, void* user)
{
    const MERGED_RUN* r = static_cast<const MERGED_RUN*>(user);
    if (list == nullptr) list = r->list;
    CmdList_DrawPrimitives(list, PRIM_TRIANGLE_LIST, r->vertexCount, r->vertices, r->stride, 0);
}

struct MERGE_LAYOUT {
    const uint8_t* data;  // the stream's vertices
    uint32_t vertexCount, stride, position, weight, bone;
};

// Whether the mesh's parts can be merged: one plain bone, one stream held in memory with float
// positions, a float weight and byte bone indices, 16-bit indexed triangle lists, no morphs.
bool Merge_Layout(const SKELETON* s, const STREAM_GROUP* group, MERGE_LAYOUT* out)
{
    if (s->boneCount != 1 || s->blendCount != 0 || s->extraCount != 0 || (s->flags & SKELETON_TWO_ROW_PALETTE) ||
        s->morphTargetCount != 0 || s->indices.data == nullptr || ((s->indices.flags >> 16) & 0x3F) != 16 ||
        (group->set.countWord & 0xFFFF) != 1 || group->set.streams == nullptr) {
        return false;
    }
    const STREAM& stream = group->set.streams[0];
    // Data with a stepping word is expanded on upload, so the vertices in memory are not those the
    // device would draw. Empty and very wide vertices are refused as well.
    if (stream.data == nullptr || stream.stride == 0 || stream.stride > 256 || (stream.instanceStep >> 30) != 0) {
        return false;
    }
    constexpr NAME_HASH kWeight = Hash_NarrowConst("BLENDWEIGHT"), kBone = Hash_NarrowConst("BLENDINDICES");
    bool position = false, weight = false, bone = false;
    for (uint32_t i = 0; i < s->declaration.count; ++i) {
        const VERTEX_ELEMENT& e = s->declaration.elements[i];
        if (Element_Stream(&e) != 0 || Element_UsageIndex(&e) != 0) continue;
        const uint32_t at = Element_Offset(&e), type = Element_Type(&e);
        // An element counts when it has the exact type expected and ends inside the stride: a
        // position at offset 20 of a 32-byte vertex fits, as 20 + 12 = 32. Merge_Parts can then
        // copy it without further checks.
        if (e.usageHash == USAGE_POSITION && type == VERTEX_FLOAT3 && at + 12 <= stream.stride) {
            out->position = at;
            position = true;
        } else if (e.usageHash == kWeight && type == VERTEX_FLOAT1 && at + 4 <= stream.stride) {
            out->weight = at;
            weight = true;
        } else if (e.usageHash == kBone && type == VERTEX_UBYTE4 && at + 4 <= stream.stride) {
            out->bone = at;
            bone = true;
        }
    }
    out->data = static_cast<const uint8_t*>(stream.data);
    // The division drops an incomplete vertex at the end, so range checks against this count stay
    // inside the data.
    out->vertexCount = stream.byteSize / stream.stride;
    out->stride = stream.stride;
    return position && weight && bone;
}

// The skinned shader's dot product of a palette row with (x, y, z, 1), in its order.
float Merge_Row(const float* row, float x, float y, float z)
{
    return row[0] * x + row[1] * y + row[2] * z + row[3] * 1.0f;
}

// The parts' triangles as a list of their own vertices, each placed by its part's palette entry;
// false when a part is not a plain triangle list of weight-1 vertices on bone 0 inside the stream
// (the parts are then drawn one by one).
bool Merge_Parts(const SKELETON* s, const MERGE_LAYOUT& m, const SKELETON_PLACED_PART* parts, uint32_t count,
                 std::vector<uint8_t>* placed, std::vector<uint8_t>* vertices)
{
    const uint16_t* source = static_cast<const uint16_t*>(s->indices.data);
    for (uint32_t p = 0; p < count; ++p) {
        if (parts[p].subset >= s->subsetCount) continue;  // draws nothing, as drawn alone
        const DRAW_RECORD& d = s->subsets[parts[p].subset].draw;
        // Worked out in 64 bits so that a negative base or a large sum shows as out of range
        // instead of wrapping. A base of 100 and a lowest index of 4 start at vertex 104.
        const int64_t first = static_cast<int64_t>(d.baseVertexIndex) + d.minIndex;
        if (d.type != PRIM_TRIANGLE_LIST || d.boneRemap != nullptr || first < 0 ||
            static_cast<uint64_t>(first) + d.vertexCount > m.vertexCount ||
            d.startIndex + 3ull * d.primitiveCount > s->indices.count) {
            return false;
        }
        float e[12];
        // Fills exactly these 12 floats, because Merge_Layout has already refused meshes with more
        // than one bone or with blends.
        Skin_WriteEntries(s, &parts[p].world, e);
        placed->resize(static_cast<size_t>(d.vertexCount) * m.stride);
        std::memcpy(placed->data(), m.data + static_cast<size_t>(first) * m.stride, placed->size());
        for (uint32_t v = 0; v < d.vertexCount; ++v) {
            uint8_t* vertex = placed->data() + static_cast<size_t>(v) * m.stride;
            float pos[3], weight;
            // Copied through memcpy because an offset inside a packed vertex need not suit a
            // float's alignment.
            std::memcpy(pos, vertex + m.position, 12);
            std::memcpy(&weight, vertex + m.weight, 4);
            // Leaves with the output partly filled; the caller discards it and clears the array
            // before its next use.
            if (weight != 1.0f || vertex[m.bone] != 0) return false;
            // The skinned shader adds the weighted row to 0: 0 + 1 x d is d.
            const float at[3] = {Merge_Row(e, pos[0], pos[1], pos[2]), Merge_Row(e + 4, pos[0], pos[1], pos[2]),
                                 Merge_Row(e + 8, pos[0], pos[1], pos[2])};
            std::memcpy(vertex + m.position, at, 12);
        }
        // Corners are written out one by one, so a vertex used by several triangles is repeated.
        // `placed` starts at minIndex: with a lowest index of 4, index 6 is placed vertex 2.
        for (uint32_t i = 0; i < 3 * d.primitiveCount; ++i) {
            const uint32_t index = source[d.startIndex + i];
            if (index < d.minIndex || index >= d.minIndex + d.vertexCount) return false;
            const uint8_t* vertex = placed->data() + static_cast<size_t>(index - d.minIndex) * m.stride;
            vertices->insert(vertices->end(), vertex, vertex + m.stride);
        }
    }
    return true;
}

bool g_mergePlacedParts = true;

// The parts drawn merged, or false when they cannot be (they are then drawn one by one).
bool Skeleton_DrawMerged(SKELETON* s, MATERIAL* material, const SKELETON_PLACED_PART* parts, uint32_t count,
                         FRAME_SLOT* slot, STREAM_GROUP* group)
{
    MERGE_LAYOUT m{};
    if (!g_mergePlacedParts || !Merge_Layout(s, group, &m)) return false;
    // Kept between calls to reuse their memory, and one pair per thread, so threads recording at
    // the same time do not share them.
    static thread_local std::vector<uint8_t> placed, vertices;
    vertices.clear();
    if (!Merge_Parts(s, m, parts, count, &placed, &vertices)) return false;
    // True means "dealt with": each part named a subset the mesh does not have, so drawing them
    // one by one would add nothing either.
    if (vertices.empty()) return true;
    MATRIX_FORMAT* palette = Palette_Write(s, &parts[0].world, slot);
    if (palette == nullptr) return true;  // no room in the list: nothing drawn, as part by part
    static const float kIdentityRows[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    // Palette_Write supplies the header and the space; its single entry is then replaced by the
    // identity, because the vertices already carry their placement.
    std::memcpy(const_cast<float*>(palette->data), kIdentityRows, sizeof(kIdentityRows));
    // No streams and no indices are bound, since the vertices come from memory through
    // CmdList_DrawPrimitives. The caller unbinds after a true result.
    DrawContext_SetVertexSource(slot, &s->declaration, nullptr, nullptr, palette);
    MERGED_RUN run{slot->defaultList, vertices.data(), static_cast<uint32_t>(vertices.size() / m.stride), m.stride};
    if (material == nullptr || g_mesh.hooks.apply == nullptr) {
        MergedRun_Draw(nullptr, &run);
    } else {
        g_mesh.hooks.apply(material, MergedRun_Draw, &run);
    }
    return true;
}

}  // namespace

// Tells whether the subset's first texture coordinates stay within 0 to 1. When there is nothing
// to check, such as no data, no matching element or an unknown subset, the answer is 1; a vertex
// range outside the stream gives 0.
int32_t Skeleton_SubsetTexcoordsInside(const SKELETON* s, uint32_t subset)
{
    if (subset >= s->subsetCount || s->groups == nullptr || s->groupCount == 0) return 1;
    const STREAM_GROUP& group = s->groups[0];
    if ((group.set.countWord & 0xFFFF) == 0 || group.set.streams == nullptr) return 1;
    const STREAM& stream = group.set.streams[0];
    if (stream.data == nullptr || stream.stride == 0) return 1;
    uint32_t at = 0;
    bool found = false;
    for (uint32_t i = 0; i < s->declaration.count && !found; ++i) {
        const VERTEX_ELEMENT& e = s->declaration.elements[i];
        if (e.usageHash == USAGE_TEXCOORD && Element_Stream(&e) == 0 && Element_UsageIndex(&e) == 0 &&
            Element_Type(&e) == VERTEX_FLOAT2 && Element_Offset(&e) + 8 <= stream.stride) {
            at = Element_Offset(&e);
            found = true;
        }
    }
    if (!found) return 1;
    const DRAW_RECORD& d = s->subsets[subset].draw;
    const int64_t first = static_cast<int64_t>(d.baseVertexIndex) + d.minIndex;
    const uint64_t count = stream.byteSize / stream.stride;
    if (first < 0 || static_cast<uint64_t>(first) + d.vertexCount > count) return 0;
    // A texel's width of slack: the writer's coordinates are exact quotients of the page's size.
    constexpr float kLow = -1.0f / 4096.0f, kHigh = 1.0f + 1.0f / 4096.0f;
    const uint8_t* vertex = static_cast<const uint8_t*>(stream.data) + static_cast<size_t>(first) * stream.stride + at;
    for (uint32_t v = 0; v < d.vertexCount; ++v, vertex += stream.stride) {
        float uv[2];
        std::memcpy(uv, vertex, 8);
        // Written as a negated "inside" test so that a NaN, for which every comparison is false,
        // counts as outside.
        if (!(uv[0] >= kLow && uv[0] <= kHigh && uv[1] >= kLow && uv[1] <= kHigh)) return 0;
    }
    return 1;
}

void Skeleton_SetPlacedPartsMerged(int32_t merged)
{
    g_mergePlacedParts = merged != 0;
}

// Draws subsets of one mesh at different places with one material, in the cheapest way that fits:
// all merged into one draw, else batches sharing one palette, else a palette per part. An empty
// call returns early, which matters because the merged way reads parts[0].
void Skeleton_DrawPlacedParts(SKELETON* s, MATERIAL* material, const SKELETON_PLACED_PART* parts, uint32_t count)
{
    FRAME_SLOT* slot = Mesh_GetDrawContext();
    if (slot == nullptr || slot->defaultList == nullptr || s->groupCount == 0 || count == 0) return;
    const int64_t start = Time_ReadTicks();
    s->frameTag = slot->frame;
    STREAM_GROUP* group = &s->groups[static_cast<uint32_t>(slot->frame) % s->groupCount];
    if (Skeleton_DrawMerged(s, material, parts, count, slot, group)) {
        DrawContext_SetVertexSource(slot, nullptr, nullptr, nullptr, nullptr);
        const int64_t spent = Time_ReadTicks() - start;
        g_mesh.timers.palette += spent;
        g_mesh.timers.total += spent;
        return;
    }
    MATRIX_FORMAT* palettes[SKELETON_PLACED_RUN];
    // The batch size bounds the palette array on the stack. Each batch applies the material once;
    // with a batch size of R, 2R + 3 parts go in three batches of R, R and 3.
    for (uint32_t from = 0; from < count; from += SKELETON_PLACED_RUN) {
        const uint32_t n = count - from < SKELETON_PLACED_RUN ? count - from : SKELETON_PLACED_RUN;
        float* firsts = nullptr;
        // Asks for 48 extra bytes per part after the palette's entries, room for one 12-float
        // matrix each. When that much space isn't there, the batch falls back to palettes of its
        // own per part.
        MATRIX_FORMAT* shared = PlacedRun_SharesPalette(s, parts + from, n)
                                    ? Palette_Write(s, &parts[from].world, slot, 48 * n, &firsts)
                                    : nullptr;
        PLACED_RUN run{s, slot, slot->defaultList, group, parts + from, palettes, firsts, n};
        if (shared != nullptr) {
            run.palettes = nullptr;
            // Each call writes a single entry, as PlacedRun_SharesPalette accepts one bone and no
            // blends. The matrices sit in list memory, so they stay readable after this function
            // returns.
            for (uint32_t i = 0; i < n; ++i) Skin_WriteEntries(s, &parts[from + i].world, firsts + 12 * i);
            DrawContext_SetVertexSource(slot, &s->declaration, &group->set, s->indices.count ? &s->indices : nullptr,
                                        shared);
        } else {
            for (uint32_t i = 0; i < n; ++i) {
                const SKELETON_PLACED_PART& p = parts[from + i];
                palettes[i] = p.subset < s->subsetCount ? Palette_Write(s, &p.world, slot) : nullptr;
            }
        }
        if (material == nullptr || g_mesh.hooks.apply == nullptr) {
            PlacedRun_Draw(nullptr, &run);
        } else {
            g_mesh.hooks.apply(material, PlacedRun_Draw, &run);
        }
    }
    DrawContext_SetVertexSource(slot, nullptr, nullptr, nullptr, nullptr);
    const int64_t spent = Time_ReadTicks() - start;
    // The draws are included in the palette stage here, as this path does not time them apart.
    g_mesh.timers.palette += spent;
    g_mesh.timers.total += spent;
}

namespace {

struct RUN_RECORDING {
    MESH_RUN run;
    MESH_RUN_RECORDER record;
    COMMAND_LIST* list;
};

void Run_Record(COMMAND_LIST* list, void* user)
{
    RUN_RECORDING* r = static_cast<RUN_RECORDING*>(user);
    if (list == nullptr) list = r->list;
    // Brings the bound geometry, palette and material state into the list first, so the recorder
    // can add its own commands directly after it.
    CmdList_Sync(list, 1);
    r->record(list, &r->run);
}

}  // namespace

// Like a material draw, but a caller's function records each run. Bit i of the mask selects subset
// i, and unselected subsets split runs: with one material throughout, mask 0b1011 gives runs 0 to
// 1 and 3.
void Skeleton_RecordRuns(SKELETON* s, const MATRIX_FORMAT* palette, void* materials, uint32_t mask,
                         MESH_RUN_RECORDER record, void* user)
{
    FRAME_SLOT* slot = Mesh_GetDrawContext();
    if (slot == nullptr || slot->defaultList == nullptr || s->groupCount == 0 || record == nullptr) return;
    s->frameTag = slot->frame;
    STREAM_GROUP* group = &s->groups[static_cast<uint32_t>(slot->frame) % s->groupCount];
    DrawContext_SetVertexSource(slot, &s->declaration, &group->set, s->indices.count ? &s->indices : nullptr,
                                palette);
    uint8_t* table = static_cast<uint8_t*>(materials);
    // The mask has 32 bits, so subsets from 32 on are not recorded; the limit also keeps the shift
    // below 32, past which it would be undefined.
    const uint32_t parts = s->subsetCount < 32 ? s->subsetCount : 32;
    RUN_RECORDING r{{s, 0, 0, user}, record, slot->defaultList};
    for (uint32_t i = 0; i < parts;) {
        if (!(mask & (1u << i))) {
            ++i;
            continue;
        }
        uint32_t j = i + 1;
        while (j < parts && (mask & (1u << j)) && s->subsets[j].material == s->subsets[i].material) ++j;
        r.run.first = i;
        r.run.count = j - i;
        if (table == nullptr || g_mesh.hooks.apply == nullptr)
            Run_Record(nullptr, &r);
        else
            g_mesh.hooks.apply(table + s->subsets[i].material * 40u, Run_Record, &r);
        i = j;
    }
    DrawContext_SetVertexSource(slot, nullptr, nullptr, nullptr, nullptr);
}

// Takes the bones' world matrices, builds the palette for this frame and draws with it. With no
// room for the palette the mesh is left out for this frame.
void SceneNode_DrawMesh(SKELETON* s, const MATRIX4* world, void* materials, const float* weights, uint32_t mode)
{
    MATRIX_FORMAT* palette = Skin_BuildPalette(s, world, Mesh_GetDrawContext());
    if (palette == nullptr) return;
    Skeleton_DrawWithMaterials(s, palette, materials, weights, mode);
}

void SceneNode_DrawMeshLegacy(SKELETON* s, const MATRIX4* world, void* legacy, const float* weights, uint32_t mode)
{
    // Cleared before the palette is built, because Skin_WriteEntries picks the entry kind from
    // this flag.
    s->flags &= ~SKELETON_TWO_ROW_PALETTE;
    MATRIX_FORMAT* palette = Skin_BuildPalette(s, world, Mesh_GetDrawContext());
    if (palette == nullptr) return;
    Skeleton_DrawWithLegacyMaterials(s, palette, legacy, weights, mode);
}

// Binds the mesh and leaves it bound, for callers that record draws of their own; unbinding is up
// to them.
void Mesh_BindPalette(SKELETON* s, const MATRIX_FORMAT* palette)
{
    FRAME_SLOT* slot = Mesh_GetDrawContext();
    if (slot == nullptr || s->groupCount == 0 || s->groups == nullptr) return;
    // Read before the tag is overwritten: the group chosen is the one of the mesh's last recorded
    // draw, so its vertices carry the morph weights applied then. The new tag makes
    // Skeleton_WaitIdle cover this use as well.
    const uint32_t previous = static_cast<uint32_t>(s->frameTag);
    s->frameTag = slot->frame;
    STREAM_GROUP* group = &s->groups[previous % s->groupCount];
    DrawContext_SetVertexSource(slot, &s->declaration, &group->set, s->indices.count ? &s->indices : nullptr,
                                palette);
}

void CommandLists_ClearTransform()
{
    FRAME_SLOT* slot = Mesh_GetDrawContext();
    if (slot == nullptr) return;
    slot->currentFormat = nullptr;
    // The three go together, as a change of matrix block clears the other two.
    for (COMMAND_LIST* list = slot->firstList; list; list = list->next) {
        list->format = nullptr;
        list->firstMatrix = nullptr;
        list->boneRemap = nullptr;
        // Makes the next draw on the list send its state again, now without the old transform.
        list->needsSync = 1;
    }
}

// ---- Binding ----

void Skeleton_Bind(SKELETON* s, uint8_t* data)
{
    // Turns the stored references of a loaded mesh into pointers. An array has to be resolved
    // before the loop that resolves the references inside its elements; Skeleton_Unbind goes
    // through the same fields the other way round.
    Ref_Resolve(s->name);
    // A stored hash is kept; one is worked out from the name when it is zero, so that lookups by
    // hash find the mesh.
    if (s->nameHash == 0 && s->name != nullptr) s->nameHash = Hash_Wide(s->name);
    Ref_Resolve(s->bones);
    for (uint32_t i = 0; i < s->boneCount; ++i) {
        Ref_Resolve(s->bones[i].name);
        if (s->bones[i].nameHash == 0 && s->bones[i].name != nullptr) s->bones[i].nameHash = Hash_Wide(s->bones[i].name);
    }
    Ref_Resolve(s->blends);
    for (uint32_t i = 0; i < s->blendCount; ++i) Ref_Resolve(s->blends[i].pairs);
    Ref_Resolve(s->morphTargets);
    for (uint32_t i = 0; i < s->morphTargetCount; ++i) {
        Ref_Resolve(s->morphTargets[i].name);
        Ref_Resolve(s->morphTargets[i].runs);
    }
    Ref_Resolve(s->extra);
    Ref_Resolve(s->subsets);
    for (uint32_t i = 0; i < s->subsetCount; ++i) {
        MESH_SUBSET* sub = &s->subsets[i];
        Ref_Resolve(sub->draw.boneRemap);
        // Data in the earlier layout has its material number in olderMaterial. It is moved once
        // and the old field cleared, so binding the same data again changes nothing.
        if (s->materialIndexMoved == 0 && sub->olderMaterial != 0 && sub->material == 0) {
            sub->material = sub->olderMaterial;
            sub->olderMaterial = 0;
        }
    }
    Ref_Resolve(s->groups);
    for (uint32_t g = 0; g < s->groupCount; ++g) {
        STREAM_GROUP* group = &s->groups[g];
        Ref_Resolve(group->weights);
        Ref_Resolve(group->set.streams);
        for (uint32_t k = 0; k < (group->set.countWord & 0xFFFF); ++k) {
            STREAM* st = &group->set.streams[k];
            // Saved before the field becomes a pointer, because Skeleton_Unbind writes this word
            // back. With STREAM_DATA_IN_MODEL it is a byte offset from `data`, otherwise an
            // ordinary reference.
            st->rest[0] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(st->data));  // the stored word
            if (st->flags & STREAM_DATA_IN_MODEL)
                st->data = data + reinterpret_cast<uintptr_t>(st->data);
            else
                Ref_Resolve(st->data);
        }
    }
    Ref_Resolve(s->declaration.elements);
    s->spare6[0] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(s->indices.data));  // the stored word
    if (s->indices.flags & INDEX_DATA_IN_MODEL)
        s->indices.data = data + reinterpret_cast<uintptr_t>(s->indices.data);
    else
        Ref_Resolve(s->indices.data);
    // Morph method by the first element's type (the packed-normal variant adds one).
    s->morphMethod = 0;
    if (s->morphTargetCount != 0 && s->declaration.count != 0) {
        const VERTEX_ELEMENT* e = s->declaration.elements;
        switch (Element_Type(e)) {
            case 2: s->morphMethod = 9; break;
            case 3: s->morphMethod = 11; break;
            case 4: case 5: case 8: s->morphMethod = 1; break;
            case 7: case 10: case 12: s->morphMethod = 5; break;
            case 13: case 14: s->morphMethod = 3; break;
            case 16: s->morphMethod = 7; break;
            default: break;
        }
        // Adds one when the second element is of type 13 or 14 on stream 0 and no third element
        // follows there. A first element of type 2 gives 9, and with such a second element 10.
        if (s->morphMethod != 0 && s->declaration.count >= 2) {
            const VERTEX_ELEMENT* n = &s->declaration.elements[1];
            bool third = s->declaration.count >= 3 && Element_Stream(&s->declaration.elements[2]) == 0;
            if (Element_Stream(n) == 0 && (Element_Type(n) == 13 || Element_Type(n) == 14) && !third)
                s->morphMethod += 1;
        }
    }
    s->frameTag = 0;
    // Later groups' shared streams read group 0's buffer: they follow its layout.
    const DEVICE_OBJECT_PUSHER* pusher = DeviceObject_GetPusher();
    bool buffers = pusher != nullptr && pusher->queueWork != nullptr;
    // Sharing is arranged before the buffers are attached, so a shared stream uses group 0's
    // buffer. Streams that group 0 has no counterpart for are passed over.
    for (uint32_t g = 1; g < s->groupCount && buffers; ++g) {
        STREAM_GROUP* group = &s->groups[g];
        for (uint32_t k = 0; k < (group->set.countWord & 0xFFFF); ++k) {
            STREAM* st = &group->set.streams[k];
            if ((st->flags & 0x2) && k < (s->groups[0].set.countWord & 0xFFFF))
                DeviceObject_ShareStream(&st->slot, st, &s->groups[0].set.streams[k].slot);
        }
    }
    GFX_DEVICE* device = Gfx_GetDevice();
    // Comes before the buffers are attached: VertexBuffer_Create takes its size from the stream,
    // so the layout has to be settled by then.
    if (device->readyCount > 0) Skeleton_AdaptVertexFormat(s, device->pusher.caps.declTypes);
    // Device buffers (once a GPU thread serves device objects): group 0's streams, and the
    // others' own or shared (bit 1) streams.
    for (uint32_t g = 0; g < s->groupCount && buffers; ++g) StreamSet_AttachBuffers(&s->groups[g].set);
    if (s->indices.count != 0 && buffers) IndexRecord_AttachBuffer(&s->indices);
    List_Join(s);
}

// Puts the mesh back into its stored form, so that Skeleton_Bind can run on it again. It waits for
// the last frame that drew the mesh before taking anything apart.
void Skeleton_Unbind(SKELETON* s, uint8_t* data)
{
    (void)data;
    Skeleton_WaitIdle(s);
    List_Leave(s);
    // Needs the declaration and streams as live pointers, so it runs before any reference is
    // restored.
    Skeleton_RestoreVertexFormat(s);
    s->frameTag = 0;
    s->morphMethod = 0;
    s->next = s->previous = nullptr;
    if (s->indices.count != 0) IndexRecord_DetachBuffer(&s->indices);
    std::memset(static_cast<void*>(&s->indices.slot), 0, sizeof s->indices.slot);
    s->indices.data = reinterpret_cast<void*>(static_cast<uintptr_t>(s->spare6[0]));
    s->spare6[0] = 0;
    Ref_Restore(s->declaration.elements);
    s->declaration.object = nullptr;  // the shared layout record its first draw found
    for (uint32_t g = 0; g < s->groupCount; ++g) {
        STREAM_GROUP* group = &s->groups[g];
        // Detached while the slots still name their buffers; the loop below zeroes those slots.
        StreamSet_DetachBuffers(&group->set);
        for (uint32_t k = 0; k < (group->set.countWord & 0xFFFF); ++k) {
            STREAM* st = &group->set.streams[k];
            // A shared stream's flags word changed: its stored bits come back with the word.
            st->flags &= ~uint32_t(STREAM_SHARED);
            std::memset(static_cast<void*>(&st->slot), 0, sizeof st->slot);
            st->data = reinterpret_cast<void*>(static_cast<uintptr_t>(st->rest[0]));
            st->rest[0] = 0;
        }
        // References inside an array are restored before the array's own, since afterwards the
        // array can no longer be reached through the pointer. The same order holds for the groups,
        // subsets, targets, blends and bones below.
        Ref_Restore(group->set.streams);
        Ref_Restore(group->weights);
    }
    Ref_Restore(s->groups);
    for (uint32_t i = 0; i < s->subsetCount; ++i) Ref_Restore(s->subsets[i].draw.boneRemap);
    Ref_Restore(s->subsets);
    Ref_Restore(s->extra);
    for (uint32_t i = 0; i < s->morphTargetCount; ++i) {
        Ref_Restore(s->morphTargets[i].name);
        Ref_Restore(s->morphTargets[i].runs);
    }
    Ref_Restore(s->morphTargets);
    for (uint32_t i = 0; i < s->blendCount; ++i) Ref_Restore(s->blends[i].pairs);
    Ref_Restore(s->blends);
    for (uint32_t i = 0; i < s->boneCount; ++i) Ref_Restore(s->bones[i].name);
    Ref_Restore(s->bones);
    Ref_Restore(s->name);
}

// ---- Copies ----

namespace {

// One walk serves the size and the copy: with base null only the offsets are counted.
struct CLONE_LAYOUT {
    uint8_t* base = nullptr;
    uint32_t size = 0;
    // Hands out the next aligned piece; `align` must be a power of two. At size 20 with an
    // alignment of 16 the piece starts at 32. Offsets are aligned, not addresses, so the caller's
    // memory itself has to be aligned to 16.
    uint8_t* Take(uint32_t bytes, uint32_t align)
    {
        size = (size + align - 1) & ~(align - 1);
        uint8_t* p = base ? base + size : nullptr;
        size += bytes;
        return p;
    }
};

uint32_t Stream_Count(const STREAM_GROUP* g) { return g->set.countWord & 0xFFFF; }

// The same test as in Skeleton_Bind: slots are shared and released only when something serves
// device objects.
bool Clone_Buffers()
{
    const DEVICE_OBJECT_PUSHER* pusher = DeviceObject_GetPusher();
    return pusher != nullptr && pusher->queueWork != nullptr;
}

// Copies the chosen parts, or just measures them when `dst` is null. Each Take must run in both
// passes and in the same order, or the size reported by Skeleton_CloneSize would not match what
// the copy uses. The conditions around them therefore look at the source alone.
void Clone_Parts(const SKELETON* src, SKELETON* dst, uint32_t parts, CLONE_LAYOUT& L)
{
    if ((parts & SKELETON_CLONE_STREAMS) && src->groupCount) {
        STREAM_GROUP* groups = reinterpret_cast<STREAM_GROUP*>(L.Take(src->groupCount * sizeof(STREAM_GROUP), 4));
        if (dst) {
            std::memcpy(groups, src->groups, src->groupCount * sizeof(STREAM_GROUP));
            dst->groups = groups;
        }
        for (uint32_t g = 0; g < src->groupCount; ++g) {
            const STREAM_GROUP* sg = &src->groups[g];
            if (sg->weights && src->morphTargetCount) {
                float* w = reinterpret_cast<float*>(L.Take(src->morphTargetCount * 4, 4));
                if (dst) {
                    std::memcpy(w, sg->weights, src->morphTargetCount * 4);
                    // The block copy above left the source's pointer here; it must be replaced, or
                    // morphing the copy would overwrite the source's weights.
                    groups[g].weights = w;
                }
            }
            uint32_t n = Stream_Count(sg);
            if (n == 0 || sg->set.streams == nullptr) continue;
            STREAM* streams = reinterpret_cast<STREAM*>(L.Take(n * sizeof(STREAM), 8));
            if (dst) {
                std::memcpy(static_cast<void*>(streams), sg->set.streams, n * sizeof(STREAM));
                groups[g].set.streams = streams;
            }
            for (uint32_t k = 0; k < n; ++k) {
                const STREAM* ss = &sg->set.streams[k];
                // Data is copied for streams that hold their own. Shared and empty ones keep the
                // source's pointer, so the source has to outlive the copy.
                bool own = !(ss->flags & 0x2) && ss->data && ss->byteSize;
                uint8_t* data = own ? L.Take(ss->byteSize, 16) : nullptr;
                if (!dst) continue;
                STREAM* ds = &streams[k];
                if (Clone_Buffers()) {
                    // The byte copy duplicated the source's slot, which the copy must not use as
                    // its own. Sharing sets the slot up properly, and Unshare then separates a
                    // stream that gets its own data.
                    DeviceObject_ShareStream(&ds->slot, ds, const_cast<DEVICE_OBJECT_SLOT*>(&ss->slot));
                    if (own) DeviceObject_Unshare(&ds->slot, nullptr);
                } else {
                    std::memset(static_cast<void*>(&ds->slot), 0, sizeof ds->slot);
                }
                // The copy's data never belongs to the heap: its own copy lives in the caller's
                // memory, a shared stream reads the source's.
                ds->flags &= ~uint32_t(STREAM_DATA_COPY);
                if (own) {
                    std::memcpy(data, ss->data, ss->byteSize);
                    ds->data = data;
                    ds->flags &= ~uint32_t(STREAM_SHARED);
                } else {
                    ds->data = ss->data;
                }
                // The saved word belongs to the source's stored form, which the copy never returns
                // to.
                ds->rest[0] = 0;
            }
        }
    }
    if ((parts & SKELETON_CLONE_BONES) && src->boneCount) {
        BONE* bones = reinterpret_cast<BONE*>(L.Take(src->boneCount * sizeof(BONE), 16));
        if (dst) {
            // The copy's bones can be changed on their own, but their name pointers still lead to
            // the source's text.
            std::memcpy(static_cast<void*>(bones), src->bones, src->boneCount * sizeof(BONE));
            dst->bones = bones;
        }
    }
}

}  // namespace

uint32_t Skeleton_CloneSize(const SKELETON* s, uint32_t parts)
{
    CLONE_LAYOUT L;
    Clone_Parts(s, nullptr, parts, L);
    // Rounded up to a multiple of 16, so 100 bytes are reported as 112.
    return (L.size + 15) & ~15u;
}

// Starts from a plain copy of the structure, so each part not chosen for copying still points into
// the source, which must stay bound while the copy lives. `memory` needs at least
// Skeleton_CloneSize bytes for the same parts.
SKELETON* Skeleton_Clone(const SKELETON* source, SKELETON* destination, uint32_t parts, void* memory)
{
    std::memcpy(static_cast<void*>(destination), source, sizeof(SKELETON));
    destination->flags |= SKELETON_COPY;
    destination->frameTag = 0;
    // The links copied over are the source's; they are cleared before the copy joins the list with
    // its own.
    destination->next = destination->previous = nullptr;
    destination->spare0[0] = parts;  // what the copy owns, for its release
    // The index data is only read: the copy draws from the source's buffer.
    if (Clone_Buffers() && source->indices.count != 0) {
        DeviceObject_ShareIndexRecord(&destination->indices.slot, &destination->indices,
                                      const_cast<DEVICE_OBJECT_SLOT*>(&source->indices.slot));
        destination->indices.data = source->indices.data;
    } else {
        std::memset(static_cast<void*>(&destination->indices.slot), 0, sizeof destination->indices.slot);
        // Without device buffers the index pointer is still the source's, so the flag that marks
        // owned data is taken off the copy.
        destination->indices.flags &= ~uint32_t(INDEX_DATA_COPY);
    }
    CLONE_LAYOUT L;
    L.base = static_cast<uint8_t*>(memory);
    Clone_Parts(source, destination, parts, L);
    List_Join(destination);
    return destination;
}

// Ends a copy's use of the device and the list. The structure and the memory given to
// Skeleton_Clone stay with the caller, and a mesh that is not a copy is left alone.
void Skeleton_ReleaseClone(SKELETON* s)
{
    if (!(s->flags & SKELETON_COPY)) return;
    Skeleton_WaitIdle(s);
    List_Leave(s);
    if (Clone_Buffers()) {
        if (s->indices.count != 0) DeviceObject_Release(&s->indices.slot);
        // Stream slots are released when the copy was made with its own streams. Otherwise
        // s->groups still points at the source's groups, and releasing those slots would take the
        // buffers from the source.
        for (uint32_t g = 0; (s->spare0[0] & SKELETON_CLONE_STREAMS) && g < s->groupCount; ++g)
            for (uint32_t k = 0; k < Stream_Count(&s->groups[g]); ++k) {
                STREAM* st = &s->groups[g].set.streams[k];
                DeviceObject_Release(&st->slot);
            }
    }
}
