// The title page and the attract mode through the program's own wiring: GameInit on the headless
// engine over a folder of writer-made boot and title archives, whole frames of the main loop at a
// fixed 1/60 s and no input. The boot-up hands over to the title page, which draws its layout
// and a prompt blinking one second in two; 30 s later the attract game starts, its gameplay
// frames advance inside the program's frames, and a button ends it and gives the title back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "basketball/code/gametimer.h"
#include "common/code/frontend/frontend.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/titlepage.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/teamrec.h"
#include "common/code/shell/bootup.h"
#include "common/code/shell/demo.h"
#include "hpl/code/game/gamemain.h"
#include "tests/support/game_settings.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/standins/standin.h"
#include "common/code/shell/profile.h"
#include "hpl/code/menus/startupmenu.h"
#include "hpl/code/menus/teamselect.h"
#include "file/file.h"
#include "file/win32device.h"
#include "gfx/frametiming.h"
#include "gfx/model.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/loader/memoryfiledevice.h"
#include "host/input/input.h"
#include "host/os/os.h"
#include "host/window/window.h"
#include "platform/controller.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/folder_device.h"
#include "tests/support/headless_game.h"
#include "tests/support/menu_cues.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/frontend/frontendwriter.h"
#include "tools/menus/menuwriters.h"
#include "tools/roster/rosterwriter.h"
#include "tools/shell/bootupwriter.h"
#include "tools/sound/soundwriter.h"
#include "zqresource/asynccontext.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Eu;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int32_t kScriptSlot = 13;  // not sampled from a pad

class TitleAttractTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        MemoryFileDevice_Uninstall();
        Bootup_Stop();
        Bootup_SetAudioFlag(1);
        for (const BOOTUP_FILE& f : BootupWriter_LayoutArchives({}, true)) {
            ASSERT_TRUE(Archive_SaveFile(tmp / f.name, f.bytes));
        }
        const std::vector<int16_t> tone = SoundWriter_Tone(2205, 22050, 440.0f, 0.25f);
        ASSERT_TRUE(Archive_SaveFile(tmp / "bootup_audio.iff", BootupWriter_AudioArchive(tone)));
        ASSERT_TRUE(Archive_SaveFile(tmp / "bootup_dummy.iff", BootupWriter_DummyArchive()));
        ASSERT_TRUE(folder_.Mount(tmp.Path(), kFolderDevice));
        Model_Init();
        Model_InstallMaterialHooks();
        Model_InstallSubsystemHooks();
        Model_RegisterHandlers(Resource_GetGlobal());
    }
    void TearDown() override
    {
        Game_Unload();
        Demo_Init();  // an attract game the test left running ends with it
        FramePacing_DisableFixedRate();
        Menu_ShutdownSystem();
        Main_SetMenuSystem(-1);
        if (TitlePage_GetInfo()->loaded) TitlePage_Unload();
        Bootup_Stop();
        Loading_WaitIdle(Loading_GetManager());
        Roster_Shutdown();
        UnloadGameArchives();  // while the handlers that bound it are registered
        LayoutHandlers_Unregister();
        Model_UnregisterHandlers();
        Model_SetSubsystemHooks(nullptr);
        Model_Shutdown();
        MemoryFileDevice_Uninstall();
        folder_.Unmount();
        GameSettingsTest_BlankGame();
        Profile_ResetModuleForTest();
        Startup_Reset();
        TeamSelect_Reset();
        ShellTest::TearDown();
    }
    // GameInit, a roster of two teams for the attract game, then frames until the title page is
    // the root with its archive loaded.
    MENU_CONTROLLER* BootToTitle()
    {
        GameInit();
        FramePacing_EnableFixedRate();
        FramePacing_RequestInterval(0, 1, 0);
        std::vector<uint8_t> block = RosterWriter_WriteSnapshot(HEADLESS_GAME::WriteRoster(13));
        EXPECT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
        MENU_CONTROLLER* menu = Main_GetMenuSystem();
        EXPECT_EQ(Menu_GetTop(menu), &Bootup_Menu);
        LAYOUT_INSTANCE* boot = static_cast<LAYOUT_INSTANCE*>(Resource_Query(
            Resource_GetGlobal(), 0,
            RESOURCE_KEY{RESOURCE_CLASS_DRAM, BOOTUP_CONTEXT_HASH, BOOTUP_LAYOUT_NAME, BOOTUP_LAYOUT_TYPE, nullptr, 0}));
        if (boot == nullptr) return menu;
        // The boot-up plays to its end (its own tests run it frame by frame).
        LAYOUT_SCENE_ELEMENT* element = Layout_GetFirstSceneElement(boot);
        LayoutElem_SetTime(element, element->end);
        for (int32_t i = 0; i < 3 && Menu_GetTop(menu) != &TitlePage_Menu; ++i) EXPECT_TRUE(Frame(menu));
        Loading_WaitIdle(Loading_GetManager());
        return menu;
    }
    // One frame of the main loop at the fixed frame time, without the pacing's wait for the clock.
    static bool Frame(MENU_CONTROLLER* menu)
    {
        FramePacing_Get()->lastTick = 0;
        return GameFrame(menu);
    }
    static void Hold(uint32_t buttons)
    {
        INPUT_SLOT& slot = InputSync_Get()->slots[kScriptSlot];
        slot.active = 1;
        slot.sampled.connected = 1;
        slot.sampled.raw = buttons;
    }
    void WriteTitle() { ASSERT_TRUE(Archive_SaveFile(tmp / "titlepage.iff", MenuSample_TitlePageArchive())); }

    TEMP_FOLDER tmp;
    TEST_FOLDER_DEVICE folder_;
};

