/*
 * Brings the game up and then runs it one frame at a time around a single loop state. GameInit
 * starts the modules, loads the start-up contexts, creates the menu controller and takes the first
 * input step; GameFrame then measures time, steps input, updates the modules, draws, and tells its
 * caller whether to go on. While contexts load, Main_PresentLoadingFrames runs a smaller loop of
 * its own that draws the boot screen until the loader is idle. The loop state holds the clock, the
 * common random generator, the current menu controller and the previous frame's figures for the
 * timing report. The order of the start-up calls matters, since later modules use handlers,
 * settings and contexts set up by earlier ones.
 */
#include "basketball/code/lettering.h"
#include "basketball/code/lineup.h"
#include "basketball/code/sliders.h"
#include "common/code/shell/gameloop.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "basketball/code/presence.h"

#include "common/code/arena/constraintscene.h"
#include "common/code/arena/crowdanim.h"
#include "common/code/arena/uniformart.h"
#include "common/code/arena/fbeffects.h"

#include <cmath>

#include "audio/audiostream.h"
#include "audio/voicepool.h"
#include "basketball/code/ai/volume.h"
#include "basketball/code/rigs/rigs.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/cloth.h"
#include "common/code/animation/clothjobs.h"
#include "common/code/shell/main.h"
#include "common/code/audio/arenatable.h"
#include "common/code/audio/audioevent.h"
#include "common/code/audio/audioobjects.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/commentary/speechplayer.h"
#include "common/code/audio/speech/speechcache.h"
#include "common/code/audio/voice.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/cameragameplay.h"
#include "common/code/content/capsule.h"
#include "common/code/content/crowd.h"
#include "common/code/content/cue.h"
#include "common/code/content/curveanim.h"
#include "common/code/content/fade.h"
#include "common/code/content/skeletonres.h"
#include "common/code/director/director.h"
#include "common/code/display/display.h"
#include "common/code/menus/displayevents.h"
#include "common/code/menus/facetexture.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/markscene.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/messagebar.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/liststyle.h"
#include "common/code/menus/menurequirement.h"
#include "common/code/menus/menuresources.h"
#include "common/code/online/inputsync.h"
#include "common/code/online/onlineavatar.h"
#include "common/code/replay/rawdata.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/shell/achievement.h"
#include "common/code/shell/bootup.h"
#include "common/code/shell/contentmanager.h"
#include "common/code/shell/credits.h"
#include "common/code/shell/demo.h"
#include "common/code/shell/fileinfocache.h"
#include "common/code/shell/gameloop_local.h"
#include "common/code/shell/inputscript.h"
#include "common/code/shell/jukebox.h"
#include "common/code/shell/loadedprofile.h"
#include "common/code/shell/loading.h"
#include "common/code/shell/memorycard.h"
#include "common/code/shell/padconfig.h"
#include "common/code/shell/padwatch.h"
#include "common/code/shell/platform.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/resourceref.h"
#include "common/code/shell/settings.h"
#include "common/code/shell/timedcall.h"
#include "common/code/shell/userslot.h"
#include "common/code/frontend/frontend.h"
#include "common/code/menus/titlepage.h"
#include "common/code/standins/animation.h"
#include "common/code/arena/fxtweakables.h"
#include "common/code/arena/uniformart.h"
#include "common/code/standins/arena.h"
#include "common/code/standins/audiocues.h"
#include "common/code/standins/camera.h"
#include "common/code/standins/director.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/dircommands.h"
#include "common/code/standins/drills.h"
#include "common/code/standins/engine.h"
#include "basketball/code/snapshot.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/standins/gamemodes.h"
#include "hpl/code/gamemodes/growthtrain.h"
#include "common/code/standins/gamesetup.h"
#include "common/code/standins/inputslots.h"
#include "common/code/standins/leaguemenus.h"
#include "hpl/code/menus/cardwidgets.h"
#include "hpl/code/menus/webportal.h"
#include "hpl/code/menus/hotzones.h"
#include "hpl/code/menus/loadingscreen.h"
#include "common/code/standins/menus.h"
#include "common/code/standins/menuscreens.h"
#include "common/code/standins/online.h"
#include "common/code/standins/overlays.h"
#include "common/code/standins/teamplay.h"
#include "hpl/code/menus/slideonnav.h"
#include "common/code/standins/text.h"
#include "common/code/txt/gametext.h"
#include "common/code/txt/lang.h"
#include "common/code/txt/stringres.h"
#include "common/code/txt/texthandle.h"
#include "common/code/txt/textregistry.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "core/ticks.h"
#include "gfx/cmdlist_device.h"
#include "gfx/device.h"
#include "gfx/frametiming.h"
#include "common/code/shell/framereport.h"
#include "host/os/os.h"
#include "gfx/legacymaterial.h"
#include "hpl/code/audio/gameaudio.h"
#include "common/code/audio/menumusic.h"
#include "hpl/code/game/game.h"
#include "hpl/code/highlight/highlightclips.h"
#include "hpl/code/loader/loader.h"
#include "hpl/code/loader/memoryfiledevice.h"
#include "hpl/code/loader/readqueue.h"
#include "platform/controller.h"
#include "zqresource/context.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/recordsbook.h"
#include "basketball/code/ai/drillchal.h"

