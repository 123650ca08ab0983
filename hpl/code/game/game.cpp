#include "hpl/code/menus/controllerassign.h"
#include "common/code/shell/padwatch.h"
#include "hpl/code/game/game.h"
#include "basketball/code/ai/practice.h"
#include "common/code/menus/textedit.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/content/fade.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/director/functiontable.h"
#include "basketball/code/gameplaybehaviours.h"
#include "basketball/code/defenseinstructions.h"
#include "hpl/code/gamemodes/drillstreet.h"
#include "hpl/code/gamemodes/injuries.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/loader/loader.h"
#include "hpl/code/menus/streetpicks.h"
#include "hpl/code/ratings/playerratings.h"

#include "hpl/code/menus/autosave.h"
#include "common/code/shell/userslot.h"
#include "hpl/code/menus/scoringsummary.h"
#include "basketball/code/floormarkers.h"
#include "common/code/overlay2/overlayscene.h"
#include "hpl/code/menus/coachclipboard.h"
#include "hpl/code/overlay/dunkoverlay.h"
#include "hpl/code/overlay/leagueoverlay.h"
#include "hpl/code/overlay/slowmotion.h"
#include "hpl/code/menus/coachnav.h"
#include "basketball/code/playerindicators.h"
#include "hpl/code/menus/instantreplay.h"
#include "hpl/code/menus/practicemenu.h"
#include "hpl/code/menus/situationmenu.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/menus/highlightcreate/highlightcreatedraw.h"
#include "hpl/code/game/replaypresent.h"
#include "hpl/code/game/actionreplay.h"
#include "basketball/code/ai/paduser.h"

#include <bit>

#include "basketball/code/ai/flowinputs.h"
#include "common/code/arena/courtfloor.h"
#include "common/code/content/highlight.h"
#include "common/code/content/lens.h"
#include "basketball/code/ai/gameflow.h"
#include "basketball/code/ai/rumble.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/playdata.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/lineup.h"
#include "basketball/code/mascot.h"
#include "basketball/code/mopboy.h"
#include "basketball/code/refereemodel.h"
#include "hpl/code/coach/announcer.h"
#include "basketball/code/coach.h"
#include "basketball/code/violations.h"
#include "basketball/code/crowdpedestrians.h"
#include "common/code/arena/crowdscene.h"
#include "basketball/code/playermarkers.h"
#include "common/code/arena/effects.h"
#include "common/code/arena/lensflare.h"
#include "common/code/arena/stadium.h"
#include "common/code/arena/outdoorambience.h"
#include "common/code/camera/camera.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/quicknav.h"
#include "common/code/online/inputsync.h"
#include "common/code/online/onlinesettings.h"
#include "common/code/replay/clipstore.h"
#include "basketball/code/highlightpackage.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/padconfig.h"
#include "common/code/shell/platform.h"
#include "common/code/shell/loading.h"
#include "common/code/frontend/frontend.h"
#include "common/code/menus/titlepage.h"
#include "basketball/code/gradeoverlay.h"
#include "basketball/code/presence.h"
#include "basketball/code/playermaterials.h"
#include "basketball/code/playermodel.h"
#include "hpl/code/gamemodes/simseason.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/arena/streetgame.h"
#include "common/code/arena/fxtweakables.h"
#include "basketball/code/ballmodels.h"
#include "basketball/code/basket.h"
#include "common/code/arena/halftimelogo.h"
#include "hpl/code/game/dunkzones.h"
#include "basketball/code/commentary/commentary.h"
#include "audio/audiostream.h"
#include "common/code/camera/cameramen.h"
#include "common/code/replay/replayrecorder.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "common/code/director/director.h"
#include "basketball/code/director/sequences.h"
#include "basketball/code/director/gameanalysis.h"
#include "hpl/code/director/halftimesnapshot.h"
#include "hpl/code/menus/snapshot.h"
#include "hpl/code/game/gamerequest.h"
#include "basketball/code/director/lightmap.h"
#include "common/code/audio/audioevent.h"
#include "hpl/code/audio/gameaudio.h"
#include "common/code/audio/menumusic.h"
#include "basketball/code/createqueue.h"
#include "hpl/code/game/flythrough.h"
#include "hpl/code/game/finalsprops.h"
#include "hpl/code/game/gamedraw.h"
#include "hpl/code/gamemodes/shootout.h"
#include "hpl/code/menus/loadingscreen.h"
#include "hpl/code/menus/pauseservices.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/dvdmenu.h"
#include "hpl/code/menus/startupmenu.h"
#include "hpl/code/menus/timeoutcalls.h"
#include "basketball/code/freethrow.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "hpl/code/menus/tutorialmenu.h"
#include "common/code/online/onlinegame.h"
#include "common/code/online/onlinesession.h"
#include "common/code/online/sessiontransport.h"
#include "common/code/overlay2/overlaymanager.h"
#include "hpl/code/overlay/scorebug.h"
#include "hpl/code/overlay/substitutionoverlay.h"
#include "basketball/code/freethrowtally.h"
#include "hpl/code/overlay/pregameselect.h"
#include "hpl/code/overlay/onlinepregame.h"
#include "hpl/code/game/hudslot.h"
#include "common/code/shell/timedcall.h"
#include "basketball/code/achievement.h"
#include "audio/voicepool.h"
#include "common/code/shell/capture.h"
#include "common/code/shell/demo.h"
#include "core/lib.h"
#include "file/file.h"
#include "common/code/shell/fileinfocache.h"
#include "gfx/cmdlist_device.h"
#include "gfx/device.h"
#include "common/code/menus/popup.h"
#include "hpl/code/highlight/courtscreens.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/game/gamedataset.h"
#include "basketball/code/playertextures.h"
#include "hpl/code/loader/loader.h"
#include "hpl/code/loader/loader_items.h"
#include "common/code/arena/floorsco.h"
#include "common/code/arena/arenalight.h"
#include "common/code/arena/playershadow.h"
#include "basketball/code/sideline.h"
#include "basketball/code/spectators.h"
#include "hpl/code/gamemodes/dunkmove.h"
#include "hpl/code/gamemodes/growthtrain.h"
#include "hpl/code/gamemodes/season.h"
#include "basketball/code/ai/teamboost.h"
#include "basketball/code/ai/drillchal.h"

