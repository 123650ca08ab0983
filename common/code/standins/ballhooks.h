// Stand-ins: what the ball flight asks of the game modes (the ball's cues and the dunk contest).
#pragma once

#include <cstdint>

struct BALL_RECORD;
struct COURT_ACTOR;

void Cue_PlayRimTouch(BALL_RECORD* ball);
void Cue_PlayDunkComplete(BALL_RECORD* ball);
// "Player:Hand-Slap" at the actor (nothing for a null actor).
void Cue_PlayHandSlap(COURT_ACTOR* actor);
// The actor runs the dunk contest's dunk move (the set answer).
int32_t DunkContest_IsDunking(COURT_ACTOR* actor);
