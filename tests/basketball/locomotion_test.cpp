#include "basketball/code/locomotion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "actor_fixture.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/locomove.h"
#include "basketball/code/ai/standmove.h"
#include "common/code/animation/gamemath.h"
#include "tests/support/defence_setup.h"

namespace {

COURT_ACTOR* g_holder;
int32_t g_rating;
int32_t Rating(COURT_ACTOR*, int32_t slot) { return slot == LOCOMOTION_RATING_SLOT ? g_rating : 0; }
COURT_ACTOR* Holder() { return g_holder; }
// Between a role's low and high spring by how far the rating is from half to full (99).
float Spring(float low, float high, int32_t rating)
{
    return low + (high - low) * std::clamp((static_cast<float>(rating) / 99.0f - 0.5f) * 2.0f, 0.0f, 1.0f);
}

class Locomotion : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        g_holder = nullptr;
        g_rating = 50;
        const LOCOMOTION_HOOKS hooks = {Rating, Holder};
        Locomotion_SetHooks(&hooks);
        SetFrameTime(1.0f / 60.0f);
    }
    void TearDown() override
    {
        Locomotion_SetHooks(nullptr);
        TimerRoot_Clear();
        StandIn_Reset();
        DefenceSetup_Clear();
    }
    TEST_ACTOR t;
};

TEST_F(Locomotion, StiffnessFollowsRoleRatingAndWhoDrives)
{
    g_rating = 99;
    g_holder = &t.actor;
    t.control.controllerIndex = 0;
    EXPECT_FLOAT_EQ(Locomotion_SpringStiffness(&t.actor), 600.0f) << "user-driven holder, rating 99";
    t.control.flags = 1;
    EXPECT_FLOAT_EQ(Locomotion_SpringStiffness(&t.actor), 240.0f) << "overridden: not human-driven";
    // Between half and full rating the stiffness rises between the role's low and high, not only
    // at the top rating: at 75 it is half way up, at half rating (49.5) and below it is the low.
    g_rating = 75;
    EXPECT_NEAR(Locomotion_SpringStiffness(&t.actor), 50.0f + 190.0f * (75.0f / 99.0f - 0.5f) * 2.0f, 1e-3f);
    EXPECT_NEAR(Locomotion_SpringStiffness(&t.actor), 145.0f, 3.0f);
    g_rating = 49;
    EXPECT_FLOAT_EQ(Locomotion_SpringStiffness(&t.actor), 50.0f);

    TEST_ACTOR defender;
    g_rating = 50;
    EXPECT_FLOAT_EQ(Locomotion_SpringStiffness(&defender.actor), Spring(40.0f, 160.0f, 50)) << "computer defender not on the holder";
    EXPECT_NEAR(Locomotion_SpringStiffness(&defender.actor), 41.2f, 0.1f) << "just above the low at rating 50";
    DefenceSetup_Matchup(&defender.actor, &t.actor);
    EXPECT_FLOAT_EQ(Locomotion_SpringStiffness(&defender.actor), Spring(50.0f, 200.0f, 50)) << "guarding the holder";
    defender.actor.kind = ACTOR_KIND_REFEREE;
    EXPECT_FLOAT_EQ(Locomotion_SpringStiffness(&defender.actor), 250.0f);
}

