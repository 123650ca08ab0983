// The drills that play a game of their own on the headless game: three on three with its
// send-offs and trailer, the knockout line with two balls, the five-stage advantage rotation.
#include "basketball/code/ai/drillgames.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drillroles.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/drill_game.h"
#include "tests/support/headless_game.h"

namespace {

// Each test starts one drill by its number, then stands in for the game by calling the drill's
// hooks itself: a release, a make, a miss, a change of possession, a reset. After each hook it
// reads back the drill's stage, the players' flags, the knockout order or the settings words. The
// knockout helpers build on one another: Line takes a snapshot of the order, Shoot releases one
// player's ball, and BeatTheFront uses both to remove one player. Drill, game and settings are
// reached through global functions, so TearDown has to end and stop them before the next test.
class DrillGames : public ::testing::Test {
protected:
    HEADLESS_GAME game;
    // The drill ends before the game stops, the same order as in the test that begins its drill
    // once per table row. After that test both calls run a second time here, on a game already
    // stopped.
    void TearDown() override
    {
        Drill_End();
        game.Stop();
        StandIn_Reset();
    }
    void Begin(int32_t drill) { DrillGame_Begin(game, drill); }
    static GAME_SETTINGS_WORDS* W() { return GameSettings_GetWords(); }
    // Reduces the flag to exactly 0 or 1, so that the tests can compare it with a condition and
    // also add it up over a team.
    static int32_t HeldOut(const COURT_ACTOR* p) { return (p->flags & 0x2u) != 0 ? 1 : 0; }
    // Looks at bit 0x1, while HeldOut looks at bit 0x2, so the two are not interchangeable.
    // Passing false counts the players whose bit is clear.
    static int32_t Count(TEAM_AI_RECORD* team, bool excluded)
    {
        int32_t n = 0;
        for (COURT_ACTOR* p = team->onCourt; p != nullptr; p = Actor_NextSameSide(p))
            if (((p->flags & 0x1u) != 0) == excluded) ++n;
        return n;
    }

