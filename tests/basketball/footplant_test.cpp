/*
 * Checks how planted feet hold the body in place and how root motion is stretched, eased and
 * stepped. One fixture puts two feet on the floor and runs a first update to take their
 * references; later updates compare the moved joints with these, raise or clear a count for each
 * foot and shift the root against the slide. The root-motion tests reuse the fixture and look at
 * limb targets, stretching and the envelope. Frame time and timer are shared global state, so they
 * are set before each test and cleared after it.
 */
#include "basketball/code/footplant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "actor_fixture.h"

namespace {

// Speeds are written as units per second times kDt, which is the distance moved in one frame: 59
// per second is about 0.98.
constexpr float kDt = 1.0f / 60.0f;

class FootPlanting : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        SetFrameTime(kDt);
        // Foot A ahead of foot B, both on the floor; references taken.
        t.PlaceJoint(ACTOR_JOINT_FOOT_A, 10.0f, 0.0f, 20.0f);
        t.PlaceJoint(ACTOR_JOINT_FOOT_B, -10.0f, 0.0f, -20.0f);
        // Must follow the placing of both feet. Without this update the first move in a test would
        // set the references instead of being measured against them.
        FootPlant_Update(&t.actor);
    }
    void TearDown() override
    {
        TimerRoot_Clear();
        StandIn_Reset();
    }
    // Writes the translation row of the joint's matrix. dz is added to the present position, while
    // y replaces the height.
    void MoveFoot(int32_t joint, float dz, float y)
    {
        t.joints[joint].m[3][2] += dz;
        t.joints[joint].m[3][1] = y;
    }
    TEST_ACTOR t;
};

TEST_F(FootPlanting, FirstFrameTakesTheFeetAsTheyAre)
{
    EXPECT_EQ(t.motion.feet.referenceA.z, 20.0f);
    EXPECT_EQ(t.motion.feet.referenceB.z, -20.0f);
    EXPECT_EQ(t.motion.feet.countA, 0);
}

// Foot A moves at 59 per second and a height of 9, which is slow and low enough to count; foot B
// at 300 is not. The first counted frame has nothing to hold yet, so the root answers from the
// second one.
TEST_F(FootPlanting, SlowLowFootCountsFromTheNextFrame)
{
    t.motion.lean.flags = LEAN_ALLOWED | LEAN_FORWARD;
    MoveFoot(ACTOR_JOINT_FOOT_A, 59.0f * kDt, 9.0f);
    MoveFoot(ACTOR_JOINT_FOOT_B, 300.0f * kDt, 0.0f);  // foot B swings
    FootPlant_Update(&t.actor);
    EXPECT_EQ(t.motion.feet.countA, 1);
    EXPECT_EQ(t.motion.feet.countB, 0);
    EXPECT_EQ(t.motion.current.position.z, 0.0f) << "a count that starts takes the foot where it is";
    MoveFoot(ACTOR_JOINT_FOOT_A, 59.0f * kDt, 9.0f);
    MoveFoot(ACTOR_JOINT_FOOT_B, 300.0f * kDt, 0.0f);
    FootPlant_Update(&t.actor);
    EXPECT_EQ(t.motion.feet.countA, 2);
    EXPECT_LT(t.motion.current.position.z, 0.0f) << "the root answers the held foot's slide";
}

// The speeds for starting and ending a count differ: 59 starts one, 151 ends it, and 100 keeps a
// running one going. A foot near one limit therefore does not flicker between held and loose.
TEST_F(FootPlanting, FastFootIsReleasedAtOnce)
{
    t.motion.lean.flags = LEAN_ALLOWED | LEAN_BACKWARD;
    t.motion.feet.countA = 5;
    MoveFoot(ACTOR_JOINT_FOOT_A, 151.0f * kDt, 0.0f);
    FootPlant_Update(&t.actor);
    EXPECT_EQ(t.motion.feet.countA, 0);
    t.motion.feet.countA = 5;
    MoveFoot(ACTOR_JOINT_FOOT_A, 100.0f * kDt, 0.0f);  // between the two speeds: keeps counting
    FootPlant_Update(&t.actor);
    EXPECT_EQ(t.motion.feet.countA, 6);
}

