// Balls and the mops the mop boys carry. Both begin with the held-prop head (holder, index,
// held-list links, physics or transform block, pool link, state), so an actor's held-prop list
// and the attach routines serve both. The ball physics owns the flight; this module owns the
// pool, the game ball, giving a ball to an actor and taking it back with their events, the
// extrapolated draw position, the predicted rebound spot and the pick-up rules.
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/ai/ballbody.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct MOVE_STATE;

enum : int32_t {
    BALL_STATIC_COUNT = 10,
    BALL_MAX_COUNT = 25,  // the shootout's racks; an actor's ball mask holds 25 bits
    BALL_RECORD_SIZE = 352,
    MOP_MAX_COUNT = 2,
};

enum : int32_t {
    BALL_STATE_NEW = 0,
    BALL_STATE_HELD = 1,
    BALL_STATE_CONTACT = 2,
    BALL_STATE_SHOT = 3,
    BALL_STATE_REBOUND = 4,
    BALL_STATE_PASSED = 5,
    BALL_STATE_KNOCKED = 6,
    BALL_STATE_LOOSE = 7,
    BALL_STATE_DROPPED = 8,
    BALL_STATE_MADE = 9,
};

enum : uint32_t {
    BALL_FLAG_SCORING = 0x200,
    BALL_FLAG_TOUCHED = 0x10,      // a player touched it (the shot-block credit reads it)
    BALL_FLAG_BEYOND_ARC = 0x400,  // its owner took it with every body point beyond the arc
    BALL_FLAG_LANDING_NOW = 0x800,
    BALL_FLAG_HIDDEN = 0x1000,
    BALL_FLAG_FROZEN = 0x2000,  // the ball physics skips it
    BALL_FLAG_NO_TAKE = 0x8000,
    BALL_FLAG_NO_SHADOW = 0x20000,
};

enum : int32_t {
    REBOUND_SPOT_NONE = 0,
    REBOUND_SPOT_PREDICTED = 1,
    REBOUND_SPOT_RANDOM = 2,
};

constexpr float BALL_DROP_SPEED = 609.6f;  // cm/s
constexpr float BALL_GRAVITY = 975.36f;    // cm/s^2
constexpr float BALL_NEVER = 3.40282347e38f;

struct BALL_RECORD {
    COURT_ACTOR* holder;  // null when free
    int32_t propFlag;
    int32_t index;  // creation index; bit (index mod 32) of an actor's ball mask
    BALL_RECORD* nextHeld;
    BALL_RECORD* previousHeld;
    BALL_BODY* physics;  // assigned by the ball physics
    BALL_RECORD* nextBall;
    int32_t state;
    int32_t releaseKind;
    float releaseTime;
    float attachTime;
    COURT_ACTOR* lastHolder;  // before the last release
    void* flightTarget;
    uint32_t flags;
    float countdown;  // seconds, lowered by the ball physics
    float pickupBlockedUntil;
    float unspentStepTime;  // seconds of frame time the physics has not simulated
    int32_t reboundSpotState;
    VECTOR4 reboundSpot;  // y 0
    float reboundSpotValidUntil;
    float landingTime;
    COURT_ACTOR* shooter;
    int32_t model;
    COURT_ACTOR* owner;  // the last player who took it (the game state's owner rule)
    // The pass in flight: set at a pass's release.
    COURT_ACTOR* passReceiver;
    int32_t passStyle;
    float passArrivalTime;  // gameplay time
    VECTOR4 passTarget;
    // The ball physics' own: the flight's marks, the shot steering, the contact counts and times.
    int32_t handPlaced;      // the hand placement put the ball in the hand this step
    VECTOR4 steerOffset;     // m, what the shot steering still has to move the ball
    VECTOR4 steerVelocity;   // m/s
    float steerTimeLeft;     // s
    int32_t plannedMake;     // the shot planning decided that this shot goes in
    int32_t nudged;          // the many-contacts kick was given
    int32_t skipPlayerVolumes;
    int32_t trial;  // a copy flown by the shot search
    int32_t rimContacts;
    int32_t boardContacts;
    int32_t floorBounces;
    int32_t playerContacts;
    float trialClock;  // s of a trial flight
    float firstRimTime;
    float lastRimTime;
    float firstBoardTime;
    float lastBoardTime;
    VECTOR4 rimVelocityBefore;  // m/s, around the first rim contact
    VECTOR4 rimVelocityAfter;
    VECTOR4 rimContactPoint;  // m
    COURT_ACTOR* lastTouched;  // the actor the flight last found the ball touching
    // The contacts the shot search's chosen trial made (rim, board, floor).
    int32_t plannedRimContacts;
    int32_t plannedBoardContacts;
    int32_t plannedFloorBounces;
    uint8_t physicsSpare[60];
};
static_assert(sizeof(BALL_RECORD) == BALL_RECORD_SIZE);
static_assert(offsetof(BALL_RECORD, index) == 8);
static_assert(offsetof(BALL_RECORD, physics) == 20);
static_assert(offsetof(BALL_RECORD, nextBall) == 24);
static_assert(offsetof(BALL_RECORD, state) == 28);
static_assert(offsetof(BALL_RECORD, lastHolder) == 44);
static_assert(offsetof(BALL_RECORD, flags) == 52);
static_assert(offsetof(BALL_RECORD, reboundSpotState) == 68);
static_assert(offsetof(BALL_RECORD, reboundSpot) == 72);
static_assert(offsetof(BALL_RECORD, landingTime) == 92);
static_assert(offsetof(BALL_RECORD, model) == 100);
static_assert(offsetof(BALL_RECORD, owner) == 104);

