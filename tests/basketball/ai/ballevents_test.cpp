#include "basketball/code/ai/ballevents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "basketball/code/ai/eventpost.h"
#include "basketball/code/ai/guardman.h"
#include "basketball/code/ai/shotrolebhv.h"
#include "basketball/code/ai/transition.h"
#include "basketball/code/ai/expressions.h"
#include "basketball/code/ai/passmove.h"
#include "basketball/code/ai/knockaway.h"
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/control.h"
#include "basketball/code/ai/vip.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/referees.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/statcredit.h"
#include "basketball/code/director/gametimers.h"
#include "tests/basketball/ai/rumble_probe.h"
#include "tests/basketball/ai/event_fixture.h"

namespace {

// The ball code's own attach and release drive the entries, as in play.
class BallEventGame : public EventGame {
protected:
    BALL_RECORD* ball = nullptr;
    COURT_ACTOR* passer = nullptr;
    COURT_ACTOR* mate = nullptr;
    COURT_ACTOR* defender = nullptr;

    void SetUp() override
    {
        EventGame::SetUp();
        ball = Ball_GetGameBall();
        passer = Player(0, 0);
        mate = Player(0, 1);
        defender = Player(1, 0);
        if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_LOOSE);
        Ball_AttachToPlayer(ball, passer);
        ASSERT_EQ(ball->holder, passer);
    }
    static GAME_STAT_RECORD* Stats(COURT_ACTOR* a) { return &Actor_GetGamePlayer(a)->stats; }
    void Pass(float touchAfter)
    {
        const VECTOR4 to{0.0f, 0.0f, 600.0f, 1.0f};
        EVT_Pass(passer, mate, ball, 0, &to, 0, 0, 0, 0);
        Ball_Release(ball, BALL_STATE_PASSED);
        if (touchAfter >= 0.0f) {
            Advance(touchAfter);
            EventLog_PostDeflection(defender);
        }
    }
};

// A trap sprung on the handler, and held: each trapper's face shows his defender's action; the
// handler's is left alone.
TEST(DoubleTeamReports, BothTrappersShowTheirActionAndTheHandlerDoesNot)
{
    for (const bool held : {false, true}) {
        HEADLESS_GAME game;
        ASSERT_TRUE(game.Start());
        COURT_ACTOR* handler = TeamAI_GetRecord(0)->onCourt;
        COURT_ACTOR* first = TeamAI_GetRecord(1)->onCourt;
        COURT_ACTOR* second = Actor_NextSameSide(first);
        ASSERT_NE(second, nullptr);
        if (held) {
            EVT_DoubleTeamHeld(first, second, handler);
        } else {
            EVT_DoubleTeamStarted(first, second, handler);
        }
        EXPECT_EQ(Expr_GetStateNumber(first), EXPR_SURPRISE) << held;
        EXPECT_EQ(Expr_GetStateNumber(second), EXPR_SURPRISE) << held;
        EXPECT_NE(Expr_GetStateNumber(handler), EXPR_SURPRISE) << held;
        game.Stop();
    }
}

TEST_F(BallEventGame, ADefenderCatchingAPassWinsTheBallBeforeTheCatchIsLogged)
{
    Pass(-1.0f);
    const int32_t steals = Stat_GetPeriodSteals(Stats(defender), 0);
    const int32_t turnovers = Stats(passer)->defence[0][STAT_DEFENCE_TURNOVERS];
    StandIn_ClearLog();
    Transition_SetTracked(passer, 1.0f);
    Ball_AttachToPlayer(ball, defender);
    ASSERT_EQ(ball->holder, defender);
    // The entry of the ball won, then the catch (the ball won resets the transition, the runner it
    // followed with it); the statistics hold the defender as the ball's owner and the director
    // counts from the catch.
    EXPECT_EQ(Transition_GetTracked(), nullptr) << "the ball won resets the transition";
    EXPECT_EQ(HandCounters_Get(0) + HandCounters_Get(1), 0) << "the catch resets the director's hand counters";
    std::vector<int32_t> types;
    for (const GAME_EVENT* e = EventLog_FindLatest(); e != nullptr && e->type != EVENT_PASS; e = EventLog_FindOlderEvent(e)) {
        types.push_back(e->type);
    }
    // The ball won belongs to the possession it ends: the game state's attach hook switches
    // possession between it and the catch.
    EXPECT_EQ(types, (std::vector<int32_t>{EVENT_CATCH, EVENT_POSSESSION_START, EVENT_POSSESSION_END, EVENT_POSSESSION_CHANGE,
                                           EVENT_BALL_WON}));
    EXPECT_EQ(Game_GetState()->offence, defender->team);
    const GAME_EVENT* wonEvent = EventLog_FindLatestOfType(EVENT_BALL_WON);
    EXPECT_EQ(wonEvent->value, 1) << "from a pass that nobody touched";
    EXPECT_EQ(wonEvent->player1, Roster(1, 0));
    EXPECT_EQ(EventLog_FindLatest()->value, 1) << "a catch in live play";
    // The log and the box score agree.
    EXPECT_EQ(Stat_GetPeriodSteals(Stats(defender), 0), steals + 1);
    EXPECT_EQ(EventLog_CountInCurrentPossession(EVENT_BALL_WON, Roster(1, 0), nullptr), 0) << "the new possession starts after it";
    EXPECT_EQ(Stats(passer)->defence[0][STAT_DEFENCE_TURNOVERS], turnovers + 1) << "the passer loses the ball, once";
    EXPECT_GE(StandIn_CountOf("Emotion_TeamReact"), 0u);
}

