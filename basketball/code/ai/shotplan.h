// A shot's result is decided before the ball leaves the hand; the release then searches for a
// throw that produces it. Here: the one shot plan a release fills, the release-point clamp, the
// launch-angle tables, the drawing of the outcome (swish, off the rim, clean miss, bank) and the
// aim point around the ring that suits it. Metres where a name or field says so, else cm.
#pragma once

#include <cstdint>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/aigeom.h"
#include "core/maths.h"

enum : int32_t {
    SHOT_OUTCOME_CLEAN_MISS = 0,
    SHOT_OUTCOME_RIM = 1,  // off the rim, in or out
    SHOT_OUTCOME_SWISH = 2,
    SHOT_OUTCOME_BANK = 3,
};

enum : int32_t {
    SHOT_KIND_PLAIN = 0,
    SHOT_KIND_HIGH = 1,  // +5 degrees on the normal table
    SHOT_KIND_FLAT = 2,  // -5
    SHOT_KIND_OTHER = 3,
    SHOT_KIND_COUNT = 4,
};

constexpr float SHOT_BACKBOARD_RESTITUTION = 0.65f;

// What the trial that decided the launch did.
struct SHOT_OUTCOME_BLOCK {
    VECTOR4 aim;  // m, around the ring centre
    float trialTime;
    int32_t rimContacts;
    int32_t boardContacts;
    int32_t floorBounces;
    VECTOR4 rimContactPoint;  // m
    VECTOR4 rimVelocityBefore;
    VECTOR4 rimVelocityAfter;
    float firstRimTime;
    float lastRimTime;
    float firstBoardTime;
    float lastBoardTime;
    float rimSpeedAfter;  // horizontal, m/s
    float side;
};

struct alignas(16) SHOT_PLAN {
    VECTOR4 releaseM;  // after the clamp
    VECTOR4 ringM;
    VECTOR4 ringCm;
    VECTOR4 releaseCm;
    float distance;  // horizontal, release to ring centre, cm
    float side;      // +1 or -1
    float probability;
    ANGLE16 launchAngle;  // from the vertical
    ANGLE16 heading;      // release toward the ring
    BALL_RECORD trialBall;  // the ball and its body at the release
    BALL_BODY trialBody;
    SHOT_OUTCOME_BLOCK outcome;
    int32_t code;  // SHOT_OUTCOME_*
    int32_t searching;
    int32_t tries;
    int32_t found;
    int32_t made;
    int32_t bank;
    int32_t softBank;
    int32_t close;
    int32_t kind;
    int32_t stepsUsed;  // simulated trial steps of this search
};

SHOT_PLAN* Shot_GetPlan();

// Fills the plan from the ball at its release (its body: the ball's own unless given).
void Shot_Plan(BALL_RECORD* ball, const BALL_BODY* body, int32_t side, int32_t kind, int32_t bank, int32_t softBank,
               int32_t close);
// Moves a release point (m) out of the board and the ring.
void Shot_ClampRelease(VECTOR4* point);
// Metres; the angle from the vertical.
ANGLE16 Shot_LaunchAngle(const VECTOR4* target, const VECTOR4* release, int32_t kind, int32_t bank, int32_t close);

// The outcome of the planned shot; each stores made and p, the code and the bank mark. A p that is
// not a number is 0; p is held to [0, 1].
int32_t Shot_DecideOutcome(int32_t made, float p);
int32_t Shot_RollOutcome(float p);  // made when a draw falls below p
void Shot_ForceOutcome(int32_t code, float p);
int32_t Shot_ChooseOutcome();

enum : int32_t { SHOT_CURVE_BREAKPOINTS = 5 };
struct SHOT_CHANCE_CURVES {
    RESPONSE_CURVE atBreakpoint[SHOT_CURVE_BREAKPOINTS];
};
extern const SHOT_CHANCE_CURVES Shot_SwishCurves;      // a made shot's swish chance
extern const SHOT_CHANCE_CURVES Shot_CleanMissCurves;  // a missed shot's clean-miss chance
float Shot_OutcomeChance(const SHOT_CHANCE_CURVES* curves, float distance, float p);

// An aim offset (m) around the ring centre for the plan's outcome code; last: the final try of a
// made shot aims for a swish.
void Shot_ChooseAim(VECTOR4* out, const SHOT_PLAN* plan, int32_t last);
float Shot_BackboardRestitution();
