#include "basketball/code/ai/refbehave.h"
#include "basketball/code/sideline.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/gamestarts.h"

#include <gtest/gtest.h>

#include "common/code/shell/gamequeries.h"

#include "basketball/code/director/sequences.h"

#include <string>

#include "basketball/code/ai/playpractice.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/substitutions.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/jumpwait.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/steering.h"
#include "common/code/animation/control.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/gamestats.h"
#include "common/code/animation/motion.h"
#include "basketball/code/referees.h"
#include "common/code/online/inputsync.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/director_probe.h"
#include "tests/support/headless_game.h"
#include "tests/support/scripted_game.h"
#include "tests/support/shootout_data.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "hpl/code/gamemodes/shootout.h"
#include "tests/support/drill_probe.h"

namespace {

// The referees' game starts, phase work and timeouts over the scripted game's two sides.
class Starts : public ::testing::Test, public StatsGame {
protected:
    BALL_BODY physics{};
    void SetUp() override
    {
        StatsGame::SetUp();
        Ball_CreatePool(1);
        physics.position = {0.0f, 0.0f, 0.0f, 1.0f};
        Ball_GetGameBall()->physics = &physics;
        Actor_CreateReferees(0, 0);  // no officials unless a test makes them
        Game_ResetReferees();
        InputSync_Init();
    }
    void TearDown() override
    {
        ThreePtShootout_Shutdown();
        InputSync_Shutdown();
        for (int32_t s = 0; s < 2; ++s)
            for (int32_t n = 0; n < ON_COURT; ++n) Actor(s, n)->control = nullptr;
        if (BALL_RECORD* b = Ball_GetGameBall()) b->physics = nullptr;
        Ball_ReleasePool();
        StatsGame::TearDown();
    }
    GAME_STATE* S() { return Game_GetState(); }
    void Press(bool down) { InputSync_Get()->slots[5].applied.pressed = down ? 4u : 0u; }
    // The shootout's racks and meter set up as a shootout game's start sets them up.
    void ShootoutScene()
    {
        ASSERT_TRUE(shootoutData.Load());
        ThreePtShootout_Shutdown();
        ThreePtShootout_Init();
        ASSERT_EQ(ThreePtShootout_IsActive(), 1);
    }
    SHOOTOUT_DATA shootoutData;
    int32_t Frame()
    {
        TimerRoot_Advance(0.05f);
        return REF_UpdateReferees();
    }
};

// The pregame picks its start by the game type, the sub-type, the practice kind and the options.
TEST_F(Starts, PregameStartsByGameTypeAndOptions)
{
    struct CASE {
        const char* what;
        int32_t type, subType, practiceKind, halfCourt, intro;
        int32_t phase;       // after the frame
        int32_t returned;    // the update's answer
        const char* called;  // the start tells the shoot for possession's side (null: none)
    };
    const CASE cases[] = {
        {"normal game with intro", 0, 0, 0, 0, 1, PHASE_INTRO, 1, nullptr},
        {"quick tip-off", 0, 0, 0, 0, 0, PHASE_TIPOFF, 0, nullptr},
        {"three-point shootout", 7, 3, 0, 0, 0, PHASE_LIVE, 0, nullptr},
        {"dunk contest", 7, 4, 0, 0, 0, PHASE_LIVE, 0, nullptr},
        {"half-court street game", 7, 0, 0, 1, 0, PHASE_FREE_THROWS, 0, nullptr},
        {"special event", 7, 0, 0, 0, 0, PHASE_FREE_THROWS, 0, "the winner's direction"},
        {"practice, home ball", 4, 0, 4, 0, 1, PHASE_PREGAME, 0, nullptr},
        {"practice, away ball", 4, 0, 2, 0, 1, PHASE_LIVE, 0, nullptr},
        {"game type 8 waits for the drill possession", 8, 0, 0, 0, 1, PHASE_PREGAME, 0, nullptr},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        StandIn_ClearLog();
        Sideline_ClearReactions();
        Game_SetShootWinnerDirection(0);
        ThreePtShootout_ClearState();
        Whistle_Clear();
        GameSettings_SetGameType(c.type);
        GameSettings_GetRecord()->subType = c.subType;
        GameSettings_GetRecord()->practiceKind = c.practiceKind;
        GameSettings_GetRecord()->halfCourt = c.halfCourt;
        GameSettings_GetRecord()->intro = c.intro;
        if (c.type == 7 && c.subType == 3) {
            ASSERT_NO_FATAL_FAILURE(ShootoutScene());
        }
        SetPhase(PHASE_PREGAME);
        EXPECT_EQ(Frame(), c.returned);
        EXPECT_EQ(Game_GetPhase(), c.phase);
        if (c.called != nullptr) {
            EXPECT_NE(Game_GetShootWinnerDirection(), 0) << c.called;
        }
        if (c.type == 7 && c.subType == 4) {
            EXPECT_EQ(DunkContest_GetState(), DUNK_STATE_OPENING) << "the start opens the contest, which sets up its announcer";
        }
        EXPECT_EQ(ThreePtShootout_GetStage(), c.type == 7 && c.subType == 3 ? SHOOTOUT_STAGE_INTRO : SHOOTOUT_STAGE_IDLE)
            << "only the shootout's start opens its first stage";
    }
    ThreePtShootout_ClearState();
    // The practice start with the away ball gives it to the home side; the contests to away.
    EXPECT_EQ(S()->offence, Side(0));
    // Game type 8 armed the drill possession; it runs once play can stop.
    EXPECT_EQ(S()->whistle.action, Game_StartDrillPossession);
    Frame();
    EXPECT_EQ(Game_GetPhase(), PHASE_DEAD_BALL) << "the practice inbound";
}

// A game started without its intro sends each of the ten on his way to his place round the
// circle, the jump behaviour beneath the walk: a jumper waits for the toss only once he stands at
// the circle.
TEST_F(Starts, AQuickTipOffWalksEachPlayerToTheCircleWithTheJumpBehaviourBeneath)
{
    GameSettings_GetRecord()->intro = 0;
    Bhv_InitAll();  // the players' behaviour stacks
    // Beside the court, where the game's set-up leaves them.
    for (int32_t s = 0; s < 2; ++s)
        for (int32_t n = 0; n < ON_COURT; ++n) Motion_PlaceActor(Actor(s, n), 1, 800.0f, (s == 0 ? -1.0f : 1.0f) * (600.0f + 150.0f * static_cast<float>(n)));
    SetPhase(PHASE_PREGAME);
    EXPECT_EQ(Frame(), 0);
    ASSERT_EQ(Game_GetPhase(), PHASE_TIPOFF);
    const GAME_JUMP_BALL& jump = S()->jumpBall;
    ASSERT_NE(jump.homeJumper, nullptr);
    ASSERT_NE(jump.awayJumper, nullptr);
    for (int32_t s = 0; s < 2; ++s)
        for (int32_t n = 0; n < ON_COURT; ++n) {
            SCOPED_TRACE(testing::Message() << "side " << s << " player " << n);
            COURT_ACTOR* a = Actor(s, n);
            const bool jumper = a == jump.homeJumper || a == jump.awayJumper;
            EXPECT_EQ(Bhv_IsRunningToPoint(a), 1) << "on his way";
            EXPECT_EQ(Bhv_IsJumpBallWaitA(a), jumper ? 1 : 0) << "a jumper's wait for the toss lies beneath his walk";
            EXPECT_EQ(Bhv_Find(Bhv_GetStack(a), &Bhv_JumpBallWaitB) != nullptr, !jumper) << "the others wait at their places";
            EXPECT_EQ(Bhv_IsJumpBallWaitB(a), 0) << "not before they get there";
        }
}

// Play practice starts with its offence side attacking, the home side unless the side flag says
// away; the phase stays for the practice's own set-up.
TEST_F(Starts, PlayPracticeStartsWithItsOffenceSideAttacking)
{
    GameSettings_SetGameType(4);
    GameSettings_GetRecord()->practiceKind = 4;
    for (int32_t side : {1, 0}) {
        PlayPractice_SetOffenceSide(side);
        S()->offence = Side(side == 1 ? 1 : 0);
        S()->defence = Side(side == 1 ? 0 : 1);
        SetPhase(PHASE_PREGAME);
        EXPECT_EQ(Frame(), 0);
        EXPECT_EQ(S()->offence, Side(side == 1 ? 0 : 1)) << "offence side " << side;
        EXPECT_EQ(S()->defence, Side(side == 1 ? 1 : 0));
        EXPECT_EQ(Game_GetPhase(), PHASE_PREGAME);
    }
    PlayPractice_SetOffenceSide(1);
    GameSettings_GetRecord()->practiceKind = 0;
}

TEST_F(Starts, ContestsGiveTheAwaySideTheBallLive)
{
    GameSettings_SetGameType(7);
    GameSettings_GetRecord()->subType = 3;
    ASSERT_NO_FATAL_FAILURE(ShootoutScene());
    Game_StartThreePointShootout();
    EXPECT_EQ(ThreePtShootout_GetStage(), SHOOTOUT_STAGE_INTRO);
    ThreePtShootout_ClearState();
    EXPECT_EQ(Game_GetPhase(), PHASE_LIVE);
    EXPECT_EQ(S()->offence, Side(1));
    EXPECT_EQ(S()->defence, Side(0));
    EXPECT_EQ(S()->sideCursor, Side(0));
    Game_StartPracticeAwayBall();
    EXPECT_EQ(S()->offence, Side(0));
    EXPECT_EQ(ThreePtShootout_GetStage(), SHOOTOUT_STAGE_IDLE) << "the practice start is no contest";
}

// "HalfCourtStartingPossession": the drill gives 2 home, anything else away; a drill places its
// players and readies its inbounder, a practice places the inbound.
TEST_F(Starts, DrillPossessionSideByOption)
{
    struct CASE {
        int32_t option, drill, home;
    };
    const CASE cases[] = {{2, 0, 1}, {1, 0, 0}, {0, 0, 0}, {99, 0, 0}, {2, 1, 1}, {-4, 1, 0}};
    for (const CASE& c : cases) {
        StandIn_ClearLog();
        Sideline_ClearReactions();
        GameSettings_GetRecord()->halfCourtStartingPossession = c.option;
        DrillProbe_Set(c.drill);
        static COURT_ACTOR* inbounder;
        inbounder = Actor(c.home ? 0 : 1, 2);
        if (c.drill) Drill_SetBallGetter([](TEAM_AI_RECORD*) { return inbounder; });
        Ball_Release(Ball_GetGameBall(), BALL_STATE_LOOSE);
        SetPhase(PHASE_PREGAME);
        Game_StartDrillPossession();
        EXPECT_EQ(S()->offence, Side(c.home ? 0 : 1)) << "option " << c.option;
        EXPECT_EQ(S()->defence, Side(c.home ? 1 : 0));
        EXPECT_EQ(S()->sideCursor, S()->defence);
        EXPECT_EQ(S()->possessionChanged, 1);
        if (c.drill) {
            EXPECT_EQ(Game_GetPhase(), PHASE_READY);
            EXPECT_FLOAT_EQ(S()->readyCount.time, 0.5f);
            EXPECT_EQ(Ball_GetGameBall()->holder, Actor(c.home ? 0 : 1, 2));
        } else {
            EXPECT_EQ(Game_GetPhase(), PHASE_DEAD_BALL) << "the practice inbound";
            EXPECT_EQ(S()->restartSide, S()->offence);
        }
    }
}

// The half-court game: 1 and 2 set the sides before the possession change, so the defence as set
// gets the ball; 0 shoots for it and waits; a value from bad data keeps the sides.
TEST_F(Starts, HalfCourtGameSidesByOption)
{
    struct CASE {
        int32_t option;
        int32_t offenceAfter;  // 0 home, 1 away
    };
    const CASE cases[] = {{1, 1}, {2, 0}, {17, 0}};
    for (const CASE& c : cases) {
        S()->offence = Side(1);
        S()->defence = Side(0);
        GameSettings_GetRecord()->halfCourtStartingPossession = c.option;
        Game_StartHalfCourtGame();
        EXPECT_EQ(S()->offence, Side(c.offenceAfter)) << "option " << c.option;
        EXPECT_EQ(S()->sideCursor, S()->defence);
    }
    StandIn_ClearLog();
    Sideline_ClearReactions();
    GameSettings_GetRecord()->halfCourtStartingPossession = 0;
    Game_StartHalfCourtGame();
    EXPECT_EQ(Game_GetPhase(), PHASE_FREE_THROWS);
    EXPECT_EQ(S()->call.kind, CALL_SHOOT_FOR_POSSESSION);
    EXPECT_EQ(Game_IsShootForPossession(), 1);
    EXPECT_EQ(Game_GetPhase(), PHASE_FREE_THROWS) << "the restart waits for the shot";
}

// The inbounder holds the ball: once the ready count is out the inbound is a violation that
// stops play, or, in a half-court game, the inbounder passes the ball on.
TEST_F(Starts, InboundCountRunsOut)
{
    CONTROL_RECORD control{};
    COURT_ACTOR* inbounder = Actor(0, 0);
    inbounder->control = &control;
    Ball_AttachToPlayer(Ball_GetGameBall(), inbounder);
    for (int32_t halfCourt = 0; halfCourt < 2; ++halfCourt) {
        // Each inbound is set up afresh: the violation's restart dropped the last one.
        Inbound_SetSlotPlayer(inbounder, 0);
        StandIn_ClearLog();
        Sideline_ClearReactions();
        Whistle_Clear();
        GameSettings_GetRecord()->halfCourt = halfCourt;
        SetPhase(PHASE_DEAD_BALL);
        S()->inboundState = 3;
        Game_StopReadyCount();
        Frame();
        EXPECT_FALSE(S()->readyCount.flags & GAME_TIMER_STOPPED) << "the count starts";
        for (int32_t i = 0; i < 130 && Game_GetPhase() == PHASE_DEAD_BALL && (control.stateBits & 0x4u) == 0; ++i) Frame();
        if (halfCourt) {
            EXPECT_EQ(Sideline_GetReactionCount(18), 0u);
            EXPECT_EQ(control.stateBits & 0x4u, 0x4u) << "the inbounder gives the ball up";
            EXPECT_EQ(Game_GetPhase(), PHASE_DEAD_BALL);
        } else {
            ASSERT_EQ(Sideline_GetReactionCount(18), 1u) << "the referees' violation";
            EXPECT_EQ(Whistle_GetPlayer(), inbounder);
            EXPECT_EQ(Game_GetPhase(), PHASE_WHISTLE);
            EXPECT_EQ(control.stateBits & 0x4u, 0u);
        }
    }
    // A pending substitution holds the count.
    SetPhase(PHASE_DEAD_BALL);
    S()->inboundState = 3;
    TEAM_PLAY_STATE pending{};
    pending.subsFlags = SUBS_WAITING;
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    TEAM_PLAY_STATE* saved = home->teamPlay;
    home->teamPlay = &pending;
    Game_StartReadyCount();
    Frame();
    EXPECT_TRUE(S()->readyCount.flags & GAME_TIMER_STOPPED);
    home->teamPlay = saved;
}

// After a stoppage a button skips the inbound walk once, after 1.5 s of the dead ball.
TEST_F(Starts, ButtonSkipsTheInboundWalkAfterAStoppage)
{
    SetPhase(PHASE_WHISTLE);
    Game_SetPhase(PHASE_DEAD_BALL);
    Game_PauseGameClock();
    S()->inboundState = 1;
    S()->inboundButton = 0;
    Press(true);
    int32_t frames = 0;
    while (S()->inboundButton == 0 && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_GT(frames * 0.05f, 1.5f);
    EXPECT_LE(frames * 0.05f, 1.6f);
    for (int32_t i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(S()->inboundButton, 1) << "skipped once";
}

// Free throws: the official on the offence's side goes to the free-throw post; a button skips
// the presentation once the throw has settled 1.5 s, once.
TEST_F(Starts, FreeThrowsPostTheOfficialsAndMaySkip)
{
    Actor_CreateReferees(3, 200);
    BHV_STACK stacks[3]{};
    int32_t k = 0;
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr && k < 3; r = Actor_NextInKindList(r)) r->behaviours = &stacks[k++];
    ASSERT_EQ(k, 3);
    StandIn_ClearLog();
    Sideline_ClearReactions();
    Game_PlaceOfficials(1);
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r))
        EXPECT_TRUE(Bhv_IsCurrent(r->behaviours, &Ref_SetPosition)) << "every official takes his position";
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r)) {
        if (r->listLinkA != 1 || r->motion == nullptr) continue;
        EXPECT_FLOAT_EQ(r->motion->current.position.x, -836.36f);
        EXPECT_FLOAT_EQ(r->motion->current.position.z, 60.96f);
    }
    StandIn_ClearLog();
    Sideline_ClearReactions();
    const int32_t direction = TeamGame_GetHome()->attackDirection;
    S()->offence = Side(0);
    S()->defence = Side(1);
    S()->call = {Actor(0, 1), CALL_PENALTY, {2, 2}};
    Ball_AttachToPlayer(Ball_GetGameBall(), Actor(0, 1));
    SetPhase(PHASE_FREE_THROWS);
    Frame();
    const COURT_ACTOR* posted = Ref_FindHandingIn();
    ASSERT_NE(posted, nullptr) << "an official goes to the free-throw post";
    EXPECT_EQ(posted->listLinkA, direction > 0 ? 3 : 2);
    int32_t handing = 0;
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r)) handing += Ref_IsHandingIn(r);
    EXPECT_EQ(handing, 1) << "one official only";
    // The first throw is up and the ball is dead: the restart is pending.
    S()->call.words[1] = 1;
    Ball_Release(Ball_GetGameBall(), BALL_STATE_DROPPED);
    Press(true);
    int32_t frames = 0;
    // A skip spends the presentation's settle time for good.
    while (S()->settleTime > -1.0e38f && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_GE(frames * 0.05f, 1.5f);
    EXPECT_LE(frames * 0.05f, 1.6f);
    for (int32_t i = 0; i < 10; ++i) Frame();
    EXPECT_LT(S()->settleTime, -1.0e38f) << "one skip a presentation";
    for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextInKindList(r)) {
        Bhv_ClearAll(r);
        r->behaviours = nullptr;
    }
    Actor_CreateReferees(0, 200);
}

