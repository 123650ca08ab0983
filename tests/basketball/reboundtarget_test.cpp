// The rebound-target marker: drawn only with the option on, in live play and outside the replay
// views; its last floor point is what each gameplay frame records; without its model every draw
// does nothing and the set-up still succeeds.
#include "basketball/code/reboundtarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basketball/code/gamestate.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/standins/standin.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "tests/support/engine_resources.h"
#include "tests/support/headless_game.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/arenawriter.h"
#include "zqresource/context.h"

namespace {

// Starts each test from a state in which the marker may be drawn: a game running, live play,
// option on. The tear-down order matters: the marker shuts down before the package with its model
// is unloaded, and the model handlers stay registered until that unload is done.
class ReboundMarker : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport_StartEngineResources();
        Model_Init();
        Model_InstallMaterialHooks();
        Model_RegisterHandlers(Resource_GetGlobal());
        ASSERT_TRUE(game.Start());
        Game_GetState()->phase = PHASE_LIVE;
        GameSettings_SetReboundTarget(1);
    }
    void TearDown() override
    {
        ReboundTarget_Shutdown();
        // Stays 0 in a test that never loaded the model, so there is nothing to unload.
        if (loaded) Resource_UnloadRootContext(Resource_GetGlobal(), kPackage);
        game.Stop();
        Model_UnregisterHandlers();
        Model_Shutdown();
        StandIn_Reset();
        GameSettings_SetReboundTarget(0);
    }
    // Writes an archive holding just the marker's model and loads it as a package. An ASSERT here
    // returns from this helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as
    // well.
    void LoadModel()
    {
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        ArenaWriter_AddReboundTarget(&w, dram);
        ASSERT_TRUE(Archive_SaveFile(tmp / "marker.iff", w.WriteStatic()));
        const std::string path = tmp / "marker.iff";
        // Widens the path one char at a time, which keeps its meaning for ASCII paths.
        const std::u16string wide(path.begin(), path.end());
        loaded = Resource_LoadContext(Resource_GetGlobal(), &context, kPackage, wide.c_str(), 0, nullptr, nullptr, nullptr, 0, u"t", 1);
        ASSERT_EQ(loaded, 1);
    }
    static constexpr NAME_HASH kPackage = 0x5A5A0134u;
    HEADLESS_GAME game;
    TEMP_FOLDER tmp;
    // A member rather than a local of LoadModel, so it lasts until the tear-down unloads the
    // package.
    ZQSTATICCONTEXT context;
    int32_t loaded = 0;
};

// At namespace scope because the query is a plain function pointer: a lambda converts to one only
// without captures, so it can't reach a local of the test.
int32_t g_menuPaused = 0;  // an in-game menu holds the game paused

TEST_F(ReboundMarker, TheMarkerIsDrawnOnlyWithTheOptionInLivePlayAndOutsideTheReplayViews)
{
    ASSERT_NO_FATAL_FAILURE(LoadModel());
    ASSERT_EQ(ReboundTarget_Init(), 1);
    ASSERT_NE(ReboundTarget_GetState()->node, nullptr);
    const VECTOR4 first{120.0f, 0.0f, -300.0f, 1.0f}, second{-40.0f, 0.0f, 500.0f, 1.0f};
    ReboundTarget_Draw(&first);
    EXPECT_EQ(ReboundTarget_GetState()->draws, 1);
    EXPECT_FLOAT_EQ(ReboundTarget_GetState()->lastPosition.x, 120.0f);
    // The draws below reuse this node, so the pointer taken here also shows the effect of the
    // replayed frame.
    const SCENE_NODE* node = ReboundTarget_GetState()->node;
    EXPECT_FLOAT_EQ(node->local.m[0][0], 2.25f) << "spread 2.25 times across the floor";
    EXPECT_FLOAT_EQ(node->local.m[1][1], 1.0f);
    // Row 3 of the matrix holds the translation, so this is the z of the first point.
    EXPECT_FLOAT_EQ(node->local.m[3][2], -300.0f);
    struct CASE {
        const char* what;
        const char* answer;  // non-null: the game settings option is off
        int32_t phase;
        int32_t menuPaused = 0;
        // A pointer to a member that is itself a function pointer: it names which query the case
        // replaces, and null replaces none.
        int32_t (*GAME_QUERIES::*drawing)() = nullptr;  // the replay view whose scene is being drawn
    };
    int32_t (*const wasPaused)() = GameQuery_Get()->isPaused;
    GameQuery_Get()->isPaused = [] { return g_menuPaused; };
    const auto drawing = [] { return 1; };
    // Each case breaks one condition and leaves the others met, so a draw that gets through points
    // to the check that failed.
    for (const CASE& c : {CASE{"option off", "GameSettings_IsReboundTargetOn", PHASE_LIVE}, CASE{"menu pause", nullptr, PHASE_LIVE, 1},
                          CASE{"instant replay view", nullptr, PHASE_LIVE, 0, &GAME_QUERIES::isInstantReplayDrawing},
                          CASE{"action replay scene", nullptr, PHASE_LIVE, 0, &GAME_QUERIES::isReplaySceneDrawing},
                          CASE{"not live play", nullptr, PHASE_LIVE - 1}}) {
        // Set again on each pass, since the first case turns the option off and the later ones
        // need it on.
        GameSettings_SetReboundTarget(1);
        g_menuPaused = c.menuPaused;
        // Only whether the name is null matters; the text itself is not looked up.
        if (c.answer != nullptr) GameSettings_SetReboundTarget(0);  // the option named off
        int32_t (*was)() = nullptr;
        if (c.drawing != nullptr) {
            was = GameQuery_Get()->*c.drawing;
            GameQuery_Get()->*c.drawing = drawing;
        }
        Game_GetState()->phase = c.phase;
        ReboundTarget_Draw(&second);
        // Put back before the checks and before the next case, which must see this view as not
        // drawing.
        if (c.drawing != nullptr) GameQuery_Get()->*c.drawing = was;
        // The count is still 1 from the first draw, and x is still 120 rather than the -40 of the
        // refused point.
        EXPECT_EQ(ReboundTarget_GetState()->draws, 1) << c.what << ": nothing drawn";
        EXPECT_FLOAT_EQ(ReboundTarget_GetState()->lastPosition.x, 120.0f) << c.what << ": the recorded point stays";
    }
    Game_GetState()->phase = PHASE_LIVE;
    GameSettings_SetReboundTarget(1);
    g_menuPaused = 0;
    GameQuery_Get()->isPaused = wasPaused;
    // The same point that was refused five times is drawn once the conditions are met again, so
    // the point itself was not the cause.
    ReboundTarget_Draw(&second);
    EXPECT_EQ(ReboundTarget_GetState()->draws, 2);
    // The replayed x of 7 differs from both live points, so the node and the recorded point can be
    // told apart afterwards.
    const REBOUNDTARGET_RECORD played{7.0f, 9.0f};
    ReboundTarget_PlayReplayFrame(&played);
    EXPECT_EQ(ReboundTarget_GetState()->draws, 3) << "a replayed frame draws the marker where it was";
    EXPECT_FLOAT_EQ(node->local.m[3][0], 7.0f);
    EXPECT_FLOAT_EQ(ReboundTarget_GetState()->lastPosition.x, -40.0f) << "playback does not move the live point";
}

