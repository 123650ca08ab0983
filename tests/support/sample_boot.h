// The release after a test that booted the program on the sample folder's device: the boot's and
// the front end's contexts go, the default file device is put back and the sample device unlinked,
// the sound backend returns to its automatic choice and the headless machine is taken down.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "common/code/txt/lang.h"
#include "audio/voicepool.h"
#include "common/code/arena/fbeffects.h"
#include "common/code/frontend/frontend.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/titlepage.h"
#include "common/code/online/inputsync.h"
#include "common/code/replay/clipstore.h"
#include "common/code/shell/bootup.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/shell/loading.h"
#include "common/code/shell/main.h"
#include "common/code/standins/standin.h"
#include "common/code/txt/gametext.h"
#include "core/lib.h"
#include "file/file.h"
#include "file/win32device.h"
#include "gfx/device.h"
#include "gfx/effect.h"
#include "gfx/frametiming.h"
#include "gfx/model.h"
#include "gfx/texture.h"
#include "host/os/os.h"
#include "host/sound/sound.h"
#include "basketball/code/playertextures.h"
#include "hpl/code/loader/memoryfiledevice.h"
#include "common/code/animation/clothjobs.h"
#include "hpl/code/menus/loadingscreen.h"
#include "hpl/code/menus/startupmenu.h"
#include "tests/support/front_device.h"
#include "tests/support/gfx_device_fixture.h"
#include "tests/support/headless_machine.h"
#include "tests/support/startup_pad.h"
#include "tests/support/temp_folder.h"
#include "zqresource/resource.h"

inline void SampleBoot_Release(ZQFILEDEVICE* previous, ZQFILEDEVICE* sample, GfxDeviceConfig& config) {
    Cloth_StopWorkers();  // GameInit started them
    Bootup_Stop();
    // The title page's front-end archives hold files open on the sample device.
    FrontEnd_Unload();
    FrontEnd_UnloadSync();
    LoadingScreen_Shutdown();
    LoadingScreen_SetPresentation(1);
    for (NAME_HASH context : {0xE601E566u, 0x18FD4C05u}) Loading_UnloadByName(Loading_GetManager(), nullptr, context, nullptr);
    Loading_WaitIdle(Loading_GetManager());
    FontStyle_Refresh();
    MemoryFileDevice_Uninstall();
    File_SetDefaultDevice(previous);
    File_UnlinkDevice(sample);
    Snd_SetHostBackend(HOSTSOUND_BACKEND_AUTO);
    LayoutHandlers_Unregister();
    DrawModules_Stop();
    StartupPad_Stop();
    Lib_RemoveFrameCallback(Main_OnFrameCallback);
    Lib_StopFrameCallbacks();
    FrameBufferEffect_Shutdown();  // the program's start made its targets on this device
    Gfx_Shutdown();
    HeadlessGfx_Reset();
    config.Restore();
    StandIn_Reset();
}

// A scripted input slot (one no pad samples) holding buttons, and put back as it was.
inline void SampleProgram_Hold(int32_t slot, uint32_t buttons)
{
    INPUT_SLOT& s = InputSync_Get()->slots[slot];
    s.active = 1;
    s.sampled.connected = 1;
    s.sampled.raw = buttons;
    s.pad = 0;
}
// An entry of the open bar's last column, picked as a pad's confirm on the slot picks it, and
// one frame run.
inline void SampleProgram_ChooseBarEntry(MENU_CONTROLLER* menu, int32_t entry, int32_t slot)
{
    QuickNav_SetCursor(menu, QuickNav_GetColumnCount(menu) - 1, entry);
    Menu_SetPad(menu, slot);
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    ASSERT_TRUE(GameFrame(menu));
}
inline void SampleProgram_ReleaseSlot(int32_t slot)
{
    InputSync_Get()->slots[slot] = INPUT_SLOT{};
    InputSync_Get()->slots[slot].console = -1;
    InputSync_Get()->slots[slot].pad = -1;
}

// The program booted on the sample folder beside the tests for a program-path test: the headless
// machine and the engine's modules, the folder's device as the default, GameInit and the fixed
// 1/60 s frame pacing. `Start` returns the main menu controller, or null with the failure noted
// (no sample folder: null without a failure, `skipped` set); `Stop` takes everything down again.
struct SAMPLE_PROGRAM {
    GfxDeviceConfig config;
    ZQWIN32FILEDEVICE sample;
    std::string folder;  // the device keeps the root text, not a copy
    ZQFILEDEVICE* previous = nullptr;
    bool started = false;
    bool skipped = false;
    // The loading screens run around a game's start only when a test asks for them.
    bool loadingPresentation = false;
    RESOURCE_SUBSYSTEM_HOOKS soundHooks{};
    // What was bound before the start: the program's shutdown gives every scene it bound back.
    int32_t scenesBefore = 0;
    int32_t effectsBefore = 0;
    // "TMP:" (the clip store's files) over a folder of this program's own: test processes that
    // run side by side would otherwise share one cache folder and overwrite each other's clips.
    std::unique_ptr<TEMP_FOLDER> cacheFolder;
    TEST_FRONT_DEVICE cache;

    // The folder one above the test binaries, when the build wrote the sample archives there.
    static std::string Folder()
    {
        char program[1024];
        if (Os_GetProgramPath(program, sizeof(program)) == 0) return {};
        std::string folder(program);
        folder.resize(folder.rfind('/'));
        folder.resize(folder.rfind('/') + 1);
        return std::ifstream(folder + "frontend.iff").good() && std::ifstream(folder + "bootup.iff").good() ? folder
                                                                                                           : std::string();
    }

