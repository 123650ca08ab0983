#include "common/code/content/capsule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "gfx/cmdlist.h"
#include "gfx/skeleton.h"
#include "common/code/content/contentutil.h"
#include "tests/common/content/content_fixture.h"
#include "tests/support/one_list_frame.h"
#include "tools/content/capsulewriter.h"

namespace {

constexpr NAME_HASH kName = 0xCA95u;

CAPSULE_WRITER_SET TwoSpheres()
{
    const float a[3] = {1, 2, 3}, b[3] = {4, 5, 6}, c[3] = {7, 8, 9};
    CAPSULE_WRITER_SET s;
    s.spheres.push_back(CapsuleWriter_Sphere(0x200, a, 0x300, b, 0.25f, 0.75f));
    s.spheres.push_back(CapsuleWriter_Sphere(0x999, c, 0x100, a, 1.5f, 2.5f));
    s.capsules.push_back({0, 1});
    s.capsules.push_back({1, 0});
    s.capsules.push_back({1, 1});
    return s;
}

class CapsuleShadowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CapsuleShadow_Shutdown();
        ASSERT_EQ(CapsuleShadow_Init(), 1);
    }
    void TearDown() override { CapsuleShadow_Shutdown(); }
    // Straight down, no widening with height, radius as it is.
    static void BeginDownwardLight()
    {
        const CAPSULE_LIGHT light = {{0.0f, -1.0f, 0.0f}, 0.0f, 0.0f, 1.0f, 0.0f};
        CapsuleShadow_BeginFrame(&light);
    }
};

TEST_F(CapsuleShadowTest, AoTextureWithTheDefaults)
{
    const uint8_t* ao = CapsuleShadow_GetState()->aoTexels;
    EXPECT_EQ(ao[0], 0) << "row 0, column 0";
    for (uint32_t c = 92; c < 256; ++c) EXPECT_EQ(ao[c], 127) << "row 0, column " << c;
    EXPECT_LT(ao[40], 127);
    EXPECT_EQ(ao[255 * 256 + 255], 0) << "the last row: C = -2.2 gives no darkness";
    EXPECT_EQ(CapsuleShadow_Init(), 0) << "a second init keeps the first textures";
}

TEST_F(CapsuleShadowTest, AoTextureIsRebuiltWhenTheTuningChanges)
{
    CAPSULE_SHADOW_STATE* s = CapsuleShadow_GetState();
    s->params.darknessBase = 1.0f;  // row 0: D = 1
    BeginDownwardLight();
    EXPECT_EQ(s->aoTexels[200], 255);
    EXPECT_FLOAT_EQ(s->builtFrom.darknessBase, 1.0f);
}

TEST_F(CapsuleShadowTest, CapsuleTextureIsAStadium)
{
    const uint8_t* t = CapsuleShadow_GetState()->capsuleTexels;
    EXPECT_EQ(t[0], 0) << "a corner lies outside the disc";
    const uint8_t* middle = t + 31 * 64;  // the last row of the upper half disc
    EXPECT_GT(middle[31], 240);
    for (uint32_t r = 32; r < 96; ++r) EXPECT_EQ(std::memcmp(t + r * 64, middle, 64), 0) << "straight part, row " << r;
    for (uint32_t k = 0; k < 32; ++k)
        EXPECT_EQ(std::memcmp(t + (96 + k) * 64, t + (31 - k) * 64, 64), 0) << "mirrored half, row " << 96 + k;
    const uint8_t* level4 = t + 8192 + 2048 + 512 + 128;  // 4 x 8
    EXPECT_EQ(std::memcmp(level4 + 2 * 4, level4 + 1 * 4, 4), 0);
}

