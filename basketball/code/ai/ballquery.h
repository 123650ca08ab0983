// Where and when the ball will be, from its body and without the full flight step: closed-form
// flight, floor bounces resolved by the contact model, and rolling. Positions in cm, times in s.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct BALL_BODY;
struct BALL_RECORD;

// The ball's position (and velocity when asked) t seconds ahead.
void Ball_PredictPosition(const BALL_RECORD* ball, VECTOR4* posOut, float t, VECTOR4* velOut);
// 1 when the arena's volumes stop the ball's predicted path within the seconds (its sphere swept
// from one predicted point to the next, a tenth of a second apart); 0 without a ball or a body.
int32_t Ball_PredictCollision(const BALL_RECORD* ball, float seconds);
void Ball_PredictGameBall(VECTOR4* posOut, VECTOR4* velOut, float t);
// Free flight for t seconds; at or below the floor the first bounce is resolved and the flight
// goes on from it for the rest of the time.
void BallBody_PositionAtWithBounce(VECTOR4* posOut, const BALL_BODY* body, float t);
// The next floor bounce: dst the body just after it, timeOut its time; 0 when the centre never
// comes down to the floor.
int32_t BallBody_BounceOnFloor(BALL_BODY* dst, const BALL_BODY* src, float* timeOut);
// The time the centre is at height h (cm, at least the radius): the later crossing when
// descending, else the one nearer tRef (the earlier on a tie); the apex when never.
float BallBody_TimeAtHeight(const BALL_BODY* body, int32_t descending, float h, float tRef);
// Of the falling crossing before the bounce and the crossing after it, the one nearer tRef (the
// later on a tie).
float BallBody_TimeAtHeightWithBounce(const BALL_BODY* body, float h, float tRef);
// A rebound of this ball is a second chance at it: it has bounced on the floor since the shot,
// so nobody took it cleanly off the rim or the board.
int32_t Ball_IsSecondChance(const BALL_RECORD* ball);
