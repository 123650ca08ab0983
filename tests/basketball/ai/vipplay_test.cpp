// The VIP playback in the running game and its plan builders, shot draws and the statistics
// stored back at the game's end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/vip.h"
#include "basketball/code/ai/vipbehave.h"
#include "basketball/code/ai/vipplay.h"
#include "basketball/code/ai/vipstats.h"
#include "basketball/code/ai/whistles.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/shell/profile.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"
#include "tests/support/moves_package.h"
#include "tools/saves/vipwriter.h"

namespace {

// Slot 0 serves the recording side and slot 3 the side played back. The game is not started in
// SetUp, so a test can first rewrite the VIP block that the analysis is made from.
class VipPlayback : public ::testing::Test {
protected:
    void SetUp() override
    {
        Profile_ResetModuleForTest();
        ASSERT_EQ(Profile_Create(0, u"Ann", 0, 0), 1);
        ASSERT_EQ(Profile_Create(3, u"Vip", 0, 0), 1);
        VipWriter_Fill(Profile_GetVipBlock(3), VIP_WRITER_SAMPLE_SEED, u"Vip");
    }
    void TearDown() override
    {
        game.Stop();
        Profile_ResetModuleForTest();
        StandIn_Reset();
    }
    HEADLESS_GAME_OPTIONS AwayVip(uint32_t seed)
    {
        HEADLESS_GAME_OPTIONS o;
        o.seed = seed;
        o.vipProfiles[1] = 3;
        return o;
    }
    // Counts the away side's plan log entries with one event: 0 for a step built, 1 for a step run
    // to its end.
    static int32_t AwaySteps(int32_t event)
    {
        int32_t n = 0;
        for (int32_t i = 0; i < Vip_GetPlanLogCount(); ++i) {
            const VIP_PLAN_LOG_ENTRY* e = Vip_GetPlanLogEntry(i);
            if (e != nullptr && e->side == 1 && e->event == event) ++n;
        }
        return n;
    }
    HEADLESS_GAME game;
};

TEST_F(VipPlayback, TheAwaySidePlaysBackTheSampleVipWithPlansFromItsRecordAndRepeatsFromItsSeed)
{
    MOVES_PACKAGE package;
    ASSERT_TRUE(package.Load());
    ASSERT_TRUE(game.StartLive(AwayVip(11)));
    ASSERT_TRUE(Vip_IsPlaybackSide(TeamAI_GetAwayRecord()));
    const VIP_ANALYSIS* a = Vip_GetAnalysis(TeamAI_GetAwayRecord());
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->passesPerPossession[2], 0.0f) << "the tables come from the sample record";
    // the ball goes to the away side in live play
    Game_GetState()->offence = TeamAI_GetAwayRecord();
    Ball_AttachToPlayer(Ball_GetGameBall(), TeamAI_GetAwayRecord()->onCourt);
    int32_t inVipStates = 0;
    // 2400 frames are 40 s at 60 frames a second, time enough for several plans.
    for (int32_t frame = 0; frame < 2400; ++frame) {
        game.Step();
        for (COURT_ACTOR* p = TeamAI_GetAwayRecord()->onCourt; p != nullptr; p = Actor_NextSameSide(p)) {
            // The whole condition adds 0 or 1, so this counts players per frame, and one in two of
            // these states still counts once.
            inVipStates += Vip_IsWaiting(p) || Vip_IsMovingTo(p) || Vip_IsMovingToFast(p) || Vip_HasFinish(p) ||
                           Bhv_IsCurrent(p->behaviours, &VIP_ATTACK) || Bhv_IsCurrent(p->behaviours, &VIP_HOLD_THEN_MOVES);
        }
    }
    EXPECT_GT(AwaySteps(0), 0) << "plan steps were built for the VIP's possessions";
    EXPECT_GT(AwaySteps(1), 0) << "and steps were run to their end";
    EXPECT_GT(inVipStates, 0) << "the steps move the side's players through the playback behaviours";
    bool passStep = false;
    for (int32_t i = 0; i < Vip_GetPlanLogCount(); ++i) {
        const VIP_PLAN_LOG_ENTRY* e = Vip_GetPlanLogEntry(i);
        if (e != nullptr && e->side == 1) {
            EXPECT_GE(e->actorId, 0);
            EXPECT_LE(e->actorId, 5);
            // Kinds from 10 up are the passes; event 0 takes them as they are built, whether or
            // not they were finished.
            passStep |= e->kind >= 10 && e->event == 0;
        }
    }
    EXPECT_TRUE(passStep) << "a plan passed the ball round as the VIP does";
    // Hash and count are taken before Stop, while the first game still stands.
    const uint64_t hash = game.StateHash();
    const int32_t logged = Vip_GetPlanLogCount();
    game.Stop();
    ASSERT_TRUE(game.StartLive(AwayVip(11)));
    Game_GetState()->offence = TeamAI_GetAwayRecord();
    Ball_AttachToPlayer(Ball_GetGameBall(), TeamAI_GetAwayRecord()->onCourt);
    // The second run repeats the set-up and frame count exactly. It leaves out the state queries
    // of the first loop, so a query that changed the game or drew a random number would show up as
    // a different hash.
    game.Run(2400);
    EXPECT_EQ(game.StateHash(), hash) << "the same seed plays the same game";
    // Equal counts also need the log to begin afresh with the new game.
    EXPECT_EQ(Vip_GetPlanLogCount(), logged);
}

