// The drill challenge's feeders, shooters and the knockout line on the headless game's players.
#include <gtest/gtest.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/chase.h"
#include "common/code/animation/control.h"
#include "basketball/code/ai/drillroles.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"

namespace {

// Every test gives one home player a role on a live game and then runs that role by hand, frame by
// frame. SetUp empties his behaviours first, so the role a test pushes is the one that Run finds
// on top. The tests judge the role by what it leaves in its frame data, in the player's controls,
// or in the knockout queries.
class DrillRoles : public ::testing::Test {
protected:
    HEADLESS_GAME game;
    COURT_ACTOR* player = nullptr;
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test sees the null
        // player.
        ASSERT_TRUE(game.StartLive());
        player = TeamAI_GetHomeRecord()->onCourt;
        Bhv_ClearAll(player);
    }
    void TearDown() override
    {
        game.Stop();
        StandIn_Reset();
    }
    void Give(COURT_ACTOR* to)
    {
        BALL_RECORD* b = Ball_GetGameBall();
        // A ball that has a holder is released first, so that it is never attached to a second
        // player while the first still has it.
        if (b->holder != nullptr) Ball_Release(b, BALL_STATE_LOOSE);
        Ball_AttachToPlayer(b, to);
    }
    // Runs the top behaviour once without stepping the game.
    static void Run(COURT_ACTOR* a) { Bhv_RunTop(a, a->behaviours); }
};

TEST_F(DrillRoles, AHolderWithoutAnEligibleTargetNeverArmsThePassTimer)
{
    Give(player);
    for (COURT_ACTOR* m = TeamAI_GetHomeRecord()->onCourt; m != nullptr; m = Actor_NextSameSide(m))
        if (m != player) m->flags |= 0x2u;  // set aside from play
    Drill_StartMover(player);
    BHV_FRAME* f = Bhv_Find(player->behaviours, &Drill_Mover);
    ASSERT_NE(f, nullptr);
    f->data[8] = 0;  // the push armed it; the holder's own frames decide from here
    for (int32_t i = 0; i < 5; ++i) Run(player);
    EXPECT_EQ(f->data[8], 0) << "no target, no timer";
    for (COURT_ACTOR* m = TeamAI_GetHomeRecord()->onCourt; m != nullptr; m = Actor_NextSameSide(m)) m->flags &= ~0x2u;
    // One frame is enough once a teammate is eligible again, so the five idle frames above were
    // not simply too few.
    Run(player);
    EXPECT_NE(f->data[8], 0) << "a target arms it";
}

TEST_F(DrillRoles, AKnockoutPlayerDeepBehindHisSpotWalksRoundTheLine)
{
    // The starts are z 379.12 and z 529.12, so the distance at which he begins to go round lies
    // between 50 and 200.
    const struct {
        float z;
        bool around;
    } cases[] = {{579.12f - 200.0f, true}, {579.12f - 50.0f, false}};
    for (const auto& c : cases) {
        Bhv_ClearAll(player);
        Motion_PlaceActor(player, 0, 0.0f, c.z);
        Knockout_StartWaiting(player);
        Run(player);
        const int32_t heading = player->control->desiredHeading;
        // A full turn is 65536, so both values are the same direction and either one counts as
        // straight.
        const bool straight = heading == 0 || heading == 65536;
        EXPECT_EQ(!straight, c.around) << "from z " << c.z << " heading " << heading;
        EXPECT_EQ(player->control->desiredSpeed == 1.0f, c.around) << "round at full speed, else a walk";
    }
    // Clearing the behaviours runs the role's exit, which has to drop the move flag checked next.
    Bhv_ClearAll(player);
    EXPECT_EQ(player->moveState->moveFlags & 0x40000u, 0u) << "the exit lets the move go";
}

TEST_F(DrillRoles, AKnockoutShooterBehindTheBasketLineNeverShootsFromThere)
{
    Give(player);
    Motion_PlaceActor(player, 0, 60.0f, 1300.0f);
    Knockout_StartShooter(player, Ball_GetGameBall(), 0, 0);
    for (int32_t i = 0; i < 3; ++i) Run(player);
    EXPECT_EQ(Bhv_Find(player->behaviours, &Bhv_ShotState), nullptr) << "no shot from behind the basket";
    EXPECT_GT(player->control->desiredSpeed, 0.0f) << "he walks back out";
    BALL_RECORD* ball = nullptr;
    // Starts at -1 so that the 0 expected below must have been written by the query.
    int32_t first = -1;
    ASSERT_EQ(Knockout_GetShooterBall(player, &ball, &first), 1);
    EXPECT_EQ(ball, Ball_GetGameBall());
    EXPECT_EQ(first, 0);
}

TEST_F(DrillRoles, ALooseKnockoutBallGetsItsShooterAsRebounder)
{
    BALL_RECORD* b = Ball_GetGameBall();
    // Nobody is given the ball afterwards, so the shooter starts his role with it loose.
    if (b->holder != nullptr) Ball_Release(b, BALL_STATE_LOOSE);
    Knockout_StartShooter(player, b, 1, 0);
    Run(player);
    EXPECT_EQ(Knockout_FindRebounderOf(b), player);
    // Being named rebounder is not enough; the bit for this ball's index must be set in his mask
    // too.
    EXPECT_NE(player->ballMask & (1u << Ball_GetIndex(b)), 0u);
}

}  // namespace
