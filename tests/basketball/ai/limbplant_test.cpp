/*
 * Tests how limb targets bend an animated skeleton, and the bone tables and matrices beneath that.
 * The planting tests use a fixture with a small rest skeleton: its offsets build the shared limb
 * table, fill the pose and are then turned into joint matrices. A test writes a target into a
 * limb's contact slot, Motion_PlantFeet changes the pose's rotations and uses the slot up, and
 * Motion_PoseActor has to run again before the new bone positions can be read. The last test needs
 * no actor and compares partial matrix rebuilds with full ones.
 */
#include "basketball/code/ai/limbplant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/limbtarget.h"
#include "common/code/animation/anmsample.h"
#include "common/code/animation/limbsolver.h"
#include "tests/basketball/actor_fixture.h"

namespace {

// A rest skeleton: legs hang straight down with a slight knee bend, arms out to the sides.
const VECTOR4 kOffsets[SKELETON_BONES] = {
    {0.0f, 100.0f, 0.0f, 0.0f},  {-10.0f, 0.0f, 0.0f, 0.0f}, {0.0f, -5.0f, 0.0f, 0.0f},  {0.0f, -45.0f, 2.0f, 0.0f},
    {0.0f, -45.0f, -2.0f, 0.0f}, {10.0f, 0.0f, 0.0f, 0.0f},  {0.0f, -5.0f, 0.0f, 0.0f},  {0.0f, -45.0f, 2.0f, 0.0f},
    {0.0f, -45.0f, -2.0f, 0.0f}, {0.0f, 30.0f, 0.0f, 0.0f},  {0.0f, 20.0f, 0.0f, 0.0f},  {0.0f, 10.0f, 0.0f, 0.0f},
    {-15.0f, 0.0f, 0.0f, 0.0f},  {-25.0f, 0.0f, 1.0f, 0.0f}, {-25.0f, 0.0f, -1.0f, 0.0f}, {0.0f, 20.0f, 0.0f, 0.0f},
    {0.0f, 10.0f, 0.0f, 0.0f},   {0.0f, 0.0f, 0.0f, 0.0f},  {15.0f, 0.0f, 0.0f, 0.0f},  {25.0f, 0.0f, 1.0f, 0.0f},
    {25.0f, 0.0f, -1.0f, 0.0f},
};

// Each test starts from the rest pose. SetUp is also called from inside a test to get back to it,
// so it must set everything that planting changes in the pose.
class LimbPlanting : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        // The limb table belongs to no single actor, so a test that builds another one leaves it
        // behind; building it here again keeps the tests independent.
        Motion_BuildLimbTableFrom(kOffsets);
        for (int32_t b = 0; b < SKELETON_BONES; ++b) {
            ANM_POSE_ENTRY& e = Anm_WritePose(&t.instance)->entry[b];
            e.rotation = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
            e.translation = VECTOR4{kOffsets[b].x, kOffsets[b].y, kOffsets[b].z, 1.0f};
        }
        // Bone() reads the joint matrices and not the pose, so they are made after all the entries
        // are written.
        Motion_PoseActor(&t.actor);
    }
    void TearDown() override { StandIn_Reset(); }
    // Row 3 of a joint matrix holds the bone's position.
    VECTOR4 Bone(int32_t b) const { return VECTOR4{t.joints[b].m[3][0], t.joints[b].m[3][1], t.joints[b].m[3][2], 1.0f}; }
    TEST_ACTOR t;
};

TEST_F(LimbPlanting, TheRestPoseGivesEachLimbItsBendAxis)
{
    const LIMB_TABLE_ENTRY* leg = Motion_GetLimbEntry(3);
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(leg->upper, 2);
    EXPECT_EQ(leg->end, 4);
    // The axis matches the cross product of the two leg offsets: (0, -45, 2) x (0, -45, -2) =
    // (180, 0, 0), which has unit length (1, 0, 0). The slight knee bend in the rest skeleton is
    // what keeps it from being zero.
    EXPECT_NEAR(leg->bendAxis.x, 1.0f, 1e-6f);
    EXPECT_NEAR(leg->bendAxis.y, 0.0f, 1e-6f);
    // Limbs run from 0 to 3; an index on either side gives null.
    EXPECT_EQ(Motion_GetLimbEntry(4), nullptr);
    EXPECT_EQ(Motion_GetLimbEntry(-1), nullptr);
    // The offsets add up down the leg: 100 - 5 - 45 - 45 = 5.
    EXPECT_NEAR(Bone(4).y, 5.0f, 1e-4f) << "the pose puts the foot at the bottom of the leg";
}

