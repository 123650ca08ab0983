// The shoot-around roles on the headless game's players, with the warm-up's racks as the balls
// they may use; and the warm-up of the program's game, where they shoot and fetch on their own.
#include <gtest/gtest.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/chase.h"
#include "common/code/animation/control.h"
#include "basketball/code/ai/handoff.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/shootaround.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "basketball/code/warmup.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"

namespace {

WARMUP_RACK_NODE* g_rack = nullptr;
WARMUP_RACK_NODE* TestRack() { return g_rack; }
int32_t KeepWarmingUp() { return 0; }

class ShootAround : public ::testing::Test {
protected:
    HEADLESS_GAME game;
    COURT_ACTOR* player = nullptr;
    float dir = 1.0f;
    WARMUP_RACK_NODE node{};
    void SetUp() override
    {
        ASSERT_TRUE(game.StartLive());
        player = TeamAI_GetHomeRecord()->onCourt;
        dir = TeamAI_GetHomeRecord()->gameState->attackDirection < 0 ? -1.0f : 1.0f;
        Bhv_ClearAll(player);
        g_rack = nullptr;
        GameMode_GetCallbacks()->homeRack = &TestRack;
    }
    void TearDown() override
    {
        g_rack = nullptr;
        game.Stop();
        StandIn_Reset();
    }
    // The game ball as the home side's one practice ball, in the player's hands.
    void HandThePracticeBall()
    {
        node.ball = Ball_GetGameBall();
        node.next = nullptr;
        g_rack = &node;
        if (node.ball->holder != player) {
            if (node.ball->holder != nullptr) Ball_Release(node.ball, BALL_STATE_LOOSE);
            Ball_AttachToPlayer(node.ball, player);
        }
    }
    // A point `out` cm in front of the basket the home side attacks.
    VECTOR4 FromBasket(float out) const { return VECTOR4{0.0f, 0.0f, dir * (1272.54f - out), 1.0f}; }
    const BHV_STATE* Top() const { return Bhv_GetTop(player->behaviours)->state; }
};

TEST_F(ShootAround, ThePacedWalkSlowsNearItsTargetWithoutSprint)
{
    EXPECT_NEAR(Bhv_PracticeWalkSpeed(200.0f, 0), 0.4f + 0.3f * 0.547f, 1e-3f);
    EXPECT_EQ(Bhv_PracticeWalkSpeed(200.0f, PRACTICE_WALK_SLOW), 0.41f);
    EXPECT_EQ(Bhv_PracticeWalkSpeed(500.0f, 0), 1.0f);
    Motion_PlaceActor(player, 0, 0.0f, 0.0f);
    const VECTOR4 target{0.0f, 0.0f, 200.0f, 1.0f};
    Bhv_PushPracticeWalkTo(player, &target, -1.0f, 0);
    player->control->stateBits |= 0x1u;
    Bhv_RunTop(player, player->behaviours);
    EXPECT_NEAR(player->control->desiredSpeed, 0.564f, 2e-3f);
    EXPECT_EQ(player->control->stateBits & 0x1u, 0u) << "no sprint inside 365.76 cm";
    Motion_PlaceActor(player, 0, 0.0f, 190.0f);
    Bhv_RunTop(player, player->behaviours);
    EXPECT_EQ(Bhv_Find(player->behaviours, &Bhv_PracticeWalkTo), nullptr) << "within 30.48 cm he has arrived";
}

TEST_F(ShootAround, AShooterTooCloseWalksBackToHisSpotAndOneAtRangeShootsInPlace)
{
    HandThePracticeBall();
    const VECTOR4 spot = FromBasket(600.0f);
    const struct {
        float out;
        bool walks;
    } cases[] = {{300.0f, true}, {600.0f, false}};
    for (const auto& c : cases) {
        Bhv_ClearAll(player);
        const VECTOR4 at = FromBasket(c.out);
        Motion_PlaceActor(player, 0, at.x, at.z);
        Bhv_PushShootAroundShooter(player, &spot, 0);
        Bhv_RunTop(player, player->behaviours);
        EXPECT_NE(Bhv_Find(player->behaviours, &Bhv_ShotState), nullptr) << c.out << " cm: the shot is queued";
        EXPECT_NE(Bhv_Find(player->behaviours, &Bhv_PracticeHold), nullptr) << c.out << " cm: a hold before it";
        EXPECT_EQ(Top() == &Bhv_PracticeWalkTo, c.walks) << c.out << " cm out";
    }
}

TEST_F(ShootAround, AnEmptyHandedShooterFetchesOrWaitsByHisWord)
{
    if (Ball_GetGameBall()->holder != nullptr) Ball_Release(Ball_GetGameBall(), BALL_STATE_LOOSE);
    const VECTOR4 spot = FromBasket(600.0f);
    Motion_PlaceActor(player, 0, spot.x, spot.z);
    for (int32_t fetch : {0, 1}) {
        Bhv_ClearAll(player);
        Bhv_PushShootAroundShooter(player, &spot, fetch);
        Bhv_RunTop(player, player->behaviours);
        EXPECT_EQ(Top() == &Bhv_PracticeFetchBall, fetch != 0) << "fetch word " << fetch;
        EXPECT_EQ(Bhv_Find(player->behaviours, &Bhv_ShotState), nullptr) << "no ball, no shot";
    }
}

TEST_F(ShootAround, AFetcherWithNoLoosePracticeBallWaitsUnderTheBasket)
{
    if (Ball_GetGameBall()->holder != nullptr) Ball_Release(Ball_GetGameBall(), BALL_STATE_LOOSE);
    const VECTOR4 under = FromBasket(0.0f);
    Motion_PlaceActor(player, 0, under.x + 100.0f, under.z);
    Bhv_PushPracticeFetchBall(player);
    Bhv_RunTop(player, player->behaviours);
    EXPECT_EQ(Top(), &Bhv_PracticeFetchBall) << "he waits within 152.4 cm";
    EXPECT_EQ(player->control->desiredSpeed, 0.0f);
    Motion_PlaceActor(player, 0, 0.0f, 0.0f);
    Bhv_RunTop(player, player->behaviours);
    EXPECT_EQ(Top(), &Bhv_PracticeWalkTo) << "from afar he walks under the basket";
}

TEST_F(ShootAround, ALooseRackBallIsChasedAndAHeldOneIsFedToAFreeTeammate)
{
    node.ball = Ball_GetGameBall();
    g_rack = &node;
    if (node.ball->holder != nullptr) Ball_Release(node.ball, BALL_STATE_LOOSE);
    Bhv_PushPracticeRebounder(player);
    Bhv_RunTop(player, player->behaviours);
    EXPECT_NE(Bhv_Find(player->behaviours, &Bhv_GoForBall), nullptr) << "the loose rack ball is chased";
    Bhv_ClearAll(player);
    Ball_AttachToPlayer(node.ball, player);
    Bhv_PushPracticeRebounder(player);
    Bhv_RunTop(player, player->behaviours);
    EXPECT_NE(Bhv_Find(player->behaviours, &Bhv_HandBallTo), nullptr) << "the held ball goes to a teammate";
    COURT_ACTOR* to = Bhv_GetHandOffPartner(player);
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(to->team, player->team);
    EXPECT_EQ(GameMode_HasActor(to), 1) << "he is marked to shoot next";
}

// A rack the mode hands over looped on itself is walked no further than a rack can be long.
TEST_F(ShootAround, ALoopedRackEndsTheSearch)
{
    node.ball = Ball_GetGameBall();
    node.next = &node;
    g_rack = &node;
    Ball_AttachToPlayer(node.ball, TeamAI_GetAwayRecord()->onCourt);
    EXPECT_EQ(Practice_HeldTeamBall(player), nullptr);
    Bhv_PushPracticeFetchBall(player);
    Bhv_RunTop(player, player->behaviours);
    SUCCEED();
}

// Turned away from the basket the face-the-basket wait turns him in place toward it (it would
// otherwise wait for ever); facing it with no gesture to play, it ends and lets the shot follow.
TEST_F(ShootAround, FacingTheBasketTurnsHimFirstAndEndsWhenNoGestureStarts)
{
    HandThePracticeBall();
    const VECTOR4 at = FromBasket(500.0f);
    Motion_PlaceActor(player, 0, at.x, at.z);
    player->motion->current.facing = dir > 0.0f ? 0x8000 : 0;
    Bhv_PushPracticeFaceBasket(player);
    ASSERT_EQ(Top(), &Bhv_PracticeFaceBasket);
    Bhv_RunTop(player, player->behaviours);
    EXPECT_EQ(Top(), &Bhv_PracticeFaceBasket);
    EXPECT_EQ(player->control->desiredHeading, dir > 0.0f ? 0 : 0x8000) << "the stick toward the basket";
    EXPECT_NE(player->control->stateBits & 0x40u, 0u) << "as a turn in place";
    player->motion->current.facing = dir > 0.0f ? 0 : 0x8000;
    Bhv_RunTop(player, player->behaviours);
    EXPECT_EQ(Bhv_Find(player->behaviours, &Bhv_PracticeFaceBasket), nullptr) << "no gesture: he goes on";
}

// The program's warm-up with a game mode that keeps it going: its layout gives the shooters,
// rebounders and standers their roles, and with no input the shooters holding rack balls take
// their shots up while the rebounders go for the loose ones.
TEST(ShootAroundInTheWarmup, TheLayoutGivesTheRolesAndTheyActWithNoInput)
{
    HEADLESS_GAME game;
    ASSERT_TRUE(game.Start());
    const int32_t phaseBefore = Game_GetPhase();
    auto* const warmupDoneBefore = GameMode_GetCallbacks()->warmupDone;
    GameMode_GetCallbacks()->warmupDone = &KeepWarmingUp;
    Game_StartWarmup();
    ASSERT_EQ(Game_GetPhase(), PHASE_WARMUP);
    std::vector<COURT_ACTOR*> shooters, rebounders;
    for (COURT_ACTOR* a = TeamAI_GetHomeRecord()->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
        if (Bhv_Find(a->behaviours, &Bhv_ShootAroundShooter) != nullptr) shooters.push_back(a);
        if (Bhv_Find(a->behaviours, &Bhv_PracticeRebounder) != nullptr) rebounders.push_back(a);
    }
    ASSERT_EQ(shooters.size(), 3u);
    ASSERT_EQ(rebounders.size(), 2u);
    int32_t standers = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        standers += a->behaviours != nullptr && Bhv_Find(a->behaviours, &Bhv_PracticeEmotionA) != nullptr;
    EXPECT_EQ(standers, 8) << "four standers a side";
    bool shooting = false;
    for (int32_t frame = 0; frame < 60 * 5 && !shooting; ++frame) {
        game.Step();
        for (COURT_ACTOR* s : shooters) shooting = shooting || Bhv_Find(s->behaviours, &Bhv_ShotState) != nullptr;
    }
    EXPECT_TRUE(shooting) << "a shooter with a rack ball takes his shot up";
    for (COURT_ACTOR* s : shooters) EXPECT_NE(Bhv_Find(s->behaviours, &Bhv_ShootAroundShooter), nullptr) << "the role stays under it";
    EXPECT_EQ(Game_GetPhase(), PHASE_WARMUP);
    game.Stop();
    // The warm-up's phase and callback would otherwise reach the cases that follow in a shuffled run.
    GameMode_GetCallbacks()->warmupDone = warmupDoneBefore;
    Game_SetPhase(phaseBefore);
    StandIn_Reset();
}

}  // namespace