TEST_F(BallEventGame, APassTouchedInFlightIsWonWithoutThePassFlag)
{
    Pass(0.02f);
    Ball_AttachToPlayer(ball, defender);
    EXPECT_EQ(EventLog_FindLatestOfType(EVENT_BALL_WON)->value, 0);
    Ball_Release(ball, BALL_STATE_LOOSE);
    Ball_AttachToPlayer(ball, passer);
    EventLog_StartPossession();
    Pass(0.2f);
    Ball_AttachToPlayer(ball, defender);
    EXPECT_EQ(EventLog_FindLatestOfType(EVENT_BALL_WON)->value, 1) << "a touch 0.2 s after the pass is another play";
}

TEST_F(BallEventGame, ABlockedShotSecuredIsAReboundInTheBoxScoreAsInTheLog)
{
    for (const bool touched : {false, true}) {
        if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_SHOT);
        Ball_SetState(ball, BALL_STATE_SHOT);
        Game_GetRules()->shotPending = 1;
        Game_GetRules()->touchedInFlight = touched ? 1 : 0;
        const int32_t rebounds = Stat_GetPeriodDefensiveRebounds(Stats(defender), 0);
        const GAME_EVENT* before = EventLog_FindLatestOfType(EVENT_DEFENSIVE_REBOUND);
        Ball_AttachToPlayer(ball, defender);
        ASSERT_NE(EventLog_FindLatestOfType(EVENT_DEFENSIVE_REBOUND), before) << touched;
        EXPECT_EQ(Stat_GetPeriodDefensiveRebounds(Stats(defender), 0), rebounds + 1) << (touched ? "touched in the air" : "untouched");
        Ball_Release(ball, BALL_STATE_LOOSE);
        Ball_AttachToPlayer(ball, passer);
        Attack(0, 1);
    }
}

TEST_F(BallEventGame, AGainWhileAShotIsPendingIsAReboundWithItsRecordBeforeTheCatch)
{
    Ball_Release(ball, BALL_STATE_SHOT);
    Game_GetRules()->shotPending = 1;
    const int32_t rebounds = Stat_GetPeriodDefensiveRebounds(Stats(defender), 0);
    // The defence records into a VIP block of its own.
    auto vip = std::make_unique<VIP_BLOCK>();
    std::memset(vip.get(), 0, sizeof(VIP_BLOCK));
    vip->size = VIP_BLOCK_SIZE;
    vip->mode = VIP_MODE_RECORDING;
    TeamAI_SetVipRecord(defender->team, vip.get());
    Ball_AttachToPlayer(ball, defender);
    // The rebound's records, then the change of possession, then the catch.
    std::vector<int32_t> types;
    for (int32_t t : NewestTypes(8)) {
        if (t != EVENT_POSSESSION_START && t != EVENT_POSSESSION_END && t != EVENT_POSSESSION_CHANGE && t != EVENT_POSSESSION_MARKER)
            types.push_back(t);
    }
    types.resize(3);
    EXPECT_EQ(types, (std::vector<int32_t>{EVENT_CATCH, EVENT_REBOUND_RECORD, EVENT_DEFENSIVE_REBOUND}));
    EXPECT_EQ(Game_GetState()->offence, defender->team) << "a defensive rebound changes possession";
    EXPECT_EQ(EventLog_FindLatestOfType(EVENT_BALL_WON), nullptr) << "a rebound is no ball won";
    EXPECT_EQ(Stat_GetPeriodDefensiveRebounds(Stats(defender), 0), rebounds + 1);
    for (COURT_ACTOR* a = defender->team->opponent->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
        if (a->control == nullptr || a->control->controllerIndex < 0) {
            EXPECT_TRUE(Bhv_IsRunningDefence(a) != 0 || Bhv_IsGettingBack(a) != 0) << "team play sends the other team back";
        }
    }
    EXPECT_EQ(vip->advances[2].next, 0) << "the advance after the rebound is still followed";
    EXPECT_EQ(vip->advances[2].entries[0].bits & 7u, static_cast<uint32_t>(Actor_GetTeamNumber(defender)))
        << "recovered by the defence: its rebounder starts the advance";
    TeamAI_SetVipRecord(defender->team, nullptr);
}

