// Pass planning: before a pass leaves the passer's hands, where the receiver will be when the
// ball arrives (standing, led into space or stopped), how fast the ball must travel, whether a
// random lead or a lob is wanted, and a per-frame cache of plans. Distances are court
// centimetres, speeds cm/s, angles ANGLE16.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct CATCH_CHOICE;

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

// Plan flags of the passing moves and the catch (the same word; several bits carry the planner's
// meaning too: 0x20 the special restart, 0x80 the post pass-out, 0x100000 the bullet pass).
enum : uint32_t {
    PLAN_INBOUND_REQUEST = 0x8,
    PLAN_ERRANT = 0x10,
    PLAN_PHASE7_RESTART = 0x20,
    PLAN_INBOUND_CATCH = 0x40,  // also: a pass from an official to the inbounder
    PLAN_POST_PASS = 0x80,
    PLAN_SPECIAL_ROWS = 0x400,
    PLAN_PASS_FAKE = 0x800,
    PLAN_NO_CATCH_MOVE = 0x1000,
    PLAN_NO_HAND_TEST = 0x2000,
    PLAN_HAND_JOINTS = 0x2010,
    PLAN_POSED_CATCH = 0x8000,  // also: the possession record's receiver in phase 11
    PLAN_PAIR_FAMILY1 = 0x20000,
    PLAN_PAIR_FAMILY2 = 0x40000,
    PLAN_PAIR_FAMILY3 = 0x80000,
    PLAN_PAIR_ANY = 0xE0000,
    PLAN_BULLET = 0x100000,
};

