#include "hpl/code/menus/loadingscreen.h"
#include "common/code/shell/padwatch.h"
#include "common/code/shell/saveslots.h"

#include <new>
#include "common/code/menus/highlightcreate/highlightcreate.h"

#include "audio/streambank.h"
#include "audio/voicepool.h"
#include "common/code/audio/voice.h"
#include "common/code/audio/volumegroups.h"
#include "common/code/shell/jukebox.h"
#include "core/random.h"
#include "file/file.h"
#include "file/filedevice.h"
#include "zqresource/resource.h"
#include "common/code/director/director.h"
#include "common/code/audio/audioevent.h"
#include "common/code/content/contentutil.h"
#include "common/code/content/cue.h"
#include "common/code/content/fade.h"
#include "common/code/display/display.h"
#include "common/code/frontend/frontend.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/popup.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/textbox.h"
#include "common/code/menus/titlepage.h"
#include "common/code/online/inputsync.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/shell/allocatorset.h"
#include "common/code/shell/demo.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/loading.h"
#include "common/code/shell/platform.h"
#include "hpl/code/game/game.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/online/onlinegame.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "core/ticks.h"
#include "gfx/cmdlist_device.h"
#include "gfx/device.h"
#include "host/os/os.h"
#include "gfx/view.h"
#include "hpl/code/audio/gameaudio.h"
#include "common/code/audio/menumusic.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/playertextures.h"
#include "hpl/code/loader/loader.h"
#include "common/code/menus/loadinganimation.h"
#include "zqresource/asynccontext.h"
#include "zqresource/context.h"
#include "basketball/code/ai/drill.h"

