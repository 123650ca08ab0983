// The program's path: an exhibition game of the sample folder's archives, loaded by the game
// loader and started by the game module on the software device. The module binds both baskets
// and the ball kinds from the written models, the scene draw draws them (the ball once more as its
// image in the glass), and a rim reaction started on the running game tilts its basket's rim bone
// through the game's own update.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/drivefinish.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/volume.h"
#include "basketball/code/ballmodels.h"
#include "common/code/arena/fxtweakables.h"
#include "basketball/code/basket.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "gfx/device.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/texture.h"
#include "gfx/view.h"
#include "host/gfx/gfx.h"
#include "host/os/files.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/gamedraw.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/gfx_device_fixture.h"
#include "tests/support/in_a_game.h"
#include "common/code/arena/floorsco.h"
#include "basketball/code/spectators.h"
#include "common/code/arena/stadium.h"
#include "common/code/arena/outdoorambience.h"
#include "common/code/audio/voice.h"
#include "basketball/code/sideline.h"
#include "common/code/menus/menucontroller.h"
#include "basketball/code/figureset.h"
#include "basketball/code/ai/intensity.h"
#include "tools/game/arenawriter.h"
#include "hpl/code/coach/announcer.h"
#include "hpl/code/gamemodes/specialactors.h"
#include "common/code/shell/settings.h"
#include "basketball/code/director/lightmap.h"
#include "common/code/menus/portrait.h"
#include "zqresource/asynccontext.h"
#include "common/code/shell/loading.h"
#include "tools/frontend/frontendwriter.h"
#include "tools/game/peoplewriter.h"
#include "tools/game/playerwriter.h"
#include "basketball/code/playermodel.h"
#include "common/code/camera/camera.h"
#include "hpl/code/game/reflection.h"
#include "hpl/code/game/gamedraw.h"

namespace {

class ArenaInAGame : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(in_a_game::OpenDevice(&config));
        in_a_game::InstallModels();
        Texture_RegisterResourceHandler(Resource_GetGlobal());  // the archives' textures bind, as the program's do
        // The stadium archive's collision volumes and tweakable set load through their handlers.
        Volume_RegisterHandler();
        FxTweakables_RegisterHandlers();
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        for (const char* team : {"home101.iff", "away102.iff"})
            ASSERT_TRUE(Archive_SaveFile(tmp / team, PeopleWriter_TeamArchive(team)));
        // The players' heads, as the sample folder has them: a court body draws with its head.
        for (int32_t i = 0; i < 2 * in_a_game::kTeams; ++i)
            ASSERT_TRUE(Archive_SaveFile(tmp / HEADLESS_GAME::DressedPlayerFile("png", i), PlayerWriter_HeadArchive(static_cast<uint32_t>(100 + i))));
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
        detail = Settings_GetValue(PLAYER_DETAIL_SETTING);
        Settings_SetValue(PLAYER_DETAIL_SETTING, 2);  // the shipped player detail: the court bodies are drawn
    }
    void TearDown() override
    {
        Game_Unload();
        in_a_game::ReleaseGame();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        Texture_UnregisterResourceHandler();
        Settings_SetValue(PLAYER_DETAIL_SETTING, detail);
        FxTweakables_UnregisterHandlers();
        Volume_UnregisterHandler();
        in_a_game::CloseDevice(config);
        ShellTest::TearDown();
    }
    void StartGame() { in_a_game::LoadAndStartGame(); }
    // One frame of the scene draw; the frame number its draws carry.
    int32_t DrawFrame(bool gameDraw = false)
    {
        GFX_DEVICE* device = Gfx_GetDevice();
        Gfx_WaitForPusher();
        Gfx_BeginFrame();
        StandIn_ClearLog();
        if (gameDraw)
            Game_Draw();  // the game camera's view and the players' hand-over, as the frame loop draws
        else
            Game_DrawScene();
        const FRAME_SLOT* recorded = Gfx_GetCommandLists();
        const int32_t frame = recorded != nullptr ? recorded->frame : -1;
        Gfx_EndFrame();
        for (int32_t i = 0; i < device->slotCount; ++i) FrameSlot_Wait(&device->slots[i], 0);
        Gfx_WaitForPusher();
        return frame;
    }

    GfxDeviceConfig config;
    int32_t detail = 0;
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

