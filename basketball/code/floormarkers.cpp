/*
 * Draws flat floor markers out of one shared state, g_marker, which holds the looked-up models,
 * the path texture, a transform and a scale. Ring and line calls reposition a shared model,
 * recolour its materials and draw it straight away, so one model can serve several markers in a
 * frame. Run paths go another way: PlayPath_Draw walks a slot's segments, and each segment writes
 * its ribbon and end cap into immediate-mode primitives. A transform set through
 * Marker_SetTransform stays in force for lines and paths until it is replaced or reset, while the
 * ring ignores it.
 */
#include "basketball/code/floormarkers.h"

#include <cstring>

#include "basketball/code/ai/playrunner.h"
#include "common/code/animation/gamemath.h"
#include "common/code/menus/layout.h"
#include "core/vecmat.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/prim.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "zqresource/resource.h"

namespace {

// The model pointers start null, so ring and line calls made before Marker_Init return without
// drawing.
MARKER_STATE g_marker = {nullptr, nullptr, nullptr, nullptr, {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}, 1.0f, 0};

// Sizes before scaling. The half width and the dot radius are multiplied by g_marker.scale where
// they are used, the pull-back and the reach are not: at scale 2 the ribbon is 60.96 wide, yet the
// line's arrowhead model still spans 30.
constexpr float kRibbonHalfWidth = 15.24f;
constexpr float kArrowPullBack = 1.27f;
constexpr float kArrowReach = 30.0f;
constexpr float kDotRadius = 6.35f;

struct ARROW_ROW {
    float a, b;  // along the side normal and along the direction
    bool dark;
};
// The head (rows 0-9) and its darker border (10-30); repeated rows are the strip's degenerate joins.
constexpr ARROW_ROW kArrowhead[PLAY_PATH_ARROWHEAD_VERTICES] = {
    {3.175f, 0, false},    {-3.175f, 0, false},   {0, 22.86f, false},      {-11.43f, 0, false},     {-11.43f, 0, false},
    {0, 22.86f, false},    {0, 22.86f, false},    {3.175f, 0, false},      {11.43f, 0, false},      {11.43f, 0, false},
    {-3.175f, -3.81f, true}, {-3.175f, -3.81f, true}, {-3.175f, 0, true}, {-11.43f, -3.81f, true}, {-11.43f, 0, true},
    {-15.24f, -3.81f, true}, {-15.24f, 0, true},  {-15.24f, 0, true},      {-15.24f, 0, true},      {-11.43f, 0, true},
    {0, 26.67f, true},     {0, 22.86f, true},     {15.24f, 0, true},       {11.43f, 0, true},       {15.24f, -3.81f, true},
    {11.43f, -3.81f, true}, {11.43f, -3.81f, true}, {11.43f, -3.81f, true}, {11.43f, 0, true},     {3.175f, -3.81f, true},
    {3.175f, 0, true},
};

struct T_POINT {
    float x, z, u;
};
// Points 0-5 the stem, 6-9 with 2-5 the bar across the stem's far end.
constexpr T_POINT kT[10] = {{-3.81f, -15.24f, 0}, {3.81f, -15.24f, 1}, {-3.81f, 5.08f, 0}, {3.81f, 5.08f, 1},
                            {-3.81f, 15.24f, 0},  {3.81f, 15.24f, 1},  {-15.24f, 5.08f, 0}, {15.24f, 5.08f, 1},
                            {-15.24f, 15.24f, 0}, {15.24f, 15.24f, 1}};
// Indices into kT. The run 0 to 5 draws the stem, 6 2 8 4 the left part of the bar and 3 7 5 9 the
// right part. The doubled indices between the runs (5 5 6 6, then 4 4 3 3) make zero-area
// triangles, which let one strip jump between the pieces.
constexpr uint8_t kTStrip[PLAY_PATH_T_VERTICES] = {0, 0, 1, 2, 3, 4, 5, 5, 6, 6, 2, 8, 4, 4, 3, 3, 7, 5, 9};

// The cast is unchecked, so T has to match the resource type passed in. The result is borrowed
// from the resource system, and null stands for not found.
template <typename T>
T* Find(NAME_HASH name, NAME_HASH type)
{
    return static_cast<T*>(Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, type, nullptr, 0}));
}