    // ---- the knockout line ----
    struct LINE {
        // All five slots start null, so an entry that Knockout_GetOrder leaves unwritten fails the
        // null checks instead of holding a stray pointer.
        COURT_ACTOR* order[KNOCKOUT_ENTRIES] = {};
        // Counts only the players still in. The order can hold more: after one knockout this is 4
        // while all five slots are filled, the loser last.
        int32_t left = 0;
    };
    static LINE Line()
    {
        LINE l;
        l.left = Knockout_GetOrder(l.order);
        return l;
    }
    // The player releases his ball as a shot from beyond the arc, or as no shot.
    static BALL_RECORD* Shoot(COURT_ACTOR* p, bool beyondArc = true)
    {
        BALL_RECORD* ball = nullptr;
        int32_t first = 0;
        EXPECT_TRUE(Knockout_GetShooterBall(p, &ball, &first)) << "the player shoots";
        if (ball == nullptr) return nullptr;
        // The scoring flag is set for both kinds of shot, so a test that finds it cleared
        // afterwards knows the drill cleared it. The flags must be in place before the release
        // hook, because the beyond-arc bit is all that tells the two kinds apart.
        ball->flags = beyondArc ? (ball->flags | BALL_FLAG_BEYOND_ARC | BALL_FLAG_SCORING) : (ball->flags & ~BALL_FLAG_BEYOND_ARC) | BALL_FLAG_SCORING;
        Drill_OnBallReleased(p, ball, 0.0f, 0.0f);
        return ball;
    }
    // The front shooter shoots, the one behind him shoots and makes: the front one is out.
    static void BeatTheFront()
    {
        // The snapshot comes before any shot, since a make reorders the line. The front player
        // must also shoot first, because until he does the second one is not yet a shooter.
        const LINE l = Line();
        Shoot(l.order[0]);
        BALL_RECORD* second = Shoot(l.order[1]);
        Drill_OnShotMade(l.order[1], second);
    }
};

// ---- Drill 0: three on three to 21 ----

TEST_F(DrillGames, ThreeOnThreeSendsOffTheFirstShooterThenHisTeammates)
{
    // A fatal failure inside a helper only leaves that helper. The wrapper ends the test as well,
    // so nothing below runs on a drill that did not start.
    ASSERT_NO_FATAL_FAILURE(Begin(0));
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    EXPECT_EQ(GameSettings_GetRecord()->streetGamePoint, 21);
    EXPECT_EQ(Game_GetState()->fullShotClock, 8.0f);
    COURT_ACTOR* first = home->onCourt;
    COURT_ACTOR* second = Actor_NextSameSide(first);
    ASSERT_NE(second, nullptr);
    Drill_OnBallReleased(first, Ball_GetGameBall(), 0.0f, 0.0f);
    EXPECT_EQ(Drill0_GetStage(), 1);
    for (COURT_ACTOR* p = home->onCourt; p != nullptr; p = Actor_NextSameSide(p))
        EXPECT_EQ(HeldOut(p), p == first ? 1 : 0) << "the first release sends off only its shooter";
    EXPECT_EQ(DrillBhv_IsWalkingToSpot(first), 1) << "he walks off to the side line";

    Drill_OnBallReleased(second, Ball_GetGameBall(), 0.0f, 0.0f);
    EXPECT_EQ(Drill0_GetStage(), 2);
    // The second release turns the picture round: the first shooter was the only one out, now the
    // second shooter is the only one in.
    for (COURT_ACTOR* p = home->onCourt; p != nullptr; p = Actor_NextSameSide(p))
        EXPECT_EQ(HeldOut(p), p == second ? 0 : 1) << "the second release leaves only its shooter";
    Drill_OnBallReleased(second, Ball_GetGameBall(), 0.0f, 0.0f);
    EXPECT_EQ(Drill0_GetStage(), 2) << "stage 2 is the last";
}

TEST_F(DrillGames, TheTrailerJoinsOnlyOnceTheBallCrossesHalfCourt)
{
    ASSERT_NO_FATAL_FAILURE(Begin(0));
    COURT_ACTOR* trailer = TeamAI_FindPlayerById(TeamAI_GetAwayRecord(), 3);
    ASSERT_NE(trailer, nullptr);
    EXPECT_EQ(HeldOut(trailer), 1) << "the restart holds him at the side line";
    // The sign of the attack direction makes the test hold whichever way the offence plays. With d
    // at -1 the ball is put at z 300 for the back half and then at -300 for the front half, with
    // half court at 0.
    const float d = Game_GetOffenseDirection() < 0 ? -1.0f : 1.0f;
    BALL_RECORD* ball = Ball_GetGameBall();
    ball->physics->position = VECTOR4{0.0f, 100.0f, -300.0f * d, 1.0f};
    EXPECT_EQ(DrillBhv_IsWalkingToSpot(trailer), 1) << "he walks to his spot outside";
    // Moving the ball changes nothing by itself; the drill looks at its position in its update, so
    // one frame is run after each move.
    Drill_Update(1.0f / 60.0f);
    EXPECT_EQ(Drill0_IsTrailerReleased(), 0) << "ball in the back half";
    EXPECT_EQ(HeldOut(trailer), 1);
    ball->physics->position = VECTOR4{0.0f, 100.0f, 300.0f * d, 1.0f};
    Drill_Update(1.0f / 60.0f);
    EXPECT_EQ(Drill0_IsTrailerReleased(), 1) << "ball across half court";
    EXPECT_EQ(HeldOut(trailer), 0);
    // The mask has one bit per ball index. All of the low 25 bits must be set, and the bits above
    // them are left out of the comparison.
    EXPECT_EQ(trailer->ballMask & 0x1ffffffu, 0x1ffffffu);
    EXPECT_EQ(DrillBhv_IsWalkingToSpot(trailer), 0) << "he no longer walks off";
    ASSERT_NE(Bhv_GetStack(trailer), nullptr);
    EXPECT_GT(Bhv_GetStack(trailer)->depth, 0) << "he takes a defensive job";
}

TEST_F(DrillGames, AtStageTwoTheExpectedChangeGivesStopRuleThreeOnlyWhenNoneIsSet)
{
    // One row has no rule set for away and one has a rule already there. The home rule is expected
    // to stay 0 in both, since the change concerns the side that gains the ball.
    const struct {
        int32_t awayRuleBefore;
        int32_t homeRuleAfter;
    } cases[] = {{0, 0}, {2, 0}};
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Begin(0));
        TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
        TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
        // Two releases by home: stage 2, away expected next.
        Drill_OnBallReleased(home->onCourt, Ball_GetGameBall(), 0.0f, 0.0f);
        // The same player releases twice, which still brings the drill to stage 2.
        Drill_OnBallReleased(home->onCourt, Ball_GetGameBall(), 0.0f, 0.0f);
        ASSERT_EQ(Drill0_GetStage(), 2);
        W()->drillStopRule[0] = 0;
        W()->drillStopRule[1] = c.awayRuleBefore;
        // The 7 is only a nonzero marker: if it survives, the drill did not write the selector,
        // and if it reads 0, the drill did. These words are written after the two releases so that
        // only the possession change can alter them.
        W()->drillRestartDefence = 7;
        Drill_OnPossessionChanged(away, home);
        // With no rule before, away's rule becomes 3 and the selector drops from 7 to 0. With rule
        // 2 before, both stay as they were, 2 and 7.
        const int32_t expected = c.awayRuleBefore == 0 ? 3 : c.awayRuleBefore;
        EXPECT_EQ(W()->drillStopRule[1], expected) << "rule before " << c.awayRuleBefore;
        EXPECT_EQ(W()->drillStopRule[0], c.homeRuleAfter);
        EXPECT_EQ(W()->drillRestartDefence, c.awayRuleBefore == 0 ? 0 : 7) << "a rule already set leaves the selector";
        Drill_End();
        game.Stop();
    }
}

