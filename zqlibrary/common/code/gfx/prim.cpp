// Immediate-mode primitive batches. A material of one pass draws its vertices in place: the
// material is applied on the list, then an inline batch whose memory the caller fills. With more
// passes the vertices are reserved once in the list's stream and drawn from there by every pass
// when the batch closes.
#include "gfx/prim.h"

#include <cstring>
#include <new>

#include "core/hash.h"
#include "core/lib.h"
#include "core/ticks.h"
#include "gfx/cmdlist.h"
#include "gfx/device.h"
#include "gfx/elemformat.h"
#include "gfx/prim_local.h"
#include "gfx/material.h"
#include "gfx/profgraph.h"
#include "gfx/texture.h"
#include "gfx/view.h"

namespace {

// The module's one state block: a single batch can be open at a time, and the fields set by
// Prim_Begin (list, write, room, type, material, matrices) are what Prim_End, DrawKept, the
// PRIM_BATCH functions and the quad writer all work from. Whatever needs to draw by another route
// closes the open batch first.
PRIM_MODULE g_prim;

// Builds one vertex element. The usage name is hashed twice: alone, and continued with "0", so
// "COLOR" is also findable as "COLOR0", which is the hash PrimBatch_WriteAttributeFrom compares.
// The byte offset shares the flags word with the kind bits, and scales of 1 leave values unscaled.
void MakeElement(ELEMENT_FORMAT* e, const char* usage, uint32_t type, uint32_t offset) {
    std::memset(e, 0, sizeof(*e));
    e->usageHash = Hash_Narrow(usage);
    e->usageIndexHash = Hash_NarrowAppend(e->usageHash, "0");
    e->flags = ELEMENT_KIND_VERTEX | (offset << ELEMENT_FLAG_OFFSET_SHIFT);
    e->code = type;
    for (int32_t i = 0; i < 4; ++i) e->scale[i] = e->recipScale[i] = 1.0f;
}

// The primitive format (position, colour, uv) and the normal format (position, normal, uv), each
// a program whose shared layout record is made here.
void MakeDeclarations(PRIM_MODULE* p) {
    MakeElement(&p->elements[0][0], "POSITION", VERTEX_FLOAT3, 0);
    MakeElement(&p->elements[0][1], "COLOR", VERTEX_D3DCOLOR, 12);
    MakeElement(&p->elements[0][2], "TEXCOORD", VERTEX_FLOAT2, 16);
    MakeElement(&p->elements[1][0], "POSITION", VERTEX_FLOAT3, 0);
    MakeElement(&p->elements[1][1], "NORMAL", VERTEX_FLOAT3, 12);
    MakeElement(&p->elements[1][2], "TEXCOORD", VERTEX_FLOAT2, 24);
    // Each stride is the last offset plus the size of its two-float uv: 16 + 8 = 24 and 24 + 8 =
    // 32. Offsets, strides and the code that writes vertices by hand (Prim_DrawInstances, the cube
    // branch of Prim_DrawMipLevel) have to change together.
    const uint32_t strides[2] = {24, 32};
    for (uint32_t i = 0; i < 2; ++i) {
        PRIM_DECLARATION& d = p->declarations[i];
        VertexLayout_Init(&d.layout, p->elements[i], 3, 0);
        d.index = i;
        d.stride = strides[i];
        d.elementCount = 3;
        d.elements = p->elements[i];
    }
}

void ResetTimers() { std::memset(&g_prim.timers, 0, sizeof(g_prim.timers)); }

// Id 0 goes straight to the slot's list 0, and an id that no list in the slot carries falls back
// to it as well. The result is null only when list 0 itself is not found.
COMMAND_LIST* ListFor(FRAME_SLOT* slot, uint32_t id) {
    COMMAND_LIST* list = id != 0 ? CmdList_FindById(slot, id) : nullptr;
    return list != nullptr ? list : CmdList_FindById(slot, 0);
}

// Stands in for list memory when a batch cannot draw. The null list is what tells Prim_End to draw
// nothing, while write and room stay valid, so callers fill vertices and are clamped just as in a
// real batch. A stride of 0 gives no room.
void* Scratch(uint32_t stride) {
    g_prim.list = nullptr;
    g_prim.write = g_prim.scratch;
    g_prim.room = stride != 0 ? static_cast<uint32_t>(PRIM_SCRATCH_BYTES) : 0u;
    return g_prim.scratch;
}

// Begin-frame callback: the frame's totals start again.
void ResetGraphCounters() { ResetTimers(); }

// End-frame callback: the "Prim" row, segments at the running sums of the frame's totals.
void AddGraphRow() {
    PROFILER_GRAPH* graph = Gfx_GetTimingGraph();
    if (!graph->enabled) return;
    const PRIM_TIMERS& t = g_prim.timers;
    float perTick = Time_SecondsPerTick();
    int32_t line = ProfilerGraph_BeginLineAt(graph, u"Prim", 0xFF800000u, 0, perTick);
    // Total already contains the apply and writing times, so both come out to leave the module's
    // own overhead as the first segment. With total 100, apply 30, writing 50 and drawWithMaterial
    // 40, the marks fall at 20, 50 and 90 and the line ends at 140, which is total plus
    // drawWithMaterial.
    int64_t at = t.total - t.materialApply - t.vertexWriting;
    ProfilerGraph_MarkAt(graph, line, 0xFF00FF00u, at);
    at += t.materialApply;
    ProfilerGraph_MarkAt(graph, line, 0xFF0000FFu, at);
    at += t.drawWithMaterial;
    ProfilerGraph_MarkAt(graph, line, 0xFFFFFF00u, at);
    ProfilerGraph_EndLineAt(graph, line, at + t.vertexWriting);
}

void LibStart() { Prim_Init(); }
void LibStop() { Prim_Shutdown(); }

}  // namespace