// The materials field is a byte address, hence the index scaled by hand.
MATERIAL* MaterialAt(MODEL_INSTANCE* m, uint32_t i) { return reinterpret_cast<MATERIAL*>(m->materials + i * sizeof(MATERIAL)); }

// (x, y, z, 1) through the marker transform.
PRIM_VERTEX Vertex(float x, float y, float z, uint32_t colour, float u, float v, const MATRIX4* m)
{
    alignas(16) const VECTOR4 p{x, y, z, 1.0f};
    alignas(16) VECTOR4 out;
    Math_Vec4MulMatrix(m, &p, &out);
    // out.w is dropped without a divide, so the marker transform has to be affine.
    return PRIM_VERTEX{out.x, out.y, out.z, colour, u, v};
}

// The two-ended model's first node: both end matrices turned to the angle, scaled, placed at
// the two points and put through the marker transform.
void PlaceEnds(MODEL_INSTANCE* model, ANGLE16 angle, const VECTOR4& a, const VECTOR4& b)
{
    if (model->nodeCount == 0) return;
    SCENE_NODE* n = &model->nodes[0];
    // A node without two end matrices is drawn as it stands.
    if (n->mesh == nullptr || n->boneMatrices == nullptr || Skeleton_GetBoneCount(n->mesh) < 2) return;
    const VECTOR4* ends[2] = {&a, &b};
    for (int32_t k = 0; k < 2; ++k) {
        alignas(16) MATRIX4 r;
        Math_MatRotationY(&r, angle);
        // Scaling comes before the translation row is written, so the scale enlarges each end
        // about its own point and does not move it. Both matrices are rebuilt in full, so nothing
        // carries over from the model's previous draw.
        Gui_ScaleMatrixAxes(&r, g_marker.scale, g_marker.scale, g_marker.scale);
        r.m[3][0] = ends[k]->x;
        r.m[3][1] = MARKER_LINE_HEIGHT;
        r.m[3][2] = ends[k]->z;
        alignas(16) const MATRIX4 transform = g_marker.transform;
        Math_MatMultiply(&n->boneMatrices[k], &r, &transform);
    }
}

// Scales the three low bytes, truncating, and keeps the top one. With k = 0.6, 0xFF33B630 gives 51
// to 30, 182 to 109 and 48 to 28, so 0xFF1E6D1C. Keep k between 0 and 1: a larger product would
// wrap in the byte mask, not saturate.
uint32_t ScaleBytes(uint32_t colour, float k)
{
    uint32_t out = colour & 0xFF000000u;
    for (int32_t shift = 0; shift < 24; shift += 8) {
        const float byte = static_cast<float>((colour >> shift) & 0xFFu) * k;
        out |= (static_cast<uint32_t>(byte) & 0xFFu) << shift;
    }
    return out;
}

PRIM_DESC PathDesc()
{
    PRIM_DESC d = Prim_OverlayDesc(g_marker.texture);
    d.renderState9 = 4;  // less or equal: the floor hides what is under it
    d.addressU = d.addressV = 1;
    return d;
}

}  // namespace

uint32_t PlayPath_EndColour(uint32_t colour) { return ScaleBytes(colour, 0.6f); }
uint32_t PlayPath_DarkColour(uint32_t endColour) { return ScaleBytes(endColour, 0.5f); }

const MARKER_STATE* Marker_GetState() { return &g_marker; }