TEST_F(DrillGames, AStealSendsOffTheDeepestDefenders)
{
    ASSERT_NO_FATAL_FAILURE(Begin(0));
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    // Home loses the ball without a release: away gains it, home's third nearest its basket leaves.
    Drill_OnPossessionChanged(away, home);
    EXPECT_EQ(Drill0_GetStage(), 1);
    int32_t out = 0;
    for (COURT_ACTOR* p = home->onCourt; p != nullptr; p = Actor_NextSameSide(p)) out += HeldOut(p);
    EXPECT_EQ(out, 1);
    // Both rules are cleared so that the 3 found below can only come from the second steal. Index
    // 0 is home and index 1 is away.
    W()->drillStopRule[0] = W()->drillStopRule[1] = 0;
    Drill_OnPossessionChanged(home, away);
    EXPECT_EQ(Drill0_GetStage(), 2);
    EXPECT_EQ(W()->drillStopRule[0], 3) << "the second steal: stop after home's next shot";
}

// ---- Drill 1: the knockout line ----

TEST_F(DrillGames, TheKnockoutLineStartsFiveDeepWithTwoBallsAtItsFront)
{
    ASSERT_NO_FATAL_FAILURE(Begin(1));
    int32_t balls = 0;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = b->nextBall) ++balls;
    EXPECT_EQ(balls, 2) << "the knockout plays with two balls";
    const LINE l = Line();
    ASSERT_EQ(l.left, 5);
    for (int32_t i = 0; i < KNOCKOUT_ENTRIES; ++i) {
        ASSERT_NE(l.order[i], nullptr);
        EXPECT_EQ(l.order[i]->team, TeamAI_GetHomeRecord());
        // Places count from 0 at the front, so place and index in the order agree at the start.
        EXPECT_EQ(Knockout_GetLinePlace(l.order[i]), i);
        EXPECT_TRUE(Knockout_IsWaiting(l.order[i])) << i;
        VECTOR4 at{};
        Actor_GetPosition(l.order[i], &at);
        const VECTOR4 spot = Knockout_GetLineSpot(i);
        EXPECT_NEAR(at.z, spot.z, 0.01f) << "entry " << i << " at his line spot";
    }
    EXPECT_EQ(Ball_GetList()->holder, l.order[0]);
    EXPECT_EQ(Ball_GetList()->nextBall->holder, l.order[1]);
    // Entries 0 and 1 hold the two balls, which leaves 2 as the lowest one without.
    EXPECT_EQ(Knockout_FindFreeEntry(), 2) << "the first entry in line without a ball";

    // Until play goes live even the front player is only waiting. This call makes him the shooter,
    // so the queries below depend on it.
    Drill_OnLivePlay(PHASE_LIVE);
    BALL_RECORD* ball = nullptr;
    int32_t first = 0;
    ASSERT_TRUE(Knockout_GetShooterBall(l.order[0], &ball, &first));
    EXPECT_EQ(ball, Ball_GetList());
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(Knockout_GetShooterBall(l.order[1], nullptr, nullptr)) << "one shooter at a time from the line";
}

