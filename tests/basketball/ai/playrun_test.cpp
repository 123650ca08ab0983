// The play runner, the play-call gate and the defence requirements, the set-play set-up and the
// computer's set play through the real gameplay frame.
#include "basketball/code/ai/playrun.h"

#include <gtest/gtest.h>

#include "tests/support/team_notices.h"

#include <cstring>
#include <string>
#include <vector>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/playchoice.h"
#include "basketball/code/ai/playstep.h"
#include "basketball/code/ai/playsteps.h"
#include "basketball/code/ai/spacing.h"
#include "basketball/code/ai/playcalls.h"
#include "tests/basketball/ai/team_play_fixture.h"
#include "tools/plays/playswriter.h"
#include "basketball/code/ai/teamplay.h"

namespace {

const uint32_t kEnd = PlayInstr_Pack(PLAY_END, 0.0f, 7, 7, 7, 0);

uint32_t SpotUp(float t, int32_t slot) { return PlayInstr_Pack(PLAY_SPOT_UP, t, slot, 7, 7, 50); }

std::vector<uint32_t> Move(float t, int32_t slot, int32_t x, int32_t z)
{
    return {PlayInstr_Pack(PLAY_MOVE, t, slot, 7, 7, 0), 1, PlayPoint_Pack(x, z, PLAY_SPEED_JOG), PlayPoint_Pack(x, z, 0)};
}

std::vector<uint32_t> Join(std::initializer_list<std::vector<uint32_t>> parts)
{
    std::vector<uint32_t> w;
    for (const auto& p : parts) w.insert(w.end(), p.begin(), p.end());
    return w;
}

class PlayRunner : public TeamPlayGame {
protected:
    void SetUp() override
    {
        TeamPlayGame::SetUp();
        std::memset(static_cast<void*>(&run), 0, sizeof(run));
        for (int32_t i = 0; i < PLAY_PLAYERS; ++i) run.players[i] = Player(Home(), i + 1);
        Ball_AttachToPlayer(Ball_GetGameBall(), Player(Home(), 1));
    }
    void TearDown() override
    {
        TeamPlay_SetOffenceChoice(-1);
        Playbook_Release();
        TeamPlayGame::TearDown();
    }
    // Loads plays 1.. and starts the first on the run state, in offence state `state`.
    const PLAY_DATA* Begin(const std::vector<std::vector<uint32_t>>& plays, int32_t state = TEAM_STATE_RUN_PLAY, PLAY_REF set = 0, int32_t requirement = 0)
    {
        std::vector<PLAYS_PLAY> book;
        for (const auto& words : plays) {
            PLAYS_PLAY p;
            p.name = u"Test";
            p.set = set;
            p.words = words;
            p.defenceRequirement = requirement;
            book.push_back(p);
        }
        const std::vector<uint8_t> bytes = Plays_Write(book, {});
        const char* error = nullptr;
        EXPECT_TRUE(Playbook_Load(bytes.data(), static_cast<uint32_t>(bytes.size()), &error)) << (error != nullptr ? error : "");
        const PLAY_DATA* p = Play_Get(PlayRef_Make(0, 1));
        Block(Home())->state = state;
        if (p != nullptr) Play_Begin(&run, p, 1.0f, 0);
        return p;
    }
    PLAY_RUN_STATE run;
};

TEST_F(PlayRunner, AFirstStepAtTwoSecondsWaitsForItsTime)
{
    ASSERT_NE(Begin({{SpotUp(2.0f, 1), kEnd}}), nullptr);
    for (int32_t frame = 0; frame < 7; ++frame) Play_Update(&run, 0.25f);
    EXPECT_EQ(run.wordIndex, 0) << "1.75 s of step timer";
    Play_Update(&run, 0.25f);
    EXPECT_EQ(run.wordIndex, 1);
    EXPECT_EQ(run.slots[1].value, 0.5f) << "the spot-up value marks the slot";
}

TEST_F(PlayRunner, OutsideStateFourOneStepStartsAFrame)
{
    ASSERT_NE(Begin({{SpotUp(0.0f, 1), SpotUp(0.0f, 2), SpotUp(0.0f, 3), kEnd}}, TEAM_STATE_SET_UP), nullptr);
    for (int32_t expected = 1; expected <= 3; ++expected) {
        Play_Update(&run, 1.0f / 60.0f);
        EXPECT_EQ(run.wordIndex, expected);
    }
    Play_Begin(&run, run.play, 1.0f, 0);
    Block(Home())->state = TEAM_STATE_RUN_PLAY;
    Play_Update(&run, 1.0f / 60.0f);
    EXPECT_EQ(run.finished, 1) << "in state 4 every due step starts in the one frame, the END too";
}

TEST_F(PlayRunner, AnEndWaitsForBusySlotsAtMostFiveSeconds)
{
    ASSERT_NE(Begin({Join({Move(0.0f, 2, -500, 900), {kEnd}})}), nullptr);
    Play_Update(&run, 0.5f);
    EXPECT_TRUE(Bhv_IsCurrent(run.players[2]->behaviours, &Bhv_PlayRouteState)) << "the mover runs the route";
    EXPECT_EQ(run.slots[2].action, PLAY_ACTION_MOVING);
    EXPECT_EQ(run.slots[2].target.x, -500.0f) << "the slot's plan is the path's end";
    for (int32_t frame = 0; frame < 9; ++frame) Play_Update(&run, 0.5f);
    EXPECT_EQ(run.finished, 0) << "4.5 s waited";
    Play_Update(&run, 0.5f);
    Play_Update(&run, 0.5f);
    EXPECT_EQ(run.finished, 1) << "finished regardless after 5 s";
}

TEST_F(PlayRunner, AnEndFinishesAtOnceWhenEveryoneIsIdle)
{
    ASSERT_NE(Begin({Join({Move(0.0f, 2, -500, 900), {kEnd}})}), nullptr);
    Play_Update(&run, 1.0f / 60.0f);
    Play_Update(&run, 1.0f / 60.0f);
    EXPECT_EQ(run.finished, 0) << "the mover still runs his route";
    Bhv_ClearAll(run.players[2]);  // there (or taken off it): his path has ended
    Play_Update(&run, 1.0f / 60.0f);
    EXPECT_EQ(run.finished, 1);
}

TEST_F(PlayRunner, APassOptionBranchesOnlyWithAnIndex)
{
    // Word 0 the option to SG, 1-3 spot-ups, 4 the END; the branch is to word 3.
    for (int32_t branch : {0, 3}) {
        ASSERT_NE(Begin({{PlayInstr_Pack(PLAY_PASS_OPTION, 0.0f, 0, 1, 7, branch), SpotUp(0.0f, 2), SpotUp(0.0f, 3), SpotUp(0.0f, 4), kEnd}}), nullptr);
        Play_Update(&run, 1.0f / 60.0f);
        ASSERT_EQ(run.optionPending, 1) << branch;
        EXPECT_EQ(run.slots[1].branch, branch);
        EXPECT_EQ(run.wordIndex, 1);
        Ball_AttachToPlayer(Ball_GetGameBall(), run.players[1]);
        Block(Home())->state = TEAM_STATE_RUN_PLAY;  // the catch's own hold is not this test's
        Play_Update(&run, 1.0f / 60.0f);
        if (branch == 0) {
            EXPECT_EQ(run.wordIndex, 1) << "index 0 never jumps";
            EXPECT_EQ(run.finished, 1) << "the ball went off the plan";
        } else {
            EXPECT_EQ(run.ballSlot, 1);
            EXPECT_EQ(run.optionPending, 0);
            EXPECT_EQ(run.finished, 1) << "from the branch the play runs on to its END";
            EXPECT_EQ(run.slots[2].value, 0.0f) << "the steps before the branch were skipped";
            EXPECT_EQ(run.slots[4].value, 0.5f);
        }
        Ball_AttachToPlayer(Ball_GetGameBall(), run.players[0]);
    }
}

TEST_F(PlayRunner, TwoReceiversAreClearedTogether)
{
    ASSERT_NE(Begin({{PlayInstr_Pack(PLAY_PASS_OPTION, 0.0f, 0, 1, 2, 2), kEnd, SpotUp(0.0f, 3), kEnd}}), nullptr);
    Play_Update(&run, 1.0f / 60.0f);
    EXPECT_EQ(run.slots[1].action, PLAY_ACTION_RECEIVING);
    EXPECT_EQ(run.slots[2].action, PLAY_ACTION_RECEIVING);
    EXPECT_TRUE(Bhv_IsPlayPassing(run.players[0])) << "the passer passes to one of the two";
    Ball_AttachToPlayer(Ball_GetGameBall(), run.players[2]);
    Block(Home())->state = TEAM_STATE_RUN_PLAY;
    Play_Update(&run, 1.0f / 60.0f);
    EXPECT_EQ(run.slots[1].action, PLAY_ACTION_IDLE) << "both receivers cleared";
    EXPECT_EQ(run.ballSlot, 2);
    EXPECT_EQ(run.slots[3].value, 0.5f) << "the second receiver's catch took the branch";
}

TEST_F(PlayRunner, AMoveOfAHolderWhoPickedUpHisDribbleGivesUp)
{
    ASSERT_NE(Begin({Join({Move(0.0f, 0, 0, 700), {kEnd}})}), nullptr);
    run.players[0]->moveState->moveFlags |= 0x20;
    Play_Update(&run, 1.0f / 60.0f);
    EXPECT_EQ(run.finished, 1);
    EXPECT_FALSE(Bhv_IsCurrent(run.players[0]->behaviours, &Bhv_PlayRouteState));
}

TEST_F(PlayRunner, ABusyPlayerHoldsHisStepThenTheStepGivesUp)
{
    ASSERT_NE(Begin({Join({Move(0.0f, 2, -500, 900), Move(0.0f, 2, -300, 900), {kEnd}})}), nullptr);
    Play_Update(&run, 1.0f / 60.0f);
    for (int32_t i = 0; i < 13; ++i) Play_Update(&run, 0.5f);
    EXPECT_EQ(run.finished, 0) << "6.5 s of waiting";
    Play_Update(&run, 0.5f);
    Play_Update(&run, 0.5f);
    EXPECT_EQ(run.finished, 1) << "past 7 s the play is given up";
}

// ---- The gate and the defence requirements ----

// The pass step's behaviour goes once the pass move has the ball; until the ball is out of his
// hands the passer still counts as passing, for the lost-ball rule and for the receiver's step.
TEST_F(PlayRunner, APasserHandingTheBallOverStillCountsAsPassing)
{
    ASSERT_NE(Begin({{PlayInstr_Pack(PLAY_PASS, 0.0f, 0, 2, 7, 0), PlayInstr_Pack(PLAY_POST_UP, 0.0f, 2, 7, 7, 0), kEnd}}), nullptr);
    COURT_ACTOR* passer = run.players[0];
    Play_Update(&run, 1.0f / 60.0f);
    ASSERT_TRUE(Bhv_IsPlayPassing(passer));
    EXPECT_EQ(run.wordIndex, 1) << "the receiver's post-up waits for the ball";
    Bhv_ClearAll(passer);
    passer->moveState->moveFlags |= 0x4000u;  // the pass move hands the ball over
    Play_Update(&run, 1.0f / 60.0f);
    EXPECT_EQ(run.finished, 0) << "still passing: neither a lost ball nor a step given up";
    EXPECT_EQ(run.wordIndex, 1);
    passer->moveState->moveFlags &= ~0x4000u;
    Play_Update(&run, 1.0f / 60.0f);
    EXPECT_EQ(run.finished, 1) << "a computer holder who keeps the ball off the plan ends the play";
}

TEST_F(PlayRunner, DefenceRequirementsBySet)
{
    const struct {
        int32_t requirement;
        int32_t set;
        bool usable;
    } cases[] = {{3, 8, true}, {4, 8, false}, {3, 1, false}, {4, 1, false}, {4, 6, true}, {3, 2, true}, {0, 1, true}};
    for (const auto& c : cases) {
        ASSERT_NE(Begin({{kEnd}}, TEAM_STATE_RUN_PLAY, 0, c.requirement), nullptr);
        Defense_SetSet(Away(), c.set, 0, 1);
        ASSERT_EQ(Defense_GetSet(Away()), c.set);
        EXPECT_EQ(Play_IsUsableAgainstDefence(Play_Get(PlayRef_Make(0, 1))) != 0, c.usable) << c.requirement << " against " << c.set;
    }
    ASSERT_NE(Begin({{kEnd}}, TEAM_STATE_RUN_PLAY, 0, 1), nullptr);
    Defense_SetSet(Away(), 2, 0, 1);  // the 2-3 zone
    EXPECT_FALSE(Play_IsUsableAgainstDefence(Play_Get(PlayRef_Make(0, 1)))) << "a man play against a zone";
    EXPECT_TRUE(Play_IsNotUsable(Play_Get(PlayRef_Make(0, 1))));
}

TEST_F(PlayRunner, TheGateKeepsInboundPlaysToTheInbound)
{
    ASSERT_NE(Begin({{kEnd}, {kEnd}}, TEAM_STATE_RUN_PLAY, PlayRef_Make(0, 21)), nullptr);
    std::vector<PLAYS_PLAY> book(2);
    book[0].name = u"Half";
    book[0].words = {kEnd};
    book[1].name = u"Inbound";
    book[1].set = PlayRef_Make(0, 22);
    book[1].words = {kEnd};
    const std::vector<uint8_t> bytes = Plays_Write(book, {});
    ASSERT_TRUE(Playbook_Load(bytes.data(), static_cast<uint32_t>(bytes.size())));
    const PLAY_REF half = PlayRef_Make(0, 1), inbound = PlayRef_Make(0, 2);
    Game_GetState()->phase = PHASE_DEAD_BALL;
    EXPECT_FALSE(Play_IsCallable(half)) << "in phase 7 a half-court play is refused";
    EXPECT_TRUE(Play_IsCallable(inbound));
    EXPECT_FALSE(Play_IsCallable(PLAY_QUICK_CALL(2)));
    Game_GetState()->phase = PHASE_LIVE;
    EXPECT_TRUE(Play_IsCallable(half));
    EXPECT_FALSE(Play_IsCallable(inbound));
    EXPECT_TRUE(Play_IsCallable(PLAY_QUICK_CALL(2)));
    EXPECT_FALSE(Play_IsCallable(0));
    EXPECT_FALSE(Play_IsCallable(PlayRef_Make(0, 3))) << "no such play";
    GameSettings_GetRecord()->playersPerSide = 4;
    EXPECT_FALSE(Play_IsCallable(half)) << "plays are written for five a side";
}

// ---- The set-up ----

class PlaySetUp : public PlayRunner {
protected:
    // Everyone on his slot (the steps the set-up sent him on), the ball with the ball slot.
    void PlaceOnSlots()
    {
        PLAY_RUN_STATE* s = PlayRun_Get();
        for (int32_t i = 0; i < PLAY_PLAYERS; ++i)
            if (s->players[i] != nullptr) Place(s->players[i], s->slots[i].target.x, s->slots[i].target.z);
        if (Ball_GetGameBall()->holder != s->players[s->ballSlot]) {
            Ball_AttachToPlayer(Ball_GetGameBall(), s->players[s->ballSlot]);
            Block(Home())->state = TEAM_STATE_SET_UP;  // the catch's own hold is not this test's
        }
    }
    // Runs the set-up until it leaves state 3 or the frames run out.
    void SetUpFrames(int32_t frames)
    {
        for (int32_t i = 0; i < frames && Block(Home())->state == TEAM_STATE_SET_UP; ++i) {
            PlayRun_UpdateSetUp(Home());
            if (Block(Home())->playSubState >= PLAYRUN_BRING_UP) PlaceOnSlots();
        }
    }
};

TEST_F(PlaySetUp, AQuickCallGoesToTheLauncherNeverToTheRunner)
{
    Begin({{kEnd}});
    const TeamNoticeRecorder notices;
    Team_RunPlay(static_cast<int32_t>(PLAY_QUICK_CALL(2)), 0);
    ASSERT_EQ(Block(Home())->state, TEAM_STATE_SET_UP);
    PlayRun_UpdateSetUp(Home());
    EXPECT_EQ(Game_GetQuickCall(), QUICK_CALL_POST) << "launched with the call's kind from the table";
    Game_ClearQuickCall();
    EXPECT_EQ(PlayRun_GetPlay(), nullptr) << "no play record for a quick call";
    EXPECT_EQ(PlayRun_IsFinished(), 1) << "nothing for the runner to run";
    Play_Update(PlayRun_Get(), 0.5f);
    for (COURT_ACTOR* a = Home()->onCourt; a != nullptr; a = Actor_NextSameSide(a)) EXPECT_FALSE(Bhv_IsCurrent(a->behaviours, &Bhv_PlayRouteState));
    // Once the slots are ready the call is launched again and the set-up starts over; the runner
    // never took it and no play call was announced for it.
    for (int32_t i = 0; i < 4 && Block(Home())->playSubState != PLAYRUN_SEAT; ++i) {
        PlayRun_UpdateSetUp(Home());
        PlaceOnSlots();
    }
    EXPECT_EQ(Block(Home())->playSubState, PLAYRUN_SEAT);
    EXPECT_EQ(Game_GetQuickCall(), QUICK_CALL_POST) << "launched again";
    EXPECT_EQ(Block(Home())->state, TEAM_STATE_SET_UP);
    EXPECT_EQ(TeamNoticeRecorder::Count(), 0u) << "no play call was announced";
}

TEST_F(PlaySetUp, APlayTheDefenceBeatsIsReplacedOnceWithTimeLeft)
{
    for (float possession : {24.0f, 12.0f}) {
        Begin({Join({Move(0.0f, 1, 600, 1000), {kEnd}})}, TEAM_STATE_WAIT_BALL, 0, 1);
        Defense_SetSet(Away(), 2, 0, 1);  // a man play against the 2-3 zone
        SetClocks(1, 600.0f, possession);
        Team_RunPlay(1, 0);
        ASSERT_EQ(Block(Home())->state, TEAM_STATE_SET_UP);
        StandIn_ClearLog();
        const TeamNoticeRecorder notices;
        SetUpFrames(40);
        EXPECT_EQ(Block(Home())->state, TEAM_STATE_RUN_PLAY) << possession;
        EXPECT_EQ(Block(Home())->playScratch[0], possession > 15.0f ? 1 : 0) << "re-chosen once, only with more than 15 s";
        EXPECT_EQ(TeamNoticeRecorder::Count(), 1u) << "the replacement play is announced";
        EXPECT_EQ(PlayRun_Get()->finished, 0);
        Playbook_Release();
        Block(Home())->state = TEAM_STATE_WAIT_BALL;
    }
}

TEST_F(PlaySetUp, TheSetPlaysToItsEndThenHolds)
{
    Begin({Join({Move(0.0f, 2, -600, 1000), {PlayInstr_Pack(PLAY_PASS, 0.25f, 0, 2, 7, 0)}, {kEnd}})}, TEAM_STATE_WAIT_BALL);
    Team_RunPlay(1, 0);
    SetUpFrames(40);
    ASSERT_EQ(Block(Home())->state, TEAM_STATE_RUN_PLAY);
    PLAY_RUN_STATE* s = PlayRun_Get();
    for (int32_t i = 0; i < 120 && !s->finished; ++i) {
        TimerRoot_Get()->time += 1.0f / 60.0f;
        Play_Update(s, 1.0f / 60.0f);
        if (Bhv_IsPlayPassing(s->players[0]) && Ball_GetGameBall()->holder != s->players[2]) Ball_AttachToPlayer(Ball_GetGameBall(), s->players[2]);
    }
    ASSERT_EQ(s->finished, 1);
    EXPECT_EQ(s->play->words[s->wordIndex], kEnd) << "it ended on its END";
    // The passer and the mover still run their steps' states (no behaviour updates here): the
    // side waits for them, then holds.
    ASSERT_EQ(Bhv_IsRunningPlayStep(s->players[2]), 1);
    PlayRun_UpdatePlay(Home());
    EXPECT_EQ(Block(Home())->hold, 0) << "a player still on his step";
    for (COURT_ACTOR* a : s->players)
        if (a != nullptr) Bhv_ClearAll(a);
    PlayRun_UpdatePlay(Home());
    EXPECT_EQ(Block(Home())->state, TEAM_STATE_HOLD);
    EXPECT_EQ(Block(Home())->hold, 1);
}

// While its play is set up or runs, the side's players make no decisions of their own and a catch
// inside the play leaves the side in it; once the play is over both hand the side back. A play
// the side's spacing took over from (chosen at an inbound, never stepped in live play) holds
// nobody: its holder would stand with the ball until the shot clock ran out.
TEST_F(PlaySetUp, ARunningPlayKeepsItsPlayersDecisionsAndCatchesUntilItEnds)
{
    TeamPlay_SetOffenceChoice(0);
    Begin({Join({Move(0.0f, 2, -600, 1000), {kEnd}})}, TEAM_STATE_WAIT_BALL);
    Team_RunPlay(1, 0);
    PlayRun_UpdateSetUp(Home());
    ASSERT_NE(PlayRun_GetPlay(), nullptr);
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* holder = ball->holder;
    ASSERT_NE(holder, nullptr);
    const struct {
        int32_t state;
        int32_t finished;
        int32_t offenceType;
        bool held;
    } cases[] = {
        {TEAM_STATE_SET_UP, 0, 0, true},
        {TEAM_STATE_RUN_PLAY, 0, 0, true},
        {TEAM_STATE_RUN_PLAY, 1, 0, false},
        {TEAM_STATE_HOLD, 0, 0, false},
        {TEAM_STATE_SET_UP, 0, SPACING_OFFENCE_FREELANCE, false},
        {TEAM_STATE_RUN_PLAY, 0, SPACING_OFFENCE_FREELANCE, false},
    };
    for (const auto& c : cases) {
        TeamPlay_SetOffenceChoice(c.offenceType);
        Block(Home())->state = c.state;
        PlayRun_Get()->finished = c.finished;
        EXPECT_EQ(TeamPlay_RunsSetPlay(Home()), c.offenceType == SPACING_OFFENCE_FREELANCE ? 0 : 1) << c.offenceType;
        EXPECT_EQ(Play_HoldsOffence(), c.held ? 1 : 0) << c.state << "/" << c.finished << "/" << c.offenceType;
        EXPECT_EQ(Off_CanDecide(holder), c.held ? 0 : 1) << c.state << "/" << c.finished << "/" << c.offenceType;
        EXPECT_EQ(Off_CanDecide(Player(Home(), 3)), c.held ? 0 : 1) << "without the ball too";
    }
    TeamPlay_SetOffenceChoice(0);
    Block(Home())->state = TEAM_STATE_RUN_PLAY;
    PlayRun_Get()->finished = 0;
    Ball_Release(ball, BALL_STATE_PASSED);
    Ball_AttachToPlayer(ball, Player(Home(), 3));
    EXPECT_EQ(Block(Home())->state, TEAM_STATE_RUN_PLAY) << "the play's own catch";
    PlayRun_Get()->finished = 1;
    Ball_Release(ball, BALL_STATE_PASSED);
    Ball_AttachToPlayer(ball, holder);
    EXPECT_EQ(Block(Home())->state, TEAM_STATE_HOLD) << "after the play a catch is the catcher's own action";
    Block(Home())->state = TEAM_STATE_WAIT_BALL;
    Team_RunPlay(static_cast<int32_t>(PLAY_QUICK_CALL(2)), 0);
    PlayRun_UpdateSetUp(Home());
    EXPECT_EQ(Play_HoldsOffence(), 0) << "a quick call is no play of the runner's";
}

// In live play a play the inbound left in the instance ends at once and the set-up seats a new
// one; it once stayed there, ended again every frame and kept its holder from deciding until the
// shot clock ran out.
TEST_F(PlaySetUp, APlayLeftFromTheInboundEndsInLivePlayAndANewOneIsSeated)
{
    const PLAY_DATA* inbound = Begin({{kEnd}}, TEAM_STATE_SET_UP, PlayRef_Make(0, PLAY_FIRST_INBOUND_SET));
    ASSERT_NE(inbound, nullptr);
    ASSERT_EQ(Play_IsInboundPlay(inbound), 1);
    ASSERT_EQ(Game_GetPhase(), PHASE_LIVE);
    PLAY_RUN_STATE* s = PlayRun_Get();
    Play_Begin(s, inbound, 1.0f, 0);
    s->finished = 0;
    Block(Home())->playSubState = PLAYRUN_WAIT_SLOTS;
    PlayRun_UpdateSetUp(Home());
    EXPECT_EQ(PlayRun_GetPlay(), nullptr) << "the inbound's play is over";
    EXPECT_EQ(Block(Home())->state, TEAM_STATE_SET_UP);
    EXPECT_EQ(Block(Home())->playSubState, PLAYRUN_SEAT);
    EXPECT_EQ(Play_HoldsOffence(), 0) << "it holds nobody";
    PlayRun_UpdateSetUp(Home());
    EXPECT_EQ(Block(Home())->playSubState, PLAYRUN_ENTRY) << "the next frame seats a new play";
    EXPECT_FALSE(PlayRun_GetPlay() != nullptr && Play_IsInboundPlay(PlayRun_GetPlay()));
}

// The set-up waits while the holder stands far from his slot; nothing but the wait itself sends
// him there (the entry sends everyone else), and it once returned before sending him, so the play
// waited for a holder who never came.
TEST_F(PlaySetUp, TheWaitSendsALateHolderToHisSlot)
{
    Begin({Join({Move(0.0f, 2, -600, 1000), {kEnd}})}, TEAM_STATE_WAIT_BALL);
    Team_RunPlay(1, 0);
    for (int32_t i = 0; i < 3 && Block(Home())->playSubState != PLAYRUN_WAIT_SLOTS; ++i) PlayRun_UpdateSetUp(Home());
    ASSERT_EQ(Block(Home())->playSubState, PLAYRUN_WAIT_SLOTS);
    PLAY_RUN_STATE* s = PlayRun_Get();
    COURT_ACTOR* holder = Ball_GetGameBall()->holder;
    ASSERT_EQ(holder, s->players[s->ballSlot]);
    const VECTOR4 slot = s->slots[s->ballSlot].target;
    const struct {
        float behind;  // cm short of his slot
        bool ready;
        bool sent;
    } cases[] = {{0.0f, true, false}, {200.0f, true, false}, {400.0f, false, true}, {700.0f, false, true}};
    for (const auto& c : cases) {
        PlaceOnSlots();
        for (COURT_ACTOR* a = Home()->onCourt; a != nullptr; a = Actor_NextSameSide(a)) Bhv_ClearAll(a);
        Place(holder, slot.x, slot.z - c.behind);
        EXPECT_EQ(PlayRun_AreSlotsReady(Home()), c.ready ? 1 : 0) << c.behind << " cm short";
        VECTOR4 target{};
        ASSERT_EQ(Bhv_GetMoveToSpotTarget(holder, &target), c.sent ? 1 : 0) << c.behind << " cm short: sent to his slot";
        if (c.sent) {
            EXPECT_NEAR(target.x, slot.x, 0.01f);
            EXPECT_NEAR(target.z, slot.z, 0.01f);
        }
    }
}

// A set-up that cannot finish (a holder who never gets to his slot) holds the side only while the
// shot clock leaves time for the play: below 8 s of possession the side drops it and plays on.
TEST_F(PlaySetUp, ASetUpThatCannotFinishIsDroppedWhenTheShotClockRunsLow)
{
    const struct {
        float shot;
        int32_t state;
    } cases[] = {{20.0f, TEAM_STATE_SET_UP}, {8.5f, TEAM_STATE_SET_UP}, {7.5f, TEAM_STATE_HOLD}};
    for (const auto& c : cases) {
        Begin({Join({Move(0.0f, 2, -600, 1000), {kEnd}})}, TEAM_STATE_WAIT_BALL);
        SetClocks(1, 600.0f, 24.0f);
        Team_RunPlay(1, 0);
        for (int32_t i = 0; i < 3 && Block(Home())->playSubState != PLAYRUN_WAIT_SLOTS; ++i) PlayRun_UpdateSetUp(Home());
        ASSERT_EQ(Block(Home())->playSubState, PLAYRUN_WAIT_SLOTS);
        PLAY_RUN_STATE* s = PlayRun_Get();
        PlaceOnSlots();
        COURT_ACTOR* holder = Ball_GetGameBall()->holder;
        Place(holder, s->slots[s->ballSlot].target.x, s->slots[s->ballSlot].target.z - 700.0f);
        SetClocks(1, 600.0f, c.shot);
        for (int32_t i = 0; i < 10; ++i) PlayRun_UpdateSetUp(Home());
        EXPECT_EQ(Block(Home())->state, c.state) << c.shot << " s on the shot clock";
        EXPECT_EQ(Block(Home())->hold, 0) << "the side plays on rather than hold for a new play";
        Playbook_Release();
        Block(Home())->state = TEAM_STATE_WAIT_BALL;
    }
}

TEST_F(PlaySetUp, SlotPlansAnswerTheBehaviours)
{
    Begin({Join({Move(0.0f, 2, -600, 1000), {kEnd}})}, TEAM_STATE_WAIT_BALL);
    Team_RunPlay(1, 0);
    PlayRun_UpdateSetUp(Home());
    PLAY_RUN_STATE* s = PlayRun_Get();
    ASSERT_NE(s->play, nullptr);
    COURT_ACTOR* a = s->players[1];
    VECTOR4 spot{};
    EXPECT_EQ(Play_GetPlayerSpot(a, &spot), 1);
    EXPECT_EQ(spot.z, s->slots[1].target.z);
    COURT_ACTOR* bench = Home()->bench;
    if (bench != nullptr) {
        EXPECT_EQ(Play_GetPlayerSpot(bench, &spot), 0) << "no slot, no spot";
    }
    s->slots[1].value = 1.5f;
    Place(a, s->slots[1].target.x + 200.0f, s->slots[1].target.z);
    EXPECT_EQ(Play_GetSpotBonus(a), 0.0f) << "the value counts only near the spot";
    Place(a, s->slots[1].target.x + 100.0f, s->slots[1].target.z);
    EXPECT_EQ(Play_GetSpotBonus(a), 1.5f);
}

}  // namespace