namespace {

// Shared by the start-up code and the frame code. The accessors further down hand out pointers
// into it, and the fonts and global contexts live in it so that they outlast GameInit.
MAIN_LOOP_STATE g_loop;

// The hashes name the contexts to the loading thread. The roster's is used twice in GameInit, once
// to load and once to unload by name, and both uses must agree.
enum : uint32_t {
    kTextPoolNodes = 16384,
    kFontsHash = 0xE601E566u,   // FONT
    kGlobalHash = 0x18FD4C05u,  // GLOBAL
    kRosterHash = 0x90416A7Fu,  // ROSTER
};

// Passed with __LINE__ to the context loads as the place the request came from. It is a fixed
// string and does not follow the path of the source.
constexpr const char16_t* kSourcePath = u"common/code/shell/gameloop.cpp";

// The ten online menus' requirement ids, in registration order.
constexpr int32_t kOnlineRequirementIds[] = {11, 10, 5, 8, 9, 7, 6, 2, 3, 4};
// Ties the list to its stated count at compile time: adding or dropping an id stops the build
// until the count here is changed too.
static_assert(sizeof(kOnlineRequirementIds) / sizeof(kOnlineRequirementIds[0]) == 10);

ZQHEAPINTERFACE* GameHeap() { return Main_GetGameHeap(); }

// Given to the fonts load as its callback, so the font styles are refreshed as part of that load
// and not at the point where GameInit makes the request.
int32_t Main_OnFontsLoaded(int32_t, void*) {
    FontStyle_Refresh();
    return 0;
}

// The first input step: no frame time yet.
void FirstInputStep() {
    // Takes the same steps in the same order as Main_UpdateInput, but passes zero as the elapsed
    // time, because GameInit has only just set the frame clock.
    InputScript_InputStep();
    // The drawn number is thrown away. The call moves the common generator on by one for each
    // input step, so its position follows the number of steps taken.
    Rand_Next64(&g_loop.commonRandom);
    InputSync_SamplePads(Camera_GetHeading());
    // Blocks until the exchange reports a non-zero result. There is no time limit and no frame is
    // drawn meanwhile.
    while (InputSync_Exchange() == 0) {
    }
    InputSync_Update(0.0f);
}

// GameInit calls this before its first context load, so the handlers are registered by the time
// resources of their types arrive. A new resource type needs its handler added here, or at least
// before the load that brings it in.
void RegisterResourceHandlers() {
    Director_RegisterHandler();
    Credits_RegisterHandler();
    Anm_RegisterResourceHandlers();
    // The speech cache is set up before its handler is registered, so a resource handed to the
    // handler finds the cache ready.
    SpeechCache_Init();
    SpeechCache_RegisterHandler();
    SpeechIndex_RegisterHandler();
    Fsm_RegisterHandler();
    MarkScene_RegisterHandler();
    SkeletonRes_RegisterHandler();
    Manual_RegisterHandler();
    LayoutHandlers_Register();
    MovieHandler_Register();
    StringRes_RegisterHandler();
    AudioMacro_RegisterHandler();
    Cloth_RegisterResourceHandler();
    AudioObject_RegisterHandlers();
    ScocsRes_RegisterHandler();
    FgControl_RegisterHandler();
    FgSliders_RegisterHandler();
    RawData_RegisterHandler();
    MenuAsync_RegisterHandler();
    CrowdPlacement_RegisterHandler();
    KeyColor_RegisterHandler();
    Volume_RegisterHandler();
    CrowdAnimFsm_RegisterHandler();
    ConstraintScene_RegisterHandler();
    Uniform_RegisterResourceHandler();
    UniformArt_RegisterHandler();
    HighlightClips_RegisterHandler();
    Snapshot_RegisterHandler();
    FxTweakables_RegisterHandlers();
    CurveAnimRes_RegisterHandler();
}

}  // namespace