struct MOP_RECORD {
    COURT_ACTOR* holder;
    int32_t propFlag;
    int32_t index;
    MOP_RECORD* nextHeld;
    MOP_RECORD* previousHeld;
    uint8_t* transform;  // own 176-byte block: position in cm, 128 bytes on the same in metres
    MOP_RECORD* nextMop;
    int32_t state;
    uint8_t* blockA;  // 128 bytes each, the mop's own
    uint8_t* blockB;
};
static_assert(sizeof(MOP_RECORD) == 40);

// ---- Pool ----
// count is held to 0..BALL_MAX_COUNT. Returns the count built: 10 at most when the game heap
// refuses the block of the further balls.
int32_t Ball_CreatePool(int32_t count);
void Ball_ReleasePool();
void Ball_KeepOnlyFirst();
// The game ball alone stays on the ball list; every other ball leaves its holder's hands and the
// list (a game played without the warm-up its balls were made for).
void Ball_KeepOnlyGameBall();
int32_t Ball_GetCount();
BALL_RECORD* Ball_GetGameBall();
// The game ball is a shot in flight.
int32_t Ball_IsShotInFlight();
void Ball_SetGameBall(BALL_RECORD* ball);
BALL_RECORD* Ball_GetList();  // newest first
BALL_RECORD* Ball_GetNext(const BALL_RECORD* ball);

// ---- Holding ----
void Ball_SetState(BALL_RECORD* ball, int32_t state);
void Ball_Release(BALL_RECORD* ball, int32_t state);
void Ball_ReleaseGameBall(int32_t state);
void Ball_AttachToPlayer(BALL_RECORD* ball, COURT_ACTOR* player);
void Ball_AttachToActor(BALL_RECORD* ball, COURT_ACTOR* actor);
void Ball_AttachToBench(BALL_RECORD* ball, COURT_ACTOR* bench);
void Ball_GiveTo(BALL_RECORD* ball, COURT_ACTOR* actor);
COURT_ACTOR* Ball_GetHolderPlayer();
COURT_ACTOR* Ball_GetLastHolder();
int32_t Ball_IsHeld(const BALL_RECORD* ball);
int32_t Ball_IsHeldBy(const BALL_RECORD* ball, const COURT_ACTOR* actor);
COURT_ACTOR* Ball_GetHolder(const BALL_RECORD* ball);

