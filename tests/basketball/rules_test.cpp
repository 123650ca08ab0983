#include "basketball/code/referees.h"
#include "basketball/code/sideline.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/shotmove.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/ballevents.h"
#include "common/code/animation/control.h"
#include "basketball/code/fouls.h"
#include "common/code/animation/motion.h"
#include "basketball/code/violations.h"
#include "tests/support/scripted_game.h"

namespace {

class Rules : public ::testing::Test, public StatsGame {
protected:
    MATRIX4 joints[9] = {};
    BALL_BODY physics{};
    void SetUp() override
    {
        StatsGame::SetUp();
        Ball_CreatePool(1);
        physics.position = {0.0f, 0.0f, 0.0f, 1.0f};
        Ball_GetGameBall()->physics = &physics;
        Game_ResetReferees();
    }
    void TearDown() override
    {
        for (int32_t s = 0; s < 2; ++s)
            for (int32_t n = 0; n < ON_COURT; ++n) {
                Actor(s, n)->jointMatrices = nullptr;
                Actor(s, n)->control = nullptr;
            }
        if (BALL_RECORD* b = Ball_GetGameBall()) b->physics = nullptr;
        Ball_ReleasePool();
        StatsGame::TearDown();
    }
    TEAM_GAME_STATE* TeamState(int32_t s) { return Side(s)->gameState; }
    // Heels and toes through two foot bones standing at z (left) and z2 (right), x = 0.
    void StandAt(COURT_ACTOR* a, float z, float z2)
    {
        for (MATRIX4& m : joints) {
            m = MATRIX4{};
            for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
        }
        joints[4].m[3][2] = z;
        joints[8].m[3][2] = z2;
        a->jointMatrices = joints;
    }
    // One gameplay frame of the clocks and the referees.
    int32_t Frame()
    {
        TimerRoot_Advance(0.05f);
        return REF_UpdateReferees();
    }
};

TEST_F(Rules, CourtTests)
{
    struct CASE {
        float x, z;
        int32_t beyondArc;
    };
    const CASE cases[] = {{680.0f, 1100.0f, 1}, {700.0f, 1272.54f, 1}, {650.0f, 1272.54f, 0}, {0.0f, 0.0f, 1}, {0.0f, 1272.54f - 724.0f, 1}, {0.0f, 600.0f, 0}};
    for (const CASE& c : cases) {
        const VECTOR4 p = {c.x, 0.0f, c.z, 1.0f};
        EXPECT_EQ(Court_IsPointInZone(&p, 0.0f), c.beyondArc) << c.x << ", " << c.z;
    }
    const VECTOR4 lane = {100.0f, 0.0f, 1000.0f, 1.0f};
    EXPECT_EQ(Court_IsInOffensiveZone(&lane, 0.0f), 1);
    const VECTOR4 under = {0.0f, 0.0f, 1200.0f, 1.0f};
    EXPECT_EQ(Court_IsNearBasket(&under), 1);
    GameSettings_GetRecord()->shootingFoul = 0.03f;
    EXPECT_FLOAT_EQ(Game_GetShootingFoulFactor(), 0.03f);
}

TEST_F(Rules, FoulCalls)
{
    COURT_ACTOR* shooter = Actor(0, 0);
    BALL_RECORD* ball = Ball_GetGameBall();
    ASSERT_NE(ball, nullptr);
    Ball_AttachToPlayer(ball, shooter);
    MOVE_STATE shooting{};
    shooting.current = &MoveDesc_Jumper;
    MOVE_STATE* const kept = shooter->moveState;
    shooter->moveState = &shooting;
    GameSettings_GetRecord()->shootingFoul = 0.5f;
    // A shooting foul: both feet beyond the arc, then one toe on the line.
    struct SHOT_CASE {
        float left, right;
        intptr_t count;
    };
    const SHOT_CASE shots[] = {{500.0f, 500.0f, 3}, {500.0f, 530.0f, 2}};
    for (const SHOT_CASE& c : shots) {
        StandAt(shooter, c.left, c.right);
        int32_t out = -1;
        ASSERT_EQ(Game_SetFoulCall(shooter, 1, &out, 0), 1);
        EXPECT_EQ(out, 1);
        EXPECT_EQ(Game_GetState()->call.kind, CALL_SHOOTING_FOUL);
        EXPECT_EQ(Game_GetState()->call.words[0], c.count) << c.left << "/" << c.right;
    }
    // Non-shooting fouls by the away side in period 2 with 30 s left.
    shooter->moveState = kept;
    SetPeriod(2);
    SetClock(30.0f);
    struct FOUL_CASE {
        int32_t teamFouls, lateFouls;
        int32_t called, kind;
    };
    const FOUL_CASE fouls[] = {{4, 0, 0, 0}, {5, 0, 1, CALL_PENALTY}, {2, 2, 1, CALL_PENALTY}, {2, 1, 0, 0}};
    for (const FOUL_CASE& c : fouls) {
        TeamState(1)->teamFouls = c.teamFouls;
        TeamState(1)->lateFouls = c.lateFouls;
        Game_GetState()->call.kind = 0;
        EXPECT_EQ(Game_SetFoulCall(shooter, 0, nullptr, 0), c.called) << c.teamFouls << "/" << c.lateFouls;
        EXPECT_EQ(Game_GetState()->call.kind, c.kind);
    }
    // In the last two minutes a side's fouls count as late fouls too.
    Game_ClearTeamFouls();
    SetClock(100.0f);
    Game_CountFoul(Actor(1, 0), 1);
    Game_CountFoul(Actor(1, 0), 1);
    EXPECT_EQ(Side_IsInPenalty(Side(1)), 1);
    EXPECT_EQ(Side_HasFoulsToGive(Side(1)), 0);
    EXPECT_EQ(Game_GetFoulLimit(0), 0);
    EXPECT_EQ(Game_GetFoulLimit(7), 4);
}

TEST_F(Rules, FoulingOutAndNoFoulOutOption)
{
    COURT_ACTOR* a = Actor(1, 2);
    GameSettings_GetRecord()->foulOut = 6;
    for (int i = 0; i < 5; ++i) Game_CountFoul(a, 1);
    EXPECT_EQ(Actor_GetGamePlayer(a)->fouledOut, 0);
    Game_CountFoul(a, 1);
    EXPECT_EQ(Actor_GetGamePlayer(a)->fouledOut, 1) << "six fouls with \"FoulOut\" 6: he may not play";
    GameSettings_GetRecord()->foulOut = 0;
    COURT_ACTOR* b = Actor(1, 3);
    for (int i = 0; i < 20; ++i) Game_CountFoul(b, 1);
    EXPECT_EQ(Actor_GetGamePlayer(b)->fouledOut, 0) << "\"FoulOut\" 0 fouls nobody out";
}

TEST_F(Rules, LastMadeFreeThrowRestartsTheDefenceFromTheBaseline)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    ball->physics->position = {100.0f, 0.0f, 1200.0f, 1.0f};
    Game_GetState()->call = {Actor(0, 0), CALL_PENALTY, {2, 0}};
    SetPhase(PHASE_FREE_THROWS);
    Game_OnFreeThrowMade(0);
    EXPECT_EQ(Game_GetPhase(), PHASE_DEAD_BALL);
    EXPECT_EQ(Game_GetState()->restartSide, Side(1));
    EXPECT_FLOAT_EQ(Game_GetState()->restartSpot.x, 335.28f);
    EXPECT_GT(Game_GetState()->restartSpot.z, 1300.0f) << "under the basket the offence attacked";
    VECTOR4 spot;
    ball->physics->position = {-50.0f, 0.0f, 1200.0f, 1.0f};
    EXPECT_FLOAT_EQ(Game_ComputeRestartSpot(&spot, RESTART_BASELINE, Side(1), 1)->x, -335.28f);
    ball->physics->position = {-900.0f, 0.0f, 1200.0f, 1.0f};
    EXPECT_FLOAT_EQ(Game_ComputeRestartSpot(&spot, RESTART_BASELINE, Side(1), 1)->x, -683.96f);
    EXPECT_FLOAT_EQ(Game_ComputeRestartSpot(&spot, RESTART_DEFAULT, Side(1), 0)->x, -880.4f);
}

