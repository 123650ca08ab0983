/*
 * Calls the whistle entries on a game in live play and checks what they leave behind: the phase,
 * the pending whistle, the restart, the free throws, the statistics and the event log. The fixture
 * gives the ball to a player of side 0, the offence, with an opponent of side 1 close by. While
 * one whistle is pending a second changes nothing, so tests that call several entries go back to
 * live play through Relive in between. The last test calls no entry itself: it runs gameplay
 * frames until the ball's flight brings the whistle.
 */
#include "basketball/code/ai/whistles.h"
#include "common/code/gamemodes/gamesettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/shotmove.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/referees.h"
#include "basketball/code/statcredit.h"
#include "basketball/code/violations.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/stadium_up.h"
#include "tests/basketball/ai/ball_body_fixture.h"
#include "tests/basketball/ai/event_fixture.h"
#include "tests/support/league_teams.h"
#include "common/code/gamemodes/seasonschedule.h"

namespace {

// Holder and defender stand on opposite sides, so a test chooses which side is at fault by the
// order in which it passes them.
class Whistles : public EventGame {
protected:
    void SetUp() override
    {
        EventGame::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the code below would use players that may not exist.
        if (HasFatalFailure()) return;
        TestStadium_SetLoaded(1);
        holder = Player(0, 0);
        defender = Player(1, 0);
        ball = Ball_GetGameBall();
        // Both are placed inside the lines before the ball is attached, because attaching counts
        // as a catch and a catch with a foot beyond a line is whistled.
        Place(holder, 100.0f, 600.0f);
        Place(defender, 100.0f, 700.0f);
        Ball_AttachToPlayer(ball, holder);
    }
    // Resets the pending whistle and the phase directly and nothing else. Ball flags, clock,
    // settings and the recorded call are for the test to set again where they matter.
    void Relive()
    {
        Whistle_Clear();
        Game_SetPhase(PHASE_LIVE);
    }
    // The ball out at a point, last touched by the player.
    void BallOutAt(COURT_ACTOR* toucher, float x, float z)
    {
        // Comes first because a whistle still pending from an earlier case would block the one
        // under test.
        Relive();
        // Held by the offence (a defender's catch would change possession), last touched by the toucher.
        Ball_AttachToPlayer(ball, holder);
        Ball_Release(ball, BALL_STATE_LOOSE);
        // Written after the release so that the chosen player, and not the holder who let go,
        // counts as the last to touch the ball.
        ball->lastHolder = toucher;
        ball->physics->position = VECTOR4{x, 20.0f, z, 1.0f};
    }
    // The root timer's time, the base for the whistle deadlines and event times checked below.
    static float Now() { return TimerRoot_Get()->time; }
    COURT_ACTOR* holder = nullptr;
    COURT_ACTOR* defender = nullptr;
    BALL_RECORD* ball = nullptr;
};

// The offence touches the ball last in each case, so side 1 gets it every time; only the kind of
// restart depends on the line crossed.
TEST_F(Whistles, ABallOverTheBaselineRestartsFromTheEndLineAndOverASidelineFromTheSide)
{
    struct CASE {
        float x, z;
        int32_t kind;
    };
    // The third case lies near a corner: z = -1400 is still short of the baseline at 1432.56, so x
    // = -790 makes it a sideline ball. The first and last cases cover both ends of the court.
    for (const CASE& c : {CASE{200.0f, 1450.0f, RESTART_BASELINE}, CASE{790.0f, 300.0f, RESTART_DEFAULT},
                          CASE{-790.0f, -1400.0f, RESTART_DEFAULT}, CASE{0.0f, -1440.0f, RESTART_BASELINE}}) {
        BallOutAt(holder, c.x, c.z);
        EVT_BallOutOfBounds(ball, 0, 0);
        EXPECT_EQ(Game_GetRules()->restartKind, c.kind) << c.x << ", " << c.z;
        EXPECT_EQ(Game_GetState()->restartSide, Side(1)) << "the toucher's opponents get the ball";
        EXPECT_EQ(Game_GetPhase(), PHASE_WHISTLE);
        const GAME_EVENT* w = EventLog_FindLatestOfType(EVENT_WHISTLE);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(GameEvent_GetWhistleKind(w), WHISTLE_OUT_OF_BOUNDS);
    }
}

TEST_F(Whistles, OutOfBoundsAgainstTheDefenceNamesNobodyWithAStaleTime)
{
    // The defender touched it last, so the offence, side 0, keeps the ball.
    BallOutAt(defender, 790.0f, 300.0f);
    // Names a player first, so the null expected below shows that the call removed him.
    EVT_SetResponsible(holder);  // somebody named just before
    EVT_BallOutOfBounds(ball, 0, 0);
    EXPECT_EQ(EVT_GetResponsiblePlayer(), nullptr);
    // The event time is set 2.1 seconds into the past. That is what lets the next call name a new
    // player although no time has passed.
    EXPECT_FLOAT_EQ(EVT_GetHubState()->lastBallEventTime, Now() - 2.1f);
    EVT_SetResponsible(Player(0, 1));
    EXPECT_EQ(EVT_GetResponsiblePlayer(), Player(0, 1)) << "a following entry names its own player at once";
    EXPECT_EQ(Game_GetState()->restartSide, Side(0));

    BallOutAt(holder, 790.0f, 300.0f);
    // Moves time on so that this whistle comes later than the naming above.
    TimerRoot_Advance(0.1f);
    EVT_BallOutOfBounds(ball, 0, 0);
    EXPECT_EQ(EVT_GetResponsiblePlayer(), holder) << "against the offence the whistled player";
}

// A catch with a foot on the floor beyond a line is out of bounds, against the catcher's side; a foot
// beyond it in the air, a catch inside the lines or the rule turned off let play go on.
TEST_F(Whistles, ACatchWithAFootOnTheFloorBeyondALineIsOutOfBounds)
{
    // Each row changes one thing: the place, the height of the feet or the rule. The row with
    // lifted feet uses the same spot as the first, whistled one.
    const struct {
        const char* what;
        float x, z, footLift;
        int32_t rule;
        bool whistled;
    } cases[] = {
        {"beyond the sideline", 790.0f, 300.0f, 0.0f, 1, true},
        {"beyond the baseline", 100.0f, 1440.0f, 0.0f, 1, true},
        {"inside the lines", 700.0f, 300.0f, 0.0f, 1, false},
        {"the feet in the air", 790.0f, 300.0f, 30.0f, 1, false},
        {"the rule off", 790.0f, 300.0f, 0.0f, 0, false},
    };
    for (const auto& c : cases) {
        Relive();
        // The ball has to leave the holder's hands first, so that attaching it again is a new
        // catch.
        Ball_Release(ball, BALL_STATE_LOOSE);
        GameSettings_GetRecord()->outOfBounds = c.rule;
        Place(holder, c.x, c.z);
        MATRIX4* joints = Actor_WriteJoints(holder);
        // Adds to the height of every joint, so the whole body rises. It must follow Place and
        // come before the catch, which is when the feet are judged.
        for (int32_t j = 0; j < ACTOR_JOINT_COUNT; ++j) joints[j].m[3][1] += c.footLift;
        Ball_AttachToPlayer(ball, holder);
        EXPECT_EQ(Whistle_IsPending(), c.whistled ? 1 : 0) << c.what;
        if (c.whistled) {
            EXPECT_EQ(GameEvent_GetWhistleKind(EventLog_FindLatestOfType(EVENT_WHISTLE)), WHISTLE_OUT_OF_BOUNDS) << c.what;
            EXPECT_EQ(Game_GetState()->restartSide, Side(1)) << c.what;
        }
    }
    // The last row leaves the rule off, so it is switched on again here.
    GameSettings_GetRecord()->outOfBounds = 1;
}

// A ball the offence loses over a line is its turnover; a missed shot that goes out, off the ring or
// tipped on the rebound, is only the other side's ball (their rebound, not a lost ball).
TEST_F(Whistles, TheOffenceLosesTheBallOverALineButAMissedShotOutIsNoTurnover)
{
    // Place and toucher are the same in every row, so the ball's state alone decides whether the
    // loss is a turnover.
    const struct {
        const char* what;
        int32_t state;
        int32_t turnover;
    } cases[] = {
        {"a loose ball", BALL_STATE_LOOSE, 1},
        {"a pass", BALL_STATE_PASSED, 1},
        {"a shot off the ring", BALL_STATE_SHOT, 0},
        {"a tipped rebound", BALL_STATE_REBOUND, 0},
    };
    for (const auto& c : cases) {
        BallOutAt(holder, 790.0f, 300.0f);
        // BallOutAt always leaves the ball loose, so the row's state is written over it
        // afterwards.
        ball->state = c.state;
        // The count keeps growing from row to row, so only the difference made by this call is
        // compared.
        const int32_t before = Actor_GetGamePlayer(holder)->stats.defence[0][STAT_DEFENCE_TURNOVERS];
        EVT_BallOutOfBounds(ball, 0, 0);
        EXPECT_EQ(Actor_GetGamePlayer(holder)->stats.defence[0][STAT_DEFENCE_TURNOVERS] - before, c.turnover) << c.what;
        EXPECT_EQ(Game_GetState()->restartSide, Side(1)) << c.what << ": the other side's ball";
        EXPECT_EQ(Game_GetPhase(), PHASE_WHISTLE) << c.what;
    }
}

TEST_F(Whistles, ABallOutWithNobodyToNameIsStillWhistled)
{
    BallOutAt(holder, 790.0f, 300.0f);
    // After the release nobody holds the ball, and without a last holder there is no player to
    // blame. The whistle must still come, and the side on offence keeps the ball.
    ball->lastHolder = nullptr;
    EVT_BallOutOfBounds(ball, 0, 0);
    EXPECT_EQ(Game_GetPhase(), PHASE_WHISTLE) << "live play never goes on with a dead ball";
    EXPECT_TRUE(Whistle_IsPending());
    EXPECT_EQ(Game_GetState()->restartSide, Game_GetState()->offence);
}

TEST_F(Whistles, AShootingFoulOnAThreeHeldInTheZonesGivesThreeShots)
{
    // The feet at the body's place.
    MATRIX4* joints = Actor_WriteJoints(holder);
    // Without joint matrices the feet are taken from the body's position, so Place alone decides
    // on which side of the arc he stands.
    holder->jointMatrices = nullptr;
    // Gives z = 472.54, beyond the arc and worth three shots. The second half of the test uses
    // 1272.54 - 300 = 972.54, inside the arc and worth two.
    Place(holder, 0.0f, 1272.54f - 800.0f);
    ASSERT_EQ(Court_AreAllInZone(holder), 1) << "beyond the arc";
    EVT_ShootingFoul(defender, holder, 0);
    EXPECT_EQ(Game_GetFreeThrowsAwarded(), 3);
    EXPECT_EQ(Game_GetState()->teamPlayWords[1], 5) << "team play's situation: free throws";
    EXPECT_EQ(Game_GetState()->teamPlayWords[2], 3) << "three shots";
    EXPECT_EQ(Game_GetPhase(), PHASE_WHISTLE);
    // A shooting foul holds the whistle for 7 seconds; goaltending, tested further down, holds it
    // for 5.
    EXPECT_FLOAT_EQ(Game_GetState()->whistle.deadline, Now() + 7.0f);
    EXPECT_EQ(EVT_GetLastStopCode(), STOP_SHOOTING_FOUL);

    Relive();
    Place(holder, 0.0f, 1272.54f - 300.0f);
    EVT_ShootingFoul(defender, holder, 0);
    EXPECT_EQ(Game_GetFreeThrowsAwarded(), 2) << "inside the arc";
    // Puts back the joint matrices taken away at the start.
    holder->jointMatrices = joints;
}

// A shooter fouled while he still holds the ball shoots free throws instead of his shot; fouled
// after the release, the shot in the air still counts.
TEST_F(Whistles, AShootingFoulBeforeTheReleaseCancelsTheShotAndAfterItKeepsIt)
{
    const MOVE_DESCRIPTOR* move = holder->moveState->current;
    // The jumper move is what makes the holder a shooter. The old move is saved and restored at
    // the end.
    holder->moveState->current = &MoveDesc_Jumper;
    const struct {
        const char* what;
        bool released;
        bool counts;
    } cases[] = {{"before the release", false, false}, {"after the release", true, true}};
    for (const auto& c : cases) {
        Relive();
        Ball_AttachToPlayer(ball, holder);
        if (c.released) Ball_Release(ball, BALL_STATE_SHOT);
        // Set after the optional release, so the shot counts in both rows just before the foul and
        // any change comes from the foul.
        ball->flags |= BALL_FLAG_SCORING;
        EVT_ShootingFoul(defender, holder, 0);
        EXPECT_EQ(Whistle_IsPending(), 1) << c.what;
        EXPECT_EQ((ball->flags & BALL_FLAG_SCORING) != 0, c.counts) << c.what;
    }
    holder->moveState->current = move;
    Ball_AttachToPlayer(ball, holder);
}

// A block on a shooter sends him to the line; a block on anyone else stops play and the shot it
// drew no longer counts.
TEST_F(Whistles, ABlockingFoulAwardsShotsOnlyToAShooterAndOtherwiseVoidsTheShot)
{
    // Both flags are raised first, so finding them cleared shows that the foul voided the shot.
    ball->flags |= BALL_FLAG_SCORING | BALL_FLAG_BEYOND_ARC;
    EVT_BlockingFoul(defender, holder, 0);
    EXPECT_EQ(EVT_GetLastStopCode(), STOP_BLOCKING);
    EXPECT_EQ(Whistle_GetPlayer(), holder);
    // The action stored with the whistle tells the two outcomes apart: a plain block goes on to a
    // dead ball, a block on a shooter to free throws.
    EXPECT_EQ(Game_GetState()->whistle.action, &Game_WhistleToDeadBall);
    EXPECT_EQ(ball->flags & (BALL_FLAG_SCORING | BALL_FLAG_BEYOND_ARC), 0u);
    EXPECT_EQ(GameEvent_GetWhistleKind(EventLog_FindLatestOfType(EVENT_WHISTLE)), WHISTLE_BLOCKING);

    Relive();
    Place(holder, 100.0f, 400.0f);  // his feet beyond the arc
    const MOVE_DESCRIPTOR* move = holder->moveState->current;
    holder->moveState->current = &MoveDesc_Jumper;
    GameSettings_GetRecord()->shootingFoul = 0.5f;
    ball->flags |= BALL_FLAG_SCORING;
    EVT_BlockingFoul(defender, holder, 1);
    EXPECT_EQ(Game_GetFreeThrowsAwarded(), 3) << "held beyond the arc";
    EXPECT_EQ(Game_GetState()->whistle.action, &Whistle_ActionFreeThrows);
    EXPECT_EQ(ball->flags & BALL_FLAG_SCORING, 0u) << "blocked before his release, he shoots free throws instead";

    // Blocked after the release, the shot in the air still counts beside its free throws.
    Relive();
    ball->flags |= BALL_FLAG_SCORING;
    Ball_Release(ball, BALL_STATE_SHOT);
    // Raised again after the release, so the flag is up whatever the release did to it.
    ball->flags |= BALL_FLAG_SCORING;
    EVT_BlockingFoul(defender, holder, 1);
    holder->moveState->current = move;
    // From the same place he was given three while he held the ball; with the shot released the
    // award is two.
    EXPECT_EQ(Game_GetFreeThrowsAwarded(), 2);
    EXPECT_NE(ball->flags & BALL_FLAG_SCORING, 0u) << "the shot in the air stands";
    Ball_AttachToPlayer(ball, holder);

    // The two calls below each lack one condition: the first has no fouling player, the second no
    // live play.
    Relive();
    EVT_BlockingFoul(nullptr, holder, 0);
    Game_SetPhase(PHASE_DEAD_BALL);
    EVT_BlockingFoul(defender, holder, 0);
    EXPECT_FALSE(Whistle_IsPending()) << "nobody, a dead ball: nothing";
}

TEST_F(Whistles, AShootingFoulInPracticeSubTypeTwoRestartsAtOnce)
{
    GameSettings_GetRecord()->gameType = 4;
    GameSettings_GetRecord()->practiceKind = 2;
    // Makes sure the two settings really select this practice type before its special case is
    // tested.
    ASSERT_EQ(GameType_Is4Sub2(), 1);
    EVT_ShootingFoul(defender, holder, 0);
    // The game passes straight to a dead ball with no whistle to wait for, awards no free throws
    // and gives the ball to the fouled player's side.
    EXPECT_EQ(Game_GetPhase(), PHASE_DEAD_BALL);
    EXPECT_FALSE(Whistle_IsPending());
    EXPECT_EQ(Game_GetFreeThrowsAwarded(), 0);
    EXPECT_EQ(Game_GetState()->restartSide, holder->team);
}

TEST_F(Whistles, DefensiveGoaltendingCreditsTheBasketAndInterferenceRestartsFromTheWing)
{
    ball->flags |= BALL_FLAG_SCORING;
    // Sets up a real shot before the whistle: the shot is started for the statistics, released,
    // marked as counting and reported as released. The goaltending call then has a shot and a
    // shooter to credit.
    Stats_OnShotStart(holder);
    Ball_Release(ball, BALL_STATE_SHOT);
    ball->flags |= BALL_FLAG_SCORING;
    EVT_BallReleased(ball, holder, 0.5f, 0.0f, nullptr, 0);
    const int32_t before = GameStats_GetTeamRecord(Side(0))->common.rows[0][STAT_LINE_POINTS];
    ASSERT_EQ(EVT_Goaltending(defender, ball), 1);
    EXPECT_EQ(GameStats_GetTeamRecord(Side(0))->common.rows[0][STAT_LINE_POINTS], before + 2) << "the basket counts";
    EXPECT_EQ(Game_GetRules()->restartKind, RESTART_BASELINE);
    EXPECT_FLOAT_EQ(Game_GetState()->whistle.deadline, Now() + 5.0f);
    EXPECT_EQ(GameEvent_GetWhistleKind(EventLog_FindLatestOfType(EVENT_WHISTLE)), WHISTLE_GOALTENDING);
    // The first whistle is still pending, so the same call now returns 0 and credits nothing more.
    EXPECT_EQ(EVT_Goaltending(defender, ball), 0) << "one whistle at a time";

    Relive();
    ball->flags |= BALL_FLAG_SCORING;
    // The same entry with a teammate of the shooter is interference, so the side of the touching
    // player decides between the two calls.
    ASSERT_EQ(EVT_Goaltending(Player(0, 1), ball), 1);
    EXPECT_EQ(Game_GetRules()->restartKind, RESTART_FREE_THROW_LINE_EXTENDED);
    // The total still includes the two points from the goaltending above; the interference must
    // add none.
    EXPECT_EQ(GameStats_GetTeamRecord(Side(0))->common.rows[0][STAT_LINE_POINTS], before + 2) << "interference scores nothing";
    EXPECT_EQ(EVT_GetResponsiblePlayer(), Player(0, 1));
    EXPECT_EQ(GameEvent_GetWhistleKind(EventLog_FindLatestOfType(EVENT_WHISTLE)), WHISTLE_INTERFERENCE);

    // Clears the interference whistle, so that the refusals below come from the phase and then
    // from the option, not from a pending whistle.
    Relive();
    Game_GetState()->phase = PHASE_FREE_THROWS;
    EXPECT_EQ(EVT_Goaltending(defender, ball), 0) << "never on a free throw";
    // Back in live play, only the switched-off option can explain the second refusal.
    Game_GetState()->phase = PHASE_LIVE;
    GameSettings_GetRecord()->goaltending = 0;
    EXPECT_EQ(EVT_Goaltending(defender, ball), 0) << "the option off";
}

TEST_F(Whistles, StoppingTheClockWithAFewHundredthsLeftLeavesTheMinimum)
{
    // Starts below the minimum: stopping the clock at 0.05 raises it to 0.105 and does not leave
    // it where it was.
    Game_SetGameClock(0.05f);
    EVT_ThreeSecondViolation(holder);
    EXPECT_FLOAT_EQ(Game_GetGameClock(), 0.105f);
}

// Every whistle entry, called in live play with the home side on offence holding the ball.
struct WHISTLE_CASE {
    const char* name;
    // Always receives the holder first and the defender second. The entries differ in whether the
    // fouling or the fouled player comes first, so each lambda puts them in the order its entry
    // takes.
    std::function<void(COURT_ACTOR* holder, COURT_ACTOR* defender)> call;
};

// Runs the same two checks over the whole table: the first call leaves a pending whistle in the
// whistle phase, and further calls do not alter its restart.
TEST_F(Whistles, EveryWhistleLeavesTheWhistlePhaseWithOnePendingWhistleAndASecondChangesNothing)
{
    const std::vector<WHISTLE_CASE> cases = {
        {"ten seconds", [](COURT_ACTOR*, COURT_ACTOR*) { EVT_TenSecondViolation(); }},
        {"three seconds", [](COURT_ACTOR* h, COURT_ACTOR*) { EVT_ThreeSecondViolation(h); }},
        {"special mode", [](COURT_ACTOR* h, COURT_ACTOR*) { EVT_SpecialModeViolation(h); }},
        {"double dribble", [](COURT_ACTOR* h, COURT_ACTOR*) { EVT_DoubleDribble(h); }},
        {"backcourt", [](COURT_ACTOR*, COURT_ACTOR*) { EVT_BackcourtViolation(); }},
        {"referee", [](COURT_ACTOR* h, COURT_ACTOR*) { EVT_RefereeViolation(h); }},
        {"five seconds", [](COURT_ACTOR* h, COURT_ACTOR*) { EVT_FiveSecondViolation(h); }},
        {"player out", [](COURT_ACTOR* h, COURT_ACTOR*) { EVT_PlayerOutOfBounds(h); }},
        {"shot clock", [](COURT_ACTOR*, COURT_ACTOR*) { EVT_ShotClockViolation(); }},
        {"charging", [](COURT_ACTOR* h, COURT_ACTOR* d) { EVT_ChargingFoul(nullptr, h, d); }},
        {"foul 14", [](COURT_ACTOR* h, COURT_ACTOR* d) { EVT_FoulKind14(h, d); }},
        {"blocking", [](COURT_ACTOR* h, COURT_ACTOR* d) { EVT_BlockingFoul(d, h, 0); }},
        {"foul 16", [](COURT_ACTOR* h, COURT_ACTOR* d) { EVT_FoulKind16(h, d); }},
        {"foul 17", [](COURT_ACTOR* h, COURT_ACTOR* d) { EVT_FoulKind17(d, h, 0); }},
        {"foul 18", [](COURT_ACTOR* h, COURT_ACTOR* d) { EVT_FoulKind18(d, h); }},
        {"shooting foul", [](COURT_ACTOR* h, COURT_ACTOR* d) { EVT_ShootingFoul(d, h, 0); }},
    };
    for (const WHISTLE_CASE& c : cases) {
        Relive();
        Ball_AttachToPlayer(ball, holder);
        // Relive does not touch the recorded call, so the previous row's kind is cleared here.
        Game_GetState()->call.kind = 0;
        c.call(holder, defender);
        EXPECT_EQ(Game_GetPhase(), PHASE_WHISTLE) << c.name;
        EXPECT_TRUE(Whistle_IsPending()) << c.name;
        const GAME_STATE* g = Game_GetState();
        // Side, spot and action are copied now because g points at the live game state, which a
        // second whistle would change if it got through.
        const TEAM_AI_RECORD* side = g->restartSide;
        const VECTOR4 spot = g->restartSpot;
        const WHISTLE_ACTION_FN action = g->whistle.action;
        // A second whistle while the first is pending keeps the first one's restart.
        EVT_BallOutOfBounds(ball, 1, -1);
        // The roles are reversed, with the holder fouling the defender, so a call that got through
        // would be likely to show in the restart.
        EVT_ShootingFoul(holder, defender, 0);
        EXPECT_EQ(g->restartSide, side) << c.name;
        EXPECT_EQ(g->restartSpot.z, spot.z) << c.name;
        EXPECT_EQ(g->whistle.action, action) << c.name;
    }
}

TEST_F(Whistles, AShotClockViolationNamesThePossessionsLatestCatcher)
{
    // Attaching the ball in SetUp has already logged a catch by the first holder, so the test can
    // tell the latest catch from an earlier one.
    ASSERT_NE(EventLog_FindInPossession(EventLog_GetPossession(), EVENT_CATCH), nullptr);
    Ball_AttachToPlayer(ball, Player(0, 1));
    // Writing the field directly moves the ball without logging a catch. The violation must name
    // Player(0, 1), who caught it last, and not the player who holds it now.
    ball->holder = holder;  // the catcher's ball, now with another who did not catch it
    EVT_ShotClockViolation();
    EXPECT_EQ(Game_GetPhase(), PHASE_WHISTLE);
    EXPECT_EQ(Whistle_GetPlayer(), Player(0, 1));
    EXPECT_EQ(Game_GetState()->restartSide, Side(1));
    EXPECT_EQ(GameEvent_GetWhistleKind(EventLog_FindLatestOfType(EVENT_WHISTLE)), WHISTLE_SHOT_CLOCK);
}

// The game ball in a holder's hands without any catch in the possession.
class WhistlesWithoutCatch : public EventGame {};

TEST_F(WhistlesWithoutCatch, AShotClockViolationWithoutACatchIsStillCalledOnTheHolder)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    // Set directly and not through Ball_AttachToPlayer, which would log the catch this test must
    // do without; the assertion below confirms there is none.
    ball->holder = Player(0, 0);
    ASSERT_EQ(EventLog_FindInPossession(EventLog_GetPossession(), EVENT_CATCH), nullptr);
    EVT_ShotClockViolation();
    EXPECT_EQ(Game_GetPhase(), PHASE_WHISTLE) << "the clock stops and the violation is called";
    EXPECT_EQ(Whistle_GetPlayer(), Player(0, 0));
    EXPECT_EQ(Game_GetState()->restartSide, Side(1));
    // Takes back the holder written by hand before the fixture is torn down.
    ball->holder = nullptr;
}

