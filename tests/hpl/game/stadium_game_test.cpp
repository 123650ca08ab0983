// The program's path: an exhibition game of the sample folder's archives, loaded by the game
// loader and started by the game module on the software device. The stadium loads its scenes from
// the stadium archive, the bench players and the side-line people take the arena's locators, and
// one frame of the game's scene draw runs the stadium in the reflection view and the main view
// into a frame that the device plays.
#include <gtest/gtest.h>

#include <cstring>

#include "basketball/code/sideline.h"

#include <cstdint>
#include <vector>

#include "basketball/code/director/lightmap.h"
#include "gfx/texture.h"
#include "gfx/view.h"
#include "tools/game/gamefolderwriter.h"
#include "basketball/code/gamemodehooks.h"
#include "tests/support/played_frame.h"
#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/stations.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/volume.h"
#include "basketball/code/playermodel.h"
#include "basketball/code/sweat.h"
#include "common/code/arena/fxtweakables.h"
#include "common/code/arena/effects.h"
#include "common/code/arena/fanscarves.h"
#include "common/code/arena/lensflare.h"
#include "common/code/arena/outdoorcourt.h"
#include "common/code/arena/texanim.h"
#include "common/code/arena/weather.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/shotevents.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/crowdpedestrians.h"
#include "common/code/arena/crowdscene.h"
#include "common/code/arena/stadium.h"
#include "common/code/camera/camera.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/shell/settings.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "core/random.h"
#include "gfx/device.h"
#include "gfx/model.h"
#include "gfx/prim.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/texture.h"
#include "host/gfx/gfx.h"
#include "host/os/files.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/gamedraw.h"
#include "hpl/code/game/reflection.h"
#include "tests/support/game_settings.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/gfx_device_fixture.h"
#include "tests/support/in_a_game.h"
#include "tests/support/sideline_figures.h"
#include "tools/game/arenafxwriter.h"
#include "tools/game/stadiumwriter.h"

