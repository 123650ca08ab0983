// The computer defence through the game's own frames: the guards reach their spots, a missed
// jump shot is boxed out with at most two going for the ball, and the free ball is chased by one
// defender who asks for the pick-up; two runs replay to one state hash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballflight.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/guardman.h"
#include "basketball/code/ai/guardspot.h"
#include "basketball/code/ai/rebound.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/ai/teamsituation.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/ai/blockmove.h"
#include "basketball/code/mvs.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/ball_body_fixture.h"
#include "tests/basketball/ai/defence_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/moves_package.h"
#include "tests/support/player_rig.h"

namespace {

struct DEFENCE_RUN {
    float worstGap = 0.0f;     // the farthest guard from his spot after 2 s
    int32_t boxingOut = 0;     // guards in the box-out the frame after the release
    int32_t mostCommitted = 0;
    int32_t mostChasers = 0;
    int32_t pickedBy = -1;  // the side whose player first picked up the free ball (1 the defence)
    float chaserGap = 1.0e9f;  // the nearest the chaser came to the free ball
    uint64_t hash = 0;
};

DEFENCE_RUN RunDefence()
{
    DEFENCE_RUN run;
    // The package's clips stand on the players' rig, as in the game.
    PLAYER_RIG rig;
    if (!rig.Load()) return run;
    MOVES_PACKAGE package;
    if (!package.Load()) return run;
    HEADLESS_GAME game;
    if (!game.StartLive()) return run;
    Bhv_ResetGuardCarrierFlags();
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    const float dir = DefenceFixture_HalfCourtSet(home, away);
    COURT_ACTOR* holder = home->onCourt;
    COURT_ACTOR* d = nullptr;
    for (d = away->onCourt; d != nullptr; d = Actor_NextSameSide(d)) Bhv_GuardInLivePlay(d);
    game.Run(120);
    for (d = away->onCourt; d != nullptr; d = Actor_NextSameSide(d)) {
        GUARD_TARGET spot{};
        Defense_ComputeSpot(&spot, d, Defense_GetMatchup(d));
        VECTOR4 at{};
        Actor_GetFloorPosition(d, &at);
        run.worstGap = std::max(run.worstGap, std::hypot(at.x - spot.position.x, at.z - spot.position.z));
    }

    // The holder goes up for a jump shot and lets it go at the rim. A block's cooldown, renewed each
    // frame, keeps every hand down through the chain: the guard beside him does not block the shot
    // and nobody tips the rebound, so it is the box-out's.
    Mvs_StartBlockCooldown();
    holder->moveState->lock = 0;
    Mvs_StartMove(holder, &MoveDesc_Jumper);
    game.Run(12);
    BALL_RECORD* ball = Ball_GetGameBall();
    Ball_Release(ball, BALL_STATE_SHOT);
    BallBodyFixture_Place(ball->physics, VECTOR4{0.0f, 250.0f, dir * 900.0f, 1.0f}, VECTOR4{10.0f, 560.0f, dir * 550.0f, 0.0f});
    ball->state = BALL_STATE_SHOT;
    Ball_MarkReleased(ball);
    game.Step();
    for (d = away->onCourt; d != nullptr; d = Actor_NextSameSide(d)) run.boxingOut += Bhv_IsCurrent(d->behaviours, &BoxOut);

    for (int32_t frame = 0; frame < 600; ++frame) {
        StandIn_ClearLog();
        Mvs_StartBlockCooldown();
        game.Step();
        int32_t committed = 0, chasers = 0;
        for (d = away->onCourt; d != nullptr; d = Actor_NextSameSide(d)) {
            committed += Reb_GetCommitted(d);
            if (Bhv_IsChasingBall(d)) {
                ++chasers;
                run.chaserGap = std::min(run.chaserGap, Actor_GetDistToBallOf(d, ball));
            }
        }
        run.mostCommitted = std::max(run.mostCommitted, committed);
        run.mostChasers = std::max(run.mostChasers, chasers);
        if (run.pickedBy < 0 && ball->holder != nullptr && ball->holder->kind == ACTOR_KIND_PLAYER)
            run.pickedBy = ball->holder->team == away ? 1 : 0;
    }
    run.hash = game.StateHash();
    Mvs_ClearBlockCooldown();
    game.Stop();
    Bhv_ResetGuardCarrierFlags();
    return run;
}

// The chain ends with the one chaser on the ball picking it up.
TEST(DefenceGame, GuardsThenABoxedOutMissThenOneDefenderChasesTheFreeBall)
{
    const DEFENCE_RUN first = RunDefence();
    StandIn_Reset();
    const DEFENCE_RUN second = RunDefence();
    StandIn_Reset();
    EXPECT_LT(first.worstGap, 150.0f) << "every guard within 150 cm of his spot after 2 s";
    EXPECT_EQ(first.boxingOut, 5) << "the shot in the air takes every guard to the box-out";
    EXPECT_GE(first.mostCommitted, 1);
    EXPECT_LE(first.mostCommitted, REBOUND_COMMIT_LIMIT) << "at most two go for the ball";
    EXPECT_EQ(first.mostChasers, 1) << "one defender chases the free ball";
    EXPECT_LT(first.chaserGap, 60.96f) << "and gets to it";
    EXPECT_EQ(first.pickedBy, 1) << "and picks it up: the defence takes the rebound";
    EXPECT_NE(first.hash, 0u);
    EXPECT_EQ(first.hash, second.hash);
}

}  // namespace
