/*
 * Tests the ball against the basket by sweeping its centre along a step's straight path through
 * solids already grown by the ball's radius, so a contact becomes a point meeting a surface. The
 * solids exist once, at positive z; paths for the other end are mirrored in and their hits
 * mirrored back. The board and rim passes take the earliest hit, cut the step to that moment, let
 * the contact resolver change the new body, then push out a ball still overlapping. The net step
 * brakes and caps the momentum, integrates, and ends in the rim pass. All sweeps share g_basket,
 * which must be rebuilt when the ball's scale changes.
 */
#include "basketball/code/ai/basket.h"

#include <cmath>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballcontact.h"
#include "basketball/code/ai/ballflight.h"
#include "basketball/code/ai/ballphysics_local.h"
#include "basketball/code/ai/predictor.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"

namespace {

// In cm, like the other board, plate and hoop heights here: 337.82 plus or minus 53.34 spans
// 284.48 to 391.16.
constexpr float kBoardMidY = 337.82f;
constexpr float kBoardHalfHeight = 53.34f;
constexpr float kBoardMidZ = 1313.1799f;
constexpr float kBoardHalfDepth = 2.54f;
constexpr float kTubeRadius = 0.6350002f;
constexpr float kPlateY = 305.055f;
constexpr float kPlateZ = 1303.3375f;
constexpr float kPlateHalfWidth = 7.62f;
constexpr float kPlateHalfLength = 7.306941f;
// Sine and cosine of two degrees, the tilt of the plate between ring and board.
constexpr float kSin2 = 0.034899496f;
constexpr float kCos2 = 0.99939084f;
// Leaves a pushed ball just off the surface. Resting exactly on it, a face sweep would report a
// hit at fraction 0 whichever way the ball then moved.
constexpr float kPushGap = 0.001f;
constexpr float kRimNearReach = 24.130001f;  // ring radius plus the tube's
constexpr float kSupportNear = 1296.035f;
constexpr float kNetTop = 3.048f;     // m
constexpr float kNetAxisZ = 12.7254f;  // m
constexpr float kTwoPi = 6.2831855f;
constexpr float kDegreesToRadians = 0.017453292f;
// A pass through the hoop must start at or above the top height and end between the two.
constexpr float kHoopTop = 300.99f;
constexpr float kHoopBottom = 257.81f;
constexpr float kInterferenceFloor = 303.53f;
constexpr float kOverBasketTrim = 5.0f;
constexpr float kRimHeight = 304.8f;

// Bit 0x1 is in the flags of every board solid, so a non-zero result means the board was struck.
// Bit 0x20 marks the back face and the edges and corners on the back plane, 0x2 the top face and
// 0x4 the two side faces.
constexpr uint32_t kFront = 0x1;
constexpr uint32_t kBackEdge = 0x21;

// Holds surfaces for the ball's centre, not the bare basket. The board is a box with rounded
// edges: faces moved out by the radius, joined by cylinders and spheres of that radius.
struct BASKET_GEOMETRY {
    BASKET_RING ring;
    BASKET_FACE plate;
    BASKET_CYLINDER bars[2];
    BASKET_FACE faces[6];
    BASKET_CYLINDER edges[12];
    BASKET_SPHERE corners[8];
};


// The net's curves by depth below the ring plane (m) or fall speed (m/s).
const CURVE_KEY kNetRadialDamping[] = {{0.0f, 0.0f}, {0.118f, 0.5f}, {0.2114f, 1.0f}, {0.3048f, 0.5f}};
const CURVE_KEY kNetVerticalDrag[] = {{2.0f, 5.0f}, {2.5f, 15.0f}};
const CURVE_KEY kNetHorizontalCap[] = {{0.0f, 3.7f}, {0.1f, 3.7f}, {0.2f, 3.7f}};
// The speed caps are in m/s and are multiplied by the mass before being compared with momentum.
const CURVE_KEY kNetFallCap[] = {{0.0f, 5.0f}};
// Degrees per second, turned into radians where the cap is applied.
const CURVE_KEY kNetSpinCap[] = {{0.0f, 1440.0f}, {0.2f, 1080.0f}};
template <int32_t N> float Curve(const CURVE_KEY (&keys)[N], float x) { return Math_InterpolateKeys(keys, N, x); }

BASKET_FACE Face(VECTOR4 c, VECTOR4 n, VECTOR4 u, float hu, VECTOR4 v, float hv, uint32_t flags)
{
    return BASKET_FACE{c, n, u, v, hu, hv, flags};
}

// Zero counts as positive, so a ball at z = 0 belongs to the positive end, as side 0 does in
// MirroredPath.
float Sign(float z) { return z < 0.0f ? -1.0f : 1.0f; }

// The earliest hit of the path. Its flags are those of every primitive struck at that moment
// (an edge and its faces meet together): a primitive the path would reach only after the ball
// has bounced off the first is never touched, and must not mark a side-face strike as behind the
// board.
struct SWEEP_BEST {
    bool hit = false;
    float s = 0.0f;
    VECTOR4 contact{};
    VECTOR4 normal{};
    uint32_t flags = 0;
    // With a hit held at 0.4, an offer at 0.5 is dropped, one at 0.40005 only adds its flags, one
    // at 0.39995 adds its flags and takes over the contact, and one at 0.3 replaces everything,
    // flags included.
    void Offer(float t, const VECTOR4& c, const VECTOR4& n, uint32_t f)
    {
        constexpr float kSameMoment = 0.0001f;
        if (hit && t > s + kSameMoment) return;
        if (hit && t >= s - kSameMoment) {
            flags |= f;
            // On an exact tie the solid offered first keeps the contact and normal, so the order
            // of the sweeps matters: faces before edges before corners.
            if (t >= s) return;
        } else {
            flags = f;
        }
        hit = true;
        s = t;
        contact = c;
        normal = n;
    }
};

// The displacement is the whole step and is not normalised, so a sweep's parameter is directly the
// fraction of the step, 0 to 1.
void MirroredPath(const BALL_BODY* oldBody, const BALL_BODY* newBody, int32_t side, VECTOR4* p0, VECTOR4* d)
{
    const float k = side < 0 ? -1.0f : 1.0f;
    *p0 = VECTOR4{oldBody->position.x, oldBody->position.y, oldBody->position.z * k, 1.0f};
    *d = VECTOR4{newBody->position.x - oldBody->position.x, newBody->position.y - oldBody->position.y,
                 (newBody->position.z - oldBody->position.z) * k, 0.0f};
}

// Back to the ball's own side, the normal of unit length.
void Finish(SWEEP_BEST& best, int32_t side, float dt, VECTOR4* contactOut, VECTOR4* normalOut, float* timeOut,
            float* fractionOut)
{
    VECTOR4 n = best.normal;
    // The torus sweep hands over a normal as long as the grown tube's radius, so the length is put
    // right here for all solids. A zero normal is left as it is rather than divided.
    const float length = V3Length(n);
    if (length > 0.0f) n = V4Scale(n, 1.0f / length);
    n.w = 0.0f;
    VECTOR4 c = best.contact;
    if (side < 0) {
        c.z = -c.z;
        n.z = -n.z;
    }
    *contactOut = c;
    *normalOut = n;
    *fractionOut = best.s;
    *timeOut = best.s * dt;
}

// The torus equation as a signed value: negative inside the tube, zero on its surface, positive
// outside. On the tube's centre circle, for example, it is b^4 - 4a^2b^2, below zero while b is
// under 2a. The slope is the derivative along the path, which the Newton steps need.
double TorusValue(const VECTOR4& r0, const VECTOR4& d, const BASKET_RING& ring, double s, double* slope)
{
    const double rx = r0.x + s * d.x, ry = r0.y + s * d.y, rz = r0.z + s * d.z;
    const double a = ring.major, b = ring.tube;
    const double g = rx * rx + ry * ry + rz * rz - b * b + a * a;
    const double gSlope = 2.0 * (rx * d.x + ry * d.y + rz * d.z);
    const double h = rx * rx + rz * rz;
    const double hSlope = 2.0 * (rx * d.x + rz * d.z);
    if (slope != nullptr) *slope = 2.0 * g * gSlope - 4.0 * a * a * hSlope;
    return g * g - 4.0 * a * a * h;
}

BASKET_GEOMETRY Build(float scale)
{
    const float r = scale * BALL_BASE_RADIUS;
    BASKET_GEOMETRY g{};
    // The tube's own radius is added to the ball's, so the centre touches this fatter ring just
    // when the ball touches the real one.
    g.ring = BASKET_RING{V4(0.0f, BASKET_RING_Y, BASKET_RING_Z, 1.0f), BASKET_RING_RADIUS, r + kTubeRadius};
    const VECTOR4 plateNormal = V4(0.0f, kCos2, -kSin2);
    // The plate climbs towards the board: over its length of about 14.6 cm it rises about 0.51 cm.
    const VECTOR4 plateAlong = V4(0.0f, kSin2, kCos2);
    g.plate = Face(V4(0.0f, kPlateY + r * plateNormal.y, kPlateZ + r * plateNormal.z, 1.0f), plateNormal, V4(1.0f, 0.0f, 0.0f),
                   kPlateHalfWidth, plateAlong, kPlateHalfLength, 0);
    // The bars round off the plate's two long sides. They stay on the real sides, since their
    // radius already accounts for the ball.
    for (int32_t i = 0; i < 2; ++i)
        g.bars[i] = BASKET_CYLINDER{V4(i == 0 ? kPlateHalfWidth : -kPlateHalfWidth, kPlateY, kPlateZ, 1.0f), plateAlong, r,
                                    kPlateHalfLength, 0};

    const VECTOR4 ux = V4(1.0f, 0.0f, 0.0f), uy = V4(0.0f, 1.0f, 0.0f), uz = V4(0.0f, 0.0f, 1.0f);
    const float w = BOARD_HALF_WIDTH, h = kBoardHalfHeight, dz = kBoardHalfDepth;
    // Each face moves out by the radius but keeps the board's real extent. Widening it too would
    // give square corners and hits where the ball is still clear of the board.
    g.faces[0] = Face(V4(0.0f, kBoardMidY, BOARD_FRONT_Z - r, 1.0f), V4(0.0f, 0.0f, -1.0f), ux, w, uy, h, kFront);
    g.faces[1] = Face(V4(0.0f, kBoardMidY, BOARD_BACK_Z + r, 1.0f), uz, ux, w, uy, h, 0x31);
    g.faces[2] = Face(V4(0.0f, BOARD_TOP + r, kBoardMidZ, 1.0f), uy, ux, w, uz, dz, 0x3);
    g.faces[3] = Face(V4(0.0f, BOARD_BOTTOM - r, kBoardMidZ, 1.0f), V4(0.0f, -1.0f, 0.0f), ux, w, uz, dz, kFront);
    g.faces[4] = Face(V4(w + r, kBoardMidY, kBoardMidZ, 1.0f), ux, uy, h, uz, dz, 0x5);
    g.faces[5] = Face(V4(-(w + r), kBoardMidY, kBoardMidZ, 1.0f), V4(-1.0f, 0.0f, 0.0f), uy, h, uz, dz, 0x5);

    const float ys[2] = {BOARD_TOP, BOARD_BOTTOM};
    const float zs[2] = {BOARD_FRONT_Z, BOARD_BACK_Z};
    const float xs[2] = {w, -w};
    // The three loops below add four edges each and fill the 12 places exactly; the corner loop
    // fills its 8. A change to the loops must keep these totals.
    int32_t e = 0, c = 0;
    for (float y : ys)
        for (int32_t k = 0; k < 2; ++k)
            g.edges[e++] = BASKET_CYLINDER{V4(0.0f, y, zs[k], 1.0f), ux, r, w, k == 0 ? kFront : kBackEdge};
    // These edges run from front to back and carry only the front flag, so touching one does not
    // by itself mark the ball as behind the board.
    for (float x : xs)
        for (float y : ys) g.edges[e++] = BASKET_CYLINDER{V4(x, y, kBoardMidZ, 1.0f), uz, r, dz, kFront};
    for (float x : xs)
        for (int32_t k = 0; k < 2; ++k)
            g.edges[e++] = BASKET_CYLINDER{V4(x, kBoardMidY, zs[k], 1.0f), uy, r, h, k == 0 ? kFront : kBackEdge};
    for (float x : xs)
        for (float y : ys)
            for (int32_t k = 0; k < 2; ++k) g.corners[c++] = BASKET_SPHERE{V4(x, y, zs[k], 1.0f), r, k == 0 ? kFront : kBackEdge};
    return g;
}

// Ready before any set-up, for the ball at its first scale.
BASKET_GEOMETRY g_basket = Build(1.0f);

}  // namespace

