// The stand move that nearly every move hands over to when it ends, the motion-table idle of the
// actors who are not players, and the out-of-play idle: a short clip a waiting player plays while
// play is stopped, picked by idle type, posture and where the ball is, with the small group scenes
// by idle type.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct ANM_CLIP;
struct COURT_ACTOR;
struct SCENE;
struct SCENE_ROW;
struct MOVE_DESCRIPTOR;
struct TEAM_AI_RECORD;
struct VECTOR4;

enum : int32_t {
    OUT_OF_PLAY_IDLE_TYPES = 10,
    OUT_OF_PLAY_IDLE_ROWS_MAX = 11,
    OUT_OF_PLAY_IDLE_SEATED = 0,  // posture tables: seated or crouched, upright
    OUT_OF_PLAY_IDLE_UPRIGHT = 1,
};

// cm
constexpr float OUT_OF_PLAY_REFEREE_NEAR = 457.2f;
// A scene start that found nothing to start.
constexpr float OUT_OF_PLAY_SCENE_NONE = 3.4028235e38f;

extern const MOVE_DESCRIPTOR MoveDesc_Stand;
extern MOVE_DESCRIPTOR MoveDesc_MotionIdle;  // writable
extern const MOVE_DESCRIPTOR MoveDesc_OutOfPlayIdle;

// The out-of-play idle's parameter block.
struct OUT_OF_PLAY_IDLE_PARAMS {
    int32_t type;
    float until;  // +infinity
    TEAM_AI_RECORD* offence;  // the team on offence when the idle started
};

void Stand_Start(COURT_ACTOR* actor);
void Stand_AnimOver(COURT_ACTOR* actor);
void Stand_End(COURT_ACTOR* actor, intptr_t incoming);
void MotionIdle_Start(COURT_ACTOR* actor);
void MotionIdle_AnimOver(COURT_ACTOR* actor);
void MotionIdle_End(COURT_ACTOR* actor, intptr_t incoming);

// The idle type's clip for the actor's posture and side, or null (type outside 0-9, a posture
// without a table, type 5 off its half or without a referee near, a row without a clip).
const ANM_CLIP* OutOfPlayIdle_PickClip(int32_t type, COURT_ACTOR* actor);
// 0 when there is no clip (nothing changes); 1 started.
int32_t OutOfPlayIdle_TryStart(COURT_ACTOR* actor, int32_t type);
int32_t OutOfPlayIdle_IsRunning(const COURT_ACTOR* actor);
int32_t OutOfPlayIdle_IsRunningType(const COURT_ACTOR* actor, int32_t type);
void OutOfPlayIdle_Update(COURT_ACTOR* actor);
// One frame of turning in place toward heading.
void Idle_TurnToward(COURT_ACTOR* actor, ANGLE16 heading);

// The idle type's group scene: its score, or OUT_OF_PLAY_SCENE_NONE; the chosen scene is kept for
// the caller to start (GroupScene_Start).
float OutOfPlayScene_Start(COURT_ACTOR* actor, int32_t type, int32_t flag);
float OutOfPlayScene_StartWithPartner(COURT_ACTOR* actor, COURT_ACTOR* partner, const VECTOR4* point,
                                      const SCENE_ROW* table, int32_t count, int32_t result, int32_t flag);
const SCENE* OutOfPlayScene_GetScene();
// The scene rows of an idle type (type 5: the referee row; type 9: two rows); null for the others.
SCENE_ROW* OutOfPlayScene_GetRows(int32_t type, int32_t* count);

// The idle clips come from the moves' clip package by their placeholder names; tests may set
// single clips. Rows: the type's row count for the posture (0 for none).
int32_t OutOfPlayIdle_BindClips(NAME_HASH package);
int32_t OutOfPlayIdle_GetRowCount(int32_t type, int32_t posture);
void OutOfPlayIdle_SetClip(int32_t type, int32_t posture, int32_t row, int32_t side, const ANM_CLIP* clip);
void OutOfPlayIdle_ClearClips();
