#include "common/code/shell/bootup.h"

#include <gtest/gtest.h>
#include <cstring>

#include <fstream>
#include <string>
#include <vector>

#include "audio/voicepool.h"
#include "tests/support/gfx_device_fixture.h"
#include "core/lib.h"
#include "gfx/device.h"
#include "gfx/font2.h"
#include "gfx/view.h"
#include "gfx/texture.h"
#include "gfx/prim.h"
#include "gfx/scenenode.h"
#include "host/window/window.h"
#include "common/code/menus/layout.h"
#include "common/code/director/director.h"
#include "hpl/code/game/gamemain.h"
#include "hpl/code/loader/memoryfiledevice.h"
#include "common/code/shell/loading.h"
#include "common/code/txt/gametext.h"
#include "common/code/txt/lang.h"
#include "common/code/standins/standin.h"
#include "file/file.h"
#include "file/win32device.h"
#include "gfx/frametiming.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "host/os/os.h"
#include "host/sound/sound.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/resource_fixture.h"
#include "tests/support/sample_boot.h"
#include "tests/support/temp_folder.h"
#include "common/code/audio/voice.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/frontend/frontend.h"
#include "common/code/menus/titlepage.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "tools/archive/archive.h"
#include "tools/director/scriptwriter.h"
#include "tools/menus/menuwriters.h"
#include "tools/shell/bootupwriter.h"
#include "tools/sound/soundwriter.h"
#include "zqresource/resource.h"
#include "zqresource/zqcontextset.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x5E6F7A8Bu;

