/*
 * Finds where a moving sphere, or a circle on the floor, first meets the collision volumes, and
 * where it ends up when it slides along them. Loaded blocks are checked and their offsets turned
 * into pointers; their sets then sit in g_volumes as static sets, as dynamic sets with a
 * transform, or beside them as plain cylinders. RunSweep walks these in turn, takes the query into
 * each set's own frame and keeps the nearest contact as a fraction of the motion. Iterators walk
 * the same slots for bounds and containment tests. The state holds pointers to sets and
 * transforms, so their owners must keep them alive while registered.
 */
#include "basketball/code/ai/volume.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "core/lib.h"

namespace {

// Both are borrowed pointers. The transform is read anew by each sweep, so a moving object is
// followed without being added again.
struct DYNAMIC_SLOT {
    const VOLUME_SET* set;
    const MATRIX4* transform;
};

// Upright and without top or bottom: only x and z of the centre are used in the tests.
struct CYLINDER {
    VECTOR4 centre;
    float radius;
    int32_t inUse;
};

// Sweeps and iterators number the slots in one run: the static ones first, then the dynamic ones.
struct VOLUME_STATE {
    const VOLUME_SET* statics[VOLUME_STATIC_SLOTS];
    DYNAMIC_SLOT dynamics[VOLUME_DYNAMIC_SLOTS];
    CYLINDER cylinders[VOLUME_CYLINDERS];
};

VOLUME_STATE g_volumes;
COLLISION_RESOURCE_HANDLER g_handler;

// Magnitudes up to this count as zero before a division, so a motion parallel to a plane or axis
// is skipped instead of giving a huge fraction.
constexpr float kParallel = 0.000001f;

// ---- Small vector helpers ----

VECTOR4 Sub(const VECTOR4& a, const VECTOR4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }
// Keeps the w of the first operand, so a point plus a vector stays a point, while Sub and Scale
// give w 0.
VECTOR4 Add(const VECTOR4& a, const VECTOR4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w}; }
VECTOR4 Scale(const VECTOR4& a, float k) { return {a.x * k, a.y * k, a.z * k, 0.0f}; }
float Dot3(const VECTOR4& a, const VECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float DotXZ(const VECTOR4& a, const VECTOR4& b) { return a.x * b.x + a.z * b.z; }
VECTOR4 Cross(const VECTOR4& a, const VECTOR4& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}
VECTOR4 Normal3(const VECTOR4& v)
{
    const float l = std::sqrt(Dot3(v, v));
    // A zero vector has no direction; straight up is returned so that no NaN reaches a contact
    // normal. NormalXZ falls back to +x for the same reason.
    return l > 0.0f ? VECTOR4{v.x / l, v.y / l, v.z / l, 0.0f} : VECTOR4{0.0f, 1.0f, 0.0f, 0.0f};
}
VECTOR4 NormalXZ(const VECTOR4& v)
{
    const float l = std::sqrt(DotXZ(v, v));
    return l > 0.0f ? VECTOR4{v.x / l, 0.0f, v.z / l, 0.0f} : VECTOR4{1.0f, 0.0f, 0.0f, 0.0f};
}

// Point and direction through a row-vector transform (row 3 the translation).
VECTOR4 TransformPoint(const MATRIX4* m, const VECTOR4& p)
{
    // w 1 lets the translation row act on a point; the 0 in TransformDirection keeps it out of a
    // direction.
    VECTOR4 in{p.x, p.y, p.z, 1.0f}, out;
    Math_Vec4MulMatrix(m, &in, &out);
    out.w = 1.0f;
    return out;
}
VECTOR4 TransformDirection(const MATRIX4* m, const VECTOR4& d)
{
    VECTOR4 in{d.x, d.y, d.z, 0.0f}, out;
    Math_Vec4MulMatrix(m, &in, &out);
    out.w = 0.0f;
    return out;
}

// Smaller root of a t^2 + b t + c = 0 (the larger when asked); false when none is real.
bool SmallerRoot(float a, float b, float c, float* t)
{
    // The callers pass the squared length of the motion, or of its part across an edge, as a. Near
    // zero there is no approach to solve for.
    if (std::fabs(a) <= kParallel) return false;
    const float disc = b * b - 4.0f * a * c;
    // A negative discriminant means the path passes by without touching. With a 1, b -10 and c 16
    // it is 36, and the root is (10 - 6) / 2 = 2, the moment of entry. For a start already inside,
    // this root is negative and the callers reject it.
    if (disc < 0.0f) return false;
    *t = (-b - std::sqrt(disc)) / (2.0f * a);
    return true;
}

// ---- The load ----

bool ArrayInBlock(uint32_t size, uint32_t fieldPos, int32_t offset, int32_t count, uint32_t itemSize,
                  uint32_t* target)
{
    if (count < 0) return false;
    if (offset == 0) {
        *target = 0;
        return count == 0;
    }
    // Offsets are stored relative to their own field plus one, which leaves 0 free to mean null. A
    // field at 4 holding 5 points to 4 + 5 - 1 = 8.
    const int64_t at = static_cast<int64_t>(fieldPos) + offset - 1;
    if (at < 0 || at > static_cast<int64_t>(size) || (at & 3) != 0) return false;
    // Computed in 64 bits so that a large count cannot wrap round and pass. The position is
    // already known to be within the size, so the subtraction cannot go negative.
    if (static_cast<uint64_t>(count) * itemSize > static_cast<uint64_t>(size) - static_cast<uint64_t>(at))
        return false;
    *target = static_cast<uint32_t>(at);
    return true;
}

int32_t ReadInt(const uint8_t* p)
{
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Replaces an offset by the pointer it stands for, in the same four bytes, so pointers must be 32
// bits wide. It must run once per field: a second run would take the pointer for an offset.
void Relocate(uint8_t* block, uint32_t fieldPos)
{
    const int32_t offset = ReadInt(block + fieldPos);
    uint8_t* pointer = offset != 0 ? block + fieldPos + offset - 1 : nullptr;
    std::memcpy(block + fieldPos, &pointer, 4);
}

// The fields of an element that hold a count and an array offset, with the array's item size.
struct ARRAY_FIELD {
    uint32_t count;
    uint32_t offset;
    uint32_t itemSize;
};
// Both the check and the relocation go through this table. An array added to VOLUME_ELEMENT needs
// a row here, or it is neither checked nor turned into a pointer.
constexpr ARRAY_FIELD kElementArrays[] = {
    {offsetof(VOLUME_ELEMENT, triangleCount), offsetof(VOLUME_ELEMENT, triangles), sizeof(VOLUME_TRIANGLE)},
    {offsetof(VOLUME_ELEMENT, edgeCount), offsetof(VOLUME_ELEMENT, edges), sizeof(VOLUME_EDGE)},
    {offsetof(VOLUME_ELEMENT, vertexCount), offsetof(VOLUME_ELEMENT, vertices), sizeof(VECTOR4)},
    {offsetof(VOLUME_ELEMENT, outlineCount), offsetof(VOLUME_ELEMENT, outline), sizeof(VOLUME_OUTLINE_POINT)},
};

// ---- Sweeps in a set's own frame ----

struct SWEEP {
    int32_t mode;
    uint8_t flags;
    float radius;
    VECTOR4 start;
    VECTOR4 motion;
    // Best so far (in the set's frame): fraction, contact centre, normal, feature count.
    float fraction;
    VECTOR4 centre;
    VECTOR4 normal;
    int32_t count;
    bool found;
};

// Segment (up to the current fraction) against a box: starts inside or crosses it. xzOnly leaves y out.
bool SegmentTouchesBox(const VECTOR4& s, const VECTOR4& m, float fraction, const VECTOR4& lo, const VECTOR4& hi,
                       float grow, bool xzOnly)
{
    // Narrows the interval of fractions in which the segment is between the two faces of each
    // axis; once it is empty the box is missed. From x 0 with motion 10, a box from 4 to 6 grown
    // by 1 gives 0.3 to 0.7, so a contact already found at 0.25 rules the box out.
    float t0 = 0.0f, t1 = fraction;
    const float sv[3] = {s.x, s.y, s.z}, mv[3] = {m.x, m.y, m.z};
    const float lv[3] = {lo.x - grow, lo.y - grow, lo.z - grow}, hv[3] = {hi.x + grow, hi.y + grow, hi.z + grow};
    for (int32_t axis = 0; axis < 3; ++axis) {
        if (xzOnly && axis == 1) continue;
        if (std::fabs(mv[axis]) <= kParallel) {
            // Without motion along this axis the start must already lie between the two faces.
            if (sv[axis] < lv[axis] || sv[axis] > hv[axis]) return false;
            continue;
        }
        float a = (lv[axis] - sv[axis]) / mv[axis], b = (hv[axis] - sv[axis]) / mv[axis];
        if (a > b) {
            const float k = a;
            a = b;
            b = k;
        }
        if (a > t0) t0 = a;
        if (b < t1) t1 = b;
        if (t0 > t1) return false;
    }
    return true;
}

bool Offer(SWEEP* w, float t, const VECTOR4& centre, const VECTOR4& normal)
{
    ++w->count;
    // Strictly nearer only, so the first of two equal contacts stays. Written as a negation, the
    // test also turns away a NaN.
    if (!(t < w->fraction)) return false;
    w->fraction = t;
    w->centre = centre;
    w->normal = normal;
    w->found = true;
    return true;
}

// Tests the sphere's centre against the mesh swollen by the radius: shifted triangles for the
// faces, cylinders round the edges and spheres round the vertices. The three passes share one best
// fraction, so a later feature must be nearer to replace an earlier one.
void SphereVsMesh(SWEEP* w, const VOLUME_ELEMENT* e, float radius)
{
    const VECTOR4& s = w->start;
    const VECTOR4& m = w->motion;
    bool inBounds;
    if (e->type == 1) {
        inBounds = SegmentTouchesBox(s, m, w->fraction, e->outlineMin, e->outlineMax, radius, true);
        // A type 1 element that fails the floor test against its outline gets a second chance
        // against its mesh bounds, with the lower y limit set to 200.
        if (!inBounds) {
            VECTOR4 lo = e->meshMin;
            lo.y = 200.0f;
            inBounds = SegmentTouchesBox(s, m, w->fraction, lo, e->meshMax, radius, false);
        }
    } else {
        inBounds = SegmentTouchesBox(s, m, w->fraction, e->meshMin, e->meshMax, radius, false);
    }
    if (!inBounds) return;
    const bool any = (w->flags & VOLUME_QUERY_ANY_HIT) != 0;
    for (int32_t i = 0; i < e->triangleCount; ++i) {
        const VOLUME_TRIANGLE& tri = e->triangles[i];
        const VECTOR4 n = Cross(tri.edge1, tri.edge2);
        // The sign tells the side: negative when the motion runs against the triangle's normal.
        // Motion along the normal meets the back, which counts only with VOLUME_QUERY_BACK_FACES.
        const float h = Dot3(m, n);
        if (std::fabs(h) <= kParallel) continue;
        if (h > kParallel && (w->flags & VOLUME_QUERY_BACK_FACES) == 0) continue;
        // The plane is moved by the radius towards the side the sphere comes from, so the centre
        // reaches it just as the surface touches the triangle.
        const VECTOR4 corner = Add(tri.corner, Scale(tri.normal, h < 0.0f ? radius : -radius));
        const float t = Dot3(Sub(corner, s), n) / h;
        if (!(t >= 0.0f) || !(t < w->fraction)) continue;
        const VECTOR4 p = Sub(Add(s, Scale(m, t)), corner);
        const float nn = Dot3(n, n);
        // u and v are the shares of edge1 and edge2 in the point's offset from the corner. The
        // point is inside when neither is negative and their sum is at most 1. Dividing by the
        // squared length of n spares normalising it.
        const float u = Dot3(Cross(p, tri.edge2), n) / nn;
        const float v = Dot3(Cross(tri.edge1, p), n) / nn;
        if (u < 0.0f || v < 0.0f || u + v > 1.0f) continue;
        Offer(w, t, Add(s, Scale(m, t)), tri.normal);
        if (any) return;
    }
    // A point without size cannot touch an edge or a vertex before the faces, so the triangles are
    // enough.
    if (!(radius > 0.0f)) return;
    for (int32_t i = 0; i < e->edgeCount; ++i) {
        const VOLUME_EDGE& edge = e->edges[i];
        const float ee = Dot3(edge.vector, edge.vector);
        if (!(ee > 0.0f)) continue;
        const VECTOR4 d = Sub(s, edge.start);
        const float me = Dot3(m, edge.vector), de = Dot3(d, edge.vector);
        // The part of motion and offset along the edge is taken out, leaving a circle problem
        // across it. Moving 10 towards an edge 5 away with radius 1 gives a 100, b -100 and c 24,
        // hence t 0.4: the centre stops 1 short of the edge.
        const float a = Dot3(m, m) - me * me / ee;
        const float b = 2.0f * (Dot3(d, m) - de * me / ee);
        const float c = Dot3(d, d) - de * de / ee - radius * radius;
        float t;
        if (!SmallerRoot(a, b, c, &t) || !(t >= 0.0f) || !(t < w->fraction)) continue;
        const VECTOR4 x = Add(s, Scale(m, t));
        // The cylinder above has no ends, so the contact must also fall between the edge's two
        // ends. Beyond them the vertex spheres take over.
        const float foot = Dot3(Sub(x, edge.start), edge.vector) / ee;
        if (foot < 0.0f || foot > 1.0f) continue;
        Offer(w, t, x, Normal3(Sub(x, Add(edge.start, Scale(edge.vector, foot)))));
        if (any) return;
    }
    for (int32_t i = 0; i < e->vertexCount; ++i) {
        const VECTOR4 d = Sub(s, e->vertices[i]);
        float t;
        if (!SmallerRoot(Dot3(m, m), 2.0f * Dot3(d, m), Dot3(d, d) - radius * radius, &t)) continue;
        if (!(t >= 0.0f) || t > 1.0f || !(t < w->fraction)) continue;
        const VECTOR4 x = Add(s, Scale(m, t));
        Offer(w, t, x, Normal3(Sub(x, e->vertices[i])));
        if (any) return;
    }
}

// Nearest point of the outline's boundary to p, with the normal to push along; true when p lies
// outside the polygon, with its squared distance from that point.
bool NearestBoundary(const VOLUME_ELEMENT* e, const VECTOR4& p, VECTOR4* nearest, VECTOR4* normal, float* distanceSq)
{
    float best = FLT_MAX;
    bool outside = false;
    for (int32_t i = 0; i < e->outlineCount; ++i) {
        if (DotXZ(Sub(p, e->outline[i].point), e->outline[i].normal) > 0.0f) outside = true;
    }
    for (int32_t i = 0; i < e->outlineCount; ++i) {
        const VOLUME_OUTLINE_POINT& a = e->outline[i];
        const VOLUME_OUTLINE_POINT& b = e->outline[(i + 1) % e->outlineCount];
        const VECTOR4 ab = Sub(b.point, a.point);
        const float len2 = DotXZ(ab, ab);
        float u = len2 > 0.0f ? DotXZ(Sub(p, a.point), ab) / len2 : 0.0f;
        u = u < 0.0f ? 0.0f : u > 1.0f ? 1.0f : u;
        const VECTOR4 q = Add(a.point, Scale(ab, u));
        const VECTOR4 pq = Sub(p, q);
        const float d2 = DotXZ(pq, pq);
        if (!(d2 < best)) continue;
        best = d2;
        *nearest = q;
        // Off the edge's ends the corner pushes away from itself, unless the point lies inside.
        *normal = (u > 0.0f && u < 1.0f) || !outside || !(d2 > 0.0f) ? a.normal : NormalXZ(pq);
        normal->y = 0.0f;
    }
    *distanceSq = best;
    return outside;
}

// The floor version: a circle against the convex outline, with height left out. A circle that
// overlaps at the start is pushed out at fraction 0; otherwise the edges and then the corners are
// swept.
void CircleVsOutline(SWEEP* w, const VOLUME_ELEMENT* e, float radius)
{
    const int32_t n = e->outlineCount;
    if (n <= 0) return;
    const VECTOR4& s = w->start;
    const VECTOR4& m = w->motion;
    if (!SegmentTouchesBox(s, m, w->fraction, e->outlineMin, e->outlineMax, radius, true)) return;
    bool overlaps = true;
    for (int32_t i = 0; i < n && overlaps; ++i) {
        if (!(DotXZ(Sub(s, e->outline[i].point), e->outline[i].normal) < radius)) overlaps = false;
    }
    // Within the radius of every edge's line, a circle off a corner may still be clear of it: one
    // pushed out from that corner lies there, and taken for inside it would be pushed back to the
    // same place each frame and never get away.
    VECTOR4 q{}, normal{};
    float gapSq = 0.0f;
    // With radius 10 and a start 8 beyond both lines of a square corner, each line is within the
    // radius, yet the corner is about 11.3 away, so the circle is clear.
    if (overlaps && NearestBoundary(e, s, &q, &normal, &gapSq) && !(gapSq < radius * radius)) overlaps = false;
    if (overlaps) {
        // The extra gap keeps the next sweep from starting in overlap again. Height is restored
        // from the start because the outline knows nothing of it.
        VECTOR4 out = Add(q, Scale(normal, radius + VOLUME_SLIDE_GAP));
        out.y = s.y;
        out.w = 1.0f;
        Offer(w, 0.0f, out, normal);
        return;
    }
    const bool any = (w->flags & VOLUME_QUERY_ANY_HIT) != 0;
    for (int32_t i = 0; i < n; ++i) {
        const VOLUME_OUTLINE_POINT& a = e->outline[i];
        const VOLUME_OUTLINE_POINT& b = e->outline[(i + 1) % n];
        const float approach = DotXZ(m, a.normal);
        // Only edges the circle moves towards can stop it; a motion along or away from an edge is
        // let through.
        if (!(approach < -kParallel)) continue;
        // The fraction at which the distance to the edge's line has shrunk to the radius: from 30
        // away with radius 10 and an approach of -40 it is (10 - 30) / -40 = 0.5.
        const float t = (radius - DotXZ(Sub(s, a.point), a.normal)) / approach;
        if (!(t >= 0.0f) || !(t < w->fraction)) continue;
        const VECTOR4 x = Add(s, Scale(m, t));
        // The point of the circle that meets the line. It must lie between the edge's ends; a hit
        // past them is left to the corner pass.
        const VECTOR4 touch = Sub(x, Scale(a.normal, radius));
        const VECTOR4 ab = Sub(b.point, a.point);
        const float len2 = DotXZ(ab, ab);
        if (!(len2 > 0.0f)) continue;
        const float u = DotXZ(Sub(touch, a.point), ab) / len2;
        if (u < 0.0f || u > 1.0f) continue;
        Offer(w, t, x, VECTOR4{a.normal.x, 0.0f, a.normal.z, 0.0f});
        if (any) return;
    }
    for (int32_t i = 0; i < n; ++i) {
        const VECTOR4 d = Sub(s, e->outline[i].point);
        float t;
        if (!SmallerRoot(DotXZ(m, m), 2.0f * DotXZ(d, m), DotXZ(d, d) - radius * radius, &t)) continue;
        if (!(t >= 0.0f) || t > 1.0f || !(t < w->fraction)) continue;
        const VECTOR4 x = Add(s, Scale(m, t));
        Offer(w, t, x, NormalXZ(Sub(x, e->outline[i].point)));
        if (any) return;
    }
}

// The end point after sliding along the contact normal.
VECTOR4 SlidPoint(const SWEEP& w, const VECTOR4& centre, const VECTOR4& normal, float fraction)
{
    // At fraction 0 the centre is already the pushed-out point, and there is no motion before the
    // contact to slide with.
    if (!(fraction > 0.0f)) return centre;
    const VECTOR4 end = Add(w.start, w.motion);
    const float along = w.mode == VOLUME_MODE_FLOOR ? DotXZ(w.motion, normal) : Dot3(w.motion, normal);
    const float reach = w.mode == VOLUME_MODE_FLOOR ? DotXZ(Sub(centre, w.start), normal) : Dot3(Sub(centre, w.start), normal);
    VECTOR4 out = Add(Sub(end, Scale(normal, along)), Scale(normal, reach + VOLUME_SLIDE_GAP));
    if (w.mode == VOLUME_MODE_FLOOR) out.y = end.y;
    out.w = 1.0f;
    return out;
}

// In floor mode a purely vertical motion counts as none, since the quadratics there work on x and
// z.
bool MotionIsZero(const VOLUME_QUERY* q)
{
    if (q->mode == VOLUME_MODE_FLOOR) return q->motion.x == 0.0f && q->motion.z == 0.0f;
    return q->motion.x == 0.0f && q->motion.y == 0.0f && q->motion.z == 0.0f;
}

// The result fields are reset first, but position and normal are not: they keep their old contents
// when nothing is hit. With VOLUME_QUERY_ANY_HIT the search ends at the first element found, also
// without writing them, so such a caller may use just the returned kind.
int32_t RunSweep(const VOLUME_QUERY* query, VOLUME_HIT* hit, bool slide)
{
    hit->fraction = 1.0f;
    hit->kind = VOLUME_HIT_NONE;
    hit->hitCount = 0;
    hit->element = nullptr;
    hit->transform = nullptr;
    if (query->elementMask == 0 || MotionIsZero(query)) return VOLUME_HIT_NONE;
    const bool any = (query->flags & VOLUME_QUERY_ANY_HIT) != 0;
    for (int32_t slot = 0; slot < VOLUME_STATIC_SLOTS + VOLUME_DYNAMIC_SLOTS; ++slot) {
        const bool dynamic = slot >= VOLUME_STATIC_SLOTS;
        const VOLUME_SET* set = dynamic ? g_volumes.dynamics[slot - VOLUME_STATIC_SLOTS].set : g_volumes.statics[slot];
        if (set == nullptr) continue;
        const MATRIX4* transform = dynamic ? g_volumes.dynamics[slot - VOLUME_STATIC_SLOTS].transform : nullptr;
        SWEEP w{};
        w.mode = query->mode;
        w.flags = query->flags;
        w.start = query->start;
        w.motion = query->motion;
            if (transform != nullptr) {
            MATRIX4 inverse;
            Math_MatInvertRigid(&inverse, transform);
            // Moving the query into the set's frame is cheaper than moving the whole mesh. A rigid
            // transform changes no lengths, so the radius and the fractions hold in both frames.
            w.start = TransformPoint(&inverse, query->start);
            w.motion = TransformDirection(&inverse, query->motion);
        }
        for (int32_t i = 0; i < set->elementCount; ++i) {
            const VOLUME_ELEMENT* e = &set->elements[i];
            // The element's type is its bit number in the mask: type 2 is selected by the value 4.
            // Volume_CheckBlock keeps types within the range of the shift.
            if (((query->elementMask >> e->type) & 1u) == 0) continue;
            float radius = query->radius;
            if ((query->flags & VOLUME_QUERY_GROW_TYPE2) != 0 && e->type == 2) radius += VOLUME_TYPE2_GROWTH;
            // Hands on the best fraction over elements and sets, so each new one has to be nearer
            // and far ones fall out at the box test.
            w.fraction = hit->fraction;
            w.found = false;
            w.count = 0;
            if (query->mode == VOLUME_MODE_FLOOR) {
                CircleVsOutline(&w, e, radius);
            } else {
                SphereVsMesh(&w, e, radius);
            }
            hit->hitCount += w.count;
            if (!w.found) continue;
            hit->fraction = w.fraction;
            hit->kind = VOLUME_HIT_ELEMENT;
            hit->element = e;
            hit->transform = transform;
            if (!any) {
                // The slide is worked out in the set's frame, where the contact was found, and the
                // result goes back to the query's frame afterwards.
                VECTOR4 centre = slide ? SlidPoint(w, w.centre, w.normal, w.fraction) : w.centre;
                hit->position = transform != nullptr ? TransformPoint(transform, centre) : centre;
                hit->normal = transform != nullptr ? TransformDirection(transform, w.normal) : w.normal;
            }
            if (any) return hit->kind;
        }
    }
    if (query->mode == VOLUME_MODE_FLOOR && (query->elementMask & VOLUME_MASK_CYLINDERS) != 0) {
        for (const CYLINDER& c : g_volumes.cylinders) {
            if (!c.inUse) continue;
            const VECTOR4 d = Sub(query->start, c.centre);
            float t;
            const VECTOR4& m = query->motion;
            if (!SmallerRoot(DotXZ(m, m), 2.0f * DotXZ(d, m), DotXZ(d, d) - c.radius * c.radius, &t)) continue;
            // Only entering a cylinder counts. From inside, the smaller root is negative, so a
            // mover that starts there can walk out.
            if (!(t >= 0.0f) || !(t < hit->fraction)) continue;
            VECTOR4 x = Add(query->start, Scale(m, t));
            x.w = 1.0f;
            hit->fraction = t;
            hit->kind = VOLUME_HIT_CYLINDER;
            hit->element = nullptr;
            hit->transform = nullptr;
            hit->cylinderCentre = c.centre;
            hit->cylinderRadius = c.radius;
            hit->normal = NormalXZ(Sub(x, c.centre));
            // Holds just what SlidPoint reads: mode, start and motion. Cylinders have no
            // transform, so these are the query's own.
            SWEEP w{};
            w.mode = VOLUME_MODE_FLOOR;
            w.start = query->start;
            w.motion = query->motion;
            hit->position = slide ? SlidPoint(w, x, hit->normal, t) : x;
            if (any) return hit->kind;
        }
    }
    return hit->kind;
}

// Gives an axis-aligned box in the world's frame. A cylinder has no limits in y, so no height test
// can exclude it.
bool IteratorBounds(const VOLUME_ITERATOR* it, int32_t useOutline, VECTOR4* lo, VECTOR4* hi)
{
    if (it->kind == 2) {
        *lo = {it->cylinderCentre.x - it->cylinderRadius, -FLT_MAX, it->cylinderCentre.z - it->cylinderRadius, 1.0f};
        *hi = {it->cylinderCentre.x + it->cylinderRadius, FLT_MAX, it->cylinderCentre.z + it->cylinderRadius, 1.0f};
        return true;
    }
    if (it->kind != 1 || it->element == nullptr) return false;
    const VECTOR4& a = useOutline ? it->element->outlineMin : it->element->meshMin;
    const VECTOR4& b = useOutline ? it->element->outlineMax : it->element->meshMax;
    if (it->transform == nullptr) {
        *lo = a;
        *hi = b;
        return true;
    }
    *lo = {FLT_MAX, FLT_MAX, FLT_MAX, 1.0f};
    *hi = {-FLT_MAX, -FLT_MAX, -FLT_MAX, 1.0f};
    for (int32_t k = 0; k < 8; ++k) {
        // The bits of k pick the low or high side of each axis: k 5 takes high x, low y and high
        // z. The eight turned corners give a box that holds the element but may be looser than its
        // own.
        const VECTOR4 c{(k & 1) ? b.x : a.x, (k & 2) ? b.y : a.y, (k & 4) ? b.z : a.z, 1.0f};
        const VECTOR4 p = TransformPoint(it->transform, c);
        lo->x = std::fmin(lo->x, p.x);
        lo->y = std::fmin(lo->y, p.y);
        lo->z = std::fmin(lo->z, p.z);
        hi->x = std::fmax(hi->x, p.x);
        hi->y = std::fmax(hi->y, p.y);
        hi->z = std::fmax(hi->z, p.z);
    }
    return true;
}

// Steps the cursor to the next matching element or cylinder, from the given position on.
int32_t Seek(VOLUME_ITERATOR* it, uint32_t mask)
{
    // elementIndex goes back to 0 with each slot step, also after the last one, so it then serves
    // as the cylinder index from 0. Once the slots are used up, later calls skip this loop and go
    // on with the cylinders.
    for (; it->slot < VOLUME_STATIC_SLOTS + VOLUME_DYNAMIC_SLOTS; ++it->slot, it->elementIndex = 0) {
        const bool dynamic = it->slot >= VOLUME_STATIC_SLOTS;
        const VOLUME_SET* set =
            dynamic ? g_volumes.dynamics[it->slot - VOLUME_STATIC_SLOTS].set : g_volumes.statics[it->slot];
        if (set == nullptr) continue;
        for (; it->elementIndex < set->elementCount; ++it->elementIndex) {
            const VOLUME_ELEMENT* e = &set->elements[it->elementIndex];
            if (((mask >> e->type) & 1u) == 0) continue;
            it->kind = 1;
            it->element = e;
            it->set = set;
            it->dynamic = dynamic ? 1 : 0;
            it->transform = dynamic ? g_volumes.dynamics[it->slot - VOLUME_STATIC_SLOTS].transform : nullptr;
            return 1;
        }
    }
    if ((mask & VOLUME_MASK_CYLINDERS) != 0) {
        for (; it->elementIndex < VOLUME_CYLINDERS; ++it->elementIndex) {
            const CYLINDER& c = g_volumes.cylinders[it->elementIndex];
            if (!c.inUse) continue;
            it->kind = 2;
            it->element = nullptr;
            it->set = nullptr;
            it->transform = nullptr;
            it->cylinderCentre = c.centre;
            it->cylinderRadius = c.radius;
            return 1;
        }
    }
    // Kind 0 marks the end; Volume_FindNext sees it and does not search again.
    it->kind = 0;
    it->element = nullptr;
    return 0;
}

}  // namespace

// ---- Handler ----

int32_t Volume_CheckBlock(const uint8_t* block, uint32_t size, const char** error)
{
    const char* why = nullptr;
    uint32_t elements = 0;
    if (block == nullptr || size < sizeof(VOLUME_SET)) {
        why = "collision volumes refused: no volume block";
    } else if (reinterpret_cast<uintptr_t>(block) % alignof(VOLUME_SET) != 0) {
        // The arrays' alignment is checked against the block's start, so that start must hold.
        why = "collision volumes refused: the block is misaligned";
    } else if (!ArrayInBlock(size, 4, ReadInt(block + 4), ReadInt(block), sizeof(VOLUME_ELEMENT), &elements)) {
        why = "collision volumes refused: the element array lies outside the block";
    } else {
        const int32_t count = ReadInt(block);
        for (int32_t i = 0; i < count && why == nullptr; ++i) {
            const uint32_t at = elements + static_cast<uint32_t>(i) * sizeof(VOLUME_ELEMENT);
            const int32_t type = ReadInt(block + at);
            // The type is later used as a shift count in the masks, so it has to stay within their
            // bits.
            if (type < 0 || type >= VOLUME_ELEMENT_TYPES) {
                why = "collision volumes refused: an element type outside 0-15";
                break;
            }
            for (const ARRAY_FIELD& f : kElementArrays) {
                uint32_t target;
                if (!ArrayInBlock(size, at + f.offset, ReadInt(block + at + f.offset), ReadInt(block + at + f.count),
                                  f.itemSize, &target)) {
                    why = "collision volumes refused: an element's array lies outside the block";
                    // Leaves only the inner loop; the outer one stops because why is set.
                    break;
                }
            }
        }
    }
    if (why != nullptr) {
        if (error != nullptr) *error = why;
        return 0;
    }
    return 1;
}

// Turns a block as loaded into one that can be used as a VOLUME_SET. The check comes before the
// first write, so a refused block is unchanged. An accepted one must not come through again, as
// its offsets are pointers by then.
int32_t Volume_LoadBlock(uint8_t* block, uint32_t size, const char** error)
{
    if (!Volume_CheckBlock(block, size, error)) return 0;
    const int32_t count = ReadInt(block);
    const int32_t arrayOffset = ReadInt(block + 4);
    // Worked out before the next line overwrites the offset with a pointer; the loop still needs
    // the position within the block.
    const uint32_t elements = arrayOffset != 0 ? 4u + static_cast<uint32_t>(arrayOffset) - 1u : 0u;
    Relocate(block, 4);
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t at = elements + static_cast<uint32_t>(i) * sizeof(VOLUME_ELEMENT);
        for (const ARRAY_FIELD& f : kElementArrays) Relocate(block, at + f.offset);
    }
    return 1;
}

