// Two small move families of the players away from live play: the walk-off (a player walks with a
// chosen clip toward a spot beside the court near midcourt) and the two-player meeting (players of
// both teams meet and play a paired reaction).
#pragma once

#include <cstdint>

#include "core/maths.h"

struct ANM_CLIP;
struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;
struct SYNC_MOVE_CANDIDATE;
struct SYNC_MOVE_SOLUTION;

extern MOVE_DESCRIPTOR MoveDesc_WalkOff;  // kind 0x3D

struct WALK_OFF_ENTRY {
    const ANM_CLIP* clips[2];  // for actors at z <= 0, at z > 0
    float duration;            // seconds
    int32_t zoneEdge;          // walk to the edge of court zone 8 instead of x 609.6
    float weight;
};
struct WALK_OFF_LIST {
    WALK_OFF_ENTRY* entries;
    int32_t count;
};

enum : int32_t {
    WALK_OFF_LISTS = 2,
    WALK_OFF_ENTRIES = 2,
    MEETING_ROWS = 2,
};

// Each entry replaces the choice when a draw is below weight / running sum; null for an empty list.
const WALK_OFF_ENTRY* Mvs_PickWeightedEntry(const WALK_OFF_LIST* list);
int32_t Mvs_WalkOffTarget(COURT_ACTOR* actor, int32_t* turn, const WALK_OFF_ENTRY* entry, VECTOR4* point);
int32_t Mvs_PlanWalkOff(COURT_ACTOR* actor, VECTOR4* start, int32_t* turn);
int32_t Mvs_StartWalkOff(COURT_ACTOR* actor);
int32_t Mvs_IsWalkingOff(const COURT_ACTOR* actor);
void Mvs_WalkOffInit();
void Mvs_WalkOffEnd(COURT_ACTOR* actor, intptr_t incoming);
int32_t Mvs_PlanMeeting(COURT_ACTOR* a, COURT_ACTOR* b, SYNC_MOVE_SOLUTION* plan);
int32_t Mvs_StartMeeting(const SYNC_MOVE_SOLUTION* plan);

// The lists and rows are data: the animation data's clips (tests set them).
WALK_OFF_LIST Mvs_GetWalkOffList(int32_t list);  // 0 when the reference team is the first team
SYNC_MOVE_CANDIDATE* Mvs_GetMeetingRows();
void Mvs_ClearWalkOffData();
