/*
 * Tests the court's geometry together with things that must follow an actor: the ball in a
 * holder's hand and the mops of the mop boys. The pure checks pass points to the bounds and edge
 * functions without a game. The others start a headless game, attach the ball and compare its
 * block with the holder's pose, first after a single placement pass, then after the motion pass
 * and a whole frame.
 */
#include "basketball/code/ai/courtbounds.h"

#include <gtest/gtest.h>
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/prop.h"
#include <cmath>

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/ball.h"
#include "tests/support/headless_game.h"

namespace {

TEST(CourtBounds, TheRectangleIncludesItsLinesAndTheMarginMovesThem)
{
    struct CASE {
        float x, z, margin;
        int32_t on;
    };
    // A positive margin widens the court and a negative one shrinks it. With -100 the side limit
    // is 675.4, so 700 is off; with 30 the limits are 805.4 and 1462.56, so the last point is on.
    const CASE cases[] = {
        {775.4f, 0.0f, 0.0f, 1},   {775.5f, 0.0f, 0.0f, 0},     {-775.4f, 1432.56f, 0.0f, 1},
        {0.0f, -1432.6f, 0.0f, 0}, {700.0f, 0.0f, -100.0f, 0}, {800.0f, 1450.0f, 30.0f, 1},
    };
    for (const CASE& c : cases) {
        const VECTOR4 p{c.x, 0.0f, c.z, 1.0f};
        EXPECT_EQ(Play_IsOnCourt(&p, c.margin), c.on) << c.x << ", " << c.z << " margin " << c.margin;
    }
    VECTOR4 inside{100.0f, 5.0f, -200.0f, 1.0f};
    Play_ClampToCourt(&inside, 0.0f);
    EXPECT_EQ(inside.x, 100.0f);
    EXPECT_EQ(inside.z, -200.0f);
    // Both axes are out, and each is brought to its own limit plus the margin of 10 with its sign
    // kept. The height is not touched.
    VECTOR4 out{-900.0f, 5.0f, 1500.0f, 1.0f};
    Play_ClampToCourt(&out, 10.0f);
    EXPECT_FLOAT_EQ(out.x, -785.4f);
    EXPECT_FLOAT_EQ(out.z, 1442.56f);
    EXPECT_EQ(out.y, 5.0f);
}

class HeldBalls : public ::testing::Test {
protected:
    void TearDown() override { game.Stop(); }
    HEADLESS_GAME game;
};

TEST_F(HeldBalls, AHeldBallSitsInItsHoldersHandAndALooseOneKeepsItsBlock)
{
    ASSERT_TRUE(game.Start());
    game.Run(2);
    BALL_RECORD* ball = Ball_GetGameBall();
    ASSERT_NE(ball, nullptr);
    BALL_BODY body{};
    BALL_BODY* const own = ball->physics;
    // A ball without a physics block borrows a local one. The original pointer is put back at the
    // end, as the local does not outlive the test.
    if (own == nullptr) ball->physics = &body;
    COURT_ACTOR* holder = Actor_GetOnCourtPlayers();
    Ball_AttachToPlayer(ball, holder);
    ASSERT_EQ(ball->holder, holder);
    // The pose's hand joint, scaled and turned by his facing, from where he stands.
    holder->scale = 1.1f;
    // A quarter turn makes a wrong rotation visible: the joint's z becomes +x on the court and its
    // x becomes -z. The scale of 1.1 does the same for a missing scale.
    holder->motion->current.facing = 16384;
    VECTOR4 hand{};
    Anm_InstanceJointChain(holder, ACTOR_JOINT_HAND_0, &hand);
    Ball_PlaceHeldBalls();
    const VECTOR4& at = holder->motion->current.position;
    EXPECT_NEAR(ball->physics->position.x, at.x + hand.z * 1.1f, 1e-3f);
    EXPECT_NEAR(ball->physics->position.z, at.z - hand.x * 1.1f, 1e-3f);
    EXPECT_EQ(ball->physics->position.w, 1.0f);
    // The block holds the position twice, in centimetres and in metres, and both have to be
    // written by the placement.
    EXPECT_NEAR(ball->physics->positionMetres.y, (at.y + hand.y * 1.1f) / 100.0f, 1e-5f);
    Ball_Release(ball, BALL_STATE_LOOSE);
    ball->physics->position = {1.0f, 2.0f, 3.0f, 1.0f};
    // The whole block is copied and compared byte by byte, so a write to any of its fields would
    // show, not just one to the position.
    const BALL_BODY before = *ball->physics;
    Ball_PlaceHeldBalls();
    EXPECT_EQ(std::memcmp(&before, ball->physics, sizeof before), 0) << "a loose ball's block is left unchanged";
    ball->physics = own;
}

// The motion pass ends by putting every held ball in its holder's hand as he now stands, wherever
// its block had been left; in a whole frame the ball's flight step then starts from there.
TEST_F(HeldBalls, TheMotionPassPutsAHeldBallInItsHoldersHand)
{
    ASSERT_TRUE(game.Start());
    game.Run(2);
    BALL_RECORD* ball = Ball_GetGameBall();
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(ball->physics, nullptr);
    COURT_ACTOR* holder = Actor_GetOnCourtPlayers();
    Ball_AttachToPlayer(ball, holder);
    const VECTOR4 left = {-500.0f, 900.0f, 1200.0f, 1.0f};
    ball->physics->position = left;
    Motion_UpdateActors(1.0f / 60.0f);
    BALL_BODY expected{};
    // The expected place is computed after the pass, from the pose and position the holder has by
    // then.
    Ball_ComputeHeldPlacement(ball, &expected);
    EXPECT_EQ(ball->physics->position.x, expected.position.x);
    EXPECT_EQ(ball->physics->position.y, expected.position.y);
    EXPECT_EQ(ball->physics->position.z, expected.position.z);
    ball->physics->position = left;
    game.Step();
    ASSERT_EQ(ball->holder, holder);
    Ball_ComputeHeldPlacement(ball, &expected);
    const float dx = ball->physics->position.x - expected.position.x, dz = ball->physics->position.z - expected.position.z;
    // Exact equality is not possible after a whole frame, since the ball's own step runs too. The
    // squared distance is held against 30 squared, while the spot it was left at is many metres
    // away.
    EXPECT_LT(dx * dx + dz * dz, 30.0f * 30.0f) << "a frame leaves it in his hand, not where it was left";
}

// A floor point is near a corner before a line, and which corners and lines count depends on the
// half: in the own half only its end line, in the attacked half the half-court line and the
// attacked end line.
TEST(CourtEdge, ACornerComesBeforeALineAndTheHalfDecidesWhichOnesCount)
{
    const float W = COURT_HALF_WIDTH, L = COURT_HALF_LENGTH;
    const struct {
        const char* what;
        float x, z;
        // A direction of 1 attacks the +z basket and -1 the other, so the same point can be in the
        // attacked half for one side and in the own half for the other.
        int32_t direction;
        int32_t edge;
        float distance;
    } cases[] = {
        {"centre of the attacked half", 0.0f, 700.0f, 1, COURT_EDGE_NONE, 0.0f},
        {"in the attacked end line's corner", W - 100.0f, L - 100.0f, 1, COURT_EDGE_CORNER, std::hypot(100.0f, 100.0f)},
        {"at the half-court line's end, attacked side", -W + 50.0f, 10.0f, 1, COURT_EDGE_CORNER, std::hypot(50.0f, 10.0f)},
        {"by the +x side line", W - 60.0f, 600.0f, 1, COURT_EDGE_LINE, 60.0f},
        {"by the half-court line in the attacked half", 0.0f, 120.0f, 1, COURT_EDGE_LINE, 120.0f},
        {"by the half-court line in the own half: not an edge", 0.0f, -120.0f, 1, COURT_EDGE_NONE, 0.0f},
        {"by the own end line", 0.0f, -L + 30.0f, 1, COURT_EDGE_LINE, 30.0f},
        {"the own half's half-court ends are no corners", W - 200.0f, -20.0f, 1, COURT_EDGE_NONE, 0.0f},
        {"the other side attacking: the same point is in its own half", 0.0f, 120.0f, -1, COURT_EDGE_NONE, 0.0f},
        {"the other side attacking: its attacked end line corner", -W + 10.0f, -L + 10.0f, -1, COURT_EDGE_CORNER, std::hypot(10.0f, 10.0f)},
        {"just past the line reach", 0.0f, L - COURT_EDGE_LINE_REACH - 1.0f, 1, COURT_EDGE_NONE, 0.0f},
        {"off the court beyond the side line", W + 40.0f, 500.0f, 1, COURT_EDGE_LINE, 40.0f},
    };
    for (const auto& c : cases) {
        const VECTOR4 p = {c.x, 0.0f, c.z, 1.0f};
        // The distance starts at -1, so where no edge is near the 0 has to be written by the call.
        // Beyond a line it stays positive: 40 past the side line gives 40.
        float distance = -1.0f;
        EXPECT_EQ(Court_ClassifyEdge(&p, c.direction, &distance), c.edge) << c.what;
        EXPECT_NEAR(distance, c.distance, 1e-2f) << c.what;
    }
    // A coordinate that is not a number has to end as no edge with distance 0, and not carry
    // itself into the result.
    const VECTOR4 nan = {std::nanf(""), 0.0f, 0.0f, 1.0f};
    float distance = -1.0f;
    EXPECT_EQ(Court_ClassifyEdge(&nan, 1, &distance), COURT_EDGE_NONE);
    EXPECT_EQ(distance, 0.0f);
}

// In a game every mop boy carries a mop of the prop pool, and the carried-props pass keeps it
// where his clip's root takes it.
TEST_F(HeldBalls, EveryMopBoyCarriesAPropOfThePool)
{
    ASSERT_TRUE(game.Start());
    game.Run(30);
    int32_t boys = 0;
    for (COURT_ACTOR* a = Actor_GetMopBoyList(); a != nullptr; a = Actor_NextInKindList(a)) {
        ++boys;
        // The whole pool is walked for every boy, so both a missing mop and a second one make the
        // count differ from 1.
        int32_t carried = 0;
        for (PROP_RECORD* p = Prop_GetPool(); p != nullptr; p = p->next)
            if (p->carrier == a) {
                ++carried;
                EXPECT_TRUE(std::isfinite(p->body[PROP_BODY_POSITION + 0]));
                EXPECT_EQ(p->body[PROP_BODY_POSITION + 3], 1.0f);
            }
        EXPECT_EQ(carried, 1) << "mop boy " << boys;
    }
    // With an empty list the loop would check nothing and pass, so at least one boy is required.
    EXPECT_GT(boys, 0) << "the sample game has mop boys";
}

}  // namespace
