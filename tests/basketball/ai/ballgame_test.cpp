// The ball physics in the running game: the gameplay frame flies the game ball, raises its
// events and keeps its trajectory predictor.
#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballflight.h"
#include "common/code/animation/control.h"
#include "basketball/code/ai/predictor.h"
#include "common/code/standins/standin.h"
#include "basketball/code/ai/animsound.h"
#include "tests/basketball/ai/ball_body_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/court_cues.h"

namespace {

constexpr float kStep = 1.0f / 128.0f;
constexpr float kR = 11.811f;
constexpr float kGravity = 975.36f;

// Runs a headless game and takes over its ball. Tests place the ball with Throw, then let whole
// game frames fly it, so the actors, sounds and predictor run along with the physics.
class BallGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here skips the test body, though TearDown still runs. The game is run
        // for 120 frames before the ball and its body are fetched and the log cleared, so the
        // warm-up leaves no entries behind.
        ASSERT_TRUE(cues.Loaded());
        // Live play, the ball out of every hand: no official tosses it up for a jump ball.
        ASSERT_TRUE(game.StartLive());
        game.Run(120);
        StandIn_ClearLog();
        ball = Ball_GetGameBall();
        body = ball->physics;
        ASSERT_NE(body, nullptr) << "the game's balls have their bodies";
    }
    void TearDown() override
    {
        game.Stop();
        StandIn_Reset();
    }
    // The game ball set flying by hand (out of any holder's hands).
    void Throw(VECTOR4 at, VECTOR4 velocity, int32_t state)
    {
        // A held ball is moved with the hand each frame, so it must be let go before it is placed
        // or the throw would be overwritten.
        if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_DROPPED);
        BallBodyFixture_Place(body, at, velocity);
        ball->state = state;
        ball->flags = 0;
        ball->unspentStepTime = 0.0f;
    }
    // Cues a frame started: the fixture stops every cue before each frame it checks.
    static int32_t Contacts() { return RimCuesPlaying() + BackboardCuesPlaying(); }
    HEADLESS_GAME game;
    COURT_CUES cues;
    BALL_RECORD* ball = nullptr;
    BALL_BODY* body = nullptr;
};

TEST_F(BallGame, ABallDroppedDownTheBasketsAxisScoresInTheStepPastTheRingAndLeavesTheNet)
{
    Throw({0.0f, 350.0f, 1272.54f, 1.0f}, {0.0f, -100.0f, 0.0f, 0.0f}, BALL_STATE_DROPPED);
    int32_t madeAt = -1, leftAt = -1, made = 0;
    // Ends when the ball leaves the net, or after 256 frames (2 s) if it never does; the checks
    // after the loop then fail on madeAt or leftAt.
    for (int32_t f = 0; f < 256 && leftAt < 0; ++f) {
        const float before = body->position.y;
        const int32_t stateBefore = ball->state;
        COURT_CUES::Clear();
        // With a single flight step in the frame, the heights before and after it bracket the
        // exact step that scored or left the net. A longer frame could hide which step it was.
        game.Step(kStep);  // one flight step a frame
        const bool scored = stateBefore != BALL_STATE_MADE && ball->state == BALL_STATE_MADE;
        made += scored;
        EXPECT_EQ(Contacts(), 0) << "no contact, frame " << f;
        if (scored) {
            madeAt = f;
            // The score falls in the step that takes the centre from at or above 300.99 to below
            // it. The ball gets there at about 325 cm/s, some 2.5 cm a step.
            EXPECT_GE(before, 300.99f);
            EXPECT_LT(body->position.y, 300.99f);
            EXPECT_EQ(ball->state, BALL_STATE_MADE);
        }
        // The net is left by the change from made back to dropped, checked below against the step
        // that crosses 274.32, about 27 cm under the scoring height.
        if (stateBefore == BALL_STATE_MADE && ball->state == BALL_STATE_DROPPED) {
            leftAt = f;
            EXPECT_EQ(NetCuesPlaying(), 1) << "the net swishes as the ball leaves it";
            EXPECT_EQ(ball->state, BALL_STATE_DROPPED);
            EXPECT_LE(body->position.y, 274.32f);
            EXPECT_GT(before, 274.32f);
        } else if (madeAt >= 0) {
            EXPECT_EQ(ball->state, BALL_STATE_MADE) << "dropping through the net, frame " << f;
        }
    }
    ASSERT_GE(madeAt, 0);
    EXPECT_GT(leftAt, madeAt);
    EXPECT_EQ(made, 1) << "one basket";
    EXPECT_TRUE(std::isfinite(body->position.x) && body->position.x == 0.0f) << "straight down the axis stays on it";
}

