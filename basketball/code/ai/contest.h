// The shot contest: a computer defender told of a shot runs to a contest spot and, at a moment
// drawn from his ratings against the shooter's release, asks for a block (action 98) with or
// without the jump button, as a pad would. Whether he bites on a fake and whether he leaves the
// floor are separate draws. The action watch lets a defensive state stay while the move its
// request started runs, and end when that move is over.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"

struct COURT_ACTOR;
struct MOVE_STATE;

typedef int32_t (*ACTION_WATCH_TEST)(const MOVE_STATE* moveState);

struct ACTION_WATCH {
    int32_t started;
    int32_t lastResult;
    ACTION_WATCH_TEST test;
    int32_t actionCode;
};
static_assert(sizeof(ACTION_WATCH) == 16);

enum : int32_t {
    ACTION_STEAL = 96,
    ACTION_BLOCK = 98,
    ACTION_REBOUND_JUMP = 99,
    ACTION_TAKE_CHARGE = 100,
    BLOCK_JUMP_BUTTON = 4,
};

constexpr float CONTEST_JUMP_REACH = 274.32f;  // no jump button from farther away
constexpr float CONTEST_MAX_DETOUR = 487.68f;

// The contest's frame words.
struct CONTEST_FRAME {
    float distance;
    ACTION_WATCH watch;
    COURT_ACTOR* shooter;
    float jumpOffset;  // seconds after the shooter's release
    int32_t bitesOnFake;
    int32_t firstFrame;
};
static_assert(sizeof(CONTEST_FRAME) <= BHV_FRAME_WORDS * 4);

extern const BHV_STATE ContestShot;

void Bhv_InitActionWatch(ACTION_WATCH* watch, ACTION_WATCH_TEST test, int32_t code);
// 1: the caller stays (0) while the move runs, or returns 3 once it has ended (*result says which:
// 0 stay, 3 over); 0: no move of the watch yet, the caller carries on.
int32_t Bhv_WatchAction(COURT_ACTOR* defender, ACTION_WATCH* watch, int32_t* result);
void Bhv_RequestAction(COURT_ACTOR* defender, ACTION_WATCH* watch, uint32_t buttons);
int32_t Mvs_IsBlockKind(const MOVE_STATE* moveState);  // move kind 0x09

// The frame, or null when the shot may not be contested.
CONTEST_FRAME* Bhv_StartContestShot(COURT_ACTOR* defender, COURT_ACTOR* shooter, int32_t contestIndex);
int32_t Bhv_IsContestingShot(COURT_ACTOR* player);
int32_t Def_DrawBitesOnFake(COURT_ACTOR* shooter, COURT_ACTOR* defender, int32_t contestIndex);
int32_t Def_BlockJumpDecision(COURT_ACTOR* defender, COURT_ACTOR* shooter, int32_t airborne, int32_t prepared);
// The jump offset's window for the shooter's state at the defender's blended rating.
void Def_JumpWindow(COURT_ACTOR* defender, COURT_ACTOR* shooter, float* low, float* high);
int32_t Bhv_ContestShotUpdate(COURT_ACTOR* defender, int32_t* data);