// The real engine headless with the voice pool on the null sound device, the boot archives in a
// folder that is the default device, the scene and layout handlers of the program, and the boot
// layout's clock advanced by the updates the test makes.
class BootupTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Bootup_Stop();  // a GameInit of an earlier test started it
        Bootup_SetAudioFlag(1);
        Snd_SetHostBackend(HOSTSOUND_BACKEND_NULL);
        Snd_SetMemorySize(4u << 20);
        Snd_Init();
        Snd_SetResourceHooks(Resource_GetGlobal());
        Model_Init();
        Model_InstallMaterialHooks();
        Model_InstallSubsystemHooks();
        Model_RegisterHandlers(Resource_GetGlobal());
        LayoutHandlers_Register();
        root_ = tmp.Path();
        params_ = WIN32_DEVICE_PARAMS{WIN32_DEVICE_MAGIC, kFolderDevice, nullptr, root_.c_str()};
        ASSERT_TRUE(folder_.Init(&params_));
        ASSERT_TRUE(File_RegisterDevice(&folder_));
        previous_ = File_GetDefaultDevice();
        File_SetDefaultDevice(&folder_);
        InputSync_Init();
        Menu_InitSystem();
        menuId_ = Menu_CreateController(&Bootup_Menu, 0);
        ASSERT_GT(menuId_, 0);
        showsFrom_ = TitlePage_GetInfo()->shows;
    }
    void TearDown() override {
        Menu_ShutdownSystem();
        InputSync_Shutdown();
        Bootup_Stop();
        Loading_WaitIdle(Loading_GetManager());
        Bootup_SetAudioFlag(1);
        File_SetDefaultDevice(previous_);
        File_UnlinkDevice(&folder_);
        UnloadGameArchives();  // while the handlers that bound it are registered
        LayoutHandlers_Unregister();
        Model_UnregisterHandlers();
        Model_SetSubsystemHooks(nullptr);
        Model_Shutdown();
        Snd_Shutdown();
        Snd_SetHostBackend(HOSTSOUND_BACKEND_AUTO);
        ShellTest::TearDown();
    }
    void WriteAll(bool withLayout = true, bool withMusic = true) {
        for (const BOOTUP_FILE& f : BootupWriter_LayoutArchives({}, withLayout)) {
            ASSERT_TRUE(Archive_SaveFile(tmp / f.name, f.bytes));
        }
        const std::vector<int16_t> tone = SoundWriter_Tone(2205, 22050, 440.0f, 0.25f);
        ASSERT_TRUE(Archive_SaveFile(tmp / "bootup_audio.iff",
                                     withMusic ? BootupWriter_AudioArchive(tone) : BootupWriter_DummyArchive()));
        ASSERT_TRUE(Archive_SaveFile(tmp / "bootup_dummy.iff", BootupWriter_DummyArchive()));
    }
    static LAYOUT_INSTANCE* Layout() {
        return static_cast<LAYOUT_INSTANCE*>(Resource_Query(
            Resource_GetGlobal(), 0,
            RESOURCE_KEY{RESOURCE_CLASS_DRAM, BOOTUP_CONTEXT_HASH, BOOTUP_LAYOUT_NAME, BOOTUP_LAYOUT_TYPE, nullptr, 0}));
    }
    static float Clock() { return LayoutElem_GetTime(Layout_GetFirstSceneElement(Layout())); }
    // Started, shown and bound to its layout.
    void StartAndBind() {
        Bootup_Start(nullptr);
        Loading_WaitIdle(Loading_GetManager());  // the language member
        Bootup_Show();
        Bootup_Update(0.016f);
        ASSERT_NE(Layout(), nullptr);
        ASSERT_EQ(Layout_IsShown(Layout()), 1) << "the first update binds the layout";
        ASSERT_EQ(Clock(), 0.0f) << "and starts its clock";
    }
    // One update that takes the layout's clock to the time.
    static void UpdateAt(float clock) { Bootup_Update(Layout() != nullptr ? clock - Clock() : 0.016f); }
    static std::vector<SOUND> Sounds() {
        std::vector<SOUND> out;
        for (int32_t i = 0; i < 64; ++i) {
            SND_VOICE* v = Snd_GetVoice(i);
            if (v != nullptr && v->inUse && v->head) out.push_back(v);
        }
        return out;
    }

    MENU_CONTROLLER* Menu() const { return Menu_GetControllerById(menuId_); }
    // How often the title page was shown since the fixture began (or the last count reset).
    int32_t TitleEntries() const { return TitlePage_GetInfo()->shows - showsFrom_; }
    int32_t showsFrom_ = 0;

    int32_t menuId_ = -1;
    TEMP_FOLDER tmp;
    std::string root_;
    WIN32_DEVICE_PARAMS params_{};
    ZQWIN32FILEDEVICE folder_;
    ZQFILEDEVICE* previous_ = nullptr;
};

TEST_F(BootupTest, TheMusicStartsOnceAtSixSecondsAndTheSequenceIsSkippableAtFourteen) {
    WriteAll();
    StartAndBind();
    UpdateAt(5.9f);
    EXPECT_TRUE(Sounds().empty());
    UpdateAt(6.0f);
    const std::vector<SOUND> sounds = Sounds();
    ASSERT_EQ(sounds.size(), 1u);
    const SOUND s = sounds[0];
    EXPECT_EQ(s->priority, 100);
    EXPECT_EQ(s->looping, 0);
    EXPECT_EQ(s->paused, 1);
    EXPECT_EQ(s->play, 1);
    EXPECT_FLOAT_EQ(s->volume, 0.6f);
    EXPECT_FLOAT_EQ(s->pan, 0.0f);
    EXPECT_FLOAT_EQ(s->auxLevel, 1.0f);
    EXPECT_NE(s->callback, nullptr);
    EXPECT_EQ(Bootup_IsSkippable(), 0);
    UpdateAt(7.0f);
    UpdateAt(13.9f);
    EXPECT_EQ(Sounds().size(), 1u) << "the music starts once";
    EXPECT_EQ(Bootup_IsSkippable(), 0);
    UpdateAt(14.0f);
    EXPECT_EQ(Bootup_IsSkippable(), 1);
}