// With the defaults the holder is the player who holds the game ball: his spring and his marker's
// are the firmer ones, and a ball in an official's hands makes nobody the holder.
TEST_F(Locomotion, DefaultHooksGiveRating50AndTheGameBallsHolder)
{
    Locomotion_SetHooks(nullptr);
    t.motion.flags |= MOTION_POST_EMPHASIS;
    EXPECT_FLOAT_EQ(Locomotion_SpringStiffness(&t.actor), Spring(50.0f, 200.0f, 50));
    t.motion.flags &= ~MOTION_POST_EMPHASIS;
    TEST_ACTOR defender, official;
    official.actor.kind = ACTOR_KIND_REFEREE;
    DefenceSetup_Matchup(&defender.actor, &t.actor);
    Ball_CreatePool(1);
    BALL_RECORD* ball = Ball_GetList();
    Ball_SetGameBall(ball);
    struct CASE {
        COURT_ACTOR* holder;
        float holderSpring, markerSpring;
    };
    const float off = Spring(40.0f, 160.0f, 50), holder = Spring(50.0f, 240.0f, 50), marker = Spring(50.0f, 200.0f, 50);
    for (const CASE& c : {CASE{nullptr, off, off}, CASE{&t.actor, holder, marker}, CASE{&official.actor, off, off}}) {
        ball->holder = c.holder;
        EXPECT_FLOAT_EQ(Locomotion_SpringStiffness(&t.actor), c.holderSpring) << (c.holder != nullptr ? c.holder->kind : 0);
        EXPECT_FLOAT_EQ(Locomotion_SpringStiffness(&defender.actor), c.markerSpring) << (c.holder != nullptr ? c.holder->kind : 0);
    }
    ball->holder = nullptr;
    Ball_SetGameBall(nullptr);
    Ball_ReleasePool();
}

TEST_F(Locomotion, ReversingARunStopsThatFrame)
{
    t.moveState.current = &MoveDesc_Locomotion;  // the stance
    t.moveState.steering.speedFraction = 0.8f;
    t.moveState.steering.heading = 0;
    t.moveState.steering.velocity = VECTOR4{0.0f, 0.0f, 0.8f, 0.0f};
    t.moveState.steering.filter.position[2] = 0.8f;
    t.control.desiredSpeed = 0.8f;
    t.control.desiredHeading = Math_FloatToInt(0.6f * 65536.0f);
    Locomotion_Update(&t.actor);
    EXPECT_EQ(t.moveState.steering.speedFraction, 0.0f);
    EXPECT_EQ(t.moveState.steering.velocity.z, 0.0f);
    EXPECT_EQ(t.moveState.steering.filter.position[2], 0.0f) << "the spring starts over";
    EXPECT_EQ(t.moveState.steering.heading, 0) << "no sweep through the turn";
}

// Whether or not the move system's stance drops this frame's velocity, a reversed stick held steady
// stops the run and then takes the actor the new way: a ball handler (no stance) once kept his
// velocity, read his old speed and heading back from it and met the reversal again every frame, so
// he ran on away from the stick for as long as it was held.
TEST_F(Locomotion, AReversedStickHeldSteadyStopsTheRunAndThenTakesTheActorTheNewWay)
{
    const ANGLE16 back = static_cast<ANGLE16>(Math_FloatToInt(0.55f * 65536.0f));
    for (const int32_t stance : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "stance " << stance);
        t.moveState.current = stance != 0 ? &MoveDesc_Locomotion : &MoveDesc_Stand;
        t.moveState.steering = MOVE_STEERING{};
        t.control.desiredSpeed = 0.9f;
        t.control.desiredHeading = 0;
        for (int32_t i = 0; i < 120; ++i) Locomotion_Update(&t.actor);
        ASSERT_GT(t.moveState.steering.speedFraction, 0.8f) << "running along +z";
        t.control.desiredHeading = back;
        Locomotion_Update(&t.actor);
        EXPECT_EQ(t.moveState.steering.speedFraction, 0.0f) << "the reversal stops him";
        EXPECT_EQ(t.moveState.steering.heading, 0) << "no sweep through the turn";
        int32_t frames = 0;
        while (frames < 120 && !(t.moveState.steering.speedFraction > 0.5f &&
                                 std::abs(static_cast<int16_t>(t.moveState.steering.heading - back)) < 182)) {
            Locomotion_Update(&t.actor);
            ++frames;
        }
        EXPECT_LT(frames, 60) << "within a second he runs the way the stick points (speed "
                              << t.moveState.steering.speedFraction << ", heading " << t.moveState.steering.heading << ")";
    }
}

