// The menu player set's slots and uniform contexts, and the model preview's free camera driven by
// scripted pads on the menu engine.
#include "hpl/code/menus/playerezmenu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "basketball/code/playercloth.h"
#include "basketball/code/playermodel.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "basketball/code/createqueue.h"
#include "basketball/code/playertextures.h"
#include "gfx/material.h"
#include "gfx/scenenode.h"
#include "gfx/texture.h"
#include "tests/support/engine_resources.h"
#include "tests/support/folder_device.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/anim/menumodelclips.h"
#include "tools/archive/archive.h"
#include "tools/frontend/teamselectwriter.h"
#include "tools/content/avatarwriter.h"
#include "tools/roster/rosterwriter.h"
#include "zqresource/context.h"

namespace {

class PlayerEzMenuTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The players' loads and texture builds start as in a fresh process: screens and engines
        // of earlier tests leave archives on the create queue that nothing here flushes.
        CreateQueue_Reset();
        TextureQueue_Reset();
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

// The render data: one block for every slot's three resources, each at its alignment; the models
// put up when no game has its own up, and everything given back on release.
TEST_F(PlayerEzMenuTest, TheRenderDataIsOneBlockForEverySlotAndTheReleaseGivesItAllBack)
{
    ASSERT_NE(PlayerEzMenu_LoadPlayers(list_, 3, nullptr, nullptr, 1), nullptr);
    EXPECT_EQ(PlayerEzMenu_IsActive(), 0) << "loaded, not yet active";
    PlayerEzMenu_CreateRenderData();
    const PLAYEREZMENU_SET* set = PlayerEzMenu_Get();
    EXPECT_EQ(set->active, 1);
    EXPECT_EQ(set->dirty, 1);
    ASSERT_NE(set->block, nullptr);
    const PLAYER_HANDLE_LAYOUT layout = PlayerModel_GetHandleLayout(1);
    for (int32_t i = 0; i < 3; ++i) {
        for (int32_t k = 0; k < 2; ++k) {
            ASSERT_NE(set->handles[i][k], nullptr) << i << "/" << k;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(set->handles[i][k]) % PlayerModel_GetHandleAlignment(k), 0u) << i << "/" << k;
            EXPECT_EQ(static_cast<uint8_t*>(set->handles[i][k]) - static_cast<uint8_t*>(set->block),
                      static_cast<ptrdiff_t>(static_cast<uint32_t>(i) * layout.setSize + layout.offsets[k]))
                << "carved from the one block, " << i << "/" << k;
        }
        EXPECT_NE(PlayerData_GetRenderNode(PlayerEzMenu_GetPlayerData(i)), nullptr) << i;
    }
    EXPECT_EQ(set->handles[3][0], nullptr) << "no resources past the loaded slots";
    EXPECT_EQ(PlayerModels_GetLevel(), 1);
    PlayerEzMenu_Release();
    EXPECT_EQ(set->active, 0);
    EXPECT_EQ(set->block, nullptr);
    EXPECT_EQ(set->handles[0][0], nullptr);
    EXPECT_EQ(PlayerModels_GetLevel(), 0) << "the models it put up go";
    EXPECT_EQ(PlayerData_GetRenderNode(PlayerEzMenu_GetPlayerData(0)), nullptr);
    EXPECT_EQ(set->count, 3) << "the players stay loaded";

    // With a game's models up the set leaves them alone.
    GAME_PLAYER game[1] = {};
    PlayerData_Init(&game[0], &players_[5], 0, nullptr, nullptr, nullptr, 0);
    struct ONE final : PLAYERGAMEDATA_ITERATOR {
        GAME_PLAYER* g;
        int32_t at = 0;
        explicit ONE(GAME_PLAYER* p) : g(p) {}
        GAME_PLAYER* First() override { return (at = 0), g; }
        GAME_PLAYER* Next() override { return ++at, nullptr; }
    } gameWalk(&game[0]);
    PlayerModels_Setup(&gameWalk);
    PlayerEzMenu_CreateRenderData();
    EXPECT_EQ(PlayerData_GetRenderNode(PlayerEzMenu_GetPlayerData(0)), nullptr) << "no models of its own in a game";
    // A slot drawn then draws nothing, and leaves the game's player as the game's frame set him.
    alignas(16) MATRIX4 joints[PLAYEREZMENU_JOINTS] = {};
    PLAYER_RENDER_STATE shown{};
    shown.placement = 3;
    shown.worldJoints = joints;
    PlayerModel_Update(&game[0], &shown);
    ASSERT_EQ(PlayerData_GetRenderNode(&game[0])->kind, PLAYER_KIND_COURT);
    PLAYER_RENDER_STATE record{};
    record.worldJoints = joints;
    PlayerEzMenu_DrawSlot(&record, 0, 0.0f, 0);
    EXPECT_EQ(record.jerseyCloth, nullptr) << "nothing drawn";
    EXPECT_EQ(PlayerData_GetRenderNode(&game[0])->kind, PLAYER_KIND_COURT) << "the game's player is not hidden";
    PlayerEzMenu_Release();
    EXPECT_EQ(PlayerModels_GetLevel(), 1) << "the game's models stay up";
    EXPECT_NE(PlayerData_GetRenderNode(&game[0]), nullptr);
    PlayerModels_Teardown(&gameWalk);
    PlayerData_Release(&game[0]);
}