PRIM_MODULE* Prim_Module() { return &g_prim; }

namespace {

// Mip generation's views: the current view is kept in a block of its own while the screen view
// draws the levels.
void* SaveView(COMMAND_LIST*) {
    CAMERA_VIEW* saved = new (std::nothrow) CAMERA_VIEW;
    if (saved != nullptr) View_GetCurrent(saved);
    return saved;
}

void RestoreView(COMMAND_LIST*, void* saved) {
    if (saved == nullptr) return;
    View_Apply(static_cast<CAMERA_VIEW*>(saved));
    delete static_cast<CAMERA_VIEW*>(saved);
}

void ApplyScreenView(COMMAND_LIST*) {
    // Static storage, but set up afresh on each call, so nothing carries over from an earlier use.
    static CAMERA_VIEW screen;
    View_InitScreen(&screen, nullptr);
    View_Apply(&screen);
}

uint32_t* ElementFlags(void* record) { return &static_cast<TEXTURE_RECORD*>(record)->element.flags; }

// A cube face's direction at screen corner (s, t) in -1..1, left to right and top to bottom.
void CubeDirection(uint32_t face, float s, float t, float* out) {
    // One row per face, with t negated where the direction has to run against the top-to-bottom
    // screen order. Face 0 at the top left corner, s = -1 and t = -1, gives (1, 1, 1). A face
    // number of 6 or more is treated as face 0.
    const float d[6][3] = {{1, -t, -s}, {-1, -t, s}, {s, 1, t}, {s, -1, -t}, {s, -t, 1}, {-s, -t, -1}};
    for (int32_t i = 0; i < 3; ++i) out[i] = d[face < 6 ? face : 0][i];
}

}  // namespace

// Draws one quad that fills the target level, as a hook of command list mip generation. It expects
// ApplyScreenView's view to be current, since the positions are in pixels of the level. The level
// must be at least 1, because the material reads from level - 1 and the subtraction is unsigned.
void Prim_DrawMipLevel(COMMAND_LIST*, void* material, void* record, uint32_t face, uint32_t level, float texelX,
                       float texelY) {
    TEXTURE_RECORD* t = static_cast<TEXTURE_RECORD*>(record);
    MATERIAL* m = static_cast<MATERIAL*>(material);
    if (m != nullptr) {
        // The level the material reads.
        const float source = static_cast<float>(level - 1);
        MaterialParam_Set(Material_FindParamByIndex(m, 9), &source, 1);
        MaterialParam_Set(Material_FindParamByIndex(m, 0), &source, 1);
    } else {
        // No material of the caller's: the built-in textured one samples the texture itself.
        PRIM_DESC desc = Prim_OverlayDesc(t);
        m = Prim_GetMaterial(&desc, 0);
    }
    if (m == nullptr) return;
    // The quad spans the size of the level being written, not of the one being read, so level 1 of
    // a 256 by 128 texture gets a quad of 128 by 64.
    const float w = static_cast<float>(Texture_GetLevelWidth(t, level));
    const float h = static_cast<float>(Texture_GetLevelHeight(t, level));
    // Corners in strip order; texture coordinates moved by half a texel of the level so each
    // pixel samples the centre of the four texels above it.
    const float corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const float du = -0.5f * texelX, dv = -0.5f * texelY;
    // Cube faces need a direction per vertex, so they use the normal format: eight floats make its
    // 32-byte stride, with the direction in the normal's place at float 3 and the uv at float 6.
    if (Texture_GetKind(t) == TEXTURE_KIND_CUBE) {
        float vertices[4][8];
        for (int32_t i = 0; i < 4; ++i) {
            float* v = vertices[i];
            v[0] = corners[i][0] * w, v[1] = corners[i][1] * h, v[2] = 0.0f;
            CubeDirection(face, corners[i][0] * 2.0f - 1.0f, corners[i][1] * 2.0f - 1.0f, v + 3);
            v[6] = corners[i][0] + du, v[7] = corners[i][1] + dv;
        }
        Prim_DrawWithMaterial(PRIM_TRIANGLE_STRIP, Prim_GetNormalDeclaration(), m, nullptr, vertices, 4, 0, nullptr, 0, 0,
                              0);
        return;
    }
    PRIM_VERTEX vertices[4];
    for (int32_t i = 0; i < 4; ++i)
        vertices[i] = PRIM_VERTEX{corners[i][0] * w, corners[i][1] * h, 0.0f, 0xFFFFFFFFu, corners[i][0] + du,
                                  corners[i][1] + dv};
    Prim_DrawWithMaterial(PRIM_TRIANGLE_STRIP, nullptr, m, nullptr, vertices, 4, 0, nullptr, 0, 0, 0);
}

void Prim_Init() {
    // Starts are counted and only the first does the work, so several users may each pair a
    // Prim_Init with a Prim_Shutdown. Repeating the body would add the frame callbacks again.
    if (g_prim.initCount++ != 0) return;
    // Mip generation of command lists renders its levels through this module.
    CMDLIST_VIEW_HOOKS hooks{};
    hooks.saveView = SaveView;
    hooks.restoreView = RestoreView;
    hooks.applyScreenView = ApplyScreenView;
    hooks.drawMipLevel = Prim_DrawMipLevel;
    hooks.elementFlags = ElementFlags;
    CmdList_SetViewHooks(&hooks);
    MakeDeclarations(&g_prim);
    Prim_BuildMaterials(&g_prim);
    g_prim.open = 0;
    ResetTimers();
    Gfx_AddBeginFrameCallback(&ResetGraphCounters, 1);
    Gfx_AddEndFrameCallback(&AddGraphRow, 1);
}