MAIN_LOOP_STATE* Main_GetLoopState() { return &g_loop; }
RANDOM_GENERATOR* Main_CommonRandom() { return &g_loop.commonRandom; }
MENU_CONTROLLER* Main_GetMenuSystem() { return g_loop.menu; }

// Stores the id and the controller looked up from it together. GameFrame updates and draws by id
// while Main_GetMenuSystem returns the pointer, so changing one without the other would split the
// two. The pointer is looked up once, here, and is not refreshed later.
void Main_SetMenuSystem(int32_t id) {
    g_loop.menuId = id;
    g_loop.menu = Menu_GetControllerById(id);
}
int32_t Main_GetMenuSystemId() { return g_loop.menuId; }
// The time as measured, before Main_UpdateFrameTime replaces it by a scripted or fixed step or
// cuts it. It can therefore differ from the step the modules were given.
float Main_GetLastFrameTime() { return g_loop.lastFrameTime; }
// Moves the point from which the next frame is measured. Setting it to the current ticks after a
// long pause keeps that pause out of the next step.
void Main_SetFrameClock(int64_t previousTicks) { g_loop.previousTicks = previousTicks; }

// Runs the whole start-up in one call and returns 1 at its single exit. It blocks while contexts
// load, drawing boot frames in between, and may be run again, in which case the fonts and global
// contexts are replaced.
int32_t GameInit() {
    // The start-up roster lives only while the init runs.
    ZQSTATICCONTEXT roster;
    Material_SetInPlaceChanges(1);
    View_SetKeepColourSettings(1);
    Engine_SetOptionWord(1);
    Lib_Update();
    Gfx_WaitForPusher();
    Profile_InitModule();
    FileInfoCache_Mount();
    MemoryFileDevice_Install();
    // The text pool is given the game heap, so that heap has to exist before GameInit is called.
    TextPool_Init(kTextPoolNodes, GameHeap());
    Platform_Init();
    TextRegistry_Startup();
    Roster_Init();
    RegisterResourceHandlers();
    FramePacing_Init();
    Display_InitAspect();
    Viewport_Apply(&g_loop.mainView);
    FrameBufferEffect_Init();
    CapsuleShadow_Init();  // the floor shadows' textures and material (a second init keeps them)
    VoiceSystem_Init();
    AudioEvent_Init();
    Director_Init();
    FrameReport_Start(FrameReport_Get(), FrameReport_FramesFromCommandLine(Os_GetCommandLineWide()));
    RigEval_SelfCheck();  // a damaged rig build is reported before any player binds it
    GameLoader_Build();
    GameGlyph_Init();
    Bootup_Start(nullptr);
    Bootup_Show();
    TitlePage_Load();
    g_loop.startupTicks = Time_ReadTicks();
    LoadingScreen_Arm(1);
    LoadingScreen_Start();
    // Draws boot frames until the loader is idle, so Bootup_Start and Bootup_Show must come first.
    Main_PresentLoadingFrames();
    // A scripted run draws the same numbers every time, so that it plays the same game.
    const uint32_t seed = InputScript_IsActive() ? InputScript_GetSeed() : static_cast<uint32_t>(Time_ReadTicks());
    // Both generators get the same seed. Seeding replaces whatever state they had, so from here on
    // their sequences depend on the seed alone.
    Rand_Seed(&g_loop.commonRandom, seed);
    Rand_GlobalSeed(seed);
    Lang_Init();

    LOADING_THREAD* loading = Loading_GetManager();
    // A second init (tests run it more than once) replaces the contexts of the first.
    for (ZQSTATICCONTEXT* context : {&g_loop.fonts, &g_loop.global}) {
        // The wait after each unload makes sure the loader has finished with the context before
        // the same object is handed to a new load below.
        Loading_Unload(loading, context, nullptr, nullptr);
        Loading_WaitIdle(loading);
    }
    // The loads are requested here and waited for in Main_PresentLoadingFrames below, which keeps
    // the boot screen moving meanwhile.
    Loading_LoadStaticContext(loading, &g_loop.fonts, kFontsHash, u"fonts.iff", nullptr, nullptr, nullptr,
                              Main_OnFontsLoaded, nullptr, kSourcePath, __LINE__);
    Loading_LoadStaticContext(loading, &g_loop.global, kGlobalHash, u"global.iff", nullptr, nullptr, nullptr,
                              nullptr, nullptr, kSourcePath, __LINE__);
    Director_LoadScripts();
    // The loader is given the address of a local object. The load must be finished and the context
    // out of the loader's hands before GameInit returns, which the loading frames and the unload
    // by name below see to.
    Loading_LoadStaticContext(loading, &roster, kRosterHash, u"roster.iff", nullptr, nullptr, nullptr, nullptr,
                              nullptr, kSourcePath, __LINE__);
    Main_PresentLoadingFrames();
    Loading_UnloadByName(loading, nullptr, kRosterHash, nullptr);

    GameSettings_Init();
    GameSettings_ClearPlayerLocks();
    MenuCore_Init();
    TimedCall_InitAll();
    Fade_Init();
    MenuPopups_Init();
    // Popups run GameFrame while they wait for an answer. GameFrame can therefore be entered again
    // from inside a popup that it opened itself, and code called from it has to allow for that.
    Popup_SetFrameFunction(GameFrame);
    MessageBar_Init();
    MemoryCard_Init();
    g_loop.scripted = MAIN_SCRIPTED_PADS{0, 0, 0.0f};
    InputSync_Init();
    PadWatch_Init();
    GameAudio_Init();
    GameDirector_Init();
    GameMode_Reset();
    RecordsBook_Reset();
    GameSettings_ResetAll();
    AudioSide_Init();
    Cue_Init();
    ArenaTable_Init();
    UserSlot_Init();
    Main_InitModules();
    Gui_Init();
    MenuWidgets_Init();
    CardWidgets_Register();  // before any layout binds the cards by name
    WebPortal_Register();
    HotZones_Register();
    Osk_Init();
    GameSettings_AllocSnapshot();
    for (int32_t id : kOnlineRequirementIds) {
        MenuRequirement_Register(id, OnlineMenus_GetRequirementHandler(id));
    }
    Presence_SetMode(0);
    Menu_InitSystem();
    // The controller can be created only after Menu_InitSystem. Its id goes through
    // Main_SetMenuSystem at once, because the next line already uses the stored pointer.
    Main_SetMenuSystem(Menu_CreateController(&Bootup_Menu, MAIN_MENU_OWNER_HASH));
    Menu_SetFrontEndWidgets(g_loop.menu, 1);
    Demo_Init();
    Arena_Hook();
    SpeechQueueList_Clear();
    SpeechQueueList_Release();
    Commentary_Create();
    ResourceRef_Hook();
    Achievement_Init();
    AvatarIndex_Init();
    PadConfig_Init();
    Main_PresentLoadingFrames();
    FrontEnd_LoadSync();
    SeasonMode_Hook();
    Main_PresentLoadingFrames();
    FrontEnd_Load();
    Main_PresentLoadingFrames();
    Gfx_WaitForPusher();
    Roster_Hook();
    // Restarts the frame clock so that the loading above is not counted as part of the first
    // frame. Time spent in the calls below still counts unless the clock is set again; in a run
    // without fixed steps the upper limit on the frame time cuts it.
    g_loop.previousTicks = Time_ReadTicks();
    FirstInputStep();
    PadWatch_WaitForPad();
    LoadedProfile_Init();
    GameLoader_Preload();
    ContentHistory_Reset();
    MenuCore_Hook();
    // The unload by name above waited for the roster's load; the context is out of the tree.
    roster.Unload();
    return 1;
}

