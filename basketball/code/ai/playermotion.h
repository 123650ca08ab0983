// The player motion state: every on-court player's working memory of his everyday locomotion
// (standing, walking, running, dribbling, triple threat, pivoting, post-up shuffling): his role
// and locomotion state, the heading he faces and the one he wants, the drive taken from his stick
// or his move state, speed bands, timers, a walk-to point, turn-rate overrides and the twist of
// his upper body. The locomotion move and the dribble model read and write it every frame; the
// animation scripts set parts of it through the script functions below.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;

enum : int32_t {
    PLAYER_MOTION_SLOTS = 10,  // on-court player slots 0-9
    PLAYER_MOTION_WORDS = 104,
    PLAYER_MOTION_STATES = 66,  // rows of the locomotion state table
    PLAYER_MOTION_BANDS = 3,
    PLAYER_MOTION_NO_SCRIPT = 10000,  // a band the dribble model's own scripts play
};

// Roles.
enum : int32_t {
    PLAYER_ROLE_BALL_HANDLER = 0,
    PLAYER_ROLE_OFF_BALL = 1,
    PLAYER_ROLE_DEFENDER = 2,
};

// Locomotion states with a meaning outside the table.
enum : int32_t {
    LOCO_STATE_DEFENDING = 0,
    LOCO_STATE_PENDING = 1,  // the override holds the state to come
    LOCO_STATE_DRIBBLING = 16,
    LOCO_STATE_HOLDING = 30,        // holding the ball with a live dribble
    LOCO_STATE_DRIBBLE_ENDED = 40,  // holding the ball after the dribble ended
    LOCO_STATE_MOVING = 49,         // moving without the ball
    LOCO_STATE_OFFENCE_STAND = 60,
};

// One player's record: 104 words; angles are ANGLE16 in 32 bits, times in seconds. Words
// named dribbleWord* belong to the dribble model: this module only clears or copies them.
struct PLAYER_MOTION_STATE {
    int32_t role;
    int32_t previousRole;
    float modeTimer;  // the dribble frame's: runs in modes 16, 17, 22, 45, 46 and 47, else 0
    int32_t state;
    int32_t previousState;
    int32_t stateOverride;  // not 0: the table key instead of the state
    int32_t rememberedState;
    int32_t moveReplaced;  // a reaction or a move replaced the ball handler's motion
    int32_t moveChange;    // the player-motion move must hand over
    int32_t facingHeading;
    int32_t wantedHeading;
    int32_t previousFacingHeading;
    int32_t previousWantedHeading;
    float turnRate;  // degrees per second in live play; 0 takes the default
    float twistA;    // degrees
    float clearedFloat16;
    float twistB;  // degrees
    float clearedFloat18;
    int32_t turnDirection;  // +1, -1, or 0 when the wanted heading was reached
    float startFloat20;
    float timeOutsideLane;
    float stateTime;
    float rememberedStateTime;
    int32_t holdFlag;  // 1 keeps an off-ball attacker still
    int32_t dribbleWords25[4];  // cleared by every state change
    int32_t scriptLock;         // while set the locomotion update leaves the root velocity alone
    int32_t clearedWord30;
    int32_t headingByType;
    int32_t headingType;    // 0-10
    int32_t headingOffset;  // degrees
    int32_t turnRateOverride;
    float overrideTurnRate;  // degrees per second
    int32_t headingSourceSet;
    int32_t headingSource;  // 0 drive direction, 1 facing heading, else wanted heading
    float clipSpeed;
    float stickPushedTime;
    float stickReleasedTime;
    float driveOnTime;
    float driveOffTime;
    float clipLimit;  // seconds
    float pressure[10];       // the ball handler's defender pressure, by opponent slot
    float pressureStart[10];  // gameplay time each opponent's contact began
    int32_t standDribble;  // 1 while a dribble move of the request runs or the stand dribble holds
    uint32_t sectors[2];
    uint32_t previousSectors[2];
    float clipTime;  // seconds since the locomotion clip (re)started
    int32_t startWord70;
    float stickMagnitude;
    float previousStickMagnitude;
    float driveMagnitude;
    float previousDriveMagnitude;
    int32_t driveDirection;
    int32_t previousDriveDirection;
    int32_t stickAngle;
    int32_t previousStickAngle;
    int32_t dribbleWord79;
    int32_t band;  // 0 from 0.4, 1 from 0.625, 2 from 0.9; kept below 0.4
    int32_t previousBand;
    int32_t startBand;
    int32_t previousStartBand;
    int32_t startWord84;
    int32_t chosenRow;
    int32_t scriptFlag;
    int32_t restartRequest;
    int32_t headingFreeze;
    int32_t dribbleWord89[2];
    int32_t walkTo;
    int32_t dribbleWord92;
    VECTOR4 walkPoint;
    int32_t stickDrive;
    int32_t startWords98[2];
    int32_t turnSkip;
    int32_t postUpClip;
    int32_t startWords102[2];
    int32_t dribbleWord104;
};
static_assert(sizeof(PLAYER_MOTION_STATE) == PLAYER_MOTION_WORDS * 4);
static_assert(offsetof(PLAYER_MOTION_STATE, state) == 3 * 4);
static_assert(offsetof(PLAYER_MOTION_STATE, facingHeading) == 9 * 4);
static_assert(offsetof(PLAYER_MOTION_STATE, stateTime) == 21 * 4);
static_assert(offsetof(PLAYER_MOTION_STATE, pressure) == 43 * 4);
static_assert(offsetof(PLAYER_MOTION_STATE, clipTime) == 68 * 4);
static_assert(offsetof(PLAYER_MOTION_STATE, band) == 79 * 4);
static_assert(offsetof(PLAYER_MOTION_STATE, walkPoint) == 92 * 4);
static_assert(offsetof(PLAYER_MOTION_STATE, dribbleWord104) == 103 * 4);