// A slot draws with its own resources in the record: posed on the court, hidden again after its
// passes; each slot's materials are set up once after the render data is made, and again when
// forced.
TEST_F(PlayerEzMenuTest, ADrawnSlotCarriesItsResourcesAndEachSlotRebuildsOnce)
{
    ASSERT_NE(PlayerEzMenu_LoadPlayers(list_, 2, nullptr, nullptr, 1), nullptr);
    PLAYER_RENDER_STATE record{};
    PlayerEzMenu_DrawSlot(&record, 0, 0.5f, 0);
    EXPECT_EQ(record.jerseyCloth, nullptr) << "nothing drawn before the render data";
    PlayerEzMenu_CreateRenderData();
    alignas(16) MATRIX4 joints[PLAYEREZMENU_JOINTS] = {};
    for (MATRIX4& m : joints) m.m[0][0] = m.m[1][1] = m.m[2][2] = m.m[3][3] = 1.0f;
    joints[0].m[3][0] = 25.0f;
    record.worldJoints = joints;
    PlayerEzMenu_DrawSlot(&record, 0, 0.5f, 1);
    const PLAYEREZMENU_SET* set = PlayerEzMenu_Get();
    EXPECT_EQ(record.jerseyCloth, set->handles[1][0]);
    EXPECT_EQ(record.shortsCloth, set->handles[1][1]);
    EXPECT_FLOAT_EQ(record.clothStep, 0.5f);
    EXPECT_EQ(record.clothRestart, 1) << "first draw of the slot rebuilds";
    EXPECT_EQ(set->dirty, 1) << "slot 0 has not drawn yet";
    const PLAYER_RENDER_NODE* node = PlayerData_GetRenderNode(PlayerEzMenu_GetPlayerData(1));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->shownKind, PLAYER_KIND_COURT);
    EXPECT_EQ(node->kind, PLAYER_KIND_HIDDEN) << "hidden again by the last pass";
    EXPECT_FLOAT_EQ(node->worldJoints[0].m[3][0], 25.0f);
    PlayerEzMenu_DrawSlot(&record, 0, 0.5f, 1);
    EXPECT_EQ(record.clothRestart, 0) << "once";
    PlayerEzMenu_DrawSlot(&record, 1, 0.5f, 1);
    EXPECT_EQ(record.clothRestart, 1) << "forced";
    PlayerEzMenu_DrawSlot(&record, 0, 0.5f, 0);
    EXPECT_EQ(set->dirty, 0) << "every slot rebuilt";
    // The slot's own pose, and none.
    const PLAYER_RENDER_NODE* first = PlayerData_GetRenderNode(PlayerEzMenu_GetPlayerData(0));
    PlayerEzMenu_DrawSlot(nullptr, 0, 0.0f, 0);
    EXPECT_EQ(first->shownKind, PLAYER_KIND_COURT) << "the record's pose was the last";
    PlayerEzMenu_Release();
    PlayerEzMenu_CreateRenderData();
    first = PlayerData_GetRenderNode(PlayerEzMenu_GetPlayerData(0));
    PlayerEzMenu_DrawSlot(nullptr, 0, 0.0f, 0);
    EXPECT_EQ(first->shownKind, PLAYER_KIND_HIDDEN) << "unposed: not drawn";
    PlayerEzMenu_DrawSlot(nullptr, 0, 0.0f, 7);  // no such slot
}