// The second group of module start-ups, called from GameInit once settings, audio and user slots
// are ready.
void Main_InitModules() {
    ReadQueue_Init();
    SlideOnNav_Reset();
    QuickNav_SetChoiceHookA(Main_BackNavigationHookA);
    QuickNav_SetChoiceHookB(Main_BackNavigationHookB);
    int32_t processors[4];
    for (int32_t i = 0; i < 4; ++i) {
        // The four cloth thread settings are read by adding the index to the first one's id, so
        // these ids must stay consecutive in the settings list.
        processors[i] = Settings_GetValue(SETTING_CLOTH_LOGICAL_THREAD_0 + i);
    }
    // The choice between the vector and plain cloth code is made before the workers start, so that
    // they all begin with the same one.
    Cloth_UseVectorBuild(Main_HasSse2());
    Cloth_StartWorkers(4, processors);
    CameraSettings_Reset();
    Sliders_Reset();
    HighlightClips_ResetSlots();
    MenuMusic_Init();
    Tutorial_ResetOverlay();
    GameSettings_SetReadyFlag(1);
    GameSettings_Nop();
    HighlightCreate_Reset();
    FrontEndGraphics_Init();
    DrillChal_Reset();
    GrowthTrain_Init();
}

// Every bar choice first passes the leave check of the navigation exit mode, then the online
// menus' own check; the leave action runs likewise before the choice is carried out.
int32_t Main_BackNavigationHookA(MENU_CONTROLLER* controller, MENU_ENTRY_STATE*) {
    // A zero from the exit mode ends the check here, and the online menus are not asked at all.
    if (!SlideOnNav_CanLeave(controller)) {
        return 0;
    }
    return Springboard_CheckBackA();
}

