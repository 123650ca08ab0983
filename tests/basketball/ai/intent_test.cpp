// Delayed intentions: one a kind, the reaction time, the hold, the pools.
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/jumpwait.h"
#include "basketball/code/ai/intent.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/defencesteal.h"
#include "basketball/code/ai/divemove.h"
#include "basketball/code/ai/saveball.h"
#include "basketball/code/ai/doubleteamhelp.h"
#include "basketball/code/ai/flowinputs.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/basketball/ai/team_play_fixture.h"

namespace {

// Each test posts intentions to players' tables and then calls Intent_UpdateAll, which stands for
// the end of a frame. For a kind with a reaction time the first call only accepts and schedules
// it; a later call acts once Advance has moved the clock past the due time. That is why many tests
// run update, advance, update. Intentions and the links that tie them to players have separate
// in-use counts, and the tests read both.
class Intentions : public TeamPlayGame {
protected:
    void SetUp() override
    {
        TeamPlayGame::SetUp();
        // The start's ball in hand posted outlet intentions; each test starts from empty pools.
        Intent_InitPools();
    }
};

// Sent back after a shot, a player reacts by his roster position: forwards and centres a fifth of a
// second after the guards, a small forward a tenth, the random part at most 0.3 s on top.
TEST_F(Intentions, TheGetBackDelayByPositionLetsTheBigMenStartLater)
{
    COURT_ACTOR* a = TeamAI_GetHomeRecord()->onCourt;
    PLAYER_RECORD* roster = Actor_GetRosterPlayer(a);
    ASSERT_NE(roster, nullptr);
    // The loop writes position codes straight into the player's roster record, so his real one is
    // kept and put back at the end.
    const uint8_t saved = roster->position;
    struct CASE {
        uint8_t position;
        float offset;
    };
    // Codes 0 and 1 are the guards, 2 the small forward, 3 and 4 the big men. Codes 5 and 200
    // belong to no position and must get no extra delay.
    const CASE cases[] = {{0, 0.0f}, {1, 0.0f}, {2, 0.1f}, {3, 0.2f}, {4, 0.2f}, {5, 0.0f}, {200, 0.0f}};
    float guard = 0.0f;
    for (const CASE& c : cases) {
        roster->position = c.position;
        float lo = 1e9f, hi = -1e9f;
        // Many draws bring the smallest one close to the bottom of the random part. If they spread
        // evenly over 0.3 s, the lowest of 400 lies about 0.001 s above it, well inside the 0.02 s
        // tolerance below.
        for (int32_t i = 0; i < 400; ++i) {
            const float d = TeamAI_GetReactionDelayByPosition(a);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        // Code 0 has to stay the first case: its lowest delay is the baseline for all the others,
        // so any delay common to every position cancels out. For code 3 the lowest draw must lie
        // about 0.2 s above it.
        if (c.position == 0) guard = lo;
        EXPECT_NEAR(lo - guard, c.offset, 0.02f) << "position code " << int32_t(c.position);
        EXPECT_LE(hi - lo, 0.3f + 1e-4f);
    }
    roster->position = saved;
}

// A drive at the basket draws help; while the game-flow override holds a free-throw moment it draws
// none, and once the override is finished help comes again though it stays switched on.
TEST_F(Intentions, TheFlowOverrideHoldsHelpUntilItIsFinished)
{
    COURT_ACTOR* driver = Ball_GetHolder(Ball_GetGameBall());
    ASSERT_NE(driver, nullptr);
    ASSERT_EQ(driver->team, Game_GetState()->offence);
    const float d = static_cast<float>(Direction(driver->team));
    ClearCourt();
    Place(driver, 60.0f, 1100.0f * d);
    int32_t k = 0;
    // With five defenders x runs -240, -120, 0, 120, 240: a line across the lane, 50 further along
    // the attack than the driver.
    for (COURT_ACTOR* a = driver->team->opponent->onCourt; a != nullptr; a = Actor_NextSameSide(a), ++k)
        Place(a, -240.0f + 120.0f * static_cast<float>(k), 1150.0f * d);
    GameFlowOverride_Reset();
    BALL_RECORD* ball = Ball_GetGameBall();
    const uint32_t flags = ball->flags;
    ball->flags |= 0x200u;  // he is going up with it
    // The pools are emptied before each post, so the count comes from that post alone. It is read
    // without an update, so what is tested is whether help gets posted, not whether it is carried
    // out.
    const auto helps = [&] {
        Intent_InitPools();
        Intent_PostDriveHelp(driver, 0);
        return Intent_InUse();
    };
    ASSERT_GT(helps(), 0) << "a drive into a crowded lane draws help";
    GameFlowOverride_Start();
    EXPECT_EQ(helps(), 0) << "held through the free-throw moment";
    GameFlowOverride_Finish();
    // Without this check the next count could pass just because the override had been switched
    // off. The hold must depend on the override being unfinished, not on its being active.
    ASSERT_EQ(GameFlowOverride_IsActive(), 1);
    EXPECT_GT(helps(), 0) << "a finished override holds nothing";
    GameFlowOverride_Reset();
    ball->flags = flags;
}

// A loose-ball chase is left to a teammate who already dives for the ball or saves it.
TEST_F(Intentions, NoLooseBallChaseWhileATeammateDivesOrSavesTheBall)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_LOOSE);
    COURT_ACTOR* chaser = Player(Home(), 2);
    COURT_ACTOR* mate = Player(Home(), 3);
    ASSERT_NE(chaser, nullptr);
    ASSERT_NE(mate, nullptr);
    // His own move is also the third case of the loop, the control: there the chase must start,
    // which shows that the other two are stopped by the mate's move and not by the set-up.
    const MOVE_DESCRIPTOR* own = mate->moveState->current;
    for (const MOVE_DESCRIPTOR* busy : {&MoveDesc_Dive, &MoveDesc_SaveBall, own}) {
        Bhv_ClearAll(chaser);
        Intent_InitPools();
        mate->moveState->current = busy;
        Intent_PostChaseLooseBall(chaser);
        // Accepting and acting take separate updates, so the clock moves in three steps of 0.1 s
        // with an update after each, and the chase is looked for only after the last.
        for (int32_t i = 0; i < 3; ++i) {
            Advance(0.1f);
            Intent_UpdateAll();
        }
        EXPECT_EQ(Bhv_IsChasingBall(chaser) != 0, busy == own) << (busy == &MoveDesc_Dive ? "dive" : busy == own ? "free" : "save");
    }
    mate->moveState->current = own;
    Bhv_ClearAll(chaser);
}