// A foul late in a period gives the fouled side the ball back, and the basket it then makes in
// the same possession scores like any other: the box score and the log tell the one basket (a
// basket the log posts but the score leaves out sends the announcer to call a score nobody saw).
TEST_F(Whistles, ABasketAfterALateFoulsInboundScoresItsPoints)
{
    // Two different fouls with a minute left, and one of them again at 300 seconds as the
    // comparison; the basket afterwards must score the same in all three.
    struct CASE {
        const char* what;
        float clock;
        std::function<void(COURT_ACTOR* fouled, COURT_ACTOR* fouler)> foul;
    } cases[] = {
        {"a blocking foul with a minute left", 60.0f, [](COURT_ACTOR* h, COURT_ACTOR* d) { EVT_BlockingFoul(d, h, 0); }},
        {"a foul 17 with a minute left", 60.0f, [](COURT_ACTOR* h, COURT_ACTOR* d) { EVT_FoulKind17(d, h, 0); }},
        {"a blocking foul earlier in the period", 300.0f, [](COURT_ACTOR* h, COURT_ACTOR* d) { EVT_BlockingFoul(d, h, 0); }},
    };
    for (const CASE& c : cases) {
        Relive();
        Game_SetGameClock(c.clock);
        Ball_AttachToPlayer(ball, holder);
        c.foul(holder, defender);
        ASSERT_EQ(Whistle_IsPending(), 1) << c.what;
        // The restart: the same side plays on and scores a two.
        Relive();
        // Play resumes five seconds after the foul, so 60 becomes 55 and the late cases stay late.
        Game_SetGameClock(c.clock - 5.0f);
        Ball_AttachToPlayer(ball, holder);
        Stats_OnShotStart(holder);
        Ball_Release(ball, BALL_STATE_SHOT);
        // The shot is prepared by hand as a counting one by the holder before its release is
        // reported, and only then is it made.
        ball->shooter = holder;
        ball->flags |= BALL_FLAG_SCORING;
        EVT_BallReleased(ball, holder, 0.5f, 0.0f, nullptr, 0);
        // Read inside the loop because each row adds its own two points to the same total.
        const int32_t before = GameStats_GetTeamRecord(Side(0))->common.rows[0][STAT_LINE_POINTS];
        EVT_ShotMade(ball, 0);
        EXPECT_NE(EventLog_FindLatestOfType(EVENT_BASKET), nullptr) << c.what;
        EXPECT_EQ(GameStats_GetTeamRecord(Side(0))->common.rows[0][STAT_LINE_POINTS], before + 2)
            << c.what << ": the basket the log posts counts";
    }
    // Leaves the ball with the holder, as SetUp had it.
    Ball_AttachToPlayer(ball, holder);
}

