// Pass planning: before a pass leaves the passer's hands, where the receiver will be when the
// ball arrives (standing, led into space or stopped), how fast the ball must travel, whether a
// random lead or a lob is wanted, and a per-frame cache of plans. Distances are court
// centimetres, speeds cm/s, angles ANGLE16.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;

// Request flags.
enum : uint32_t {
    PASS_LEAD_PLANNED = 0x2,
    PASS_RISKY_INSIDE = 0x4,
    PASS_SPECIAL_RESTART = 0x20,
    PASS_LANE_CLASSIFIED = 0x40,
    PASS_CALLER_400 = 0x80,
    PASS_BACKWARDS = 0x400,
    PASS_RANDOM_LEAD = 0x1000,
    PASS_LOB = 0x2000,
    PASS_OUTLET = 0x4000,
    PASS_BOUNCE = 0x10000,
    PASS_SPECIAL_TARGET_A = 0x40000,
    PASS_SPECIAL_TARGET_B = 0x80000,
    PASS_SPECIAL_ANY = 0xE0000,
    PASS_LAYUP_CUT = 0x100000,
};

// Caller flags (the planner's flags argument). The lane overrides sit in the low four bits; the
// pass type of the play data in bits 24-31.
enum : uint32_t {
    PASS_CALL_LANE_OPEN = 0x1,
    PASS_CALL_LANE_CROWDED = 0x2,
    PASS_CALL_LANE_NARROW = 0x4,
    PASS_CALL_LANE_LOB = 0x8,
    PASS_CALL_NO_LEAD = 0x38,
    PASS_CALL_LEAD_UPCOURT = 0x80,
    PASS_CALL_VALUE = 0x100,
    PASS_CALL_SOFT = 0x200,
    PASS_CALL_FLAG_400 = 0x400,
    PASS_CALL_VELOCITY_TARGET = 0x2000,
    PASS_CALL_LAYUP_CUT = 0x100000,
    PASS_CALL_TYPE_SHIFT = 24,
};

enum : int32_t {
    PASS_LEAD_NONE = 0,
    PASS_LEAD_RECEIVER = 1,
    PASS_LEAD_STOP = 2,
};

struct PASS_REQUEST {
    int32_t risk;  // 0 to 1
    int32_t leadMode;
    int32_t leadFlag;
    int32_t angleChange;  // the catch variant for the turn
    float speedFactor;
    VECTOR4 target;  // x, 0, z, 1
    COURT_ACTOR* specialActor;
    VECTOR4 specialPoint;
    int32_t receiverHeading;  // ANGLE16
    int32_t targetHeading;
    int32_t headingChange;
    float computedTime;
    float travelTime;
    float leadOffsetX;
    float leadOffsetZ;
    float leadTime;
    uint32_t flags;
    uint32_t callerFlags;
    // The lane evaluation's results.
    float pressure;  // at least 1
    int32_t evadeSide;
    int32_t laneClass;
    int32_t passCode;
    float passSpeed;  // of the last solve
    int32_t spare[11];
};
static_assert(sizeof(PASS_REQUEST) == 160);
static_assert(offsetof(PASS_REQUEST, target) == 20);
static_assert(offsetof(PASS_REQUEST, receiverHeading) == 56);
static_assert(offsetof(PASS_REQUEST, flags) == 88);
static_assert(offsetof(PASS_REQUEST, pressure) == 96);

void Pass_PlanTarget(PASS_REQUEST* request, COURT_ACTOR* passer, COURT_ACTOR* receiver, uint32_t flags);
// Plans on a cleared request (flags | 0x100), copies it to out when given, returns its time.
float Pass_GetPlanValue(PASS_REQUEST* out, COURT_ACTOR* passer, COURT_ACTOR* receiver, uint32_t flags);
void Pass_PlanQuick(VECTOR4* out, COURT_ACTOR* passer, COURT_ACTOR* receiver);
void Pass_PlanLead(COURT_ACTOR* receiver, PASS_REQUEST* request, COURT_ACTOR* passer, int32_t passType,
                   uint32_t extra);
int32_t Pass_ComputeLeadPoint(const VECTOR4* target, VECTOR4* out, COURT_ACTOR* receiver, COURT_ACTOR* passer,
                              PASS_REQUEST* request, float leadTime, int32_t leadFlag, int32_t mode);

// Pass kinds 0 to 4 (another kind reads kind 0's curve).
float Pass_GetSpeed(int32_t kind, uint32_t requestFlags, float distance, uint32_t callerFlags);
// Bisection between 200 and 2000 in at most 8 steps; the meeting point goes to out (the
// receiver point when the ball never meets him). Returns the speed.
float Pass_SolveSpeed(const VECTOR4* passerPoint, VECTOR4* out, const VECTOR4* receiverPoint,
                      const VECTOR4* receiverVelocity, float delay, int32_t cutFlag);
void Pass_ClampTarget(VECTOR4* out, const VECTOR4* point, COURT_ACTOR* passer, int32_t receiverInBackcourt);
// 1 when the point moved.
int32_t Pass_ShiftOffBasket(VECTOR4* out, const VECTOR4* point, float a, float b, float c);
void Pass_AdjustTarget(COURT_ACTOR* receiver, VECTOR4* out, PASS_REQUEST* request, const VECTOR4* point);

int32_t Pass_CheckLeadUpcourt(COURT_ACTOR* receiver);
int32_t Pass_IsRiskyInsidePass(COURT_ACTOR* receiver, COURT_ACTOR* passer);
void Pass_GetLeadMode(COURT_ACTOR* receiver, const PASS_REQUEST* request, int32_t* mode, int32_t* flag);
void Pass_RandomLeadVector(VECTOR4* out, PASS_REQUEST* request, float distance);
// 1 when a random lead was drawn into out.
int32_t Pass_RandomLead(VECTOR4* out, COURT_ACTOR* passer, COURT_ACTOR* receiver, PASS_REQUEST* request,
                        int32_t allowed);
int32_t Pass_CheckOutlet(COURT_ACTOR* actor);
int32_t Pass_IsReceiverCutting(COURT_ACTOR* receiver);
int32_t Pass_FindOpenSpot(COURT_ACTOR* passer, COURT_ACTOR* receiver, VECTOR4* out);
int32_t Pass_GetRiskLevel(COURT_ACTOR* actor, COURT_ACTOR* other);
int32_t Pass_IsReceiverInBackcourt(COURT_ACTOR* receiver);

// Moves the lead target by the receiver's root motion of this frame (rootDelta, in the
// receiver's frame), keeps it in the court and stores the lead offsets.
void Pass_IntegrateLead(PASS_REQUEST* request, COURT_ACTOR* receiver, const VECTOR4* rootDelta);
float Pass_TimeToPoint(const VECTOR4* a, const VECTOR4* b, float speed);
int32_t Pass_IsTimingFeasible(const PASS_REQUEST* request, COURT_ACTOR* receiver, float a, float b, float c);
void Pass_ComputeTimes(PASS_REQUEST* request, COURT_ACTOR* receiver, float a, float b, float c);

// One plan for the gameplay frame it was stored in.
void PassCache_Clear();
void PassCache_Store(const PASS_REQUEST* plan, COURT_ACTOR* receiver, int32_t key);
int32_t PassCache_Fetch(PASS_REQUEST* out, COURT_ACTOR* receiver, int32_t key);
