#include "basketball/code/ai/moveframe.h"
#include "common/code/animation/anminstance.h"
#include "basketball/code/ai/ftlineup.h"
#include "common/code/content/fade.h"
#include "basketball/code/ai/drill_chal.h"
#include "basketball/code/ai/gameend.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/ai/shotmove.h"

#include <gtest/gtest.h>

#include "basketball/code/crowdlayers.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/director/gamedirector.h"
#include "common/code/director/director.h"

#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/online/inputsync.h"
#include "basketball/code/statcredit.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/support/gameplay_clock.h"
#include "tests/support/current_reel.h"
#include "tests/support/game_settings.h"
#include "basketball/code/gamerules.h"
#include "tests/support/drill_probe.h"
#include "basketball/code/ai/challengescore.h"
#include "basketball/code/ai/drillchal.h"
#include "tests/support/playoff_stage.h"

namespace {

// The shot-clock cues (director event 45) waiting for the director.
int32_t ShotClockCues()
{
    // Counting leaves the events pending, so the number adds up over a test. Tests that compare it
    // call GameDirector_Init first to start from a known list.
    int32_t n = 0;
    for (int32_t i = 0; i < GameDirector_GetPendingCount(); ++i) n += GameDirector_GetPending()[i].type == 45 ? 1 : 0;
    return n;
}

// Gives each test a freshly reset game with home and away linked as opponents. The settings, the
// timer root, the rolls and the state record are global, so what a test leaves in them would reach
// the next one without the set-up and tear-down here.
class GameState : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        GameSettingsTest_PlainGame();
        home = TeamAI_GetHomeRecord();
        away = TeamAI_GetAwayRecord();
        home->opponent = away;
        away->opponent = home;
        // The root comes before the reset: TimerRoot_Init lets go of whatever hangs in the tree,
        // so running it after Game_Reset would detach the clocks that the reset has just linked.
        TimerRoot_Init();
        Game_Reset();
        Game_ResetRolls();  // the referees' reset clears them, not the game state's
    }
    void TearDown() override
    {
        // The clocks are unlinked while the root still stands, and only then is the root cleared.
        Game_ShutdownClocks();
        TimerRoot_Clear();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    // Resets with the settings a test chose.
    void ResetWith(int32_t type, int32_t subType = 0, int32_t practiceKind = 0)
    {
        // The settings go in first because the reset derives the period length, point values,
        // timeouts and attack directions from them. Leaving out an argument writes 0, so an
        // earlier sub-type or practice kind does not carry over. Other options, such as halfCourt,
        // keep what the test gave them, and the rolls are not cleared.
        GameSettings_GetRecord()->gameType = type;
        GameSettings_GetRecord()->subType = subType;
        GameSettings_GetRecord()->practiceKind = practiceKind;
        Game_Reset();
    }
    // Roll windows and contact times are measured on this clock. The game clock and its counts
    // move through TimerRoot_Advance instead, so a test can step either one alone.
    void SetNow(float seconds) { GameplayClock_Set(seconds); }

    GAME_STATE* S() { return Game_GetState(); }
    TEAM_AI_RECORD* home = nullptr;
    TEAM_AI_RECORD* away = nullptr;
};

TEST_F(GameState, ResetStartsAPregameWithHomeOnOffenceAndTheRegularPointValues)
{
    // Pins the size of the record: a field added, removed or resized shows up here first.
    EXPECT_EQ(sizeof(GAME_STATE), 976u);
    EXPECT_EQ(S()->phase, PHASE_PREGAME);
    EXPECT_EQ(S()->previousPhase, PHASE_NONE);
    EXPECT_EQ(S()->offence, home);
    EXPECT_EQ(S()->defence, away);
    EXPECT_EQ(S()->period, 1);
    EXPECT_EQ(S()->firstPossession, 1);
    EXPECT_EQ(S()->whistleDelay, -1.0f);
    EXPECT_EQ(Game_GetThreePointValue(), 3);
    EXPECT_EQ(Game_GetTwoPointValue(), 2);
    EXPECT_EQ(Game_GetFreeThrowValue(), 1);
    EXPECT_EQ(home->gameState, TeamGame_GetHome());
    EXPECT_EQ(away->gameState, TeamGame_GetAway());
    // The sign is the z side of the basket a team attacks, so the two teams start out facing
    // opposite ends.
    EXPECT_EQ(TeamGame_GetHome()->attackDirection, 1);
    EXPECT_EQ(TeamGame_GetAway()->attackDirection, -1);
    EXPECT_EQ(TeamGame_GetHome()->fullTimeouts, 6);
    EXPECT_EQ(TeamGame_GetAway()->twentyTimeouts, 1);
    // 720 s is a quarter of twelve minutes.
    EXPECT_EQ(S()->gameClock.time, 720.0f);
    EXPECT_EQ(S()->shotClock.time, 24.0f);
    EXPECT_EQ(S()->readyCount.time, 6.0f);
    EXPECT_EQ(S()->possessionChangeCount.time, 1.0f);
    EXPECT_EQ(S()->backToBasketCount.time, 7.0f);
}

TEST_F(GameState, ResetClearsEverythingAfterThePhaseWords)
{
    // Each of these fields gets a value other than its reset value, so a field that the reset
    // skipped would still show it.
    S()->hold = 1;
    S()->call.kind = 5;
    S()->whistle.value = 3;
    S()->gameOver = 1;
    S()->restartSide = away;
    Game_SetPhase(PHASE_LIVE);
    Game_Reset();
    EXPECT_EQ(S()->hold, 0);
    EXPECT_EQ(S()->call.kind, 0);
    EXPECT_EQ(S()->whistle.value, 0);
    EXPECT_EQ(S()->gameOver, 0);
    EXPECT_EQ(S()->restartSide, nullptr);
    EXPECT_EQ(S()->phase, PHASE_PREGAME);
    // Moving back with Game_SetPhase would leave PHASE_LIVE here; the reset leaves no earlier
    // phase at all.
    EXPECT_EQ(S()->previousPhase, PHASE_NONE);
}