void Prim_Shutdown() {
    // Only the call that brings the count back to 0 tears down. The first test keeps an unmatched
    // call from driving the count negative, which would make the next Prim_Init skip its setup.
    if (g_prim.initCount <= 0 || --g_prim.initCount != 0) return;
    // The hooks and callbacks go first, so that command lists and the frame loop no longer reach
    // the module while its bindings and shaders are being let go.
    CmdList_SetViewHooks(nullptr);
    Gfx_RemoveBeginFrameCallback(&ResetGraphCounters);
    Gfx_RemoveEndFrameCallback(&AddGraphRow);
    // The textures' user lists must not keep the bindings a later init clears.
    // Nor the shader cache the code records a later init clears.
    for (PRIM_BINDING& b : g_prim.bindings) MaterialSlot_BindTexture(b.texture, nullptr);
    for (PRIM_EFFECT& e : g_prim.effects) {
        Shader_Release(&e.code[0]);
        Shader_Release(&e.code[1]);
    }
    g_prim.open = 0;
}

void Prim_InstallModule() { Lib_SetModuleHooks(LIB_MODULE_PRIMITIVES, &LibStart, &LibStop); }

const PRIM_DECLARATION* Prim_GetVertexDeclaration() { return &g_prim.declarations[0]; }
const PRIM_DECLARATION* Prim_GetNormalDeclaration() { return &g_prim.declarations[1]; }

MATERIAL* Prim_GetBuiltinMaterial(int32_t kind) {
    return kind >= 0 && kind < PRIM_MATERIAL_COUNT ? &g_prim.effects[kind].material : nullptr;
}

// Compares addresses, not contents: a copy of a built-in material, a caller's own material and
// null all give -1. Prim_ApplyMaterial uses the answer to decide whether it may fold matrices.
int32_t Prim_GetMaterialKind(const MATERIAL* material) {
    for (int32_t k = 0; k < PRIM_MATERIAL_COUNT; ++k) {
        if (material == &g_prim.effects[k].material) return k;
    }
    return -1;
}

const PRIM_TIMERS* Prim_GetTimers() { return &g_prim.timers; }
int32_t Prim_IsOpen() { return g_prim.open; }
// Room is in bytes and counts from the start of the batch's memory. It does not shrink as the
// caller writes, so divide by the stride to get the largest vertex count.
uint32_t Prim_GetRoom() { return g_prim.open ? g_prim.room : 0; }

namespace {

// Every technique (not only the enabled range) whose enable word shares a bit with the technique
// mask, and each of its passes whose instance mask shares a bit with the pass mask.
int32_t CountPasses(const MATERIAL* m, const int32_t userWord[3], uint32_t* listId) {
    if (m == nullptr || m->effect == nullptr || m->data == nullptr ||
        (m->layerMask & static_cast<uint32_t>(userWord[0])) == 0) {
        return 0;
    }
    int32_t count = 0;
    const EFFECT* e = m->effect;
    for (uint32_t ti = 0; ti < e->techniqueCount; ++ti) {
        const TECHNIQUE* t = &e->techniques[ti];
        const uint32_t* enable = Technique_GetEnableWord(m, t);
        // A technique without an enable word counts as having every bit set, so it is left out
        // only when the technique mask itself is 0.
        if (((enable != nullptr ? *enable : ~0u) & static_cast<uint32_t>(userWord[1])) == 0) continue;
        for (uint32_t pi = 0; pi < Technique_GetPassCount(t); ++pi) {
            const PASS_INSTANCE* in = Pass_GetInstance(m, &t->passes[pi]);
            // A pass without an instance has no mask to fail and is counted, on list 0.
            if (in != nullptr && (in->mask & static_cast<uint32_t>(userWord[2])) == 0) continue;
            ++count;
            // Overwritten at each counted pass, so the caller receives the list of the last one.
            // With a single pass that is the list the batch is recorded on.
            if (listId != nullptr) *listId = in != nullptr ? in->listId : 0;
        }
    }
    return count;
}

// The per-pass draw of a closing batch of several passes: the vertices reserved once, drawn in
// place by every pass.
void DrawKept(COMMAND_LIST* list, uint32_t, uint32_t, void*) {
    PRIM_VIEW_ROWS saved;
    Prim_RecordDrawState(list, g_prim.material, g_prim.matrices, &saved);
    CmdList_DrawPrimitives(list, g_prim.type, g_prim.kept, g_prim.write, g_prim.declaration->stride, 1);
    Prim_RestoreViewRows(list, &saved);
}

// Vertex memory in a recording list's stream, past room for the jump that will step over it;
// the commands of the closing batch and the list's tail stay free. Null when the list is full.
void* ReserveVertices(COMMAND_LIST* list) {
    while (list != nullptr && CmdList_IsImmediate(list)) list = list->next;
    // Immediate lists were stepped over above, so this list can be another than the one Prim_Begin
    // asked for. That is why it is remembered as the holder, whose stream Prim_End advances.
    if (list == nullptr || list->full) return nullptr;
    // Leaves 8 bytes, then rounds up to a multiple of 4: a write position of 0x1000 gives 0x1008,
    // and 0x1001 gives 0x100C.
    uintptr_t at = (reinterpret_cast<uintptr_t>(list->write) + 8 + 3) & ~uintptr_t(3);
    uintptr_t limit = reinterpret_cast<uintptr_t>(list->data) - CMDLIST_TAIL_BYTES - 256;
    // The first test catches a data address so low that the subtraction above would wrap round to
    // a huge limit. The second catches a list with no space left between its write position and
    // the limit.
    if (reinterpret_cast<uintptr_t>(list->data) < CMDLIST_TAIL_BYTES + 256 || at >= limit) return nullptr;
    // Only g_prim is changed here. The list's own write position stays where it is until Prim_End
    // reserves the vertices, so a batch closed with a count of 0 takes nothing from the stream.
    g_prim.holder = list;
    g_prim.write = reinterpret_cast<uint8_t*>(at);
    g_prim.room = static_cast<uint32_t>(limit - at);
    return g_prim.write;
}

}  // namespace

