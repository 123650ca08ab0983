// Shooting moves: a shot request becomes a jump shot (or, through the drive finishes, a layup or
// dunk) played on animation channel 0; its release hands the ball to the ball flight with a
// success probability, and the shooter lands and returns to play. The shot parameters live in the
// move state's parameter block, shared by every shooting move that switches in place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "basketball/code/ai/moveframe.h"
#include "common/code/animation/move.h"

struct BALL_RECORD;
struct COURT_ACTOR;

// Request codes of the shots (the control record's requested move).
enum : int32_t {
    SHOT_REQUEST_FIRST = 17,
    SHOT_REQUEST_BUTTON_UP = 19,
    SHOT_REQUEST_STICK = 20,
    SHOT_REQUEST_LAST = 39,
    SHOT_REQUEST_ISO_HOP = 41,
    SHOT_REQUEST_UP_UNDER_FIRST = 71,
    SHOT_REQUEST_UP_UNDER_LAST = 78,
};

// Shot classes.
enum : int32_t {
    SHOT_CLASS_PLAIN = 0,
    SHOT_CLASS_STEP = 1,
    SHOT_CLASS_FADE = 2,
    SHOT_CLASS_HEAVE = 4,
    SHOT_CLASS_RELEASED_EARLY = 5,
    SHOT_CLASS_POST_A = 6,
    SHOT_CLASS_POST_B = 7,
    SHOT_CLASS_SCRIPTED = 8,
};

// Release phases.
enum : int32_t {
    SHOT_PHASE_GROUNDED = 0,
    SHOT_PHASE_AIRBORNE = 1,
    SHOT_PHASE_RELEASED_IN_AIR = 2,
    SHOT_PHASE_WINDOW = 3,
    SHOT_PHASE_PAST_RELEASE = 4,
};

struct SHOT_PARAMS {
    float startPosition[4];
    COURT_ACTOR* contactPartner;
    int32_t finishFlag;
    MOVE_ROOT_WINDOW rootOffsetWindow;
    int32_t shotClass;
    int32_t releasePhase;
    int32_t postJumperKind;
    int32_t queuedRequest, queuedArgument;
    int32_t shotRequest, shotArgument;
    uint32_t driveFlags;
    int32_t arcSelector;
    float startTime;
    float quality;
    float contactSpeed;
    float chanceEstimate;
    float buttonReleaseTime;  // -1 until released
    float fakeDeadline;
    int32_t liveDribble;
    int32_t adjustmentUsed, adjustmentDone;
    int32_t mayFake;
    int32_t contactCallbackDone;
    int32_t contactFoulDrawn;
};
static_assert(sizeof(SHOT_PARAMS) == 128);
static_assert(sizeof(SHOT_PARAMS) <= MOVE_PARAM_WORDS * 4);
static_assert(offsetof(SHOT_PARAMS, contactPartner) == 16);
static_assert(offsetof(SHOT_PARAMS, rootOffsetWindow) == 24);
static_assert(offsetof(SHOT_PARAMS, shotClass) == 44);
static_assert(offsetof(SHOT_PARAMS, shotRequest) == 64);
static_assert(offsetof(SHOT_PARAMS, startTime) == 80);
static_assert(offsetof(SHOT_PARAMS, buttonReleaseTime) == 96);
static_assert(offsetof(SHOT_PARAMS, contactFoulDrawn) == 124);

// One a player slot: the ball held at the start, quick release allowed, in-air drift correction,
// release timing judged.
struct SHOT_SLOT {
    BALL_RECORD* ball;
    int32_t quickRelease;
    int32_t driftCorrection;
    int32_t releaseTiming;
};
static_assert(sizeof(SHOT_SLOT) == 16);

// A bank table: angle limits (ANGLE16 off the basket's axis), distance limits, split, near and
// far probabilities.
struct SHOT_BANK_TABLE {
    int32_t angleMin, angleMax;
    float distanceMin, distanceMax;
    float split;
    float nearChance, farChance;
};
extern const SHOT_BANK_TABLE kJumperBankTable;
extern const SHOT_BANK_TABLE kLayupBankTable;

