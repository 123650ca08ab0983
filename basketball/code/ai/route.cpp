/*
 * Evaluates a route's curves and walks a player along them. The first Route_Follow call pins the
 * start at his position; later calls push the carrot on in fifteenths of a segment while he keeps
 * up, steer him at it and write heading, speed and sprint bit to his control record.
 * Route_IsAtPoint judges corners and the end, and Route_SnapToPlayer re-seats the progress during
 * two kinds of move. That progress lives in the ROUTE itself, so each player needs his own copy,
 * and clearing `started` begins it again.
 */
#include "basketball/code/ai/route.h"
#include "basketball/code/gametimer.h"

#include <algorithm>
#include <cmath>

#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/offence_local.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/usercontrol.h"

using namespace offence;

namespace {

// Classes 2 and 3 share full speed; they differ in that Route_Follow sets the sprint bit for class
// 3.
constexpr float kClassSpeeds[ROUTE_SPEED_CLASSES] = {0.41f, 0.76f, 1.0f, 1.0f};
constexpr float kCarrotLead = 107.0f;
constexpr float kCornerRadius = 75.0f;
constexpr float kCornerBehind = 30.0f;
constexpr float kCornerCrowdNear = 91.44f;
constexpr float kCornerCrowd = 45.72f;
constexpr float kEndRadius = 50.0f;
constexpr float kEndRadiusBall = 125.0f;
constexpr float kEndBehind = 20.0f;
constexpr float kEndBumped = 183.0f;
constexpr float kEndCatch = 150.0f;
constexpr float kEndSlow = 0.5f;
constexpr float kOffCourt = 200.0f;
constexpr uint32_t kSprint = 0x1;
constexpr uint32_t kRouteClears = 0x40u | 0x10000u | 0x20000u;
constexpr uint32_t kMoveCatch = 0x0C;
constexpr uint32_t kMoveRoll = 0x4E;
constexpr uint32_t kMoveScreenCut = 0x48;
constexpr uint32_t kMoveSeal = 0x49;
constexpr int32_t kActionSeal = 79;

bool OpponentNear(COURT_ACTOR* player, const VECTOR4& point, float radius)
{
    TEAM_AI_RECORD* other = player->team != nullptr ? player->team->opponent : nullptr;
    for (COURT_ACTOR* o = FirstOf(other); o != nullptr; o = NextOnTeam(o))
        if (FloorDist(Pos(o), point) < radius) return true;
    return false;
}

}  // namespace

// The control point pulls the curve without generally lying on it: with x of 0, 100 and 0 for
// start, control and end, t = 0.5 gives 0.25 * 0 + 0.5 * 100 + 0.25 * 0 = 50.
void Route_Bezier(VECTOR4* out, const VECTOR4* start, const VECTOR4* end, const VECTOR4* control, float t)
{
    const float u = 1.0f - t;
    out->x = u * u * start->x + 2.0f * t * u * control->x + t * t * end->x;
    out->z = u * u * start->z + 2.0f * t * u * control->z + t * t * end->z;
    out->y = start->y;
    out->w = 1.0f;
}

void Route_Tangent(VECTOR4* out, const VECTOR4* start, const VECTOR4* end, const VECTOR4* control)
{
    // A quadratic leaves its control point towards its end, but that difference vanishes when the
    // two coincide; the start then gives a usable direction.
    const VECTOR4& from = FloorDist(*control, *end) < 5.0f ? *start : *control;
    *out = VECTOR4{end->x - from.x, 0.0f, end->z - from.z, 0.0f};
}

float Route_ClassSpeed(int32_t speedClass)
{
    return speedClass >= 0 && speedClass < ROUTE_SPEED_CLASSES ? kClassSpeeds[speedClass] : kClassSpeeds[0];
}

void Route_MakeOne(ROUTE* route, const VECTOR4* end, const VECTOR4* control, int32_t speedClass)
{
    *route = ROUTE{};
    route->segments[0].end = VECTOR4{end->x, 0.0f, end->z, 1.0f};
    route->segments[0].control = VECTOR4{control->x, 0.0f, control->z, 1.0f};
    route->speedClass[0] = speedClass;
    route->speedClass[1] = speedClass;
    route->count = 1;
}