// A failed lookup leaves its pointer null, which the prepare and draw calls accept. The transform
// is reset too, so one set before this call is lost.
void Marker_Init()
{
    g_marker.texture = Find<TEXTURE_RECORD>(MARKER_TEXTURE, RESOURCE_TYPE_TXTR);
    g_marker.arrowhead = Find<MODEL_INSTANCE>(MARKER_ARROWHEAD_MODEL, RESOURCE_TYPE_SCNE);
    Marker_PrepareModel(g_marker.arrowhead);
    g_marker.line = Find<MODEL_INSTANCE>(MARKER_LINE_MODEL, RESOURCE_TYPE_SCNE);
    Marker_PrepareModel(g_marker.line);
    g_marker.ring = Find<MODEL_INSTANCE>(MARKER_RING_MODEL, RESOURCE_TYPE_SCNE);
    if (g_marker.ring != nullptr) {
        Marker_PrepareModel(g_marker.ring);
        g_marker.ring->flags |= MODEL_LOOP;
    }
    g_marker.ringsDrawn = 0;
    Marker_ResetTransform();
}

// Nothing is freed here, since the pointers are only borrowed.
void Marker_Shutdown()
{
    g_marker.texture = nullptr;
    g_marker.arrowhead = g_marker.line = g_marker.ring = nullptr;
    g_marker.ringsDrawn = 0;
    Marker_ResetTransform();
}

void Marker_PrepareModel(MODEL_INSTANCE* model)
{
    if (model == nullptr) return;
    // Our models carry their materials, not compiled draw records: those stay as they are.
    for (uint32_t i = 0; i < model->nodeCount; ++i) model->nodes[i].flags |= NODE_NEVER_CULLED;
    Model_ResolveMissingTextures(model);
}

void Marker_DrawModel(MODEL_INSTANCE* model, uint32_t colour)
{
    if (model == nullptr) return;
    // A model without materials skips the recolouring but is still drawn.
    for (uint32_t i = 0; model->materials != nullptr && i < model->materialCount; ++i) {
        MATERIAL* m = MaterialAt(model, i);
        // A material still as stored (its effect never bound) has no colour to set.
        if ((m->flags & MATFLAG_STORED) || m->effect == nullptr || m->data == nullptr) continue;
        // One model drawn in several colours a frame: each draw takes its own copy of the data.
        m->flags &= ~MATFLAG_IN_PLACE;
        Material_LinkParam(m, nullptr, MARKER_COLOUR_PARAM);
        Material_SetColor(m, MARKER_COLOUR_PARAM, colour);
    }
    Model_Draw(model);
}

// The scale is kept apart from the matrix because it sizes the markers about their points, whereas
// the matrix also moves the points themselves.
void Marker_SetTransform(const MATRIX4* matrix, float scale)
{
    std::memcpy(&g_marker.transform, matrix, sizeof(MATRIX4));
    g_marker.scale = scale;
}

void Marker_ResetTransform()
{
    g_marker.transform = MATRIX4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    g_marker.scale = 1.0f;
}

void Marker_DrawRing(const VECTOR4* position, uint32_t colour, float scale)
{
    MODEL_INSTANCE* ring = g_marker.ring;
    if (ring == nullptr) return;
    Model_ResetNodeMatrices(ring);
    // The pose is taken at the ring's current time without advancing it, so several rings drawn in
    // one frame share the same phase.
    Model_SetAnimTime(ring, ring->time);
    for (uint32_t i = 0; i < ring->nodeCount; ++i) {
        MATRIX4& m = ring->nodes[i].local;
        // Replaces the local matrix of every node, so only the uniform scale and the position
        // remain. The point's y is ignored in favour of the ring height, and its w lands in the
        // matrix corner, so callers should pass w = 1.
        m = MATRIX4{{{scale, 0, 0, 0}, {0, scale, 0, 0}, {0, 0, scale, 0}, {position->x, MARKER_RING_HEIGHT, position->z, position->w}}};
    }
    // Has to follow the loop above, as the skins are built from the node matrices.
    Model_UpdateSkins(ring);
    Marker_DrawModel(ring, colour);
    ++g_marker.ringsDrawn;
}

void Marker_Advance(float dt)
{
    if (g_marker.ring != nullptr) Model_AdvanceTime(g_marker.ring, dt);
}