namespace {

constexpr uint32_t kMediaMessage = 0x98CB0A8Bu;
constexpr int32_t kSlots = 14;

GAME_MODULE_STATE g_game;
float g_headlessStep = 0.0f;
POPUP_DIALOG g_mediaPopup;
int32_t g_lastStartSucceeded = 1;

GAME_SETTINGS* Settings() { return GameSettings_GetRecord(); }
int32_t GameType() { return Settings()->gameType; }

ZQCONTEXTSET* OverlaySet()
{
    LOADER::ITEM* item = Loader_FindItem(GameLoader_GetItemTable(), Hash_Narrow("OVERLAYS_SET"));
    auto* set = static_cast<LOADER_ITEM_ZQCONTEXTSET_DYNAMIC*>(item);
    return set != nullptr && set->loadState == LOADER_ITEM_LOADED ? &set->context : nullptr;
}

const MENU_ACTION kEnterActions[] = {MenuAction_Call(Game_EnterMenu), MenuAction_End()};
const MENU_ACTION kExitActions[] = {MenuAction_Call(Game_ExitMenu), MenuAction_End()};
const MENU_ACTION kEnteredActions[] = {MenuAction_Call(Game_MenuEntered), MenuAction_End()};
const MENU_ACTION kLeaveActions[] = {MenuAction_Call(Game_MenuLeave), MenuAction_End()};
const MENU_ACTION kFrameActions[] = {MenuAction_Call(Game_MenuUpdate), MenuAction_End()};
const MENU_ACTION kDrawActions[] = {MenuAction_CallPlain(Game_Draw), MenuAction_End()};
const MENU_EVENT_PAIR kGameMenuEvents[] = {
    {MENU_EVENT_ENTER, kEnterActions}, {MENU_EVENT_EXIT, kExitActions}, {MENU_EVENT_ACTIVATE, kEnteredActions},
    {MENU_EVENT_LEAVE, kLeaveActions}, {MENU_EVENT_FRAME, kFrameActions}, {MENU_EVENT_DRAW, kDrawActions},
    {0, nullptr},
};

}  // namespace

// The whole game runs inside this screen.
const MENU_DEFINITION Game_Menu = {
    nullptr, u"Game_Menu", kGameMenuEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0,
};

GAME_MODULE_STATE* Game_GetModuleState() { return &g_game; }

uint32_t GAME_INITMODULE_THREAD::Run(uint32_t, uint32_t secondArgument)
{
    return Game_InitModules(reinterpret_cast<GAME_INIT_RUN*>(static_cast<uintptr_t>(secondArgument)));
}

// ---- Start ----