// The radius is baked into the solids, so call this after the ball's scale changes; until then the
// sweeps go on using the old size.
void Basket_BuildGeometry() { g_basket = Build(Ball_GetScale()); }

// A cheap box test that spares the sweeps when the ball is far away. The absolute z lets one box
// serve both ends.
int32_t Ball_NearBoard(const VECTOR4* point)
{
    const float m = 1.5f * BallRadiusCm();
    const float z = std::fabs(point->z);
    return z >= BOARD_FRONT_Z - m && z <= BOARD_BACK_Z + m && std::fabs(point->x) <= BOARD_HALF_WIDTH + m &&
                   point->y >= BOARD_BOTTOM - m && point->y <= BOARD_TOP + m
               ? 1
               : 0;
}

int32_t Ball_NearRim(const VECTOR4* point)
{
    float h = 1.5f * BallRadiusCm();
    // A small ball still gets a margin of at least the base radius.
    if (h < BALL_BASE_RADIUS) h = BALL_BASE_RADIUS;
    if (point->y < BASKET_RING_Y - h || point->y > BASKET_RING_Y + h) return 0;
    const float z = std::fabs(point->z);
    const float dz = z - BASKET_RING_Z;
    const float reach = kRimNearReach + h;
    if (point->x * point->x + dz * dz <= reach * reach) return 1;
    // Outside the circle round the ring, the strip holding the plate up to the board still counts
    // as near.
    return std::fabs(point->x) <= h + kPlateHalfWidth && z >= kSupportNear - h && z <= BOARD_FRONT_Z + h ? 1 : 0;
}