TEST_F(GameState, StreetKindsAndDrillsScoreTwoAndOneAndHaveNoTimeouts)
{
    ResetWith(7);
    EXPECT_EQ(Game_GetThreePointValue(), 2);
    EXPECT_EQ(Game_GetTwoPointValue(), 1);
    EXPECT_EQ(Game_GetFreeThrowValue(), 1);
    EXPECT_EQ(TeamGame_GetHome()->fullTimeouts, 0);
    EXPECT_EQ(TeamGame_GetAway()->twentyTimeouts, 0);
    // 172800 s is 48 hours, so in ordinary play the clock does not end the period. The game also
    // starts in period 4, the last of regulation.
    EXPECT_EQ(S()->periodLength, 172800.0f);
    EXPECT_EQ(S()->period, 4);
    EXPECT_EQ(Game_GetShotClockLength(), 40.0f);
    ResetWith(8);
    EXPECT_EQ(Game_GetShotClockLength(), 24.0f);
    EXPECT_EQ(S()->reboundShotClock, 24.0f);
    ResetWith(7, 1);
    EXPECT_EQ(Game_GetThreePointValue(), 3) << "sub-type 1 keeps the regular values";

    // The drill has to be running before the reset, which is when the point values, period and
    // clock lengths are chosen.
    DrillProbe_Start(0);
    ResetWith(0);
    EXPECT_EQ(Game_GetTwoPointValue(), 1);
    EXPECT_EQ(S()->period, 4);
    EXPECT_EQ(S()->periodLength, 90.0f) << "a drill without a challenge plays 90 s";
    // Far longer than the 90 s period, so the shot clock cannot run out before the drill's time
    // does.
    EXPECT_EQ(Game_GetShotClockLength(), 1000.0f);
    // Activated and started before the reset, because the period length is taken from the
    // challenge at that moment: 60 s here against the 90 s above.
    DrillChal_SetActive(1);
    DrillChal_StartAll(CHALLENGE_POST_OFFENSE);
    ResetWith(0);
    EXPECT_EQ(S()->periodLength, 60.0f) << "the challenge's own limit";
    DrillChal_Reset();  // the session outlives the check
}

TEST_F(GameState, AttackDirectionsFollowPracticeKindThreeAndTheHalfCourtOption)
{
    ResetWith(4, 0, 3);
    EXPECT_EQ(TeamGame_GetAway()->attackDirection, 1);
    GameSettings_GetRecord()->halfCourt = 1;
    // This also puts the practice kind back to 0, so the turned away side now comes from the
    // half-court option alone.
    ResetWith(0);
    EXPECT_EQ(TeamGame_GetHome()->attackDirection, 1);
    EXPECT_EQ(TeamGame_GetAway()->attackDirection, 1);
}

TEST_F(GameState, TheShootoutsShootersAttackTheBasketOfTheRacks)
{
    ResetWith(7, 3);
    EXPECT_EQ(TeamGame_GetHome()->attackDirection, 1);
    EXPECT_EQ(TeamGame_GetAway()->attackDirection, 1) << "the away side's shooters shoot at the +z basket";
    for (int32_t sub : {4, 5}) {
        ResetWith(7, sub);
        EXPECT_EQ(TeamGame_GetAway()->attackDirection, 1) << "the dunk contest and its practice, sub-type " << sub;
    }
    // The control case: another sub-type of the same game type leaves the away side on its usual
    // basket.
    ResetWith(7, 2);
    EXPECT_EQ(TeamGame_GetAway()->attackDirection, -1) << "only the shootout and the dunk contest";
}

TEST_F(GameState, QuarterLengthsGivePeriodAndOvertimeLengths)
{
    struct ROW {
        int32_t minutes;
        float period;
        float overtime;
    };
    // Overtime is not a fixed share of the period: twelve minutes give 300 s of 720, five give 180
    // s of 300, two give 60 s of 120. A new quarter length therefore needs its own overtime value.
    const ROW rows[] = {{12, 720.0f, 300.0f}, {5, 300.0f, 180.0f}, {2, 120.0f, 60.0f}, {3, 180.0f, 120.0f}, {8, 480.0f, 240.0f}};
    for (const ROW& r : rows) {
        GameSettings_GetRecord()->quarterLength = r.minutes;
        Game_Reset();
        EXPECT_EQ(S()->periodLength, r.period) << r.minutes << " minutes";
        EXPECT_EQ(Rules_GetOvertimeLength(), r.overtime) << r.minutes << " minutes";
    }
}

TEST_F(GameState, ClocksRunDownOnlyInLivePlay)
{
    TimerRoot_Advance(1.0f);
    EXPECT_EQ(Game_GetGameClock(), 720.0f) << "the game clock is paused before play goes live";
    EXPECT_EQ(Game_GetShotClock(), 24.0f) << "the shot clock stops with the game clock";

    Game_SetPhase(PHASE_LIVE);
    // Four steps of 0.125 s are exact in binary, so the half second can be compared for equality.
    // The 1/120 s steps below are not, and need a tolerance.
    for (int i = 0; i < 4; ++i) TimerRoot_Advance(0.125f);
    EXPECT_EQ(Game_GetGameClock(), 719.5f);
    EXPECT_EQ(Game_GetShotClock(), 23.5f);
    for (int i = 0; i < 60; ++i) TimerRoot_Advance(0.5f / 60.0f);
    // Floats near 719 lie about 6e-5 apart and near 23 about 2e-6, so sixty subtractions gather
    // more rounding on the game clock than on the shot clock. That is why its tolerance is the
    // wider one.
    EXPECT_NEAR(Game_GetGameClock(), 719.0f, 4e-3f) << "sixty frames of 1/120 s";
    EXPECT_NEAR(Game_GetShotClock(), 23.0f, 1e-4f);

    Game_SetPhase(PHASE_WHISTLE);
    // Read after the whistle has paused the clock, so the exact comparisons below start from the
    // value the pause left.
    const float stopped = Game_GetGameClock();
    TimerRoot_Advance(2.0f);
    EXPECT_EQ(Game_GetGameClock(), stopped) << "a whistle in live play stops the clocks";
    EXPECT_NEAR(Game_GetShotClock(), 23.0f, 1e-4f);
    // The phases follow one another from the whistle on, and none of these steps may set the clock
    // going again.
    for (int32_t phase : {PHASE_DEAD_BALL, PHASE_TIMEOUT, PHASE_FREE_THROWS}) {
        Game_SetPhase(phase);
        TimerRoot_Advance(1.0f);
        EXPECT_EQ(Game_GetGameClock(), stopped) << "phase " << phase;
    }
}

TEST_F(GameState, ClocksStayStoppedWhenTheOptionsOrTheDrillKeepThem)
{
    // Drill and option are set after the fixture's reset, so they take effect as the phase changes
    // to live, and the clock still holds the 720 s of that reset.
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    GameSettings_GetRecord()->gameClockRunning = 0;
    Game_SetPhase(PHASE_LIVE);
    TimerRoot_Advance(1.0f);
    EXPECT_EQ(Game_GetGameClock(), 720.0f);
    EXPECT_EQ(StandIn_CountOf("Drill_OnLivePlay"), 1u) << "the drill hears of live play either way";
}

