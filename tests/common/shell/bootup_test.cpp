#include "common/code/shell/bootup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "audio/voicepool.h"
#include "common/code/shell/loading.h"
#include "common/code/standins/menus.h"
#include "common/code/txt/lang.h"
#include "common/code/standins/standin.h"
#include "file/file.h"
#include "file/win32device.h"
#include "host/os/os.h"
#include "host/sound/sound.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/resource_fixture.h"
#include "tests/support/temp_folder.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/online/inputsync.h"
#include "common/code/standins/menus.h"
#include "tools/archive/archive.h"
#include "tools/shell/bootupwriter.h"
#include "tools/sound/soundwriter.h"
#include "zqresource/resource.h"
#include "zqresource/zqcontextset.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x5E6F7A8Bu;

// The real engine headless with the voice pool on the null sound device, the boot archives in a
// folder that is the default device, a handler that takes the layout records (the menu engine's
// is not built yet), and the stand-in layout's clock in the test's hands.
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
        Resource_RegisterHandler(Resource_GetGlobal(), &layouts_);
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
    }
    void TearDown() override {
        Menu_ShutdownSystem();
        InputSync_Shutdown();
        Bootup_Stop();
        Loading_WaitIdle(Loading_GetManager());
        Bootup_SetAudioFlag(1);
        File_SetDefaultDevice(previous_);
        File_UnlinkDevice(&folder_);
        ResourceHandler_Unlink(&layouts_);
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
    // Started, shown and bound to its layout.
    void StartAndBind() {
        Bootup_Start(nullptr);
        Loading_WaitIdle(Loading_GetManager());  // the language member
        Bootup_Show();
        Bootup_Update(0.016f);
        ASSERT_EQ(StandIn_CountOf("Layout_Bind"), 1u) << "the first update binds the layout";
    }
    static void UpdateAt(float clock) {
        StandIn_SetAnswer("Layout_Clock", StandIn_FloatWord(clock));
        Bootup_Update(0.016f);
    }
    static std::vector<SOUND> Sounds() {
        std::vector<SOUND> out;
        for (int32_t i = 0; i < 64; ++i) {
            SOUND_VOICE* v = Snd_GetVoice(i);
            if (v != nullptr && v->inUse && v->head) out.push_back(v);
        }
        return out;
    }

    MENU_CONTROLLER* Menu() const { return Menu_GetControllerById(menuId_); }
    // How often the title page was entered.
    static uint32_t TitleEntries() {
        uint32_t n = 0;
        for (uint32_t i = 0; i < StandIn_CallCount(); ++i) {
            const STANDIN_CALL* c = StandIn_GetCall(i);
            if (std::string(c->name) == "TitlePage_Menu" && c->args[0] == MENU_EVENT_ENTER) ++n;
        }
        return n;
    }

    int32_t menuId_ = -1;
    TEMP_FOLDER tmp;
    std::string root_;
    WIN32_DEVICE_PARAMS params_{};
    ZQWIN32FILEDEVICE folder_;
    ZQFILEDEVICE* previous_ = nullptr;
    RECORDING_HANDLER layouts_{BOOTUP_LAYOUT_TYPE};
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
    const LAYOUT_BINDING_TABLE* t = LayoutStandIn_GetBinding();
    ASSERT_EQ(t->materialCount, 2);
    EXPECT_STREQ(t->materials[0].material, "legalesrb_icon_mat");
    EXPECT_EQ(t->materials[0].enableWord, Lang_GetLanguage() ? 0xFFFFFFFFu : 0u);
    EXPECT_STREQ(t->materials[1].material, "legalesrb_mat");
    EXPECT_EQ(t->materials[1].enableWord, 0u);
}

TEST_F(BootupTest, TheMenuHandsOverToTheTitlePageOnceFinished) {
    WriteAll();
    StartAndBind();
    Menu_SendEvent(Menu(), 0, MENU_EVENT_FRAME);
    EXPECT_EQ(TitleEntries(), 0u);
    StandIn_SetAnswer("Layout_IsComplete", 1);
    Menu_SendEvent(Menu(), 0, MENU_EVENT_FRAME);  // the update sees the end
    EXPECT_EQ(Bootup_IsDone(), 1);
    EXPECT_EQ(Menu_SendEvent(Menu(), 0, MENU_EVENT_FRAME), 0) << "and the next hands over";
    EXPECT_EQ(Menu_GetTop(Menu()), &TitlePage_Menu);
    EXPECT_EQ(TitleEntries(), 1u);
    EXPECT_EQ(Bootup_IsVisible(), 0);
    Bootup_MenuUpdate(Menu());
    EXPECT_EQ(TitleEntries(), 1u) << "once";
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
    EXPECT_EQ(TitleEntries(), 1u);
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
            EXPECT_EQ(TitleEntries(), 1u) << "and the menu reaches the title page";
        } else {
            EXPECT_EQ(Bootup_IsSkippable(), 1);
        }
        Bootup_Stop();
        Loading_WaitIdle(Loading_GetManager());
        Bootup_SetAudioFlag(1);
        StandIn_Reset();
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
    EXPECT_EQ(StandIn_CountOf("Layout_Bind"), 0u) << "no language member, so no layout";
    EXPECT_NE(Resource_FindRootContext(Resource_GetGlobal(), BOOTUP_AUDIO_CONTEXT_HASH), nullptr);
}

// The sample game folder (the program's folder, one above the test binaries) holds boot
// archives that play the sequence with its music.
TEST_F(BootupTest, TheSampleFolderBootArchivesPlayTheSequence) {
    char program[1024];
    ASSERT_GT(Os_GetProgramPath(program, sizeof(program)), 0u);
    std::string folder(program);
    folder.resize(folder.rfind('/'));
    folder.resize(folder.rfind('/') + 1);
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

}  // namespace
