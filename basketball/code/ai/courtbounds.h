// The court rectangle tests that keep points on the court, and the per-frame placement of every
// held ball in its holder's hand.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct BALL_RECORD;
struct BALL_BODY;

constexpr float COURT_HALF_WIDTH = 775.4f;
constexpr float COURT_HALF_LENGTH = 1432.56f;

// Inside -775.4 - margin <= x <= 775.4 + margin and likewise z with 1432.56 (bounds included);
// a negative margin narrows the rectangle.
int32_t Play_IsOnCourt(const VECTOR4* point, float margin);
// x and z moved to the nearer bound when beyond it.
void Play_ClampToCourt(VECTOR4* point, float margin);

// The court edge a floor point lies near, for the side attacking towards z * direction > 0: a
// corner within 274.32 cm first (in the own half the own end line's two; in the attacked half the
// half-court line's ends and the attacked end line's corners), else a line within 137.16 cm (the
// side lines; the own end line in the own half; the half-court and attacked end lines in the
// attacked half). distance gets the distance to it (0 with none).
enum : int32_t { COURT_EDGE_NONE = 0, COURT_EDGE_LINE = 1, COURT_EDGE_CORNER = 2 };
constexpr float COURT_EDGE_CORNER_REACH = 274.32f;
constexpr float COURT_EDGE_LINE_REACH = 137.16f;
int32_t Court_ClassifyEdge(const VECTOR4* position, int32_t direction, float* distance);

// Every held ball of the ball list gets its holder's hand placement; a free ball is left as it is.
void Ball_PlaceHeldBalls();
// The placement of a held ball: the hand point (joint 20, ACTOR_JOINT_HAND_0, of the holder's pose, in court space;
// the holder's position without a pose) with w 1, the holder's facing as the orientation, and the
// point in metres; the integrator's orientation is the hand's too. Other words are copied from
// the ball's block.
void Ball_ComputeHeldPlacement(const BALL_RECORD* ball, BALL_BODY* out);
void Ball_CopyMotionBlock(BALL_BODY* out, const BALL_RECORD* ball);
