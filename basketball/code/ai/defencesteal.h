// Three short reactions of a computer defender, each pushed on top of his guarding and each
// ending in an action request that a pad would make: a reach for the ball of a slow holder
// nearby (action 96, with or without the aggressive button), a run into a pass's path that hands
// an interception plan to the steal moves (action 96), and a step into a driver's path for the
// take-charge stance (action 100).
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/contest.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct MOVE_STATE;

enum : int32_t {
    STEAL_STYLE_NEVER_AGGRESSIVE = 5,
    STEAL_AGGRESSIVE_BUTTON = 4,
    INTERCEPT_PLAN_KIND = 35,
};

constexpr float STEAL_START_REACH = 182.88f;   // a holder farther away is not reached for
constexpr float STEAL_GIVE_UP_TIME = 0.8f;
constexpr float STEAL_HOLDER_TOO_FAST = 243.84f;  // cm/s
constexpr float STEAL_STAND_AFTER = 0.15f;
constexpr float INTERCEPT_SPRINT_BEYOND = 121.92f;
constexpr float INTERCEPT_WINDOW = 1.0f;      // seconds before the pass passes by
constexpr float INTERCEPT_NEAR_MISS = 60.96f;  // planner mode 1: go when this close
constexpr float CHARGE_DEADLINE = 2.0f;
constexpr int32_t CHARGE_OFF_LINE_LIMIT = 15474;  // 85 degrees
constexpr float CHARGE_SET_DISTANCE = 106.68f;

struct STEAL_ON_HOLDER_FRAME {
    float distance;
    ACTION_WATCH watch;
    float startTime;
    COURT_ACTOR* holder;
    int32_t style;
};
struct INTERCEPT_PASS_FRAME {
    VECTOR4 point;
    float distance;
    ACTION_WATCH watch;
    int32_t value;  // the caller's, kept
    int32_t mode;   // 0: go when the planner reaches the ball; else when it misses by a little
};
struct TAKE_CHARGE_FRAME {
    COURT_ACTOR* driver;
    float distance;
    ACTION_WATCH watch;
    float deadline;
};
static_assert(sizeof(INTERCEPT_PASS_FRAME) <= BHV_FRAME_WORDS * 4);

extern const BHV_STATE StealOnHolder;
extern const BHV_STATE InterceptPass;
extern const BHV_STATE TakeCharge;

// Null when not started (a locked-on defender, one already reaching, a holder out of reach).
STEAL_ON_HOLDER_FRAME* Bhv_StartStealOnHolder(COURT_ACTOR* defender, COURT_ACTOR* holder, int32_t style);
int32_t Bhv_IsStealingOnHolder(COURT_ACTOR* player);
// Live play or an inbound only; a running interception keeps its frame (returned as it is).
INTERCEPT_PASS_FRAME* Bhv_StartInterceptPass(COURT_ACTOR* defender, const VECTOR4* point, int32_t value, int32_t mode);
TAKE_CHARGE_FRAME* Bhv_StartTakeCharge(COURT_ACTOR* defender, COURT_ACTOR* driver);
int32_t Bhv_IsTakingCharge(COURT_ACTOR* player);

// The reach's buttons: STEAL_AGGRESSIVE_BUTTON or 0, drawn from the holder's exposure and the
// defender's steal rating.
uint32_t Def_StealButtonDecision(COURT_ACTOR* defender, COURT_ACTOR* holder, int32_t style);
float Def_StealAggressiveChance(COURT_ACTOR* defender, COURT_ACTOR* holder, int32_t style);
int32_t Mvs_IsPassing(const COURT_ACTOR* actor);
int32_t Math_AngleDiffAbs(int32_t a, int32_t b);
// Seconds until a ball flying at v (floor plane) from ball passes nearest to point; false for a
// ball standing still.
bool Def_TimeToPassBy(const VECTOR4* ball, const VECTOR4* v, const VECTOR4* point, float* t);

int32_t Bhv_StealOnHolderUpdate(COURT_ACTOR* defender, int32_t* data);
int32_t Bhv_InterceptPassUpdate(COURT_ACTOR* defender, int32_t* data);
int32_t Bhv_TakeChargeUpdate(COURT_ACTOR* defender, int32_t* data);
void Bhv_TakeChargeExit(COURT_ACTOR* defender, int32_t* data);
