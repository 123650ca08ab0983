// The court actors beside the court: the two side-line people (one a team) who watch the ball and
// idle through random clip lists by game phase and attack direction, the two corner people who,
// seated or crouched, now and then play one of their team's gestures, and the single-clip move
// the side actors' behaviours play a clip at a chosen rate with.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct ANM_CLIP;
struct COURT_ACTOR;
struct MOTION_TABLE;
struct MOVE_DESCRIPTOR;

// The side-line people's clips by role (their list A also holds the stand tables' standing idle).
enum SIDE_CLIP : int32_t {
    SIDE_CLIP_STANDING,  // the motion tables' standing clip, list A's second
    SIDE_CLIP_PACING,
    SIDE_CLIP_LIST_A_THIRD,
    SIDE_CLIP_LIST_B_FIRST,                            // B's first four
    SIDE_CLIP_LIST_C_FIRST = SIDE_CLIP_LIST_B_FIRST + 4,  // C's first four
    SIDE_CLIP_LIST_BC_LAST = SIDE_CLIP_LIST_C_FIRST + 4,  // the fifth of both
    // Turn clips of the standing entry at the eight angles that have one, then the pacing
    // entry's nine; the walk clips of the directional entries behind, to the sides and between.
    SIDE_CLIP_STAND_TURN_FIRST,
    SIDE_CLIP_PACE_TURN_FIRST = SIDE_CLIP_STAND_TURN_FIRST + 8,
    SIDE_CLIP_WALK_BACK = SIDE_CLIP_PACE_TURN_FIRST + 9,
    SIDE_CLIP_WALK_BACK_LEFT,
    SIDE_CLIP_WALK_LEFT,
    SIDE_CLIP_WALK_RIGHT,
    SIDE_CLIP_WALK_BACK_RIGHT,
    // The corner people's gestures: four rows of the home table, then four of the away table.
    SIDE_CLIP_CORNER_HOME_FIRST,
    SIDE_CLIP_CORNER_AWAY_FIRST = SIDE_CLIP_CORNER_HOME_FIRST + 4,
    SIDE_CLIPS = SIDE_CLIP_CORNER_AWAY_FIRST + 4,
};

enum SIDE_LIST : int32_t {
    SIDE_LIST_NONE = -1,
    SIDE_LIST_A = 0,  // outside live play
    SIDE_LIST_B = 1,  // live play, the offence attacking toward negative z
    SIDE_LIST_C = 2,  // live play otherwise
};

enum SIDE_TABLE : int32_t {
    SIDE_TABLE_UPRIGHT,
    SIDE_TABLE_TURN_IN_PLACE,
    SIDE_TABLE_SEATED_POSITIVE_Z,
    SIDE_TABLE_SEATED_OTHER,
    SIDE_TABLE_LIVE,
    SIDE_TABLES,
};

enum : uint64_t { MOVE_FLAG_ACTOR_CLIP = 0x1000 };  // the single-clip move holds its clip

// One row of a corner person's gesture table.
struct CORNER_CLIP_ROW {
    const ANM_CLIP* clip;
    float shortestWait;  // seconds
    float longestWait;
    int32_t keepReaction;  // 0: playing the row lowers the reaction level
    float chance;
};
enum : int32_t { CORNER_ROWS = 4 };

// The single-clip move's parameter block.
struct ACTOR_CLIP_PARAMS {
    float rate;
    uint32_t unset;
    const ANM_CLIP* clip;
    int32_t mayEndByStick;
};

extern const MOVE_DESCRIPTOR MoveDesc_SideActorIdle;
extern const MOVE_DESCRIPTOR MoveDesc_SideActorSeatedIdle;
extern const MOVE_DESCRIPTOR MoveDesc_ActorClip;
extern const MOVE_DESCRIPTOR MoveDesc_CornerActorGesture;

// The clips come from the moves' clip package by placeholder names; tests may set single clips.
int32_t SideActor_BindClips(NAME_HASH package);
void SideActor_SetClip(int32_t role, const ANM_CLIP* clip);
const ANM_CLIP* SideActor_GetClip(int32_t role);  // null past the roles
void SideActor_ClearClips();

const MOTION_TABLE* SideActor_GetMotionTable(int32_t which);  // null past the tables
// The list length and clip i of a list (null outside).
int32_t SideActorIdle_ListLength(int32_t list);
const ANM_CLIP* SideActorIdle_ListClip(int32_t list, int32_t i);
// The list for the present phase and attack direction.
int32_t SideActorIdle_ListForPhase();
int32_t SideActorIdle_FindClipList(const ANM_CLIP* clip);  // A, B, C in that order, or SIDE_LIST_NONE

void SideActor_FrameCallback(COURT_ACTOR* actor);
float SideActor_TurnRate(COURT_ACTOR* actor);
void SideActorIdle_Start(COURT_ACTOR* actor);
void SideActorIdle_Update(COURT_ACTOR* actor);
void SideActorIdle_AnimOver(COURT_ACTOR* actor);
int32_t SideActorIdle_IsRunning(const COURT_ACTOR* actor);
void SideActorSeatedIdle_Start(COURT_ACTOR* actor);

// The corner table of a side (0 home, 1 away); null outside.
const CORNER_CLIP_ROW* CornerActor_GetTable(int32_t side);
void CornerActor_FrameCallback(COURT_ACTOR* actor);
void CornerActorGesture_Update(COURT_ACTOR* actor);
void CornerActorGesture_AnimOver(COURT_ACTOR* actor);

// Returns what the move start returned (0 when the move state was locked).
int32_t ActorClip_Play(COURT_ACTOR* actor, const ANM_CLIP* clip, float rate, int32_t mayEndByStick);
int32_t ActorClip_IsRunning(const COURT_ACTOR* actor);
// The single-clip move that a walk may end (played with mayEndByStick): a baseline action may
// unlock it to start its own clip.
int32_t Mvs_IsUnlockableWalk(COURT_ACTOR* actor);
void ActorClip_Start(COURT_ACTOR* actor);
void ActorClip_Update(COURT_ACTOR* actor);
void ActorClip_End(COURT_ACTOR* actor, intptr_t incoming);
