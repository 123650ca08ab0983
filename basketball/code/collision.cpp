/*
 * Answers contact questions for sets of spheres and for oriented boxes. SphereSet_Transform moves
 * each sphere by the matrix its bit selects, and the other sphere queries compare positions as
 * given, so both sides must already share a space. A box keeps its extents in local space beside
 * two matrices: the World functions bring points in through worldToLocal, run the local test, and
 * take crossing points back through localToWorld, so the two must stay inverses of each other.
 * Nothing is kept between calls; results go to the return value and the caller's outputs.
 */
#include "basketball/code/collision.h"

#include <cmath>

namespace {

constexpr float kFloatMax = 3.4028235e38f;

// A bit is used both as a shift count and as an index into the caller's mask arrays. The mask
// queries skip spheres outside this range, since shifting by a negative count or by the full word
// width is undefined.
inline bool BitInMask(int32_t bit) { return bit >= 0 && bit < SPHERE_MASK_BITS; }

inline float DistSq3(const VECTOR4& p, const VECTOR4& q)
{
    const float dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
    return dx * dx + dy * dy + dz * dz;
}

inline float Axis(const VECTOR4& v, int32_t axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

inline bool Within(float v, float lo, float hi) { return lo <= v && v <= hi; }
inline bool Inside(float v, float lo, float hi) { return lo < v && v < hi; }

inline VECTOR4 Transform(const MATRIX4* m, const VECTOR4& v)
{
    VECTOR4 out;
    Math_Vec4MulMatrix(m, &v, &out);
    return out;
}

struct CROSSING {
    float t;
    VECTOR4 p;
};

// Crossings of the planes of one axis; the other two axes bound the face as the rules say.
int32_t CrossFaces(const COLLISION_BOX* box, const VECTOR4& a, const VECTOR4& d, int32_t axis, int32_t flat,
                   CROSSING* out, int32_t found)
{
    const float da = Axis(d, axis);
    if (!(da != 0.0f)) return found;  // parallel to the faces, or no length
    const float faces[2] = {Axis(box->min, axis), Axis(box->max, axis)};
    for (float face : faces) {
        // t is the fraction of the way from a to b. With faces at x 0 and 4 and a segment from x
        // -1 to 3, the faces give t 0.25 and 1.25, so just the first lies on the segment.
        const float t = (face - Axis(a, axis)) / da;
        if (!(t >= 0.0f && t <= 1.0f)) continue;
        const VECTOR4 p = {a.x + t * d.x, a.y + t * d.y, a.z + t * d.z, 1.0f};
        bool hit;
        // The x faces include their z borders while the z faces need x strictly inside, so in a
        // flat test a path through a corner is counted once, by the x face. It also means a
        // segment running along an x face gives no crossing.
        if (axis == 0)
            hit = (flat || Within(p.y, box->min.y, box->max.y)) && Within(p.z, box->min.z, box->max.z);
        else if (axis == 1)
            hit = Inside(p.x, box->min.x, box->max.x) && Within(p.z, box->min.z, box->max.z);
        else
            hit = Inside(p.x, box->min.x, box->max.x) && (flat || Within(p.y, box->min.y, box->max.y));
        if (!hit) continue;
        // The count goes on past the two slots, so found may exceed the number of crossings
        // stored.
        if (found < 2) out[found] = CROSSING{t, p};
        ++found;
    }
    return found;
}

// Area in the xz plane; y is ignored and either winding gives a positive result. An empty polygon
// gives 0, as the loop and its modulo never run.
float ShoelaceArea(const VECTOR4* points, int32_t n)
{
    float sum = 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        const VECTOR4& p = points[i];
        const VECTOR4& q = points[(i + 1) % n];
        sum += p.x * q.z - q.x * p.z;
    }
    return std::fabs(sum) * 0.5f;
}

}  // namespace

// Spheres whose bit has no matrix are dropped and the rest packed together, so indices in out can
// differ from those in set. The rect is {min x, min z, max x, max z}, and stays inverted when no
// sphere is kept.
void SphereSet_Transform(const SPHERE_SET* set, const MATRIX4* matrices, int32_t matrixCount, float scale,
                         SPHERE_SET* out, float* rect)
{
    if (rect != nullptr) {
        rect[0] = rect[1] = kFloatMax;
        rect[2] = rect[3] = -kFloatMax;
    }
    int32_t n = 0;
    for (int32_t i = 0; i < set->count; ++i) {
        const SPHERE& s = set->spheres[i];
        if (s.bit < 0 || s.bit >= matrixCount) continue;
        SPHERE& o = out->spheres[n++];
        o.centre = Transform(&matrices[s.bit], s.centre);
        o.radius = s.radius * scale;
        o.bit = s.bit;
        if (rect != nullptr) {
            if (o.centre.x - o.radius < rect[0]) rect[0] = o.centre.x - o.radius;
            if (o.centre.z - o.radius < rect[1]) rect[1] = o.centre.z - o.radius;
            if (o.centre.x + o.radius > rect[2]) rect[2] = o.centre.x + o.radius;
            if (o.centre.z + o.radius > rect[3]) rect[3] = o.centre.z + o.radius;
        }
    }
    out->count = n;
}