// Takes the signed distance to the plane and the change in it over the step. From 3 with a change
// of -4 the hit is at 0.75; from 5 with the same change the plane is not reached. A crossing from
// either side counts, and the normal is the face's own in both cases.
int32_t Sweep_Face(const VECTOR4* p0, const VECTOR4* d, const BASKET_FACE* face, VECTOR4* contactOut, VECTOR4* normalOut,
                   float* sOut)
{
    const float d0 = V3Dot(face->normal, V4Sub(*p0, face->centre));
    const float m = V3Dot(face->normal, *d);
    const bool crosses = (d0 >= 0.0f && m < 0.0f) || (m > 0.0f && d0 <= 0.0f);
    if (!crosses || std::fabs(m) < std::fabs(d0)) return 0;
    const float s = -d0 / m;
    if (!(s <= 1.0f)) return 0;
    const VECTOR4 q{p0->x + s * d->x, p0->y + s * d->y, p0->z + s * d->z, 1.0f};
    const VECTOR4 rel = V4Sub(q, face->centre);
    // A point beyond the rectangle is a miss here; round the board the edge and corner solids take
    // over.
    if (std::fabs(V3Dot(face->u, rel)) > face->halfU || std::fabs(V3Dot(face->v, rel)) > face->halfV) return 0;
    *contactOut = q;
    *normalOut = face->normal;
    *sOut = s;
    return 1;
}

