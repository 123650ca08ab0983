// The dribble model's per-slot records: the ball handler's DRIBBLE_CONTEXT (the snapshot every
// dribble routine reads), the DRIBBLE_MOVE_REQUEST a chooser fills from a row of the dribble move
// tables, and the DRIBBLE_MODEL_STATE words. Ten of each, one per player slot, cleared together at
// gameplay set-up.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct ANM_CLIP;
struct ANM_CLIP_SET;
struct COURT_ACTOR;

// The ball handler's motion modes, the motion-mode word of his player motion state (the off-ball
// modes 48 to 71 belong to the players without the ball).
enum : int32_t {
    DRIBBLE_MODE_PENDING = 1,  // the mode to come waits in the pending word
    DRIBBLE_MODE_PROTECT = 2,
    DRIBBLE_MODE_ANKLE_FIRST = 3,  // 3 to 11: the ankle-breaker family, by move type
    DRIBBLE_MODE_ANKLE_LAST = 11,
    DRIBBLE_MODE_TURN = 12,    // style change and turn moves
    DRIBBLE_MODE_ACTION = 13,  // sprint, up-court and launch moves
    DRIBBLE_MODE_STYLE = 14,
    DRIBBLE_MODE_MOVE = 15,
    DRIBBLE_MODE_DECIDE = 16,
    DRIBBLE_MODE_SPRINT = 17,
    DRIBBLE_MODE_STOPPED_DEAD = 18,  // stopped play, ball dead
    DRIBBLE_MODE_STOPPED_LIVE = 19,  // 19 to 21: stopped play, ball live
    DRIBBLE_MODE_STOPPED_A = 20,
    DRIBBLE_MODE_STOPPED_B = 21,
    DRIBBLE_MODE_TRAPPED = 22,
    DRIBBLE_MODE_DRIVE_BALL_SIDE = 23,  // 23 to 26: driving
    DRIBBLE_MODE_DRIVE_OTHER_SIDE = 24,
    DRIBBLE_MODE_DRIVE_AT = 25,
    DRIBBLE_MODE_DRIVE_AWAY = 26,
    DRIBBLE_MODE_STICK_WATCH = 27,
    DRIBBLE_MODE_REVERSE = 28,
    DRIBBLE_MODE_TRAPPED_B = 29,
    DRIBBLE_MODE_HOLD = 30,  // 30 to 32: holding the ball
    DRIBBLE_MODE_HOLD_STOPPED = 31,
    DRIBBLE_MODE_HOLD_FACE_AWAY = 32,
    DRIBBLE_MODE_APPROACH = 33,
    DRIBBLE_MODE_PIVOT_FAKE = 34,  // 34 to 36: a pivot action runs
    DRIBBLE_MODE_PIVOT_SWING = 35,
    DRIBBLE_MODE_PIVOT_JAB = 36,
    DRIBBLE_MODE_PIVOT_FOLLOW_A = 37,  // 37 to 39: its follow-up runs
    DRIBBLE_MODE_PIVOT_FOLLOW_B = 38,
    DRIBBLE_MODE_PIVOT_FOLLOW_C = 39,
    DRIBBLE_MODE_RELEASED = 40,  // the stick released
    DRIBBLE_MODE_CLOSE = 41,     // a defender close
    DRIBBLE_MODE_WAIT_CHANNEL = 42,
    DRIBBLE_MODE_TURN_TO_BASKET = 43,
    DRIBBLE_MODE_CLOSE_SPECIAL = 44,
    DRIBBLE_MODE_FLICK = 45,
    DRIBBLE_MODE_FACE_UP = 46,
    DRIBBLE_MODE_POST_TURN = 47,
    DRIBBLE_MODE_LAST = 47,
};

