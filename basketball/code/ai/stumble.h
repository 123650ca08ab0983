// One-shot contact and start moves: the stumble of a defender who charges into a running opponent,
// the paired collision clip of two players, and the first steps of a player leaving for a target:
// a short step, a turning sprint start, and cuts from three clip tables, each clip chosen so that
// its travel brings the player's path through the target.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct CONTACT_RECORD;
struct MOVE_DESCRIPTOR;
struct ANM_CLIP;

enum : int32_t {
    COLLISION_KIND = 0x45,
    CUT_KIND = 0x4E,
    STUMBLE_ROWS = 4,
    STEP_START_ROWS = 9,
    TURN_START_ROWS = 11,
    CUT_ROWS_A = 8,
    CUT_ROWS_B = 7,
    CUT_ROWS_C = 8,
};

struct STUMBLE_ROW {
    const char* names[2];
    const ANM_CLIP* clips[2];  // normal, mirrored
    int32_t angle;             // degrees
};

struct STEP_START_ROW {
    const char* name;
    const ANM_CLIP* clip;
    int32_t angle;  // relative ANGLE16
};

// A turn-start row or a cut row: two clips, a word (the turn-start filter bits; spare in a cut row)
// and, filled at init, the clip's forward travel and the direction of its last stretch of travel.
struct START_ROW {
    const char* names[2];
    const ANM_CLIP* clips[2];
    uint32_t bits;
    float travel;
    int32_t lastDirection;
};

struct START_REQUEST {
    VECTOR4 point;
    VECTOR4 target;
    int32_t kind;
    int32_t flag;  // mirror, or the sprint start's side flag
};

extern const MOVE_DESCRIPTOR MoveDesc_CollisionStumble;
extern const MOVE_DESCRIPTOR MoveDesc_CollisionPair;
extern const MOVE_DESCRIPTOR MoveDesc_Cut;
extern const MOVE_DESCRIPTOR MoveDesc_StepStart;
extern const MOVE_DESCRIPTOR MoveDesc_SprintStart;

STUMBLE_ROW* Mvs_GetStumbleRow(int32_t row);
STEP_START_ROW* Mvs_GetStepStartRow(int32_t row);
START_ROW* Mvs_GetTurnStartRow(int32_t row);
// Table 0, 1, 2 for A, B, C; rows out.
START_ROW* Mvs_GetCutTable(int32_t table, int32_t* rows);
// The collision pair's sets: face to face (0, 1 by side) and from the side (2, 3).
void Mvs_SetCollisionSet(int32_t index, const void* set);
int32_t Mvs_BindStumbleAndCutClips(NAME_HASH package);

void Mvs_CutsInit();
void Mvs_SetStumbleScale(CONTACT_RECORD* contact, float value);
void Mvs_ClearStumbleScale(CONTACT_RECORD* contact);
int32_t Mvs_IsRunningInto(COURT_ACTOR* a, COURT_ACTOR* b);
int32_t Mvs_CanStumble(COURT_ACTOR* a, COURT_ACTOR* b);
void Mvs_TryCollisionStumble(COURT_ACTOR* a, COURT_ACTOR* b);
int32_t Mvs_StartCollisionPair(COURT_ACTOR* a, COURT_ACTOR* b, int32_t force);
void Mvs_StumbleUpdate(COURT_ACTOR* actor);
void Mvs_CollisionPairUpdate(COURT_ACTOR* actor);
void Mvs_CollisionEnd(COURT_ACTOR* actor, intptr_t incoming);

int32_t Mvs_CanStartCut(COURT_ACTOR* actor);
// The heading that sends the actor's path through the target when his clip carries him `travel`
// sideways at `angle`; the plain direction when that cannot reach (or the target is his own spot).
int32_t Mvs_AimWithOffset(const VECTOR4* target, COURT_ACTOR* actor, float travel, int32_t angle);
int32_t Mvs_TryStepStart(COURT_ACTOR* actor, const VECTOR4* target);
int32_t Mvs_ChooseTurnStartRow(COURT_ACTOR* actor, const START_REQUEST* request, int32_t* heading);
int32_t Mvs_TrySprintStart(COURT_ACTOR* actor, const VECTOR4* target, const START_REQUEST* request);
int32_t Mvs_TryCut(COURT_ACTOR* actor, const START_ROW* table, int32_t count, const START_REQUEST* request);
int32_t Mvs_TryCutA(COURT_ACTOR* actor, const VECTOR4* point, const VECTOR4* target, int32_t mirror, int32_t force);
int32_t Mvs_TryCutB(COURT_ACTOR* actor, const VECTOR4* point, const VECTOR4* target, int32_t mirror);
int32_t Mvs_TryCutC(COURT_ACTOR* actor, const VECTOR4* point, const VECTOR4* target, int32_t mirror);