TEST_F(DrillGames, AShotFromInsideTheArcCountsForNothingAndMustBeTakenAgain)
{
    ASSERT_NO_FATAL_FAILURE(Begin(1));
    Drill_OnLivePlay(PHASE_LIVE);
    const LINE l = Line();
    BALL_RECORD* ball = Shoot(l.order[0], false);
    ASSERT_NE(ball, nullptr);
    // Shoot set this flag just before the release, so finding it clear shows that the release hook
    // took it away.
    EXPECT_EQ(ball->flags & BALL_FLAG_SCORING, 0u) << "it cannot score";
    EXPECT_EQ(Knockout_GetLinePlace(l.order[0]), 0) << "he stays at the front";
    int32_t first = 0;
    ASSERT_TRUE(Knockout_GetShooterBall(l.order[0], nullptr, &first));
    EXPECT_EQ(first, 1) << "he must shoot again from beyond the arc";
    EXPECT_FALSE(Knockout_GetShooterBall(l.order[1], nullptr, nullptr));
}

TEST_F(DrillGames, AMakeByTheFrontShooterSendsHimToTheBackAndTheNextStartsAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(Begin(1));
    Drill_OnLivePlay(PHASE_LIVE);
    const LINE before = Line();
    BALL_RECORD* ball = Shoot(before.order[0]);
    EXPECT_TRUE(Knockout_GetShooterBall(before.order[1], nullptr, nullptr)) << "the next starts as soon as the first shoots";
    Drill_OnShotMade(before.order[0], ball);
    const LINE after = Line();
    EXPECT_EQ(after.left, 5);
    // The line turns by one: 0 1 2 3 4 becomes 1 2 3 4 0.
    EXPECT_EQ(after.order[0], before.order[1]);
    EXPECT_EQ(after.order[4], before.order[0]) << "the maker goes to the back";
    EXPECT_EQ(Knockout_GetLinePlace(before.order[0]), 4);
    EXPECT_TRUE(Knockout_IsWaiting(before.order[0]));
    EXPECT_EQ(Knockout_FindRebounderOf(ball), before.order[0]) << "he fetches his ball for the first in line without one";
    // The answer is the entry's fixed index, not his place in line. Entry 1 has his own ball and
    // entry 2 is promised this one, so entry 3 is next, although he now stands at place 2.
    EXPECT_EQ(Knockout_FindFreeEntry(), 3) << "the made ball is promised to entry 2";
    EXPECT_TRUE(Knockout_GetShooterBall(after.order[0], nullptr, nullptr));
}