// A move that sets the run going a new way (an official's wait handing over to the stand move with
// the stick's heading) leaves the heading word as it was: the next step, asked for that same way,
// takes the run's heading from its velocity, not from that old word, which it would take for a
// reversal, stopping him so that the wait began again, for good.
TEST_F(Locomotion, ARunSetGoingANewWayIsNoReversal)
{
    t.moveState.steering.heading = 0;
    t.moveState.steering.speedFraction = 1.0f;
    const ANGLE16 away = 21000;
    Motion_Set(&t.moveState, away, 1.0f);
    t.control.desiredSpeed = 1.0f;
    t.control.desiredHeading = away;
    Locomotion_Update(&t.actor);
    EXPECT_GT(t.moveState.steering.speedFraction, 0.9f) << "he runs on the way he was set going";
    EXPECT_NEAR(t.moveState.steering.heading, away, 40);
}

TEST_F(Locomotion, SpringCarriesTheVelocityTowardsTheDesiredOne)
{
    t.control.desiredSpeed = 1.0f;
    t.control.desiredHeading = 16384;  // +x
    for (int32_t i = 0; i < 240; ++i) Locomotion_Update(&t.actor);
    EXPECT_NEAR(t.moveState.steering.velocity.x, 1.0f, 0.01f);
    EXPECT_NEAR(t.moveState.steering.speedFraction, 1.0f, 0.01f);
    EXPECT_NEAR(t.moveState.steering.heading, 16384, 40);
    t.control.stateBits |= CONTROL_KEEP_STILL;
    Locomotion_Update(&t.actor);
    EXPECT_EQ(t.moveState.steering.speedFraction, 0.0f);
}

TEST_F(Locomotion, SpeedingUpLeansForwardAndSlowingDownBack)
{
    Locomotion_ResetLean(&t.actor);
    Locomotion_EnableLean(&t.actor, 0);
    EXPECT_EQ(t.motion.lean.flags, LEAN_ALLOWED | LEAN_IDLE);
    t.control.desiredSpeed = 1.0f;
    for (int32_t i = 0; i < 10 && (t.motion.lean.flags & LEAN_FORWARD) == 0; ++i) {
        Locomotion_Update(&t.actor);
        Locomotion_UpdateLean(&t.actor);
    }
    ASSERT_NE(t.motion.lean.flags & LEAN_FORWARD, 0u);
    EXPECT_NEAR(t.motion.lean.timer, 0.6f - 1.0f / 60.0f, 0.05f) << "from rest, near speed 0";
    for (int32_t i = 0; i < 30; ++i) {
        Locomotion_Update(&t.actor);
        Locomotion_UpdateLean(&t.actor);
    }
    t.control.desiredSpeed = 0.0f;
    for (int32_t i = 0; i < 10 && (t.motion.lean.flags & LEAN_BACKWARD) == 0; ++i) {
        Locomotion_Update(&t.actor);
        Locomotion_UpdateLean(&t.actor);
    }
    ASSERT_NE(t.motion.lean.flags & LEAN_BACKWARD, 0u);
    EXPECT_EQ(t.motion.lean.flags & LEAN_FORWARD, 0u);
    EXPECT_LT(t.motion.lean.hip.target, 0.0f);
    EXPECT_LT(t.motion.lean.pitch.target, 0);
    Locomotion_DisableLean(&t.actor);
    EXPECT_EQ(t.motion.lean.flags & (LEAN_ALLOWED | LEAN_APPLY), 0u);
}

TEST_F(Locomotion, LeanStepClearsALeanNotRenewedAndSettlesTheSprings)
{
    Locomotion_ResetLean(&t.actor);
    Locomotion_EnableLean(&t.actor, 0);
    Locomotion_StartAccelLean(&t.actor, 0);
    Locomotion_UpdateLean(&t.actor);
    EXPECT_NE(t.motion.lean.flags & LEAN_FORWARD, 0u);
    Locomotion_UpdateLean(&t.actor);  // nothing renewed it
    EXPECT_EQ(t.motion.lean.flags & LEAN_FORWARD, 0u);
    EXPECT_EQ(t.motion.lean.hip.target, 0.0f);
    EXPECT_EQ(t.motion.lean.pitch.target, 0);
}

