// Ball saves: a player of the team that last touched a loose ball about to leave the court leaps
// after it, catches it and throws it back toward a teammate before landing. Each frame decides
// whether a save starts and who makes it; the clip comes from the grab-clip choice over the save
// table and is stretched so the hands meet the ball. The dive for a loose ball tries a save first
// and shares the state record, the lift and the hand reach.
#pragma once

#include <cstdint>

#include "basketball/code/ai/ballgrab.h"
#include "basketball/code/ai/moveframe.h"
#include "common/code/animation/move.h"
#include "core/hash.h"
#include "core/maths.h"

struct ANM_CLIP;
struct BALL_RECORD;
struct CONTACT_RECORD;
struct COURT_ACTOR;
struct TEAM_AI_RECORD;

enum : int32_t {
    SAVE_MOVE_KIND = 0x0E,
    SAVE_TABLE_ROWS = 18,
};

// Save and dive row flags beside the grab table's (the pairs swap when mirrored).
enum : uint32_t {
    SAVE_ROW_THROW_ADD = 0x10000,  // the throw turns by +b from the motion heading
    SAVE_ROW_THROW_SUB = 0x20000,  // by -b
    SAVE_ROW_HAND_ONE = 0x40000,   // the hands that reach for the ball
    SAVE_ROW_HAND_TWO = 0x80000,
    SAVE_ROW_SHORT_TURN = 0x8000,  // b is 6372 instead of 26396
};

constexpr float SAVE_REACH = 426.72f;       // the saver this close to the ball
constexpr float SAVE_LINE_REACH = 396.24f;  // a court line this close along the way
constexpr float SAVE_GRAB_REACH = 45.72f;
constexpr int32_t SAVE_CONTACT_PRIORITY = 750;

// The state of a save or a dive in the move's parameter block.
struct SAVE_BALL_PARAMS {
    const ANM_CLIP* clip;
    uint32_t rowFlags;  // mirrored with the clip
    int32_t facing;     // ANGLE16, the target facing
    float startTime;    // clip seconds
    float contactTime;
    VECTOR4 hand;         // the choice's ball point at the contact
    float contactHeight;  // where the root must be at the contact
    int32_t grabbed;      // the dive: also the slide-done flag
    int32_t outOfBounds;  // the saver stood out of bounds (at the start or the take-off)
    float rate;
    MOVE_ROOT_WINDOW offset;  // the drift that puts the hands on the ball
    int32_t rowHeading;       // the dive: row angle (signed by the mirror) plus the facing
    int32_t reported;         // the out-of-bounds touch has been reported
    BALL_RECORD* ball;
};
static_assert(sizeof(SAVE_BALL_PARAMS) <= MOVE_PARAM_WORDS * 4);

extern const MOVE_DESCRIPTOR MoveDesc_SaveBall;

// ---- Per frame and the decision ----
void Mvs_UpdateLastHolderHook();
int32_t Mvs_IsSaveableBall(BALL_RECORD* ball);
// 1 when a player of the team started a save.
int32_t Mvs_TrySaveForTeam(TEAM_AI_RECORD* team);
int32_t Mvs_IsSaveAllowed(COURT_ACTOR* player);
// Whether the ball is leaving the court where the player can still reach it first.
int32_t Mvs_IsBallLeavingCourt(BALL_RECORD* ball, COURT_ACTOR* player);
// force 0: an offset beyond the clip's slack refuses; 1: it is clamped. 1 when the save started.
int32_t Mvs_TryStartSave(COURT_ACTOR* player, BALL_RECORD* ball, int32_t force);
void Mvs_SaveInit();

// ---- Move functions and tokens ----
void Mvs_SaveBallUpdate(COURT_ACTOR* actor);
void Mvs_SaveBallEnd(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_SaveLift(COURT_ACTOR* actor);   // token 36
void Mvs_SaveLand(COURT_ACTOR* actor);   // token 37
void Mvs_SaveGrab(COURT_ACTOR* actor);   // token 19
void Mvs_SaveThrow(COURT_ACTOR* actor);  // token 42
// The throw back toward the nearest open teammate; returns the heading thrown.
int32_t Mvs_SaveThrowBall(COURT_ACTOR* actor, BALL_RECORD* ball);

// ---- Small operations ----
float Mvs_HorizontalLength(const VECTOR4* v);
// An angle outside the cone of half-width (high - low) / 2 around the middle of [low, high] is
// pulled to the nearer edge (ANGLE16 arithmetic).
int32_t Mvs_ClampAngleToCone(int32_t low, int32_t angle, int32_t high);
float Mvs_GetBallEventTime();
void Mvs_ClearContactFlag8(CONTACT_RECORD* contact);

// ---- Shared with the dive ----
// Token times and hand points of a table of grab-clip rows, as the grab table's are measured.
void Mvs_MeasureGrabRows(GRAB_CLIP_ENTRY* rows, int32_t count);
// The teammates of the player left of the line to the point (the side the subtracting rows throw
// to) set the choice mask: fewer than two exclude those rows, more than two the other side's.
uint32_t Mvs_GetThrowSideMask(COURT_ACTOR* player, const VECTOR4* point);
// The distances along the direction from the player to the point to the side line and to the end
// line; a direction parallel to a line never reaches it (3.4e38).
void Mvs_GetLineDistances(COURT_ACTOR* player, const VECTOR4* point, float* side, float* end);
// Whether an on-court player other than the mover stands in the way to the point: no farther than
// the point plus slack and within the angle of its direction.
int32_t Mvs_IsPathTaken(COURT_ACTOR* mover, const VECTOR4* point, float slack, int32_t angle);
// The needed offset (x, z) against the clip's slack per axis: max(travelShare x |root travel|,
// perSecond x the window in seconds). Force 0 refuses beyond it, 1 clamps. 0 when refused.
int32_t Mvs_FitSlack(COURT_ACTOR* player, const ANM_CLIP* clip, const GRAB_CHOICE* choice, float contactTime,
                     float travelShare, float perSecond, int32_t force, float* dx, float* dz);
// The root's height scaling from now to the contact so the root reaches params->contactHeight:
// e = (contact height - now) / (the clip's height there - now), held to 0.8..1.2; 1 for a clip
// without vertical travel.
void Mvs_ApplyLiftScale(COURT_ACTOR* actor, const SAVE_BALL_PARAMS* params);
// The hands named by the row reach for the ball's point at the contact, full within 0.3 s.
void Mvs_ReachForLooseBall(COURT_ACTOR* actor, const SAVE_BALL_PARAMS* params);
// The mid point of both hand joints (the actor's position without joints).
VECTOR4 Mvs_GetHandsMidpoint(const COURT_ACTOR* actor);

// ---- Clips: by their names in a package ("save_00", "save_00_m"); tests set them directly ----
void Mvs_BindSaveClips(NAME_HASH package);
void Mvs_SetSaveClip(int32_t row, const ANM_CLIP* clip, const ANM_CLIP* mirror);
const GRAB_CLIP_ENTRY* Mvs_GetSaveTable();