int32_t COLLISION_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block = nullptr;
    const uint32_t size = Resource_FindBlockExtent(directory, record, VOLUME_BLOCK_CLASS, &block);
    // Preset for the case where no block is found, since Volume_LoadBlock is then not called and
    // sets no text.
    const char* error = "collision volumes refused: no volume block";
    if (block == nullptr || !Volume_LoadBlock(block, size, &error)) {
        ZQ_WARNING(error);
        return 0;
    }
    return 1;
}

void Volume_RegisterHandler()
{
    // A handler that is not in a list points to itself. Otherwise it is linked already, and a
    // second link would damage the list.
    if (g_handler.next != &g_handler) return;
    ResourceHandler_LinkLast(&Resource_GetGlobal()->handlers, &g_handler);
}

void Volume_UnregisterHandler() { ResourceHandler_Unlink(&g_handler); }

// ---- Sets and cylinders ----

void Volume_InitAll()
{
    // Also drops dynamic sets and cylinders, so these have to be added after this call.
    g_volumes = VOLUME_STATE{};
    const NAME_HASH names[VOLUME_STATIC_SLOTS] = {VOLUME_STATIC_NAME_0, VOLUME_STATIC_NAME_1};
    for (int32_t i = 0; i < VOLUME_STATIC_SLOTS; ++i) {
        const RESOURCE_KEY key = {VOLUME_BLOCK_CLASS, VOLUME_STADIUM_PACKAGE, names[i], VOLUME_RESOURCE_TYPE, nullptr, 0};
        g_volumes.statics[i] = static_cast<const VOLUME_SET*>(Resource_Query(Resource_GetGlobal(), 0, key));
    }
}

