// Ambient and idle moves: the motion tables of the mascots (kind 7) and the mop boys (kind 9),
// the mascots' idle, the idles of control modes 132 and 138 (a random clip chosen by where the
// player stands), and the turn steps that play an authored turn clip when the motion-table step
// must turn an actor further than it can blend.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct ANM_CLIP;
struct COURT_ACTOR;
struct MOTION_TABLE;
struct MOVE_DESCRIPTOR;
struct MOVE_STATE;

enum : int32_t {
    AMBIENT_ON_COURT_CLIPS = 10,
    AMBIENT_SIDELINE_CLIPS = 9,
    AMBIENT_END_LINE_CLIPS = 4,
    AMBIENT_GENERAL_CLIPS = 27,
    AMBIENT_MODE138_CLIPS = 2,
};

// The lists the mode-132 idle draws from.
enum AMBIENT_LIST : int32_t {
    AMBIENT_LIST_ON_COURT,
    AMBIENT_LIST_SIDELINE,
    AMBIENT_LIST_END_LINE,
    AMBIENT_LIST_GENERAL,
    AMBIENT_LIST_MODE138,
    AMBIENT_LISTS,
};

// The motion tables' clips.
enum AMBIENT_CLIP : int32_t {
    AMBIENT_CLIP_KIND7_STAND,
    AMBIENT_CLIP_KIND7_WALK,
    AMBIENT_CLIP_KIND9_STAND,
    AMBIENT_TABLE_CLIPS,
};

enum AMBIENT_TABLE : int32_t {
    AMBIENT_TABLE_KIND7_WALK,
    AMBIENT_TABLE_KIND7_IDLE,
    AMBIENT_TABLE_KIND9,
    AMBIENT_TABLES,
};

// An idle list's entry.
struct IDLE_CLIP_ENTRY {
    const ANM_CLIP* clip;
    int32_t forPlayers;  // may be drawn for an actor with a player record
};

enum : uint64_t { MOVE_FLAG_SKIP_SHADOW = 0x2000000 };

extern MOVE_DESCRIPTOR MoveDesc_Kind7Idle;
extern MOVE_DESCRIPTOR MoveDesc_Mode132Idle;
extern MOVE_DESCRIPTOR MoveDesc_Mode138Idle;
extern const MOVE_DESCRIPTOR MoveDesc_TurnStep;

// The clips come from the moves' clip package by placeholder names; tests may set single ones.
int32_t Ambient_BindClips(NAME_HASH package);
void Ambient_SetTableClip(int32_t role, const ANM_CLIP* clip);
void Ambient_SetListClip(int32_t list, int32_t i, const ANM_CLIP* clip, int32_t forPlayers);
const IDLE_CLIP_ENTRY* Ambient_GetList(int32_t list, int32_t* count);  // null past the lists
void Ambient_ClearClips();
const MOTION_TABLE* Ambient_GetMotionTable(int32_t which);  // null past the tables

void Mvs_InitKind7Motion();
void Mvs_InitKind9Motion();
// The mascots' and mop boys' starting moves at the gameplay init.
void Mascot_InitMoves();
void MopBoys_InitMoves();
void Mvs_SelectKind7Motion(COURT_ACTOR* actor);
void Mvs_SelectKind9Motion(COURT_ACTOR* actor);
// A uniform draw among the entries the actor may take (players: flagged ones); the first entry
// when none qualifies; null for an empty list.
const ANM_CLIP* Mvs_PickIdleClip(COURT_ACTOR* actor, const IDLE_CLIP_ENTRY* list, int32_t count);
void Mvs_SetRecordScale(float* record, float value);
// The list the mode-132 idle draws from at a position (control mode 132).
int32_t Mvs_Mode132List(float x, float z);
// The heading the other-mode branch snaps a facing to.
ANGLE16 Mvs_SnapIdleFacing(int32_t facing);

int32_t Mvs_TryTurnStepIdle(COURT_ACTOR* actor);
int32_t Mvs_TryTurnStepMoving(COURT_ACTOR* actor);
int32_t Mvs_CanTurnStep(COURT_ACTOR* actor);
int32_t Mvs_IsInTurnStep(const COURT_ACTOR* actor);
int32_t Mvs_IsSkippingShadow(const MOVE_STATE* moveState);

void Mvs_Kind7IdleStart(COURT_ACTOR* actor);
void Mvs_Kind7IdleUpdate(COURT_ACTOR* actor);
void Mvs_Mode132IdleStart(COURT_ACTOR* actor);
void Mvs_Mode132IdleUpdate(COURT_ACTOR* actor);
void Mvs_Mode132IdleEnd(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_Mode138IdleStart(COURT_ACTOR* actor);
