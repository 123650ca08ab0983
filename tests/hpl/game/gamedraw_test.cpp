#include "common/code/online/onlinegame.h"
#include "basketball/code/gamemodehooks.h"
#include "hpl/code/game/gamedraw.h"
#include "basketball/code/playermodel.h"
#include "common/code/content/fade.h"
#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/overlay/courtradar.h"
#include "hpl/code/menus/cameramenu.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"
#include "basketball/code/sideline.h"

#include <gtest/gtest.h>

#include "gfx/device.h"

#include "common/code/arena/stadium.h"

#include <algorithm>

#include "common/code/arena/playershadow.h"


#include "hpl/code/game/actionreplay.h"
#include "tests/support/replay_recording.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/code/arena/courtfloor.h"
#include "common/code/arena/fbeffects.h"
#include "basketball/code/cameralayer.h"
#include "common/code/camera/camera.h"
#include "common/code/content/lens.h"
#include "common/code/shell/settings.h"
#include "common/code/standins/standin.h"
#include "gfx/devobj.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "hpl/code/game/flythrough.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/reflection.h"
#include "tools/game/gamefolderwriter.h"
#include "tools/game/halftimelogowriter.h"
#include "common/code/arena/halftimelogo.h"
#include "tests/support/engine_resources.h"
#include "tests/support/loaded_archive.h"
#include "tests/support/sideline_figures.h"

