#include "basketball/code/lettering.h"
#include "common/code/menus/online/onlinenav.h"
#include "basketball/code/lineup.h"
#include "basketball/code/sliders.h"
#include "hpl/code/game/gamemain.h"

#include "common/code/shell/gameloop.h"
#include "common/code/shell/main.h"
#include <cstring>
#include "audio/mediaservice.h"
#include "common/code/shell/commandswitch.h"
#include "common/code/shell/crashreport.h"
#include "common/code/shell/filethread.h"
#include "common/code/shell/platformsetup.h"
#include "common/code/shell/statusline.h"
#include "video/movie.h"
#include "file/file.h"
#include "host/os/files.h"
#include "host/os/keystore.h"
#include "host/sound/sound.h"
#include "host/window/window.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "hpl/code/menus/onlinehooks.h"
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
#include "common/code/onlineclient/onlineconfig.h"
#include "common/code/online/onlinesession.h"
#include "common/code/display/display.h"
#include "common/code/menus/displayevents.h"
#include "common/code/menus/facetexture.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/markscene.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/messagebar.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/textedit.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/liststyle.h"
#include "common/code/menus/menurequirement.h"
#include "common/code/online/onlinerequirements.h"
#include "common/code/menus/menuresources.h"
#include "common/code/online/inputsync.h"
#include "common/code/online/onlineavatar.h"
#include "common/code/online/onlineticker.h"
#include "common/code/replay/rawdata.h"
#include "common/code/roster/rosterdata.h"
#include "basketball/code/achievement.h"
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
#include "common/code/arena/fxtweakables.h"
#include "common/code/arena/uniformart.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/dircommands.h"
#include "hpl/code/menus/snapshot.h"
#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/gamemodes/growthtrain.h"
#include "hpl/code/menus/cardwidgets.h"
#include "hpl/code/menus/webportal.h"
#include "hpl/code/menus/hotzones.h"
#include "hpl/code/menus/loadingscreen.h"
#include "hpl/code/overlay/tutorialoverlay.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"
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
#include "hpl/code/game/onlinematchgame.h"
#include "basketball/code/highlightclips.h"
#include "hpl/code/loader/loader.h"
#include "hpl/code/loader/memoryfiledevice.h"
#include "hpl/code/loader/readqueue.h"
#include "platform/controller.h"
#include "zqresource/context.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/recordsbook.h"
#include "basketball/code/ai/drillchal.h"

