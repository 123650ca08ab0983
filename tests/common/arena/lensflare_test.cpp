// The arena's light sprites and lens flares: nodes register by name, lights flicker, sprites near
// the screen draw and those far off it do not, and a flare's discs grow towards the screen's
// centre and vanish 7/16 of the width away from it.
#include "common/code/arena/lensflare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/random.h"
#include "gfx/devobj.h"
#include "gfx/model.h"
#include "gfx/texture.h"
#include "gfx/view.h"
#include "tests/common/arena/arenafx_fixture.h"
#include "tests/support/engine_resources.h"
#include "tests/support/stadium_scenes.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/arenafxwriter.h"
#include "zqresource/context.h"

namespace {

class LensFlareTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport_StartEngineResources();
        Rand_GlobalSeed(1);  // as the program's start seeds the shared generator
        DEVICE_OBJECT_PUSHER none{};
        DeviceObject_SetPusher(&none);
        Texture_RegisterResourceHandler(Resource_GetGlobal());
        // The camera stands at z = -3000, at height 500, and looks level towards z = 0. Points
        // with a z below -3000 are therefore behind it.
        ArenaFxTest_MakeView(&view, VECTOR4{0.0f, 500.0f, -3000.0f, 1.0f}, VECTOR4{0.0f, 500.0f, 0.0f, 1.0f});
    }
    void TearDown() override
    {
        // The slots and the flare mode belong to the module and not to the fixture, so the module
        // is started over after each test as well.
        LensFlare_Init();
    }
    // Has to run before LensFlare_Init, which looks the textures up and counts them. Textures
    // loaded later would not be in the counts that the drawing test asserts.
    void LoadTextures() { textures.Load(ArenaFxWriter_AddLightTextures); }
    // The world point seen at pixel (x, y), 1000 units in front of the camera.
    VECTOR4 At(float x, float y)
    {
        // For the unprojection, w carries the distance in front of the camera, and it is set to 1
        // afterwards to make the result an ordinary world position.
        const VECTOR4 pixel{x, y, 0.0f, 1000.0f};
        VECTOR4 world;
        View_UnprojectPoint(&view, &pixel, &world, 1);
        world.w = 1.0f;
        return world;
    }

    alignas(16) CAMERA_VIEW view;
    ARENAFX_TEXTURES textures{0x5A5A0F1Au};
};

TEST_F(LensFlareTest, NodesNamedLightOrFlareRegisterInAnyCaseAndFlareModeAddsAFlareToEveryLight)
{
    TEST_STADIUM stadium;
    SCENE_DESC d;
    d.name = u"lights";
    ArenaFxWriter_AddLightNodes(&d);
    // A node whose name has neither word in it. If it were registered, one of the exact counts
    // below would be too high.
    SCENE_NODE_DESC other;
    other.name = u"BOWL_N";
    d.nodes.push_back(other);
    MODEL_INSTANCE* scene = stadium.Bind(d);
    ASSERT_NE(scene, nullptr);
    LensFlare_Init();
    LensFlare_RegisterScene(scene);
    const LENSFLARE_STATE* s = LensFlare_GetState();
    int32_t lights = 0, flares = 0;
    // Each comparison adds 0 or 1, so one walk over the slots counts both kinds.
    for (const LENSFLARE_SLOT& slot : s->slots) {
        lights += slot.kind == LENSFLARE_LIGHT;
        flares += slot.kind == LENSFLARE_FLARE;
    }
    EXPECT_EQ(lights, ARENAFX_WRITER_LIGHTS) << "Light_Corner_NE, LIGHT_CORNER_SE, light_corner_sw, spotlight02 ...";
    EXPECT_EQ(flares, ARENAFX_WRITER_FLARES);
    EXPECT_EQ(s->slots[0].kind, LENSFLARE_LIGHT);
    EXPECT_EQ(s->slots[0].level, 0) << "a light starts dark";
    EXPECT_FLOAT_EQ(s->slots[0].size, LENSFLARE_DEFAULT_SIZE);
    EXPECT_FLOAT_EQ(s->slots[0].position.y, ARENAFX_WRITER_LIGHT_HEIGHT);
    EXPECT_FLOAT_EQ(s->slots[0].intensity, 1.0f);
    // Slots fill from the front and this scene's lights are expected first, at 0 to
    // ARENAFX_WRITER_LIGHTS - 1, so the first flare is at the index equal to their number.
    const LENSFLARE_SLOT& flare = s->slots[ARENAFX_WRITER_LIGHTS];
    EXPECT_EQ(flare.kind, LENSFLARE_FLARE);
    EXPECT_EQ(flare.level, LENSFLARE_FLARE_LEVEL);
    EXPECT_FLOAT_EQ(flare.size, LENSFLARE_FLARE_SIZE);

    // In flare mode every light has its flare, and "flare" nodes give nothing of their own.
    LensFlare_ClearSlots();
    // The mode has to be set before the scene is registered, as the flares are made while its
    // nodes are walked. The slots were emptied first so that the counts hold this registration
    // alone.
    LensFlare_SetFlareMode(1);
    LensFlare_RegisterScene(scene);
    lights = flares = 0;
    for (const LENSFLARE_SLOT& slot : s->slots) {
        lights += slot.kind == LENSFLARE_LIGHT;
        flares += slot.kind == LENSFLARE_FLARE;
    }
    EXPECT_EQ(lights, ARENAFX_WRITER_LIGHTS);
    EXPECT_EQ(flares, ARENAFX_WRITER_LIGHTS);
    LensFlare_ClearSlots();
    for (const LENSFLARE_SLOT& slot : s->slots) EXPECT_EQ(slot.kind, LENSFLARE_FREE);
}