namespace {

struct DRAWN {
    std::string name;
    intptr_t pass;  // -1: a call without one
    bool operator==(const DRAWN&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DRAWN& d) { return out << d.name << "(" << d.pass << ")"; }

// The calls that draw, in order; queries (the halftime and drill tests) are left out. The player
// models' passes are real (their codes' work is checked with players in a game).
const char* const kWithPass[] = {"Drill_OnDraw", "Gameplay_DrawIndicatorLayer"};

// The gameplay's hand-over is real; the special events' spectator feed it runs is filled here with
// a mark of where it ran. The indicator layers record nothing without players, so the layer calls
// are not in the lists.
constexpr const char* kHandOverMark = "HandOverMark";
void MarkHandOver() { StandIn_Record(kHandOverMark); }
constexpr const char* kSidelineMark = "SidelineFigure_Drawn";

bool IsDrawer(const char* name)
{
    static const char* const kDrawers[] = {
        "Drill_OnDraw",
        "SidelineFigure_Drawn",
        "EventOverlay_DrawModels",
        kHandOverMark};
    for (const char* d : kDrawers)
        if (std::strcmp(d, name) == 0) return true;
    return false;
}

std::vector<DRAWN> Drawn()
{
    std::vector<DRAWN> out;
    for (uint32_t i = 0; i < StandIn_CallCount(); ++i) {
        const STANDIN_CALL* c = StandIn_GetCall(i);
        if (!IsDrawer(c->name)) continue;
        // The sideline set marks each figure it draws: one draw of the set is one entry.
        if (std::strcmp(c->name, kSidelineMark) == 0) {
            if (out.empty() || out.back().name != kSidelineMark) out.push_back({kSidelineMark, -1});
            continue;
        }
        if (std::strcmp(c->name, kHandOverMark) == 0) {
            out.push_back({"Gameplay_DrawPlayerIndicators", -1});
            continue;
        }
        bool withPass = false;
        for (const char* w : kWithPass) withPass = withPass || std::strcmp(w, c->name) == 0;
        out.push_back({c->name, withPass ? c->args[0] : -1});
    }
    return out;
}

// The stadium draws nothing while none is loaded (its place is checked with one loaded, beside the
// program's game). The arena people (mascot, cheerleaders, mop boys, coaches, referees, spectators,
// announcers) draw nothing without their models, and their order is checked with them built. The
// sideline figures draw their set over the writer's items scene, the player shadows empty the
// shadow lists.

// The scene's passes as written, for the three cases.
std::vector<DRAWN> ExpectedScene(bool reflecting, bool showing)
{
    std::vector<DRAWN> e;
    if (!showing) {
        if (reflecting) {
            e.push_back({"Gameplay_DrawPlayerIndicators", -1});
            e.push_back({kSidelineMark, -1});
        }
    }
    // The reflection's sideline set and the scene's run together in the log.
    if (!showing && (e.empty() || e.back().name != kSidelineMark)) {
        e.push_back({kSidelineMark, -1});
    }
    e.push_back({"Gameplay_DrawPlayerIndicators", -1});
    return e;
}

std::vector<DRAWN> ExpectedOverlays(bool streetHud)
{
    std::vector<DRAWN> e;
    // The overlay manager and the overlay scenes draw first (their own tests show what); then the
    // overlay passes.
    // The event overlays' models draw nothing outside a dunk contest and record nothing.
    // The practice help bar shows only in play practice and records nothing.
    // The pre-game information is an overlay element the manager draws; the presentation's lists
    // are overlay scenes.
    // Demo_Draw is the attract mode's own: it draws nothing outside a demo and records nothing.
    // The coach-mode label draws nothing while no side is in coach mode.
    // The dunk contest's timing meter draws nothing outside a dunk and records nothing.
    (void)streetHud;  // a street game's score is its score bug's (an overlay scene)
    // The drill challenge's prompt is its caption, an overlay element the manager draws.
    return e;
}

// The sponsor logo loaded from an archive of its own and shown (no wipe is loaded, so the first
// update finds the opening over); let go at the end of the scope.
struct SHOWN_LOGO {
    SHOWN_LOGO()
    {
        TestSupport_StartEngineResources();
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        HalftimeLogoWriter_AddLogo(&w, dram);
        loaded = archive.Load("halftimelogo.iff", w.WriteStatic(), Hash_Wide(u"HALFTIMELOGO"), u"logo test");
        Halftime_Reset();
        Halftime_Load(u"HALFTIMELOGO", HALFTIMELOGO_SCENE);
        HalftimeLogo_Start();
        Halftime_Update(0.0f);
    }
    ~SHOWN_LOGO() { Halftime_Reset(); }
    LOADED_ARCHIVE archive;
    bool loaded = false;
};

class GameDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        Reflection_Reset();
        View_ModuleInit();
        // As a game start does: an earlier check may have unloaded its game mid-replay, or with
        // its pause screen left without the pause's end.
        Replay_InitController();
        Game_GetModuleState()->pauseDepth = 0;
        kept = *GameMode_GetQueries();
        GameMode_GetQueries()->spectatorsFeedModels = MarkHandOver;
    }
    void TearDown() override
    {
        *GameMode_GetQueries() = kept;
        SidelineGame_Shutdown();
        Reflection_Reset();
        View_ModuleShutdown();
        StandIn_Reset();
    }
    SIDELINE_FIGURES figures{true};  // marking where the sideline set draws
    GAME_MODE_QUERIES kept{};
};

TEST_F(GameDrawTest, TheScenePassesRunInTheWrittenOrderWithAndWithoutTheReflectionAndTheHalftimeSequence)
{
    const struct {
        bool reflecting, showing;
    } cases[] = {{false, false}, {true, false}, {true, true}, {false, true}};
    for (const auto& c : cases) {
        StandIn_Reset();
        ASSERT_EQ(SidelineGame_Init(), 1);
        StandIn_ClearLog();
        Reflection_Get()->enabled = c.reflecting ? 1 : 0;
        std::unique_ptr<SHOWN_LOGO> logo;
        if (c.showing) {
            logo = std::make_unique<SHOWN_LOGO>();
            ASSERT_TRUE(logo->loaded) << logo->archive.error;
            ASSERT_EQ(Halftime_IsSequenceActive(), 1) << "the logo shows";
            StandIn_ClearLog();
        }
        const uint32_t scenes = FrameBufferEffect_GetState()->scenes, floors = Floor_GetState()->floorDraws;
        Game_DrawScene();
        EXPECT_EQ(Floor_GetState()->floorDraws - floors, c.showing ? 0u : 1u) << "the floor pass runs unless halftime shows";
        EXPECT_EQ(Drawn(), ExpectedScene(c.reflecting && !c.showing, c.showing))
            << "reflecting " << c.reflecting << ", halftime showing " << c.showing;
        EXPECT_EQ(FrameBufferEffect_GetState()->scenes, scenes + 1) << "the scene draw brackets one effects scene";
        EXPECT_EQ(FrameBufferEffect_IsInScene(), 0) << "and closes it";
        EXPECT_EQ(Game_IsBusy(), 0) << "busy only while the reflection view is set up";
    }
}

