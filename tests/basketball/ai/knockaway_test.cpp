// Knock-aways, deflections and pops: the start bone and speed of a knock, its velocity and spin,
// the turns that keep a knocked shot reachable, what a knock settles (state, events, statistics),
// the knock over the ring that is ignored, and the deflection and pop factors.
#include "basketball/code/ai/knockaway.h"

#include <gtest/gtest.h>

#include "basketball/code/statcredit.h"

#include "basketball/code/ai/shotevents.h"

#include <cmath>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/predictor.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "core/random.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/basketball/ai/ball_body_fixture.h"

namespace {

// The ring's z in these tests. A ball at this z and x 3 counts as over the ring; one at x 60 and
// 100 short of it does not.
constexpr float kRingZ = 1272.54f;

// x is passed before z, so heading 0 points along +z and a knocker with facing 0 looks that way.
int32_t HeadingOf(const VECTOR4& v) { return Math_Atan2ToAngle(v.x, v.z); }
// Angles have 65536 units to a turn and wrap. Keeping the low 16 bits and reading them as signed
// gives the short way round, so 65000 becomes -536 instead of nearly a full turn.
int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }

// Adds a knocker to the ball pool fixture, with his joints set out so that a position tells which
// bone it came from.
class Knocks : public BALL_POOL_TEST {
protected:
    void SetUp() override
    {
        BALL_POOL_TEST::SetUp();
        // Joint j stands at x = 10 * j, so a knock that starts from bone 14 shows up as x 140.
        for (int32_t j = 0; j < ACTOR_JOINT_COUNT; ++j) knocker.PlaceJoint(j, 10.0f * static_cast<float>(j), 100.0f, 0.0f);
        // With facing 0, the heading of a knock is simply the angle it was turned by.
        knocker.motion.current.facing = 0;
    }
    TEST_ACTOR knocker;
};

TEST_F(Knocks, TheStartBoneAndSpeedComeFromTheMaskAndTheSide)
{
    struct CASE {
        int32_t side;
        uint32_t mask;
        int32_t bone;
        float speed;
    };
    // Side 1 looks at bones 19 and 20, side 0 at 13 and 14. The lower bone wins when both bits are
    // set. With neither bit the start is bone 20 or 14, but at 487.68 and not 609.6. A bit of the
    // other side counts as no bit, as the last case shows.
    const CASE kCases[] = {
        {1, KNOCK_BONE_19, 19, 487.68f}, {1, KNOCK_BONE_19 | KNOCK_BONE_20, 19, 487.68f}, {1, KNOCK_BONE_20, 20, 609.6f},
        {1, 0, 20, 487.68f},             {0, KNOCK_BONE_13, 13, 487.68f},                 {0, KNOCK_BONE_14, 14, 609.6f},
        {0, 0, 14, 487.68f},             {0, KNOCK_BONE_20, 14, 487.68f},
    };
    for (const CASE& k : kCases) {
        VECTOR4 at{};
        EXPECT_FLOAT_EQ(Ball_GetKnockStart(k.side, &at, &knocker.actor, k.mask), k.speed) << k.side << " " << k.mask;
        EXPECT_FLOAT_EQ(at.x, 10.0f * static_cast<float>(k.bone)) << k.side << " " << k.mask;
    }
}

