// The dribble gait and limited turning: between dribble moves a ball handler runs a pair of
// blended locomotion clips chosen by how far the stick is pushed (stand, walk, jog, run,
// sprint), steered toward the stick, handing a sharp turn over to a turn move. Three small
// routines turn an actor's facing at a limited rate for the moves of other files.
#pragma once

#include <cstdint>

#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/motionset.h"

struct COURT_ACTOR;

enum : int32_t {
    GAIT_SETS = 30,
    GAIT_ENTRIES = 5,
    GAIT_SPRINT_ENTRY = 0x1,  // the entry's flag: used only while sprint is set
};

struct GAIT_ENTRY {
    MOTION_CLIP clipB;  // with the ball in hand B (or when the caller does not ask for the hand)
    MOTION_CLIP clipA;
    float threshold;  // least stick magnitude in use
    float speedB, speedA;
    uint32_t flags;  // bit 0 the sprint entry; the first and second bytes the style turn
    int32_t releaseKeyB, releaseKeyA;
};

struct GAIT_SET {
    GAIT_ENTRY entries[GAIT_ENTRIES];
};

// The switches of the gait (data words, both 1 as shipped).
struct GAIT_SWITCHES {
    int32_t requestFlag;  // the gait asks for the animation-request bits
    int32_t movingStand;  // a stick below 0.4 still blends the stand with the walk
};

const GAIT_SET* PlayerMotion_GetGaitSet(int32_t index);  // null outside 0..29
GAIT_SWITCHES* PlayerMotion_GetGaitSwitches();
// The entry the stick plays and its partner: both -1 when no entry qualifies.
void PlayerMotion_ChooseGaitEntries(const GAIT_SET* set, float stick, int32_t sprint, int32_t count, int32_t* entry,
                                    int32_t* partner);
void PlayerMotion_PlayDribbleGait(COURT_ACTOR* actor, const GAIT_SET* set, int32_t sprint, int32_t useHand,
                                  int32_t count, int32_t headingOffset);
int32_t PlayerMotion_StartTurnMove(COURT_ACTOR* actor, int32_t turn);
int32_t PlayerMotion_TurnFacingLimited(COURT_ACTOR* actor, int32_t turn);
// Adds the turn to the held and desired facings, the root heading, the facing and the last turn.
void PlayerMotion_ApplyFacingTurn(COURT_ACTOR* actor, int32_t turn);
int32_t PlayerMotion_TurnWithStick(COURT_ACTOR* actor, int32_t turn);
int32_t PlayerMotion_TurnTowardStick(COURT_ACTOR* actor, int32_t towardBasket);
void PlayerMotion_PullToBallHandPoint(COURT_ACTOR* actor);
// The turn (ANGLE16) an entry's style bits ask for: its first byte, or its second when the ball is
// not in hand B.
int32_t PlayerMotionDribble_GetStyleTurn(const GAIT_ENTRY* entry, int32_t useSecondByte);

void PlayerMotion_ForEachGaitClip(MOTION_CLIP_VISITOR visit, void* user);
int32_t PlayerMotion_BindGaitClips(uint32_t package);
