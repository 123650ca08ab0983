// Steal and block moves knock the ball out of a holder's hands or off its path: the ball then
// flies somewhere believable, never into the basket nor out of everyone's reach when a safer
// direction is near. Here: the knock-away with its start bone and speed, the reachability look-
// ahead, the state, events and statistics a knock settles, the deflection of a touched flight and
// a random pop. Positions cm, velocities cm/s, spins ANGLE16 a second.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct BALL_BODY;
struct BALL_RECORD;
struct COURT_ACTOR;

// Contact bone bits of a knock (a bone's bit number is the bone).
enum : uint32_t {
    KNOCK_BONE_13 = 0x2000u,
    KNOCK_BONE_14 = 0x4000u,
    KNOCK_BONE_19 = 0x80000u,
    KNOCK_BONE_20 = 0x100000u,
    KNOCK_HAND_BONES = 0x186000u,
};

constexpr float KNOCK_SPEED_SLOW = 304.8f;  // cm/s
constexpr float KNOCK_SPEED_BONE = 487.68f;
constexpr float KNOCK_SPEED_HAND = 609.6f;
constexpr float KNOCK_SPEED_LOW = 762.0f;  // a low knock off the side of a swipe
constexpr float KNOCK_DOWN = -304.8f;
constexpr float KNOCK_UP = 259.08f;
constexpr float KNOCK_REACH_HEIGHT = 261.62f;  // a knocked ball must come down below this
constexpr int32_t KNOCK_TURNS = 4;
constexpr int32_t KNOCK_TURN_STEP = 910;  // 5 degrees

void Ball_KnockAway(COURT_ACTOR* knocker, BALL_RECORD* ball, uint32_t boneMask, int32_t side);
// 1 when the direction found keeps the ball reachable (a ball not in flight: always).
int32_t Ball_KnockAwayVelocity(COURT_ACTOR* knocker, BALL_RECORD* ball, uint32_t boneMask, float speed, VECTOR4* velocityOut,
                               VECTOR4* spinOut, int32_t withChecks);
// The knocking bone's place now; its speed.
float Ball_GetKnockStart(int32_t side, VECTOR4* out, COURT_ACTOR* knocker, uint32_t boneMask);
// Flown ahead with the trajectory predictor: it comes down below 261.62 cm without going in.
int32_t Ball_WillBeReachable(const VECTOR4* velocity, BALL_RECORD* ball, const VECTOR4* spin);
void Ball_ReleaseAfterKnock(BALL_RECORD* ball, COURT_ACTOR* knocker, int32_t found, int32_t descending);
void Ball_Deflect(COURT_ACTOR* knocker, BALL_RECORD* ball);
void Ball_RandomPop(BALL_RECORD* ball);
void BallBody_GetSpin(const BALL_BODY* body, VECTOR4* out);
int32_t Ball_IsTipFlag(const BALL_RECORD* ball);
