// Shell state shared by the program start and the frame loop.
#pragma once

#include <cstdint>

#include "common/code/menus/popup.h"
#include "common/code/shell/framereport.h"
#include "core/random.h"
#include "gfx/view.h"
#include "zqresource/context.h"

struct MENU_CONTROLLER;

// The scripted pad layer: nothing fills its script, so it only keeps its clock.
struct MAIN_SCRIPTED_PADS {
    int32_t scriptLength;
    int32_t pad;
    float clock;
};

struct MAIN_LOOP_STATE {
    CAMERA_VIEW mainView;
    RANDOM_GENERATOR commonRandom;
    int64_t previousTicks;
    int64_t startupTicks;
    float lastFrameTime;
    int32_t menuId;
    MENU_CONTROLLER* menu;
    int32_t mediaPromptOpen;
    POPUP_DIALOG mediaPrompt;
    MAIN_SCRIPTED_PADS scripted;
    // The frame timing report's game-frame clock and last cloth reading.
    FRAME_REPORT_CLOCK reportClock;
    uint32_t reportCloth;
    // The fonts and global archives stay loaded for the whole run.
    ZQSTATICCONTEXT fonts;
    ZQSTATICCONTEXT global;
};

MAIN_LOOP_STATE* Main_GetLoopState();