// A new player in a slot: his record in the slot, the texture queue stopped around the change,
// his look set up again only when the body bits differ or there was no one before.
TEST_F(PlayerEzMenuTest, ANewPlayerInASlotRebuildsHisLookOnlyWhenHisBodyDiffers)
{
    ASSERT_NE(PlayerEzMenu_LoadPlayers(list_, 2, nullptr, nullptr, 1), nullptr);
    PlayerEzMenu_CreateRenderData();
    PLAYER_RENDER_STATE record{};
    PlayerEzMenu_DrawSlot(&record, 0, 0.0f, 0);
    PlayerEzMenu_DrawSlot(&record, 0, 0.0f, 1);
    ASSERT_EQ(PlayerEzMenu_Get()->dirty, 0);
    const PLAYER_RECORD plain{};
    COMPOSER composer{};
    TextureQueue_Ready();
    Composer_Init(&composer, &plain, 0);
    struct CASE {
        const char* what;
        uint32_t previousBody, body;
        bool withPrevious, refresh;
        int32_t rebuilt;
    } const cases[] = {
        {"same body", 1u << 5, 1u << 5, true, false, 0},
        {"other body", 1u << 5, 1u << 6, true, false, 1},
        {"other bits only", 1u << 5, (1u << 5) | (1u << 2), true, false, 0},
        {"no previous player", 0, 0, false, false, 1},
        {"refresh", 0, 0, true, true, 1},
    };
    for (const CASE& c : cases) {
        players_[4].word112 = c.previousBody;
        players_[3].word112 = c.body;
        players_[3].height = 201.0f;
        StandIn_Reset();
        TextureQueue_AddFinishPart(&composer, COMPOSER_HEAD);
        if (c.refresh)
            PlayerEzMenu_RefreshSlot(&players_[3], 1);
        else
            PlayerEzMenu_SetSlotPlayer(c.withPrevious ? &players_[4] : nullptr, &players_[3], 1);
        EXPECT_EQ(PlayerEzMenu_Get()->slots[1].player, &players_[3]) << c.what;
        EXPECT_FLOAT_EQ(PlayerEzMenu_GetPlayerData(1)->copy.height, 201.0f) << c.what;
        EXPECT_NE(PlayerData_GetRenderNode(PlayerEzMenu_GetPlayerData(1)), nullptr) << "keeps his model, " << c.what;
        EXPECT_EQ(PlayerEzMenu_Get()->dirty, c.rebuilt) << c.what;
        // The build queue stopped (the earlier job dropped) and started again for his new look.
        EXPECT_EQ(TextureQueue_GetState(), TEXTURE_QUEUE_RUNNING) << c.what;
        const TEXTURE_JOB* jobs[TEXTURE_JOB_COUNT];
        const int32_t queued = TextureQueue_ListJobs(jobs, TEXTURE_JOB_COUNT);
        for (int32_t j = 0; j < queued; ++j) EXPECT_NE(jobs[j]->kind, TEXTURE_JOB_FINISH_PART) << c.what;
        PlayerEzMenu_DrawSlot(&record, 0, 0.0f, 1);
        EXPECT_EQ(record.clothRestart, c.rebuilt) << c.what;
    }
    StandIn_Reset();
    TextureQueue_Stop();
    TextureQueue_AddFinishPart(&composer, COMPOSER_HEAD);
    PlayerEzMenu_SetSlotPlayer(nullptr, &players_[3], 2);
    PlayerEzMenu_SetSlotPlayer(nullptr, nullptr, 0);
    EXPECT_EQ(TextureQueue_GetState(), TEXTURE_QUEUE_READY) << "no such slot, no player: nothing";
    EXPECT_EQ(TextureQueue_GetQueuedCount(), 1);
    TextureQueue_Reset();
}

