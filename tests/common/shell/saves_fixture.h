// Save tests: a fresh user whose save folder lies in a temporary folder, the game's devices
// mounted, the file thread's completions polled by the engine update, the save manager started
// with a frame clock of half a second, the profiles and the save table empty and every stand-in's
// stored blocks and answers cleared, and the writers' sample league as the current roster.
// Prompts and the keyboard answer from scripts.
#pragma once

#include <chrono>
#include <cstdlib>
#include <thread>
#include <string>
#include <vector>

#include "basketball/code/sliders.h"
#include "common/code/arena/fbeffects.h"
#include "common/code/director/cooldown.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/filethread.h"
#include "common/code/shell/gamedevices.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/main.h"
#include "common/code/shell/memorycard.h"
#include "common/code/shell/saverecord.h"
#include "common/code/shell/userslot.h"
#include "common/code/audio/customtracks.h"
#include "core/lib.h"
#include "file/file.h"
#include "host/os/keystore.h"
#include "tests/common/shell/profile_fixture.h"
#include "tests/support/user_save_folder.h"
#include "tools/roster/rosterwriter.h"
#include "tools/saves/saverecordwriter.h"
#include "tools/text/commonscreentexts.h"
#include "common/code/gamemodes/leaguemode.h"

class SavesTest : public ProfileTest {
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        std::vector<TEXT_TABLE_ROW> texts = {{0xCF1FBDA9u, u"Settings"}, {0x483EB8C3u, u"Roster"}, {0xA05601C7u, u"Franchise"},
                                             {0x637F02BDu, u"Franchise"}, {0x3E3D22EFu, u"Sliders"}, {0x9D687109u, u"Replay"},
                                             {0x4EEC04DBu, u"Reel"}, {0x50129D11u, u"Still"}, {0x68B81073u, u"Download"},
                                             {0xA6A397D1u, u"Shared Roster"}};
        // The save file screens' own captions, as the sample tables word them.
        CommonScreenTexts_AddSaveScreens(&texts, false);
        AddDatabase(texts, 2, "savetext");
        const char* old = std::getenv("XDG_DATA_HOME");
        if (old != nullptr) savedData_ = old, hadData_ = true;
        setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
        Os_TestSetKeyStorePath((data / "keystore.txt").c_str());
        Main_ForgetFolders();
        Restart(&MountFileDevices);
        Lib_AddFrameCallback(Main_OnFrameCallback, LIB_PLACE_END);
        CustomTracks_Clear();
        Sliders_Reset();
        GameMode_Reset();
        DirectorCooldown_Reset();
        UserSlot_Init();
        Roster_Init();
        const std::vector<uint8_t> snapshot = RosterWriter_WriteSnapshot(RosterImage(0));
        ASSERT_EQ(Roster_LoadSnapshot(snapshot.data(), static_cast<uint32_t>(snapshot.size()), 1), 1);
        MemoryCard_Init();
        EXPECT_EQ(FileThread_IsRunning(), 1) << "the save manager starts the file thread";
        // Half a second a frame; each frame also gives the file thread a moment, as a presented
        // frame would.
        MemoryCard_SetFrameTimeSource([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return 0.5f;
        });
        saves = data.Path() + "Hoopworks/HoopGame/Saves/";
        if (!data.Exists("Hoopworks")) data.MakeFolder("Hoopworks");
        if (!data.Exists("Hoopworks/HoopGame")) data.MakeFolder("Hoopworks/HoopGame");
        if (!data.Exists("Hoopworks/HoopGame/Saves")) data.MakeFolder("Hoopworks/HoopGame/Saves");
        // The saves' owner: a real controller whose root has the saves' screen on top; both
        // record their events as "SavesMenu" (event, 1 for the screen).
        Menu_InitSystem();
        const int32_t id = Menu_CreateController(&kSavesRoot, 0);
        Main_SetMenuSystem(id);
        owner = Menu_GetControllerById(id);
        Menu_Push(owner, &kSavesScreen);
        GameSettings_GetRecord()->userSlotSwitch = 1;
    }
    void TearDown() override
    {
        Menu_ShutdownSystem();
        Main_SetMenuSystem(-1);
        MemoryCard_ResetForTest();
        Roster_Shutdown();
        UserSlot_Init();
        CustomTracks_Clear();
        Sliders_Reset();
        GameMode_Reset();
        DirectorCooldown_Reset();
        Lib_RemoveFrameCallback(Main_OnFrameCallback);
        Restart(nullptr);
        Main_ForgetFolders();
        Os_TestSetKeyStorePath(nullptr);
        if (hadData_) {
            setenv("XDG_DATA_HOME", savedData_.c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        ProfileTest::TearDown();
    }
    static void Restart(FILE_MOUNT_FUNCTION mount) { TestFiles_RestartWithGameDefault(mount); }
    // The sample league with the first player's first rating set to `mark` (0: as written).
    static std::vector<uint8_t> RosterImage(uint8_t mark)
    {
        ROSTER_WRITER w;
        RosterWriter_BuildSample(&w);
        if (mark != 0) w.As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, 0)->ratings[0] = mark;
        return w.Write();
    }
    // A save record's roster block: the size word and the image, in the roster's whole room.
    static std::vector<uint8_t> RosterBlock(const std::vector<uint8_t>& image)
    {
        std::vector<uint8_t> block = RosterWriter_WriteSnapshot(image);
        block.resize(SaveRecord_RosterBlockSize(), 0);
        return block;
    }
    static uint8_t RosterMark() { return Roster_GetPlayer(0)->ratings[0]; }
    void Put(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        ASSERT_EQ(SaveRecord_SaveFile(saves + name, bytes), 1);
    }
    std::string Read(const std::string& name) { return data.ReadFile("Hoopworks/HoopGame/Saves/" + name); }
    bool Exists(const std::string& name) { return data.Exists("Hoopworks/HoopGame/Saves/" + name); }
    // The prompts' and keyboard's answers, in order.
    static void Answers(std::vector<int32_t> popups, std::vector<TEXTEDIT_SCRIPT_ANSWER> keys = {})
    {
        PopupScript_Start(std::move(popups));
        TextEditScript_Start(std::move(keys));
    }
    // How often a prompt with this message text id came up since the log was cleared.
    static int32_t PromptsWith(uint32_t textId)
    {
        int32_t n = 0;
        for (uint32_t i = 0; i < StandIn_CallCount(); ++i) {
            const STANDIN_CALL* c = StandIn_GetCall(i);
            if (std::string(c->name) != "PopupScript_Seen") continue;
            n += static_cast<uint32_t>(c->args[0]) == textId;
        }
        return n;
    }
    TEMP_FOLDER data;
    std::string saves;
    std::string savedData_;
    bool hadData_ = false;
    // How often the owner's screens got the event since the log was cleared.
    static int32_t OwnerEvents(int32_t event)
    {
        int32_t n = 0;
        for (uint32_t i = 0; i < StandIn_CallCount(); ++i) {
            const STANDIN_CALL* c = StandIn_GetCall(i);
            n += std::string(c->name) == "SavesMenu" && c->args[0] == event;
        }
        return n;
    }
    static int32_t OwnerEventIndex(int32_t event)
    {
        for (uint32_t i = 0; i < StandIn_CallCount(); ++i) {
            const STANDIN_CALL* c = StandIn_GetCall(i);
            if (std::string(c->name) == "SavesMenu" && c->args[0] == event) return static_cast<int32_t>(i);
        }
        return -1;
    }
    // The third word: whether the frame-buffer effects' scene was open then.
    static void RootHandler(MENU_CONTROLLER*, int32_t event) { StandIn_Record("SavesMenu", event, 0, FrameBufferEffect_IsInScene()); }
    static void ScreenHandler(MENU_CONTROLLER*, int32_t event)
    {
        StandIn_Record("SavesMenu", event, 1, FrameBufferEffect_IsInScene());
    }
    static inline const MENU_DEFINITION kSavesRoot = {
        nullptr, u"SavesRoot", nullptr, RootHandler, 0, nullptr, 1, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0};
    static inline const MENU_DEFINITION kSavesScreen = {
        nullptr, u"SavesScreen", nullptr, ScreenHandler, 0, nullptr, 1, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0};
    MENU_CONTROLLER* owner = nullptr;
};
