// The mascot's and the kind-9 side-line actors' behaviours. The mascot stands at his station,
// now and then performs (action 130) and tours up to five of the stadium's zone points, above all
// during timeouts, never in a game's first minute nor oftener than every 20 s. The kind-9 actors
// idle and now and then perform (action 138). Both kinds run response tables for all of the kind
// at once.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"

struct COURT_ACTOR;
struct VECTOR4;

enum : int32_t {
    MASCOT_RESPONSES = 5,
    SIDE9_RESPONSES = 2,
};

extern const BHV_STATE Mascot_Turn;
extern const BHV_STATE Mascot_Walk;
extern const BHV_STATE Mascot_Perform;
extern const BHV_STATE Mascot_Routine;
extern const BHV_STATE Side9_Idle;
extern const BHV_STATE Side9_Wait;
extern const BHV_STATE Side9_Perform;

void Mascot_RunResponse(int32_t n);
int32_t Mascot_Respond(COURT_ACTOR* mascot, int32_t n);
void Mascot_InitBehaviours();
float Mascot_GetNextPerformanceTime();
int32_t Mascot_GetObjectSpot(int32_t index, VECTOR4* out);
int32_t Mascot_IsAtObjectSide(COURT_ACTOR* mascot);
void Mascot_StartFaceCourt(COURT_ACTOR* mascot);
void Mascot_StartWalkFull(COURT_ACTOR* mascot, const VECTOR4* point, float speed, int32_t wideArrival, int32_t onCourtCheck, int32_t turnFirst);
void Mascot_TourFromStation(COURT_ACTOR* mascot);
void Mascot_TourToLastObject(COURT_ACTOR* mascot);

// Runs response n - 1 on every kind-9 actor.
void Side9_RunResponse(int32_t n);
int32_t Side9_Respond(COURT_ACTOR* actor, int32_t n);
void Side9_Init();