TEST_F(Knocks, AHandKnockGoesUpSlowlyAndAnyOtherDownWithItsSpinByTheSpeed)
{
    BallBodyFixture_Place(body, {0.0f, 120.0f, 0.0f, 1.0f});
    // A loose ball needs no search for a reachable direction, so the call returns true in every
    // case below.
    ball->state = BALL_STATE_LOOSE;
    struct CASE {
        uint32_t mask;
        int32_t checks;
        float speedIn, speed, vertical, degreesSpin;
    };
    // With bone 14 in the mask the speed passed in is replaced: both 609.6 and 487.68 come out as
    // 304.8, rising at 259.08. Bone 13 keeps its 487.68 and goes down, unless the checks argument
    // is 0, which gives the hand knock again. An empty mask also keeps its speed and goes down.
    const CASE kCases[] = {
        {KNOCK_BONE_14, 1, 609.6f, 304.8f, 259.08f, -720.0f},
        {KNOCK_BONE_20 | KNOCK_BONE_14, 1, 487.68f, 304.8f, 259.08f, -720.0f},
        {KNOCK_BONE_13, 1, 487.68f, 487.68f, -304.8f, -360.0f},
        {KNOCK_BONE_13, 0, 487.68f, 304.8f, 259.08f, -720.0f},  // without the checks: the hand knock
        {0, 1, 500.0f, 500.0f, -304.8f, -270.0f},
    };
    for (const CASE& k : kCases) {
        VECTOR4 v, w;
        EXPECT_TRUE(Ball_KnockAwayVelocity(&knocker.actor, ball, k.mask, k.speedIn, &v, &w, k.checks)) << "not in flight: found";
        EXPECT_NEAR(std::hypot(v.x, v.z), k.speed, 1e-3f) << k.mask;
        EXPECT_FLOAT_EQ(v.y, k.vertical) << k.mask;
        const float m = static_cast<float>(Math_DegreesToAngle(k.degreesSpin));
        EXPECT_NEAR(std::hypot(w.x, w.z), std::fabs(m), 1e-2f) << k.mask;
        EXPECT_EQ(w.y, 0.0f);
        // The dot product over both lengths is the cosine of the angle between spin axis and
        // horizontal path; zero means they are at right angles.
        EXPECT_NEAR((w.x * v.x + w.z * v.z) / (std::hypot(w.x, w.z) * std::hypot(v.x, v.z)), 0.0f, 1e-5f)
            << "about the axis across the knock";
    }
}

TEST_F(Knocks, AKnockedShotThatNeverComesDownWithinReachStillLaunchesWithTheLastDirectionTried)
{
    // The seed is set again before the second knock below, so both draw the same random turn and
    // their launches can be compared.
    Rand_GlobalSeed(4);
    // So high that no direction brings it below 261.62 cm within three seconds.
    BallBodyFixture_Place(body, {0.0f, 6000.0f, 0.0f, 1.0f});
    // The shot state is what brings in the search for a reachable direction. At ordinary gravity a
    // ball sent down at 304.8 falls about 5329 in three seconds, so from 6000 it is still near
    // 671.
    ball->state = BALL_STATE_SHOT;
    VECTOR4 v, w;
    // False means that no direction passed, yet v is still filled in, and the checks below read
    // it.
    EXPECT_FALSE(Ball_KnockAwayVelocity(&knocker.actor, ball, KNOCK_BONE_13, KNOCK_SPEED_BONE, &v, &w, 1));
    // The first direction is the facing turned 10 to 30 degrees (nobody holds the game ball), then
    // four turns of 5 degrees away from the basket's side.
    const int32_t turned = Signed16(HeadingOf(v));
    // The side of the basket decides which way the four steps went, so both ways are undone and
    // one has to land in the 10 to 30 degree band. A first turn of 15 degrees ends at 35; undoing
    // it gives 15 one way and 55 the other. The margin of 2 units is for rounding.
    const int32_t first = Signed16(turned - 4 * KNOCK_TURN_STEP);
    const int32_t firstOther = Signed16(turned + 4 * KNOCK_TURN_STEP);
    const bool fromFacing = (std::abs(first) >= Math_DegreesToAngle(10.0f) - 2 && std::abs(first) <= Math_DegreesToAngle(30.0f) + 2) ||
                            (std::abs(firstOther) >= Math_DegreesToAngle(10.0f) - 2 && std::abs(firstOther) <= Math_DegreesToAngle(30.0f) + 2);
    EXPECT_TRUE(fromFacing) << turned;
    EXPECT_FALSE(Predictor_IsRunning(ball)) << "the look-ahead leaves the predictor stopped";
    EXPECT_EQ(ball->state, BALL_STATE_SHOT);

    // Through the knock itself the ball takes that launch.
    Rand_GlobalSeed(4);
    Ball_KnockAway(&knocker.actor, ball, KNOCK_BONE_13, 0);
    EXPECT_NEAR(body->velocity.x, v.x, 1e-3f);
    EXPECT_NEAR(body->velocity.z, v.z, 1e-3f);
    EXPECT_TRUE(std::isfinite(body->velocity.y));
}

