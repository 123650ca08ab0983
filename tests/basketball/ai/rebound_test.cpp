/*
 * Puts the game ball in the air over the lane and checks how the defence goes after the rebound:
 * when a man reacts, who boxes out, who may commit to the ball and which attacker each slot takes.
 * The box-out cases start from cleared behaviours, run the top one by hand where its update
 * matters, and read its frame. Ball, game phase, gameplay clock and assignments are shared state,
 * so a test sets what it needs before the call it checks. The geometry test at the end needs no
 * game.
 */
#include "basketball/code/ai/rebound.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballflight.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/gameplayer.h"
#include "tests/basketball/ai/ball_body_fixture.h"
#include "tests/basketball/ai/defence_fixture.h"
#include "tests/support/gameplay_clock.h"

namespace {

class ReboundTest : public DefenceGame {
protected:
    // The game ball up in the air over the attacked basket's lane, falling from `height`.
    BALL_RECORD* Shot(float height, float fallSpeed = 0.0f)
    {
        BALL_RECORD* ball = Ball_GetGameBall();
        Ball_Release(ball, BALL_STATE_SHOT);
        Ball_SetState(ball, BALL_STATE_SHOT);
        VECTOR4 basket{};
        Actor_GetTargetBasketPosition(&basket, holder);
        // A negative `fallSpeed` sends the ball up: -50 gives a vertical velocity of +50.
        BallBodyFixture_Place(ball->physics, VECTOR4{0.0f, height, basket.z * 0.9f, 1.0f}, VECTOR4{0.0f, -fallSpeed, 0.0f, 0.0f});
        ball->landingTime = 100.0f;
        return ball;
    }
    // The cast checks nothing, so the box-out must be the top behaviour when this is called.
    static BOXOUT_FRAME* Frame(COURT_ACTOR* d) { return reinterpret_cast<BOXOUT_FRAME*>(Bhv_GetTop(d->behaviours)->data); }
};

TEST_F(ReboundTest, TheRebounderLeavesByHisRatingBeforeTheExpectedRebound)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    struct CASE {
        int32_t rating;
        float centre;
    };
    for (const CASE& c : {CASE{99, -1.05f}, CASE{35, 0.0f}, CASE{75, -0.65f}}) {
        Actor_GetGamePlayer(defenders[0])->ratingCache[18] = c.rating;
        // The reaction varies from call to call, so each rating is sampled 40 times against its
        // window; rating 99 must stay between -1.2 and -0.9.
        for (int32_t i = 0; i < 40; ++i) {
            const float r = Def_ReboundReaction(defenders[0], ball);
            EXPECT_GE(r, c.centre - 0.15f - 1e-5f) << c.rating;
            EXPECT_LE(r, c.centre + 0.15f + 1e-5f) << c.rating;
        }
    }
    // defenders[0] still has rating 75 from the last case, whose window is -0.8 to -0.5. That is
    // where the bound below comes from, so reordering the cases would change it.
    Bhv_SetReboundReactions(ball);
    const float r = defenders[0]->behaviours->reboundTime;
    EXPECT_LE(r, -0.5f) << "the shot sets each defender's reaction";
}

TEST_F(ReboundTest, AShotInTheAirTakesTheGuardsToTheBoxOutAndAtMostTwoGoForTheBall)
{
    for (COURT_ACTOR* d : defenders) {
        Bhv_ClearAll(d);
        Bhv_StartGuarding(d);
    }
    BALL_RECORD* ball = Shot(200.0f);  // already low: everyone goes for it
    for (COURT_ACTOR* d : defenders) {
        // One update of the guarding behaviour must be enough to put the box-out on top.
        Bhv_RunTop(d, d->behaviours);
        ASSERT_TRUE(Bhv_IsCurrent(d->behaviours, &BoxOut)) << "defender " << d->index;
        EXPECT_EQ(Frame(d)->goingForBall, 1);
    }
    // Going for the ball and being committed are separate: every defender has `goingForBall` set,
    // yet the committed ones stay within the limit.
    int32_t committed = 0;
    for (COURT_ACTOR* d : defenders) committed += Reb_GetCommitted(d);
    EXPECT_GE(committed, 1);
    EXPECT_LE(committed, REBOUND_COMMIT_LIMIT);
    // The ball no longer in the air (knocked loose here): the box-out ends on the next frame.
    Ball_SetState(ball, BALL_STATE_LOOSE);
    Bhv_RunTop(defenders[0], defenders[0]->behaviours);
    EXPECT_EQ(Bhv_Find(defenders[0]->behaviours, &BoxOut), nullptr);
}

TEST_F(ReboundTest, ANearerThirdDefenderDisplacesTheFarthestCommittedOne)
{
    ClearCourt();
    BALL_RECORD* ball = Shot(200.0f);
    VECTOR4 landing{};
    Ball_GetNearFloorPoint(ball, &landing);
    // Distances from the landing point are 100, 300 and 20, so defenders[1] is the one to be
    // displaced.
    Place(defenders[0], landing.x + 100.0f, landing.z);
    Place(defenders[1], landing.x + 300.0f, landing.z);
    Place(defenders[2], landing.x + 20.0f, landing.z);
    for (int32_t i = 0; i < 3; ++i) {
        Bhv_ClearAll(defenders[i]);
        ASSERT_NE(Bhv_StartBoxOut(defenders[i]), nullptr);
    }
    Frame(defenders[0])->committed = 1;
    Frame(defenders[1])->committed = 1;
    // The result tells whether this man may go, not how many are committed: two are, and he gets
    // 0. The next call also changes state, taking the place from the man at 300 for the one at 20,
    // so the order of these checks matters.
    EXPECT_EQ(Reb_CountCommitted(defenders[3], &landing, 2), 0) << "two committed, he is not nearer";
    EXPECT_EQ(Reb_CountCommitted(defenders[2], &landing, 2), 1);
    EXPECT_EQ(Reb_GetCommitted(defenders[1]), 0) << "the farthest loses his place";
    EXPECT_EQ(Reb_GetCommitted(defenders[0]), 1);
    EXPECT_EQ(Reb_CountCommitted(nullptr, &landing, 2), 0);
}