int32_t Main_BackNavigationHookB(MENU_CONTROLLER* controller, MENU_ENTRY_STATE*) {
    // The exit mode's leave action runs first, so it has already taken effect when
    // Springboard_CheckBackB gives its answer, whatever that answer is.
    if (!SlideOnNav_OnLeave(controller)) {
        return 0;
    }
    return Springboard_CheckBackB();
}

// The frame timing report's reading of one game frame, from its start and the start of its
// recording to now; the recording leaves out the device's waits for a free frame slot.
static void ReportGameFrame(int64_t start, int64_t recordStart) {
    FRAME_REPORT* report = FrameReport_Get();
    const uint32_t cloth = Cloth_GetRunTicks();
    const uint32_t clothBefore = g_loop.reportCloth;
    const int64_t previous = g_loop.reportStart;
    const int32_t inGame = GameQuery_IsLoaded();
    const int32_t wasInGame = g_loop.reportInGame;
    // These are stored before the early return below, on every call. The values kept from last
    // time therefore belong to the frame just before this one, even when no report was being taken
    // then.
    g_loop.reportCloth = cloth;
    g_loop.reportStart = start;
    g_loop.reportInGame = inGame;
    // A game's first frame follows its loading: only frames after a game frame count.
    if (report->wanted <= 0 || report->written || !inGame || !wasInGame || previous == 0) return;
    const GFX_DEVICE* device = Gfx_GetDevice();
    // The parts are the work before recording, the recording without its waits, the cloth work and
    // the pusher's play time. With a start of 1000, a record start of 1400, a reading of 2000 now
    // and waits of 100 and 50, the first two are 400 and 450. The cloth counter is unsigned and
    // its difference stays right when it wraps once: 5 after 0xFFFFFFFE gives 7.
    const int64_t parts[FRAME_REPORT_PARTS] = {
        recordStart - start,
        Time_ReadTicks() - recordStart - device->stamps.beginWait - device->stamps.endSyncWait,
        static_cast<int64_t>(cloth - clothBefore),
        device->timingReport.pusher.playDuration,
    };
    // The device's profile covers the same frames (give or take the one the pusher is playing).
    if (report->frames == 0 && device->device != nullptr) HostGfx_SetProfiling(device->device, true);
    // The whole frame is measured from start to start, so time spent between two calls of
    // GameFrame is included. A true result ends the measuring, and the device's profile is read
    // before profiling is switched off.
    if (FrameReport_AddFrame(report, parts, start - previous) && device->device != nullptr) {
        HostGfxFrameProfile profile;
        HostGfx_GetProfile(device->device, &profile);
        HostGfx_SetProfiling(device->device, false);
        FrameReport_PrintProfile(&profile);
    }
}

