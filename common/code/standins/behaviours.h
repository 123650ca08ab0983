// Stand-ins: the player behaviours' reactions to ball events.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
// Pushes the warm-up behaviour of a role with its argument.
void Bhv_PushWarmup(COURT_ACTOR* actor, int32_t role, int32_t argument);

// Arms the injury-stoppage behaviours again.
void Bhv_ResetInjuryStoppage();

struct BALL_RECORD;
struct COURT_ACTOR;

void Bhv_OnReboundPredicted(BALL_RECORD* ball);

// The behaviours' end-of-game hook and the free-throw set-up.
void Bhv_OnGameOver();
void FreeThrow_SetUp();

struct VECTOR4;
// The ambient gestures: a look toward a point; 1 when one started.
int32_t Bhv_TryAmbientGesture(COURT_ACTOR* actor, const VECTOR4* point);

struct COURT_ACTOR;
// The team introduction: whether the actor's behaviour stack holds its state, and its speed cap.
int32_t Intro_HasState(COURT_ACTOR* actor);
void Intro_CapSpeed(COURT_ACTOR* actor);
