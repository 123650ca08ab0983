// The ball handler's motion step: what the player-motion move runs every frame for a player who
// holds the ball. Contact moves against a defender have the first say; otherwise the dribble
// frame runs. Beside it the start of a two-actor paired clip (a lead and a partner placed by the
// chain's offsets).
#pragma once

#include <cstdint>

struct ANM_CLIP_SET;
struct COURT_ACTOR;
struct CATCH_UP_OFFSET;

// 1 when a contact move started or the step asked the player-motion move to hand over.
int32_t PlayerMotion_BallHandlerStep(COURT_ACTOR* actor);
// 1 when a partner was given and both clips started, 0 when only the lead's did.
int32_t PlayerMotion_StartPairedClips(const ANM_CLIP_SET* chain, COURT_ACTOR* lead, COURT_ACTOR* partner, int32_t heading,
                                      float start, float speed, CATCH_UP_OFFSET* placement);
void PlayerMotionDribble_Nop();
