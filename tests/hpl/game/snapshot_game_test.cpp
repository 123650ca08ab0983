// The program's path for a news photo drawn live: an exhibition game of the sample folder started
// by the game module, whose start readies the picture's scratch and whose unload releases it. A
// written picture over the game's two teams poses the featured player's court actor where the
// picture stands him, lends him render handles of its own and draws the game's scene; a release
// gives the actor back his own joints and handles.
#include <gtest/gtest.h>

#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/playermodel.h"
#include "hpl/code/menus/snapshot.h"
#include "basketball/code/ballmodels.h"
#include "common/code/shell/settings.h"
#include "gfx/device.h"
#include "gfx/texture.h"
#include "host/os/files.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/gfx_device_fixture.h"
#include "tests/support/in_a_game.h"
#include "tools/game/peoplewriter.h"
#include "tools/game/snapshotwriter.h"

namespace {

class SnapshotInAGame : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(in_a_game::OpenDevice(&config));
        in_a_game::InstallModels();
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        for (const char* team : {"home101.iff", "away102.iff"})
            ASSERT_TRUE(Archive_SaveFile(tmp / team, PeopleWriter_TeamArchive(team)));
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
        detail = Settings_GetValue(PLAYER_DETAIL_SETTING);
        Settings_SetValue(PLAYER_DETAIL_SETTING, 2);
    }
    void TearDown() override
    {
        Game_Unload();
        in_a_game::ReleaseGame();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        Settings_SetValue(PLAYER_DETAIL_SETTING, detail);
        in_a_game::CloseDevice(config);
        ShellTest::TearDown();
    }
    // One frame whose only draw is the live picture.
    void RenderFrame(const SCENE_SNAPSHOT* picture)
    {
        GFX_DEVICE* device = Gfx_GetDevice();
        Gfx_WaitForPusher();
        Gfx_BeginFrame();
        Snapshot_Render(picture, 1);
        Gfx_EndFrame();
        for (int32_t i = 0; i < device->slotCount; ++i) FrameSlot_Wait(&device->slots[i], 0);
        Gfx_WaitForPusher();
    }

    GfxDeviceConfig config;
    int32_t detail = 0;
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

TEST_F(SnapshotInAGame, ALivePicturePosesTheFeaturedActorDrawsTheSceneAndAReleaseGivesHimBackHisOwn)
{
    ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
    const SNAPSHOT_SCRATCH* k = Snapshot_GetScratch();
    ASSERT_EQ(k->ready, 1) << "the game's start readies the scratch";
    EXPECT_EQ(k->home, Game_GetHomeTeam());
    EXPECT_EQ(k->away, Game_GetAwayTeam());

    COURT_ACTOR* actor = nullptr;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr && actor == nullptr; a = a->nextActor)
        if (a->kind == ACTOR_KIND_PLAYER && Actor_GetRosterPlayer(a) != nullptr && a->jointMatrices != nullptr) actor = a;
    ASSERT_NE(actor, nullptr);
    PLAYER_RECORD* featured = Actor_GetRosterPlayer(actor);
    PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(actor);
    ASSERT_NE(record, nullptr);
    void* ownJersey = record->models[0];
    ASSERT_NE(ownJersey, nullptr) << "the game gave him his cloth";
    MATRIX4 ownJoints[ACTOR_JOINT_COUNT];
    std::memcpy(ownJoints, actor->jointMatrices, sizeof ownJoints);

    const SCENE_SNAPSHOT picture = SnapshotWriter_Picture(SNAPSHOT_WRITER_DUNK, 0);
    Snapshot_Apply(&picture, Game_GetHomeTeam(), Game_GetAwayTeam(), featured);
    ASSERT_EQ(k->slots[0].player, featured);

    const uint32_t ballsBefore = Ball_GetModelsState()->drawn;
    RenderFrame(&picture);
    EXPECT_EQ(k->swappedIn, &picture);
    ASSERT_EQ(k->actors[0], actor) << "slot 0's player is posed on his court actor";
    // The root joint stands where the picture stands him, lifted by the pose's root height.
    const MATRIX4& root = actor->jointMatrices[0];
    EXPECT_NEAR(root.m[3][0], static_cast<float>(picture.actors[0].root[0]), 1.0f);
    EXPECT_NEAR(root.m[3][2], static_cast<float>(picture.actors[0].root[2]), 1.0f);
    EXPECT_NEAR(root.m[3][1], static_cast<float>(picture.actors[0].root[1]) + 100.0f, 1.0f);
    EXPECT_NE(record->models[0], ownJersey) << "the picture's own cloth, not the game's";
    EXPECT_EQ(record->models[0], k->buffers[0][0]) << "built in the slot's own buffer";
    EXPECT_EQ(k->handles[0][0], ownJersey) << "his own kept aside";
    EXPECT_GT(Ball_GetModelsState()->drawn, ballsBefore) << "the game's scene drew the picture's ball";

    // Drawn again, the same picture is not swapped again: what is kept aside stays his own.
    RenderFrame(&picture);
    EXPECT_EQ(std::memcmp(k->saved[0], ownJoints, sizeof ownJoints), 0);

    Snapshot_ReleaseScratch();
    EXPECT_EQ(k->ready, 0);
    EXPECT_EQ(std::memcmp(actor->jointMatrices, ownJoints, sizeof ownJoints), 0) << "his own joints are back";
    EXPECT_EQ(record->models[0], ownJersey) << "and his own cloth";
    Snapshot_InitScratch();  // as a new game's start would; the unload releases it
    Game_Unload();
    EXPECT_EQ(k->ready, 0) << "the game's unload releases the scratch";
}

}  // namespace
