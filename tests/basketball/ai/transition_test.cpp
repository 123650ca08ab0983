// The fast break: numbers codes and counts, its start and its stop.
#include "basketball/code/ai/transition.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/teamplayqueries.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/fastbreak.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/basketball/ai/team_play_fixture.h"

namespace {

template <int32_t N> class SidesOf : public TeamPlayGameOf<N> {
protected:
    float D() { return static_cast<float>(this->Direction(this->Home())); }
};
using OneASide = SidesOf<1>;
using TwoASide = SidesOf<2>;
using Transition = TeamPlayGame;

TEST_F(OneASide, ALoneAttackerWithNobodyBackIsCodeZeroAndCountOne)
{
    Transition_Reset();
    Place(Player(Home(), 1), 0.0f, 600.0f * D());
    Place(Player(Away(), 1), 0.0f, -200.0f * D());  // behind the attacker
    EXPECT_EQ(Transition_ComputeCode(Home()), 0);
    EXPECT_EQ(Transition_GetNumbers(), 1);
}

TEST_F(TwoASide, TwoAgainstOneIsCodeTwo)
{
    Transition_Reset();
    Place(Player(Home(), 1), -100.0f, 700.0f * D());
    Place(Player(Home(), 2), 200.0f, 600.0f * D());
    Place(Player(Away(), 1), 0.0f, 1150.0f * D());  // back under the basket
    Place(Player(Away(), 2), 0.0f, -900.0f * D());  // far behind the play
    EXPECT_EQ(Transition_ComputeCode(Home()), 2);
    EXPECT_EQ(Transition_GetNumbers(), 2);
}

TEST_F(Transition, TendencyBZeroStartsNothingAndStopsARunningBreak)
{
    GameSettings_GetWords()->tendencyBases[0][1] = 0.0f;
    Transition_PreAssign(Home(), Player(Away(), 1));
    EXPECT_EQ(Transition_GetState(), 0) << "with B below 0.1 no break is prepared";
    // A running break stops at its first re-evaluation: the stop chance at B = 0 is 1.
    Transition_Start(Home());
    ASSERT_EQ(Transition_GetState(), 1);
    Transition_OnDefensiveRebound(Player(Home(), 1));
    Advance(1.1f);
    StandIn_SetAnswer("Play_IsCallable", 1);
    EXPECT_EQ(Transition_Update(Home()), 0);
    EXPECT_EQ(Transition_GetState(), 0);
    EXPECT_EQ(TeamPlay_GetPlayState(Home()), TEAM_STATE_SET_UP) << "the break's end runs a play";
}

TEST_F(Transition, ABreakFillsTheLanesByScoreAndX)
{
    GameSettings_GetWords()->tendencyBases[0][1] = 1.0f;
    ClearCourt();
    const float d = static_cast<float>(Direction(Home()));
    for (int32_t id = 1; id <= 5; ++id) Place(Player(Home(), id), -400.0f + 200.0f * static_cast<float>(id - 1), (-200.0f * static_cast<float>(id)) * d);
    Transition_Start(Home());
    EXPECT_EQ(Transition_GetState(), 1);
    int32_t lanes[6] = {};
    for (int32_t id = 1; id <= 5; ++id) ++lanes[Transition_GetLane(Player(Home(), id))];
    for (int32_t lane = 1; lane <= 5; ++lane) EXPECT_EQ(lanes[lane], 1) << "lane " << lane;
    EXPECT_EQ(Transition_GetLane(Player(Home(), 1)), 1) << "the three nearest by x: id 1 on the left";
}

// The ball side picked at the shot is the outlet; when he takes the rebound himself the outlet goes
// to the other guard and the rebounder holds the ball for him (he was sent off as his own outlet).
TEST_F(Transition, TheBallSideWhoTakesTheReboundHoldsForTheOtherGuardAsTheOutlet)
{
    GameSettings_GetWords()->tendencyBases[0][1] = 1.0f;
    Transition_PreAssign(Home(), Player(Away(), 1));
    ASSERT_EQ(Transition_GetState(), 1);
    ASSERT_EQ(Transition_GetFirstBallSide(), 1) << "the point guard is the ball side at the shot";
    COURT_ACTOR* rebounder = Player(Home(), 1);
    Transition_OnDefensiveRebound(rebounder);
    EXPECT_EQ(FB_IsOutletReceiver(rebounder), 0) << "the rebounder is not his own outlet";
    EXPECT_EQ(Transition_GetFirstBallSide(), 2);
    EXPECT_NE(FB_IsOutletReceiver(Player(Home(), 2)), 0) << "the other guard gets open for the outlet";
}

}  // namespace

namespace {

// A lead pass up the court reads the break: a computer runner's mode is his running role while
// the break runs, and a human may be led only then; nothing once it stops or for the defence.
TEST_F(Transition, ALeadPassUpTheCourtReadsTheRunnersRolesOnlyWhileTheBreakRuns)
{
    GameSettings_GetWords()->tendencyBases[0][1] = 1.0f;
    Game_GetState()->offence = Home();
    Game_GetState()->defence = Away();
    Transition_Reset();
    EXPECT_EQ(TeamPlay_GetControlTest(), 0) << "no break yet";
    Transition_PreAssign(Home(), Player(Away(), 1));
    ASSERT_EQ(Transition_GetState(), 1);
    EXPECT_EQ(TeamPlay_GetControlTest(), 1);
    int32_t runners = 0, ballSide = 0;
    for (int32_t id = 1; id <= 5; ++id) {
        const int32_t mode = TeamPlay_GetReceiverMode(Player(Home(), id));
        EXPECT_GE(mode, 1) << "id " << id;
        EXPECT_LE(mode, 3) << "id " << id;
        runners += mode == 1 ? 1 : 0;
        ballSide += mode == 2 ? 1 : 0;
    }
    EXPECT_GT(runners, 0) << "the lanes are run";
    EXPECT_EQ(ballSide, 1) << "one ball side";
    EXPECT_EQ(TeamPlay_GetReceiverMode(Player(Away(), 1)), 0) << "a defender runs no lane of the break";
    EXPECT_EQ(TeamPlay_GetReceiverMode(nullptr), 0);
    Transition_Reset();
    for (int32_t id = 1; id <= 5; ++id) EXPECT_EQ(TeamPlay_GetReceiverMode(Player(Home(), id)), 0) << "id " << id;
    EXPECT_EQ(TeamPlay_GetControlTest(), 0);
}

// The idles' short-reaction window opens when either side's team-play state begins.
TEST_F(Transition, TheReactionStampIsTheLatestTeamPlayStateStart)
{
    TEAM_PLAY_STATE* home = TeamPlay_GetBlock(Home());
    TEAM_PLAY_STATE* away = TeamPlay_GetBlock(Away());
    ASSERT_NE(home, nullptr);
    ASSERT_NE(away, nullptr);
    home->stateTime = 3.0f;
    away->stateTime = 7.5f;
    EXPECT_FLOAT_EQ(TeamPlay_GetReactionStamp(), 7.5f);
    Advance(1.0f);
    TeamPlay_EnterState(home, TEAM_STATE_SET_UP);
    EXPECT_FLOAT_EQ(TeamPlay_GetReactionStamp(), std::max(7.5f, Gameplay_GetTime())) << "a state just begun";
}

}  // namespace
