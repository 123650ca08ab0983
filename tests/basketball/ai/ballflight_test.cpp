/*
 * Tests the ball's flight on one pooled ball and its body, stepped by the tests themselves. Fly
 * sets a start; then Ball_UpdateFlight takes a frame time and banks what is left under a step, or
 * Ball_Simulate runs an exact number of steps. Results are read back from the body's motion and
 * the ball's state, flags and counters, often against BallBody_BallisticPositionAt as the
 * free-flight reference. Tests that meet a wall first call Ball_UpdateFlight with zero time, since
 * that is what sets the walls up. Fly resets only part of the ball, so contact counts, nudge and
 * steering carry over between launches unless set again.
 */
#include "basketball/code/ai/ballflight.h"
#include "common/code/gamemodes/gamesettings.h"

#include <gtest/gtest.h>
#include "tests/support/court_cues.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/predictor.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/basketball/ai/ball_body_fixture.h"

namespace {

// Seconds in one flight step, 0.0078125. Being a power of two, whole counts of steps add up
// exactly in float.
constexpr float kStep = 1.0f / 128.0f;
// Ball radius in cm, and so also the height of the centre of a ball lying on the floor at y = 0.
constexpr float kR = 11.811f;
constexpr float kTop = 304.16498f + 0.6350002f + kR;  // the centre of a ball on the ring's top

// One game ball with its body, flown by the frame update or a step at a time.
class BallFlight : public BALL_POOL_TEST {
protected:
    void SetUp() override
    {
        BALL_POOL_TEST::SetUp();
        // Gives the clock a known value for tests of absolute times: a 5 s pick-up block set now
        // ends at 15.
        SetNow(10.0f);
    }
    void Fly(VECTOR4 at, VECTOR4 velocity, int32_t state)
    {
        BallBodyFixture_Place(body, at, velocity);
        ball->state = state;
        // Flags or banked time from an earlier launch would carry into this one: a touch flag
        // would end a stepping loop at once, and left-over time could add a step.
        ball->flags = 0;
        ball->unspentStepTime = 0.0f;
    }
};

TEST_F(BallFlight, FramesOfFiveMillisecondsStepOnceInTwoAndCarryTheRest)
{
    Fly({0.0f, 400.0f, 0.0f, 1.0f}, {100.0f, 0.0f, 0.0f, 0.0f}, BALL_STATE_KNOCKED);
    alignas(16) const BALL_BODY start = *body;
    // 0.005 s is less than a step, so it is only banked. The second call brings the bank to 0.010
    // s, which pays for one step of 0.0078125 s and leaves 0.0021875 s.
    Ball_UpdateFlight(0.005f);
    EXPECT_EQ(body->position.x, 0.0f) << "no whole step yet";
    EXPECT_FLOAT_EQ(ball->unspentStepTime, 0.005f);
    Ball_UpdateFlight(0.005f);
    const VECTOR4 one = BallBody_BallisticPositionAt(&start, kStep);
    EXPECT_NEAR(body->position.x, one.x, 1e-4f);
    EXPECT_NEAR(body->position.y, one.y, 1e-4f);
    EXPECT_NEAR(ball->unspentStepTime, 0.0021875f, 1e-7f);
}

TEST_F(BallFlight, FrameTimesThatAreNoTimeAdvanceNothing)
{
    Fly({0.0f, 400.0f, 0.0f, 1.0f}, {100.0f, 50.0f, 0.0f, 0.0f}, BALL_STATE_KNOCKED);
    // A non-zero bank shows that a bad frame time neither spends nor clears it. The ball is not
    // launched again between values, so damage done by one would also show in those after it.
    ball->unspentStepTime = 0.003f;
    for (float dt : {0.0f, -0.5f, std::nanf(""), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        Ball_UpdateFlight(dt);
        EXPECT_EQ(body->position.x, 0.0f) << dt;
        EXPECT_FLOAT_EQ(ball->unspentStepTime, 0.003f) << dt;
        EXPECT_TRUE(std::isfinite(body->position.y)) << dt;
    }
}

TEST_F(BallFlight, AHugeFrameFliesABoundedTimeAndCarriesLessThanAStep)
{
    // High enough that the bounded second of flight, a fall of about 488 cm, meets neither floor
    // nor basket and can be compared with plain ballistics.
    Fly({0.0f, 90000.0f, 0.0f, 1.0f}, {10.0f, 0.0f, 0.0f, 0.0f}, BALL_STATE_KNOCKED);
    alignas(16) const BALL_BODY start = *body;
    Ball_UpdateFlight(1000.0f);
    const VECTOR4 bound = BallBody_BallisticPositionAt(&start, BALL_FLIGHT_MAX_STEPS * kStep);
    EXPECT_NEAR(body->position.y, bound.y, 0.5f) << "a second of flight, not a thousand";
    EXPECT_GE(ball->unspentStepTime, 0.0f);
    EXPECT_LT(ball->unspentStepTime, kStep);
}

TEST_F(BallFlight, WhatTheBoardAndTheRimDoToShotsAndPasses)
{
    struct CASE {
        const char* what;
        VECTOR4 at, velocity;
        // The state at launch and the one expected after the first touch of board or rim.
        int32_t state, becomes;
        bool out;
    } cases[] = {
        {"a bank shot off the front face", {0.0f, 340.0f, 1292.0f, 1.0f}, {0.0f, 0.0f, 500.0f, 0.0f}, BALL_STATE_SHOT,
         BALL_STATE_SHOT, false},
        {"a shot off a side face", {108.0f, 340.0f, 1313.0f, 1.0f}, {-500.0f, 0.0f, 0.0f, 0.0f}, BALL_STATE_SHOT,
         BALL_STATE_REBOUND, false},
        {"a shot off the back face", {0.0f, 340.0f, 1331.0f, 1.0f}, {0.0f, 0.0f, -500.0f, 0.0f}, BALL_STATE_SHOT,
         BALL_STATE_SHOT, true},
        {"a shot off the top back edge", {0.0f, 401.16f, 1325.72f, 1.0f}, {0.0f, -400.0f, -400.0f, 0.0f}, BALL_STATE_SHOT,
         BALL_STATE_SHOT, true},
        {"a pass off the board", {0.0f, 340.0f, 1292.0f, 1.0f}, {0.0f, 0.0f, 500.0f, 0.0f}, BALL_STATE_PASSED,
         BALL_STATE_LOOSE, false},
        {"a pass off the rim", {0.0f, kTop + 1.0f, 1272.54f - 23.495f, 1.0f}, {0.0f, -300.0f, 0.0f, 0.0f}, BALL_STATE_PASSED,
         BALL_STATE_REBOUND, false},
    };
    COURT_CUES cues;
    ASSERT_TRUE(cues.Loaded());
    for (int32_t side : {1, -1}) {
        for (const CASE& c : cases) {
            // Side -1 mirrors the launch to the other basket by negating z in both position and
            // velocity; x and y stay as they are.
            Fly({c.at.x, c.at.y, c.at.z * side, 1.0f}, {c.velocity.x, c.velocity.y, c.velocity.z * side, 0.0f}, c.state);
            StandIn_ClearLog();
            COURT_CUES::Clear();
            // Stops at the first touch, so the checks see its result and not that of a later
            // contact. The pass onto the rim starts 1 cm above touching and falls over 2.3 cm in a
            // step, so it touches in the first one.
            for (int32_t i = 0; i < 8 && (ball->flags & (BALL_FLAG_BOARD_TOUCHED | BALL_FLAG_RIM_TOUCHED)) == 0; ++i)
                Ball_Simulate(ball, 1, kStep, 0);
            EXPECT_EQ(ball->state, c.becomes) << c.what << " side " << side;
            EXPECT_EQ((ball->flags & BALL_FLAG_OUT_OF_PLAY) != 0, c.out) << c.what << " side " << side;
            const bool rim = (ball->flags & BALL_FLAG_RIM_TOUCHED) != 0;
            EXPECT_EQ(rim ? RimCuesPlaying() : BackboardCuesPlaying(), 1) << c.what;
            if (rim) {
                EXPECT_NE(ball->flags & BALL_FLAG_RIM_THIS_FRAME, 0u);
            }
        }
    }
}

TEST_F(BallFlight, MissesAndReboundsChangeStateByHeight)
{
    TEST_ACTOR shooter;
    ball->shooter = &shooter.actor;
    // One step at 300 cm/s falls about 2.4 cm, so 263 ends near 260.6, just under the 261.62
    // limit. The rebound below goes from 214 to about 211.6 in the same way, under 213.36.
    Fly({100.0f, 263.0f, 1000.0f, 1.0f}, {0.0f, -300.0f, 0.0f, 0.0f}, BALL_STATE_SHOT);
    Ball_Simulate(ball, 1, kStep, 0);
    EXPECT_EQ(ball->state, BALL_STATE_REBOUND) << "a shot falling below 261.62 cm outside the hoop";
    Fly({100.0f, 214.0f, 1000.0f, 1.0f}, {0.0f, -300.0f, 0.0f, 0.0f}, BALL_STATE_REBOUND);
    Ball_Simulate(ball, 1, kStep, 0);
    EXPECT_EQ(ball->state, BALL_STATE_LOOSE) << "a rebound falling below 213.36 cm";
    // Going away from the basket and outward, wide of the ring: a miss already high up.
    Fly({80.0f, 320.0f, 1272.54f, 1.0f}, {200.0f, 100.0f, 0.0f, 0.0f}, BALL_STATE_SHOT);
    Ball_Simulate(ball, 1, kStep, 0);
    EXPECT_EQ(ball->state, BALL_STATE_REBOUND);
    // The same fall through 261.62 as in the first case, but now with no shooter, which is what
    // keeps the state from changing.
    ball->shooter = nullptr;
    Fly({80.0f, 263.0f, 1000.0f, 1.0f}, {200.0f, -300.0f, 0.0f, 0.0f}, BALL_STATE_SHOT);
    Ball_Simulate(ball, 1, kStep, 0);
    EXPECT_EQ(ball->state, BALL_STATE_SHOT) << "a shot without a shooter keeps its state";
}

TEST_F(BallFlight, ABounceJustTooSlowSettlesIntoRolling)
{
    COURT_CUES cues;
    ASSERT_TRUE(cues.Loaded());
    // One speed on each side of the settling limit. From 0.1 cm up, gravity raises 44 to about
    // 46.2 cm/s at the floor, which returns 32.3, under 33.02; 50 arrives at about 51.9 and
    // returns 36.3.
    for (const float v : {44.0f, 50.0f}) {
        Fly({0.0f, kR + 0.1f, 0.0f, 1.0f}, {100.0f, -v, 0.0f, 0.0f}, BALL_STATE_DROPPED);
        // Fly leaves this count alone, so the first speed's bounces would be added to the
        // second's.
        ball->floorBounces = 0;
        StandIn_ClearLog();
        COURT_CUES::Clear();
        for (int32_t i = 0; i < 4 && BounceCuesPlaying() == 0; ++i) Ball_Simulate(ball, 1, kStep, 0);
        ASSERT_EQ(BounceCuesPlaying(), 1) << v;
        const bool settles = 0.7f * v < 33.02f;
        EXPECT_EQ(ball->state, settles ? BALL_STATE_CONTACT : BALL_STATE_DROPPED) << v;
        // The bounce that settles still plays its cue but is not counted as a floor bounce.
        EXPECT_EQ(ball->floorBounces, settles ? 0 : 1) << v;
        if (settles) {
            EXPECT_FLOAT_EQ(body->position.y, kR);
            EXPECT_EQ(body->velocity.y, 0.0f);
        }
    }
}

TEST_F(BallFlight, TheWallsHoldTheBallAndAHalfCourtGameEndsAtTheMiddle)
{
    Ball_UpdateFlight(0.0f);  // the walls of this game
    // Rolling at about 2.3 cm a step, the ball has 6.7 cm to go and meets the wall in the third
    // step or so. The remaining steps show that it stays there with no speed instead of bouncing
    // back.
    Fly({865.0f, kR, 0.0f, 1.0f}, {300.0f, 0.0f, 0.0f, 0.0f}, BALL_STATE_CONTACT);
    StandIn_ClearLog();
    for (int32_t i = 0; i < 64; ++i) Ball_Simulate(ball, 1, kStep, 0);
    EXPECT_FLOAT_EQ(body->position.x, 871.728f);
    EXPECT_EQ(body->velocity.x, 0.0f);
    EXPECT_NE(ball->flags & BALL_FLAG_OUT_OF_PLAY, 0u) << "the ball is reported out";

    GameSettings_GetRecord()->halfCourt = 1;
    // The half-court setting reaches the walls only through this call; Ball_Simulate alone would
    // go on with the full court's.
    Ball_UpdateFlight(0.0f);
    // Moves 3.125 cm a step from z = 5, so it meets the middle in the second step. Without a wall
    // there, 16 steps would carry it to z = -45.
    Fly({0.0f, 200.0f, 5.0f, 1.0f}, {0.0f, 0.0f, -400.0f, 0.0f}, BALL_STATE_KNOCKED);
    for (int32_t i = 0; i < 16; ++i) Ball_Simulate(ball, 1, kStep, 0);
    EXPECT_EQ(body->position.z, 0.0f) << "the ball cannot pass z = 0";
    EXPECT_EQ(body->velocity.z, 0.0f);
}

TEST_F(BallFlight, AHeldBallMovesWithTheHandAndTakesItsVelocity)
{
    // Without a clip playing the ball sits at the first hand of the pose he stands in, the hand's
    // offset below it (the ball's scale 1).
    TEST_ACTOR holder;
    ball->holder = &holder.actor;
    ball->state = BALL_STATE_HELD;
    Anm_WritePose(&holder.instance)->entry[ACTOR_JOINT_HAND_0].translation = {10.0f, 100.0f, 20.0f, 1.0f};
    // This first update puts the ball in the hand, which gives the next one a known position to
    // measure the hand's movement from.
    Ball_UpdateFlight(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(body->position.x, 10.0f - 0.8f);
    EXPECT_FLOAT_EQ(body->position.y, 100.0f - 15.8f);
    // The body also keeps its position in metres: hand 20 cm plus the offset's 3.7 cm is 23.7 cm,
    // or 0.237 m.
    EXPECT_FLOAT_EQ(body->positionMetres.z, 0.237f);
    Anm_WritePose(&holder.instance)->entry[ACTOR_JOINT_HAND_0].translation = {13.0f, 101.0f, 20.0f, 1.0f};
    Ball_UpdateFlight(0.01f);
    EXPECT_FLOAT_EQ(body->position.x, 13.0f - 0.8f);
    // The velocity is the ball's movement over the frame time: 3 cm in 0.01 s is 300 cm/s across,
    // and 1 cm is 100 cm/s up. Momentum is in metres, hence 3.0 times the mass below.
    EXPECT_NEAR(body->velocity.x, 300.0f, 1e-2f);
    EXPECT_NEAR(body->velocity.y, 100.0f, 1e-2f);
    EXPECT_NEAR(body->momentum.x, 3.0f * BALL_MASS, 1e-5f) << "the body follows";
    EXPECT_EQ(ball->unspentStepTime, 0.0f) << "a held ball carries nothing";
    // The holder is a local of this test, so the ball drops its pointer before the actor is
    // destroyed.
    ball->holder = nullptr;
}

TEST_F(BallFlight, ABallCaughtInTheMetalIsKickedOnceAndOneAmongPlayersIgnoresThem)
{
    // Launched with no speed, so the whole -100 cm/s found after the step comes from the kick.
    Fly({-50.0f, 400.0f, 0.0f, 1.0f}, {}, BALL_STATE_KNOCKED);
    ball->rimContacts = 129;
    ball->boardContacts = 33;
    Ball_Simulate(ball, 1, kStep, 0);
    EXPECT_NEAR(body->velocity.x, -100.0f, 1e-3f);
    EXPECT_EQ(ball->nudged, 1);
    // Both contact counts are still high in the next step; the nudged mark is what prevents a
    // second kick.
    const float vx = body->velocity.x;
    Ball_Simulate(ball, 1, kStep, 0);
    EXPECT_FLOAT_EQ(body->velocity.x, vx) << "once";

    TEST_ACTOR player;
    ball->state = BALL_STATE_DROPPED;  // one players may touch
    ball->lastTouched = &player.actor;
    // High enough to trigger the block in one step, which also takes the count back to zero. The
    // block runs from the fixture's clock: 10 s plus 5 s is 15.
    ball->playerContacts = 65;
    Ball_Simulate(ball, 1, kStep, 0);
    EXPECT_EQ(ball->playerContacts, 0);
    EXPECT_FLOAT_EQ(ball->pickupBlockedUntil, 15.0f) << "players are ignored for 5 s";
}

TEST_F(BallFlight, AFrameOfSeveralStepsEndsAsTheStepsOneAtATime)
{
    // A frame's steps flown together must leave the ball as the same steps flown one by one: a
    // ball at rest settles in its first step, and whatever a step does besides (a mark, a wall, a
    // kick, a pick-up block) is done again in each.
    Ball_UpdateFlight(0.0f);  // the walls of this game
    TEST_ACTOR player;
    struct CASE {
        const char* what;
        VECTOR4 at;
        VECTOR4 velocity;
        VECTOR4 spin;
        int32_t state;
        int32_t rimContacts;
        int32_t playerContacts;
    } cases[] = {
        {"at rest on the court", {100.0f, kR, 50.0f, 1.0f}, {}, {}, BALL_STATE_NEW, 0, 0},
        {"at rest with motion left over", {100.0f, kR, 50.0f, 1.0f}, {30.0f, 5.0f, -20.0f, 0.0f}, {0.0f, 90.0f, 0.0f, 0.0f},
         BALL_STATE_NEW, 0, 0},
        {"at rest off the court", {800.0f, kR, 50.0f, 1.0f}, {}, {}, BALL_STATE_NEW, 0, 0},
        {"at rest past the wall", {900.0f, kR, 50.0f, 1.0f}, {}, {}, BALL_STATE_NEW, 0, 0},
        {"at rest caught in the metal", {-50.0f, 400.0f, 0.0f, 1.0f}, {}, {}, BALL_STATE_NEW, 129, 0},
        {"at rest among players", {100.0f, kR, 50.0f, 1.0f}, {}, {}, BALL_STATE_NEW, 0, 65},
        {"in flight", {0.0f, 400.0f, 0.0f, 1.0f}, {100.0f, 50.0f, 0.0f, 0.0f}, {}, BALL_STATE_KNOCKED, 0, 0},
    };
    for (const CASE& c : cases) {
        for (int32_t steps : {2, 3}) {
            // Sets everything that the cases vary or a step may change, so that both flights begin
            // alike. Fly alone would leave the first flight's nudge, contact counts and pick-up
            // block in place for the second.
            auto start = [&] {
                Fly(c.at, c.velocity, c.state);
                body->spin = c.spin;
                ball->rimContacts = c.rimContacts;
                ball->boardContacts = c.rimContacts / 4;
                ball->nudged = 0;
                ball->playerContacts = c.playerContacts;
                ball->lastTouched = &player.actor;
                ball->pickupBlockedUntil = 0.0f;
            };
            start();
            for (int32_t i = 0; i < steps; ++i) Ball_Simulate(ball, 1, kStep, 0);
            alignas(16) const BALL_BODY apart = *body;
            const BALL_RECORD alone = *ball;
            start();
            Ball_Simulate(ball, steps, static_cast<float>(steps) * kStep, 0);
            // Compared byte for byte, with no tolerance: the joined steps must give the very same
            // floats, not merely close ones.
            EXPECT_EQ(std::memcmp(&apart, body, sizeof apart), 0) << c.what << ", " << steps << " steps";
            EXPECT_EQ(ball->flags, alone.flags) << c.what;
            EXPECT_EQ(ball->state, alone.state) << c.what;
            EXPECT_EQ(ball->nudged, alone.nudged) << c.what;
            EXPECT_EQ(ball->playerContacts, alone.playerContacts) << c.what;
            EXPECT_EQ(ball->pickupBlockedUntil, alone.pickupBlockedUntil) << c.what;
        }
    }
    ball->lastTouched = nullptr;
}

TEST_F(BallFlight, ShotSteeringMovesTheWholeOffsetWithinItsTime)
{
    Fly({0.0f, 300.0f, 800.0f, 1.0f}, {0.0f, 300.0f, 400.0f, 0.0f}, BALL_STATE_SHOT);
    alignas(16) const BALL_BODY start = *body;
    ball->steerOffset = VECTOR4{0.1f, 0.0f, -0.05f, 0.0f};
    // In metres a second: 0.7 over 0.125 s gives 8.75 cm, short of the 10 cm offset. The flight
    // must still end with the whole 10 cm, so the velocity alone cannot decide the result.
    ball->steerVelocity = VECTOR4{0.7f, 0.0f, -0.3f, 0.0f};  // not quite the offset over the time
    ball->steerTimeLeft = 0.125f;
    // 32 steps are 0.25 s, twice the steering time. The second half flies unsteered, which shows
    // that the offset neither grows further nor fades once the time is used up.
    Ball_Simulate(ball, 32, 0.0f, 0);
    const VECTOR4 free = BallBody_BallisticPositionAt(&start, 0.25f);
    EXPECT_NEAR(body->position.x - free.x, 10.0f, 0.01f);
    EXPECT_NEAR(body->position.z - free.z, -5.0f, 0.01f);
    EXPECT_EQ(ball->steerTimeLeft, 0.0f);
}

TEST_F(BallFlight, ACopyFliesAheadWithoutTouchingTheBall)
{
    Fly({0.0f, 400.0f, 0.0f, 1.0f}, {100.0f, 0.0f, 0.0f, 0.0f}, BALL_STATE_KNOCKED);
    alignas(16) const BALL_BODY start = *body;
    VECTOR4 p{}, v{};
    StandIn_ClearLog();
    const uint32_t flags = Ball_SimulateCopy(ball, &p, &v, 0.5f);
    EXPECT_EQ(flags, ball->flags);
    EXPECT_NEAR(p.y, BallBody_BallisticPositionAt(&start, 0.5f).y, 1e-2f);
    EXPECT_NEAR(v.y, -975.36f * 0.5f, 1e-2f);
    EXPECT_EQ(body->position.x, 0.0f) << "the real ball stays";
    // p still holds the look-ahead result, about 50 cm along x, so reading 0 proves that a
    // negative or NaN time writes the ball's present position.
    for (float s : {-1.0f, std::nanf("")}) {
        Ball_SimulateBall(&p, ball, s);
        EXPECT_EQ(p.x, 0.0f) << s;
    }
    Ball_SimulateGameBall(&p, 1e9f);
    EXPECT_TRUE(std::isfinite(p.y)) << "a bounded look-ahead";
}

TEST_F(BallFlight, AReleaseMarksTheFlightAndOnlyAPlannedMakeOrTheNetIsLive)
{
    // Of these flags only 0x10 must survive the release; the others belong to the flight before
    // and are cleared as BALL_FLAG_RISING is set.
    ball->flags = 0x2 | 0x8 | 0x20 | 0x40 | 0x100 | 0x800 | 0x10;
    Ball_MarkReleased(ball);
    EXPECT_EQ(ball->flags, 0x10u | BALL_FLAG_RISING);
    ball->state = BALL_STATE_SHOT;
    EXPECT_EQ(Ball_IsShotLive(ball), 0);
    ball->plannedMake = 1;
    EXPECT_EQ(Ball_IsShotLive(ball), 1);
    ball->trial = 1;
    EXPECT_EQ(Ball_IsShotLive(ball), 0) << "never a trial copy";
    ball->trial = 0;
    ball->plannedMake = 0;
    // A made ball is live in the net even with plannedMake back at 0; only the shot state needs
    // the plan.
    ball->state = BALL_STATE_MADE;
    EXPECT_EQ(Ball_IsShotLive(ball), 1);
    ball->rimContacts = 129;
    ball->boardContacts = 32;
    // With 129 rim contacts in both checks, the board count decides: 32 is not yet many, 33 is.
    EXPECT_EQ(Ball_HasManyContacts(ball), 0);
    ball->boardContacts = 33;
    EXPECT_EQ(Ball_HasManyContacts(ball), 1);
}

}  // namespace