namespace {

constexpr const char16_t* kSourcePath = u"hpl/code/menus/loadingscreen.cpp";
constexpr NAME_HASH kSceneKey = Hash_NarrowConst("LOADINGANIMATION");

struct LOADING_SCREEN_MODULE {
    LOADING_SCREEN_STATE state;
    int32_t armed = 0;
    int32_t presentation = 1;
    int32_t runs = 0;
};

LOADING_SCREEN_MODULE g_module;
LOADING_SCREEN_STATE& S() { return g_module.state; }

// The scene's context lives as long as the program: the loading manager keeps a pointer to it.
ZQSTATICCONTEXT& SceneContext()
{
    static ZQSTATICCONTEXT context;
    return context;
}

void SetFlag(uint32_t bit, bool on)
{
    if (on) {
        S().flags.fetch_or(bit);
    } else {
        S().flags.fetch_and(~bit);
    }
}
bool Flag(uint32_t bit) { return (S().flags.load() & bit) != 0; }

// The completion does not look at the outcome: a failed load must still end the enter handler's
// wait. Whether the screens then find their layouts is the menu engine's look-up.
int32_t OnSceneLoaded(int32_t, void*)
{
    S().flags.fetch_or(LOADING_SCENE_LOADED);
    S().flags.fetch_and(~static_cast<uint32_t>(LOADING_SCENE_LOADING));
    return 0;
}

// The sound heap may come up after the scene was first queued: the buffer is then taken by the
// first load's music.
void TakeMusicBuffer()
{
    if (S().musicBuffer != nullptr) return;
    if (ZQHEAPINTERFACE* heap = Snd_GetHeap()) {
        S().musicBuffer = heap->Alloc(LOADING_MUSIC_BYTES, 16, HEAP_MODE_DEFAULT, kSourcePath, __LINE__);
    }
}

void LoadScene()
{
    if (Flag(LOADING_SCENE_LOADING) || Flag(LOADING_SCENE_LOADED)) return;
    SetFlag(LOADING_SCENE_LOADING, true);
    ++S().timesStarted;
    Loading_LoadStaticContext(Loading_GetManager(), &SceneContext(), kSceneKey, u"loading.iff", nullptr, nullptr,
                              nullptr, OnSceneLoaded, nullptr, kSourcePath, __LINE__);
    TakeMusicBuffer();
}

// The packages of the tip-off: portraits, logos and movies of the featured players.
constexpr NAME_HASH kDirectorKey = 0xCC9F1D91u;
constexpr NAME_HASH kStandeesKey = 0x43A1B06Bu;
constexpr NAME_HASH kLogosKey = 0x49684F5Fu;
constexpr NAME_HASH kAudioKey = 0xCE417985u;
constexpr NAME_HASH kMoviesKey = 0xCB62BD7Fu;
constexpr int32_t kLogoEntries = 4;

struct PACKAGES {
    ZQSTATICCONTEXT director;
    ZQSTATICCONTEXT standees;
    ZQSTATICCONTEXT audio;
    ZQSTATICCONTEXT movies;
    ZQASYNCCONTEXT logos;
};
PACKAGES& Packages()
{
    static PACKAGES p;
    return p;
}

// The loading director script, fixed up in its package and installed only while the tip-off runs.
struct LOADING_SCRIPT {
    DIRECTOR_SCRIPT* script = nullptr;
    uint32_t size = 0;
};
LOADING_SCRIPT g_script;

LOADINGANIMATION_HANDLER& Handler()
{
    static LOADINGANIMATION_HANDLER handler;
    return handler;
}

int32_t OnAudioLoaded(int32_t success, void*)
{
    if (success) LoadingAnimation_GetState()->flags |= LOADANIM_AUDIO_READY;
    return 0;
}

int32_t OnStandeesLoaded(int32_t success, void*)
{
    if (success) LoadingAnimation_GetState()->flags |= LOADANIM_STANDEES_READY;
    return 0;
}
int32_t OnLogosLoaded(int32_t success, void*)
{
    if (success) LoadingAnimation_GetState()->flags |= LOADANIM_LOGOS_READY;
    return 0;
}
int32_t OnMoviesLoaded(int32_t success, void*)
{
    if (!success) LoadingAnimation_GetState()->movieState = LOADMOVIE_PACKAGE_FAILED;
    return 0;
}

// The packages and the movie stream live in one heap of their own, taken from the game heap up
// front so that the animation never allocates from it while the game loader fills it. The
// loading thread allocates from it too, hence the lock. Sound blocks go to the sound heap.
constexpr uint32_t kPackageHeapBytes = 0x135E000u;
struct PACKAGE_HEAP {
    void* block = nullptr;
    ZQHEAP2_THREADSAFE* heap = nullptr;
    alignas(ZQHEAP2_THREADSAFE) unsigned char storage[sizeof(ZQHEAP2_THREADSAFE)];
    RESOURCE_ALLOCATOR_SET allocators;
};
PACKAGE_HEAP g_packageHeap;

// Without the block (a small game heap) the packages load through the default allocators.
ZQRESOURCEALLOCATOR* TakePackageHeap()
{
    PACKAGE_HEAP& h = g_packageHeap;
    if (h.heap == nullptr) {
        ZQHEAPINTERFACE* game = Main_GetGameHeap();
        h.block = game != nullptr ? game->Alloc(kPackageHeapBytes, 32, HEAP_MODE_DEFAULT, kSourcePath, __LINE__) : nullptr;
        if (h.block == nullptr) return nullptr;
        h.heap = new (h.storage) ZQHEAP2_THREADSAFE();
        Heap2ThreadSafe_Init(h.heap, 0, nullptr, 0, u"LoadingPackages");
        h.heap->embeddedHeap.noGrowth = 1;
        h.heap->AddRegion(h.block, kPackageHeapBytes, kSourcePath, __LINE__);
    }
    AllocatorSet_Release(&h.allocators);
    AllocatorSet_Init(&h.allocators, h.heap, h.heap, 0, nullptr);
    return AllocatorSet_GetList(&h.allocators);
}

void ReleasePackageHeap()
{
    PACKAGE_HEAP& h = g_packageHeap;
    AllocatorSet_Release(&h.allocators);
    if (h.heap == nullptr) return;
    h.heap->~ZQHEAP2_THREADSAFE();
    h.heap = nullptr;
    Main_GetGameHeap()->Free(h.block, kSourcePath, __LINE__);
    h.block = nullptr;
}

void LoadPackages()
{
    LOADING_THREAD* m = Loading_GetManager();
    PACKAGES& p = Packages();
    ZQRESOURCEALLOCATOR* heap = TakePackageHeap();
    // In front of the director's own handler: the loading script is held, not installed, as it loads.
    ResourceHandler_Unlink(&Handler());
    ResourceHandler_Link(&Resource_GetGlobal()->handlers, &Handler());
    Loading_LoadStaticContext(m, &p.director, kDirectorKey, u"DirectorLoadingAnimation.iff", nullptr, heap, nullptr,
                              nullptr, nullptr, kSourcePath, __LINE__);
    Loading_LoadStaticContext(m, &p.standees, kStandeesKey, u"loading_standees.iff", nullptr, heap, nullptr,
                              OnStandeesLoaded, nullptr, kSourcePath, __LINE__);
    Loading_LoadAsyncContext(m, &p.logos, kLogosKey, u"cached_logos.iff", kLogoEntries, nullptr, nullptr, heap,
                             nullptr, OnLogosLoaded, nullptr, kSourcePath, __LINE__);
    Loading_LoadStaticContext(m, &p.audio, kAudioKey, u"loading_audio.iff", nullptr, heap, nullptr, OnAudioLoaded,
                              nullptr, kSourcePath, __LINE__);
    Loading_LoadStaticContext(m, &p.movies, kMoviesKey, u"loading_movies.iff", nullptr, heap, nullptr,
                              OnMoviesLoaded, nullptr, kSourcePath, __LINE__);
}

void UnloadPackages()
{
    LoadingAnimation_ReleaseMovies();
    LOADING_THREAD* m = Loading_GetManager();
    for (NAME_HASH key : {kMoviesKey, kLogosKey, kStandeesKey, kAudioKey, kDirectorKey}) Loading_UnloadByName(m, nullptr, key, nullptr);
    Loading_WaitIdle(m);
    ResourceHandler_Unlink(&Handler());
    Announcer_ReleaseClips();
    ReleasePackageHeap();
}

void UnloadScene()
{
    // Waits: a load still running on the worker is finished or cancelled before this returns.
    Loading_UnloadByName(Loading_GetManager(), nullptr, kSceneKey, nullptr);
    Loading_WaitIdle(Loading_GetManager());
    if (S().musicBuffer != nullptr) {
        if (ZQHEAPINTERFACE* heap = Snd_GetHeap()) heap->Free(S().musicBuffer, kSourcePath, __LINE__);
        S().musicBuffer = nullptr;
    }
}

void ResetRecord()
{
    LOADING_SCREEN_STATE& s = S();
    s.flags.fetch_and(LOADING_KEPT_BY_RESTART);
    s.phase = 1;
    s.phaseTimer = 0.0f;
    s.blinkTimer = 0.0f;
    s.padCount = 0;
    s.musicSound = -1;
    LoadingAnimation_Clear();
}

int32_t CountSidedPads()
{
    int32_t n = 0;
    for (int32_t pad = 0; pad < LOADING_PAD_COUNT; ++pad) n += GameSettings_GetControllerSide(pad) != 0 ? 1 : 0;
    return n;
}

bool FadeShows() { return Fade_GetState()->active != 0; }

const MENU_DEFINITION* Top(MENU_CONTROLLER* controller) { return Menu_GetTop(controller); }

void FrameAudio(float dt)
{
    GameAudio_Update(dt);
    AudioEvent_Update(nullptr, dt);
    Cue_Update(dt);
}

constexpr uint32_t kTextMediaTitle = 0xAE42B67Bu, kTextMediaOption = 0xC8EC8537u;
constexpr int32_t kPadSlots = 14;

int32_t MediaStillMissing(POPUP_DIALOG*, float) { return Game_IsMediaPresent() ? 0 : 1; }

// A missing game medium holds the screen in a notice that closes once the medium is back.
void MediaNotice(MENU_CONTROLLER* controller)
{
    // The notice's own frames run this screen's frame too: one notice at a time.
    if (controller == nullptr || Menu_HasPopup(controller)) return;
    if (Game_IsMediaPresent() || Game_IsMediaPresent()) return;
    const POPUP_OPTION options[] = {{TEXT_HANDLE(kTextMediaOption), 0}, {TEXT_HANDLE(), 0}};
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    Popup_Show(&popup, TEXT_HANDLE(kTextMediaTitle), options, MediaStillMissing, controller, 0, -1, nullptr, 0, 0);
    Popup_Release(&popup);
}

// The side whose line-up is being edited must have its pads: a pad of that side gone raises the
// content manager's reconnect prompt for them.
void ReconnectPrompt(MENU_CONTROLLER* controller)
{
    if (Top(controller) != &LoadingAnimationMenu_TeamLineups) return;
    const LOADING_ANIMATION_STATE* a = LoadingAnimation_GetState();
    const int32_t side = a->lineupState[0] == 1 ? 1 : a->lineupState[1] == 1 ? 2 : 0;
    if (side == 0) return;
    uint32_t pads = 0, missing = 0;
    for (int32_t slot = 0; slot < kPadSlots; ++slot) {
        if (GameSettings_GetControllerSide(slot) != side) continue;
        pads |= 1u << slot;
        if (!InputSync_IsPadConnected(slot, 0)) missing |= 1u << slot;
    }
    if (missing == 0) return;
    const uint32_t previous = PadWatch_GetRequired();
    PadWatch_SetRequired(pads);
    PadWatch_Update();
    PadWatch_SetRequired(previous);
}

// A loader that never reports done must not hold the program: the run gives up after this many
// frames (ten minutes at 60 frames a second).
constexpr int32_t kMaxLoopFrames = 36000;
constexpr int32_t kPrepareWaitFrames = 250;

// The game's archives load on the async worker one after another, and each is handed back and
// the next one queued on this thread. Stepped once a drawn frame, the load would take a frame per
// archive, as slow as the drawing; between its frames the loading screen steps the loader again
// as each archive comes in: for what is left of a frame at this rate, and for a slice at least
// when drawing takes longer, so that the load keeps pace with the worker instead.
constexpr int64_t kLoadFramesPerSecond = 60;
constexpr int64_t kLoadSlicesPerSecond = 250;
constexpr int32_t kPumpPollMicroseconds = 250;

}  // namespace