TEST_F(VipPlayback, PlansFollowThePassesPerPossessionAndAVipWithoutCallsMakesNoCallStep)
{
    VIP_BLOCK* v = Profile_GetVipBlock(3);
    // The sample's own possessions are cleared before the game starts, so the average comes from
    // the five written below.
    for (VIP_POSSESSION_LOG& log : v->possessions) std::memset(&log, 0, sizeof log);
    // five possessions of the third band with 13 ordinary passes between them: 2.6 a possession
    const int32_t passes[5] = {3, 3, 3, 2, 2};
    for (int32_t i = 0; i < 5; ++i) {
        VIP_POSSESSION& p = v->possessions[1].entries[i];
        p.bits = 4u | (1u << 9);
        // The mask leaves 0x0000FFFF, which empties the third byte, where the pass count goes:
        // three passes make 0x0003FFFF. The other two words keep a count of 0 and add nothing to
        // the sum.
        p.passes[0] = 0x00FFFFFFu & ~0xFF0000u;
        p.passes[0] |= static_cast<uint32_t>(passes[i]) << 16;
        p.passes[1] = p.passes[2] = 0x00FFFFFFu & ~0xFF0000u;
    }
    ASSERT_TRUE(game.StartLive(AwayVip(3)));
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    Game_GetState()->offence = away;
    Ball_AttachToPlayer(Ball_GetGameBall(), away->onCourt);
    const VIP_ANALYSIS* a = Vip_GetAnalysis(away);
    EXPECT_NEAR(a->passesPerPossession[2], 2.6f, 1e-5f);
    // Twenty builds, so that a call step coming up in just some of them would still be caught.
    for (int32_t trial = 0; trial < 20; ++trial) {
        ASSERT_EQ(Vip_BuildStandardPlan(away), 1);
        const VIP_PLAN& plan = Vip_GetPlaybackState(away)->plan;
        for (int32_t i = 0; i <= plan.last; ++i) EXPECT_NE(plan.steps[i].kind, 4) << "no recorded calls, no call step";
        // The step count is checked for the band the possessions were written for; in another band
        // there is no average to hold it to.
        if (Vip_GetTimeBand(Ctrl_GetPossessionTimeLeft()) == 2) {
            // The average of 2.6 becomes three passes, in steps 1 to 3 behind the set-up in step
            // 0.
            EXPECT_EQ(plan.last, 3) << "the set-up and three passes";
            EXPECT_EQ(plan.steps[3].kind, 10);
            EXPECT_FLOAT_EQ(plan.steps[3].fraction, 1.0f);
        }
    }
}

