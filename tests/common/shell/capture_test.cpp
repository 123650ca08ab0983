/*
 * Checks a screen capture through its whole cycle: a begin that may be refused, a draw between
 * frame begin and end that resolves the image into a texture, and an end that reports whether a
 * capture was open. The capture state is global rather than part of the fixture, so a test sees
 * what earlier calls left there. The second argument of the begin selects where the texture's
 * storage comes from: with 0 the frame-buffer effects must be set up first, with 1 a block of the
 * game heap is used.
 */
#include <gtest/gtest.h>

#include "common/code/arena/fbeffects.h"
#include "common/code/shell/capture.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "gfx/device.h"
#include "tests/common/shell/shell_fixture.h"

namespace {

class CaptureTest : public ShellTest {
protected:
    // The end call returns 0 when nothing is pending, so it can run after every test, including
    // the one that leaves its capture open. It comes before the effects and the engine go down.
    void TearDown() override {
        Capture_End();
        FrameBufferEffect_Shutdown();
        ShellTest::TearDown();
    }
    // Only the width and height are replaced; the rectangle's origin stays as the screen set-up
    // left it.
    void SmallView(int32_t w, int32_t h) {
        View_InitScreen(&view, nullptr);
        view.viewportRect[2] = w;
        view.viewportRect[3] = h;
    }
    // The frame-buffer effects set up, as the program's start-up does: their resolve texture exists.
    void EffectsOn() { FrameBufferEffect_Init(); }

    alignas(16) CAMERA_VIEW view;
};

TEST_F(CaptureTest, WithoutTheEffectsResolveTextureNothingIsPending) {
    SmallView(320, 200);
    // Compared as a difference, so a count left by an earlier capture doesn't matter.
    const int32_t resolves = Capture_GetState()->resolves;
    EXPECT_EQ(Capture_Begin(&view, 0), 0);
    EXPECT_EQ(Capture_IsPending(), 0) << "a capture that could not be made is not pending";
    EXPECT_EQ(Capture_GetTexture(), nullptr);
    Gfx_BeginFrame();
    Capture_Draw(&view);
    Gfx_EndFrame();
    EXPECT_EQ(Capture_GetState()->resolves, resolves) << "nothing is resolved";
    EXPECT_EQ(Capture_End(), 0);
}

TEST_F(CaptureTest, ASmallerViewGivesATextureOfItsSizeAndTheCentredPartIsCopied) {
    const GFX_TARGET* back = Gfx_GetBackBuffer();
    ASSERT_NE(back, nullptr);
    EffectsOn();
    SmallView(static_cast<int32_t>(back->width) / 2, static_cast<int32_t>(back->height) / 2);
    ASSERT_EQ(Capture_Begin(&view, 0), 1);
    EXPECT_EQ(Capture_Begin(&view, 0), 0) << "one capture at a time";
    TEXTURE_RECORD* t = Capture_GetTexture();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, back->width / 2);
    EXPECT_EQ(t->height, back->height / 2);
    Gfx_BeginFrame();
    Capture_Draw(&view);
    Gfx_EndFrame();
    EXPECT_EQ(Capture_GetState()->resolves, 1);
    EXPECT_EQ(Capture_GetState()->lastRect[0], 0) << "a texture of the view's size takes the whole view";
    EXPECT_EQ(Capture_GetState()->lastRect[2], static_cast<int32_t>(back->width / 2));
    Capture_SetHold(1);
    Gfx_BeginFrame();
    Capture_Draw(&view);
    Gfx_EndFrame();
    EXPECT_EQ(Capture_GetState()->resolves, 1) << "held: not drawn";
    EXPECT_EQ(Capture_End(), 1);
    EXPECT_EQ(Capture_IsPending(), 0);
}

TEST_F(CaptureTest, WithOwnMemoryTheTextureHasTheBackBufferSizeAndTheMemoryGoesBack) {
    const GFX_TARGET* back = Gfx_GetBackBuffer();
    ASSERT_NE(back, nullptr);
    SmallView(100, 80);
    // Taken before the begin, which must add exactly one block that the end gives back.
    const uint32_t blocks = Main_GetGameHeap()->GetAllocatedCount();
    ASSERT_EQ(Capture_Begin(&view, 1), 1) << "own memory needs no effects";
    EXPECT_EQ(Capture_GetTexture()->width, back->width);
    EXPECT_EQ(Capture_GetTexture()->height, back->height);
    EXPECT_EQ(Main_GetGameHeap()->GetAllocatedCount(), blocks + 1);
    Gfx_BeginFrame();
    Capture_Draw(&view);
    Gfx_EndFrame();
    // The left offset that centres the texture in the view, negative when the texture is wider: a
    // back buffer 1280 wide would give (100 - 1280) / 2 = -590. The cast keeps the subtraction
    // signed.
    EXPECT_EQ(Capture_GetState()->lastRect[0], (100 - static_cast<int32_t>(back->width)) / 2);
    EXPECT_EQ(Capture_End(), 1);
    EXPECT_EQ(Main_GetGameHeap()->GetAllocatedCount(), blocks);
}

TEST_F(CaptureTest, AMaterialBoundWhileNothingIsPendingGetsOverrideZero) {
    // Starting at 7, neither 0 nor -1, shows that each call really writes the override.
    MATERIAL_INSTANCE instance = {nullptr, 7};
    MATERIAL_INSTANCE held = {nullptr, 7};
    MODEL_MATERIAL_SLOT slot = {&held};
    Capture_SetMaterialTexture(&instance);
    Capture_SetModelMaterialTexture(&slot);
    EXPECT_EQ(instance.textureOverride, 0);
    EXPECT_EQ(held.textureOverride, 0) << "the model record's instance is set the same way";
    EffectsOn();
    SmallView(64, 64);
    ASSERT_EQ(Capture_Begin(&view, 0), 1);
    Capture_SetMaterialTexture(&instance);
    Capture_SetModelMaterialTexture(&slot);
    EXPECT_EQ(instance.textureOverride, -1);
    EXPECT_EQ(held.textureOverride, -1);
    MODEL_MATERIAL_SLOT empty = {nullptr};
    Capture_SetModelMaterialTexture(&empty);  // a record without an instance is left alone
    Capture_SetModelMaterialTexture(nullptr);
}

}  // namespace