// The street kinds hand the ball to the shooter; a call for the defence's player switches sides.
TEST_F(Starts, StreetFreeThrowsGiveTheShooterTheBall)
{
    GameSettings_SetGameType(7);
    S()->offence = Side(0);
    S()->defence = Side(1);
    S()->call = {Actor(1, 3), CALL_STREET_FOUL, {1, 1}};
    Ball_AttachToPlayer(Ball_GetGameBall(), Actor(0, 0));
    SetPhase(PHASE_FREE_THROWS);
    Frame();
    EXPECT_EQ(Ball_GetGameBall()->holder, Actor(1, 3));
    EXPECT_EQ(S()->offence, Side(1));
    EXPECT_EQ(Ref_FindRole1(), nullptr) << "no officials in the street";
}

// Timeouts: a timeout of a given kind is counted when it is called (no clipboard choice is left to
// count it); in the last two minutes the advance rule moves a backcourt restart to the attacked half.
TEST_F(Starts, TimeoutMenuCheckAndAdvance)
{
    S()->offence = Side(0);
    S()->defence = Side(1);
    TEAM_GAME_STATE* home = TeamGame_GetHome();
    home->fullTimeouts = 2;
    home->twentyTimeouts = 1;
    Ball_AttachToPlayer(Ball_GetGameBall(), Actor(0, 0));
    const int32_t direction = home->attackDirection;
    physics.position = {300.0f, 0.0f, -600.0f * static_cast<float>(direction), 1.0f};
    SetPhase(PHASE_LIVE);
    EXPECT_EQ(Game_IsMenuClosed(), 1) << "no clipboard over the game";
    EXPECT_EQ(Game_CallTimeout(Side(0), TIMEOUT_FULL, 0), PHASE_LIVE);
    EXPECT_EQ(home->fullTimeouts, 1) << "a full timeout is counted as it is called";
    EXPECT_EQ(home->twentyTimeouts, 1);
    EXPECT_FLOAT_EQ(S()->restartSpot.z * static_cast<float>(direction), -600.0f) << "no advance without the rule";
    // In the last two minutes of the fourth period a timeout advances the ball.
    SetPeriod(4);
    SetClock(100.0f);
    SetPhase(PHASE_LIVE);
    EXPECT_EQ(Game_CallTimeout(Side(0), TIMEOUT_EITHER, 0), PHASE_LIVE);
    EXPECT_EQ(home->fullTimeouts, 1);
    EXPECT_EQ(home->twentyTimeouts, 0) << "either kind, with no more short than full left: a short one";
    EXPECT_FLOAT_EQ(S()->restartSpot.z, static_cast<float>(direction) * 579.12f);
    EXPECT_EQ(S()->restartSide, Side(0));
    // The timeout clock stands while a user chooses the timeout's length.
    const auto kept = GameQuery_Get()->isTimeoutChoiceOpen;
    GameQuery_Get()->isTimeoutChoiceOpen = [] { return 1; };
    const float left = Game_GetTimeoutTimeLeft();
    Frame();
    EXPECT_FLOAT_EQ(Game_GetTimeoutTimeLeft(), left);
    GameQuery_Get()->isTimeoutChoiceOpen = [] { return 0; };
    Frame();
    EXPECT_LT(Game_GetTimeoutTimeLeft(), left);
    GameQuery_Get()->isTimeoutChoiceOpen = kept;
}