TEST_F(Intentions, EveryOnCourtPlayerHasATable)
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) EXPECT_NE(Intent_GetTable(a), nullptr);
    EXPECT_EQ(Intent_InUse(), 0);
    EXPECT_EQ(Intent_LinksInUse(), 0);
}

// The first post of a kind wins: the second neither replaces it nor queues behind it, so the link
// has no successor and the second intention gains no reference.
TEST_F(Intentions, TwoPostsOfOneKindToOnePlayerKeepTheFirst)
{
    COURT_ACTOR* p = Player(Away(), 2);
    INTENT* first = Intent_Alloc();
    INTENT* second = Intent_Alloc();
    Intent_PostToActor(p, INTENT_SHADOW, first);
    Intent_PostToActor(p, INTENT_SHADOW, second);
    INTENT_LINK* link = Intent_GetPending(Intent_GetTable(p), INTENT_SHADOW);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->intent, first);
    EXPECT_EQ(link->next, nullptr);
    EXPECT_EQ(second->references, 0);
    // Two intentions are in use before this call. The update takes back the one without
    // references, while the first survives because its link still holds it, so 2 becomes 1.
    Intent_UpdateAll();
    EXPECT_EQ(Intent_InUse(), 1) << "the dropped one is collected at the end of the frame";
}

