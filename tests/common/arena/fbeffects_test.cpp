// Frame-buffer effects and the image passes under them: target sizes by display, the binomial
// kernels and their trimming and quantisation, the pass chain's targets and reductions, the blur
// amount of the focus settings, display resets, and a scene with depth of field or multisampling
// on the headless device.
#include "common/code/arena/fbeffects.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "common/code/content/lens.h"
#include "common/code/menus/displayevents.h"
#include "common/code/shell/settings.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "gfx/cmdlist.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/texformat.h"
#include "hpl/code/game/game.h"
#include "tests/support/gfx_device_fixture.h"
#include "tests/support/people_models.h"
#include "tests/support/texture_list.h"
#include "basketball/code/mopboy.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"

namespace {

// Each row gives a display size and the expected reduced size. The rows pin the steps: 511 wide
// keeps its full size, 512 and 800 are halved, and 1024 and wider are quartered. The blur size
// grows separately, from 3 at 1280 to 7 at 1600, 13 at 2048 and 25 at 3072.
TEST(FrameBufferEffectSizes, TheReductionAndBlurSizeFollowTheDisplayWidth)
{
    const struct {
        int32_t w, h, rw, rh, blur;
    } cases[] = {
        {1280, 720, 320, 180, 3}, {800, 600, 400, 300, 3},    {1920, 1080, 480, 270, 7}, {480, 320, 480, 320, 3},
        {511, 384, 511, 384, 3},  {512, 384, 256, 192, 3},    {1024, 768, 256, 192, 3},  {2048, 1536, 512, 384, 13},
        {3072, 1728, 768, 432, 25},
        // A display smaller than the reduction in one direction keeps one texel there, not none.
        {600, 1, 300, 1, 3},      {1600, 3, 400, 1, 7},
    };
    for (const auto& c : cases) {
        int32_t rw = 0, rh = 0, blur = 0;
        FrameBufferEffect_SizeFor(c.w, c.h, &rw, &rh, &blur);
        EXPECT_EQ(rw, c.rw) << c.w << " x " << c.h;
        EXPECT_EQ(rh, c.rh) << c.w << " x " << c.h;
        EXPECT_EQ(blur, c.blur) << c.w << " x " << c.h;
    }
}

// Passes a requested horizontal and vertical size to the kernel builder and checks how many
// kernels come back and what the first one holds. A direction of size 1 adds no kernel, so {1, 3}
// yields a single vertical one in k[0].
TEST(BlurKernels, SizesAreMadeOddLimitedAndTrimmedOfTapsBelowTheThreshold)
{
    // The threshold is compared with the scaled weight, not the raw one. 4/255 is about 0.01569
    // and 1/64 is 0.015625, so size 7 only just loses its outer pair.
    const float trim = 4.0f / 255.0f;
    const struct {
        int32_t horizontal, vertical;
        int32_t kernels;
        // A value of 0 here leaves both the tap count and the scale unchecked, as for size 70,
        // where only the general rules below the table are tested.
        int32_t firstTaps;
        float firstScale;
    } cases[] = {
        {2, 2, 2, 3, 1.0f / 4.0f},     // 2 becomes 3; the size-3 row keeps all three taps
        {7, 7, 2, 5, 1.0f / 62.0f},    // 1/64 is below 4/255: 6 15 20 15 6 remain, over 62
        {1, 1, 0, 0, 0.0f},            // size 1 builds no kernel
        {1, 3, 1, 3, 1.0f / 4.0f},     // vertical only
        {70, 1, 1, 0, 0.0f},           // limited to 65, then trimmed
    };
    for (const auto& c : cases) {
        BLUR_KERNEL k[2];
        const int32_t n = Blur_BuildGaussianKernels(c.horizontal, c.vertical, trim, k);
        ASSERT_EQ(n, c.kernels) << c.horizontal << " x " << c.vertical;
        // With no kernel built, k[0] holds nothing to read, so the checks below must be skipped.
        if (n == 0) continue;
        if (c.firstTaps > 0) {
            EXPECT_EQ(k[0].taps, c.firstTaps) << c.horizontal;
            EXPECT_FLOAT_EQ(k[0].scale, c.firstScale) << c.horizontal;
        }
        // The weights stay raw binomial numbers and the scale alone normalises them. Trimming
        // therefore has to recompute the scale: 6 + 15 + 20 + 15 + 6 = 62, not the 64 of the full
        // row.
        float total = 0.0f;
        for (int32_t i = 0; i < k[0].taps; ++i) total += k[0].weights[i] * k[0].scale;
        EXPECT_NEAR(total, 1.0f, 1e-5f) << "the remaining weights are normalised";
        // Taps are dropped in pairs, one from each end, so a trimmed kernel keeps its centre tap
        // and an odd count.
        EXPECT_EQ(k[0].taps % 2, 1);
        EXPECT_LE(k[0].taps, BLUR_MAX_TAPS);
    }
    BLUR_KERNEL k[2];
    ASSERT_EQ(Blur_BuildGaussianKernels(7, 3, trim, k), 2);
    EXPECT_EQ(k[0].directionX, 1.0f) << "horizontal first";
    EXPECT_EQ(k[1].directionY, 1.0f);
    // After trimming, index 0 is the first tap that was kept. The row 1 6 15 20 15 6 1 loses its
    // ends, so the kernel starts at 6.
    EXPECT_FLOAT_EQ(k[0].weights[0], 6.0f);
}

// A row of size n holds the binomial coefficients of n - 1, so it adds up to 2 to the power n - 1.
// The hand-made kernels in the pass tests further down take their scales from this.
TEST(BlurKernels, BinomialRowsAndTapsFromThem)
{
    const float* row = Blur_GetBinomialRow(7);
    const float want[7] = {1, 6, 15, 20, 15, 6, 1};
    for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(row[i], want[i]);
    EXPECT_EQ(Blur_GetBinomialRow(65)[32], std::round(Blur_GetBinomialRow(65)[32])) << "whole numbers";

    // One tap per weight, centred; paired taps sit between their two texels by weight.
    const BLUR_KERNEL k{5, Blur_GetBinomialRow(5), 1.0f / 16.0f, 1.0f, 0.0f};
    BLUR_TAP taps[BLUR_MAX_TAPS];
    // Offsets are counted from the centre tap and multiplied by the texel step: taps -2 to 2 at a
    // step of 0.5 run from -1 to 1. The direction is (1, 0), so the vertical step of 0.25 has no
    // effect and y stays 0.
    ASSERT_EQ(Blur_BuildTaps(&k, 0.5f, 0.25f, taps), 5);
    EXPECT_FLOAT_EQ(taps[0].x, -1.0f);
    EXPECT_FLOAT_EQ(taps[4].x, 1.0f);
    EXPECT_FLOAT_EQ(taps[0].y, 0.0f);
    EXPECT_FLOAT_EQ(taps[2].weight, 6.0f / 16.0f);
    // Pairing turns the weights 1 4 6 4 1 into (1, 4), (6, 4) and a lone 1, so five taps become
    // three. With linear filtering, one fetch placed between two texels returns both in the right
    // proportion.
    ASSERT_EQ(Blur_BuildPairedTaps(&k, 1.0f, 1.0f, taps), 3);
    EXPECT_FLOAT_EQ(taps[0].x, -2.0f + 4.0f / 5.0f) << "weights 1 and 4: four fifths towards the second";
    EXPECT_FLOAT_EQ(taps[0].weight, 5.0f / 16.0f);
    EXPECT_FLOAT_EQ(taps[2].x, 2.0f) << "the last tap of an odd kernel stands alone";
    EXPECT_FLOAT_EQ(taps[2].weight, 1.0f / 16.0f);
}

// Rounding each weight to 1/255 on its own can leave the total a little off 255, which would
// brighten or darken an 8-bit image with each blur. The test therefore demands the exact sum, not
// a near one.
TEST(BlurKernels, TapsFromSeventeenOnAreQuantisedToTotalExactly255)
{
    for (int32_t size : {21, 33, 41, 65}) {
        BLUR_KERNEL k[2];
        // A trim of 0 keeps the whole row, so the quantisation is tested at the full tap count.
        // The vertical size of 1 adds no kernel, hence the expected result of 1.
        ASSERT_EQ(Blur_BuildGaussianKernels(size, 1, 0.0f, k), 1);
        BLUR_TAP taps[BLUR_MAX_TAPS];
        const int32_t n = Blur_BuildTaps(&k[0], 1.0f, 1.0f, taps);
        int32_t total = 0;
        for (int32_t i = 0; i < n; ++i) {
            // The weight is scaled back to steps of 1/255. The near check allows only for float
            // error, and lround then gives the whole number that is summed.
            const float q = taps[i].weight * 255.0f;
            EXPECT_NEAR(q, std::round(q), 1e-3f) << "a multiple of 1/255";
            total += static_cast<int32_t>(std::lround(q));
        }
        EXPECT_EQ(total, 255) << "size " << size;
    }
}

// Near the focus at 1300 nothing blurs within 250 on either side. Towards the eye the amount
// climbs to 1 at 500 away: at 925 it is (1050 - 925) / 250 = 0.5.
TEST(DepthOfFieldAmount, TheLensDefaultsBlurNearAndFarOfTheFocus)
{
    // The last value is the amount reached at the end of the far range, not a ceiling. At 1800 the
    // blur is 0.8, then it goes on at the same slope until it is clamped: at 1862.5, 312.5 / 250 *
    // 0.8 = 1.
    const FOCUS_SETTINGS lens{1300.0f, 250.0f, 500.0f, 250.0f, 500.0f, 0.8f};
    const struct {
        float distance, amount;
    } cases[] = {{1300.0f, 0.0f}, {1050.0f, 0.0f}, {1550.0f, 0.0f}, {925.0f, 0.5f}, {800.0f, 1.0f},  {100.0f, 1.0f},
                 {1800.0f, 0.8f}, {1862.5f, 1.0f}, {5000.0f, 1.0f}};
    for (const auto& c : cases) EXPECT_NEAR(DepthOfField_BlurAmount(&lens, c.distance), c.amount, 1e-5f) << c.distance;
    // Settings of no range width (the lens before a game) are a step, never a division by zero.
    const FOCUS_SETTINGS zero{};
    // With every field 0 the focus is at distance 0, so anything beyond it is fully blurred and
    // the focus itself is sharp.
    EXPECT_EQ(DepthOfField_BlurAmount(&zero, 10.0f), 1.0f);
    EXPECT_EQ(DepthOfField_BlurAmount(&zero, 0.0f), 0.0f);
}

// The effects and passes on the headless device.
class FrameBufferEffectTest : public ::testing::Test {
protected:
    // The device configuration is saved before the headless one replaces it, and the device is
    // started before the effects, which create their targets on it. Multisampling is switched off
    // before FrameBufferEffect_Init so that each test starts from the same state whatever the
    // stored setting was.
    void SetUp() override
    {
        config = GfxDeviceConfig::Take();
        HeadlessGfx_Prepare();
        Lib_RunInitFunctions(Lib_GetState());
        ASSERT_EQ(Gfx_Init(), 1);
        StandIn_Reset();
        msaa = Settings_GetValue(VIDEOSETTING_MSAA);
        Settings_SetValue(VIDEOSETTING_MSAA, 0);
        FrameBufferEffect_Init();
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT leaves its frame open. The presence of command
        // lists is taken as the sign of that, and the frame is ended before the targets and the
        // device go.
        if (Gfx_GetCommandLists() != nullptr) Gfx_EndFrame();
        // Some tests have already shut the effects down themselves, so this call has to do no harm
        // when it is the second one.
        FrameBufferEffect_Shutdown();
        Settings_SetValue(VIDEOSETTING_MSAA, msaa);
        DepthOfField_Disallow();
        Gfx_Shutdown();
        HeadlessGfx_Reset();
        config.Restore();
        StandIn_Reset();
    }
    // Usable only between Gfx_BeginFrame and Gfx_EndFrame, because the command lists may be null
    // outside a frame.
    static COMMAND_LIST* List() { return Gfx_GetCommandLists()->defaultList; }
    // The record in colour slot 0, that is, the texture or surface that drawing currently goes to.
    static TEXTURE_RECORD* Bound() { return static_cast<TEXTURE_RECORD*>(List()->targets->slot[0].record); }
    // The counter runs on across draws and tests, so callers take it before and after and compare
    // the difference.
    static uint32_t Passes() { return Blur_GetCounters()->passes; }

