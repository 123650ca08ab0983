// A ball body as the flight keeps one, for tests that give a ball a body of their own: mass and
// inertia set, the metre values in step with the centimetre ones.
#pragma once

#include <cmath>

#include "basketball/code/ai/ballbody.h"

inline void BallBodyFixture_Place(BALL_BODY* body, const VECTOR4& position, const VECTOR4& velocity = VECTOR4{})
{
    BallBody_InitMass(body);
    body->orientation = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
    body->position = VECTOR4{position.x, position.y, position.z, 1.0f};
    body->velocity = VECTOR4{velocity.x, velocity.y, velocity.z, 0.0f};
    body->spin = VECTOR4{};
    BallBody_SyncPositionFromCm(body);
    BallBody_SyncFromCm(body);
}

// A hand's touch leaves the ball spinning at 720 degrees a second about some axis.
inline bool BallBodyFixture_HandSpin(const BALL_BODY* body)
{
    const VECTOR4& w = body->spin;
    const float rate = std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
    return rate > 8190.0f && rate < 8194.0f;
}
