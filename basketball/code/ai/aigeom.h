// The AI's small numeric tools: response curves (a ramp and a two-segment curve), an exchange
// sort for records and (actor, score) pairs, distances to the baskets, the distance, angle and
// vector family between actors and points, and plane solvers. Everything lies on the floor
// plane: actors are read at their floor positions, distances use x and z only, and angles are
// ANGLE16 with 0 along +z and 16384 along +x.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

struct RESPONSE_RAMP {
    float x0, x1, y0, y1;
};
static_assert(sizeof(RESPONSE_RAMP) == 16);

// Knots ascending; values at the knots.
struct RESPONSE_CURVE {
    float x0, x1, x2, y0, y1, y2;
};
static_assert(sizeof(RESPONSE_CURVE) == 24);

struct SCORED_ACTOR {
    COURT_ACTOR* actor;
    float score;
};
static_assert(sizeof(SCORED_ACTOR) == 8);

constexpr float AI_HIDDEN_BASKET_DISTANCE = 15240.0f;

// ---- Curves ----
// x0 = x1 divides by zero; such ramps are never built.
float AI_EvalRamp(const RESPONSE_RAMP* ramp, float x);
// The end values hold outside the knots; x1 itself belongs to the second segment.
float AI_EvalCurve(const RESPONSE_CURVE* curve, float x);

// ---- Sorting (stable exchange sort in place) ----
typedef int32_t (*AI_SHOULD_SWAP_FN)(const void* next, const void* current);
void AI_SortRecords(void* array, int32_t count, int32_t recordSize, AI_SHOULD_SWAP_FN shouldSwap);
int32_t AI_ScoreGreater(const void* a, const void* b);  // b's score above a's
int32_t AI_ScoreLess(const void* a, const void* b);     // b's score below a's
void AI_SortScoredActors(SCORED_ACTOR* pairs, int32_t count);      // ascending
void AI_SortScoredActorsDesc(SCORED_ACTOR* pairs, int32_t count);  // descending
typedef float (*AI_SCORE_FN)(COURT_ACTOR* actor);
// One pair per on-court actor of the side in list order, sorted; returns the count. pairs holds
// at least as many entries as a side has players on court (5).
int32_t AI_SortTeamPlayersBy(SCORED_ACTOR* pairs, const TEAM_AI_RECORD* team, AI_SCORE_FN score);
int32_t AI_SortTeamPlayersByDesc(SCORED_ACTOR* pairs, const TEAM_AI_RECORD* team, AI_SCORE_FN score);
int32_t AI_SortTeamPlayersWith(const TEAM_AI_RECORD* team, SCORED_ACTOR* pairs, AI_SCORE_FN score,
                               AI_SHOULD_SWAP_FN shouldSwap);

// ---- Baskets (sign +1 the attacked basket, -1 the own) ----
VECTOR4* AI_GetBasketFloorPoint(VECTOR4* out, const COURT_ACTOR* actor, int32_t sign);
// 15240 (squared for the Sq forms) for a hidden or set-aside actor.
float AI_GetDistToBasket(const COURT_ACTOR* actor, int32_t sign);
float AI_GetDistSqToBasket(const COURT_ACTOR* actor, int32_t sign);
float AI_GetDistToAttackBasket(const COURT_ACTOR* actor);
float AI_GetDistToOwnBasket(const COURT_ACTOR* actor);
float AI_GetDistSqToAttackBasket(const COURT_ACTOR* actor);
float AI_GetDistSqToOwnBasket(const COURT_ACTOR* actor);

// ---- Distances, angles and vectors ----
float AI_GetDistActorToPoint(const COURT_ACTOR* actor, const VECTOR4* point);
float AI_GetDistSqActorToPoint(const COURT_ACTOR* actor, const VECTOR4* point);
float AI_GetDistSqActorToPoint2(const COURT_ACTOR* actor, const VECTOR4* point);
float AI_GetDistActorToActor(const COURT_ACTOR* a, const COURT_ACTOR* b);
float AI_GetDistActorToActor2(const COURT_ACTOR* a, const COURT_ACTOR* b);
float AI_GetDistSqActorToActor(const COURT_ACTOR* a, const COURT_ACTOR* b);
ANGLE16 AI_GetAngleActorToPoint(const COURT_ACTOR* actor, const VECTOR4* point);
ANGLE16 AI_GetAngleActorToPoint2(const COURT_ACTOR* actor, const VECTOR4* point);
ANGLE16 AI_GetAnglePointToActor(const VECTOR4* point, const COURT_ACTOR* actor);
ANGLE16 AI_GetAnglePointToActor2(const VECTOR4* point, const COURT_ACTOR* actor);
ANGLE16 AI_GetAngleActorToActor(const COURT_ACTOR* a, const COURT_ACTOR* b);
VECTOR4* AI_GetVectorActorToActor(const COURT_ACTOR* a, const COURT_ACTOR* b, VECTOR4* out);
VECTOR4* AI_GetVectorActorToPoint(const COURT_ACTOR* actor, const VECTOR4* point, VECTOR4* out);
VECTOR4* AI_GetVectorActorToPoint2(const COURT_ACTOR* actor, const VECTOR4* point, VECTOR4* out);
float AI_GetSpeedSq(const COURT_ACTOR* actor);  // of the motion record's velocity, x and z
// From the motion record's position; returns the angle.
ANGLE16 AI_GetDistAngleToPoint(const COURT_ACTOR* actor, const VECTOR4* point, float* distance, ANGLE16* angle);

