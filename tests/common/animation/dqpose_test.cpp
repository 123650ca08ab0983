/*
 * Checks the dual quaternion palette built from a pose against the matrix path, which serves as
 * the reference. A five-joint rig is posed, both paths get the same root placement, and a test
 * vertex near each joint has to land in the same place. Further cases cover negated quaternions,
 * root scale, a parent listed after its child and the bind pose, where skinning changes nothing.
 */
#include "common/code/animation/dqpose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/code/animation/mathutil.h"
#include "gfx/skeleton.h"

namespace {

// Owns the bones that skeleton points at, so a copied RIG would still refer to the original's
// bones.
struct RIG {
    BONE bones[5] = {};
    SKELETON skeleton = {};
    ANM_POSE pose;
    RIG()
    {
        // Joint 3 hangs from joint 0, not from the joint before it.
        const int16_t parents[5] = {-1, 0, 1, 0, 3};
        const float offsets[5][3] = {{0, 100, 0}, {0, 40, 0}, {0, 35, 5}, {20, 10, 0}, {0, -30, 0}};
        for (int i = 0; i < 5; ++i) {
            bones[i].parent = parents[i];
            std::memcpy(bones[i].offset, offsets[i], sizeof(offsets[i]));
            // A bone's offset is from its parent and bindPosition is from the origin, so parents
            // are listed first: joint 4 is joint 3's (20, 110, 0) plus (0, -30, 0), giving (20,
            // 80, 0).
            const VECTOR4 at = parents[i] < 0 ? VECTOR4{0, 0, 0, 1} : bones[parents[i]].bindPosition;
            bones[i].bindPosition = VECTOR4{at.x + offsets[i][0], at.y + offsets[i][1], at.z + offsets[i][2], 1.0f};
        }
        skeleton.boneCount = 5;
        skeleton.bones = bones;
        for (uint32_t i = 0; i < ANM_POSE_MAX; ++i) pose.entry[i] = ANM_POSE_ENTRY{{1, 0, 0, 0}, {0, 0, 0, 1}};
        // Quaternions are written w first; the turns are 30 degrees about y, 45 about x, 60 about
        // z, 90 about y and 0.2 radians about x.
        const QUATERNION turns[5] = {{0.9659258f, 0.0f, 0.258819f, 0.0f}, {0.9238795f, 0.3826834f, 0.0f, 0.0f},
                                     {0.8660254f, 0.0f, 0.0f, 0.5f}, {0.7071068f, 0.0f, 0.7071068f, 0.0f},
                                     {0.9950042f, 0.0998334f, 0.0f, 0.0f}};
        for (int i = 0; i < 5; ++i) {
            pose.entry[i].rotation = turns[i];
            pose.entry[i].translation = VECTOR4{0.5f * i, -1.0f, 2.0f, 1.0f};
        }
    }
};

// v through the skinning dual quaternion (R, S): R v R* + 2 (S R*).
VECTOR4 SkinPoint(const ANM_DQ_JOINT& j, const VECTOR4& v)
{
    const QUATERNION r = {j.rotation.w, j.rotation.x, j.rotation.y, j.rotation.z};
    const QUATERNION s = {j.skin.w, j.skin.x, j.skin.y, j.skin.z};
    QUATERNION conj, t;
    Math_QuatConjugate(&conj, &r);
    Math_QuatMultiply(&t, &s, &conj);
    VECTOR4 out;
    Math_QuatRotateVector(&r, &v, &out);
    // The translation is twice the vector part of S R*; its w plays no part.
    return VECTOR4{out.x + 2.0f * t.x, out.y + 2.0f * t.y, out.z + 2.0f * t.z, 1.0f};
}

TEST(DualQuatPalette, SkinsLikeTheMatrixPath)
{
    RIG rig;
    const VECTOR4 p = {30.0f, 0.0f, -12.0f, 1.0f};
    const QUATERNION q = {0.8660254f, 0.0f, 0.5f, 0.0f};
    ANM_DQ_JOINT joints[5];
    ANM_DQ_PALETTE palette = {0, 0.0f, 0, joints};
    Anm_BuildDualQuatPalette(&palette, &rig.skeleton, &p, &rig.pose, &q, 1.0f);
    EXPECT_EQ(palette.scale, 1.0f);

    alignas(16) MATRIX4 local[5], world[5], root;
    Anm_BuildPoseMatrices(local, &rig.pose, 5);
    ANM_POSE rootPose;
    // Only entry 0 is filled, which is enough for the count of 1 passed next.
    rootPose.entry[0] = ANM_POSE_ENTRY{q, p};
    Anm_BuildPoseMatrices(&root, &rootPose, 1);
    Skeleton_ComputeMatrices(&rig.skeleton, world, local, &root);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const VECTOR4 b = rig.bones[i].bindPosition;
        const VECTOR4 v = {b.x + 3.0f, b.y - 7.0f, b.z + 11.0f, 1.0f};
        // The matrix path wants the vertex relative to its joint's bind position, while skin
        // already takes that position out, so SkinPoint gets v itself.
        const VECTOR4 rel = {v.x - b.x, v.y - b.y, v.z - b.z, 1.0f};
        VECTOR4 want;
        Math_Vec4MulMatrix(&world[i], &rel, &want);
        const VECTOR4 got = SkinPoint(joints[i], v);
        EXPECT_NEAR(got.x, want.x, 0.01f);
        EXPECT_NEAR(got.y, want.y, 0.01f);
        EXPECT_NEAR(got.z, want.z, 0.01f);
    }
}