int32_t Route_IsValid(const ROUTE* route)
{
    if (route == nullptr || route->count < 1 || route->count > ROUTE_SEGMENTS) return 0;
    for (int32_t i = 0; i < route->count; ++i) {
        const ROUTE_SEGMENT& s = route->segments[i];
        for (const VECTOR4* p : {&s.end, &s.control})
            if (!std::isfinite(p->x) || !std::isfinite(p->z) || Play_IsOnCourt(p, kOffCourt) == 0) return 0;
    }
    return 1;
}

const VECTOR4* Route_LastPoint(const ROUTE* route)
{
    const int32_t n = std::clamp(route->count, 1, static_cast<int32_t>(ROUTE_SEGMENTS));
    return &route->segments[n - 1].end;
}

int32_t Route_IsAtPoint(const VECTOR4* position, const VECTOR4* point, const VECTOR4* direction, float radius, float behind)
{
    const float dx = point->x - position->x;
    const float dz = point->z - position->z;
    if (direction != nullptr) {
        const float len = std::hypot(direction->x, direction->z);
        // The projection is how far he still has to go along the direction. With the point 40 cm
        // ahead and `behind` 30 the answer is 0 even inside a 75 cm radius, while overshoot is
        // limited by the radius alone. A null or zero-length direction skips this test.
        if (len > 0.0f && (dx * direction->x + dz * direction->z) / len > behind) return 0;
    }
    return dx * dx + dz * dz <= radius * radius ? 1 : 0;
}

void Route_SnapToPlayer(ROUTE* route, COURT_ACTOR* player)
{
    const VECTOR4 at = Pos(player);
    const int32_t n = std::clamp(route->count, 1, static_cast<int32_t>(ROUTE_SEGMENTS));
    float best = HIGHEST;
    int32_t bestSeg = route->index, bestStep = route->subStep;
    VECTOR4 bestPoint = route->carrot;
    // The current segment's start is kept; earlier segments are not revisited.
    for (int32_t i = std::clamp(route->index, 0, n - 1); i < n; ++i) {
        const VECTOR4 s = i == route->index ? route->start : route->segments[i - 1].end;
        for (int32_t k = 0; k <= ROUTE_SUBSTEPS; ++k) {
            VECTOR4 p{};
            Route_Bezier(&p, &s, &route->segments[i].end, &route->segments[i].control, static_cast<float>(k) / static_cast<float>(ROUTE_SUBSTEPS));
            const float d = FloorDist(p, at);
            // A corner is sampled twice, as step 15 of one segment and step 0 of the next. The
            // strict comparison keeps the former, so Route_Follow still applies its corner test.
            if (d < best) {
                best = d;
                bestSeg = i;
                bestStep = k;
                bestPoint = p;
            }
        }
    }
    // The start must move with the segment, since Route_Follow evaluates the curve from it.
    if (bestSeg != route->index) route->start = route->segments[bestSeg - 1].end;
    route->index = bestSeg;
    route->subStep = bestStep;
    route->carrot = bestPoint;
}

