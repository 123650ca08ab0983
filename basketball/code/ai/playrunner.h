// The play runner: the run state of one play (who stands in which slot, where each is meant to
// be, what each slot is doing, the next step and its clocks) and the per-frame update that
// watches the ball and the slots, follows pass-option branches and starts each step when its
// time has come.
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/ai/playdata.h"
#include "core/maths.h"

struct COURT_ACTOR;

enum : int32_t {
    PLAY_ACTION_IDLE = 0,
    PLAY_ACTION_MOVING = 1,
    PLAY_ACTION_PASSING = 2,
    PLAY_ACTION_RECEIVING = 3,
    PLAY_ACTION_SCREENING = 4,
};

// Results of a step's Execute.
enum : int32_t {
    PLAY_STEP_STARTED = 0,
    PLAY_STEP_WAIT = 1,
    PLAY_STEP_GIVE_UP = 2,
    PLAY_STEP_END_REACHED = 3,
};

// Practice results of a tracked play.
enum : int32_t { PLAY_PRACTICE_RUNNING = 1, PLAY_PRACTICE_FAILED = 2, PLAY_PRACTICE_SUCCEEDED = 3 };

constexpr float PLAY_END_WAIT = 5.0f;       // an END waits this long for busy slots
constexpr float PLAY_STEP_TIMEOUT = 7.0f;   // a due step waits this long for its player
constexpr float PLAY_OPTION_TIMEOUT = 2.5f; // a one-receiver option waits this long

struct PLAY_SLOT {
    VECTOR4 target;
    VECTOR4 arrival;
    VECTOR4 path[PLAY_PATH_SEGMENTS][2];  // end point, control point
    VECTOR4 pathStart;
    int32_t pathSegments;
    int32_t screenFor;
    int32_t screenAngle;
    int32_t action;
    float value;
    int32_t branch;
};
static_assert(sizeof(PLAY_SLOT) == 136);

struct PLAY_RUN_STATE {
    PLAY_REF ref;
    const PLAY_DATA* play;
    COURT_ACTOR* players[PLAY_PLAYERS];
    PLAY_SLOT slots[PLAY_PLAYERS];
    int32_t ballSlot;
    PLAY_REF setRef;
    float mirror;
    float direction;
    float optionTime;
    int32_t optionPending;
    float startTime;
    float markTime;
    float stepTimer;
    float stepWait;
    int32_t wordIndex;
    int32_t finished;
};

void Play_InitSlots(PLAY_RUN_STATE* state, PLAY_REF setRef, float mirror, float direction);
void Play_Begin(PLAY_RUN_STATE* state, const PLAY_DATA* play, float direction, int32_t mirror);
void Play_MarkTime(PLAY_RUN_STATE* state);
int32_t Play_FindSlot(const PLAY_RUN_STATE* state, const COURT_ACTOR* actor);
void Play_ClearScreening(PLAY_RUN_STATE* state, const COURT_ACTOR* actor);
void Play_ClearMoving(PLAY_RUN_STATE* state, const COURT_ACTOR* actor);
void Play_SetSlotIdle(PLAY_SLOT* slot);
void Play_SetSlotAction(PLAY_SLOT* slots, int32_t slot, int32_t action);
int32_t Play_IsSlotActionDone(int32_t action, COURT_ACTOR* actor);
// 0 the actor holds the ball, 1 wait for it, 2 give up.
int32_t Play_CheckBallReady(COURT_ACTOR* actor);
void Play_Update(PLAY_RUN_STATE* state, float dt);
// The word index at which phase `phases` of the play begins (the END's index when the play ends
// first); `count` gets the phases counted.
int32_t Play_FindPhaseStart(const PLAY_DATA* play, int32_t wordIndex, int32_t phases, int32_t* count);

void Play_CurvePoint(VECTOR4* out, const VECTOR4* start, const VECTOR4* end, const VECTOR4* control, float t);
void Play_CurveTangent(VECTOR4* out, const VECTOR4* start, const VECTOR4* control, const VECTOR4* end, float t);
void Play_ArrivalDirection(VECTOR4* out, const VECTOR4* previous, const VECTOR4* control, const VECTOR4* end);

// The offence's team-play state the runner reads (4 lets several steps start in one frame).
int32_t Play_GetOffenceState();
