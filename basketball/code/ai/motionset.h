// The locomotion move of players without the ball: once a frame it picks a motion set for the
// player's situation (attacker, defender on the ball, loose ball, ...), the set's entry for his
// speed, and plays a standing, turn-in-place or running clip of that entry, chosen by height and
// turn and scaled by his ratings. It keeps the heading he should face (where a defender looks,
// where an attacker watches) and hands a player who gains the ball to the player-motion move.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct ANM_CLIP;
struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;
struct MOVE_STATE;
struct ANM_INSTANCE;

// A clip the tables name; bound from the moves clip package.
struct MOTION_CLIP {
    const char* name;
    const ANM_CLIP* clip;
};

// A clip started by the angle between where the player goes and where he faces.
struct MOTION_ANGLE_CLIP {
    int32_t angle;  // ANGLE16, signed
    MOTION_CLIP clip;
};

enum : int32_t {
    LOCO_ENTRY_STANDING = 0,
    LOCO_ENTRY_TURNING = 1,
    LOCO_ENTRY_MOVING = 2,
    MOTION_STANCES = 3,
    MOTION_SETS = 30,
    MOTION_LIST_MAX = 8,  // clips of one list
    MOTION_CLASSES = 15,
};

struct MOTION_STAND_CLIPS {
    MOTION_CLIP idle[MOTION_LIST_MAX];
    int32_t idleCount;
    MOTION_CLIP computerIdle[MOTION_LIST_MAX];  // players on the court driven by the computer
    int32_t computerIdleCount;
    MOTION_CLIP turnLeft, turnRight;  // turn in place
    MOTION_ANGLE_CLIP starts[MOTION_LIST_MAX];
    int32_t startCount;
    MOTION_ANGLE_CLIP stops[2][MOTION_LIST_MAX];  // from a walk, from a run
    int32_t stopCount[2];
};

// A travel direction relative to the body: the clip moves the player along `angle` while he
// faces the heading less it (a defender's slide, a back-pedal).
struct MOTION_TURN_ENTRY {
    MOTION_CLIP clip;
    MOTION_CLIP turnClip;       // the step into the slide
    float speed;                // playback rate before scaling
    MOTION_CLIP turnStartClip;  // leaving a run into the slide
    int32_t angle;              // ANGLE16: the clip's direction of travel, measured at set-up
};

struct MOTION_TURN_CLIPS {
    int32_t hysteresis;  // ANGLE16 a turn entry is kept by
    int32_t noScale;     // the entry's playback is not scaled by the speed fraction
    MOTION_TURN_ENTRY entries[MOTION_LIST_MAX];
    int32_t count;
};

struct MOTION_HEIGHT_ROW {
    float height;  // cm
    float speed;   // playback rate; 0 is measured at set-up
    MOTION_CLIP clip;
};

struct MOTION_MOVE_CLIPS {
    MOTION_HEIGHT_ROW rows[MOTION_LIST_MAX];
    int32_t rowCount;
    MOTION_CLIP computer;  // players on the court driven by the computer
    MOTION_ANGLE_CLIP starts[MOTION_LIST_MAX];
    int32_t startCount;
};

struct MOTION_ENTRY {
    int32_t kind;  // MOTION_ENTRY_*
    int32_t stance;
    float minSpeed, maxSpeed;  // speed fraction
    int32_t sprintOnly;
    MOTION_STAND_CLIPS* stand;
    MOTION_TURN_CLIPS* turn;
    MOTION_MOVE_CLIPS* move;
};

struct MOTION_RANGE {
    float low, high;
};

struct MOTION_SET {
    int32_t situationClass;  // 0..14
    MOTION_RANGE lead;       // cm to the holder's led position
    MOTION_RANGE guard;      // cm to the guard target
    MOTION_RANGE height;     // cm, 0.1 of slack
    MOTION_RANGE rating;     // rating 22
    const MOTION_ENTRY* const* entries;  // null-ended
};

// The per-slot words the locomotion move keeps (the move state's own, beside its speed fraction
// and heading).
struct LOCOMOTION_STATE {
    int32_t targetHeading;  // ANGLE16
    uint32_t flags;         // LOCOMOTION_ARMED
    const MOTION_SET* set;
    const MOTION_ENTRY* entry;
    const MOTION_ENTRY* previousEntry;
    const MOTION_TURN_ENTRY* turnEntry;
    int32_t turnPlaying;
    int32_t turnCompanion;
    int32_t turnStartHeading;  // ANGLE16
    float timeMoving, timeStanding;
    int32_t skipOnce;
    int32_t targetHeadingSet;
    int32_t headingMode;  // the override, 0..9
    COURT_ACTOR* overrideTarget;
};

enum : uint32_t { LOCOMOTION_ARMED = 0x2 };

extern const MOVE_DESCRIPTOR MoveDesc_OffBallLocomotion;

