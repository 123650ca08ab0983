// Where each actor looks: a small state machine per actor with a head to turn (the players and
// the people beside the court) chooses a target — the ball or its holder, the man he guards, the
// free-throw shooter, an injured player, the coach, the shot clock, the scoreboard or a quick glance
// to the side — and each frame the head follows it at a limited speed within limits of yaw and
// pitch. Moves, behaviours and events switch the state directly. Records come from a pool of 86
// handed out in actor-list order at gameplay init; actors beyond the pool look nowhere.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct LOOK_RECORD;

typedef void (*LOOK_STEP)(COURT_ACTOR* actor, LOOK_RECORD* record);

// A state: its address is its identity. Enter and exit may be null.
struct LOOK_STATE {
    LOOK_STEP enter;
    LOOK_STEP update;
    LOOK_STEP exit;
};

enum : int32_t {
    LOOK_POOL_SIZE = 86,
    LOOK_MODE_NONE = 0,
    LOOK_MODE_RETURNING = 1,
    LOOK_MODE_LOOKING = 2,
};

struct LOOK_RECORD {
    const LOOK_STATE* state;
    int32_t side;  // 1 or 2: which side a glance goes to
    float stateTimer;    // game time at which the state's look ends
    float nextDecision;  // game time before which no new glance is chosen
    int32_t glanceCount;  // in the glance-at-play state also its flag
    float swayWeight;     // 0.25 .. 0.75: a defender's share between the ball and his man
    float swayDirection;  // +1 or -1
    float nextPointLook;
    VECTOR4 point;
    VECTOR4 point2;
    COURT_ACTOR* partner;
    int32_t mode;  // LOOK_MODE_*
    VECTOR4 lookDirection;
    VECTOR4 target;
    int32_t visible;
    int32_t followFlag;
    int32_t hasTarget;
    int32_t atBall;
};
static_assert(sizeof(LOOK_RECORD) == 120, "30 words");
static_assert(offsetof(LOOK_RECORD, point) == 32);
static_assert(offsetof(LOOK_RECORD, mode) == 68);
static_assert(offsetof(LOOK_RECORD, target) == 88);

// The states.
extern const LOOK_STATE LOOK_FOLLOW_PLAY;
extern const LOOK_STATE LOOK_IDLE;
extern const LOOK_STATE LOOK_NONE;
extern const LOOK_STATE LOOK_FROZEN;
extern const LOOK_STATE LOOK_NONE_WHILE;
extern const LOOK_STATE LOOK_AT_BALL_DEAD;
extern const LOOK_STATE LOOK_AT_TEAMMATE;
extern const LOOK_STATE LOOK_AT_BALL_HOLDER;
extern const LOOK_STATE LOOK_AT_SHOOTER;
extern const LOOK_STATE LOOK_PARTNER_PHASE15;
extern const LOOK_STATE LOOK_SIDE_LEFT;
extern const LOOK_STATE LOOK_SIDE_RIGHT;
extern const LOOK_STATE LOOK_COACH;
extern const LOOK_STATE LOOK_SHOT_CLOCK;
extern const LOOK_STATE LOOK_SCOREBOARD;
extern const LOOK_STATE LOOK_GLANCE;
extern const LOOK_STATE LOOK_DEFENSE;
extern const LOOK_STATE LOOK_POINT;
extern const LOOK_STATE LOOK_FREE_THROW;
extern const LOOK_STATE LOOK_SHOOTER_PAIR;
extern const LOOK_STATE LOOK_PAIR;
extern const LOOK_STATE LOOK_PARTNER;

// ---- Lifecycle ----
void Look_Init();
void Look_Shutdown();
// The walk reads the game ball, its holder and his head once for all the records; test builds
// check each read against the ball and stop on a difference, Look_SetBallViewCheck turns that off
// (the benchmarks).
void Look_UpdateAll(float dt);
void Look_SetBallViewCheck(bool on);
// How many records the pool handed out.
int32_t Look_GetRecordCount();

// ---- States ----
void Look_SetState(COURT_ACTOR* actor, const LOOK_STATE* state);
void Look_SetIdle(COURT_ACTOR* actor);
void Look_Freeze(COURT_ACTOR* actor);
void Look_Away(COURT_ACTOR* actor);
void Look_AtTeammate(COURT_ACTOR* actor);
void Look_AtShot(COURT_ACTOR* actor);
void Look_AtPartner(COURT_ACTOR* actor, COURT_ACTOR* partner);
void Look_AtPartnerPhase15(COURT_ACTOR* actor, COURT_ACTOR* partner);
void Look_AtAll();
int32_t Look_IsGlancingSideways(const COURT_ACTOR* actor);

// ---- Target ----
LOOK_RECORD* Look_GetRecord(const COURT_ACTOR* actor);
void Look_SetTarget(COURT_ACTOR* actor, const VECTOR4* point);
void Look_SetLooking(COURT_ACTOR* actor);
void Look_ClearTarget(COURT_ACTOR* actor);
// 2 with a target that is the ball, 1 with another target, 0 without.
int32_t Look_GetTarget(const COURT_ACTOR* actor, VECTOR4* out);
void Look_GetHeadDirection(const COURT_ACTOR* actor, VECTOR4* out);
int32_t Look_HasTarget(const COURT_ACTOR* actor);
VECTOR4* Look_GetHeadPos(const COURT_ACTOR* actor, VECTOR4* out);
void Look_PointAt(COURT_ACTOR* actor, const VECTOR4* point, int32_t flag);
VECTOR4* Look_BasketPoint(const COURT_ACTOR* actor, VECTOR4* out);
// The head joint's rotation as the replay records it: the pose's own joint 15. The look records
// of bench players and referees steer no joint (their heads follow their clips), so no kind takes
// it from elsewhere. 0, with `out` untouched, for an actor without a pose.
int32_t Actor_GetJoint15Rotation(const COURT_ACTOR* actor, QUATERNION* out);

// ---- Events' hooks ----
void Look_InboundReact(COURT_ACTOR* player);
int32_t Look_InboundPair(COURT_ACTOR* player, COURT_ACTOR* other, int32_t flag);
void Look_ArmPairTimers();
COURT_ACTOR* Look_NearestTo(const COURT_ACTOR* actor);
COURT_ACTOR* Look_FirstOnSide(int32_t sign);
void Look_StartPairLook(int32_t sign);
void Look_StartShooterPair();
// The free-throw look's second point: with equal chances the court's long axis level with the
// actor, the ball, or none (all zero).
void Look_PickFreeThrowTarget(COURT_ACTOR* actor, LOOK_RECORD* record);

// ---- Per frame, per actor ----
void Look_UpdateHead(COURT_ACTOR* actor, LOOK_RECORD* record, float dt);
void Look_UpdateEyes(COURT_ACTOR* actor, LOOK_RECORD* record);
