// Stand-ins: the event reports, faces and contact test that the screens, lunges and box-outs use.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct BALL_RECORD;
struct COURT_ACTOR;

// A screen set by the screener on the screened opponent (null for an open screen).
void EVT_ScreenSet(COURT_ACTOR* screener, COURT_ACTOR* screened);
// A box-out between the player in front and the one behind (or the outer one of a side pair).
void Player_SetEffortFace(COURT_ACTOR* actor);