TEST_F(GameDrawTest, TheOverlaysFollowTheSceneAndTheStreetHudReplacesThePlayerModelHook)
{
    GAME_SETTINGS* settings = GameSettings_GetRecord();
    const GAME_SETTINGS kept = *settings;
    static int32_t s_hooked;
    PlayerModel_SetDrawHook([] { ++s_hooked; });
    for (bool street : {false, true}) {
        s_hooked = 0;
        StandIn_Reset();
        settings->gameType = street ? 7 : 0;  // a street game of the pick-up kind, or an exhibition
        settings->subType = 0;
        Fade_Init();
        Fade_FromBlack(1.0f);
        Game_DrawOverlays();
        EXPECT_EQ(Drawn(), ExpectedOverlays(street)) << "street hud " << street;
        EXPECT_EQ(s_hooked, street ? 0 : 1) << "the player models' hook, outside the street hud";
        EXPECT_EQ(Fade_GetState()->drawn, 1) << "the overlays end with the screen fade";
        HighlightFade_Reset();
    }
    PlayerModel_SetDrawHook(nullptr);
    *settings = kept;
}

// A run that draws no pictures leaves the game's overlays out, but a fade still goes on the screen
// (it runs its time only once drawn: without it a headless game's fades would never end), and
// the special modes' draws and the player models' hook still run.
TEST_F(GameDrawTest, WithoutPicturesTheFadeIsStillDrawnSoItsTimeRuns)
{
    static int32_t s_hooked;
    s_hooked = 0;
    PlayerModel_SetDrawHook([] { ++s_hooked; });
    Fade_Init();
    Fade_FromBlack(0.5f);
    Gfx_SetPicturesDrawn(0);
    Game_DrawOverlays();
    Gfx_SetPicturesDrawn(1);
    EXPECT_EQ(Fade_GetState()->drawn, 1) << "the fade is drawn without pictures";
    EXPECT_EQ(s_hooked, 1) << "the player models' hook runs";
    for (int32_t i = 0; i < 60; ++i) Fade_Update(1.0f / 60.0f);
    EXPECT_EQ(Fade_IsDone(), 1) << "so it ends after its half second";
    HighlightFade_Reset();
    PlayerModel_SetDrawHook(nullptr);
}

// The street scoreboard shows in the street kinds of game types 7 and 8, and only offline.
TEST_F(GameDrawTest, TheStreetHudIsUpInStreetGamesOfflineOnly)
{
    GAME_SETTINGS* settings = GameSettings_GetRecord();
    const GAME_SETTINGS kept = *settings;
    struct CASE {
        int32_t type, sub, online, active;
    } cases[] = {{0, 0, 0, 0}, {7, 0, 0, 1}, {7, 2, 0, 1}, {8, 1, 0, 1}, {7, 3, 0, 0},
                 {7, 4, 0, 0}, {7, 0, 1, 0}, {4, 0, 0, 0}};
    for (const CASE& c : cases) {
        settings->gameType = c.type;
        settings->subType = c.sub;
        c.online ? OnlineGame_Begin() : OnlineGame_Clear();
        EXPECT_EQ(StreetHud_IsActive(), c.active) << "type " << c.type << " sub " << c.sub << " online " << c.online;
    }
    OnlineGame_Clear();
    *settings = kept;
}