TEST_F(Starts, OpeningTipIsReportedInTheFirstPeriodOnly)
{
    for (int32_t period : {1, 5}) {
        StandIn_ClearLog();
        Sideline_ClearReactions();
        SetPeriod(period);
        SetPhase(PHASE_TIPOFF);
        // A jumper still waiting for the toss.
        Intent_InitPools();
        Intent_PostToActor(Actor(0, 0), INTENT_JUMPBALL_TOSS, Intent_Alloc());
        ASSERT_NE(Intent_GetPending(Intent_GetTable(Actor(0, 0)), INTENT_JUMPBALL_TOSS), nullptr);
        const int32_t before = GameStats_GetTeamRecord(Actor(1, 0)->team)->possessions[0];
        Ball_AttachToPlayer(Ball_GetGameBall(), Actor(1, 0));
        Game_OnBallCaught(Ball_GetGameBall(), Actor(1, 0));
        EXPECT_EQ(GameStats_GetTeamRecord(Actor(1, 0)->team)->possessions[0] - before, period == 1 ? 1 : 0)
            << "the opening tip starts the winner's first possession";
        EXPECT_EQ(Intent_GetPending(Intent_GetTable(Actor(0, 0)), INTENT_JUMPBALL_TOSS), nullptr) << "the jump ball is won";
        EXPECT_EQ(Game_GetPhase(), PHASE_LIVE);
    }
    TEAM_AI_RECORD* offence = Game_GetState()->offence;
    Game_OnBallCaught(Ball_GetGameBall(), Actor(1, 1));
    EXPECT_EQ(Game_GetState()->offence, offence) << "a catch by the offence keeps the possession";
}