TEST_F(Rules, Timeouts)
{
    // Late in the game the full timeouts are capped at 3, then at 2 inside two minutes.
    SetPeriod(4);
    SetClock(300.0f);
    TeamState(0)->fullTimeouts = 4;
    Game_CapLateTimeouts();
    EXPECT_EQ(TeamState(0)->fullTimeouts, 3);
    SetClock(120.0f);
    Game_CapLateTimeouts();
    EXPECT_EQ(TeamState(0)->fullTimeouts, 2);
    // A full timeout asked with none left is a twenty-second one.
    BALL_RECORD* ball = Ball_GetGameBall();
    Ball_AttachToPlayer(ball, Actor(0, 1));
    SetPhase(PHASE_LIVE);
    TeamState(0)->fullTimeouts = 0;
    TeamState(0)->twentyTimeouts = 1;
    EXPECT_EQ(Game_CallTimeout(Side(0), TIMEOUT_FULL, 0), PHASE_LIVE);
    EXPECT_EQ(Game_GetPhase(), PHASE_TIMEOUT);
    EXPECT_EQ(Game_GetState()->timeoutKind, TIMEOUT_TWENTY);
    EXPECT_FLOAT_EQ(Game_GetTimeoutTimeLeft(), 20.0f);
    EXPECT_EQ(GameStats_GetTeamRecord(Side(0))->timeoutsTaken, 1);
    SetPhase(PHASE_LIVE);
    EXPECT_EQ(Game_CallTimeout(Side(0), TIMEOUT_EITHER, 0), 0) << "none left";
    EXPECT_EQ(Game_CallTimeout(Side(1), 7, 0), 0) << "the defence may not call one";
    // Halftime gives a twenty-second timeout back; overtime starts from three full ones.
    TeamState(1)->twentyTimeouts = 0;
    Game_AddHalftimeTimeouts();
    EXPECT_EQ(TeamState(1)->twentyTimeouts, 1);
    Game_SetOvertimeTimeouts();
    EXPECT_EQ(TeamState(1)->fullTimeouts, 3);
    EXPECT_EQ(TeamState(1)->twentyTimeouts, 0);
}