void Game_Start(int32_t firstStart, GAME_START_CALLBACK callback)
{
    GAME_INITMODULE_THREAD thread;
    GAME_INIT_RUN run;
    run.restart = firstStart;
    run.done.store(0);
    g_game.starting = 1;
    const int32_t created = Thread_Create(&thread, "Game_InitModule", 0,
                                          static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&run)), 0,
                                          GAME_INIT_STACK_BYTES, 2);
    g_lastStartSucceeded = created;
    Gfx_AddEndFrameCallback(LoadingScreen_DrawNotice, 0);
    g_game.frameCallback = 1;
    g_game.framesSinceStart = 0;
    for (int32_t frame = 0; frame < GAME_LOADING_FRAMES; ++frame) {
        const float dt = Main_UpdateFrameTime();
        const int32_t done = run.done.load();
        // The engine update belongs to the init thread until it is done.
        if (done) Lib_Update();
        Gfx_BeginFrame();
        Gfx_Clear(0xFF000000u, 0, 1.0f);
        int32_t wantsMore = 0;
        if (callback != nullptr) wantsMore = callback(dt);
        Gfx_EndFrame();
        if (done && !wantsMore) break;
    }
    if (created) {
        Thread_Join(&thread, nullptr);
        Thread_CloseHandle(&thread);
    }
    if (!created) {
        // The loading frames ran as for any start, but no module was initialised: marking the
        // game loaded would report the failure as a success and let every reader of the loaded
        // flag (and the unload) run over state that was never built. The caller sees it unloaded.
        Gfx_RemoveEndFrameCallback(LoadingScreen_DrawNotice);
        g_game.frameCallback = 0;
        g_game.starting = 0;
        return;
    }
    if (!HighlightCreate_IsActive() && GameData_GetReplayGame() == nullptr && !OnlineGame_IsActive()) {
        Replay_InitRecorder(GAME_REPLAY_BUFFER_BYTES, Main_GetGameHeap());
        // The game's highlights start empty, their clips saved by a clip store of this game.
        Highlight_Reset();
        PlayerOfTheGame_Reset();  // the player of the game is found again from this game's scores
        ClipStore_Init(Main_GetGameHeap());
        HighlightReel_ResetSystem();
        PackageList_Reset();
        PackageRules_ClearCache();
    }
    const int32_t type = GameType();
    if (type == 4 || type == 9 || ((type == 7 || type == 8) && Settings()->streetOption == 0)) {
        Replay_ResumeRecording(0);
    }
    // An online game plays in lock-step with the other consoles of its game session.
    if (OnlineGame_IsActive()) {
        ONLINESESSION* session = OnlineSession_GetCurrentGame();
        if (session != nullptr && session->kind == ONLINESESSION_GAME) ONLINEGAMESESSION_StartLockstep(static_cast<ONLINEGAMESESSION*>(session));
    }
    // The keys of play: held keys drive the stick and the buttons (the menus' keys only pulse).
    PadConfig_ApplyAllForGame();
    // One input step with a fresh frame time, so that online consoles meet again after the load.
    Main_UpdateInput(Main_UpdateFrameTime());
    g_game.starting = 0;
    g_game.loaded = 1;
}

int32_t Game_LastStartSucceeded() { return g_lastStartSucceeded; }

uint32_t Game_InitModules(GAME_INIT_RUN* run)
{
    GAME_SETTINGS* s = Settings();
    const int32_t type = s->gameType;
    const int32_t sub = s->subType;
    if (run->restart && !(type == 7 && sub == 4)) {
        GAMEDATA_PLAYER_ITERATOR players;
        PlayerModels_BuildUniformLettering(&players, 0);
    }
    g_game.savedOptions[0] = s->savedOptions[0];
    g_game.savedOptions[1] = s->savedOptions[1];
    g_game.endRequest = GAME_END_RUNNING;
    GameRequest_Clear();
    g_game.simulated = 0;
    g_game.pauseDepth = 0;
    g_game.busy = 0;
    GameSettings_GetWords()->pauseAllowed = 1;

    Commentary_StopFrontEnd();
    Lib_Update();
    GameDataSet_Init();
    Lineup_InitGame();
    // The loaders below register their archives' tweakable sets; models apply them until the end
    // of the set-up.
    FxTweakables_Reset();
    FxTweakables_Open();

    GAMEDATA_PLAYER_ITERATOR tweaked;
    PlayerModels_RegisterTweaks(&tweaked);
    Announcer_RegisterTweakables();
    Ball_RegisterTweakables();
    Referee_ActivateTweakables();
    Coach_ActivateTweakables();

    TimedCall_Reset(1);
    DepthOfField_InitForGame();
    Lib_Update();
    Lib_Update();

    // The floor shadows before the people: their set-ups register their casters.
    FloorSCO_Init(1);
    GAMEDATA_PLAYER_ITERATOR shown;
    PlayerModels_Setup(&shown);
    Lib_Update();

    Ball_Init();
    Basket_Init(0);
    LightMap_Init();
    Coach_Init();
    Referee_Init();
    Replay_ClearRecorder();
    Replay_InitPresentation();
    Effects_Init();
    LensFlare_Init();
    CrowdScene_Init();
    CrowdPedestrians_Init(type == 4 ? 1 : 0);
    Shadow_Init();
    ArenaLight_Reset();
    Halftime_Reset();
    Stadium_Load();
    OutdoorAmbience_Start();
    Floor_Init(0);
    SidelineGame_Init();
    LeagueOverlay_InitGame();
    PlayerMarkers_Init();
    Marker_Init();
    PlayerIndicators_Init();

    int32_t music = 3;
    if (type == 7 || type == 8) {
        music = GameType_Is7Sub4Or5() ? 7 : 6;
    } else if (type == 4) {
        music = 5;
    }
    MenuMusic_SetContext(music);

    Cheerleader_Init(CHEERLEADER_GAME_COUNT);
    Mascot_Init();
    Cameramen_Create(CAMERAMAN_GAME_COUNT);
    Mopboy_Init(MOPBOY_GAME_COUNT);
    Announcer_CreateStreet();
    if (type == 7 && sub == 4) Spectators_Create(SPECTATOR_GAME_COUNT);
    FinalsProps_Clear();

    // The playbook the computer calls its plays from; without the file no set play is called.
    Playbook_LoadFile(PLAYBOOK_FILE_NAME);
    // The pads before the gameplay: its first frame reads them.
    PadInput_InitModule();
    Game_InitGameplay();
    // The news-photo pose scratch, over the game's actors; a live picture draws the game's scene.
    Snapshot_InitScratch();
    Snapshot_SetSceneDraw(Game_DrawScene);

    Director_ResetForGame();
    PresentationSequences_Init();
    GameAnalysis_Reset();
    HalftimeSnapshot_Init();
    Camera_Start();
    OverlayScene_InitAll();
    Overlay_Init(OverlaySet());
    ScoreBug_Init();
    SubstitutionOverlay_Load();

    GrowthTrain_Init();
    StadiumDunkZones_InitGame();
    HighlightFade_Reset();
    InstantReplay_Init();
    ControllerFlags_Reset();
    Referee_ClearState();

    HudSlot_Start();
    CoachClipboard_InitGame();
    PreGameSelect_Init();
    // An online game loads after its match set up the game screen: its start puts the pre-game
    // information up, which the set-up refreshes only for a game already loaded.
    if (OnlineGame_IsActive()) PreGameInfo_Refresh();
    SlowMotionSequence_Reset();
    GradeOverlay_Reset();
    Replay_ClearSuspendReasons();
    Commentary_StartGame();
    if (HighlightCreate_IsActive()) HighlightCreate_InitScene();
    Tutorial_InitModule();
    FloorSCO_AllocateFrameBuffer();

    if (type == 4) {
        if (s->practiceKind == 3) {
            FreeThrowPanel_Start();
            FreeThrow_ArmHint();
        } else if (s->practiceKind == -1) {
            GameSettings_GetWords()->pauseAllowed = 0;
        }
    }

    GameDirector_GameStart();
    if (type == 9) Situation_Apply();  // the situation menu's settings into the game state
    ThreePtShootout_Init();
    DunkContest_Init();
    DunkOverlay_Init();
    FxTweakables_Close();
    ScreenFade_Start(0xFF000000u, nullptr, 1.0f, 0);
    FlyThrough_Start();
    CoachMenu_ClearSubstitutionsUsed();
    TrackedPoint_Reset();
    Presence_SetMode(1);
    run->done.store(1);
    return 0;
}