// The intro: the presentation's end moves the whistle to 4 s from now, once; a button ends it
// only in its last 2 s.
TEST_F(Starts, IntroEndsByThePresentationOrLateButton)
{
    SetPhase(PHASE_PREGAME);
    GameSettings_GetRecord()->intro = 1;
    EXPECT_EQ(Frame(), 1);
    ASSERT_EQ(Game_GetPhase(), PHASE_INTRO);
    const float now = TimerRoot_Get()->time;
    EXPECT_NEAR(S()->whistle.deadline, now + 25.0f, 0.01f);
    Press(true);
    EXPECT_EQ(Whistle_WhenIntroDone(), 0) << "a button early in the intro does nothing";
    S()->whistle.deadline = now + 1.9f;
    EXPECT_EQ(Whistle_WhenIntroDone(), 1);
    Press(false);
    S()->whistle.deadline = now + 25.0f;
    // The presentation's intro shows its opening look: play starts within 4 s, set once.
    PresentationSequences_Init();
    Intro_SetState(1);
    EXPECT_EQ(Presentation_IntroFinished(), 0) << "not while the intro opens";
    Intro_SetState(3);
    EXPECT_EQ(Presentation_IntroFinished(), 1);
    Frame();
    Frame();
    EXPECT_NEAR(S()->whistle.deadline, now + 0.05f + 4.0f, 0.06f);
    PresentationSequences_Shutdown();
}