// Sets the context's vertex program and matrix format for vertices that come from a batch or from
// the caller. A null declaration means the primitive format, and a null list means list 0 does the
// packing.
void Prim_MakeGeometryCurrent(FRAME_SLOT* context, COMMAND_LIST* list, const PRIM_DECLARATION* declaration,
                              const MATRIX_FORMAT* matrices) {
    if (context == nullptr) return;
    if (declaration == nullptr) declaration = Prim_GetVertexDeclaration();
    if (list == nullptr) list = ListFor(context, 0);
    const MATRIX_FORMAT* packed = list != nullptr ? CmdList_PackMatrices(list, matrices) : nullptr;
    void* program = const_cast<VERTEX_LAYOUT*>(&declaration->layout);
    // Every list of the context is marked for sync, not just the one being drawn on, because the
    // current program and format are shared by all of them. When both pointers are unchanged the
    // marking is skipped, which spares the lists needless work.
    if (context->currentProgram != program || context->currentFormat != packed) {
        context->currentProgram = program;
        context->currentFormat = packed;
        for (COMMAND_LIST* l = context->firstList; l != nullptr; l = l->next) l->needsSync = 1;
    }
    // These vertices do not come from bound buffers, so streams and indices left by an earlier
    // draw are dropped whether or not the program changed.
    context->currentStreams = nullptr;
    context->currentIndices = nullptr;
}

int32_t Prim_CountPasses(const MATERIAL* material, const int32_t userWord[3]) {
    return CountPasses(material, userWord, nullptr);
}

// Counts with the context's own user words and also finds the list to record on. The list stays
// null when there is no context or no pass is selected, so callers must check it as well as the
// count.
int32_t Prim_CountPassesIn(MATERIAL* material, FRAME_SLOT* context, COMMAND_LIST** list) {
    *list = nullptr;
    if (context == nullptr) return 0;
    uint32_t id = 0;
    int32_t passes = CountPasses(material, context->userWord, &id);
    if (passes > 0) *list = ListFor(context, id);
    return passes;
}

// Opens a batch and returns memory for the caller to fill, then close with Prim_End. The result is
// not null even when nothing can be drawn, as Scratch steps in. The material, declaration and
// matrix block are kept by pointer and must stay alive until the batch closes.
void* Prim_Begin(uint32_t type, const PRIM_DECLARATION* declaration, MATERIAL* material,
                 const MATRIX_FORMAT* matrices) {
    // Batches do not nest. One still open is closed with a count of 0, so vertices already written
    // to it are not drawn.
    if (g_prim.open) Prim_End(0);
    g_prim.batchStart = Time_ReadTicks();
    if (declaration == nullptr) declaration = Prim_GetVertexDeclaration();
    g_prim.open = 1;
    g_prim.material = material;
    g_prim.declaration = declaration;
    g_prim.matrices = matrices;
    FRAME_SLOT* slot = Gfx_GetCommandLists();
    g_prim.context = slot;
    COMMAND_LIST* list = nullptr;
    g_prim.passes = Prim_CountPassesIn(material, slot, &list);
    // Type 0 marks a batch that has no pass to draw with. It skips both drawing paths below and
    // ends up in scratch memory.
    g_prim.type = g_prim.passes > 0 ? type : 0;
    // The list binds these when the material's pass flushes its dirty state, before the apply.
    Prim_MakeGeometryCurrent(slot, list, declaration, matrices);
    g_prim.kept = 0;
    ++g_prim.timers.batches;
    void* out = nullptr;
    if (list != nullptr && g_prim.type != 0) {
        if (g_prim.passes > 1) {
            // Drawn once per pass when the batch closes.
            out = ReserveVertices(list);
            if (out != nullptr) {
                g_prim.list = list;
                g_prim.keep = 1;
            }
        } else {
            int64_t applyStart = Time_ReadTicks();
            // No callback is given: the single pass only sets its state, and the draw is the
            // inline batch opened next. Draw state and view rows have to be recorded before
            // CmdList_BeginBatch, since from then on the list's memory is the caller's to fill.
            Material_Apply(material, slot, nullptr, nullptr);
            g_prim.timers.materialApply += Time_ReadTicks() - applyStart;
            Prim_RecordDrawState(list, material, matrices, &g_prim.viewRows);
            out = CmdList_BeginBatch(list, g_prim.type, declaration->stride, 0);
            if (out != nullptr) {
                g_prim.list = list;
                g_prim.write = static_cast<uint8_t*>(out);
                g_prim.room = CmdList_BatchRoom(list);
            } else {
                // With g_prim.list left null, Prim_End will not take its restoring branch, so the
                // rows changed just above have to be put back here.
                Prim_RestoreViewRows(list, &g_prim.viewRows);
            }
        }
    }
    // Nothing will draw (no frame, no pass, a full list): the caller still gets memory to fill.
    if (out == nullptr) out = Scratch(declaration->stride);
    // Read last, so that the time up to Prim_End counts as the caller's vertex writing and none of
    // the setup above does.
    g_prim.writeStart = Time_ReadTicks();
    return out;
}

void* Prim_BeginWithDesc(uint32_t type, const PRIM_DESC* desc, const float* block64) {
    // Static because g_prim keeps a pointer to it after this function returns. Each call with a
    // block overwrites it, and it only points at block64, so the caller's floats must outlive the
    // batch.
    static MATRIX_FORMAT block;
    const MATRIX_FORMAT* matrices = nullptr;
    if (block64 != nullptr) {
        block = {0x40090u, 1.0f, 64u, block64};
        matrices = &block;
    }
    return Prim_Begin(type, Prim_GetVertexDeclaration(), Prim_GetMaterial(desc, 0), matrices);
}