TEST_F(BootupTest, AClockJumpStartsTheMusicAndMakesItSkippableAtOnce) {
    WriteAll();
    StartAndBind();
    UpdateAt(5.9f);
    UpdateAt(14.2f);
    EXPECT_EQ(Sounds().size(), 1u);
    EXPECT_EQ(Bootup_IsSkippable(), 1);
}

TEST_F(BootupTest, TheMaterialsTakeTheRatingBoardTest) {
    WriteAll();
    StartAndBind();
    LAYOUT_SCENE_ELEMENT* e = Layout_GetFirstSceneElement(Layout());
    ASSERT_NE(LayoutElem_GetNode(e), nullptr);
    // What the layout's draw runs for the element: its object entries on the scene's materials.
    LayoutCallbacks_RunObjects(Layout()->objectEntries, e->objectBindings, e->head.name, LayoutElem_GetNode(e),
                               Layout()->name, nullptr);
    const MATERIAL* icon = Scene_FindEntryById(LayoutElem_GetNode(e), Hash_Narrow("legalesrb_icon_mat"));
    const MATERIAL* board = Scene_FindEntryById(LayoutElem_GetNode(e), Hash_Narrow("legalesrb_mat"));
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(icon->layerMask, Lang_GetLanguage() ? 0xFFFFFFFFu : 0u);
    EXPECT_EQ(board->layerMask, 0u);
}

TEST_F(BootupTest, TheMenuHandsOverToTheTitlePageOnceFinished) {
    WriteAll();
    StartAndBind();
    Menu_SendEvent(Menu(), 0, MENU_EVENT_FRAME);
    EXPECT_EQ(TitleEntries(), 0);
    UpdateAt(MENU_SAMPLE_BOOTUP_SECONDS);  // the layout's element reaches its end
    EXPECT_EQ(Bootup_IsDone(), 1);
    EXPECT_EQ(Menu_SendEvent(Menu(), 0, MENU_EVENT_FRAME), 0) << "and the next hands over";
    EXPECT_EQ(Menu_GetTop(Menu()), &TitlePage_Menu);
    EXPECT_EQ(TitleEntries(), 1);
    EXPECT_EQ(Bootup_IsVisible(), 0);
    Bootup_MenuUpdate(Menu());
    EXPECT_EQ(TitleEntries(), 1) << "once";
    Bootup_MenuDraw(Menu());
    EXPECT_EQ(StandIn_CountOf("Layout_Draw"), 0u) << "not drawn once hidden";
}

TEST_F(BootupTest, ReleasingTheAudioSwapsInTheDummyArchiveOnce) {
    WriteAll();
    StartAndBind();
    UpdateAt(6.5f);
    ASSERT_EQ(Sounds().size(), 1u);
    Menu_SendEvent(Menu(), 0, MENU_EVENT_SELECT);  // the player skipped
    EXPECT_TRUE(Sounds().empty()) << "the music stopped";
    EXPECT_EQ(TitleEntries(), 1);
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_NE(Resource_FindRootContext(Resource_GetGlobal(), BOOTUP_AUDIO_CONTEXT_HASH), nullptr)
        << "the dummy archive holds the hash";
    EXPECT_EQ(Resource_Query(Resource_GetGlobal(), 0,
                             RESOURCE_KEY{RESOURCE_CLASS_DRAM, BOOTUP_AUDIO_CONTEXT_HASH, BOOTUP_MUSIC_NAME,
                                          BOOTUP_MUSIC_TYPE, nullptr, 0}),
              nullptr);
    EXPECT_EQ(Bootup_GetAudioFlag(), 0);
    const uint32_t calls = StandIn_CallCount();
    Bootup_ReleaseAudio();
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_EQ(StandIn_CallCount(), calls) << "a second release does nothing";
    EXPECT_NE(Resource_FindRootContext(Resource_GetGlobal(), BOOTUP_AUDIO_CONTEXT_HASH), nullptr);
}