// A pivot skips the counting and puts the foot at the full count at once. Foot B slid 2, so the
// root goes back 0.55 * 2 = 1.1. The other foot's reference goes from 20 to 18.9 with it, or the
// correction would look like a slide of foot A next frame.
TEST_F(FootPlanting, PivotWithAPositiveTurnHoldsFootB)
{
    t.motion.lean.flags = LEAN_ALLOWED;
    t.instance.clipAttribute = ANIM_FLAG_PIVOT;
    t.motion.turnThisFrame = 300;
    MoveFoot(ACTOR_JOINT_FOOT_B, 2.0f, 0.0f);
    FootPlant_Update(&t.actor);
    EXPECT_EQ(t.motion.feet.countB, FOOT_PLANT_FULL);
    EXPECT_EQ(t.motion.feet.countA, 0);
    EXPECT_FLOAT_EQ(t.motion.current.position.z, -0.55f * 2.0f);
    EXPECT_FLOAT_EQ(t.motion.feet.referenceA.z, 20.0f - 1.1f);
}

// With a controller index of 0 the lean flags are not enough, and even a running count of 4 is
// dropped. Once the clip carries the flag, a move of 0.1 in a frame, 6 per second, starts a new
// count.
TEST_F(FootPlanting, DrivenPlayerPlantsOnlyWithTheAnimationsFlag)
{
    t.control.controllerIndex = 0;
    t.motion.lean.flags = LEAN_ALLOWED | LEAN_FORWARD;
    t.motion.feet.countA = 4;
    FootPlant_Update(&t.actor);
    EXPECT_EQ(t.motion.feet.countA, 0);
    t.instance.clipAttribute = ANIM_FLAG_PLANT_FEET;
    MoveFoot(ACTOR_JOINT_FOOT_A, 0.1f, 0.0f);
    FootPlant_Update(&t.actor);
    EXPECT_EQ(t.motion.feet.countA, 1);
}

// The root moves by 0.4 of the drift, 4 to 1.6 in x and -8 to -3.2 in z, and the other foot's
// reference moves along. The held reference also takes the stored slide, 1.0 + 1.6 = 2.6; on the
// second call state is 1, so just 1.6 is added.
TEST_F(FootPlanting, CorrectionStoresTheFirstSlideOnce)
{
    FOOT_SLIDE slide = {};
    VECTOR4 held = {}, other = {};
    const VECTOR4 drift = {4.0f, 0.0f, -8.0f, 0.0f};
    FootPlant_Correct(1, &slide, &t.motion, &held, &drift, &other);
    EXPECT_EQ(slide.state, 1);
    EXPECT_FLOAT_EQ(slide.storedX, 1.0f);
    EXPECT_FLOAT_EQ(held.x, 1.0f + 1.6f);
    EXPECT_FLOAT_EQ(other.z, -3.2f);
    EXPECT_FLOAT_EQ(t.motion.current.position.x, 1.6f);
    FootPlant_Correct(2, &slide, &t.motion, &held, &drift, &other);
    EXPECT_FLOAT_EQ(slide.storedX, 1.0f) << "stored once";
    EXPECT_FLOAT_EQ(held.x, 2.6f + 1.6f);
}

// A full turn is 65536 units, so 16384 is a quarter. The root shift is the old foot position less
// the turned one: 10 - 20 = -10 and 20 + 10 = 30.
TEST_F(FootPlanting, TurningCarriesThePlantedFootRound)
{
    t.motion.feet.countA = 10;
    Foot_TurnPlanted(&t.actor, 16384);
    // Foot A (10, 20) turned a quarter about the root would sit at (20, -10); the root moves so
    // that it stays at (10, 20).
    EXPECT_NEAR(t.motion.current.position.x, -10.0f, 1e-4f);
    EXPECT_NEAR(t.motion.current.position.z, 30.0f, 1e-4f);
    t.motion.feet.countA = 0;
    const VECTOR4 before = t.motion.current.position;
    Foot_TurnPlanted(&t.actor, 1000);
    EXPECT_EQ(t.motion.current.position.x, before.x) << "no foot counts: nothing";
}