void Volume_ShutdownAll() { g_volumes = VOLUME_STATE{}; }

void Volume_ResetAll() {}

const VOLUME_SET* Volume_GetStaticSet(int32_t slot)
{
    return slot >= 0 && slot < VOLUME_STATIC_SLOTS ? g_volumes.statics[slot] : nullptr;
}

void Volume_SetStaticSet(int32_t slot, const VOLUME_SET* set)
{
    // Null empties the slot, and sweeps then pass over it. The set is borrowed, not copied.
    if (slot >= 0 && slot < VOLUME_STATIC_SLOTS) g_volumes.statics[slot] = set;
}

// The pair of set and transform is the identity: one set may be added several times with different
// transforms, but a repeated pair is ignored. When the slots are full the set is left out without
// notice.
void Volume_AddSet(const VOLUME_SET* set, const MATRIX4* transform)
{
    if (set == nullptr || transform == nullptr) return;
    DYNAMIC_SLOT* free = nullptr;
    for (DYNAMIC_SLOT& s : g_volumes.dynamics) {
        if (s.set == set && s.transform == transform) return;
        // Only remembers the first free slot and goes on, because the same pair may still stand in
        // a later one.
        if (s.set == nullptr && free == nullptr) free = &s;
    }
    if (free != nullptr) *free = DYNAMIC_SLOT{set, transform};
}

