/*
 * Checks how a defender answers a shot: when he jumps, whether he falls for a fake, and how the
 * contest behaviour asks for a block and ends. The rating and distance rules are tested by calling
 * the decisions many times, as they draw at random. The behaviour tests instead run the top of the
 * defender's behaviour stack by hand and swap the current move of a player, so that a block or a
 * shot begins and ends exactly when the test says.
 */
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/ai/contest.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/defencesteal.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/guardspot.h"
#include "basketball/code/ai/shottests.h"
#include "tests/basketball/ai/defence_fixture.h"
#include "tests/support/gameplay_clock.h"

namespace {

class ContestTest : public DefenceGame {
protected:
    // The ratings go straight into the cache of the player's game record, at the two indices these
    // tests vary together.
    static void SetRatings(COURT_ACTOR* a, int32_t r10, int32_t r11)
    {
        PLAYER_GAME_RECORD* g = Actor_GetGamePlayer(a);
        ASSERT_NE(g, nullptr);
        g->ratingCache[10] = r10;
        g->ratingCache[11] = r11;
    }
    // The holder this far from the basket he attacks, straight out; the defender beside him.
    void Shooter(float fromBasket, float defenderGap)
    {
        ClearCourt();
        VECTOR4 basket{};
        Actor_GetTargetBasketPosition(&basket, holder);
        // The sign points from the centre toward the basket under attack, so subtracting moves the
        // shooter back into the court for either basket.
        const float dir = basket.z > 0.0f ? 1.0f : -1.0f;
        Place(holder, 0.0f, basket.z - dir * fromBasket);
        Place(defenders[0], defenderGap, basket.z - dir * fromBasket);
    }
};

TEST_F(ContestTest, TheJumpFallsInTheRatingsWindowAroundTheRelease)
{
    struct CASE {
        int32_t rating;
        float low, high;
    };
    // The window is symmetric about the release and narrows as the rating rises: a 99 jumps within
    // 0.05 of it, a 50 within 0.35.
    const CASE cases[] = {{99, -0.05f, 0.05f}, {50, -0.35f, 0.35f}, {75, -0.2f, 0.2f}};
    for (const CASE& c : cases) {
        Shooter(500.0f, 100.0f);
        SetRatings(defenders[0], c.rating, c.rating);
        float low = 0.0f, high = 0.0f;
        Def_JumpWindow(defenders[0], holder, &low, &high);
        EXPECT_NEAR(low, c.low, 1e-5f) << c.rating;
        EXPECT_NEAR(high, c.high, 1e-5f) << c.rating;
        for (int32_t i = 0; i < 50; ++i) {
            // The stack is emptied before every draw. A contest already on it would be found and
            // reused, and its old jump offset returned instead of a new one.
            Bhv_ClearAll(defenders[0]);
            const CONTEST_FRAME* f = Bhv_StartContestShot(defenders[0], holder, 0);
            ASSERT_NE(f, nullptr);
            EXPECT_GE(f->jumpOffset, c.low - 1e-5f);
            EXPECT_LE(f->jumpOffset, c.high + 1e-5f);
        }
    }
}

TEST_F(ContestTest, AFarShooterIsNeverBittenOnAndIndexFourNeverBitesFarOut)
{
    SetRatings(defenders[0], 35, 35);
    struct CASE {
        float fromBasket;
        int32_t index;
        bool never;
    };
    // At exactly 975.36 the shooter already counts as far. The last row is the counterpart to the
    // others: at 600 with index 0 some bites must occur, so a function that always returns 0
    // fails.
    const CASE cases[] = {{975.36f, 0, true}, {1100.0f, 0, true}, {600.0f, 4, true}, {600.0f, 0, false}};
    for (const CASE& c : cases) {
        Shooter(c.fromBasket, 300.0f);
        int32_t bites = 0;
        for (int32_t i = 0; i < 200; ++i) bites += Def_DrawBitesOnFake(holder, defenders[0], c.index);
        if (c.never) {
            EXPECT_EQ(bites, 0) << c.fromBasket << "/" << c.index;
        } else {
            EXPECT_GT(bites, 0) << c.fromBasket << "/" << c.index;
        }
    }
    EXPECT_EQ(Def_DrawBitesOnFake(nullptr, defenders[0], 0), 0);
}

TEST_F(ContestTest, NoJumpButtonBeyondReachButAlwaysOneOnAPreparedShot)
{
    SetRatings(defenders[0], 99, 99);
    Shooter(200.0f, 280.0f);
    for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(Def_BlockJumpDecision(defenders[0], holder, 0, 0), 0);
    // The defender and the gap are the same as in the loop above; only the last argument, the
    // prepared shot, turns the refusal into a jump.
    EXPECT_EQ(Def_BlockJumpDecision(defenders[0], holder, 0, 1), BLOCK_JUMP_BUTTON);
    Shooter(200.0f, 60.0f);
    int32_t jumps = 0;
    // The decision returns button bits, so it is compared with 0 to count jumps and not to add up
    // masks.
    for (int32_t i = 0; i < 50; ++i) jumps += Def_BlockJumpDecision(defenders[0], holder, 0, 0) != 0;
    EXPECT_GT(jumps, 0) << "close to a near shooter he leaves the floor";
}

TEST_F(ContestTest, TheWatchStaysWhileTheBlockRunsAndEndsAfterIt)
{
    COURT_ACTOR* d = defenders[0];
    // The watch goes through three stages: before the block it returns 0 and the caller carries
    // on, during the block it returns 1 with an empty result, and after it 1 with the result that
    // pops the behaviour and runs the next one.
    ACTION_WATCH w{};
    Bhv_InitActionWatch(&w, Mvs_IsBlockKind, ACTION_BLOCK);
    int32_t result = -1;
    EXPECT_EQ(Bhv_WatchAction(d, &w, &result), 0) << "no block yet: carry on";
    d->control->requestedMove = 0;
    Bhv_RequestAction(d, &w, BLOCK_JUMP_BUTTON | 0x1u);
    EXPECT_EQ(d->control->requestedMove, ACTION_BLOCK);
    EXPECT_EQ(d->control->stateBits & 0x6u, 0x4u) << "only buttons 1 and 2 follow the request";
    const MOVE_DESCRIPTOR block = {0x09u << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};
    const MOVE_DESCRIPTOR* saved = d->moveState->current;
    d->moveState->current = &block;
    EXPECT_EQ(Bhv_WatchAction(d, &w, &result), 1);
    EXPECT_EQ(result, 0);
    d->control->requestedMove = 0;
    // The request field was cleared just before, so a 0 here shows that the watch, having seen its
    // block, did not ask again.
    Bhv_RequestAction(d, &w, 0);
    EXPECT_EQ(d->control->requestedMove, 0) << "a started watch asks no more";
    // Putting the old move back ends the block for the watch. It also has to happen before the
    // test returns, because the descriptor is a local.
    d->moveState->current = saved;
    EXPECT_EQ(Bhv_WatchAction(d, &w, &result), 1);
    EXPECT_EQ(result, BHV_RESULT_POP | BHV_RESULT_RERUN);
}

TEST_F(ContestTest, TheContestIsPushedOnceAndOnlyAgainstTheHolder)
{
    COURT_ACTOR* d = defenders[0];
    Bhv_ClearAll(d);
    EXPECT_EQ(Bhv_StartContestShot(d, attackers[2], 0), nullptr) << "not the holder";
    ASSERT_NE(Bhv_StartContestShot(d, holder, 1), nullptr);
    ASSERT_NE(Bhv_StartContestShot(d, holder, 2), nullptr);
    EXPECT_EQ(d->behaviours->depth, 1) << "found, not pushed twice";
    EXPECT_TRUE(Bhv_IsContestingShot(d));
    EXPECT_EQ(Bhv_StartGuarding(d), 1) << "the contest is a defender job";
    // The charge is tested on a second defender, so the first one keeps his contest for the check
    // at the end.
    Bhv_ClearAll(defenders[1]);
    ASSERT_NE(Bhv_StartTakeCharge(defenders[1], holder), nullptr);
    EXPECT_EQ(Bhv_StartContestShot(defenders[1], holder, 0), nullptr) << "not while taking a charge";
    Bhv_ClearAll(defenders[1]);
    EXPECT_EQ(Bhv_StartContestShot(nullptr, holder, 0), nullptr);
    // The holder is not shooting: the contest ends on its first update.
    Bhv_RunTop(d, d->behaviours);
    EXPECT_FALSE(Bhv_IsContestingShot(d));
}

}  // namespace