int32_t SphereSet_Collide(const SPHERE_SET* a, const SPHERE_SET* b, uint32_t* masksA, uint32_t* masksB)
{
    int32_t any = 0;
    for (int32_t i = 0; i < a->count; ++i) {
        const SPHERE& p = a->spheres[i];
        if (!BitInMask(p.bit)) continue;
        for (int32_t j = 0; j < b->count; ++j) {
            const SPHERE& q = b->spheres[j];
            if (!BitInMask(q.bit)) continue;
            const float r = p.radius + q.radius;
            if (r * r >= DistSq3(p.centre, q.centre)) {
                // Bits are added to what the masks already hold, so the caller clears them first.
                // Touching spheres count: bits 3 and 5 in contact set 0x20 in masksA[3] and 0x08
                // in masksB[5].
                masksA[p.bit] |= 1u << q.bit;
                masksB[q.bit] |= 1u << p.bit;
                any = 1;
            }
        }
    }
    return any;
}

uint32_t SphereSet_PointMask(const SPHERE_SET* set, const VECTOR4* point, float extra)
{
    uint32_t mask = 0;
    for (int32_t i = 0; i < set->count; ++i) {
        const SPHERE& s = set->spheres[i];
        if (!BitInMask(s.bit)) continue;
        const float r = s.radius + extra;
        if (r * r >= DistSq3(*point, s.centre)) mask |= 1u << s.bit;
    }
    return mask;
}

// Gap from the point to the nearest sphere surface, 0 inside a sphere and kFloatMax for an empty
// set. Unlike the mask queries it uses spheres with any bit. The w difference enters the vector,
// so point and centres should carry the same w.
float SphereSet_Distance(const SPHERE_SET* set, const VECTOR4* point)
{
    float best = kFloatMax;
    for (int32_t i = 0; i < set->count; ++i) {
        const SPHERE& s = set->spheres[i];
        const VECTOR4 d = {point->x - s.centre.x, point->y - s.centre.y, point->z - s.centre.z,
                           point->w - s.centre.w};
        float gap = Math_Vec4Length(&d) - s.radius;
        if (gap < 0.0f) gap = 0.0f;
        if (gap < best) best = gap;
    }
    return best;
}

void Matrix_InitIdentity(MATRIX4* m)
{
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 4; ++c) m->m[r][c] = r == c ? 1.0f : 0.0f;
}

// The corners may come in any order, as each axis is sorted by itself. The matrices are left
// alone, so a new box needs Box_InitCorners.
void Box_SetCorners(COLLISION_BOX* box, const VECTOR4* a, const VECTOR4* b)
{
    box->min = VECTOR4{std::fmin(a->x, b->x), std::fmin(a->y, b->y), std::fmin(a->z, b->z), 1.0f};
    box->max = VECTOR4{std::fmax(a->x, b->x), std::fmax(a->y, b->y), std::fmax(a->z, b->z), 1.0f};
}

void Box_InitCorners(COLLISION_BOX* box, const VECTOR4* a, const VECTOR4* b)
{
    Box_SetCorners(box, a, b);
    Matrix_InitIdentity(&box->localToWorld);
    Math_MatInvertRigid(&box->worldToLocal, &box->localToWorld);
}

// Corners 0 to 3 go round the min y face, each sharing an edge with the next, and 4 to 7 repeat
// that at max y. Box_SplitArea depends on this ring order.
void Box_Corner(const COLLISION_BOX* box, int32_t i, VECTOR4* out)
{
    i &= 7;
    const int32_t q = i & 3;
    out->x = (q == 1 || q == 2) ? box->max.x : box->min.x;
    out->y = i >= 4 ? box->max.y : box->min.y;
    out->z = q >= 2 ? box->max.z : box->min.z;
    out->w = 1.0f;
}

int32_t Box_ContainsGrown(const COLLISION_BOX* box, const VECTOR4* p, float margin, int32_t flat)
{
    return Within(p->x, box->min.x - margin, box->max.x + margin) &&
           Within(p->z, box->min.z - margin, box->max.z + margin) &&
           (flat || Within(p->y, box->min.y - margin, box->max.y + margin));
}

// A margin above half the box's size on a tested axis leaves no room, so no point passes: 0 to 4
// shrunk by 3 asks for 3 <= v <= 1.
int32_t Box_ContainsShrunk(const COLLISION_BOX* box, const VECTOR4* p, float margin, int32_t flat)
{
    return Within(p->x, box->min.x + margin, box->max.x - margin) &&
           Within(p->z, box->min.z + margin, box->max.z - margin) &&
           (flat || Within(p->y, box->min.y + margin, box->max.y - margin));
}

int32_t Box_ContainsWorld(const COLLISION_BOX* box, const VECTOR4* worldPoint, float margin, int32_t flat)
{
    VECTOR4 w = *worldPoint;
    // w must be 1 for the matrix's translation to apply.
    w.w = 1.0f;
    const VECTOR4 local = Transform(&box->worldToLocal, w);
    return Box_ContainsGrown(box, &local, margin, flat);
}

