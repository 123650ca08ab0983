// The players' rig: once the animation layer has looked it up, its bone offsets place every joint
// of a pose under its parent, in the joint chains, the motion pass's world matrices and the
// engine's skeleton alike; without it (or after the gameplay forgets it) a pose's translations
// alone place the joints.
#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/anmupdate.h"
#include "basketball/code/ai/limbplant.h"
#include "common/code/animation/anmsample.h"
#include "tests/support/player_rig.h"
#include "tools/rig/people.h"

namespace {

ANM_POSE RestPose()
{
    ANM_POSE pose;
    for (ANM_POSE_ENTRY& e : pose.entry) e = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    return pose;
}

// A pose with every joint turned and moved a little, each differently.
ANM_POSE BentPose()
{
    ANM_POSE pose = RestPose();
    for (int32_t j = 0; j < static_cast<int32_t>(ANM_PLAYER_TRANSFORMS); ++j) {
        const float a = 0.05f * static_cast<float>(j + 1), h = 0.5f * a;
        QUATERNION q = {std::cos(h), 0.3f * std::sin(h), std::sin(h) * 0.8f, -0.52f * std::sin(h)};
        Math_QuatNormalize(&pose.entry[j].rotation, &q);
        pose.entry[j].translation = {static_cast<float>(j % 3) - 1.0f, 0.5f * static_cast<float>(j % 4), -0.25f * static_cast<float>(j % 5), 1.0f};
    }
    return pose;
}

MATRIX4 RootAt(float x, float z)
{
    MATRIX4 m = {};
    for (int32_t i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    m.m[3][0] = x;
    m.m[3][2] = z;
    return m;
}

}  // namespace

// At rest every joint stands at its bind place under the root: the sample body's head joint
// 180 cm up, its hips at 91.44 cm, its wrists hanging to either side, its ankles at the floor.
TEST(AnmRig, WithTheRigAPoseAtRestStandsEveryJointAtItsBindPlace)
{
    PLAYER_RIG rig;
    ASSERT_TRUE(rig.Load()) << "the rig scene loads and the animation layer finds it";
    ASSERT_NE(Anm_GetBindOffsets(), nullptr);
    EXPECT_NEAR(PlayerRig_BindPosition(15).y, 180.0f, 0.01f) << "the head joint";
    EXPECT_NEAR(PlayerRig_BindPosition(1).y, 91.44f, 0.01f) << "the hips";
    EXPECT_GT(PlayerRig_BindPosition(14).x, 15.0f) << "one wrist to each side";
    EXPECT_LT(PlayerRig_BindPosition(20).x, -15.0f);
    EXPECT_LT(PlayerRig_BindPosition(4).y, 10.0f) << "the ankles at the floor";
    const ANM_POSE pose = RestPose();
    const MATRIX4 root = RootAt(100.0f, 200.0f);
    MATRIX4 world[SKELETON_BONES];
    Motion_BuildWorldMatrices(world, &root, &pose);
    MATRIX4 model[ANM_PLAYER_TRANSFORMS];
    Anm_PoseToWorld(&pose, model);
    for (int32_t j = 0; j < SKELETON_BONES; ++j) {
        SCOPED_TRACE(j);
        const VECTOR4 bind = PlayerRig_BindPosition(static_cast<uint32_t>(j));
        VECTOR4 chained;
        QUATERNION turned;
        Anm_PoseJointChain(&pose, j, &chained, &turned);
        EXPECT_NEAR(chained.x, bind.x, 1e-3f);
        EXPECT_NEAR(chained.y, bind.y, 1e-3f);
        EXPECT_NEAR(chained.z, bind.z, 1e-3f);
        EXPECT_NEAR(world[j].m[3][0], 100.0f + bind.x, 1e-3f) << "the motion pass's world matrix";
        EXPECT_NEAR(world[j].m[3][1], bind.y, 1e-3f);
        EXPECT_NEAR(world[j].m[3][2], 200.0f + bind.z, 1e-3f);
        EXPECT_NEAR(model[j].m[3][1], bind.y, 1e-3f) << "the rig's skeleton";
    }
}

// A bent pose: the motion pass's world matrices, the joint chains and the engine's skeleton run
// over the rig agree on every joint, and a translation moves a joint from its bind place.
TEST(AnmRig, TheWorldMatricesTheChainsAndTheRigsSkeletonAgreeOnABentPose)
{
    PLAYER_RIG rig;
    ASSERT_TRUE(rig.Load());
    const ANM_POSE pose = BentPose();
    const MATRIX4 root = RootAt(0.0f, 0.0f);
    MATRIX4 world[SKELETON_BONES], model[ANM_PLAYER_TRANSFORMS];
    Motion_BuildWorldMatrices(world, &root, &pose);
    Anm_PoseToWorld(&pose, model);
    for (int32_t j = 0; j < SKELETON_BONES; ++j) {
        SCOPED_TRACE(j);
        VECTOR4 chained;
        QUATERNION turned;
        Anm_PoseJointChain(&pose, j, &chained, &turned);
        for (int32_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(world[j].m[3][k], model[j].m[3][k], 2e-3f) << "axis " << k;
            EXPECT_NEAR(world[j].m[3][k], (&chained.x)[k], 2e-3f) << "axis " << k;
        }
    }
    ANM_POSE raised = RestPose();
    raised.entry[14].translation = {0.0f, 50.0f, 10.0f, 1.0f};
    MATRIX4 up[SKELETON_BONES];
    Motion_BuildWorldMatrices(up, &root, &raised);
    const VECTOR4 hand = PlayerRig_BindPosition(14);
    EXPECT_NEAR(up[14].m[3][1], hand.y + 50.0f, 1e-3f) << "the wrist raised from where it hangs";
    EXPECT_NEAR(up[14].m[3][2], hand.z + 10.0f, 1e-3f);
    EXPECT_NEAR(up[20].m[3][1], PlayerRig_BindPosition(20).y, 1e-3f) << "the other stays";
}

// Without a rig, or once the gameplay's shutdown has forgotten it, the pose's translations alone
// chain the joints: the offsets the rig gave are gone with its data.
TEST(AnmRig, WithoutTheRigTheTranslationsAlonePlaceTheJoints)
{
    ANM_POSE pose = RestPose();
    pose.entry[9].translation = {0.0f, 30.0f, 0.0f, 1.0f};
    pose.entry[15].translation = {0.0f, 40.0f, 0.0f, 1.0f};
    for (int32_t loaded = 0; loaded < 2; ++loaded) {
        PLAYER_RIG rig;
        if (loaded) {
            ASSERT_TRUE(rig.Load());
            Anm_ShutdownAnimation();
        }
        SCOPED_TRACE(loaded ? "forgotten at shutdown" : "never looked up");
        EXPECT_EQ(Anm_GetBindOffsets(), nullptr);
        EXPECT_EQ(Anm_GetRig(), nullptr);
        VECTOR4 head;
        QUATERNION turned;
        Anm_PoseJointChain(&pose, 15, &head, &turned);
        EXPECT_FLOAT_EQ(head.y, 70.0f);
        const MATRIX4 root = RootAt(0.0f, 0.0f);
        MATRIX4 world[SKELETON_BONES];
        Motion_BuildWorldMatrices(world, &root, &pose);
        EXPECT_FLOAT_EQ(world[15].m[3][1], 70.0f);
    }
}