LOADING_SCREEN_STATE* LoadingScreen_GetState() { return &S(); }

ZQHEAPINTERFACE* LoadingScreen_GetPackageHeap()
{
    if (g_packageHeap.heap != nullptr) return g_packageHeap.heap;
    return Main_GetGameHeap();
}

void LoadingScreen_Arm(int32_t armed)
{
    g_module.armed = armed != 0 ? 1 : 0;
    // Started before the program armed it: the scene was never queued.
    if (g_module.armed && Flag(LOADING_STARTED) && !Flag(LOADING_SCENE_LOADING) && !Flag(LOADING_SCENE_LOADED)) {
        LoadScene();
        LoadPackages();
    }
}

void LoadingScreen_Shutdown()
{
    LoadingScreen_Stop();
    g_module.armed = 0;
}

void LoadingScreen_SetPresentation(int32_t mode) { g_module.presentation = mode; }
int32_t LoadingScreen_GetRunCount() { return g_module.runs; }

void LoadingScreen_Start()
{
    if (Flag(LOADING_STARTED)) return;
    LoadingScreen_ReleaseMusic();
    ResetRecord();
    if (g_module.armed) {
        LoadScene();
        LoadPackages();
    }
    SetFlag(LOADING_STARTED, true);
}

void LoadingScreen_Stop()
{
    SetFlag(LOADING_STARTED, false);
    MenuMusic_SetContext(0);
    LoadingScreen_ReleaseMusic();
    // The render thread may still be playing the last frames the screens drew with the scene's and
    // the packages' materials and textures: they go only once it has played them.
    Gfx_WaitForQueuedFrames();
    UnloadPackages();
    UnloadScene();
    SetFlag(LOADING_SCENE_LOADING, false);
    SetFlag(LOADING_SCENE_LOADED, false);
}