TEST_F(ReboundTest, DuringAFreeThrowNoCommitUntilTheRimOrTheFall)
{
    Game_GetState()->phase = PHASE_FREE_THROWS;
    struct CASE {
        float height;
        float fall;
        uint32_t flags;
        int32_t commits;
    };
    const CASE cases[] = {{200.0f, -50.0f, 0u, 0},  // low but rising, untouched
                          {200.0f, 0.0f, BALL_FLAG_RIM_TOUCHED, 1},
                          {200.0f, 0.0f, BALL_FLAG_BOARD_TOUCHED, 1},
                          {290.0f, 100.0f, 0u, 1}};
    for (const CASE& c : cases) {
        BALL_RECORD* ball = Shot(c.height, c.fall);
        ball->flags |= c.flags;
        // Overrides the 100 that Shot sets, leaving only the free-throw conditions to decide
        // whether he commits.
        ball->landingTime = -100.0f;  // the reaction time is long past
        COURT_ACTOR* d = defenders[0];
        Bhv_ClearAll(d);
        ASSERT_NE(Bhv_StartBoxOut(d), nullptr);
        // The free throw keeps the ball live only in flight: run the update in phase 9 rules.
        Game_GetState()->phase = PHASE_FREE_THROWS;
        Bhv_RunTop(d, d->behaviours);
        ASSERT_TRUE(Bhv_IsCurrent(d->behaviours, &BoxOut));
        EXPECT_EQ(Frame(d)->committed, c.commits) << c.height << "/" << c.fall << "/" << c.flags;
        // The cases share one ball, so a touch flag left set could make the last case commit
        // without its fall being tested.
        ball->flags &= ~c.flags;
    }
}

TEST_F(ReboundTest, TheAssignmentGivesEveryAttackerOneDefenderAndKeepsContactPairs)
{
    Shot(400.0f);
    GameplayClock_Set(1.0f);
    Def_ClearBoxOutAssignments();
    Def_RefreshBoxOutAssignments();
    int32_t assigned = 0;
    for (COURT_ACTOR* a : attackers) assigned += Def_IsBoxOutAssigned(a);
    EXPECT_EQ(assigned, 5);
    // Slots count from 1. Comparing each pair once shows that no attacker is given to two
    // defenders.
    for (int32_t s = 1; s <= BOXOUT_SLOTS; ++s) {
        for (int32_t t = s + 1; t <= BOXOUT_SLOTS; ++t) EXPECT_NE(Def_GetBoxOutSlot(s), Def_GetBoxOutSlot(t));
    }
    Def_RemoveBoxOutAttacker(attackers[2]);
    EXPECT_EQ(Def_IsBoxOutAssigned(attackers[2]), 0);
    Def_RefreshBoxOutAssignments();
    EXPECT_EQ(Def_IsBoxOutAssigned(attackers[2]), 0) << "at most every half second";
    // 0.6 s after the refresh at 1.0, so the half-second limit has passed and the removed attacker
    // is assigned again.
    GameplayClock_Set(1.6f);
    Def_RefreshBoxOutAssignments();
    EXPECT_EQ(Def_IsBoxOutAssigned(attackers[2]), 1);
    // A defender linked in contact with an attacker (a post-up, a bump) keeps him.
    COURT_ACTOR* d = defenders[0];
    // A defender's slot is his place in his team's on-court list, counted from 1, so the first man
    // has slot 1.
    int32_t slot = 1;
    for (COURT_ACTOR* p = d->team->onCourt; p != nullptr && p != d; p = Actor_NextSameSide(p)) ++slot;
    Contact_LinkPair(d, attackers[4]);
    EXPECT_EQ(Team_GetContactPairPartner(d), attackers[4]);
    EXPECT_EQ(Team_GetContactPairPartner(attackers[4]), d);
    Def_ClearBoxOutAssignments();
    // Again 0.6 s after the last rebuild at 1.6, or the refresh could be skipped.
    GameplayClock_Set(2.2f);
    Def_RefreshBoxOutAssignments();
    EXPECT_EQ(Def_GetBoxOutSlot(slot), attackers[4]) << "his contact pair is his to box out";
    Contact_ClearChain(d);
    EXPECT_EQ(Team_GetContactPairPartner(d), nullptr);
    Def_ClearBoxOutAssignments();
}

TEST(ReboundGeometry, TheDistanceToALineIsAbsoluteAndAPointLineIsADistance)
{
    const VECTOR4 a{0.0f, 0.0f, 0.0f, 1.0f}, b{0.0f, 0.0f, 100.0f, 1.0f};
    // The line runs along z, so the distance is just |x|. `right` lies at z 500, well past b at
    // 100, and still gives 40: the line has no ends.
    const VECTOR4 left{-30.0f, 0.0f, 50.0f, 1.0f}, right{40.0f, 0.0f, 500.0f, 1.0f};
    EXPECT_FLOAT_EQ(Geo_AbsDistToLine(&left, &a, &b), 30.0f);
    EXPECT_FLOAT_EQ(Geo_AbsDistToLine(&right, &a, &b), 40.0f);
    EXPECT_FLOAT_EQ(Geo_AbsDistToLine(&left, &a, &a), std::hypot(30.0f, 50.0f));
}

}  // namespace
