/*
 * Checks the geometry the basketball AI asks of its actors: distances, angles, court bounds,
 * nearest players and balls, lanes and screens. The tests build small actors on the stack, put
 * them at round coordinates and compare the answers with values that can be worked out by hand.
 * Records are wired together directly through pointers and list links instead of through the actor
 * pools. The game ball and the ball list are set outside the fixture's objects, so a test that
 * points them at its own locals has to set them back to null before it ends.
 */
#include "basketball/code/ai/actorgeom.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/divemove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/teamgame.h"
#include "common/code/standins/standin.h"

namespace {

// An actor together with the motion record, joints and move state it points at. The pointers refer
// to this object's own members, so a copy would still point into the object it was copied from;
// use each instance where it was built.
struct GEOM_ACTOR {
    COURT_ACTOR actor{};
    MOTION_RECORD motion{};
    MATRIX4 joints[ACTOR_JOINT_COUNT]{};
    MOVE_STATE moveState{};

    explicit GEOM_ACTOR(float x = 0.0f, float z = 0.0f)
    {
        actor.kind = ACTOR_KIND_PLAYER;
        actor.motion = &motion;
        actor.jointMatrices = joints;
        actor.moveState = &moveState;
        // Sets bits 0 to 24, so balls with those indices may be taken and index 25 falls just
        // outside.
        actor.ballMask = 0x1FFFFFF;
        Place(x, z);
    }
    // Replaces the whole position, height included, so a test that needs a height has to set it
    // after construction or after placing.
    void Place(float x, float z) { motion.current.position = VECTOR4{x, 0.0f, z, 1.0f}; }
    // Writes just the translation row of the joint. The rotation rows stay zero, so the joint is
    // usable as a place but not as an orientation.
    void Foot(int32_t joint, float x, float y, float z)
    {
        joints[joint].m[3][0] = x;
        joints[joint].m[3][1] = y;
        joints[joint].m[3][2] = z;
        joints[joint].m[3][3] = 1.0f;
    }
};

class Geometry : public ::testing::Test {
protected:
    void SetUp() override { StandIn_Reset(); }
    void TearDown() override { StandIn_Reset(); }
};

TEST_F(Geometry, AnActorWithoutASideAttacksPlusZ)
{
    GEOM_ACTOR a(100.0f, 50.0f);
    VECTOR4 basket;
    Actor_GetTargetBasketPosition(&basket, &a.actor);
    EXPECT_EQ(Actor_GetAttackDirection(&a.actor), 1);
    EXPECT_FLOAT_EQ(basket.z, 1272.54f);
    EXPECT_FLOAT_EQ(basket.y, 304.8f);

    // Until here the actor has no team, which gives the default direction of +1. A side attacking
    // -1 must move the basket to the other end.
    TEAM_AI_RECORD side{};
    TEAM_GAME_STATE state{};
    state.attackDirection = -1;
    side.gameState = &state;
    a.actor.team = &side;
    Actor_GetTargetBasketPosition(&basket, &a.actor);
    EXPECT_FLOAT_EQ(basket.z, -1272.54f);
    VECTOR4 v{10.0f, 2.0f, 30.0f, 1.0f};
    VECTOR4 m;
    // Mirroring is a half turn about y, not a flip of one axis: x and z both change sign and the
    // height stays, so (10, 2, 30) becomes (-10, 2, -30).
    Actor_MirrorByAttack(&m, &v, &a.actor);
    EXPECT_EQ(m.x, -10.0f);
    EXPECT_EQ(m.y, 2.0f);
    EXPECT_EQ(m.z, -30.0f);
}

TEST_F(Geometry, DistancesAndAnglesAreHorizontal)
{
    GEOM_ACTOR a(0.0f, 0.0f);
    GEOM_ACTOR b(300.0f, 400.0f);
    // The height must drop out: 300 and 400 give 500 on the floor, while counting the 900 would
    // give about 1030.
    b.motion.current.position.y = 900.0f;
    EXPECT_FLOAT_EQ(Actor_GetDistToActor(&a.actor, &b.actor), 500.0f);
    VECTOR4 v;
    Actor_GetVectorToActor(&a.actor, &b.actor, &v);
    EXPECT_EQ(v.y, 0.0f);
    GEOM_ACTOR ahead(0.0f, 100.0f);
    GEOM_ACTOR right(100.0f, 0.0f);
    EXPECT_EQ(Actor_GetAngleToActor(&a.actor, &ahead.actor), 0);
    // Angles run from +z towards +x with 65536 units to a turn, so straight along +x is a quarter
    // turn, 16384.
    EXPECT_EQ(Actor_GetAngleToActor(&a.actor, &right.actor), 16384);
}

// The angle to the game ball is the arc tangent of the offset, whether it was worked out before
// for the same offset or not: asked twice for each offset of a table (signed zeros, infinities,
// NaN, tiny and huge values) and for a run of offsets that share the memo's slots, in turn with
// other offsets in between.
TEST_F(Geometry, TheAngleToTheBallIsTheArcTangentOfItsOffsetAskedOnceOrAgain)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<std::pair<float, float>> offsets = {
        {0.0f, 0.0f},   {-0.0f, 0.0f}, {0.0f, -0.0f}, {-0.0f, -0.0f}, {inf, 1.0f},   {1.0f, -inf},  {inf, inf},
        {nan, 1.0f},    {1.0f, nan},   {1e-42f, 1.0f}, {-3e38f, 2e38f}, {100.0f, 0.0f}, {0.0f, -100.0f}, {3.0f, 4.0f},
    };
    // A fixed seed keeps the offsets the same from run to run; the unsigned arithmetic wraps by
    // definition.
    uint32_t seed = 99;
    for (int32_t i = 0; i < 500; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The top 16 bits less 32768, times 0.05, spread the offsets over about -1638.4 to
        // 1638.35.
        const float x = static_cast<float>(static_cast<int32_t>(seed >> 16) - 32768) * 0.05f;
        seed = seed * 1664525u + 1013904223u;
        offsets.push_back({x, static_cast<float>(static_cast<int32_t>(seed >> 16) - 32768) * 0.05f});
    }
    // With the actor at +0 on both axes the ball's position is the offset itself, since taking +0
    // away keeps even a -0.
    GEOM_ACTOR a(0.0f, 0.0f);
    BALL_BODY body{};
    BALL_RECORD ball{};
    ball.physics = &body;
    Ball_SetGameBall(&ball);
    for (int32_t pass = 0; pass < 3; ++pass) {
        // The table holds 14 fixed and 500 generated offsets. As 7 shares no factor with 514, the
        // stride of the later passes still reaches each offset once, starting at index 1 and then
        // 2.
        for (size_t i = 0; i < offsets.size(); ++i) {
            // The first pass walks the table, the others revisit it in another order.
            const auto& [dx, dz] = offsets[pass == 0 ? i : (i * 7 + pass) % offsets.size()];
            body.position = VECTOR4{dx, 0.0f, dz, 1.0f};
            // The expected value is worked out directly for each offset, and since angles are
            // compared, not floats, the NaN offsets can be checked like the others.
            const ANGLE16 want = Math_Atan2ToAngle(dx, dz);
            EXPECT_EQ(Actor_GetAngleToBall(&a.actor), want) << dx << ", " << dz << " pass " << pass;
            EXPECT_EQ(Actor_GetAngleToBall(&a.actor), want) << dx << ", " << dz << " again";
        }
    }
    // The ball lives on this test's stack, so the global pointer to it must be dropped before
    // returning.
    Ball_SetGameBall(nullptr);
}