namespace {

class StadiumInAGame : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(in_a_game::OpenDevice(&config));
        Prim_Init();  // the primitives the arena's sprites and streaks draw with, as the program starts them
        in_a_game::InstallModels();
        // The stadium archive's other types, as the program's start registers them: its textures
        // bind as they load.
        Texture_RegisterResourceHandler(nullptr);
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
        Texture_UnregisterResourceHandler();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        Prim_Shutdown();
        in_a_game::CloseDevice(config);
        ShellTest::TearDown();
    }
    void StartGame() { in_a_game::LoadAndStartGame(); }
    // A plain street game (game type 7) with the sample's arena made an outdoor court.
    static GAME_SETTINGS* StreetGameOutdoors()
    {
        GAME_SETTINGS* settings = GameSettings_GetRecord();
        settings->gameType = 7;
        settings->subType = 0;
        settings->arena->kind = 3;
        return settings;
    }
    // One frame of the game's scene draw, played by the device: the primitives it drew.
    uint32_t DrawOneFrame(void (*draw)()) { return PlayedFrame_Primitives(draw); }
    // Game frames of the module's update at 60 a second.
    static void RunFrames(int32_t n)
    {
        static MENU_CONTROLLER frames;
        frames = MENU_CONTROLLER{};
        frames.frameTime = 1.0f / 60.0f;
        for (int32_t i = 0; i < n; ++i) {
            Lib_Update();
            Game_MenuUpdate(&frames);
        }
    }
    // No sweat map is due in the next frame (its masks and quads would count too), so that two
    // frames compared differ by what the test changed alone.
    static void NoSweatDue()
    {
        for (PLAYER_RENDER_NODE* n = PlayerModels_FirstNode(); n != nullptr; n = PlayerModels_NextNode(n))
            if (n->sweat != nullptr) n->sweat->sinceUpdate = 0.0f;
    }
    // The game's scene draw from the game camera's view.
    static void DrawFromTheGameCamera()
    {
        Game_ApplyView(Camera_GetView());
        Game_DrawScene();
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

// The stadium archive's path model has an aisle walker's path and a vendor's: the game's start
// builds both, its update walks them along their legs, and the scene draw draws those in view.
TEST_F(StadiumInAGame, TheAisleWalkersWalkTheirPathsAndThoseInViewAreDrawn)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_EQ(CrowdPedestrians_GetCount(), 2) << "the sample arena's two paths";
    EXPECT_EQ(CrowdPedestrians_Get(1)->look, CrowdPedestrians_GetLook(1)) << "the second is a vendor";
    const CROWD_PEDESTRIAN* walker = CrowdPedestrians_Get(0);
    ASSERT_EQ(walker->legCount, 2);
    EXPECT_FLOAT_EQ(walker->legs[0].duration, 20.0f) << "2400 cm at 120 cm a loop";
    ASSERT_NE(CrowdPedestrians_GetLook(0)->mesh, nullptr) << "the crowd archive's first actor model";
    EXPECT_EQ(CrowdPedestrians_IsStreamRegistered(), 1);
    const float legTime = walker->legTime;
    // The game camera's view turned to the aisle walker's side: the updates test walkers against
    // the view the last drawn frame applied.
    static CAMERA_VIEW aisle;
    std::memcpy(static_cast<void*>(&aisle), Camera_GetView(), sizeof aisle);
    const VECTOR4 eye{0.0f, 500.0f, -2600.0f, 1.0f}, target{900.0f, 0.0f, 0.0f, 1.0f};
    View_LookAt(&aisle, &eye, &target);
    auto drawAisle = [] {
        Game_ApplyView(&aisle);
        Game_DrawScene();
    };
    ASSERT_GT(DrawOneFrame(drawAisle), 0u);
    RunFrames(30);
    EXPECT_GT(walker->legTime, legTime + 0.4f) << "half a second of walking";
    int32_t inView = 0;
    for (int32_t i = 0; i < CrowdPedestrians_GetCount(); ++i) inView += CrowdPedestrians_Get(i)->visible;
    ASSERT_GT(inView, 0) << "the camera sees the aisle";
    const CROWD_PEDESTRIAN* seen = walker->visible ? walker : CrowdPedestrians_Get(1);
    const float z = seen->bones[0].m[3][2];
    RunFrames(30);
    EXPECT_NE(seen->bones[0].m[3][2], z) << "posed further along its leg";
    const int32_t detail = Settings_GetValue(CROWD_DETAIL_SETTING);
    Settings_SetValue(CROWD_DETAIL_SETTING, 1);
    ASSERT_GT(DrawOneFrame(drawAisle), 0u);
    EXPECT_EQ(CrowdPedestrians_GetDrawnCount(), inView) << "those in view are drawn";
    // At crowd detail 0 nobody walks the picture.
    Settings_SetValue(CROWD_DETAIL_SETTING, 0);
    ASSERT_GT(DrawOneFrame(drawAisle), 0u);
    Settings_SetValue(CROWD_DETAIL_SETTING, detail);
    EXPECT_EQ(CrowdPedestrians_GetDrawnCount(), 0);
}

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
    // The court-side objects play on with the game's frames: half a second of them moves the
    // scene's time on, and the scene is posed at it.
    const float courtSideTime = s->courtSideTime;
    RunFrames(30);
    EXPECT_GT(s->courtSideTime, courtSideTime + 0.4f) << "the court-side objects are updated every frame";
    EXPECT_FLOAT_EQ(s->courtSide->time, s->courtSideTime);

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
    // The players' sweat maps update by a clock of their own: held still, both frames draw the
    // same players.
    const auto HoldSweat = [] {
        for (PLAYER_RENDER_NODE* n = PlayerModels_FirstNode(); n != nullptr; n = PlayerModels_NextNode(n))
            if (n->sweat != nullptr) {
                n->sweat->initialised = 1;
                n->sweat->sinceUpdate = 0.0f;
            }
    };
    HoldSweat();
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
    HoldSweat();
    const uint32_t without = DrawOneFrame(Game_DrawScene);
    EXPECT_GT(with, without) << "the stadium's passes drew triangles of their own";
}

}  // namespace

