/*
 * Sets up the possession shot for several random seeds and checks where everyone ends up. The
 * player named in the game state's call becomes the shooter and gets the ball, while the others
 * are placed at random on the attacked half, outside a minimum distance. A second start must
 * change nothing, and a dead ball must let the bystanders' input through again.
 */
#include "basketball/code/ai/possshot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "tests/basketball/ai/defence_fixture.h"

namespace {

class PossessionShot : public DefenceGame {
protected:
    void TearDown() override
    {
        // The behaviours and the called player are dropped while the game's actors still exist,
        // before the base fixture tears down.
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) Bhv_ClearAll(a);
        Game_GetState()->call.player = nullptr;
        DefenceGame::TearDown();
    }
};

TEST_F(PossessionShot, StartingTwiceKeepsTheFirstPlacementAndBystandersKeepTheirDistance)
{
    COURT_ACTOR* shooter = attackers[2];
    Game_GetState()->call.player = shooter;
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        Rand_GlobalSeed(seed);
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) Bhv_ClearAll(a);
        Bhv_StartPossessionShot();
        EXPECT_EQ(Game_GetPhase(), PHASE_FREE_THROW);
        EXPECT_EQ(Ball_GetGameBall()->holder, shooter);
        VECTOR4 spot{};
        Bhv_PossessionShotSpot(&spot);
        EXPECT_NEAR(shooter->motion->current.position.z, spot.z, 0.01f);
        EXPECT_NEAR(std::fabs(spot.z), 487.68f, 0.01f);
        // Positions are stored in list order, so the second walk must meet the players in the same
        // order.
        VECTOR4 first[10];
        int32_t n = 0;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a), ++n) {
            first[n] = a->motion->current.position;
            if (a == shooter) continue;
            EXPECT_GE(std::fabs(first[n].x), POSSESSION_BYSTANDER_X - 0.01f) << "seed " << seed;
            EXPECT_GE(std::fabs(first[n].z), POSSESSION_BYSTANDER_Z - 0.01f) << "seed " << seed;
            EXPECT_GT(first[n].z * spot.z, 0.0f) << "on the attacked half";
        }
        // Nothing is cleared before this second start, so a depth of 1 below shows that no second
        // state was stacked on the first.
        Bhv_StartPossessionShot();
        n = 0;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a), ++n) {
            EXPECT_FLOAT_EQ(a->motion->current.position.x, first[n].x) << "the first placement stays";
            EXPECT_FLOAT_EQ(a->motion->current.position.z, first[n].z);
            EXPECT_EQ(a->behaviours->depth, 1);
        }
    }
    // The inbound ends both states and gives back the input.
    Game_SetPhase(PHASE_DEAD_BALL);
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        Bhv_RunTop(a, a->behaviours);
        if (a != shooter) {
            EXPECT_EQ(a->control->flags & POSSESSION_INPUT_IGNORED, 0u);
        }
    }
}

}  // namespace
