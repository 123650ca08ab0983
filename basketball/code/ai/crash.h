// Crashing the boards: when a shot goes up (or is about to), attackers told to crash run toward
// the rim, or toward the point where the ball will come down once they claim it. At most two of
// a side hold a claim (box-outs and crashes counted together); a nearer player takes over the
// farther claim. The state ends by itself when the ball is no longer in flight.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"

struct BALL_RECORD;
struct COURT_ACTOR;

enum : int32_t {
    CRASH_STAND_DISTANCE = 0,
    CRASH_SPEED = 1,
    CRASH_STILL_UNTIL = 2,
    CRASH_WAIT_UNTIL = 3,
    CRASH_CLAIM = 4,
    CRASH_WAIT_FOR_SHOT = 5,
    CRASH_AGGRESSIVE = 6,
};

enum : uint32_t {
    CRASH_OPTION_CALM = 0x1,  // never an aggressive crash
};

extern const BHV_STATE Bhv_CrashBoardsState;

BHV_FRAME* Bhv_StartCrashBoards(COURT_ACTOR* player, int32_t waitForShot, int32_t near, uint32_t options);
int32_t Bhv_IsCrashing(COURT_ACTOR* player);
int32_t Bhv_IsCrashAggressive(COURT_ACTOR* player);
COURT_ACTOR* Bhv_PickCrashPartner(COURT_ACTOR* player);
float Bhv_CrashTimingJitter(COURT_ACTOR* attacker, BALL_RECORD* ball);
// The claim word of a crash on top of the player's stack, else null (the rebound claims count it).
int32_t* Bhv_CrashClaim(COURT_ACTOR* player);
// The chance, 0 to 1, that the player crashes the boards hard: a curve of his rebounding rating.
float AI_GetCrashTendency(COURT_ACTOR* attacker);
int32_t Bhv_CrashBoardsUpdate(COURT_ACTOR* player, int32_t* data);
void Bhv_CrashBoardsExit(COURT_ACTOR* player, int32_t* data);
