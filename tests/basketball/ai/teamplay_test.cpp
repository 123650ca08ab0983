// Team play's frame and team states: the record's set-up, the state changes the phase allows,
// the play-call gate, the small-sided hold and the frozen modes.
#include "basketball/code/ai/teamplay.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <vector>

#include "basketball/code/ai/guardman.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/playdata.h"
#include "basketball/code/ai/playrun.h"
#include "basketball/code/ai/playsteps.h"
#include "basketball/code/ai/translane.h"
#include "tests/basketball/ai/team_play_fixture.h"
#include "tools/plays/playswriter.h"
#include "tests/support/drill_probe.h"

namespace {

TEST(TeamPlayRecord, SetUpFillsTheMarkerThenTheInitialValues)
{
    TEAM_PLAY_STATE b;
    std::memset(&b, 0x11, sizeof(b));
    TeamPlay_InitRecord(&b);
    const uint32_t* w = reinterpret_cast<const uint32_t*>(&b);
    for (int32_t i : {2, 4, 5, 12, 13, 21, 33, 42}) EXPECT_EQ(w[i], static_cast<uint32_t>(TEAM_PLAY_MARKER)) << "word " << i;
    for (int32_t i : {0, 1, 3, 6, 11, 14, 16, 17, 22, 23, 31, 43, 44, 45, 47, 49, 51, 52}) EXPECT_EQ(w[i], 0u) << "word " << i;
    EXPECT_EQ(b.markedSubTime, -FLT_MAX);
    EXPECT_EQ(b.spare48, 1);
    EXPECT_EQ(b.specialValue, 0.5f);
}

using TeamStates = TeamPlayGame;

TEST_F(TeamStates, TheGameplayInitGivesBothTeamsTheirRecord)
{
    ASSERT_NE(Block(Home()), nullptr);
    ASSERT_NE(Block(Away()), nullptr);
    EXPECT_NE(Block(Home()), Block(Away()));
    EXPECT_EQ(Block(Home())->ballHandler, Player(Home(), 1)) << "id 1 brings the ball up";
}

TEST_F(TeamStates, StateSixIsEnteredOnlyInLivePlay)
{
    TEAM_PLAY_STATE* b = Block(Home());
    for (int32_t phase : {int32_t{PHASE_TIPOFF}, int32_t{PHASE_DEAD_BALL}, int32_t{PHASE_FREE_THROWS}, 14}) {
        Game_GetState()->phase = phase;
        b->state = TEAM_STATE_SET_UP;
        b->stateTime = 1.5f;
        TeamPlay_EnterState(b, TEAM_STATE_HOLD);
        EXPECT_EQ(b->state, TEAM_STATE_SET_UP) << "phase " << phase;
        EXPECT_EQ(b->stateTime, 1.5f) << "phase " << phase;
    }
    Game_GetState()->phase = PHASE_LIVE;
    b->hold = 1;
    TeamPlay_EnterState(b, TEAM_STATE_HOLD);
    EXPECT_EQ(b->state, TEAM_STATE_HOLD);
    EXPECT_EQ(b->hold, 0) << "entering a state clears the hold";
}

TEST_F(TeamStates, APlayTheGateRefusesChangesNoWord)
{
    TEAM_PLAY_STATE* b = Block(Home());
    b->state = TEAM_STATE_TRANSITION;
    b->playForced = 7;
    TEAM_PLAY_STATE before;
    std::memcpy(&before, b, sizeof(before));
    // Without a playbook play 12 does not exist; with the sample one it is a half-court play.
    Playbook_Release();
    const int64_t result = Team_RunPlay(12, 1);
    EXPECT_EQ(result >> 32, 0) << "the high word tells the refusal";
    EXPECT_EQ(std::memcmp(&before, b, sizeof(before)), 0) << "no word of the record changed";
    const std::vector<uint8_t> book = Plays_SampleFile();
    ASSERT_TRUE(Playbook_Load(book.data(), static_cast<uint32_t>(book.size())));
    Game_GetState()->phase = PHASE_LIVE;
    const int64_t called = Team_RunPlay(12, 1);
    Playbook_Release();
    EXPECT_EQ(called >> 32, 1);
    EXPECT_EQ(called & 0xffffffff, 5) << "the line-up seats the offence's five";
    EXPECT_EQ(b->state, TEAM_STATE_SET_UP);
    EXPECT_EQ(b->playId, 12);
    EXPECT_EQ(b->playForced, 0) << "a gated call is never forced";
}

TEST_F(TeamStates, FrozenModesChangeNoState)
{
    TEAM_PLAY_STATE* b = Block(Home());
    b->state = TEAM_STATE_WAIT_BALL;
    DrillProbe_Set(1);
    DrillProbe_Set(1);
    TeamPlay_EnterState(b, TEAM_STATE_SET_UP);
    Team_RunPlay(0, 0);
    EXPECT_EQ(b->state, TEAM_STATE_WAIT_BALL);
}

TEST_F(TeamStates, TheOffenceWithTheBallRunsAPlayOrItsBreak)
{
    TEAM_PLAY_STATE* b = Block(Home());
    Place(Player(Home(), 1), 0.0f, 300.0f * static_cast<float>(Direction(Home())));
    b->state = TEAM_STATE_WAIT_BALL;
    b->flags &= ~TEAM_PLAY_REEVALUATE;
    TeamPlay_RunOffence();
    EXPECT_EQ(b->state, TEAM_STATE_SET_UP) << "a holder and no re-evaluation: a play";
    b->state = TEAM_STATE_WAIT_BALL;
    b->flags |= TEAM_PLAY_REEVALUATE;
    TeamPlay_RunOffence();
    EXPECT_EQ(b->state, TEAM_STATE_TRANSITION) << "after a change of possession: the break";
    EXPECT_EQ(b->flags & TEAM_PLAY_REEVALUATE, 0u);
}

using SmallSides = TeamPlayGameOf<3>;

TEST_F(SmallSides, AHeldStateSixEndsAfterFourSeconds)
{
    TEAM_PLAY_STATE* b = Block(Home());
    SetClocks(1, 600.0f, 20.0f);
    Game_GetState()->phase = PHASE_LIVE;
    TeamPlay_EnterState(b, TEAM_STATE_HOLD);
    b->hold = 1;
    Advance(3.9f);
    TeamPlay_RunOffence();
    EXPECT_EQ(b->state, TEAM_STATE_HOLD) << "not yet 4 s";
    Advance(0.2f);
    TeamPlay_RunOffence();
    EXPECT_EQ(b->state, TEAM_STATE_SET_UP) << "past 4 s with three a side a play is run";
}

TEST_F(TeamStates, FiveASideKeepsItsHoldUntilTheShotClockRunsLow)
{
    TEAM_PLAY_STATE* b = Block(Home());
    SetClocks(1, 600.0f, 20.0f);
    TeamPlay_EnterState(b, TEAM_STATE_HOLD);
    b->hold = 1;
    Advance(10.0f);
    TeamPlay_RunOffence();
    EXPECT_EQ(b->state, TEAM_STATE_HOLD);
    EXPECT_EQ(b->hold, 1);
    Game_GetState()->shotClock.time = 13.0f;
    TeamPlay_RunOffence();
    EXPECT_EQ(b->hold, 0) << "below 13.9 s the hold is let go";
}

// The set-up's hold keeps the computer holder still while the slots fill; a side that gives the
// set-up up (state six in live play) lets him play on, or he stands with the ball for good.
TEST_F(TeamStates, GivingTheSetUpUpReleasesTheHolderFromItsHold)
{
    COURT_ACTOR* holder = Player(Home(), 1);
    ASSERT_EQ(Ball_GetGameBall()->holder, holder);
    TEAM_PLAY_STATE* b = Block(Home());
    Game_GetState()->phase = PHASE_LIVE;
    b->state = TEAM_STATE_SET_UP;
    ASSERT_NE(Bhv_StartHold(holder), nullptr);
    ASSERT_EQ(Bhv_IsCurrent(Bhv_GetStack(holder), &Bhv_HoldState), 1);
    TeamPlay_EnterState(b, TEAM_STATE_HOLD);
    EXPECT_EQ(Bhv_IsCurrent(Bhv_GetStack(holder), &Bhv_HoldState), 0) << "the set-up's hold goes with it";
    // The other side's state says nothing of this holder.
    b->state = TEAM_STATE_SET_UP;
    ASSERT_NE(Bhv_StartHold(holder), nullptr);
    TeamPlay_EnterState(Block(Away()), TEAM_STATE_HOLD);
    EXPECT_EQ(Bhv_IsCurrent(Bhv_GetStack(holder), &Bhv_HoldState), 1);
}

// A running play whose holder stands 6 s with the ball is given up for the motion offence. A
// holder still in the play's pass waited out his receiver, whom the motion offence sends
// elsewhere, and stood 14 s; he goes with the play and plays on as its handler.
TEST_F(TeamStates, APlayGivenUpForItsStandingHolderTakesHisPassWithIt)
{
    COURT_ACTOR* holder = Player(Home(), 1);
    COURT_ACTOR* receiver = Player(Home(), 2);
    ASSERT_EQ(Ball_GetGameBall()->holder, holder);
    const float d = static_cast<float>(Direction(Home()));
    Place(holder, -330.0f, 530.0f * d);
    Place(receiver, 300.0f, 600.0f * d);
    Game_SetPhase(PHASE_LIVE);
    SetClocks(1, 600.0f, 20.0f);
    TeamPlay_SetOffenceChoice(TEAM_OFFENCE_SET_PLAYS);
    // The play's last step is done, but the receiver still runs his route: the play runs on.
    PLAY_RUN_STATE* run = PlayRun_Get();
    run->finished = 1;
    run->players[0] = holder;
    run->players[1] = receiver;
    ROUTE route{};
    route.start = route.carrot = VECTOR4{300.0f, 0.0f, 600.0f * d, 1.0f};
    route.segments[0].end = route.segments[0].control = VECTOR4{-700.0f, 0.0f, 1330.0f * d, 1.0f};
    route.count = 1;
    ASSERT_EQ(Bhv_StartPlayRoute(receiver, &route), 1);
    const VECTOR4 spot{-700.0f, 0.0f, 1330.0f * d, 1.0f};
    ASSERT_EQ(Bhv_StartPlayPass(holder, receiver, &spot, 0), 1);
    TEAM_PLAY_STATE* b = Block(Home());
    TeamPlay_EnterState(b, TEAM_STATE_RUN_PLAY);
    float stood = 0.0f;
    for (; stood < 10.0f && b->state == TEAM_STATE_RUN_PLAY; stood += 0.1f) {
        Advance(0.1f);
        TeamPlay_RunOffence();
    }
    EXPECT_EQ(b->state, TEAM_STATE_HOLD) << "the play is given up";
    EXPECT_GT(stood, 5.9f) << "only once he has stood 6 s";
    EXPECT_EQ(Bhv_IsPlayPassing(holder), 0) << "his pass of the play goes with it";
    EXPECT_EQ(Bhv_IsRunningPlayStep(receiver), 1) << "the others are the motion offence's to send";
    TeamPlay_SetOffenceChoice(-1);
}

TEST_F(TeamStates, AHolderOnHisOwnHalfTakesTheBallOutOfTheBackcourt)
{
    COURT_ACTOR* holder = Player(Home(), 1);
    ASSERT_EQ(Ball_GetGameBall()->holder, holder);
    Place(holder, 0.0f, -500.0f * static_cast<float>(Direction(Home())));
    TeamPlay_SetOffenceChoice(TEAM_OFFENCE_FREELANCE);
    Block(Home())->state = TEAM_STATE_SET_UP;
    TeamPlay_CheckBackcourtRestart();
    EXPECT_EQ(Block(Home())->state, TEAM_STATE_BACKCOURT);
    // A side of set plays whose set-up brings the ball up is left to it; one that stands in the
    // backcourt state sets up again from its re-plan step.
    TeamPlay_SetOffenceChoice(TEAM_OFFENCE_SET_PLAYS);
    Block(Home())->state = TEAM_STATE_SET_UP;
    TeamPlay_CheckBackcourtRestart();
    EXPECT_EQ(Block(Home())->state, TEAM_STATE_SET_UP);
    Block(Home())->state = TEAM_STATE_BACKCOURT;
    Game_SetPhase(PHASE_LIVE);
    Bhv_TeamReplanStep();
    EXPECT_EQ(Block(Home())->state, TEAM_STATE_SET_UP);
    TeamPlay_SetOffenceChoice(-1);
}

TEST_F(TeamStates, ThePeriodBreakClearsTheTimeoutsCalled)
{
    Block(Home())->timeoutsCalled = 2;
    Block(Away())->timeoutsCalled = 1;
    Game_GetState()->phase = PHASE_PERIOD_OVER;
    game.Step();
    EXPECT_EQ(Block(Home())->timeoutsCalled, 0);
    EXPECT_EQ(Block(Away())->timeoutsCalled, 0);
}

TEST_F(TeamStates, TheDefenderDelaysRunThroughTheirListInTurn)
{
    // Defenders with no defensive behaviour running are started with the next delay of the list
    // (times 1.5 for a plain mover).
    const float expected[3] = {0.1f * 1.5f, 0.2f * 1.5f, 0.35f * 1.5f};
    const float now = TimerRoot_Get()->time;
    for (int32_t id = 1; id <= 3; ++id) {
        COURT_ACTOR* d = Player(Away(), id);
        Bhv_ClearAll(d);
        TeamPlay_StartDefender(d, 1);
        const BHV_FRAME* hold = Bhv_GetTop(d->behaviours);
        ASSERT_NE(hold, nullptr);
        ASSERT_EQ(hold->state, &Bhv_GuardHold) << "defender " << id << " waits over his guard";
        float end = 0.0f;
        std::memcpy(&end, &hold->data[GUARD_HOLD_WORD_END], sizeof(end));
        EXPECT_FLOAT_EQ(end - now, expected[id - 1]) << "defender " << id;
        EXPECT_EQ(Bhv_IsRunningDefence(d), 1);
    }
}

}  // namespace