TEST_F(Whistles, FoulsAreCalledOnlyInLivePlay)
{
    // All three fouls would be called in live play; here the phase alone must stop them, and it
    // must stay as it is.
    Game_SetPhase(PHASE_DEAD_BALL);
    EVT_FoulKind14(holder, defender);
    EVT_ShootingFoul(defender, holder, 0);
    EVT_ChargingFoul(nullptr, holder, defender);
    EXPECT_FALSE(Whistle_IsPending());
    EXPECT_EQ(Game_GetPhase(), PHASE_DEAD_BALL);
    Relive();
    // Fouling and fouled player are both of side 0, and play is live again, so the refusal comes
    // from their being teammates.
    EVT_ShootingFoul(Player(0, 1), holder, 0);
    EXPECT_FALSE(Whistle_IsPending()) << "never between teammates";
    EVT_FoulKind14(nullptr, defender);
    EVT_ChargingFoul(nullptr, nullptr, defender);
    EXPECT_FALSE(Whistle_IsPending()) << "nobody, nothing";
}

TEST_F(Whistles, PeriodScoresGoIntoTheirSlotAndEveryOvertimeIntoTheFifth)
{
    SCHEDULE_GAME game{};
    // The current game is a local variable here, so the pointer has to be taken back before the
    // test returns, as the last line does.
    Schedule_SetCurrentGame(&game);
    GameMode_SetType(1);
    for (int32_t period : {1, 4, 6, 9}) {
        // Periods 1 to 4 use slots 0 to 3 and later ones share slot 4: period 4 goes to slot 3,
        // periods 6 and 9 both to slot 4.
        const int32_t slot = period < 5 ? period - 1 : 4;
        // A marker no period score is expected to equal, so the comparison passes only if the slot
        // was really written.
        game.homePoints[slot] = 99;
        game.awayPoints[slot] = 99;
        EVT_StorePeriodScores(period);
        EXPECT_EQ(game.homePoints[slot], GameStats_GetTeamPeriodPoints(Side(0), period)) << period;
        EXPECT_EQ(game.awayPoints[slot], GameStats_GetTeamPeriodPoints(Side(1), period)) << period;
    }
    // A copy of the whole record, compared byte by byte, so a write to any slot or other field
    // would show.
    const SCHEDULE_GAME kept = game;
    EVT_StorePeriodScores(0);
    EVT_StorePeriodScores(-3);
    EXPECT_EQ(std::memcmp(&kept, &game, sizeof game), 0) << "no slot for a period below 1";
    GameMode_SetType(0);
    // Another marker: in mode 0 the same call that filled this slot before must leave it at 77.
    game.homePoints[0] = 77;
    EVT_StorePeriodScores(1);
    EXPECT_EQ(game.homePoints[0], 77) << "not in this game mode";
    Schedule_SetCurrentGame(nullptr);
}

}  // namespace

