/*
 * Plays short scripted basketball sequences and checks what the credit calls leave in the player
 * records, team records, scoring runs, possession ring and controller rows. Helpers such as Make,
 * Miss and the Event functions run a whole play, while other tests call single Stats_ functions to
 * fix the exact order of shot, foul, catch or block. The credit calls depend on shared game state
 * (clock, period, phase, game type), so a test sets that state before the play it concerns. In the
 * records slot 0 holds the whole game, slots 1 to 4 the regular periods and slot 5 the overtimes
 * together. Team figures are rebuilt from the player records, so a test that writes a record or a
 * setting directly calls GameStats_RecomputeTeams before it reads the team.
 */
#include "basketball/code/statcredit.h"

#include <gtest/gtest.h>

#include "common/code/animation/control.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/violations.h"
#include "common/code/shell/profile.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/gamedata.h"
#include "tests/support/scripted_game.h"
#include "basketball/code/ai/teamplayactor.h"

namespace {

// Inherits from StatsGame as well as the gtest base, so test bodies use the players, the ball and
// the play helpers as their own members.
class Stats : public ::testing::Test, public StatsGame {
protected:
    // gtest calls only the virtual SetUp and TearDown of its own base class, so both must be
    // forwarded by hand or the game state would never be built or released.
    void SetUp() override { StatsGame::SetUp(); }
    void TearDown() override { StatsGame::TearDown(); }

