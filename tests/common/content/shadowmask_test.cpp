#include "common/code/content/shadowmask.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ShadowMaskTest : public ::testing::Test {
protected:
    void SetUp() override { ShadowMask_Disable(); }
    void TearDown() override { ShadowMask_Disable(); }
};

TEST(ShadowMaskSize, AThirdOfTheDisplayRoundedUpToEight)
{
    struct Case {
        uint32_t w, h, mw, mh;
    };
    const Case cases[] = {{1280, 720, 432, 240}, {1920, 1080, 640, 360}, {800, 600, 272, 200}, {2, 2, 0, 0}};
    for (const Case& c : cases) {
        uint32_t w, h;
        ShadowMask_SizeFor(c.w, c.h, &w, &h);
        EXPECT_EQ(w, c.mw) << c.w << " x " << c.h;
        EXPECT_EQ(h, c.mh) << c.w << " x " << c.h;
    }
}

TEST(ShadowMaskLight, FlatteningVectorAndAHorizontalLight)
{
    VECTOR4 v;
    float stretch;
    const VECTOR4 slanted = {1.0f, -2.0f, 2.0f, 0.0f};
    EXPECT_TRUE(ShadowMask_FlattenVector(&slanted, &v, &stretch));
    EXPECT_FLOAT_EQ(v.x, -0.5f);
    EXPECT_FLOAT_EQ(v.y, 1.0f);
    EXPECT_FLOAT_EQ(v.z, -1.0f);
    EXPECT_FLOAT_EQ(stretch, 1.5f);
    const VECTOR4 horizontal = {1.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_FALSE(ShadowMask_FlattenVector(&horizontal, &v, &stretch)) << "y = 0 divides nothing";
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(stretch));
}

TEST_F(ShadowMaskTest, ListsAreBoundedAndOnlyFilledWhileEnabled)
{
    MATRIX4 m = {};
    SKELETON* mesh = reinterpret_cast<SKELETON*>(0x10);
    EXPECT_EQ(ShadowMask_AddCaster(mesh, &m), 0) << "not enabled";
    EXPECT_EQ(ShadowMask_Enable(-1.0f), 0);
    EXPECT_FLOAT_EQ(ShadowMask_GetIntensity(), 0.0f);
    ASSERT_EQ(ShadowMask_Enable(0.0f), 1) << "intensity 0 still enables the pass";
    for (uint32_t i = 0; i < 80; ++i) ASSERT_EQ(ShadowMask_AddCaster(mesh, &m), 1);
    EXPECT_EQ(ShadowMask_AddCaster(mesh, &m), 0) << "the 81st caster";
    EXPECT_EQ(ShadowMask_AddCaster(nullptr, &m), 0);
    m.m[3][1] = 7.0f;
    for (uint32_t i = 0; i < 32; ++i) ASSERT_EQ(ShadowMask_AddReceiver(mesh, &m), 1);
    EXPECT_EQ(ShadowMask_AddReceiver(mesh, &m), 0) << "the 33rd receiver";
    m.m[3][1] = 0.0f;
    EXPECT_FLOAT_EQ(ShadowMask_GetState()->receivers[5].matrix.m[3][1], 7.0f) << "the matrix is copied";
    ShadowMask_ClearLists();
    EXPECT_EQ(ShadowMask_GetState()->casterCount, 0u);
    ShadowMask_SetIntensity(-3.0f);
    EXPECT_FLOAT_EQ(ShadowMask_GetIntensity(), 0.0f);
    ShadowMask_SetIntensity(0.5f);
    EXPECT_FLOAT_EQ(ShadowMask_GetState()->materialIntensity, 0.5f * 254.0f / 255.0f);
}

}  // namespace

#include "gfx/device.h"
#include "gfx/gputhread.h"
#include "tests/support/gfx_device_fixture.h"

namespace {

TEST(ShadowMaskDevice, EnableMakesTargetsAThirdOfTheBackBufferAndDisableFreesThem)
{
    HeadlessGfx_Prepare();
    ASSERT_EQ(Gfx_Init(), 1);
    Texture_InitModule();
    const GFX_TARGET* back = Gfx_GetBackBuffer();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(ShadowMask_Enable(0.7f), 1);
    uint32_t w, h;
    ShadowMask_SizeFor(back->width, back->height, &w, &h);
    EXPECT_EQ(ShadowMask_GetState()->width, w);
    EXPECT_EQ(ShadowMask_GetState()->height, h);
    ASSERT_NE(ShadowMask_GetTexture(), nullptr);
    EXPECT_EQ(ShadowMask_GetTexture()->width, w);
    EXPECT_FLOAT_EQ(ShadowMask_GetState()->scaling[2], 1.0f / static_cast<float>(w));
    ShadowMask_Disable();
    EXPECT_EQ(ShadowMask_GetTexture(), nullptr);
    Texture_ShutdownModule();
    Gfx_Shutdown();
    HeadlessGfx_Reset();
}

}  // namespace
