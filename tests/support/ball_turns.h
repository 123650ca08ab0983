// The rest turns of the free balls: a ball put down in a rack or a cart lies turned by a rotation
// of its own. Header only.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"

// Each ball nobody holds has a unit orientation, and they are not all one turn: each ball draws
// its own three angles.
inline void BallTurns_ExpectFreeBallsTurnedApart()
{
    int32_t free = 0, apart = 0;
    const QUATERNION* first = nullptr;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) {
        if (Ball_GetHolder(b) != nullptr || b->physics == nullptr) continue;
        const QUATERNION& q = b->physics->orientation;
        const float norm = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
        EXPECT_NEAR(norm, 1.0f, 1e-4f) << "free ball " << free << " lies turned by a rotation";
        if (first == nullptr) {
            first = &q;
        } else if (std::memcmp(first, &q, sizeof q) != 0) {
            ++apart;
        }
        ++free;
    }
    ASSERT_GE(free, 2) << "balls at rest to compare";
    EXPECT_GT(apart, 0) << "each ball draws its own turn";
}