// Removes the part along the axis from both position and displacement, which leaves a point moving
// towards a circle. The length limit is checked only once the hit point is known.
int32_t Sweep_Cylinder(const BASKET_CYLINDER* cylinder, VECTOR4* contactOut, VECTOR4* normalOut, float* sOut,
                       const VECTOR4* p0, const VECTOR4* d)
{
    const VECTOR4& b = cylinder->axis;
    const VECTOR4 rel = V4Sub(*p0, cylinder->centre);
    const VECTOR4 t = V4Sub(rel, V4Scale(b, V3Dot(rel, b)));
    const VECTOR4 w = V4Sub(*d, V4Scale(b, V3Dot(*d, b)));
    const float tw = V3Dot(t, w);
    const float ww = V3Dot(w, w);
    if (tw > 0.0f || ww <= 0.0f) return 0;  // moving away, or along the axis
    float roots[2];
    // Solves for the moment the distance from the axis equals the radius. Radius 12, starting 20
    // away and moving 16 straight in, gives 256s^2 - 640s + 256 = 0 with roots 0.5 and 2; the loop
    // keeps 0.5, as 2 lies past the step.
    const int32_t n = Math_SolveQuadratic(roots, ww, 2.0f * tw, V3Dot(t, t) - cylinder->radius * cylinder->radius);
    float s = -1.0f;
    for (int32_t i = 0; i < n; ++i)
        if (roots[i] >= 0.0f && roots[i] <= 1.0f && (s < 0.0f || roots[i] < s)) s = roots[i];
    if (s < 0.0f) return 0;
    const VECTOR4 q{p0->x + s * d->x, p0->y + s * d->y, p0->z + s * d->z, 1.0f};
    const VECTOR4 qc = V4Sub(q, cylinder->centre);
    const float along = V3Dot(qc, b);
    if (std::fabs(along) > cylinder->halfLength) return 0;
    // The hit point lies on the surface, so this vector is one radius long and dividing by the
    // radius makes it a unit normal.
    const VECTOR4 radial = V4Sub(qc, V4Scale(b, along));
    *contactOut = q;
    *normalOut = V4Scale(radial, 1.0f / cylinder->radius);
    normalOut->w = 0.0f;
    *sOut = s;
    return 1;
}

