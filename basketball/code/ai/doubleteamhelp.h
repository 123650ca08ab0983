// The double-team helper: team defence picks a second defender to trap the ball handler; he runs
// to a trap spot beside the handler and, once he and the handler's own defender are both close,
// springs the three-player trap move. He gives up when the handler gets away from where the trap
// was called or loses the ball.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct GUARD_TARGET;

constexpr float DOUBLE_TEAM_ESCAPE = 304.8f;     // the handler this far from the trap call ends it
constexpr float DOUBLE_TEAM_ARRIVED = 60.96f;    // the helper counts as there
constexpr float DOUBLE_TEAM_SPOT_GAP = 91.44f;   // the trap spot's distance from the handler
constexpr float DOUBLE_TEAM_HANDOVER = 0.25f;    // seconds after the push

// The frame words, in order.
struct DOUBLE_TEAM_FRAME {
    VECTOR4 trapPosition;  // the handler's floor position when the trap was called
    float distance;
    float unused;  // -1 at push
    COURT_ACTOR* target;
    int32_t requested;  // by the user
    int32_t finished;
    float handoverTime;
    int32_t handoverDone;
};
static_assert(sizeof(DOUBLE_TEAM_FRAME) <= BHV_FRAME_WORDS * 4);

extern const BHV_STATE DoubleTeam;

// The frame (the running one when already on the stack), or null without a defender or target.
DOUBLE_TEAM_FRAME* Bhv_StartDoubleTeam(COURT_ACTOR* defender, COURT_ACTOR* target, int32_t requested);
// Calls the trap off unless it was asked for by the user and keepRequested is set; the frame or null.
DOUBLE_TEAM_FRAME* Bhv_EndDoubleTeam(COURT_ACTOR* defender, int32_t keepRequested);
int32_t Bhv_IsDoubleTeaming(COURT_ACTOR* defender);
void Def_GetTrapSpot(COURT_ACTOR* target, COURT_ACTOR* defender, GUARD_TARGET* out);
int32_t Bhv_DoubleTeamUpdate(COURT_ACTOR* defender, int32_t* data);
void Bhv_DoubleTeamExit(COURT_ACTOR* defender, int32_t* data);