TEST_F(TitleAttractTest, TheTitleBlinksItsPromptThenTheAttractGamePlaysUntilAButtonGivesTheTitleBack)
{
    WriteTitle();
    MENU_CONTROLLER* menu = BootToTitle();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Menu_GetTop(menu), &TitlePage_Menu);
    EXPECT_EQ(menu->depth, 0) << "the title page is the root";
    const TITLEPAGE_INFO* title = TitlePage_GetInfo();
    ASSERT_NE(Resource_FindRootContext(Resource_GetGlobal(), TITLEPAGE_CONTEXT_HASH), nullptr) << "titlepage.iff";
    EXPECT_EQ(FrontEnd_IsLoaded(), 1) << "the front end's archives came with the start-up";
    TEAM_RECORD* home = GameSettings_GetHomeTeam();
    TEAM_RECORD* away = GameSettings_GetAwayTeam();

    // The title layout every frame, the prompt in the first second of every two.
    std::vector<int32_t> prompt;
    int32_t frame = 0;
    for (; frame < 600; ++frame) {
        const int32_t layouts = title->layoutDraws, prompts = title->promptDraws;
        ASSERT_TRUE(Frame(menu));
        ASSERT_EQ(Menu_GetTop(menu), &TitlePage_Menu);
        EXPECT_EQ(title->layoutDraws, layouts + 1) << "frame " << frame;
        prompt.push_back(title->promptDraws - prompts);
    }
    ASSERT_NE(title->layout, nullptr) << "the \"title\" layout is bound";
    for (int32_t second = 1; second < 9; ++second) {
        int32_t shown = 0;
        for (int32_t f = second * 60 + 5; f < second * 60 + 55; ++f) shown += prompt[static_cast<size_t>(f)];
        EXPECT_EQ(shown, second % 2 == 0 ? 50 : 0) << "second " << second;
    }

    // 30 s from the showing without a press: the attract game.
    const float idle = title->idleTimer;
    const int32_t toDemo = static_cast<int32_t>(idle / kFrame);
    for (int32_t i = 0; i < toDemo - 2; ++i) ASSERT_TRUE(Frame(menu));
    EXPECT_EQ(Menu_GetTop(menu), &TitlePage_Menu) << "not before 30 s";
    for (int32_t i = 0; i < 4 && Menu_GetTop(menu) == &TitlePage_Menu; ++i) ASSERT_TRUE(Frame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &Game_Menu) << "the attract game starts at 30 s";
    ASSERT_EQ(menu->depth, 2);
    EXPECT_EQ(menu->stack[1].definition, &Demo_Menu);
    EXPECT_EQ(Bootup_GetAudioFlag(), 0) << "the boot-up music was let go";
    EXPECT_EQ(Demo_IsRunning(), 1);
    ASSERT_EQ(Game_IsLoaded(), 1) << "the game started on its init thread";
    EXPECT_EQ(title->loaded, 0) << "the title page gave its memory to the game";
    EXPECT_EQ(FrontEnd_IsLoaded(), 0) << "and so did the front end";

    // In the loaded game the home team's logo is "logo" of package "HOME", whatever else holds one.
    {
        ZQSTATICCONTEXT homeLogo, otherLogo;
        for (const char* name : {"home_logo.iff", "other_logo.iff"}) {
            ARCHIVE_WRITER w;
            w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
            w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
            FrontEndWriter_AddTexture(&w, Hash_Wide(u"logo"), FrontEndWriter_Colour(name[0]), 8);
            ASSERT_TRUE(Archive_SaveFile(tmp / name, w.WriteStatic()));
        }
        LOADING_THREAD* loading = Loading_GetManager();
        Loading_LoadStaticContext(loading, &homeLogo, Hash_Wide(u"HOME"), u"home_logo.iff", nullptr, nullptr, nullptr,
                                  nullptr, nullptr, u"test", __LINE__);
        Loading_LoadStaticContext(loading, &otherLogo, 0x0BADF00Du, u"other_logo.iff", nullptr, nullptr, nullptr, nullptr,
                                  nullptr, u"test", __LINE__);
        Loading_WaitIdle(loading);
        TEXTURE_RECORD* homeTexture = static_cast<TEXTURE_RECORD*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, Hash_Wide(u"HOME"), Hash_Wide(u"logo"), RESOURCE_TYPE_TXTR, nullptr, 0}));
        ASSERT_NE(homeTexture, nullptr);
        ASSERT_NE(Game_GetHomeTeam(), nullptr);
        EXPECT_EQ(Logo_GetTeamLogoTexture(Game_GetHomeTeam()), homeTexture);
        for (NAME_HASH id : {Hash_Wide(u"HOME"), 0x0BADF00Du}) Loading_UnloadByName(loading, nullptr, id, nullptr);
        Loading_WaitIdle(loading);
    }

    // Gameplay frames advance inside the program's frames.
    const uint32_t gameFrames = TimerRoot_FrameCount();
    for (int32_t i = 0; i < 120; ++i) ASSERT_TRUE(Frame(menu));
    EXPECT_GE(TimerRoot_FrameCount() - gameFrames, 100u) << "the computer-against-computer game runs";
    EXPECT_EQ(Menu_GetTop(menu), &Game_Menu);

    // A button ends it: the title is the root again, loaded, with the user's settings back.
    Hold(0x1u << 4);
    ASSERT_TRUE(Frame(menu));
    Hold(0);
    for (int32_t i = 0; i < 10 && Menu_GetTop(menu) != &TitlePage_Menu; ++i) ASSERT_TRUE(Frame(menu));
    EXPECT_EQ(Menu_GetTop(menu), &TitlePage_Menu);
    EXPECT_EQ(menu->depth, 0);
    EXPECT_EQ(Game_IsLoaded(), 0);
    EXPECT_EQ(Demo_IsRunning(), 0);
    EXPECT_EQ(title->loaded, 1);
    EXPECT_EQ(FrontEnd_IsLoaded(), 1) << "the front end's archives are back";
    EXPECT_EQ(FrontEnd_GetAsyncContext(FRONTEND_CONTEXT_LOGOS)->slotCount, 4u) << "with the start-up slot counts";
    EXPECT_EQ(FrontEnd_GetAsyncContext(FRONTEND_CONTEXT_SMALL_LOGOS)->slotCount, 30u);
    EXPECT_EQ(FrontEnd_GetAsyncContext(FRONTEND_CONTEXT_LOGOS3D)->slotCount, 6u);
    EXPECT_EQ(GameSettings_GetHomeTeam(), home) << "the user's settings are back";
    EXPECT_EQ(GameSettings_GetAwayTeam(), away);
    EXPECT_FLOAT_EQ(title->idleTimer, TITLEPAGE_IDLE_SECONDS - kFrame) << "a fresh count on its return";
}

