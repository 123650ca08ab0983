// Stand-ins: the ball-in-hand track of the move system, as the ball bodies and the held ball's
// flight step call it.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;

void BallTrack_InitAll(int32_t count);
void BallTrack_FreeAll();
// Where the holder's ball is now. Until the tracks are built: the holder's hand (the translation
// of his pose's bone 20); without a pose the position and rotation are left as given.
void BallTrack_GetBallPlacement(COURT_ACTOR* holder, VECTOR4* position, QUATERNION* rotation);