// ---- Unload ----

void Game_SetHeadlessStep(float seconds)
{
    g_headlessStep = !(seconds > 0.0f) ? 0.0f : seconds < 1.0f ? seconds : 1.0f;
}

void Game_Unload()
{
    if (!g_game.loaded) return;
    if (ONLINEGAMESESSION* lockstep = OnlineGameSession_GetLockstep()) ONLINEGAMESESSION_EndLockstep(lockstep);
    // A frame still queued draws the game's models and materials: it is played before they go.
    Gfx_WaitForQueuedFrames();
    if (g_game.frameCallback) {
        Gfx_RemoveEndFrameCallback(LoadingScreen_DrawNotice);
        g_game.frameCallback = 0;
    }
    FlyThrough_Forget();
    // Loads queued for this game's players and never issued must not load into the next game's.
    CreateQueue_Reset();
    g_game.loaded = 0;
    FxTweakables_Open();
    CoachMenu_ClearSubstitutionsUsed();
    GAME_SETTINGS* s = Settings();
    s->savedOptions[0] = g_game.savedOptions[0];
    s->savedOptions[1] = g_game.savedOptions[1];
    Capture_End();
    GameDirector_GameEnd();
    Playbook_Release();
    const int32_t type = s->gameType;
    switch (type) {
    case 1: case 2: case 3: case 5: case 6:
        if (g_game.endRequest != GAME_END_QUIT && g_game.endRequest != GAME_END_ATTRACT) {
            // The settlement records the box score; a game the simulation finished is final already.
            GameMode_OnGameEnd();
        }
        break;
    case 8:
        GrowthTrain_Shutdown();
        break;
    default:
        break;
    }
    if (type == 4 && s->practiceKind == 3) FreeThrowPanel_Hide();
    GameSettings_GetWords()->pauseAllowed = 1;

    HudSlot_Stop();
    // The clipboard's panels hold overlay elements that the overlay reset below frees: a pad's
    // clipboard request after the game must find no panel.
    CoachClipboard_Reset();
    GradeOverlay_Reset();
    SlowMotionSequence_Clear();
    PreGameSelect_Shutdown();
    if (PreGameInfo_IsActive()) PreGameInfo_Stop();
    ThreePtShootout_Shutdown();
    DunkContest_Shutdown();
    DunkOverlay_Shutdown();
    if (HighlightCreate_IsActive()) HighlightCreate_EndGame();
    InstantReplay_Clear();
    Commentary_EndGame();

    ScoreBug_Shutdown();
    Overlay_Reset();
    OverlayScene_StopAll();
    SubstitutionOverlay_Unload();
    if (!HighlightCreate_IsActive() && GameData_GetReplayGame() == nullptr) {
        HighlightReel_ShutdownSystem();
        PackageList_Reset();
    }

    HalftimeSnapshot_Disable();  // a finished game has no snapshot to show
    StadiumDunkZones_EndGame();
    Camera_Stop();
    PresentationSequences_Shutdown();
    Director_ResetForGame();

    // A picture still swapped in gives the actors back their own joints before they go.
    Snapshot_ReleaseScratch();
    Game_ShutdownGameplay();

    FinalsProps_Reset();
    Spectators_Destroy();
    Announcer_DestroyAll();
    Mopboy_Shutdown();
    Cameramen_Destroy();
    Mascot_Shutdown();
    Cheerleader_Shutdown();
    PlayerMarkers_Shutdown();
    Marker_Shutdown();
    PlayerIndicators_Reset();
    LeagueOverlay_EndGame();
    Floor_Shutdown(0);
    CourtScreens_Stop();
    Stadium_Unload();
    OutdoorAmbience_Stop();
    Halftime_Clear();
    HighlightFade_End();
    CrowdPedestrians_Shutdown();
    CrowdScene_Shutdown();
    GrowthTrain_Finish();
    Effects_Shutdown();
    LensFlare_ClearSlots();
    SidelineGame_Shutdown();
    GameAudio_EndGame();
    Referee_Shutdown();
    Coach_Shutdown();
    Basket_Shutdown(0);
    Ball_Shutdown();
    LightMap_Shutdown();
    FloorSCO_Shutdown();
    Shadow_Shutdown();

    GAMEDATA_PLAYER_ITERATOR shown;
    PlayerModels_Teardown(&shown);
    DepthOfField_Disallow();
    ClipStore_Shutdown();
    if (!HighlightCreate_IsActive() && GameData_GetReplayGame() == nullptr) Replay_ShutdownRecorder();

    FxTweakables_Reset();
    FxTweakables_Clear();
    GameDataSet_Reset();
    AudioEvent_StopAll();
    Presence_SetMode(Presence_GetMenuMode());
    Commentary_RestartFrontEnd();
}