namespace {

// Through the shot's start: his man going up with the ball (a prepared shot here) sends the
// guard beside him into the contest, which asks for the block with the jump button at once.
TEST_F(ContestTest, TheGuardContestsHisOwnMansShotAndRequestsTheBlock)
{
    Shooter(300.0f, 80.0f);
    COURT_ACTOR* d = defenders[0];
    Bhv_ClearAll(d);
    // Guarding is put on the stack first. The contest goes on top of it, and when it ends the
    // guard behaviour is current again, as the last check shows.
    Bhv_StartGuarding(d);
    Bhv_RunTop(d, d->behaviours);
    EXPECT_FALSE(Bhv_IsContestingShot(d)) << "no shot, no contest";
    const MOVE_DESCRIPTOR prepared = {0x06u << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};
    const MOVE_DESCRIPTOR* saved = holder->moveState->current;
    holder->moveState->current = &prepared;
    GameplayClock_Set(5.0f);
    Mvs_NoteShotReleased(holder);
    Bhv_RunTop(d, d->behaviours);
    EXPECT_FALSE(Bhv_IsContestingShot(d)) << "the guard state alone starts no contest";
    // The event is what sends the guard into the contest. The prepared move and the noted release
    // were in place for the previous run and started nothing.
    EVT_JumpshotStarted(holder);
    GameplayClock_Set(5.2f);
    // The request is cleared so that the block seen below must come from this run.
    d->control->requestedMove = 0;
    Bhv_RunTop(d, d->behaviours);
    EXPECT_TRUE(Bhv_IsContestingShot(d));
    EXPECT_EQ(d->control->requestedMove, ACTION_BLOCK);
    EXPECT_NE(d->control->stateBits & BLOCK_JUMP_BUTTON, 0u) << "a prepared shot always gets the jump";
    // This ends the prepared shot and also takes the pointer to the local descriptor out of the
    // actor.
    holder->moveState->current = saved;
    Bhv_RunTop(d, d->behaviours);
    EXPECT_FALSE(Bhv_IsContestingShot(d)) << "the prepared shot is over";
    EXPECT_TRUE(Bhv_IsCurrent(d->behaviours, &Bhv_GuardMan));
}

// A release from an earlier game is not one just made: the new game's clock starts again and its
// players reuse the old ones' records, so a kept release read as a shot still in the air.
TEST_F(ContestTest, ANewGameForgetsTheLastGamesRelease)
{
    GameplayClock_Set(5.0f);
    Mvs_NoteShotReleased(holder);
    // Without this the final check could pass simply because no release had been recorded.
    ASSERT_EQ(Mvs_GetLastShooter(), holder);
    game.Stop();
    // The pointers belong to the game that was stopped, so they are dropped before the new one
    // starts, and the holder is looked up afresh below.
    for (COURT_ACTOR*& d : defenders) d = nullptr;
    ASSERT_TRUE(game.StartLive());
    EXPECT_EQ(Mvs_GetLastShooter(), nullptr);
    COURT_ACTOR* now = Ball_GetHolderPlayer();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(Mvs_WasShooting(now), 0) << "the new holder shot nothing";
}

}  // namespace