// Positions carry the root's rise over the standing pose, so an actor placed on the floor
// stands; only a root dropped well below the standing pose lies down.
TEST_F(Geometry, AnActorOnTheFloorStandsAndOnlyALowRootLiesDown)
{
    // The expected root is 91.44 times the scale plus y, with a scale of 0 read as 1. The same
    // drop of 30 leaves 61.44 at full size, which stands, but 82.296 - 30 = 52.296 at scale 0.9,
    // which lies down.
    struct CASE {
        float y;  // the position's height: the root's rise over the standing pose
        float scale;
        float root;
        int32_t lying;
        const char* what;
    } cases[] = {
        {0.0f, 1.0f, 91.44f, 0, "placed on the floor, as every player in play is"},
        {50.0f, 1.0f, 141.44f, 0, "up in a jump"},
        {-30.0f, 1.0f, 61.44f, 0, "crouched low"},
        {-40.0f, 1.0f, 51.44f, 1, "down on the floor"},
        {0.0f, 1.1f, 100.584f, 0, "a larger skeleton stands higher"},
        {-30.0f, 0.9f, 52.296f, 1, "a smaller one crouched as low lies down"},
        {0.0f, 0.0f, 91.44f, 0, "no scale counts as the skeleton's own size"},
    };
    for (const CASE& c : cases) {
        GEOM_ACTOR a(10.0f, 20.0f);
        a.actor.scale = c.scale;
        a.motion.current.position.y = c.y;
        EXPECT_NEAR(Actor_GetRootHeight(&a.actor), c.root, 1e-3f) << c.what;
        EXPECT_EQ(Actor_IsLyingDown(&a.actor), c.lying) << c.what;
    }
}

