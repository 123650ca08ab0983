// Side-line behaviours: the two head coaches, the baseline group (the six actors who stand or
// kneel in the band behind the baselines) and the centre-court group (the twenty who gather at
// centre court outside live play). Each kind has its states and a response table whose entry n
// clears or extends an actor's stack for one situation; events, stoppages and the end of the game
// run these entries. Everything steers through the actor's control record, postures and gestures
// as action codes 121 to 137.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/groupscene.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct VECTOR4;

enum : int32_t {
    COACH_RESPONSES = 14,
    BASELINE_RESPONSES = 6,
    CENTRE_RESPONSES = 4,
    COACH_SCENE_WORDS = 24,
};

extern const BHV_STATE Bhv_CentreGroupAction;
extern const BHV_STATE Bhv_CentreGroupIdle;
extern const BHV_STATE Bhv_CentreGroupGather;
extern const BHV_STATE Bhv_BaselineFaceCourt;
extern const BHV_STATE Bhv_BaselineWalkTo;
extern const BHV_STATE Bhv_BaselineAction;
extern const BHV_STATE Bhv_BaselinePosture;
extern const BHV_STATE Bhv_BaselineIdle;
extern const BHV_STATE Bhv_CoachGesture;
extern const BHV_STATE Bhv_CoachWalkTo;
extern const BHV_STATE Bhv_CoachWatchPlay;
extern const BHV_STATE Bhv_CoachIdle;
extern const BHV_STATE Bhv_CoachFacePoint;

// ---- Coaches ----
// Runs entry n (0..13) of the coach response table and stores n as his response number; the
// entry's result. Nothing (0) for a null actor or an entry outside the table.
int32_t Bhv_RunEventResponse(COURT_ACTOR* coach, int32_t n);
// The same for a side: its head coach runs the entry (nothing for a side without one).
void Bhv_RunEventResponse(TEAM_AI_RECORD* side, int32_t n);
int32_t Bhv_GetResponseNumber(const COURT_ACTOR* coach);  // -1 for an actor that is no head coach
COURT_ACTOR* Coach_OfSide(const TEAM_AI_RECORD* side);
// 0..10: the head coach record's temperament (5 without one) plus the side's level modifier.
int32_t Coach_GetTemperament(COURT_ACTOR* coach);
void Coach_GetSideSpot(COURT_ACTOR* coach, VECTOR4* out);
int32_t Coach_TryScene(COURT_ACTOR* coach, int32_t kind);
// A side's coach scene: running while its scene plays (until its participants leave or its time is
// up), and the scene chosen for it.
struct COACH_SCENE {
    int32_t running;
    float until;  // gameplay seconds
    int32_t spare[2];
    SCENE scene;
};
static_assert(sizeof(COACH_SCENE) == COACH_SCENE_WORDS * 4);
COACH_SCENE* Coach_GetSceneRecord(int32_t side);  // null outside 0..1
void Bhv_CoachPushGesture(COURT_ACTOR* coach, int32_t kind, float time);
void Bhv_CoachPushWalkTo(COURT_ACTOR* coach, const VECTOR4* point, int32_t marker);
void Bhv_CoachPushFacePoint(COURT_ACTOR* coach, int32_t tag, const VECTOR4* point);
void Bhv_CoachPushIdle(COURT_ACTOR* coach, int32_t sitWanted);
void Bhv_CoachInit();

// ---- Baseline group ----
void Bhv_BaselineRespondAll(int32_t n);
int32_t Bhv_BaselineRespond(COURT_ACTOR* actor, int32_t n);
int32_t Bhv_BaselineGestureChance();
void Bhv_BaselinePushAction(COURT_ACTOR* actor, float time, int32_t code);
void Bhv_BaselineGroupInit();

// ---- Centre-court group ----
void Bhv_CentreGroupRespondAll(int32_t n);
int32_t Bhv_CentreGroupRespond(COURT_ACTOR* actor, int32_t n);
void Bhv_CentreGroupRandomCheer();
void Bhv_CentreGroupPushAction(COURT_ACTOR* actor, float time, int32_t code);
void Bhv_CentreGroupInit();