int32_t Box_OverlapsRect(const COLLISION_BOX* box, const float* rect)
{
    const VECTOR4 p = Transform(&box->worldToLocal, VECTOR4{rect[0], 0.0f, rect[1], 1.0f});
    const VECTOR4 q = Transform(&box->worldToLocal, VECTOR4{rect[2], 0.0f, rect[3], 1.0f});
    // Rotation can swap which corner is the lower one, so the extents are sorted again in box
    // space. Height plays no part.
    const float x0 = std::fmin(p.x, q.x), x1 = std::fmax(p.x, q.x);
    const float z0 = std::fmin(p.z, q.z), z1 = std::fmax(p.z, q.z);
    return x0 <= box->max.x && x1 >= box->min.x && z0 <= box->max.z && z1 >= box->min.z;
}

// Returns the number of crossings. With one, just first is written; with two, first is the one
// nearer a. For any other count both outputs stay as they were, so check the result before reading
// them.
int32_t Box_SegmentHits(const COLLISION_BOX* box, const VECTOR4* a, const VECTOR4* b, int32_t flat, VECTOR4* first,
                        VECTOR4* second)
{
    const VECTOR4 d = {b->x - a->x, b->y - a->y, b->z - a->z, 0.0f};
    CROSSING hits[2];
    int32_t n = CrossFaces(box, *a, d, 0, flat, hits, 0);
    if (!flat) n = CrossFaces(box, *a, d, 1, flat, hits, n);
    n = CrossFaces(box, *a, d, 2, flat, hits, n);
    if (n == 1) {
        *first = hits[0].p;
    } else if (n == 2) {
        const int32_t near = hits[1].t < hits[0].t ? 1 : 0;
        *first = hits[near].p;
        *second = hits[1 - near].p;
    }
    return n;
}

int32_t Box_SegmentHitsWorld(const COLLISION_BOX* box, const VECTOR4* a, const VECTOR4* b, int32_t flat,
                             VECTOR4* first, VECTOR4* second)
{
    VECTOR4 wa = *a, wb = *b;
    wa.w = wb.w = 1.0f;
    const VECTOR4 la = Transform(&box->worldToLocal, wa), lb = Transform(&box->worldToLocal, wb);
    VECTOR4 p1 = {}, p2 = {};
    const int32_t n = Box_SegmentHits(box, &la, &lb, flat, &p1, &p2);
    if (n >= 1 && n <= 2) *first = Transform(&box->localToWorld, p1);
    if (n == 2) *second = Transform(&box->localToWorld, p2);
    return n;
}

// Cuts the box's xz outline along the line a to b. The points should lie on the outline where the
// line crosses it, since they become corners of both pieces.
int32_t Box_SplitArea(const COLLISION_BOX* box, const VECTOR4* a, const VECTOR4* b, float* area1, float* area2)
{
    const float dx = b->x - a->x, dz = b->z - a->z;
    VECTOR4 poly[2][6];
    int32_t count[2] = {0, 0};
    int32_t edgeA = -1, edgeB = -1;
    int32_t prevSide = -1;
    // The fifth step returns to corner 0 to catch a cut on the closing edge. For a 4 by 4 box at
    // the origin cut from (0,1) to (4,1), corners 2 and 3 are side 0, and the change to side 1
    // comes there, giving areas 12 and 4.
    for (int32_t i = 0; i <= 4; ++i) {
        VECTOR4 c;
        Box_Corner(box, i & 3, &c);
        const int32_t side = (c.z - a->z) * dx - (c.x - a->x) * dz > 0.0f ? 0 : 1;
        if (prevSide == 0 && side == 1 && edgeA < 0) {
            // Walking the ring, the change from side 0 to side 1 happens at a's edge. The pieces
            // take the cut in opposite directions so that both outlines stay in order.
            poly[0][count[0]++] = *a;
            poly[0][count[0]++] = *b;
            poly[1][count[1]++] = *b;
            poly[1][count[1]++] = *a;
            edgeA = i - 1;
            edgeB = i & 3;
        }
        if (i < 4) poly[side][count[side]++] = c;
        prevSide = side;
    }
    *area1 = ShoelaceArea(poly[0], count[0]);
    *area2 = ShoelaceArea(poly[1], count[1]);
    // No cut was found: all corners fell on one side, or a and b coincide in xz. One area is then
    // the whole box and the other 0.
    if (edgeA < 0) return -1;
    // Picks the corner beside a on the smaller piece, or the side 1 corner on a tie. In the 12 and
    // 4 example that is corner 0.
    return *area2 > *area1 ? edgeA : edgeB;
}

int32_t Box_SplitAreaWorld(const COLLISION_BOX* box, const VECTOR4* a, const VECTOR4* b, float* area1,
                           float* area2)
{
    VECTOR4 wa = *a, wb = *b;
    wa.w = wb.w = 1.0f;
    const VECTOR4 la = Transform(&box->worldToLocal, wa), lb = Transform(&box->worldToLocal, wb);
    return Box_SplitArea(box, &la, &lb, area1, area2);
}
