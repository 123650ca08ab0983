// Stand-ins: the gameplay core's ball and actor queries.
#pragma once

#include <cstdint>

#include <cstdint>

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct VECTOR4;
// The gameplay core's rim-grab notification (recorded).
void Gameplay_NotifyRimGrab();

struct PROP_RECORD;

struct COURT_ACTOR;
struct BALL_RECORD;
// The reach written into the ball's hand entries.
void Ball_SetHandReach(BALL_RECORD* ball, float reach);

// The gameplay run-state word of the game module: the control update runs while it is 0 or 1
// (0 unless set).
int32_t Gameplay_GetRunState();