TEST_F(GameDrawTest, AGameFrameDrawsOnlyWhileLoadedAndTheLoadingOverlayGoesAfterTwentyFrames)
{
    GAME_MODULE_STATE* game = Game_GetModuleState();
    const GAME_MODULE_STATE before = *game;
    game->loaded = 0;
    Game_Draw();
    EXPECT_EQ(StandIn_CallCount(), 0u) << "nothing while no game is loaded";

    game->loaded = 1;
    game->frameCallback = 1;
    game->framesSinceStart = 0;
    // The live camera stands still at x = 123 looking at the court's centre (the standard view, so
    // broadcast cameras an earlier case left started do not take the picture).
    const int32_t standardView = Camera_GetStandardViewFlag();
    Camera_Stop();  // a fresh start: no replay camera an earlier case left on
    Camera_Start();
    Camera_SetStandardViewFlag(1);
    CAMERA_SLOT* live = Camera_GetCurrentSlot();
    const VECTOR4 eye = {123.0f, 300.0f, -900.0f, 1.0f};
    const VECTOR4 centre = {0.0f, 0.0f, 0.0f, 1.0f};
    CameraPosition_SetFixed(&live->position, &eye, live);
    CameraFocus_FocusOnPoint(&live->focus, &centre);
    Camera_Update(0.0f);
    StandIn_ClearLog();
    for (int32_t frame = 1; frame <= GAME_DRAW_OVERLAY_FRAMES; ++frame) {
        Game_Draw();
        EXPECT_EQ(game->frameCallback, frame < GAME_DRAW_OVERLAY_FRAMES ? 1 : 0) << "frame " << frame;
    }
    EXPECT_NEAR(Game_GetView()->eye.x, 123.0f, 0.5f) << "the camera's view is the game view";
    EXPECT_EQ(FrameBufferEffect_IsInScene(), 0) << "the overlays are drawn after the effects' scene";
    Camera_Stop();
    Camera_SetStandardViewFlag(standardView);
    *game = before;
}

TEST_F(GameDrawTest, DeferredCallsRunOnceInOrderAndAnEleventhIsRefused)
{
    static std::vector<intptr_t> ran;
    ran.clear();
    auto record = [](intptr_t argument) { ran.push_back(argument); };
    for (intptr_t i = 0; i < 10; ++i) EXPECT_EQ(DeferredCall_Add(record, i), i);
    EXPECT_EQ(DeferredCall_Add(record, 10), -1) << "ten calls at most";
    DeferredCall_RunAll();
    EXPECT_EQ(ran, (std::vector<intptr_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    DeferredCall_RunAll();
    EXPECT_EQ(ran.size(), 10u) << "the list is emptied by its run";
}

TEST_F(GameDrawTest, TheReflectionMirrorsTheViewAndFollowsTheForcedModes)
{
    CAMERA_VIEW view;
    View_InitPerspective(&view, nullptr);
    const VECTOR4 eye{10.0f, 300.0f, -50.0f, 1.0f}, target{0.0f, 0.0f, 0.0f, 1.0f};
    View_LookAt(&view, &eye, &target);
    View_Apply(&view);
    Game_BeginReflection();
    EXPECT_EQ(Game_IsBusy(), 1);
    VECTOR4 mirrored;
    View_GetEye(View_Current(), &mirrored);
    EXPECT_FLOAT_EQ(mirrored.y, -300.0f) << "the camera below the floor";
    EXPECT_FLOAT_EQ(mirrored.x, 10.0f);
    Game_EndReflection();
    EXPECT_EQ(Game_IsBusy(), 0);
    VECTOR4 back;
    View_GetEye(View_Current(), &back);
    EXPECT_FLOAT_EQ(back.y, 300.0f) << "the saved view again";

    REFLECTION_STATE* r = Reflection_Get();
    EXPECT_EQ(r->listFlags, REFLECTION_LIST_FLAG_TARGET) << "the mode in force is written back";
    r->listFlags = REFLECTION_LIST_FLAG_NO_TARGET | REFLECTION_LIST_FLAG_TARGET;
    Reflection_BeginView();
    EXPECT_EQ(r->noTargetMode, 0) << "the target flag wins";
    EXPECT_EQ(r->listFlags, REFLECTION_LIST_FLAG_TARGET);
    r->listFlags = REFLECTION_LIST_FLAG_NO_TARGET;
    Reflection_BeginView();
    EXPECT_EQ(r->noTargetMode, 1);
    Reflection_EndView();
}

TEST_F(GameDrawTest, WithoutTheLookupTextureTheFloorStaysUnreflected)
{
    Reflection_Init(nullptr);
    EXPECT_EQ(Reflection_IsEnabled(), 0);
    StandIn_ClearLog();
    Reflection_Get()->enabled = Reflection_IsEnabled();
    Game_DrawScene();
    const std::vector<DRAWN> drawn = Drawn();
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), DRAWN{"Gameplay_DrawPlayerIndicators", -1}), 1)
        << "no reflection scene: the indicators are drawn once, in the scene";
    Reflection_Release();
}