// One row of the locomotion state table: the state, the animation-script row for each band
// (PLAYER_MOTION_NO_SCRIPT for none), the clip speed (ft/s), the rating speed factor (above 1:
// scaled by the player's speed rating) and the playback-rate factor (0 reads as 1).
struct LOCO_STATE_ROW {
    int32_t state;
    int32_t scriptRow[PLAYER_MOTION_BANDS];
    float clipSpeed[PLAYER_MOTION_BANDS];
    float ratingFactor[PLAYER_MOTION_BANDS];
    float rateFactor[PLAYER_MOTION_BANDS];
};
static_assert(sizeof(LOCO_STATE_ROW) == 13 * 4);

// Tuning values of the module.
struct PLAYER_MOTION_TUNING {
    float turnRate;       // degrees per second
    float drillTurnRate;  // while the drill-challenge mode is on
    float boundsMargin;   // the stay-in-bounds margin and push factors
    float boundsPush;
    int32_t twistJoints[2];  // the upper-body joints the twist turns
    int32_t twistMirror;
    float twistFactor;
    int32_t twistOff;
    float fastTurnThreshold;
    float fastTurnSlowdown;
    int32_t zeroSlowDrive;  // a drive below 0.4 gives no root velocity
    int32_t restartValue;   // the restart request a script restart sets
};

// The record of an on-court player (slot 0-9), or null.
PLAYER_MOTION_STATE* PlayerMotion_GetSlot(COURT_ACTOR* actor);
const PLAYER_MOTION_TUNING* PlayerMotion_GetTuningValues();
const LOCO_STATE_ROW* PlayerMotion_GetStateRow(int32_t index);  // null outside the table
int32_t PlayerMotion_FindStateRow(int32_t state);               // -1 when the state has no row
// The script row a table entry names, resolved against the loaded name table; none when absent.
int32_t PlayerMotion_ResolveScriptRow(const char* name);

