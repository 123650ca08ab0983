// The program's path: an exhibition game of the sample folder's archives, loaded by the game
// loader and started by the game module on the software device. The stadium loads its scenes from
// the stadium archive, the bench players and the side-line people take the arena's locators, and
// one frame of the game's scene draw runs the stadium in the reflection view and the main view
// into a frame that the device plays.
#include <gtest/gtest.h>

#include "common/code/arena/sideline.h"

#include <cstdint>
#include <vector>

#include "basketball/code/director/lightmap.h"
#include "gfx/texture.h"
#include "tools/game/gamefolderwriter.h"
#include "basketball/code/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/stations.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/volume.h"
#include "common/code/arena/fxtweakables.h"
#include "common/code/arena/stadium.h"
#include "common/code/standins/standin.h"
#include "gfx/device.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/texture.h"
#include "host/gfx/gfx.h"
#include "host/os/files.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/gamedraw.h"
#include "hpl/code/game/reflection.h"
#include "common/code/standins/gamemodes.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/gfx_device_fixture.h"
#include "tests/support/in_a_game.h"
#include "tools/game/stadiumwriter.h"

namespace {

class StadiumInAGame : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(in_a_game::OpenDevice(&config));
        in_a_game::InstallModels();
        // The stadium archive's other types, as the program's start registers them.
        Volume_RegisterHandler();
        FxTweakables_RegisterHandlers();
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
    }
    void TearDown() override
    {
        Game_Unload();
        in_a_game::ReleaseGame();
        Volume_UnregisterHandler();
        FxTweakables_UnregisterHandlers();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        in_a_game::CloseDevice(config);
        ShellTest::TearDown();
    }
    void StartGame() { in_a_game::LoadAndStartGame(); }
    // One frame of the game's scene draw, played by the device: the primitives it drew.
    uint32_t DrawOneFrame(void (*draw)())
    {
        GFX_DEVICE* device = Gfx_GetDevice();
        Gfx_WaitForPusher();
        const uint32_t before = HostGfx_GetPrimitiveCount(device->device);
        Gfx_BeginFrame();
        draw();
        Gfx_EndFrame();
        for (int32_t i = 0; i < device->slotCount; ++i) FrameSlot_Wait(&device->slots[i], 0);
        Gfx_WaitForPusher();
        return HostGfx_GetPrimitiveCount(device->device) - before;
    }
    static int32_t MeshTag(MODEL_INSTANCE* model, const char16_t* node)
    {
        const SCENE_NODE* n = Scene_FindNodeByHash(model, Hash_Wide(node));
        return n != nullptr && n->mesh != nullptr ? n->mesh->frameTag : -1;
    }

    GfxDeviceConfig config;
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

TEST_F(StadiumInAGame, TheGameLoadsTheArenaSeatsItsPeopleOnTheLocatorsAndDrawsBothViews)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const STADIUM_STATE* s = Stadium_GetState();
    ASSERT_EQ(Stadium_IsLoaded(), 1);
    ASSERT_NE(s->arena, nullptr) << "the arena scene of the stadium archive";
    ASSERT_NE(s->courtSide, nullptr);
    EXPECT_NE(s->flights, nullptr);
    EXPECT_NE(s->locatorSet, nullptr);
    EXPECT_NE(s->cameraPositions, nullptr);
    EXPECT_EQ(s->streamLinked, 1);
    EXPECT_EQ(Stadium_GetFlightCount(), 3);
    EXPECT_FLOAT_EQ(Stadium_GetCrowdReferenceHeight(), STADIUM_WRITER_CROWD_HEIGHT);

    // The gameplay's set-up seated both benches on the arena's seats and stood the coaches and
    // the cameramen on its station locators.
    std::vector<STADIUM_LOCATOR_DESC> locators = StadiumWriter_SampleLocators();
    auto locator = [&](int32_t entry) {
        for (const STADIUM_LOCATOR_DESC& l : locators)
            if (l.entry == entry) return l;
        return STADIUM_LOCATOR_DESC{-1, 0, 0, 0, 0};
    };
    for (int32_t side = 0; side < 2; ++side) {
        int32_t i = 0;
        for (COURT_ACTOR* a = TeamAI_GetRecord(side)->bench; a != nullptr; a = Actor_NextSameSide(a), ++i) {
            VECTOR4 seat;
            ASSERT_EQ(Actor_GetBenchSeat(a, &seat), i);
            const STADIUM_LOCATOR_DESC l = locator((side == 0 ? STADIUM_HOME_SEATS : STADIUM_AWAY_SEATS) + i);
            EXPECT_FLOAT_EQ(seat.x, l.x) << "side " << side << " seat " << i;
            EXPECT_FLOAT_EQ(seat.z, l.z) << "side " << side << " seat " << i;
        }
        EXPECT_GT(i, 0);
    }
    COURT_ACTOR* coach = Actor_GetHomeHeadCoach();
    ASSERT_NE(coach, nullptr);
    VECTOR4 p;
    ANGLE16 f;
    EXPECT_EQ(Actor_GetStationSpot(coach, &p, &f, 0), 1) << "the arena's spot";
    EXPECT_EQ(Actor_GetStationSpot(Actor_GetCameramanList(), &p, &f, 0), 1);

    // One frame: the stadium draws into the main view, and the device plays the frame's
    // triangles; without the stadium the same frame draws fewer. A first frame poses the people, so
    // both measured frames carry the floor shadows of the frame before.
    DrawOneFrame(Game_DrawScene);
    const uint32_t with = DrawOneFrame(Game_DrawScene);
    EXPECT_GT(with, 0u) << "the device drew the frame";
    EXPECT_GT(MeshTag(s->arena, u"BOWL_N"), 0) << "the main view drew the bowl";
    EXPECT_GT(MeshTag(s->arena, u"ANIM_00"), 0) << "the board of state 0";
    EXPECT_EQ(MeshTag(s->arena, u"ANIM_05"), 0) << "no other state's board";
    EXPECT_EQ(MeshTag(s->arena, u"BOWL_REFLECTION"), 0) << "nothing of the reflection view's";
    EXPECT_GT(MeshTag(s->courtSide, u"SCORERS_TABLE"), 0) << "the court-side scene after the arena";
    // The reflection stage as the scene draw runs it once the floor reflects: only the marked
    // copies (the sample's floor does not reflect yet, so its stage is run here by itself).
    DrawOneFrame([] {
        Game_BeginReflection();
        Reflection_DrawScene(0);
        Game_EndReflection();
    });
    EXPECT_GT(MeshTag(s->arena, u"BOWL_REFLECTION"), MeshTag(s->arena, u"BOWL_N")) << "the reflection view drew its copy";
    EXPECT_GT(MeshTag(s->arena, u"XP_ANIM_00"), 0);
    EXPECT_EQ(Game_IsBusy(), 0);
    Stadium_Unload();
    const uint32_t without = DrawOneFrame(Game_DrawScene);
    EXPECT_GT(with, without) << "the stadium's passes drew triangles of their own";
}

}  // namespace