void Game_ResetModuleState() { GameData_Release(); }

// ---- Menu side ----

void Game_EnterMenu(MENU_CONTROLLER* controller)
{
    QuickNav_RefreshEntries();
    if (!Game_LoadFromMenu(controller)) {
        Menu_Pop(controller);
        return;
    }
    Game_Start(1, nullptr);
    if (!Game_IsLoaded()) {
        Menu_Pop(controller);
        return;
    }
    ScreenFade_FromBlack(1.0f);
}

void Game_ExitMenu(MENU_CONTROLLER*)
{
    if (Lib_GetBootData()->quitFlag.load() != 0) {
        Snd_ReleaseAll();
        AudioStream_StopAll();
        return;
    }
    Game_Unload();
    Game_ReturnToFrontEnd();
}

void Game_MenuEntered(MENU_CONTROLLER*)
{
    TextEntry_Reset();
    // A screen over the game (a director's replay, an action replay) left it with the menus' keys:
    // the keys of play come back with the game, or the user's player would no longer answer them.
    if (Game_IsLoaded()) PadConfig_ApplyAllForGame();
}

void Game_MenuLeave(MENU_CONTROLLER*)
{
    Rumble_StopAll();
    Content_SaveSettings();
}

int32_t Game_ReturnToFrontEnd()
{
    PadConfig_UseMenuKeys();
    MenuMusic_SetContext(0);
    GameData_Release();
    if (GameType() == 7) {
        for (int32_t slot = 0; slot < kSlots; ++slot) GameSettings_SetControllerSide(slot, 0);
    }
    TitlePage_Load();
    LoadingScreen_Start();
    FrontEndLoad_SetMode(1);
    Popup_WaitForLoads();
    FrontEnd_LoadSync();
    Popup_WaitForLoads();
    FrontEndLoad_SetMode(0);
    FrontEnd_Load();
    if (Startup_HasRun()) MenuMusic_SetContext(2);
    return 1;
}

void Game_PushEndOfGame(MENU_CONTROLLER* controller)
{
    if (GameSettings_GetAutosaveOption() && !g_game.simulated) {
        if (!Season_IsNonSeasonGame()) AutoSave_ActivateControllerUsers();
        const int32_t mode = GameMode_GetType();
        if (mode == 1 || mode == 2 || mode == 5) GameMode_SetDirty(1);
    }
    // Pushed over the game: the game stays loaded under the end-of-game screens until they leave.
    Menu_Push(controller, UserSlot_ActiveCount() > 0 ? &AutoSaveMenu_EndOfGame : &SlideOnNav_PauseMenu_EndOfGameBase);
}

