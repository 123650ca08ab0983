// The computer defender's guard states: who he guards (asked by the moves and by team play each
// time), guarding that man, the two timed holds of the defence default and the stoppages, and
// the live-play entry team play uses for defenders.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"

struct COURT_ACTOR;

constexpr float GUARD_KEEP_MAN_DISTANCE = 243.84f;  // a nearer man is never dropped for the carrier
constexpr float GUARD_CARRIER_HYSTERESIS = 91.44f;

extern const BHV_STATE Bhv_GuardMan;
extern const BHV_STATE Bhv_GuardHold;
extern const BHV_STATE Bhv_WalkThenStand;

// Local words of the guard hold and of the walk then stand.
enum : int32_t {
    GUARD_HOLD_WORD_MAGNITUDE = 1,
    GUARD_HOLD_WORD_DIRECTION = 2,
    GUARD_HOLD_WORD_END = 3,
    WALK_STAND_WORD_WALK_END = 0,
    WALK_STAND_WORD_END = 1,
};

COURT_ACTOR* Bhv_GetGuardTarget(COURT_ACTOR* defender);
int32_t Bhv_HasDefenderJob(COURT_ACTOR* defender);
// 1 when a defender job was on top already, else the pushed guard frame (as a word).
intptr_t Bhv_StartGuarding(COURT_ACTOR* defender);
int32_t Bhv_PushGuardHold(COURT_ACTOR* defender, float delay);
int32_t Bhv_IsGuardHolding(COURT_ACTOR* defender);
// Returns what it did: 0 nothing, 1 started (or kept) guarding.
int32_t Bhv_GuardInLivePlay(COURT_ACTOR* defender);
BHV_FRAME* Bhv_PushWalkThenStand(COURT_ACTOR* actor, float endDelay, float walkDelay);

// The guard-carrier flag of a player slot (guarding the ball carrier instead of his man).
int32_t Bhv_IsGuardingCarrier(const COURT_ACTOR* defender);
void Bhv_ResetGuardCarrierFlags();

// Team play's defensive behaviour: running while a defender job is anywhere on the stack (a chase,
// a contest or a box-out on top of the guard counts); made sure by starting the guard, which
// answers whether it was running; started after a reaction delay by a timed hold over it.
int32_t Bhv_IsRunningDefence(COURT_ACTOR* player);
int32_t Bhv_EnsureDefence(COURT_ACTOR* player);
void Bhv_StartDefenceDelayed(COURT_ACTOR* player, float delay);
// A computer defender's guard made sure; one who was not guarding yet first waits out the delay.
void Bhv_StartGuard(COURT_ACTOR* defender, float delay);

// A defender's defence starts over (a double team called off): whatever he was doing is dropped
// and he guards his own man again.
void Bhv_ResetDefence(COURT_ACTOR* defender);

// The defence default of an idle defender.
void Def_ChooseDefault(COURT_ACTOR* actor, int32_t withDelay);

int32_t Bhv_GuardManUpdate(COURT_ACTOR* defender, int32_t* data);
int32_t Bhv_GuardHoldUpdate(COURT_ACTOR* defender, int32_t* data);
int32_t Bhv_WalkThenStandUpdate(COURT_ACTOR* actor, int32_t* data);