namespace {

// The stadium's place in the scene draw: in the main view after the side-line figures, before the
// matchup markers and the fan props; a special event's outdoor court marks where it ran (its pre- and post-draw).
TEST(StadiumInTheSceneDraw, TheStadiumDrawsInTheMainViewAfterTheSidelineFigures)
{
    StandIn_Reset();
    StandInGameSettings_Reset();
    Reflection_Reset();
    View_ModuleInit();
    GameSettings_GetRecord()->gameType = 7;
    int32_t figures = 0;
    StandIn_SetAnswer("FigureGroup_Create", reinterpret_cast<intptr_t>(&figures));
    ASSERT_EQ(SidelineGame_Init(), 1);
    Stadium_LoadScenes(nullptr);
    StandIn_ClearLog();
    Game_DrawScene();
    SidelineGame_Shutdown();
    const int32_t sideline = StandIn_IndexOf("FigureGroup_Draw");
    const int32_t pre = StandIn_IndexOf("OutdoorCourt_PreDraw");
    const int32_t post = StandIn_IndexOf("OutdoorCourt_PostDraw");
    const int32_t fanProps = StandIn_IndexOf("FanProps_Draw");
    EXPECT_GE(sideline, 0);
    EXPECT_GT(pre, sideline);
    EXPECT_GT(post, pre);
    EXPECT_GT(fanProps, post);
    EXPECT_EQ(StandIn_CountOf("OutdoorCourt_PreDraw"), 1u) << "the main view only";
    Stadium_Unload();
    Reflection_Reset();
    View_ModuleShutdown();
    StandInGameSettings_Reset();
    StandIn_Reset();
}

// The game's start finds the court light map the game data carries and the models are tinted by
// the floor under them: brighter mid-court than at a side line or a corner, forgotten at the unload.
TEST_F(StadiumInAGame, TheGameFindsTheCourtLightMapOfItsGameData)
{
    Texture_RegisterResourceHandler(nullptr);  // as the program's start does: textures bind as they load
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const TEXTURE_RECORD* map = LightMap_Get();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->width, GAMEFOLDER_LIGHTMAP_WIDTH);
    EXPECT_EQ(map->height, GAMEFOLDER_LIGHTMAP_HEIGHT);
    const uint32_t centre = LightMap_Sample(0.0f, 0.0f, 0.0f), side = LightMap_Sample(760.0f, 0.0f, 0.0f);
    EXPECT_EQ(centre >> 24, 0xFFu) << "opaque";
    EXPECT_GT(centre & 0xFFu, side & 0xFFu);
    EXPECT_EQ(LightMap_Sample(5000.0f, 0.0f, -9000.0f), LightMap_Sample(775.0f, 0.0f, -1432.0f)) << "off the court: the corner cell";
    Game_Unload();
    EXPECT_EQ(LightMap_Get(), nullptr);
    in_a_game::ReleaseGame();
    Texture_UnregisterResourceHandler();
}

}  // namespace