int32_t Game_Restart()
{
    GAME_SETTINGS* s = Settings();
    const int32_t saved[2] = {s->savedOptions[0], s->savedOptions[1]};
    Audio_SetRestartFlag(1);
    Game_Unload();
    if (s->gameType == 8 && s->growthTraining == 0) {
        StreetGame_ClearTeams();
        StreetGame_FillTeams();
        GameData_ResetPlayers();
        GameData_Refresh(nullptr);
        PlayerLoader_StartTextureQueue();
    }
    GameDirector_PostEvent(150);
    Popup_WaitForLoads();
    Game_Start(0, nullptr);
    ScreenFade_FromBlack(1.0f);
    s->savedOptions[0] = saved[0];
    s->savedOptions[1] = saved[1];
    return Game_IsLoaded();
}

void Game_MenuUpdate(MENU_CONTROLLER* controller)
{
    Game_Update(controller);
    if (g_game.endRequest != GAME_END_RUNNING) {
        if (Demo_IsRunning()) Menu_PopTo(controller, g_game.returnMenu);
        return;
    }
    const int32_t type = GameType();
    const GAME_SETTINGS* s = Settings();
    if (Practice_TakeMenuRequest() && type == 4 && !Demo_IsRunning() && Menu_GetTop(controller) == &Game_Menu &&
        !Tutorial_IsPageMenuUp())
        Tutorial_ShowPages(controller);
    // One pause at a time: once a press has opened it, the game screen is no longer on top. The
    // attract game has no pause: every press, the pause key's too, is the demo's to end it.
    for (int32_t slot = 0; slot < kSlots && !Demo_IsRunning() && !Menu_IsInputLocked(controller) &&
                           Menu_GetTop(controller) == &Game_Menu;
         ++slot) {
        const uint32_t pressed = InputSync_GetPressedButtons(slot, 0);
        if ((pressed & 1u) != 0 && OnlineSettings_MayPause(slot) && GameSettings_GetWords()->pauseAllowed) {
            InputSync_ConsumeButtons(slot, 0, 1u);
            Menu_SetPad(controller, slot);
            SlideOnNav_OpenPause(controller);
        } else if ((pressed & 2u) != 0) {
            if (type == 4 && s->practiceKind == 4) {
                Prompt_FlushPadPresses(slot);
                InputSync_ConsumeButtons(slot, 0, 2u);
                Menu_SetPad(controller, slot);
                PracticeMenu_Open(controller);
            } else if (type == 4 && (GameType_Is4Sub1() || GameType_Is4Sub2() || GameType_Is4Sub3())) {
                if (!Tutorial_IsPageMenuUp()) {
                    Prompt_FlushPadPresses(slot);
                    InputSync_ConsumeButtons(slot, 0, 2u);
                    Tutorial_ShowPages(controller);
                }
            } else if (type != 7 && type != 8 && type != 4 && !Demo_IsRunning()) {
                Prompt_FlushPadPresses(slot);
                InputSync_ConsumeButtons(slot, 0, 2u);
                Menu_SetPad(controller, slot);
                Timeout_RequestFromPause(controller);
            }
        }
    }
    uint32_t assigned = 0;
    uint32_t disconnected = 0;
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        if (GameSettings_GetControllerSide(slot) != 0) assigned |= 1u << slot;
        // In lock-step only this console's own pads can be plugged back in here, and its sampled
        // layer says whether they are: the applied layers carry what each console sent (nothing
        // in the frames before the first record arrives).
        if (InputSync_IsOnline()) {
            const INPUT_SLOT& s = InputSync_Get()->slots[slot];
            if (s.active && s.console == InputSync_GetLocalConsole() && !s.sampled.connected) disconnected |= 1u << slot;
        } else if (!InputSync_IsPadConnected(slot, 0)) {
            disconnected |= 1u << slot;
        }
    }
    if (DrillChal_IsActive()) {
        assigned = DrillChal_GetControllerMask();
    } else if (type == 7 && s->subType == 4) {
        assigned = StartupMenu_GetControllerMask();
    }
    if (Gfx_IsDeviceLost() && !Demo_IsRunning()) {
        const uint32_t usable = assigned & ~disconnected;
        int32_t pad = Menu_GetPad(controller);
        if (pad < 0 || pad >= kSlots || (usable & (1u << pad)) == 0) {
            pad = 0;
            while (pad < kSlots && (usable & (1u << pad)) == 0) ++pad;
        }
        if (pad < kSlots) Menu_SetPad(controller, pad);
        SlideOnNav_OpenPause(controller);
    }
    if (assigned != 0) Platform_SetBlockSendInputResets(0);  // keep the screen saver away while people play
    if ((assigned & disconnected) != 0) {
        PadWatch_SetRequired(assigned);
        EVT_SystemPause();
        const int32_t chosen = PadWatch_Update();
        EVT_SystemResume();
        PadWatch_SetRequired(0);
        // -1: the watch had nothing to wait for (or was asked to quit); the pause keeps its pad.
        if (chosen >= 0) {
            Prompt_FlushPadPresses(chosen);
            Menu_SetPad(controller, chosen);
        }
        SlideOnNav_OpenPause(controller);
    }
}

