// The program's path for the players' cloth: an exhibition game of the sample folder, whose side
// and shorts archives hold the writer's garments, loaded and started by the game module with the
// cloth handler and workers as the program's start makes them. Every rostered player gets his
// jersey and shorts instances, every drawn frame hands one job per garment to the workers through
// the frame's own lists, and the unload releases every handle after its jobs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/playercloth.h"
#include "basketball/code/playermodel.h"
#include "basketball/code/rigs/rigs.h"
#include "common/code/animation/righolder.h"
#include "common/code/animation/cloth.h"
#include "common/code/animation/clothjobs.h"
#include "common/code/shell/settings.h"
#include "gfx/cmdlist.h"
#include "gfx/device.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/texture.h"
#include "host/os/files.h"
#include "host/os/os.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/game/gamedraw.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/gfx_device_fixture.h"
#include "tests/support/in_a_game.h"
#include "tools/game/peoplewriter.h"

namespace {

class ClothInAGame : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(in_a_game::OpenDevice(&config));
        in_a_game::InstallModels();
        // As GameInit does (the models' set-up links the cloth handler): workers on two processors.
        const int32_t processors[4] = {0, 1, -1, -1};
        Cloth_StartWorkers(4, processors);
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        for (const char* team : {"home101.iff", "away102.iff"})
            ASSERT_TRUE(Archive_SaveFile(tmp / team, PeopleWriter_TeamArchive(team)));
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
        detail = Settings_GetValue(PLAYER_DETAIL_SETTING);
        Settings_SetValue(PLAYER_DETAIL_SETTING, 3);  // the high-detail body wears simulated cloth
    }
    void TearDown() override
    {
        Game_Unload();
        in_a_game::ReleaseGame();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        Settings_SetValue(PLAYER_DETAIL_SETTING, detail);
        Cloth_StopWorkers();
        in_a_game::CloseDevice(config);
        ShellTest::TearDown();
    }
    void DrawOneFrame()
    {
        Lib_Update();
        Game_MenuUpdate(nullptr);
        GFX_DEVICE* device = Gfx_GetDevice();
        Gfx_WaitForPusher();
        Gfx_BeginFrame();
        lastStamp = static_cast<uint32_t>(Gfx_GetCommandLists()->frame);
        Game_Draw();
        Gfx_EndFrame();
        for (int32_t i = 0; i < device->slotCount; ++i) FrameSlot_Wait(&device->slots[i], 0);
        Gfx_WaitForPusher();
    }

    GfxDeviceConfig config;
    int32_t detail = 0;
    uint32_t lastStamp = 0;
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

