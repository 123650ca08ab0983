#include "basketball/code/ai/expressions.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/look.h"
#include "common/code/standins/faceclip.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"

namespace {

class Expressions : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.StartLive());
        player = Actor_NextSameSide(TeamAI_GetHomeRecord()->onCourt);
        ASSERT_NE(Expr_GetRecord(player), nullptr);
    }
    void TearDown() override
    {
        game.Stop();
        StandIn_Reset();
    }
    static float Now() { return TimerRoot_Get()->time; }
    // The clip of the latest face play of the actor, -1 for none.
    static int32_t LatestClip(const COURT_ACTOR* a)
    {
        for (uint32_t i = StandIn_CallCount(); i-- > 0;) {
            const STANDIN_CALL* c = StandIn_GetCall(i);
            if (std::string(c->name) == "FaceClip_Play" && c->args[0] == reinterpret_cast<intptr_t>(a) && c->args[1] > 5)
                return static_cast<int32_t>(c->args[1]);
        }
        return -1;
    }
    HEADLESS_GAME game;
    COURT_ACTOR* player = nullptr;
};

TEST_F(Expressions, AHookDuringTheHoldKeepsTheStateButStartsItsClip)
{
    Expr_OnReactionA(player);
    ASSERT_EQ(Expr_GetStateNumber(player), EXPR_REACTION_A);
    EXPECT_FLOAT_EQ(Expr_GetRecord(player)->holdUntil, Now() + EXPR_HOLD_TIME);
    StandIn_ClearLog();
    Expr_OnDefenderAction(player);
    EXPECT_EQ(Expr_GetStateNumber(player), EXPR_REACTION_A) << "the hold refuses the switch";
    const int32_t clip = LatestClip(player);
    EXPECT_TRUE(clip == 11 || clip == 13 || clip == 14) << clip;
    EXPECT_EQ(Expr_GetRecord(player)->clip, clip);

    // The whistle, reaction B and injury hooks clear the hold themselves.
    Expr_OnReactionB(player);
    EXPECT_EQ(Expr_GetStateNumber(player), EXPR_REACTION_B);
}

TEST_F(Expressions, AWhistleTimerOfOneAndAHalfSecondsEntersTheWhistledStateAtOnePointFiveOne)
{
    EXPRESSION_RECORD* r = Expr_GetRecord(player);
    ASSERT_EQ(Expr_GetStateNumber(player), EXPR_IDLE);
    Expr_ScheduleWhistle(player, 1.5f);
    EXPECT_FLOAT_EQ(r->whistleTimer, 1.51f);
    const float dt = 1.0f / 60.0f;
    float t = 0.0f;
    while (Expr_GetStateNumber(player) != EXPR_WHISTLED && t < 3.0f) {
        Expr_UpdateActor(player, dt);
        t += dt;
    }
    ASSERT_EQ(Expr_GetStateNumber(player), EXPR_WHISTLED);
    EXPECT_GT(t, 1.51f);
    EXPECT_LT(t, 1.51f + dt + 1e-4f) << "the first frame in which the timer falls below 0";
    EXPECT_GT(r->holdUntil, Now()) << "held 8 s";
}

TEST_F(Expressions, ClipsOutsideTheCatalogueAndStatesOutsideTheTableChangeNothing)
{
    EXPRESSION_RECORD* r = Expr_GetRecord(player);
    r->holdUntil = 0.0f;
    const int32_t before = r->clip;
    Expr_PlayClip(player, 99);
    EXPECT_EQ(r->clip, before) << "no clip 99 in the catalogue";
    Expr_PlayClip(player, -3);
    EXPECT_EQ(r->clip, before);
    EXPECT_EQ(Expr_GetState(EXPR_STATE_COUNT), nullptr);
    EXPECT_EQ(Expr_GetState(-1), nullptr);
    EXPECT_FALSE(Expr_SetState(nullptr, player));
    EXPECT_EQ(FaceClip_GetLength(0), -1.0f);
    EXPECT_EQ(FaceClip_GetLength(FACE_CLIP_LAST + 1), -1.0f);
    Expr_OnShot(nullptr);
    Expr_ScheduleWhistle(nullptr, 1.0f);
    Expr_PlaySpeech(nullptr, 1, 0);
}

TEST_F(Expressions, AOneShotClipEndsAndTheMachineCyclesOnItsOwn)
{
    EXPRESSION_RECORD* r = Expr_GetRecord(player);
    Expr_OnBasket(player);
    ASSERT_EQ(Expr_GetStateNumber(player), EXPR_BASKET);
    EXPECT_EQ(r->clip, 19);
    for (int32_t f = 0; f < 240 && Expr_GetStateNumber(player) == EXPR_BASKET; ++f) {
        TimerRoot_Advance(1.0f / 60.0f);
        Expr_UpdateActor(player, 1.0f / 60.0f);
    }
    EXPECT_EQ(Expr_GetStateNumber(player), EXPR_IDLE) << "back to the resting face after the basket";
}

TEST_F(Expressions, TheSituationClassFollowsThePeriodTheClockAndTheMargin)
{
    EXPRESSION_RECORD* r = Expr_GetRecord(player);
    r->expressive = 1;
    EXPECT_EQ(Expr_GetSituationClass(player), 0);
    r->expressive = 0;
    GAME_STATE* g = Game_GetState();
    g->period = 1;
    Game_SetGameClock(50.0f);
    EXPECT_EQ(Expr_GetSituationClass(player), 1);
    g->period = 4;
    Game_SetGameClock(100.0f);
    EXPECT_EQ(Expr_GetSituationClass(player), 2);
    g->period = 6;
    Game_SetGameClock(250.0f);
    EXPECT_EQ(Expr_GetSituationClass(player), 2);
    g->period = 2;
    EXPECT_EQ(Expr_GetSituationClass(player), 3) << "a level game";
}

}  // namespace