void Game_Update(MENU_CONTROLLER* controller)
{
    const float dt = controller != nullptr ? Menu_GetFrameTime(controller) : g_headlessStep;
    GAME_SETTINGS* s = Settings();
    if (g_game.endRequest != GAME_END_RUNNING) {
        GameSettings_ClearPlayerLocks();
        if (Demo_IsRunning()) Menu_PopTo(controller, g_game.returnMenu);
        if (s->gameType == 4 || s->gameType == 9) s->gameType = 0;
        if (DrillChal_IsActive()) GameRequest_Process(controller);
        return;
    }
    if (!g_game.loaded) return;
    const float gt = SlowMotionSequence_ScaleTime(dt);
    if (!Game_IsMediaPresent()) {
        if (++g_game.mediaMisses >= 2) {
            TEXT_HANDLE message = 0;
            TextHandle_SetStaticId(&message, kMediaMessage);
            Popup_Show(&g_mediaPopup, message, nullptr, Game_MediaMissingCallback, nullptr, 0, -1, nullptr, 0, 0);
            TextHandle_Release(&message);
            g_game.mediaMisses = 0;
        }
    } else {
        g_game.mediaMisses = 0;
    }
    TimedCall_Update(1, gt);
    Demo_Update(controller, gt);
    GameDirector_Update(gt);
    StadiumDunkZones_UpdateSound();
    TutorialMenu_Update(gt);
    HudSlot_Update(gt);
    if (g_game.endRequest != GAME_END_RUNNING) return;
    if (gt != 0.0f) Replay_BeginFrame(std::bit_cast<uint32_t>(Game_GetElapsedTime()), gt);
    PadInput_Update(gt);
    GameFlowInputs_Update(gt);
    Game_UpdateGameplay(gt);
    TeamBoost_Update(gt);
    Highlight_Update(gt);
    ClipStore_Update(dt);
    TrackedPoint_Update(gt);
    GameDirector_Update(0.0f);
    OverlayScene_UpdateAll(dt);
    ScoreBug_Update(gt);
    Overlay_UpdateAll(controller, 3.4028235e38f);
    SubstitutionOverlay_Update(gt);
    CoachClipboard_Update(gt);
    PreGameSelect_Update();
    // The pre-game information is the pre-game's: it comes down once the game clock runs.
    if (PreGameInfo_IsActive()) {
        const int32_t clock = Game_GetState()->gameClock.flags;
        if ((clock & GAME_TIMER_VALID) != 0 && (clock & (GAME_TIMER_STOPPED | GAME_TIMER_STOPPED_BY_ANCESTOR)) == 0) PreGameInfo_Stop();
    }
    PlayerOfTheGame_Update(gt);
    GradeOverlay_Deactivate();
    PresentationSequences_Update(gt);
    Camera_Update(dt);
    SidelineGame_Update(gt);
    FreeThrow_Update(controller, gt);
    Halftime_Update(gt);
    Stadium_Update(gt);
    OutdoorAmbience_Update();
    ArenaLight_Update(gt);
    CourtScreens_Update();
    Basket_Update(0, gt);
    CrowdScene_Update(gt);
    CrowdPedestrians_Update(gt);
    Effects_Update(gt);
    LensFlare_Update(gt);
    PlayerModels_SelectKindTables();
    PlayerMarkers_Update(gt);
    HighlightReel_UpdateCurrent(gt);
    HighlightFade_Update(gt);
    Commentary_Update(dt);
    ShotMeter_Update(gt);
    AudioEvent_Update(&g_game, dt);
    Replay_UpdateClock(gt);
    if (gt != 0.0f) Replay_EndFrame();
    GameRequest_Process(controller);
    GameDataSet_UpdateWaiters();
}

void Game_MenuBack(MENU_CONTROLLER* controller)
{
    const MENU_DEFINITION* base = Menu_GetBaseMenu(controller);
    // Over a scoring list the replay screen's own back event returns to the list's row.
    if (base == &ScoringSummaryMenu_ShotChart || base == &ScoringSummaryMenu_Street ||
        base == &ScoringSummaryMenu_DunkContest) {
        if (Menu_GetTop(controller) == &ScoringSummary_InstantReplayMenu) Menu_SendEvent(controller, 0, MENU_EVENT_SELECT);
        return;
    }
    if (!g_game.loaded || !Game_IsPaused()) {
        Menu_Pop(controller);
        return;
    }
    Menu_SendEvent(controller, 0, MENU_EVENT_NAVIGATE);
}

void Game_MenuClose(MENU_CONTROLLER* controller)
{
    ControllerAssign_Close(controller);
    if (g_game.loaded && Game_IsPaused()) Pause_End(controller);
    Menu_SetInputFilter(controller, nullptr);
}

// ---- Flags ----

int32_t Game_IsLoaded() { return g_game.loaded; }
int32_t Game_IsStarting() { return g_game.starting; }

void Game_PauseOnce()
{
    if (g_game.pauseDepth++ == 0) EVT_SystemPause();
}