// ---- The tables ----
const MOTION_SET* PlayerMotion_GetMotionSet(int32_t index);  // null outside 0..29
int32_t PlayerMotion_GetMotionSetIndex(const MOTION_SET* set);
const MOTION_SET* PlayerMotion_GetDefaultMotionSet();
// Every clip the motion sets name, with the role it plays (for the package's placeholders).
enum : int32_t {
    MOTION_ROLE_IDLE, MOTION_ROLE_TURN_IN_PLACE, MOTION_ROLE_START, MOTION_ROLE_STOP, MOTION_ROLE_SLIDE,
    MOTION_ROLE_SLIDE_STEP, MOTION_ROLE_RUN, MOTION_ROLE_STANCE_CHANGE,
    // Dribbling clips with the ball in hand B or hand A: speed is the root's travel (cm/s),
    // angle its turn.
    MOTION_ROLE_DRIBBLE_HAND_B, MOTION_ROLE_DRIBBLE_HAND_A,
};
typedef void (*MOTION_CLIP_VISITOR)(void* user, const char* name, int32_t role, float speed, int32_t angle);
void PlayerMotion_ForEachMotionClip(MOTION_CLIP_VISITOR visit, void* user);
// Binds every clip over the package (a missing one plays the package's stand clip) and measures
// the tables again; returns the clips found.
int32_t PlayerMotion_BindMotionClips(uint32_t package);
// Once a game: turn entries' angles and zero-speed rows' rates from their clips (a second call
// does nothing until the clips are bound again).
void PlayerMotion_PrepareMotionSets();
const MOTION_CLIP* PlayerMotion_GetStanceClip(int32_t from, int32_t to);

// ---- The move ----
void PlayerMotion_LocomotionStart(COURT_ACTOR* actor);
void PlayerMotion_LocomotionUpdate(COURT_ACTOR* actor);
void PlayerMotion_LocomotionAnimOver(COURT_ACTOR* actor);
void PlayerMotion_LocomotionEnd(COURT_ACTOR* actor, intptr_t incoming);
void PlayerMotion_LocomotionStep(COURT_ACTOR* actor, int32_t force);
LOCOMOTION_STATE* PlayerMotion_GetLocomotionState(COURT_ACTOR* actor);  // null outside the ten slots
void PlayerMotion_ResetLocomotionStates();

ANGLE16 PlayerMotion_GetTargetHeading(COURT_ACTOR* actor);
void PlayerMotion_ArmTargetHeading(MOVE_STATE* moveState, COURT_ACTOR* actor, ANM_INSTANCE* instance);
void PlayerMotion_TurnTowardTarget(COURT_ACTOR* actor, float fraction);
const MOTION_SET* PlayerMotion_ChooseMotionSet(COURT_ACTOR* actor, const MOTION_SET* current);
// The same choice for a caller that has the player's guard target.
const MOTION_SET* PlayerMotion_ChooseMotionSetGuarding(COURT_ACTOR* actor, const MOTION_SET* current, COURT_ACTOR* guard);
int32_t PlayerMotion_GetSituationClass(COURT_ACTOR* actor, int32_t goalSide, float guardDistance,
                                       const MOTION_SET* current);
const MOTION_ENTRY* PlayerMotion_ChooseEntry(COURT_ACTOR* actor, const MOTION_ENTRY* current,
                                             const MOTION_ENTRY* const* entries, int32_t changed);
const MOTION_TURN_ENTRY* PlayerMotion_ChooseTurnEntry(COURT_ACTOR* actor, int32_t heading,
                                                      const MOTION_TURN_ENTRY* current, const MOTION_TURN_CLIPS* list,
                                                      int32_t changed);
float PlayerMotion_ScaleClipSpeed(COURT_ACTOR* actor, float speed);
const ANM_CLIP* PlayerMotion_ChooseClipByHeight(COURT_ACTOR* actor, const MOTION_MOVE_CLIPS* clips, float* speed);

// ---- Small tests ----
int32_t PlayerMotion_IsRelaxedPhase(COURT_ACTOR* actor);
// 1 unless the player holds the ball in a phase whose ball handlers run the player-motion move.
int32_t PlayerMotion_UsesLocomotion(COURT_ACTOR* actor);
int32_t PlayerMotion_IsInDefensiveStance(COURT_ACTOR* actor, COURT_ACTOR* ballHolder);
COURT_ACTOR* PlayerMotion_GetGuardTarget(COURT_ACTOR* actor);
int32_t PlayerMotion_IsGuardingBallHolder(COURT_ACTOR* actor);
// The locomotion update asks for its player's guard target once; test builds ask at each use and
// stop on a difference, PlayerMotion_SetGuardCheck turns that off (the benchmarks).
void PlayerMotion_SetGuardCheck(bool on);
int32_t PlayerMotion_IsLocomotionOrContact(COURT_ACTOR* actor);
// The actor plays a contact move: the paired contact move or either side of a contact finish.
int32_t Mvs_IsInContactMove(COURT_ACTOR* actor);
float PlayerMotion_GetMoveClock(COURT_ACTOR* actor);
int32_t PlayerMotion_IsSpanContaining(int32_t angle, int32_t start, int32_t end);
float PlayerMotion_GetReachLimit();
// The speed and heading a locomotion clip is chosen by: the control's for a player whose channel 0
// runs, else the move state's steering.
void Locomotion_GetDesiredMotion(COURT_ACTOR* actor, float* speed, ANGLE16* heading);
// Computer (or assisted): control bit 0 or 2; a human: bit 2.
int32_t PlayerMotion_IsSprinting(COURT_ACTOR* actor);