TEST_F(CapsuleShadowTest, OneCapsuleGivesTwentyFourVerticesInStripOrder)
{
    BeginDownwardLight();
    const WORLD_SPHERE a = {0, 27.5f, 0, 1}, b = {10, 0, 0, 1};
    SHADOW_VERTEX strip[CAPSULE_STRIP_VERTICES];
    CapsuleShadow_BuildStrip(&a, &b, strip);
    // The 13 points: x, z (times 10) and height value.
    const int32_t points[13][3] = {{-10, 10, 25}, {-10, 0, 25}, {-10, -10, 25}, {0, 10, 25},  {0, 0, 25},
                                   {0, -10, 25},  {100, 10, 0}, {100, 0, 0},    {100, -10, 0}, {110, 10, 0},
                                   {110, 0, 0},   {110, -10, 0}, {50, 0, 12}};
    const uint8_t order[24] = {1, 0, 4, 3, 12, 3, 12, 6, 7, 9, 10, 10, 1, 1, 2, 4, 5, 12, 5, 12, 8, 7, 11, 10};
    for (uint32_t i = 0; i < 24; ++i) {
        const int32_t* p = points[order[i]];
        EXPECT_EQ(strip[i].number, order[i]) << "vertex " << i;
        EXPECT_EQ(strip[i].x, p[0]) << "vertex " << i;
        EXPECT_EQ(strip[i].z, p[1]) << "vertex " << i;
        EXPECT_EQ(strip[i].height, p[2]) << "vertex " << i;
    }
}

TEST_F(CapsuleShadowTest, AnAxisAlongTheLightDividesNothingByZero)
{
    BeginDownwardLight();
    const WORLD_SPHERE a = {3, 0, 4, 2}, b = {3, 10, 4, 2};
    SHADOW_VERTEX strip[CAPSULE_STRIP_VERTICES];
    CapsuleShadow_BuildStrip(&a, &b, strip);
    for (const SHADOW_VERTEX& v : strip) {
        EXPECT_EQ(v.x, 30) << "shrinks to the floor point";
        EXPECT_EQ(v.z, 40);
    }
}

TEST_F(CapsuleShadowTest, APassSetsTheIdentitySkinStateAndTheEndClearsIt)
{
    ONE_LIST_FRAME frame(64u << 10);
    Mesh_SetDrawContext(&frame.slot);
    frame.list.needsSync = 0;
    BeginDownwardLight();
    EXPECT_EQ(frame.slot.currentFormat, CmdCtx_IdentityMatrixState()) << "one identity world matrix for the pass";
    EXPECT_EQ(frame.list.format, CmdCtx_IdentityMatrixState()) << "bound on the pass's list";
    EXPECT_EQ(CapsuleShadow_GetState()->context, &frame.list) << "without a shadow material: the default list";
    CapsuleShadow_EndFrame();
    EXPECT_EQ(frame.slot.currentFormat, nullptr);
    EXPECT_EQ(frame.list.needsSync, 1) << "the change marks the lists";
    EXPECT_EQ(CapsuleShadow_GetState()->context, nullptr);
    Mesh_SetDrawContext(nullptr);
}

TEST_F(CapsuleShadowTest, HeightValuesSaturateAndHalfWidthsGrowWithHeight)
{
    const CAPSULE_LIGHT light = {{0.0f, -1.0f, 0.0f}, 1.0f, 0.5f, 2.0f, 0.0f};  // k1 = 0.5, k2 = 2
    CapsuleShadow_BeginFrame(&light);
    const WORLD_SPHERE a = {0, 0, 0, 1}, b = {10, 300, 0, 1};
    SHADOW_VERTEX strip[CAPSULE_STRIP_VERTICES];
    CapsuleShadow_BuildStrip(&a, &b, strip);
    EXPECT_EQ(strip[1].height, 0) << "vertex 0 at height 0";
    EXPECT_EQ(strip[1].z, 20) << "half width radius x k2 = 2";
    EXPECT_EQ(strip[8].height, 255) << "vertex 7 above the highest height";
}

TEST_F(CapsuleShadowTest, DrawCapsuleRecordsTheStripIntoThePassContext)
{
    BeginDownwardLight();
    const uint32_t size = 64u << 10;
    std::unique_ptr<uint8_t[]> memory(new uint8_t[size + 64]);
    uint8_t* base = memory.get() + (64 - reinterpret_cast<uintptr_t>(memory.get()) % 64) % 64;
    std::unique_ptr<COMMAND_LIST> list(new COMMAND_LIST());
    CmdList_Init(list.get(), base, 7, size);
    CapsuleShadow_SetContext(list.get());
    const WORLD_SPHERE a = {0, 27.5f, 0, 1}, b = {10, 0, 0, 1};
    CapsuleShadow_DrawCapsule(&a, &b);
    CapsuleShadow_EndFrame();
    SHADOW_VERTEX strip[CAPSULE_STRIP_VERTICES];
    CapsuleShadow_BuildStrip(&a, &b, strip);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(strip);
    EXPECT_NE(std::search(base, base + size, bytes, bytes + sizeof strip), base + size)
        << "the 24 vertices are in the command stream";
    EXPECT_EQ(CapsuleShadow_GetState()->context, nullptr);
}

