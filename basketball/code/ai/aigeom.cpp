/*
 * Answers the court AI's plane questions: distances and angles between actors, points and baskets,
 * response curves, score sorting, intercepts, and tests against segments, circles and polygons.
 * Almost everything works on x and z; positions are written with w 1 and directions mostly with w
 * 0. Actor queries fetch a floor position and hand it to the shared helpers, so the squared
 * distance forms do the work and the plain ones add a square root. The corridor and lane builders
 * produce four corners in outline order, as the convex polygon tests expect. No state is kept
 * between calls.
 */
#include "basketball/code/ai/aigeom.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/gamemath.h"
#include "common/code/animation/motion.h"

namespace {

constexpr float kTwoPi = 6.28318548f;
// Either flag takes an actor out of the basket distance queries, which then answer with a fixed
// distance instead of a measured one.
constexpr uint32_t kAwayFromPlay = ACTOR_HIDDEN | ACTOR_SET_ASIDE;

VECTOR4 Floor(const COURT_ACTOR* actor)
{
    VECTOR4 p;
    Actor_GetFloorPosition(actor, &p);
    return p;
}

float DistSq(float ax, float az, float bx, float bz)
{
    const float dx = bx - ax, dz = bz - az;
    return dx * dx + dz * dz;
}

// A full turn is 65536 units, so 16384 gives a quarter turn, about 1.5708 radians.
float Radians(ANGLE16 angle) { return static_cast<float>(angle) * kTwoPi / 65536.0f; }

// Scores each actor once, before sorting, so the score function need not be cheap. The caller's
// array needs room for ACTOR_POOL_PLAYERS pairs, the cap on the walk. Returns the number filled; a
// null team gives 0 and leaves the array untouched.
int32_t SortTeam(const TEAM_AI_RECORD* team, SCORED_ACTOR* pairs, AI_SCORE_FN score, AI_SHOULD_SWAP_FN shouldSwap)
{
    if (team == nullptr) return 0;
    int32_t count = 0;
    for (COURT_ACTOR* a = team->onCourt; a != nullptr && count < ACTOR_POOL_PLAYERS; a = Actor_NextSameSide(a)) {
        pairs[count].actor = a;
        pairs[count].score = score(a);
        ++count;
    }
    AI_SortRecords(pairs, count, sizeof(SCORED_ACTOR), shouldSwap);
    return count;
}

float Dot4(const VECTOR4& a, const VECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

}  // namespace

// ---- Curves ----

float AI_EvalRamp(const RESPONSE_RAMP* r, float x)
{
    // Outside x0 to x1 the ramp holds its end values. x0 must be below x1, since their difference
    // is the divisor. With x0 2, x1 6, y0 0 and y1 1, an x of 3 gives 0.25 and an x of 9 gives 1.
    if (x < r->x0) x = r->x0;
    if (x > r->x1) x = r->x1;
    return r->y0 + (r->y1 - r->y0) * (x - r->x0) / (r->x1 - r->x0);
}

// Two straight pieces that meet at (x1, y1), held flat before x0 and after x2. An x of exactly x1
// takes the second piece and yields y1, so there is no step at the join.
float AI_EvalCurve(const RESPONSE_CURVE* c, float x)
{
    if (x < c->x1) {
        if (x < c->x0) x = c->x0;
        return c->y0 + (c->y1 - c->y0) * (x - c->x0) / (c->x1 - c->x0);
    }
    if (x > c->x2) x = c->x2;
    return c->y1 + (c->y2 - c->y1) * (x - c->x1) / (c->x2 - c->x1);
}

// ---- Sorting ----

void AI_SortRecords(void* array, int32_t count, int32_t recordSize, AI_SHOULD_SWAP_FN shouldSwap)
{
    // Bubble sort: after each outer pass the record that belongs last among those left has settled
    // at i. There is no early exit, so 10 records take 45 tests. Only neighbours trade places, so
    // records the test does not ask to swap keep their order. Records are moved as raw bytes and
    // must be trivially copyable.
    if (count < 2 || recordSize <= 0) return;
    uint8_t* base = static_cast<uint8_t*>(array);
    uint8_t temp[256];
    for (int32_t i = count - 1; i >= 1; --i) {
        for (int32_t j = 0; j < i; ++j) {
            uint8_t* current = base + j * recordSize;
            uint8_t* next = current + recordSize;
            if (!shouldSwap(next, current)) continue;
            // Bytewise exchange in chunks so any record size works.
            for (int32_t done = 0; done < recordSize; done += static_cast<int32_t>(sizeof(temp))) {
                // The last chunk takes what is left: a 600 byte record moves as 256, 256 and 88
                // bytes.
                const size_t n = static_cast<size_t>(
                    recordSize - done < static_cast<int32_t>(sizeof(temp)) ? recordSize - done : sizeof(temp));
                std::memcpy(temp, current + done, n);
                std::memcpy(current + done, next + done, n);
                std::memcpy(next + done, temp, n);
            }
        }
    }
}

// True when b scores strictly higher than a. Being strict, it leaves equal scores in their
// original order.
int32_t AI_ScoreGreater(const void* a, const void* b)
{
    return static_cast<const SCORED_ACTOR*>(b)->score > static_cast<const SCORED_ACTOR*>(a)->score ? 1 : 0;
}

int32_t AI_ScoreLess(const void* a, const void* b)
{
    return static_cast<const SCORED_ACTOR*>(b)->score < static_cast<const SCORED_ACTOR*>(a)->score ? 1 : 0;
}

// The test is asked of (next, current): ascending swaps when current's score is above next's.
void AI_SortScoredActors(SCORED_ACTOR* pairs, int32_t count)
{
    AI_SortRecords(pairs, count, sizeof(SCORED_ACTOR), AI_ScoreGreater);
}

void AI_SortScoredActorsDesc(SCORED_ACTOR* pairs, int32_t count)
{
    AI_SortRecords(pairs, count, sizeof(SCORED_ACTOR), AI_ScoreLess);
}

int32_t AI_SortTeamPlayersBy(SCORED_ACTOR* pairs, const TEAM_AI_RECORD* team, AI_SCORE_FN score)
{
    return SortTeam(team, pairs, score, AI_ScoreGreater);
}

int32_t AI_SortTeamPlayersByDesc(SCORED_ACTOR* pairs, const TEAM_AI_RECORD* team, AI_SCORE_FN score)
{
    return SortTeam(team, pairs, score, AI_ScoreLess);
}

// The caller's test receives pointers to SCORED_ACTOR pairs, the later one first, and returns
// nonzero to exchange them.
int32_t AI_SortTeamPlayersWith(const TEAM_AI_RECORD* team, SCORED_ACTOR* pairs, AI_SCORE_FN score,
                               AI_SHOULD_SWAP_FN shouldSwap)
{
    return SortTeam(team, pairs, score, shouldSwap);
}

// ---- Baskets ----

VECTOR4* AI_GetBasketFloorPoint(VECTOR4* out, const COURT_ACTOR* actor, int32_t sign)
{
    *out = VECTOR4{0.0f, 0.0f, static_cast<float>(Actor_GetAttackDirection(actor) * sign) * BASKET_Z, 1.0f};
    // A sign of 1 picks the basket the actor attacks and -1 the one at the other end, as the
    // wrappers below use it.
    return out;
}

float AI_GetDistSqToBasket(const COURT_ACTOR* actor, int32_t sign)
{
    // The constant is squared here so that this form and AI_GetDistToBasket rank an absent actor
    // alike.
    if ((actor->flags & kAwayFromPlay) != 0) return AI_HIDDEN_BASKET_DISTANCE * AI_HIDDEN_BASKET_DISTANCE;
    VECTOR4 basket;
    AI_GetBasketFloorPoint(&basket, actor, sign);
    const VECTOR4 p = Floor(actor);
    return DistSq(p.x, p.z, basket.x, basket.z);
}

float AI_GetDistToBasket(const COURT_ACTOR* actor, int32_t sign)
{
    // Tested again here so the caller gets the exact constant, with no rounding from squaring it
    // and taking the root.
    if ((actor->flags & kAwayFromPlay) != 0) return AI_HIDDEN_BASKET_DISTANCE;
    return std::sqrt(AI_GetDistSqToBasket(actor, sign));
}

float AI_GetDistToAttackBasket(const COURT_ACTOR* actor) { return AI_GetDistToBasket(actor, 1); }
float AI_GetDistToOwnBasket(const COURT_ACTOR* actor) { return AI_GetDistToBasket(actor, -1); }
float AI_GetDistSqToAttackBasket(const COURT_ACTOR* actor) { return AI_GetDistSqToBasket(actor, 1); }
float AI_GetDistSqToOwnBasket(const COURT_ACTOR* actor) { return AI_GetDistSqToBasket(actor, -1); }

// ---- Distances, angles and vectors ----

float AI_GetDistSqActorToPoint(const COURT_ACTOR* actor, const VECTOR4* point)
{
    const VECTOR4 p = Floor(actor);
    return DistSq(p.x, p.z, point->x, point->z);
}

float AI_GetDistSqActorToPoint2(const COURT_ACTOR* actor, const VECTOR4* point)
{
    return AI_GetDistSqActorToPoint(actor, point);
}

float AI_GetDistActorToPoint(const COURT_ACTOR* actor, const VECTOR4* point)
{
    return std::sqrt(AI_GetDistSqActorToPoint(actor, point));
}

float AI_GetDistSqActorToActor(const COURT_ACTOR* a, const COURT_ACTOR* b)
{
    const VECTOR4 pa = Floor(a), pb = Floor(b);
    return DistSq(pa.x, pa.z, pb.x, pb.z);
}

float AI_GetDistActorToActor(const COURT_ACTOR* a, const COURT_ACTOR* b)
{
    return std::sqrt(AI_GetDistSqActorToActor(a, b));
}

float AI_GetDistActorToActor2(const COURT_ACTOR* a, const COURT_ACTOR* b) { return AI_GetDistActorToActor(a, b); }

ANGLE16 AI_GetAngleActorToPoint(const COURT_ACTOR* actor, const VECTOR4* point)
{
    const VECTOR4 p = Floor(actor);
    // x goes before z: angles here are measured from +z towards +x, the same convention as
    // AI_VectorFromAngle.
    return Math_Atan2ToAngle(point->x - p.x, point->z - p.z);
}

ANGLE16 AI_GetAngleActorToPoint2(const COURT_ACTOR* actor, const VECTOR4* point)
{
    return AI_GetAngleActorToPoint(actor, point);
}

ANGLE16 AI_GetAnglePointToActor(const VECTOR4* point, const COURT_ACTOR* actor)
{
    const VECTOR4 p = Floor(actor);
    return Math_Atan2ToAngle(p.x - point->x, p.z - point->z);
}

ANGLE16 AI_GetAnglePointToActor2(const VECTOR4* point, const COURT_ACTOR* actor)
{
    return AI_GetAnglePointToActor(point, actor);
}

ANGLE16 AI_GetAngleActorToActor(const COURT_ACTOR* a, const COURT_ACTOR* b)
{
    const VECTOR4 pa = Floor(a), pb = Floor(b);
    return Math_Atan2ToAngle(pb.x - pa.x, pb.z - pa.z);
}

VECTOR4* AI_GetVectorActorToActor(const COURT_ACTOR* a, const COURT_ACTOR* b, VECTOR4* out)
{
    const VECTOR4 pa = Floor(a), pb = Floor(b);
    *out = VECTOR4{pb.x - pa.x, 0.0f, pb.z - pa.z, 0.0f};
    // Not normalised: the length is the floor distance between the two. y is dropped, so a height
    // difference never tilts the vector.
    return out;
}

VECTOR4* AI_GetVectorActorToPoint(const COURT_ACTOR* actor, const VECTOR4* point, VECTOR4* out)
{
    const VECTOR4 p = Floor(actor);
    *out = VECTOR4{point->x - p.x, 0.0f, point->z - p.z, 0.0f};
    return out;
}

VECTOR4* AI_GetVectorActorToPoint2(const COURT_ACTOR* actor, const VECTOR4* point, VECTOR4* out)
{
    return AI_GetVectorActorToPoint(actor, point, out);
}

// Floor speed only, squared: vertical velocity is ignored, so a straight jump counts as standing
// still. An actor without motion data has speed 0.
float AI_GetSpeedSq(const COURT_ACTOR* actor)
{
    if (actor->motion == nullptr) return 0.0f;
    const VECTOR4& v = actor->motion->current.velocity;
    return v.x * v.x + v.z * v.z;
}

ANGLE16 AI_GetDistAngleToPoint(const COURT_ACTOR* actor, const VECTOR4* point, float* distance, ANGLE16* angle)
{
    // Reads the motion position directly rather than through Floor. Without motion data the actor
    // is taken to stand at the court origin. Both output pointers are written unconditionally and
    // must be valid.
    const VECTOR4 p = actor->motion != nullptr ? actor->motion->current.position : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    const float dx = point->x - p.x, dz = point->z - p.z;
    *distance = std::sqrt(dx * dx + dz * dz);
    *angle = Math_Atan2ToAngle(dx, dz);
    return *angle;
}

// ---- Vectors ----

VECTOR4* AI_RotateVector(ANGLE16 angle, const VECTOR4* v, VECTOR4* out)
{
    const float t = Radians(angle);
    // Positive angles turn +z towards +x: 16384 takes (0, 0, 1) to (1, 0, 0). y is kept and w
    // becomes 0.
    return AI_RotateVectorSinCos(v, out, std::sin(t), std::cos(t));
}

// The same turn as AI_RotateVectorSinCos for loose components. x and z arrive by value, so the
// outputs may point at the caller's own x and z.
void AI_TurnXZ(float x, float z, int32_t angle, float* ox, float* oz)
{
    const float r = static_cast<float>(angle) * MATH_ANGLE_TO_RADIANS;
    const float c = std::cos(r), s = std::sin(r);
    *ox = x * c + z * s;
    *oz = z * c - x * s;
}

VECTOR4* AI_RotateVectorSinCos(const VECTOR4* v, VECTOR4* out, float s, float c)
{
    // The copy lets out be the same vector as v.
    const VECTOR4 in = *v;
    *out = VECTOR4{s * in.z + c * in.x, in.y, c * in.z - s * in.x, 0.0f};
    return out;
}

VECTOR4* AI_VectorFromAngle(ANGLE16 angle, VECTOR4* out, float length)
{
    const float t = Radians(angle);
    *out = VECTOR4{std::sin(t) * length, 0.0f, std::cos(t) * length, 0.0f};
    return out;
}

// t is not clamped: values outside 0 to 1 extend past a or b. w is blended too, so two points give
// a point. out may be either input.
VECTOR4* AI_LerpVector(const VECTOR4* a, const VECTOR4* b, float t, VECTOR4* out)
{
    const VECTOR4 pa = *a, pb = *b;
    *out = VECTOR4{pa.x + (pb.x - pa.x) * t, pa.y + (pb.y - pa.y) * t, pa.z + (pb.z - pa.z) * t,
                   pa.w + (pb.w - pa.w) * t};
    return out;
}

// w is set to 1 whatever it was, so the result is marked as a point even when v is a direction.
VECTOR4* AI_ScaleVector(VECTOR4* out, const VECTOR4* v, float s)
{
    const VECTOR4 in = *v;
    *out = VECTOR4{in.x * s, in.y * s, in.z * s, 1.0f};
    return out;
}

// The result is as long as the line from a to b. For a at the origin and b at z 5, left gives (-5,
// 0, 0) and otherwise (5, 0, 0).
VECTOR4* AI_PerpendicularXZ(VECTOR4* out, const VECTOR4* a, const VECTOR4* b, int32_t left)
{
    const float dx = b->x - a->x, dz = b->z - a->z;
    *out = left ? VECTOR4{-dz, 0.0f, dx, 0.0f} : VECTOR4{dz, 0.0f, -dx, 0.0f};
    return out;
}

// ---- Plane geometry ----

int32_t AI_IntersectSegments(VECTOR4* out, const VECTOR4* p1, const VECTOR4* p2, const VECTOR4* q1, const VECTOR4* q2)
{
    const float px = p2->x - p1->x, pz = p2->z - p1->z;
    const float qx = q2->x - q1->x, qz = q2->z - q1->z;
    // Cross product of the two directions, zero when they are parallel. Overlapping segments on
    // one line therefore report no crossing. The product also grows with both lengths, so the
    // limit below turns away very short segments as well.
    const float e = px * qz - qx * pz;
    if (std::fabs(e) < 0.01f) return 0;
    const float ox = p1->x - q1->x, oz = p1->z - q1->z;
    const float u = (px * oz - ox * pz) / e;
    const float t = (qx * oz - ox * qz) / e;
    // t runs along p and u along q; touching at an end counts. The negated form also rejects
    // values that are not numbers. out is written only on a hit.
    if (!(u >= 0.0f && u <= 1.0f && t >= 0.0f && t <= 1.0f)) return 0;
    *out = VECTOR4{p1->x + t * px, 0.0f, p1->z + t * pz, 1.0f};
    return 1;
}

// Returns 1 when the nearest point lies strictly between the ends and 0 when it is an end; out is
// written either way. Uses all four components, so height counts. For a at the origin, b at x 10
// and p at (3, 0, 4), k is 30 / 100 and the point is (3, 0, 0).
int32_t AI_ClosestPointOnSegment(VECTOR4* out, const VECTOR4* p, const VECTOR4* a, const VECTOR4* b)
{
    const VECTOR4 c{b->x - a->x, b->y - a->y, b->z - a->z, b->w - a->w};
    const VECTOR4 ap{p->x - a->x, p->y - a->y, p->z - a->z, p->w - a->w};
    const float e = Dot4(ap, c);
    const float cc = Dot4(c, c);
    // Also catches a and b being the same point, where e is 0, so the division by cc is never
    // reached with 0.
    if (e <= 0.0f) {
        *out = *a;
        return 0;
    }
    if (e >= cc) {
        *out = *b;
        return 0;
    }
    const float k = e / cc;
    *out = VECTOR4{a->x + c.x * k, a->y + c.y * k, a->z + c.z * k, a->w + c.w * k};
    return 1;
}

// Positive on the side AI_PerpendicularXZ calls left. For a line from the origin to z 10, a point
// at x 3 gives -3 and one at x -3 gives 3. a and b must differ on the floor, as their distance is
// the divisor.
float AI_SignedDistToLine(const VECTOR4* p, const VECTOR4* a, const VECTOR4* b)
{
    const float length = std::sqrt(DistSq(a->x, a->z, b->x, b->z));
    return (p->z * (b->x - a->x) + p->x * (a->z - b->z) + (b->z * a->x - a->z * b->x)) / length;
}

// Solves for t in start + t * (end - start), so the results are fractions of that stretch and are
// not limited to 0 to 1; a negative one lies behind start. From x -10 to x 10 through a circle of
// radius 5 at the origin they are 0.25 and 0.75. The outputs are written only when 1 is returned.
int32_t AI_IntersectRayCircle(const VECTOR4* centre, const VECTOR4* start, float radius, const VECTOR4* end,
                              float* nearT, float* farT)
{
    float dx = end->x - start->x, dz = end->z - start->z;
    // A step so tiny that its square underflows to 0 is made exactly zero, so the no-direction
    // test below recognises it.
    if (dx * dx + dz * dz == 0.0f) dx = dz = 0.0f;
    const float sx = start->x - centre->x, sz = start->z - centre->z;
    float roots[2];
    const int32_t n = Math_SolveQuadratic(roots, dx * dx + dz * dz, 2.0f * (sz * dz + sx * dx),
                                          sx * sx + sz * sz - radius * radius);
    if (n == 1) {
        // With no direction the solver's lone root means nothing unless start is on the circle.
        if (dx == 0.0f && dz == 0.0f && sx * sx + sz * sz != radius * radius) return 0;
        *nearT = *farT = roots[0];
        return 1;
    }
    if (n == 2) {
        *nearT = roots[0] < roots[1] ? roots[0] : roots[1];
        *farT = roots[0] < roots[1] ? roots[1] : roots[0];
        return 1;
    }
    return 0;
}

// Finds the earliest t at which the target, moving at a steady velocity, is speed * t away from
// the chaser's start. Target at the origin moving 3 along x, chaser at z 4 with speed 5: a is 16,
// b 0, c -16, so t is 1 and they meet at (3, 0, 0). point and time are written only on success.
int32_t AI_InterceptTime(const VECTOR4* origin, const VECTOR4* velocity, const VECTOR4* chaser, float speed,
                         VECTOR4* point, float* time)
{
    const float dx = chaser->x - origin->x, dz = chaser->z - origin->z;
    const float vx = velocity->x, vz = velocity->z;
    const float a = speed * speed - (vx * vx + vz * vz);
    const float b = 2.0f * (dx * vx + dz * vz);
    const float c = -(dx * dx + dz * dz);
    float t;
    if (a == 0.0f && b == 0.0f) {
        // An equally fast chaser with the target moving square to the line between them never
        // closes in; only a chaser already on the target meets it (at once).
        if (c != 0.0f) return 0;
        t = 0.0f;
    } else {
        float roots[2];
        const int32_t n = Math_SolveQuadratic(roots, a, b, c);
        if (!Math_EarliestNonNegativeRoot(roots, n, &t)) return 0;
    }
    if (!std::isfinite(t)) return 0;
    *point = VECTOR4{origin->x + vx * t, 0.0f, origin->z + vz * t, 1.0f};
    *time = t;
    return 1;
}

int32_t AI_InterceptTimeDelayed(const VECTOR4* origin, const VECTOR4* velocity, const VECTOR4* chaser, float speed,
                                float delay, VECTOR4* point, float* time)
{
    // The target moves on for the delay while the chaser stands still. The solved time counts from
    // the end of the delay, which is then added back, so the caller's time starts now.
    const VECTOR4 advanced{origin->x + velocity->x * delay, 0.0f, origin->z + velocity->z * delay, 1.0f};
    if (!AI_InterceptTime(&advanced, velocity, chaser, speed, point, time)) return 0;
    *time += delay;
    return 1;
}

int32_t AI_PointInConvexPolygon(const VECTOR4* p, const VECTOR4* v, int32_t count)
{
    if (count < 1) return 0;
    // The first edge that is not in line with p sets the side; an edge in line with p decides
    // nothing, so a point on an edge is inside whichever way the polygon winds.
    int32_t sign = 0;
    for (int32_t i = 0; i < count; ++i) {
        // The first pass takes the closing edge, from the last corner to the first.
        const VECTOR4& a = v[i == 0 ? count - 1 : i - 1];
        const VECTOR4& b = v[i];
        const float cross = (b.x - a.x) * (p->z - a.z) - (b.z - a.z) * (p->x - a.x);
        if (cross == 0.0f) continue;
        const int32_t side = cross > 0.0f ? 1 : -1;
        if (sign == 0)
            sign = side;
        else if (side != sign)
            return 0;
    }
    return 1;
}

// The widths are measured from the centre line to each side, so the full width is double. With a
// at the origin, b at z 10, widths 1 and 2, behind 1 and beyond 2, the corners (x, z) are (-1,
// -1), (-2, 12), (2, 12) and (1, -1).
VECTOR4* AI_BuildCorridor(VECTOR4* corners, const VECTOR4* a, const VECTOR4* b, float widthA, float widthB,
                          float behind, float beyond, VECTOR4* direction)
{
    const VECTOR4 pa{a->x, 0.0f, a->z, 1.0f}, pb{b->x, 0.0f, b->z, 1.0f};
    const VECTOR4 d{pb.x - pa.x, 0.0f, pb.z - pa.z, 0.0f};
    VECTOR4 unit;
    Math_Vec4Normalize(&unit, &d);
    const VECTOR4* u = &unit;
    const float nx = -u->z, nz = u->x;
    const float ax = pa.x - behind * u->x, az = pa.z - behind * u->z;
    const float bx = pb.x + beyond * u->x, bz = pb.z + beyond * u->z;
    corners[0] = VECTOR4{ax + widthA * nx, 0.0f, az + widthA * nz, 1.0f};
    corners[1] = VECTOR4{bx + widthB * nx, 0.0f, bz + widthB * nz, 1.0f};
    corners[2] = VECTOR4{bx - widthB * nx, 0.0f, bz - widthB * nz, 1.0f};
    corners[3] = VECTOR4{ax - widthA * nx, 0.0f, az - widthA * nz, 1.0f};
    if (direction != nullptr) *direction = unit;
    // Hands back the caller's pointer, so the result is null when no direction was asked for.
    return direction;
}

// ---- Lanes ----

void AI_MakeLane(VECTOR4 out[4], const VECTOR4* from, const VECTOR4* toward, float length, float halfWidthStart,
                 float halfWidthEnd)
{
    // toward sets only the direction; the lane runs the given length from the start, short of or
    // past that point. from must not lie inside out, as it is read again for the last corner.
    float dx = toward->x - from->x, dz = toward->z - from->z;
    const float d = std::sqrt(dx * dx + dz * dz);
    if (d > 0.0f) {
        dx /= d;
        dz /= d;
    } else {
        // With both points in the same place there is no direction, so the lane runs along +z
        // instead of dividing by zero.
        dx = 0.0f;
        dz = 1.0f;
    }
    const float px = dz, pz = -dx;  // across the lane
    const float ex = from->x + dx * length, ez = from->z + dz * length;
    out[0] = VECTOR4{from->x + px * halfWidthStart, 0.0f, from->z + pz * halfWidthStart, 1.0f};
    out[1] = VECTOR4{ex + px * halfWidthEnd, 0.0f, ez + pz * halfWidthEnd, 1.0f};
    out[2] = VECTOR4{ex - px * halfWidthEnd, 0.0f, ez - pz * halfWidthEnd, 1.0f};
    out[3] = VECTOR4{from->x - px * halfWidthStart, 0.0f, from->z - pz * halfWidthStart, 1.0f};
}

// Tests a lane that widens with distance from origin. direction should be of unit length for along
// and offset to be distances. offset is positive on the +x side when direction is +z, the opposite
// sign to AI_SignedDistToLine.
int32_t Geom_LaneTest(const VECTOR4* origin, const VECTOR4* direction, const VECTOR4* point, float widthFactor,
                      float* offset, float* along)
{
    if (offset != nullptr) *offset = 0.0f;
    if (along != nullptr) *along = 0.0f;
    if (origin == nullptr || direction == nullptr || point == nullptr) return 0;
    const float dx = point->x - origin->x, dz = point->z - origin->z;
    const float a = dx * direction->x + dz * direction->z;
    const float across = dx * direction->z - dz * direction->x;
    // Both measures are handed out before the tests, so a caller can read how far off a point is
    // even when the answer is 0.
    if (offset != nullptr) *offset = across;
    if (along != nullptr) *along = a;
    if (!(a >= 0.0f)) return 0;  // behind the origin, or not a number
    const float halfWidth = widthFactor * (GEOM_LANE_HALF_WIDTH + GEOM_LANE_WIDENING * a);
    return std::fabs(across) <= halfWidth ? 1 : 0;
}

// The point must be on the same side of every edge, so the polygon has to be convex, wound either
// way. Unlike AI_PointInConvexPolygon, this one accepts null pointers and turns down fewer than
// three corners.
int32_t AI_PointInPolygon(const VECTOR4* point, const VECTOR4* polygon, int32_t count)
{
    if (point == nullptr || polygon == nullptr || count < 3) return 0;
    int32_t sign = 0;
    for (int32_t i = 0; i < count; ++i) {
        const VECTOR4& a = polygon[i];
        const VECTOR4& b = polygon[(i + 1) % count];
        const float cross = (b.x - a.x) * (point->z - a.z) - (b.z - a.z) * (point->x - a.x);
        if (!(cross == cross)) return 0;  // not a number
        // A point in line with an edge gets no verdict from it; the other edges decide, so points
        // on the outline count as inside.
        if (cross == 0.0f) continue;
        const int32_t s = cross > 0.0f ? 1 : -1;
        if (sign == 0) sign = s;
        if (s != sign) return 0;
    }
    return 1;
}