// The same quadratic as for the cylinder, with no axis to remove. A ball that is not moving, or is
// moving away from the centre, is refused first, so the leading coefficient is never zero.
int32_t Sweep_Sphere(const BASKET_SPHERE* sphere, VECTOR4* contactOut, VECTOR4* normalOut, float* sOut, const VECTOR4* p0,
                     const VECTOR4* d)
{
    const VECTOR4 rel = V4Sub(*p0, sphere->centre);
    const float dr = V3Dot(*d, rel);
    const float dd = V3Dot(*d, *d);
    if (dr > 0.0f || dd <= 0.0f) return 0;
    float roots[2];
    const int32_t n = Math_SolveQuadratic(roots, dd, 2.0f * dr, V3Dot(rel, rel) - sphere->radius * sphere->radius);
    float s = -1.0f;
    for (int32_t i = 0; i < n; ++i)
        if (roots[i] >= 0.0f && roots[i] <= 1.0f && (s < 0.0f || roots[i] < s)) s = roots[i];
    if (s < 0.0f) return 0;
    const VECTOR4 q{p0->x + s * d->x, p0->y + s * d->y, p0->z + s * d->z, 1.0f};
    *contactOut = q;
    *normalOut = V4Scale(V4Sub(q, sphere->centre), 1.0f / sphere->radius);
    normalOut->w = 0.0f;
    *sOut = s;
    return 1;
}

int32_t Sweep_Torus(const VECTOR4* d, const VECTOR4* p0, const BASKET_RING* ring, VECTOR4* contactOut, VECTOR4* normalOut,
                    float* sOut)
{
    // The quartic is evaluated in double: in single precision its residual near the surface is
    // rounding noise far above the acceptance bound.
    const VECTOR4 r0 = V4Sub(*p0, ring->centre);
    double s = -1.0;
    // Looks at nine points an eighth of the step apart for the first on or inside the tube. That
    // point is the starting guess for Newton's method, which walks back to the surface.
    for (int32_t i = 0; i <= 8; ++i) {
        const double t = 0.125 * i;
        if (TorusValue(r0, *d, *ring, t, nullptr) <= 0.0) {
            s = t;
            break;
        }
    }
    if (s < 0.0) return 0;
    for (int32_t i = 0; i < 10; ++i) {
        double slope = 0.0;
        const double f = TorusValue(r0, *d, *ring, s, &slope);
        // A flat or non-finite slope would ruin the division; the check after the loop then
        // decides whether the current value will do.
        if (slope == 0.0 || !std::isfinite(slope)) break;
        const double stepBy = f / slope;
        s -= stepBy;
        if (std::fabs(stepBy) <= 0.00001) break;
    }
    const double f = TorusValue(r0, *d, *ring, s, nullptr);
    // Newton may stop early or leave the step. A path that starts inside the tube can lead back to
    // an entry before 0, which is refused here and left to Ball_PushOutOfRim. Written with a
    // negation so that a NaN is refused too.
    if (!(std::fabs(f) <= 0.01) || s < 0.0 || s > 1.0) return 0;
    const float sf = static_cast<float>(s);
    const VECTOR4 q{p0->x + sf * d->x, p0->y + sf * d->y, p0->z + sf * d->z, 1.0f};
    // The normal runs from the nearest point of the ring's centre circle to the hit point, so that
    // circle point is found first from the horizontal direction.
    const float hx = q.x - ring->centre.x, hz = q.z - ring->centre.z;
    const float hl = std::sqrt(hx * hx + hz * hz);
    // On the ring's axis no direction is nearest, so +x is taken instead of dividing by zero.
    const float ux = hl > 0.0f ? hx / hl : 1.0f, uz = hl > 0.0f ? hz / hl : 0.0f;
    *contactOut = q;
    *normalOut = VECTOR4{q.x - (ring->centre.x + ring->major * ux), q.y - ring->centre.y, q.z - (ring->centre.z + ring->major * uz),
                         0.0f};
    *sOut = sf;
    return 1;
}

