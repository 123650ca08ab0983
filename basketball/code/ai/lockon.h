// On-ball lock-on of a user-controlled defender: holding the defence button near the right spot
// engages a stance whose guarding spot follows the ball handler; the right stick shifts it in
// depth (tight, normal, sagging) and to the sides, a forward flick from the tight stance starts a
// steal attempt, and a meter (0 to 120) measures how well the defender stays in front. The same
// file holds small rating-tier, random-range and channel-flag tests the animation scripts call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct CONTROL_RECORD;
struct TEAM_AI_RECORD;

enum : int32_t {
    LOCK_ON_IDLE = 0,
    LOCK_ON_FAR = 1,
    LOCK_ON_NEAR = 2,
    LOCK_ON_IN_RANGE = 3,
    LOCK_ON_ENGAGED = 4,
    LOCK_ON_DEPTH_TIGHT = 0,
    LOCK_ON_DEPTH_NORMAL = 1,
    LOCK_ON_DEPTH_SAGGING = 2,
    LOCK_ON_SIDE_CENTRE = 1,
    LOCK_ON_RECORDS = 10,  // one a player slot
    LOCK_ON_STEAL_MODE = 96,
};
constexpr uint32_t CONTROL_MODE_LOCK_ON = 0x100000u;  // bit 20 of the control record's mode flags
constexpr float LOCK_ON_METER_MAX = 120.0f;

// Kept by player slot, outside the move parameter block that every move start overwrites.
struct LOCK_ON_RECORD {
    COURT_ACTOR* handler;
    int32_t state;            // LOCK_ON_IDLE..LOCK_ON_ENGAGED
    ANGLE16 directionToBase;  // from the defender to the base spot
    ANGLE16 facingReference;  // the defender's direction to the offence basket + 0x8000
    float distanceToBase;
    float stateTime;  // seconds
    float meter;      // 0..120
    int32_t depth;    // LOCK_ON_DEPTH_*
    int32_t side;     // 0, 1 centre, 2
    int32_t stickReady;  // the right stick has come back below 0.3
    int32_t shifting;    // a depth or side change runs until the clip's bit 0x10 clears
};
static_assert(sizeof(LOCK_ON_RECORD) == 44);
static_assert(offsetof(LOCK_ON_RECORD, meter) == 24);

// Per frame from the move-system frame: only in live play; in game types 7 and 8 only during the
// drill challenge or outside sub-types 3 to 5; every player of the side on defence.
void LockOn_UpdateAll();
void LockOn_Update(COURT_ACTOR* defender);
void LockOn_Engage(LOCK_ON_RECORD* record, CONTROL_RECORD* control, COURT_ACTOR* defender, COURT_ACTOR* handler,
                   int32_t depth);
// From the handler toward the offence basket, 121.92 to 182.88 cm out by his distance, plus extra.
VECTOR4 LockOn_GetBaseSpot(const COURT_ACTOR* handler, float extra);
// The steering behaviour's guarding spot, moved for the stance, and the stick and meter step.
void LockOn_AdjustGuardSpot(COURT_ACTOR* defender, COURT_ACTOR* handler, VECTOR4* spot);
float LockOn_GetSideOffset(COURT_ACTOR* defender, COURT_ACTOR* handler);
void LockOn_BreakIfBeaten(COURT_ACTOR* defender, float separation);

void LockOn_Reset(COURT_ACTOR* defender, int32_t keepSide);
void LockOn_ResetFor(COURT_ACTOR* player);  // null: every player whose lock-on flag is clear
void LockOn_ResetTeam(TEAM_AI_RECORD* side);
void LockOn_ResetAll();
void LockOn_ResetAllOnInit();

int32_t Actor_HasControlFlag20(const COURT_ACTOR* actor);
int32_t LockOn_IsActive(COURT_ACTOR* actor);  // flag set, or a side other than the centre
int32_t LockOn_GetSide(COURT_ACTOR* actor);
int32_t LockOn_GetDepth(COURT_ACTOR* actor);
int32_t LockOn_IsShifting(COURT_ACTOR* actor);
LOCK_ON_RECORD* LockOn_GetRecord(COURT_ACTOR* actor);  // null for an actor without a player slot

// The stance offset (x across, z toward the handler) for a depth and side at a handler distance
// to the basket: the near row up to 243.84 cm, the far row from 731.52 cm, blended between.
VECTOR4 LockOn_GetSpotOffset(int32_t depth, int32_t side, float handlerDistance);
float LockOn_GetDifficultyScale();
float LockOn_GetRatingFactor(COURT_ACTOR* defender);

// ---- Rating tiers, random ranges and channel flags ----
int32_t Rating_GetTierThreshold(int32_t tier);
// Script slot 11: a draw modulo (n + 1) lies in [low, high]; n below 0 draws nothing (0).
int32_t Rand_InRange(COURT_ACTOR* actor, int32_t n, int32_t low, int32_t high);
// Script slot 12: rating slot 6 in tier 1 (<= 69), 2 (70-84) or 3 (>= 85).
int32_t Rating_IsInTier(COURT_ACTOR* player, int32_t tier, int32_t, int32_t);
int32_t Rating_IsTier3(COURT_ACTOR* player);
int32_t Anm_IsChannelFlag1000(COURT_ACTOR* player);
int32_t Anm_IsChannelFlag2000(COURT_ACTOR* player);
int32_t Anm_IsChannelFlag4000(COURT_ACTOR* player);
int32_t Anm_IsChannelFlag8000(COURT_ACTOR* player);
int32_t Anm_IsChannelFlag10000(COURT_ACTOR* player);