TEST_F(GameState, PausingTheGameClockKeepsTheMinimum)
{
    // 0.01 s lies under the 0.105 s minimum, so the pause lifts the clock to the minimum instead
    // of leaving a sliver of time.
    S()->gameClock.time = 0.01f;
    Game_PauseGameClock();
    EXPECT_EQ(Game_GetGameClock(), Game_GetMinimumClock());
    EXPECT_EQ(Game_GetMinimumClock(), 0.105f);
    // A drill challenge whose participants are all done keeps its clock; one still running does not.
    DrillChal_Reset();
    DrillChal_SetActive(1);
    // Writes the same finished word into the progress of up to four participants; an index without
    // a participant yields null and is passed over.
    const auto markAll = [](int32_t finished) {
        for (int32_t i = 0; i < 4; ++i)
            if (CHALLENGE_PROGRESS* p = DrillChal_GetProgress(i)) {
                p->type = 0;
                p->finished = finished;
            }
    };
    markAll(0);
    // The running case is checked only while the challenge reports somebody unfinished; otherwise
    // the pause would take the finished path, which the second half covers.
    if (DrillChal_AreAllDone() == 0) {
        S()->gameClock.time = 0.01f;
        Game_PauseGameClock();
        EXPECT_EQ(Game_GetGameClock(), Game_GetMinimumClock()) << "a challenge still running";
    }
    markAll(1);
    ASSERT_EQ(DrillChal_AreAllDone(), 1);
    S()->gameClock.time = 0.01f;
    Game_PauseGameClock();
    EXPECT_EQ(Game_GetGameClock(), 0.01f) << "a finished challenge keeps its clock";
    // The challenge's progress and active flag are not part of the game state, so they are put
    // back by hand.
    markAll(0);
    DrillChal_SetActive(0);
}

TEST_F(GameState, ShotClockSwitchesOffWhenLessGameTimeRemainsThanItsLength)
{
    // With 20 s of game time left, a 24 s shot clock could never expire. The reset parks it at 25,
    // one above its length, and it counts as off.
    S()->gameClock.time = 20.0f;
    S()->shotClock.time = 3.0f;
    // Uses up a request that may still be pending, so the pending strategy seen after the reset
    // must come from the reset itself.
    TeamPlay_RunPendingStrategy();
    Game_ResetShotClock();
    EXPECT_EQ(Game_GetShotClock(), 25.0f);
    EXPECT_EQ(Game_IsShotClockOn(), 0);
    EXPECT_EQ(S()->lastShotClockSecond, 25);
    EXPECT_TRUE(TeamPlay_IsStrategyPending()) << "team play hears of the reset";

    // Just above the 24 s length, the other side of the limit: the shot clock gets its full length
    // and is on.
    S()->gameClock.time = 24.002f;
    Game_ResetShotClock();
    EXPECT_EQ(Game_GetShotClock(), 24.0f);
    EXPECT_EQ(Game_IsShotClockOn(), 1);

    // The clock already stands at 24 from the reset above, so this one changes nothing, and the
    // director's list, started afresh, has to stay without a cue.
    GameDirector_Init();
    Game_ResetShotClock();
    EXPECT_EQ(ShotClockCues(), 0) << "an unchanged clock reports nothing";
    // The option counts at once, without a game reset or a shot-clock reset in between.
    GameSettings_GetRecord()->shotClock = 0;
    EXPECT_EQ(Game_IsShotClockOn(), 0);
}

TEST_F(GameState, ShotClockRisesToTheReboundAndShortLengthsButNeverFalls)
{
    // Each raise works as a maximum: 3.5 goes up to the short 5, then to the rebound's 14, while
    // 20.5 further down is above both and stays. A raise that takes effect also brings the last
    // whole second along.
    S()->shotClock.time = 3.5f;
    Game_RaiseShotClockToShort();
    EXPECT_EQ(Game_GetShotClock(), 5.0f);
    Game_RaiseShotClockToRebound();
    EXPECT_EQ(Game_GetShotClock(), 14.0f);
    EXPECT_EQ(S()->lastShotClockSecond, 14);
    S()->shotClock.time = 20.5f;
    Game_RaiseShotClockToRebound();
    Game_RaiseShotClockToShort();
    EXPECT_EQ(Game_GetShotClock(), 20.5f);
}

TEST_F(GameState, ElapsedTimeCountsRegulationAndOvertimes)
{
    // Four quarters of 720 s make 2880, the first overtime adds 300, and 200 of the second
    // overtime's 300 s have gone: 3380. In period 2 with 700 s left it is 720 + 20 = 740.
    S()->period = 6;
    S()->gameClock.time = 100.0f;
    EXPECT_EQ(Game_GetElapsedTime(), 3380.0f);
    S()->period = 2;
    S()->gameClock.time = 700.0f;
    EXPECT_EQ(Game_GetElapsedTime(), 740.0f);
    // The rest of period 2 plus the two full quarters still to come. In overtime no quarters are
    // left to add, and the clock alone is returned.
    EXPECT_EQ(Game_GetTimeLeftInRegulation(), 700.0f + 2.0f * 720.0f);
    S()->period = 5;
    EXPECT_EQ(Game_GetTimeLeftInRegulation(), 700.0f);

    int32_t period = 0;
    float clock = -1.0f;
    // With this flag set the period counter is already one ahead, so the getter reports period 4
    // at 0 s although the record holds period 5 and 700 s.
    S()->periodEnded = 1;
    Game_GetPeriodAndClock(&period, &clock);
    EXPECT_EQ(period, 4);
    EXPECT_EQ(clock, 0.0f);
}