TEST_F(Rules, StreetGameToTwentyOneByTwo)
{
    GameSettings_SetGameType(8);
    struct CASE {
        int32_t home, away, over;
    };
    const CASE cases[] = {{21, 20, 0}, {22, 20, 1}, {12, 21, 1}};
    for (const CASE& c : cases) {
        Game_GetState()->gameOver = 0;
        Rec(Actor(0, 0))->rows[0][STAT_LINE_FREE_THROWS_MADE] = c.home;
        Rec(Actor(1, 0))->rows[0][STAT_LINE_FREE_THROWS_MADE] = c.away;
        Rec(Actor(0, 0))->rows[0][STAT_LINE_POINTS] = c.home;
        Rec(Actor(1, 0))->rows[0][STAT_LINE_POINTS] = c.away;
        GameStats_RecomputeTeams();
        SetPeriod(4);
        Game_CheckGameOver();
        EXPECT_EQ(Game_GetState()->gameOver, c.over) << c.home << "-" << c.away;
        if (c.over) {
            EXPECT_EQ(Game_GetState()->winner, c.home > c.away ? Side(0) : Side(1));
        }
    }
    // A game point of 0 from bad options still needs a basket and the margin.
    Game_GetState()->gameOver = 0;
    GameSettings_GetRecord()->streetGamePoint = 0;
    Rec(Actor(0, 0))->rows[0][STAT_LINE_POINTS] = 0;
    Rec(Actor(1, 0))->rows[0][STAT_LINE_POINTS] = 0;
    GameStats_RecomputeTeams();
    Game_CheckGameOver();
    EXPECT_EQ(Game_GetState()->gameOver, 0);
}

TEST_F(Rules, LaneCounts)
{
    struct CASE {
        int32_t controller;
        uint32_t flags;
        float callAfter;
    };
    const CASE cases[] = {{0, 0u, 4.0f}, {-1, 0x100u, 5.2f}};
    for (const CASE& c : cases) {
        COURT_ACTOR* a = Actor(0, 2);
        CONTROL_RECORD control{};
        control.controllerIndex = c.controller;
        control.stateBits = c.flags;
        a->control = &control;
        MOTION_RECORD motion{};
        motion.current.position = {0.0f, 0.0f, 1100.0f, 1.0f};
        a->motion = &motion;
        Ball_AttachToPlayer(Ball_GetGameBall(), Actor(0, 0));
        Ball_GetGameBall()->physics->position = {0.0f, 0.0f, 800.0f, 1.0f};
        SetPhase(PHASE_LIVE);
        Whistle_Clear();  // the earlier case's call
        Game_ResetLaneCounts();
        Timer_Resume(&Game_GetState()->gameClock);
        StandIn_ClearLog();
        Sideline_ClearReactions();
        float t = 0.0f;
        while (Sideline_GetReactionCount(15) == 0 && t < 10.0f) {
            Game_CheckLaneCounts();
            TimerRoot_Advance(0.05f);
            t += 0.05f;
        }
        // The call comes in the first frames after the count has run below its limit.
        EXPECT_GT(t, c.callAfter) << "controller " << c.controller;
        EXPECT_LE(t, c.callAfter + 0.11f) << "controller " << c.controller;
        a->control = nullptr;
        a->motion = nullptr;
    }
}