// Joins the mesh bounds of the elements, in the set's own frame. lo and hi may already be written
// when it returns 0, so the result must be looked at first.
int32_t Volume_GetSetBounds(const VOLUME_SET* set, float largest, VECTOR4* lo, VECTOR4* hi)
{
    if (set == nullptr || set->elementCount <= 0 || set->elements == nullptr) return 0;
    *lo = set->elements[0].meshMin;
    *hi = set->elements[0].meshMax;
    for (int32_t i = 1; i < set->elementCount; ++i) {
        const VOLUME_ELEMENT& e = set->elements[i];
        lo->x = std::fmin(lo->x, e.meshMin.x), lo->y = std::fmin(lo->y, e.meshMin.y), lo->z = std::fmin(lo->z, e.meshMin.z);
        hi->x = std::fmax(hi->x, e.meshMax.x), hi->y = std::fmax(hi->y, e.meshMax.y), hi->z = std::fmax(hi->z, e.meshMax.z);
    }
    // The negated test also refuses a NaN. Height is not limited.
    for (float v : {lo->x, lo->z, hi->x, hi->z})
        if (!(std::fabs(v) <= largest)) return 0;
    return lo->x <= hi->x && lo->z <= hi->z ? 1 : 0;
}

void Volume_RemoveSet(const VOLUME_SET* set, const MATRIX4* transform)
{
    for (DYNAMIC_SLOT& s : g_volumes.dynamics) {
        if (s.set == set && s.transform == transform && set != nullptr) {
            s = DYNAMIC_SLOT{};
            return;
        }
    }
}

