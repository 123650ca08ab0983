// The computer's timeout decisions on the headless game: who may call, when in the period, the
// reserve, and the wait for the ball to cross half court.
#include "basketball/code/ai/timeout.h"
#include "basketball/code/ai/subscoach.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/holderstates.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/substitutions.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/gamedata.h"

#include <vector>
#include "basketball/code/referees.h"
#include "tests/basketball/ai/team_play_fixture.h"

namespace {

class Timeouts : public TeamPlayGame {
protected:
    void SetUp() override
    {
        TeamPlayGame::SetUp();
        Game_GetState()->periodLength = 720.0f;
        DeadBall(1, 300.0f, 400.0f);
        SetLeft(Home(), 6, 1);
        Block(Home())->sinceTimeout = 10.0f;
        Block(Away())->sinceTimeout = 10.0f;
    }
    void TearDown() override
    {
        if (COURT_ACTOR* a = Player(Home(), 1); a != nullptr && a->control != nullptr) a->control->controllerIndex = -1;
        TeamPlayGame::TearDown();
    }
    // A dead ball for the home offence with the restart spot `advance` cm past half court.
    static void DeadBall(int32_t period, float clock, float advance)
    {
        SetClocks(period, clock, 24.0f);
        GAME_STATE* g = Game_GetState();
        g->phase = PHASE_DEAD_BALL;
        g->phaseTime = 2.0f;
        g->offence = Home();
        g->defence = Away();
        g->restartSpot = VECTOR4{0.0f, 0.0f, advance * static_cast<float>(Direction(Home())), 1.0f};
        Ball_GetGameBall()->holder = nullptr;
    }
    static void SetLeft(TEAM_AI_RECORD* team, int32_t full, int32_t twenty)
    {
        TeamGame_SetFullTimeouts(team->gameState, full);
        TeamGame_SetTwentyTimeouts(team->gameState, twenty);
    }
    static int32_t Left(TEAM_AI_RECORD* team) { return TeamGame_GetFullTimeouts(team->gameState) + TeamGame_GetTwentyTimeouts(team->gameState); }
    static void GiveUser(bool on) { Player(Home(), 1)->control->controllerIndex = on ? 0 : -1; }
    // The coach's quick check finds a tired player on the home court (rest) or none; its last look
    // was long enough ago, at the game's start.
    static void Rest(bool tired)
    {
        Subs_Reset();
        for (COURT_ACTOR* a = Home()->onCourt; a != nullptr; a = Actor_NextSameSide(a))
            if (PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a)) GamePlayer_SetEnergy(r, 1.0f);
        if (tired) GamePlayer_SetEnergy(Actor_GetGamePlayer(Home()->onCourt), 0.5f);
    }
};

// Each case starts from a dead ball in period 1 with 300 s of 720 left, no timeout yet this
// period (the end-of-half call) and 7 timeouts left.
struct GATE_CASE {
    const char* what;
    int32_t period;
    float clock;
    float since;
    int32_t rest;  // a player on court is tired
    int32_t user;
    int32_t option0;
    int32_t left;
    bool called;
};

TEST_F(Timeouts, WhoMayCallAndWhenInThePeriod)
{
    const GATE_CASE cases[] = {
        {"the end-of-half call", 1, 300.0f, 10.0f, 0, 0, 0, 7, true},
        {"within 0.5 s of the last", 1, 300.0f, 0.5f, 0, 0, 0, 7, false},
        {"just over 0.5 s after the last", 1, 300.0f, 0.51f, 0, 0, 0, 7, true},
        {"a rest call 15 s into the period", 2, 705.0f, 40.0f, 1, 0, 0, 7, false},
        {"a rest call 21 s into the period", 2, 699.0f, 40.0f, 1, 0, 0, 7, true},
        {"no rest call with nobody tired", 2, 699.0f, 40.0f, 0, 0, 0, 7, false},
        {"no rest call before the coach's first look", 1, 600.0f, 40.0f, 1, 0, 0, 7, false},
        {"a user who calls his own timeouts", 1, 300.0f, 10.0f, 0, 1, 1, 7, false},
        {"a rest call for a user who calls his own", 2, 699.0f, 40.0f, 1, 1, 1, 7, false},
        {"a user who leaves them to the computer", 1, 300.0f, 10.0f, 0, 1, 0, 7, true},
        {"the option without a user", 1, 300.0f, 10.0f, 0, 0, 1, 7, true},
        {"only the five of the reserve left", 1, 300.0f, 10.0f, 0, 0, 0, 5, false},
        {"one above the reserve", 1, 300.0f, 10.0f, 0, 0, 0, 6, true},
    };
    for (const GATE_CASE& c : cases) {
        DeadBall(c.period, c.clock, 400.0f);
        SetLeft(Home(), c.left - 1, 1);
        Block(Home())->timeoutsCalled = 0;
        Block(Away())->timeoutsCalled = 0;
        Block(Home())->sinceTimeout = c.since;
        Block(Home())->timeoutAfterHalf = 0;
        Rest(c.rest != 0);
        GiveUser(c.user != 0);
        CoachSettings_SetOption1(0, c.option0);
        Team_ConsiderTimeout();
        EXPECT_EQ(Block(Home())->timeoutsCalled, c.called ? 1 : 0) << c.what;
        EXPECT_EQ(Left(Home()), c.called ? c.left - 1 : c.left) << c.what;
        EXPECT_EQ(Game_GetPhase(), c.called ? PHASE_TIMEOUT : PHASE_DEAD_BALL) << c.what;
        if (c.called) {
            EXPECT_EQ(Block(Home())->sinceTimeout, 0.0f) << c.what;
        }
    }
}

