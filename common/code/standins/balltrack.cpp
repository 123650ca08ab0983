/*
 * Records the ball track calls and places a held ball at the holder's hand joint.
 */
#include "common/code/standins/balltrack.h"

#include "basketball/code/actor.h"
#include "common/code/standins/standin.h"

void BallTrack_InitAll(int32_t count) { STANDIN_RECORD(count); }

void BallTrack_FreeAll() { STANDIN_RECORD(); }

void BallTrack_GetBallPlacement(COURT_ACTOR* holder, VECTOR4* position, QUATERNION* rotation)
{
    (void)rotation;
    STANDIN_RECORD(reinterpret_cast<intptr_t>(holder));
    if (holder == nullptr || holder->jointMatrices == nullptr) return;
    // Row 3 of the joint matrix is its translation, and w is set to 1 for a point. Rotation stays
    // untouched even with a pose.
    const MATRIX4& hand = holder->jointMatrices[ACTOR_JOINT_HAND_0];
    *position = VECTOR4{hand.m[3][0], hand.m[3][1], hand.m[3][2], 1.0f};
}
