/*
 * Checks the widescreen flag, the aspect ratio and the camera views derived from them, under
 * display shapes the tests choose themselves. SetShape writes the global display mode and back
 * buffer size and then has the display derive its aspect again, so views must be set up after it.
 * SceneCamera builds on the same fixture with a generated scene and checks that a named camera in
 * it drives a view. Many checks compare floats exactly, so a change in the order of a calculation
 * can fail them.
 */
#include "common/code/display/display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "gfx/device.h"
#include "gfx/displaymode.h"
#include "gfx/dqpalette.h"
#include "gfx/model.h"
#include "gfx/view.h"
#include "tests/support/scene_fixture.h"
#include "tools/scene/scene.h"

namespace {

// The display's shape comes from the device's display mode and the sizes from its back buffer
// record; each test sets both and puts them back.
class DisplayAspect : public ::testing::Test {
protected:
    void SetUp() override {
        // Both are saved before SetShape overwrites them; SetShape also starts from savedMode, so
        // only the wide flag differs from the real mode.
        savedMode = *Gfx_GetDisplayMode();
        savedBack = Gfx_GetDevice()->backBuffer;
        View_Init();
        SetShape(0, 800, 600);
    }
    void TearDown() override {
        Gfx_SetDisplayMode(&savedMode);
        Gfx_GetDevice()->backBuffer = savedBack;
        // Comes last, so that the derived aspect again matches the restored mode and back buffer.
        Display_InitAspect();
    }
    void SetShape(int32_t wide, uint32_t width, uint32_t height) {
        DISPLAY_MODE mode = savedMode;
        mode.wide = wide;
        Gfx_SetDisplayMode(&mode);
        Gfx_GetDevice()->backBuffer.width = width;
        Gfx_GetDevice()->backBuffer.height = height;
        Display_InitAspect();
    }
    DISPLAY_MODE savedMode;
    GFX_TARGET savedBack;
};

TEST_F(DisplayAspect, FlagAndRatioFollowTheDisplayMode) {
    EXPECT_EQ(Display_IsWidescreen(), 0);
    EXPECT_EQ(Display_GetAspectRatio(), 1.3333334f);
    SetShape(1, 1280, 720);
    EXPECT_EQ(Display_IsWidescreen(), 1);
    EXPECT_EQ(Display_GetAspectRatio(), 1.7777778f);
    CAMERA_VIEW view;
    View_InitPerspective(&view, nullptr);
    // In 16:9 the scale is multiplied by 0.75, so 2.0 is stored as 1.5. The aspect width is still
    // taken with the 4:3 ratio: 1.5 times 1.3333334 is about 2.
    Viewport_SetFocalScale(&view, 2.0f);
    EXPECT_EQ(view.focalScale, 1.5f) << "16:9 widens the field";
    EXPECT_EQ(Viewport_GetAspectWidth(&view), 1.5f * 1.3333334f);
}

TEST_F(DisplayAspect, FovRoundTripGivesTheEvenPartIn4By3) {
    CAMERA_VIEW view;
    View_InitPerspective(&view, nullptr);
    for (ANGLE16 a : {10923, 10922, 16384, 4001, 8191, 20000, 30001}) {
        // The angle is halved as an integer and doubled on the way back, so an odd angle loses
        // one: 10923 gives 5461, which reads back as 10922.
        EXPECT_EQ(Viewport_SetFov(&view, a), a / 2);
        EXPECT_EQ(Viewport_GetFov(&view), a & ~1) << "angle " << a;
    }
    SetShape(1, 1280, 720);
    Viewport_SetFov(&view, 10923);
    const float wide = view.focalScale;
    // Keeps the 1280 by 720 back buffer and changes only the flag, which shows that the factor
    // 0.75 comes from the flag and not from the size.
    SetShape(0, 1280, 720);
    Viewport_SetFov(&view, 10923);
    EXPECT_EQ(wide, 0.75f * view.focalScale);
}

TEST_F(DisplayAspect, SetupWidensOnlyA4By3VolumeIn16By9) {
    struct CASE {
        int32_t wide;
        uint32_t width, height;
        float scale;  // expected factor on left and right
        float focal;  // expected factor on the focal scale
    };
    // The side factor is height times 16 over width times 9. For 800 by 600 that is 9600 / 7200,
    // about 1.33; for 1280 by 720 both products are 11520, so the sides stay put.
    const CASE cases[] = {
        {0, 800, 600, 1.0f, 1.0f},
        {1, 800, 600, (600.0f * 16.0f) / (800.0f * 9.0f), 0.75f},
        {1, 1280, 720, 1.0f, 0.75f},
        {1, 0, 0, 1.0f, 0.75f},  // an empty back buffer is left as it is, not divided by
    };
    for (const CASE& c : cases) {
        SetShape(c.wide, c.width, c.height);
        CAMERA_VIEW plain, view;
        // The plain view is the baseline that the factors apply to; it is made under the same
        // shape as the view it is compared with.
        View_InitPerspective(&plain, nullptr);
        Viewport_Setup(&view);
        EXPECT_EQ(view.volume[0], plain.volume[0] * c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(view.volume[4], plain.volume[4] * c.scale);
        EXPECT_EQ(view.volume[1], plain.volume[1]);
        EXPECT_EQ(view.volume[5], plain.volume[5]);
        EXPECT_EQ(view.focalScale, plain.focalScale * c.focal);
        // For the empty back buffer the formula would be 0 / 0, which is NaN.
        EXPECT_FALSE(std::isnan(view.volume[0]));
    }
}

TEST_F(DisplayAspect, PixelViewAndTexelTransform) {
    CAMERA_VIEW source;
    View_InitScreen(&source, nullptr);
    const float viewport[8] = {100, 50, 0, 0, 300, 250, 1, 0};
    View_SetViewport(&source, viewport);
    CAMERA_VIEW view;
    Viewport_SetupPixelView(&view, &source);
    // The pixel volume is measured from the centre of the 800 by 600 back buffer, (400, 300), with
    // y turned upwards: the left edge at 100 becomes -300 and the top edge at 50 becomes 250.
    const float volume[8] = {100 - 400, 300 - 50, -1, 0, 300 - 400, 300 - 250, -2, 1};
    EXPECT_EQ(std::memcmp(view.volume, volume, sizeof volume), 0);
    EXPECT_EQ(std::memcmp(view.viewport, viewport, sizeof viewport), 0);

    // Viewport_GetTexelTransform takes no view and works from the one last applied, so this call
    // has to come first.
    View_ApplyToSlot(&source, nullptr);
    float t[4];
    Viewport_GetTexelTransform(t);
    EXPECT_EQ(t[0], 1.0f / 200.0f);
    EXPECT_EQ(t[1], 1.0f / 200.0f);
    // The offset moves pixel positions to texel centres: x = 100 gives 0.5 - 0.4975 = 0.0025, half
    // a texel of a 200 wide target.
    EXPECT_EQ(t[2], (0.5f - 100.0f) / 200.0f);
    EXPECT_EQ(t[3], (0.5f - 50.0f) / 200.0f);
    // Left and right are both 10, so the width is 0 while the height is 30.
    const float empty[8] = {10, 10, 0, 0, 10, 40, 1, 0};
    View_SetViewport(&source, empty);
    View_ApplyToSlot(&source, nullptr);
    Viewport_GetTexelTransform(t);
    EXPECT_EQ(t[0] + t[1] + t[2] + t[3], 0.0f) << "a zero-width viewport gives zeros, not infinities";
}

// A scene made by the writer with two cameras of one name (the first wins) and a light.
class SceneCamera : public DisplayAspect {
protected:
    void SetUp() override {
        DisplayAspect::SetUp();
        SCENE_DESC d;
        SCENE_CAMERA a, b, c;
        a.name = u"Tipoff";
        a.matrix = MATRIX4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {5, 6, 7, 1}}};
        const float focal = 35.0f;
        // Copies the bits of the float; an assignment would convert the number instead.
        std::memcpy(&a.word60, &focal, 4);
        b = a;
        b.matrix.m[3][0] = 99;  // a second camera of the same name
        c.name = u"tipoff";
        d.cameras = {a, b, c};
        SCENE_CAMERA light;
        light.name = u"key";
        light.word60 = 1;
        d.lights = {light};
        std::vector<uint8_t> main, graphics;
        Scene_Write(d, &main, &graphics);
        // The placed scene is used long after SetUp returns, so its storage is a member of the
        // fixture, while the written bytes are a local.
        scene = Scene_Place(&storage, main);
        ASSERT_TRUE(Model_BindChecked(scene, static_cast<uint32_t>(main.size()), nullptr, 0));
    }
    void TearDown() override {
        // Unbound while storage still exists; the base class then restores the display.
        Model_Unbind(scene, nullptr);
        DisplayAspect::TearDown();
    }
    std::vector<uint8_t> storage;
    MODEL_INSTANCE* scene = nullptr;
};

