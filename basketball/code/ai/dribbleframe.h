// The ball handler's dribble frame: once a frame for a player who holds the ball in the
// player-motion move it refreshes his dribble context, runs his motion mode (1 to 47) through a
// loop of at most eleven mode handlers, and starts, runs and ends the dribble moves of his request
// through the dribble model. The mode tests below are what the ball handler's other moves ask.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// The tweakable values the frame reads (feet, degrees and seconds as shipped).
struct DRIBBLE_TUNING {
    float wideFeet;           // the main handler's wide test: |x| beyond 775.4 - (T + 2) ft
    float sprintIdle;         // s of stick idle before the sprint dribble looks for a trap
    float trapFeet;           // the trap search
    float driveFeet;          // the drive range
    float faceAwayNearFeet;   // the face-away range
    float faceAwayFarFeet;
    float faceAwayDegrees;
    int32_t sideFeet;         // the side and front defender searches
    float driveSector;        // degrees: the drive sectors and their hysteresis
    float reverseSector;
    float sectorHysteresis;
    float stopTurnDegrees;
    float standDribbleDegrees;
    float turnDoneDegrees;
    float reverseDegrees;
    float ankleSideWindow;  // s
    float flickRearm;       // s
    float handSyncMargin;   // s
};

// The shipped values; the context's wide test and the model's hand sync and re-arm read them too.
const DRIBBLE_TUNING* PlayerMotionDribble_GetTuning();

// The frame step; 1 always.
int32_t Mvs_PlayerMotionHandleModeMoveDribble(COURT_ACTOR* actor);

// Mode tests: the ankle-breaker family (3 to 11), facing away (32), a pivot fake running (34),
// and a move action code pending (the control's, or the model's when the control has none, in
// 42 to 64).
int32_t PlayerMotionDribble_IsAnkleBreakerMode(COURT_ACTOR* actor);
int32_t PlayerMotionDribble_IsFaceAwayMode(COURT_ACTOR* actor);
int32_t PlayerMotionDribble_IsPivotActionMode(COURT_ACTOR* actor);
int32_t PlayerMotionDribble_HasMoveActionCode(COURT_ACTOR* actor);
// The face-away test as the animation scripts call it.
int32_t PlayerMotionDribble_ScriptIsFaceAwayMode(COURT_ACTOR* actor, int32_t, int32_t, int32_t);