// Closes the open batch and returns the number of vertices handed on for drawing, which can be
// less than asked: 0 for a scratch batch or a full list, or the clamped count. Without an open
// batch it does nothing and returns 0.
int32_t Prim_End(int32_t vertexCount) {
    if (!g_prim.open) return 0;
    // Taken before any closing work, so the cost of recording the draw falls under total and not
    // under vertexWriting.
    int64_t now = Time_ReadTicks();
    uint32_t stride = g_prim.declaration->stride;
    if (vertexCount < 0) vertexCount = 0;
    // A count past the memory handed out would run over the list: it is cut to what fits.
    if (stride != 0 && static_cast<uint32_t>(vertexCount) > g_prim.room / stride) {
        vertexCount = static_cast<int32_t>(g_prim.room / stride);
    }
    g_prim.timers.bytes += static_cast<uint32_t>(vertexCount) * stride;
    int32_t drawn = 0;
    if (g_prim.list != nullptr && g_prim.keep) {
        // Cleared before the passes run, so a draw made from within Material_Apply does not find
        // this batch open and try to end it a second time.
        g_prim.open = 0;
        // The stream steps over the vertices; a list that cannot take them draws nothing.
        if (vertexCount > 0) {
            // Must come before Material_Apply: the commands recorded by the passes go into the
            // stream too and would otherwise be written over the vertices they draw from.
            CmdList_Reserve(g_prim.holder, g_prim.write + static_cast<uint32_t>(vertexCount) * stride);
            if (g_prim.holder->full) vertexCount = 0;
        }
        if (vertexCount > 0) {
            g_prim.kept = static_cast<uint32_t>(vertexCount);
            int64_t applyStart = Time_ReadTicks();
            Material_Apply(g_prim.material, g_prim.context, &DrawKept, nullptr);
            g_prim.timers.materialApply += Time_ReadTicks() - applyStart;
            drawn = vertexCount;
        }
    } else if (g_prim.list != nullptr) {
        // The list learns the final vertex count only here. The view rows are restored after the
        // batch is closed, since no command can be recorded in the middle of its vertices.
        CmdList_EndBatch(g_prim.list, vertexCount);
        Prim_RestoreViewRows(g_prim.list, &g_prim.viewRows);
        drawn = vertexCount;
    }
    g_prim.keep = 0;
    g_prim.open = 0;
    g_prim.list = nullptr;
    g_prim.write = nullptr;
    g_prim.room = 0;
    int64_t end = Time_ReadTicks();
    g_prim.timers.vertexWriting += now - g_prim.writeStart;
    g_prim.timers.total += end - g_prim.batchStart;
    return drawn;
}

// Draws count points, lines or triangles whose vertices differ only in uv.x, which holds the
// running vertex number; placing them is left to the material. Strips, quads and other types
// return 0, as does a count of 0 or less.
int32_t Prim_DrawInstances(MATERIAL* material, uint32_t type, int32_t count) {
    const int32_t per = type == PRIM_POINT_LIST ? 1 : type == PRIM_LINE_LIST ? 2 : type == PRIM_TRIANGLE_LIST ? 3 : 0;
    if (material == nullptr || per == 0 || count <= 0) return 0;
    const PRIM_DECLARATION* declaration = Prim_GetVertexDeclaration();
    if (declaration == nullptr || declaration->stride == 0) return 0;  // the module is not started
    auto* out = static_cast<uint8_t*>(Prim_Begin(type, declaration, material, nullptr));
    int32_t vertices = count * per;
    // What the batch has room for: a draw past it is cut to whole primitives.
    const uint32_t room = Prim_GetRoom() / declaration->stride;
    // Cut to whole primitives before writing: with room for 100 vertices, a triangle list stops at
    // 33 * 3 = 99. In scratch memory the loop still runs, but Prim_End then returns 0.
    if (static_cast<uint32_t>(vertices) > room) vertices = static_cast<int32_t>(room) / per * per;
    for (int32_t i = 0; i < vertices; ++i) {
        const float position[3] = {0.0f, 0.0f, 0.0f};
        const uint32_t colour = 0xFFFFFFFFu;
        const float uv[2] = {static_cast<float>(i), 0.0f};
        uint8_t* v = out + static_cast<uint32_t>(i) * declaration->stride;
        std::memcpy(v, position, 12);
        std::memcpy(v + 12, &colour, 4);
        std::memcpy(v + 16, uv, 8);
    }
    return Prim_End(vertices);
}

// Draws what has been written and opens a like batch with the same material, declaration and
// matrices. Pointers into the earlier memory must not be used afterwards. With no vertices the
// open batch simply carries on in the same memory, and null means no batch was open.
void* Prim_Restart(int32_t vertexCount, uint32_t type) {
    if (!g_prim.open) return nullptr;
    if (vertexCount == 0) return g_prim.write;
    MATERIAL* material = g_prim.material;
    const PRIM_DECLARATION* declaration = g_prim.declaration;
    const MATRIX_FORMAT* matrices = g_prim.matrices;
    Prim_End(vertexCount);
    return Prim_Begin(type, declaration, material, matrices);
}