TEST_F(SceneCamera, NamedCameraSetsTheViewAndOthersChangeNothing) {
    MODEL_CAMERA* first = Scene_FindCamera(scene, u"Tipoff");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, &scene->cameras[0]) << "the first match wins";
    EXPECT_EQ(Scene_FindCamera(scene, u"tipoff"), &scene->cameras[2]) << "names match case and all";
    EXPECT_EQ(Scene_FindCamera(scene, u"Tip"), nullptr);

    CAMERA_VIEW view, before;
    View_InitPerspective(&view, nullptr);
    // Copies the raw bytes, padding included, which a plain assignment need not do, so that the
    // memcmp checks below are sound.
    std::memcpy(static_cast<void*>(&before), &view, sizeof view);
    // A return of 1 does not mean that the view was set: an unknown or null name also gives 1 and
    // changes nothing. Only a null scene or a null view gives 0.
    EXPECT_EQ(View_SetFromSceneCamera(scene, u"bench", &view), 1);
    EXPECT_EQ(std::memcmp(&before, &view, sizeof view), 0) << "an unknown name changes nothing";
    EXPECT_EQ(View_SetFromSceneCamera(scene, nullptr, &view), 1);
    EXPECT_EQ(std::memcmp(&before, &view, sizeof view), 0);
    EXPECT_EQ(View_SetFromSceneCamera(nullptr, u"Tipoff", &view), 0);
    EXPECT_EQ(View_SetFromSceneCamera(scene, u"Tipoff", nullptr), 0);

    EXPECT_EQ(View_SetFromScene(scene, u"Tipoff", &view), 1);
    VECTOR4 eye;
    View_GetEye(&view, &eye);
    // The eye is the translation row of the first camera's matrix. Had the second camera of that
    // name been taken, x would be 99.
    EXPECT_NEAR(eye.x, 5.0f, 1e-4f);
    EXPECT_NEAR(eye.y, 6.0f, 1e-4f);
    EXPECT_NEAR(eye.z, 7.0f, 1e-4f);
    CAMERA_VIEW expected;
    View_InitPerspective(&expected, nullptr);
    // The expected scale is built from the lens: the 35.0 stored in word60 becomes a field of
    // view, which then sets the focal scale.
    Viewport_SetFov(&expected, Lens_GetFieldOfView(35.0f));
    EXPECT_EQ(view.focalScale, expected.focalScale);
    EXPECT_EQ(view.lightCount, 1);
}

}  // namespace