TEST_F(Intentions, KindZeroFiresInItsPostingFrameAndADelayedKindNever)
{
    Game_GetState()->phase = PHASE_TIPOFF;
    COURT_ACTOR* jumper = Player(Home(), 5);
    // The toss moves a jumper from wait state B to wait state A, so he must be in B first; the
    // check after it keeps a failed set-up from looking like a failed toss.
    Bhv_PushJumpBallWaitB(jumper);
    ASSERT_EQ(Bhv_IsJumpBallWaitB(jumper), 1);
    Intent_PostJumpBallToss();
    Intent_PostBasketMade();
    INTENT_TABLE* t = Intent_GetTable(jumper);
    ASSERT_NE(Intent_GetPending(t, INTENT_JUMPBALL_TOSS), nullptr);
    ASSERT_NE(Intent_GetPending(t, INTENT_BASKET_MADE), nullptr);
    StandIn_ClearLog();
    Intent_UpdateAll();
    EXPECT_EQ(Intent_GetPending(t, INTENT_JUMPBALL_TOSS), nullptr) << "kind 0 acted at once";
    EXPECT_EQ(Bhv_IsJumpBallWaitA(jumper), 1) << "the toss sends the jumper up for the ball";
    // The clock has not moved since the last update. The kind must still be pending, which shows
    // that its delay is measured in time and not in frames.
    Intent_UpdateAll();
    EXPECT_NE(Intent_GetPending(t, INTENT_BASKET_MADE), nullptr) << "a reaction time above 0 waits";
    // 0.2 s is more than the longest possible delay, so the result does not depend on the random
    // draw.
    Advance(0.2f);
    Intent_UpdateAll();
    EXPECT_EQ(Intent_GetPending(t, INTENT_BASKET_MADE), nullptr) << "0.15 s at most";
}

TEST_F(Intentions, AtMostOneActionAPlayerAFrameTheLowerKindFirst)
{
    COURT_ACTOR* p = Player(Home(), 3);
    INTENT* a = Intent_Alloc();
    INTENT* b = Intent_Alloc();
    // The higher kind is posted first on purpose: if the order of posting decided, this one would
    // act first.
    Intent_PostToActor(p, INTENT_PASS_LANE, a);   // kind 14, no reaction time, no condition
    Intent_PostToActor(p, INTENT_JUMPBALL_TOSS, b);  // kind 0
    INTENT_TABLE* t = Intent_GetTable(p);
    Intent_UpdateAll();
    EXPECT_EQ(Intent_GetPending(t, INTENT_JUMPBALL_TOSS), nullptr);
    EXPECT_NE(Intent_GetPending(t, INTENT_PASS_LANE), nullptr) << "one action this frame";
    // The intention left over needs no further clock time; the next update alone lets it act.
    Intent_UpdateAll();
    EXPECT_EQ(Intent_GetPending(t, INTENT_PASS_LANE), nullptr);
}

// An empty pool makes Intent_Alloc return null, and a post that gets no intention must make no
// links either. The ones taken here are never linked to a player, so the update finds them without
// references and frees them all.
TEST_F(Intentions, WithThirtyInUseAFurtherPostDoesNothing)
{
    INTENT* taken[INTENT_POOL_SIZE];
    for (INTENT*& in : taken) {
        in = Intent_Alloc();
        ASSERT_NE(in, nullptr);
    }
    EXPECT_EQ(Intent_Alloc(), nullptr);
    Intent_PostBasketMade();
    EXPECT_EQ(Intent_LinksInUse(), 0) << "no intention to post";
    Intent_UpdateAll();
    EXPECT_EQ(Intent_InUse(), 0) << "none was posted; the end of the frame takes all back";
    Intent_PostBasketMade();
    // The pool works again after the collection: one post links all ten players on court.
    EXPECT_EQ(Intent_LinksInUse(), 10);
}