// The flags are written on a miss too, as 0; the other outputs are set only on a hit.
int32_t Ball_SweepBoard(uint32_t* flagsOut, VECTOR4* contactOut, VECTOR4* normalOut, float* timeOut, float* fractionOut,
                        float dt, const BALL_BODY* newBody, const BALL_BODY* oldBody, int32_t side)
{
    VECTOR4 p0, d, c, n;
    MirroredPath(oldBody, newBody, side, &p0, &d);
    SWEEP_BEST best;
    float s = 0.0f;
    for (const BASKET_FACE& f : g_basket.faces)
        if (Sweep_Face(&p0, &d, &f, &c, &n, &s)) best.Offer(s, c, n, f.flags);
    for (const BASKET_CYLINDER& e : g_basket.edges)
        if (Sweep_Cylinder(&e, &c, &n, &s, &p0, &d)) best.Offer(s, c, n, e.flags);
    for (const BASKET_SPHERE& k : g_basket.corners)
        if (Sweep_Sphere(&k, &c, &n, &s, &p0, &d)) best.Offer(s, c, n, k.flags);
    *flagsOut = best.flags;
    if (!best.hit) return 0;
    Finish(best, side, dt, contactOut, normalOut, timeOut, fractionOut);
    return 1;
}

// Ring, plate and bars compete for the earliest hit with no flags, since the caller only needs to
// know that something was touched.
int32_t Ball_SweepRim(const BALL_BODY* oldBody, const BALL_BODY* newBody, VECTOR4* contactOut, VECTOR4* normalOut,
                      float* timeOut, float* fractionOut, float dt, int32_t side)
{
    VECTOR4 p0, d, c, n;
    MirroredPath(oldBody, newBody, side, &p0, &d);
    SWEEP_BEST best;
    float s = 0.0f;
    if (Sweep_Torus(&d, &p0, &g_basket.ring, &c, &n, &s)) best.Offer(s, c, n, 0);
    if (Sweep_Face(&p0, &d, &g_basket.plate, &c, &n, &s)) best.Offer(s, c, n, 0);
    for (const BASKET_CYLINDER& bar : g_basket.bars)
        if (Sweep_Cylinder(&bar, &c, &n, &s, &p0, &d)) best.Offer(s, c, n, 0);
    if (!best.hit) return 0;
    Finish(best, side, dt, contactOut, normalOut, timeOut, fractionOut);
    return 1;
}

uint32_t Ball_BoardContact(float* step, BALL_BODY* newBody, const BALL_BODY* oldBody, int32_t side)
{
    if (!Ball_NearBoard(&oldBody->position) && !Ball_NearBoard(&newBody->position)) return 0;
    uint32_t flags = 0;
    VECTOR4 contact, normal;
    float time = 0.0f, fraction = 0.0f;
    if (Ball_SweepBoard(&flags, &contact, &normal, &time, &fraction, *step, newBody, oldBody, side)) {
        *step = time;
        BallContact_Resolve(oldBody, newBody, time, fraction, BALL_MIN_REBOUND_BACKBOARD, &normal, &BallMaterial_Backboard);
    }
    // Also runs when the sweep found nothing, because a ball that starts the step overlapping the
    // board may cross no surface.
    Ball_PushOutOfBoard(newBody);
    return flags;
}

uint32_t Ball_RimContact(float* step, BALL_BODY* newBody, const BALL_BODY* oldBody, int32_t side)
{
    uint32_t flags = 0;
    if (Ball_NearRim(&newBody->position) || Ball_NearRim(&oldBody->position)) {
        VECTOR4 contact, normal;
        float time = 0.0f, fraction = 0.0f;
        if (Ball_SweepRim(oldBody, newBody, &contact, &normal, &time, &fraction, *step, side)) {
            *step = time;
            flags |= RIM_FLAG_TOUCHED;
            BallContact_Resolve(oldBody, newBody, time, fraction, BALL_MIN_REBOUND_RIM, &normal, &BallMaterial_Rim);
        }
        Ball_PushOutOfRim(newBody);
    }
    // Tested outside the nearness check and after any bounce or push, so it judges where the ball
    // really ended. Touched and through can both be set in one step.
    if (Ball_PassedThroughHoop(&newBody->positionMetres, &oldBody->positionMetres)) flags |= RIM_FLAG_THROUGH;
    return flags;
}

