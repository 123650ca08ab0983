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
