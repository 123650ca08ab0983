/*
 * Checks the speed multiplier of one player in a headless game by holding his scale and two
 * ratings fixed and changing the slider, the ball, his distance from the basket or the game phase.
 * Expected values are therefore plain products of factors. Settings, ball and phase belong to the
 * game, and later checks in a test build on what earlier lines left there, so their order matters.
 */
#include "basketball/code/ai/speedfactor.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "common/code/animation/motion.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"

namespace {

class SpeedFactor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed start skips the test body, but gtest still calls TearDown, so Stop runs either
        // way.
        ASSERT_TRUE(game.Start());
        player = Actor_GetOnCourtPlayers();
        player->scale = 1.0f;
        PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(player);
        ASSERT_NE(r, nullptr);
        r->ratingCache[21] = 75;  // the speed rating
        r->ratingCache[6] = 40;   // ball handling
    }
    void TearDown() override { game.Stop(); }
    // Places the player `distance` cm from the basket his team attacks, on the court's long axis.
    void PlaceFromBasket(float distance)
    {
        VECTOR4 to{};
        Actor_GetVectorToOffenseBasket(player, &to);
        const VECTOR4& at = player->motion->current.position;
        // The basket's z is the player's z plus the vector to it, and the distance is then taken
        // off toward z 0. With bz at 1000 and a distance of 500 he lands at z 500; with bz at
        // -1000, at z -500.
        const float bz = at.z + to.z;
        Motion_PlaceActor(player, 1, at.x + to.x, bz - (bz > 0.0f ? distance : -distance));
    }
    HEADLESS_GAME game;
    COURT_ACTOR* player = nullptr;
};

TEST_F(SpeedFactor, SliderAtHalfRatingsSeventyFiveNoBallFiveMetresOut)
{
    ASSERT_EQ(AI_GetRating21(Actor_GetGamePlayer(player)), 75);
    PlaceFromBasket(500.0f);
    Game_SetPhase(PHASE_DEAD_BALL);
    EXPECT_NEAR(Player_GetSpeedFactor(player, 1), 0.9894f, 1e-5f) << "0.97 x 1.02";
    GameSettings_GetRecord()->movementSlider = 1.0f;
    EXPECT_NEAR(Player_GetSpeedFactor(player, 0), 0.97f * 1.3f, 1e-5f);
    // A ball handler rated 40 counts as 50: 0.92.
    Ball_AttachToPlayer(Ball_GetGameBall(), player);
    EXPECT_NEAR(Player_GetSpeedFactor(player, 0), 0.97f * 1.3f * 0.92f, 1e-5f);
    Ball_Release(Ball_GetGameBall(), BALL_STATE_LOOSE);
    GameSettings_GetRecord()->movementSlider = 0.0f;
    EXPECT_NEAR(Player_GetSliderSpeedFactor(), 0.75f, 1e-6f);
}

TEST_F(SpeedFactor, NearTheBasketTheFactorDropsAndTheBoostOnlyCountsInLivePlay)
{
    PlaceFromBasket(500.0f);
    Game_SetPhase(PHASE_DEAD_BALL);
    const float far = Player_GetSpeedFactor(player, 1);
    PlaceFromBasket(30.0f);
    // Both readings are taken in the same phase with the same ratings, so their ratio shows the
    // effect of distance alone.
    EXPECT_NEAR(Player_GetSpeedFactor(player, 1), far * 0.92f, 1e-5f) << "within 60.96 cm: 0.92";
    PlaceFromBasket(1200.0f);
    EXPECT_EQ(Player_IsSpeedBoosted(player), 0) << "outside live play";
    Game_SetPhase(PHASE_LIVE);
    EXPECT_EQ(Player_IsSpeedBoosted(player), 1) << "farther than 1066.8 cm";
    EXPECT_GT(Player_GetSpeedFactor(player, 1), Player_GetSpeedFactor(player, 0));
}

}  // namespace