TEST_F(VipPlayback, TheRunnerFinishesAKindZeroPlanAtOnceAndWaitsWhileTheHolderIsInAPlaybackBehaviour)
{
    ASSERT_TRUE(game.StartLive(AwayVip(4)));
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    Game_GetState()->offence = away;
    COURT_ACTOR* h = away->onCourt;
    Ball_AttachToPlayer(Ball_GetGameBall(), h);
    // A local plan is handed to the runner, separate from the one in the side's playback state.
    VIP_PLAN plan{};
    plan.active = 1;
    plan.last = 1;
    plan.steps[0].kind = 0;
    // The result 1 means the plan is over, although last still points at a second step.
    EXPECT_EQ(Vip_RunPlan(away, &plan), 1);
    EXPECT_EQ(plan.current, 0) << "finished without an advance";
    // a shot step of the holder stands still while he is in a playback behaviour
    plan.steps[0] = VIP_PLAN_STEP{};
    plan.steps[0].kind = 5;
    plan.steps[0].actor = h;
    plan.steps[0].timeLimit = 3.0f;
    Bhv_ClearAll(h);
    // The 10 s hold is still on the stack throughout the ten runs that follow.
    Vip_PushHoldThenMoves(h, 10.0f);
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(Vip_RunPlan(away, &plan), 0);
    // Waiting uses up none of the step's 3 s, so a busy holder does not lose his shot step to the
    // limit.
    EXPECT_EQ(plan.stepTimer, 0.0f);
    // a call the list does not hold is never made and its step stays current
    Bhv_ClearAll(h);
    // A fresh step each time, so no timer or made-call mark carries over from the step before.
    plan.steps[0] = VIP_PLAN_STEP{};
    plan.steps[0].kind = 4;
    plan.steps[0].actor = h;
    // Without a time limit the step cannot run out, so making the call is what moves the plan on.
    plan.steps[0].timeLimit = INFINITY;
    plan.steps[0].callCode = 9;
    // The step's point is where he already stands, so no walk to the spot delays the call.
    Vip_PackActorPos(h, plan.steps[0].point);
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(Vip_RunPlan(away, &plan), 0);
    EXPECT_EQ(plan.current, 0);
    EXPECT_EQ(plan.steps[0].callMade, 0);
    plan.steps[0].callCode = 3;
    // Still 0 although the step is done, because step 1 remains; the progress shows in current.
    EXPECT_EQ(Vip_RunPlan(away, &plan), 0);
    EXPECT_EQ(plan.steps[0].callMade, 1) << "a listed call is made";
    EXPECT_EQ(plan.current, 1);
}

TEST_F(VipPlayback, AJumpShotDrawnTwoMetresOutIsNeverAShortRangeType)
{
    VIP_BLOCK* v = Profile_GetVipBlock(3);
    for (VIP_SHOT& s : v->shots.entries) {
        s.flags = static_cast<uint16_t>(10 << 10);
        const int32_t i = static_cast<int32_t>(&s - v->shots.entries);
        // The class changes with each entry and the type with each full round of classes, so a
        // class gets both types whichever one the player belongs to.
        s.styleClass = static_cast<uint8_t>(i % VIP_STYLE_CLASSES);
        s.type = static_cast<uint8_t>((i / VIP_STYLE_CLASSES) % 2 ? 22 : 23);
    }
    ASSERT_TRUE(game.StartLive(AwayVip(5)));
    COURT_ACTOR* p = TeamAI_GetAwayRecord()->onCourt;
    const float basket = 1272.54f * static_cast<float>(TeamAI_GetAwayRecord()->gameState->attackDirection);
    // 200 cm from the basket toward mid-court at either end: z is 1072.54 when attacking the
    // positive side and -1072.54 when attacking the negative one.
    p->motion->current.position = VECTOR4{0.0f, 0.0f, basket - 200.0f * (basket > 0.0f ? 1.0f : -1.0f), 1.0f};
    for (int32_t i = 0; i < 50; ++i) {
        const int32_t t = Vip_DrawJumpShotType(p);
        EXPECT_NE(t, 22);
        EXPECT_NE(t, 23);
        // The record holds nothing but 22 and 23, so their whole weight moves over and each draw
        // must give 24.
        EXPECT_EQ(t, 24) << "the shares of 22 and 23 go to 24";
    }
}

TEST_F(VipPlayback, TheGamesEndStoresTheRecordingSidesStatisticsBack)
{
    HEADLESS_GAME_OPTIONS o;
    // This 1 puts controller 0 with the home side, as the summary flag below confirms; in
    // vipProfiles the index 1 means away.
    o.controllerSides[0] = 1;
    o.seed = 9;
    VIP_BLOCK* ann = Profile_GetVipBlock(0);
    // Wins and losses are added, so the test holds whichever side is ahead at the end.
    const int32_t games = ann->stats.gamesWon + ann->stats.gamesLost;
    ASSERT_TRUE(game.StartLive(o));
    game.Run(600);
    EVT_EndOfGame(4);
    EXPECT_EQ(ann->stats.gamesWon + ann->stats.gamesLost, games + 1) << "the game is counted in the profile's block";
    EXPECT_EQ(ann->stats.summary.flags & 2u, 2u) << "the recording side played at home";
    // The end-of-game event has already stored the game, so a second finish must leave the counts
    // as they are.
    VipStats_FinishGame();
    EXPECT_EQ(ann->stats.gamesWon + ann->stats.gamesLost, games + 1) << "a game is stored once";
}

}  // namespace