// ---- Vectors (out may be an input) ----
VECTOR4* AI_RotateVector(ANGLE16 angle, const VECTOR4* v, VECTOR4* out);
// (x, z) turned by an ANGLE16 (heading 0 along +z, 16384 along +x).
void AI_TurnXZ(float x, float z, int32_t angle, float* ox, float* oz);
VECTOR4* AI_RotateVectorSinCos(const VECTOR4* v, VECTOR4* out, float sine, float cosine);
VECTOR4* AI_VectorFromAngle(ANGLE16 angle, VECTOR4* out, float length);
VECTOR4* AI_LerpVector(const VECTOR4* a, const VECTOR4* b, float t, VECTOR4* out);
VECTOR4* AI_ScaleVector(VECTOR4* out, const VECTOR4* v, float s);  // w 1
VECTOR4* AI_PerpendicularXZ(VECTOR4* out, const VECTOR4* a, const VECTOR4* b, int32_t left);

// ---- Plane geometry ----
// Crossing of p1-p2 and q1-q2; touching end points count. 0 when parallel or apart.
int32_t AI_IntersectSegments(VECTOR4* out, const VECTOR4* p1, const VECTOR4* p2, const VECTOR4* q1, const VECTOR4* q2);
// 1 with the foot of the perpendicular inside the segment, 0 with the nearer end point.
int32_t AI_ClosestPointOnSegment(VECTOR4* out, const VECTOR4* p, const VECTOR4* a, const VECTOR4* b);
float AI_SignedDistToLine(const VECTOR4* p, const VECTOR4* a, const VECTOR4* b);
// Parameters along start + t (end - start): t = 1 is the end point.
int32_t AI_IntersectRayCircle(const VECTOR4* centre, const VECTOR4* start, float radius, const VECTOR4* end,
                              float* nearT, float* farT);
// The first time t >= 0 at which a point leaving origin with velocity is speed x t from chaser.
int32_t AI_InterceptTime(const VECTOR4* origin, const VECTOR4* velocity, const VECTOR4* chaser, float speed,
                         VECTOR4* point, float* time);
int32_t AI_InterceptTimeDelayed(const VECTOR4* origin, const VECTOR4* velocity, const VECTOR4* chaser, float speed,
                                float delay, VECTOR4* point, float* time);
// Points on an edge count as inside.
int32_t AI_PointInConvexPolygon(const VECTOR4* p, const VECTOR4* vertices, int32_t count);
// A quadrilateral around a-b widened by the half widths and extended behind a and beyond b;
// the unit direction from a to b goes to direction (when given), which is returned.
VECTOR4* AI_BuildCorridor(VECTOR4* corners, const VECTOR4* a, const VECTOR4* b, float widthA, float widthB,
                          float behind, float beyond, VECTOR4* direction);

// ---- Lanes ----
// The four floor corners of a lane from a point toward a target, length long, with the half-widths
// at its start and end (a target on the start point gives a lane along +z).
void AI_MakeLane(VECTOR4 out[4], const VECTOR4* from, const VECTOR4* toward, float length, float halfWidthStart,
                 float halfWidthEnd);
// 1 when the point (x, z) lies inside or on the convex polygon of count corners (either winding).
int32_t AI_PointInPolygon(const VECTOR4* point, const VECTOR4* polygon, int32_t count);
// Whether the point lies in the floor lane from the origin along the unit direction: ahead of the
// origin and no farther across than the lane's half-width there, which starts at
// GEOM_LANE_HALF_WIDTH and widens by GEOM_LANE_WIDENING per cm along, both times the width factor.
// The point's signed distance across (by its side of the lane) and along go to the outs.
constexpr float GEOM_LANE_HALF_WIDTH = 60.96f;
constexpr float GEOM_LANE_WIDENING = 0.25f;
int32_t Geom_LaneTest(const VECTOR4* origin, const VECTOR4* direction, const VECTOR4* point, float widthFactor,
                      float* offset, float* along);
