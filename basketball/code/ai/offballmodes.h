// The off-ball motion modes: for a player without the ball the player-motion move keeps his
// motion mode in the off-ball range once a frame: standing, moving while facing a target,
// sprinting, cutting, back-pedalling, turning to the ball, and the short transition clips
// between them.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

enum : int32_t {
    OFFBALL_PENDING = 1,
    OFFBALL_MOVING = 48,  // resolves at once to the last real mode
    OFFBALL_DEFAULT_FACING = 49,
    OFFBALL_SPRINT = 50,
    OFFBALL_TARGET_RIGHT = 51,
    OFFBALL_TARGET_LEFT = 52,  // the target 45 to 135 degrees counter-clockwise of the stick
    OFFBALL_AWAY_FROM_TARGET = 53,
    OFFBALL_FACING_RIGHT = 54,
    OFFBALL_FACING_LEFT = 55,
    OFFBALL_BACKPEDAL = 56,
    OFFBALL_CUT_SIDE_A = 57,
    OFFBALL_CUT_BEHIND = 58,
    OFFBALL_CUT_SIDE_B = 59,
    OFFBALL_STAND = 60,
    OFFBALL_OUT_OF_BACKPEDAL_A = 61,
    OFFBALL_OUT_OF_BACKPEDAL_B = 62,
    OFFBALL_OUT_OF_FACING_A = 63,
    OFFBALL_OUT_OF_FACING_B = 64,
    OFFBALL_TO_NEW_FAST = 65,
    OFFBALL_STOP_BACKPEDAL = 66,
    OFFBALL_TURN_TO_BALL = 67,
    OFFBALL_TO_NEW = 68,
    OFFBALL_BACKPEDAL_TO_RIGHT = 69,
    OFFBALL_BACKPEDAL_TO_LEFT = 70,
    OFFBALL_CUT_FROM_BACKPEDAL = 71,
};

// The per-slot words the modes keep beside the motion state.
struct OFFBALL_STATE {
    int32_t speedClass;  // 2 from a stick in use of 0.9, 1 from 0.625, 0 below 0.4
    int32_t previousSpeedClass;
    int32_t turnSide;  // -1 or 1 while turning to the ball
    float transitionClock;
};

int32_t PlayerMotion_HandleOffBallModes(COURT_ACTOR* actor);  // 0
int32_t PlayerMotion_StartMovingFromStand(COURT_ACTOR* actor, int32_t* out);
int32_t PlayerMotion_CheckTurnToBall(COURT_ACTOR* actor, int32_t angle);
int32_t PlayerMotion_GetOffBallSituation(COURT_ACTOR* actor);
int32_t PlayerMotion_ChooseFacingMode(COURT_ACTOR* actor, int32_t* now, int32_t* again);
int32_t PlayerMotion_HandleOffBallPending(COURT_ACTOR* actor);
OFFBALL_STATE* PlayerMotion_GetOffBallState(COURT_ACTOR* actor);  // null outside the ten slots
void PlayerMotion_ResetOffBallStates();
