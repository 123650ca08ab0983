// Free-throw moves: the shooter's walk to the line, idle, step, pre-shot routine, aim with the
// free-throw meter and the shot; the chance from the meter's reading or from the rating; the
// release; and the lane box-outs that two pairs of lane players start at the release of the last
// free throw.
#pragma once

#include <cstdint>

#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/moveframe.h"
#include "core/maths.h"

struct ANM_CLIP;
struct COURT_ACTOR;
struct CONTROL_RECORD;
struct MOVE_DESCRIPTOR;

enum : int32_t {
    FT_SKILL_LEVELS = 5,
    FT_LANE_PAIRS = 2,
    FT_LANE_PACKAGES = 4,
    FT_PHASE12_CLIPS = 2,  // the step and aim clips of game phase 12, by handedness
};

constexpr float FT_SPOT_REACH = 30.48f;      // cm from the free-throw spot that counts as there
constexpr float FT_COMPUTER_WAIT = 0.5f;     // s at the line before a computer shoots
constexpr float FT_OFFSET_LIMIT = 0.16f;     // s of meter offset beyond which nothing goes in
constexpr int32_t FT_AIM_LIMIT = 7282;       // ANGLE16 either side of straight
constexpr uint32_t FT_SHOOT_BUTTONS = 0x3Cu;
constexpr int32_t FT_SHOT_BUTTON = 11;
constexpr int32_t FT_COMPUTER_GO_BUTTON = 4;

// The free-throw clips of a style (walk, idle, routine, aim, shot).
struct FT_STYLE {
    const ANM_CLIP* walk;
    const ANM_CLIP* idle;
    const ANM_CLIP* routine;
    const ANM_CLIP* aim;
    const ANM_CLIP* shot;
};

struct FT_LANE_PAIR {
    COURT_ACTOR* defender;
    COURT_ACTOR* offence;
};

struct FT_STATE {
    int32_t armed;  // the stick came back to the centre
    int32_t released;
    int32_t shootRequested;
    int32_t shotByButton;
    int32_t controller;  // -1 the computer
    int32_t refreshController;
    int32_t aimAllowed;
    int32_t skill;   // 0..4
    float rating;    // the shooter's free-throw rating
    float timeLeft;  // s
    int32_t launched;
    FT_LANE_PAIR lanes[FT_LANE_PAIRS];
    SYNC_PAIR_ALIGNMENT alignments[FT_LANE_PAIRS];
    int32_t spotStored;
    VECTOR4 spot;
    MOVE_ROOT_WINDOW window;
    float shotStart;
};

extern const MOVE_DESCRIPTOR MoveDesc_FtWalk;
extern const MOVE_DESCRIPTOR MoveDesc_FtIdle;
extern const MOVE_DESCRIPTOR MoveDesc_FtStep;
extern const MOVE_DESCRIPTOR MoveDesc_FtRoutine;
extern MOVE_DESCRIPTOR MoveDesc_FtAim;
extern MOVE_DESCRIPTOR MoveDesc_FtShot;
extern const MOVE_DESCRIPTOR MoveDesc_FtLaneOffence;
extern const MOVE_DESCRIPTOR MoveDesc_FtLaneDefence;

FT_STATE* Mvs_FtGetState();
// Tables: time to shoot by skill, meter speed by rating and skill, the meter error curve and the
// rating weight. Skill levels outside 0..4 read the nearest level; values outside a curve hold
// its end values.
float Mvs_FtTimeToShoot(int32_t skill);
float Mvs_FtMeterSpeed(float rating, int32_t skill);
float Mvs_FtMeterError(float offset);
float Mvs_FtRatingWeight(float rating);
void Mvs_FtSetPhase12Clip(int32_t which, int32_t lefty, const ANM_CLIP* clip);  // which 0 step, 1 aim
void Mvs_FtSetLanePackage(int32_t pair, int32_t i, const SYNC_ANIM_SET* set);
const SYNC_ANIM_SET* Mvs_FtGetLanePackage(int32_t pair, int32_t i);
// The name of a lane pair's box-out package i (the defender first, the offence player second);
// false out of range.
bool Mvs_FtLanePackageName(int32_t pair, int32_t i, char* out, uint32_t size);

void Mvs_FtInit();
void Mvs_FtShutdown();
void Mvs_FtRefreshController();
int32_t Mvs_FtIsShotPending();
float Mvs_FtGetTimeLeft();
int32_t Mvs_FtIsComputer(const CONTROL_RECORD* control);
int32_t Mvs_FtIsMeterLocked();
float Mvs_FtChance(float offset);
// The right stick's magnitude of a controller (each axis x 100 rounded, x 0.01); 0 for a stick
// that reads no number.
float Mvs_FtStickMagnitude(int32_t controller, float* vertical);

void Mvs_StartFtStep(COURT_ACTOR* actor);
void Mvs_StartShotStance(COURT_ACTOR* actor);
void Mvs_StartFtWalk(COURT_ACTOR* actor);
void Mvs_FtUnlock(COURT_ACTOR* actor);
int32_t Mvs_IsFtIdle(const COURT_ACTOR* actor);
void Mvs_AssignLaneBoxOut(COURT_ACTOR* defender, COURT_ACTOR* offence);
void Mvs_ClearLanePairs();
// The lane pair an actor is in (0 or 1; -1 none) and whether he is its defender.
int32_t Mvs_FtGetLanePair(const COURT_ACTOR* actor, int32_t* isDefender);
void Mvs_ReleaseFreeThrow(COURT_ACTOR* actor);
// The rating path's chance (a computer shooter or the meter off), and the lane box-outs that the
// release starts when no free throw remains.
float Mvs_FtRatingChance(COURT_ACTOR* actor);
void Mvs_FtStartLaneBoxOuts();

void Mvs_FtWalkStart(COURT_ACTOR* actor);
void Mvs_FtWalkUpdate(COURT_ACTOR* actor);
void Mvs_FtWalkAnimOver(COURT_ACTOR* actor);
void Mvs_FtIdleStart(COURT_ACTOR* actor);
void Mvs_FtIdleUpdate(COURT_ACTOR* actor);
void Mvs_FtStepStart(COURT_ACTOR* actor);
void Mvs_FtStepUpdate(COURT_ACTOR* actor);
void Mvs_FtHoldSpotAnimOver(COURT_ACTOR* actor);
void Mvs_FtRoutineStart(COURT_ACTOR* actor);
void Mvs_FtRoutineUpdate(COURT_ACTOR* actor);
void Mvs_FtRoutineAnimOver(COURT_ACTOR* actor);
void Mvs_FtAimStart(COURT_ACTOR* actor);
void Mvs_FtAimUpdate(COURT_ACTOR* actor);
void Mvs_FtShotStart(COURT_ACTOR* actor);
void Mvs_FtShotUpdate(COURT_ACTOR* actor);
void Mvs_FtShotAnimOver(COURT_ACTOR* actor);
void Mvs_FtLaneUpdate(COURT_ACTOR* actor);
void Mvs_FtLaneEnd(COURT_ACTOR* actor, intptr_t incoming);