TEST_F(Knocks, AKnockFromAHoldersHandsIsALostBallAndASteal)
{
    TEST_ACTOR holder;
    TEAM_AI_RECORD teams[2]{};
    holder.actor.team = &teams[0];
    knocker.actor.team = &teams[1];
    // Set before the attach; the assert after it makes sure the ball really is held, or the knock
    // would prove nothing about losing it.
    holder.actor.ballMask = ~0u;
    Ball_AttachToPlayer(ball, &holder.actor);
    ASSERT_EQ(ball->holder, &holder.actor);
    StandIn_ClearLog();
    // Cleared after the attach, so the flag found later can only come from the knock.
    ball->flags &= ~BALL_FLAG_TOUCHED;
    Ball_KnockAway(&knocker.actor, ball, KNOCK_BONE_14, 0);
    EXPECT_EQ(ball->holder, nullptr);
    EXPECT_EQ(ball->state, BALL_STATE_SHOT) << "knocked out of the hands into flight";
    EXPECT_EQ(ball->lastTouched, &knocker.actor);
    EXPECT_NE(ball->flags & BALL_FLAG_TOUCHED, 0u) << "the knocker's touch is noted";
    EXPECT_FLOAT_EQ(body->position.x, 140.0f) << "from the knocking hand";
    EXPECT_NEAR(std::hypot(body->velocity.x, body->velocity.z), 304.8f, 1e-2f);

    // Knocked by someone who is no team player: loose, and no holder keeps a loose ball.
    knocker.actor.team = nullptr;
    // The first knock took the ball from him, so he has to be given it again. Only the knocker's
    // missing team differs from the first half.
    Ball_AttachToPlayer(ball, &holder.actor);
    StandIn_ClearLog();
    ball->flags &= ~BALL_FLAG_TOUCHED;
    Ball_KnockAway(&knocker.actor, ball, KNOCK_BONE_14, 0);
    EXPECT_EQ(ball->state, BALL_STATE_LOOSE);
    EXPECT_EQ(ball->holder, nullptr);
}

TEST_F(Knocks, AFallingShotTouchedOverTheRingIsIgnoredAndElsewhereABlock)
{
    TEAM_AI_RECORD teams[2]{};
    knocker.actor.team = &teams[0];
    GAME_STATE* g = Game_GetState();
    TEAM_AI_RECORD* keep = g->offence;
    // The knocker's team is put on defence, which makes his touch a defender's touch and lets it
    // count as a block.
    g->offence = &teams[1];
    g->defence = &teams[0];
    ball->state = BALL_STATE_SHOT;
    BallBodyFixture_Place(body, {3.0f, 310.0f, kRingZ, 1.0f}, {0.0f, -100.0f, 0.0f, 0.0f});
    COURT_ACTOR shooter{};
    ball->shooter = &shooter;
    COURT_ACTOR* blocker = nullptr;
    COURT_ACTOR* blocked = nullptr;
    // Both bits start clear so that each one found below was set by this release. The ignored
    // touch still marks the air touch and the last holder, but not the ordinary touch.
    ball->flags &= ~(BALL_FLAG_TOUCHED | BALL_FLAG_AIR_TOUCHED);
    Ball_ReleaseAfterKnock(ball, &knocker.actor, 1, 1);
    Stats_CreditBlock(&blocker, &blocked);
    EXPECT_EQ(blocker, nullptr) << "over the ring no block waits for the miss";
    EXPECT_EQ(ball->flags & BALL_FLAG_TOUCHED, 0u) << "nothing more happens";
    EXPECT_NE(ball->flags & BALL_FLAG_AIR_TOUCHED, 0u) << "a defender's touch of the ball in flight";
    EXPECT_EQ(ball->lastHolder, &knocker.actor);
    BallBodyFixture_Place(body, {60.0f, 310.0f, kRingZ - 100.0f, 1.0f}, {0.0f, -100.0f, 0.0f, 0.0f});
    Ball_ReleaseAfterKnock(ball, &knocker.actor, 1, 1);
    Stats_CreditBlock(&blocker, &blocked);
    EXPECT_EQ(blocker, &knocker.actor) << "the block waits for the miss to be credited";
    EXPECT_EQ(blocked, &shooter);
    // The position and the falling velocity set above are not changed here; the last argument of 0
    // alone is what rules out the block. The credit call must also overwrite blocker with null,
    // since it still holds the knocker.
    Ball_ReleaseAfterKnock(ball, &knocker.actor, 1, 0);
    Stats_CreditBlock(&blocker, &blocked);
    EXPECT_EQ(blocker, nullptr) << "a rising ball is no block";
    // The shooter and both teams are locals of this test, so the ball and the shared game state
    // must not keep pointers to them after it returns.
    ball->shooter = nullptr;
    g->offence = keep;
    g->defence = nullptr;
}

