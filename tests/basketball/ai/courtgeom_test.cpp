/*
 * Checks distances and headings from actors and points to the baskets, and the signed distance to
 * the three-point line. The baskets lie at z 1272.54 and -1272.54 on the centre line. The play
 * basket follows the side on offence in the global game state, while the target basket follows the
 * actor's own team, so the fixture puts its actor on the away side to keep the two apart.
 */
#include "basketball/code/ai/courtgeom.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/teamgame.h"
#include "tests/basketball/actor_fixture.h"

namespace {

// Home attacks +z and away attacks -z. With home on offence, the two kinds of basket query give
// opposite ends for the same actor.
class CourtGeometry : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        homeState.attackDirection = 1;
        awayState.attackDirection = -1;
        home.gameState = &homeState;
        away.gameState = &awayState;
        t.actor.team = &away;
    }
    void TearDown() override
    {
        // The global state may point at a team record inside this fixture, so it is cleared before
        // the fixture is destroyed.
        Game_GetState()->offence = nullptr;
        StandIn_Reset();
    }
    void Offence(TEAM_AI_RECORD* side) { Game_GetState()->offence = side; }
    void Place(float x, float z) { t.motion.current.position = VECTOR4{x, 0.0f, z, 1.0f}; }
    TEAM_GAME_STATE homeState{}, awayState{};
    TEAM_AI_RECORD home{}, away{};
    TEST_ACTOR t;
};

TEST_F(CourtGeometry, ActorOnTheBasketSpotIsAtDistanceZero)
{
    Offence(&home);
    Place(0.0f, 1272.54f);
    EXPECT_EQ(Actor_GetDistSqToPlayBasket(&t.actor), 0.0f);
    EXPECT_EQ(Actor_GetDistToPlayBasket(&t.actor), 0.0f);
    Place(0.0f, -1272.54f);
    EXPECT_EQ(Actor_GetDistToTargetBasket(&t.actor), 0.0f) << "the away side attacks -z";
}

TEST_F(CourtGeometry, DistancesAreHorizontal)
{
    Offence(&home);
    // The offsets are 300 across and 400 along, giving exactly 500. Counting the height of 150
    // would give about 522.
    t.motion.current.position = VECTOR4{300.0f, 150.0f, 872.54f, 1.0f};
    EXPECT_NEAR(Actor_GetDistSqToPlayBasket(&t.actor), 300.0f * 300.0f + 400.0f * 400.0f, 0.5f);
    EXPECT_NEAR(Actor_GetDistToPlayBasket(&t.actor), 500.0f, 1e-3f);
    const VECTOR4 p = {-300.0f, 0.0f, 872.54f, 1.0f};
    EXPECT_NEAR(Point_GetDistToPlayBasket(&p), 500.0f, 1e-3f);
}

TEST_F(CourtGeometry, WithNobodyOnOffence)
{
    Offence(nullptr);
    Place(0.0f, -1272.54f);
    EXPECT_EQ(Actor_GetDistSqToPlayBasket(&t.actor), 0.0f) << "the actor's own side's basket";
    // Every point reads far from the basket, not 55 cm from it.
    const VECTOR4 p = {0.0f, 0.0f, 1272.54f, 1.0f};
    // A bare point has no team to fall back on, so a fixed far distance is returned even for a
    // point right at a basket.
    EXPECT_EQ(Point_GetDistSqToPlayBasket(&p), 3048.0f * 3048.0f);
    EXPECT_EQ(Point_GetDistToPlayBasket(&p), 3048.0f);
}

TEST_F(CourtGeometry, HeadingsToTheBaskets)
{
    Offence(&home);
    Place(0.0f, 0.0f);
    EXPECT_EQ(Actor_GetAngleToPlayBasket(&t.actor), 0) << "straight ahead along +z";
    Place(-500.0f, 1272.54f);
    EXPECT_EQ(Actor_GetAngleToPlayBasket(&t.actor), 16384) << "level with it on the -x side";
    Place(0.0f, 0.0f);
    // Half a turn may come back with either sign, so the magnitude is compared.
    EXPECT_EQ(std::abs(Actor_GetAngleToTargetBasket(&t.actor)), 32768) << "the away basket lies behind";
}

TEST_F(CourtGeometry, BallDistanceIsThreeDimensional)
{
    Place(0.0f, -1000.0f);
    EXPECT_NEAR(Actor_GetBallDistToTargetBasket(&t.actor), 272.54f, 1e-3f) << "without a ball, the actor's";
}

TEST(ThreePointLine, SignedDistanceFromTheArcAndTheCornerLinesOfTheAttackedBasket)
{
    struct CASE {
        const char* what;
        VECTOR4 at;
        int32_t direction;
        float distance;
    } const cases[] = {
        {"on the arc straight out from the basket", {0.0f, 0.0f, 1272.54f - 723.9f, 1.0f}, 1, 0.0f},
        {"a foot beyond the arc", {0.0f, 0.0f, 1272.54f - 723.9f - 30.48f, 1.0f}, 1, 30.48f},
        {"inside, under the basket: the corner lines are nearer", {0.0f, 0.0f, 1272.54f, 1.0f}, 1, -670.56f},
        {"in the corner, a foot outside the straight line", {700.0f, 0.0f, 1200.0f, 1.0f}, 1, 29.44f},
        {"the other basket's corner, mirrored", {-700.0f, 0.0f, -1200.0f, 1.0f}, -1, 29.44f},
        {"far from the other basket", {0.0f, 0.0f, 1272.54f - 723.9f, 1.0f}, -1, 2545.08f - 2.0f * 723.9f},
    };
    for (const CASE& c : cases)
        EXPECT_NEAR(Court_GetThreePointDistance(&c.at, c.direction), c.distance, 0.05f) << c.what;
}

}  // namespace