int32_t LoadingScreen_IsStarted() { return Flag(LOADING_STARTED) ? 1 : 0; }
int32_t LoadingScreen_IsFinished() { return Flag(LOADING_FINISHED) ? 1 : 0; }

void LoadingScreen_Prepare()
{
    MenuMusic_SetContext(0);
    LOADING_ANIMATION_STATE* a = LoadingAnimation_GetState();
    a->movieState = LOADMOVIE_PREPARING;
    LoadingScreen_TrackTeams();
    if (!LoadingScreen_TipOffPossible()) return;
    // The featured players' assets were asked for while the teams were chosen; what is still
    // missing is waited for here, but only while it can still come (a picture the package lacks
    // never does), and never past a bound.
    const uint32_t both = LOADANIM_PORTRAITS | LOADANIM_LOGOS;
    for (int32_t pass = 0; pass < kPrepareWaitFrames; ++pass) {
        LoadingAnimation_Request();
        if ((a->flags & both) == both && a->movie[1] != 0) break;
        if (Lib_Update()) break;
        Os_SleepMicroseconds(1000);
    }
    LoadingAnimation_OpenMovie(1);
}

int32_t LoadingScreen_IsBlacktopLoad()
{
    return GameSettings_GetGameType() == 7 && !OnlineGame_IsActive() && GameMode_GetType() != LEAGUE_MODE_FRANCHISE ? 1 : 0;
}

int32_t LoadingScreen_Run(MENU_CONTROLLER* controller)
{
    ++g_module.runs;
    S().flags.fetch_and(~static_cast<uint32_t>(LOADING_FINISHED));
    S().phase = 1;
    if (g_module.presentation == LOADING_PRESENTATION_CUT) return 0;
    if (g_module.presentation == LOADING_PRESENTATION_OFF || controller == nullptr) {
        // Headless: the game loader alone, to its end however long the file thread takes (a
        // bound on the steps started a game on a busy machine without its data); only a quit
        // stops it first.
        LOADER* loader = GameLoader_GetItemTable();
        while (Loader_Update(loader) != 1) {
            if (Lib_Update()) return 0;
            Os_Yield();
        }
        return 1;
    }
    const MENU_DEFINITION* screen = LoadingScreen_ChooseScreen();
    S().screen = screen;
    Menu_Push(controller, screen);
    const int32_t result = LoadingScreen_RunLoop(controller);
    Menu_Pop(controller);
    return result;
}

const MENU_DEFINITION* LoadingScreen_ChooseScreen()
{
    if (LoadingScreen_IsBlacktopLoad()) return &LoadingAnimationMenu_Blacktop;
    if (LoadingScreen_TipOffPossible() && !Replay_IsSavedReplayPlaying()) return &LoadingAnimationMenu_QuickGame;
    return &LoadingAnimationMenu_Trivia;
}

int32_t LoadingScreen_PumpLoads(LOADER* loader, int64_t until)
{
    LOADING_THREAD* manager = Loading_GetManager();
    for (;;) {
        Loading_CompleteFinished(manager);
        const int32_t step = Loader_Update(loader);
        if (step == 1 || Time_ReadTicks() >= until) return step;
        Os_SleepMicroseconds(kPumpPollMicroseconds);
    }
}

