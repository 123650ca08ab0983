// Stand-ins: the game rules' take-back test.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct BALL_RECORD;

int32_t Game_IsControlledDefender(COURT_ACTOR* actor, BALL_RECORD* ball);

struct VECTOR4;
// The point lies in the lane at the basket the side on offence attacks (answer; 0 unless set).
int32_t Court_IsInAttackedLane(const VECTOR4* point, float margin);