// A possession's start names nobody responsible for the ball; a naming older than the hub's
// window is what a start replaces. (Live play's end closes the tendency recorder's possession:
// the recorder's tests.)
TEST_F(GameState, PossessionsStartOnlyAtRealChanges)
{
    COURT_ACTOR someone{};
    EVT_HUB_STATE* hub = EVT_GetHubState();
    // Armed before each transition, since a possession's start wipes the name. The event time of
    // -10 puts the naming outside the hub's window; a fresh one would survive and hide the start.
    auto mark = [&] {
        hub->responsible = &someone;
        hub->lastBallEventTime = -10.0f;
    };
    struct ROW {
        int32_t from;
        int32_t to;
        bool starts;
    };
    // The pair decides, not the target alone: the dead ball starts a possession after a whistle
    // but not after free throws, and live play starts one from the ready phase but not straight
    // from a dead ball.
    const ROW rows[] = {
        {PHASE_LIVE, PHASE_LIVE, false},         {PHASE_FREE_THROWS, PHASE_DEAD_BALL, false},
        {PHASE_WHISTLE, PHASE_DEAD_BALL, true},  {PHASE_LIVE, PHASE_WHISTLE, false},
        {PHASE_READY, PHASE_LIVE, true},         {PHASE_DEAD_BALL, PHASE_LIVE, false},
    };
    for (const ROW& r : rows) {
        S()->phase = r.from;
        // Below the full 720 s, so the period has already ticked; the tip-off case below shows
        // that a full clock holds a possession back.
        S()->gameClock.time = 700.0f;
        mark();
        // The old phase is returned. Going from live to live is no possession, yet it still writes
        // the previous phase and restarts the phase time.
        EXPECT_EQ(Game_SetPhase(r.to), r.from);
        EXPECT_EQ(hub->responsible == nullptr, r.starts) << r.from << " -> " << r.to;
        EXPECT_EQ(S()->phase, r.to);
        EXPECT_EQ(S()->previousPhase, r.from);
        EXPECT_EQ(S()->phaseTime, 0.0f);
    }
    S()->phase = PHASE_TIPOFF;
    S()->gameClock.time = 720.0f;
    mark();
    Game_SetPhase(PHASE_LIVE);
    EXPECT_EQ(hub->responsible, &someone) << "no possession before the period's first tick";
    // The hub outlives this test and must not keep the address of a local actor.
    hub->responsible = nullptr;
}

TEST_F(GameState, LeavingTheDeadBallClearsItsFlagAndEnteringItTakesTheRestartSide)
{
    S()->phase = PHASE_DEAD_BALL;
    S()->deadBall = 1;
    Game_SetPhase(PHASE_READY);
    EXPECT_EQ(S()->deadBall, 0);

    // Has to be set before the phase changes, because entering the dead ball is what compares it
    // with the offence. Home has the ball here, so a restart for away swaps the two sides.
    S()->restartSide = away;
    Game_SetPhase(PHASE_DEAD_BALL);
    EXPECT_EQ(S()->offence, away) << "the restart belongs to the defence: possession changes";
    EXPECT_EQ(S()->defence, home);
}

TEST_F(GameState, SwitchingPossessionRefillsTheCountsAndTellsTheEvents)
{
    // Well over 24 s of game time, so the switch refills the shot clock to its full length instead
    // of switching it off.
    S()->gameClock.time = 600.0f;
    S()->shotClock.time = 3.0f;
    CrowdSound_GetState()->reactionTimers[3] = 5.0f;
    Game_SwitchPossession();
    EXPECT_EQ(S()->offence, away);
    EXPECT_EQ(S()->defence, home);
    EXPECT_EQ(S()->possessionChanged, 1);
    EXPECT_EQ(S()->possessionChangeCount.time, 1.0f);
    EXPECT_EQ(S()->backcourtCount.time, 8.0f);
    EXPECT_EQ(Game_GetShotClock(), 24.0f);
    EXPECT_EQ(Game_GetOffenseDirection(), -1);
    EXPECT_EQ(CrowdSound_GetReactionTimer(3), 0.0f) << "the home crowd groans as the away side gains the ball";

    // The backcourt count runs under the game clock once live.
    Game_SetPhase(PHASE_LIVE);
    TimerRoot_Advance(1.0f);
    EXPECT_EQ(S()->backcourtCount.time, 7.0f);
    // This count hangs under the timer root beside the game clock, not below it, and the one step
    // uses up its single second.
    EXPECT_EQ(S()->possessionChangeCount.time, 0.0f);
}

TEST_F(GameState, RestartSpotsStayInsideTheCourt)
{
    // Both coordinates lie off the court. Each is pulled in separately to 30.48 inside its line
    // and keeps its sign, so z becomes -1402.08.
    const VECTOR4 outside{900.0f, 0.0f, -1500.0f, 1.0f};
    Game_SetRestart(home, &outside);
    EXPECT_EQ(S()->restartSide, home);
    EXPECT_FLOAT_EQ(S()->restartSpot.x, 775.4f - 30.48f);
    EXPECT_FLOAT_EQ(S()->restartSpot.z, -(1432.56f - 30.48f));
    // Home attacks +z and the spot is at -z, so this restart is in the backcourt.
    EXPECT_EQ(S()->frontcourtRestart, 0);
    EXPECT_EQ(S()->inboundState, 0);
    EXPECT_EQ(S()->readyCount.time, 6.0f);

    // Without a spot the function picks its own, placed by the direction in which the given side
    // attacks.
    Game_SetRestartAtDefaultSpot(away, nullptr);
    EXPECT_EQ(S()->restartSide, away);
    EXPECT_FLOAT_EQ(S()->restartSpot.z, -609.6f);
    EXPECT_EQ(S()->frontcourtRestart, 1) << "609.6 into the half the away side attacks";
    EXPECT_EQ(S()->restartSpot.w, 1.0f);
}

TEST_F(GameState, BallScoringFlagFollowsThePhase)
{
    BALL_RECORD ball{};
    COURT_ACTOR shooter{};
    COURT_ACTOR other{};
    S()->call.player = &shooter;
    struct ROW {
        int32_t phase;
        COURT_ACTOR* player;
        int32_t whistleValue;
        int32_t scoring;
    };
    // Live play and an injury let the ball score whoever has it. Free throws do so only for the
    // player named in the call, and a whistle only while its value is set. A time-out and a dead
    // ball never do.
    const ROW rows[] = {
        {PHASE_LIVE, &other, 0, 1},          {PHASE_INJURY, &other, 0, 1},
        {PHASE_FREE_THROWS, &shooter, 0, 1}, {PHASE_FREE_THROWS, &other, 0, 0},
        {PHASE_WHISTLE, &other, 1, 1},       {PHASE_WHISTLE, &other, 0, 0},
        {PHASE_TIMEOUT, &other, 0, 0},       {PHASE_DEAD_BALL, &other, 0, 0},
    };
    for (const ROW& r : rows) {
        S()->phase = r.phase;
        S()->whistle.value = r.whistleValue;
        // The flag starts out opposite to the expected result, so a function that left it alone
        // would fail on each row.
        ball.flags = r.scoring ? 0u : static_cast<uint32_t>(BALL_FLAG_SCORING);
        // The return value is the phase's distance from PHASE_LIVE, 0 in live play; it does not
        // say whether the ball scores.
        EXPECT_EQ(Ball_UpdateScoringFlag(r.player, &ball), r.phase - PHASE_LIVE);
        EXPECT_EQ(Ball_IsScoring(&ball), r.scoring) << "phase " << r.phase;
    }
    S()->freeThrowOwnership = 0;
    S()->phase = PHASE_FREE_THROWS;
    Ball_UpdateScoringFlag(&other, &ball);
    // Somebody other than the shooter got the ball during free throws, and that is noted here.
    // Taking the ball in live play clears it, as the next test shows.
    EXPECT_EQ(S()->freeThrowOwnership, 1);
}