int32_t LoadingScreen_RunLoop(MENU_CONTROLLER* controller)
{
    const int32_t id = Menu_GetControllerId(controller);
    const int64_t second = Time_TicksPerSecond();
    for (int32_t frame = 0; frame < kMaxLoopFrames; ++frame) {
        const int64_t frameStart = Time_ReadTicks();
        if (Lib_Update()) break;
        const float dt = Main_UpdateFrameTime();
        Platform_Register(dt);
        Main_UpdateInput(dt);
        if (Demo_Update(controller, dt)) break;
        Menu_UpdateController(id, dt);
        if (Flag(LOADING_FINISHED)) return 1;
        Loader_Update(GameLoader_GetItemTable());
        Gfx_BeginFrame();
        Gfx_Clear(0, 0, 1.0f);
        Menu_DrawController(id);
        Snd_DrawDebugGraph();
        Gfx_EndFrame();
        if (S().phase == 2) {
            // The frame is drawn: the rest of its time (a slice at least) goes to the archives.
            const int64_t now = Time_ReadTicks();
            const int64_t paced = frameStart + second / kLoadFramesPerSecond;
            const int64_t least = now + second / kLoadSlicesPerSecond;
            LoadingScreen_PumpLoads(GameLoader_GetItemTable(), paced > least ? paced : least);
        }
    }
    PlayerLoader_FinishTextures();
    return 0;
}

namespace {

// The game loader's run under the loading screen for the game about to start: one of the user's
// choices, or the game a saved replay was recorded in.
int32_t LoadGame(MENU_CONTROLLER* controller, void* replayGame)
{
    if (!HighlightCreate_IsActive()) LoadingScreen_Prepare();
    GameData_Prepare(replayGame);
    const int32_t loaded = LoadingScreen_Run(controller);
    PlayerLoader_FinishTextures();
    PlayerLoader_ReleaseQueue();
    return loaded && Lib_GetBootData()->quitFlag.load() == 0 ? 1 : 0;
}

}  // namespace

int32_t Game_LoadFromMenu(MENU_CONTROLLER* controller)
{
    FrontEnd_Unload();
    FrontEnd_UnloadSync();
    Loading_WaitIdle(Loading_GetManager());
    const int32_t loaded = LoadGame(controller, nullptr);
    LoadingScreen_Stop();
    TitlePage_Unload();
    // A drill's own resources came in with the game's load (its loader item asks the drill).
    return loaded;
}

int32_t LoadingScreen_TakeMenu(MENU_CONTROLLER* controller) { return LoadGame(controller, Replay_GetSavedBlock()); }

int32_t LoadingScreen_IsAnimationDone(MENU_CONTROLLER* controller)
{
    const MENU_DEFINITION* top = Top(controller);
    const LOADING_ANIMATION_STATE* a = LoadingAnimation_GetState();
    if (top == &LoadingAnimationMenu_TeamLineups) return a->lineupState[0] != 1 && a->lineupState[1] != 1 ? 1 : 0;
    if (top == &LoadingAnimationMenu_Trivia) return a->triviaState == 5 ? 1 : 0;
    if (top == &LoadingAnimationMenu_QuickGame) {
        return (a->flags & LOADANIM_ENDED) || a->movieState >= LOADMOVIE_UNUSABLE || (a->flags & LOADANIM_NEAR_END) ? 1 : 0;
    }
    return 1;
}

int32_t LoadingScreen_StepPhase(MENU_CONTROLLER* controller)
{
    LOADING_SCREEN_STATE& s = S();
    switch (s.phase) {
    case 1:
        s.phaseTimer = 0.0f;
        s.phase = 2;
        break;
    case 2:
        if (Loader_Update(GameLoader_GetItemTable()) == 1) s.phase = 4;
        break;
    case 4:
        if (LoadingScreen_IsAnimationDone(controller)) {
            s.phaseTimer = 0.0f;
            if (!FadeShows()) {
                Fade_Start(FADE_MODE_TO, 0xFF000000u, 1.0f, nullptr, nullptr);
                Fade_SetHold(0.5f);
            }
            s.phase = 5;
        }
        break;
    case 5:
        s.phaseTimer += controller != nullptr ? controller->frameTime : 0.0f;
        if (s.phaseTimer >= 1.0f) {
            InputSync_RequestBarrier(0);
            LoadingScreen_StopMusic();
            s.phase = 3;
        }
        break;
    case 3:
        if (InputSync_IsBarrierReached(0)) s.phase = 6;
        break;
    default:
        break;
    }
    return s.phase == 6 ? 1 : 0;
}

void LoadingScreen_Enter(MENU_CONTROLLER*)
{
    SetFlag(LOADING_LINEUP_REQUEST, false);
    if (S().phase != 1) return;
    // Only a load that is under way is waited for: without one the flag never comes.
    while (Flag(LOADING_SCENE_LOADING) && !Flag(LOADING_SCENE_LOADED)) {
        if (Lib_Update()) break;
        Os_SleepMicroseconds(1000);
    }
    AudioEvent_StopAll();
    LoadingScreen_PlayMusic();
    SetFlag(LOADING_ELEMENT_SHOWN, true);
    S().padCount = CountSidedPads();
}

void LoadingScreen_Update(MENU_CONTROLLER* controller)
{
    const float dt = controller->frameTime;
    MediaNotice(controller);
    FrameAudio(dt);
    ReconnectPrompt(controller);
    Fade_Update(dt);
    SetFlag(LOADING_FINISHED, LoadingScreen_StepPhase(controller) != 0);
}