TEST_F(LimbPlanting, AStraightRestLimbStillBendsAboutAnAxis)
{
    VECTOR4 straight[SKELETON_BONES];
    for (int32_t b = 0; b < SKELETON_BONES; ++b) straight[b] = kOffsets[b];
    // Without the z offsets thigh and shin are parallel and their cross product is zero, so it
    // cannot be scaled to unit length and another axis has to be supplied.
    straight[3] = VECTOR4{0.0f, -45.0f, 0.0f, 0.0f};
    straight[4] = VECTOR4{0.0f, -45.0f, 0.0f, 0.0f};
    Motion_BuildLimbTableFrom(straight);
    const VECTOR4& a = Motion_GetLimbEntry(3)->bendAxis;
    EXPECT_NEAR(a.x * a.x + a.y * a.y + a.z * a.z, 1.0f, 1e-5f) << "a unit axis, not zero";
}

TEST_F(LimbPlanting, TheMirroredConeIsReversedWithXNegated)
{
    Motion_BuildLimbTable();
    const VECTOR4* cone = Anm_GetJointLimitCone();
    const VECTOR4* mirrored = Motion_GetMirroredLimitCone();
    // The loop below uses one index range for both arrays, so the two constants have to agree.
    static_assert(static_cast<int32_t>(ANM_LIMIT_CONE_DIRECTIONS) == static_cast<int32_t>(LIMIT_CONE_DIRECTIONS));
    for (int32_t i = 0; i < LIMIT_CONE_DIRECTIONS; ++i) {
        const VECTOR4& d = cone[i];
        EXPECT_NEAR(d.x * d.x + d.y * d.y + d.z * d.z, 1.0f, 1e-5f) << "a unit direction, " << i;
        const VECTOR4& m = mirrored[LIMIT_CONE_DIRECTIONS - 1 - i];
        EXPECT_EQ(m.x, -d.x) << i;
        EXPECT_EQ(m.y, d.y) << i;
        EXPECT_EQ(m.z, d.z) << i;
    }
    EXPECT_EQ(cone[0].y, -1.0f) << "the cone's axis hangs straight down";
}

TEST_F(LimbPlanting, WeightsChooseHowFarTheTargetGoes)
{
    const VECTOR4 foot = Bone(4);
    struct CASE {
        float weight;
        VECTOR4 target;
        VECTOR4 planted;  // where the foot ends
    };
    // The target's w tells a point (1) from an offset (0). The foot starts at (-10, 5, 0). At
    // weight 0.5 the point with y 15 and z 30 gives y 10 and z 15, halfway there; the offset (6,
    // 10, -8) is halved and added, giving (-7, 10, -4).
    const CASE cases[] = {
        {1.0f, {foot.x, 10.0f, 20.0f, 1.0f}, {foot.x, 10.0f, 20.0f, 1.0f}},         // a point
        {0.5f, {foot.x, 15.0f, 30.0f, 1.0f}, {foot.x, 10.0f, 15.0f, 1.0f}},         // halfway from the animated end
        {0.5f, {6.0f, 10.0f, -8.0f, 0.0f}, {foot.x + 3.0f, 10.0f, -4.0f, 1.0f}},  // an offset
    };
    for (const CASE& c : cases) {
        t.motion.limbContacts[3] = LIMB_TARGET{c.weight, c.target, 0};
        // The result has one bit for each slot used, so slot 3 alone gives 8.
        EXPECT_EQ(Motion_PlantFeet(&t.actor), 1 << 3);
        EXPECT_EQ(t.motion.limbContacts[3].weight, 0.0f) << "a contact plants for one frame";
        Motion_PoseActor(&t.actor);
        const VECTOR4 end = Bone(4);
        EXPECT_NEAR(end.x, c.planted.x, 0.5f) << c.weight;
        EXPECT_NEAR(end.y, c.planted.y, 0.5f) << c.weight;
        EXPECT_NEAR(end.z, c.planted.z, 0.5f) << c.weight;
        // Back to the rest pose, as the next case's expected position is worked out from the foot
        // taken before the loop.
        SetUp();
    }
}