// The select button on the title lets the boot music go and opens the start-up sequence over it.
TEST_F(TitleAttractTest, TheSelectButtonOnTheTitleOpensTheStartUpSequence)
{
    WriteTitle();
    MENU_CONTROLLER* menu = BootToTitle();
    ASSERT_EQ(Menu_GetTop(menu), &TitlePage_Menu);
    ASSERT_EQ(Bootup_GetAudioFlag(), 1);
    MENU_CUE_BANK cues;
    LOADED_MACRO_BANK start{{SilentMacro(u"Ambient: Game Start", 2, 10.0f)}};
    ASSERT_TRUE(start.ok);
    Hold(MENU_BUTTON_SELECT);
    ASSERT_TRUE(Frame(menu));
    Hold(0);
    EXPECT_EQ(Menu_GetTop(menu), &StartupMenu);
    EXPECT_EQ(MENU_CUE_BANK::Plays(u"Ambient: Game Start"), 1u) << "the game-start cue";
    EXPECT_EQ(menu->depth, 1) << "the title page stays the root below it";
    EXPECT_EQ(Menu_GetPad(menu), kScriptSlot) << "the slot that pressed owns the screens that follow";
    EXPECT_EQ(Bootup_GetAudioFlag(), 0) << "the boot music was let go";
}


