// Bounce throws: the launch velocity and spin that, after one bounce under the contact model
// (restitution along the normal, sticking friction turning tangential speed into spin), bring the
// ball to its target at the wanted time. One candidate bounce point a call; metres and seconds.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct BALL_BODY;
struct BALL_MATERIAL;

struct BOUNCE_SURFACE {
    const BALL_MATERIAL* material;
    VECTOR4 point;   // on the surface
    VECTOR4 normal;  // n
    VECTOR4 along;   // d: the spin found has no component along it
    VECTOR4 third;   // nor along this (0 for the floor)
};

constexpr float BOUNCE_MOST_SPIN = 50.26548f;  // rad/s: 8 turns a second

// With the bounce point fixed on the surface: the bounce time of a throw from start to target
// taking totalTime, its velocities and spin (Bounce_SolveSpin); timeInOut receives the total time.
int32_t Bounce_SolveTimes(float* timeInOut, const VECTOR4* target, const BOUNCE_SURFACE* surface, BALL_BODY* body,
                          const VECTOR4* start, int32_t queryOnly, float totalTime);
// The launch spin that turns the velocity just before the bounce into the one just after it;
// unless queryOnly the throw is written into the body. 0 when friction cannot do it, the spin would
// turn the ball back toward the thrower or exceed 8 turns a second.
int32_t Bounce_SolveSpin(const VECTOR4* after, VECTOR4* spinAfterOut, BALL_BODY* body, int32_t queryOnly, const VECTOR4* start,
                         const VECTOR4* launchVelocity, const VECTOR4* before, const BOUNCE_SURFACE* surface);
int32_t Bounce_SpinMatches(const VECTOR4* arm, const VECTOR4* spin, const VECTOR4* wanted);
int32_t Pass_FloorBounceThrow(BALL_BODY* body, float* timeInOut, int32_t queryOnly, const VECTOR4* start, const VECTOR4* target,
                              const VECTOR4* bouncePoint);
// A floor bounce at p whose velocity just after it is `rebound`.
int32_t Pass_BouncePassThrow(BALL_BODY* body, const VECTOR4* start, const VECTOR4* bouncePoint, const VECTOR4* rebound,
                             VECTOR4* spinAfterOut);