void LoadingScreen_Draw(MENU_CONTROLLER* controller)
{
    Fade_Draw();
    const int32_t phase = S().phase;
    if (phase == 2 || phase == 3) {
        Demo_Draw();
        const MENU_DEFINITION* top = Top(controller);
        if (top != &LoadingAnimationMenu_QuickGame && top != &LoadingAnimationMenu_Trivia) SetFlag(LOADING_ELEMENT_SHOWN, true);
    } else {
        SetFlag(LOADING_ELEMENT_SHOWN, false);
    }
}

void LoadingScreen_Exit(MENU_CONTROLLER*)
{
    if (Flag(LOADING_LINEUP_REQUEST)) return;
    LoadingScreen_StopMusic();
    Fade_Stop();
}

int32_t LoadingScreen_CanChangeLineups()
{
    const int32_t type = GameSettings_GetGameType();
    if (OnlineGame_IsActive() || S().padCount <= 0) return 0;
    if (S().phase == 5 || S().phase == 6) return 0;
    if (GameMode_GetType() == LEAGUE_MODE_ONLINE) return 0;
    if (type == 4 || type == 7 || type == 8) return 0;
    if (Replay_IsSavedReplayPlaying()) return 0;
    return 1;
}

void LoadingScreen_OpenLineups(MENU_CONTROLLER* controller)
{
    if (!LoadingScreen_CanChangeLineups()) return;
    LOADING_ANIMATION_STATE* a = LoadingAnimation_GetState();
    const int32_t side = GameSettings_GetControllerSide(Menu_GetPad(controller));
    if (side == 1) {
        a->lineupState[0] = 1;
        a->lineupState[1] = 0;
    } else if (side == 2) {
        a->lineupState[0] = 0;
        a->lineupState[1] = 1;
    } else {
        return;
    }
    SetFlag(LOADING_LINEUP_REQUEST, true);
    Menu_Replace(controller, &LoadingAnimationMenu_TeamLineups);
}

int32_t LoadingScreen_GetLineupState(int32_t side)
{
    return side >= 0 && side < 2 ? LoadingAnimation_GetState()->lineupState[side] : 0;
}

// ---- Music ----

namespace {

constexpr NAME_HASH kStreetMusicBank = 0x6C899A1Cu;

// The loading music's voice plays one sound of the bank read whole into the music buffer, so the
// game's own loads have the disc to themselves.
struct LOADING_MUSIC {
    SOUND_VOICE voice;
    SOUND_QUEUE queue;
    SOUND_MEMORY_SOURCE source;
    bool ready = false;
};
LOADING_MUSIC& Music()
{
    static LOADING_MUSIC m;
    if (!m.ready) {
        SoundQueue_Init(&m.queue);
        m.ready = true;
    }
    return m;
}

}  // namespace

int32_t LoadingScreen_ReadSound(const AUDIO_STREAM_BANK* bank, const BANK_SEGMENT& segment, void* buffer, int32_t limit)
{
    const int32_t length = segment.end - segment.start;
    if (bank == nullptr || buffer == nullptr || length <= 0 || length > limit) return 0;
    ZQFILEHANDLE file;
    FileHandle_Init(&file);
    if (!File_OpenForRead(&file, bank->fileName)) return 0;
    const bool read = FileHandle_Read(&file, buffer, static_cast<uint64_t>(segment.start), static_cast<uint32_t>(length));
    FileHandle_Close(&file);
    return read ? 1 : 0;
}

void LoadingScreen_PlayMusic()
{
    LoadingScreen_ReleaseMusic();
    S().musicSound = -1;
    const NAME_HASH name = LoadingScreen_IsBlacktopLoad() ? kStreetMusicBank : Hash_Wide(u"loadm");
    const AUDIO_STREAM_BANK* bank = static_cast<const AUDIO_STREAM_BANK*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, RESOURCE_TYPE_AUSB, nullptr, 0}));
    // No bank, an empty one, or no buffer to read into: the load runs silent.
    if (Flag(LOADING_STARTED)) TakeMusicBuffer();
    if (bank == nullptr || bank->segmentCount <= 0 || S().musicBuffer == nullptr) return;
    const int32_t sound = static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(bank->segmentCount));
    const BANK_SEGMENT segment = AudioStreamBank_GetSegment(bank, sound);
    if (!LoadingScreen_ReadSound(bank, segment, S().musicBuffer, LOADING_MUSIC_BYTES)) return;
    LOADING_MUSIC& m = Music();
    if (!Voice_Play(&m.voice, -1, &bank->format, 1)) return;
    m.source = SOUND_MEMORY_SOURCE{bank->format, segment.duration};
    SoundQueue_Clear(&m.queue);
    if (!SoundQueue_AddMemorySegment(&m.queue, &m.source, S().musicBuffer, segment.end - segment.start, 0, segment.duration,
                                     nullptr, nullptr, nullptr, nullptr)) {
        Voice_Release(&m.voice);
        return;
    }
    Voice_SetVolumeGroup(&m.voice, MenuMusicGroup());
    Voice_QueueSegments(&m.voice, &m.queue);
    S().musicSound = sound;
    SetFlag(LOADING_MUSIC_PLAYING, true);
}