// A held ball: the jump is at the circle nearest the offence's jumper, after the whistle.
TEST_F(Starts, JumpBallAtTheNearestCircle)
{
    MOTION_RECORD motion{};
    motion.current.position = {0.0f, 0.0f, 900.0f, 1.0f};
    COURT_ACTOR* homeJumper = Actor(0, 4);
    homeJumper->motion = &motion;
    S()->offence = Side(0);
    SetPhase(PHASE_LIVE);
    Game_StartJumpBall(nullptr, homeJumper, Actor(1, 4));
    EXPECT_EQ(Game_GetPhase(), PHASE_WHISTLE);
    EXPECT_FLOAT_EQ(S()->jumpBall.spot.z, 853.44f);
    EXPECT_EQ(S()->whistle.condition, Whistle_WhenNoSpecialMoves);
    Frame();
    EXPECT_EQ(Game_GetPhase(), PHASE_TIPOFF);
    EXPECT_FLOAT_EQ(physics.position.z, 853.44f);
    homeJumper->motion = nullptr;
}

TEST_F(Starts, WhistleConditionsWaitForTheTeamPlayHold)
{
    const WHISTLE_RECORD r = {0, nullptr, 0, TimerRoot_Get()->time - 1.0f};
    Whistle_Arm(Whistle_AfterDeadline, Whistle_ActionFreeThrows, &r, 0);
    EXPECT_EQ(Whistle_AfterDeadline(), 1);
    // Team play holds while it presents the line-up.
    const int32_t was = Game_GetPhase();
    Game_SetPhase(PHASE_TIMEOUT);
    ASSERT_EQ(TeamPlay_IsHeld(), 1);
    EXPECT_EQ(Whistle_AfterDeadline(), 0);
    EXPECT_EQ(Whistle_WhenNoSpecialMoves(), 0);
    EXPECT_EQ(Whistle_WhenSettled(), 0) << "past the deadline, but only a button counts while held";
    Game_SetPhase(was);
    EXPECT_EQ(Whistle_AfterDeadline(), 1);
}