TEST_F(Timeouts, TheReserveFollowsThePeriodAndTheLateClock)
{
    const struct {
        int32_t period;
        float clock;
        int32_t reserve;
    } cases[] = {{1, 700.0f, 5}, {2, 10.0f, 4}, {3, 10.0f, 3}, {4, 500.0f, 3}, {4, 180.5f, 3},
                 {4, 180.0f, 1}, {4, 30.0f, 1}, {4, 29.9f, 0}, {5, 200.0f, 3}, {5, 10.0f, 0}};
    for (const auto& c : cases) {
        SetClocks(c.period, c.clock, 24.0f);
        EXPECT_EQ(Timeout_GetReserve(), c.reserve) << "period " << c.period << ", clock " << c.clock;
    }
}

// A rest call found with the restart spot in the backcourt: about two in three wait for the ball
// to cross half court; a waiting call is made only once the ball is 182.88 cm past it.
TEST_F(Timeouts, ABackcourtCallWaitsForTheBallToCrossHalfCourt)
{
    const int32_t trials = 600;
    int32_t waited = 0;
    for (int32_t i = 0; i < trials; ++i) {
        DeadBall(2, 600.0f, -300.0f);
        Rest(true);
        SetLeft(Home(), 6, 1);
        Block(Home())->sinceTimeout = 40.0f;
        Block(Home())->timeoutAfterHalf = 0;
        Block(Home())->timeoutsCalled = 0;
        Team_ConsiderTimeout();
        if (Block(Home())->timeoutAfterHalf != 0) {
            ++waited;
            EXPECT_EQ(Block(Home())->timeoutsCalled, 0);
            EXPECT_EQ(Game_GetPhase(), PHASE_DEAD_BALL);
        } else {
            EXPECT_EQ(Block(Home())->timeoutsCalled, 1) << "a call that does not wait is made";
        }
    }
    const float share = static_cast<float>(waited) / static_cast<float>(trials);
    EXPECT_GT(share, 0.60f);
    EXPECT_LT(share, 0.73f);

    const struct {
        float advance;
        bool called;
    } steps[] = {{-300.0f, false}, {0.0f, false}, {182.88f, false}, {183.0f, true}};
    DeadBall(1, 600.0f, -300.0f);
    SetLeft(Home(), 6, 1);
    Block(Home())->timeoutsCalled = 0;
    Block(Home())->timeoutAfterHalf = 1;
    for (const auto& s : steps) {
        DeadBall(1, 600.0f, s.advance);
        Team_ConsiderTimeout();
        EXPECT_EQ(Block(Home())->timeoutsCalled, s.called ? 1 : 0) << s.advance << " cm";
        EXPECT_EQ(Block(Home())->timeoutAfterHalf, s.called ? 0 : 1) << s.advance << " cm";
    }
}

TEST_F(Timeouts, TheLateGameWindowAndTheEndOfHalfCallDoNotWait)
{
    // Late in the game the coach rests to bring one of his best five back from the bench.
    PLAYER_GAME_RECORD* best = nullptr;
    for (PLAYER_RECORD* p = Home()->firstPlayer(); p != nullptr && best == nullptr; p = Home()->nextPlayer(p)) {
        PLAYER_GAME_RECORD* r = static_cast<PLAYER_GAME_RECORD*>(p->gameRecord);
        if (r != nullptr && !GamePlayer_IsOnCourt(r)) best = r;
    }
    ASSERT_NE(best, nullptr);
    best->starter = 1;
    for (int32_t i = 0; i < 40; ++i) {
        DeadBall(4, 100.0f, -300.0f);
        Rest(true);
        SetLeft(Home(), 3, 1);
        Block(Home())->sinceTimeout = 40.0f;
        Block(Home())->timeoutsCalled = 0;
        Team_ConsiderTimeout();
        ASSERT_EQ(Block(Home())->timeoutsCalled, 1) << "inside the advance window the call stands";
    }
    Rest(false);
    for (int32_t i = 0; i < 40; ++i) {
        DeadBall(1, 300.0f, -300.0f);
        SetLeft(Home(), 6, 1);
        Block(Home())->timeoutsCalled = 0;
        Block(Away())->timeoutsCalled = 0;
        Block(Home())->sinceTimeout = 10.0f;
        Team_ConsiderTimeout();
        ASSERT_EQ(Block(Home())->timeoutsCalled, 1) << "the end-of-half call stands in the backcourt";
    }
}