// Draws the vertices promised by the previous call, then returns memory for vertexCount more. The
// count is only stored as pending, and it is the next Begin, Flush or End that draws them, so the
// caller must have filled them by then.
void* PrimBatch_Begin(PRIM_BATCH* batch, uint32_t type, int32_t vertexCount) {
    if (batch->flags & PRIM_BATCH_OPEN) {
        // A batch marked closed is ended outright, and the null write pointer makes the code below
        // begin afresh with the current material and matrices. Otherwise the restart reuses those
        // g_prim already holds, so changes to the batch's own fields are not picked up.
        if (batch->flags & PRIM_BATCH_CLOSED) {
            Prim_End(batch->pending);
            batch->write = nullptr;
        } else {
            batch->write = Prim_Restart(batch->pending, type);
        }
        batch->pending = 0;
    }
    if (batch->declaration == nullptr) batch->declaration = Prim_GetVertexDeclaration();
    batch->pending = vertexCount;
    // Also reached when the restart gave null because the module's batch had been closed by some
    // other draw, in which case a new one is opened here.
    if (batch->write == nullptr) {
        // Static for the same reason as in Prim_BeginWithDesc: g_prim holds its address until the
        // batch closes. It points into the PRIM_BATCH itself, which must therefore not move or go
        // away while open.
        static MATRIX_FORMAT own;
        const MATRIX_FORMAT* matrices = batch->matrices;
        if (matrices == nullptr) {
            own = {0x40090u, 1.0f, 64u, batch->matrix};
            matrices = &own;
        }
        batch->write = Prim_Begin(type, batch->declaration, batch->material, matrices);
    }
    batch->flags = (batch->flags & ~PRIM_BATCH_CLOSED) | PRIM_BATCH_OPEN;
    return batch->write;
}

// Draws the pending vertices. With keepOpen it returns fresh memory with nothing pending, so
// vertices written there are drawn only once a later PrimBatch_Begin states their number. Without
// it the batch ends and the result is null.
void* PrimBatch_Flush(PRIM_BATCH* batch, int32_t keepOpen, uint32_t type) {
    if (!(batch->flags & PRIM_BATCH_OPEN)) return nullptr;
    if (keepOpen) {
        batch->write = Prim_Restart(batch->pending, type);
        batch->pending = 0;
        return batch->write;
    }
    PrimBatch_End(batch);
    return nullptr;
}

int32_t PrimBatch_EndIfOpen(PRIM_BATCH* batch) {
    if (!(batch->flags & PRIM_BATCH_OPEN)) return 0;
    Prim_End(batch->pending);
    batch->pending = 0;
    batch->write = nullptr;
    batch->flags = (batch->flags & ~PRIM_BATCH_OPEN) | PRIM_BATCH_CLOSED;
    return 1;
}

void PrimBatch_End(PRIM_BATCH* batch) {
    if (!PrimBatch_EndIfOpen(batch)) batch->flags |= PRIM_BATCH_CLOSED;
}

// Converts one attribute of a run of vertices from float4 or packed colours into the declared
// format, and returns how many were written. It refuses when the batch's pointer is not the
// module's current one, which happens once another batch has been opened. The attribute is named
// by usage with index, such as "COLOR0".
int32_t PrimBatch_WriteAttributeFrom(PRIM_BATCH* batch, int32_t first, uint32_t usageIndexHash, const void* values,
                                     int32_t count, uint32_t sourceStep, int32_t packedColours) {
    if (batch == nullptr || values == nullptr || count <= 0 || first < 0) return 0;
    // Only the open batch's memory is known to be there to write.
    if (!(batch->flags & PRIM_BATCH_OPEN) || !g_prim.open || batch->write == nullptr ||
        batch->write != static_cast<void*>(g_prim.write)) {
        return 0;
    }
    const PRIM_DECLARATION* d = batch->declaration != nullptr ? batch->declaration : Prim_GetVertexDeclaration();
    const ELEMENT_FORMAT* element = nullptr;
    for (uint32_t i = 0; i < d->elementCount && element == nullptr; ++i) {
        if (d->elements[i].usageIndexHash == usageIndexHash) element = &d->elements[i];
    }
    if (element == nullptr || d->stride == 0) return 0;
    uint32_t fits = g_prim.room / d->stride;
    // A start past the room is refused, which also keeps the subtraction below from wrapping. With
    // room for 10 vertices, first 8 and count 5 write 2.
    if (static_cast<uint32_t>(first) >= fits) return 0;
    if (static_cast<uint32_t>(count) > fits - static_cast<uint32_t>(first)) {
        count = static_cast<int32_t>(fits - static_cast<uint32_t>(first));
    }
    const ELEMENT_FORMAT* source = packedColours ? &ELEMENT_FORMAT_ARGB32 : &ELEMENT_FORMAT_FLOAT4;
    uint8_t* vertices = g_prim.write + static_cast<uint32_t>(first) * d->stride;
    // Steps are given in bits on both sides: a float4 source is 128 bits an entry, a packed colour
    // 32, and a 24-byte vertex 192. A sourceStep of 0 gives a source step of 0, while 1 means
    // tightly packed entries.
    if (!ElementFormat_Convert(source, element, static_cast<uint32_t>(count), values, 0,
                               sourceStep * (packedColours ? 32u : 128u), vertices, 0,
                               d->stride * 8)) {
        return 0;
    }
    return count;
}

int32_t PrimBatch_WriteAttribute(PRIM_BATCH* batch, int32_t first, uint32_t usageIndexHash, const float* values,
                                 int32_t count, uint32_t sourceStep) {
    return PrimBatch_WriteAttributeFrom(batch, first, usageIndexHash, values, count, sourceStep, 0);
}

int32_t Prim_SetVertexParam(PRIM_BATCH* batch, int32_t vertex, uint32_t usageIndexHash, const float value[4])
{
    // With a single value there is no next entry to step to, so the step is 0. The result is 1
    // when the value was written and 0 when it was refused.
    return PrimBatch_WriteAttribute(batch, vertex, usageIndexHash, value, 1, 0);
}