void Ball_PushOutOfBoard(BALL_BODY* body)
{
    const float r = BallRadiusCm();
    VECTOR4& p = body->position;
    const float z = std::fabs(p.z);
    const float front = BOARD_FRONT_Z - r, back = BOARD_BACK_Z + r;
    // The limits are pulled in slightly at the sides, and in height the centre must lie between
    // the board's bottom and top, so a ball only brushing an edge is not thrown to the front or
    // back.
    if (!(z > front && z < back && std::fabs(p.x) < BOARD_HALF_WIDTH + 0.99f * r && p.y > BOARD_BOTTOM + 0.01f * r &&
          p.y < BOARD_TOP - 0.01f * r))
        return;
    const float s = Sign(body->positionMetres.z);
    // Leaves by the nearer face, or by the front when both are equally near. Only z changes; the
    // momentum is untouched.
    p.z = s * (back - z < z - front ? back + kPushGap : front - kPushGap);
    // The body holds its position in both cm and metres, and the two must be kept in step.
    body->positionMetres.z = p.z / 100.0f;
}

// Compares the squared distance to the ring's centre circle with the grown tube's. Exactly on the
// surface is not inside.
int32_t Ball_InsideRimTube(const VECTOR4* point)
{
    const BASKET_RING& ring = g_basket.ring;
    const float dx = point->x, dz = std::fabs(point->z) - ring.centre.z, dy = point->y - ring.centre.y;
    const float rho = std::sqrt(dx * dx + dz * dz);
    const float off = rho - ring.major;
    return off * off + dy * dy < ring.tube * ring.tube ? 1 : 0;
}

void Ball_PushOutOfRim(BALL_BODY* body)
{
    if (!Ball_InsideRimTube(&body->position)) return;
    const BASKET_RING& ring = g_basket.ring;
    VECTOR4& p = body->position;
    const float s = Sign(body->positionMetres.z);
    const float cz = s * ring.centre.z;
    const float hx = p.x, hz = p.z - cz;
    const float rho = std::sqrt(hx * hx + hz * hz);
    // The closest point on the ring's centre circle; a ball on the vertical axis is equally far
    // from all of it and gets the +x point.
    const VECTOR4 nearest{rho > 0.0f ? ring.major * hx / rho : ring.major, ring.centre.y,
                          cz + (rho > 0.0f ? ring.major * hz / rho : 0.0f), 1.0f};
    VECTOR4 out = V4Sub(p, nearest);
    const float length = V3Length(out);
    out = length > 0.0f ? V4Scale(out, 1.0f / length) : V4(0.0f, 1.0f, 0.0f);  // on the circle itself: up
    const float reach = ring.tube + kPushGap;
    p = VECTOR4{nearest.x + out.x * reach, nearest.y + out.y * reach, nearest.z + out.z * reach, 1.0f};
    body->positionMetres = VECTOR4{p.x / 100.0f, p.y / 100.0f, p.z / 100.0f, 1.0f};
}

// From 305 to 298 cm inside the ring counts. The next step starts at 298, below the top height, so
// the same fall is not counted again. A step ending below 257.81 does not count either.
int32_t Ball_PassedThroughHoop(const VECTOR4* newMetres, const VECTOR4* oldMetres)
{
    const float yn = newMetres->y * 100.0f, yo = oldMetres->y * 100.0f;
    if (!(yn >= kHoopBottom && yn <= kHoopTop && yn < yo && yo >= kHoopTop)) return 0;
    auto inside = [](const VECTOR4* m) {
        const float x = m->x * 100.0f, z = m->z * 100.0f;
        const float dz = z - Sign(z) * BASKET_RING_Z;
        return x * x + dz * dz <= BASKET_RING_RADIUS * BASKET_RING_RADIUS;
    };
    // One end of the step inside the ring is enough, so a ball drifting sideways as it drops still
    // counts.
    return inside(newMetres) || inside(oldMetres) ? 1 : 0;
}