    MENU_CONTROLLER* Start(NAME_HASH deviceName)
    {
        folder = Folder();
        LoadingScreen_SetPresentation(loadingPresentation ? 1 : 0);
        if (folder.empty()) {
            skipped = true;
            return nullptr;
        }
        config = GfxDeviceConfig::Take();
        HeadlessGfx_Prepare();
        Lib_RunInitFunctions(Lib_GetState());
        scenesBefore = Model_GetBoundSceneCount();
        effectsBefore = MaterialSys_Get()->effectCount;
        // As the program's main does: the sample archives' sounds are bound as they load, so a cue
        // or the crowd of a started game plays them.
        soundHooks = Resource_GetGlobal()->hooks;
        Snd_SetResourceHooks(Resource_GetGlobal());
        // As the program's main does: the checked texture handler binds the archives' textures.
        Texture_RegisterResourceHandler(nullptr);
        Loading_Init(Loading_GetManager());
        started = true;
        if (Gfx_Init() != 1) {
            ADD_FAILURE() << "the device did not start";
            return nullptr;
        }
        DrawModules_Start();
        Lib_StartFrameCallbacks();
        // As the program's main does: the file thread's completions (saves, the clip store's
        // files) are answered once a frame.
        Lib_AddFrameCallback(Main_OnFrameCallback, LIB_PLACE_END);
        StartupPad_Start();
        StandIn_Reset();
        Bootup_Stop();
        Bootup_SetAudioFlag(1);
        Snd_SetHostBackend(HOSTSOUND_BACKEND_NULL);
        WIN32_DEVICE_PARAMS params{WIN32_DEVICE_MAGIC, deviceName, nullptr, folder.c_str()};
        if (!sample.Init(&params) || !File_RegisterDevice(&sample)) {
            ADD_FAILURE() << "the sample folder's device did not start";
            return nullptr;
        }
        previous = File_GetDefaultDevice();
        MemoryFileDevice_Uninstall();
        File_SetDefaultDevice(&sample);
        if (GameInit() != 1) {
            ADD_FAILURE() << "GameInit failed";
            return nullptr;
        }
        cacheFolder = std::make_unique<TEMP_FOLDER>();
        if (!cache.Mount(cacheFolder->Path())) ADD_FAILURE() << "the cache folder's device did not start";
        FramePacing_EnableFixedRate();
        FramePacing_RequestInterval(0, 1, 0);
        MENU_CONTROLLER* menu = Main_GetMenuSystem();
        if (menu == nullptr) ADD_FAILURE() << "no main menu controller";
        return menu;
    }

    void Stop()
    {
        if (!started) return;
        started = false;
        // Nothing the frames still queue may outlive the archives unloaded below.
        GFX_DEVICE* d = Gfx_GetDevice();
        for (int32_t i = 0; i < d->slotCount; ++i) FrameSlot_Wait(&d->slots[i], 0);
        FramePacing_DisableFixedRate();
        Menu_ShutdownSystem();
        Main_SetMenuSystem(-1);
        // The next program starts as a process does: player loading shut and the players' texture
        // build queue off (a game or an editor left open keeps them and their jobs) and the
        // start-up steps not yet run.
        PlayerLoader_DisableLoading();
        Startup_Reset();
        // The program's frame runs popups only while the program does: a later check's popup
        // would otherwise wait in a main loop nobody answers.
        Popup_SetFrameFunction(nullptr);
        // The languages go with the folder they came from; a later start loads them again.
        Lang_Shutdown();
        if (TitlePage_GetInfo()->loaded) TitlePage_Unload();  // the boot reached the title page
        // The clip store's open files are on the cache device: they close before it goes.
        if (ClipStore_IsInitialised()) ClipStore_Shutdown();
        cache.Unmount();
        cacheFolder.reset();
        SampleBoot_Release(previous != nullptr ? previous : File_GetDefaultDevice(), &sample, config);
        Texture_UnregisterResourceHandler();
        ResourceGlobal_SetHooks(Resource_GetGlobal(), &soundHooks);
        // A record is unloaded by the handler listed at the time: an archive that outlived the
        // model handlers leaves its scenes bound and their effects listed in freed memory.
        EXPECT_EQ(Model_GetBoundSceneCount(), scenesBefore)
            << "the program's shutdown left scenes bound: an archive went after the model handlers, or never went";
        EXPECT_EQ(MaterialSys_Get()->effectCount, effectsBefore)
            << "the program's shutdown left effects listed";
    }
    // Start, then the boot-up's sequence skipped with select on the slot as soon as it lets the
    // user, on to the title page; null when the program did not start or never got there.
    MENU_CONTROLLER* StartToTitle(NAME_HASH deviceName, int32_t slot)
    {
        MENU_CONTROLLER* menu = Start(deviceName);
        if (menu == nullptr) return nullptr;
        for (int32_t i = 0; i < 3600 && Menu_GetTop(menu) != &TitlePage_Menu; ++i) {
            SampleProgram_Hold(slot, i % 20 == 0 ? MENU_BUTTON_SELECT : 0u);
            if (!GameFrame(menu)) return nullptr;
        }
        SampleProgram_Hold(slot, 0);
        if (!GameFrame(menu) || Menu_GetTop(menu) != &TitlePage_Menu) return nullptr;
        return menu;
    }
    ~SAMPLE_PROGRAM() { Stop(); }
};