void PrimQuads_Begin(PRIM_QUADS* quads, MATERIAL* material, const MATRIX_FORMAT* matrices) {
    quads->write = static_cast<PRIM_VERTEX*>(Prim_Begin(PRIM_QUAD_LIST, Prim_GetVertexDeclaration(), material, matrices));
    quads->count = 0;
    quads->drawn = 0;
}

// Hands out four vertices, opening a new batch with the same material when the current one is
// full. Fill each quad before asking for the next, since that call may close the batch and draw
// what is there. Null means no batch is open or the quad does not fit.
PRIM_VERTEX* PrimQuads_Next(PRIM_QUADS* quads) {
    if (!g_prim.open) return nullptr;
    constexpr uint32_t kQuadBytes = 4 * sizeof(PRIM_VERTEX);
    // At 24 bytes a vertex, 240 bytes of room hold two quads; the third would need 12 * 24 = 288
    // bytes, so the 8 vertices are drawn and a new batch begins.
    if (static_cast<uint32_t>(quads->count + 4) * sizeof(PRIM_VERTEX) > g_prim.room) {
        // An empty batch too small for one quad would only be replaced by another like it, so it
        // gives up at once.
        if (quads->count == 0) return nullptr;
        MATERIAL* material = g_prim.material;
        const MATRIX_FORMAT* matrices = g_prim.matrices;
        quads->drawn += Prim_End(quads->count);
        quads->write = static_cast<PRIM_VERTEX*>(Prim_Begin(PRIM_QUAD_LIST, Prim_GetVertexDeclaration(), material, matrices));
        quads->count = 0;
        if (g_prim.room < kQuadBytes) return nullptr;
    }
    PRIM_VERTEX* v = quads->write + quads->count;
    quads->count += 4;
    return v;
}

// Returns the sum over all batches the quads were spread across, in vertices and not quads.
// PrimQuads_Next has already added those it closed on the way.
int32_t PrimQuads_End(PRIM_QUADS* quads) {
    quads->drawn += Prim_End(quads->count);
    quads->count = 0;
    quads->write = nullptr;
    return quads->drawn;
}

void PrimQuads_Add(PRIM_QUADS* quads, float x0, float y0, float x1, float y1, float z, uint32_t colour, float u0,
                   float v0, float u1, float v1) {
    PRIM_VERTEX* v = PrimQuads_Next(quads);
    if (v == nullptr) return;
    // Corners go round the quad, as the quad list expects, and not in the zigzag strip order used
    // by Prim_DrawMipLevel.
    v[0] = {x0, y0, z, colour, u0, v0};
    v[1] = {x1, y0, z, colour, u1, v0};
    v[2] = {x1, y1, z, colour, u1, v1};
    v[3] = {x0, y1, z, colour, u0, v1};
}

// ---------------------------------------------------------------------------------------------
// Caller-owned vertices

namespace {

// The per-pass draw.
void DrawPass(COMMAND_LIST* list, const PRIM_DRAW* draw) {
    // A prepared record carries its own geometry, so the other fields of the draw, left at zero by
    // Prim_DrawPrepared, are not looked at.
    if (draw->prepared != nullptr) {
        CmdList_Draw(list, draw->prepared);
        return;
    }
    // Null vertices with a stride of 0 are let through, so a declaration without vertex data can
    // still issue a draw by count alone.
    if (draw->vertices == nullptr && draw->stride >= 1) return;  // nothing of the caller's to draw
    if (draw->indexCount < 1) {
        CmdList_DrawPrimitives(list, draw->type, static_cast<uint32_t>(draw->vertexCount), draw->vertices,
                               static_cast<uint32_t>(draw->stride), 0);
    } else if (draw->indexBits == 16) {
        CmdList_DrawIndexedUser16(list, draw->type, static_cast<uint32_t>(draw->vertexCount), draw->vertices,
                                  static_cast<uint32_t>(draw->stride), 0, static_cast<const uint16_t*>(draw->indices),
                                  static_cast<uint32_t>(draw->indexCount), 0);
    } else if (draw->indexBits == 32) {
        CmdList_DrawIndexedUser32(list, draw->type, static_cast<uint32_t>(draw->vertexCount), draw->vertices,
                                  static_cast<uint32_t>(draw->stride), 0, static_cast<const uint32_t*>(draw->indices),
                                  static_cast<uint32_t>(draw->indexCount), 0);
    }
    // 8-bit indices draw nothing.
}

// Carries the draw to DrawOnePass through the callback's user pointer. It lives on the stack of
// DrawThroughPasses, so it is valid only while Material_Apply runs.
struct PASS_DRAW {
    const PRIM_DRAW* draw;
    MATERIAL* material;
    const MATRIX_FORMAT* matrices;
};

void DrawOnePass(COMMAND_LIST* list, uint32_t, uint32_t, void* user) {
    const PASS_DRAW* d = static_cast<const PASS_DRAW*>(user);
    PRIM_VIEW_ROWS saved;
    Prim_RecordDrawState(list, d->material, d->matrices, &saved);
    DrawPass(list, d->draw);
    Prim_RestoreViewRows(list, &saved);
}

void DrawThroughPasses(MATERIAL* material, const PRIM_DECLARATION* declaration, const MATRIX_FORMAT* matrices,
                       const PRIM_DRAW* draw) {
    int64_t start = Time_ReadTicks();
    FRAME_SLOT* slot = Gfx_GetCommandLists();
    // Passes are counted before anything is touched: a material that would draw nothing leaves
    // both the open batch and the context's geometry as they were.
    if (slot != nullptr && material != nullptr && Prim_CountPasses(material, slot->userWord) > 0) {
        if (g_prim.open) Prim_End(0);
        // A prepared draw record draws from the geometry the context already has.
        if (draw->prepared == nullptr) Prim_MakeGeometryCurrent(slot, nullptr, declaration, matrices);
        PASS_DRAW d{draw, material, matrices};
        Material_Apply(material, slot, &DrawOnePass, &d);
    }
    g_prim.timers.drawWithMaterial += Time_ReadTicks() - start;
}

}  // namespace

