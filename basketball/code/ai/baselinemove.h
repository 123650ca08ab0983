// The baseline people (kind 6) behind the end lines: their idle entry into a looping pose, the pose
// loop, the single-clip reactions to game events, the reactions in pairs or threes with clip sets,
// their motion-table choice, and the search for a partner near them.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct ANM_CLIP;
struct COURT_ACTOR;
struct MOTION_TABLE;
struct MOVE_DESCRIPTOR;
#include "common/code/animation/anmclip.h"

constexpr float BASELINE_PARTNER_REACH = 609.6f;  // cm, strictly within
constexpr float BASELINE_CLIP_NEARBY = 1219.2f;
constexpr float BASELINE_Z_LIMIT = 1828.8f;

enum BASELINE_CLIP : int32_t {
    BASELINE_CLIP_ENTRY,           // the idle entry from the set-up phase
    BASELINE_CLIP_ENTRY_FIRST,     // four: the idle entry otherwise
    BASELINE_CLIP_RISE_FIRST = BASELINE_CLIP_ENTRY_FIRST + 4,  // two: the rise on actions 122 and 123
    BASELINE_CLIP_UPRIGHT_TURN = BASELINE_CLIP_RISE_FIRST + 2,
    BASELINE_CLIP_LOW_FIRST,                                    // fourteen: 131 and others, low pose
    BASELINE_CLIP_UP131_FIRST = BASELINE_CLIP_LOW_FIRST + 14,   // five: 131 upright
    BASELINE_CLIP_UPDEF_FIRST = BASELINE_CLIP_UP131_FIRST + 5,  // five: other actions upright
    BASELINE_CLIP_PAIR_LOW_FIRST = BASELINE_CLIP_UPDEF_FIRST + 5,    // six: 133 low
    BASELINE_CLIP_PAIR_UP_FIRST = BASELINE_CLIP_PAIR_LOW_FIRST + 6,  // six: 133 upright
    BASELINE_CLIP_A134_LINKED = BASELINE_CLIP_PAIR_UP_FIRST + 6,
    BASELINE_CLIP_A134_FIRST,                                   // three
    BASELINE_CLIP_POSE_FIRST = BASELINE_CLIP_A134_FIRST + 3,    // one a motion table's pose
    BASELINE_CLIPS = BASELINE_CLIP_POSE_FIRST + 8,
};

enum BASELINE_TABLE : int32_t {
    BASELINE_TABLE_DEFAULT,
    BASELINE_TABLE_LOW,
    BASELINE_TABLE_LINKED,
    BASELINE_TABLE_LINKED_LOW,
    BASELINE_TABLE_FLAG,
    BASELINE_TABLE_ALT_FIRST,  // three
    BASELINE_TABLES = BASELINE_TABLE_ALT_FIRST + 3,
};

// The group clip sets filled outside the moves: pairs (left, right), threes facing another actor
// and threes facing the attacked basket.
enum BASELINE_GROUP_SLOT : int32_t {
    BASELINE_PAIR_LEFT,
    BASELINE_PAIR_RIGHT,
    BASELINE_THREE_LEFT,
    BASELINE_THREE_RIGHT,
    BASELINE_THREE_BASKET_LEFT,
    BASELINE_THREE_BASKET_RIGHT,
    BASELINE_GROUP_SLOTS,
};

struct BASELINE_TWO_CLIP {
    const ANM_CLIP* first;
    float firstTime;
    const ANM_CLIP* second;
    float secondTime;
};
enum : int32_t { BASELINE_TWO_CLIP_RECORDS = 4 };

// The moves' parameter block.
struct BASELINE_PARAMS {
    int32_t startHeading;  // ANGLE16; the pose loop keeps its entry here
    int32_t upright;
    int32_t paired;
    float pairX, pairZ;
    COURT_ACTOR* partner;
    const BASELINE_TWO_CLIP* twoClip;
};

extern MOVE_DESCRIPTOR MoveDesc_BaselineIdle;
extern MOVE_DESCRIPTOR MoveDesc_BaselinePose;
extern MOVE_DESCRIPTOR MoveDesc_BaselineGroupMember;
extern MOVE_DESCRIPTOR MoveDesc_BaselineReaction;
extern MOVE_DESCRIPTOR MoveDesc_BaselineGroupLeader;

int32_t Baseline_BindClips(NAME_HASH package);
void Baseline_SetClip(int32_t role, const ANM_CLIP* clip);
void Baseline_ClearClips();
void Baseline_SetGroupSet(int32_t slot, const SYNC_ANIM_SET* set);
void Baseline_SetTwoClip(int32_t index, const BASELINE_TWO_CLIP* record);
const MOTION_TABLE* Baseline_GetMotionTable(int32_t which);  // null past the tables

void Mvs_InitBaselineActors();
// The baseline people's starting moves at the gameplay init.
void Cheerleaders_InitMoves();
void Mvs_SelectBaselineMotionTable(COURT_ACTOR* actor);
int32_t Mvs_IsBaselineActorFree(COURT_ACTOR* actor);
int32_t Mvs_IsOutsideTokenWindow(COURT_ACTOR* actor);
int32_t Mvs_IsBaselinePairable(const COURT_ACTOR* actor);
COURT_ACTOR* Mvs_FindBaselinePartner(COURT_ACTOR* actor, const COURT_ACTOR* excluded);
int32_t Mvs_IsClipUsedNearby(COURT_ACTOR* actor, const ANM_CLIP* clip);
void Mvs_SetBaselineGroupParams(COURT_ACTOR* actor, float offsetX, float offsetZ, int32_t upright, COURT_ACTOR* partner);
void Mvs_SetContactFlag1(COURT_ACTOR* actor);

void Mvs_BaselineIdleStartFunction(COURT_ACTOR* actor);
void Mvs_BaselineIdleUpdateFunction(COURT_ACTOR* actor);
void Mvs_BaselineIdleAnimationOverFunction(COURT_ACTOR* actor);
void Mvs_BaselinePoseStartFunction(COURT_ACTOR* actor);
void Mvs_BaselinePoseUpdateFunction(COURT_ACTOR* actor);
void Mvs_BaselineReactionStartFunction(COURT_ACTOR* actor);
void Mvs_BaselineReactionUpdateFunction(COURT_ACTOR* actor);
void Mvs_BaselineReactionAnimationOverFunction(COURT_ACTOR* actor);
void Mvs_BaselineReactionEndFunction(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_BaselineGroupStartFunction(COURT_ACTOR* actor);
void Mvs_BaselineGroupUpdateFunction(COURT_ACTOR* actor);
void Mvs_BaselineGroupEndFunction(COURT_ACTOR* actor, intptr_t incoming);