TEST_F(BootupTest, MissingArchivesOrContentGiveASilentSequenceThatEnds) {
    struct CASE {
        const char* name;
        bool write;
        bool layout;
        bool music;
    };
    const CASE cases[] = {
        {"no archives", false, false, false},
        {"no layout", true, false, true},
        {"no music", true, true, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.write) WriteAll(c.layout, c.music);
        Bootup_Start(nullptr);
        Loading_WaitIdle(Loading_GetManager());
        Bootup_Show();
        for (float clock : {0.0f, 6.0f, 15.0f}) UpdateAt(clock);
        EXPECT_TRUE(Sounds().empty());
        if (!c.layout) {
            EXPECT_EQ(Bootup_IsDone(), 1) << "without its layout the sequence ends";
            Bootup_MenuUpdate(Menu());
            EXPECT_EQ(TitleEntries(), 1) << "and the menu reaches the title page";
        } else {
            EXPECT_EQ(Bootup_IsSkippable(), 1);
        }
        Bootup_Stop();
        Loading_WaitIdle(Loading_GetManager());
        Bootup_SetAudioFlag(1);
        StandIn_Reset();
        showsFrom_ = TitlePage_GetInfo()->shows;
    }
}

TEST_F(BootupTest, DoneBeforeAnyStartAndAStopWithoutStartDoesNothing) {
    EXPECT_EQ(Bootup_IsDone(), 1);
    EXPECT_EQ(Bootup_IsVisible(), 0);
    Bootup_Stop();
    Bootup_ReleaseAudio();  // flag set, nothing loaded: the dummy archive is asked for
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_EQ(Bootup_GetAudioFlag(), 0);
}

TEST_F(BootupTest, TheAudioFlagClearedBeforeTheStartLoadsTheDummyAndNoMember) {
    WriteAll();
    Bootup_SetAudioFlag(0);
    Bootup_Start(nullptr);
    Loading_WaitIdle(Loading_GetManager());
    Bootup_Show();
    Bootup_Update(0.016f);
    EXPECT_EQ(Layout(), nullptr) << "no language member, so no layout";
    EXPECT_NE(Resource_FindRootContext(Resource_GetGlobal(), BOOTUP_AUDIO_CONTEXT_HASH), nullptr);
}

// The sample game folder: the program's folder, one above the test binaries.
std::string SampleFolder() {
    char program[1024];
    if (Os_GetProgramPath(program, sizeof(program)) == 0) return std::string();
    std::string folder(program);
    folder.resize(folder.rfind('/'));
    folder.resize(folder.rfind('/') + 1);
    return folder;
}

// The sample game folder holds boot archives that play the sequence with its music.
TEST_F(BootupTest, TheSampleFolderBootArchivesPlayTheSequence) {
    const std::string folder = SampleFolder();
    if (!std::ifstream(folder + "bootup.iff").good()) GTEST_SKIP() << "no sample folder beside the tests";
    WIN32_DEVICE_PARAMS params{WIN32_DEVICE_MAGIC, kFolderDevice ^ 1u, nullptr, folder.c_str()};
    ZQWIN32FILEDEVICE sample;
    ASSERT_TRUE(sample.Init(&params));
    ASSERT_TRUE(File_RegisterDevice(&sample));
    File_SetDefaultDevice(&sample);
    StartAndBind();
    UpdateAt(6.0f);
    EXPECT_EQ(Sounds().size(), 1u) << "the sample boot sound is found under the music's name";
    Bootup_Stop();
    Loading_WaitIdle(Loading_GetManager());
    File_SetDefaultDevice(&folder_);
    File_UnlinkDevice(&sample);
}