TEST_F(LimbPlanting, AHandTargetIsHeldWithinTheArmsReachOfItsOwnShoulder)
{
    const VECTOR4 s12 = Bone(12), s18 = Bone(18);
    // Each arm bone is (25, 0, 1) long or its mirror image, so sqrt(626), about 25.02, and the
    // whole arm about 50.04.
    const float arm = std::sqrt(626.0f) * 2.0f;  // upper arm and forearm of the rest skeleton
    struct CASE {
        int32_t limb;
        VECTOR4 target;
        float fromShoulder;  // the distance left from the limb's shoulder (0: the target stays)
    };
    const CASE cases[] = {
        {0, {s12.x - 200.0f, s12.y, s12.z, 1.0f}, arm},              // far out to the side: drawn in
        {1, {s18.x + 30.0f, s18.y + 90.0f, s18.z + 40.0f, 1.0f}, arm},  // overhead past the reach
        {0, {s12.x - 30.0f, s12.y - 10.0f, s12.z, 1.0f}, 0.0f},      // within reach
        {1, {s12.x - 200.0f, s12.y, s12.z, 1.0f}, arm},              // the other hand reaches from its own shoulder
        {3, {0.0f, 500.0f, 0.0f, 1.0f}, 0.0f},                        // feet are left alone
    };
    for (const CASE& c : cases) {
        VECTOR4 t2 = c.target;
        const VECTOR4 end = Bone(Motion_GetLimbEntry(c.limb)->end);
        Mvs_AdjustLimbTarget(&t.actor, c.limb, &t2, &end, &s12, &s18);
        // A target that needs no correction must come back exactly as it went in, so these
        // comparisons allow no tolerance.
        if (c.fromShoulder == 0.0f) {
            EXPECT_EQ(t2.x, c.target.x) << c.limb;
            EXPECT_EQ(t2.y, c.target.y) << c.limb;
            EXPECT_EQ(t2.z, c.target.z) << c.limb;
            continue;
        }
        const VECTOR4& s = c.limb == 0 ? s12 : s18;
        const float dx = t2.x - s.x, dy = t2.y - s.y, dz = t2.z - s.z;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), c.fromShoulder, 1e-3f) << c.limb;
        const float ox = c.target.x - s.x, oy = c.target.y - s.y, oz = c.target.z - s.z;
        const float ol = std::sqrt(ox * ox + oy * oy + oz * oz);
        // A cosine of 1 means that only the distance was cut and the direction from the shoulder
        // kept.
        EXPECT_NEAR((dx * ox + dy * oy + dz * oz) / (c.fromShoulder * ol), 1.0f, 1e-5f) << "along the line from the shoulder";
        EXPECT_EQ(t2.w, c.target.w);
    }
}

TEST_F(LimbPlanting, APlantedFootReachesItsPointAndTurnsTheFoot)
{
    const QUATERNION footBefore = t.instance.pose->entry[4].rotation;
    // The point can be reached by bending: it is about 82.5 from the top of the leg at (-10, 95,
    // 0), and the two leg bones together are about 90.1 long.
    const VECTOR4 target = {-10.0f, 15.0f, 20.0f, 1.0f};
    t.motion.limbContacts[3] = LIMB_TARGET{1.0f, target, 0};
    EXPECT_EQ(Motion_PlantFeet(&t.actor), 1 << 3);
    Motion_PoseActor(&t.actor);
    const VECTOR4 end = Bone(4);
    EXPECT_NEAR(end.x, target.x, 0.5f);
    EXPECT_NEAR(end.y, target.y, 0.5f);
    EXPECT_NEAR(end.z, target.z, 0.5f);
    const QUATERNION& f = t.instance.pose->entry[4].rotation;
    EXPECT_FALSE(f.w == footBefore.w && f.x == footBefore.x) << "the foot bone turns with the leg";
}

TEST_F(LimbPlanting, AHandKeepsTheClipsHandRotation)
{
    const QUATERNION hand = t.instance.pose->entry[14].rotation;
    t.motion.limbContacts[0] = LIMB_TARGET{1.0f, VECTOR4{-50.0f, 150.0f, 20.0f, 1.0f}, 0};
    EXPECT_EQ(Motion_PlantFeet(&t.actor), 1);
    const QUATERNION& h = t.instance.pose->entry[14].rotation;
    // Unlike the foot, the hand's own rotation is not written at all, so it is compared exactly.
    EXPECT_EQ(h.w, hand.w);
    EXPECT_EQ(h.x, hand.x);
    EXPECT_EQ(h.y, hand.y);
    EXPECT_EQ(h.z, hand.z);
}