// Returns the index that Volume_RemoveCylinder needs, or -1 for a null centre or a full table. The
// lowest free index is taken, so one that was removed is soon given out again and must not be
// kept.
int32_t Volume_AddCylinder(const VECTOR4* centre, float radius)
{
    if (centre == nullptr) return -1;
    for (int32_t i = 0; i < VOLUME_CYLINDERS; ++i) {
        if (g_volumes.cylinders[i].inUse) continue;
        g_volumes.cylinders[i] = CYLINDER{*centre, radius, 1};
        return i;
    }
    return -1;
}

void Volume_RemoveCylinder(int32_t index)
{
    if (index >= 0 && index < VOLUME_CYLINDERS) g_volumes.cylinders[index] = CYLINDER{};
}

// ---- Sweeps ----

int32_t Volume_Sweep(const VOLUME_QUERY* query, VOLUME_HIT* hit)
{
    if (query == nullptr || hit == nullptr) return VOLUME_HIT_NONE;
    return RunSweep(query, hit, false);
}

// Sweeps twice, since the slide along the first surface may run into another. The kind, fraction,
// element and normal stay those of the first contact; only the position is refined. It returns 0
// with no position written when the way is free. The query should not carry VOLUME_QUERY_ANY_HIT,
// which leaves element positions unset.
int32_t Volume_SweepSlide(const VOLUME_QUERY* query, VOLUME_HIT* hit)
{
    if (query == nullptr || hit == nullptr) return 0;
    if (RunSweep(query, hit, true) == VOLUME_HIT_NONE) return 0;
    // Once more along the slide: from the start to the slid point, or from the pushed-out point to
    // the end when the mover began inside.
    VOLUME_QUERY again = *query;
    if (hit->fraction > 0.0f) {
        again.motion = Sub(hit->position, query->start);
    } else {
        again.start = hit->position;
        again.start.w = 1.0f;
        // Aims at the original end from the pushed-out point, so a mover that began inside still
        // makes the rest of its motion.
        again.motion = Sub(Add(query->start, query->motion), hit->position);
    }
    again.motion.w = 0.0f;
    VOLUME_HIT second{};
    // A hit here means the slide itself was stopped, and its own slid point replaces the first.
    // There is no third sweep.
    if (RunSweep(&again, &second, true) != VOLUME_HIT_NONE) hit->position = second.position;
    else if (hit->fraction <= 0.0f) hit->position = Add(again.start, again.motion);
    hit->position.w = 1.0f;
    return 1;
}