// Drawn frame after frame, the marker stands on each spot at its own size: its bones start from
// their rest pose at each draw (moved on from the last draw's world matrices, it grew and left
// its spot).
TEST_F(ReboundMarker, EachDrawPlacesTheMarkerOnItsSpotAtItsOwnSize)
{
    ASSERT_NO_FATAL_FAILURE(LoadModel());
    ASSERT_EQ(ReboundTarget_Init(), 1);
    const SCENE_NODE* node = ReboundTarget_GetState()->node;
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->boneMatrices, nullptr);
    // The last spot repeats the one before it, so a drift between draws shows even when the marker
    // should not move.
    const VECTOR4 spots[] = {{120.0f, 0.0f, -300.0f, 1.0f}, {-40.0f, 0.0f, 500.0f, 1.0f}, {-40.0f, 0.0f, 500.0f, 1.0f}};
    for (const VECTOR4& at : spots) {
        ReboundTarget_Draw(&at);
        // A spread applied on top of the last draw's would read 2.25 x 2.25 = 5.0625 at the second
        // spot.
        EXPECT_NEAR(node->boneMatrices[0].m[0][0], REBOUNDTARGET_SCALE, 1e-4f) << "spread once, not once a draw";
        EXPECT_NEAR(node->boneMatrices[0].m[1][1], 1.0f, 1e-4f);
        EXPECT_NEAR(node->boneMatrices[0].m[3][0], at.x, 1e-3f);
        EXPECT_NEAR(node->boneMatrices[0].m[3][2], at.z, 1e-3f);
    }
    EXPECT_EQ(ReboundTarget_GetState()->draws, 3);
}

TEST_F(ReboundMarker, WithoutItsModelEveryDrawDoesNothingAndTheSetUpStillSucceeds)
{
    EXPECT_EQ(ReboundTarget_Init(), 1);
    EXPECT_EQ(ReboundTarget_GetState()->node, nullptr);
    // The set-up links the marker even with no node, and the shutdown below clears the flag.
    EXPECT_EQ(ReboundTarget_GetState()->linked, 1);
    const VECTOR4 p{1.0f, 0.0f, 2.0f, 1.0f};
    ReboundTarget_Draw(&p);
    // The null point is tried only while there is no node; this does not cover a null point with
    // the model loaded.
    ReboundTarget_Draw(nullptr);
    const REBOUNDTARGET_RECORD r{1.0f, 2.0f};
    ReboundTarget_PlayReplayFrame(&r);
    ReboundTarget_Record();
    EXPECT_EQ(ReboundTarget_GetState()->draws, 0);
    // The fixture's tear-down calls this a second time, so a repeated shutdown has to do no harm.
    ReboundTarget_Shutdown();
    EXPECT_EQ(ReboundTarget_GetState()->linked, 0);
}

}  // namespace