TEST_F(Locomotion, DesiredProjectionKeepsTheGaitBandInTheStance)
{
    t.control.desiredSpeed = 1.0f;
    t.control.desiredHeading = 0;
    t.motion.velocityRing.averageZ = 125.0f;  // 0.5 of full speed
    float speed;
    ANGLE16 heading;
    Locomotion_DesiredProjection(&t.actor, &speed, &heading);
    EXPECT_FLOAT_EQ(speed, 0.5f);
    EXPECT_EQ(heading, 0);
    t.moveState.current = &MoveDesc_Locomotion;  // the stance
    t.motion.gaitFlags = GAIT_RUN;
    Locomotion_DesiredProjection(&t.actor, &speed, &heading);
    EXPECT_FLOAT_EQ(speed, 0.9f);
    t.motion.gaitFlags = GAIT_WALK;
    Locomotion_DesiredProjection(&t.actor, &speed, &heading);
    EXPECT_FLOAT_EQ(speed, 0.399f);
    t.moveState.current = &MoveDesc_Stand;
    Locomotion_DesiredProjection(&t.actor, &speed, &heading);
    EXPECT_FLOAT_EQ(speed, 0.5f) << "out of the locomotion move no band is kept";
    t.moveState.current = &MoveDesc_Locomotion;
    t.control.desiredSpeed = 0.0f;
    t.moveState.steering.heading = 1234;
    t.motion.gaitFlags = 0;
    Locomotion_DesiredProjection(&t.actor, &speed, &heading);
    EXPECT_EQ(speed, 0.0f);
    EXPECT_EQ(heading, 1234);
}