extern const MOVE_DESCRIPTOR MoveDesc_ShotStart;     // kind 0x10
extern const MOVE_DESCRIPTOR MoveDesc_ShotContinue;  // kind 0x11
extern const MOVE_DESCRIPTOR MoveDesc_Jumper;        // kind 0x21
extern const MOVE_DESCRIPTOR MoveDesc_JumpshotFake;  // kind 0x2A
extern const MOVE_DESCRIPTOR MoveDesc_PreparedShot;  // kind 0x31

// The shot parameters of an actor's move state (null without one).
SHOT_PARAMS* Mvs_GetShotParams(COURT_ACTOR* actor);
// The shot slot of the actor's player slot (null for actors without one).
SHOT_SLOT* Mvs_GetShotSlot(COURT_ACTOR* actor);
// Clears the ten shot slots and the module's words.
void Mvs_InitShotMoves();

void Mvs_ShotStartFunc(COURT_ACTOR* actor);
int32_t Mvs_SelectJumpShot(COURT_ACTOR* actor);
void Mvs_JumperUpdate(COURT_ACTOR* actor);
void Mvs_ShotTakeoff(COURT_ACTOR* actor);
void Mvs_ReleaseJumpShot(COURT_ACTOR* actor);
void Mvs_LaunchShot(COURT_ACTOR* actor, float factor);
int32_t Mvs_ChooseBankShot(COURT_ACTOR* actor, BALL_RECORD* ball, const SHOT_BANK_TABLE* table, int32_t alwaysDraw);
float Mvs_GetReleaseTimingOffset(COURT_ACTOR* actor);
int32_t Mvs_ClassifyReleaseTiming(COURT_ACTOR* actor);
void Mvs_ShotLanding(COURT_ACTOR* actor);
void Mvs_JumperEndFunction(COURT_ACTOR* actor);
void Mvs_DunkAnimOverFunc(COURT_ACTOR* actor);
void Mvs_JumperMoveEnd(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_ShotMoveEnd(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_PreparedShotStart(COURT_ACTOR* actor);
void Mvs_StartJumpshotFake(COURT_ACTOR* actor);
void Mvs_JumpshotFakeStart(COURT_ACTOR* actor);
void Mvs_JumpshotFakeUpdate(COURT_ACTOR* actor);
void Mvs_JumpshotFakeEndFunction(COURT_ACTOR* actor);
// Whether the shot slot judges this release's timing (its timing word).
int32_t Shot_IsReleaseJudged(COURT_ACTOR* actor);

// The request code's group for the post jump shots: 0, 4 (no side), 1 straight, 2 side A, 3 side B.
int32_t Mvs_GetShotRequestGroup(int32_t request);
// The player's handedness flag (roster flag bit 0) and display-name key.
int32_t Mvs_IsHandedPlayer(const COURT_ACTOR* actor);
// The roster's post shot style (5 bits) and signature style indexes.
int32_t Mvs_GetPostStyleIndex(const COURT_ACTOR* actor);
int32_t Mvs_GetSignatureStyleIndex(const COURT_ACTOR* actor);
// Switches the current descriptor in place: previous descriptor and time kept, sub-state -1,
// no start or end function run.
void Mvs_SwitchMoveInPlace(COURT_ACTOR* actor, const MOVE_DESCRIPTOR* next);
// The clip's token time, or -3.4028235e38 when it has none.
float Mvs_GetClipTokenTime(const struct ANM_CLIP* clip, int32_t type);
// The shot stick's quadrant at the shot start (4 none, 5 weak) and its angle.
int32_t Mvs_GetShotStickQuadrant(COURT_ACTOR* actor, int32_t* angle);
// Sets the control record's request and calls its mode-change callback.
void Mvs_SetControlRequest(COURT_ACTOR* actor, int32_t code);
