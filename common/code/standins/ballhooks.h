// Stand-ins: what the ball flight asks of team play (the players' collision volumes and their
// catch and reach reactions) and of the game modes (the ball's cues and the dunk contest).
#pragma once

#include <cstdint>

#include "core/maths.h"

struct BALL_BODY;
struct BALL_RECORD;
struct COURT_ACTOR;

// A sphere swept from start along displacement (cm) against the actors' collision volumes; a hit
// reports its fraction of the path, the contact normal, the actor and, for the sliding form, the
// end point.
struct COLLISION_VOLUME_QUERY {
    int32_t slideMode;    // 1 for the sliding form
    uint16_t volumeMask;  // the ball passes 254; 0 finds nothing
    uint16_t reserved;
    float radius;
    VECTOR4 start;
    VECTOR4 displacement;
    float fraction;
    VECTOR4 normal;
    COURT_ACTOR* actor;
};
// What a test makes the sweeps find (answer "CollisionVolume_Sweep" or "CollisionVolume_SweepSlide":
// a COLLISION_VOLUME_HIT pointer); without one nothing is hit.
struct COLLISION_VOLUME_HIT {
    float fraction;
    VECTOR4 normal;
    COURT_ACTOR* actor;
    VECTOR4 end;
};
int32_t CollisionVolume_Sweep(COLLISION_VOLUME_QUERY* query);
int32_t CollisionVolume_SweepSlide(COLLISION_VOLUME_QUERY* query, VECTOR4* endOut);

void Cue_PlayRimTouch(BALL_RECORD* ball);
void Cue_PlayDunkComplete(BALL_RECORD* ball);
// "Player:Hand-Slap" at the actor (nothing for a null actor).
void Cue_PlayHandSlap(COURT_ACTOR* actor);
// The actor runs the dunk contest's dunk move (the set answer).
int32_t DunkContest_IsDunking(COURT_ACTOR* actor);
