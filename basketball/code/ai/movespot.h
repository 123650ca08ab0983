// Move to a spot: the state that runs a computer attacker to a court point at one of five speed
// classes, switching class once at a given distance, sprinting when told or to keep level with
// the ball handler, and ending within 76.2 cm of the point. While it runs it keeps asking the
// offence decisions whether to act instead. Beside it: the hand-over between the behaviours and
// team play (an attacker acting on his own moves the side's play state to individual action), the
// juke of a ball holder who turns sharply at speed and the stack searches for team-play states.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"

struct COURT_ACTOR;
struct CONTROL_RECORD;
struct VECTOR4;

constexpr float SPOT_ARRIVE_DIST = 76.2f;             // cm
constexpr float SPOT_NEVER_SWITCH = -3.4028235e38f;   // a switch distance that never fires

enum : int32_t {
    SPOT_SPEED_CLASSES = 5,
    SPOT_ACTION_MOVE_REACTION = 79,
};

// The state's local words.
enum : int32_t {
    SPOT_WORD_TARGET = 0,     // 4 floats
    SPOT_WORD_DIRECTION = 4,  // 4 floats
    SPOT_WORD_CLASS = 8,
    SPOT_WORD_NEXT_CLASS = 9,
    SPOT_WORD_SWITCH_DIST = 10,
    SPOT_WORD_NEXT_PROFILE = 11,
    SPOT_WORD_SPRINT_UNTIL = 12,
    SPOT_WORD_KEEP_UP = 13,
    SPOT_WORD_KEEP_UP_NOW = 14,
    SPOT_WORD_GESTURED = 15,
    SPOT_WORD_GESTURES_ALLOWED = 16,
    SPOT_WORD_PRECISE = 17,
};

extern const BHV_STATE Bhv_MoveToSpotState;

// 1 when the state was pushed, 0 when refused (nothing happens then).
int32_t Bhv_StartMoveToSpot(COURT_ACTOR* actor, const VECTOR4* spot, int32_t speedClass, int32_t nextClass,
                            float switchDistance, int32_t keepUp);
int32_t Bhv_MoveToSpotUpdate(COURT_ACTOR* actor, int32_t* data);
void Bhv_MoveToSpotExit(COURT_ACTOR* actor, int32_t* data);
// 1 and the target when the move-to-spot state is on top, else 0.
int32_t Bhv_GetMoveToSpotTarget(COURT_ACTOR* actor, VECTOR4* out);
// The stick magnitude of a speed class; a class outside the table walks slowest.
float Bhv_GetSpotSpeed(int32_t speedClass, int32_t withBall);

// ---- Team play hand-over ----
void Bhv_SetTeamInboundState(COURT_ACTOR* actor);
// The play state as it was found (-1 without a team).
int32_t Bhv_EndTeamAttack(COURT_ACTOR* actor);
int32_t Bhv_HasPlayActionState(COURT_ACTOR* actor);
int32_t Bhv_HasPlayMoveState(COURT_ACTOR* actor);

// ---- The juke and action codes ----
// 1 when a juke code was posted.
int32_t Bhv_TryJuke(COURT_ACTOR* actor, int32_t wanted);
// Writes the code (codes at or above the table's size are refused) and calls the record's
// callback; a pass code with a receiver slot writes the slot into the first further word.
void Bhv_PostActionCode(COURT_ACTOR* actor, int32_t code, int32_t receiverSlot = 0);

// ---- Small shared queries ----
// True when a uniform draw of the shared generator is at least p (one draw either way).
bool Rand_Fails(float p);
// A hot-spot bonus above 0.99 counts as 100: the spot's shot is taken whatever else scores.
float Off_HotSpotClamp(float x);
// True while the ball holder has not yet dribbled nor ended a dribble (move flags 0x10 and 0x20 clear).
bool Mvs_IsDribbleFresh(const COURT_ACTOR* actor);