TEST_F(BallGame, ABallDroppedFromAMetreReboundsWithSevenTenthsThenSettlesAndStops)
{
    Throw({300.0f, 100.0f, 600.0f, 1.0f}, {}, BALL_STATE_DROPPED);
    int32_t bounces = 0;
    bool settled = false;
    // A time limit of 1200 frames, a little over 9 s. The state alone would not do as an end: the
    // ball must first have been seen to settle and then come to rest.
    for (int32_t f = 0; f < 1200 && !(settled && ball->state == BALL_STATE_NEW); ++f) {
        const float h0 = body->position.y, v0 = body->velocity.y;
        const int32_t stateBefore = ball->state;
        COURT_CUES::Clear();
        game.Step(kStep);
        if (BounceCuesPlaying() > 0 && bounces++ == 0) {
            // Back at the floor's height, the ballistic speeds on either side of the bounce.
            const float arriving = std::sqrt(v0 * v0 + 2.0f * kGravity * (h0 - kR));
            const float h1 = body->position.y, v1 = body->velocity.y;
            const float leaving = std::sqrt(v1 * v1 + 2.0f * kGravity * (h1 - kR));
            EXPECT_NEAR(arriving, std::sqrt(2.0f * kGravity * (100.0f - kR)), 0.5f);
            EXPECT_NEAR(leaving / arriving, 0.7f, 0.005f);
            EXPECT_EQ(body->velocity.x, 0.0f);
            EXPECT_EQ(body->spin.x + body->spin.y + body->spin.z, 0.0f) << "no spin";
        }
        const auto rolling = [](int32_t state) { return state == BALL_STATE_CONTACT || state == BALL_STATE_NEW; };
        if (!rolling(stateBefore) && rolling(ball->state)) {
            settled = true;
            // 33.02 / 0.7 is about 47.2 cm/s, the fastest arrival that still settles. v0 is read
            // at the start of the frame, and gravity changes it by up to 7.6 cm/s within one step,
            // which the margin of 10 covers.
            EXPECT_LT(std::fabs(v0), 33.02f / 0.7f + 10.0f) << "the last bounce was slow";
        }
    }
    // If each bounce keeps 0.7 of the speed, 415 cm/s first drops below 33.02 at the eighth
    // bounce, so more than four leaves ample room.
    EXPECT_GT(bounces, 4);
    ASSERT_TRUE(settled);
    EXPECT_EQ(ball->state, BALL_STATE_NEW) << "rolled to a stop";
    EXPECT_FLOAT_EQ(body->position.y, kR);
    EXPECT_EQ(body->velocity.x, 0.0f);
}

TEST_F(BallGame, TheFlightRunsAfterTheActorsMoveAndBeforeTheFramesSounds)
{
    // Just above the floor and falling: it bounces within the frame's flight.
    Throw({300.0f, kR + 0.5f, 600.0f, 1.0f}, {0.0f, -100.0f, 0.0f, 0.0f}, BALL_STATE_DROPPED);
    // The ball needs only about 5 ms to fall the half centimetre to the floor. Cues are stopped
    // first so that the one counted below can only come from this frame.
    COURT_CUES::Clear();
    game.Step();
    const COURT_ACTOR* p = Actor_GetOnCourtPlayers();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->contact, nullptr);
    EXPECT_GT(p->contact->posedSpheres->count, 0) << "the actors moved and took their volumes in the frame";
    EXPECT_EQ(BounceCuesPlaying(), 1) << "the ball bounced in the frame's flight";
    EXPECT_GT(AnimSound_GetState()->gruntTimer, 0.0f) << "the sounds' step ran in the frame";
}