// Tests on the floor, with both heights dropped. Equal points give a zero motion, which RunSweep
// reports as no hit, so the path is free even inside a volume; a null point gives the same answer.
int32_t Volume_IsPathFree(const VECTOR4* from, const VECTOR4* to, float radius, uint16_t mask)
{
    if (from == nullptr || to == nullptr) return 1;
    VOLUME_QUERY q{};
    q.mode = VOLUME_MODE_FLOOR;
    q.elementMask = mask;
    q.flags = VOLUME_QUERY_ANY_HIT;
    q.radius = radius;
    q.start = VECTOR4{from->x, 0.0f, from->z, 1.0f};
    q.motion = VECTOR4{to->x - from->x, 0.0f, to->z - from->z, 0.0f};
    VOLUME_HIT hit{};
    return Volume_Sweep(&q, &hit) == VOLUME_HIT_NONE ? 1 : 0;
}

// ---- Iterators ----

int32_t Volume_FindFirst(VOLUME_ITERATOR* iterator, uint32_t mask)
{
    if (iterator == nullptr) return 0;
    *iterator = VOLUME_ITERATOR{};
    return Seek(iterator, mask);
}

int32_t Volume_FindNext(VOLUME_ITERATOR* iterator, uint32_t mask)
{
    if (iterator == nullptr || iterator->kind == 0) return 0;
    // Steps past the last match, which Seek would otherwise find again. The mask should be the one
    // given to Volume_FindFirst.
    ++iterator->elementIndex;
    return Seek(iterator, mask);
}

