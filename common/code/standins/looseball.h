// Stand-ins: the loose-ball behaviours' test that a player runs the take-the-ball-back behaviour
// (the set answer, 0 unless set).
#pragma once

#include <cstdint>

struct COURT_ACTOR;

int32_t Bhv_IsTakingBallBack(COURT_ACTOR* actor);