    GfxDeviceConfig config;
    int32_t msaa = 0;
};

// The two blur targets share one reduced size, so A is checked by its width and B by its height.
// The scene target's resolve texture is the exception: it keeps the full back-buffer width.
TEST_F(FrameBufferEffectTest, TheStartMakesTargetsOfTheReducedSizeAndHoldsTheSceneTargetOnce)
{
    const FRAMEBUFFER_EFFECT_STATE* s = FrameBufferEffect_GetState();
    ASSERT_EQ(s->created, 1);
    const DISPLAY_MODE* mode = Gfx_GetDisplayMode();
    int32_t rw, rh, blur;
    FrameBufferEffect_SizeFor(mode->backBufferWidth, mode->backBufferHeight, &rw, &rh, &blur);
    EXPECT_EQ(s->blurA.width, rw);
    EXPECT_EQ(s->blurB.height, rh);
    EXPECT_EQ(s->blurSize, blur);
    EXPECT_EQ(SceneTarget_Get()->users, 1);
    ASSERT_NE(SceneTarget_GetResolvedTexture(), nullptr);
    EXPECT_EQ(SceneTarget_GetResolvedTexture()->width, static_cast<uint32_t>(FrameBufferEffect_GetBackBufferWidth()));
    EXPECT_EQ(SceneTarget_IsEnabled(), 1);
}

// A reset is played in two steps: the count is raised, then the poll notices the change and calls
// the registered handlers. Each must give exactly one rebuild.
TEST_F(FrameBufferEffectTest, TwoDisplayResetsReleaseAndCreateTheTargetsTwice)
{
    const uint32_t builds = FrameBufferEffect_GetState()->builds;
    for (int32_t reset = 1; reset <= 2; ++reset) {
        Gfx_BumpResetCount();
        DisplayEvents_Poll();
        EXPECT_EQ(FrameBufferEffect_GetState()->builds, builds + static_cast<uint32_t>(reset));
        EXPECT_EQ(FrameBufferEffect_GetState()->created, 1);
        EXPECT_EQ(SceneTarget_Get()->users, 1) << "the scene target's use count is back to 1";
    }
    // Shutdown also has to unregister the reset handler. If it stayed registered, the next poll
    // would create the targets again with nobody left to release them.
    FrameBufferEffect_Shutdown();
    EXPECT_EQ(FrameBufferEffect_GetState()->created, 0);
    EXPECT_EQ(SceneTarget_Get()->users, 0);
    EXPECT_EQ(SceneTarget_GetResolvedTexture(), nullptr);
    Gfx_BumpResetCount();
    DisplayEvents_Poll();
    EXPECT_EQ(FrameBufferEffect_GetState()->created, 0) << "an unregistered handler hears no reset";
}

// The scene target's last user takes its surfaces off the texture list before the records are
// wiped: a texture made after them (a loaded one) keeps sound neighbours through resets and the stop.
TEST_F(FrameBufferEffectTest, DisplayResetsAndTheStopTakeTheSceneSurfacesOffTheTextureList)
{
    Texture_InitModule();  // the list is kept only while the textures module runs
    const SCENE_TARGET* target = SceneTarget_Get();
    // The three records are members of the scene target itself, so their addresses stay good while
    // the surfaces behind them are released and made again.
    const TEXTURE_RECORD* surfaces[] = {&target->colour, &target->depth, &target->resolve};
    TEXTURE_RECORD loaded;
    Texture_Create(&loaded, TEXFMT_A8R8G8B8, 4, 4, 1, 1, 1, nullptr, 0, 0, nullptr, 0);
    for (int32_t reset = 1; reset <= 2; ++reset) {
        Gfx_BumpResetCount();
        DisplayEvents_Poll();
        // A count of 1 shows that the old entry went out and the new one came in. A count of 0
        // would be a surface missing from the list, and 2 would be an entry left behind by the
        // release.
        const TEXTURE_LIST_WALK walk = TextureList_Walk();
        ASSERT_TRUE(walk.Sound()) << "after reset " << reset << ": " << walk.fault;
        for (const TEXTURE_RECORD* t : surfaces) EXPECT_EQ(walk.Count(t), 1) << "reset " << reset;
        EXPECT_EQ(walk.Count(&loaded), 1) << "reset " << reset;
    }
    FrameBufferEffect_Shutdown();
    const TEXTURE_LIST_WALK walk = TextureList_Walk();
    ASSERT_TRUE(walk.Sound()) << "after the stop: " << walk.fault;
    for (const TEXTURE_RECORD* t : surfaces) EXPECT_EQ(walk.Count(t), 0) << "no surface outlives its last user";
    EXPECT_EQ(walk.Count(&loaded), 1);
    // The record is a local of this test, so it must leave the list before the function returns;
    // otherwise its neighbours would link to dead stack memory.
    Texture_Release(&loaded);
    FrameBufferEffect_Init();  // a second start in the process lists them once again
    const TEXTURE_LIST_WALK again = TextureList_Walk();
    ASSERT_TRUE(again.Sound()) << "after a second start: " << again.fault;
    for (const TEXTURE_RECORD* t : surfaces) EXPECT_EQ(again.Count(t), 1);
    // The effects stop before the textures module, so the surfaces come off the list while it is
    // still kept. The shutdown in TearDown then finds nothing left to do.
    FrameBufferEffect_Shutdown();
    Texture_ShutdownModule();
}

// The pass material needs two things: an open scene and active depth of field. Each is taken away
// in turn, and both times the result must be null, which callers have to expect.
TEST_F(FrameBufferEffectTest, OutsideASceneOrWithoutDepthOfFieldThePassesDrawNothing)
{
    Gfx_BeginFrame();
    EXPECT_EQ(DepthOfField_GetPassMaterial(1, 1, 0), nullptr) << "no scene open";
    DepthOfField_Disallow();
    // The mask is read before the scene opens and compared after it closes, so the test does not
    // depend on its starting value.
    const uint32_t mask = CmdList_GetRenderState(List(), 65);
    FrameBufferEffect_BeginScene();
    EXPECT_EQ(FrameBufferEffect_IsInScene(), 1);
    EXPECT_EQ(DepthOfField_GetPassMaterial(1, 1, 0), nullptr) << "depth of field inactive";
    const uint32_t passes = Passes();
    FrameBufferEffect_EndScene();
    EXPECT_EQ(Passes(), passes) << "no blur without depth of field";
    EXPECT_EQ(CmdList_GetRenderState(List(), 65), mask) << "the colour-write mask is left alone";
    EXPECT_EQ(SceneTarget_Get()->begun, 0) << "multisampling is off";
    Gfx_EndFrame();
}

// Follows one frame with depth of field from start to end. Alpha carries the blur amount for the
// final passes, so ordinary drawing is kept out of it while the scene is open.
TEST_F(FrameBufferEffectTest, DepthOfFieldWritesColourOnlyGivesTheFocusRegistersAndBlursTheFrameAtTheEnd)
{
    // Depth of field must be on before the scene begins, because BeginScene is where the frame's
    // state, write mask and focus registers are set.
    DepthOfField_InitForGame();
    DepthOfField_Enable();
    Gfx_BeginFrame();
    const uint32_t passes = Passes();
    FrameBufferEffect_BeginScene();
    ASSERT_EQ(FrameBufferEffect_GetState()->depthOfField, 1);
    // The mask has one bit per channel: red 1, green 2, blue 4 and alpha 8. 7 is colour without
    // alpha, and the 15 expected after the scene is all four again.
    EXPECT_EQ(CmdList_GetRenderState(List(), 65), 7u) << "ordinary drawing leaves alpha alone";
    // Two registers of four floats each, so focus[4] is the first value of the second register.
    float focus[8];
    ASSERT_EQ(CmdList_GetPixelConstants(List(), FBEFFECT_FOCUS_REGISTER, focus, 2), 1);
    EXPECT_EQ(focus[0], 1300.0f);
    EXPECT_EQ(focus[1], 250.0f);
    EXPECT_EQ(focus[4], 500.0f);
    EXPECT_FLOAT_EQ(focus[5], 0.8f);
    // The clear colour is black with the blur amount in its alpha. At 5000 the far ramp is long
    // past 1, so the amount is clamped and alpha becomes FF, which leaves empty background fully
    // blurred.
    EXPECT_EQ(SceneTarget_GetClearColor(), 0xFF000000u) << "5000 cm is fully blurred with the lens defaults";
    // The weight count of 9 is beyond the last pass group, index 4, and must select that group
    // instead of reading past the table.
    MATERIAL* pass = DepthOfField_GetPassMaterial(1, 1, 9);
    ASSERT_NE(pass, nullptr);
    EXPECT_TRUE(Material_HasTechnique(pass, DOF_PASS_GROUP[4])) << "bone weights clamp to the last pass group";
    DepthOfField_DrawFloorSquare(0, 0, 0.0f, 10000.0f);
    FrameBufferEffect_EndScene();
    EXPECT_EQ(CmdList_GetRenderState(List(), 65), 15u);
    // The resolved frame (full size) is reduced into A by the first pass, then blurred B, A.
    EXPECT_GE(Passes(), passes + 2) << "the blur ran";
    EXPECT_EQ(FrameBufferEffect_IsInScene(), 0);
    Gfx_EndFrame();
}

// The people's draws hand their meshes to the model passes: while depth of field runs in a scene
// a model's shown parts are drawn again, a part whose material is hidden is not, nor is a hidden
// node; outside the scene nothing is recorded at all.
TEST_F(FrameBufferEffectTest, AModelsDepthOfFieldPassDrawsOnlyItsShownPartsAndOnlyInsideTheScene)
{
    Model_Init();
    // The hooks go in before the model is bound and come out again before Model_Shutdown at the
    // end, so that none outlives this test.
    Model_InstallMaterialHooks();
    Model_InstallSubsystemHooks();
    {
        // The inner scope ends this object's life before Model_Shutdown runs below.
        BOUND_PEOPLE_MODEL mop(PeopleModel_Find(MOPBOY_MODEL));
        ASSERT_EQ(mop.bound, 1);
        SCENE_NODE* node = &mop.model->nodes[0];
        ASSERT_NE(node->boneMatrices, nullptr);
        DepthOfField_InitForGame();
        DepthOfField_Enable();
        Gfx_BeginFrame();
        // Measures a draw by how far the command list's write pointer moves. A difference of 0
        // means that not a single command was recorded, which is stricter than counting drawn
        // primitives.
        const auto Written = [&] {
            const uint8_t* before = List()->write;
            DepthOfField_DrawModel(mop.model);
            return List()->write - before;
        };
        EXPECT_EQ(Written(), 0) << "no scene open";
        FrameBufferEffect_BeginScene();
        // The size with all parts shown; the draw with the hidden face is compared against it
        // below.
        const auto all = Written();
        EXPECT_GT(all, 0);
        {
            // Its blur amount goes into alpha alone, and the model's own draw, which may follow,
            // still finds the depth free: the pass writes none.
            constexpr uint32_t kDepthWriteState = 3;
            MATERIAL* groups[DOF_PASS_GROUPS];
            for (int32_t g = 0; g < DOF_PASS_GROUPS; ++g) groups[g] = DepthOfField_GetPassMaterial(1, 1, g);
            // The model is drawn once more after the materials were asked for, so the states read
            // below are taken after a real draw. The byte count is not needed here.
            Written();
            int32_t drawnGroups = 0;
            for (int32_t g = 0; g < DOF_PASS_GROUPS; ++g) {
                int32_t found = 0;
                const MATERIAL_PARAM_HANDLE p = Material_FindPass(groups[g], DOF_PASS_GROUP[g], Hash_Narrow("dof.pass"));
                // A pass counts only if it sets the depth-write state itself and sets it to 0. A
                // value of 0 with found still at 0 means the state was not given, so that group is
                // passed over.
                if (Pass_GetState(p, kDepthWriteState, &found) != 0 || found == 0) continue;
                ++drawnGroups;
                // 8 is the alpha bit alone, the complement of the 7 used for ordinary drawing, so
                // the pass leaves the picture's colours untouched.
                EXPECT_EQ(Pass_GetState(p, MATSTATE_COLORWRITEENABLE, &found), 8u);
            }
            EXPECT_EQ(drawnGroups, 1) << "the model's pass group was set up without depth writes";
        }
        MATERIAL* face = Scene_FindEntryById(mop.model, MOPBOY_MATERIAL_FACE);
        ASSERT_NE(face, nullptr);
        Material_SetLayerMask(face, 0);
        const auto fewer = Written();
        EXPECT_GT(fewer, 0);
        EXPECT_LT(fewer, all) << "the hidden face is not drawn again";
        node->flags |= NODE_HIDDEN;
        EXPECT_EQ(Written(), 0) << "a hidden node draws nothing";
        // The node is shown again so that the last check of 0 below can only come from the closed
        // scene.
        node->flags &= ~NODE_HIDDEN;
        FrameBufferEffect_EndScene();
        EXPECT_EQ(Written(), 0) << "the scene closed";
        Gfx_EndFrame();
    }
    Model_SetSubsystemHooks(nullptr);
    Model_Shutdown();
}

// The off-screen scene target is used only when multisampling is on and the highlight editor is
// closed. The loop runs both editor states and expects begun, the bound target and the reported
// scene surfaces to agree in each.
TEST_F(FrameBufferEffectTest, WithMultisamplingTheSceneGoesThroughTheSceneTargetUnlessTheEditorIsOpen)
{
    // The setting is changed after the effects have started, and the next BeginScene must still
    // follow it. TearDown puts the stored value back.
    Settings_SetValue(VIDEOSETTING_MSAA, 1);
    for (int32_t editor : {0, 1}) {
        HighlightCreate_Reset();
        if (editor) HighlightCreate_Open(nullptr);  // open, waiting for its source
        Gfx_BeginFrame();
        const uint32_t passes = Passes();
        FrameBufferEffect_BeginScene();
        EXPECT_EQ(SceneTarget_Get()->begun, editor ? 0 : 1) << "editor " << editor;
        EXPECT_EQ(Bound() == SceneTarget_GetColorSurface(), editor == 0) << "the scene is drawn off-screen";
        EXPECT_EQ(FrameBufferEffect_GetSceneColorSurface() == SceneTarget_GetColorSurface(), editor == 0);
        EXPECT_EQ(FrameBufferEffect_GetSceneDepthSurface() == SceneTarget_GetDepthSurface(), editor == 0);
        FrameBufferEffect_EndScene();
        EXPECT_EQ(SceneTarget_Get()->begun, 0);
        // EndScene has to bind the default targets again, or later drawing would still land in the
        // off-screen surface after it was resolved.
        EXPECT_NE(Bound(), SceneTarget_GetColorSurface()) << "the default targets are bound again";
        EXPECT_EQ(Passes(), passes) << "no blur pass without depth of field";
        Gfx_EndFrame();
    }
    HighlightCreate_Reset();
    EXPECT_EQ(SceneTarget_End(1), 0) << "not begun";
}

// Adds five render targets and an open frame, so that the blur and reduction passes can be run
// directly, without a scene around them.
class BlurPassTest : public FrameBufferEffectTest {
protected:
    void SetUp() override
    {
        FrameBufferEffectTest::SetUp();
        // A, B and the source named same are all 64 x 32. The other two are 2 and 3 times that
        // size, giving one source that can be reduced and one that cannot.
        for (auto& [t, w, h] : {std::tuple{&a, 64u, 32u}, std::tuple{&b, 64u, 32u}, std::tuple{&same, 64u, 32u}, std::tuple{&twice, 128u, 64u},
                                std::tuple{&thrice, 192u, 96u}})
            Texture_CreateRenderTarget(t, TEXFMT_A8R8G8B8, w, h, 1, 1, 1, nullptr, nullptr, 0);
        Gfx_BeginFrame();
    }
    void TearDown() override
    {
        // The frame ends before the textures its commands refer to are released, and the textures
        // go before the base class shuts the device down.
        Gfx_EndFrame();
        for (TEXTURE_RECORD* t : {&a, &b, &same, &twice, &thrice}) Texture_Release(t);
        FrameBufferEffectTest::TearDown();
    }
    TEXTURE_RECORD a{}, b{}, same{}, twice{}, thrice{};
};

// Callers read the result from A whatever the number of kernels. With two kernels the first result
// has to wait in B; with a single one the pass goes straight from the source to A.
TEST_F(BlurPassTest, TheLastPassAlwaysWritesA)
{
    BLUR_KERNEL k[2];
    ASSERT_EQ(Blur_BuildGaussianKernels(5, 5, 0.0f, k), 2);
    const struct {
        int32_t kernels;
        uint32_t passes;
    } cases[] = {{1, 1}, {2, 2}};
    for (const auto& c : cases) {
        const uint32_t passes = Passes();
        Blur_RunPasses(&a, &b, List(), &twice, 0, nullptr, 15, 0, 1);  // the reduction alone
        EXPECT_EQ(Bound(), &a);
        Blur_RunPasses(&a, &b, List(), &same, c.kernels, k, 15, 0, 1);
        EXPECT_EQ(Bound(), &a) << c.kernels << " kernels end in A";
        // The 1 is the reduction run with no kernels just before; the rest is one pass for each
        // five-tap kernel.
        EXPECT_EQ(Passes() - passes, 1 + c.passes);
    }
}

TEST_F(BlurPassTest, ATwentyTapKernelRunsAsTwoSubPassesOfTen)
{
    // Row 21 adds up to 2 to the power 20, or 1048576, hence the scale.
    const BLUR_KERNEL k{21, Blur_GetBinomialRow(21), 1.0f / 1048576.0f, 1.0f, 0.0f};
    BLUR_KERNEL twenty = k;
    twenty.taps = 20;  // an even count splits the same way
    for (const BLUR_KERNEL& kernel : {twenty, k}) {
        const uint32_t passes = Passes();
        Blur_RunPasses(&a, &b, List(), &same, 1, &kernel, 15, 0, 1);
        EXPECT_EQ(Passes() - passes, 2u) << kernel.taps << " taps: two sub-passes, the second added";
    }
}

TEST_F(BlurPassTest, ASourceTwiceTheTargetIsReducedByTheFirstPassOnlyWhenItHasAtMostSixteenTaps)
{
    // The scales are again one over the row's sum: 2 to the power 8 for nine taps and 2 to the
    // power 24 for twenty-five.
    const BLUR_KERNEL nine{9, Blur_GetBinomialRow(9), 1.0f / 256.0f, 1.0f, 0.0f};
    const BLUR_KERNEL wide{25, Blur_GetBinomialRow(25), 1.0f / 16777216.0f, 1.0f, 0.0f};
    const struct {
        const BLUR_KERNEL* kernel;
        uint32_t reductions;
    } cases[] = {{&nine, 0}, {&wide, 1}};
    // The small kernel can read the larger source directly, which saves a pass. The wide one needs
    // the source brought down to the target's size first, and the reductions counter shows that
    // extra step.
    for (const auto& c : cases) {
        const uint32_t reductions = Blur_GetCounters()->reductions;
        Blur_RunPasses(&a, &b, List(), &twice, 1, c.kernel, 15, 0, 0);
        EXPECT_EQ(Blur_GetCounters()->reductions - reductions, c.reductions) << c.kernel->taps << " taps";
    }
}

// Only the ratio of source to destination decides: 128 to 64 and 128 to 32 are drawn, while 192 to
// 64 and 64 to 64 are left undone without a pass. The exact flag must not change that choice.
TEST_F(BlurPassTest, OnlyTwoAndFourToOneAreReduced)
{
    TEXTURE_RECORD quarter{};
    Texture_CreateRenderTarget(&quarter, TEXFMT_A8R8G8B8, 32, 16, 1, 1, 1, nullptr, nullptr, 0);
    const struct {
        TEXTURE_RECORD* destination;
        TEXTURE_RECORD* source;
        uint32_t drawn;
    } cases[] = {{&a, &twice, 1}, {&quarter, &twice, 1}, {&a, &thrice, 0}, {&a, &b, 0}};
    for (const auto& c : cases) {
        for (int32_t exact : {0, 1}) {
            const uint32_t passes = Passes();
            Blur_Downsample(List(), c.destination, c.source, exact);
            EXPECT_EQ(Passes() - passes, c.drawn) << c.source->width << " to " << c.destination->width;
        }
    }
    // The back buffer cannot be sampled: it is copied in place of the pass.
    CmdList_SetDefaultTargets(List());
    // A null source stands for the back buffer. The copy is counted as a resolve and not as a
    // pass, so both counters are taken first.
    const uint32_t resolves = Blur_GetCounters()->resolves, passes = Passes();
    Blur_Downsample(List(), &a, nullptr, 0);
    EXPECT_EQ(Blur_GetCounters()->resolves, resolves + 1);
    EXPECT_EQ(Passes(), passes);
    Texture_Release(&quarter);
}

}  // namespace