TEST_F(Geometry, OffLineAngleOnTheLineAndStraightBehind)
{
    // The offence attacks +z; b stands at the centre, a on the line to the basket or behind b.
    GEOM_ACTOR b(0.0f, 0.0f);
    GEOM_ACTOR onLine(0.0f, 600.0f);
    GEOM_ACTOR behind(0.0f, -600.0f);
    EXPECT_EQ(Actor_GetOffLineAngle(&onLine.actor, &b.actor), 0);
    // The angle is measured at b between the way to the basket and the way to the other actor, so
    // an actor straight behind gives half a turn.
    EXPECT_EQ(Actor_GetOffLineAngle(&behind.actor, &b.actor), 32768);
    // The limit is inclusive: an angle of 0 passes a limit of 0, while 32768 fails one of 32767 by
    // a single unit.
    EXPECT_TRUE(Actor_IsWithinLineAngle(&onLine.actor, &b.actor, 0));
    EXPECT_FALSE(Actor_IsWithinLineAngle(&behind.actor, &b.actor, 32767));
}

TEST_F(Geometry, FeetOutsideTheLineButInTheAirStayInBounds)
{
    struct CASE {
        float x, y;
        int32_t inBounds;
        float overshoot;
    };
    // The side line is at 775.4. The reach past it is reported even when the raised foot leaves
    // the actor in bounds, so the result and the overshoot have to be read separately.
    const CASE cases[] = {
        {800.0f, 25.0f, 1, 800.0f - 775.4f},   // raised: does not touch the floor outside
        {800.0f, 10.0f, 0, 800.0f - 775.4f},   // on the floor outside
        {-790.0f, 5.0f, 0, 775.4f - 790.0f},  // the negative side keeps the (negative) reach
        {700.0f, 0.0f, 1, 0.0f},
    };
    for (const CASE& c : cases) {
        GEOM_ACTOR a;
        a.Foot(ACTOR_JOINT_FOOT_A, c.x, c.y, 0.0f);
        // The second foot stays on the floor at the centre, so the first one alone decides the
        // outcome.
        a.Foot(ACTOR_JOINT_FOOT_B, 0.0f, 0.0f, 0.0f);
        VECTOR4 over;
        EXPECT_EQ(Actor_AreFeetInBounds(&a.actor, &over, 0.0f), c.inBounds) << c.x << "," << c.y;
        EXPECT_NEAR(over.x, c.overshoot, 1e-3f);
    }
    // Both feet out on the positive side: the larger reach.
    GEOM_ACTOR a;
    // Each axis takes its own largest reach: x is 14.6 from the second foot rather than 4.6 from
    // the first, and z is 7.44 from the second foot alone.
    a.Foot(ACTOR_JOINT_FOOT_A, 780.0f, 30.0f, 0.0f);
    a.Foot(ACTOR_JOINT_FOOT_B, 790.0f, 30.0f, 1440.0f);
    VECTOR4 over;
    EXPECT_EQ(Actor_AreFeetInBounds(&a.actor, &over, 0.0f), 1);
    EXPECT_NEAR(over.x, 790.0f - 775.4f, 1e-3f);
    EXPECT_NEAR(over.z, 1440.0f - 1432.56f, 1e-3f);
    // Lying on the floor with the ball the actor himself must be on the court too.
    a.moveState.current = &MoveDesc_FloorWithBall;
    // The feet are still raised as before; what turns the answer to 0 is the actor's own z of
    // 1500, past the end line at 1432.56.
    a.Place(0.0f, 1500.0f);
    EXPECT_EQ(Actor_AreFeetInBounds(&a.actor, &over, 0.0f), 0);
}

