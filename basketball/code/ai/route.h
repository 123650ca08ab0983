// Routes: a play's path for one player, one or two quadratic Bezier segments with a speed class
// each, copied by value into the behaviour frame that runs it. The route runner keeps a carrot
// point a little ahead of the player along the curve, turns corners only once the player has
// passed them, and reports the route done within a small radius of its end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;

enum : int32_t {
    ROUTE_WORDS = 32,
    ROUTE_SEGMENTS = 2,
    ROUTE_SUBSTEPS = 15,
    ROUTE_SPEED_CLASSES = 4,
};

struct ROUTE_SEGMENT {
    VECTOR4 end;
    VECTOR4 control;
};

struct ROUTE {
    VECTOR4 start;   // of the current segment; the player's position on the first update
    VECTOR4 carrot;  // the point the player steers to
    ROUTE_SEGMENT segments[ROUTE_SEGMENTS];
    float sprintUntil;
    int32_t speedClass[ROUTE_SEGMENTS];
    int32_t count;  // 1 or 2
    int32_t index;
    int32_t subStep;  // 0-15
    int32_t started;
    int32_t pad;
};
static_assert(sizeof(ROUTE) == 4 * ROUTE_WORDS);
static_assert(offsetof(ROUTE, segments) == 32);
static_assert(offsetof(ROUTE, sprintUntil) == 96);
static_assert(offsetof(ROUTE, count) == 108);

// (1-t)^2 start + 2t(1-t) control + t^2 end in x and z; y from the start; w 1.
void Route_Bezier(VECTOR4* out, const VECTOR4* start, const VECTOR4* end, const VECTOR4* control, float t);
// The direction into the end point from its control point (from the start when the control lies
// within 5 cm of the end); not normalised.
void Route_Tangent(VECTOR4* out, const VECTOR4* start, const VECTOR4* end, const VECTOR4* control);
float Route_ClassSpeed(int32_t speedClass);
// A one-segment route to `end` through `control`.
void Route_MakeOne(ROUTE* route, const VECTOR4* end, const VECTOR4* control, int32_t speedClass);
// 1 when the route is well formed: one or two segments, every point on the court grown by 200 cm.
int32_t Route_IsValid(const ROUTE* route);
const VECTOR4* Route_LastPoint(const ROUTE* route);
// False when the position lies more than `behind` behind the point along the direction;
// otherwise true within the radius.
int32_t Route_IsAtPoint(const VECTOR4* position, const VECTOR4* point, const VECTOR4* direction, float radius, float behind);
// Moves the route's segment and sub-step to the sample nearest the player.
void Route_SnapToPlayer(ROUTE* route, COURT_ACTOR* player);
// Steers the player along the route at the speed (0: the segments' classes); 1 when done.
int32_t Route_Follow(COURT_ACTOR* player, ROUTE* route, float speed);
