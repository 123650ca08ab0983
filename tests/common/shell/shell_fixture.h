// The shell's tests run on the real engine, headless: the null window and a fresh graphics
// device, the engine's init registry run once (the resource system and the loading manager),
// the frame-callback table started, and the stand-ins' call log emptied. A test's GameInit puts
// the game's memory device in front of the default device; it goes with the test, so that no later
// test's default leads through it to a folder device that went with its own test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/code/animation/clothjobs.h"
#include "common/code/arena/fbeffects.h"
#include "common/code/frontend/frontend.h"
#include "common/code/menus/titlepage.h"
#include "common/code/online/onlineavatar.h"
#include "common/code/shell/loading.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "gfx/device.h"
#include "gfx/effect.h"
#include "gfx/model.h"
#include "hpl/code/loader/memoryfiledevice.h"
#include "hpl/code/menus/loadingscreen.h"
#include "tests/support/gfx_device_fixture.h"
#include "tests/support/startup_pad.h"

class ShellTest : public ::testing::Test {
protected:
    // Runs after the fixture's own members went, so an archive a member held is gone too.
    ~ShellTest() override {
        EXPECT_EQ(MaterialSys_Get()->effectCount, 0)
            << "scenes were left bound: an archive went after the model handlers or their hooks";
        EXPECT_EQ(Model_GetBoundSceneCount(), 0)
            << "scenes were left bound: an archive went after the model handlers, or never went";
    }
    void SetUp() override {
        config_ = GfxDeviceConfig::Take();
        HeadlessGfx_Prepare();
        // The shell's tests start games without looking at the loading screens.
        LoadingScreen_SetPresentation(LOADING_PRESENTATION_OFF);
        // A test that runs the program under another window backend names it before the start.
        if (windowBackend_ != nullptr) setenv("HOOP_WINDOW", windowBackend_, 1);
        Lib_RunInitFunctions(Lib_GetState());
        Loading_Init(Loading_GetManager());
        ASSERT_EQ(Gfx_Init(), 1);
        Lib_StartFrameCallbacks();
        StandIn_Reset();
        StartupPad_Start();
    }
    void TearDown() override {
        StartupPad_Stop();
        UnloadGameArchives();
        if (modelModule_) Model_StopModule();
        modelModule_ = false;
        LoadingScreen_SetPresentation(LOADING_PRESENTATION_ON);
        MemoryFileDevice_Uninstall();
        Lib_StopFrameCallbacks();
        FrameBufferEffect_Shutdown();  // a GameInit made its targets on this device
        Gfx_Shutdown();
        HeadlessGfx_Reset();
        config_.Restore();
        StandIn_Reset();
    }

    // What a GameInit loaded goes with the test's folder. A fixture that registered the model or
    // layout handlers calls this before it takes them away: an archive unloaded without them
    // leaves its models bound, and their device buffers keep the device alive past its release.
    static void UnloadGameArchives() {
        Cloth_StopWorkers();  // a GameInit started them
        if (TitlePage_GetInfo()->loaded) TitlePage_Unload();
        FrontEnd_Unload();  // and the front end's archives
        FrontEnd_UnloadSync();
        LoadingScreen_Shutdown();  // and the loading screen's
        AvatarIndex_Shutdown();    // and the avatar index GameInit queued
        Loading_WaitIdle(Loading_GetManager());
    }

    // The program's model module, as its start installs it: scenes bind as they load (without it
    // none loads). It stops with the test, after the test's archives went.
    void StartModelModule() {
        if (modelModule_) return;
        Model_StartModule();
        modelModule_ = true;
    }

    const char* windowBackend_ = nullptr;  // null: the headless default

private:
    GfxDeviceConfig config_;
    bool modelModule_ = false;
};
