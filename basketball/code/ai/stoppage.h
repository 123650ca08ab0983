// Stoppages: between plays everybody stays alive. After a whistle the players walk to sensible
// spots and the holder stops his dribble; at a time-out or a break the players, the bench, the
// coaches and the other court actors take the places of a formation (a huddle by the bench) and
// idle there; at the end of a half they walk off along the arena's exit path. When play resumes
// everyone is let go with a short slow-down.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

enum : int32_t {
    STOPPAGE_PAUSES = 16,
    FORMATION_ROW_WORDS = 16,
    FORMATION_KINDS = 7,  // actor kinds 1-7 a row may name
    FORMATION_TEAM_TABLES = 2,
    FORMATION_OFFICIAL_TABLES = 15,
};

constexpr float STOPPAGE_RECENT_LIVE = 2.0f;   // s a stoppage's end counts as recent in live play
constexpr float STOPPAGE_RECENT_OTHER = 4.0f;

// A formation row, as the data gives it.
struct FORMATION_ROW {
    VECTOR4 position;
    int32_t facing;   // ANGLE16
    int32_t side;     // 0 home half, 1 mirrored, 2 either
    int32_t kind;     // actor kind 1-7
    int32_t gaze;
    int32_t idle;
    int32_t idleList;
    int32_t idleCount;
    int32_t gesture;
    int32_t gestureArgument;
    int32_t condition;  // 0 none, 1 the side's players in place
    int32_t skip;
    int32_t used;
};
static_assert(sizeof(FORMATION_ROW) == FORMATION_ROW_WORDS * 4);

struct FORMATION_TABLE {
    FORMATION_ROW* rows;
    int32_t count;
};

extern const BHV_STATE Bhv_FormationSpot;
extern const BHV_STATE Bhv_StoppageReaction;
extern const BHV_STATE Bhv_StoppagePause;
extern const BHV_STATE Bhv_SlowToStop;
extern const BHV_STATE Bhv_AmbientWalk;
extern const BHV_STATE Bhv_PoseHold;
extern const BHV_STATE Bhv_ExitPath;
extern const BHV_STATE Bhv_SlowDown;

// ---- The record ----
void Stoppage_ResetAll();
int32_t Stoppage_IsActive();
int32_t Stoppage_WasRecent();
float Stoppage_GetLastEndTime();
// The pause duration k of the running table, wrapping past its end.
float Stoppage_PauseDuration(uint32_t k);
uint32_t Stoppage_GetPauseIndex();

// ---- Entry points ----
void Stoppage_Start(int32_t withTeamResponse, int32_t keepPlaces);
void Stoppage_StartIfIdle();
void Stoppage_WalkOff(TEAM_AI_RECORD* team);
void Stoppage_WhistleFormation(int32_t clearStacks);
int32_t Stoppage_End();
void Stoppage_LockInput(uint32_t flag);
void Stoppage_MarkPairA(COURT_ACTOR* player);
void Stoppage_MarkPairB(COURT_ACTOR* player);
void Stoppage_ClearPairs();

// ---- Formations ----
// The tables the program loads (null rows: none); the fixed huddle table is used in phase 2.
void Stoppage_SetTables(const FORMATION_TABLE* huddle, const FORMATION_TABLE* team, const FORMATION_TABLE* official);
int32_t Stoppage_PlaceActor(FORMATION_TABLE* table, COURT_ACTOR* actor, int32_t keepPlaces);
int32_t Formation_GetSpot(COURT_ACTOR* player, VECTOR4* out, int32_t* facing);
// The nearest player or bench player of the actor's side on a formation spot (a huddle, a line
// at a stoppage); null when none stands in one.
COURT_ACTOR* Bhv_GetFormationMate(COURT_ACTOR* actor);
int32_t Stoppage_TeamInPlace(TEAM_AI_RECORD* team);
// The coach rows' condition: the actor's side is in place.
// He holds his place of the stoppage formation and has not yet turned to face where he should.
int32_t Bhv_IsWaitingToBeReady(COURT_ACTOR* actor);
int32_t Stoppage_TeamInPlaceOf(COURT_ACTOR* actor);
// The presentation's formation tables: team 0-1, officials 0-14; -1 (no table) outside them.
int32_t Stoppage_GetTeamTableIndex();
int32_t Stoppage_GetOfficialTableIndex();
int32_t Stoppage_AllPlayersInPlace();

// ---- States ----
void Bhv_StartSlowDown(COURT_ACTOR* player, const VECTOR4* spot);
void Bhv_StartSlowToStop(COURT_ACTOR* player, float minimum, float maximum);
// Stops the player for a reaction (his default emotion with useDefault); the state ends when the
// reaction does, or half a second on without one.
void Bhv_StartStoppageReaction(COURT_ACTOR* player, int32_t useDefault);
int32_t Bhv_StoppageReactionUpdate(COURT_ACTOR* actor, int32_t* data);
void Bhv_StartAmbientWalk(COURT_ACTOR* player, const VECTOR4* spot, int32_t facing, float speed, int32_t withReaction);
void Bhv_StartExitPath(COURT_ACTOR* player);
void Bhv_StartStoppagePause(COURT_ACTOR* player);
void Bhv_StartPoseHold(COURT_ACTOR* player, const VECTOR4* spot);

int32_t Bhv_IsSlowingDown(COURT_ACTOR* player);
int32_t Stoppage_FreeToAct(COURT_ACTOR* player);
int32_t Stoppage_SlowDownStyle(COURT_ACTOR* player);
int32_t Stoppage_CountNear(COURT_ACTOR* actor);
int32_t Bhv_TryAmbientGesture(COURT_ACTOR* actor, const VECTOR4* point);
int32_t Stoppage_PickSpot(VECTOR4* spot, COURT_ACTOR* player, int32_t* facing, float* speed);

int32_t Bhv_FormationSpotUpdate(COURT_ACTOR* actor, int32_t* data);
void Bhv_FormationSpotExit(COURT_ACTOR* actor, int32_t* data);
int32_t Bhv_StoppagePauseUpdate(COURT_ACTOR* actor, int32_t* data);
int32_t Bhv_SlowToStopUpdate(COURT_ACTOR* actor, int32_t* data);
void Bhv_SlowToStopExit(COURT_ACTOR* actor, int32_t* data);
int32_t Bhv_AmbientWalkUpdate(COURT_ACTOR* actor, int32_t* data);
int32_t Bhv_PoseHoldUpdate(COURT_ACTOR* actor, int32_t* data);
void Bhv_PoseHoldExit(COURT_ACTOR* actor, int32_t* data);
int32_t Bhv_ExitPathUpdate(COURT_ACTOR* actor, int32_t* data);
int32_t Bhv_SlowDownUpdate(COURT_ACTOR* actor, int32_t* data);
void Bhv_SlowDownExit(COURT_ACTOR* actor, int32_t* data);