TEST_F(FootPlanting, LimbTargets)
{
    const VECTOR4 p = {1.0f, 2.0f, 3.0f, 1.0f};
    EXPECT_EQ(Limb_AnyTargetActive(&t.motion), 0);
    Limb_SetTarget(&t.motion, LIMB_FOOT_A, &p, 0.5f, 3);
    // An index outside the limbs is ignored when set and reads as inactive, so it cannot write
    // past the array.
    Limb_SetTarget(&t.motion, 9, &p, 1.0f, 0);  // no such limb
    EXPECT_EQ(Limb_IsTargetActive(&t.motion, LIMB_FOOT_A), 1);
    EXPECT_EQ(Limb_IsTargetActive(&t.motion, 9), 0);
    EXPECT_EQ(Limb_AnyTargetActive(&t.motion), 1);
    Limb_ClearTargets(&t.motion);
    EXPECT_EQ(Limb_AnyTargetActive(&t.motion), 0);
    EXPECT_EQ(t.motion.limbContacts[LIMB_FOOT_A].flag, 0);
}

class RootMotion : public FootPlanting {};

// Root and hand stand off the origin, so a scaling by mistake would move them. The byte comparison
// of the whole record also catches a limb target or flag that was written.
TEST_F(RootMotion, StretchOfOneChangesNothing)
{
    t.PlaceJoint(ACTOR_JOINT_HAND_0, 5.0f, 100.0f, 5.0f);
    t.motion.current.position = VECTOR4{3.0f, 0.0f, 4.0f, 1.0f};
    const MOTION_RECORD before = t.motion;
    MATRIX4 joints[ACTOR_JOINT_COUNT];
    std::memcpy(joints, t.joints, sizeof joints);
    RootMotion_PinLimbs(&t.actor);
    EXPECT_EQ(std::memcmp(&before, &t.motion, sizeof before), 0);
    EXPECT_EQ(std::memcmp(joints, t.joints, sizeof joints), 0);
}

// The weight is 1 - gap / 30.48, with the gap measured to the sphere's surface. A centre at 40
// less the radius 10 gives 30 and a weight of about 0.016; at 31 the formula would go below 0, so
// no target is set.
TEST_F(RootMotion, HandNearAnObstacleGetsATargetWeightedByTheGap)
{
    SPHERE sphere[1] = {};
    const SPHERE_SET obstacle = {1, sphere};
    t.motion.obstacle = &obstacle;
    t.motion.stretchScale = 1.1f;
    t.motion.stretchStart = -10.0f;  // long past the ramp: g = 1
    t.PlaceJoint(ACTOR_JOINT_HAND_0, 0.0f, 100.0f, 0.0f);
    t.PlaceJoint(ACTOR_JOINT_HAND_1, 0.0f, 100.0f, 500.0f);
    sphere[0] = {{0.0f, 100.0f, 40.0f, 1.0f}, 10.0f, 0};  // surface 30 cm from hand 0
    RootMotion_PinLimbs(&t.actor);
    EXPECT_NEAR(t.motion.limbContacts[LIMB_HAND_0].weight, 0.016f, 5e-4f);
    EXPECT_NEAR(t.motion.limbContacts[LIMB_HAND_0].weight, 1.0f - 30.0f / 30.48f, 1e-5f);
    EXPECT_EQ(t.motion.limbContacts[LIMB_HAND_1].weight, 0.0f) << "far from the obstacle";
    EXPECT_GT(t.motion.limbContacts[LIMB_FOOT_A].weight, 0.0f) << "the feet are pinned";
    sphere[0].centre.z = 41.0f;  // 31 cm
    // Targets are cleared first so that the 0 below speaks for the second call and not for a
    // leftover.
    Limb_ClearTargets(&t.motion);
    RootMotion_PinLimbs(&t.actor);
    EXPECT_EQ(t.motion.limbContacts[LIMB_HAND_0].weight, 0.0f);
}

// The root goes to origin + scale * (position - origin), here from 10 to 20. The head joint
// started at x = 0 and shifts by the same 10.
TEST_F(RootMotion, StretchScalesTheRootAwayFromItsOrigin)
{
    t.motion.stretchScale = 2.0f;
    t.motion.stretchOrigin = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    t.motion.current.position = VECTOR4{10.0f, 0.0f, 5.0f, 1.0f};
    t.motion.stretchStart = TimerRoot_Get()->time;  // just begun: g = 0
    RootMotion_PinLimbs(&t.actor);
    EXPECT_FLOAT_EQ(t.motion.current.position.x, 20.0f);
    EXPECT_FLOAT_EQ(t.motion.current.position.z, 10.0f);
    EXPECT_FLOAT_EQ(t.joints[ACTOR_JOINT_HEAD].m[3][0], 10.0f) << "the skeleton moves with the root";
}

