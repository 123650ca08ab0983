// Steering toward a point: behaviours move their actors by writing a stick direction and
// magnitude into the control record, as a pad would. The heading behind it steers round actors
// (the team play's avoidance), keeps a ball holder off the lines and spaces a player from his
// teammates; computer players ramp their speed up. Beside it, four small general states: run to
// a point, walk to a point and step into a facing, a one-shot callback and a one-shot action.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"

struct COURT_ACTOR;
struct BALL_RECORD;
struct VECTOR4;

struct BHV_HEADING {
    int32_t direction;  // ANGLE16
    float magnitude;    // 0..1
};
static_assert(sizeof(BHV_HEADING) == 8);

enum : int32_t {
    BHV_RAMP_SLOTS = 6,  // index 0 for non-players, 1..5 the player slot
    BHV_STEER_MOVING = 0,
    BHV_STEER_ARRIVED = 3,
};

// cm
constexpr float BHV_DEFAULT_RADIUS = 45.72f;
constexpr float BHV_REACH_EXTRA = 53.34f;
constexpr float BHV_STEP_MAX_DEFAULT = 182.88f;

// State-local words of the run to a point.
enum : int32_t {
    BHV_RUN_WORD_SPEED = 4,
    BHV_RUN_WORD_SPRINT = 5,
    BHV_RUN_WORD_END_HOLDING = 6,
    BHV_RUN_WORD_END_LIVE = 7,
    BHV_RUN_WORD_SLOW_NEAR = 8,
    BHV_RUN_WORD_DEADLINE = 9,
    BHV_RUN_WORD_DEADLINE_ON = 10,
    BHV_RUN_WORD_GESTURE = 11,
};

typedef void (*BHV_CALL_FN)(COURT_ACTOR* actor, int32_t* data);

extern const BHV_STATE Bhv_RunToPoint;
extern const BHV_STATE Bhv_WalkAndStep;
extern const BHV_STATE Bhv_CallOnce;
extern const BHV_STATE Bhv_ActionOnce;

// 3 when arrived (the stick at rest), 0 while moving. A radius of 0 or less takes the default.
int32_t Bhv_SteerToPoint(COURT_ACTOR* actor, const VECTOR4* point, float speed, float radius, int32_t useAvoidance);
// Fills the heading; 0 for team players, else the spacing argument as adjusted.
int32_t Bhv_SteerWithAvoidance(BHV_HEADING* out, COURT_ACTOR* actor, const VECTOR4* point, float speed, int32_t spacing);
// A team player's heading bent off the lines or away from his teammates.
void Bhv_CorrectHeading(BHV_HEADING* heading, COURT_ACTOR* actor, const VECTOR4* point, int32_t spacing);
// 1 with the push back toward the court (x, z in out) when the heading runs the holder over a line.
int32_t Bhv_BoundsPush(float* outX, float* outZ, COURT_ACTOR* actor, const BHV_HEADING* heading);
// The court-bounds push alone, for a stick written without steering (a ball holder's dribble-move
// step); 1 when it turned the heading.
int32_t Bhv_PushHeadingInside(BHV_HEADING* heading, COURT_ACTOR* actor);
void Bhv_SpacingVector(float* outX, float* outZ, COURT_ACTOR* actor, int32_t straight);
float Bhv_RampSpeed(COURT_ACTOR* actor, float current, float target, float floor, float ceiling);
float Bhv_GetRampRate(COURT_ACTOR* actor);

BHV_FRAME* Bhv_PushRunToPoint(COURT_ACTOR* actor, const VECTOR4* point, int32_t endWhenHolding, int32_t endInLivePlay,
                              int32_t slowNear, int32_t sprint, float speed, int32_t gesture);
int32_t Bhv_IsRunningToPoint(COURT_ACTOR* actor);
BHV_FRAME* Bhv_PushWalkAndStep(COURT_ACTOR* actor, const VECTOR4* point, int32_t facing, float minimum, float maximum);
BHV_FRAME* Bhv_PushCallOnce(COURT_ACTOR* actor, BHV_CALL_FN function);
int32_t Bhv_PushActionOnce(COURT_ACTOR* actor, int32_t code, int32_t value);
// 1 when it had to push; the frame found or pushed comes back through `frame`.
int32_t Bhv_FindOrPush(COURT_ACTOR* actor, const BHV_STATE* state, BHV_FRAME** frame);

// ---- Small routines ----
int32_t Bhv_HasStackFlags(const COURT_ACTOR* actor, uint32_t bits);
BALL_RECORD* Bhv_GetHeldBall(const COURT_ACTOR* actor);
uint32_t Bhv_GetAvoidanceMask(const COURT_ACTOR* actor);
int32_t Bhv_AngleOfVector(float x, float z);
// The game settings' court-clamp switch the loose-ball chase reads.
int32_t Bhv_IsCourtClampOn();
