// A null input machine with an application window, the keyboard and mouse modules started, and
// a frame step that runs their updates and then advances the controller layer.
#pragma once

#include <gtest/gtest.h>

#include "core/lib.h"
#include "core/ticks.h"
#include "host/input/input.h"
#include "host/window/window.h"
#include "platform/controller.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

class PlatformMachine : public ::testing::Test {
protected:
    void SetUp() override {
        // An earlier test's engine start may have left the keyboard and mouse running on the
        // input system this fixture replaces: their devices would read nothing.
        Keyboard_Shutdown();
        Mouse_Shutdown();
        ASSERT_EQ(HostWindow_Init(HOSTWINDOW_BACKEND_NULL), HOSTWINDOW_BACKEND_NULL);
        ASSERT_EQ(HostInput_Init(HOSTINPUT_BACKEND_NULL), HOSTINPUT_BACKEND_NULL);
        HostInputNull_Reset();
        HostWindowDesc desc = {"platform", 640, 480, 0, 1, nullptr, nullptr};
        window = HostWindow_Create(&desc);
        ASSERT_NE(window, nullptr);
        Lib_GetBootData()->mainWindow = window;
        KeyBindings_Reset();
        Keyboard_Init();
        Mouse_Init();
    }

    void TearDown() override {
        while (controllersStarted > 0) {
            Controller_Shutdown();
            --controllersStarted;
        }
        Mouse_Shutdown();
        Keyboard_Shutdown();
        Lib_GetBootData()->mainWindow = nullptr;
        HostWindow_Destroy(window);
        HostInput_Shutdown();
        HostWindow_Shutdown();
    }

    void StartControllers() {
        Controller_Init();
        ++controllersStarted;
    }

    // One engine frame of `seconds`.
    void Frame(float seconds = 1.0f / 60.0f) {
        Keyboard_Update();
        Mouse_Update();
        Controller_Advance(Time_SecondsToTicks(seconds));
    }

    void Frames(int32_t count, float seconds = 1.0f / 60.0f) {
        for (int32_t i = 0; i < count; ++i) Frame(seconds);
    }

    HostWindow* window = nullptr;
    int32_t controllersStarted = 0;
};
