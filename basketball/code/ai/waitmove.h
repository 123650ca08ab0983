// Dead-ball and waiting moves: the waiting move with its clip lists by game phase, the referees'
// stance tables, the reactions near the court edges chosen from a table by reaction type, and the
// ball hand-back in which a player returns the ball to a fixed spot.
#pragma once

#include <cstdint>

#include "common/code/animation/anmclip.h"
#include "core/hash.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct MOTION_TABLE;
struct MOVE_DESCRIPTOR;

enum WAIT_LIST : int32_t {
    WAIT_LIST_HOLDER_TIPOFF,   // 1
    WAIT_LIST_HOLDER_FLAGGED,  // 5, move flag 0x1
    WAIT_LIST_HOLDER,          // 5
    WAIT_LIST_DEAD_BALL,       // 6, phase 7
    WAIT_LIST_TIMEOUT,         // 6, phase 14
    WAIT_LIST_LIVE_NEAR,       // 3, phase 9 within 914.4 cm of the play basket
    WAIT_LIST_LIVE_MIDDLE,     // 3, 914.4 to 1219.2 cm
    WAIT_LIST_ELSEWHERE,       // 2
    WAIT_LISTS,
};

// The clip of the stance tables' moving band: a referee walks to his spots on it.
constexpr const char* WAIT_WALK_CLIP_NAME = "wait_walk";

// Every clip name of the waiting lists, for the package writer.
void Wait_ForEachClipName(void (*visit)(void* user, const char* name), void* user);

enum WAIT_TABLE : int32_t {
    WAIT_TABLE_DEAD_BALL,  // the four waiting stances
    WAIT_TABLE_NEAR,
    WAIT_TABLE_FAR,
    WAIT_TABLE_TRAIL,
    WAIT_TABLE_LIVE,  // a referee running with play
    WAIT_TABLES,
};

enum : int32_t {
    EDGE_REACTION_ROWS = 48,
    EDGE_REACTION_CLIPS = 3,  // the first clip and up to two follow-ups
};

// Side flags of an edge reaction row (and of the actor, Mvs_GetReactionFlags).
enum : uint32_t {
    EDGE_FAMILY_MASK = 0x3f,
    EDGE_SIDELINE_A = 0x40,
    EDGE_SIDELINE_B = 0x80,
    EDGE_BASELINE_A = 0x100,
    EDGE_BASELINE_B = 0x200,
    EDGE_MASK = 0x3c0,
    EDGE_LEFT_HALF = 0x400,
    EDGE_FACING_A = 0x800,
    EDGE_FACING_B = 0x1000,
    EDGE_NO_SHOOTER = 0x2000,
    EDGE_NOT_WAITING = 0x4000,
    EDGE_MIRROR_UP = 264466,  // the bits a mirrored row swaps with the next ones
    EDGE_MIRROR_DOWN = 528932,
};

struct EDGE_REACTION_ROW {
    const ANM_CLIP_SET* set;
    const ANM_CLIP_SET* mirrored;
    int32_t type;
    uint32_t flags;
};

// The edge reaction's parameter block: the clips still to play and their turns.
struct EDGE_REACTION_PARAMS {
    const ANM_CLIP* clips[EDGE_REACTION_CLIPS];
    int32_t turns[EDGE_REACTION_CLIPS];
    int32_t next;
};

constexpr float WAIT_NEAR_BASKET = 914.4f;
constexpr float WAIT_MIDDLE_BASKET = 1219.2f;
constexpr float HANDBACK_HEIGHT_DROP = 42.672f;

extern MOVE_DESCRIPTOR MoveDesc_Wait;
extern MOVE_DESCRIPTOR MoveDesc_EdgeReaction;      // kind 0x39
extern MOVE_DESCRIPTOR MoveDesc_EdgeReactionLong;  // kind 0x3A, reaction type 23
extern MOVE_DESCRIPTOR MoveDesc_HandBack;

int32_t Wait_BindClips(NAME_HASH package);
void Wait_SetClip(int32_t list, int32_t i, const ANM_CLIP* clip);
void Wait_SetHandBackClip(int32_t i, const ANM_CLIP* clip);  // 0..1
int32_t Wait_ListLength(int32_t list);
void Wait_ClearClips();
const MOTION_TABLE* Wait_GetMotionTable(int32_t which);
void Wait_SetReactionRow(int32_t row, const EDGE_REACTION_ROW* value);  // rows are animation data
const EDGE_REACTION_ROW* Wait_GetReactionRow(int32_t row);              // null past the table

// The list the waiting move draws from for the actor now.
int32_t Mvs_WaitListFor(COURT_ACTOR* actor);
float Mvs_WaitTurnRate(COURT_ACTOR* actor);
int32_t Mvs_IsInWaitingStance(const COURT_ACTOR* actor);
// The referee's signal move for a call's signal code at a point: the reaction rows of that code
// (kind 0x3A for code 23, else 0x39); nothing when the table has none.
void Ref_StartSignalMove(COURT_ACTOR* referee, int32_t code, const VECTOR4* at);
void Mvs_ChooseStanceMotionTable(COURT_ACTOR* actor);
uint32_t Mvs_GetReactionFlags(COURT_ACTOR* actor);
int32_t Mvs_StartEdgeReaction(COURT_ACTOR* actor, const VECTOR4* point, int32_t type);
int32_t Mvs_StartStumble(COURT_ACTOR* actor, const VECTOR4* point);
void Mvs_PrepareHandBack(COURT_ACTOR* actor, const VECTOR4* spot, ANGLE16 facing);
void Mvs_HandBackRelease(COURT_ACTOR* actor);

void Mvs_WaitStartFunction(COURT_ACTOR* actor);
void Mvs_WaitUpdateFunction(COURT_ACTOR* actor);
void Mvs_WaitAnimationOverFunction(COURT_ACTOR* actor);
void Mvs_WaitEndFunction(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_EdgeReactionUpdate(COURT_ACTOR* actor);
void Mvs_ReactionAnimationOverFunction(COURT_ACTOR* actor);
void Mvs_ReactionEndFunction(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_HandBackStartFunction(COURT_ACTOR* actor);
void Mvs_HandBackUpdateFunction(COURT_ACTOR* actor);