// The preview's pose: the clip's root lifted by the scale, turned to the preview's rotation, the
// slot drawn in it.
TEST_F(PlayerEzMenuTest, ThePreviewPosesTheSlotOnTheClipAndDrawsIt)
{
    TestSupport_StartEngineResources();
    TEMP_FOLDER tmp;
    Anm_RegisterResourceHandlers();
    ARCHIVE_WRITER w;
    MenuModelClips_Add(&w, w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16));
    ASSERT_TRUE(Archive_SaveFile(tmp / "playercreate.iff", w.WriteStatic()));
    const std::string path = tmp / "playercreate.iff";
    const std::u16string wide(path.begin(), path.end());
    ZQSTATICCONTEXT context;
    constexpr NAME_HASH kPackage = 0x5A5A3106u;
    ASSERT_EQ(Resource_LoadContext(Resource_GetGlobal(), &context, kPackage, wide.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1), 1);
    const ANM_CLIP* clip = Anm_FindClip(0, MENU_MODEL_CLIPS_STANCE_A);
    ASSERT_NE(clip, nullptr);
    players_[0].height = 185.42f;
    ASSERT_NE(PlayerEzMenu_LoadPlayers(list_, 1, nullptr, nullptr, 1), nullptr);
    ModelPreview_DrawPose(0, clip, 0.5f, 2.0f);
    const PLAYER_RENDER_NODE* node = PlayerData_GetRenderNode(PlayerEzMenu_GetPlayerData(0));
    EXPECT_EQ(node, nullptr) << "no render data, no model";
    PlayerEzMenu_CreateRenderData();
    ModelPreview_Reset(nullptr);
    ModelPreview_SetManual(1);
    ModelPreview_DrawPose(0, clip, 0.5f, 2.0f);
    node = PlayerData_GetRenderNode(PlayerEzMenu_GetPlayerData(0));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->shownKind, PLAYER_KIND_COURT);
    EXPECT_NEAR(node->worldJoints[0].m[3][1], 2.0f * Anm_GetClipRootHeight(clip, 0.5f), 1e-3f) << "lifted by the scale";
    ModelPreview_DrawPose(0, nullptr, 0.5f, 2.0f);  // no clip: nothing
    ModelPreview_DrawPose(3, clip, 0.5f, 2.0f);     // no such slot
    PlayerEzMenu_Unload();
    Resource_UnloadRootContext(Resource_GetGlobal(), kPackage);
    Anm_UnregisterResourceHandlers();
}

// Each side dresses in its team's first uniform of its kind, with that uniform's neckline cloth and
// shading; a neckline byte past the five cuts reads as the v-neck.
TEST_F(PlayerEzMenuTest, EachSideWearsItsTeamsUniformAndNecklineAndABadNecklineIsTheVNeck)
{
    ROSTER_WRITER w;
    w.SetCount(ROSTER_TABLE_TEAMS, 2);
    w.SetCount(ROSTER_TABLE_UNIFORMS, 2);
    for (int32_t t = 0; t < 2; ++t) {
        TEAM_RECORD* team = w.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t);
        team->teamId = static_cast<uint16_t>(t + 1);
        team->teamNumber = static_cast<uint16_t>(101 + t);
        UNIFORM_RECORD* uniform = w.As<UNIFORM_RECORD>(ROSTER_TABLE_UNIFORMS, t);
        uniform->teamNumber = static_cast<uint16_t>(101 + t);
        uniform->away = static_cast<uint8_t>(t);
        uniform->spare4[0] = t == 0 ? 3 : 9;
        w.RefString(ROSTER_TABLE_UNIFORMS, t, 8, w.AddString(t == 0 ? u"home101" : u"away102"));
    }
    Roster_Init();
    const std::vector<uint8_t> block = RosterWriter_WriteSnapshot(w.Write());
    ASSERT_EQ(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1), 1);
    SetWord32(1, 1u << 3);
    ASSERT_NE(PlayerEzMenu_LoadPlayers(list_, 2, Roster_GetTeam(0), Roster_GetTeam(1), 1), nullptr);
    const PLAYEREZMENU_SET* set = PlayerEzMenu_Get();
    EXPECT_EQ(std::u16string(set->contexts[0].file), u"home101.iff");
    EXPECT_EQ(std::u16string(set->contexts[2].file), u"cloth_tri.iff");
    EXPECT_EQ(std::u16string(set->contexts[3].file), u"ao_tri.iff");
    EXPECT_EQ(std::u16string(set->contexts[4].file), u"away102.iff");
    EXPECT_EQ(std::u16string(set->contexts[5].file), u"cloth_v.iff") << "neckline 9 is none of the five";
    EXPECT_EQ(std::u16string(set->contexts[6].file), u"ao_v.iff");
    EXPECT_EQ(PlayerEzMenu_GetPlayerData(0)->team, Roster_GetTeam(0));
    EXPECT_EQ(PlayerEzMenu_GetPlayerData(1)->team, Roster_GetTeam(1)) << "the away-flagged player";
    EXPECT_EQ(PlayerEzMenu_GetPlayerData(0)->uniformNumber & 0xFF, 3) << "his uniform's cut";
    PlayerEzMenu_Unload();
    Roster_Shutdown();
}