// Draws the shaft from one point to the other and then the arrowhead beyond the second. Both
// heights are replaced by the same constant, which keeps the direction level.
void Marker_DrawLine(const VECTOR4* from, const VECTOR4* to, uint32_t colour)
{
    if (g_marker.arrowhead == nullptr || g_marker.line == nullptr) return;
    const VECTOR4 f{from->x, MARKER_LINE_HEIGHT, from->z, from->w}, t{to->x, MARKER_LINE_HEIGHT, to->z, to->w};
    const VECTOR4 d{t.x - f.x, t.y - f.y, t.z - f.z, t.w - f.w};
    const ANGLE16 angle = Math_Atan2ToAngle(d.x, d.z) - 0x4000;
    PlaceEnds(g_marker.line, angle, f, t);
    Marker_DrawModel(g_marker.line, colour);
    VECTOR4 d30;
    Math_Vec4ScaleToLength(&d30, &d, kArrowReach);
    // The head starts where the shaft ends: for a line from z = 0 to z = 100 it spans z = 100 to
    // 130.
    const VECTOR4 tip{t.x + d30.x, MARKER_LINE_HEIGHT, t.z + d30.z, 1.0f};
    PlaceEnds(g_marker.arrowhead, angle, t, tip);
    Marker_DrawModel(g_marker.arrowhead, colour);
}

void Marker_DrawPassLine(const VECTOR4* from, const VECTOR4* to) { Marker_DrawLine(from, to, MARKER_PASS_LINE_COLOUR); }

// Each path entry holds its end point first and its control point second. A count of zero or less
// draws nothing, and index has no upper check, so it must lie inside the caller's array.
void PlayPath_Draw(const PLAY_SLOT* entries, int32_t index, int32_t tEnd, uint32_t colour)
{
    if (entries == nullptr || index < 0) return;
    const PLAY_SLOT& e = entries[index];
    // The slot holds two segments whatever its count says.
    const int32_t count = e.pathSegments < PLAY_PATH_SEGMENTS ? e.pathSegments : PLAY_PATH_SEGMENTS;
    const VECTOR4* previous = &e.pathStart;
    for (int32_t i = 0; i < count; ++i) {
        // The last flag is taken from the clamped count, so the cap still lands on the final
        // segment drawn when the slot claims more.
        const PATH_SEGMENT_DRAW block{previous, &e.path[i][0], &e.path[i][1], i == count - 1 ? 1 : 0, tEnd, colour, e.screenAngle};
        PlayPath_DrawSegment(&block);
        previous = &e.path[i][0];
    }
}