TEST_F(Knocks, DeflectionsAndPopsKeepTheirFactors)
{
    Rand_GlobalSeed(9);
    for (uint32_t tip : {0u, 0x100u}) {
        BallBodyFixture_Place(body, {0.0f, 200.0f, 0.0f, 1.0f}, {100.0f, -50.0f, 400.0f, 0.0f});
        const VECTOR4 spin{800.0f, 0.0f, 400.0f, 0.0f};
        BallBody_SetSpinAngle16(body, &spin);
        ball->state = BALL_STATE_LOOSE;
        ball->flags = tip;
        Ball_Deflect(&knocker.actor, ball);
        // The sideways kick may go either way, hence the absolute value. Without the tip flag x
        // becomes 85 plus or minus 30.48, y is 76.2 - 42.5 = 33.7 and z is 340. With it the kick
        // doubles to 60.96 around 80, y is 36.2 and z is 320.
        const float k = tip ? 0.8f : 0.85f, kick = tip ? 60.96f : 30.48f;
        EXPECT_NEAR(std::fabs(body->velocity.x - k * 100.0f), kick, 1e-3f) << tip;
        EXPECT_NEAR(body->velocity.y, 76.2f - k * 50.0f, 1e-3f) << tip;
        EXPECT_NEAR(body->velocity.z, k * 400.0f, 1e-3f) << tip;
        EXPECT_NEAR(body->spin.x, std::round(k * 800.0f), 1.0f) << tip;
        EXPECT_EQ(Ball_IsTipFlag(ball), tip != 0);
    }
    for (int32_t i = 0; i < 200; ++i) {
        // Placed afresh each time, or the speed would shrink with every pop. The horizontal speed
        // is 500 (300 and 400 at right angles), of which 0.3 is kept, giving 150. The upward speed
        // is drawn anew between 370 and 520, whatever the 20 was.
        BallBodyFixture_Place(body, {0.0f, 200.0f, 0.0f, 1.0f}, {300.0f, 20.0f, -400.0f, 0.0f});
        Ball_RandomPop(ball);
        const VECTOR4& v = body->velocity;
        EXPECT_GE(v.y, 370.0f);
        EXPECT_LE(v.y, 520.0f);
        EXPECT_NEAR(std::hypot(v.x, v.z), 0.3f * 500.0f, 1e-2f);
        // 20 degrees is 20 / 360 * 65536, about 3641 units; the extra 1 allows for rounding.
        const int32_t turn = Signed16(HeadingOf(v) - Math_Atan2ToAngle(300.0f, -400.0f));
        EXPECT_LE(std::abs(turn), 3641 + 1) << "at most 20 degrees off its path";
        VECTOR4 s;
        BallBody_GetSpin(body, &s);
        EXPECT_EQ(s.w, body->spin.w);
    }
}

}  // namespace