TEST_F(GameState, OwnerOfTheBallTakesTheArcFlagAndClearsTheOwnerChange)
{
    BALL_RECORD ball{};
    COURT_ACTOR player{};
    S()->ownerChange = &player;
    S()->freeThrowOwnership = 1;
    S()->phase = PHASE_LIVE;
    // At half court every foot point lies beyond the arc.
    Ball_SetOwner(&player, &ball);
    EXPECT_EQ(ball.owner, &player);
    EXPECT_NE(ball.flags & BALL_FLAG_BEYOND_ARC, 0u);
    EXPECT_EQ(S()->freeThrowOwnership, 0);
    EXPECT_EQ(Ball_IsScoring(&ball), 1);
    EXPECT_EQ(S()->ownerChange, &player) << "not the game ball: the owner-change word stays";
    MOTION_RECORD motion{};
    // Multiplied by the offence direction, so the spot is near the basket under attack whichever
    // side has the ball.
    motion.current.position = {0.0f, 0.0f, 1200.0f * static_cast<float>(Game_GetOffenseDirection()), 1.0f};
    player.motion = &motion;  // under the basket
    // The same owner is set again, and the arc flag is still worked out anew from where he stands
    // now.
    Ball_SetOwner(&player, &ball);
    EXPECT_EQ(ball.flags & BALL_FLAG_BEYOND_ARC, 0u);
    Ball_SetOwner(&player, nullptr);  // nothing happens without a ball
}

TEST_F(GameState, GameOverSetsTheClockToZeroAndTellsTheBehavioursOnce)
{
    PLAYOFF_STAGE stage;
    stage.Set(3);  // a finals game that nobody clinches
    Game_SetGameOver(1);
    EXPECT_EQ(Bhv_GetEndPressure(), 1) << "the reactions start with the finals' stakes";
    // The stakes change while the game is already over. The pressure staying at 1 shows that a
    // repeated call does not read them again; only clearing the flag in between makes the next
    // call do so.
    stage.Set(-1);
    Game_SetGameOver(1);
    EXPECT_EQ(Game_GetGameClock(), 0.0f);
    EXPECT_EQ(Bhv_GetEndPressure(), 1) << "the end-of-game reactions read the game's stakes once";
    Game_SetGameOver(0);
    EXPECT_EQ(S()->gameOver, 0);
    Game_SetGameOver(1);
    EXPECT_EQ(Bhv_GetEndPressure(), 0) << "a new game over starts them again";
    Game_SetGameOver(0);
}

TEST_F(GameState, HoldHoldsOnlyInTheStoppagePhases)
{
    const int32_t holding[] = {PHASE_DEAD_BALL, PHASE_PERIOD_OVER, PHASE_FREE_THROWS, PHASE_TIMEOUT, PHASE_WHISTLE};
    for (int32_t phase : holding) {
        GameHold_Set();
        S()->phase = phase;
        EXPECT_EQ(Game_IsHoldRequested(), 1) << "phase " << phase;
    }
    // The hold is still set from the last stoppage phase. Asking for it in live play answers no
    // and also clears it, so this query changes the state.
    S()->phase = PHASE_LIVE;
    EXPECT_EQ(Game_IsHoldRequested(), 0);
    EXPECT_EQ(S()->hold, 0) << "live play drops the hold";
    // Back in a phase that may hold, the answer stays no: the hold was dropped, not merely masked
    // by live play.
    S()->phase = PHASE_DEAD_BALL;
    EXPECT_EQ(Game_IsHoldRequested(), 0);
}

TEST_F(GameState, RollsOfOneKindAndSideMergeWithinTheirWindow)
{
    COURT_ACTOR player{};
    player.team = home;
    S()->phase = PHASE_LIVE;
    // A fixed seed makes the outcomes repeatable, although the checks below allow for either one.
    Rand_GlobalSeed(7);
    SetNow(10.0f);
    Game_RollChance(&player, 3, 0.5f);
    // 0.1 s later is inside the 0.2 s window, so the second roll joins the first. The joint chance
    // is that of at least one success: 1 - 0.5 * 0.5 = 0.75.
    SetNow(10.1f);
    Game_RollChance(&player, 3, 0.5f);
    GAME_ROLL* entry = Game_FindRecentRoll(3, home, 1.0f);
    ASSERT_NE(entry, nullptr);
    EXPECT_FLOAT_EQ(entry->chance, 0.75f);
    EXPECT_EQ(entry->serial, 0) << "one entry";
    // At 0.75 the level follows the outcome, 2 or 0; the plain 0.5 roll below gives level 1.
    EXPECT_EQ(Roll_GetLevel(entry), entry->outcome ? 2 : 0);

    // Serials start again from 0. The two kind 0 rolls take 0 and 1, so the two separate kind 3
    // rolls end at serial 3.
    Game_ResetRolls();
    SetNow(20.0f);
    Game_RollChance(&player, 0, 0.5f);
    Game_RollChance(&player, 0, 0.5f);
    entry = Game_FindRecentRoll(0, nullptr, 1.0f);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->serial, 1) << "kind 0 never merges";
    EXPECT_EQ(entry->chance, 0.5f);
    EXPECT_EQ(Roll_GetLevel(entry), 1);

    SetNow(20.3f);
    Game_RollChance(&player, 3, 0.2f);
    SetNow(20.6f);
    Game_RollChance(&player, 3, 0.2f);
    EXPECT_EQ(Game_FindRecentRoll(3, home, 1.0f)->serial, 3) << "0.3 s apart is past the 0.2 s window";
}

TEST_F(GameState, RollsDoNotApplyOutsideLivePlayNorInTheStreetKinds)
{
    COURT_ACTOR player{};
    player.team = home;
    S()->phase = PHASE_DEAD_BALL;
    // A chance of 1 would succeed if it were rolled, so 0 means that the roll did not apply. The
    // search with its huge window then shows that nothing was recorded either.
    EXPECT_EQ(Game_RollChance(&player, 1, 1.0f), 0);
    EXPECT_EQ(Game_FindRecentRoll(0, nullptr, 1e9f), nullptr);
    ResetWith(8);
    // The reset has put the phase back to pregame. Live play is set again so that the game type
    // alone can refuse the roll.
    S()->phase = PHASE_LIVE;
    EXPECT_EQ(Game_RollChance(&player, 1, 1.0f), 0);
    EXPECT_EQ(Game_FindRecentRoll(0, nullptr, 1e9f), nullptr);
    ResetWith(0);
    S()->phase = PHASE_LIVE;
    EXPECT_EQ(Game_RollChance(&player, 1, 2.0f), 1) << "chance held to 1";
    EXPECT_EQ(Game_RollChance(&player, 2, -1.0f), 0) << "chance held to 0";
}

