// The cameramen behind the baselines (kind 8): their motion tables, the seated idle, the
// reactions the cameraman behaviour asks for (control modes 126 to 129), standing up and sitting
// down with their own timed clips, and their placement in a seated clip when a game starts. A
// cameraman's variant (0 or 1, by its model) chooses between two sets of clips.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct ANM_CLIP;
struct COURT_ACTOR;
struct MOTION_TABLE;
struct MOVE_DESCRIPTOR;

constexpr float CAMERAMAN_NEAR = 914.4f;  // cm: nearer cameramen do not start the same reaction clip
enum : int32_t {
    CAMERAMAN_PHASE_ROWS = 9,  // timed rows by idle phase 0..8
    CAMERAMAN_REACTION_TOKEN = 84,
};

// The clip lists by role.
enum CAMERAMAN_LIST : int32_t {
    CAM_LIST_SEATED_V0,      // 2
    CAM_LIST_SEATED_V1,      // 1
    CAM_LIST_V1_TIMEOUT,     // 7
    CAM_LIST_V1_FIRST,       // 1: the first cameraman's clip
    CAM_LIST_V1_GENERAL,     // 7
    CAM_LIST_V0_MODE127,     // 5
    CAM_LIST_V0_TIMEOUT,     // 7
    CAM_LIST_V0_FIRST,       // 1
    CAM_LIST_V0_GENERAL,     // 7
    CAM_LIST_STANDING,       // 4: standing and walk clips of variant 0, then of variant 1
    CAM_LIST_STAND_UP_V1,    // 2: the clips of phases 3 and 4
    CAMERAMAN_LISTS,
};

// One row of a timed clip table.
struct CAMERAMAN_TIMED_ROW {
    const ANM_CLIP* clip;
    float start;  // s
    float end;
};

enum CAMERAMAN_TABLE : int32_t {
    CAM_TABLE_SEATED,
    CAM_TABLE_STANDING_V0,
    CAM_TABLE_STANDING_V1,
    CAMERAMAN_TABLES,
};

extern MOVE_DESCRIPTOR MoveDesc_CameramanSit;
extern MOVE_DESCRIPTOR MoveDesc_CameramanReact;
extern MOVE_DESCRIPTOR MoveDesc_CameramanStandUp;
extern MOVE_DESCRIPTOR MoveDesc_CameramanSitDown;

int32_t Cameraman_BindClips(NAME_HASH package);
void Cameraman_SetClip(int32_t list, int32_t i, const ANM_CLIP* clip);
const ANM_CLIP* Cameraman_GetClip(int32_t list, int32_t i);  // null outside
int32_t Cameraman_ListLength(int32_t list);
void Cameraman_ClearClips();
const MOTION_TABLE* Cameraman_GetMotionTable(int32_t which);  // null past the tables
// The timed row of the stand-up (sitDown 0) or sit-down table of a variant at an idle phase; a
// phase outside 0..8 reads a row without a clip.
CAMERAMAN_TIMED_ROW Cameraman_GetTimedRow(int32_t sitDown, int32_t variant, int32_t phase);

int32_t Mvs_GetCameramanVariant(const COURT_ACTOR* actor);
void Mvs_SelectCameramanMotionTable(COURT_ACTOR* actor);
void Mvs_PlaceCameramenAtStart();
// The cameramen's starting moves at the gameplay init: the placement above.
void Cameramen_InitMoves();
int32_t Mvs_IsInCameramanReact(const COURT_ACTOR* actor);
void Mvs_PlayClipWithThirdBlend(COURT_ACTOR* actor, const ANM_CLIP* clip);
intptr_t Mvs_ReturnSelf(intptr_t value);

void Mvs_CameramanSitStart(COURT_ACTOR* actor);
void Mvs_CameramanSitUpdate(COURT_ACTOR* actor);
void Mvs_CameramanSitAnimOver(COURT_ACTOR* actor);
void Mvs_CameramanReactStart(COURT_ACTOR* actor);
void Mvs_CameramanReactUpdate(COURT_ACTOR* actor);
void Mvs_CameramanStandUpStart(COURT_ACTOR* actor);
void Mvs_CameramanSitDownStart(COURT_ACTOR* actor);
void Mvs_CameramanTimedUpdate(COURT_ACTOR* actor);
