// The preview beside player creation's rows: the camera preset of the focused row, the right
// stick's turn of the rotatable views, the dimming while the model loads and the signature
// rows' clips.
#include "hpl/code/menus/playercreatepreview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/creation.h"
#include "common/code/standins/standin.h"
#include "hpl/code/menus/menumodel.h"
#include "hpl/code/menus/playercreateattrs.h"
#include "tests/support/menu_fixture.h"

namespace {

class PlayerCreatePreviewTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        page_ = Definition(u"Rows");
        ASSERT_GT(Start(&page_), 0);
        std::memset(&player_, 0, sizeof player_);
        player_.flags = 1;
        setup_.record = &player_;
        setup_.categories = PlayerCreate_GetCategories();
        setup_.categoryCount = PLAYER_CREATE_CATEGORIES;
        CreateMenu_Start(Controller(), &setup_);  // no top list: the rows
        PlayerCreate_ResetPreview();
        MenuModel_Open(1, nullptr, nullptr);
    }
    void TearDown() override
    {
        MenuModel_Close();
        CreateMenu_Stop(Controller());
        PlayerCreate_ResetPreview();
        PlayerCreate_ResetEdit();
        MenuFixture::TearDown();
    }
    void Stick(int32_t index, float value) { InputSync_Get()->slots[3].applied.analog[index].value = value; }
    MENU_DEFINITION page_{};
    PLAYER_RECORD player_{};
    CREATE_MENU_SETUP setup_{};
};

TEST_F(PlayerCreatePreviewTest, ATattooRowHoldsAFixedSideViewAndTheFaceViewTurnsOnceASecond)
{
    PlayerCreate_SetCameraPreset(PlayerCreate_GetRow(PLAYER_CREATE_CAT_TATTOO, 0)->cameraPreset);
    Stick(5, 1.0f);
    PlayerCreate_RotateModel(Controller(), 0.5f);
    PlayerCreate_UpdateCamera();
    const PLAYER_CREATE_PREVIEW* p = PlayerCreate_GetPreview();
    EXPECT_EQ(p->presetIndex, 8);
    EXPECT_NEAR(p->camera.x - p->target.x, 80.0f, 0.01f) << "a quarter turn to the side, not turned by the stick";
    EXPECT_NEAR(p->camera.z - p->target.z, 0.0f, 0.01f);

    PlayerCreate_SetCameraPreset(PlayerCreate_GetRow(PLAYER_CREATE_CAT_HAIR, 0)->cameraPreset);
    EXPECT_EQ(p->rotation, 0) << "a new preset starts unturned";
    for (int32_t i = 0; i < 60; ++i) PlayerCreate_RotateModel(Controller(), 1.0f / 60.0f);
    EXPECT_NEAR(static_cast<float>(p->rotation), -65536.0f, 64.0f) << "one full turn in a second at full deflection";
    Stick(5, 0.1f);
    const int32_t turned = p->rotation;
    PlayerCreate_RotateModel(Controller(), 1.0f);
    EXPECT_EQ(p->rotation, turned) << "inside the dead zone";
    Stick(5, 0.0f);
}

TEST_F(PlayerCreatePreviewTest, TheRenderDimsTowardThirtyPercentWhileTheModelLoads)
{
    PlayerCreate_ShowPreview(&player_, nullptr);
    float params[3] = {};
    int32_t visible = 0;
    for (int32_t i = 0; i < 40; ++i) PlayerCreate_UpdateFade();
    PlayerCreate_GetFadeParameters(params, &visible);
    EXPECT_EQ(visible, 1);
    EXPECT_NEAR(params[0], 0.3f, 0.01f) << "dimmed to 30 %";
    EXPECT_EQ(params[2], 1.0f);
    // The model loader finishes once loading is idle and the texture queue empty.
    MenuModel_Update(1.0f / 60.0f);
    ASSERT_EQ(MenuModel_IsReady(), 1);
    for (int32_t i = 0; i < 40; ++i) PlayerCreate_UpdateFade();
    PlayerCreate_GetFadeParameters(params, &visible);
    EXPECT_NEAR(params[0], 1.0f, 0.01f) << "full brightness once ready";
    EXPECT_EQ(params[2], 0.0f);
    EXPECT_EQ(PlayerCreate_GetPreview()->renderTarget, 1);
}

TEST_F(PlayerCreatePreviewTest, SignatureRowsCycleTheirMovesClips)
{
    struct CASE {
        int32_t row;
        int32_t clips;
    } const cases[] = {{0, 1}, {2, 4}};  // move A: one clip; move D: four
    // The sample clips are not loaded here: each move's clip plays nothing, so the next one follows.
    for (const CASE& c : cases) {
        PlayerCreate_PreviewMove(PlayerCreate_GetRow(PLAYER_CREATE_CAT_SIGNATURE, c.row), &player_);
        EXPECT_EQ(PlayerCreate_GetPreview()->clipIndex, 0);
        for (int32_t n = 1; n <= c.clips; ++n) {
            PlayerCreate_NextPreviewClip(&player_);
            EXPECT_EQ(PlayerCreate_GetPreview()->clipIndex, n % c.clips) << "row " << c.row;
        }
    }
    PlayerCreate_PreviewMove(PlayerCreate_GetRow(PLAYER_CREATE_CAT_VITALS, 5), &player_);
    EXPECT_EQ(PlayerCreate_GetPreview()->moveKind, 0) << "other rows stand idle";
}

}  // namespace