TEST_F(Geometry, BoundsMarginGrowsOrShrinksTheCourt)
{
    GEOM_ACTOR a(780.0f, 0.0f);
    EXPECT_FALSE(Actor_IsInBounds(&a.actor));
    // A margin of 10 moves the line from 775.4 to 785.4, which takes in 780; a margin of -10 moves
    // it to 765.4, which shuts out 770.
    EXPECT_TRUE(Actor_IsInBoundsMargin(&a.actor, 10.0f));
    a.Place(770.0f, 0.0f);
    EXPECT_TRUE(Actor_IsInBounds(&a.actor));
    EXPECT_FALSE(Actor_IsInBoundsMargin(&a.actor, -10.0f));
}

TEST_F(Geometry, EqualDistancesGiveTheFirstInListOrder)
{
    GEOM_ACTOR first(100.0f, 0.0f);
    GEOM_ACTOR second(-100.0f, 0.0f);
    GEOM_ACTOR third(0.0f, 300.0f);
    TEAM_AI_RECORD side{};
    side.onCourt = &first.actor;
    // The side's list is chained through links that hold pointers as integers. The third actor's
    // link stays zero and ends it.
    first.actor.listLinkB = reinterpret_cast<intptr_t>(&second.actor);
    second.actor.listLinkB = reinterpret_cast<intptr_t>(&third.actor);
    VECTOR4 origin{0.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(TeamAI_FindNearestPlayer(&side, nullptr, &origin), &first.actor);
    // The second argument is left out of the search, so the tie at 100 now falls to the other
    // actor.
    EXPECT_EQ(TeamAI_FindNearestPlayer(&side, &first.actor, &origin), &second.actor);
    TEAM_AI_RECORD empty{};
    EXPECT_EQ(TeamAI_FindNearestPlayer(&empty, nullptr, &origin), nullptr);

    // The teammate search reaches the list through the actor's team. Without the skip he would
    // find himself at distance 0.
    first.actor.team = &side;
    second.actor.team = &side;
    EXPECT_EQ(Actor_FindNearestTeammate(&first.actor), &second.actor) << "the actor himself is skipped";
}

TEST_F(Geometry, NearestFreeBallSkipsHeldAndUnholdableBalls)
{
    GEOM_ACTOR a;
    GEOM_ACTOR holder;
    BALL_BODY near{}, held{}, far{}, late{};
    // The two balls closest to the actor, at 5 and 10, are the ones that must be passed over, so a
    // search by distance alone would fail here.
    near.position = VECTOR4{50.0f, 0.0f, 0.0f, 1.0f};
    held.position = VECTOR4{10.0f, 0.0f, 0.0f, 1.0f};
    far.position = VECTOR4{500.0f, 0.0f, 0.0f, 1.0f};
    late.position = VECTOR4{5.0f, 0.0f, 0.0f, 1.0f};
    BALL_RECORD balls[4]{};
    balls[0].physics = &late;
    balls[0].index = 25;  // wraps to mask bit 25, which no actor has
    balls[1].physics = &held;
    balls[1].index = 1;
    balls[1].holder = &holder.actor;
    balls[2].physics = &near;
    balls[2].index = 2;
    balls[3].physics = &far;
    balls[3].index = 3;
    for (int i = 0; i < 3; ++i) balls[i].nextBall = &balls[i + 1];
    Ball_SetList(&balls[0]);
    EXPECT_EQ(Actor_FindNearestFreeBall(&a.actor), &balls[2]);
    // With the full mask set, the index limit is the one thing left that keeps the ball at
    // distance 5 out.
    a.actor.ballMask = 0xFFFFFFFFu;
    EXPECT_EQ(Actor_FindNearestFreeBall(&a.actor), &balls[2]) << "index 25 and above is never taken";
    // Forbidding the ball at 50 leaves the one at 500 as the only free ball he may hold.
    Actor_ForbidBall(&a.actor, 2);
    EXPECT_EQ(Actor_FindNearestFreeBall(&a.actor), &balls[3]);
    Ball_SetList(nullptr);
    EXPECT_EQ(Actor_FindNearestFreeBall(&a.actor), nullptr);
}

TEST_F(Geometry, FacingAndLaneTests)
{
    GEOM_ACTOR a(0.0f, 0.0f);
    GEOM_ACTOR b(0.0f, 200.0f);
    // b's body faces -z (32768), toward a; without an instance its body heading is its facing.
    b.motion.current.facing = 32768;
    EXPECT_TRUE(Actor_BodyFacesActorWithin90(&a.actor, &b.actor));
    b.motion.current.facing = 0;
    EXPECT_FALSE(Actor_BodyFacesActorWithin90(&a.actor, &b.actor));
    VECTOR4 ahead{0.0f, 0.0f, 100.0f, 1.0f};
    // The lock makes the held heading count as his facing. The point lies at angle 0, so he is
    // 1000 units off: inside half of 2002, but not strictly inside half of 2000.
    a.moveState.lock |= MOVE_LOCK_FACING_HELD;
    a.moveState.heldFacing = 1000;
    EXPECT_TRUE(Actor_IsFacingPoint(&a.actor, &ahead, 2002));
    EXPECT_FALSE(Actor_IsFacingPoint(&a.actor, &ahead, 2000)) << "strictly below half the width";

    // from = a; the point 100 cm ahead; b 200 cm ahead lies within 100 + 121.92.
    EXPECT_TRUE(Actor_IsInLane(&b.actor, &a.actor, &ahead, 0));
    // 230 exceeds 100 + 121.92 = 221.92. The angle limit is opened to half a turn, so the distance
    // alone rejects him.
    b.Place(0.0f, 230.0f);
    EXPECT_FALSE(Actor_IsInLane(&b.actor, &a.actor, &ahead, 32768)) << "too far past the point";
}

TEST_F(Geometry, ScreenClassification)
{
    // The top byte of the first field, 0x1D, is the move kind that the classification looks for in
    // the third actor.
    static const MOVE_DESCRIPTOR screen{0x1D000000u, nullptr, nullptr, nullptr, nullptr};
    GEOM_ACTOR a(0.0f, 0.0f), b(0.0f, 100.0f), c(0.0f, 50.0f);
    EXPECT_EQ(Actor_ClassifyScreen(&a.actor, &b.actor, &c.actor), 0) << "c is not screening";
    c.moveState.current = &screen;
    EXPECT_EQ(Actor_ClassifyScreen(&a.actor, &b.actor, &c.actor), 2);
    // Only b moves in these steps: with the screener fixed at 50, distances of 100, 200 and 300
    // from a give 2, 1 and 4.
    b.Place(0.0f, 200.0f);
    EXPECT_EQ(Actor_ClassifyScreen(&a.actor, &b.actor, &c.actor), 1);
    b.Place(0.0f, 300.0f);
    EXPECT_EQ(Actor_ClassifyScreen(&a.actor, &b.actor, &c.actor), 4);
    // b stays at 300 while the screener goes to the far side of a, so the change from 4 to 3 comes
    // from the screener's place alone.
    c.Place(0.0f, -50.0f);
    EXPECT_EQ(Actor_ClassifyScreen(&a.actor, &b.actor, &c.actor), 3);
    EXPECT_TRUE(MoveState_IsKind1D(&c.moveState));
    EXPECT_FALSE(MoveState_IsKind20Or29Or2E(&c.moveState));
}

}  // namespace
