// Hand poses: the shared clips' use count, the finger rig found in a skeleton, and the posing of
// each hand's joints below their parents after the skeleton's evaluation.
#include "common/code/animation/handpose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "core/maths.h"
#include "gfx/skeleton.h"
#include "tests/support/engine_resources.h"
#include "tests/support/temp_folder.h"
#include "tools/anim/handposewriter.h"
#include "tools/archive/archive.h"
#include "zqresource/context.h"

namespace {

constexpr NAME_HASH kPackage = 0x5A5A2169u;
constexpr NAME_HASH kMissing = 0x12345678u;

// A wrist and, for each hand, five fingers of three joints, each finger's first joint below the
// wrist and the others below the joint before.
struct HAND_SKELETON {
    std::vector<BONE> bones;
    SKELETON skeleton{};
    // leaveOut is an index into HAND_RIG_JOINTS; that joint's bone stays in the skeleton but gets
    // the name 0, so a search by name cannot find it.
    explicit HAND_SKELETON(int32_t leaveOut = -1)
    {
        BONE wrist{};
        wrist.bindPosition = VECTOR4{0.0f, 100.0f, 0.0f, 1.0f};
        wrist.parent = -1;
        wrist.nameHash = 0x0BADBEEFu;
        bones.push_back(wrist);
        for (int32_t h = 0; h < HAND_POSE_HANDS; ++h)
            for (int32_t j = 0; j < HAND_POSE_JOINTS; ++j) {
                BONE b{};
                const float side = h == 0 ? 1.0f : -1.0f;
                b.bindPosition = VECTOR4{side * (2.0f + static_cast<float>(j % 3)), 100.0f, static_cast<float>(j / 3), 1.0f};
                // The bone is not pushed yet, so bones.size() - 1 is the joint before it. Hand 0
                // fills bones 1 to 15 and hand 1 fills 16 to 30; joint 3 starts the second finger
                // and hangs from the wrist, bone 0.
                b.parent = static_cast<int16_t>(j % 3 == 0 ? 0 : bones.size() - 1);
                // The table holds the hands in turn, so joint 14 of hand 1 is entry 2 * 14 + 1 =
                // 29.
                b.nameHash = 2 * j + h == leaveOut ? 0u : HAND_RIG_JOINTS[2 * j + h];
                bones.push_back(b);
            }
        skeleton.boneCount = static_cast<uint32_t>(bones.size());
        // Taken after the last push_back, because growing the vector would move the bones.
        skeleton.bones = bones.data();
    }
};

MATRIX4 Identity()
{
    MATRIX4 m{};
    for (int32_t i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    return m;
}

// Parameters mixing one frame of a hand's clip at full weight.
ANM_POSE_ENTRY Frame(uint8_t frame)
{
    // The entry's storage is used as byte pairs of weight and frame. The other bytes stay 0, so a
    // zeroed entry, as idle is below, has no weight and leaves its hand alone.
    ANM_POSE_ENTRY e{};
    auto* pairs = reinterpret_cast<uint8_t*>(&e);
    pairs[0] = 255;
    pairs[1] = frame;
    return e;
}

class HandPoses : public ::testing::Test {
protected:
    // The handlers have to be registered before the context is loaded, since they take in the
    // clips it holds.
    void SetUp() override
    {
        TestSupport_StartEngineResources();
        Anm_RegisterResourceHandlers();
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        HandPoseWriter_AddClips(&w, dram, HAND_POSE_FIRST_CLIP, HAND_POSE_SECOND_CLIP);
        ASSERT_TRUE(Archive_SaveFile(tmp / "hands.iff", w.WriteStatic()));
        const std::string path = tmp / "hands.iff";
        const std::u16string wide(path.begin(), path.end());
        loaded = Resource_LoadContext(Resource_GetGlobal(), &context, kPackage, wide.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1);
        ASSERT_EQ(loaded, 1);
    }
    // The use count outlives a single test, so leftover users are released first; then the package
    // goes, while its handlers are still registered.
    void TearDown() override
    {
        while (HandPose_GetUseCount() > 0) HandPose_Release();
        if (loaded) Resource_UnloadRootContext(Resource_GetGlobal(), kPackage);
        Anm_UnregisterResourceHandlers();
    }
    TEMP_FOLDER tmp;
    ZQSTATICCONTEXT context;
    int32_t loaded = 0;
};

TEST_F(HandPoses, TheClipsAreHeldOnlyWhenBothArePresentAndReleasesNeverGoBelowNothing)
{
    struct CASE {
        const char* what;
        NAME_HASH first, second;
        int32_t count;
    };
    const CASE refused[] = {
        {"a second clip missing", HAND_POSE_FIRST_CLIP, kMissing, 0},
        {"a first clip missing", kMissing, HAND_POSE_SECOND_CLIP, 0},
        {"no names", 0, 0, 0},
        {"one name", HAND_POSE_FIRST_CLIP, 0, 0},
    };
    // Even when the first clip is there, a refused acquire keeps nothing: the count stays 0 and no
    // clip is handed out.
    for (const CASE& c : refused) {
        EXPECT_EQ(HandPose_Acquire(c.first, c.second), c.count) << c.what;
        EXPECT_EQ(HandPose_GetUseCount(), 0) << c.what;
        EXPECT_EQ(HandPose_GetClip(0), nullptr) << c.what;
    }
    EXPECT_EQ(HandPose_Acquire(HAND_POSE_FIRST_CLIP, HAND_POSE_SECOND_CLIP), 1);
    EXPECT_NE(HandPose_GetClip(0), nullptr);
    EXPECT_NE(HandPose_GetClip(1), HandPose_GetClip(0));
    EXPECT_EQ(HandPose_Acquire(0, 0), 2) << "while held a further user needs no names";
    HandPose_Release();
    EXPECT_NE(HandPose_GetClip(0), nullptr) << "still one user";
    // One user is left here, so the second and third release find nothing to give back.
    for (int32_t i = 0; i < 3; ++i) HandPose_Release();
    EXPECT_EQ(HandPose_GetUseCount(), 0) << "more releases than acquires leave the count at 0";
    EXPECT_EQ(HandPose_GetClip(0), nullptr);
    EXPECT_EQ(HandPose_GetClip(1), nullptr);
    EXPECT_EQ(HandPose_Acquire(HAND_POSE_FIRST_CLIP, HAND_POSE_SECOND_CLIP), 1) << "and the next acquire starts afresh";
}

TEST_F(HandPoses, ARigNeedsEveryFingerJointOfItsSkeleton)
{
    HAND_SKELETON full;
    HAND_RIG rig;
    ASSERT_EQ(HandRig_Build(&rig, &full.skeleton, HAND_RIG_JOINTS), 1);
    EXPECT_EQ(rig.valid, 1);
    EXPECT_EQ(rig.hands[0].bone[0], 1);
    // Bone 0 is the wrist, so hand 1 begins at 1 + 15 = 16. Parents are bone numbers of the
    // skeleton, not joint numbers of the hand.
    EXPECT_EQ(rig.hands[1].bone[0], 1 + HAND_POSE_JOINTS);
    EXPECT_EQ(rig.hands[0].parent[0], 0);
    EXPECT_EQ(rig.hands[0].parent[1], 1);
    // The first two joints stand at x 2 and 3, so bind is 1.
    EXPECT_FLOAT_EQ(rig.hands[0].bind[1][0], 1.0f) << "the offset from its parent";
    HandRig_Invalidate(&rig);
    EXPECT_EQ(rig.valid, 0);
    HandRig_Invalidate(nullptr);
    // Entries 0 and 1 are the first joint of each hand and 29 is the last joint of the second, so
    // one gap in either hand refuses the whole rig.
    for (int32_t missing : {0, 1, 29}) {
        HAND_SKELETON lacking(missing);
        EXPECT_EQ(HandRig_Build(&rig, &lacking.skeleton, HAND_RIG_JOINTS), 0) << "joint " << missing;
        EXPECT_EQ(rig.valid, 0);
    }
    HAND_SKELETON broken;
    broken.bones[5].parent = 99;
    EXPECT_EQ(HandRig_Build(&rig, &broken.skeleton, HAND_RIG_JOINTS), 0) << "a parent outside the skeleton";
    EXPECT_EQ(HandRig_Build(&rig, nullptr, HAND_RIG_JOINTS), 0);
    EXPECT_EQ(HandRig_Build(nullptr, &full.skeleton, HAND_RIG_JOINTS), 0);
}

TEST_F(HandPoses, EachPosedHandsJointsGoBelowTheirParentsAndAnIdleHandKeepsItsFingers)
{
    HAND_SKELETON s;
    HAND_RIG rig;
    ASSERT_EQ(HandRig_Build(&rig, &s.skeleton, HAND_RIG_JOINTS), 1);
    std::vector<MATRIX4> bones(s.bones.size(), Identity());
    bones[0].m[3][1] = 100.0f;  // the evaluated wrist
    MATRIX4 marker = Identity();
    marker.m[3][0] = 777.0f;  // the clip-driven fingers as the evaluation left them
    // No posed finger can land at x 777, so a finger that still has it was not written.
    for (size_t b = 1; b < bones.size(); ++b) bones[b] = marker;
    const ANM_POSE_ENTRY fist = Frame(2), idle{};

    HandPose_Apply(&fist, &idle, &rig, bones.data());
    EXPECT_EQ(bones[1].m[3][0], 777.0f) << "without the clips nothing is posed";

    ASSERT_EQ(HandPose_Acquire(HAND_POSE_FIRST_CLIP, HAND_POSE_SECOND_CLIP), 1);
    // Read before the apply with the invalid rig, so the later + 1 also shows that this one
    // counted nothing.
    const uint32_t before = HandPose_GetAppliedCount();
    HAND_RIG invalid = rig;
    invalid.valid = 0;
    HandPose_Apply(&fist, &fist, &invalid, bones.data());
    EXPECT_EQ(bones[1].m[3][0], 777.0f) << "an invalid rig leaves every finger to the clip";
    HandPose_Apply(&fist, &idle, &rig, bones.data());
    EXPECT_EQ(HandPose_GetAppliedCount(), before + 1) << "the idle hand is not posed";
    // Joints are checked against their parent's finished matrix: local is the clip's rotation for
    // frame 2 with the bind offset in row 3, and local times parent places it. This needs each
    // parent posed before its children.
    for (int32_t j = 0; j < HAND_POSE_JOINTS; ++j) {
        const int32_t bone = rig.hands[0].bone[j], parent = rig.hands[0].parent[j];
        const CLIP_WRITER_QUAT q = HandPoseWriter_Rotation(0, static_cast<uint32_t>(j), 2);
        alignas(16) MATRIX4 local{};
        alignas(16) const QUATERNION r{q.w, q.x, q.y, q.z};
        Math_QuatsToMatrices(&r, 1, &local);
        for (int32_t k = 0; k < 4; ++k) local.m[3][k] = rig.hands[0].bind[j][k];
        alignas(16) MATRIX4 expected;
        Math_MatMultiply(&expected, &local, &bones[parent]);
        for (int32_t r2 = 0; r2 < 4; ++r2)
            for (int32_t c = 0; c < 4; ++c) EXPECT_NEAR(bones[bone].m[r2][c], expected.m[r2][c], 2e-3f) << "joint " << j;
    }
    // Bind height is 100 for wrist and joint alike, so the offset in y is 0 and the wrist's own
    // 100 comes through.
    EXPECT_NEAR(bones[rig.hands[0].bone[0]].m[3][1], 100.0f, 1e-3f) << "on the wrist";
    for (int32_t j = 0; j < HAND_POSE_JOINTS; ++j) EXPECT_EQ(bones[rig.hands[1].bone[j]].m[3][0], 777.0f) << "idle joint " << j;
}

}  // namespace