// Without a usable title archive the page draws nothing and holds the prompt's blink, but the
// idle count runs and the attract game still starts at 30 s.
class TitleArchiveFaultTest : public TitleAttractTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TitleArchiveFaultTest, DrawsNothingButStillStartsTheAttractGame)
{
    // In this folder, so that no other folder a test mounted before can lend its archive.
    if (std::strcmp(GetParam(), "damaged") == 0) {
        std::vector<uint8_t> damaged = MenuSample_TitlePageArchive();
        for (size_t i = 16; i < damaged.size(); i += 7) damaged[i] ^= 0x5Au;
        ASSERT_TRUE(Archive_SaveFile(tmp / "titlepage.iff", damaged));
    } else {
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        ASSERT_TRUE(Archive_SaveFile(tmp / "titlepage.iff", w.WriteStatic()));
    }
    MENU_CONTROLLER* menu = BootToTitle();
    ASSERT_EQ(Menu_GetTop(menu), &TitlePage_Menu);
    const TITLEPAGE_INFO* title = TitlePage_GetInfo();
    for (NAME_HASH type : {TITLEPAGE_LAYOUT_TYPE, TITLEPAGE_TEXTURE_TYPE}) {
        ASSERT_EQ(Resource_Query(Resource_GetGlobal(), 0,
                                 RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, TITLEPAGE_ELEMENT_NAME, type, nullptr, 0}),
                  nullptr)
            << "no \"title\" in any package";
    }
    int32_t frames = 0;
    for (; frames < 2400; ++frames) {
        ASSERT_TRUE(Frame(menu));
        if (Menu_GetTop(menu) != &TitlePage_Menu) break;
        ASSERT_EQ(title->blinkPhase, 0.0f) << "held while there is no picture";
    }
    EXPECT_EQ(title->layoutDraws + title->backdropDraws + title->promptDraws, 0) << "nothing drawn";
    EXPECT_NEAR(static_cast<float>(frames + 1) * kFrame, TITLEPAGE_IDLE_SECONDS, 3 * kFrame);
    EXPECT_EQ(Menu_GetTop(menu), &Game_Menu) << "the attract game starts all the same";
}

INSTANTIATE_TEST_SUITE_P(Archives, TitleArchiveFaultTest, ::testing::Values("without_title", "damaged"));