TEST_F(BallEventGame, AnOffensiveReboundIsCreditedToTheShootingSide)
{
    Ball_Release(ball, BALL_STATE_SHOT);
    Game_GetRules()->shotPending = 1;
    const int32_t rebounds = Stat_GetPeriodOffensiveRebounds(Stats(mate), 0);
    Ball_AttachToPlayer(ball, mate);
    EXPECT_EQ(NewestTypes(3)[2], EVENT_OFFENSIVE_REBOUND);
    EXPECT_EQ(Stat_GetPeriodOffensiveRebounds(Stats(mate), 0), rebounds + 1);
}

TEST_F(BallEventGame, ATeammateCatchIsNoBallWon)
{
    Pass(-1.0f);
    Ball_AttachToPlayer(ball, mate);
    EXPECT_EQ(EventLog_FindLatestOfType(EVENT_BALL_WON), nullptr);
    EXPECT_EQ(EventLog_FindLatest()->type, EVENT_CATCH);
    EXPECT_EQ(EventLog_FindLatest()->player1, Roster(0, 1));
    EXPECT_EQ(Stats_GetPlay()->assistCandidate, passer) << "the pass's catch makes an assist candidate";
}

// A user who takes the ball himself (his control does not move) holds it in the holder's mode,
// and the other pads follow the possession: in the defence's mode his pass key would switch
// players and his shoot key strip. The same in a dead ball, where no control follows a catch.
TEST_F(BallEventGame, AUserWhoTakesTheBallHimselfHoldsItInTheHoldersModeAndTheOtherPadsFollow)
{
    for (const int32_t phase : {PHASE_LIVE, PHASE_DEAD_BALL}) {
        SCOPED_TRACE(phase);
        Game_GetState()->phase = phase;
        defender->control->controllerIndex = 0;
        defender->control->mode = CONTROL_MODE_DEFENCE;
        mate->control->controllerIndex = 1;
        mate->control->mode = CONTROL_MODE_OFFENCE;
        Ball_Release(ball, BALL_STATE_LOOSE);
        Ball_AttachToPlayer(ball, defender);
        ASSERT_EQ(ball->holder, defender);
        EXPECT_EQ(defender->control->controllerIndex, 0) << "his own catch: his pad stays with him";
        EXPECT_EQ(defender->control->mode, CONTROL_MODE_BALL);
        const int32_t mateMode = Game_GetState()->offence == mate->team ? CONTROL_MODE_OFFENCE : CONTROL_MODE_DEFENCE;
        EXPECT_EQ(mate->control->mode, mateMode);
        defender->control->controllerIndex = -1;
        mate->control->controllerIndex = -1;
        Ball_Release(ball, BALL_STATE_LOOSE);
        Ball_AttachToPlayer(ball, passer);
        Game_GetState()->offence = passer->team;
        Game_GetState()->defence = defender->team;
    }
}

// A catch in a dead ball (the inbounder picks the ball up after a whistle changed the possession
// without a catch) sets the computer's players' modes too: the pad handed on to one of them (the
// inbounder's pad to his receiver) then drives an attacker off the ball, whose call for the ball
// reaches the holder, not a defender's, whose same key strips.
TEST_F(BallEventGame, ADeadBallCatchSetsTheComputersModesSoAPadHandedOnAttacks)
{
    Ball_Release(ball, BALL_STATE_DROPPED);
    Game_GetState()->offence = passer->team;
    Game_GetState()->defence = defender->team;
    Game_GetState()->phase = PHASE_DEAD_BALL;
    mate->control->controllerIndex = -1;
    mate->control->mode = CONTROL_MODE_DEFENCE;  // left from the other side's possession
    defender->control->controllerIndex = -1;
    defender->control->mode = CONTROL_MODE_OFFENCE;
    passer->control->controllerIndex = 0;
    Ball_AttachToPlayer(ball, passer);
    ASSERT_EQ(ball->holder, passer);
    EXPECT_EQ(mate->control->mode, CONTROL_MODE_OFFENCE) << "the computer's attacker";
    EXPECT_EQ(defender->control->mode, CONTROL_MODE_DEFENCE) << "the computer's defender";
    Ctrl_SwapUserControl(passer, mate);
    EXPECT_EQ(mate->control->controllerIndex, 0);
    EXPECT_EQ(mate->control->mode, CONTROL_MODE_OFFENCE) << "the pad handed on drives an attacker";
    mate->control->controllerIndex = -1;
    passer->control->controllerIndex = -1;
}