// The program's own path: GameInit on the sample game folder starts the boot-up, whose loading
// frames bind the writer-made boot layout; then the main controller runs Bootup_Menu at the fixed
// frame time of 1/60 s (the main loop's menu update; whole frames of the loop at the start and at
// the end, the 18 seconds between without presenting them), whose update advances the layout's
// clock. The music starts on the first frame whose clock reaches 6 s, the sequence ends on the
// frame the layout's scene element reaches phase 3, and the next frame hands over to the title page.
TEST_F(BootupTest, TheProgramPlaysTheSampleBootLayoutToItsEnd) {
    const std::string folder = SampleFolder();
    if (!std::ifstream(folder + "bootup.iff").good()) GTEST_SKIP() << "no sample folder beside the tests";
    WIN32_DEVICE_PARAMS params{WIN32_DEVICE_MAGIC, kFolderDevice ^ 2u, nullptr, folder.c_str()};
    ZQWIN32FILEDEVICE sample;
    ASSERT_TRUE(sample.Init(&params));
    ASSERT_TRUE(File_RegisterDevice(&sample));
    // The game's memory device goes in front of the default device: one an earlier init left is
    // taken out first, so the init's device wraps the sample folder.
    MemoryFileDevice_Uninstall();
    File_SetDefaultDevice(&sample);
    ASSERT_EQ(GameInit(), 1);
    // The director's handler was linked before the start-up's archives loaded: the sample
    // "Director.iff" is in script slot 0.
    Loading_WaitIdle(Loading_GetManager());
    const DIRECTOR_SCRIPT* director = Director_GetScriptSlot(0);
    ASSERT_NE(director, nullptr) << "the sample director script was registered as its archive loaded";
    EXPECT_EQ(director->id, DIRSCRIPT_SAMPLE_ID);
    EXPECT_EQ(Director_GetScriptSlot(1), nullptr);
    EXPECT_NE(Director_GetEventList(director, DIRSCRIPT_EVENT_TIPOFF), nullptr);
    FramePacing_EnableFixedRate();
    FramePacing_RequestInterval(0, 1, 0);
    ASSERT_FLOAT_EQ(FramePacing_GetFrameTime(), 1.0f / 60.0f);
    MENU_CONTROLLER* menu = Main_GetMenuSystem();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Menu_GetTop(menu), &Bootup_Menu);
    LAYOUT_INSTANCE* layout = Layout();
    ASSERT_NE(layout, nullptr) << "the boot layout loaded from the sample bootup.iff";
    EXPECT_EQ(Layout_IsShown(layout), 1) << "bound by the loading frames";
    LAYOUT_SCENE_ELEMENT* element = Layout_GetFirstSceneElement(layout);
    ASSERT_NE(LayoutElem_GetNode(element), nullptr) << "its scene is in the archive too";
    EXPECT_EQ(element->end, MENU_SAMPLE_BOOTUP_SECONDS) << "timed by its scene";
    int32_t musicFrame = -1, doneFrame = -1, firstPastSix = -1, phaseThree = -1;
    for (int32_t frame = 0; frame < 1300 && doneFrame < 0; ++frame) {
        const float before = Clock();
        if (frame < 10) {
            ASSERT_TRUE(GameFrame(menu));
        } else {
            Menu_UpdateController(Main_GetMenuSystemId(), 1.0f / 60.0f);
        }
        if (firstPastSix < 0 && before < BOOTUP_MUSIC_SECONDS && Clock() >= BOOTUP_MUSIC_SECONDS) firstPastSix = frame;
        if (musicFrame < 0 && !Sounds().empty()) musicFrame = frame;
        if (phaseThree < 0 && LayoutElem_GetPhase(element) == LAYOUT_PHASE_DONE) phaseThree = frame;
        if (Bootup_IsDone()) doneFrame = frame;
    }
    EXPECT_GE(firstPastSix, 0);
    EXPECT_EQ(musicFrame, firstPastSix) << "the music starts on the first frame at or past 6 s";
    EXPECT_GE(phaseThree, 0);
    EXPECT_EQ(doneFrame, phaseThree) << "the sequence ends when the element reaches phase 3";
    EXPECT_FLOAT_EQ(Clock(), MENU_SAMPLE_BOOTUP_SECONDS);
    EXPECT_EQ(Bootup_IsSkippable(), 1);
    EXPECT_EQ(Menu_GetTop(menu), &Bootup_Menu);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(Menu_GetTop(menu), &TitlePage_Menu) << "then the boot menu hands over to the title page";
    // The frame drew the title's prompt in the sample fonts: it is played before they go.
    Gfx_WaitForQueuedFrames();
    FramePacing_DisableFixedRate();
    Menu_ShutdownSystem();
    Main_SetMenuSystem(-1);
    Bootup_Stop();
    Director_UnloadScripts();
    EXPECT_EQ(Director_GetScriptSlot(0), nullptr);
    // The sample fonts and shared archive the init loaded go again, and the font table with them.
    for (NAME_HASH context : {0xE601E566u, 0x18FD4C05u}) Loading_UnloadByName(Loading_GetManager(), nullptr, context, nullptr);
    Loading_WaitIdle(Loading_GetManager());
    FontStyle_Refresh();
    // The init's voice arena lies in this test's sound memory, which the teardown frees.
    VoiceSystem_Shutdown();
    MemoryFileDevice_Uninstall();
    File_SetDefaultDevice(&folder_);
    File_UnlinkDevice(&sample);
}