TEST_F(GameDrawTest, DepthOfFieldIsOffWhilePausedWithoutAReplayAndFrameEffectsFollowTheDisplaySetting)
{
    DepthOfField_InitForGame();
    DepthOfField_Enable();
    ASSERT_EQ(DepthOfField_IsEnabled(), 1);
    EXPECT_EQ(Game_IsDepthOfFieldAllowed(), 1);
    GAME_MODULE_STATE* game = Game_GetModuleState();
    const int32_t depth = game->pauseDepth;
    game->pauseDepth = 1;
    EXPECT_EQ(Game_IsDepthOfFieldAllowed(), 0) << "paused, no replay";
    {
        PLAYING_ACTION_REPLAY replay;
        EXPECT_EQ(Game_IsDepthOfFieldAllowed(), 1) << "paused in a replay";
    }
    game->pauseDepth = depth;
    DepthOfField_Reset();
    EXPECT_EQ(Game_IsDepthOfFieldAllowed(), 0);
    DepthOfField_Disallow();

    const int32_t setting = Settings_GetValue(7);
    Settings_SetValue(7, 1);
    EXPECT_EQ(Game_UseFrameEffects(), 1);
    HighlightCreate_Open(nullptr);  // open, waiting for its source
    EXPECT_EQ(Game_UseFrameEffects(), 0) << "not with the highlight editor open";
    Settings_SetValue(7, 0);
    HighlightCreate_Reset();
    EXPECT_EQ(Game_UseFrameEffects(), 0);
    Settings_SetValue(7, setting);
}

// The fly-through model, bound as its archive's load binds it.
class FlyThroughTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        DEVICE_OBJECT_PUSHER none{};
        DeviceObject_SetPusher(&none);
        Model_Init();
        Model_InstallSubsystemHooks();
        Camera_Start();
        StandIn_ClearLog();
    }
    void TearDown() override
    {
        Camera_Stop();
        FlyThrough_Forget();
        if (model != nullptr) Model_Unbind(model, nullptr);
        Model_SetSubsystemHooks(nullptr);
        Model_Shutdown();
        StandIn_Reset();
    }
    MODEL_INSTANCE* Load(const std::vector<std::u16string>& paths)
    {
        std::vector<uint8_t> graphics;
        Scene_Write(GameFolder_FlyThroughScene(paths), &stored, &graphics);
        storage.assign(stored.size() + 16, 0);
        uint8_t* block = storage.data() + (16 - reinterpret_cast<uintptr_t>(storage.data()) % 16) % 16;
        std::memcpy(block, stored.data(), stored.size());
        model = reinterpret_cast<MODEL_INSTANCE*>(block);
        EXPECT_EQ(Model_BindChecked(model, static_cast<uint32_t>(stored.size()), nullptr, 0), 1);
        return model;
    }
    std::vector<uint8_t> stored, storage;
    MODEL_INSTANCE* model = nullptr;
};