int32_t Volume_GetBounds(const VOLUME_ITERATOR* iterator, int32_t useOutline, VECTOR4* min, VECTOR4* max)
{
    if (iterator == nullptr || min == nullptr || max == nullptr) return 0;
    return IteratorBounds(iterator, useOutline, min, max) ? 1 : 0;
}

// box[0] holds the low corner and box[1] the high one, in the world's frame. Boxes that just touch
// count, and with the outline the height is ignored. A turned element may report a touch where its
// loose bounds reach but it does not.
int32_t Volume_ElementTouchesBox(const VOLUME_ITERATOR* iterator, int32_t useOutline, const VECTOR4 box[2])
{
    VECTOR4 lo, hi;
    if (iterator == nullptr || box == nullptr || !IteratorBounds(iterator, useOutline, &lo, &hi)) return 0;
    if (hi.x < box[0].x || lo.x > box[1].x || hi.z < box[0].z || lo.z > box[1].z) return 0;
    if (!useOutline && (hi.y < box[0].y || lo.y > box[1].y)) return 0;
    return 1;
}

// Each kind has its own test: cylinders compare distances on the floor, the outline tests its
// edges in x and z, and the mesh counts crossings in three dimensions. For elements the point is
// first taken into the set's frame.
int32_t Volume_ElementContains(const VOLUME_ITERATOR* iterator, int32_t useOutline, const VECTOR4* point, float radius)
{
    if (iterator == nullptr || point == nullptr) return 0;
    if (iterator->kind == 2) {
        const VECTOR4 d = Sub(*point, iterator->cylinderCentre);
        // The radii add up: a cylinder of 30 and a radius of 10 contain a point up to 40 from the
        // axis.
        const float r = iterator->cylinderRadius + radius;
        return DotXZ(d, d) <= r * r ? 1 : 0;
    }
    if (iterator->kind != 1 || iterator->element == nullptr) return 0;
    const VOLUME_ELEMENT* e = iterator->element;
    VECTOR4 p = *point;
    if (iterator->transform != nullptr) {
        MATRIX4 inverse;
        Math_MatInvertRigid(&inverse, iterator->transform);
        p = TransformPoint(&inverse, *point);
    }
    if (useOutline) {
        const int32_t n = e->outlineCount;
        if (n <= 0) return 0;
        for (int32_t i = 0; i < n; ++i) {
            const VOLUME_OUTLINE_POINT& a = e->outline[i];
            const float d = DotXZ(Sub(p, a.point), a.normal);
            // Farther than the radius beyond one edge's line is enough to be clear of a convex
            // outline.
            if (d > radius) return 0;
            if (d > 0.0f) {
                // Outside this edge's line but within the radius: the edge must come that near.
                const VECTOR4 ab = Sub(e->outline[(i + 1) % n].point, a.point);
                const float len2 = DotXZ(ab, ab);
                float u = len2 > 0.0f ? DotXZ(Sub(p, a.point), ab) / len2 : 0.0f;
                u = u < 0.0f ? 0.0f : u > 1.0f ? 1.0f : u;
                const VECTOR4 q = Sub(p, Add(a.point, Scale(ab, u)));
                if (DotXZ(q, q) > radius * radius) return 0;
            }
        }
        return 1;
    }
    if (p.x < e->meshMin.x - radius || p.x > e->meshMax.x + radius || p.y < e->meshMin.y - radius ||
        p.y > e->meshMax.y + radius || p.z < e->meshMin.z - radius || p.z > e->meshMax.z + radius)
        return 0;
    // A ray along +x as long as the bounds are wide: an odd number of crossings is inside.
    const float length = e->meshMax.x - e->meshMin.x + 2.0f * radius;
    // With the radius added at both ends, the ray passes the far side from wherever the point lies
    // in the grown bounds. Stopping inside the mesh would lose a crossing and turn the answer
    // round.
    const VECTOR4 ray{length, 0.0f, 0.0f, 0.0f};
    int32_t crossings = 0;
    for (int32_t i = 0; i < e->triangleCount; ++i) {
        const VOLUME_TRIANGLE& tri = e->triangles[i];
        const VECTOR4 n = Cross(tri.edge1, tri.edge2);
        const float h = Dot3(ray, n);
        // A triangle parallel to the ray has no single crossing point and is left out of the
        // count.
        if (std::fabs(h) <= kParallel) continue;
        const float t = Dot3(Sub(tri.corner, p), n) / h;
        if (t < 0.0f || t > 1.0f) continue;
        const VECTOR4 q = Sub(Add(p, Scale(ray, t)), tri.corner);
        const float nn = Dot3(n, n);
        const float u = Dot3(Cross(q, tri.edge2), n) / nn;
        const float v = Dot3(Cross(tri.edge1, q), n) / nn;
        // The same corner shares as in SphereVsMesh. The radius plays no part here, so in the mesh
        // test it widens the bounds check and the ray, not the shape itself.
        if (u >= 0.0f && v >= 0.0f && u + v <= 1.0f) ++crossings;
    }
    return (crossings & 1) != 0 ? 1 : 0;
}