TEST_F(DrillGames, TheShotThatBeatsTheOneInFrontKnocksHimOutAndHisBallGoesDownTheLine)
{
    ASSERT_NO_FATAL_FAILURE(Begin(1));
    Drill_OnLivePlay(PHASE_LIVE);
    const LINE before = Line();
    BALL_RECORD* firstBall = Shoot(before.order[0]);
    BALL_RECORD* secondBall = Shoot(before.order[1]);
    Drill_OnShotMade(before.order[1], secondBall);
    const LINE after = Line();
    EXPECT_EQ(after.left, 4);
    EXPECT_EQ(Knockout_GetPlayersLeft(), 4);
    // The beater goes behind those still waiting and the loser behind him: 0 1 2 3 4 becomes 2 3 4
    // 1, then 0.
    const COURT_ACTOR* expected[KNOCKOUT_ENTRIES] = {before.order[2], before.order[3], before.order[4], before.order[1], before.order[0]};
    for (int32_t i = 0; i < KNOCKOUT_ENTRIES; ++i) EXPECT_EQ(after.order[i], expected[i]) << i << ": the knocked-out player comes last";
    EXPECT_FALSE(Knockout_IsWaiting(before.order[0]));
    // The front of the line is also place 0, so this value alone cannot tell a player who is out
    // from the one at the front.
    EXPECT_EQ(Knockout_GetLinePlace(before.order[0]), 0) << "out of the line";
    EXPECT_EQ(Knockout_FindRebounderOf(firstBall), before.order[0]) << "the loser's ball goes to the first without one";
    EXPECT_EQ(Knockout_FindRebounderOf(secondBall), before.order[1]);
    EXPECT_EQ(DrillBhv_IsWalkingToSpot(before.order[0]), 1) << "the loser walks off the court";
    BALL_RECORD* next = nullptr;
    ASSERT_TRUE(Knockout_GetShooterBall(before.order[2], &next, nullptr));
    EXPECT_EQ(next, firstBall);
}

TEST_F(DrillGames, TheKnockoutEndsWithOnePlayerLeftAndNoBallInFlight)
{
    ASSERT_NO_FATAL_FAILURE(Begin(1));
    Drill_OnLivePlay(PHASE_LIVE);
    // Each round removes one player, so four rounds take five down to one. The fixed bound also
    // ends the loop if a round fails to remove anyone.
    for (int32_t i = 0; i < 4 && Knockout_GetPlayersLeft() > 1; ++i) {
        EXPECT_EQ(Drill_IsOver(), 0) << Knockout_GetPlayersLeft() << " left";
        BeatTheFront();
    }
    ASSERT_EQ(Knockout_GetPlayersLeft(), 1);
    BALL_RECORD* a = Ball_GetList();
    BALL_RECORD* b = a->nextBall;
    // The other ball is kept loose, so each state is tested on its own: a single ball still in
    // play is enough to hold off the end, even with one player left.
    for (int32_t state : {BALL_STATE_SHOT, BALL_STATE_REBOUND, BALL_STATE_MADE}) {
        a->state = BALL_STATE_LOOSE;
        b->state = state;
        EXPECT_EQ(Drill_IsOver(), 0) << "a ball in state " << state;
    }
    b->state = BALL_STATE_HELD;
    EXPECT_EQ(Drill_IsOver(), 1);
    const LINE l = Line();
    EXPECT_EQ(Game_GetResult()->kind, 0);
    // The result carries the roster record's pointer as an integer, so the expected pointer is
    // cast the same way before comparing.
    EXPECT_EQ(Game_GetResult()->value, reinterpret_cast<intptr_t>(Actor_GetRosterPlayer(l.order[0]))) << "the winner's roster record";
}

// ---- Drill 35: the advantage rotation ----

