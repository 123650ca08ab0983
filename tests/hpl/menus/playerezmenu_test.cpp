// The menu player set's slots and uniform contexts, and the model preview's free camera driven by
// scripted pads on the menu engine.
#include "hpl/code/menus/playerezmenu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "basketball/code/playermodel.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/menu_fixture.h"

namespace {

class PlayerEzMenuTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        root_ = Definition(u"Root");
        ASSERT_GT(Start(&root_), 0);
        players_.assign(6, PLAYER_RECORD{});
        for (int32_t i = 0; i < 6; ++i) {
            std::memset(&players_[i], 0, sizeof(PLAYER_RECORD));
            list_[i] = &players_[i];
        }
    }
    void TearDown() override
    {
        PlayerEzMenu_Unload();
        ModelPreview_Reset(nullptr);
        MenuFixture::TearDown();
    }
    void SetWord32(int32_t i, uint32_t word) { std::memcpy(reinterpret_cast<uint8_t*>(&players_[i]) + 32, &word, 4); }
    MENU_DEFINITION root_{};
    std::vector<PLAYER_RECORD> players_;
    PLAYER_RECORD* list_[6] = {};
};

TEST_F(PlayerEzMenuTest, TwoAwayFlaggedPlayersOfFiveWearTheAwayUniformAndSixAreRefused)
{
    SetWord32(1, 1u << 3);
    SetWord32(3, 1u << 4);
    SetWord32(4, 1u << 5);  // another bit: home
    PLAYEREZMENU_SLOT* slots = PlayerEzMenu_LoadPlayers(list_, 5, nullptr, nullptr, 1);
    ASSERT_NE(slots, nullptr);
    const int32_t away[5] = {0, 1, 0, 1, 0};
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(slots[i].away, away[i]) << i;
    // The walk over the set.
    int32_t n = 0;
    for (PLAYEREZMENU_SLOT* s = PlayerEzMenu_First(); s != nullptr; s = PlayerEzMenu_Next()) ++n;
    EXPECT_EQ(n, 5);
    // Teams without uniforms dress in the placeholder uniform.
    const PLAYEREZMENU_SET* set = PlayerEzMenu_Get();
    EXPECT_EQ(std::u16string(set->contexts[0].file), u"uh999.iff");
    EXPECT_EQ(std::u16string(set->contexts[4].file), u"uh999.iff");
    EXPECT_EQ(std::u16string(set->contexts[2].file), u"cloth_v.iff");
    EXPECT_EQ(PlayerEzMenu_LoadPlayers(list_, 6, nullptr, nullptr, 1), nullptr) << "six players";
    EXPECT_EQ(PlayerEzMenu_LoadPlayers(nullptr, 2, nullptr, nullptr, 1), nullptr) << "no list";
    EXPECT_EQ(PlayerEzMenu_Get()->count, 5) << "a refused load changes nothing";
}

// The player models walk the shown players through the menu set's iterator: each slot's player
// data with his record and side, set up into render nodes and torn down again.
TEST_F(PlayerEzMenuTest, ThePlayerModelsWalkTheShownPlayersThroughTheSetsIterator)
{
    SetWord32(1, 1u << 3);
    for (int32_t i = 0; i < 3; ++i) players_[i].height = 180.0f + 10.0f * static_cast<float>(i);
    ASSERT_NE(PlayerEzMenu_LoadPlayers(list_, 3, nullptr, nullptr, 1), nullptr);
    PLAYEREZMENU_ITERATOR it;
    std::vector<GAME_PLAYER*> walked;
    for (GAME_PLAYER* g = it.First(); g != nullptr; g = it.Next()) walked.push_back(g);
    ASSERT_EQ(walked.size(), 3u);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(walked[i]->rosterPlayer, list_[i]) << i;
        EXPECT_EQ(walked[i]->copy.height, players_[i].height) << "his record copied in, " << i;
        EXPECT_EQ((walked[i]->copy.word32 & GAME_PLAYER_SIDE_MASK) >> GAME_PLAYER_SIDE_SHIFT, i == 1 ? 1u : 0u) << i;
    }
    EXPECT_EQ(it.Next(), nullptr) << "and stays at the end";

    PlayerModels_Setup(&it);
    EXPECT_EQ(PlayerModels_GetLevel(), 1);
    int32_t nodes = 0;
    for (PLAYER_RENDER_NODE* n = PlayerModels_FirstNode(); n != nullptr; n = PlayerModels_NextNode(n)) ++nodes;
    EXPECT_EQ(nodes, 3);
    for (GAME_PLAYER* g : walked) EXPECT_NE(PlayerData_GetRenderNode(g), nullptr);
    PlayerModels_Teardown(&it);
    EXPECT_EQ(PlayerModels_GetLevel(), 0);
    for (GAME_PLAYER* g : walked) EXPECT_EQ(PlayerData_GetRenderNode(g), nullptr);

    ASSERT_NE(PlayerEzMenu_LoadPlayers(list_, 0, nullptr, nullptr, 1), nullptr);
    EXPECT_EQ(it.First(), nullptr) << "an empty set walks nobody";
}

TEST_F(PlayerEzMenuTest, ThePreviewWrapsItsRotationAndKeepsZoomAndHeightInRange)
{
    ModelPreview_Reset(nullptr);
    EXPECT_EQ(ModelPreview_IsChanged(), 1);
    EXPECT_FLOAT_EQ(ModelPreview_GetZoom(), 1.0f);
    EXPECT_FLOAT_EQ(ModelPreview_GetTarget()[2], 350.0f);
    ModelPreview_SetManual(1);
    // The stick held right: 10 degrees a frame round past 360.
    InputSync_Get()->slots[0].applied.analog[0].value = 1.0f;
    for (int32_t i = 0; i < 37; ++i) Frame(), ModelPreview_Update(Controller());
    InputSync_Get()->slots[0].applied.analog[0].value = 0.0f;
    EXPECT_NEAR(ModelPreview_GetRotation(), 10.0f, 1e-3f);
    struct CASE {
        uint32_t button;
        int32_t frames;
        float zoom, height;
    } const cases[] = {
        {0x80u, 200, 6.0f, 0.0f}, {0x40u, 200, 0.5f, 0.0f}, {0x400000u, 40, 0.5f, 100.0f}, {0x800000u, 400, 0.5f, -1000.0f},
    };
    for (const CASE& c : cases) {
        Hold(0, c.button);
        for (int32_t i = 0; i < c.frames; ++i) Frame(), ModelPreview_Update(Controller());
        EXPECT_FLOAT_EQ(ModelPreview_GetZoom(), c.zoom) << c.button;
        EXPECT_FLOAT_EQ(ModelPreview_GetTarget()[1], c.height) << c.button;
    }
    Hold(0, 0);
}

TEST_F(PlayerEzMenuTest, SettingTheTargetOnTheBuiltInTableChangesOnlyTheManualTarget)
{
    ModelPreview_Reset(nullptr);
    ModelPreview_SetTargetX(42.0f);
    EXPECT_FLOAT_EQ(ModelPreview_GetTarget()[0], 0.0f) << "the preset is untouched";
    ModelPreview_SetManual(1);
    EXPECT_FLOAT_EQ(ModelPreview_GetTarget()[0], 42.0f);
    MODELPREVIEW_PRESET own[MODELPREVIEW_PRESETS] = {};
    ModelPreview_Reset(own);
    ModelPreview_SetTargetZ(7.0f);
    for (const MODELPREVIEW_PRESET& p : own) EXPECT_FLOAT_EQ(p.target[2], 7.0f) << "a caller's table is written";
}

}  // namespace