void Game_UnpauseOnce()
{
    if (g_game.pauseDepth <= 0) return;
    if (--g_game.pauseDepth == 0) EVT_SystemResume();
}

int32_t Game_IsPaused() { return g_game.pauseDepth > 0 ? 1 : 0; }

// Only the cameras move behind a paused game's menu: the game's own step does not run.
void Game_UpdateMenuCamera(MENU_CONTROLLER* controller)
{
    Camera_Update(controller != nullptr ? Menu_GetFrameTime(controller) : 1.0f / 60.0f);
}
// "A game runs": the roster's team lookups ask it, paused or not.
int32_t Game_IsActive() { return g_game.loaded; }
void Game_SetEndRequest(int32_t code) { g_game.endRequest = code; }
int32_t Game_GetEndRequest() { return g_game.endRequest; }
void Game_SetReturnMenu(const MENU_DEFINITION* definition) { g_game.returnMenu = definition; }
const MENU_DEFINITION* Game_GetReturnMenu() { return g_game.returnMenu; }

void Game_SetWinner(TEAM_RECORD* team, PLAYER_GAME_RECORD* player)
{
    g_game.winnerTeam = team;
    g_game.winnerPlayer = player;
}

TEAM_RECORD* Game_GetWinnerTeam() { return g_game.winnerTeam; }
PLAYER_GAME_RECORD* Game_GetWinnerPlayer() { return g_game.winnerPlayer; }
void Game_SetFinishedBySimulation(int32_t flag) { g_game.simulated = flag; }
int32_t Game_WasFinishedBySimulation() { return g_game.simulated; }

int32_t Game_IsOverInOvertime()
{
    if (!g_game.loaded) return 1;
    int32_t period = 0;
    float clock = 0.0f;
    Game_GetPeriodAndClock(&period, &clock);
    return clock <= 0.0f && period > 4 && Game_GetScoreMargin(TeamAI_GetHomeRecord()) != 0 ? 1 : 0;
}

int32_t Game_IsBusy() { return g_game.busy; }
void Game_SetBusy(int32_t busy) { g_game.busy = busy; }

int32_t Game_IsMediaPresent()
{
    if (File_IsDeviceRegistered(FILEINFOCACHE_TRIGGER_ID)) return 1;
    return File_IsMediaPresentOnDevice(FILE_DEVICE_GAME) ? 1 : 0;
}

// The game's own step stands while it is paused, which holds its presentation with it (the
// commentary asks whether the game is suspended); what runs on by itself is the pads' feedback.
void Game_PausePresentation() { Rumble_StopAll(); }

int32_t Game_MediaMissingCallback(POPUP_DIALOG*, float) { return Game_IsMediaPresent() ? 0 : 1; }

// The kit asks whether a game is loaded, paused or busy through its game query slots.
void Game_InstallQueries()
{
    GAME_QUERIES* q = GameQuery_Get();
    q->isLoaded = Game_IsLoaded;
    q->isPaused = Game_IsPaused;
    q->isBusy = Game_IsBusy;
    q->getEndRequest = Game_GetEndRequest;
    q->setEndRequest = Game_SetEndRequest;
    q->setReturnMenu = Game_SetReturnMenu;
    q->gameMenu = &Game_Menu;
    q->drawSceneView = Game_DrawSceneView;
    q->updateMenuCamera = Game_UpdateMenuCamera;
    q->drawScene = Game_DrawScene;
    q->getGameView = Game_GetView;
    q->isDepthOfFieldAllowed = Game_IsDepthOfFieldAllowed;
    q->useFrameEffects = Game_UseFrameEffects;
    q->endScene = Game_EndSceneHook;
    q->isFranchiseTraining = Season_IsNonSeasonGame;
    q->isReplaySceneDrawing = Replay_IsDrawingScene;
}

void Game_InstallDataRules()
{
    GAME_DATA_RULES* r = GameData_GetRules();
    r->applyTeamDelta = RosterPlayer_ApplyTeamDelta;
    r->setClampedRatingById = RosterPlayer_SetClampedRatingById;
    r->setInjury = PlayerInjury_Set;
    r->setLastInjury = PlayerInjury_SetLastInjury;
    r->replaceStreetPick = StreetPicks_ReplacePlayer;
    r->applyMorale = Morale_ApplyAttributeModifiers;
    r->resetDefenseInstructions = GameTeam_ResetDefenseInstructions;
    r->chooseTeamItems = GameLoader_ChooseTeamItems;
    r->restartLoader = GameLoader_Restart;
    r->endDrillStreet = DrillStreet_End;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills them again in its order.
const bool kKitQueries = (Game_InstallQueries(), true);
const bool kDataRules = (Game_InstallDataRules(), true);
// A game's director scripts reach the league's modules through the director's table: a program
// with the game has the table.
const bool kDirectorTable = (DirectorTable_Install(), true);
// A game is filmed by the court's gameplay cameras: a program with the game has their rows.
const bool kCameraRows = (GameplayBehaviour_InstallRows(), true);

}  // namespace