TEST_F(GameState, RollRingWrapsAfterSixEntries)
{
    COURT_ACTOR player{};
    player.team = home;
    S()->phase = PHASE_LIVE;
    // The rolls are a second apart, past the merge window, so each takes an entry of its own.
    // Eight rolls carry serials 0 to 7, and the ring keeps the last six, 2 to 7.
    for (int32_t i = 0; i < 8; ++i) {
        SetNow(static_cast<float>(i));
        Game_RollChance(&player, 1, 0.5f);
    }
    SetNow(7.0f);
    GAME_ROLL* newest = Game_FindRecentRoll(1, home, 0.5f);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->serial, 7);
    // The window now covers the older entries as well, and the search still returns the newest
    // one. For the other side there is nothing to find.
    EXPECT_EQ(Game_FindRecentRoll(1, home, 100.0f)->serial, 7);
    EXPECT_EQ(Game_FindRecentRoll(1, away, 100.0f), nullptr);
}

TEST_F(GameState, ResetWithoutShutdownKeepsTheTimerTreeSound)
{
    // Clocks that are already linked are set up again, twice. A clock linked a second time would
    // advance twice in one step, or make the sibling list run in a circle.
    Game_SetPhase(PHASE_LIVE);
    Game_Reset();
    Game_Reset();
    // Each clock is linked once: one advance moves each by one step.
    Game_SetPhase(PHASE_LIVE);
    TimerRoot_Advance(1.0f);
    EXPECT_EQ(Game_GetGameClock(), 719.0f);
    EXPECT_EQ(Game_GetShotClock(), 23.0f);
    int32_t children = 0;
    for (GAME_TIMER* c = TimerRoot_Get()->firstChild; c != nullptr; c = c->nextSibling) ++children;
    // The shot clock is not among them: it hangs under the game clock and stops with it.
    EXPECT_EQ(children, 3) << "game clock, ready count and possession-change count hang under the root";
    // The fixture shuts the clocks down once more afterwards, so shutting down must also cope with
    // clocks that are no longer linked.
    Game_ShutdownClocks();
    EXPECT_EQ(TimerRoot_Get()->firstChild, nullptr);
}

TEST_F(GameState, FootInTheBackcourtFollowsTheOffenceDirection)
{
    MOTION_RECORD motion{};
    COURT_ACTOR player{};
    player.motion = &motion;
    motion.feet.referenceA = VECTOR4{0.0f, 0.0f, 100.0f, 1.0f};
    // Home attacks +z, so its backcourt is negative z. One foot at -10 is enough although the
    // other is at 100.
    motion.feet.referenceB = VECTOR4{0.0f, 0.0f, -10.0f, 1.0f};
    EXPECT_EQ(Player_HasFootInBackcourt(&player, 0.0f), 1);
    motion.feet.referenceB.z = 5.0f;
    EXPECT_EQ(Player_HasFootInBackcourt(&player, 0.0f), 0);
    // The feet do not move, but the backcourt is now the +z half, and both of them are in it.
    Game_SwitchPossession();  // away attacks -z
    EXPECT_EQ(Player_HasFootInBackcourt(&player, 0.0f), 1);
}

TEST_F(GameState, CallsAndSmallSetters)
{
    COURT_ACTOR a{};
    S()->queuedCall = GAME_CALL{&a, 4, {1, 2}};
    // Promotion moves the call: it becomes the current one and the queue is left without a player.
    Game_PromoteQueuedCall();
    EXPECT_EQ(S()->call.player, &a);
    EXPECT_EQ(S()->call.kind, 4);
    EXPECT_EQ(S()->queuedCall.player, nullptr);
    Game_ClearCallKind();
    EXPECT_EQ(S()->call.kind, 0);
    // A count below zero is held to 0.
    TeamGame_SetFullTimeouts(TeamGame_GetHome(), -2);
    EXPECT_EQ(TeamGame_GetFullTimeouts(TeamGame_GetHome()), 0);
    // The kind is the top byte; the lower 24 bits do not matter.
    EXPECT_EQ(Game_IsMoveKind0B(0x0B001234u), 1);
    EXPECT_EQ(Game_IsMoveKind0B(0x0C000000u), 0);
    S()->inboundState = 3;
    EXPECT_EQ(Game_IsInbound(), 1);
    S()->inboundState = 2;
    EXPECT_EQ(Game_IsInbound(), 0);
    // Each call also moves the cursor on, so the sides take turns, home first after a reset.
    EXPECT_EQ(Game_NextSideCursor(), home);
    EXPECT_EQ(Game_NextSideCursor(), away);

    SetNow(5.0f);
    Game_NoteContact(&a);
    EXPECT_EQ(S()->lastContactPlayer, &a);
    COURT_ACTOR b{};
    SetNow(5.5f);
    Game_NoteContact(&b);
    EXPECT_EQ(S()->lastContactPlayer, &a) << "within 1 s the first contact stays";
    // 1.5 s after the first contact, so the new player takes its place. At 5.5 only half a second
    // had passed.
    SetNow(6.5f);
    Game_NoteContact(&b);
    EXPECT_EQ(S()->lastContactPlayer, &b);
}

TEST_F(GameState, WhistleToDeadBallEntersTheDeadBallWithTheHold)
{
    S()->phase = PHASE_WHISTLE;
    S()->gameClock.time = 300.0f;
    S()->whistle.condition = [] { return 1; };
    S()->whistle.value = 1;
    S()->shotClock.time = 2.0f;
    MOTION_RECORD motion{};
    COURT_ACTOR p{};
    p.motion = &motion;
    // Both feet are on the +z half, which home attacks, so neither is in the backcourt.
    motion.feet.referenceA.z = motion.feet.referenceB.z = 300.0f;  // frontcourt
    S()->whistle.player = &p;
    S()->restartSide = away;
    EVT_GetHubState()->responsible = &p;
    EVT_GetHubState()->lastBallEventTime = -10.0f;
    // One call ends the whistle, requests the hold and enters the dead ball with the effects of
    // that transition: the ball goes to the restart side, and the old naming in the hub is wiped.
    Game_WhistleToDeadBall();
    EXPECT_EQ(S()->whistle.condition, nullptr);
    EXPECT_EQ(S()->whistle.value, 0);
    EXPECT_EQ(S()->hold, 1);
    EXPECT_EQ(S()->phase, PHASE_DEAD_BALL);
    EXPECT_EQ(S()->offence, away);
    EXPECT_EQ(S()->deadBall, 0);
    EXPECT_EQ(EVT_GetResponsiblePlayer(), nullptr) << "the dead ball starts a possession";
}