// A whole game through the referees: periods of 180 s, the sides change baskets for period 3,
// a tie after period 4 gives an overtime of 120 s from a jump ball, a lead after it ends the game.
TEST_F(Rules, ScriptedGameRunsThroughTheReferees)
{
    GameSettings_GetRecord()->quarterLength = 3;
    GameSettings_GetRecord()->shotClock = 0;  // nobody shoots in this script
    Game_Reset();
    GameStats_Init();
    Game_ResetReferees();
    EXPECT_FLOAT_EQ(Game_GetState()->periodLength, 180.0f);
    Frame();
    EXPECT_EQ(Game_GetPhase(), PHASE_TIPOFF);
    BALL_RECORD* ball = Ball_GetGameBall();
    Ball_AttachToPlayer(ball, Actor(0, 0));
    Game_OnBallCaught(ball, Actor(0, 0));
    EXPECT_EQ(Game_GetPhase(), PHASE_LIVE);
    Make(Actor(0, 0), false);  // home leads 2-0
    Game_OnFieldGoalMade(Actor(0, 0), &ball[0], 0);

    const int32_t homeDirection = TeamState(0)->attackDirection;
    int32_t periodEnds = 0;
    for (int32_t frame = 0; frame < 20 * 60 * 30 && Game_GetPeriod() <= 5; ++frame) {
        // Keep play live: whenever play stops, the ball goes back in.
        if (Game_GetPhase() == PHASE_DEAD_BALL || Game_GetPhase() == PHASE_TIPOFF) {
            Ball_AttachToPlayer(ball, Actor(0, 1));
            Game_SetPhase(Game_GetPhase() == PHASE_TIPOFF ? PHASE_TIPOFF : PHASE_LIVE);
            Game_OnBallCaught(ball, Actor(0, 1));
            Timer_Resume(&Game_GetState()->gameClock);
        }
        if (Frame()) ++periodEnds;
        if (Game_GetPeriod() == 3 && Game_GetPhase() != PHASE_PERIOD_OVER) {
            EXPECT_EQ(TeamState(0)->attackDirection, -homeDirection);
        }
        if (Game_GetPeriod() == 4 && Game_GetGameClock() < 10.0f && Game_GetAwayPoints() == 0) {
            Make(Actor(1, 0), false);  // away ties it 2-2 late in period 4
        }
        if (Game_GetPeriod() == 5 && Game_GetGameClock() < 60.0f && Game_GetAwayPoints() == 2) {
            EXPECT_LE(Game_GetGameClock(), 120.0f);
            Make(Actor(1, 1), true);  // away leads in overtime
        }
    }
    EXPECT_EQ(Game_GetState()->gameOver, 1);
    EXPECT_EQ(Game_GetState()->winner, Side(1));
    EXPECT_EQ(Game_GetState()->period, 6);
    EXPECT_EQ(periodEnds, 5);
}

TEST_F(Rules, AShotInTheAirKeepsThePeriodOpen)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    SetPhase(PHASE_LIVE);
    SetClock(0.0f);
    ball->state = BALL_STATE_SHOT;
    Frame();
    EXPECT_EQ(Game_GetPhase(), PHASE_PERIOD_OVER);
    EXPECT_EQ(Game_GetPeriod(), 1);
    // Falling from 310 cm: it can still reach the rim.
    ball->state = BALL_STATE_LOOSE;
    ball->physics->position = {0.0f, 310.0f, 0.0f, 1.0f};
    Frame();
    EXPECT_EQ(Game_GetPeriod(), 1);
    // Now it cannot: the period ends 0.01 s after the first frame that sees it.
    ball->physics->position = {0.0f, 200.0f, 0.0f, 1.0f};
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(Game_GetPeriod(), 1);
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(Game_GetPeriod(), 2);
}

}  // namespace