TEST_F(Intentions, AHeldComputerPlayerWaitsAndADirectUserActsOnTime)
{
    COURT_ACTOR* cpu = Player(Home(), 2);
    COURT_ACTOR* user = Player(Home(), 3);
    CONTROL_RECORD* uc = user->control;
    ASSERT_NE(uc, nullptr);
    const int32_t savedIndex = uc->controllerIndex;
    const uint32_t savedFlags = uc->flags;
    // Index 0 with no flags makes this player count as directly controlled by a user, which is
    // what exempts him from the hold. Both values are restored at the end.
    uc->controllerIndex = 0;
    uc->flags = 0;
    Intent_PostBasketMade();
    Intent_UpdateAll();  // accepted and scheduled
    Intent_SetHeld(Intent_GetTable(cpu));
    Intent_SetHeld(Intent_GetTable(user));
    // One second is far beyond the 0.15 s limit of this kind, so both players are overdue and only
    // the hold can keep one of them waiting.
    Advance(1.0f);
    Intent_UpdateAll();
    EXPECT_NE(Intent_GetPending(Intent_GetTable(cpu), INTENT_BASKET_MADE), nullptr) << "held past its due time";
    EXPECT_EQ(Intent_GetPending(Intent_GetTable(user), INTENT_BASKET_MADE), nullptr) << "direct control is never held";
    // A hold delays the action without dropping it. The due time has already passed, so the first
    // update after the release acts with no further advance.
    Intent_ClearHeld(Intent_GetTable(cpu));
    Intent_UpdateAll();
    EXPECT_EQ(Intent_GetPending(Intent_GetTable(cpu), INTENT_BASKET_MADE), nullptr);
    Intent_ClearHeld(Intent_GetTable(user));
    uc->controllerIndex = savedIndex;
    uc->flags = savedFlags;
}

TEST_F(Intentions, APassIntentionForATeamThatLostTheBallIsConsumedDoingNothing)
{
    COURT_ACTOR* passer = Player(Home(), 1);
    COURT_ACTOR* receiver = Player(Home(), 2);
    const VECTOR4 point{0.0f, 0.0f, 300.0f, 1.0f};
    Intent_PostPassStart(passer, receiver, &point, 0);
    COURT_ACTOR* defender = Player(Away(), 2);
    ASSERT_NE(Intent_GetPending(Intent_GetTable(defender), INTENT_PASS_START), nullptr);
    EXPECT_EQ(Intent_GetPending(Intent_GetTable(receiver), INTENT_PASS_START), nullptr) << "only the defence";
    // The ball changes sides after the post but before the due time. The intention is already in
    // the defender's table, so it has to be consumed there without effect instead of staying
    // pending.
    Game_GetState()->offence = Away();
    StandIn_ClearLog();
    Intent_UpdateAll();  // accepted and scheduled
    Advance(2.0f);
    Intent_UpdateAll();
    EXPECT_EQ(Intent_GetPending(Intent_GetTable(defender), INTENT_PASS_START), nullptr);
    ASSERT_NE(Defense_GetDefenderState(defender), nullptr);
    EXPECT_NE(Defense_GetDefenderState(defender)->ballFocus, receiver) << "no ball focus on the receiver";
    Game_GetState()->offence = Home();
}

// Clearing a kind removes the links of all players, and the intention goes back with the last of
// them. No update is needed for that, unlike an intention that never got a link, which waits for
// the end of the frame.
TEST_F(Intentions, ClearingAKindFreesItsLinksAndTheirIntention)
{
    Intent_PostBasketMade();
    EXPECT_EQ(Intent_InUse(), 1);
    Intent_ClearKindAll(INTENT_BASKET_MADE);
    EXPECT_EQ(Intent_LinksInUse(), 0);
    EXPECT_EQ(Intent_InUse(), 0) << "the last link gave it back";
}

}  // namespace