namespace {

// Through the gameplay frame: a ball rolling off over a sideline in live play is whistled out by
// the ball's flight, against the side that touched it last.
TEST(WhistlesGame, ABallRollingOutOverTheSidelineIsWhistledByTheFlight)
{
    HEADLESS_GAME game;
    ASSERT_TRUE(game.StartLive());
    TestStadium_SetLoaded(1);
    game.Run(2);
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* toucher = TeamAI_GetHomeRecord()->onCourt;
    // The rest of the test blames this player, so it first makes sure that he is the one with the
    // ball.
    ASSERT_EQ(ball->holder, toucher);
    Ball_Release(ball, BALL_STATE_LOOSE);
    ball->lastHolder = toucher;
    // Places the ball low and close to the sideline, moving straight outward along x with no speed
    // along z, so it can only leave over the side.
    BallBodyFixture_Place(ball->physics, {760.0f, 12.0f, 200.0f, 1.0f}, {300.0f, 0.0f, 0.0f, 0.0f});
    // Stops at the first frame that leaves live play. The limit of 60 frames makes a missing
    // whistle fail the checks below instead of looping forever.
    for (int32_t f = 0; f < 60 && Game_GetPhase() == PHASE_LIVE; ++f) game.Step();
    EXPECT_EQ(Game_GetPhase(), PHASE_WHISTLE);
    EXPECT_TRUE(Whistle_IsPending());
    EXPECT_EQ(Game_GetRules()->restartKind, RESTART_DEFAULT) << "over a sideline";
    EXPECT_EQ(Game_GetState()->restartSide, TeamAI_GetAwayRecord());
    const GAME_EVENT* w = EventLog_FindLatestOfType(EVENT_WHISTLE);
    ASSERT_NE(w, nullptr) << "the whistle is posted";
    EXPECT_EQ(GameEvent_GetWhistleKind(w), WHISTLE_OUT_OF_BOUNDS);
    // The log names roster players and not court actors, so the toucher is converted before the
    // comparison.
    EXPECT_EQ(w->player1, Actor_GetRosterPlayer(toucher));
    game.Stop();
    StandIn_Reset();
}

}  // namespace
