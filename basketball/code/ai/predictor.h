// The trajectory predictor: a private copy of the game ball flown ahead of the real one with the
// same flight steps in predict mode, kept as a ring of snapshots one every 1/32 s up to 3 s
// ahead. It runs while the game ball flies after a shot, a miss or a touch and is restarted
// whenever the real ball leaves the predicted path.
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/ai/ballbody.h"

struct BALL_RECORD;

enum : int32_t { PREDICTOR_SNAPSHOTS = 96 };
constexpr float PREDICTOR_STEP = 1.0f / 32.0f;  // s between snapshots
constexpr float PREDICTOR_AHEAD = 3.0f;         // s

struct alignas(16) PREDICTOR_SNAPSHOT {
    BALL_BODY body;
    float time;  // the copy's clock at the snapshot
    int32_t state;
    int32_t rimContacts;
    int32_t boardContacts;
    int32_t floorBounces;
    uint32_t outOfPlay;  // the copy's flag 0x10000
};

void Predictor_Start(BALL_RECORD* ball);  // a running predictor keeps its ball
void Predictor_Stop();
int32_t Predictor_IsRunning(const BALL_RECORD* ball);
void Predictor_Advance(const BALL_RECORD* ball, float dt);
// The prediction t seconds ahead (position and velocity interpolated between snapshots): 1 with
// timeOut = t; past what is filled the last snapshot, its time from now and 0.
int32_t Predictor_Lookup(PREDICTOR_SNAPSHOT* out, float* timeOut, const BALL_RECORD* ball, float t);
int32_t Predictor_IsOnTrack(const BALL_RECORD* ball);
int32_t Predictor_WillGoIn();
// The copy's rim and board contact counts at the last advance.
void Predictor_GetContactCounts(int32_t* rim, int32_t* board);
// The first predicted moment the ball falls at or below h (cm): 1 with its time from now.
int32_t Predictor_FindFallBelow(float* timeOut, const BALL_RECORD* ball, float h);
// The predicted position t seconds ahead: 1 when the lookup succeeds.
int32_t Predictor_LookupPosition(const BALL_RECORD* ball, float* timeOut, VECTOR4* positionOut, float t);
// The predicted body whose height is nearest h (cm) between t0 and t1 seconds ahead (the first of
// equal ones): 1 with its time from now; without a prediction the ball's own body and time 0.
int32_t Predictor_FindNearestHeight(BALL_BODY* bodyOut, float* timeOut, const BALL_RECORD* ball, float h, float t0, float t1);
float Predictor_GetStep();  // the snapshot interval
// The predicted position and velocity t seconds ahead: 1 when the lookup succeeds, else the
// ball's own position and velocity and 0.
int32_t Predictor_GetPositionAndVelocity(VECTOR4* positionOut, VECTOR4* velocityOut, const BALL_RECORD* ball, float t);