TEST_F(Timeouts, ARequestWithNoneLeftIsRefused)
{
    DeadBall(4, 20.0f, 400.0f);
    SetLeft(Home(), 0, 0);
    EXPECT_EQ(Timeout_GetReserve(), 0);
    EXPECT_EQ(Game_CallTimeout(Home(), TIMEOUT_EITHER, 1), 0);
    EXPECT_EQ(Left(Home()), 0);
    EXPECT_EQ(TeamGame_GetTwentyTimeouts(Home()->gameState), 0) << "no count goes below zero";
    Rest(true);
    Block(Home())->sinceTimeout = 40.0f;
    Team_ConsiderTimeout();
    EXPECT_EQ(Block(Home())->timeoutsCalled, 0);
    EXPECT_EQ(Game_GetPhase(), PHASE_DEAD_BALL);
}

// Late in the game a time-out may advance the ball: in live play only while the holder is still
// in his back court; a dead ball's window stays open wherever the restart is.
TEST_F(Timeouts, TheLateAdvanceWindowShutsInLivePlayOnceTheBallIsPastHalfCourt)
{
    COURT_ACTOR* holder = Player(Home(), 1);
    ASSERT_NE(holder, nullptr);
    const float d = static_cast<float>(Direction(Home()));
    const struct {
        int32_t phase;
        float ahead;  // the holder's z along his attack direction
        int32_t open;
    } cases[] = {{PHASE_LIVE, -300.0f, 1}, {PHASE_LIVE, -1.0f, 1}, {PHASE_LIVE, 1.0f, 0}, {PHASE_LIVE, 600.0f, 0},
                 {PHASE_DEAD_BALL, 600.0f, 1}, {PHASE_DEAD_BALL, -600.0f, 1}};
    for (const auto& c : cases) {
        DeadBall(4, 100.0f, 0.0f);
        Game_GetState()->phase = c.phase;
        Place(holder, 0.0f, c.ahead * d);
        Ball_GetGameBall()->holder = holder;
        EXPECT_EQ(Timeout_InAdvanceWindow(), c.open) << "phase " << c.phase << ", " << c.ahead << " cm";
        EXPECT_EQ(Game_IsAdvanceBlocked(), 1 - c.open) << "phase " << c.phase << ", " << c.ahead << " cm";
    }
    Ball_GetGameBall()->holder = nullptr;
    Game_GetState()->phase = PHASE_LIVE;
    EXPECT_EQ(Game_IsAdvanceBlocked(), 0) << "a loose ball blocks nothing";
    DeadBall(3, 100.0f, 0.0f);
    EXPECT_EQ(Timeout_InAdvanceWindow(), 0) << "only from the fourth period";
}

TEST_F(Timeouts, AHolderPastAnEndLineIsOutsideTheLengthZone)
{
    COURT_ACTOR* a = Player(Home(), 2);
    const struct {
        float z;
        float margin;
        int32_t outside;
    } cases[] = {{0.0f, 60.96f, 0},      {1432.56f, 60.96f, 0}, {1493.0f, 60.96f, 0}, {1494.0f, 60.96f, 1},
                 {-1494.0f, 60.96f, 1}, {1433.0f, 0.0f, 1},     {1400.0f, -60.96f, 1}};
    for (const auto& c : cases) {
        Place(a, 300.0f, c.z);
        EXPECT_EQ(Game_IsOutsideLengthZone(a, c.margin), c.outside) << c.z << " cm, margin " << c.margin;
    }
    EXPECT_EQ(Game_IsOutsideLengthZone(nullptr, 0.0f), 0);
}

