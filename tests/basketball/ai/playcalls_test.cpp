#include "basketball/code/ai/playcalls.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/isolation.h"
#include "basketball/code/ai/playertendency.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"
#include "tests/support/gameplay_clock.h"
#include "tests/support/headless_game.h"

namespace {

TEST(QuickCallTable, EveryCallHasItsKindAndAnIndexOutsidePlaysOnFreely)
{
    const int32_t kinds[QUICK_CALLS] = {QUICK_CALL_OPTION, QUICK_CALL_ISOLATE, QUICK_CALL_POST,
                                        QUICK_CALL_ATTACK, QUICK_CALL_FREELANCE, QUICK_CALL_POST_BIG};
    for (int32_t i = 0; i < QUICK_CALLS; ++i) EXPECT_EQ(QuickCall_GetTableValue(i), kinds[i]) << "call " << i;
    for (int32_t bad : {-1, static_cast<int32_t>(QUICK_CALLS), 1 << 20}) EXPECT_EQ(QuickCall_GetTableValue(bad), QUICK_CALL_FREELANCE) << bad;
}

class PlayCallsGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        Game_SetPhase(PHASE_LIVE);
        TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
        holder = home->onCourt;
        mate = Actor_NextSameSide(holder);
        ASSERT_NE(mate, nullptr);
        for (COURT_ACTOR* a = home->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
            Bhv_ClearAll(a);
            if (a->control != nullptr) a->control->controllerIndex = -1;
        }
        BALL_RECORD* ball = Ball_GetGameBall();
        if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_LOOSE);
        Ball_AttachToPlayer(ball, holder);
        Game_ClearQuickCall();
    }
    void TearDown() override { game.Stop(); }
    HEADLESS_GAME game;
    COURT_ACTOR* holder = nullptr;
    COURT_ACTOR* mate = nullptr;
};

// An attack call sends the computer holder at his man, once however often the set-up launches
// it again; a user's holder is left to play his own game.
TEST_F(PlayCallsGame, AnAttackCallIsolatesTheComputerHolderOnceAndLeavesAUserAlone)
{
    Game_LaunchQuickCall(QUICK_CALL_ATTACK, 0);
    EXPECT_EQ(Game_GetQuickCall(), QUICK_CALL_ATTACK);
    ASSERT_EQ(Bhv_IsIsolating(holder), 1);
    const int32_t depth = Bhv_GetStack(holder)->depth;
    Game_LaunchQuickCall(QUICK_CALL_ATTACK, 0);
    EXPECT_EQ(Bhv_GetStack(holder)->depth, depth) << "the running isolation is not pushed again";
    Game_ClearQuickCall();
    EXPECT_EQ(Game_GetQuickCall(), -1);

    Bhv_ClearAll(holder);
    holder->control->controllerIndex = 0;
    Game_LaunchQuickCall(QUICK_CALL_ATTACK, 0);
    EXPECT_EQ(Bhv_IsIsolating(holder), 0) << "a user decides for himself";
    holder->control->controllerIndex = -1;
    Game_LaunchQuickCall(QUICK_CALL_ISOLATE, reinterpret_cast<intptr_t>(mate));
    EXPECT_EQ(Bhv_IsIsolating(mate), 0) << "without the ball he waits for the offence to pass to him";
    EXPECT_EQ(Bhv_IsIsolating(holder), 0);
}

// The guard the play sent to fetch the ball is left to it by the slot moves until he has it or
// three seconds pass; nobody else is held back.
TEST_F(PlayCallsGame, ACalledGuardIsReservedUntilHeHasTheBallOrThreeSecondsPass)
{
    Ball_Release(Ball_GetGameBall(), BALL_STATE_LOOSE);
    GameplayClock_Set(10.0f);
    Defense_NoteGuardCalled(mate->team, mate);
    EXPECT_EQ(Defense_IsMatchupReserved(mate), 1);
    EXPECT_EQ(Defense_IsMatchupReserved(holder), 0) << "only the called guard";
    GameplayClock_Set(12.5f);
    EXPECT_EQ(Defense_IsMatchupReserved(mate), 1);
    GameplayClock_Set(13.5f);
    EXPECT_EQ(Defense_IsMatchupReserved(mate), 0) << "three seconds on";
    GameplayClock_Set(20.0f);
    Defense_NoteGuardCalled(mate->team, mate);
    Ball_AttachToPlayer(Ball_GetGameBall(), mate);
    EXPECT_EQ(Defense_IsMatchupReserved(mate), 0) << "he has fetched it";
}

// The four play tendencies share out a player's game (2.0 between them, 0.5 each for an even
// player); usage starts at 1 for a player as he usually is; a taller, heavier man plays bigger.
TEST_F(PlayCallsGame, TendenciesShareOutTheGameAndSizeFollowsHeightAndWeight)
{
    for (COURT_ACTOR* a = holder->team->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
        float sum = 0.0f;
        for (int32_t k = PLAY_TENDENCY_ISOLATION; k <= PLAY_TENDENCY_SHOT; ++k) {
            const float t = AI_GetPlayTendency(a, k);
            EXPECT_GT(t, 0.0f);
            sum += t;
        }
        EXPECT_NEAR(sum, 2.0f, 1e-4f);
        EXPECT_EQ(AI_GetPlayTendency(a, 0), 0.0f);
        EXPECT_EQ(AI_GetPlayTendency(a, 5), 0.0f);
        const float d = RosterPlayer_GetDefenceValue(a);
        EXPECT_GE(d, 0.0f);
        EXPECT_LE(d, 1.0f);
        EXPECT_FLOAT_EQ(Mvs_GetSizeValue(a, 1), 0.5f * Actor_GetHeightCm(a) + 0.1f * static_cast<float>(Actor_GetWeight(a)));
    }
    EXPECT_EQ(AI_GetPlayTendency(nullptr, 1), 0.5f);
    EXPECT_GT(AI_GetUsageValue(holder), 0.0f);
}

}  // namespace