TEST_F(ArenaInAGame, BothBasketsAndTheBallAreBoundAndDrawnAndTheBallShowsInTheGlass)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const BASKET_STATE* baskets = Basket_GetState();
    ASSERT_EQ(baskets->loaded, 1) << "the game's init linked the baskets' replay stream";
    ASSERT_NE(baskets->scene, nullptr) << "the stadium archive's basket scene";
    for (int32_t b = 0; b < 2; ++b) {
        EXPECT_EQ(baskets->slots[b].bound, 1) << "basket " << b << ": four-bone skeleton";
        for (int32_t m = 0; m < BASKET_MODELS; ++m) EXPECT_NE(baskets->slots[b].models[m], nullptr) << b << "/" << m;
    }
    for (int32_t i = 0; i < 2 * BASKET_DIGIT_CELLS; ++i) EXPECT_NE(baskets->digitEntries[i], nullptr) << "digit cell " << i;
    for (int32_t i = 0; i < 4; ++i) EXPECT_NE(baskets->lights[i], nullptr) << "light " << i;
    // Basket 0's rim hangs at the negative end, basket 1's at the positive.
    EXPECT_NEAR(Basket_GetRimMatrix(0)->m[3][2], -1272.54f, 0.01f);
    EXPECT_NEAR(Basket_GetRimMatrix(1)->m[3][2], 1272.54f, 0.01f);
    EXPECT_NEAR(Basket_GetRimMatrix(1)->m[3][1], 304.165f, 0.01f);
    const BALL_MODELS_STATE* balls = Ball_GetModelsState();
    ASSERT_NE(balls->kinds[BALL_KIND_LEAGUE].model, nullptr) << "the league ball of \"BALL\"";

    // The game ball stands off the court's centre line, between the eye and basket 1's glass.
    BALL_RECORD* ball = Ball_GetGameBall();
    ASSERT_NE(ball, nullptr);
    CAMERA_VIEW* view = View_Current();
    ASSERT_NE(view, nullptr);
    const uint32_t drawnBefore = balls->drawn;
    const int32_t frame = DrawFrame();
    ASSERT_GT(frame, 0);
    for (int32_t b = 0; b < 2; ++b) {
        const SCENE_NODE* board = baskets->slots[b].models[0];
        EXPECT_EQ(board->mesh->frameTag, frame) << "basket " << b << " drawn in this frame";
        EXPECT_EQ(baskets->slots[b].models[1]->mesh->frameTag, frame) << "basket " << b << "'s glass";
    }
    SCENE_NODE* ballNode = balls->kinds[ball->model].model;
    EXPECT_EQ(ballNode->mesh->frameTag, frame) << "the ball drawn in this frame";
    // Every shown ball of the gameplay's pool once, and again as its image in the glass when it
    // lies on the eye's side of its board.
    const float eyeZ = View_GetEyePosition(View_Current())->z;
    uint32_t shown = 0, mirrored = 0;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) {
        if ((b->flags & BALL_FLAG_HIDDEN) != 0) continue;
        VECTOR4 p;
        Ball_GetRenderPosition(&p, b);
        ++shown;
        mirrored += static_cast<uint32_t>(Ball_IsReflected(p.z, eyeZ));
    }
    EXPECT_GE(shown, 1u);
    EXPECT_GE(mirrored, 1u) << "a ball off the centre line shows in the glass";
    EXPECT_EQ(balls->drawn - drawnBefore, shown + mirrored) << "each ball, and its image in the glass";
    EXPECT_EQ(balls->count, 0) << "the backboard pass emptied the list";
    // The players' court bodies found their thirty finger bones: their hands take the hand poses.
    int32_t bodies = 0;
    for (PLAYER_RENDER_NODE* n = PlayerModels_FirstNode(); n != nullptr; n = PlayerModels_NextNode(n)) {
        if (n->set == nullptr || !n->set->bound || n->set->court.GetBodyModel() == nullptr) continue;
        EXPECT_EQ(n->set->court.handPoses.valid, 1) << "court body " << bodies;
        ++bodies;
    }
    EXPECT_GT(bodies, 0);
}

