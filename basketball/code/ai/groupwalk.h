// The running group scenes: four slots, each holding a chosen scene whose participants walk to
// their marks with the group walk behaviour state; the leader starts the scene once everybody
// has arrived and the group stands close enough together.
#pragma once

#include <cstdint>

#include "basketball/code/ai/groupscene.h"
#include "core/maths.h"

struct ANM_CLIP_SET;
struct BHV_STATE;
struct COURT_ACTOR;

enum : int32_t {
    GROUP_SCENE_SLOTS = 4,
    GROUP_SITUATIONS = 4,        // the callers' own scene tables
    GROUP_SITUATION_ROWS = 8,
};

struct GROUP_SCENE_SLOT {
    int32_t active;
    SCENE scene;  // the chosen scene: its participants, count and leader role
};

// Frame data of the group walk state.
struct GROUP_WALK_FRAME {
    VECTOR4 mark;
    int32_t heading;
    float deadline;  // gameplay time
    int32_t index;   // the participant's role
    int32_t slot;
};

extern const BHV_STATE Bhv_GroupWalkState;

void Mvs_ClearGroupSlots();
const GROUP_SCENE_SLOT* Mvs_GetGroupSlot(int32_t slot);  // null outside 0..3
// situation < 0: the game phase's table; 0..3 the situation tables. Returns the slot, or -1.
int32_t Mvs_StartGroupScene(int32_t situation, COURT_ACTOR* subject, float maxCost, float walkTime);
int32_t Mvs_StartGroupSceneNear(COURT_ACTOR* actor, int32_t situation, float spreadLimit, float walkTime);
int32_t Mvs_StartGroupSceneAt(COURT_ACTOR* a, COURT_ACTOR* b, float spreadLimit, float walkTime, int32_t e);
// Sends every participant of the slot's scene walking to its mark.
void Mvs_WalkGroupToMarks(int32_t slot, float walkTime);
int32_t Bhv_GroupWalkUpdate(COURT_ACTOR* actor, int32_t* data);
void Bhv_GroupWalkExit(COURT_ACTOR* actor, int32_t* data);
int32_t AI_IsInGroupWalkState(COURT_ACTOR* actor);
int32_t Mvs_GetGroupWalkHeading(COURT_ACTOR* actor);
int32_t Mvs_GetGroupSize(COURT_ACTOR* actor);
COURT_ACTOR* Mvs_GetNearestGroupMate(COURT_ACTOR* actor);
COURT_ACTOR* Mvs_GetGroupMateAfter(COURT_ACTOR* actor, int32_t k);
int32_t Mvs_IsSceneInUse(const SCENE* scene);
// An active slot's scene plays this clip set.
int32_t Mvs_IsSceneSetInUse(const ANM_CLIP_SET* set);
// The sum of the participants' distances to their marks.
float Mvs_GetSceneSpread(const SCENE* scene);
SCENE_ROW* Mvs_GetSituationRows(int32_t situation, int32_t* count);
