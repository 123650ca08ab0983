/*
 * Drives the game track screen's functions directly, without a menu controller, over an
 * interactive simulation of a test league's game. Some tests step the simulation for real, others
 * write its event log by hand; the play-by-play lines are then built from that log and read back
 * from the state GameTrack_GetState returns. That state and the simulation context are shared by
 * the whole process, so each test sets both up again. The order matters: the league is loaded
 * first, the simulation is set up on its game, and only then is the screen entered.
 */
#include <gtest/gtest.h>

#include "hpl/code/gamemodes/sim.h"
#include "hpl/code/menus/gametrackmenu.h"
#include "tests/support/sim_league.h"

namespace {

class GameTrackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(league_.Load());
        // Kept in a member because the simulation is handed its address, and the game has to
        // outlast SetUp.
        game_ = league_.Game();
        ASSERT_EQ(Sim_SetUpInteractive(&game_, nullptr), 1);
        GameTrack_Enter(nullptr);
    }
    void TearDown() override
    {
        // The screen is marked inactive before the league's records, which its lines point to, are
        // unloaded.
        GameTrack_GetState()->active = 0;
        league_.Unload();
    }
    // Writes the simulation's log as these events, the oldest first.
    static void SetLog(const SIM_LOG_ENTRY* events, int32_t n)
    {
        SIM_CONTEXT* c = Sim_GetContext();
        for (int32_t i = 0; i < n && i < SIM_LOG_ENTRIES; ++i) c->log[i] = events[i];
        // The index is the next slot to write, so it wraps. Three events give index 3 and not
        // full; a log filled exactly gives index 0 with logFull set, which is what tells it from
        // an empty one.
        c->logIndex = n % SIM_LOG_ENTRIES;
        c->logFull = n >= SIM_LOG_ENTRIES ? 1 : 0;
    }
    // A mid-range shot by a player of team 0, blocked by one of team 1, whose team takes the
    // rebound. No rebounder is named, and the braces leave the unnamed fields zero or null, which
    // makes it a team rebound.
    SIM_LOG_ENTRY Blocked() const
    {
        SIM_LOG_ENTRY e{};
        e.clock = 7.5f;
        e.offence = league_.Team(0);
        e.defence = league_.Team(1);
        e.first = league_.Team(0)->players[0];
        e.second = league_.Team(1)->players[2];
        e.reboundTeam = league_.Team(1);
        e.outcome = SIM_OUTCOME_SHOT;
        e.shotKind = SIM_SHOT_MID;
        e.shotResult = SIM_RESULT_BLOCKED;
        return e;
    }

    // Log entries and lines hold pointers to this league's teams and players, so it stays loaded
    // until TearDown.
    SIM_LEAGUE league_;
    SCHEDULE_GAME game_{};
};

TEST_F(GameTrackTest, StepsWaitByTheSpeedAndLongerWhilePlayIsStopped)
{
    // With play running the wait falls evenly from 1.0 at speed 0 to 0.2 at speed 1, so 0.5 gives
    // 0.6. Speed 2 still gives 0.2: the speed counts as 1 at most. With play stopped the ends are
    // 1.8 and 0.8.
    const struct {
        float speed;
        int32_t stopped;
        float delay;
    } cases[] = {{1.0f, 0, 0.2f}, {0.0f, 0, 1.0f}, {1.0f, 1, 0.8f}, {0.0f, 1, 1.8f}, {0.5f, 0, 0.6f}, {2.0f, 0, 0.2f}};
    for (const auto& c : cases) EXPECT_NEAR(GameTrack_StepDelay(c.speed, c.stopped), c.delay, 1e-5f) << c.speed << " " << c.stopped;
}

// Feeds frame times by hand and watches the log index to see whether a step was taken. In this
// state running is 1 while the screen is held and 0 while it steps.
TEST_F(GameTrackTest, TheScreenStepsTheSimulationWhenItsCountdownRunsOut)
{
    GAME_TRACK_STATE* s = GameTrack_GetState();
    EXPECT_TRUE(GameTrack_IsActive());
    EXPECT_EQ(s->running, 1) << "held on entering";
    const int32_t log = Sim_GetLogIndex();
    // Two seconds would outlast the first countdown, so an unchanged log shows that the hold
    // stopped the step.
    GameTrack_Frame(nullptr, 2.0f);
    EXPECT_EQ(Sim_GetLogIndex(), log) << "held: no step";
    s->running = 0;
    s->speed = 1.0f;
    GameTrack_Frame(nullptr, 0.5f);
    EXPECT_EQ(Sim_GetLogIndex(), log) << "the first countdown of a second is not over";
    // 0.5 and 0.6 make 1.1 seconds, past the first countdown of 1.0. The new countdown is the
    // plain step delay; the 0.1 overrun is not taken off it.
    GameTrack_Frame(nullptr, 0.6f);
    EXPECT_NE(Sim_GetLogIndex(), log);
    EXPECT_NEAR(s->countdown, GameTrack_StepDelay(1.0f, Sim_IsDeadBall()), 1e-5f);
}

TEST_F(GameTrackTest, ABlockedShotGivesThreeLinesEvenWithoutARebounder)
{
    const SIM_LOG_ENTRY blocked = Blocked();
    SetLog(&blocked, 1);
    // One log entry becomes three lines in order: the shot with its shooter, the block with the
    // blocker, then the rebound with a team but no player.
    ASSERT_EQ(GameTrack_BuildPlayByPlay(), 3);
    const GAME_TRACK_LINE* l = GameTrack_GetState()->lines;
    EXPECT_EQ(l[0].type, 5 + SIM_SHOT_MID);
    EXPECT_EQ(l[0].first, blocked.first);
    EXPECT_EQ(l[1].type, 11);
    EXPECT_EQ(l[1].first, blocked.second);
    EXPECT_EQ(l[1].team, league_.Team(1));
    EXPECT_EQ(l[2].type, 9);
    EXPECT_EQ(l[2].first, nullptr) << "a team rebound";
    EXPECT_EQ(l[2].team, league_.Team(1));
    EXPECT_FLOAT_EQ(l[2].time, 7.5f);
}