    // Team record = its players, slot by slot: what every recompute must keep.
    void ExpectTeamsAreTheirPlayers()
    {
        // Rebuilds each team figure from the players' records and compares it with the stored one.
        // It leaves out the start score of situation play, so it holds only for games that start
        // from zero.
        for (int32_t s = 0; s < 2; ++s) {
            GAME_TEAM_STAT_RECORD* t = Team(s);
            for (int32_t slot = 0; slot < STAT_PERIOD_SLOTS; ++slot) {
                int32_t points = 0, reb = 0, ast = 0, stl = 0, blk = 0, pf = 0, to = 0;
                // Runs over PER_SIDE and not ON_COURT, because what a player did before going to
                // the bench still belongs to the team's total.
                for (int32_t i = 0; i < PER_SIDE; ++i) {
                    GAME_STAT_RECORD* r = Stats_GetPlayerRecord(&players[s][i]);
                    points += r->rows[slot][STAT_LINE_POINTS];
                    reb += r->rebounds[slot].offensive + r->rebounds[slot].defensive;
                    ast += r->defence[slot][STAT_DEFENCE_ASSISTS];
                    stl += r->defence[slot][STAT_DEFENCE_STEALS];
                    blk += r->defence[slot][STAT_DEFENCE_BLOCKS];
                    pf += r->defence[slot][STAT_DEFENCE_FOULS];
                    to += r->defence[slot][STAT_DEFENCE_TURNOVERS];
                }
                // The adjustment belongs to the whole-game slot only, so the period slots must
                // equal the plain sum of the players' points.
                int32_t expected = points + (slot == 0 ? t->pointsAdjustment : 0);
                // The total is held at zero: with 3 points and an adjustment of -4 the sum is -1,
                // and the team record must show 0.
                if (expected < 0) expected = 0;
                EXPECT_EQ(t->common.rows[slot][STAT_LINE_POINTS], expected) << "side " << s << " slot " << slot;
                EXPECT_EQ(GameStats_GetRebounds(&t->common, slot), reb) << "side " << s << " slot " << slot;
                EXPECT_EQ(t->common.defence[slot][STAT_DEFENCE_ASSISTS], ast);
                EXPECT_EQ(t->common.defence[slot][STAT_DEFENCE_STEALS], stl);
                EXPECT_EQ(t->common.defence[slot][STAT_DEFENCE_BLOCKS], blk);
                EXPECT_EQ(t->common.defence[slot][STAT_DEFENCE_FOULS], pf);
                EXPECT_EQ(t->common.defence[slot][STAT_DEFENCE_TURNOVERS], to);
            }
        }
    }
};

TEST_F(Stats, InitMarksStartersAndPointsSidesAtTheirRecords)
{
    // The side's counters pointer must hold the address of the team record itself, so a reader
    // that goes through the side sees the same live figures.
    EXPECT_EQ(reinterpret_cast<GAME_STAT_RECORD*>(Team(0)), Side(0)->counters);
    for (int32_t n = 0; n < ON_COURT; ++n) {
        GAME_STAT_RECORD* r = Rec(Actor(0, n));
        EXPECT_EQ(GameStats_GetStarted(r), 1);
        // The starting slot counts from one, so actor 0 has slot 1.
        EXPECT_EQ(r->startingSlot, n + 1);
        EXPECT_EQ(r->playingTime.flags & GAME_TIMER_STOPPED, 0);
    }
    // Index ON_COURT is the first player after the starters, so he has not started and his
    // playing-time timer must stand still.
    GAME_STAT_RECORD* bench = Stats_GetPlayerRecord(&players[0][ON_COURT]);
    EXPECT_EQ(GameStats_GetStarted(bench), 0);
    EXPECT_NE(bench->playingTime.flags & GAME_TIMER_STOPPED, 0);
    // Both fields begin at -1, a value that can't be mistaken for a shot clock at zero or for row
    // 0.
    EXPECT_EQ(Stats_GetPlay()->shotClockTime, -1.0f);
    EXPECT_EQ(Stats_GetPlay()->passerRow, -1);
}

TEST_F(Stats, BasketsCreditPointsSlotsStreaksAndTeams)
{
    COURT_ACTOR* a = Actor(0, 0);
    Make(a, false);
    // The two falls in the fixture's first period and the three in the second, so slot 1 gets 2,
    // slot 2 gets 3 and slot 0 their sum of 5.
    SetPeriod(2);
    Make(a, true);
    GAME_STAT_RECORD* r = Rec(a);
    EXPECT_EQ(r->rows[0][STAT_LINE_POINTS], 5);
    EXPECT_EQ(r->rows[1][STAT_LINE_POINTS], 2);
    EXPECT_EQ(r->rows[2][STAT_LINE_POINTS], 3);
    // A made three must not count as a two-point attempt as well, so this stays at 1 after two
    // baskets.
    EXPECT_EQ(r->rows[0][STAT_LINE_TWOS_ATTEMPTED], 1);
    EXPECT_EQ(r->rows[0][STAT_LINE_THREES_MADE], 1);
    EXPECT_EQ(r->standardPoints[1], 2) << "standard points are kept by slot only";
    EXPECT_EQ(r->standardPoints[2], 3);
    EXPECT_EQ(GameStats_GetTeamPeriodStandardPoints(Side(0), 2), 3);
    EXPECT_EQ(r->streaks[STREAK_MADE], 2);
    // Streaks have no period slots: the 2 points of period one and the 3 of period two add up to 5
    // across the change.
    EXPECT_EQ(r->streaks[STREAK_POINTS_SINCE_MISS], 5);
    EXPECT_EQ(r->rows[0][STAT_LINE_STARTERS_POINTS], 2) << "starters' points are two-point points only";
    EXPECT_EQ(Team(0)->common.rows[0][STAT_LINE_POINTS], 5);
    EXPECT_EQ(Game_GetHomePoints(), 5) << "the store reads the live records";
    // The list holds player records, not court actors, so an entry still names the same person
    // after a substitution.
    EXPECT_EQ(Team(0)->topScorers[0], &players[0][0]);
    EXPECT_EQ(r->defence[0][STAT_DEFENCE_PLUS_MINUS], 5);
    // Plus-minus also goes to players who had no part in the play: this opponent was only on court
    // and still gets -2 and -3.
    EXPECT_EQ(Rec(Actor(1, 2))->defence[0][STAT_DEFENCE_PLUS_MINUS], -5);
    // A miss ends both scoring streaks and starts the missed one, while the attempt joins the made
    // three, for 2 attempts in all.
    Miss(a, true);
    EXPECT_EQ(r->streaks[STREAK_MADE], 0);
    EXPECT_EQ(r->streaks[STREAK_MISSED], 1);
    EXPECT_EQ(r->streaks[STREAK_POINTS_SINCE_MISS], 0);
    EXPECT_EQ(r->rows[0][STAT_LINE_THREES_ATTEMPTED], 2);
    ExpectTeamsAreTheirPlayers();
}

TEST_F(Stats, AShotWithNoTimeLeftIsNeverCredited)
{
    COURT_ACTOR* a = Actor(0, 1);
    // The clock must reach zero before the shot starts: the shot then sets no current shooter, and
    // the later miss has nobody to charge with an attempt.
    SetClock(0.0f);
    Shot(a, false);
    EXPECT_EQ(Stats_GetPlay()->currentShooter, nullptr);
    EXPECT_EQ(Stats_GetPlay()->shotsInPossession, 0);
    EXPECT_EQ(Stats_CreditMissedShot(&ball), 0);
    EXPECT_EQ(Rec(a)->rows[0][STAT_LINE_TWOS_ATTEMPTED], 0);
    // The buzzer's phase change took the ball's scoring flag: the basket credits nothing.
    ball.flags &= ~BALL_FLAG_SCORING;
    Stats_CreditBasket(&ball, a);
    EXPECT_EQ(Rec(a)->streaks[STREAK_MADE], 0);
}

TEST_F(Stats, WorkedValues)
{
    // Assist window: a catch at 10.0 s and a basket released at 6.9 s or at 7.0 s.
    struct ASSIST_CASE {
        float release;
        int32_t assists;
    };
    // The clock counts down, so 10.0 to 7.0 is 3.0 s and still gives an assist, while 10.0 to 6.9
    // is 3.1 s and is too late.
    const ASSIST_CASE assistCases[] = {{6.9f, 0}, {7.0f, 1}};
    for (const ASSIST_CASE& c : assistCases) {
        COURT_ACTOR* passer = Actor(0, 2);
        COURT_ACTOR* shooter = Actor(0, 3);
        // Both cases use the same passer, whose count carries over from one to the next, so only
        // the difference is compared.
        const int32_t before = Rec(passer)->defence[0][STAT_DEFENCE_ASSISTS];
        Stats_SetPasser(passer, &ball);
        // The clock is set before the catch and again before the basket, because the window is
        // measured between the clock values at those two calls.
        SetClock(10.0f);
        Stats_OnCatch(shooter);
        SetClock(c.release);
        Make(shooter, false);
        EXPECT_EQ(Rec(passer)->defence[0][STAT_DEFENCE_ASSISTS] - before, c.assists) << "released at " << c.release;
    }
    SetClock(600.0f);

    // A touched shot that misses credits one block; a shooting foul on it takes it back, once.
    COURT_ACTOR* blocker = Actor(1, 0);
    COURT_ACTOR* shooter = Actor(0, 0);
    Shot(shooter, false);
    // A block waits as pending until the shot is known to have missed. The order is therefore
    // shot, pending block, touched flag, missed shot and only then the credit.
    Stats_SetPendingBlock(blocker, shooter);
    ball.flags |= BALL_FLAG_TOUCHED;
    // The block checks below mean nothing if the miss was not credited, so a failure here stops
    // the test.
    ASSERT_EQ(Stats_CreditMissedShot(&ball), 1);
    COURT_ACTOR* b = nullptr;
    COURT_ACTOR* s = nullptr;
    Stats_CreditBlock(&b, &s);
    EXPECT_EQ(b, blocker);
    EXPECT_EQ(Rec(blocker)->defence[0][STAT_DEFENCE_BLOCKS], 1);
    EXPECT_EQ(Team(1)->common.defence[0][STAT_DEFENCE_BLOCKS], 1);
    // Read after the credit, so that the drop caused by the revoke can be measured from it. The
    // exact count isn't assumed, only that it holds this block.
    const int32_t sideBlocks = TeamPlay_GetBlocks(blocker->team);
    EXPECT_GE(sideBlocks, 1) << "the side's team-play count has the block";
    Stats_RevokeBlock();
    // The second call must find nothing left to take back. Without that guard the player's count
    // would go from 0 to -1 and the team-play count would drop by two.
    Stats_RevokeBlock();
    EXPECT_EQ(Rec(blocker)->defence[0][STAT_DEFENCE_BLOCKS], 0);
    EXPECT_EQ(TeamPlay_GetBlocks(blocker->team), sideBlocks - 1) << "taken back once";

    // The street bust rule from 22 points.
    struct BUST_CASE {
        int32_t gamePoint;
        int32_t points;
    };
    // The points left after a bust depend on the game point and not on the score that went over
    // it: the same 22 falls to 13, to 7 or to 0.
    const BUST_CASE bustCases[] = {{21, 13}, {11, 7}, {0, 0}};
    for (const BUST_CASE& c : bustCases) {
        // The rule overwrites this field, so each case has to put the 22 back first.
        Rec(shooter)->rows[0][STAT_LINE_POINTS] = 22;
        GameSettings_GetRecord()->streetGamePoint = c.gamePoint;
        Stats_ApplyBustRule(shooter);
        EXPECT_EQ(Rec(shooter)->rows[0][STAT_LINE_POINTS], c.points) << "game point " << c.gamePoint;
    }
}

TEST_F(Stats, FouledShooterMissIsNoAttemptAndTheMadeBasketMarksAnAndOne)
{
    COURT_ACTOR* shooter = Actor(0, 4);
    COURT_ACTOR* fouler = Actor(1, 4);
    Shot(shooter, false);
    // The foul comes while the shot is still in the air. That makes the miss return 0 and leaves
    // the attempts at 0, although the shot was released.
    Stats_CreditFoul(fouler, shooter, 1, 0);
    EXPECT_EQ(Stats_CreditMissedShot(&ball), 0);
    EXPECT_EQ(Rec(shooter)->rows[0][STAT_LINE_TWOS_ATTEMPTED], 0);
    EXPECT_EQ(Rec(fouler)->defence[0][STAT_DEFENCE_FOULS], 1);
    // The foul is kept twice, on the fouling player and in his side's own team foul count.
    EXPECT_EQ(Team(1)->teamFouls[0], 1);

    // Fouled and the basket counts: the next made free throw (not kind 7) is the and-one.
    ball.flags = BALL_FLAG_SCORING;
    // The foul credited above still stands when this shot is released, which is why the made
    // basket sets andOnePending.
    Stats_OnShotReleased(shooter, &ball);
    Stats_CreditBasket(&ball, shooter);
    // The general basket call and the call for the two points are separate steps, and the test
    // makes both in that order, as it does for the free throw below.
    Stats_CreditTwoMade(shooter, &ball);
    EXPECT_EQ(Stats_GetPlay()->andOnePending, 1);
    // The phase changes before the free throw starts, so that the shot is taken as a free throw
    // and not as a field goal.
    SetPhase(PHASE_FREE_THROWS);
    Stats_OnShotStart(shooter);
    Stats_OnShotReleased(shooter, &ball);
    Stats_CreditBasket(&ball, shooter);
    Stats_CreditFreeThrowMadeAndOne(shooter);
    EXPECT_EQ(Rec(shooter)->rows[0][STAT_LINE_AND_ONE_FREE_THROWS], 1);
    EXPECT_EQ(Rec(shooter)->rows[0][STAT_LINE_FREE_THROWS_MADE], 1);
    // The basket gives 2 and the free throw 1.
    EXPECT_EQ(Rec(shooter)->rows[0][STAT_LINE_POINTS], 3);
    EXPECT_EQ(Team(0)->streaks[TEAM_STREAK_FREE_THROWS_MADE], 1);
    // The first free throw used up the pending mark, so this second one must leave the and-one
    // count at 1.
    Stats_CreditFreeThrowMadeAndOne(shooter);
    EXPECT_EQ(Rec(shooter)->rows[0][STAT_LINE_AND_ONE_FREE_THROWS], 1) << "only once";
    ExpectTeamsAreTheirPlayers();
}

TEST_F(Stats, OvertimesShareTheLastSlot)
{
    COURT_ACTOR* a = Actor(1, 1);
    SetPeriod(5);
    Make(a, false);
    SetPeriod(6);
    Make(a, true);
    // Period 42 lies far past the slots. It must be held to slot 5, since using it as an index
    // would write outside the record.
    SetPeriod(42);
    Stats_CreditOffensiveRebound(a);
    EXPECT_EQ(Rec(a)->rows[5][STAT_LINE_POINTS], 5);
    EXPECT_EQ(Rec(a)->rows[0][STAT_LINE_POINTS], 5);
    EXPECT_EQ(Rec(a)->rebounds[5].offensive, 1);
    // Play in overtime must not leak into the regular periods: the 2 and the 3 show only in slot 5
    // and in the game slot.
    for (int32_t slot = 1; slot <= 4; ++slot) EXPECT_EQ(Rec(a)->rows[slot][STAT_LINE_POINTS], 0);
    ExpectTeamsAreTheirPlayers();
}

TEST_F(Stats, TeamAdjustmentNeverTakesPointsBelowZero)
{
    Make(Actor(0, 0), true);
    // The team has 3 points, so -5 would give -2, and the total stops at 0.
    Stats_AddTeamPointsAdjustment(Side(0), -5);
    EXPECT_EQ(Team(0)->common.rows[0][STAT_LINE_POINTS], 0);
    Make(Actor(0, 0), false);
    // The player now has 5 points. A kept adjustment of -5 would still show 0, so the 2 means the
    // stored adjustment was cut to -3 when the total reached zero.
    EXPECT_EQ(Team(0)->common.rows[0][STAT_LINE_POINTS], 2) << "later points count again";
    Stats_AddTeamPointsAdjustment(Side(1), 4);
    EXPECT_EQ(Team(1)->common.rows[0][STAT_LINE_POINTS], 4);
    // A null side is ignored, and the check after it confirms that neither team moved.
    Stats_AddTeamPointsAdjustment(nullptr, 4);
    ExpectTeamsAreTheirPlayers();
}

TEST_F(Stats, SituationPlayStartsFromTheStartScore)
{
    GameSettings_SetGameType(9);
    // Both sides start at 80, and the baskets of 3 and 2 come on top, for 85. The start score is
    // in the team total only, not in a player's record.
    GameSettings_GetRecord()->situationScores[0] = GameSettings_GetRecord()->situationScores[1] = 80;
    Make(Actor(0, 0), true);
    Make(Actor(0, 1), false);
    EXPECT_EQ(Team(0)->common.rows[0][STAT_LINE_POINTS], 85);
    GameSettings_GetRecord()->situationScores[0] = GameSettings_GetRecord()->situationScores[1] = 5000;
    // Changing the settings does not touch the team record, so the recompute has to be asked for.
    // It then gives 120 + 5 = 125.
    GameStats_RecomputeTeams();
    EXPECT_EQ(Team(0)->common.rows[0][STAT_LINE_POINTS], 125) << "a start score from save data is held to 120";
}

TEST_F(Stats, TopScorersKeepTheFirstOfEqualPlayers)
{
    // Actor 3 scores before actor 1, yet actor 1 must be listed first: equal points are ordered by
    // place in the team and not by who scored first.
    Make(Actor(0, 3), false);
    Make(Actor(0, 1), false);
    Make(Actor(0, 2), true);
    EXPECT_EQ(Team(0)->topScorerPoints[0], 3);
    EXPECT_EQ(Team(0)->topScorers[0], &players[0][2]);
    EXPECT_EQ(Team(0)->topScorerPoints[1], 2);
    EXPECT_EQ(Team(0)->topScorers[1], &players[0][1]) << "met first in the team's order";
    EXPECT_EQ(Team(0)->topScorers[2], &players[0][3]);
    EXPECT_EQ(Team(0)->topScorerPoints[3], 0);
    // Nobody has a foul here, so the fifth entry can be filled only if players with zero are let
    // in.
    EXPECT_NE(Team(0)->mostFouls[4], nullptr) << "every player enters while a place is free";
}

TEST_F(Stats, BenchPointsComeFromThePlayersWhoDidNotStart)
{
    // A substitution brings a bench player on; the actor now plays him.
    PLAYER_RECORD* starter = &players[0][0];
    PLAYER_RECORD* sub = &players[0][ON_COURT];
    // The pair names the player going out first and the one coming in second. The checks after the
    // call show the first one's timer stopped and the second one's running.
    const STAT_SUBSTITUTION pair = {starter, sub};
    Stats_OnSubstitution(&pair, 1);
    EXPECT_NE(Stats_GetPlayerRecord(starter)->playingTime.flags & GAME_TIMER_STOPPED, 0);
    EXPECT_EQ(Stats_GetPlayerRecord(sub)->playingTime.flags & GAME_TIMER_STOPPED, 0);
    // Only the made-threes field is written and the points row stays at 0. Bench points of 3
    // therefore show that they are worked out from made shots, 1 x 3.
    Stats_GetPlayerRecord(sub)->rows[0][STAT_LINE_THREES_MADE] = 1;
    Stats_GetPlayerRecord(sub)->rows[3][STAT_LINE_THREES_MADE] = 1;
    GameStats_RecomputeTeams();
    EXPECT_EQ(Team(0)->benchPoints[0], 3);
    EXPECT_EQ(Team(0)->benchPoints[3], 3);
    EXPECT_EQ(Team(0)->benchPoints[1], 0);
}

TEST_F(Stats, PlayingTimeFollowsTheClockAndTheOvershootIsTakenBack)
{
    GAME_TIMER* clock = &Game_GetState()->gameClock;
    Timer_Start(clock);
    for (int i = 0; i < 20; ++i) {
        // Each step advances the timers first and then lets the stats take up the time that
        // passed. Twenty steps of 0.05 s give every starter 1.0 s.
        TimerRoot_Advance(0.05f);
        GameStats_UpdateFrame(0.05f);
    }
    float total = 0.0f;
    for (int32_t n = 0; n < ON_COURT; ++n) total += Rec(Actor(0, n))->playingTime.time;
    // Five players with one second each. The tolerance covers the rounding of adding 0.05f again
    // and again.
    EXPECT_NEAR(total, 5.0f, 1e-3f);
    EXPECT_NEAR(GameStats_GetSecondsPlayed(Rec(Actor(0, 0)), 1), 1.0f, 1e-4f);
    // The clock runs 0.03 s past zero; setting it to 0 takes those seconds back.
    SetClock(0.02f);
    TimerRoot_Advance(0.05f);
    // Called while the clock still shows the overrun. Once the clock has been set to 0, the 0.03 s
    // to take back could no longer be read from it.
    Stats_OnGameClockSet();
    SetClock(0.0f);
    GameStats_UpdateFrame(0.05f);
    // 1.00 s from the loop, plus the 0.05 s step, less the 0.03 s played past zero.
    EXPECT_NEAR(Rec(Actor(0, 0))->playingTime.time, 1.02f, 1e-4f);
    // Second period: slot 2 counts only what was played since.
    SetPeriod(2);
    TimerRoot_Advance(0.05f);
    GameStats_UpdateFrame(0.05f);
    // The player's timer runs on through the periods, so slot 2 must be the total less what he had
    // when the period began: 1.07 - 1.02 = 0.05.
    EXPECT_NEAR(GameStats_GetSecondsPlayed(Rec(Actor(0, 0)), 2), 0.05f, 1e-4f);
    EXPECT_NEAR(GameStats_GetSecondsPlayed(Rec(Actor(0, 0)), 1), 1.02f, 1e-4f);
}

TEST_F(Stats, ScoringRunsShiftAndQualify)
{
    GameStats_AddRun(Game_GetHomeTeam(), 2);
    GameStats_AddRun(Game_GetAwayTeam(), 3);
    const SCORING_RUNS* runs = GameStats_GetRuns();
    // Counter n holds a side's points over the stretch in which the opponent scored at most n. The
    // away three pushes home's counters up by three places, so the first three restart at 0 and
    // the later ones keep the 2.
    for (int32_t n = 0; n < 3; ++n) EXPECT_EQ(runs->counters[0][n], 0) << n;
    for (int32_t n = 3; n < SCORING_RUN_COUNTERS; ++n) EXPECT_EQ(runs->counters[0][n], 2) << n;
    // Home's 2 came before away had scored, so it pushed only zeros along and each away counter
    // now holds 3.
    for (int32_t n = 0; n < SCORING_RUN_COUNTERS; ++n) EXPECT_EQ(runs->counters[1][n], 3) << n;

    struct RUN_CASE {
        int32_t counter0, counter1;
        int32_t points, opponent;
    };
    // A run of 8 to 0 or 9 to 1 counts, but 8 to 1 does not and reports 0 to 0. In the last case 7
    // to 0 is too short, so the 9 to 1 behind it is used.
    const RUN_CASE cases[] = {{8, 8, 8, 0}, {0, 9, 9, 1}, {0, 8, 0, 0}, {7, 9, 9, 1}};
    for (const RUN_CASE& c : cases) {
        GameStats_ClearRuns();
        // The getter returns the live store as const. The cast lets the test place counter values
        // directly instead of playing out a run for each case.
        SCORING_RUNS* w = const_cast<SCORING_RUNS*>(runs);
        w->counters[0][0] = c.counter0;
        w->counters[0][1] = c.counter1;
        // Starting at -1 shows whether the call writes its outputs even when no run qualifies,
        // because the third case expects 0.
        int32_t points = -1, opponent = -1;
        float seconds = -1.0f;
        GameStats_GetBestRun(Game_GetHomeTeam(), &points, &opponent, &seconds);
        EXPECT_EQ(points, c.points) << c.counter0 << "/" << c.counter1;
        EXPECT_EQ(opponent, c.opponent) << c.counter0 << "/" << c.counter1;
    }
}

TEST_F(Stats, PossessionRingKeepsSidesOnTheirParity)
{
    GameStats_ResetPossessionRing(Side(0));
    GameStats_AddPossessionPoints(2);
    // The side on offence must be set before moving on, since the ring picks the next entry by
    // that side.
    Game_GetState()->offence = Side(1);
    GameStats_NextPossession();
    GameStats_AddPossessionPoints(3);
    EXPECT_EQ(GameStats_GetPossessionRing()->index, 1);
    Game_GetState()->offence = Side(1);  // the same side again: skips to its next entry
    GameStats_NextPossession();
    // Side 0 uses even entries and side 1 odd ones, so a second possession in a row goes from 1 to
    // 3 and leaves entry 2 without points.
    EXPECT_EQ(GameStats_GetPossessionRing()->index, 3);
    // Away's three points taken alone give -3. Counting home's earlier two as well would give only
    // -1, so the worst stretch need not reach back to the start.
    EXPECT_EQ(GameStats_GetWorstMargin(0, 20), -3);
    // Going back from the newest entry, side 1 stands at 0, then +3, then +1, so it is never
    // behind.
    EXPECT_EQ(GameStats_GetWorstMargin20(1), 0);
}

TEST_F(Stats, ControllerRowsCoverEveryProfileSlot)
{
    COURT_ACTOR* a = Actor(0, 0);
    CONTROL_RECORD control{};
    control.controllerIndex = 3;
    // The record lives on this function's stack, so the actor must let go of it again before the
    // test ends.
    a->control = &control;
    PROFILE_SLOT* scratch = Profile_ClaimScratch(2);  // profile slot 16
    ASSERT_EQ(Profile_GetSlotIndex(scratch), 16);
    // The row is found in steps: from the actor's control record to controller 3, from there to
    // its profile, and from the profile to its slot index, 16.
    GameSettings_SetControllerProfile(3, scratch);
    int32_t row = -1;
    ASSERT_EQ(GameStats_GetControllerRow(a, &row), 1);
    EXPECT_EQ(row, 16) << "a profile slot past 13 keeps a row of its own";
    Make(a, true);
    EXPECT_EQ(GameStats_GetControllerStat(16, CTRL_STAT_THREES_MADE), 1);
    EXPECT_EQ(GameStats_GetControllerStat(16, CTRL_STAT_POINTS), 3);
    EXPECT_EQ(GameStats_GetControllerStat(CONTROLLER_STAT_NO_PROFILE_ROW, CTRL_STAT_THREES_MADE), 0);
    GameSettings_SetControllerProfile(3, nullptr);
    // With no profile the lookup reports failure, yet the next basket is not lost: it goes to the
    // shared no-profile row.
    EXPECT_EQ(GameStats_GetControllerRow(a, &row), 0);
    Make(a, true);
    EXPECT_EQ(GameStats_GetControllerStat(CONTROLLER_STAT_NO_PROFILE_ROW, CTRL_STAT_THREES_MADE), 1);
    a->control->controllerIndex = -1;
    EXPECT_EQ(GameStats_GetUserRow(a), -1);
    // CONTROLLER_STAT_ROWS is one past the last row, so the lookup must give null and not an
    // address behind the table.
    EXPECT_EQ(GameStats_GetControllerRowCounters(CONTROLLER_STAT_ROWS), nullptr);
    EXPECT_EQ(GameStats_GetControllerStat(-1, 0), 0);
    a->control = nullptr;
    Profile_ReleaseScratch(2);
}

TEST_F(Stats, EveryScriptedEventKeepsTheTeamsTheSumOfTheirPlayers)
{
    COURT_ACTOR* h[3] = {Actor(0, 0), Actor(0, 1), Actor(0, 2)};
    COURT_ACTOR* a[3] = {Actor(1, 0), Actor(1, 1), Actor(1, 2)};
    // The pass is what later earns h[0] the assist on h[1]'s basket, so it has to come first.
    EventPass(h[0], h[1]);
    ExpectTeamsAreTheirPlayers();
    EventMake(h[1], false);
    ExpectTeamsAreTheirPlayers();
    SetPhase(PHASE_LIVE);
    EventMiss(a[0], true);
    ExpectTeamsAreTheirPlayers();
    EventRebound(h[2], false);
    ExpectTeamsAreTheirPlayers();
    SetPeriod(2);
    EventBlockedMiss(h[2], a[1]);
    ExpectTeamsAreTheirPlayers();
    EventSteal(h[0], a[2]);
    ExpectTeamsAreTheirPlayers();
    EventFoul(h[1], a[2], 0);
    ExpectTeamsAreTheirPlayers();
    // From here a[0] plays a bench player, so the overtime three lands in that player's record.
    // The team sum is right only if bench slots are counted too.
    EventSubstitution(&players[1][0], &players[1][ON_COURT]);
    EventTimeout(1);
    SetPeriod(5);
    EventMake(a[0], true);
    EventRebound(a[1], true);
    ExpectTeamsAreTheirPlayers();
    EXPECT_EQ(Team(0)->common.rows[0][STAT_LINE_POINTS], 2);
    EXPECT_EQ(Team(1)->common.rows[0][STAT_LINE_POINTS], 3);
    EXPECT_EQ(Team(1)->common.rows[5][STAT_LINE_POINTS], 3);
    EXPECT_EQ(Rec(h[0])->defence[0][STAT_DEFENCE_ASSISTS], 1);
    // The blocked miss was played in period 2, so the block must also stand in that slot.
    EXPECT_EQ(Team(1)->common.defence[2][STAT_DEFENCE_BLOCKS], 1);
    EXPECT_EQ(Team(1)->timeoutsTaken, 1);
}

TEST_F(Stats, NothingIsRecordedInOtherPracticeKinds)
{
    GameSettings_SetGameType(4);
    Make(Actor(0, 0), false);
    EXPECT_EQ(Rec(Actor(0, 0))->rows[0][STAT_LINE_POINTS], 0);
    GameSettings_GetRecord()->practiceKind = 1;  // practice sub-kind 1 records
    Make(Actor(0, 0), false);
    // 2 and not 4: the basket made before recording was allowed is not added afterwards.
    EXPECT_EQ(Rec(Actor(0, 0))->rows[0][STAT_LINE_POINTS], 2);
    // Null players change nothing.
    Stats_CreditSteal(nullptr);
    Stats_CreditTurnover(nullptr);
    Stats_CreditFoul(nullptr, nullptr, 0, 0);
    Stats_CreditOffensiveRebound(nullptr);
    Stats_ApplyBustRule(nullptr);
    // A null list with a count of 3 must be turned away before the count is used, or the loop
    // would read through null.
    Stats_OnSubstitution(nullptr, 3);
}

}  // namespace