TEST_F(LensFlareTest, TheSlotsHoldFiftyEightAndLightsFlickerOnlyWhenTimeMoves)
{
    LensFlare_Init();
    const VECTOR4 p{0, 0, 0, 1};
    // Three more lights are added than there are slots. The surplus must be dropped without harm,
    // leaving every slot a light.
    for (int32_t i = 0; i < LENSFLARE_SLOTS + 3; ++i) LensFlare_AddLight(&p);
    const LENSFLARE_STATE* s = LensFlare_GetState();
    for (const LENSFLARE_SLOT& slot : s->slots) EXPECT_EQ(slot.kind, LENSFLARE_LIGHT);
    LensFlare_Update(0.0f);
    for (const LENSFLARE_SLOT& slot : s->slots) EXPECT_EQ(slot.level, 0) << "no time, no flicker";
    // A level is drawn from 128 to 150 on every update in which time passes. All slots are checked
    // over 20 frames, so one lucky value is not enough to pass.
    for (int32_t frame = 0; frame < 20; ++frame) {
        LensFlare_Update(1.0f / 60.0f);
        for (const LENSFLARE_SLOT& slot : s->slots) {
            EXPECT_GE(slot.level, 128);
            EXPECT_LE(slot.level, 150);
        }
    }
}

TEST_F(LensFlareTest, SpritesAndFlaresDrawByTheirScreenPositions)
{
    // An ASSERT inside the loader only leaves the loader. This wrapper ends the test as well, so
    // nothing is drawn with half the textures.
    ASSERT_NO_FATAL_FAILURE(LoadTextures());
    LensFlare_Init();
    const LENSFLARE_STATE* s = LensFlare_GetState();
    ASSERT_EQ(s->lightTextureCount, 1);
    ASSERT_EQ(s->flareTextureCount, 2);
    struct CASE {
        const char* what;
        int32_t kind;
        float x, y;  // pixels of the 640 x 448 viewport
        int32_t drawn;
        float boost, fade;
    };
    // The flare's reach in pixels: 640 * 0.4375 = 280. Half of it puts the flare at x = 460, and
    // 1.2 times the reach above the centre gives y = 224 - 336 = -112.
    const float c = 640.0f * LENSFLARE_REACH;
    // Lights are allowed 400 pixels beyond the viewport's edges, hence 399 and 401. For flares,
    // with d the distance as a share of the reach, the boost is 1 + 0.009 / (d * d + 0.001) and
    // the fade 1 - d. At the centre that gives 1 + 9 = 10 and 1, and at half reach about 1.036 and
    // 0.5. A flare that is not drawn must report 0 for both.
    const CASE cases[] = {
        {"a light 399 px off the left edge", LENSFLARE_LIGHT, -399.0f, 224.0f, 1, 0, 0},
        {"a light 401 px off the left edge", LENSFLARE_LIGHT, -401.0f, 224.0f, 0, 0, 0},
        {"a light 401 px below the bottom", LENSFLARE_LIGHT, 320.0f, 448.0f + 401.0f, 0, 0, 0},
        {"a flare at the centre", LENSFLARE_FLARE, 320.0f, 224.0f, 1, 10.0f, 1.0f},
        {"a flare half its reach right of the centre", LENSFLARE_FLARE, 320.0f + c * 0.5f, 224.0f, 1,
         1.0f + 0.009f / (0.25f + 0.001f), 0.5f},
        {"a flare at 0.4375 of the width from the centre", LENSFLARE_FLARE, 320.0f + c, 224.0f, 0, 0, 0},
        {"a flare further out", LENSFLARE_FLARE, 320.0f, 224.0f - c * 1.2f, 0, 0, 0},
    };
    for (const CASE& k : cases) {
        LensFlare_ClearSlots();
        const VECTOR4 at = At(k.x, k.y);
        if (k.kind == LENSFLARE_LIGHT) {
            LensFlare_AddLight(&at);
            // A new light has level 0, so one update with time passing gives it some brightness
            // before it is drawn. A flare has its level from the start and needs no update.
            LensFlare_Update(1.0f / 60.0f);
        } else {
            LensFlare_AddFlare(&at);
        }
        LensFlare_DrawLights();
        if (k.kind == LENSFLARE_LIGHT) {
            EXPECT_EQ(s->lightsDrawn, k.drawn) << k.what;
            // Boost and fade are kept for flares only, so the checks below do not apply to a
            // light.
            continue;
        }
        EXPECT_EQ(s->flaresDrawn, k.drawn) << k.what;
        EXPECT_NEAR(s->flareBoost[0], k.boost, 1e-3f) << k.what;
        EXPECT_NEAR(s->flareFade[0], k.fade, 1e-3f) << k.what;
    }
    // Behind the camera nothing draws.
    LensFlare_ClearSlots();
    // This is 1000 units behind the camera, on its axis. A projection that ignored the sign of the
    // depth would put it in the middle of the screen.
    const VECTOR4 behind{0.0f, 500.0f, -4000.0f, 1.0f};
    LensFlare_AddLight(&behind);
    LensFlare_AddFlare(&behind);
    LensFlare_DrawLights();
    EXPECT_EQ(s->lightsDrawn, 0);
    EXPECT_EQ(s->flaresDrawn, 0);
    // The walk ends at the first free slot.
    LensFlare_ClearSlots();
    const VECTOR4 centre = At(320.0f, 224.0f);
    // Two flares at one spot take slots 0 and 1 and both count. The free slot 2 then ends the
    // walk.
    LensFlare_AddFlare(&centre);
    LensFlare_AddFlare(&centre);
    LensFlare_DrawLights();
    EXPECT_EQ(s->flaresDrawn, 2);
}

TEST_F(LensFlareTest, WithoutTexturesNothingDraws)
{
    // LoadTextures is deliberately not called, so the module starts and finds no textures. The
    // light and flare below sit at the screen's centre, where the previous test's flare did draw,
    // so only the lack of textures can keep them from drawing.
    LensFlare_Init();
    const LENSFLARE_STATE* s = LensFlare_GetState();
    EXPECT_EQ(s->lightTextureCount, 0);
    EXPECT_EQ(s->flareTextureCount, 0);
    const VECTOR4 centre = At(320.0f, 224.0f);
    LensFlare_AddLight(&centre);
    LensFlare_AddFlare(&centre);
    LensFlare_Update(0.5f);
    LensFlare_DrawLights();
    EXPECT_EQ(s->lightsDrawn, 0);
    EXPECT_EQ(s->flaresDrawn, 0);
    TEXTURE_RECORD* none[2] = {};
    EXPECT_EQ(Texture_FindNumberedSet("lite", none, 2), 0);
}

}  // namespace