// Runs one complete frame and returns false when the program should end. Updates come first and
// drawing last, so what is drawn reflects this frame's input and time.
bool GameFrame(MENU_CONTROLLER* menu) {
    const int64_t frameStart = Time_ReadTicks();
    // The answer is kept until the end, so the frame in which quitting is asked for is still
    // updated and drawn in full.
    const bool quit = Lib_Update();
    const float dt = Main_UpdateFrameTime();
    Platform_Register(dt);
    Main_UpdateInput(dt);
    PadWatch_Update();
    AudioEvent_Update(nullptr, dt);
    ArenaTable_Update(dt);
    Menu_HasPopup(menu);
    // The loop's own controller is updated and later drawn by its id, whichever controller the
    // caller passed in. The parameter goes to the popup, memory card and system calls.
    Menu_UpdateController(g_loop.menuId, dt);
    MessageBar_Update(dt);
    Osk_Update(dt);
    GuiHighlight_Update(dt);
    MemoryCard_Update(menu);
    Profile_FrameHook(dt);
    TimedCall_Update(0, dt);
    Fade_Update(dt);
    GameAudio_Update(dt);
    Cue_Update(dt);
    Main_UpdateSystem(menu);
    SpeechCache_Pump();
    g_loop.scripted.clock += dt;
    DisplayEvents_Poll();
    // Marks the boundary between updating and recording for ReportGameFrame. Work moved across
    // this line changes which part of the report it is counted in.
    const int64_t recordStart = Time_ReadTicks();
    Gfx_BeginFrame();
    Gfx_Clear(0, 0, 1.0f);
    View_Apply(&g_loop.mainView);
    // Read once and used for both the begin and the end of the effects scene, so the two stay
    // paired even if the loaded state changes while the menus draw.
    const int32_t inGame = GameQuery_IsLoaded();
    if (!inGame) {
        FrameBufferEffect_BeginScene();
    }
    Menu_DrawController(g_loop.menuId);
    MessageBar_Draw();
    Osk_Draw();
    InputSlots_Draw();
    GameDirector_FrameHook();
    Cue_FrameHook(dt);
    Jukebox_Draw();
    AudioSide_Draw();
    AudioStream_DrawStatus();
    Snd_DrawDebugGraph();
    if (!inGame) {
        FrameBufferEffect_EndScene();
    }
    Gfx_EndFrame();
    ReportGameFrame(frameStart, recordStart);
    return !quit;
}