// An actor standing at rest and asked to stay takes the short way through the step: every word of
// his steering, motion flags and lean must come out as the whole step leaves them, over a few
// frames, for states at and just off rest (signs of zero, tiny speeds, a spring that cannot rest).
TEST_F(Locomotion, RestingStepMatchesTheWholeStepBitForBit)
{
    struct CASE {
        const char* name;
        void (*set)(TEST_ACTOR&);
    };
    const CASE cases[] = {
        {"heading +z", [](TEST_ACTOR&) {}},
        {"heading with sine up, cosine down", [](TEST_ACTOR& a) { a.control.desiredHeading = 0x6000; }},
        {"heading with both down", [](TEST_ACTOR& a) { a.control.desiredHeading = 0xA000; }},
        {"heading with sine down", [](TEST_ACTOR& a) { a.control.desiredHeading = 0xE000; }},
        {"heading -z", [](TEST_ACTOR& a) { a.control.desiredHeading = 0x8000; }},
        {"filter position -0", [](TEST_ACTOR& a) { a.moveState.steering.filter.position[0] = -0.0f; }},
        {"filter position all -0, heading with both down",
         [](TEST_ACTOR& a) {
             for (float& p : a.moveState.steering.filter.position) p = -0.0f;
             a.control.desiredHeading = 0xA000;
         }},
        {"filter position tiny", [](TEST_ACTOR& a) { a.moveState.steering.filter.position[2] = -1e-30f; }},
        {"filter speed -0", [](TEST_ACTOR& a) { a.moveState.steering.filter.velocity[2] = -0.0f; }},
        {"filter speed tiny", [](TEST_ACTOR& a) { a.moveState.steering.filter.velocity[0] = 1e-30f; }},
        {"speed fraction -0", [](TEST_ACTOR& a) { a.moveState.steering.speedFraction = -0.0f; }},
        {"speed fraction tiny", [](TEST_ACTOR& a) { a.moveState.steering.speedFraction = 0.02f; }},
        {"asked for -0", [](TEST_ACTOR& a) { a.control.desiredSpeed = -0.0f; }},
        {"asked for a tiny speed", [](TEST_ACTOR& a) { a.control.desiredSpeed = 1e-30f; }},
        {"stiffness not a number", [](TEST_ACTOR& a) { a.moveState.steering.filter.stiffness = std::nanf(""); }},
        {"damping infinite", [](TEST_ACTOR& a) { a.moveState.steering.filter.damping = INFINITY; }},
        {"kept still", [](TEST_ACTOR& a) { a.control.stateBits |= CONTROL_KEEP_STILL; }},
        {"old target and velocity left over",
         [](TEST_ACTOR& a) {
             a.moveState.steering.filter.target[2] = 0.3f;
             a.moveState.steering.velocity = VECTOR4{0.5f, 0.0f, -0.25f, 0.0f};
         }},
        {"no control: the steering's own heading",
         [](TEST_ACTOR& a) {
             a.actor.control = nullptr;
             a.moveState.steering.heading = static_cast<ANGLE16>(0xA000);
         }},
        {"an official", [](TEST_ACTOR& a) { a.actor.kind = ACTOR_KIND_REFEREE; }},
        {"post emphasis up", [](TEST_ACTOR& a) { a.motion.flags |= MOTION_POST_EMPHASIS; }},
    };
    // A frame of no time still steps the spring (the root timer holds no frame below zero).
    for (const float dt : {1.0f / 60.0f, 0.0f}) {
        for (const CASE& c : cases) {
            SetFrameTime(dt);
            TEST_ACTOR runs[2];
            for (int32_t skip = 0; skip < 2; ++skip) {
                TEST_ACTOR& a = runs[skip];
                a.motion.lean.flags |= LEAN_ALLOWED | LEAN_IDLE;
                c.set(a);
                Locomotion_SetRestSkip(skip != 0);
                for (int32_t frame = 0; frame < 3; ++frame) Locomotion_Update(&a.actor);
            }
            Locomotion_SetRestSkip(true);
            EXPECT_EQ(std::memcmp(&runs[0].moveState.steering, &runs[1].moveState.steering, sizeof(MOVE_STEERING)), 0)
                << c.name << " dt " << dt;
            EXPECT_EQ(runs[0].motion.flags, runs[1].motion.flags) << c.name << " dt " << dt;
            EXPECT_EQ(std::memcmp(&runs[0].motion.lean, &runs[1].motion.lean, sizeof(LEAN_STATE)), 0)
                << c.name << " dt " << dt;
        }
    }
    // The wanted velocity keeps the sign of zero the heading gives it.
    SetFrameTime(1.0f / 60.0f);
    TEST_ACTOR a;
    a.control.desiredHeading = 0xA000;
    Locomotion_Update(&a.actor);
    EXPECT_TRUE(std::signbit(a.moveState.steering.filter.target[0]) && std::signbit(a.moveState.steering.filter.target[2]));
}

TEST_F(Locomotion, MotionSettersClampAndRescale)
{
    Motion_Set(&t.moveState, 16384, 2.0f);
    EXPECT_EQ(t.moveState.steering.speedFraction, 1.0f);
    EXPECT_NEAR(t.moveState.steering.velocity.x, 1.0f, 1e-6f);
    EXPECT_EQ(t.moveState.steering.filter.velocity[0], 0.0f);
    Motion_SetSpeed(&t.moveState, 0.5f);
    EXPECT_NEAR(Math_Vec4Length(&t.moveState.steering.velocity), 0.5f, 1e-6f);
    Motion_ResetFromVelocity(&t.moveState, 0);
    EXPECT_NEAR(t.moveState.steering.velocity.z, 0.5f, 1e-6f);
    t.moveState.lock = MOVE_LOCK_LOCKED;
    Locomotion_Reset(&t.actor);
    EXPECT_EQ(t.moveState.lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_TRUE(Control_IsHumanDriven(&t.control) == 0);
}

}  // namespace