TEST(DualQuatPalette, NegatedRotationsScaleAndBadParents)
{
    RIG rig;
    const VECTOR4 p = {30.0f, 0.0f, -12.0f, 1.0f};
    const QUATERNION q = {0.8660254f, 0.0f, 0.5f, 0.0f}, nq = {-q.w, -q.x, -q.y, -q.z};
    ANM_DQ_JOINT a[5], b[5];
    ANM_DQ_PALETTE pa = {0, 0.0f, 0, a}, pb = {0, 0.0f, 0, b};
    Anm_BuildDualQuatPalette(&pa, &rig.skeleton, &p, &rig.pose, &q, 1.0f);
    ANM_POSE negated = rig.pose;
    for (int i = 0; i < 5; ++i) {
        QUATERNION& r = negated.entry[i].rotation;
        r = QUATERNION{-r.w, -r.x, -r.y, -r.z};
    }
    Anm_BuildDualQuatPalette(&pb, &rig.skeleton, &p, &negated, &nq, 1.0f);
    // q and -q are the same turn. memcmp also tells 0 from -0, so the zero parts of the negated
    // inputs must come out with the same sign.
    EXPECT_EQ(std::memcmp(a, b, sizeof(a)), 0) << "negated rotations give the same palette";

    // Doubling the scale halves the root translation's effect.
    const VECTOR4 twice = {60.0f, 0.0f, -24.0f, 1.0f};
    // 60 / 2 and -24 / 2 give back the (30, 0, -12) of the first palette, so the duals agree.
    Anm_BuildDualQuatPalette(&pb, &rig.skeleton, &twice, &rig.pose, &q, 2.0f);
    EXPECT_EQ(pb.scale, 2.0f);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(b[i].dual.x, a[i].dual.x, 1e-4f);

    // A scale of 0 counts as 1; a parent after its joint hangs from the root: finite either way.
    rig.bones[1].parent = 4;
    Anm_BuildDualQuatPalette(&pb, &rig.skeleton, &p, &rig.pose, &q, 0.0f);
    EXPECT_EQ(pb.scale, 1.0f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(std::isfinite(b[i].skin.x) && std::isfinite(b[i].dual.w) && std::isfinite(b[i].rotation.w));
    }
}

TEST(DualQuatPalette, IdentityPoseAtBindIsIdentity)
{
    RIG rig;
    for (uint32_t i = 0; i < ANM_POSE_MAX; ++i) rig.pose.entry[i] = ANM_POSE_ENTRY{{1, 0, 0, 0}, {0, 0, 0, 1}};
    const VECTOR4 origin = {0, 0, 0, 1};
    const QUATERNION identity = {1, 0, 0, 0};
    ANM_DQ_JOINT joints[5];
    ANM_DQ_PALETTE palette = {0, 0.0f, 0, joints};
    Anm_BuildDualQuatPalette(&palette, &rig.skeleton, &origin, &rig.pose, &identity, 1.0f);
    // With R the identity, a vertex stays put only if S has no vector part, hence the zeros.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(joints[i].rotation.w, 1.0f);
        EXPECT_NEAR(joints[i].skin.x, 0.0f, 1e-4f);
        EXPECT_NEAR(joints[i].skin.y, 0.0f, 1e-4f);
        EXPECT_NEAR(joints[i].skin.z, 0.0f, 1e-4f);
    }
}

}  // namespace