enum : int32_t {
    PASS_STYLE_CHEST = 0,
    PASS_STYLE_BOUNCE = 1,
    PASS_STYLE_FALLBACK = 2,
    PASS_STYLE_LOB = 3,
    PASS_STYLE_ALLEY_OOP = 4,
    PASS_STYLE_COUNT = 5,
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

// The pass types of the request flags' top byte: an ordinary pass (0) neither leads a cutter to
// the basket nor stops its receiver; a play's pass to the receiver's spot (1) stops a computer
// receiver there; the leading passes (5 and 13) may lead a cutter to the basket.
int32_t Pass_IsTypeLeadAllowed(int32_t type);
int32_t Pass_IsTypeStop(int32_t type);

enum : int32_t {
    PASS_LEAD_NONE = 0,
    PASS_LEAD_RECEIVER = 1,
    PASS_LEAD_STOP = 2,
};

// The plan of one pass: filled by the planner, completed by the passing move (style, clip
// geometry, flight) and read by the receiver's catch. Some planner words carry the catch's
// meaning as well: leadMode is the plan's lead kind, angleChange the receiver stance (the catch
// turn class 0-3 that picks the catch motion table), speedFactor the steer speed, receiverHeading
// / targetHeading / headingChange the catch facing, the alternative catch facing and the wanted
// facing change, computedTime the arrival time (seconds from now), travelTime the receiver's
// steer (run) time, leadOffsetX/Z the drift, flags the plan flags, callerFlags the request flags.
struct PASS_PLAN {
    int32_t risk;  // 0 to 1
    int32_t leadMode;
    int32_t leadFlag;
    int32_t angleChange;  // the catch variant for the turn
    float speedFactor;
    VECTOR4 target;  // x, 0, z, 1: the ball target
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
    // The passing move's and the catch's words.
    int32_t style;             // PASS_STYLE_*
    int32_t catchHeightClass;  // CATCH_HEIGHT_*
    int32_t catchType;         // CATCH_TYPE_*
    COURT_ACTOR* passer;
    int32_t pairTableIndex;
    int32_t passerMotionClass;  // 0 standing, 1 moving, 2 the lob kind
    int32_t receiverSide;       // 0, 1, 2
    int32_t styleFallback;
    float flightTime;  // seconds
    int32_t receiverBodyHeading;  // ANGLE16
    VECTOR4 passerPosition;  // x, 0, z, 1
    VECTOR4 receiverSpot;    // where the receiver will be; the catch's incoming direction starts here
    VECTOR4 catchPoint;
    int32_t spare[3];
};
static_assert(sizeof(PASS_PLAN) == 216);
static_assert(offsetof(PASS_PLAN, target) == 20);
static_assert(offsetof(PASS_PLAN, receiverHeading) == 56);
static_assert(offsetof(PASS_PLAN, flags) == 88);
static_assert(offsetof(PASS_PLAN, pressure) == 96);
static_assert(offsetof(PASS_PLAN, style) == 116);
static_assert(offsetof(PASS_PLAN, passer) == 128);
static_assert(offsetof(PASS_PLAN, flightTime) == 148);
static_assert(offsetof(PASS_PLAN, passerPosition) == 156);
static_assert(offsetof(PASS_PLAN, receiverSpot) == 172);
static_assert(offsetof(PASS_PLAN, catchPoint) == 188);

// Plans a pass (the passing moves call it on a cleared plan with their request flags).
void Pass_PlanTarget(PASS_PLAN* request, COURT_ACTOR* passer, COURT_ACTOR* receiver, uint32_t flags);
// Plans on a cleared request (flags | 0x100), copies it to out when given, returns its time.
float Pass_GetPlanValue(PASS_PLAN* out, COURT_ACTOR* passer, COURT_ACTOR* receiver, uint32_t flags);
void Pass_PlanQuick(VECTOR4* out, COURT_ACTOR* passer, COURT_ACTOR* receiver);
void Pass_PlanLead(COURT_ACTOR* receiver, PASS_PLAN* request, COURT_ACTOR* passer, int32_t passType,
                   uint32_t extra);
int32_t Pass_ComputeLeadPoint(const VECTOR4* target, VECTOR4* out, COURT_ACTOR* receiver, COURT_ACTOR* passer,
                              PASS_PLAN* request, float leadTime, int32_t leadFlag, int32_t mode);

// Pass kinds 0 to 4 are the pass styles (another kind reads kind 0's curve). The outlet curve is
// asked through requestFlags 0x4000, the soft (slow-release) curve and the bullet keys through
// callerFlags 0x200 and 0x100000.
float Pass_GetSpeed(int32_t kind, uint32_t requestFlags, float distance, uint32_t callerFlags);
// Bisection between 200 and 2000 in at most 8 steps; the meeting point goes to out (the
// receiver point when the ball never meets him). Returns the speed.
float Pass_SolveSpeed(const VECTOR4* passerPoint, VECTOR4* out, const VECTOR4* receiverPoint,
                      const VECTOR4* receiverVelocity, float delay, int32_t cutFlag);
void Pass_ClampTarget(VECTOR4* out, const VECTOR4* point, COURT_ACTOR* passer, int32_t receiverInBackcourt);
// 1 when the point moved.
int32_t Pass_ShiftOffBasket(VECTOR4* out, const VECTOR4* point, float a, float b, float c);
void Pass_AdjustTarget(COURT_ACTOR* receiver, VECTOR4* out, PASS_PLAN* request, const VECTOR4* point);

int32_t Pass_CheckLeadUpcourt(COURT_ACTOR* receiver);
int32_t Pass_IsRiskyInsidePass(COURT_ACTOR* receiver, COURT_ACTOR* passer);
void Pass_GetLeadMode(COURT_ACTOR* receiver, const PASS_PLAN* request, int32_t* mode, int32_t* flag);
void Pass_RandomLeadVector(VECTOR4* out, PASS_PLAN* request, float distance);
// 1 when a random lead was drawn into out.
int32_t Pass_RandomLead(VECTOR4* out, COURT_ACTOR* passer, COURT_ACTOR* receiver, PASS_PLAN* request,
                        int32_t allowed);
int32_t Pass_CheckOutlet(COURT_ACTOR* actor);
int32_t Pass_IsReceiverCutting(COURT_ACTOR* receiver);
int32_t Pass_FindOpenSpot(COURT_ACTOR* passer, COURT_ACTOR* receiver, VECTOR4* out);
int32_t Pass_GetRiskLevel(COURT_ACTOR* actor, COURT_ACTOR* other);
// 0 when the passer stands, 1 when he moves (faster than 0.1 cm/s).
int32_t Pass_GetPasserMotionClass(COURT_ACTOR* passer, COURT_ACTOR* receiver);
// A user's live pass thrown at a receiver whose nearest opponent stands within the coverage reach
// of the target goes astray with a chance that grows as the opponent closes in (more for a risky plan):
// the offset out (in the pass's frame: x across, z along) moves the target off the receiver to the
// opponent's side and a little short; 1 then, else 0.
int32_t Pass_OffsetTargetInCoverage(VECTOR4* offset, COURT_ACTOR* passer, COURT_ACTOR* receiver, const VECTOR4* target,
                                    const PASS_PLAN* plan, int32_t flag);
int32_t Pass_IsReceiverInBackcourt(COURT_ACTOR* receiver);

// Moves the lead target by the receiver's root motion of this frame (rootDelta, in the
// receiver's frame), keeps it in the court and stores the lead offsets.
void Pass_IntegrateLead(PASS_PLAN* request, COURT_ACTOR* receiver, const VECTOR4* rootDelta);
float Pass_TimeToPoint(const VECTOR4* a, const VECTOR4* b, float speed);
// a: the ball's flight time, b: the release time, c: the catch clip's catch time (seconds).
int32_t Pass_IsTimingFeasible(const PASS_PLAN* request, COURT_ACTOR* receiver, float a, float b, float c);
void Pass_ComputeTimes(PASS_PLAN* request, COURT_ACTOR* receiver, float a, float b, float c);

// Places the receiver's catch point (his spot, on the floor) and aims the ball target where his
// catch clip holds the ball at its catch token, turned to the plan's catch facing.
void Pass_PlaceCatchPoint(PASS_PLAN* plan, COURT_ACTOR* passer, COURT_ACTOR* receiver, const CATCH_CHOICE* choice);

// The catch a pass asks for, set once its style is settled and before the catch clip is chosen.
// The type by how it is thrown: a two-player catch its pair rows, a pass from an official or other
// non-player the hand-in, then a bounce, a lob (also a pass thrown over the top of the lane), a
// bullet, else a chest pass. The height class: a bounce low, a lob high, else the receiver's class
// whose catch height (scaled to him) lies nearest the height the pass comes in at.
void Pass_SetCatchKind(PASS_PLAN* plan, COURT_ACTOR* passer, COURT_ACTOR* receiver);
// The height (cm above the floor) at which a flat pass comes in: the passer's own low catch height
// (scaled to him), raised by his height off the floor and thrown higher over a crowded lane.
float Pass_GetCatchHeight(const PASS_PLAN* plan, COURT_ACTOR* passer);
// The receiver's height class nearest to a ball coming in at that height (the lower on a tie).
int32_t Pass_GetCatchHeightClass(float height, COURT_ACTOR* receiver);

// One plan for the gameplay frame it was stored in; the passing moves key it by the passer's
// pool slot.
void PassCache_Clear();
void PassCache_Store(const PASS_PLAN* plan, COURT_ACTOR* receiver, int32_t key);
int32_t PassCache_Fetch(PASS_PLAN* out, COURT_ACTOR* receiver, int32_t key);