// The program's path through the software device: GameInit on the sample folder, then whole
// frames of the main loop. The boot layout's scene draws its logo meshes and its notice text (the
// sample fonts' glyph blocks) into the frames the null window presents, which are kept as a PNG;
// the same frames under the SDL backend (its headless video driver) reach a window and show the
// same image.
class BootupDrawTest : public ::testing::Test {
protected:
    // The sample folder one above the test binaries, or empty.
    static std::string SampleFolder()
    {
        char program[1024];
        if (Os_GetProgramPath(program, sizeof(program)) == 0) return {};
        std::string folder(program);
        folder.resize(folder.rfind('/'));
        folder.resize(folder.rfind('/') + 1);
        return std::ifstream(folder + "bootup.iff").good() ? folder : std::string();
    }
    struct RUN {
        std::vector<uint32_t> pixels;
        uint32_t width = 0, height = 0;
        uint32_t primitives = 0;
        int32_t logoTag = 0, glyphTag = 0, frame = 0;
        uint32_t windowPresents = 0;
        int32_t backend = -1;
        int32_t titleTop = 0;
    };
    // The program's frames on the sample folder with the window backend given, until the logo
    // has slid in (2 s); with `toTitle`, the boot is then skipped as a press would and frames run
    // on until the title page has been drawn a few times.
    static void Run(const std::string& folder, const char* backend, RUN* out, bool toTitle = false)
    {
        GfxDeviceConfig config = GfxDeviceConfig::Take();
        HeadlessGfx_Prepare();
        setenv("HOOP_WINDOW", backend, 1);
        if (std::strcmp(backend, "sdl") == 0) {
            // SDL's headless video driver: no display is needed, the backend is still chosen.
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            if (getenv("DISPLAY") == nullptr && getenv("WAYLAND_DISPLAY") == nullptr) setenv("DISPLAY", ":h79", 1);
        }
        Lib_RunInitFunctions(Lib_GetState());
        Loading_Init(Loading_GetManager());
        ASSERT_EQ(Gfx_Init(), 1);
        // The engine modules the program's main installs before its init.
        DrawModules_Start();
        Lib_StartFrameCallbacks();
        StartupPad_Start();
        StandIn_Reset();
        Bootup_Stop();
        Bootup_SetAudioFlag(1);
        Snd_SetHostBackend(HOSTSOUND_BACKEND_NULL);
        WIN32_DEVICE_PARAMS params{WIN32_DEVICE_MAGIC, kFolderDevice ^ 3u, nullptr, folder.c_str()};
        ZQWIN32FILEDEVICE sample;
        ASSERT_TRUE(sample.Init(&params));
        ASSERT_TRUE(File_RegisterDevice(&sample));
        ZQFILEDEVICE* previous = File_GetDefaultDevice();
        MemoryFileDevice_Uninstall();
        File_SetDefaultDevice(&sample);
        ASSERT_EQ(GameInit(), 1);
        FramePacing_EnableFixedRate();
        FramePacing_RequestInterval(0, 1, 0);
        MENU_CONTROLLER* menu = Main_GetMenuSystem();
        ASSERT_NE(menu, nullptr);
        // Whole frames at first and last; in between only the menus' update moves the layout on.
        for (int32_t frame = 0; frame < 10; ++frame) ASSERT_TRUE(GameFrame(menu));
        for (int32_t frame = 0; frame < 115; ++frame) Menu_UpdateController(Main_GetMenuSystemId(), 1.0f / 60.0f);
        for (int32_t frame = 0; frame < 3; ++frame) ASSERT_TRUE(GameFrame(menu));
        if (toTitle) {
            Bootup_MenuExit(menu);
            for (int32_t frame = 0; frame < 600 && TitlePage_GetInfo()->layoutDraws + TitlePage_GetInfo()->backdropDraws < 3;
                 ++frame)
                ASSERT_TRUE(GameFrame(menu));
            out->titleTop = Menu_GetTop(menu) == &TitlePage_Menu ? 1 : 0;
        }
        // Every submitted frame presented, not only the slot the next frame would take.
        GFX_DEVICE* d = Gfx_GetDevice();
        for (int32_t i = 0; i < d->slotCount; ++i) FrameSlot_Wait(&d->slots[i], 0);
        out->primitives = HostGfx_GetPrimitiveCount(d->device);
        out->frame = d->frameNumber;
        out->backend = HostWindow_GetBackend();
        const HostGfxFrame* f = HostGfx_GetFrame(d->device);
        out->width = f->width;
        out->height = f->height;
        out->pixels.assign(f->pixels, f->pixels + static_cast<size_t>(f->width) * f->height);
        LAYOUT_INSTANCE* layout = Layout();
        MODEL_INSTANCE* scene = LayoutElem_GetNode(Layout_GetFirstSceneElement(layout));
        if (scene != nullptr) out->logoTag = Model_GetLastFrameTag(scene);
        if (FONT_STYLE* style = FontStyle_Find(MENU_SAMPLE_BOOTUP_FONT); style != nullptr && style->font != nullptr &&
                                                                         style->font->glyphMesh != nullptr) {
            out->glyphTag = style->font->glyphMesh->mesh->frameTag;
        }
        if (HostWindow* w = Gfx_GetDevice()->pusher.window) out->windowPresents = HostWindow_GetPresentCount(w);
        FramePacing_DisableFixedRate();
        Menu_ShutdownSystem();
        Main_SetMenuSystem(-1);
        if (TitlePage_GetInfo()->loaded) TitlePage_Unload();
        FrontEnd_Unload();
        FrontEnd_UnloadSync();
        SampleBoot_Release(previous, &sample, config);
        unsetenv("SDL_VIDEODRIVER");
        if (getenv("DISPLAY") != nullptr && std::strcmp(getenv("DISPLAY"), ":h79") == 0) unsetenv("DISPLAY");
    }
    static LAYOUT_INSTANCE* Layout()
    {
        return static_cast<LAYOUT_INSTANCE*>(Resource_Query(
            Resource_GetGlobal(), 0,
            RESOURCE_KEY{RESOURCE_CLASS_DRAM, BOOTUP_CONTEXT_HASH, BOOTUP_LAYOUT_NAME, BOOTUP_LAYOUT_TYPE, nullptr, 0}));
    }
    TEMP_FOLDER tmp;
};