TEST_F(DrillGames, TheRotationPlaysEachStagesNumbersOneStepAPossessionAndWraps)
{
    ASSERT_NO_FATAL_FAILURE(Begin(35));
    // The first column is home and the second is away, so the stages run 3 on 2, 3 on 1, 2 on 2, 2
    // on 1 and 1 on 1.
    static const int32_t kPlayers[ROTATION_STAGES][2] = {{3, 2}, {3, 1}, {2, 2}, {2, 1}, {1, 1}};
    // The bound is inclusive on purpose: the sixth pass has step 5, which gives stage 0 again and
    // proves the wrap.
    for (int32_t step = 0; step <= ROTATION_STAGES; ++step) {
        const int32_t stage = step % ROTATION_STAGES;
        ASSERT_EQ(Drill35_GetStage(), stage);
        Drill_OnResetPlay(1);
        Drill_OnResetPlay(0);
        Drill_Reset();
        EXPECT_EQ(Game_GetPhase(), PHASE_LIVE) << "play is live at once";
        EXPECT_EQ(Count(TeamAI_GetHomeRecord(), false), kPlayers[stage][0]) << "stage " << stage;
        EXPECT_EQ(Count(TeamAI_GetAwayRecord(), false), kPlayers[stage][1]) << "stage " << stage;
        // The players left out are what remains of five, for example 2 at home and 4 away in the 3
        // on 1 stage.
        EXPECT_EQ(W()->drillLeftOut[0], 5 - kPlayers[stage][0]);
        EXPECT_EQ(W()->drillLeftOut[1], 5 - kPlayers[stage][1]);
        EXPECT_EQ(Drill35_IsStopRequested(), 0) << "the restart clears the request";
        // Clearing the flag here means the 1 expected below must come from this pass's shot.
        Game_SetEndDelayFlag(0);
        // Makes and misses alternate to show that either one moves the rotation on. Stage 0 is
        // played twice and sees both, a make at step 0 and a miss at step 5.
        if (step % 2 == 0)
            Drill_OnShotMade(Game_GetOffensePlayers(), Ball_GetGameBall());
        else
            Drill_OnShotMissed(Game_GetOffensePlayers(), Ball_GetGameBall());
        EXPECT_EQ(Game_GetEndDelayFlag(), 1);
        EXPECT_FLOAT_EQ(Game_GetState()->endDelay, 3.0f) << "the stop comes 3 s later";
        // The break ending in the same possession does not step again.
        Drill_OnShotMissed(Game_GetOffensePlayers(), Ball_GetGameBall());
        EXPECT_EQ(Drill35_GetStage(), (stage + 1) % ROTATION_STAGES);
    }
}

TEST_F(DrillGames, TheRotationsBallGoesToTheStagesGetter)
{
    ASSERT_NO_FATAL_FAILURE(Begin(35));
    TEAM_AI_RECORD* first = Drill_GetFirstTeam();
    ASSERT_NE(first, nullptr);
    COURT_ACTOR* second = Actor_NextSameSide(first->onCourt);
    EXPECT_EQ(Drill_GetRestartHolder(first), second) << "stage 0: the second attacker";
    EXPECT_EQ(Game_GetState()->offence, first);
    // The comma keeps both calls in the loop body, so each advance is followed by its reset. Four
    // of them lead from stage 0 to stage 4 without a shot.
    for (int32_t i = 0; i < 4; ++i) Drill35_Advance(), Drill_Reset();
    ASSERT_EQ(Drill35_GetStage(), 4);
    Drill_OnResetPlay(0);
    EXPECT_EQ(Drill_GetRestartHolder(first), first->onCourt) << "stage 4: the one attacker";
}

TEST_F(DrillGames, KnockoutQueriesAnswerNothingWhileAnotherDrillRuns)
{
    ASSERT_NO_FATAL_FAILURE(Begin(35));
    // Left uninitialised so that the null found in the first slot must have been written by the
    // query, even though there is no line to report.
    COURT_ACTOR* out[KNOCKOUT_ENTRIES];
    EXPECT_EQ(Knockout_GetOrder(out), 0);
    EXPECT_EQ(out[0], nullptr);
    EXPECT_EQ(Knockout_GetLinePlace(TeamAI_GetHomeRecord()->onCourt), 0);
    // Index 0 is a real entry, so no entry at all has to be reported as -1.
    EXPECT_EQ(Knockout_FindFreeEntry(), -1);
    EXPECT_EQ(Knockout_GetPlayersLeft(), 0);
}

}  // namespace