// The special events end when their contest says so, the shootout at its last stage, the dunk
// contest at its end state; a drill that keeps no score ends with its clock once no shot is up,
// won by the away side; a drill's own end test holds the check back.
TEST_F(Starts, SpecialEventsEndByTheirContestsAndDrills)
{
    GameSettings_SetGameType(7);
    SetPeriod(4);
    SetClock(30.0f);
    struct CASE {
        const char* what;
        int32_t subType;
        const char* answer;  // the growth training's success reports the end (null: the contest's own state)
        intptr_t value;
        int32_t over;
    };
    const CASE cases[] = {
        {"shootout at its last stage", 3, nullptr, SHOOTOUT_STAGE_OVER, 1},
        {"shootout before it", 3, nullptr, SHOOTOUT_STAGE_WINNER, 0},
        {"dunk contest over", 4, nullptr, DUNK_STATE_OVER, 1},
        {"dunk contest scoring", 4, nullptr, DUNK_STATE_SCORE, 0},
        {"the growth training reports its success", 0, "growth", 1, 1},
    };
    for (const CASE& c : cases) {
        StandIn_ClearAnswers();
        S()->gameOver = 0;
        SetClock(30.0f);
        GameSettings_GetRecord()->subType = c.subType;
        GameSettings_GetRecord()->streetGamePoint = 21;
        const GAME_MODE_QUERIES kept = *GameMode_GetQueries();
        if (c.answer != nullptr) {
            GameMode_GetQueries()->growthTrainCheckSuccess = [] { return 1; };
        } else if (c.subType == 3) {
            ThreePtShootout_SetStage(static_cast<int32_t>(c.value));
        } else {
            DunkContest_SetState(static_cast<int32_t>(c.value));
        }
        Game_CheckGameOver();
        *GameMode_GetQueries() = kept;
        EXPECT_EQ(S()->gameOver, c.over) << c.what;
        ThreePtShootout_ClearState();
    }
    // A drill without the scoring flag: over at the clock's end once the ball cannot score.
    StandIn_ClearAnswers();
    GameSettings_GetRecord()->subType = 0;
    DrillProbe_Start(0);
    S()->gameOver = 0;
    SetClock(0.0f);
    Ball_GetGameBall()->state = BALL_STATE_SHOT;
    Game_CheckGameOver();
    EXPECT_EQ(S()->gameOver, 0) << "a shot is up";
    Ball_GetGameBall()->state = BALL_STATE_LOOSE;
    Drill_SetIsOver([] { return 0; });
    Game_CheckGameOver();
    EXPECT_EQ(S()->gameOver, 0) << "a drill that judges its own end and is not over holds the check";
    Drill_SetIsOver([] { return 1; });
    Game_CheckGameOver();
    EXPECT_EQ(S()->gameOver, 1);
    EXPECT_EQ(S()->winner, Side(1));
}