void PlayPath_DrawSegment(const PATH_SEGMENT_DRAW* b)
{
    const VECTOR4 &p0 = *b->previous, &p1 = *b->end, &c = *b->control;
    const float s = g_marker.scale;
    alignas(16) const MATRIX4 m = g_marker.transform;
    const PRIM_DESC desc = PathDesc();
    VECTOR4 p{}, d{}, n{};
    // Moves p, d and n together to parameter t. The two curve calls take the end and control
    // points in different orders. n is d turned a quarter in the floor plane: d = (0, 0, 1) gives
    // n = (-1, 0, 0).
    auto at = [&](float t) {
        VECTOR4 tangent;
        Play_CurvePoint(&p, &p0, &p1, &c, t);
        Play_CurveTangent(&tangent, &p0, &c, &p1, t);
        Math_Vec4Normalize(&d, &tangent);
        n = VECTOR4{-d.z, 0.0f, d.x, 0.0f};
    };

    // The ribbon, 30.48 x scale wide, the texture's v across it.
    if (auto* v = static_cast<PRIM_VERTEX*>(Prim_BeginWithDesc(PRIM_TRIANGLE_STRIP, &desc, nullptr))) {
        for (int32_t k = 0; k <= PLAY_PATH_RIBBON_STEPS; ++k) {
            const float t = 0.025f * static_cast<float>(k);
            at(t);
            if (k == 0) p = VECTOR4{p0.x, p0.y, p0.z, 1.0f};
            const float w = kRibbonHalfWidth * s;
            *v++ = Vertex(p.x - w * n.x, p.y, p.z - w * n.z, b->colour, t, 0.0f, &m);
            *v++ = Vertex(p.x + w * n.x, p.y, p.z + w * n.z, b->colour, t, 1.0f, &m);
        }
        Prim_End(2 * (PLAY_PATH_RIBBON_STEPS + 1));
    }

    // The end cap: every segment submits the strip, only the last writes into it.
    at(1.0f);
    // The cap needs p, d and n at the segment's end, so they are evaluated again above: the ribbon
    // loop does not run when its primitive could not be begun.
    const uint32_t c1 = PlayPath_EndColour(b->colour), c2 = PlayPath_DarkColour(c1);
    if (auto* start = static_cast<PRIM_VERTEX*>(Prim_BeginWithDesc(PRIM_TRIANGLE_STRIP, &desc, nullptr))) {
        PRIM_VERTEX* v = start;
        if (b->last && b->tEnd) {
            v = PlayPath_DrawT(&p, b->endAngle, v, &m, c1);
        } else if (b->last) {
            // Pulled back unscaled, so a wider head still ends on the point.
            const VECTOR4 e{p.x - kArrowPullBack * d.x, p.y, p.z - kArrowPullBack * d.z, 1.0f};
            for (const ARROW_ROW& r : kArrowhead) {
                // Each row is a step of a along the side normal and b along the direction. With
                // scale 1, direction +z and an end at z = 100, the base sits at 98.73 and the row
                // with b = 22.86 at 121.59.
                const float x = e.x + r.a * s * n.x + r.b * s * d.x, z = e.z + r.a * s * n.z + r.b * s * d.z;
                *v++ = Vertex(x, p.y, z, r.dark ? c2 : c1, 0.0f, 0.0f, &m);
            }
        }
        // The count comes from the write pointer: 31 for an arrowhead, 19 for a T and 0 for an
        // inner segment.
        Prim_End(static_cast<int32_t>(v - start));
    }

    // The dot at the end of a T.
    if (!(b->last && b->tEnd)) return;
    if (auto* v = static_cast<PRIM_VERTEX*>(Prim_BeginWithDesc(PRIM_TRIANGLE_FAN, &desc, nullptr))) {
        *v++ = Vertex(p1.x, p0.y, p1.z, c1, 0.0f, 0.5f, &m);
        const float r = kDotRadius * s;
        for (int32_t k = 0; k <= 12; ++k) {
            // The thirteenth rim point reuses angle 0, so the fan closes exactly on its first rim
            // vertex. With the centre that makes 14 vertices.
            const ANGLE16 phi = k == 12 ? 0 : Math_RoundToInt(static_cast<float>(k) * 65536.0f / 12.0f);
            *v++ = Vertex(p1.x + r * Math_CosAngle16(phi), p0.y, p1.z + r * Math_SinAngle16(phi), c1, 1.0f, 0.5f, &m);
        }
        Prim_End(PLAY_PATH_DOT_VERTICES);
    }
}

// Writes the T's 19 vertices and returns the position after them. The offset of 15.24 cancels the
// stem's near end at -15.24, so at scale 1 the stem begins on the end point and the bar finishes
// 30.48 beyond it.
PRIM_VERTEX* PlayPath_DrawT(const VECTOR4* end, int32_t angle, PRIM_VERTEX* out, const MATRIX4* m, uint32_t colour)
{
    const float s = g_marker.scale;
    // The translation row turns with the bar but is not scaled.
    alignas(16) MATRIX4 r{{{s, 0, 0, 0}, {0, s, 0, 0}, {0, 0, s, 0}, {0, 0, kRibbonHalfWidth, 1}}};
    Math_MatRotateY(&r, angle);
    // Added after the rotation, so the T turns about the end point and not about the origin.
    r.m[3][0] += end->x;
    r.m[3][1] += end->y;
    r.m[3][2] += end->z;
    alignas(16) const MATRIX4 transform = *m;
    Math_MatMultiply(&r, &r, &transform);
    for (uint8_t i : kTStrip) *out++ = Vertex(kT[i].x, 0.0f, kT[i].z, colour, kT[i].u, 0.5f, &r);
    return out;
}

void Indicator_DrawControlMarker(const VECTOR4* at) { Marker_DrawRing(at, MARKER_CONTROL_COLOUR, MARKER_CONTROL_SCALE); }