void LoadingScreen_ReleaseMusic()
{
    if (Flag(LOADING_MUSIC_PLAYING)) {
        LOADING_MUSIC& m = Music();
        Voice_Release(&m.voice);
        SoundQueue_Clear(&m.queue);
    }
    SetFlag(LOADING_MUSIC_PLAYING, false);
}

void LoadingScreen_StopMusic()
{
    LoadingScreen_ReleaseMusic();
    if (Jukebox_IsPlaying()) Jukebox_Stop(0);
}

// ---- Texts ----

void LoadingScreen_DrawText(uint32_t textId, int32_t right, int32_t) { LoadingScreen_DrawTextAt(textId, right, 0.85f); }

void LoadingScreen_DrawTextAt(uint32_t textId, int32_t right, float at)
{
    CAMERA_VIEW* view = Gui_GetScreenView();
    if (view == nullptr) return;
    alignas(16) CAMERA_VIEW kept;
    View_GetCurrent(&kept);
    View_Apply(view);
    const float w = view->volume[4] - view->volume[0];
    const float h = view->volume[5] - view->volume[1];
    const float width = w < 0.0f ? -w : w;
    const float height = h < 0.0f ? -h : h;
    const bool wide = Display_IsWidescreen() != 0;
    // The right-hand notices end at the screen's right margin, as far in as the left-hand prompt
    // starts; both are measured from the view's left edge, which a wide screen puts below 0.
    const float left = Gui_GetScreenLeft(view);
    const float x = left + (right ? (wide ? 0.95f : 0.9f) : (wide ? 0.05f : 0.1f)) * width;
    TEXT_BOX box;
    TextBox_Init(&box);
    if (right) TextBox_SetAlign(&box, TEXTBOX_ALIGN_RIGHT);
    TextBox_SetFont(&box, LOADING_TEXT_FONT);
    TextBox_SetColour(&box, 0xFFFFFFFFu);
    TextBox_SetStyleFlags(&box, 1);
    TextBox_SetClip(&box, static_cast<int32_t>(left), static_cast<int32_t>(left + width), 0, static_cast<int32_t>(height));
    TextBox_SetPosition(&box, x, at * height, 1.0f);
    TextBox_DrawTextId(&box, textId);
    View_Apply(&kept);
}

void LoadingScreen_DrawNotice() { LoadingScreen_DrawText(LOADING_NOTICE_TEXT, 1, 2); }

// ---- Screens ----

namespace {

void BlacktopLoading_Entered(MENU_CONTROLLER*) { Cue_PlayByName(u"Ambient: Blacktop-Logo"); }
void BlacktopLoading_Draw(MENU_CONTROLLER*) { LoadingScreen_DrawNotice(); }

const MENU_ACTION kNothing[] = {MenuAction_End()};

const MENU_ACTION kTriviaEnter[] = {MenuAction_Call(LoadingScreen_Enter), MenuAction_Call(Trivia_Enter), MenuAction_End()};
const MENU_ACTION kTriviaExit[] = {MenuAction_Call(LoadingScreen_Exit), MenuAction_Call(Trivia_Exit), MenuAction_End()};
const MENU_ACTION kTriviaFrame[] = {MenuAction_Call(LoadingScreen_Update), MenuAction_Call(Trivia_Update), MenuAction_End()};
const MENU_ACTION kTriviaDraw[] = {MenuAction_Call(LoadingScreen_Draw), MenuAction_Call(Trivia_Draw), MenuAction_End()};
const MENU_ACTION kOpenLineups[] = {MenuAction_Call(LoadingScreen_OpenLineups), MenuAction_End()};
const MENU_EVENT_PAIR kTriviaEvents[] = {
    {MENU_EVENT_ENTER, kTriviaEnter}, {MENU_EVENT_EXIT, kTriviaExit}, {MENU_EVENT_FRAME, kTriviaFrame},
    {MENU_EVENT_AFTER_DRAW, kTriviaDraw}, {MENU_EVENT_SELECT, kOpenLineups}, {0, nullptr},
};

const MENU_ACTION kCommonEnter[] = {MenuAction_Call(LoadingScreen_Enter), MenuAction_End()};
const MENU_ACTION kCommonExit[] = {MenuAction_Call(LoadingScreen_Exit), MenuAction_Call(Trivia_Exit), MenuAction_End()};
const MENU_ACTION kCommonFrame[] = {MenuAction_Call(LoadingScreen_Update), MenuAction_End()};
const MENU_ACTION kBlacktopDraw[] = {MenuAction_Call(LoadingScreen_Draw), MenuAction_Call(BlacktopLoading_Draw), MenuAction_End()};
const MENU_ACTION kBlacktopReady[] = {MenuAction_Call(BlacktopLoading_Entered), MenuAction_End()};
const MENU_EVENT_PAIR kBlacktopEvents[] = {
    {MENU_EVENT_ENTER, kCommonEnter}, {MENU_EVENT_EXIT, kCommonExit},        {MENU_EVENT_READY, kBlacktopReady},
    {MENU_EVENT_FRAME, kCommonFrame}, {MENU_EVENT_AFTER_DRAW, kBlacktopDraw}, {MENU_EVENT_SELECT, kOpenLineups},
    {0, nullptr},
};

const MENU_ACTION kCommonDraw[] = {MenuAction_Call(LoadingScreen_Draw), MenuAction_End()};
const MENU_ACTION kTipOffEnter[] = {MenuAction_Call(LoadingScreen_Enter), MenuAction_Call(TipOff_Enter), MenuAction_End()};
const MENU_ACTION kTipOffExit[] = {MenuAction_Call(LoadingScreen_Exit), MenuAction_Call(TipOff_Exit), MenuAction_End()};
const MENU_ACTION kTipOffReady[] = {MenuAction_Call(TipOff_PageSetUp), MenuAction_End()};
const MENU_ACTION kTipOffFrame[] = {MenuAction_Call(LoadingScreen_Update), MenuAction_Call(TipOff_Update), MenuAction_End()};
const MENU_ACTION kTipOffDraw[] = {MenuAction_Call(LoadingScreen_Draw), MenuAction_Call(TipOff_Draw), MenuAction_End()};
const MENU_ACTION kTipOffSkip[] = {MenuAction_Call(TipOff_Skip), MenuAction_End()};
const MENU_EVENT_PAIR kQuickGameEvents[] = {
    {MENU_EVENT_ENTER, kTipOffEnter},  {MENU_EVENT_EXIT, kTipOffExit},      {MENU_EVENT_READY, kTipOffReady},
    {MENU_EVENT_FRAME, kTipOffFrame},  {MENU_EVENT_AFTER_DRAW, kTipOffDraw}, {MENU_EVENT_SELECT, kOpenLineups},
    {MENU_EVENT_CONFIRM, kTipOffSkip}, {0, nullptr},
};

}  // namespace

