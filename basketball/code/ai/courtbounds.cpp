/*
 * Holds the court rectangle tests, the edge classification and the placement of held balls.
 * Ball_PlaceHeldBalls walks the ball list and has Ball_ComputeHeldPlacement start from a copy of
 * each held ball's block, then overwrite the placement words. The court is centred on the origin
 * with x across and z along, in centimetres. No state is kept between calls.
 */
#include "basketball/code/ai/courtbounds.h"
#include <algorithm>
#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "common/code/animation/gamemath.h"
#include "common/code/animation/motion.h"

int32_t Play_IsOnCourt(const VECTOR4* point, float margin)
{
    if (point == nullptr) return 0;
    const float hx = COURT_HALF_WIDTH + margin, hz = COURT_HALF_LENGTH + margin;
    return point->x >= -hx && point->x <= hx && point->z >= -hz && point->z <= hz ? 1 : 0;
}

void Play_ClampToCourt(VECTOR4* point, float margin)
{
    if (point == nullptr) return;
    const float hx = COURT_HALF_WIDTH + margin, hz = COURT_HALF_LENGTH + margin;
    if (point->x < -hx) point->x = -hx;
    else if (point->x > hx) point->x = hx;
    if (point->z < -hz) point->z = -hz;
    else if (point->z > hz) point->z = hz;
}

void Ball_CopyMotionBlock(BALL_BODY* out, const BALL_RECORD* ball)
{
    if (out == nullptr) return;
    *out = ball != nullptr && ball->physics != nullptr ? *ball->physics : BALL_BODY{};
}

void Ball_ComputeHeldPlacement(const BALL_RECORD* ball, BALL_BODY* out)
{
    Ball_CopyMotionBlock(out, ball);
    const COURT_ACTOR* h = ball != nullptr ? ball->holder : nullptr;
    // With no holder the output is still filled: it stays the plain copy of the ball's block, or a
    // zeroed one.
    if (out == nullptr || h == nullptr) return;
    VECTOR4 point{0.0f, 0.0f, 0.0f, 0.0f};
    ANGLE16 facing = 0;
    if (h->motion != nullptr) {
        // The hand joint of the pose (not the drawn matrices, which a rig without that joint
        // leaves empty), scaled, turned by the facing and placed at the holder.
        facing = h->motion->current.facing;
        VECTOR4 hand{};
        Anm_InstanceJointChain(h, ACTOR_JOINT_HAND_0, &hand);
        const VECTOR4 scaled{hand.x * h->scale, hand.y * h->scale, hand.z * h->scale, 0.0f};
        VECTOR4 turned{};
        Math_RotateAboutY(&turned, &scaled, facing);
        const VECTOR4& at = h->motion->current.position;
        point = VECTOR4{at.x + turned.x, at.y + turned.y, at.z + turned.z, 0.0f};
    }
    // The w kept here is 0 on both paths, so positionMetres gets w 0 while position gets w 1.
    const float oldW = point.w;
    point.w = 1.0f;
    out->position = point;
    Math_QuatRotationY(&out->orientation, facing);
    out->integratorOrientation = out->orientation;
    out->positionMetres = VECTOR4{point.x / 100.0f, point.y / 100.0f, point.z / 100.0f, oldW};
}

void Ball_PlaceHeldBalls()
{
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) {
        if (b->holder == nullptr || b->physics == nullptr) continue;
        BALL_BODY placed;
        Ball_ComputeHeldPlacement(b, &placed);
        *b->physics = placed;
    }
}

int32_t Court_ClassifyEdge(const VECTOR4* position, int32_t direction, float* distance)
{
    if (distance != nullptr) *distance = 0.0f;
    if (position == nullptr || !std::isfinite(position->x) || !std::isfinite(position->z)) return COURT_EDGE_NONE;
    const float d = direction < 0 ? -1.0f : 1.0f;
    // Mirroring z by the direction lets one set of bounds serve both sides: with direction -1, z =
    // -1400 becomes 1400, 32.56 from the attacked end line.
    const float x = position->x, z = position->z * d;  // z > 0: the attacked half
    const bool attacked = z > 0.0f;
    // A point exactly on the half-court line counts as the own half, so that line is not measured
    // for it.
    const float ends[2] = {attacked ? 0.0f : -COURT_HALF_LENGTH, COURT_HALF_LENGTH};
    const int32_t endCount = attacked ? 2 : 1;
    // Corners are tried before lines, so (700, 1400) is a corner at about 82.1 although its end
    // line is only 32.56 away.
    for (int32_t e = 0; e < endCount; ++e)
        for (float side : {-COURT_HALF_WIDTH, COURT_HALF_WIDTH}) {
            const float r = std::hypot(x - side, z - ends[e]);
            if (r <= COURT_EDGE_CORNER_REACH) {
                if (distance != nullptr) *distance = r;
                return COURT_EDGE_CORNER;
            }
        }
    // The distances are absolute, so a point just outside a line counts as near it too.
    float best = std::min(std::fabs(x + COURT_HALF_WIDTH), std::fabs(x - COURT_HALF_WIDTH));
    for (int32_t e = 0; e < endCount; ++e) best = std::min(best, std::fabs(z - ends[e]));
    if (best > COURT_EDGE_LINE_REACH) return COURT_EDGE_NONE;
    if (distance != nullptr) *distance = best;
    return COURT_EDGE_LINE;
}