namespace {

// The help rotation's double team goes through the defence's start: the trap is recorded with
// the helper as trapper, and the helper and the target's own defender are sent to trap him.
TEST_F(Intentions, TheHelpRotationsDoubleTeamRecordsTheTrapAndSendsBothTrappersOnItsTarget)
{
    COURT_ACTOR* defender = Player(Away(), 3);
    COURT_ACTOR* target = Player(Home(), 1);
    COURT_ACTOR* own = Defense_FindMatchedPlayer(target);
    ASSERT_NE(own, nullptr);
    // The trap needs two different players; if the helper were the target's own defender, the loop
    // below would check one man twice.
    ASSERT_NE(own, defender);
    Ball_AttachToPlayer(Ball_GetGameBall(), target);
    Defense_GetDefenderState(defender)->ballFocus = target;
    Bhv_ClearAll(defender);
    Bhv_ClearAll(own);
    INTENT* in = Intent_Alloc();
    // The first word carries the target, stored as an integer as wide as a pointer.
    in->words[0] = reinterpret_cast<intptr_t>(target);
    Intent_PostToActor(defender, INTENT_DOUBLE_TEAM, in);
    Intent_UpdateAll();  // accepted and scheduled
    Advance(2.0f);
    Intent_UpdateAll();
    EXPECT_EQ(Intent_GetPending(Intent_GetTable(defender), INTENT_DOUBLE_TEAM), nullptr);
    EXPECT_EQ(Defense_GetState()->doubler, defender);
    EXPECT_EQ(Defense_GetState()->doubleTarget, target);
    // The trap takes two stages: the double-team intention has recorded it, and the shadow
    // intentions it led to now need their own update, delay and second update before the trappers
    // have their state.
    for (COURT_ACTOR* trapper : {defender, own}) {
        Intent_UpdateAll();  // the shadow intentions accepted and scheduled
        Advance(2.0f);
        Intent_UpdateAll();
        // The state is searched for in the whole stack, not just at the top. The frame's data may
        // be read as DOUBLE_TEAM_FRAME only because the search matched that state.
        const BHV_FRAME* frame = Bhv_Find(Bhv_GetStack(trapper), &DoubleTeam);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(reinterpret_cast<const DOUBLE_TEAM_FRAME*>(frame->data)->target, target);
        EXPECT_EQ(reinterpret_cast<const DOUBLE_TEAM_FRAME*>(frame->data)->requested, 0);
    }
    Bhv_ClearAll(defender);
    Bhv_ClearAll(own);
    Defense_GetState()->doubler = nullptr;
    Defense_GetState()->doubleTarget = nullptr;
}

// The steal chance's approach starts the reach for the ball of a holder nearby, with its code as
// the steal style; the cut-off starts the step into the attacker's path for the charge.
TEST_F(Intentions, TheApproachAndTheCutOffStartTheirDefenceStates)
{
    struct CASE {
        int32_t kind;
        int32_t (*running)(COURT_ACTOR*);
    };
    // Each kind is paired with the query that tells whether its state is running, so both go
    // through the same steps.
    for (const CASE c : {CASE{INTENT_APPROACH, Bhv_IsStealingOnHolder}, CASE{INTENT_CUT_OFF, Bhv_IsTakingCharge}}) {
        COURT_ACTOR* defender = Player(Away(), 3);
        COURT_ACTOR* target = Player(Home(), 1);
        Bhv_ClearAll(defender);
        Place(target, 0.0f, 300.0f);
        Place(defender, 100.0f, 300.0f);
        INTENT* in = Intent_Alloc();
        in->words[0] = reinterpret_cast<intptr_t>(target);
        // The third word carries the code; 5 must come back as the steal style below. The cut-off
        // case gets the word too, but nothing is checked about it there.
        in->words[2] = 5;
        Intent_PostToActor(defender, c.kind, in);
        Intent_UpdateAll();
        Advance(2.0f);
        Intent_UpdateAll();
        EXPECT_TRUE(c.running(defender)) << c.kind;
        // EXPECT_TRUE does not stop the test, so the state is checked again before the top frame
        // is read as STEAL_ON_HOLDER_FRAME; another state's data would be misread.
        if (c.kind == INTENT_APPROACH && c.running(defender)) {
            EXPECT_EQ(reinterpret_cast<STEAL_ON_HOLDER_FRAME*>(Bhv_GetTop(Bhv_GetStack(defender))->data)->style, 5);
        }
        Bhv_ClearAll(defender);
    }
}

}  // namespace