const MENU_DEFINITION LoadingAnimationMenu_QuickGame = {
    nullptr, u"LoadingAnimationMenu_QuickGame", kQuickGameEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u"loading_flow_2tipoff", &TipOffLayout_Callbacks, nullptr, 0, 0,
    MENU_DEF_SELECT | MENU_DEF_BASE, 0,
};
const MENU_DEFINITION LoadingAnimationMenu_Trivia = {
    nullptr, u"LoadingAnimationMenu_Trivia", kTriviaEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u"loading_trivia", &TriviaLayout_Callbacks, nullptr,
    0, 0, MENU_DEF_SELECT | MENU_DEF_BASE, 0,
};
const MENU_DEFINITION LoadingAnimationMenu_Blacktop = {
    nullptr, u"LoadingAnimationMenu_Blacktop", kBlacktopEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u"loading_blacktop", nullptr, nullptr, 0, 0,
    MENU_DEF_SELECT | MENU_DEF_BASE, 0,
};

// ---- The loading director script ----

int32_t LOADINGANIMATION_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    // Every other director script loading meanwhile (the broadcast scripts of a game being
    // prepared) goes to the director's own handler.
    if (record->name != LOADING_DIRECTOR_SCRIPT_NAME) {
        ZQRESOURCEHANDLER* other = ResourceHandler_Find(this, type);
        return other != nullptr && other != this ? other->Load(record, directory) : 0;
    }
    uint8_t* block = nullptr;
    const uint32_t size = Resource_FindBlockExtent(directory, record, DIRECTOR_SCRIPT_BLOCK, &block);
    if (block == nullptr) return 0;
    DIRECTOR_SCRIPT* script = reinterpret_cast<DIRECTOR_SCRIPT*>(block);
    if (!Director_FixUpScript(script, size)) return 0;
    g_script = LOADING_SCRIPT{script, size};
    return 1;
}

int32_t LOADINGANIMATION_HANDLER::Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    if (record->name != LOADING_DIRECTOR_SCRIPT_NAME) {
        ZQRESOURCEHANDLER* other = ResourceHandler_Find(this, type);
        return other != nullptr && other != this ? other->Unload(record, directory) : 0;
    }
    void* block = Resource_FindBlock(directory, record, DIRECTOR_SCRIPT_BLOCK);
    if (block == nullptr) return 0;
    if (block == g_script.script) {
        // Still installed (a stop without the screen's exit): out of its slot before it goes.
        Director_UnregisterScript(g_script.script);
        g_script = LOADING_SCRIPT{};
    }
    return 1;
}

DIRECTOR_SCRIPT* LoadingScreen_GetDirectorScript(uint32_t* size)
{
    if (size != nullptr) *size = g_script.size;
    return g_script.script;
}

void LoadingScreen_InstallSaveSlots()
{
    SAVE_DATA_SLOTS* s = SaveData_GetSlots();
    s->frontEndStart = LoadingScreen_Start;
    s->frontEndStop = LoadingScreen_Stop;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills them again in its order.
const bool kSaveSlots = (LoadingScreen_InstallSaveSlots(), true);

}  // namespace
