// The plain transition and the hold states. While the side runs its transition, the attackers
// without a fast-break lane run the transition lane: the ball handler pushes the ball up and
// passes ahead, the others fill lanes (a trailer, two wings, the far post) whose targets follow
// the ball handler. The hold states keep a computer player standing for team play or the play
// editor, with or without the stack's move-done flag.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct VECTOR4;

// Lanes of the transition-lane state.
enum : int32_t {
    TRANS_LANE_TRAILER = 0,
    TRANS_LANE_WING_A = 1,
    TRANS_LANE_WING_B = 2,
    TRANS_LANE_FAR_POST = 3,
    TRANS_LANE_HANDLER = 4,
    TRANS_LANES = 5,
};

// Frame words of the transition-lane state.
enum : int32_t {
    TRANS_WORD_TARGET = 0,    // d0-d3
    TRANS_WORD_HOLDER = 4,    // the ball handler followed
    TRANS_WORD_LANE = 5,
    TRANS_WORD_SIDE = 6,      // float +1 / -1
    TRANS_WORD_PATIENCE = 7,  // float seconds
};

extern const BHV_STATE Bhv_TransitionLaneState;
extern const BHV_STATE Bhv_HoldWithDoneState;
extern const BHV_STATE Bhv_HoldState;
extern const BHV_STATE Bhv_EditorHoldState;

int32_t Bhv_TransitionLaneUpdate(COURT_ACTOR* player, int32_t* data);
BHV_FRAME* Bhv_StartTransitionLane(COURT_ACTOR* player, int32_t lane, const VECTOR4* point, float side);
void Bhv_TransitionSwapLane(COURT_ACTOR* player, COURT_ACTOR* other, int32_t lane);
void Bhv_TransitionSetHolder(COURT_ACTOR* player, COURT_ACTOR* holder);
// The player who runs a lane of the side's plain transition, or null.
COURT_ACTOR* Transition_GetLaneRunner(const TEAM_AI_RECORD* team, int32_t lane);
// The target of a lane runner (and his side) from the followed ball handler.
void Transition_LaneTarget(COURT_ACTOR* player, int32_t* data);
// The ball handler's own lane: ahead of him, his patience under pressure, the pass ahead.
void Transition_HandlerStep(COURT_ACTOR* player, int32_t* data);

BHV_FRAME* Bhv_StartHoldWithDone(COURT_ACTOR* player);
BHV_FRAME* Bhv_StartHold(COURT_ACTOR* player);
BHV_FRAME* Bhv_StartEditorHold(COURT_ACTOR* player);
// A player who takes his place of the formation table (the huddle, the officials' spots): he
// steers to it and stays; once the table has no spot for him the state ends.
extern const BHV_STATE Bhv_SpotTableState;
BHV_FRAME* Bhv_StartSpotTable(COURT_ACTOR* player);
int32_t Bhv_SpotTableUpdate(COURT_ACTOR* player, int32_t* data);
