/*
 * Checks the calls that set the ball's place and motion outright: dunks, pops, tosses, stops, hand
 * deflections and redirects. A test puts the body somewhere known, makes the call and reads the
 * body back. Position, velocity and spin are in centimetres and degrees, while momentum and
 * positionMetres are the metre-based side of the same state, so several tests compare both to show
 * they stay in step. Results with a random part are checked as ranges.
 */
#include "basketball/code/ai/ballplace.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballflight.h"
#include "basketball/code/ai/predictor.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/basketball/ai/ball_body_fixture.h"
#include "tests/support/court_cues.h"

namespace {

// The ball's radius in cm.
constexpr float kR = 11.811f;

float Length(const VECTOR4& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

class BallPlace : public BALL_POOL_TEST {
protected:
    // The fixed seed makes the random parts repeat from run to run, and the clock value of 30 is
    // what a dunk must record as its release time.
    void SetUp() override
    {
        BALL_POOL_TEST::SetUp();
        Rand_GlobalSeed(5);
        SetNow(30.0f);
    }
};

// Run at both ends of the court, with side as the sign of the ring's z. The ball starts 40 cm off
// in x, outside the 22.86 cm ring, so finding it inside shows that the call moved it. The room
// left for its centre is 22.86 - 2 - 11.811 = 9.049 cm.
TEST_F(BallPlace, ADunkThroughGoesDownInsideTheRingAndScoresInItsFirstStep)
{
    COURT_CUES cues;
    ASSERT_TRUE(cues.Loaded());
    for (const int32_t side : {1, -1}) {
        BallBodyFixture_Place(body, {40.0f, 320.0f, side * 1250.0f, 1.0f});
        ball->rimContacts = 3;
        Ball_SetDunkRingOffset(2.0f);
        // Cleared for each side, so the count of one below belongs to this dunk and not the
        // previous one.
        COURT_CUES::Clear();
        Ball_DunkThrough(ball, side);
        EXPECT_EQ(ball->rimContacts, 0);
        EXPECT_EQ(CuesPlaying(u"Player:Dunk-Complete"), 1);
        EXPECT_FLOAT_EQ(body->position.y, 304.16498f);
        const float off = std::hypot(body->position.x, body->position.z - side * 1272.54f);
        EXPECT_LE(off, 22.86f - 2.0f - kR + 1e-3f) << "within the ring less the offset and the ball";
        EXPECT_FLOAT_EQ(body->velocity.y, -609.6f);
        const float flat = std::hypot(body->velocity.x, body->velocity.z);
        // The sideways speed is random between 6 and 8 ft/s (182.88 and 243.84 cm/s), hence a
        // range instead of a value.
        EXPECT_GE(flat, 182.88f - 1e-3f);
        EXPECT_LE(flat, 243.84f + 1e-3f);
        EXPECT_FLOAT_EQ(body->momentum.y, -6.096f * BALL_MASS) << "the body is in step";
        EXPECT_FLOAT_EQ(ball->releaseTime, 30.0f);
        // The state is set by hand so that the step has a shot to turn into a made one. At 609.6
        // cm/s the ball falls about 4.76 cm in 1/128 s, enough to take it through.
        ball->state = BALL_STATE_SHOT;
        Ball_Simulate(ball, 1, 1.0f / 128.0f, 0);
        EXPECT_EQ(ball->state, BALL_STATE_MADE) << "through the hoop within 1/128 s";
    }
}

// The ball sits at the ring's own z, so its offset from the centre lies purely along x and the
// whole 121.92 cm/s sideways speed must show up there.
TEST_F(BallPlace, ADunkOffTheRimPopsBackUpOnItsOwnSide)
{
    COURT_CUES cues;
    ASSERT_TRUE(cues.Loaded());
    BallBodyFixture_Place(body, {-20.0f, 310.0f, 1272.54f, 1.0f});  // left of the ring's centre
    ball->rimContacts = 2;
    Ball_DunkRimOut(ball);
    EXPECT_LT(body->velocity.x, 0.0f) << "to the left";
    EXPECT_NEAR(body->velocity.x, -121.92f, 1e-3f);
    EXPECT_FLOAT_EQ(body->velocity.y, 304.8f);
    EXPECT_NEAR(body->position.x, -23.495f, 1e-3f) << "on the ring, on the ball's side";
    EXPECT_FLOAT_EQ(body->position.y, kR + 304.8f);
    EXPECT_EQ(ball->rimContacts, 0);
    EXPECT_EQ(RimCuesPlaying(), 1) << "a rim contact";
    // Right over the centre there is no side: it pops back toward the court.
    BallBodyFixture_Place(body, {0.0f, 310.0f, -1272.54f, 1.0f});
    Ball_DunkRimOut(ball);
    // The offset from the centre has no length here, so a direction made by dividing by it would
    // not be finite. At this end the court lies toward positive z.
    EXPECT_TRUE(std::isfinite(body->velocity.x) && std::isfinite(body->velocity.z));
    EXPECT_GT(body->velocity.z, 0.0f);
}

TEST_F(BallPlace, PopTossAndStop)
{
    // Started first so that the pop has a running prediction to end.
    Predictor_Start(ball);
    Ball_PopRandom(ball);
    EXPECT_FALSE(Predictor_IsRunning(ball)) << "the pop starts a new flight";
    EXPECT_GE(body->velocity.y, 300.0f);
    EXPECT_LT(body->velocity.y, 400.0f);
    EXPECT_LE(std::fabs(body->velocity.x), 100.0f);
    EXPECT_FLOAT_EQ(body->momentum.y, body->velocity.y / 100.0f * BALL_MASS);

    Ball_TossUp(ball, 200.0f);
    // The launch speed that just reaches the height, v = sqrt(2gh): with g = 975.36 cm/s2 and 200
    // cm that is about 624.6 cm/s.
    EXPECT_NEAR(body->velocity.y, std::sqrt(2.0f * 975.36f * 200.0f), 0.05f);
    EXPECT_EQ(body->velocity.x, 0.0f);
    // A negative height would put a negative number under that root.
    Ball_TossUp(ball, -5.0f);
    EXPECT_EQ(body->velocity.y, 0.0f) << "no height, no toss";

    body->spin = VECTOR4{0.0f, 4000.0f, 0.0f, 0.0f};
    body->velocity = VECTOR4{100.0f, 100.0f, 100.0f, 0.0f};
    // Carries the cm velocity over into the momentum, so the zero momentum checked after the stop
    // is a real change.
    BallBody_SyncFromCm(body);
    Ball_Stop(ball);
    EXPECT_EQ(Length(body->velocity), 0.0f);
    EXPECT_EQ(Length(body->momentum), 0.0f);
    EXPECT_EQ(body->spin.y, 4000.0f) << "the spin stays";
}

TEST_F(BallPlace, AStillHandOnAStillBallOnlySpinsIt)
{
    BallBodyFixture_Place(body, {0.0f, 150.0f, 0.0f, 1.0f});
    const VECTOR4 hand[3] = {{0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {}};
    const DEFLECT_REQUEST r{{0.0f, 150.0f, 0.0f, 1.0f}, hand, 0.0f, 0};
    Ball_DeflectOffHand(body, body, &r);
    EXPECT_EQ(Length(body->velocity), 0.0f);
    EXPECT_TRUE(BallBodyFixture_HandSpin(body)) << "720 degrees a second about some axis";
}

// Two limits apply together: a gain of at most 400 and a result of at most 500. From -300 the ball
// may reach 100, from 0 it may reach 400, while from 150 the second limit cuts 550 down to 500.
// The fmax keeps the check valid for a ball already faster than 500.
TEST_F(BallPlace, AHandPushingUpRaisesTheBallByAtMost400AndTo500)
{
    struct CASE {
        float vy;
    } cases[] = {{-300.0f}, {0.0f}, {150.0f}, {450.0f}};
    for (const CASE& c : cases) {
        BallBodyFixture_Place(body, {0.0f, 200.0f, 0.0f, 1.0f}, {0.0f, c.vy, 0.0f, 0.0f});
        const VECTOR4 hand[3] = {{0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 2000.0f, 0.0f, 0.0f}};
        const DEFLECT_REQUEST r{{0.0f, 200.0f, 0.0f, 1.0f}, hand, 0.0f, 12};
        Ball_DeflectOffHand(body, body, &r);
        EXPECT_LE(body->velocity.y, c.vy + 400.0f + 1e-3f) << c.vy;
        EXPECT_LE(body->velocity.y, std::fmax(500.0f, c.vy) + 1e-3f) << c.vy;
        EXPECT_GT(body->velocity.y, c.vy) << "but it does push";
    }
}

TEST_F(BallPlace, ABallIntoTheHandBouncesOffItsSurface)
{
    // Flying at a palm facing it: it comes back off the hand, slower.
    BallBodyFixture_Place(body, {0.0f, 150.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 800.0f, 0.0f});
    const VECTOR4 hand[3] = {{0.0f, 0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -1.0f, 0.0f}, {}};
    // 99 and -1 go through the same checks as the other kinds, so an unusual kind must still give
    // a sensible bounce.
    for (const int32_t kind : {0, 10, 20, 99, -1}) {
        // Placed again for each kind, because the previous deflection left the ball flying away
        // from the hand.
        BallBodyFixture_Place(body, {0.0f, 150.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 800.0f, 0.0f});
        const DEFLECT_REQUEST r{{0.0f, 150.0f, 5.0f, 1.0f}, hand, 0.01f, kind};
        Ball_DeflectOffHand(body, body, &r);
        EXPECT_LT(body->velocity.z, 0.0f) << kind;
        EXPECT_LT(std::fabs(body->velocity.z), 800.0f) << kind;
        EXPECT_FLOAT_EQ(body->position.z, 5.0f) << "at the contact point";
        EXPECT_FLOAT_EQ(body->positionMetres.z, 0.05f);
    }
    // Redirected: the given velocity and spin from the contact point.
    const VECTOR4 v{100.0f, 200.0f, -300.0f, 0.0f}, spin{0.0f, 1000.0f, 0.0f, 0.0f};
    const DEFLECT_REQUEST r{{10.0f, 160.0f, 0.0f, 1.0f}, hand, 0.0f, 0};
    Ball_Redirect(body, body, &v, &spin, &r);
    EXPECT_FLOAT_EQ(body->velocity.z, -300.0f);
    EXPECT_EQ(body->spin.y, 1000.0f);
    EXPECT_FLOAT_EQ(body->position.x, 10.0f);
}

}  // namespace