TEST_F(ClothInAGame, EveryPlayerWearsTheFoldersClothAndEachDrawnFrameSimulatesIt)
{
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    ASSERT_EQ(Game_IsLoaded(), 1);
    ASSERT_GE(Cloth_GetWorkerCount(), 1);
    std::vector<JERSEY_CLOTH_HANDLE*> jerseys;
    for (int32_t i = 0; i < GamePlayer_GetRecordCount(); ++i) {
        PLAYER_GAME_RECORD* r = GamePlayer_GetRecord(i);
        if (r == nullptr || r->rosterPlayer == nullptr) continue;
        auto* jersey = static_cast<JERSEY_CLOTH_HANDLE*>(GamePlayer_GetModelHandle(r, 0));
        auto* shorts = static_cast<SHORTS_CLOTH_HANDLE*>(GamePlayer_GetModelHandle(r, 1));
        ASSERT_NE(jersey, nullptr) << "record " << i;
        ASSERT_NE(shorts, nullptr);
        EXPECT_NE(jersey->instance, nullptr) << "record " << i << ": his jersey from the side's cloth archive";
        EXPECT_NE(shorts->instance, nullptr) << "record " << i << ": his shorts from the shorts archive";
        if (jersey->instance != nullptr) jerseys.push_back(jersey);
    }
    ASSERT_GE(jerseys.size(), 10u);

    const uint32_t before = Cloth_GetSubmittedJobCount(), ticksBefore = Cloth_GetRunTicks();
    for (int32_t f = 0; f < 4; ++f) DrawOneFrame();
    const uint32_t jobs = Cloth_GetSubmittedJobCount() - before;
    EXPECT_GT(jobs, 0u) << "the draw pass hands the garments to the workers";
    EXPECT_NE(Cloth_GetRunTicks(), ticksBefore) << "the workers spent time simulating them";
    EXPECT_EQ(jobs % 2, 0u) << "a job per garment: jersey and shorts together";
    int32_t stamped = 0, placed = 0;
    for (JERSEY_CLOTH_HANDLE* j : jerseys) {
        if (j->frameStamp == 0) continue;
        ++stamped;
        EXPECT_EQ(ClothQueue_HasPending(ClothQueue_Get(), j->frameStamp), 0) << "the pusher waited for the frame's jobs";
        // Reset on the pose: the pinned top ring is not at its stored rest any more.
        const VECTOR4 at = Cloth_Current(j->instance)[8], rest = Cloth_Rest(j->instance)[8];
        if (std::memcmp(&at, &rest, sizeof at) != 0) ++placed;
    }
    EXPECT_GE(stamped, 10) << "every drawn player's jersey keeps the stamp of its last job";
    EXPECT_EQ(placed, stamped);
    // The high body's compiled rig passed its check against the folder's high body, and the drawn
    // frames ran it: its bones past the animation's joints are finite and at the player's size.
    int32_t rigged = 0;
    for (PLAYER_RENDER_NODE* n = PlayerModels_FirstNode(); n != nullptr; n = PlayerModels_NextNode(n)) {
        const auto* rig = static_cast<const NEW_MATHNODE_COMPUTER_GENSRC*>(n->set->court.bodyRig.holder);
        ASSERT_EQ(n->set->court.bodyName, PLAYER_BODY_HIGH);
        EXPECT_EQ(rig->plainEvaluator, &RigEval_PlayerBodyHigh);
        if (rig->scale <= 0.0f) continue;  // never drawn (a bench player)
        ++rigged;
        const MATRIX4* bones = n->set->court.GetBodyModel()->nodes[0].boneMatrices;
        for (uint32_t b : {25u, 78u, 50u, 112u, 120u}) {
            const float* row0 = bones[b].m[0];
            EXPECT_NEAR(std::sqrt(row0[0] * row0[0] + row0[1] * row0[1] + row0[2] * row0[2]), rig->scale, 2e-3f * rig->scale)
                << "bone " << b;
        }
    }
    EXPECT_GE(rigged, 10) << "the ten on court";

    // A frame whose memory is used up down to its commands: the submit queues nothing and answers
    // null (the draw pass then draws the garment as skinned); with the room back it queues again.
    std::vector<float> joints(12 * 128, 0.0f);
    for (int32_t j = 0; j < 128; ++j) joints[12 * j + 0] = joints[12 * j + 5] = joints[12 * j + 10] = 1.0f;
    MATRIX_FORMAT pose{};
    pose.flags = PALETTE_HEADER_FLAGS | (128u << 18);
    pose.registerValue = 1.0f;
    pose.stride = PALETTE_ENTRY_BYTES;
    pose.data = joints.data();
    const VECTOR4 down{0.0f, -1.0f, 0.0f, 0.0f};
    Gfx_WaitForPusher();
    Gfx_BeginFrame();
    lastStamp = static_cast<uint32_t>(Gfx_GetCommandLists()->frame);
    COMMAND_LIST* list = Gfx_GetCommandLists()->defaultList;
    while (list != nullptr && CmdList_IsImmediate(list)) list = list->next;
    ASSERT_NE(list, nullptr);
    uint8_t* const top = list->data;
    list->data = list->write + CMDLIST_TAIL_BYTES + 64;
    const uint32_t queued = Cloth_GetSubmittedJobCount();
    EXPECT_EQ(Cloth_SubmitJob(jerseys[0]->instance, &pose, &down, 1.0f, 1, 1.0f / 60.0f, 1), nullptr);
    EXPECT_EQ(Cloth_GetSubmittedJobCount(), queued) << "nothing queued without frame memory";
    list->data = top;
    EXPECT_NE(Cloth_SubmitJob(jerseys[0]->instance, &pose, &down, 1.0f, 1, 1.0f / 60.0f, 1), nullptr);
    EXPECT_EQ(Cloth_GetSubmittedJobCount(), queued + 1);
    jerseys[0]->frameStamp = lastStamp;
    Gfx_EndFrame();
    Gfx_WaitForPusher();
    Game_Unload();
    EXPECT_EQ(ClothQueue_HasPending(ClothQueue_Get(), lastStamp), 0) << "nothing left running over the freed block";
}

}  // namespace