TEST_F(GameTrackTest, PeriodEndsNumberTheSegmentsAndALongLogStopsAtTheBuffer)
{
    SIM_LOG_ENTRY events[3] = {Blocked(), {}, Blocked()};
    events[1].outcome = SIM_OUTCOME_PERIOD_END;
    SetLog(events, 3);
    // Three lines for each blocked shot and one for the period end make 7. The period-end line
    // still belongs to segment 0, which it closes; the shot after it opens segment 1.
    ASSERT_EQ(GameTrack_BuildPlayByPlay(), 7);
    EXPECT_EQ(GameTrack_GetState()->lines[3].type, 0);
    EXPECT_EQ(GameTrack_GetState()->lines[3].segment, 0);
    EXPECT_EQ(GameTrack_GetState()->lines[4].segment, 1);
    // A full log of blocked shots asks for 3,072 lines of a 1,500-line buffer.
    static SIM_LOG_ENTRY many[SIM_LOG_ENTRIES];
    for (SIM_LOG_ENTRY& e : many) e = Blocked();
    // At three lines an entry the log overruns the buffer, so the count returned stops at
    // GAME_TRACK_LINES and linesCut records that lines were dropped.
    SetLog(many, SIM_LOG_ENTRIES);
    EXPECT_EQ(GameTrack_BuildPlayByPlay(), GAME_TRACK_LINES);
    EXPECT_GT(GameTrack_GetState()->linesCut, 0);
}

TEST_F(GameTrackTest, AppendingTheNewEventsGivesTheLinesOfARebuild)
{
    GameTrack_GetState()->running = 0;
    for (int32_t i = 0; i < 20; ++i) GameTrack_Step();
    // Marks where the new events will begin. It has to be read before the second run of steps.
    const int32_t events = Sim_GetLogIndex();
    const int32_t lines = GameTrack_BuildPlayByPlay();
    // Steps the simulation itself, not the screen, so the new events are in the log but not yet
    // among the lines when the append is called.
    for (int32_t i = 0; i < 20; ++i) Sim_Step(nullptr);
    GameTrack_AppendPlayByPlay(events);
    const int32_t appended = GameTrack_GetState()->lineCount;
    // Copied by value, because the rebuild below writes over the line buffer.
    GAME_TRACK_LINE last = GameTrack_GetState()->lines[appended - 1];
    EXPECT_GT(appended, lines);
    EXPECT_EQ(GameTrack_BuildPlayByPlay(), appended);
    EXPECT_EQ(GameTrack_GetState()->lines[appended - 1].type, last.type);
    EXPECT_EQ(GameTrack_GetState()->lines[appended - 1].segment, last.segment);
}

TEST_F(GameTrackTest, MarkingAStarterAndABenchPlayerSwapsThem)
{
    // The marks act on the user's side, so the players are looked up on that side too.
    const int32_t side = GameTrack_GetState()->userSide;
    PLAYER_RECORD* starter = Sim_GetPlayerByRank(side, 1);
    PLAYER_RECORD* bench = Sim_GetPlayerByRank(side, 7);
    ASSERT_NE(starter, nullptr);
    ASSERT_NE(bench, nullptr);
    GameTrack_SelectRow(0, 1);
    // The first mark only waits; the second, on another row, makes the exchange. The bench player
    // takes the starter's place 1, and the loop checks that the starter holds no other place on
    // court.
    GameTrack_SelectRow(0, 7);
    EXPECT_EQ(Sim_GetOnCourtPlayer(side, 1), bench);
    for (int32_t k = 0; k < SIM_ON_COURT; ++k) EXPECT_NE(Sim_GetOnCourtPlayer(side, k), starter);
    // Two starters exchange their places.
    PLAYER_RECORD* a = Sim_GetOnCourtPlayer(side, 0);
    // Both players are read before the marks, since the same lookups give the exchanged players
    // afterwards.
    PLAYER_RECORD* b = Sim_GetOnCourtPlayer(side, 3);
    GameTrack_SelectRow(1, 0);
    GameTrack_SelectRow(1, 3);
    EXPECT_EQ(Sim_GetOnCourtPlayer(side, 0), b);
    EXPECT_EQ(Sim_GetOnCourtPlayer(side, 3), a);
    // A row marked twice is unmarked.
    GameTrack_SelectRow(0, 2);
    GameTrack_SelectRow(0, 2);
    EXPECT_EQ(GameTrack_GetState()->marked[2], 0);
}

// Plays the game out in one call, then compares each team's points summed player by player with
// the simulation's own team sum.
TEST_F(GameTrackTest, FinishingTheGameRunsToTheEndWithTheSimulationsTotals)
{
    GameTrack_FinishGame();
    ASSERT_TRUE(Sim_IsDoneAndReady());
    int32_t points[2] = {};
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t rank = 0; rank < SIM_ENTRIES; ++rank) points[side] += Sim_GetPointsByRank(side, rank);
    EXPECT_EQ(points[0], Sim_SumEntries(Sim_GetTeamBlock(0), SIM_SUM_POINTS));
    EXPECT_EQ(points[1], Sim_SumEntries(Sim_GetTeamBlock(1), SIM_SUM_POINTS));
    // Two empty totals would also agree, so some points must have been scored.
    EXPECT_GT(points[0] + points[1], 0);
    EXPECT_GT(GameTrack_GetState()->lineCount, 0);
}

}  // namespace