uint32_t Ball_NetStep(BALL_BODY* newBody, const BALL_BODY* oldBody, float* step)
{
    const float dt = *step;
    *newBody = *oldBody;
    const VECTOR4& p = newBody->positionMetres;
    // Still the velocity copied from the old body while the momentum below changes, so both brakes
    // work from the speed at the start of the step.
    const VECTOR4& v = newBody->velocityMetres;
    const float depth = kNetTop - p.y;
    const float dx = -p.x, dz = Sign(p.z) * kNetAxisZ - p.z;
    const float f = std::sqrt(dx * dx + dz * dz);
    VECTOR4& m = newBody->momentum;
    // Straight down the axis there is no radial direction to damp.
    if (f > 0.000001f) {
        // The speed towards the net's axis, negative when moving outwards. The force opposes it
        // either way, so it damps swing and does not pull the ball to the centre.
        const float vr = (dx * v.x + dz * v.z) / f;
        const float fr = -(10.0f * Curve(kNetRadialDamping, depth)) * vr;
        m.x += fr * dt * dx / f;
        m.z += fr * dt * dz / f;
    }
    // Opposes vertical motion in both directions. Falling at 2.5 m/s for 0.01 s adds 15 * 2.5 *
    // 0.01 = 0.375 upwards.
    m.y += -Curve(kNetVerticalDrag, std::fabs(v.y)) * v.y * dt;
    VECTOR4& l = newBody->angularMomentum;
    const float spinLength = V3Length(l);
    if (spinLength > 0.0f) {
        // Takes one turn per second off the spin for each second in the net, 0.063 rad/s in a step
        // of 0.01 s. The limit below stops the spin at zero instead of reversing it.
        const float brake = newBody->inertia * kTwoPi * dt;
        l = V4Scale(l, (spinLength - (brake < spinLength ? brake : spinLength)) / spinLength);
    }
    if (V3Length(l) <= 0.000001f) l = V4(0.0f, 0.0f, 0.0f);
    const float fallCap = -newBody->mass * Curve(kNetFallCap, depth);
    // Limits falling only; upward momentum is left alone.
    if (m.y < fallCap) m.y = fallCap;
    const float flat = std::sqrt(m.x * m.x + m.z * m.z);
    const float flatCap = newBody->mass * Curve(kNetHorizontalCap, depth);
    // Scaling x and z together keeps the direction: at 7.4 m/s against a cap of 3.7 both are
    // halved.
    if (flat > flatCap) {
        m.x *= flatCap / flat;
        m.z *= flatCap / flat;
    }
    // For example, 1440 degrees per second is four turns, about 25.1 rad/s, times the inertia.
    const float spinCap = newBody->inertia * Curve(kNetSpinCap, depth) * kDegreesToRadians;
    const float spin = V3Length(l);
    if (spin > spinCap) l = V4Scale(l, spinCap / spin);
    m.w = 0.0f;
    l.w = 0.0f;
    // Comes after the brakes and caps, so that the position moves with the limited momentum, and
    // before the rim pass, which needs the new position.
    BallBody_IntegrateGravity(newBody, newBody, dt, 0);
    return Ball_RimContact(step, newBody, oldBody, newBody->position.z < 0.0f ? -1 : 1);
}

int32_t Ball_IsOverBasket(const VECTOR4* basketPoint, const VECTOR4* ballPoint)
{
    // The ball's radius plus the rim's reach, less a trim of 5 cm, so a ball barely overlapping
    // the rim from outside is not over the basket.
    const float reach = BallRadiusCm() + kRimNearReach - kOverBasketTrim;
    if (ballPoint->y > kRimHeight && FlatDistSq(*ballPoint, *basketPoint) < reach * reach) return 1;
    // Turned to the given basket's end, so a ball at the other end gets a negative z and fails.
    // This strip over the plate has no height condition.
    const float z = ballPoint->z * Sign(basketPoint->z);
    return std::fabs(ballPoint->x) <= kPlateHalfWidth && z >= kSupportNear && z <= BOARD_FRONT_Z ? 1 : 0;
}

int32_t Ball_IsInInterferenceZone(const BALL_RECORD* ball)
{
    if (ball == nullptr || ball->physics == nullptr) return 0;
    const VECTOR4& p = ball->physics->position;
    // Counts as live either by the shot's own state or because a running prediction says the ball
    // will go in.
    const bool live = Ball_IsShotLive(ball) || (Predictor_IsRunning(ball) && Predictor_WillGoIn());
    if (!live && p.y < kInterferenceFloor) return 0;
    // A ball on its way up is outside the zone until it has touched the board, even when the shot
    // is live.
    if ((ball->flags & BALL_FLAG_RISING) != 0 && (ball->flags & BALL_FLAG_BOARD_TOUCHED) == 0) return 0;
    const VECTOR4 basket{0.0f, 0.0f, static_cast<float>(Game_GetOffenseDirection()) * BASKET_RING_Z, 1.0f};
    if (live || Ball_IsOverBasket(&basket, &p)) return 1;
    PREDICTOR_SNAPSHOT last;
    float t = 0.0f;
    if (!Predictor_IsRunning(ball)) return 0;
    Predictor_Lookup(&last, &t, ball, 99.0f);
    // More rim contacts in the prediction than the ball has made so far means another is still to
    // come: 1 made of 2 gives 1, 2 of 2 gives 0.
    return ball->rimContacts < last.rimContacts ? 1 : 0;
}
