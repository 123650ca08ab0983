// The drill's screen pair and the set piece on the headless game's home players.
#include <gtest/gtest.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/chase.h"
#include "common/code/animation/control.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/setpiece.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"

namespace {

class SetPiece : public ::testing::Test {
protected:
    HEADLESS_GAME game;
    std::vector<COURT_ACTOR*> home, away;
    void SetUp() override
    {
        ASSERT_TRUE(game.StartLive());
        for (COURT_ACTOR* a = TeamAI_GetHomeRecord()->onCourt; a != nullptr; a = Actor_NextSameSide(a)) home.push_back(a);
        for (COURT_ACTOR* a = TeamAI_GetAwayRecord()->onCourt; a != nullptr; a = Actor_NextSameSide(a)) away.push_back(a);
        for (COURT_ACTOR* a : home) Bhv_ClearAll(a);
        SetPiece_Reset();
    }
    void TearDown() override
    {
        SetPiece_Reset();
        game.Stop();
        StandIn_Reset();
    }
    static void Advance(float seconds) { TimerRoot_Get()->time += seconds; }
    static void Run(COURT_ACTOR* a) { Bhv_RunTop(a, a->behaviours); }
    // Two participants at their spots, the first the trigger.
    void Requirement(int32_t count)
    {
        SET_PIECE_REQUIREMENT& r = SetPiece_GetRecord()->requirement;
        r.count = count;
        r.trigger = 0;
        for (int32_t i = 0; i < count; ++i) {
            r.participants[i] = home[1 + i];
            r.spots[i] = home[1 + i]->motion->current.position;
        }
        StandIn_SetAnswer("GroupAnim_CanStartKind2", 1);
    }
};

TEST_F(SetPiece, ASpacerWhoFindsEverySpotTakenKeepsStanding)
{
    COURT_ACTOR* spacer = home[1];
    if (Ball_GetGameBall()->holder != nullptr) Ball_Release(Ball_GetGameBall(), BALL_STATE_LOOSE);
    Ball_AttachToPlayer(Ball_GetGameBall(), home[0]);
    const float d = static_cast<float>(Game_GetOffenseDirection());
    // The mate, his opponent and the ball all on one side of the spacer: no screen to set. Every
    // spacing spot on the far side is held by a teammate (one stands between two of them).
    Motion_PlaceActor(spacer, 0, -400.0f, 400.0f * d);
    Motion_PlaceActor(home[0], 0, 0.0f, 670.56f * d);
    Motion_PlaceActor(home[2], 0, 304.8f, 834.39f * d);
    Motion_PlaceActor(home[3], 0, 243.84f, 1158.24f * d);
    Motion_PlaceActor(home[4], 0, 601.98f, 1272.54f * d);
    Motion_PlaceActor(away[0], 0, 330.0f, 860.0f * d);
    for (size_t i = 1; i < away.size(); ++i) Motion_PlaceActor(away[i], 0, 700.0f, -500.0f * d);
    Bhv_StartScreenOrSpace(spacer);
    Run(spacer);
    EXPECT_EQ(spacer->control->desiredSpeed, 0.0f) << "he waits out his 3 s";
    Advance(3.5f);
    Run(spacer);
    EXPECT_EQ(Bhv_Find(spacer->behaviours, &Bhv_MoveToSpotState), nullptr) << "every spot taken: he stays";
    EXPECT_EQ(Bhv_GetTop(spacer->behaviours)->state, &Bhv_ScreenOrSpace);
    // One spot given up: he goes to it.
    Motion_PlaceActor(home[4], 0, -700.0f, -500.0f * d);
    Bhv_ClearAll(spacer);
    Bhv_StartScreenOrSpace(spacer);
    Advance(3.5f);
    Run(spacer);
    EXPECT_NE(Bhv_Find(spacer->behaviours, &Bhv_MoveToSpotState), nullptr) << "a free spacing spot is taken";
}

TEST_F(SetPiece, AGroupStillSpreadAfterTwoSecondsEndsWithoutItsAnimation)
{
    Requirement(2);
    ASSERT_EQ(SetPiece_TryStart2(home[1], 1), 1);
    EXPECT_EQ(SetPiece_TryStart2(home[1], 1), 0) << "a second start is refused while active";
    ASSERT_NE(Bhv_Find(home[2]->behaviours, &SetPiece_Participant), nullptr);
    StandIn_SetAnswer("GroupAnim_Spread", StandIn_FloatWord(90.0f));
    Run(home[2]);
    Advance(2.1f);
    StandIn_ClearLog();
    Run(home[2]);
    EXPECT_EQ(Bhv_Find(home[2]->behaviours, &SetPiece_Participant), nullptr) << "he gave up";
    EXPECT_EQ(StandIn_CountOf("GroupAnim_StartSetPiece"), 0);
    EXPECT_EQ(SetPiece_GetRecord()->active, 0) << "an exit ends the set piece";
}

TEST_F(SetPiece, TheTriggerStartsAtFiftyWithTwoAndSixtyWithMore)
{
    const struct {
        int32_t count;
        float spread;
        bool starts;
    } cases[] = {{2, 50.0f, true}, {2, 55.0f, false}, {3, 60.0f, true}, {3, 61.0f, false}};
    for (const auto& c : cases) {
        SetPiece_Reset();
        for (COURT_ACTOR* a : home) Bhv_ClearAll(a);
        Requirement(c.count);
        ASSERT_EQ(SetPiece_TryStart2(home[1], 1), 1);
        StandIn_SetAnswer("GroupAnim_Spread", StandIn_FloatWord(c.spread));
        StandIn_ClearLog();
        Run(home[1]);
        EXPECT_EQ(StandIn_CountOf("GroupAnim_StartSetPiece") == 1, c.starts) << c.count << " at " << c.spread;
    }
}

// The behaviour init at a game's start clears a set piece left running.
TEST_F(SetPiece, TheBehaviourInitClearsARunningSetPiece)
{
    Requirement(2);
    ASSERT_EQ(SetPiece_TryStart2(home[1], 1), 1);
    Bhv_InitAll();
    EXPECT_EQ(SetPiece_GetRecord()->active, 0);
    EXPECT_EQ(SetPiece_GetRecord()->requirement.count, 0);
}

}  // namespace