// The start-up sequence through the program: the select button on the title runs the quick-start
// step into the team select, next team on the home pad picks the second team, the pad moved to
// the away column picks the first team there, and select starts the game between them in the home
// team's arena.
TEST_F(TitleAttractTest, TwoTeamsPickedAfterTheTitleStartAGameInTheHomeTeamsArena)
{
    WriteTitle();
    MENU_CONTROLLER* menu = BootToTitle();
    ASSERT_EQ(Menu_GetTop(menu), &TitlePage_Menu);
    ASSERT_EQ(Profile_Create(0, u"Tester", 0, 0), 1) << "a profile in use: no name entry";
    const auto press = [&](uint32_t buttons) {
        Hold(buttons);
        ASSERT_TRUE(Frame(menu));
        Hold(0);
        ASSERT_TRUE(Frame(menu));
    };
    press(MENU_BUTTON_SELECT);
    for (int32_t i = 0; i < 8 && Menu_GetTop(menu) != &TeamSelectMenu_QuickStartMenu; ++i) ASSERT_TRUE(Frame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &TeamSelectMenu_QuickStartMenu);
    ASSERT_EQ(GameSettings_GetControllerSide(kScriptSlot), 1) << "the pad that started plays at home";
    press(MENU_BUTTON_PAIR1_INCREASE);  // home: the second team
    EXPECT_EQ(TeamSelect_GetState()->home, Roster_GetTeamOrExtra(1));
    for (int32_t step = 0; step < 2; ++step) {  // home to the centre, the centre to away
        press(MENU_BUTTON_LEFT);
        for (int32_t i = 0; i < 10; ++i) ASSERT_TRUE(Frame(menu));  // the icon's move takes 0.15 s
    }
    ASSERT_EQ(GameSettings_GetControllerSide(kScriptSlot), 2) << "on to the away side";
    press(MENU_BUTTON_PAIR1_INCREASE);  // away: round to the first
    EXPECT_EQ(TeamSelect_GetState()->away, Roster_GetTeamOrExtra(0));
    press(MENU_BUTTON_SELECT);
    ASSERT_EQ(Menu_GetTop(menu), &Game_Menu);
    ASSERT_EQ(Game_IsLoaded(), 1) << "the game started";
    TEAM_RECORD* home = Roster_GetTeamOrExtra(1);
    ASSERT_NE(Game_GetHomeTeam(), nullptr);
    ASSERT_NE(Game_GetAwayTeam(), nullptr);
    EXPECT_EQ(Game_GetHomeTeam()->teamId, home->teamId);
    EXPECT_EQ(Game_GetAwayTeam()->teamId, Roster_GetTeamOrExtra(0)->teamId);
    EXPECT_EQ(GameSettings_GetRecord()->arena, home->arena) << "in the home team's arena";
    const uint32_t gameFrames = TimerRoot_FrameCount();
    for (int32_t i = 0; i < 30; ++i) ASSERT_TRUE(Frame(menu));
    EXPECT_GE(TimerRoot_FrameCount() - gameFrames, 25u) << "and plays";
}