void Prim_DrawWithMaterial(uint32_t type, const PRIM_DECLARATION* declaration, MATERIAL* material,
                           const MATRIX_FORMAT* matrices, const void* vertices, int32_t vertexCount, uint32_t word0,
                           const void* indices, int32_t indexCount, uint32_t word1, uint32_t indexBits) {
    PRIM_DRAW draw{};
    draw.type = type;
    draw.vertices = vertices;
    draw.indices = indices;
    draw.indexBits = indexBits;
    // Without an index pointer the count is forced to 0, which sends DrawPass down its unindexed
    // branch whatever the caller passed.
    draw.indexCount = indices != nullptr ? indexCount : 0;
    draw.vertexCount = vertexCount;
    draw.stride = static_cast<int32_t>((declaration != nullptr ? declaration : Prim_GetVertexDeclaration())->stride);
    draw.word0 = word0;
    draw.word1 = word1;
    DrawThroughPasses(material, declaration, matrices, &draw);
}

void Prim_DrawWithMaterial8(uint32_t type, const PRIM_DECLARATION* declaration, MATERIAL* material,
                            const MATRIX_FORMAT* matrices, const void* vertices, int32_t vertexCount,
                            uint32_t word0, const uint8_t* indices, int32_t indexCount, uint32_t word1) {
    // Indices of this width reach DrawPass but match neither indexed branch, so an indexed call
    // runs the material's passes without a draw. A null index pointer or a count of 0 still draws
    // unindexed.
    Prim_DrawWithMaterial(type, declaration, material, matrices, vertices, vertexCount, word0, indices, indexCount,
                          word1, 8);
}
void Prim_DrawWithMaterial16(uint32_t type, const PRIM_DECLARATION* declaration, MATERIAL* material,
                             const MATRIX_FORMAT* matrices, const void* vertices, int32_t vertexCount,
                             uint32_t word0, const uint16_t* indices, int32_t indexCount, uint32_t word1) {
    Prim_DrawWithMaterial(type, declaration, material, matrices, vertices, vertexCount, word0, indices, indexCount,
                          word1, 16);
}
void Prim_DrawWithMaterial32(uint32_t type, const PRIM_DECLARATION* declaration, MATERIAL* material,
                             const MATRIX_FORMAT* matrices, const void* vertices, int32_t vertexCount,
                             uint32_t word0, const uint32_t* indices, int32_t indexCount, uint32_t word1) {
    Prim_DrawWithMaterial(type, declaration, material, matrices, vertices, vertexCount, word0, indices, indexCount,
                          word1, 32);
}

namespace {

// The view rows times the first matrix of a block packed as rows (three rows of four floats a
// matrix); 0 when the block has no such matrix.
int32_t FoldFirstMatrix(const MATRIX_FORMAT* block, const float view[16], float out[16]) {
    // Besides the flag bits, a matrix must take at least 48 bytes, the three rows of four floats
    // read below. On a 0 return the output is left unwritten, so callers must test the result
    // before using it.
    if (block == nullptr || block->data == nullptr || (block->flags >> 18) == 0 || (block->flags & 0x73u) != 0x73u ||
        (block->flags & 0x200u) || block->stride < 48) {
        return 0;
    }
    const float* rows = block->data;
    for (int32_t i = 0; i < 4; ++i) {
        for (int32_t j = 0; j < 4; ++j) {
            // The packed matrix has no fourth row; it is taken as (0, 0, 0, 1), which adds the
            // view's own translation to the last column only. A view row (1, 0, 0, 5) and a first
            // matrix row (1, 0, 0, 3) give 5 + 3 = 8 there.
            float sum = view[i * 4 + 3] * (j == 3 ? 1.0f : 0.0f);
            for (int32_t k = 0; k < 3; ++k) sum += view[i * 4 + k] * rows[k * 4 + j];
            out[i * 4 + j] = sum;
        }
    }
    return 1;
}

}  // namespace

// Applies the material without a per-pass callback and then calls draws once on the default list,
// so the caller's draws are not repeated for several passes. A null material skips the apply, but
// draws is still called.
void Prim_ApplyMaterial(MATERIAL* material, FRAME_SLOT* context, PRIM_DRAWS_FN draws, void* user) {
    if (context == nullptr || context->defaultList == nullptr) return;
    if (g_prim.open) Prim_End(0);
    COMMAND_LIST* list = context->defaultList;
    if (material != nullptr) {
        Material_Apply(material, context, nullptr, nullptr);
        Prim_StampTexture(material, context);
    }
    int32_t kind = Prim_GetMaterialKind(material);
    float view[16], folded[16];
    // Only built-in materials other than the skinned one are folded, and the order of the tests
    // matters: view holds valid rows only once CmdList_GetVertexConstants has succeeded.
    int32_t fold = kind >= 0 && kind != PRIM_MATERIAL_SKINNED && CmdList_GetVertexConstants(list, 0, view, 4) &&
                   FoldFirstMatrix(context->currentFormat, view, folded);
    if (fold) CmdList_SetVertexConstants(list, 0, folded, 4, 0);
    if (draws != nullptr) draws(list, user);
    // Puts back the unfolded rows; otherwise the next draw on this list, or the next fold, would
    // have the first matrix applied on top of it again.
    if (fold) CmdList_SetVertexConstants(list, 0, view, 4, 0);
}

void Prim_DrawPrepared(const DRAW_RECORD* prepared, MATERIAL* material) {
    PRIM_DRAW draw{};
    draw.prepared = prepared;
    DrawThroughPasses(material, nullptr, nullptr, &draw);
}