// A load that waits: the texture queue started after the loads, and stopped when it does not
// empty (a texture whose load failed), so the wait ends.
// The wait runs the build queue until it is empty (a job whose target is absent gives up once
// nothing is loading any more); without the wait the queue is left as it was.
TEST_F(PlayerEzMenuTest, AWaitingLoadRunsTheTextureQueueUntilItIsEmpty)
{
    // The part archives are absent whatever folder the process runs in: an engine started by an
    // earlier test leaves its device on the working folder as the default, and from the build
    // folder it finds the sample's part archives, queued for a load nothing here runs, so the
    // jobs would wait on them for good.
    TEMP_FOLDER empty;
    TEST_FOLDER_DEVICE device;
    ASSERT_TRUE(device.Mount(empty.Path(), 0x3E7A1F05u));
    const PLAYER_RECORD plain{};
    COMPOSER composer{};
    TextureQueue_Ready();
    Composer_Init(&composer, &plain, 0);
    TextureQueue_AddFinishPart(&composer, COMPOSER_HEAD);
    ASSERT_NE(PlayerEzMenu_LoadPlayers(list_, 2, nullptr, nullptr, 1), nullptr);
    EXPECT_EQ(TextureQueue_GetState(), TEXTURE_QUEUE_READY) << "no wait, no queue";
    EXPECT_EQ(TextureQueue_GetQueuedCount(), 2);
    PlayerEzMenu_Unload();
    ASSERT_NE(PlayerEzMenu_LoadPlayers(list_, 2, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(TextureQueue_GetState(), TEXTURE_QUEUE_RUNNING);
    EXPECT_EQ(PlayerLoader_IsTextureQueueEmpty(), 1);
    TextureQueue_Reset();
}

// One piece of the uniform shows on the jersey model, the others hidden; a piece number outside the
// five, or no model, changes nothing. Textures still in their stored form (no device took them)
// are not bound: the sample's program check binds the real ones.
TEST_F(PlayerEzMenuTest, AUniformPieceShowsAloneOnTheJerseyAndOnlyTexturesADeviceTookAreBound)
{
    LAYOUT_TEST_ENGINE engine;
    ARCHIVE_WRITER jersey;
    TeamSelectWriter_AddJerseyModel(&jersey, jersey.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16), u"jersey_under_test",
                                    0xFF808080u);
    ASSERT_TRUE(engine.Load(jersey.WriteStatic(), Hash_Wide(u"JERSEY"))) << engine.lastError;
    ARCHIVE_WRITER uniform;
    uniform.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    uniform.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    for (const char* name : {"unif", "unifbump", "uniffab", "unifspec", "band0", "short"})
        AvatarWriter_AddTexture(&uniform, Hash_Narrow(name), 0xFF102030u);
    ASSERT_TRUE(engine.Load(uniform.WriteStatic(), Hash_Wide(u"HOME"))) << engine.lastError;
    MODEL_INSTANCE* model = LAYOUT_TEST_ENGINE::FindScene(u"jersey_under_test");
    ASSERT_NE(model, nullptr);
    auto hidden = [&](int32_t piece) {
        return (Scene_FindNodeByHash(model, Hash_Wide(PLAYEREZMENU_PIECE_NAMES[piece]))->flags & NODE_HIDDEN) != 0;
    };
    const struct {
        int32_t piece, away;
    } kShown[] = {{1, 0}, {0, 0}, {3, 1}, {4, 0}, {0, 1}};
    for (const auto& c : kShown) {
        EXPECT_EQ(PlayerEzMenu_ShowUniformPiece(c.piece, model, c.away), 0) << "no device took the textures";
        for (int32_t piece = 0; piece < PLAYEREZMENU_UNIFORM_PIECES; ++piece)
            EXPECT_EQ(hidden(piece), piece != c.piece) << "showing " << c.piece << ": piece " << piece;
    }
    for (int32_t bad : {-1, int32_t(PLAYEREZMENU_UNIFORM_PIECES)}) {
        EXPECT_EQ(PlayerEzMenu_ShowUniformPiece(bad, model, 0), 0);
        EXPECT_FALSE(hidden(0)) << "piece " << bad << " changes nothing";
    }
    EXPECT_EQ(PlayerEzMenu_ShowUniformPiece(0, nullptr, 0), 0);
}

}  // namespace
