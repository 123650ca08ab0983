// Stand-ins: the game rules' take-back test.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct BALL_RECORD;

int32_t Game_IsControlledDefender(COURT_ACTOR* actor, BALL_RECORD* ball);
