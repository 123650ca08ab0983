// The off-ball motion modes on the headless game: the turn to the ball, mode 48 that never stays,
// the transition clips that wait for a quarter second in the previous mode, and the way the
// player-motion move reaches them.
#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/locomove.h"
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/offballmodes.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmactor.h"
#include "basketball/code/ai/actormotion.h"
#include "tests/basketball/ai/loco_game_fixture.h"

namespace {

class OffBallModes : public LocomotionGame {
protected:
    void SetUp() override
    {
        LocomotionGame::SetUp();
        p = Actor_NextSameSide(TeamAI_GetHomeRecord()->onCourt);
        Motion_PlaceActor(p, 0, 200.0f, 300.0f);  // on the court
        game.Run(5);
        r = PlayerMotion_GetSlot(p);
        ASSERT_NE(r, nullptr);
    }
    // Stand with an idle stick, facing `off` from the ball.
    void StandOffTheBall(int32_t off, float idle)
    {
        PlayerMotion_SetState(p, OFFBALL_STAND, 1);
        r->driveMagnitude = 0.0f;
        r->driveOffTime = idle;
        Anm_SetActorFacing(p, static_cast<ANGLE16>(Actor_GetAngleToBall(p) + off));
    }
    COURT_ACTOR* p = nullptr;
    PLAYER_MOTION_STATE* r = nullptr;
};

TEST_F(OffBallModes, AStandingPlayerOffTheBallTurnsToItAfterAnIdleMomentAndStopsWithinFifteenDegrees)
{
    struct CASE {
        int32_t off;  // ANGLE16
        float idle;   // s
        int32_t phase;
        int32_t mode;
    } cases[] = {
        {8192 + 100, 0.2f, PHASE_LIVE, OFFBALL_TURN_TO_BALL},
        {-12000, 0.2f, PHASE_LIVE, OFFBALL_TURN_TO_BALL},
        {8192 - 200, 0.2f, PHASE_LIVE, OFFBALL_STAND},  // less than 45 degrees off
        {12000, 0.1f, PHASE_LIVE, OFFBALL_STAND},       // the stick idle too short a time
        {12000, 0.2f, PHASE_DEAD_BALL, OFFBALL_STAND},  // not in live play
    };
    for (const CASE& c : cases) {
        Game_GetState()->phase = c.phase;
        StandOffTheBall(c.off, c.idle);
        PlayerMotion_HandleOffBallModes(p);
        EXPECT_EQ(r->state, c.mode) << c.off << " " << c.idle << " " << c.phase;
        if (c.mode == OFFBALL_TURN_TO_BALL) {
            EXPECT_EQ(PlayerMotion_GetOffBallState(p)->turnSide, c.off < 0 ? -1 : 1);
        }
    }
    Game_GetState()->phase = PHASE_LIVE;
    StandOffTheBall(12000, 0.2f);
    PlayerMotion_HandleOffBallModes(p);
    ASSERT_EQ(r->state, OFFBALL_TURN_TO_BALL);
    // Part of the way round: still turning.
    Anm_SetActorFacing(p, static_cast<ANGLE16>(Actor_GetAngleToBall(p) + 3640));  // 20 degrees
    PlayerMotion_HandleOffBallModes(p);
    EXPECT_EQ(r->state, OFFBALL_TURN_TO_BALL);
    Anm_SetActorFacing(p, static_cast<ANGLE16>(Actor_GetAngleToBall(p) + 2000));  // 11 degrees
    PlayerMotion_HandleOffBallModes(p);
    EXPECT_EQ(r->state, OFFBALL_STAND) << "done within 15 degrees";
    EXPECT_EQ(r->scriptFlag, 1) << "the turn's clip is over";
}

TEST_F(OffBallModes, ModeFortyEightNeverPersists)
{
    struct CASE {
        int32_t before;
        bool throughPending;
    } cases[] = {{OFFBALL_FACING_RIGHT, false}, {OFFBALL_BACKPEDAL, false}, {OFFBALL_TARGET_LEFT, true},
                 {OFFBALL_SPRINT, false}};
    for (const CASE& c : cases) {
        PlayerMotion_SetState(p, c.before, 1);
        if (c.throughPending) PlayerMotion_SetState(p, OFFBALL_MOVING, 0);
        PlayerMotion_SetState(p, OFFBALL_MOVING, 1);
        r->driveMagnitude = 0.7f;
        PlayerMotion_HandleOffBallModes(p);
        EXPECT_NE(r->state, OFFBALL_MOVING) << c.before;
        EXPECT_NE(r->state, 0) << c.before;
    }
}

TEST_F(OffBallModes, ATransitionClipIsAskedForOnlyAfterAQuarterSecondInThePreviousMode)
{
    for (float inMode : {0.1f, 0.3f}) {
        PlayerMotion_SetState(p, OFFBALL_BACKPEDAL, 1);
        r->stateTime = inMode;
        r->driveMagnitude = 0.0f;  // he stops
        PlayerMotion_HandleOffBallModes(p);
        if (inMode < 0.25f) {
            EXPECT_EQ(r->state, OFFBALL_STAND) << "straight to the stand";
        } else {
            EXPECT_EQ(r->state, OFFBALL_PENDING) << "the stop clip out of the back-pedal waits";
            EXPECT_EQ(r->stateOverride, OFFBALL_STOP_BACKPEDAL);
        }
    }
    // The pending stop resolves to the stand once the channel is free and the clip is over (the
    // player-motion move copies the mode into the previous mode as each frame starts).
    r->previousState = r->state;
    PlayerMotion_HandleOffBallModes(p);
    EXPECT_EQ(r->state, OFFBALL_PENDING) << "the stop clip has not ended";
    r->previousState = r->state;
    r->scriptFlag = 1;
    PlayerMotion_HandleOffBallModes(p);
    EXPECT_EQ(r->state, OFFBALL_STAND);
}

// A catch-wait move (kind 0x0C) runs the player-motion move's update for a player without the
// ball: its off-ball branch keeps his mode.
const MOVE_DESCRIPTOR kCatchWait = {0x0C000001u, nullptr, nullptr, nullptr, nullptr};

TEST_F(OffBallModes, ThePlayerMotionMovesOffBallBranchRunsTheModes)
{
    PlayerMotion_SetState(p, OFFBALL_STAND, 1);
    p->moveState->current = &kCatchWait;
    p->moveState->steering.speedFraction = 0.7f;
    Mvs_LocomotionUpdateFunction(p);
    EXPECT_EQ(r->state, OFFBALL_DEFAULT_FACING) << "moving in a catch move: default facing";
    p->moveState->steering.speedFraction = 0.0f;
    Mvs_LocomotionUpdateFunction(p);
    EXPECT_EQ(r->state, OFFBALL_STAND);
    p->moveState->current = &MoveDesc_OffBallLocomotion;
}

}  // namespace
