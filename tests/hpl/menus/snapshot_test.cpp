// Scene snapshots: the record and its checks at load, the scale mapping, the scratch area's one
// allocation, the choice of each slot's player (the featured player, the team swap, position-mates
// and players shown once), the loading states and their cancel, and the picture drawn on the
// loaded menu models.
#include "hpl/code/menus/snapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "basketball/code/playermodel.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/loading.h"
#include "common/code/standins/standin.h"
#include "basketball/code/playertextures.h"
#include "hpl/code/menus/playerezmenu.h"
#include "tests/support/engine_resources.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/snapshotwriter.h"
#include "zqresource/context.h"

namespace {

// Both ends of the range land on the ends of int16_t, and values outside it are clamped rather
// than wrapped: 0.2 gives the same -32768 as 0.5, and 9.0 the same 32767 as 1.5.
TEST(SnapshotScale, QuantiseAndDequantiseMapTheHeightRangeOntoSixteenBits)
{
    // Sixteen bits have no exact middle code. On a linear scale 1.0 lies at 0.5 * 65535 - 32768 =
    // -0.5, and the code expected for it is 0.
    const struct {
        float value;
        int16_t q;
    } cases[] = {{0.5f, -32768}, {1.5f, 32767}, {0.2f, -32768}, {9.0f, 32767}, {1.0f, 0}};
    for (const auto& c : cases) EXPECT_EQ(Snapshot_Quantise(c.value, 0.5f, 1.5f), c.q) << c.value;
    // Code 0 reads back as 0.5 + 32768 / 65535, about 1.0000076. One step is about 0.000015, so
    // the tolerance of 1e-4 leaves room for the rounding but not for a wrong scale.
    EXPECT_NEAR(Snapshot_Dequantise(Snapshot_Quantise(1.0f, 0.5f, 1.5f), 0.5f, 1.5f), 1.0f, 1e-4f) << "1.0 round-trips";
    EXPECT_FLOAT_EQ(Snapshot_Dequantise(-32768, 0.5f, 1.5f), 0.5f);
    EXPECT_FLOAT_EQ(Snapshot_Dequantise(32767, 0.5f, 1.5f), 1.5f);
}

TEST(SnapshotCheck, ABadRecordIsRefusedWithItsReason)
{
    // A written picture that passes the check is the base, so each case below is refused for its
    // one spoilt field and nothing else.
    const SCENE_SNAPSHOT good = SnapshotWriter_Picture(SNAPSHOT_WRITER_DUNK);
    const char* why = nullptr;
    EXPECT_EQ(Snapshot_Check(&good, sizeof good, &why), 1);
    struct CASE {
        const char* name;
        void (*spoil)(SCENE_SNAPSHOT*);
        // The size is handed over apart from the record, so the "short" case can claim one byte
        // too few while the record itself stays whole.
        uint32_t size;
    };
    const CASE cases[] = {
        {"short", [](SCENE_SNAPSHOT*) {}, sizeof(SCENE_SNAPSHOT) - 1},
        {"side 3", [](SCENE_SNAPSHOT* s) { s->actors[4].side = 3; }, sizeof(SCENE_SNAPSHOT)},
        {"side -1", [](SCENE_SNAPSHOT* s) { s->actors[0].side = -1; }, sizeof(SCENE_SNAPSHOT)},
        {"position 6", [](SCENE_SNAPSHOT* s) { s->actors[9].position = 6; }, sizeof(SCENE_SNAPSHOT)},
        {"ball holder 11", [](SCENE_SNAPSHOT* s) { s->ball.holder = 11; }, sizeof(SCENE_SNAPSHOT)},
        {"prop holder 200", [](SCENE_SNAPSHOT* s) { s->prop.holder = 200; }, sizeof(SCENE_SNAPSHOT)},
    };
    for (const CASE& c : cases) {
        SCENE_SNAPSHOT s = good;
        c.spoil(&s);
        // Cleared for each case, or the reason left by the one before would satisfy the check that
        // a reason was given.
        why = nullptr;
        EXPECT_EQ(Snapshot_Check(&s, c.size, &why), 0) << c.name;
        EXPECT_NE(why, nullptr) << c.name;
    }
    EXPECT_EQ(Snapshot_Check(nullptr, 0, &why), 0);
    SCENE_SNAPSHOT s = good;
    // The upper bits hold 3 and the low byte the nobody mark. Compared as a whole, this value
    // would not equal SNAPSHOT_NOBODY, so acceptance shows that the upper bits are ignored. The
    // value 200 above fits in the low byte and is still refused.
    s.prop.holder = 0x0300u | SNAPSHOT_NOBODY;  // read as its low byte
    EXPECT_EQ(Snapshot_Check(&s, sizeof s, &why), 1);
}

// The handler takes a written photo file and refuses a spoilt one whole.
TEST(SnapshotHandler, AWrittenPhotoLoadsAndASpoiltOneIsRefused)
{
    TestSupport_StartEngineResources();
    Snapshot_RegisterHandler();
    TEMP_FOLDER tmp;
    // The good photo goes first, and the spoilt one is then saved over it under the same path. The
    // second round therefore also shows that nothing of the first is still there to be found.
    for (bool spoil : {false, true}) {
        SCENE_SNAPSHOT picture = SnapshotWriter_Picture(SNAPSHOT_WRITER_REBOUND);
        if (spoil) picture.ball.holder = 42;
        const std::string path = tmp / "snapshot_rebound_1.iff";
        ASSERT_TRUE(Archive_SaveFile(path, SnapshotWriter_Archive(picture)));
        // Widens byte by byte, which gives the right name only while the path is plain ASCII.
        const std::u16string wide(path.begin(), path.end());
        ZQSTATICCONTEXT context;
        const int32_t loaded =
            Resource_LoadContext(Resource_GetGlobal(), &context, SNAPSHOT_PACKAGE, wide.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1);
        if (!spoil) {
            ASSERT_EQ(loaded, 1);
            const SCENE_SNAPSHOT* found = Snapshot_Find();
            ASSERT_NE(found, nullptr);
            // The whole record is compared as bytes, so loading must hand it on unchanged, padding
            // included.
            EXPECT_EQ(std::memcmp(found, &picture, sizeof picture), 0);
            EXPECT_FLOAT_EQ(Snapshot_GetCameraPosition(found).x, -600.0f);
            EXPECT_FLOAT_EQ(Snapshot_GetCameraTarget(found).w, 1.0f);
            EXPECT_FLOAT_EQ(Snapshot_GetFieldOfView(found), 45.0f);
        } else {
            EXPECT_EQ(Snapshot_Find(), nullptr) << "a spoilt photo leaves nothing to find";
        }
        // Only a load that succeeded has a context to take down. Without this the first round's
        // snapshot could still answer Snapshot_Find in the second.
        if (loaded) Resource_UnloadRootContext(Resource_GetGlobal(), SNAPSHOT_PACKAGE);
    }
    EXPECT_NE(ResourceHandler_Find(&Resource_GetGlobal()->handlers, SNAPSHOT_RESOURCE_TYPE), nullptr);
    Snapshot_UnregisterHandler();
    EXPECT_EQ(ResourceHandler_Find(&Resource_GetGlobal()->handlers, SNAPSHOT_RESOURCE_TYPE), nullptr);
}

// Two teams of ten: positions 0 to 4 twice over, the first five the starters.
class SnapshotTeams : public ::testing::Test {
protected:
    // Players and teams point at each other inside the fixture, so a player leads to his team as a
    // loaded roster's would. Index i and index i + 5 share a position: 4 and 9 are both at
    // position 4. Ids run from 0 to 9 for the home team and from 100 to 109 for the away team.
    void SetUp() override
    {
        TestSupport_StartEngineResources();
        StandIn_Reset();
        for (int32_t t = 0; t < 2; ++t) {
            TEAM_RECORD& team = teams[t];
            for (int32_t i = 0; i < 10; ++i) {
                PLAYER_RECORD& p = players[t][i];
                p.position = static_cast<uint8_t>(i % 5);
                p.playerId = static_cast<uint16_t>(100 * t + i);
                p.team = &team;
                team.players[i] = &p;
            }
            team.playerCount = 10;
        }
        Snapshot_InitScratch();
    }
    // The scratch goes first, as its release cancels a load still under way along with its models
    // and queued textures. The calls after it clear what a test left behind by other means, so the
    // next test starts from nothing.
    void TearDown() override
    {
        Snapshot_ReleaseScratch();
        PlayerEzMenu_Unload();
        TextureQueue_Reset();
        StandIn_Reset();
    }
    TEAM_RECORD* Home() { return &teams[0]; }
    TEAM_RECORD* Away() { return &teams[1]; }
    // The picture's slot j of (side, position); the rest empty.
    static SCENE_SNAPSHOT Picture(std::initializer_list<std::pair<int32_t, int32_t>> slots)
    {
        // Starts from a written picture so that everything apart from the actors' sides and
        // positions keeps usable values. All actors are emptied before the listed ones are filled
        // in.
        SCENE_SNAPSHOT s = SnapshotWriter_Picture(SNAPSHOT_WRITER_JUMPER);
        for (SNAPSHOT_ACTOR& a : s.actors) {
            a.side = SNAPSHOT_EMPTY_SIDE;
            a.position = SNAPSHOT_EMPTY_POSITION;
        }
        int32_t j = 0;
        // Slots are filled in list order from 0, so a pair's place in the list is the slot number
        // a test checks. The list must not be longer than the actors array, as the index is not
        // checked here.
        for (auto [side, position] : slots) {
            s.actors[j].side = side;
            s.actors[j].position = position;
            ++j;
        }
        return s;
    }
    TEAM_RECORD teams[2] = {};
    PLAYER_RECORD players[2][10] = {};
};

// The featured player is home but the picture's first slot is away. To show him there the teams
// trade places for the whole picture: slot (1, 0) takes home player 0, slot (0, 2) away player 2
// and slot (1, 4) home player 4.
TEST_F(SnapshotTeams, AFeaturedHomePlayerInAnAwaySlotSwapsTheTeamsOfEveryOtherSlot)
{
    PLAYER_RECORD* featured = &players[0][3];
    Snapshot_SetSideBits(featured, 0);
    const SCENE_SNAPSHOT s = Picture({{1, 3}, {1, 0}, {0, 2}, {1, 4}});
    Snapshot_Apply(&s, Home(), Away(), featured);
    const SNAPSHOT_SCRATCH* k = Snapshot_GetScratch();
    EXPECT_EQ(k->teamSwap, 1);
    EXPECT_EQ(k->slots[0].player, featured) << "slot 0 shows the featured player";
    EXPECT_EQ(k->slots[1].player, &players[0][0]) << "an away slot takes the home team";
    EXPECT_EQ(k->slots[2].player, &players[1][2]) << "a home slot takes the away team";
    EXPECT_EQ(k->slots[3].player, &players[0][4]);
    EXPECT_EQ(k->slots[4].player, nullptr) << "an empty slot stays empty";
    EXPECT_EQ(k->state, SNAPSHOT_LOADING);
    // Slot 2 shows a player of the away team in a home slot and still expects 2, so after a swap
    // the bits do not follow the slot's own side. The featured player's were set to 0 above, so
    // his 2 was written by Snapshot_Apply.
    for (int32_t j = 0; j < 4; ++j) EXPECT_EQ(Snapshot_GetSideBits(k->slots[j].player), 2) << "drawn as the away side, slot " << j;
    const PLAYEREZMENU_SET* set = PlayerEzMenu_Get();
    ASSERT_EQ(set->count, 4) << "the found players' menu models load";
    // A slot reaches its menu model through its model index, so the two must name the same player.
    for (int32_t j = 0; j < 4; ++j) EXPECT_EQ(set->slots[k->slots[j].model].player, k->slots[j].player) << "slot " << j;
}

TEST_F(SnapshotTeams, PositionMatesOfTheFeaturedPlayerAndOfEarlierSlotsGiveWayToTheNextPlayer)
{
    struct CASE {
        const char* name;
        int32_t featuredIndex;  // of the home team; -1 none
        // The list refers to an array made for the initialiser. That array lives as long as cases,
        // because the struct is an aggregate initialised directly with braces.
        std::initializer_list<std::pair<int32_t, int32_t>> slots;
        // Entry j belongs to slot j, and -1 stands for a slot left without a player.
        int32_t expected[4];  // home player indices
    };
    // In the first case slot 0 takes featured player 4, so slot 1 passes over him to 9, and slot 2
    // takes 1. In the second, slot 0 takes player 2, but slot 1 then gets player 0 and not 7, the
    // other man at position 2, and slot 2 gets 1.
    const CASE cases[] = {
        // The first home centre is featured: a home slot at centre takes the second.
        {"second at the position", 4, {{0, 4}, {0, 4}, {0, 1}}, {4, 9, 1, -1}},
        // Two slots at one position: the second takes the team's first player not yet shown.
        {"one player once", -1, {{0, 2}, {0, 2}, {0, 2}}, {2, 0, 1, -1}},
        {"no featured player", -1, {{0, 0}, {0, 1}}, {0, 1, -1, -1}},
    };
    for (const CASE& c : cases) {
        // Snapshot_Apply ignores a call while a load is under way, so each case needs a release to
        // return to idle and a new scratch to work with.
        Snapshot_ReleaseScratch();
        Snapshot_InitScratch();
        PLAYER_RECORD* featured = c.featuredIndex >= 0 ? &players[0][c.featuredIndex] : nullptr;
        if (featured != nullptr) Snapshot_SetSideBits(featured, 0);
        const SCENE_SNAPSHOT s = Picture(c.slots);
        Snapshot_Apply(&s, Home(), Away(), featured);
        for (int32_t j = 0; j < 4; ++j) {
            const PLAYER_RECORD* want = c.expected[j] >= 0 ? &players[0][c.expected[j]] : nullptr;
            EXPECT_EQ(Snapshot_GetScratch()->slots[j].player, want) << c.name << ", slot " << j;
        }
    }
}

TEST_F(SnapshotTeams, TheScratchIsAllocatedOnceAndApplyWaitsForItsTeamsAndAnIdleState)
{
    // The pointer is kept through the whole test, across a second init and a release. The scratch
    // record stays where it is and only the block it points to comes and goes.
    const SNAPSHOT_SCRATCH* k = Snapshot_GetScratch();
    ASSERT_EQ(k->ready, 1);
    void* block = k->block;
    ASSERT_NE(block, nullptr);
    for (int32_t j = 0; j < SNAPSHOT_SLOTS; ++j)
        for (int32_t i = 0; i < SNAPSHOT_HANDLES; ++i) EXPECT_NE(k->buffers[j][i], nullptr) << j << "/" << i;
    EXPECT_NE(k->buffers[0][0], k->buffers[1][0]) << "every slot its own buffers";
    Snapshot_InitScratch();
    EXPECT_EQ(k->block, block) << "a second init keeps the first allocation";

    const SCENE_SNAPSHOT s = Picture({{0, 0}});
    Snapshot_Apply(&s, Home(), nullptr, nullptr);
    Snapshot_Apply(nullptr, Home(), Away(), nullptr);
    EXPECT_EQ(k->state, SNAPSHOT_IDLE) << "without a team or a snapshot nothing is applied";
    Snapshot_Apply(&s, Home(), Away(), nullptr);
    ASSERT_EQ(k->state, SNAPSHOT_LOADING);
    const PLAYER_RECORD* shown = k->slots[0].player;
    // The teams are given the other way round, so a call that got through would put away player 0
    // in the slot instead of home player 0.
    Snapshot_Apply(&s, Away(), Home(), nullptr);
    EXPECT_EQ(k->slots[0].player, shown) << "a load under way is not replaced";
    Snapshot_ReleaseScratch();
    EXPECT_EQ(k->ready, 0);
    Snapshot_Apply(&s, Home(), Away(), nullptr);
    EXPECT_EQ(k->state, SNAPSHOT_IDLE) << "without the scratch nothing is applied";
}

TEST_F(SnapshotTeams, TheModelsLoadThenBuildTheirTexturesAndAReleaseDuringTheTexturesGoesBackToIdle)
{
    // Heights other than the picture's own sizes (0.95 and up in steps of 0.025).
    for (auto& team : players)
        for (int32_t i = 0; i < 10; ++i) team[i].height = 170.0f + 5.0f * static_cast<float>(i);
    const SCENE_SNAPSHOT s = SnapshotWriter_Picture(SNAPSHOT_WRITER_TROPHY);
    Snapshot_Apply(&s, Home(), Away(), &players[0][3]);
    ASSERT_EQ(Snapshot_GetScratch()->state, SNAPSHOT_LOADING);
    Loading_WaitIdle(Loading_GetManager());  // the models' uniform contexts
    // A job waits in the build queue (nothing runs it without the engine's frame callbacks).
    TextureQueue_Ready();
    // The queued job makes the first half stop at the textures: with something in the queue the
    // second update cannot reach ready. The composer is a local, so the job must be dropped before
    // the test ends, which the release below does.
    COMPOSER composer{};
    TextureQueue_AddFinishPart(&composer, COMPOSER_HEAD);
    Snapshot_Update();
    EXPECT_EQ(Snapshot_GetScratch()->state, SNAPSHOT_TEXTURES) << "the loading manager is idle";
    EXPECT_EQ(TextureQueue_GetState(), TEXTURE_QUEUE_RUNNING) << "the build queue started";
    Snapshot_Update();
    EXPECT_EQ(Snapshot_IsReady(), 0) << "textures still queued";
    StandIn_ClearLog();
    Snapshot_ReleaseScratch();
    EXPECT_EQ(Snapshot_GetScratch()->state, SNAPSHOT_IDLE);
    EXPECT_EQ(PlayerEzMenu_Get()->count, 0) << "the menu models go";
    EXPECT_EQ(PlayerEzMenu_IsActive(), 0);
    EXPECT_EQ(TextureQueue_GetState(), TEXTURE_QUEUE_READY) << "after the queue building their textures stopped";
    EXPECT_EQ(PlayerLoader_IsTextureQueueEmpty(), 1) << "its jobs dropped";
    EXPECT_EQ(Snapshot_GetScratch()->block, nullptr);

    // The same load again with no job waiting. The first update goes from loading to textures, and
    // the second finds the queue empty and reports ready.
    Snapshot_InitScratch();
    Snapshot_Apply(&s, Home(), Away(), &players[0][3]);
    Loading_WaitIdle(Loading_GetManager());
    Snapshot_Update();
    Snapshot_Update();
    EXPECT_EQ(Snapshot_IsReady(), 1);
    EXPECT_EQ(PlayerEzMenu_IsActive(), 1) << "the ready models have their render data";
    // The picture on the menu models: every loaded slot posed with its joints, root and size and
    // drawn on the court.
    Snapshot_Render(&s, 0);
    const PLAYEREZMENU_SET* set = PlayerEzMenu_Get();
    ASSERT_EQ(set->count, SNAPSHOT_LOADED_SLOTS);
    for (int32_t j = 0; j < set->count; ++j) {
        const PLAYER_RENDER_NODE* node = PlayerData_GetRenderNode(PlayerEzMenu_GetPlayerData(j));
        ASSERT_NE(node, nullptr) << j;
        EXPECT_EQ(node->shownKind, PLAYER_KIND_COURT) << "drawn, slot " << j;
        EXPECT_EQ(node->kind, PLAYER_KIND_HIDDEN) << "and hidden again after its draw, slot " << j;
        ASSERT_NE(node->worldJoints, nullptr);
        // The node comes from menu model j, the root and the height from slot j. The loop thus
        // relies on slot j having model j, and the message prints the index actually held.
        const int32_t shown = Snapshot_GetScratch()->slots[j].model;
        EXPECT_FLOAT_EQ(node->worldJoints[0].m[3][0], static_cast<float>(s.actors[j].root[0])) << "at the picture's root " << shown;
        // At his own height, for which the ball in his hands is placed, and at it once: the draw
        // reads his size off this root.
        const float* axis = node->worldJoints[0].m[0];
        // A rotation keeps the length of an axis, so the length of this row is the scale alone.
        // Applied twice, a scale of 1.05 would show as 1.1025, far outside the tolerance.
        const float size = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
        EXPECT_NEAR(size, PlayerModel_GetHeightScale(Snapshot_GetScratch()->slots[j].player), 1e-4f) << "slot " << j;
    }
    const SNAPSHOT_SLOT& slot = Snapshot_GetScratch()->slots[2];
    EXPECT_FLOAT_EQ(slot.root[0], static_cast<float>(s.actors[2].root[0]));
    // This is the picture's own size, not the player's: slot 2 has 0.95 + 2 * 0.025 = 1.0. The
    // tolerance is below one step, so a neighbouring slot's size would fail.
    EXPECT_NEAR(slot.scale, 1.0f, 0.01f);
    EXPECT_EQ(slot.posed, 1);
    Snapshot_Cancel();
    EXPECT_EQ(Snapshot_IsReady(), 0);
}

// Without the scratch block no slot has buffers: the picture is drawn unposed, not posed into
// buffers that are not there.
TEST_F(SnapshotTeams, WithoutItsBlockNoSlotIsPosed)
{
    Snapshot_ReleaseScratch();
    Snapshot_InitScratch();
    // The getter gives a read-only view, and the test writes through it to bring about the lack of
    // buffers.
    SNAPSHOT_SCRATCH* k = const_cast<SNAPSHOT_SCRATCH*>(Snapshot_GetScratch());
    // Only the slots' pointers are cleared. The block's own pointer keeps its value for the
    // release in TearDown.
    for (auto& slot : k->buffers)
        for (void*& b : slot) b = nullptr;
    const SCENE_SNAPSHOT s = SnapshotWriter_Picture(SNAPSHOT_WRITER_BLOCK);
    Snapshot_Apply(&s, Home(), Away(), nullptr);
    Loading_WaitIdle(Loading_GetManager());  // the models' uniform contexts
    // Two updates, one for each change of state: loading to textures, then textures to ready.
    // Missing buffers do not keep the snapshot from becoming ready.
    Snapshot_Update();
    Snapshot_Update();
    ASSERT_EQ(Snapshot_IsReady(), 1);
    Snapshot_Render(&s, 0);
    // Without a model the loop below would pass having checked nothing.
    ASSERT_GT(PlayerEzMenu_Get()->count, 0);
    for (int32_t j = 0; j < PlayerEzMenu_Get()->count; ++j) {
        EXPECT_EQ(Snapshot_GetScratch()->slots[j].posed, 0) << j;
        const PLAYER_RENDER_NODE* node = PlayerData_GetRenderNode(PlayerEzMenu_GetPlayerData(j));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->shownKind, PLAYER_KIND_HIDDEN) << "an unposed model is not drawn, slot " << j;
    }
}

TEST(SnapshotJoints, MirrorsPairUpAndOnlyTheLastTwoAreStoredAsTheyAre)
{
    for (int32_t j = 0; j < SNAPSHOT_JOINTS; ++j) {
        // A mirror's mirror is the joint itself, so swapping left and right twice restores a pose.
        // The mirror is used as an index here and must lie inside the table.
        EXPECT_EQ(SNAPSHOT_JOINT_TABLE[SNAPSHOT_JOINT_TABLE[j].mirror].mirror, j) << j;
        EXPECT_EQ(SNAPSHOT_JOINT_TABLE[j].kind, j >= 21 ? 1 : 0) << j;
    }
    // Joints 9 and 15 are their own mirrors, while 10 pairs with 16. A table in which every joint
    // mirrored itself would pass the loop above, and the last line rules that out.
    EXPECT_EQ(SNAPSHOT_JOINT_TABLE[9].mirror, 9);
    EXPECT_EQ(SNAPSHOT_JOINT_TABLE[15].mirror, 15);
    EXPECT_EQ(SNAPSHOT_JOINT_TABLE[10].mirror, 16);
}

}  // namespace