// The same start-up under the SDL backend, its headless video driver and the keyboard: key events
// pushed into SDL's queue reach the keyboard through the backend's event watch, the controller
// layer turns them into the keyboard-and-mouse socket's buttons, and the program's frames sample
// that socket like a pad. With the default bindings Return is the select key of the menus and
// the arrow keys the directions.
class TitleKeyboardTest : public TitleAttractTest {
protected:
    TitleKeyboardTest()
    {
        windowBackend_ = "sdl";
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (getenv("DISPLAY") == nullptr && getenv("WAYLAND_DISPLAY") == nullptr) {
            setenv("DISPLAY", ":hsdl", 1);
            setDisplay_ = true;
        }
    }
    void SetUp() override
    {
        TitleAttractTest::SetUp();
        if (HasFatalFailure()) return;
        // The keyboard and mouse the init registry started hold the input system on the backend of
        // that time: they start again on the window's.
        keyboardWasLive_ = Keyboard_Get() != nullptr;
        mouseWasLive_ = Mouse_Get() != nullptr;
        Keyboard_Shutdown();
        Mouse_Shutdown();
        KeyBindings_Reset();
        Keyboard_Init();
        Mouse_Init();
        Controller_Init();
        controllersStarted_ = true;
    }
    void TearDown() override
    {
        if (controllersStarted_) Controller_Shutdown();
        Keyboard_Shutdown();
        Mouse_Shutdown();
        TitleAttractTest::TearDown();
        unsetenv("SDL_VIDEODRIVER");
        if (setDisplay_) unsetenv("DISPLAY");
        // Back on the headless backend, as the init registry left them.
        setenv("HOOP_WINDOW", "null", 1);
        if (keyboardWasLive_) Keyboard_Init();
        if (mouseWasLive_) Mouse_Init();
    }
    static void PushKey(SDL_Scancode code, bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static void Focus()
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // A frame of the program a little over the controller layer's poll spacing apart in real time.
    static bool PacedFrame(MENU_CONTROLLER* menu)
    {
        Os_SleepMicroseconds(9000);
        return Frame(menu);
    }
    // A key pressed for a few frames and let go for a few.
    static void Press(MENU_CONTROLLER* menu, SDL_Scancode code)
    {
        PushKey(code, true);
        for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(PacedFrame(menu));
        PushKey(code, false);
        for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(PacedFrame(menu));
    }

    static bool NoSdl()
    {
        return HostWindow_GetBackend() != HOSTWINDOW_BACKEND_SDL || HostInput_GetBackend() != HOSTINPUT_BACKEND_SDL;
    }
    // The title page with the window focused and a few frames run.
    MENU_CONTROLLER* FocusedTitle()
    {
        WriteTitle();
        MENU_CONTROLLER* menu = BootToTitle();
        Focus();
        for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(PacedFrame(menu));
        return menu;
    }

    bool keyboardWasLive_ = false, mouseWasLive_ = false, controllersStarted_ = false, setDisplay_ = false;
};

TEST_F(TitleKeyboardTest, KeysOnTheTitleAndTheStartUpScreenStartAGameInTheHomeTeamsArena)
{
    if (NoSdl()) GTEST_SKIP() << "SDL has no video driver here";
    MENU_CONTROLLER* menu = FocusedTitle();
    ASSERT_EQ(Menu_GetTop(menu), &TitlePage_Menu);
    MENU_CUE_BANK cues;
    LOADED_MACRO_BANK start{{SilentMacro(u"Ambient: Game Start", 2, 10.0f)}};
    ASSERT_TRUE(start.ok);
    // The socket it comes to: the first free one, or the one it had before in this process.
    int32_t socket = 0;
    while (socket < CONTROLLER_SOCKET_COUNT && !(Controller_PortIsKeyboardMouse(socket) && Controller_IsConnected(socket))) {
        ++socket;
    }
    ASSERT_LT(socket, CONTROLLER_SOCKET_COUNT) << "the keyboard and mouse took a socket";
    ASSERT_EQ(Controller_IsInputUnavailable(socket), 0) << "the window has the keyboard";
    ASSERT_EQ(MENU_CUE_BANK::Plays(u"Ambient: Game Start"), 0u);

    ASSERT_EQ(Profile_Create(0, u"Tester", 0, 0), 1) << "a profile in use: no name entry";
    Press(menu, SDL_SCANCODE_RETURN);
    for (int32_t i = 0; i < 8 && Menu_GetTop(menu) != &TeamSelectMenu_QuickStartMenu; ++i) ASSERT_TRUE(PacedFrame(menu));
    ASSERT_EQ(Menu_GetTop(menu), &TeamSelectMenu_QuickStartMenu) << "the select key on the title, then the quick start";
    EXPECT_EQ(MENU_CUE_BANK::Plays(u"Ambient: Game Start"), 1u);
    EXPECT_EQ(menu->depth, 1);
    EXPECT_EQ(Menu_GetPad(menu), InputSync_GetConsolePadSlot(InputSync_GetLocalConsole(), socket))
        << "the keyboard's slot owns the screens that follow";
    EXPECT_EQ(Bootup_GetAudioFlag(), 0);
    Press(menu, SDL_SCANCODE_RETURN);
    ASSERT_EQ(Menu_GetTop(menu), &Game_Menu);
    ASSERT_EQ(Game_IsLoaded(), 1) << "the game started";
    EXPECT_EQ(MENU_CUE_BANK::Plays(u"Ambient: Game Start"), 2u);
    TEAM_RECORD* home = Roster_GetTeamOrExtra(0);
    ASSERT_NE(Game_GetHomeTeam(), nullptr);
    ASSERT_NE(Game_GetAwayTeam(), nullptr);
    EXPECT_EQ(Game_GetHomeTeam()->teamId, home->teamId) << "the default teams";
    EXPECT_EQ(Game_GetAwayTeam()->teamId, Roster_GetTeamOrExtra(1)->teamId);
    EXPECT_EQ(GameSettings_GetRecord()->arena, home->arena) << "in the home team's arena";
    const uint32_t gameFrames = TimerRoot_FrameCount();
    for (int32_t i = 0; i < 30; ++i) ASSERT_TRUE(Frame(menu));
    EXPECT_GE(TimerRoot_FrameCount() - gameFrames, 25u) << "and plays";
}

// A pad connected while the title page runs: SDL's game controller (a virtual one, as the host
// layer's SDL backend sees a real pad) is found by the device scan the page asks for and its
// start button takes the title to the start-up sequence, the pad's slot owning the screens that
// follow. The controller layer enumerates only on request, so without the page's scan the pad
// would never come.
TEST_F(TitleKeyboardTest, APadConnectedAtTheTitleIsFoundByTheNextScanAndDrivesTheMenus)
{
    if (NoSdl()) GTEST_SKIP() << "SDL has no video driver here";
    MENU_CONTROLLER* menu = FocusedTitle();
    ASSERT_EQ(Menu_GetTop(menu), &TitlePage_Menu);
    MENU_CUE_BANK cues;
    LOADED_MACRO_BANK start{{SilentMacro(u"Ambient: Game Start", 2, 10.0f)}};
    ASSERT_TRUE(start.ok);
    // Past the start-up's enumeration and its one-second spacing: from here on pads come only by a scan.
    for (int32_t i = 0; i < 130; ++i) ASSERT_TRUE(PacedFrame(menu));
    auto padSocket = [] {
        for (int32_t s = 0; s < CONTROLLER_SOCKET_COUNT; ++s) {
            if (Controller_IsConnected(s) && !Controller_PortIsKeyboardMouse(s)) return s;
        }
        return -1;
    };
    ASSERT_EQ(padSocket(), -1) << "no pad before it is plugged in";

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = 0x1234;
    desc.product_id = 0x5678;
    desc.name = "Test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) GTEST_SKIP() << "SDL has no virtual joysticks here: " << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);

    int32_t socket = -1;
    for (int32_t i = 0; i < 150 && socket < 0; ++i) {
        ASSERT_TRUE(PacedFrame(menu));
        socket = padSocket();
    }
    ASSERT_GE(socket, 0) << "the title's scan found the pad";
    EXPECT_EQ(Menu_GetTop(menu), &TitlePage_Menu);

    ASSERT_EQ(Profile_Create(0, u"Tester", 0, 0), 1) << "a profile in use: no name entry";
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1), 0) << SDL_GetError();
    for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(PacedFrame(menu));
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 0), 0);
    for (int32_t i = 0; i < 8 && Menu_GetTop(menu) != &TeamSelectMenu_QuickStartMenu; ++i) ASSERT_TRUE(PacedFrame(menu));
    EXPECT_EQ(Menu_GetTop(menu), &TeamSelectMenu_QuickStartMenu) << "the pad's select on the title";
    EXPECT_EQ(Menu_GetPad(menu), InputSync_GetConsolePadSlot(InputSync_GetLocalConsole(), socket))
        << "the pad's slot owns the screens that follow";

    SDL_JoystickClose(joystick);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    for (int32_t i = 0; i < 3; ++i) ASSERT_TRUE(PacedFrame(menu));
}

}  // namespace
