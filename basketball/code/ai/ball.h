// The leading fields of a ball record, which the actor queries read: its holder, its index in the
// actors' ball masks, the held-prop links and the physics block with the position first. The ball
// pool and the rest of the record belong to the ball module.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;

struct BALL_PHYSICS {
    VECTOR4 position;  // cm, w 1
    VECTOR4 velocity;  // cm/s
    QUATERNION orientation;
    VECTOR4 spin;
};

struct BALL_RECORD {
    COURT_ACTOR* holder;  // null when free
    int32_t propFlag;
    int32_t index;  // creation index; bit (index mod 32) of an actor's ball mask
    BALL_RECORD* nextHeld;
    BALL_RECORD* previousHeld;
    BALL_PHYSICS* physics;
    BALL_RECORD* nextBall;
    int32_t state;
    int32_t releaseKind;
    float releaseTime;
    float attachTime;
    COURT_ACTOR* lastHolder;  // before the last release
};
static_assert(offsetof(BALL_RECORD, lastHolder) == 44);
static_assert(offsetof(BALL_RECORD, index) == 8);
static_assert(offsetof(BALL_RECORD, physics) == 20);
static_assert(offsetof(BALL_RECORD, nextBall) == 24);