TEST_F(GameState, FoulRestartGoesToFreeThrowsForTheFouledSide)
{
    // A player actor with its player record: the free-throw line-up reads his team number.
    PLAYER_ACTOR whole{};
    COURT_ACTOR& shooter = whole.actor;
    // The free-throw set-up gives the shooter a behaviour, so he needs a stack to hold it.
    BHV_STACK stack{};
    shooter.team = away;
    shooter.kind = ACTOR_KIND_PLAYER;
    shooter.behaviours = &stack;
    S()->call.player = &shooter;
    S()->call.kind = 1;
    S()->phase = PHASE_WHISTLE;
    Game_WhistleToFoulRestart();
    EXPECT_EQ(S()->phase, PHASE_FREE_THROWS);
    // The ball goes to the team of the player in the call, although home was on offence before.
    EXPECT_EQ(S()->offence, away);
    EXPECT_EQ(S()->hold, 1);
    EXPECT_TRUE(Bhv_IsFreeThrowShooter(&shooter)) << "the free throws are set up with him at the line";
    Bhv_ClearAll(&shooter);

    S()->call.kind = GAME_CALL_NO_SHOOTER;
    S()->phase = PHASE_WHISTLE;
    Game_WhistleToFoulRestart();
    // The first restart left the hold at 1, so this one actively clears it.
    EXPECT_EQ(S()->hold, 0) << "a call without a shooting side does not hold";
}

}  // namespace