TEST_F(ArenaInAGame, TheReflectionDrawsIntoADepthOfItsOwnSizeNotTheScenesDepth)
{
    // The mirrored figures' depth left in the scene's depth buffer masked the floor drawn after
    // them: bare black upside-down figures in the replay viewer, which always draws the reflection.
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const REFLECTION_STATE* r = Reflection_Get();
    ASSERT_EQ(r->targetMade, 1) << "the game's start made the reflection target";
    EXPECT_EQ(r->depth.width, r->target.width) << "the depth matches the target it serves";
    EXPECT_EQ(r->depth.height, r->target.height);
    const GFX_TARGET* back = Gfx_GetBackBuffer();
    ASSERT_NE(back, nullptr);
    EXPECT_LT(r->depth.width, back->width) << "half the back buffer";
    Gfx_WaitForPusher();
    Gfx_BeginFrame();
    Game_BeginReflection();
    FRAME_SLOT* slot = Gfx_GetCommandLists();
    ASSERT_NE(slot, nullptr);
    int32_t lists = 0;
    for (COMMAND_LIST* list = slot->firstList; list != nullptr; list = list->next) {
        if (list->id != REFLECTION_SCENE_LIST_ID) {
            EXPECT_EQ(list->targets->slot[0].record, &r->target) << "list " << std::hex << list->id;
            EXPECT_EQ(list->targets->slot[4].record, &r->depth) << "list " << std::hex << list->id;
            ++lists;
        }
        if (list->next == slot->firstList) break;
    }
    EXPECT_GT(lists, 0);
    Game_EndReflection();
    Gfx_EndFrame();
    GFX_DEVICE* device = Gfx_GetDevice();
    for (int32_t i = 0; i < device->slotCount; ++i) FrameSlot_Wait(&device->slots[i], 0);
    Gfx_WaitForPusher();
}

TEST_F(ArenaInAGame, ARimReactionOnTheRunningGameTiltsItsBasketsRimBone)
{
    GameSettings_GetRecord()->arena->rimReaction = 1;
    ASSERT_NO_FATAL_FAILURE(StartGame());
    COURT_ACTOR* player = Actor_GetOnCourtPlayers();
    ASSERT_NE(player, nullptr);
    Actor_GetGamePlayer(player)->rosterPlayer->weight = 330.0f;
    ASSERT_EQ(Basket_StartRimShake(BASKET_RIM_LONG_PULL, -1, player, 0.0f), 1);
    const BASKET_SLOT& slot = Basket_GetState()->slots[0];
    EXPECT_EQ(slot.tiltTarget, 273);
    for (int32_t i = 0; i < 40; ++i) {
        Lib_Update();
        Game_MenuUpdate(nullptr);
    }
    EXPECT_GE(slot.tilt.position, 273 - 4) << "the game's update carried the tilt to its target";
    // The board's pivot bone turned about x by the tilt; the rim's mirror image turned with it.
    const MATRIX4& pivot = slot.boneMatrices[1];
    EXPECT_NEAR(pivot.m[1][2], std::sin(static_cast<float>(slot.tilt.position) * 6.2831853f / 65536.0f), 1e-3f);
    EXPECT_GT(std::fabs(slot.mirrored[2].m[1][2]), 0.01f);
    DrawFrame();
}

// A dunk released by the move code pulls the rim of the basket its dunker attacks: a 330 lb
// dunker sets tilt target 100, and the running game's own update carries the rim towards it.
TEST_F(ArenaInAGame, ADunkReleasedByTheMoveCodePullsItsRimAndTheGamesUpdateTiltsIt)
{
    GameSettings_GetRecord()->arena->rimReaction = 1;
    ASSERT_NO_FATAL_FAILURE(StartGame());
    COURT_ACTOR* player = Actor_GetOnCourtPlayers();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->moveState, nullptr);
    Actor_GetGamePlayer(player)->rosterPlayer->weight = 330.0f;
    BALL_RECORD* ball = Ball_GetGameBall();
    Ball_AttachToPlayer(ball, player);
    ASSERT_EQ(Actor_GetHeldBall(player), ball);
    const BASKET_SLOT& slot = Basket_GetState()->slots[Actor_GetAttackDirection(player) >= 0 ? 1 : 0];
    Mvs_ReleaseDunk(player);
    EXPECT_EQ(slot.reactionState, BASKET_STATE_SHORT);
    EXPECT_EQ(slot.tiltTarget, 100);
    int32_t highest = 0;
    for (int32_t i = 0; i < 40; ++i) {
        Lib_Update();
        Game_MenuUpdate(nullptr);
        highest = std::max(highest, static_cast<int32_t>(slot.tilt.position));
    }
    EXPECT_GE(highest, 100 - 4) << "the game's update carried the tilt to its target";
}