void PlayerMotion_SetFacingHeading(COURT_ACTOR* actor, ANGLE16 heading);
void PlayerMotion_SetWantedHeading(COURT_ACTOR* actor, ANGLE16 heading);
ANGLE16 PlayerMotion_GetFacingHeading(COURT_ACTOR* actor);
ANGLE16 PlayerMotion_GetWantedHeading(COURT_ACTOR* actor);
PLAYER_MOTION_STATE* PlayerMotion_SetState(COURT_ACTOR* actor, int32_t state, int32_t direct);
int32_t PlayerMotion_GetState(COURT_ACTOR* actor);
int32_t PlayerMotion_IsStatePivotMode(COURT_ACTOR* actor);
int32_t PlayerMotion_IsStateTripleThreatMove(COURT_ACTOR* actor);
int32_t PlayerMotion_GetHoldFlag(COURT_ACTOR* actor);
// The holder's motion keeps the ball while his record's hold word is set: nobody may take it.
int32_t Motion_HoldsBall(const COURT_ACTOR* actor);
// The player shields the ball in the protective dribble: a reach has less chance against him.
int32_t Mvs_IsProtected(COURT_ACTOR* actor);
void PlayerMotion_SetWalkTarget(COURT_ACTOR* actor, const VECTOR4* point, int32_t clear);
void PlayerMotion_Init();
void PlayerMotion_ApplyTwist(COURT_ACTOR* actor);
COURT_ACTOR* PlayerMotion_FindOpponentInSector(COURT_ACTOR* actor, uint32_t sectorMask, float feet, int32_t headingType);
float PlayerMotion_GetDefaultTurnRate();
float PlayerMotion_GetTuning(int32_t index);
int32_t PlayerMotion_IsManualDrive(COURT_ACTOR* actor);
float PlayerMotion_BandFraction(float magnitude);
int32_t PlayerMotion_IsInQuad(COURT_ACTOR* actor, const VECTOR4* a, const VECTOR4* b, ANGLE16 heading, float halfWidthA,
                              float halfWidthB);
// The turn step of the locomotion update: the facing heading turns toward the wanted heading.
void PlayerMotion_TurnStep(COURT_ACTOR* actor, float dt);
// The lane time of the locomotion update.
void PlayerMotion_UpdateLaneTime(COURT_ACTOR* actor, float dt);

// Script functions (actor, three integer arguments); 1 unless stated.
int32_t PlayerMotion_IsBallInSector(COURT_ACTOR* actor, int32_t feet, int32_t sectorMask, int32_t basketFlag);
int32_t PlayerMotion_IsHeadingOnSide(COURT_ACTOR* actor, int32_t feet, int32_t flags, int32_t headingType);
int32_t PlayerMotion_ScriptRestart(COURT_ACTOR* actor, int32_t flag, int32_t unused1, int32_t unused2);
int32_t PlayerMotion_SetScriptLock(COURT_ACTOR* actor, int32_t flag, int32_t unused1, int32_t unused2);
int32_t PlayerMotion_IsStickInSector(COURT_ACTOR* actor, int32_t mask, int32_t headingType, int32_t stickSource);
int32_t PlayerMotion_SetHeadingByType(COURT_ACTOR* actor, int32_t type, int32_t offset, int32_t value);
int32_t PlayerMotion_SetTurnRate(COURT_ACTOR* actor, int32_t rate, int32_t mode, int32_t unused);
int32_t PlayerMotion_SetClipLimit(COURT_ACTOR* actor, int32_t frames, int32_t unused1, int32_t unused2);
int32_t PlayerMotion_SetClipSpeed(COURT_ACTOR* actor, int32_t index, int32_t raw, int32_t unused);
int32_t PlayerMotion_TestDribble(COURT_ACTOR* actor, int32_t ended, int32_t unused1, int32_t unused2);
int32_t PlayerMotion_TestBallSide(COURT_ACTOR* actor, int32_t flag, int32_t unused1, int32_t unused2);
int32_t PlayerMotion_SetStayInBounds(COURT_ACTOR* actor, int32_t flag, int32_t unused1, int32_t unused2);
int32_t PlayerMotion_Compare(COURT_ACTOR* actor, int32_t comparison, int32_t value, int32_t source);
int32_t PlayerMotion_SetScriptFlag(COURT_ACTOR* actor, int32_t flag, int32_t unused1, int32_t unused2);
int32_t PlayerMotion_SetHeadingFreeze(COURT_ACTOR* actor, int32_t flag, int32_t unused1, int32_t unused2);
int32_t PlayerMotion_IsSpecialMode(COURT_ACTOR* actor, int32_t unused1, int32_t unused2, int32_t unused3);
int32_t PlayerMotion_IsWantedNear(COURT_ACTOR* actor, int32_t limit, int32_t absolute, int32_t unused);
int32_t PlayerMotion_CompareRating(COURT_ACTOR* actor, int32_t rating, int32_t comparison, int32_t value);
int32_t PlayerMotion_IsSkillBetween(COURT_ACTOR* actor, int32_t low, int32_t high, int32_t unused);