namespace {

TEST_F(GameState, PlayCannotStopDuringReelsInjuriesTimeoutsAndUnbrokenMoves)
{
    // Two actors are chained through nextActor. The first has no move state, which the check has
    // to accept; the second carries whatever might forbid the stop.
    MOVE_DESCRIPTOR descriptor{};
    MOVE_STATE move{};
    move.current = &descriptor;
    COURT_ACTOR a{};
    COURT_ACTOR b{};
    b.moveState = &move;
    a.nextActor = &b;
    Actor_SetAllActors(&a);
    S()->phase = PHASE_LIVE;
    EXPECT_EQ(Game_CanStopPlay(), 1);

    struct ROW {
        uint32_t kind;
        uint32_t flags;
        int32_t canStop;
    };
    // The top byte of the kind decides first: 0x0B, 0x35 and 0x36 forbid a stop whatever the
    // flags. Kind 0x0C allows it until flag 0x400 or 0x800 is set, while 0x1000 does not matter.
    const ROW rows[] = {{0x0B000001u, 0, 0}, {0x35000000u, 0, 0}, {0x36000000u, 0, 0}, {0x0C000000u, 0, 1},
                        {0x0C000000u, 0x400u, 0}, {0x0C000000u, 0x800u, 0}, {0x0C000000u, 0x1000u, 1}};
    for (const ROW& r : rows) {
        descriptor.kind = r.kind;
        move.moveFlags = r.flags;
        EXPECT_EQ(Game_CanStopPlay(), r.canStop) << std::hex << r.kind << " flags " << r.flags;
    }
    descriptor.kind = 0;
    move.moveFlags = 0;
    move.current = &MoveDesc_Jumper;
    EXPECT_EQ(Game_CanStopPlay(), 0) << "a shooting move";
    move.current = &descriptor;
    // A player in the air or in contact is not whistled until his clip leaves that state.
    ANM_INSTANCE instance{};
    b.instance = &instance;
    for (uint32_t state : {0x80u, 0x100u, 0x200u}) {
        instance.flags = state;
        EXPECT_EQ(Game_CanStopPlay(), 0) << "a clip in the airborne or contact state " << std::hex << state;
    }
    instance.flags = 0;
    EXPECT_EQ(Game_CanStopPlay(), 1);
    b.instance = nullptr;
    for (int32_t phase : {PHASE_INJURY, PHASE_TIMEOUT}) {
        S()->phase = phase;
        EXPECT_EQ(Game_CanStopPlay(), 0) << "phase " << phase;
    }
    // Phase, move and clip all allow a stop again, so only the reel can forbid it here.
    S()->phase = PHASE_LIVE;
    CURRENT_REEL reel;
    EXPECT_EQ(Game_CanStopPlay(), 0);
    // The actor list is global and points at the two local actors, so it is emptied before they
    // go.
    Actor_ClearAllActors();
}

TEST_F(GameState, ButtonPressAtTheWhistleSetsEveryActorsWait)
{
    COURT_ACTOR a{};
    COURT_ACTOR b{};
    MOVE_STATE moves[2]{};
    // Far in the future, so both holds would still be running without the press.
    moves[0].holdUntilTime = moves[1].holdUntilTime = 1e6f;
    a.moveState = &moves[0];
    b.moveState = &moves[1];
    a.nextActor = &b;
    Actor_SetAllActors(&a);
    InputSync_Init();
    // The press sits in one slot only, yet the wait of both actors is cut short. The end time of
    // -100 they receive lies in the past, which makes the hold count as over.
    InputSync_Get()->slots[5].applied.pressed = 4;
    S()->phase = PHASE_WHISTLE;
    Game_WhistleToDeadBall();
    InputSync_Shutdown();
    EXPECT_EQ(moves[0].holdUntilTime, -100.0f);
    EXPECT_EQ(moves[1].holdUntilTime, -100.0f);
    EXPECT_EQ(Mvs_IsHoldTimeRunning(&moves[0]), 0) << "no hold outlasts the button";
    EXPECT_EQ(S()->phase, PHASE_DEAD_BALL);
    Actor_ClearAllActors();
}

TEST_F(GameState, DeadBallTransitionsKeepOrClearTheCall)
{
    S()->phase = PHASE_WHISTLE;
    // The two functions differ in this word: the first leaves the kind at 3 for the dead ball, the
    // second sets it to 0. The whistle phase is put back in between because the first has already
    // left it.
    S()->call.kind = 3;
    S()->whistle.condition = [] { return 1; };
    Game_WhistleToDeadBallKeepCall();
    EXPECT_EQ(S()->call.kind, 3);
    EXPECT_EQ(S()->whistle.condition, nullptr);
    EXPECT_EQ(S()->phase, PHASE_DEAD_BALL);
    EXPECT_EQ(S()->hold, 1);

    S()->phase = PHASE_WHISTLE;
    Game_WhistleToDeadBallClearCall();
    EXPECT_EQ(S()->call.kind, 0);
    EXPECT_EQ(S()->phase, PHASE_DEAD_BALL);
}

TEST_F(GameState, AfterADeadBallThePlayEditorGoesLiveAndDrillsDelayTheEnd)
{
    GameSettings_SetGameType(4);
    GameSettings_SetPracticeKind(5);
    DrillProbe_Set(1);
    S()->phase = PHASE_WHISTLE;
    // With practice kind 5 the phase does not rest in the dead ball: the same call carries on into
    // live play. The running drill's end delay is marked and starts from 0.
    Game_WhistleToDeadBallClearCall();
    EXPECT_EQ(S()->phase, PHASE_LIVE);
    EXPECT_EQ(S()->endDelayFlag, 1);
    EXPECT_EQ(S()->endDelay, 0.0f);

    StandIn_Reset();
    GameSettings_GetRecord()->gameType = 4;
    GameSettings_GetRecord()->practiceKind = 4;
    S()->phase = PHASE_LIVE;
    // Called straight from live play, so the whistle seen afterwards is the doing of this call and
    // not a phase left over.
    Game_ContinueAfterDeadBall();
    EXPECT_EQ(S()->phase, PHASE_WHISTLE) << "play practice restarts its play after a dead ball";
}

TEST_F(GameState, FoulRestartInPracticeGoesLiveAndInStreetGamesRestartsAtTheKindOneSpot)
{
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    GameSettings_GetRecord()->gameType = 4;  // practice kind 0
    S()->phase = PHASE_DEAD_BALL;
    // Both flags are set beforehand to show that the restart clears them on its way to live play.
    S()->deadBall = 1;
    S()->backcourtRestart = 1;
    Game_WhistleToFoulRestart();
    EXPECT_EQ(S()->phase, PHASE_LIVE);
    EXPECT_EQ(S()->deadBall, 0);
    EXPECT_EQ(S()->backcourtRestart, 0);
    EXPECT_EQ(StandIn_CountOf("Drill_OnResetPlay"), 1u);

    StandIn_Reset();
    ResetWith(8);
    S()->phase = PHASE_WHISTLE;
    // The call is a player, a kind and two words, so this is the fourth. Home has the ball after
    // the reset, which makes away the defence that gets it, with no free throws.
    S()->call.words[1] = 1;
    Game_WhistleToFoulRestart();
    EXPECT_EQ(S()->phase, PHASE_DEAD_BALL);
    EXPECT_EQ(S()->hold, 1);
    EXPECT_EQ(S()->restartSide, away) << "the fourth call word gives the defence the ball";
}

TEST_F(GameState, EndOfTheIntroGoesToTheTipoff)
{
    S()->phase = PHASE_INTRO;
    // The director's list and the fade start fresh, so the single event and the fade checked below
    // come from the intro's end.
    GameDirector_Init();
    Fade_Init();
    Game_EndIntro();
    EXPECT_EQ(S()->phase, PHASE_TIPOFF);
    EXPECT_EQ(Fade_GetState()->active, 1) << "the tip-off fades in from black";
    EXPECT_EQ(Fade_GetState()->mode, FADE_MODE_FROM);
    EXPECT_FLOAT_EQ(Fade_GetState()->duration, 1.0f);
    ASSERT_EQ(GameDirector_GetPendingCount(), 1);
    EXPECT_EQ(GameDirector_GetPending()[0].type, 192u);
    EXPECT_EQ(S()->period, 1) << "then the period starts";

    StandIn_ClearLog();
    // Puts out the fade started above, so an active one after the second call would be new.
    Fade_Init();
    S()->phase = PHASE_DEAD_BALL;
    Game_EndIntro();
    EXPECT_EQ(S()->phase, PHASE_DEAD_BALL) << "outside the intro only the line-ups and the jump ball";
    EXPECT_EQ(Fade_GetState()->active, 0) << "and no fade";
    EXPECT_EQ(S()->period, 1) << "the period goes on";
}

TEST_F(GameState, SettingTheGameClockTellsTheStatisticsAndStopsIt)
{
    Game_SetPhase(PHASE_LIVE);
    // The clock has run a quarter second past zero. That overrun is handed to the statistics
    // before the new time replaces it.
    S()->gameClock.time = -0.25f;
    Game_SetGameClock(30.0f);
    EXPECT_EQ(Stats_GetPlay()->clockCorrection, -0.25f) << "the statistics keep the clock read before the set";
    TimerRoot_Advance(1.0f);
    // Play is live, yet the clock keeps its 30 s: setting it also pauses it.
    EXPECT_EQ(Game_GetGameClock(), 30.0f);

    // Only a paused shot clock sends a cue when it resumes, so it is paused by hand first.
    Timer_Pause(&S()->shotClock);
    GameDirector_Init();
    S()->shotClock.time = 10.5f;
    Game_ResumeShotClock();
    EXPECT_EQ(ShotClockCues(), 1) << "the director hears the resumed shot clock";
    Game_ResumeShotClock();
    EXPECT_EQ(ShotClockCues(), 1) << "a running shot clock is not resumed again";
}

TEST_F(GameState, SlotCountsAndBackToBasketCountHangUnderTheGameClock)
{
    // The reset leaves the slot counts paused, so this one is resumed to let it run with the game
    // clock. The defence count is left paused for comparison.
    Timer_Resume(&S()->laneCounts[2]);
    S()->laneCounts[2].time = 4.0f;
    // Level 4 allows 5 s, so one second of live play leaves 4.
    S()->backToBasketCount.time = Game_GetBackToBasketLimit(4);
    Game_SetPhase(PHASE_LIVE);
    TimerRoot_Advance(1.0f);
    EXPECT_EQ(S()->laneCounts[2].time, 3.0f);
    EXPECT_EQ(S()->backToBasketCount.time, 4.0f);
    EXPECT_EQ(S()->defenceCounts[2].time, 0.0f) << "paused by reset";
    Game_PauseGameClock();
    // Pausing the game clock halts the lane count too, although nobody paused that count itself.
    TimerRoot_Advance(1.0f);
    EXPECT_EQ(S()->laneCounts[2].time, 3.0f);
    const float limits[] = {7.0f, 7.0f, 6.5f, 5.5f, 5.0f};
    for (int32_t level = 0; level < 5; ++level) EXPECT_EQ(Game_GetBackToBasketLimit(level), limits[level]);
    // Levels outside 0 to 4 take the nearest end of the table: 9 counts as 4, and -1 as 0.
    EXPECT_EQ(Game_GetBackToBasketLimit(9), 5.0f);
    EXPECT_EQ(Game_GetBackToBasketLimit(-1), 7.0f);
}

}  // namespace
