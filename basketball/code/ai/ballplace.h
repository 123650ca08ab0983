// Moves and behaviours that set the ball's motion directly: the dunk's finish down through the
// ring or off it, a random pop, a toss straight up, a stop, and a touch of a hand that deflects
// or redirects the ball. They write the body and leave the rest to the flight.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct BALL_BODY;
struct BALL_RECORD;

enum : int32_t { DEFLECT_KIND_COUNT = 21 };  // the collision-volume part types a ball can touch

struct DEFLECT_REQUEST {
    VECTOR4 contact;         // cm
    const VECTOR4* vectors;  // the hand's surface normal, the hand's direction, the push velocity (cm/s)
    float time;              // s until the contact
    int32_t kind;            // 0 to 20; any other reads as 0
};

struct DEFLECT_RESPONSE {
    float loss;       // c
    float pushShare;  // a
    float damping;    // b
};
extern const DEFLECT_RESPONSE DeflectResponses[DEFLECT_KIND_COUNT];

// Set by the animation script before a dunk's finish (cm).
void Ball_SetDunkRingOffset(float cm);
void Ball_DunkThrough(BALL_RECORD* ball, int32_t side);
void Ball_DunkRimOut(BALL_RECORD* ball);
void Ball_PopRandom(BALL_RECORD* ball);
void Ball_TossUp(BALL_RECORD* ball, float height);  // cm
void Ball_Stop(BALL_RECORD* ball);                  // the spin stays
void Ball_DeflectOffHand(BALL_BODY* dst, const BALL_BODY* src, const DEFLECT_REQUEST* request);
void Ball_Redirect(BALL_BODY* dst, const BALL_BODY* src, const VECTOR4* velocity, const VECTOR4* spin,
                   const DEFLECT_REQUEST* request);
// A hand at point meeting the ball along push (its velocity, cm/s) and pushing it on: the
// deflection of the ball's own body.
void Ball_DeflectAtHand(BALL_RECORD* ball, const VECTOR4* point, const VECTOR4* push);
// The velocity after the touch of a hand of surface normal n and direction h pushing at p, with
// the response's share a, damping b and loss c; a random spin of 720 degrees a second.
void Ball_DeflectVelocity(const VECTOR4* normal, BALL_BODY* body, const VECTOR4* handDir, const VECTOR4* push, float a,
                          float b, float c);