// A computer holder in his shot or in a dribble sequence is not interrupted by a time-out call; a
// person's shot is his own and leaves the call free.
TEST_F(Timeouts, AComputerHolderInHisShotOrDribbleSequenceHoldsTheCallBack)
{
    COURT_ACTOR* holder = Player(Home(), 1);
    DeadBall(2, 300.0f, 400.0f);
    Game_GetState()->phase = PHASE_LIVE;
    Place(holder, 0.0f, 400.0f * static_cast<float>(Direction(Home())));
    Ball_GetGameBall()->holder = holder;
    Bhv_ClearAll(holder);
    TeamPlay_EnterState(Block(Home()), TEAM_STATE_SET_UP);
    const int32_t idle = Timeout_IsHolderBusy();
    EXPECT_EQ(Bhv_IsInBlockingState(holder), 0);
    ASSERT_NE(Bhv_Push(holder, &Bhv_ShotState), nullptr);
    EXPECT_EQ(Bhv_IsInBlockingState(holder), 1) << "a computer shooter";
    EXPECT_EQ(Timeout_IsHolderBusy(), 1);
    holder->control->controllerIndex = 0;
    EXPECT_EQ(Bhv_IsInBlockingState(holder), 0) << "a person's shot";
    EXPECT_EQ(Timeout_IsHolderBusy(), idle);
    holder->control->controllerIndex = -1;
    Bhv_ClearAll(holder);
    Ball_GetGameBall()->holder = nullptr;
    EXPECT_EQ(Bhv_IsInBlockingState(nullptr), 0);
}

// Through the gameplay frame of the game module: the computer's offence calls its end-of-half
// timeout at a dead ball, once, and the game moves on to the timeout.
TEST_F(Timeouts, TheComputerCallsItsTimeoutInTheGameFrame)
{
    DeadBall(1, 300.0f, 400.0f);
    game.Step();
    EXPECT_EQ(Block(Home())->timeoutsCalled, 1);
    EXPECT_EQ(Left(Home()), 6);
    EXPECT_NE(Game_GetPhase(), PHASE_DEAD_BALL);
    const int32_t leftAfter = Left(Home());
    game.Run(30);
    EXPECT_EQ(Left(Home()), leftAfter) << "a team that has called one this period waits for the next reason";
}

}  // namespace

namespace {

// The live-play timer grows with live frames and is cleared by a frame outside live play.
TEST_F(Timeouts, TheLivePlayTimerRunsOnlyInLivePlay)
{
    Game_GetState()->phase = PHASE_LIVE;
    Ball_GetGameBall()->holder = Player(Home(), 1);
    Timeout_ClearLiveTimer();
    game.Step();
    ASSERT_EQ(Game_GetPhase(), PHASE_LIVE);
    EXPECT_GT(Timeout_GetLiveTime(), 0.0f);
    Game_GetState()->phase = PHASE_DEAD_BALL;
    Timeout_AddLiveTime(1.0f);
    game.Step();
    EXPECT_EQ(Timeout_GetLiveTime(), 0.0f);
}

}  // namespace

namespace {

// The game state's answers to the timeout logic: the timeouts-left comparison, the larger scoring
// run and the stop for a substitution.
TEST_F(Timeouts, TheGameStateComparesTimeoutsRunsAndSeesASubstitutionStop)
{
    const struct {
        int32_t home;
        int32_t away;
        int32_t favoursHome;
        int32_t favoursAway;
    } left[] = {{7, 3, 1, 0}, {4, 4, 0, 0}, {0, 1, 0, 1}};
    for (const auto& c : left) {
        SetLeft(Home(), c.home, 0);
        SetLeft(Away(), c.away, 0);
        EXPECT_EQ(Game_TimeoutsFavour(Home()), c.favoursHome) << c.home << " to " << c.away;
        EXPECT_EQ(Game_TimeoutsFavour(Away()), c.favoursAway) << c.home << " to " << c.away;
    }
    EXPECT_EQ(Game_TimeoutsFavour(nullptr), 0);

    const struct {
        std::vector<int32_t> scores;  // + home points, - away points, in order
        int32_t home;
        int32_t away;
        const char* why;
    } runs[] = {
        {{2, 3, 2, 2}, 9, 0, "nine unanswered points"},
        {{2, -2, 3, 2, 2}, 7, 0, "seven since the away basket"},
        {{2, 2, -3, -2, -2, -2}, 0, 9, "the away team's run"},
        {{}, 0, 0, "no score"},
    };
    for (const auto& c : runs) {
        GameStats_ClearRuns();
        for (int32_t s : c.scores) GameStats_AddRun(s > 0 ? Game_GetHomeTeam() : Game_GetAwayTeam(), s > 0 ? s : -s);
        EXPECT_EQ(Game_GetScoringRunPoints(Home()), c.home) << c.why;
        EXPECT_EQ(Game_GetScoringRunPoints(Away()), c.away) << c.why;
    }
    GameStats_ClearRuns();

    EXPECT_EQ(Game_IsSubstitutionStop(), 0) << "nothing pending";
    Block(Home())->subsFlags = SUBS_WAITING;
    EXPECT_EQ(Game_IsSubstitutionStop(), 1) << "a change shown at the dead ball";
    Game_GetState()->phase = PHASE_LIVE;
    EXPECT_EQ(Game_IsSubstitutionStop(), 0) << "not in live play";
    Block(Home())->subsFlags = 0;
}

}  // namespace