TEST_F(BootupDrawTest, TheBootLayoutsModelAndTextReachTheSoftwareDevicesFramesAndAnSdlWindow)
{
    const std::string folder = SampleFolder();
    if (folder.empty()) GTEST_SKIP() << "no sample folder beside the tests";
    RUN headless;
    Run(folder, "null", &headless);
    if (HasFatalFailure()) return;
    EXPECT_GT(headless.primitives, 0u) << "the device drew the frames' primitives";
    EXPECT_GT(headless.logoTag, 0) << "the boot scene's meshes were drawn";
    EXPECT_GT(headless.glyphTag, 0) << "the notice's glyphs were drawn";
    ASSERT_GT(headless.width, 0u);
    uint32_t plate = 0, glyphs = 0;
    for (uint32_t p : headless.pixels) {
        plate += p == 0xFFE07020u ? 1u : 0u;
        // The notice's glyphs are anti-aliased white: bright grey where they cover most of a pixel.
        const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        glyphs += r >= 0x80 && r == g && g == b ? 1u : 0u;
    }
    EXPECT_GT(plate, 0u) << "the logo plate is in the image";
    EXPECT_GT(glyphs, 0u) << "the notice's white glyphs are in the image";
    HostGfxFrame frame{headless.width, headless.height, headless.width * 4, 1, headless.pixels.data()};
    ASSERT_TRUE(HostGfx_WriteFramePng(&frame, (tmp / "bootup_frame.png").c_str()));
    if (const char* keep = getenv("HOOP_KEEP_FRAME")) HostGfx_WriteFramePng(&frame, keep);

    RUN window;
    Run(folder, "sdl", &window);
    if (HasFatalFailure()) return;
    if (window.backend != HOSTWINDOW_BACKEND_SDL) GTEST_SKIP() << "SDL has no video driver here";
    EXPECT_GT(window.windowPresents, 0u) << "the window showed the frames";
    ASSERT_EQ(window.width, headless.width);
    ASSERT_EQ(window.height, headless.height);
    size_t differing = 0;
    for (size_t i = 0; i < window.pixels.size(); ++i) differing += window.pixels[i] != headless.pixels[i] ? 1u : 0u;
    EXPECT_EQ(differing, 0u) << "pixels unlike the stored frame " << (tmp / "bootup_frame.png");
}