TEST_F(LimbPlanting, SlotsWithoutAWeightAreLeftAsTheyAre)
{
    // Only a weight above zero plants. NaN fails every such comparison, so it is passed over like
    // zero and the negative weight.
    const float weights[] = {0.0f, -1.0f, std::nanf("")};
    for (int32_t i = 0; i < 3; ++i) t.motion.limbContacts[i] = LIMB_TARGET{weights[i], VECTOR4{1.0f, 2.0f, 3.0f, 1.0f}, 7};
    t.motion.limbContacts[3] = LIMB_TARGET{1.0f, VECTOR4{std::nanf(""), 0.0f, 0.0f, 1.0f}, 0};
    const QUATERNION knee = t.instance.pose->entry[3].rotation;
    EXPECT_EQ(Motion_PlantFeet(&t.actor), 1 << 3) << "an undefined target still uses up its slot";
    EXPECT_EQ(t.instance.pose->entry[3].rotation.w, knee.w) << "but bends nothing";
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(t.motion.limbContacts[i].position.x, 1.0f);
        EXPECT_EQ(t.motion.limbContacts[i].flag, 7);
    }
    // Slot 2 has no check of its weight here because NaN never equals itself.
    EXPECT_EQ(t.motion.limbContacts[0].weight, 0.0f);
    EXPECT_EQ(t.motion.limbContacts[1].weight, -1.0f);
}

TEST(SkeletonParents, FollowTheChains)
{
    EXPECT_EQ(Skeleton_GetParent(0), -1);
    EXPECT_EQ(Skeleton_GetParent(4), 3);
    EXPECT_EQ(Skeleton_GetParent(15), 9);
    EXPECT_EQ(Skeleton_GetParent(20), 19);
    // The skeleton has 21 bones, 0 to 20, so 21 is just past the end and gives -1, the same as the
    // root.
    EXPECT_EQ(Skeleton_GetParent(21), -1);
}

// Over matrices built from the same root, making again only the bones whose entries changed (and
// those below them) gives the full build of the new pose to the bit, and reports those bones.
TEST(WorldMatrices, MakingAgainTheChangedBonesGivesTheFullBuild)
{
    // A fixed seed and unsigned arithmetic that wraps give the same poses on every run.
    uint32_t seed = 777u;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    // Dropping 8 bits leaves 24, which a float holds exactly. Dividing by 2^23 and taking away 1
    // gives values from -1 up to, but not including, 1.
    auto unit = [&] { return static_cast<float>(next() >> 8) / 8388608.0f - 1.0f; };
    auto randomEntry = [&](ANM_POSE_ENTRY* e) {
        QUATERNION q = {unit(), unit(), unit(), unit()};
        const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        e->rotation = n > 0.0f ? QUATERNION{q.x / n, q.y / n, q.z / n, q.w / n} : QUATERNION{0.0f, 0.0f, 0.0f, 1.0f};
        e->translation = VECTOR4{unit() * 50.0f, unit() * 50.0f, unit() * 50.0f, 1.0f};
    };
    ANM_POSE pose{};
    for (int32_t b = 0; b < SKELETON_BONES; ++b) randomEntry(&pose.entry[b]);
    MATRIX4 root;
    Math_MatRotationY(&root, 12345);
    root.m[3][0] = 321.0f;
    root.m[3][2] = -87.5f;
    const uint32_t all = (1u << SKELETON_BONES) - 1;
    // A knee (and its foot), a shoulder's arm, the spine (all above the waist), the first bone (all).
    const uint32_t masks[] = {0u, 1u << 3, (1u << 12) | (1u << 13), 1u << 9, 1u << 0, all};
    // These matrices are carried through all the rounds, so a bone missed in one round stays stale
    // and shows up in the comparison.
    MATRIX4 out[SKELETON_BONES];
    Motion_BuildWorldMatrices(out, &root, &pose);
    for (int32_t round = 0; round < 400; ++round) {
        // The first six rounds take the chosen masks. Later ones combine two random numbers with
        // AND, which sets about a quarter of the bits and so leaves many bones unchanged.
        const uint32_t mask = round < static_cast<int32_t>(std::size(masks)) ? masks[round] : next() & all & next();
        for (int32_t b = 0; b < SKELETON_BONES; ++b)
            if (mask & (1u << b)) randomEntry(&pose.entry[b]);
        uint32_t below = 0;
        // One upward pass is enough because a parent's index is lower than its child's. Mask 1 <<
        // 3 marks bone 3 and then its child 4, giving 24. The root has parent -1, so b > 0 keeps
        // it out of the shift.
        for (int32_t b = 0; b < SKELETON_BONES; ++b)
            if ((mask & (1u << b)) != 0 || (b > 0 && (below & (1u << Skeleton_GetParent(b))) != 0)) below |= 1u << b;
        EXPECT_EQ(Motion_RebuildWorldMatrices(out, &root, &pose, mask), below) << "round " << round;
        MATRIX4 full[SKELETON_BONES];
        Motion_BuildWorldMatrices(full, &root, &pose);
        // Comparing bytes allows no rounding difference, so a rebuild has to do the same
        // arithmetic as the full build.
        ASSERT_EQ(std::memcmp(full, out, sizeof full), 0) << "round " << round << ", mask " << mask;
    }
}

}  // namespace