// The stale normal is fetched again before use and the flag cleared. Foot A's height of 5 doubles
// to 10 while x stays. Hand 0 sits at the obstacle's centre, where a full stretch would give it a
// target.
TEST_F(RootMotion, FeetOnlyStretchPinsTheFeetAlongTheGroundNormal)
{
    t.motion.stretchScale = 2.0f;
    t.motion.feetOnly = 1;
    t.motion.normalStale = 1;
    t.motion.stretchStart = -10.0f;
    t.PlaceJoint(ACTOR_JOINT_FOOT_A, 10.0f, 5.0f, 20.0f);
    t.PlaceJoint(ACTOR_JOINT_HAND_0, 0.0f, 100.0f, 0.0f);
    SPHERE sphere[1] = {{{0.0f, 100.0f, 0.0f, 1.0f}, 10.0f, 0}};
    const SPHERE_SET obstacle = {1, sphere};
    t.motion.obstacle = &obstacle;
    RootMotion_PinLimbs(&t.actor);
    EXPECT_EQ(t.motion.normalStale, 0);
    EXPECT_EQ(t.motion.groundNormal.y, 1.0f);
    const LIMB_TARGET& a = t.motion.limbContacts[LIMB_FOOT_A];
    EXPECT_EQ(a.weight, 1.0f);
    EXPECT_FLOAT_EQ(a.position.x, 10.0f) << "nothing across the ground";
    EXPECT_FLOAT_EQ(a.position.y, 10.0f) << "the height stretched along the normal";
    EXPECT_EQ(t.motion.limbContacts[LIMB_HAND_0].weight, 0.0f) << "feet only";
}

TEST_F(RootMotion, EaseScaleDividesByNothing)
{
    EXPECT_FLOAT_EQ(RootMotion_EaseScale(1.0f, 2.0f, 0.0f, 1.0f, 2.0f), 2.0f) << "at the peak";
    EXPECT_FLOAT_EQ(RootMotion_EaseScale(0.5f, 2.0f, 0.0f, 1.0f, 2.0f), 4.0f) << "half way up";
    const struct {
        float t, t0, t1, t2;
    } cases[] = {{0.0f, 0.0f, 1.0f, 2.0f}, {2.0f, 0.0f, 1.0f, 2.0f}, {0.0f, 0.0f, 0.0f, 2.0f},
                 {1.0f, 0.0f, 1.0f, 1.0f}, {-1.0f, 0.0f, 1.0f, 2.0f}, {NAN, 0.0f, 1.0f, 2.0f}};
    for (const auto& c : cases) {
        const float r = RootMotion_EaseScale(c.t, 3.0f, c.t0, c.t1, c.t2);
        EXPECT_TRUE(std::isfinite(r)) << "t " << c.t << " t0 " << c.t0 << " t1 " << c.t1 << " t2 " << c.t2;
    }
}

// The mix is the identity, so x and z are just doubled by the actor's scale. The delta's time of
// 0.1 lands on the peak, which adds the full amplitude of 4 to the height. Facing gets the delta's
// 10 plus an extra 60, but the instance's heading gets the 60 alone.
TEST_F(RootMotion, StepMixesScalesAndTurns)
{
    t.actor.scale = 2.0f;
    ROOT_ENVELOPE& e = t.motion.envelope;
    e.mix[0][0] = 1.0f;
    e.mix[1][1] = 1.0f;
    e.heightScale = 1.0f;
    e.angleScale = 1.0f;
    e.turnFactor = 1.5f;
    e.baseTurn = 100;
    e.start = 0.0f;
    e.peak = 0.1f;
    e.end = 0.2f;
    e.amplitude = 4.0f;
    t.instance.heading = 1000;
    const ROOT_DELTA d = {1.0f, 50.0f, 2.0f, 10, 0.1f};
    RootMotion_Step(&t.actor, &d);
    EXPECT_FLOAT_EQ(t.motion.current.position.x, 2.0f);
    EXPECT_FLOAT_EQ(t.motion.current.position.z, 4.0f);
    EXPECT_FLOAT_EQ(t.motion.current.position.y, 100.0f + 4.0f) << "scaled height plus the envelope at its peak";
    EXPECT_EQ(t.motion.current.facing, 10 + 60);
    EXPECT_EQ(t.instance.heading, 1060u) << "the instance turns with the extra turn";
}

}  // namespace