// An arena whose number has no stadium archive in the folder gives an empty arena: the game starts
// and draws, with no arena scene, no locators and no baskets' scene.
TEST_F(ArenaInAGame, AnArenaWithoutItsArchiveStartsTheGameWithAnEmptyArena)
{
    GameSettings_GetRecord()->arena->arenaId = 57;  // no "s057.iff" is written
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(Game_IsLoaded(), 1);
    EXPECT_EQ(Stadium_GetState()->arena, nullptr);
    EXPECT_EQ(Stadium_GetState()->courtSide, nullptr);
    EXPECT_EQ(Basket_GetState()->scene, nullptr);
    GFX_DEVICE* device = Gfx_GetDevice();
    Gfx_WaitForPusher();
    const uint32_t primitives = HostGfx_GetPrimitiveCount(device->device);
    for (int32_t i = 0; i < 3; ++i) {
        Lib_Update();
        Game_MenuUpdate(nullptr);
        DrawFrame(true);
    }
    EXPECT_GT(HostGfx_GetPrimitiveCount(device->device), primitives) << "the players and the floor still drew";
}

TEST_F(ArenaInAGame, BallsLeftByAFrameWithoutTheBackboardPassDoNotCrowdOutTheNextFrames)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // A frame that filled the list and never reached the backboard pass (the halftime show).
    GFX_DEVICE* device = Gfx_GetDevice();
    Gfx_WaitForPusher();
    Gfx_BeginFrame();
    const MATRIX4 m = *Basket_GetRimMatrix(1);
    for (int32_t i = 0; i < BALL_INLINE_RECORDS; ++i) ASSERT_EQ(Ball_AddDrawRecord(&m, BALL_KIND_LEAGUE), 1);
    EXPECT_EQ(Ball_AddDrawRecord(&m, BALL_KIND_LEAGUE), 0) << "the list is full";
    Gfx_EndFrame();
    for (int32_t i = 0; i < device->slotCount; ++i) FrameSlot_Wait(&device->slots[i], 0);
    Gfx_WaitForPusher();
    // The next frame draws its own balls.
    const uint32_t drawnBefore = Ball_GetModelsState()->drawn;
    DrawFrame();
    uint32_t shown = 0;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) shown += (b->flags & BALL_FLAG_HIDDEN) == 0 ? 1u : 0u;
    ASSERT_GT(shown, 0u);
    EXPECT_GE(Ball_GetModelsState()->drawn - drawnBefore, shown) << "every shown ball drawn";
    EXPECT_EQ(Ball_GetModelsState()->dropped, 1u) << "none of this frame's balls was refused";
    EXPECT_EQ(Ball_GetModelsState()->count, 0);
}

TEST_F(ArenaInAGame, TheFloorShadowsOfThePeopleAndTheBallsAreDrawnEachFrame)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const FLOORSCO_STATE* shadows = FloorSCO_GetState();
    ASSERT_EQ(shadows->useCount, 1);
    ASSERT_NE(shadows->frameBuffer, nullptr);
    // Three referees, four coaches, the cheerleaders, the mascot and the mop boys registered.
    int32_t referees = 0;
    for (int32_t i = 0; i < shadows->registrationCount; ++i) referees += shadows->registrations[i].type == FLOORSCO_REFEREE ? 1 : 0;
    EXPECT_EQ(referees, 3);
    EXPECT_GT(shadows->types[FLOORSCO_REFEREE].capsuleCount, 0) << "the game data's referee shape";
    // The people pose in one frame's passes and cast in the next frame's shadow stage.
    Lib_Update();
    Game_MenuUpdate(nullptr);
    DrawFrame(true);
    // The frame's casters wait for the next frame's shadow stage: the ten players on court and the
    // three referees among them.
    int32_t pending[FLOORSCO_TYPES] = {};
    for (int32_t i = 0; i < shadows->instanceCount; ++i) ++pending[shadows->instances[i].type];
    EXPECT_EQ(pending[FLOORSCO_PLAYER], 10);
    EXPECT_EQ(pending[FLOORSCO_REFEREE], 3);
    // The court players registered their shape with their heads, so the ten players and the three
    // referees all place their spheres (a type no caster registered would place nothing).
    EXPECT_GT(shadows->types[FLOORSCO_PLAYER].sphereCount, 0) << "the court players' shape";
    int32_t casters = 0;
    for (int32_t t = 0; t < FLOORSCO_TYPES; ++t) casters += shadows->types[t].sphereCount > 0 ? pending[t] : 0;
    EXPECT_GE(casters, 13);
    Lib_Update();
    Game_MenuUpdate(nullptr);
    DrawFrame(true);
    const FLOORSCO_STATS& s = shadows->stats;
    EXPECT_EQ(s.lights, FLOORSCO_LIGHTS);
    EXPECT_EQ(s.drawnCasters + s.culledCasters, casters) << "every caster placed, then drawn or culled";
    EXPECT_GT(s.drawnCasters, 0);
    EXPECT_GT(s.drawnCapsules, 0);
    EXPECT_EQ(shadows->textureMade, 1) << "into the half-size shadow texture";
    uint32_t shown = 0;
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) shown += (b->flags & BALL_FLAG_HIDDEN) == 0 ? 1u : 0u;
    const int32_t spheres = static_cast<int32_t>(shown < static_cast<uint32_t>(FLOORSCO_MAX_SPHERES) ? shown : static_cast<uint32_t>(FLOORSCO_MAX_SPHERES));
    EXPECT_EQ(s.drawnSpheres, spheres * FLOORSCO_LIGHTS) << "each shown ball under both lights";
}