TEST(CapsuleSet, BuildBindsBonesByHashAndMissingBonesToBoneZero)
{
    const std::vector<uint8_t> data = CapsuleWriter_Write(TwoSpheres());
    const char* error = nullptr;
    ASSERT_TRUE(CapsuleSet_Check(data.data(), static_cast<uint32_t>(data.size()), &error)) << error;
    BONE bones[3] = {};
    bones[0].nameHash = 0x100;
    bones[1].nameHash = 0x200;
    bones[2].nameHash = 0x300;
    SKELETON skeleton{};
    skeleton.boneCount = 3;
    skeleton.bones = bones;
    EXPECT_EQ(CapsuleSet_GetCapsuleCount(data.data()), 3);
    EXPECT_EQ(CapsuleSet_GetSphereCount(data.data()), 2);
    CAPSULE_SPHERE spheres[2];
    CAPSULE_PAIR capsules[3];
    CAPSULE_SET set;
    CapsuleSet_Build(&set, spheres, capsules, &skeleton, data.data());
    EXPECT_EQ(set.sphereCount, 2);
    EXPECT_EQ(set.capsuleCount, 3);
    EXPECT_EQ(spheres[0].boneA, 1);
    EXPECT_EQ(spheres[0].boneB, 2);
    EXPECT_EQ(spheres[1].boneA, 0) << "missing bone";
    EXPECT_FLOAT_EQ(spheres[0].offsetB[2], 6.0f);
    EXPECT_FLOAT_EQ(spheres[1].valueA, 1.5f);
    EXPECT_FLOAT_EQ(spheres[1].valueB, 2.5f);
    EXPECT_EQ(capsules[1].first, 1);
}

TEST(CapsuleSet, LoaderTakesASoundSetAndRefusesBadOnes)
{
    RESOURCE_TEST_ENV env;
    SCOCSRESOURCE_HANDLER handler;
    CONTENT_ARCHIVE archive(&env, &handler);
    const std::vector<uint8_t> good = CapsuleWriter_Write(TwoSpheres());
    {
        ARCHIVE_WRITER w = Content_MainBlockWriter();
        CapsuleWriter_AddToArchive(&w, 0, kName, TwoSpheres());
        ASSERT_TRUE(archive.Load(w.WriteStatic()));
        const uint8_t* data = static_cast<const uint8_t*>(archive.Data(kName, SCOCS_RESOURCE_TYPE));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::memcmp(data, good.data(), good.size()), 0) << "used where it lies";
    }
    struct Case {
        const char* what;
        void (*spoil)(std::vector<uint8_t>*);
    };
    const Case cases[] = {
        {"a sphere count past the block", [](std::vector<uint8_t>* b) { (*b)[4] = 3; }},
        {"a capsule count past the block", [](std::vector<uint8_t>* b) { (*b)[1] = 1; }},
        {"a negative count", [](std::vector<uint8_t>* b) { (*b)[7] = 0x80; }},
        {"a sphere index past the spheres", [](std::vector<uint8_t>* b) { (*b)[12] = 2; }},
        {"a negative sphere index", [](std::vector<uint8_t>* b) { (*b)[11] = 0xFF; }},
        {"a block cut short", [](std::vector<uint8_t>* b) { b->resize(b->size() - 1); }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        c.spoil(&bad);
        const std::vector<uint8_t> before = bad;
        const char* error = nullptr;
        EXPECT_FALSE(CapsuleSet_Check(bad.data(), static_cast<uint32_t>(bad.size()), &error)) << c.what;
        EXPECT_NE(error, nullptr) << c.what;
        EXPECT_EQ(bad, before) << c.what;
        ARCHIVE_WRITER w = Content_MainBlockWriter();
        w.SetData(w.AddResource(kName, SCOCS_RESOURCE_TYPE), 0, bad);
        EXPECT_FALSE(archive.Load(w.WriteStatic())) << c.what;
    }
}

}  // namespace

#include "host/gfx/gfx.h"