int32_t Route_Follow(COURT_ACTOR* player, ROUTE* route, float speed)
{
    // A missing or malformed route counts as finished, so a caller waiting for 1 is not held up;
    // the controls stay as they were.
    if (player == nullptr || route == nullptr || Route_IsValid(route) == 0) return 1;
    CONTROL_RECORD* c = player->control;
    const VECTOR4 at = Pos(player);
    if (route->started == 0) {
        route->start = VECTOR4{at.x, 0.0f, at.z, 1.0f};
        route->carrot = route->start;
        route->index = 0;
        route->subStep = 0;
        route->started = 1;
    }
    const bool ball = HoldsBall(player);
    if (ball && (MoveFlags(player) & 0x20u) != 0) return 1;
    const uint32_t kind = MoveKind(player);
    if (kind == kMoveCatch || kind == kMoveRoll) Route_SnapToPlayer(route, player);
    const int32_t n = route->count;
    bool skip = Contact_HasRecentPlayerContact(player, 8) != 0;
    // Two segments of 15 steps and one corner make 31 passes, so a bound of 32 lets a whole route
    // be walked in one call and still ends the loop.
    for (int32_t guard = 0; guard < 2 * (ROUTE_SUBSTEPS + 1); ++guard) {
        const int32_t i = route->index;
        ROUTE_SEGMENT& seg = route->segments[i];
        if (route->subStep >= ROUTE_SUBSTEPS) {
            if (i >= n - 1) break;
            VECTOR4 tangent{};
            const VECTOR4 s = route->start;
            Route_Tangent(&tangent, &s, &seg.end, &seg.control);
            // The carrot waits at the corner until he has reached it, or is close while an
            // opponent crowds it. Running on early would make him cut the corner.
            const bool passed = Route_IsAtPoint(&at, &seg.end, &tangent, kCornerRadius, kCornerBehind) != 0 ||
                                (FloorDist(at, route->carrot) < kCornerCrowdNear && OpponentNear(player, seg.end, kCornerCrowd));
            if (!passed && !skip) break;
            route->start = seg.end;
            route->index = i + 1;
            route->subStep = 0;
        } else {
            // On a straight 600 cm segment with its control midway each step is 40 cm, so from the
            // start the carrot stops at 120 cm, the first sample not under 107. Recent contact
            // grants one step whatever the distance, as `skip` is cleared after the first pass.
            if (!(FloorDist(route->carrot, at) < kCarrotLead) && !skip) break;
            route->subStep += 1;
            const VECTOR4 s = route->start;
            Route_Bezier(&route->carrot, &s, &seg.end, &seg.control, static_cast<float>(route->subStep) / static_cast<float>(ROUTE_SUBSTEPS));
        }
        skip = false;
    }
    const int32_t i = route->index;
    float spd = speed != 0.0f ? speed : Route_ClassSpeed(route->speedClass[i]);
    if (c != nullptr) c->stateBits &= ~kRouteClears;
    if (i >= n - 1 && route->subStep >= ROUTE_SUBSTEPS) {
        const ROUTE_SEGMENT& seg = route->segments[i];
        VECTOR4 tangent{};
        const VECTOR4 s = route->start;
        Route_Tangent(&tangent, &s, &seg.end, &seg.control);
        const float d = FloorDist(at, route->carrot);
        // Arrival is looser after a recent bump (183 cm), during the catch move (150 cm) and with
        // the ball (125 cm instead of 50).
        const bool done = (d < kEndBumped && Contact_HasRecentPlayerContact(player, 4) != 0) || (kind == kMoveCatch && d < kEndCatch) ||
                          Route_IsAtPoint(&at, &seg.end, &tangent, ball ? kEndRadiusBall : kEndRadius, kEndBehind) != 0;
        if (done) {
            // Otherwise the last update's speed and sprint bit would stay in the record after the
            // route has ended.
            if (c != nullptr) {
                c->desiredSpeed = 0.0f;
                c->stateBits &= ~kSprint;
            }
            return 1;
        }
        // This cap also keeps class 3 from sprinting on the last stretch, as the test below wants
        // full speed.
        spd = std::min(spd, kEndSlow);
    }
    BHV_HEADING h{};
    Bhv_SteerWithAvoidance(&h, player, &route->carrot, spd, 0);
    if (c != nullptr) Ctrl_SetStick(c, h.direction, h.magnitude);
    const float now = Gameplay_GetTime();
    // Renewed on each update of this move, so the sprint outlasts it by a second.
    if (kind == kMoveScreenCut) route->sprintUntil = now + 1.0f;
    if (kind == kMoveSeal) Bhv_PostActionCode(player, kActionSeal);
    if (c != nullptr) {
        if (now < route->sprintUntil || (route->speedClass[i] == 3 && spd >= 1.0f)) {
            c->stateBits |= kSprint;
        } else {
            c->stateBits &= ~kSprint;
        }
    }
    return 0;
}