// The game's start queues the portrait archive of the sample folder into its own context; a
// rostered player then shows his portrait, or the fallback while it is not read yet. Each model
// drawn sets its light tint on the frame's lists.
TEST_F(ArenaInAGame, TheGameLoadsThePortraitsAndEachModelSetsItsLightTintOnTheFramesLists)
{
    std::vector<uint16_t> numbers;
    for (int32_t i = 0; i < 2; ++i)
        if (const PLAYER_RECORD* p = Roster_GetTeam(i) != nullptr ? Roster_GetTeam(i)->players[0] : nullptr)
            numbers.push_back(static_cast<uint16_t>(Player_GetPortraitNumber(p)));
    ASSERT_FALSE(numbers.empty());
    std::vector<FRONTEND_FILE> files;
    FrontEndWriter_AddAsync(&files, "portrait.iff", FrontEndWriter_PortraitArchive(numbers));
    for (const FRONTEND_FILE& f : files) ASSERT_TRUE(Archive_SaveFile(tmp / f.name, f.bytes)) << f.name;
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(Portrait_IsLoaded(), 1);
    EXPECT_EQ(Portrait_GetContext()->slotCount, 10u) << "the game's ten resident portraits";
    Loading_WaitIdle(Loading_GetManager());
    // A portrait not resident yet is asked for again on later frames, as the screens do.
    TEXTURE_RECORD* shown = nullptr;
    for (int32_t frame = 0; frame < 20000 && shown == nullptr; ++frame) {
        shown = Portrait_GetTexture(u"PORTRAIT", Roster_GetTeam(0)->players[0]);
        Lib_Update();
        Os_SleepMicroseconds(1000);
    }
    ASSERT_NE(shown, nullptr) << "his portrait or the fallback";
    EXPECT_TRUE(shown->nameHash == PORTRAIT_FALLBACK || shown->nameHash == Portrait_NameHash(numbers[0]));

    // A model at the free-throw line: the court light map's grey under it, on every list of the frame.
    ASSERT_NE(LightMap_Get(), nullptr) << "the game data's light map";
    MATRIX4 world{};
    for (int32_t i = 0; i < 4; ++i) world.m[i][i] = 1.0f;
    world.m[3][2] = 426.72f;
    SCENE_NODE node{};
    node.boneMatrices = &world;
    MODEL_INSTANCE model{};
    model.nodes = &node;
    model.nodeCount = 1;
    MODEL_INSTANCE* ball = &model;
    Gfx_WaitForPusher();
    Gfx_BeginFrame();
    LightMap_ApplyModelTint(ball, 0);
    float tint[4];
    LightMap_ModelTint(ball, 0, tint);
    EXPECT_FLOAT_EQ(tint[0], static_cast<float>(LightMap_Sample(0.0f, 0.0f, 426.72f) & 0xFFu) / 255.0f);
    int32_t lists = 0;
    for (COMMAND_LIST* l = Gfx_GetCommandLists()->firstList; l != nullptr; l = l->next, ++lists)
        for (int32_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(l->pixelConst[LIGHTMAP_TINT_REGISTER][i], tint[i]) << "list " << lists;
    EXPECT_GT(lists, 0);
    LightMap_ApplyModelTint(nullptr, 0);
    EXPECT_FLOAT_EQ(Gfx_GetCommandLists()->firstList->pixelConst[LIGHTMAP_TINT_REGISTER][0], 1.0f) << "neutral again";
    Gfx_EndFrame();
    GFX_DEVICE* device = Gfx_GetDevice();
    for (int32_t i = 0; i < device->slotCount; ++i) FrameSlot_Wait(&device->slots[i], 0);
    Gfx_WaitForPusher();
}

// The dunk contest dresses its 24 spectators from the look tables: each of the nine (look, colour)
// pairs two or three times, each body colour two or three times, only the pair's head look shown;
// a spectator with states (1, 2) shows the parts those states choose. The sideline figures' group
// is asked for over the stadium's items scene.
TEST_F(ArenaInAGame, TheDunkContestsCrowdStandsOnTheArenasSpotsAndHandsItsPoseToItsFigures)
{
    GameSettings_GetRecord()->gameType = 7;
    GameSettings_GetRecord()->subType = 4;
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_EQ(Announcers_GetPoolCount(), 1);
    EXPECT_EQ(Announcers_GetActor(0)->announcerId, ANNOUNCER_STREET);
    EXPECT_FLOAT_EQ(Announcers_GetActor(0)->actor.scale, Announcer_GetScale(ANNOUNCER_STREET)) << "his figure's scale";
    ASSERT_EQ(Spectators_GetPoolCount(), SPECTATOR_GAME_COUNT);
    VECTOR4 first[STADIUM_STAND_SPOTS], second[STADIUM_STAND_SPOTS];
    ASSERT_EQ(StadiumSpots_Get(0, first, nullptr), STADIUM_STAND_SPOTS) << "the sample arena's standing spots";
    ASSERT_EQ(StadiumSpots_Get(1, second, nullptr), STADIUM_STAND_SPOTS);
    for (int32_t k = 0; k < SPECTATOR_GAME_COUNT; ++k) {
        const COURT_ACTOR* a = &Spectators_GetActor(k)->actor;
        // The contestants take the first list's first four spots.
        const VECTOR4& spot = k < STADIUM_STAND_SPOTS - 4 ? first[k + 4] : second[k - (STADIUM_STAND_SPOTS - 4)];
        VECTOR4 at{};
        Actor_GetPosition(a, &at);
        EXPECT_EQ(Actor_IsHidden(a), 0) << "spectator " << k;
        EXPECT_NEAR(at.x, spot.x, 0.01f) << "spectator " << k;
        EXPECT_NEAR(at.z, spot.z, 0.01f) << "spectator " << k;
        EXPECT_EQ(Actor_IsInBounds(a), 0) << "spectator " << k << " stands off the court";
    }
    DrawFrame(true);  // fed and drawn: the figures' passes let go of the poses they drew
    const auto figure = [](int32_t k) { return Spectators_Get(Spectators_GetActor(k)->actor.index); };
    Spectators_FeedModels();
    for (int32_t k = 0; k < SPECTATOR_GAME_COUNT; ++k) {
        ASSERT_NE(figure(k), nullptr) << "spectator " << k;
        EXPECT_EQ(figure(k)->worldMatrices, Spectators_GetActor(k)->actor.jointMatrices)
            << "spectator " << k << " hands his pose to his figure";
    }
    Actor_Hide(&Spectators_GetActor(3)->actor);
    DrawFrame(true);
    Spectators_FeedModels();
    EXPECT_EQ(figure(3)->worldMatrices, nullptr) << "a hidden one's figure is not fed";
    EXPECT_NE(figure(2)->worldMatrices, nullptr);
}

// A special-event game starts the outdoor court's ambience with its modules and stops it when it
// is unloaded, its voice let go. (The banks are the shell's, which this game folder leaves out.)
TEST_F(ArenaInAGame, ASpecialEventGamePlaysTheOutdoorAmbienceUntilItIsUnloaded)
{
    GameSettings_GetRecord()->gameType = 7;
    GameSettings_GetRecord()->subType = 4;
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(OutdoorAmbience_IsActive(), 1);
    Game_Unload();
    EXPECT_EQ(OutdoorAmbience_IsActive(), 0);
    EXPECT_EQ(OutdoorAmbience_GetVoice()->channels, 0) << "its voice is released";
}

TEST_F(ArenaInAGame, TheDunkContestDressesItsSpectatorsAndAsksForItsSidelineFigures)
{
    GameSettings_GetRecord()->gameType = 7;
    GameSettings_GetRecord()->subType = 4;
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_EQ(Spectators_GetCount(), SPECTATOR_GAME_COUNT);
    int32_t pairs[SPECTATOR_PAIRS] = {}, colours[SPECTATOR_BODY_COLOURS] = {};
    for (int32_t i = 0; i < SPECTATOR_GAME_COUNT; ++i) {
        SPECTATOR* s = Spectators_Get(i);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->main, nullptr) << "the game data's spectator model";
        ++pairs[s->pair];
        ++colours[s->bodyColour];
        const int32_t look = SPECTATOR_PAIR_TABLE[s->pair].look;
        for (int32_t l = 0; l < SPECTATOR_LOOKS; ++l) {
            const SCENE_NODE* n = Scene_FindNodeByHash(s->main, SPECTATOR_LOOK_TABLE[l].node);
            ASSERT_NE(n, nullptr);
            EXPECT_EQ((n->flags & NODE_HIDDEN) == 0, l == look) << "spectator " << i << " look " << l;
        }
    }
    for (int32_t n : pairs) EXPECT_TRUE(n == 2 || n == 3) << n;
    for (int32_t n : colours) EXPECT_TRUE(n == 2 || n == 3) << n;
    SPECTATOR* s = Spectators_Get(5);
    Spectators_SetPose(5, nullptr, 1, 2);
    s->DrawPass(ACTOR_PASS_PREPARE);
    for (NAME_HASH shown : {0xF91F3C11u, 0x23229300u, 0x1C3602F3u, 0x45B63D9Fu})
        EXPECT_EQ(Scene_FindNodeByHash(s->main, shown)->flags & NODE_HIDDEN, 0u) << std::hex << shown;
    for (NAME_HASH hidden : {0x35BD4F1Bu, 0x8313F5AAu, 0x025CA888u, 0x14ACDD91u})
        EXPECT_NE(Scene_FindNodeByHash(s->main, hidden)->flags & NODE_HIDDEN, 0u) << std::hex << hidden;
    // The sideline's figure set stands at the markers of the stadium's items scene. One scene
    // answers to that name: the court-side scene, whose station locators placed the sideline
    // people; a second scene of the name would hide one of them.
    const FIGURE_SET* figures = SidelineGame_GetState()->group;
    ASSERT_NE(figures, nullptr) << "the sideline figures' set";
    ASSERT_EQ(FigureSet_GetCount(figures), ARENAWRITER_SIDELINE_MARKERS);
    MODEL_INSTANCE* courtSide = Stadium_GetState()->courtSide;
    ASSERT_NE(courtSide, nullptr);
    for (int32_t i = 0; i < FigureSet_GetCount(figures); ++i) {
        const MATRIX4* w = FigureSet_GetWorldMatrix(figures, i);
        const SCENE_NODE* marker = Scene_FindNodeByHash(courtSide, Hash_Wide(figures->instances[i].definition->name));
        ASSERT_NE(marker, nullptr) << i;
        EXPECT_EQ(w->m[3][0], marker->local.m[3][0]) << "figure " << i << " at its marker";
        EXPECT_EQ(w->m[3][2], marker->local.m[3][2]) << "figure " << i;
    }
    int32_t locators = 0;
    for (const SCENE_NODE* n : Stadium_GetState()->locators) locators += n != nullptr ? 1 : 0;
    EXPECT_EQ(locators, STADIUM_LOCATORS);
    // The street announcer was dressed while the stadium's announcer sets were registered.
    ASSERT_NE(Announcer_Get(ANNOUNCER_STREET), nullptr);
    for (NAME_HASH set : ANNOUNCER_TWEAK_SETS) {
        void* found = FxTweakables_Find(set);
        ASSERT_NE(found, nullptr) << std::hex << set;
        EXPECT_EQ(FxTweakables_IsRegistered(found), 1) << std::hex << set;
    }
    Game_Unload();
    EXPECT_EQ(Spectators_GetCount(), 0);
}

}  // namespace