namespace {

TEST_F(Rules, AnInboundIsThrownOnceAndCompletesIntoLivePlay)
{
    SetPhase(PHASE_DEAD_BALL);
    Game_GetState()->inboundState = 0;
    EXPECT_EQ(Game_MarkInboundThrown(Actor(0, 0)), 0) << "not before the inbound is set up";
    Game_GetState()->inboundState = 1;
    EXPECT_EQ(Game_MarkInboundThrown(Actor(0, 0)), 1);
    EXPECT_EQ(Game_IsInboundThrown(), 1);
    EVT_HUB_STATE* hub = EVT_GetHubState();
    hub->lastInboundTime = -100.0f;
    hub->inboundPending = 1;  // as a mark left over from an earlier inbound
    Game_OnInboundPass(Actor(0, 0), Actor(0, 1));
    EXPECT_EQ(Game_GetPhase(), PHASE_LIVE);
    EXPECT_EQ(Game_GetState()->inboundState, 0);
    EXPECT_EQ(Game_GetState()->possessionChanged, 1);
    EXPECT_EQ(EVT_IsRecentInbound(), 1) << "the events hear of the inbound pass";
    EXPECT_EQ(hub->inboundPending, 0) << "and of its end: no later out of bounds restarts at this inbound's spot";
    hub->lastInboundTime = -100.0f;
    Game_OnInboundPass(Actor(0, 0), Actor(0, 1));
    EXPECT_EQ(EVT_IsRecentInbound(), 0) << "a second pass is no inbound";
}

}  // namespace

namespace {

// A pass may put the ball in play only while the inbound is set up and not yet handed in; the
// inbounder stands ready with the ball (state 3) or the pass is on its way (state 4) when its
// receiver ends the inbound, and anywhere else the end of an inbound changes nothing.
TEST_F(Rules, AnInboundIsReadyUntilHandedInAndEndsWhenItsPassReachesTheReceiver)
{
    const struct {
        int32_t phase, state, ready, completes;
    } cases[] = {
        {PHASE_DEAD_BALL, 0, 0, 0}, {PHASE_DEAD_BALL, 1, 1, 0}, {PHASE_DEAD_BALL, 2, 1, 0}, {PHASE_DEAD_BALL, 3, 0, 1},
        {PHASE_DEAD_BALL, 4, 0, 1}, {PHASE_LIVE, 1, 0, 0},      {PHASE_LIVE, 3, 0, 0},      {PHASE_WHISTLE, 3, 0, 0},
    };
    for (const auto& c : cases) {
        SetPhase(c.phase);
        Game_GetState()->inboundState = c.state;
        EVT_GetHubState()->inboundPending = 1;
        EXPECT_EQ(Game_IsInboundReady(), c.ready) << "phase " << c.phase << ", state " << c.state;
        Game_CompleteInbound(Actor(0, 0), Actor(0, 1));
        if (c.completes) {
            EXPECT_EQ(Game_GetPhase(), PHASE_LIVE) << "state " << c.state << ": the ball is live";
            EXPECT_EQ(Game_GetState()->inboundState, 0) << "state " << c.state;
            EXPECT_EQ(EVT_GetHubState()->inboundPending, 0) << "state " << c.state << ": the inbound is over";
        } else {
            EXPECT_EQ(Game_GetPhase(), c.phase) << "phase " << c.phase << ", state " << c.state << ": nothing to end";
            EXPECT_EQ(Game_GetState()->inboundState, c.state);
        }
    }
}

// The restart a basket sets up marks the ball as coming straight back into play (the inbounder
// may carry it along the baseline); an out-of-bounds whistle's restart does not, and the mark
// goes when the dead ball ends.
TEST_F(Rules, ABasketsRestartMarksTheBallLiveUntilTheDeadBallEnds)
{
    SetPhase(PHASE_LIVE);
    EXPECT_EQ(Game_IsLiveBallFlagSet(), 0);
    Game_SetRestartFlags();
    Game_SetPhase(PHASE_DEAD_BALL);
    EXPECT_EQ(Game_IsLiveBallFlagSet(), 1) << "a basket's restart";
    Game_SetPhase(PHASE_LIVE);
    EXPECT_EQ(Game_IsLiveBallFlagSet(), 0) << "cleared when the dead ball ends";
    Game_SetRestartFlags();
    SetPhase(PHASE_WHISTLE);
    Game_WhistleToDeadBall();
    EXPECT_EQ(Game_GetPhase(), PHASE_DEAD_BALL);
    EXPECT_EQ(Game_IsLiveBallFlagSet(), 0) << "a whistle's dead ball";
}

}  // namespace