// The dribble situations (0 before the first choice reads as the default).
enum : int32_t {
    DRIBBLE_SITUATION_NONE = 0,
    DRIBBLE_SITUATION_LIST1 = 1,
    DRIBBLE_SITUATION_LIST2 = 2,
    DRIBBLE_SITUATION_LIST3 = 3,
    DRIBBLE_SITUATION_LIST4 = 4,
    DRIBBLE_SITUATION_DEFAULT = 5,
    DRIBBLE_SITUATION_DUNK_CONTEST = 6,
    DRIBBLE_SITUATION_DRILL_CHALLENGE = 7,
    DRIBBLE_SITUATION_PHASE3 = 8,
    DRIBBLE_SITUATIONS = 9,
};

struct DRIBBLE_CONTEXT {
    float distToBasket;  // cm to the basket the player's side attacks
    float stickMagnitude;
    float speed;  // cm/s, horizontal
    VECTOR4 velocity;
    int32_t cpuOnOffence;
    int32_t driveRequest;
    int32_t sprint;
    int32_t previousSprint;
    int32_t inFrontCourt;
    int32_t ballInFrontCourt;
    int32_t stoppedPlay;
    int32_t handB;  // move flag 0x2
    int32_t handA;  // move flag 0x1
    int32_t hotspot;
    int32_t wide;
    int32_t facing;              // ANGLE16
    int32_t basketAngle;         // ANGLE16
    int32_t stickToBasket;       // signed 16-bit
    int32_t facingToBasket;
    int32_t bodyToBasket;
    int32_t facingToStick;
    int32_t stickToBasketAngle;
};

struct DRIBBLE_MOVE_REQUEST {
    const ANM_CLIP* clip;
    uint32_t variantList;
    const ANM_CLIP_SET* variantGroup;
    int32_t startAtToken;
    int32_t turnToBasket;
    float speed;
    float startTime, endTime, commitTime;
    int32_t turnDegrees;
    int32_t pending;
    int32_t running;
    int32_t rootTurn;      // signed 16-bit
    int32_t playHeading;   // ANGLE16
    int32_t referenceAngle;  // ANGLE16
    float windowLeft, windowRight;  // degrees
    float elapsed;
    int32_t handMode;
    int32_t turnRateIndex;
    uint32_t flags;
    int32_t rowWord;
    int32_t pastCommit;
    int32_t keepHand;
};

struct DRIBBLE_MODEL_STATE {
    int32_t previousSituation;
    int32_t situation;
    int32_t speedBand;
    int32_t styleEntry[2];  // the gait list entry: {octant key, GAIT_SET number}
    int32_t motionWord;
    int32_t commitDone;
    int32_t actionCode;
    int32_t lastActionCode;
};

// The slot's records; null outside the ten player slots.
DRIBBLE_CONTEXT* PlayerMotionDribble_GetContext(COURT_ACTOR* actor);
DRIBBLE_MOVE_REQUEST* PlayerMotionDribble_GetRequest(COURT_ACTOR* actor);
DRIBBLE_MODEL_STATE* PlayerMotionDribble_GetModelState(COURT_ACTOR* actor);
// The on-demand refresh for a player outside the player-motion move (every field but the drive
// request); inside it the frame step keeps the record, which is returned as it is.
DRIBBLE_CONTEXT* PlayerMotion_UpdateDribbleContext(COURT_ACTOR* actor);
void PlayerMotionDribble_ResetRequest(DRIBBLE_MOVE_REQUEST* request);
DRIBBLE_MOVE_REQUEST* PlayerMotionDribble_ClearRequest(COURT_ACTOR* actor);
void PlayerMotionDribble_SetRequestState(COURT_ACTOR* actor, int32_t value);
void PlayerMotionDribble_SetModelWord(COURT_ACTOR* actor, int32_t value);
// The context's hotspot word, which the clips' hand tokens write.
void Mvs_SetDribbleHotspot(COURT_ACTOR* actor, int32_t value);
// Every record of the dribble model, the stick gestures and the ball hands, at gameplay set-up.
void PlayerMotionDribble_ResetAll();