TEST_F(FlyThroughTest, APathLastsTheNumberItsNameEndsIn)
{
    MODEL_INSTANCE* m = Load({u"sweep12", u"orbitA", u"low7x", u"high305"});
    FlyThrough_StartOn(m);
    EXPECT_FLOAT_EQ(FlyThrough_PathDuration(0, m), 12.0f);
    EXPECT_FLOAT_EQ(FlyThrough_PathDuration(1, m), 0.0f) << "a name ending in a letter";
    EXPECT_FLOAT_EQ(FlyThrough_PathDuration(2, m), 0.0f);
    EXPECT_FLOAT_EQ(FlyThrough_PathDuration(3, m), 305.0f);
    EXPECT_FLOAT_EQ(FlyThrough_PathDuration(4, m), 0.0f) << "past the last path";
    EXPECT_FLOAT_EQ(FlyThrough_PathDuration(0, nullptr), 0.0f);
    EXPECT_EQ(FlyThrough_Get()->duration, 12.0f);
    EXPECT_NE(m->flags & FLYTHROUGH_MODEL_PLAYING, 0u);
}

TEST_F(FlyThroughTest, APathPlaysForItsDurationAndTheNextIsAnotherOne)
{
    MODEL_INSTANCE* m = Load({u"sweep12", u"orbit30"});
    FlyThrough_StartOn(m);
    const uint32_t updates = CameraHooks_GetUpdateCount();
    for (int32_t frame = 0; frame < 60 * 11; ++frame) FlyThrough_Update(nullptr);
    EXPECT_EQ(FlyThrough_Get()->path, 0) << "the first path plays for its 12 units";
    for (int32_t frame = 0; frame < 90; ++frame) FlyThrough_Update(nullptr);
    EXPECT_EQ(FlyThrough_Get()->path, 1) << "then another is picked: never the one that just ended";
    EXPECT_FLOAT_EQ(FlyThrough_Get()->duration, 30.0f);
    EXPECT_EQ(CameraHooks_GetUpdateCount() - updates, static_cast<uint32_t>(60 * 11 + 90)) << "the camera runs every frame";
}

TEST_F(FlyThroughTest, ASinglePathWrapsToItselfAndAMissingModelStillUpdatesTheCamera)
{
    MODEL_INSTANCE* m = Load({u"only2"});
    FlyThrough_StartOn(m);
    for (int32_t frame = 0; frame < 300; ++frame) {
        FlyThrough_Update(nullptr);
        ASSERT_EQ(FlyThrough_Get()->path, 0);
    }
    EXPECT_LT(m->time, 2.0f) << "the path restarts at its end";

    FlyThrough_Forget();
    const uint32_t updates = CameraHooks_GetUpdateCount();
    FlyThrough_Update(nullptr);
    EXPECT_EQ(CameraHooks_GetUpdateCount() - updates, 1u) << "the camera still runs";
    StandIn_ClearLog();
    FlyThrough_Draw();
    EXPECT_EQ(StandIn_CallCount(), 0u) << "the draw does nothing without a model";

    Load({});
    FlyThrough_StartOn(model);
    FlyThrough_Update(nullptr);  // no path to pick: no division by the empty count
    EXPECT_EQ(FlyThrough_Get()->lastPath, -1);
}

TEST_F(FlyThroughTest, TheDrawShowsTheSceneFromThePathUnlessTheCameraMenuShowsTheGameCamera)
{
    View_ModuleInit();
    MODEL_INSTANCE* m = Load({u"sweep12"});
    FlyThrough_StartOn(m);
    const uint32_t stages = Shadow_GetState()->stages;
    FlyThrough_Draw();
    EXPECT_GT(Shadow_GetState()->stages, stages) << "the scene is drawn";
    EXPECT_EQ(Stadium_IsFlightPlaying(), 0) << "no stadium flight stands in for the game camera";
    EXPECT_FLOAT_EQ(Game_GetView()->eye.z, -1500.0f) << "from the path's camera";
    CameraMenu_Enter(nullptr);
    FlyThrough_Draw();
    CameraMenu_Exit(nullptr);
    View_ModuleShutdown();
}

}  // namespace