namespace {

// The shell keeps the loop's state; the start-up and the frame loop work on it.
MAIN_LOOP_STATE& Loop() { return *Main_GetLoopState(); }

// Frames presented at most while the window closes; the process ends after them in any case.
constexpr int32_t kExitFrames = 120;

// One frame step of a 60th of a second per input step.
int64_t Main_ScriptedTicks() {
    return static_cast<int64_t>(InputScript_GetSteps()) * Time_TicksPerSecond() / 60;
}

enum : uint32_t {
    kTextPoolNodes = 16384,
    kFontsHash = 0xE601E566u,   // FONT
    kGlobalHash = 0x18FD4C05u,  // GLOBAL
    kRosterHash = 0x90416A7Fu,  // ROSTER
};

constexpr const char16_t* kSourcePath = u"hpl/code/game/gamemain.cpp";

ZQHEAPINTERFACE* GameHeap() { return Main_GetGameHeap(); }

int32_t Main_OnFontsLoaded(int32_t, void*) {
    FontStyle_Refresh();
    return 0;
}

// The first input step: no frame time yet.
void FirstInputStep() {
    InputScript_InputStep();
    Rand_Next64(&Loop().commonRandom);
    InputSync_SamplePads(Camera_GetHeading());
    while (InputSync_Exchange() == 0) {
    }
    InputSync_Update(0.0f);
}

void RegisterResourceHandlers() {
    Director_RegisterHandler();
    Credits_RegisterHandler();
    Anm_RegisterResourceHandlers();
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



int32_t GameInit() {
    // The start-up roster lives only while the init runs.
    ZQSTATICCONTEXT roster;
    Engine_SetOptionWord(1);
    Lib_Update();
    Gfx_WaitForPusher();
    Profile_InitModule();
    FileInfoCache_Mount();
    MemoryFileDevice_Install();
    TextPool_Init(kTextPoolNodes, GameHeap());
    Platform_Init();
    TextRegistry_Startup();
    Roster_Init();
    RegisterResourceHandlers();
    FramePacing_Init();
    Display_InitAspect();
    Viewport_Apply(&Loop().mainView);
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
    Loop().startupTicks = Time_ReadTicks();
    LoadingScreen_Arm(1);
    LoadingScreen_Start();
    Main_PresentLoadingFrames();
    // A scripted run draws the same numbers every time, so that it plays the same game.
    const uint32_t seed = InputScript_IsActive() ? InputScript_GetSeed() : static_cast<uint32_t>(Time_ReadTicks());
    Rand_Seed(&Loop().commonRandom, seed);
    Rand_GlobalSeed(seed);
    Lang_Init();

    LOADING_THREAD* loading = Loading_GetManager();
    // A second init (tests run it more than once) replaces the contexts of the first.
    for (ZQSTATICCONTEXT* context : {&Loop().fonts, &Loop().global}) {
        Loading_Unload(loading, context, nullptr, nullptr);
        Loading_WaitIdle(loading);
    }
    Loading_LoadStaticContext(loading, &Loop().fonts, kFontsHash, u"fonts.iff", nullptr, nullptr, nullptr,
                              Main_OnFontsLoaded, nullptr, kSourcePath, __LINE__);
    Loading_LoadStaticContext(loading, &Loop().global, kGlobalHash, u"global.iff", nullptr, nullptr, nullptr,
                              nullptr, nullptr, kSourcePath, __LINE__);
    Director_LoadScripts();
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
    Popup_SetFrameFunction(GameFrame);
    MessageBar_Init();
    MemoryCard_Init();
    Loop().scripted = MAIN_SCRIPTED_PADS{0, 0, 0.0f};
    InputSync_Init();
    PadWatch_Init();
    GameAudio_Init();
    GameDirector_Init();
    GameMode_Reset();
    RecordsBook_Reset();
    GameSettings_ResetAll();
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
    OnlineRequirement_RegisterAll();
    OnlineMenuHooks_Install();
    Presence_SetMode(0);
    Menu_InitSystem();
    Main_SetMenuSystem(Menu_CreateController(&Bootup_Menu, MAIN_MENU_OWNER_HASH));
    Menu_SetFrontEndWidgets(Loop().menu, 1);
    Demo_Init();
    SpeechQueueList_Clear();
    SpeechQueueList_Release();
    Commentary_Create();
    ResourceRef_Hook();
    Achievement_Init();
    AvatarIndex_Init();
    PadConfig_Init();
    Main_PresentLoadingFrames();
    FrontEnd_LoadSync();
    Main_PresentLoadingFrames();
    FrontEnd_Load();
    Main_PresentLoadingFrames();
    Gfx_WaitForPusher();
    Roster_Hook();
    OnlinePlay_Start();
    OnlineTicker_Init();
    Loop().previousTicks = Time_ReadTicks();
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

void Main_InitModules() {
    ReadQueue_Init();
    SlideOnNav_Reset();
    QuickNav_SetChoiceHookA(Main_BackNavigationHookA);
    QuickNav_SetChoiceHookB(Main_BackNavigationHookB);
    QuickNav_SetBarNavigation(SlideOnNav_NavButton, &SlideOnNav_MainMenu);
    int32_t processors[4];
    for (int32_t i = 0; i < 4; ++i) {
        processors[i] = Settings_GetValue(SETTING_CLOTH_LOGICAL_THREAD_0 + i);
    }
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
    if (!SlideOnNav_CanLeave(controller)) {
        return 0;
    }
    return OnlineNav_BeforeSelect(controller);
}

int32_t Main_BackNavigationHookB(MENU_CONTROLLER* controller, MENU_ENTRY_STATE*) {
    if (!SlideOnNav_OnLeave(controller)) {
        return 0;
    }
    return OnlineNav_AfterSelect(controller);
}

// The frame timing report's reading of one game frame, from its start and the start of its
// recording to now; the recording leaves out the device's waits for a free frame slot.
static void ReportGameFrame(int64_t start, int64_t recordStart, int32_t loadedAtStart) {
    FRAME_REPORT* report = FrameReport_Get();
    const uint32_t cloth = Cloth_GetRunTicks();
    const uint32_t clothBefore = Loop().reportCloth;
    Loop().reportCloth = cloth;
    Loop().reportClock.settle = Time_TicksPerSecond() * FRAME_REPORT_SETTLE_MS / 1000;
    const int64_t frame = FrameReport_StepClock(&Loop().reportClock, start, loadedAtStart, GameQuery_IsLoaded());
    if (report->wanted <= 0 || report->written || frame < 0) return;
    const GFX_DEVICE* device = Gfx_GetDevice();
    const int64_t parts[FRAME_REPORT_PARTS] = {
        recordStart - start,
        Time_ReadTicks() - recordStart - device->stamps.beginWait - device->stamps.endSyncWait,
        static_cast<int64_t>(cloth - clothBefore),
        device->timingReport.pusher.playDuration,
    };
    // The device's profile covers the same frames (give or take the one the pusher is playing).
    if (report->frames == 0 && device->device != nullptr) HostGfx_SetProfiling(device->device, true);
    if (FrameReport_AddFrame(report, parts, frame) && device->device != nullptr) {
        HostGfxFrameProfile profile;
        HostGfx_GetProfile(device->device, &profile);
        HostGfx_SetProfiling(device->device, false);
        FrameReport_PrintProfile(&profile);
    }
}

bool GameFrame(MENU_CONTROLLER* menu) {
    const int64_t frameStart = Time_ReadTicks();
    const int32_t loadedAtStart = GameQuery_IsLoaded();
    if (InputScript_IsActive()) Main_SettleBackgroundWork();
    const bool quit = Lib_Update();
    const float dt = Main_UpdateFrameTime();
    Platform_Register(dt);
    Main_UpdateInput(dt);
    PadWatch_Update();
    AudioEvent_Update(nullptr, dt);
    ArenaTable_Update(dt);
    Menu_HasPopup(menu);
    Menu_UpdateController(Loop().menuId, dt);
    MessageBar_Update(dt);
    Osk_Update(dt);
    GuiHighlight_Update(dt);
    MemoryCard_Update(menu);
    TimedCall_Update(0, dt);
    // In a game the game's clock advances the fade and its scene draws it.
    if (!GameQuery_IsLoaded()) Fade_Update(dt);
    GameAudio_Update(dt);
    Cue_Update(dt);
    Main_UpdateSystem(menu);
    OnlinePlay_Frame();
    // The ticker runs while the user is signed in, in the front end and in a game alike.
    OnlineTicker_Frame(dt);
    // The sessions this console is in: keep-alives, their channels and the consoles they carry.
    OnlineSession_UpdateAll(dt);
    OnlineMatch_ProgramFrame(menu);
    OnlineNav_Frame(menu);
    SpeechCache_Pump();
    Loop().scripted.clock += dt;
    DisplayEvents_Poll();
    const int64_t recordStart = Time_ReadTicks();
    Gfx_BeginFrame();
    Gfx_Clear(0, 0, 1.0f);
    View_Apply(&Loop().mainView);
    const int32_t inGame = GameQuery_IsLoaded();
    if (!inGame) {
        FrameBufferEffect_BeginScene();
    }
    Menu_DrawController(Loop().menuId);
    if (!inGame) Fade_Draw();
    MessageBar_Draw();
    MessageBox_DrawNotice();
    Osk_Draw();
    InputSlots_Draw();
    GameDirector_FrameHook();
    Cue_FrameHook(dt);
    Jukebox_Draw();
    AudioStream_DrawStatus();
    Snd_DrawDebugGraph();
    if (!inGame) {
        FrameBufferEffect_EndScene();
    }
    Gfx_EndFrame();
    ReportGameFrame(frameStart, recordStart, loadedAtStart);
    return !quit;
}

void Main_UpdateSystem(MENU_CONTROLLER* menu) {
    Loader_Update(GameLoader_GetItemTable());
    MenuMusic_Update(Menu_GetFrameTime(menu));
    if (!Loop().mediaPromptOpen && !GameQuery_IsLoaded() && !Game_IsMediaPresent()) {
        Loop().mediaPromptOpen = 1;
        (void)menu;
        Popup_Show(&Loop().mediaPrompt, TEXT_HANDLE{MAIN_MEDIA_PROMPT_TEXT}, nullptr, Main_OnMediaBack, nullptr, 0, -1,
                   nullptr, 0, 0);
        Loop().mediaPromptOpen = 0;
    }
    if (!GameQuery_IsLoaded()) {
        Platform_SetBlockSendInputResets(1);
    }
}

int32_t Main_OnMediaBack(POPUP_DIALOG*, float) { return Game_IsMediaPresent() ? 0 : 1; }

void Main_RunExitSteps() {
    // The last line tells what the program showed when it was asked to end, before any step of
    // its way out.
    StatusLine_Write();
    // The cloth workers end before anything they read goes.
    Cloth_StopWorkers();
    OnlineTicker_Shutdown();
    OnlinePlay_Stop();
    Settings_PrepareForSave();
    MenuMusic_Shutdown();
    MessageBar_Shutdown();
    Commentary_Destroy();
    SpeechQueueList_Release();
    // Its archives go before the program ends: no load of them may still run on the worker.
    LoadingScreen_Shutdown();
    AvatarIndex_Shutdown();
    Snapshot_ReleaseScratch();
    // Only then the handlers: a record is unloaded by the handler listed for its type at the
    // time, and one unloaded after its handler went stays bound.
    Cloth_UnregisterResourceHandler();
    Uniform_UnregisterResourceHandler();
    Snapshot_UnregisterHandler();
    if (Main_GetSavesFolder() != nullptr) {
        char16_t path[MAIN_FOLDER_LENGTH];
        Settings_GetPath(path, MAIN_FOLDER_LENGTH);
        Settings_Save(path);
    }
    Main_ReleaseSingleInstance();
    BOOT_MODULE_DATA* boot = Lib_GetBootData();
    if (boot->mainWindow != nullptr) {
        HostWindow_PostMessage(static_cast<HostWindow*>(boot->mainWindow), HOSTWINDOW_MSG_CLOSE, 0, 0);
    }
    // The window thread ends the process once it has handled the close; should it not, the
    // caller ends it after these frames.
    for (int32_t i = 0; i < kExitFrames && boot->quitFlag.load() == 0; ++i) {
        Lib_Update();
        Gfx_BeginFrame();
        Gfx_Clear(0xFF000000u, 0, 1.0f);
        Gfx_EndFrame();
    }
}

int32_t GameMain() {
    if (!Main_EnforceSingleInstance()) {
        return MAIN_EXIT_ALREADY_RUNNING;
    }
    // A scripted run whose script is bad would not do what was asked of it.
    if (InputScript_Start(Os_GetCommandLine()) < 0) {
        return MAIN_EXIT_BAD_SCRIPT;
    }
    // A scripted run's time is its frame steps: keys are polled, movies played and the silent
    // sound device run by them as the game is, however fast the frames go.
    if (InputScript_IsActive()) {
        Movie_SetTickSource(Main_ScriptedTicks);
        Controller_SetTickSource(Main_ScriptedTicks);
        HostSound_SetNullClock(Main_ScriptedTicks);
        // The voice pool too: it advanced its voices by the wall clock, so a line of speech ended,
        // and the commentary drew its next number, at another step each run.
        Snd_SetTickSource(Main_ScriptedTicks);
    }
    Main_InstallCrashFilter();
    Main_TestProcessor();
    Main_SetDefaultSettings();
    char16_t settingsPath[MAIN_FOLDER_LENGTH];
    Settings_GetPath(settingsPath, MAIN_FOLDER_LENGTH);
    const bool haveSaves = Main_GetSavesFolder() != nullptr;
    if (haveSaves) {
        if (Main_CommandLineHasSafeMode()) {
            Settings_DeleteFile(settingsPath);
        }
        if (!Settings_Load(settingsPath)) {
            Settings_ResetToDefaults();
        }
    } else {
        // No file to read or write, but the defaults still hold.
        Settings_ResetToDefaults();
    }
    // Without a display nobody sees the frames: they are not rasterised unless a run asks for
    // its pictures ("-pictures", for a check that reads them).
    if (HostWindow_ChooseBackend() == HOSTWINDOW_BACKEND_NULL &&
        !CommandSwitch_IsPresent(Os_GetCommandLine(), "-pictures")) {
        Gfx_SetPicturesDrawn(0);
    }
    Main_SetUpPlatform();
    Main_GetGameHeap();
    AudioStream_SetHeap(Main_GetGameHeap());
    Lib_Init();
    MediaService_Start();
    Movie_StartModule();
    File_SelectDefaultDevice(FILE_DEVICE_GAME);
    Settings_Apply();
    Settings_ReadBack();
    if (haveSaves) {
        Settings_Save(settingsPath);
    }
    // Before the first frame: a script's events and the status line count every frame drawn.
    StatusLine_Start(Os_GetCommandLine());
    Lib_AddFrameCallback(Main_OnFrameCallback, LIB_PLACE_END);
    GameInit();
    InputScript_AllowQuit();
    // A scripted run lasts until its script quits.
    const bool headless = HostWindow_ChooseBackend() == HOSTWINDOW_BACKEND_NULL && !InputScript_IsActive();
    // "-frames N" keeps a run without a display going N frames (as the frames are paced).
    const uint32_t headlessFrames = CommandSwitch_GetCount(Os_GetCommandLine(), "-frames", 1u << 24);
    uint32_t frames = 0;
    while (GameFrame(Main_GetMenuSystem())) {
        ++frames;
        if (headless && frames >= (headlessFrames > 0 ? headlessFrames : MAIN_HEADLESS_FRAMES) &&
            (!FrameReport_IsRunning(FrameReport_Get()) || frames >= MAIN_HEADLESS_REPORT_FRAMES)) {
            break;
        }
    }
    Main_RunExitSteps();
    return Lib_GetBootData()->exitCode;
}
