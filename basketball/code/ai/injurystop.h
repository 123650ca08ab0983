// The injury stoppage's player behaviours: the injured player goes down or limps toward his
// bench, his teammates gather round at a distance and look at him, the opponents keep away, and
// attendants the injury scene names come to him.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"
#include "core/maths.h"

struct COURT_ACTOR;

constexpr float INJURY_GATHER_NEAR = 457.2f;  // nearer than this a player backs off
constexpr float INJURY_GATHER_FAR = 762.0f;   // farther than this a teammate walks in

extern const BHV_STATE Bhv_InjuredPlayer;
extern const BHV_STATE Bhv_InjuryTeammate;
extern const BHV_STATE Bhv_InjuryOpponent;
extern const BHV_STATE Bhv_InjuryFaceStep;
extern const BHV_STATE Bhv_InjuryAttendant;

// Called every frame of the stoppage; acts once per stoppage.
void Bhv_StartInjuryStoppage();
// A new injury arms the start again; the behaviour init clears it.
void Bhv_ResetInjuryStoppage();
void Injury_ClearStartDone();
int32_t Bhv_IsInjuryStartDone();
void Bhv_PushInjured(COURT_ACTOR* actor);
void Bhv_PushInjuryGather(COURT_ACTOR* actor);
void Bhv_PushInjuryFaceStep(COURT_ACTOR* actor, float delay);
void Bhv_SendInjuryAttendants(COURT_ACTOR* injured);
int32_t Bhv_IsInInjuryState(COURT_ACTOR* actor);
// Where a gathering player heads now (his own place when he stays), and whether he walks.
int32_t Bhv_InjuryGatherTarget(COURT_ACTOR* actor, COURT_ACTOR* injured, int32_t teammate, VECTOR4* out);

int32_t Bhv_InjuredPlayerUpdate(COURT_ACTOR* actor, int32_t* data);
int32_t Bhv_InjuryGatherUpdate(COURT_ACTOR* actor, int32_t* data);
int32_t Bhv_InjuryFaceStepUpdate(COURT_ACTOR* actor, int32_t* data);
int32_t Bhv_InjuryAttendantUpdate(COURT_ACTOR* actor, int32_t* data);
void Bhv_InjuryExit(COURT_ACTOR* actor, int32_t* data);