namespace {

// The stadium's place in the scene draw: in the main view after the side-line figures, before the
// matchup markers and the actors. (The outdoor court's pre- and post-draw around it are checked
// with the outdoor court.)
TEST(StadiumInTheSceneDraw, TheStadiumDrawsInTheMainViewAfterTheSidelineFigures)
{
    StandIn_Reset();
    GameSettingsTest_BlankGame();
    Reflection_Reset();
    View_ModuleInit();
    GameSettings_GetRecord()->gameType = 7;
    SIDELINE_FIGURES figures(true);  // marking where the sideline set draws
    ASSERT_EQ(SidelineGame_Init(), 1);
    Stadium_LoadScenes(nullptr);
    StandIn_ClearLog();
    // The gameplay's hand-over feeds the special events' spectators: that feed marks where it ran.
    const GAME_MODE_QUERIES kept = *GameMode_GetQueries();
    GameMode_GetQueries()->spectatorsFeedModels = [] { StandIn_Record("HandOverMark"); };
    Game_DrawScene();
    *GameMode_GetQueries() = kept;
    SidelineGame_Shutdown();
    const int32_t sideline = StandIn_IndexOf("SidelineFigure_Drawn");
    const int32_t actors = StandIn_IndexOf("HandOverMark");  // the player indicators after the stadium
    EXPECT_GE(sideline, 0);
    EXPECT_GT(actors, sideline);
    EXPECT_EQ(OutdoorCourt_GetState()->ready, 1) << "a special event's stadium set up its outdoor court";
    Stadium_Unload();
    Reflection_Reset();
    View_ModuleShutdown();
    GameSettingsTest_BlankGame();
    StandIn_Reset();
}

// The arena's lights through the program's path: the stadium registers the light and flare nodes
// of its arena scene, the game's update makes the lights flicker, and the game's scene draw puts
// their glows and the flare discs seen from the game camera into a frame the device plays.
TEST_F(StadiumInAGame, TheArenaLightsFlickerAndGlowAndItsFlaresShineInTheGameFrame)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const LENSFLARE_STATE* f = LensFlare_GetState();
    EXPECT_EQ(f->lightTextureCount, 1) << "the stadium archive's \"lite000\"";
    EXPECT_EQ(f->flareTextureCount, 2);
    int32_t lights = 0, flares = 0;
    for (const LENSFLARE_SLOT& slot : f->slots) {
        lights += slot.kind == LENSFLARE_LIGHT;
        flares += slot.kind == LENSFLARE_FLARE;
    }
    EXPECT_EQ(lights, ARENAFX_WRITER_LIGHTS);
    EXPECT_EQ(flares, ARENAFX_WRITER_FLARES);
    RunFrames(40);
    EXPECT_GE(f->slots[0].level, 128) << "the game's update made the light flicker";
    // The stadium's other effects came with it: the "tfx_" effect of the archive over the arena,
    // the jumbotron's screens, the fan scarves; the game's update runs the effects clock.
    EXPECT_EQ(TexAnim_GetSet()->count, 1);
    EXPECT_NE(Jumbotron_GetState()->screens[0], nullptr);
    const FAN_SCARVES_STATE* fans = FanScarves_GetState();
    EXPECT_EQ(fans->loaded, 1);
    for (const FAN_SCARF& scarf : fans->scarves) {
        EXPECT_EQ(scarf.bound, 1);
        EXPECT_NE(scarf.texture, nullptr) << "its strip of the stadium archive";
    }
    EXPECT_GT(fans->cycleTimer, 0.0f);
    EXPECT_GT(Effects_GetClock(), 0.0f);
    DrawOneFrame(DrawFromTheGameCamera);
    const uint32_t with = DrawOneFrame(DrawFromTheGameCamera);
    EXPECT_GT(f->lightsDrawn, 0) << "glows of the lights the camera sees";
    LensFlare_ClearSlots();
    const uint32_t without = DrawOneFrame(DrawFromTheGameCamera);
    EXPECT_GT(with, without) << "the glows and discs were triangles of the played frame";
    Game_Unload();
    for (const LENSFLARE_SLOT& slot : f->slots) EXPECT_EQ(slot.kind, LENSFLARE_FREE) << "freed with the game";
    in_a_game::ReleaseGame();
}