TEST_F(BallGame, ThePredictorFillsAheadFollowsAnUntouchedShotAndStopsAtTheCatch)
{
    const float dt = 1.0f / 60.0f;
    Throw({200.0f, 250.0f, 0.0f, 1.0f}, {0.0f, 500.0f, 300.0f, 0.0f}, BALL_STATE_SHOT);
    game.Step(dt);
    ASSERT_TRUE(Predictor_IsRunning(ball)) << "a shot in the air starts it";
    PREDICTOR_SNAPSHOT s{};
    float t = -1.0f;
    // The frame that starts the predictor only records the start. The lookup returns false but
    // still writes snapshot 0, which is why s can be checked.
    EXPECT_FALSE(Predictor_Lookup(&s, &t, ball, 0.0f)) << "nothing filled yet";
    EXPECT_EQ(s.time, 0.0f) << "snapshot 0, the ball at the start";
    EXPECT_FLOAT_EQ(s.body.position.y, body->position.y);
    EXPECT_FALSE(Predictor_IsOnTrack(ball));

    game.Step(dt);
    // A time past the last snapshot returns false and gives the last one. Snapshots are 1/32 s
    // apart, so the 17th lies 0.53125 s after the start; t counts from now, one frame later, and
    // is about 0.515 s.
    EXPECT_FALSE(Predictor_Lookup(&s, &t, ball, 99.0f));
    EXPECT_FLOAT_EQ(s.time, 17.0f / 32.0f) << "the first frame fills 17 snapshots";
    EXPECT_FLOAT_EQ(t, 17.0f / 32.0f - dt);
    for (int32_t f = 0; f < 50; ++f) {
        ASSERT_TRUE(Predictor_IsOnTrack(ball)) << "frame " << f;
        ASSERT_TRUE(Predictor_Lookup(&s, &t, ball, 0.0f));
        const VECTOR4& a = s.body.position;
        const VECTOR4& b = body->position;
        // Less than 1 cm between the predicted and the real centre, frame after frame, while
        // nothing touches the ball.
        EXPECT_LT(std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z)), 1.0f)
            << "frame " << f;
        game.Step(dt);
    }
    // After 52 frames, about 0.87 s, the ball is still near 317 cm, so it has not fallen to the
    // height where a miss becomes a rebound.
    ASSERT_EQ(ball->state, BALL_STATE_SHOT) << "still untouched in the air";
    COURT_ACTOR* catcher = Actor_GetPoolPlayer(0);
    Ball_AttachToPlayer(ball, catcher);
    ASSERT_EQ(ball->holder, catcher);
    game.Step(dt);
    EXPECT_FALSE(Predictor_IsRunning(ball)) << "caught: stopped in that frame";
    game.Run(5, dt);
    // The game plays on during these frames and the catcher may let the ball go, so the check
    // holds only if he still has it.
    if (ball->holder == catcher) {
        EXPECT_FALSE(Predictor_IsRunning(ball)) << "and not again while held";
    }
}

// A few shots at the rim and the board, the same on every run.
uint64_t RunWithShots(uint32_t seed)
{
    HEADLESS_GAME g;
    HEADLESS_GAME_OPTIONS o;
    o.seed = seed;
    // Zero stands for a game that did not start. The test rejects it, or two failed starts would
    // pass as equal runs.
    if (!g.Start(o)) return 0;
    BALL_RECORD* b = Ball_GetGameBall();
    const VECTOR4 shots[][2] = {
        {{0.0f, 250.0f, 900.0f, 1.0f}, {10.0f, 560.0f, 640.0f, 0.0f}},
        {{-150.0f, 240.0f, -1000.0f, 1.0f}, {230.0f, 520.0f, -520.0f, 0.0f}},
        {{80.0f, 260.0f, 1050.0f, 1.0f}, {-60.0f, 450.0f, 530.0f, 0.0f}},
    };
    for (int32_t f = 0; f < 360; ++f) {
        // True at frames 10, 130 and 250, where f / 120 picks shots 0, 1 and 2. More than 360
        // frames would need more entries in the table.
        if (f % 120 == 10) {
            const VECTOR4* s = shots[f / 120];
            if (b->holder != nullptr) Ball_Release(b, BALL_STATE_SHOT);
            BallBodyFixture_Place(b->physics, s[0], s[1]);
            b->state = BALL_STATE_SHOT;
            // Clears the flight flags left by the previous shot and marks the ball as rising, as a
            // real release would.
            Ball_MarkReleased(b);
        }
        g.Step();
    }
    const uint64_t hash = g.StateHash();
    g.Stop();
    return hash;
}

TEST(BallGameRuns, TwoRunsFromOneSeedWithShotsAndReboundsEndAlike)
{
    const uint64_t a = RunWithShots(7);
    StandIn_Reset();
    const uint64_t b = RunWithShots(7);
    StandIn_Reset();
    EXPECT_NE(a, 0u);
    EXPECT_EQ(a, b);
}

}  // namespace
