/*
 * Checks bone lookup, scaling of bone matrices across an axis, raw record accessors and the
 * loading of a skeleton resource. The first three work on small structures built in memory. The
 * last sends a written archive through the resource handler, once with a main block and once
 * without.
 */
#include "common/code/content/skeletonres.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/hash.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "tests/common/content/content_fixture.h"
#include "tests/support/scene_fixture.h"
#include "tools/scene/scene.h"

namespace {

// A model of one skeleton whose bones are named by the test.
struct BONED_MODEL {
    // Stores the name pointers, not the text, so names must outlive the model, as literals do.
    // There is room for eight. The model points at this object's own members, so a copy would
    // still refer to the original.
    explicit BONED_MODEL(std::initializer_list<const char16_t*> names)
    {
        std::memset(bones, 0, sizeof bones);
        for (const char16_t* n : names) bones[skeleton.boneCount++].name = n;
        skeleton.bones = bones;
        model.meshCount = 1;
        model.meshes = &skeleton;
    }
    BONE bones[8];
    SKELETON skeleton{};
    MODEL_INSTANCE model{};
};

TEST(SkeletonBones, IndicesByHashAndByName)
{
    // A bone's index is its place in this list, and "spine" appears at 1 and 3 to test duplicates.
    BONED_MODEL m({u"pelvis", u"spine", u"head", u"spine"});
    EXPECT_EQ(Skeleton_BoneIndexByHash(&m.model, Hash_Wide(u"head")), 2);
    EXPECT_EQ(Skeleton_BoneIndexByHash(&m.model, Hash_Wide(u"spine")), 1) << "a shared name finds the earlier bone";
    EXPECT_EQ(Skeleton_BoneIndexByHash(&m.model, Hash_Wide(u"tail")), -1);
    EXPECT_EQ(Skeleton_BoneIndexByName(&m.model, u"pelvis"), 0);
    EXPECT_EQ(Skeleton_BoneIndexByName(&m.model, u"tail"), -1);

    BONED_MODEL empty({});
    EXPECT_EQ(Skeleton_BoneIndexByHash(&empty.model, Hash_Wide(u"head")), -1) << "no bones";
}

TEST(SkeletonBones, ScalingAcrossAnAxisKeepsLengthsAlongIt)
{
    alignas(16) MATRIX4 m = {};
    for (int32_t i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    m.m[3][0] = 5.0f;
    const VECTOR4 y = {0, 1, 0, 0};
    // With S on the left, the translation of 5 is untouched. The opposite order would double it to
    // 10.
    Matrix_ScaleAcrossAxis(&m, &y, 2.0f);
    EXPECT_FLOAT_EQ(m.m[0][0], 2.0f);
    EXPECT_FLOAT_EQ(m.m[1][1], 1.0f) << "along the axis unchanged";
    EXPECT_FLOAT_EQ(m.m[2][2], 2.0f);
    EXPECT_FLOAT_EQ(m.m[3][0], 5.0f) << "S x matrix leaves the translation row";
    EXPECT_FLOAT_EQ(m.m[3][3], 1.0f);

    // A diagonal axis: its own direction keeps its length, a perpendicular one is halved.
    alignas(16) MATRIX4 d = {};
    for (int32_t i = 0; i < 4; ++i) d.m[i][i] = 1.0f;
    const float r = 1.0f / std::sqrt(2.0f);
    const VECTOR4 axis = {r, r, 0, 0};
    // The scaling is 0.5 I + 0.5 a aᵀ, with 0.75 on the x and y diagonal and 0.25 beside it. Along
    // the axis r (0.75 + 0.25) = r, and across it r (0.75 - 0.25) = r / 2.
    Matrix_ScaleAcrossAxis(&d, &axis, 0.5f);
    const VECTOR4 along = {r, r, 0, 0}, across = {r, -r, 0, 0};
    alignas(16) VECTOR4 a, c;
    Math_Vec4MulMatrix(&d, &along, &a);
    Math_Vec4MulMatrix(&d, &across, &c);
    EXPECT_NEAR(a.x, r, 1e-6f);
    EXPECT_NEAR(a.y, r, 1e-6f);
    EXPECT_NEAR(c.x, r / 2, 1e-6f);
    EXPECT_NEAR(c.y, -r / 2, 1e-6f);
}

TEST(SkeletonBones, GirthScalesOfOneLeaveBonesUntouched)
{
    // A 16-byte header is followed by one 16-byte axis for each of three bones.
    alignas(16) uint8_t storage[16 + 16 * 3] = {};
    GIRTH_TABLE* table = reinterpret_cast<GIRTH_TABLE*>(storage);
    table->count = 2;  // the third matrix lies past the table's count
    const VECTOR4 x = {1, 0, 0, 0};
    std::memcpy(storage + 16, &x, 16);
    std::memcpy(storage + 32, &x, 16);
    std::memcpy(storage + 48, &x, 16);
    alignas(16) MATRIX4 m[3];
    for (MATRIX4& e : m)
        for (int32_t i = 0; i < 16; ++i) e.m[i / 4][i % 4] = std::nanf("") ;  // a multiply would show
    // Bone 1 starts as the identity so its scale can be read off: x, the axis, keeps 1 while y
    // becomes 3.
    m[1] = {};
    for (int32_t i = 0; i < 4; ++i) m[1].m[i][i] = 1.0f;
    const float scales[3] = {1.0f, 3.0f, 0.5f};
    EXPECT_EQ(Skeleton_ApplyGirthScales(table, scales, m), 1);
    EXPECT_TRUE(std::isnan(m[0].m[0][0])) << "scale 1.0: no multiplication";
    EXPECT_FLOAT_EQ(m[1].m[0][0], 1.0f);
    EXPECT_FLOAT_EQ(m[1].m[1][1], 3.0f);
    EXPECT_TRUE(std::isnan(m[2].m[1][1])) << "past the table's count";
}

TEST(SkeletonBones, RecordAccessorsCopyTheirBytes)
{
    uint32_t record[20];
    // Each word holds its own index, so a copied value tells which word it came from. The
    // accessors' numbers are byte offsets: 16 starts at word 4, 64 covers words 16 to 19, and 20
    // is word 5.
    for (uint32_t i = 0; i < 20; ++i) record[i] = i;
    VECTOR4 v;
    Record_CopyVector16(record, &v);
    // The words are compared as integers, since as floats these bit patterns would be tiny
    // denormals.
    uint32_t w[4];
    std::memcpy(w, &v, 16);
    EXPECT_EQ(w[0], 4u);
    Record_CopyVector64(record, &v);
    std::memcpy(w, &v, 16);
    EXPECT_EQ(w[3], 19u);
    Record_CopyVector0(record, &v);
    std::memcpy(w, &v, 16);
    EXPECT_EQ(w[1], 1u);
    EXPECT_EQ(Record_GetWord20(record), 5u);
}

TEST(SkeletonResource, LoadsWithItsMainBlockAndRefusesWithout)
{
    RESOURCE_TEST_ENV env;
    SKELETON_RESOURCE_HANDLER handler;
    CONTENT_ARCHIVE archive(&env, &handler);
    EXPECT_TRUE(archive.Load(Scene_WriteArchive(Scene_TwoBoneQuad(), 0x5EE, SKELETON_RESOURCE_TYPE)));
    EXPECT_NE(archive.Data(0x5EE, SKELETON_RESOURCE_TYPE), nullptr);

    ARCHIVE_WRITER w;
    // The only block declared is of the VRAM class, so the resource has data but no main block,
    // and the load must report failure.
    w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    w.SetData(w.AddResource(0x5EE, SKELETON_RESOURCE_TYPE), 0, std::vector<uint8_t>(64, 1));
    EXPECT_FALSE(archive.Load(w.WriteStatic())) << "no main block";
}

}  // namespace