// The statistical end of a period outside the frame: a tie after period 4 goes on into overtime
// and the director's period sequences stop.
TEST_F(Starts, PeriodEndOutsideTheFrame)
{
    Director_Init();
    DIRECTOR_PROBE probe({11, 12});
    ASSERT_TRUE(probe.Start(11));
    ASSERT_TRUE(probe.Start(12));
    SetPeriod(4);
    Game_EndPeriod();
    EXPECT_EQ(Game_GetPeriod(), 5);
    EXPECT_EQ(S()->gameOver, 0) << "tied";
    EXPECT_EQ(Director_IsGroupBusy(11), 0) << "the period's presentation stopped";
    EXPECT_EQ(Director_IsGroupBusy(12), 1) << "other groups go on";
}

int32_t KeepWarmingUp() { return 0; }

// A game's start through the referees over writer-made full teams: the warm-up comes first, the
// intro once the warm-up hooks are done.
TEST(StartsWithFullTeams, WarmUpBeforeTheIntro)
{
    HEADLESS_GAME game;
    ASSERT_TRUE(game.Start());
    GameSettings_GetRecord()->intro = 1;
    Game_SetPhase(PHASE_PREGAME);
    GameMode_GetCallbacks()->warmupDone = KeepWarmingUp;
    EXPECT_EQ(REF_UpdateReferees(), 1);
    EXPECT_EQ(Game_GetPhase(), PHASE_WARMUP);
    REF_UpdateReferees();
    EXPECT_EQ(Game_GetPhase(), PHASE_WARMUP) << "the hooks are not done";
    GameMode_GetCallbacks()->warmupDone = nullptr;
    REF_UpdateReferees();
    EXPECT_EQ(Game_GetPhase(), PHASE_INTRO);
    EXPECT_EQ(Game_GetState()->whistle.action, Game_EndIntro);
    game.Stop();
    StandIn_Reset();
    Sideline_ClearReactions();
    GameSettingsTest_BlankGame();
}

}  // namespace