namespace {

// The program's path for the street spectators: a street game of the sample folder builds the
// sideline set over the stadium's items scene, the game's own update moves every figure on by the
// frame step and spreads the street spectators by the game's intensity, and each scene draw draws
// them (in the reflection view and the main view).
TEST_F(ArenaInAGame, TheStreetGamesSpectatorsMoveWithTheGameAndAreDrawnInItsFrames)
{
    GameSettings_GetRecord()->gameType = 8;
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const SIDELINE_STATE* sideline = SidelineGame_GetState();
    const FIGURE_SET* figures = sideline->group;
    ASSERT_NE(figures, nullptr);
    ASSERT_EQ(FigureSet_GetCount(figures), ARENAWRITER_SIDELINE_MARKERS);
    EXPECT_EQ(figures->groups[0].count, ARENAWRITER_SIDELINE_MARKERS - ARENAWRITER_SIDELINE_PRESS_MARKERS)
        << "the street spectators";
    // The numbers of an animation set found theirs in the game data and loop by its length; the
    // press variants draw from model copies of their own.
    int32_t animated = 0, own = 0;
    for (int32_t i = 0; i < FigureSet_GetCount(figures); ++i) {
        const FIGURE_INSTANCE& f = figures->instances[i];
        if (f.definition->resolvedAnimationSet != nullptr) {
            ++animated;
            EXPECT_EQ(f.player.length, ARENAWRITER_FIGURE_CLIP_SECONDS) << "figure " << i;
        }
        own += f.definition->ownModel != nullptr ? 1 : 0;
    }
    EXPECT_EQ(animated, 5) << "streeter01, 01b, 04, 07c and 12 of the sample's markers";
    EXPECT_EQ(own, 2) << "media01a and media02a";
    const float before = FigureSet_GetTime(figures, 0);
    static MENU_CONTROLLER frames;
    frames = MENU_CONTROLLER{};
    frames.frameTime = 1.0f / 60.0f;
    for (int32_t i = 0; i < 30; ++i) {
        Lib_Update();
        Game_MenuUpdate(&frames);
    }
    EXPECT_GT(FigureSet_GetTime(figures, 0), before) << "the game's update moved the figures on";
    const float level = GameFlow_GetChannel(7);
    const float c = level < 0.0f ? 0.0f : (level > 1.0f ? 1.0f : level);
    EXPECT_FLOAT_EQ(sideline->intensity, std::pow(c, 0.8f)) << "a street game's level, clamped and shaped";
    int32_t t[FIGURE_STATES];
    FigureSet_Targets(sideline->intensity, figures->groups[0].count, t);
    for (int32_t k = 0; k < FIGURE_STATES; ++k) EXPECT_EQ(figures->groups[0].inState[k], t[k]) << "state " << k;
    const uint32_t draws = sideline->draws;
    DrawFrame();
    EXPECT_GT(sideline->draws, draws) << "the scene draw drew the figures";
    EXPECT_GT(sideline->drawn, 0) << "and the camera saw some of them";
}

}  // namespace