// ---- Draw ----
VECTOR4* Ball_GetRenderPosition(VECTOR4* out, const BALL_RECORD* ball);
void Ball_GetRenderOrientation(QUATERNION* quat, MATRIX4* matrix, const BALL_RECORD* ball);
void Ball_GetRenderQuaternion(QUATERNION* out, const BALL_RECORD* ball);
void Ball_GetRenderMatrix(MATRIX4* out, const BALL_RECORD* ball);
void Ball_PrepareDraw();

// ---- Pick-up and rebounds ----
int32_t Ball_MayBeTaken(const BALL_RECORD* ball);
void Ball_BlockPickup(BALL_RECORD* ball, float seconds);
VECTOR4* Ball_GetNearFloorPoint(const BALL_RECORD* ball, VECTOR4* out);
void Ball_PredictRebound(BALL_RECORD* ball);
VECTOR4* Ball_ComputeReboundSpot(VECTOR4* out, const BALL_RECORD* ball);
void Ball_ResetReboundSpot(BALL_RECORD* ball);

// ---- Physics block ----
// The centimetre velocity, its metre value and the momentum.
void Ball_SetVelocity(BALL_BODY* physics, const VECTOR4* velocity);
VECTOR4* Ball_GetPosition(const BALL_RECORD* ball, VECTOR4* out);  // (0, 0, 0, 1) without a block
VECTOR4* Ball_GetVelocity(const BALL_RECORD* ball, VECTOR4* out);
// Where the ball will be `ahead` seconds from now (the ball physics' position query).
VECTOR4 Ball_GetPointAhead(const BALL_RECORD* ball, float ahead);
VECTOR4* Ball_GetGameBallPosition(VECTOR4* out);

// ---- Fields and flags ----
int32_t Ball_GetState(const BALL_RECORD* ball);
int32_t Ball_GetIndex(const BALL_RECORD* ball);
int32_t Ball_IsScoring(const BALL_RECORD* ball);
int32_t Ball_IsLandingNow(const BALL_RECORD* ball);
int32_t Ball_IsHidden(const BALL_RECORD* ball);
int32_t Ball_IsNoTake(const BALL_RECORD* ball);
int32_t Ball_HasNoShadow(const BALL_RECORD* ball);
void Ball_SetHidden(BALL_RECORD* ball, int32_t hidden);
void Ball_SetFrozen(BALL_RECORD* ball, int32_t frozen);
int32_t Ball_GetModel(const BALL_RECORD* ball);
void Ball_SetModel(BALL_RECORD* ball, int32_t model);

// ---- Two-handed hold ----
int32_t Ball_MayHoldInBothHands(COURT_ACTOR* actor);
void Ball_HoldInBothHands();
void Ball_ReleaseBothHands();
COURT_ACTOR* Ball_GetSpecialActionActor();
int32_t MoveState_HasHoldFlags(const MOVE_STATE* state);
int32_t MoveState_HasFlag20000(const MOVE_STATE* state);

// ---- Mops ----
int32_t Mops_CreatePool(int32_t count);  // held to MOP_MAX_COUNT
MOP_RECORD* Mops_GetList();
void Mops_Clear();
void Mop_AttachToMopBoy(MOP_RECORD* mop, COURT_ACTOR* mopBoy);
void Transform_SetPosition(uint8_t* transform, const VECTOR4* position);
void Mop_SetPosition(MOP_RECORD* mop, const VECTOR4* position);

// The block of the balls beyond ten comes from the game heap; tests put in a heap that refuses.
typedef void* (*BALL_ALLOC_FN)(uint32_t size);
typedef void (*BALL_FREE_FN)(void* block);
void Ball_SetHeapFunctions(BALL_ALLOC_FN alloc, BALL_FREE_FN release);  // null: the game heap
// The heap the balls' blocks come from (16-byte aligned; null when refused).
void* Ball_AllocFromGameHeap(uint32_t size);
void Ball_FreeToGameHeap(void* block);
void Ball_SetList(BALL_RECORD* head);