namespace {

// Texel sources for the pixel program: sampler 0 answers a falloff of u, sampler 1 records
// where it was read and answers a darkness of 0.25.
struct SAMPLE_LOG {
    HostGfxFloat4 at[2];
};
void SampleByU(void* user, uint32_t sampler, const HostGfxFloat4* coord, HostGfxFloat4* out)
{
    SAMPLE_LOG* log = static_cast<SAMPLE_LOG*>(user);
    log->at[sampler & 1] = *coord;
    const float v = sampler == 0 ? coord->x : 0.25f;
    *out = HostGfxFloat4{v, 0.0f, 0.0f, 1.0f};
}

TEST_F(CapsuleShadowTest, ShaderPairPutsTheFloorPointInViewAndReadsDarknessByFalloffAndHeight)
{
    const HostGfxShaderEntry* vs = HostGfx_FindShader(CAPSULE_VERTEX_SHADER);
    const HostGfxShaderEntry* ps = HostGfx_FindShader(CAPSULE_PIXEL_SHADER);
    ASSERT_NE(vs, nullptr) << "the init registers the pair";
    ASSERT_NE(ps, nullptr);
    uint8_t code[128];
    EXPECT_GT(CapsuleShadow_MakeShaderCode(0, code, sizeof code), 0u);
    EXPECT_GT(CapsuleShadow_MakeShaderCode(1, code, sizeof code), 0u);

    HostGfxFloat4 constants[CAPSULE_SCALE_REGISTER + 1] = {};
    for (uint32_t r = 0; r < 4; ++r) (&constants[r].x)[r] = 1.0f;  // identity rows
    constants[1].y = 0.0f;
    constants[1].z = 1.0f;  // row 1 takes z: the floor lies across the view
    for (uint32_t i = 0; i < CAPSULE_UV_COUNT; ++i)
        constants[CAPSULE_UVS_REGISTER + i] = HostGfxFloat4{CAPSULE_UVS[i][0], CAPSULE_UVS[i][1], 0.0f, 0.0f};
    constants[CAPSULE_SCALE_REGISTER] = HostGfxFloat4{0.1f, 0.0f, 1.0f, 1.0f / 255.0f};
    HostGfxShaderContext c{};
    c.constF = constants;
    c.constFCount = CAPSULE_SCALE_REGISTER + 1;

    const HostGfxFloat4 in[2] = {{25.0f, -40.0f, 0.0f, 1.0f}, {5.0f, 51.0f, 0.0f, 0.0f}};  // (2.5, -4), vertex 5
    HostGfxFloat4 out[2];
    vs->vertex(&c, in, out);
    EXPECT_FLOAT_EQ(out[0].x, 2.5f);
    EXPECT_FLOAT_EQ(out[0].y, -4.0f);
    EXPECT_FLOAT_EQ(out[0].w, 1.0f);
    EXPECT_FLOAT_EQ(out[1].x, 1.0f) << "vertex 5's texture coordinate";
    EXPECT_FLOAT_EQ(out[1].y, 0.25f);
    EXPECT_FLOAT_EQ(out[1].z, 0.2f) << "height value / 255";

    SAMPLE_LOG log{};
    c.sample = SampleByU;
    c.rasterizer = &log;
    HostGfxFloat4 colour[4];
    const HostGfxFloat4 tex = {0.5f, 0.25f, 0.2f, 0.0f};
    ASSERT_TRUE(ps->pixel(&c, &tex, colour, nullptr));
    EXPECT_FLOAT_EQ(log.at[1].x, 0.5f + 1.0f / 512.0f) << "the darkness table is read at the falloff";
    EXPECT_FLOAT_EQ(log.at[1].y, 0.2f) << "and at the height";
    EXPECT_FLOAT_EQ(colour[0].x, 0.25f);
    EXPECT_FLOAT_EQ(colour[0].w, 0.25f);
}

TEST_F(CapsuleShadowTest, TexturesAreMadeOverTheTexelsAndFreedAtShutdown)
{
    const CAPSULE_SHADOW_STATE* s = CapsuleShadow_GetState();
    ASSERT_TRUE(s->texturesMade);
    EXPECT_EQ(s->capsuleTexture.width, CAPSULE_TEXTURE_WIDTH);
    EXPECT_EQ(s->capsuleTexture.height, CAPSULE_TEXTURE_HEIGHT);
    EXPECT_EQ(s->aoTexture.width, AO_TEXTURE_SIZE);
    EXPECT_EQ(s->aoTexture.pixels, s->aoTexels) << "the darkness table is refilled where the device reads it";
    CapsuleShadow_Shutdown();
    EXPECT_FALSE(CapsuleShadow_GetState()->texturesMade);
}

}  // namespace