// The owner changes at shots and hand-overs, not at catches, so a teammate may catch a pass as
// the owner. Only the passer catching his own pass before anybody else touched it is whistled.
TEST_F(BallEventGame, OnlyThePasserCatchingHisOwnUntouchedPassIsADoubleDribble)
{
    GameSettings_GetRecord()->inboundViolation = 1;
    ASSERT_NE(GameSettings_IsDoubleDribble(), 0);
    // A pass as the pass move throws it: untouched, the passer noted.
    const auto Throw = [this](COURT_ACTOR* from, COURT_ACTOR* to) {
        EVT_Pass(from, to, ball, 0, &to->motion->current.position, 0, 0, 0, 0);
        Ball_Release(ball, BALL_STATE_PASSED);
        ball->flags &= ~BALL_FLAG_TOUCHED;
        Mvs_SetLastPasser(from);
    };
    struct SCENE {
        const char* name;
        int owner;    // 0 the passer, 1 the mate
        int toucher;  // -1 nobody, else as owner: whose body the pass meets on its way
        int catcher;
        bool whistled;
    };
    const SCENE scenes[] = {
        {"the owner's own pass caught back", 0, -1, 0, true},
        {"a pass back to the owner", 1, -1, 1, false},
        {"the owner's pass off a teammate's body back to him", 0, 1, 0, false},
        {"the owner fumbling a pass to him and holding on", 1, 1, 1, false},
    };
    for (const SCENE& sc : scenes) {
        COURT_ACTOR* who[2] = {passer, mate};
        Whistle_Clear();
        Game_GetState()->phase = PHASE_LIVE;
        if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_LOOSE);
        Ball_AttachToPlayer(ball, who[sc.owner]);
        Player_TakeBallOwnership(who[sc.owner]);
        if (sc.owner != 0) {
            Ball_Release(ball, BALL_STATE_LOOSE);
            Ball_AttachToPlayer(ball, passer);
        }
        ASSERT_EQ(Game_GetGameBallOwner(), who[sc.owner]) << sc.name;
        // The owner passing to the mate, or, when the mate is the owner, the passer passing to him.
        Throw(passer, mate);
        if (sc.toucher >= 0) EVT_BallTouched(ball, who[sc.toucher]);
        Ball_AttachToPlayer(ball, who[sc.catcher]);
        EXPECT_EQ(ball->holder, who[sc.catcher]) << sc.name;
        EXPECT_EQ(Whistle_IsPending() != 0, sc.whistled) << sc.name;
        EXPECT_EQ(Game_GetPhase(), sc.whistled ? PHASE_WHISTLE : PHASE_LIVE) << sc.name;
    }
}

TEST_F(BallEventGame, TheReleaseClearsTheShotPendingFlagUnlessTheBallFlies)
{
    Game_GetRules()->shotPending = 1;
    Game_GetRules()->touchedInFlight = 1;
    Ball_Release(ball, BALL_STATE_SHOT);
    EXPECT_EQ(Game_GetRules()->shotPending, 1);
    EXPECT_EQ(Game_GetRules()->touchedInFlight, 0);
    Ball_AttachToPlayer(ball, passer);
    Game_GetRules()->shotPending = 1;
    Ball_Release(ball, BALL_STATE_LOOSE);
    EXPECT_EQ(Game_GetRules()->shotPending, 0);
}

TEST_F(BallEventGame, TwoNamingsWithinTheWindowKeepTheFirst)
{
    EVT_Init();
    EVT_SetResponsible(passer);
    EVT_SetResponsible(defender);
    EXPECT_EQ(EVT_GetResponsiblePlayer(), passer);
    game.Run(4);  // 4 frames: past 0.05 s of gameplay time
    EVT_SetResponsible(defender);
    EXPECT_EQ(EVT_GetResponsiblePlayer(), defender);
    EXPECT_EQ(EVT_IsRecentBallEvent(), 1);
    EXPECT_FLOAT_EQ(EVT_GetLastStealTime(), -1.0f);
    EXPECT_FLOAT_EQ(EVT_GetHubState()->word7, 274.32f);
}

