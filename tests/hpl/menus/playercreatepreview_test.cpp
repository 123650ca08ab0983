// The preview beside player creation's rows: the camera preset of the focused row, the right
// stick's turn of the rotatable views, the dimming while the model loads and the signature
// rows' clips.
#include "hpl/code/menus/playercreatepreview.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/signaturemoves.h"

#include <cmath>
#include <cstring>

#include "common/code/menus/menucallback.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/loading.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "hpl/code/menus/menumodel.h"
#include "gfx/material.h"
#include "hpl/code/menus/playercreateattrs.h"
#include "hpl/code/menus/playercreatemenu.h"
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
    // The model loader builds, then finishes once loading (his uniform contexts) is idle and the
    // texture queue empty.
    MenuModel_Update(1.0f / 60.0f);
    Loading_WaitIdle(Loading_GetManager());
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
    // Move B alternates its two clips (a one-clip move stays on its first); move E steps through
    // its group's enabled variants.
    const struct {
        int32_t row, word, bit, bits, value, clips;
    } moves[] = {{1, 33, 0, 8, 0, SpecialMove_ClipCount(0)}, {1, 33, 0, 8, 1, SpecialMove_ClipCount(1)},
                 {4, 192, 26, 5, 3, 0}};
    for (const auto& m : moves) {
        PlayerCreate_SetBits(&player_, m.word, m.bit, m.bits, m.value);
        PlayerCreate_PreviewMove(PlayerCreate_GetRow(PLAYER_CREATE_CAT_SIGNATURE, m.row), &player_);
        int32_t expected = 0;
        for (int32_t n = 1; n <= 9; ++n) {
            expected = m.clips > 0 ? n % m.clips : MoveGroup_NextVariant(m.value, expected);
            PlayerCreate_NextPreviewClip(&player_);
            EXPECT_EQ(PlayerCreate_GetPreview()->clipIndex, expected) << "row " << m.row << " value " << m.value;
        }
    }
    PlayerCreate_PreviewMove(PlayerCreate_GetRow(PLAYER_CREATE_CAT_VITALS, 5), &player_);
    EXPECT_EQ(PlayerCreate_GetPreview()->moveKind, 0) << "other rows stand idle";
}

// The page's text fields: the categories at offsets -3..+3 wrap over the eleven with rows, the
// header names the current one, the shoulder hints show with more than one category; an icon
// material without its texture is hidden.
TEST_F(PlayerCreatePreviewTest, TheLayoutNamesTheCategoriesAroundTheCurrentOne)
{
    auto text = [](int32_t slot) {
        TEXT_HANDLE t;
        LAYOUT_TEXT_CONTEXT call{};
        call.user.word = static_cast<uint32_t>(slot);
        call.text = &t;
        PlayerCreate_LayoutText(&call);
        const uint32_t word = t.word;
        TextHandle_Release(&t);
        return word;
    };
    const CREATE_CATEGORY* categories = PlayerCreate_GetCategories();
    struct CASE {
        int32_t slot;
        uint32_t id;
    } const cases[] = {
        {0, categories[PLAYER_CREATE_CAT_TENDENCIES].name | 1u},  // three before the first: wraps
        {2, categories[PLAYER_CREATE_CAT_CONTRACT].name | 1u},
        {3, categories[PLAYER_CREATE_CAT_VITALS].name | 1u},
        {6, categories[PLAYER_CREATE_CAT_FACE].name | 1u},
        {CREATE_TEXT_HEADER, categories[PLAYER_CREATE_CAT_VITALS].name | 1u},
        {CREATE_TEXT_PREV_HINT, PCMTEXT_PREV_CATEGORY | 1u},
        {CREATE_TEXT_NEXT_HINT, PCMTEXT_NEXT_CATEGORY | 1u},
    };
    for (const CASE& c : cases) EXPECT_EQ(text(c.slot), c.id) << "slot " << c.slot;
    CreateMenu_NextCategory(Controller());
    EXPECT_EQ(text(CREATE_TEXT_HEADER), categories[PLAYER_CREATE_CAT_GENERAL].name | 1u);

    MATERIAL icon{};
    icon.layerMask = 0xFFFFFFFFu;
    LAYOUT_NODE_CONTEXT node{};
    node.object = &icon;
    node.user.word = 3;
    PlayerCreate_IconMaterial(&node);
    EXPECT_EQ(icon.layerMask, 0u) << "no icon texture loaded: hidden";
}

}  // namespace
