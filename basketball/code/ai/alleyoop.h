// Alley-oops: a lob that a teammate catches in the air near the rim and finishes at once. The
// plan picks a catch-and-finish clip the receiver can reach from where he stands, works out his
// take-off spot, the catch point and time and whether a lob reaches it on a sane arc, and keeps
// it for the passing moves to aim and time the lob. The receiver's moves wait, run up, jump,
// catch (the ball is his when it touches his hand) and finish; a second entry catches a ball
// already in flight. The jump's height is fitted to the clip by scaling the root height and rate.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct BALL_SPHERE_HIT;
struct ANM_CLIP;
struct BALL_RECORD;
struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;

enum : int32_t {
    ALLEY_OOP_PASS_ROWS = 21,
    ALLEY_OOP_FLIGHT_ROWS = 10,
    ALLEY_OOP_LOB_CLIPS = 4,
    ALLEY_OOP_LAYUP_ROW = 0x1,  // row flag: no type-28 token, the type-26 one was used
};

constexpr float ALLEY_OOP_NO_TOKEN = -3.4028235e38f;
constexpr float ALLEY_OOP_RIM_HEIGHT = 304.8f;
constexpr float ALLEY_OOP_BASKET_Z = 1272.54f;
constexpr float ALLEY_OOP_APEX_LOW = 243.84f;
constexpr float ALLEY_OOP_APEX_HIGH = 417.576f;
constexpr float ALLEY_OOP_TALL = 205.64f;
constexpr float ALLEY_OOP_MAX_RANGE = 1219.2f;
constexpr float ALLEY_OOP_LOOSE_AFTER = 0.25f;  // seconds past the planned catch

struct ALLEY_OOP_ROW {
    const ANM_CLIP* clip;
    const ANM_CLIP* mirror;
    int32_t receiverMin, receiverMax;  // degrees: basket to receiver, from the court's side of the basket
    int32_t passerMin, passerMax;      // degrees: the passer seen from the take-off spot, from the jump
    float runUp;                       // feet from the basket
    float jumpOffset;                  // degrees
    float finishDirection;             // degrees
    float finishRadius;                // cm (24.13 is added)
    float finishHeight;                // cm from the rim
    int32_t minRating;
    uint32_t flags;
    float approachAngle;  // in-flight rows: degrees
    float ballDistance;   // in-flight rows: cm from the basket
    // Measured at start-up.
    VECTOR4 catchRootOffset;  // the clip's root motion from 0 to the catch token
    VECTOR4 catchHandPoint;   // the ball point at the catch token
    float t36, tCatch, t28, t37;  // token times; ALLEY_OOP_NO_TOKEN when absent
    uint32_t handMask;            // 0x4000 hand one, 0x100000 hand two, both
};

struct ALLEY_OOP_PLAN {
    VECTOR4 takeOff;
    VECTOR4 catchPoint;
    VECTOR4 handTargets[2];  // in-flight catches
    ALLEY_OOP_ROW row;       // the chosen row as played (mirrored when chosen so)
    int32_t hasRow;          // 0: a plain lob
    const ANM_CLIP* clip;
    float heightFactor;
    float catchTime;   // gameplay time
    float startDelay;  // seconds
    int32_t jumpHeading;  // ANGLE16
    COURT_ACTOR* passer;
    COURT_ACTOR* receiver;
    int32_t frame;
    float nextPlanTime;
    int32_t inFlight;
    int32_t watch;
    float runSpeed;  // cm/s
};

// The working record of one plan.
struct ALLEY_OOP_RECEIVER {
    VECTOR4 basket;  // floor point
    VECTOR4 passer;  // floor position
    int32_t attackDirection;
    float scale;
    float distance;  // to the basket point
    int32_t angle;   // ANGLE16 of basket to receiver, from the court's side of the basket
    int32_t heading; // ANGLE16 of basket to receiver
    int32_t rating5;
    int32_t rating4;
    int32_t canDunk;
    int32_t tall;
};

// The receiver's move parameters.
struct ALLEY_OOP_PARAMS {
    float jumpTime;  // gameplay time (the wait)
    float heightFactor;
    float scaleA, scaleB;
    uint32_t rowFlags;
    float dx, dz, progress, from, to;  // root offset window onto the take-off spot
    float catchTokenTime;
    int32_t touchArmed;
};