TEST_F(BallEventGame, StopCodesShiftIntoThePreviousOne)
{
    EVT_RecordStop(4);
    EVT_RecordStop(9);
    EXPECT_EQ(EVT_GetLastStopCode(), 9);
    EXPECT_EQ(EVT_IsRecentStop(9), 1);
    EXPECT_EQ(EVT_IsRecentStop(4), 0);
    EXPECT_EQ(EVT_IsRecentPreviousStop(4), 1);
}

TEST_F(BallEventGame, AStealTellsBothPlayersAndLogsTheVictimFirst)
{
    RUMBLE_PROBE victimFelt(passer, 12), stealerFelt(defender, 13);
    EVT_Steal(defender, passer, ball);
    const GAME_EVENT* steal = EventLog_FindLatestOfType(EVENT_STEAL);
    ASSERT_NE(steal, nullptr);
    EXPECT_EQ(steal->player1, Roster(0, 0));
    EXPECT_EQ(steal->player2, Roster(1, 0));
    EXPECT_FALSE(victimFelt.Idle()) << "both players feel the steal";
    EXPECT_FALSE(stealerFelt.Idle());
    EXPECT_GE(EVT_GetLastStealTime(), 0.0f);
}

TEST_F(BallEventGame, AKnockOutOfTheHoldersHandsIsOneStealAndOneTurnover)
{
    const int32_t steals = Stat_GetPeriodSteals(Stats(defender), 0);
    const int32_t turnovers = Stats(passer)->defence[0][STAT_DEFENCE_TURNOVERS];
    Ball_ReleaseAfterKnock(ball, defender, 1, 0);
    EXPECT_EQ(ball->holder, nullptr);
    EXPECT_EQ(Stat_GetPeriodSteals(Stats(defender), 0), steals + 1) << "the knocker is credited the steal";
    EXPECT_EQ(Stats(passer)->defence[0][STAT_DEFENCE_TURNOVERS], turnovers + 1) << "one lost ball, one turnover";
    const GAME_EVENT* steal = EventLog_FindLatestOfType(EVENT_STEAL);
    ASSERT_NE(steal, nullptr);
    EXPECT_EQ(steal->player1, Roster(0, 0));
    EXPECT_EQ(steal->player2, Roster(1, 0));
}

TEST_F(BallEventGame, EntriesTakeNullActors)
{
    EVT_BallAttached(nullptr, passer);
    EVT_BallAttached(ball, nullptr);
    EVT_BallDetached(ball, nullptr);
    EVT_Rebound(nullptr);
    EVT_BallWon(nullptr, 1);
    EVT_BallGiven(nullptr, ball);
    EVT_Pass(nullptr, nullptr, nullptr, 0, nullptr, 0, 0, 0, 0);
    EVT_PassStart(nullptr, nullptr, nullptr, nullptr, 0.0f, 4, 0, 0);
    EVT_Steal(nullptr, nullptr, nullptr);
    EVT_BallPickedUp(nullptr, nullptr);
    EVT_BallLost(nullptr);
    EVT_Contact(nullptr, nullptr, 0, 0);
    EVT_HolderMoved(nullptr);
    EVT_PauseContact(nullptr, 5.0f);
    EVT_Interception(nullptr);
    EXPECT_EQ(ball->holder, passer);
}

TEST_F(BallEventGame, TwoRunsFromOneSeedAgreeWithTheirLogs)
{
    game.Run(120);
    EventLog_PostAtBall(EVENT_SHOT_HANG, nullptr, nullptr, 7);
    const uint64_t first = game.StateHash();
    const int32_t records = EventStore_GetCount();
    HEADLESS_GAME other;
    game.Stop();
    ASSERT_TRUE(other.Start());
    Prepare();
    if (Ball_GetGameBall()->holder != nullptr) Ball_Release(Ball_GetGameBall(), BALL_STATE_LOOSE);
    Ball_AttachToPlayer(Ball_GetGameBall(), Player(0, 0));
    other.Run(120);
    EventLog_PostAtBall(EVENT_SHOT_HANG, nullptr, nullptr, 7);
    EXPECT_EQ(EventStore_GetCount(), records);
    EXPECT_EQ(other.StateHash(), first);
    EventLog_PostAtBall(EVENT_SHOT_HANG, nullptr, nullptr, 8);
    EXPECT_NE(other.StateHash(), first) << "the hash covers the log";
    other.Stop();
}

}  // namespace