// Returns the step the modules should use, chosen in this order: the scripted step, the fixed
// rate's step, the measured time up to a maximum. The clock is moved on and the measured time
// stored before the choice, so both are current in every case.
float Main_UpdateFrameTime() {
    const int64_t now = Time_ReadTicks();
    const float dt = static_cast<float>(now - g_loop.previousTicks) * Time_SecondsPerTick();
    g_loop.previousTicks = now;
    g_loop.lastFrameTime = dt;
    Lineup_UpdateRate();
    // A scripted run's clock steps a whole frame each frame, however fast frames are drawn, so
    // its script's frame numbers fall on the same moments every run.
    if (InputScript_IsActive()) {
        return MAIN_SCRIPTED_FRAME_TIME;
    }
    FRAME_PACING* pacing = FramePacing_Get();
    if (pacing->fixedRate) {
        // With a frame time of 1/60 second and an interval of 2, each frame steps 1/30 second
        // however long it really took.
        return FramePacing_GetFrameTime() * static_cast<float>(FramePacing_GetInterval());
    }
    // An unordered value (a clock that went wrong) is cut as well.
    if (!(dt <= MAIN_MAX_FRAME_TIME)) {
        return MAIN_MAX_FRAME_TIME;
    }
    return dt;
}

// One input step of a frame. The pads are sampled relative to the camera's current heading, then
// exchanged, and the elapsed time is applied only once the exchange is complete.
void Main_UpdateInput(float dt) {
    InputScript_InputStep();
    Rand_Next64(&g_loop.commonRandom);
    InputSync_SamplePads(Camera_GetHeading());
    // Holds the whole frame until the exchange succeeds, so a late partner shows as a long frame
    // and not as missing input.
    while (InputSync_Exchange() == 0) {
    }
    InputSync_Update(dt);
}

// Draws boot frames until the loader has nothing left to do. Idleness is tested after a frame has
// been drawn, so at least one frame appears even with nothing queued.
void Main_PresentLoadingFrames() {
    LOADING_THREAD* loading = Loading_GetManager();
    Gfx_WaitForPusher();
    int64_t t0 = Time_ReadTicks();
    for (;;) {
        const int64_t t = Time_ReadTicks();
        // Uses its own clock and leaves the loop's alone, so time spent here lands in the next
        // game frame unless the loop's clock is set again. Scripted runs get the fixed step here
        // as well.
        const float dt = InputScript_IsActive() ? MAIN_SCRIPTED_FRAME_TIME : static_cast<float>(t - t0) * Time_SecondsPerTick();
        Lib_Update();
        Platform_Register(dt);
        Bootup_Update(dt);
        Gfx_BeginFrame();
        Gfx_Clear(0, 0, 1.0f);
        FrameBufferEffect_BeginScene();
        Bootup_Draw();
        FrameBufferEffect_EndScene();
        Gfx_EndFrame();
        if (Loading_IsIdle(loading)) {
            break;
        }
        t0 = t;
    }
    Gfx_WaitForPusher();
}

void Main_UpdateSystem(MENU_CONTROLLER* menu) {
    Loader_Update(GameLoader_GetItemTable());
    MenuMusic_Update(Menu_GetFrameTime(menu));
    // The flag is needed because Popup_Show runs GameFrame, which comes back here: without it,
    // every frame under the prompt would open another. It is cleared once Popup_Show returns, so
    // the prompt can appear again if the media goes missing later.
    if (!g_loop.mediaPromptOpen && !GameQuery_IsLoaded() && !Game_IsMediaPresent()) {
        g_loop.mediaPromptOpen = 1;
        (void)menu;
        Popup_Show(&g_loop.mediaPrompt, TEXT_HANDLE{MAIN_MEDIA_PROMPT_TEXT}, nullptr, Main_OnMediaBack, nullptr, 0, -1,
                   nullptr, 0, 0);
        g_loop.mediaPromptOpen = 0;
    }
    if (!GameQuery_IsLoaded()) {
        Platform_SetBlockSendInputResets(1);
    }
}

// Answers 1 while the media is missing and 0 once it is back. The dialog and the time it is given
// play no part.
int32_t Main_OnMediaBack(POPUP_DIALOG*, float) { return Game_IsMediaPresent() ? 0 : 1; }

uint32_t Main_ReadPadButtons(int32_t pad) { return Controller_GetButtons(pad); }

float Main_ReadPadAnalog(int32_t pad, int32_t axis) { return Controller_GetAnalog(pad, axis); }
