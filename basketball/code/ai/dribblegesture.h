// The two stick actions of the dribble model: a completed stick gesture (a swing from one
// direction to another) starts the matching dribble move, or hands over to the action-code
// moves or to the second-step launch; letting go of a pushed stick starts a release move (a stop,
// a hesitation, a stop with a turn) in the release mode.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct DRIBBLE_CONTEXT;

// 1 when it started a move or handed over.
int32_t PlayerMotionDribbler_DoStickGesture(COURT_ACTOR* actor, DRIBBLE_CONTEXT* context);
// 1 when it started a release move (mode 14).
int32_t PlayerMotionDribbler_DoStickReleaseMove(COURT_ACTOR* actor, DRIBBLE_CONTEXT* context);
// The gesture table's key for a page, start octant and swing (0 outside the table).
int32_t PlayerMotionDribble_GetGestureKey(int32_t page, int32_t startOctant, int32_t flickOctant, int32_t handB);
