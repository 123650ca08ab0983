// Dribble from a stand and the pending motion modes: a ball handler who holds the ball starts to
// dribble when the stick is pushed (with a launch when one applies, or a contact move against a
// defender); a mode set for later waits in the pending word until its transition allows it.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// 1 when the ball handler leaves the stand (a contact move, a launch or plain dribbling in mode
// 16), 0 when he keeps standing; *contact is 1 when a contact move started.
int32_t Mvs_HandleDribbleFromStand(COURT_ACTOR* actor, int32_t* contact);
// The mode-1 pass of the frame: 1 stops the mode loop, 0 runs the mode now set.
int32_t PlayerMotionDribble_ResolvePendingMode(COURT_ACTOR* actor);
// The last stand keys of every slot and the stick gesture of the game ball's holder start afresh.
void PlayerMotion_ResetStickGesture();