// The title page that follows the boot draws its picture over the whole screen: once its
// backdrop scene had a node but no mesh, and the page the player waits on was all black.
TEST_F(BootupDrawTest, TheTitlePageAfterTheBootDrawsItsPictureOverTheWholeScreen)
{
    const std::string folder = SampleFolder();
    if (folder.empty()) GTEST_SKIP() << "no sample folder beside the tests";
    RUN title;
    Run(folder, "null", &title, true);
    if (HasFatalFailure()) return;
    ASSERT_EQ(title.titleTop, 1) << "the title page is open";
    ASSERT_GT(title.width, 0u);
    // The picture: a night-blue backdrop, the white wordmark and the orange ball beside it.
    uint32_t black = 0, field = 0, wordmark = 0, ball = 0;
    for (uint32_t p : title.pixels) {
        const uint32_t r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
        black += (p & 0x00FFFFFFu) == 0 ? 1u : 0u;
        field += b > r + 8 && b > g ? 1u : 0u;
        wordmark += r > 240 && g > 240 && b > 240 ? 1u : 0u;
        ball += r > 180 && r > g + 40 && g > b ? 1u : 0u;
    }
    const uint32_t all = title.width * title.height;
    EXPECT_LT(black, all / 100) << "the picture covers the screen";
    EXPECT_GT(field, all / 2) << "the backdrop behind the wordmark";
    EXPECT_GT(wordmark, all / 100) << "the wordmark";
    EXPECT_GT(ball, all / 50) << "the ball";
    HostGfxFrame frame{title.width, title.height, title.width * 4, 1, title.pixels.data()};
    if (const char* keep = getenv("HOOP_KEEP_TITLE_FRAME")) HostGfx_WriteFramePng(&frame, keep);
}

}  // namespace
