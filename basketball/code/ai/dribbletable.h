// The dribble move tables: every dribble move is a row of a constant table; a chooser picks a row
// by key (a falling-chance draw among the rows that carry it) and copies it into the slot's
// DRIBBLE_MOVE_REQUEST. Beside them the stick-flick chooser, the stick gesture that the flicks and
// the running moves watch, and the ball-hand record that keeps the ball on the dribbling hand.
#pragma once

#include <cstdint>

#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/motionset.h"

struct COURT_ACTOR;
struct DRIBBLE_CONTEXT;

struct DRIBBLE_MOVE_ROW {
    int32_t key;
    MOTION_CLIP clip;  // bound from the moves clip package
    int32_t hasVariants;
    float startTime, endTime, commitTime;  // s; an end of 0 or less is the clip's length
    float speed;
    int32_t turnDegrees;
    int32_t startAtToken;
    int32_t turnToBasket;
    int32_t handMode;  // 0 keep, 1 and 2 that hand, 3 by geometry
    int32_t turnRateIndex;
    float windowLeft, windowRight;  // degrees
    uint32_t flags;
    int32_t rowWord;  // the hand the move leaves the ball in: 1 hand B, 2 hand A, 0 not given
};

struct DRIBBLE_MOVE_TABLE {
    const DRIBBLE_MOVE_ROW* rows;
    int32_t count;
};

enum : int32_t {
    DRIBBLE_MAIN_ROWS = 110,
    DRIBBLE_SELECTORS = 7,  // 0 to 6; 7 names no table
    DRIBBLE_SELECTOR_STAND = 4,
    DRIBBLE_SELECTOR_UPCOURT = 6,
};

enum : uint32_t {
    DRIBBLE_ROW_RELEASE_CANCELS = 0x1,
    DRIBBLE_ROW_END_WITH_TURBO = 0x2,
    DRIBBLE_ROW_END_WITHOUT_TURBO = 0x4,
    DRIBBLE_ROW_OPPONENT_CANCELS = 0x8,
    DRIBBLE_ROW_KEEP_RUNNING = 0x10,
    DRIBBLE_ROW_MAY_END_EARLY = 0x20,
    DRIBBLE_ROW_EARLY_UNTIL_COMMIT = 0x40,
    DRIBBLE_ROW_FROM_BASKET = 0x80,
    DRIBBLE_ROW_FROM_STICK = 0x100,
    DRIBBLE_ROW_FROM_BODY = 0x200,
};

struct STICK_GESTURE_STATE {
    int32_t octant, previousOctant;
    int32_t rawOctant, previousRawOctant;
    int32_t seenRawOctant;
    float seenMagnitude;
    int32_t previousSeenRawOctant;
    float previousSeenMagnitude;
    int32_t seenOctant;
    float seenSpeed;
    int32_t previousSeenOctant;
    float previousSeenSpeed;
    int32_t startOctant;
    float startSpeed;
    int32_t startRawOctant;
    float startMagnitude;
    int32_t flickOctant;
    int32_t flickAngle;  // ANGLE16
    int32_t state;       // 0 idle, 1 tracking, 2 a flick this step
    int32_t heldHeading;
    float heldSpeed;
    float timer;
    int32_t zeroCount;
    int32_t flickStarted;  // the player-motion move's flick-started word
    float flickTimer;
};

struct BALL_HAND_STATE {
    float ballPoint[4];
    int32_t handBone;  // 4 for hand 1, 8 for hand 2
    int32_t active;
};

const DRIBBLE_MOVE_TABLE* PlayerMotionDribble_GetMainTable();
const DRIBBLE_MOVE_TABLE* PlayerMotionDribble_GetSelectorTable(int32_t selector);  // null outside 0..6

// The falling-chance draw among the rows that carry the key: each match replaces the pick when a
// draw is below 1/n, n counting the takes from 1. -1 when no row has the key.
int32_t PlayerMotionDribble_PickRow(const DRIBBLE_MOVE_ROW* rows, int32_t count, int32_t key);
int32_t PlayerMotionDribble_ChooseDribbleMove(COURT_ACTOR* actor, int32_t key);
int32_t PlayerMotionDribble_ChooseTableMove(int32_t selector, COURT_ACTOR* actor, int32_t key);
int32_t PlayerMotionDribble_ChooseFlickMove(DRIBBLE_CONTEXT* context, COURT_ACTOR* actor, int32_t octant);

int32_t PlayerMotionDribble_GetStickOctant(COURT_ACTOR* actor, int32_t reference, int32_t kind, int32_t previous);
void PlayerMotionDribble_UpdateStickGesture(COURT_ACTOR* actor);
int32_t PlayerMotionDribble_StepStickGesture(int32_t rawOctant, int32_t octant, COURT_ACTOR* actor);
void PlayerMotionDribble_SetStickInUse(COURT_ACTOR* actor, int32_t heading, float magnitude);
STICK_GESTURE_STATE* PlayerMotionDribble_GetGesture(COURT_ACTOR* actor);  // null outside the slots
void PlayerMotionDribble_ResetGestures();

void PlayerMotionDribble_SetBallHand(int32_t hand, COURT_ACTOR* actor);
BALL_HAND_STATE* PlayerMotionDribble_GetBallHand(COURT_ACTOR* actor);
int32_t PlayerMotionDribble_ScriptSetHand(COURT_ACTOR* actor, int32_t kind, int32_t, int32_t);
int32_t PlayerMotionDribble_ScriptIsHand2(COURT_ACTOR* actor, int32_t, int32_t, int32_t);
int32_t PlayerMotionDribble_ScriptIsHand1(COURT_ACTOR* actor, int32_t, int32_t, int32_t);

// Every clip the tables name, with its role, and their binding over the package.
void PlayerMotionDribble_ForEachTableClip(MOTION_CLIP_VISITOR visit, void* user);
int32_t PlayerMotionDribble_BindTableClips(uint32_t package);