namespace {

// The picture of a running game shows the ball where the gameplay has it, frame after frame: its
// draw moved the bones in place from the last draw's world matrices, so the ball was seen in its
// first frame only and then flew off the screen (its shadow alone travelled on the floor).
TEST_F(ArenaInAGame, ThePictureShowsTheBallWhereTheGameHasItFrameAfterFrame)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    BALL_RECORD* ball = Ball_GetGameBall();
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(ball->physics, nullptr);
    const BALL_MODELS_STATE* balls = Ball_GetModelsState();
    ASSERT_NE(balls->kinds[ball->model].model, nullptr);
    // Before basket 1, above the players' heads, where the game's camera looks at the start.
    const VECTOR4 spots[] = {{0.0f, 300.0f, 700.0f, 1.0f}, {100.0f, 260.0f, 900.0f, 1.0f}, {-80.0f, 340.0f, 800.0f, 1.0f}};
    for (int32_t frame = 0; frame < 6; ++frame) {
        const VECTOR4 at = spots[frame % 3];
        ball->physics->position = at;
        ball->physics->velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        DrawFrame(true);
        VECTOR4 pixel{};
        ASSERT_GT(View_ProjectPoint(Game_GetView(), &at, &pixel), 0.0f) << "the ball is before the eye";
        const HostGfxFrame* picture = HostGfx_GetFrame(Gfx_GetDevice()->device);
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(pixel.x >= 2.0f && pixel.y >= 2.0f && pixel.x < picture->width - 2.0f && pixel.y < picture->height - 2.0f)
            << "frame " << frame << ": the ball at " << pixel.x << "," << pixel.y << " is on the screen";
        // Its leather or a seam in the few pixels round its centre.
        int32_t ballPixels = 0;
        for (int32_t dy = -2; dy <= 2; ++dy)
            for (int32_t dx = -2; dx <= 2; ++dx) {
                const uint32_t c = HostGfx_GetFramePixel(Gfx_GetDevice()->device, static_cast<uint32_t>(pixel.x + dx),
                                                         static_cast<uint32_t>(pixel.y + dy));
                const int32_t red = c >> 16 & 0xFF, green = c >> 8 & 0xFF, blue = c & 0xFF;
                ballPixels += (red > 150 && green > 60 && green < 140 && blue < 70) || (red < 60 && green < 50 && blue < 40);
            }
        EXPECT_GE(ballPixels, 13) << "frame " << frame << ": the ball's colours at " << pixel.x << "," << pixel.y;
        if (const char* keep = getenv("HOOP_KEEP_FRAME")) HostGfx_WriteFramePng(picture, keep);
    }
}

}  // namespace
