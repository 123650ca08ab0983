// The move state machine and the actor motion inside a headless game.
#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/stealexposure.h"
#include "basketball/code/locomotion.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "tests/support/game_settings.h"
#include "tests/support/headless_game.h"

namespace {

class MovesInAGame : public ::testing::Test {
protected:
    void TearDown() override
    {
        game.Stop();
        Ball_SetHeapFunctions(nullptr, nullptr);
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    HEADLESS_GAME game;
};

TEST_F(MovesInAGame, EveryActorStartsStandingWithItsOwnRecords)
{
    ASSERT_TRUE(game.Start(HEADLESS_GAME_OPTIONS()));
    int32_t n = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor, ++n) {
        ASSERT_EQ(a->moveState, Mvs_GetStateRecord(n)) << "move states in list order";
        ASSERT_EQ(a->motion, Motion_GetRecord(n)) << "motion records in list order";
        // Standing: a player in his own stand move, anyone else in the motion-table idle.
        const MOVE_DESCRIPTOR* standing = a->moveState->movementClass == ACTOR_KIND_PLAYER ? &MoveDesc_OffBallLocomotion
                                                                                            : &MoveDesc_MotionIdle;
        EXPECT_TRUE(a->moveState->current == standing || a->moveState->current == &MoveDesc_Stand)
            << "actor " << n << " kind " << a->kind;
        EXPECT_EQ(a->moveState->movementClass, a->kind);
        EXPECT_EQ(a->motion->current.position.w, 1.0f);
        EXPECT_TRUE(std::isfinite(a->motion->current.position.x) && std::isfinite(a->motion->current.position.z));
    }
    EXPECT_GT(n, 10);
    int32_t players = 0;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a), ++players)
        EXPECT_EQ(a->moveState->stealExposure, StealExposure_GetRecord(players));
    EXPECT_EQ(players, 10);
}

// The locomotion's spring knows who has the ball: a computer player who keeps the game ball runs
// on the holder's firmer spring (some 52 at the default rating 50, just above half rating, on the
// way from the holder's 50 to 240; off the ball 41, on the way from 40 to 160).
TEST_F(MovesInAGame, TheBallHolderRunsOnTheHoldersSpring)
{
    const float kHolderSpring = 50.0f + 190.0f * (50.0f / 99.0f - 0.5f) * 2.0f;
    ASSERT_TRUE(game.StartLive(HEADLESS_GAME_OPTIONS()));
    COURT_ACTOR* last = nullptr;
    int32_t heldFor = 0, holderSprings = 0, otherSprings = 0;
    for (int32_t frame = 0; frame < 1800; ++frame) {
        game.Run(1);
        COURT_ACTOR* holder = Ball_GetHolderPlayer();
        heldFor = holder != nullptr && holder == last ? heldFor + 1 : 0;
        last = holder;
        if (heldFor < 2) continue;
        const float k = holder->moveState->steering.filter.stiffness;
        (std::fabs(k - kHolderSpring) < 0.01f ? holderSprings : otherSprings) += 1;
    }
    EXPECT_GT(holderSprings, 60) << "a second and more of holding on the holder's spring";
    EXPECT_GT(holderSprings, otherSprings * 4);
}

TEST_F(MovesInAGame, SixHundredFramesReplayToOneStateHash)
{
    uint64_t hashes[2] = {};
    for (uint64_t& h : hashes) {
        ASSERT_TRUE(game.Start(HEADLESS_GAME_OPTIONS()));
        game.Run(600);
        for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
            ASSERT_TRUE(std::isfinite(a->motion->velocityRing.magnitude));
            ASSERT_TRUE(std::isfinite(a->motion->current.velocity.x));
        }
        h = game.StateHash();
        game.Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
