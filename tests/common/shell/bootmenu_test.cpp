// The boot-up through the program's own wiring: GameInit on the headless engine over a folder of
// writer-made boot archives, frames of the main loop at a fixed frame time, and the main menu
// controller taking "Bootup_Menu" through its events until it hands over to the title page.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/code/menus/displayevents.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/shell/bootup.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/standins/standin.h"
#include "file/file.h"
#include "file/win32device.h"
#include "hpl/code/loader/memoryfiledevice.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/titlepage.h"
#include "gfx/device.h"
#include "hpl/code/loader/memoryfiledevice.h"
#include "gfx/frametiming.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/resource_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/shell/bootupwriter.h"
#include "tools/sound/soundwriter.h"
#include "zqresource/resource.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Du;

// A display handler that counts the resets it hears.
class COUNTING_HANDLER : public DISPLAYEVENT_HANDLER {
public:
    void OnDisplayEvent(int32_t code) override { resets += code == DISPLAY_EVENT_RESET; }
    int32_t resets = 0;
};

class BootMenuTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // An earlier GameInit may have left its preload device in front of another folder.
        MemoryFileDevice_Uninstall();
        Bootup_Stop();
        Bootup_SetAudioFlag(1);
        for (const BOOTUP_FILE& f : BootupWriter_LayoutArchives({}, true)) {
            ASSERT_TRUE(Archive_SaveFile(tmp / f.name, f.bytes));
        }
        const std::vector<int16_t> tone = SoundWriter_Tone(2205, 22050, 440.0f, 0.25f);
        ASSERT_TRUE(Archive_SaveFile(tmp / "bootup_audio.iff", BootupWriter_AudioArchive(tone)));
        ASSERT_TRUE(Archive_SaveFile(tmp / "bootup_dummy.iff", BootupWriter_DummyArchive()));
        root_ = tmp.Path();
        params_ = WIN32_DEVICE_PARAMS{WIN32_DEVICE_MAGIC, kFolderDevice, nullptr, root_.c_str()};
        ASSERT_TRUE(folder_.Init(&params_));
        ASSERT_TRUE(File_RegisterDevice(&folder_));
        previous_ = File_GetDefaultDevice();
        File_SetDefaultDevice(&folder_);
        // The program's model module: the boot layout's scene binds as it loads.
        Model_Init();
        Model_InstallMaterialHooks();
        Model_InstallSubsystemHooks();
        Model_RegisterHandlers(Resource_GetGlobal());
    }
    void TearDown() override {
        FramePacing_DisableFixedRate();
        Menu_ShutdownSystem();
        Main_SetMenuSystem(-1);
        Bootup_Stop();
        Loading_WaitIdle(Loading_GetManager());
        UnloadGameArchives();  // while the handlers that bound it are registered
        LayoutHandlers_Unregister();
        Model_UnregisterHandlers();
        Model_SetSubsystemHooks(nullptr);
        Model_Shutdown();
        // The init put the game's memory device in front of the test's folder: it goes first.
        MemoryFileDevice_Uninstall();
        File_SetDefaultDevice(previous_);
        File_UnlinkDevice(&folder_);
        ShellTest::TearDown();
    }
    // Calls of that name since `from`.
    static uint32_t CountFrom(const char* name, uint32_t from) {
        uint32_t n = 0;
        for (uint32_t i = from; i < StandIn_CallCount(); ++i) n += std::strcmp(StandIn_GetCall(i)->name, name) == 0;
        return n;
    }
    TEMP_FOLDER tmp;
    std::string root_;
    WIN32_DEVICE_PARAMS params_{};
    ZQWIN32FILEDEVICE folder_;
    ZQFILEDEVICE* previous_ = nullptr;
};

TEST_F(BootMenuTest, TheMainControllerRunsTheBootMenuEveryFrameHandsOverToTheTitlePageAndHearsDisplayResets) {
    Logo_SetSlotImage(9, 0, u"LOGOS", u"logo009");
    GameInit();
    // The frames from here run at the fixed frame time of the frame pacing.
    FramePacing_EnableFixedRate();
    FramePacing_RequestInterval(0, 1, 0);
    MENU_CONTROLLER* menu = Main_GetMenuSystem();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Menu_GetTop(menu), &Bootup_Menu);
    // Events 1 and 3 on creation; the menu engine's start cleared the front-end slots.
    EXPECT_EQ(Logo_GetSlot(9)->images[0].name[0], 0);
    EXPECT_EQ(Logo_GetSlot(9)->alpha, 255.0f);
    EXPECT_EQ(Menu_GetPage(menu, 0)->flags & MENU_PAGE_GAME_SCENE, MENU_PAGE_GAME_SCENE) << "activated";

    // Every frame: one frame event, whose boot-up step advances the layout, then one draw.
    const float dt = FramePacing_GetFrameTime();
    ASSERT_GT(dt, 0.0f);
    LAYOUT_INSTANCE* layout = static_cast<LAYOUT_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0,
        RESOURCE_KEY{RESOURCE_CLASS_DRAM, BOOTUP_CONTEXT_HASH, BOOTUP_LAYOUT_NAME, BOOTUP_LAYOUT_TYPE, nullptr, 0}));
    ASSERT_NE(layout, nullptr);
    LAYOUT_SCENE_ELEMENT* element = Layout_GetFirstSceneElement(layout);
    // An empty logo slot fades in by the front-end tick: once a frame.
    Logo_SetSlotFade(33, 0.0f);
    for (int32_t frame = 0; frame < 30; ++frame) {
        const float clock = LayoutElem_GetTime(element);
        const float fade = Logo_GetSlotFade(33);
        ASSERT_TRUE(GameFrame(menu));
        EXPECT_FLOAT_EQ(Logo_GetSlotFade(33), fade + LOGO_FADE_RATE * dt) << "one front-end tick in frame " << frame;
        EXPECT_EQ(Menu_GetTop(menu), &Bootup_Menu);
        if (frame > 0) {
            EXPECT_FLOAT_EQ(LayoutElem_GetTime(element), clock + dt) << "frame " << frame;
        }
    }
    EXPECT_FLOAT_EQ(Menu_GetFrameTime(menu), dt) << "the fixed frame time";

    // The layout reaches its end: one frame sees it, the next hands over.
    LayoutElem_SetTime(element, element->end);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(Bootup_IsDone(), 1);
    EXPECT_EQ(Menu_GetTop(menu), &Bootup_Menu);
    const int32_t shows = TitlePage_GetInfo()->shows;
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(Menu_GetTop(menu), &TitlePage_Menu);
    EXPECT_EQ(menu->depth, 0) << "the title page is the new root";
    EXPECT_EQ(TitlePage_GetInfo()->shows, shows + 1) << "shown once";
    EXPECT_FLOAT_EQ(TitlePage_GetInfo()->idleTimer, TITLEPAGE_IDLE_SECONDS - dt) << "and its frame in the same update";
    EXPECT_EQ(Bootup_IsVisible(), 0);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_FLOAT_EQ(TitlePage_GetInfo()->idleTimer, TITLEPAGE_IDLE_SECONDS - 2.0f * dt)
        << "from then on the title page's frames";
    EXPECT_EQ(TitlePage_GetInfo()->shows, shows + 1);

    // A device reset reaches the display handlers once, from the next frame.
    COUNTING_HANDLER handler;
    DisplayEvents_Register(&handler);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(handler.resets, 0) << "no change since the last frame";
    Gfx_BumpResetCount();
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(handler.resets, 1);
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(handler.resets, 1) << "once per change";
    DisplayEvents_Unregister(&handler);
}

}  // namespace