extern const MOVE_DESCRIPTOR MoveDesc_AlleyOopWait;
extern const MOVE_DESCRIPTOR MoveDesc_AlleyOopFinish;
extern const MOVE_DESCRIPTOR MoveDesc_AlleyOopPlain;
extern const MOVE_DESCRIPTOR MoveDesc_AlleyOopTip;

int32_t Pass_PlanAlleyOop(COURT_ACTOR* passer, COURT_ACTOR* receiver);
int32_t Pass_PlanAlleyOopAlt(COURT_ACTOR* passer, COURT_ACTOR* receiver);
void Pass_GetAlleyOopPoint(VECTOR4* point, float* time);
void Pass_CommitAlleyOop();
int32_t Pass_CanReceiveAlleyOop(COURT_ACTOR* receiver);
int32_t Mvs_TryAlleyOopFromFlight(COURT_ACTOR* receiver);
void Mvs_AlleyOopUpdateWatch();
void Mvs_InitAlleyOop();
const ALLEY_OOP_PLAN* Mvs_GetAlleyOopPlan();

// 1 feasible: a lob of flight time F, rising from 182.88 cm to catch height y over distance d,
// leaves after 0.35 s, flies at most 1219.2 cm/s and peaks between 243.84 and 417.576 cm.
int32_t Pass_IsLobFeasible(float flightTime, float catchHeight, float distance);
float Mvs_AlleyOopJumpRate(float heightFactor);
float Mvs_AlleyOopLandingRate(float heightFactor);

void Mvs_StartAlleyOopWait(COURT_ACTOR* receiver, float jumpTime, int32_t inFlight);
void Mvs_AlleyOopJump(COURT_ACTOR* receiver);
void Mvs_AlleyOopWaitUpdate(COURT_ACTOR* actor);
void Mvs_AlleyOopFinishUpdate(COURT_ACTOR* actor);
void Mvs_AlleyOopEnd(COURT_ACTOR* actor, intptr_t incoming);
int32_t Mvs_AlleyOopCatchCallback(COURT_ACTOR* receiver, BALL_RECORD* ball, const VECTOR4* newPosition = nullptr,
                    const VECTOR4* previousPosition = nullptr, BALL_SPHERE_HIT* hit = nullptr);
// The waiting receiver's own contact judgement (his contact record's callback while he waits): an
// unlocked opponent without contact flag 0x10 starts a collision pair with him; 1 when it did.
int32_t Mvs_AlleyOopContactTest(COURT_ACTOR* receiver, COURT_ACTOR* other,
                    const VECTOR4* selfPush, const VECTOR4* otherPush);
// The weight of a dunk's hands on the rim at clip time t (0 without a rim-grab token).
float Mvs_AlleyOopRimReachWeight(const ANM_CLIP* clip, float clipTime);

// Token steps.
void Mvs_AlleyOopApplyHeightFactor(COURT_ACTOR* actor);
void Mvs_AlleyOopFitAtToken(COURT_ACTOR* actor);
void Mvs_AlleyOopFitToToken37(COURT_ACTOR* actor);
void Mvs_AlleyOopFitIfNoToken92(COURT_ACTOR* actor);
void Mvs_AlleyOopFitToFloor(COURT_ACTOR* actor);
void Mvs_AlleyOopResetHeight(COURT_ACTOR* actor);
void Mvs_AlleyOopHandsGrip(COURT_ACTOR* actor);
void Mvs_AlleyOopCatchIfClose(COURT_ACTOR* actor);

// The clips by their names in the package, then measured; tests set them directly. Table 0 the
// pass rows, 1 the in-flight rows.
void Mvs_BindAlleyOopClips(uint32_t package);
void Mvs_SetAlleyOopClip(int32_t table, int32_t row, const ANM_CLIP* clip, const ANM_CLIP* mirror);
// 0 standing, 1 run, 2-5 the plain lob's four catch clips.
void Mvs_SetAlleyOopReferenceClip(int32_t which, const ANM_CLIP* clip);
const ALLEY_OOP_ROW* Mvs_GetAlleyOopTable(int32_t table, int32_t* count);