// A street game in the rain through the program's path: the sample's arena made an outdoor court,
// game type 7 with the weather option on. The effects driver the game starts makes it rain, the
// ball's floor contact and a pad player's landing foot leave their splashes, the game's update ages
// them on the effects clock and starts the gusts, and the scene draw records the streaks round the
// game camera and the splashes into a frame the device plays.
TEST_F(StadiumInAGame, AStreetGameInTheRainDrawsItsStreaksAndTheBallsSplash)
{
    GAME_SETTINGS* settings = StreetGameOutdoors();
    settings->weather = 1;
    Rand_GlobalSeed(7);  // as the program's start seeds the shared generator: the drops scatter
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const WEATHER_STATE* w = Weather_GetState();
    ASSERT_EQ(w->rain, 1);
    EXPECT_EQ(w->dropCount, WEATHER_DROPS);
    EXPECT_EQ(w->splashFrameCounts[0], ARENAFX_WRITER_RAIN_SPLASH_FRAMES) << "the stadium archive's splash frames";
    EXPECT_EQ(w->splashFrameCounts[2], ARENAFX_WRITER_BALL_SPLASH_FRAMES);
    EXPECT_EQ(Weather_GetFogColour(), WEATHER_RAIN_FOG);
    BALL_RECORD* ball = Ball_GetGameBall();
    ASSERT_NE(ball, nullptr);
    EVT_BallBounce(ball);
    int32_t live = 0;
    for (const WEATHER_SPLASH& splash : w->splashes) live += splash.life > 0;
    ASSERT_EQ(live, 1) << "the bounce's splash";
    // A pad's player who lifts a foot and puts it down again on the run splashes the wet court
    // where it lands, through the game's own frame.
    COURT_ACTOR* runner = Actor_GetOnCourtPlayers();
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(runner->control, nullptr);
    runner->control->controllerIndex = 0;
    const auto Foot = [runner](float y) {
        MATRIX4& foot = Actor_WriteJoints(runner)[ACTOR_JOINT_FOOT_A];
        foot.m[3][0] = 250.0f;
        foot.m[3][1] = y;
        foot.m[3][2] = -120.0f;
    };
    Foot(30.0f);
    RunFrames(1);
    Foot(5.0f);
    runner->motion->velocityRing.averageX = 300.0f;
    RunFrames(1);
    int32_t feet = 0;
    for (const WEATHER_SPLASH& splash : w->splashes)
        if (splash.life > 0 && (splash.heading & 3) != 2) {
            ++feet;
            EXPECT_EQ(splash.x, 250);
            EXPECT_EQ(splash.z, -120);
        }
    EXPECT_EQ(feet, 1) << "the landing foot's splash";
    RunFrames(40);
    EXPECT_GT(Effects_GetClock(), 0.0f);
    bool gust = false;
    for (const WEATHER_GUST& g : w->gusts) gust = gust || g.duration > 0.0f;
    EXPECT_TRUE(gust) << "the wind gusted while the game ran";
    // Neither frame updates a sweat map: they differ by the weather alone.
    NoSweatDue();
    const uint32_t rainy = DrawOneFrame(DrawFromTheGameCamera);
    EXPECT_GT(w->streaksDrawn, 0) << "streaks in front of the game camera";
    EXPECT_GT(w->splashSpritesDrawn, 0);
    settings->weather = 0;
    Weather_Init();
    NoSweatDue();
    const uint32_t dry = DrawOneFrame(DrawFromTheGameCamera);
    EXPECT_EQ(w->streaksDrawn, 0);
    EXPECT_GT(rainy, dry) << "the rain's quads were triangles of the played frame";
    Game_Unload();
    in_a_game::ReleaseGame();
}

// The outdoor court of a street game through the program's path: the stadium's load finds the
// sample arena's sky, trees, lamps' glows and the moon of a night game, and the game's scene draw
// puts the sky, its weather tint and the moon before the arena and the glows after it.
TEST_F(StadiumInAGame, AStreetGameAtNightDrawsItsSkyTreesMoonAndLampGlows)
{
    // The game plays from the program start's seed, whatever earlier checks drew: the camera then
    // looks where the lamps are.
    Rand_GlobalSeed(7);
    StreetGameOutdoors()->timeOfDay = 1;
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const OUTDOOR_COURT_STATE* o = OutdoorCourt_GetState();
    ASSERT_EQ(o->ready, 1);
    EXPECT_NE(o->sky, nullptr);
    EXPECT_EQ(o->treeCount, ARENAFX_WRITER_TREES);
    EXPECT_EQ(o->glowCount, ARENAFX_WRITER_GLOWS);
    EXPECT_EQ(o->hasLight, 1) << "the moon's record";
    RunFrames(30);
    NoSweatDue();
    const uint32_t outdoors = DrawOneFrame(DrawFromTheGameCamera);
    EXPECT_EQ(o->skyDrawn, 1);
    EXPECT_EQ(o->tintDrawn, 0) << "no rain to tint the sky";
    EXPECT_EQ(o->lightDrawn, 1);
    EXPECT_GT(o->glowsDrawn, 0) << "lamps the game camera sees";
    float sway = 0.0f;
    for (int32_t t = 0; t < o->treeCount; ++t)
        for (int32_t b = 0; b < o->trees[t].boneCount; ++b) sway += o->trees[t].weights[b];
    EXPECT_GT(sway, 0.0f) << "the trees sway in the wind";
    OutdoorCourt_Release();
    NoSweatDue();
    const uint32_t bare = DrawOneFrame(DrawFromTheGameCamera);
    EXPECT_GT(outdoors, bare) << "the sky and the sprites were triangles of the played frame";
    Game_Unload();
    in_a_game::ReleaseGame();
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
