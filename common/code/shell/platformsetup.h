// The platform set-up the main routine runs once after the settings are read: the report
// hooks, the display mode the graphics device will be created with, the renderer's buffer
// sizes, the render-quality flags and the sound memory.
#pragma once

#include <cstdint>

#include "gfx/displaymode.h"

enum : uint32_t {
    MAIN_RENDER_BUFFER_ID = 0xF873B100u,
    MAIN_RENDER_BUFFER_BYTES = 0x280000u,
    MAIN_SMALL_BUFFER_ID = 0x8CA7B8BCu,
    MAIN_SMALL_BUFFER_BYTES = 0x80000u,
    MAIN_SOUND_MEMORY_BYTES = 0x5000000u,
};

void Main_SetUpPlatform();
void Main_ChooseDisplayMode();
// 1 when the mode can be used: a stencil, at least 8 alpha bits, a back buffer of at least
// 600 x 400, and on an adapter other than the first only the desktop mode or a window.
int32_t Main_IsDisplayModeUsable(const DISPLAY_MODE* mode);

// The search over an adapter's modes, one candidate at a time (the video options screen and
// the tests run it over lists of their own).
struct DISPLAY_MODE_CHOICE {
    DISPLAY_MODE chosen;
    int32_t found;  // a usable candidate was taken
    int32_t exact;  // it matched the settings exactly; the search is over
};
void Main_BeginDisplayModeChoice(DISPLAY_MODE_CHOICE* choice, const DISPLAY_MODE* current);
// 1 when the search is over (an exact match).
int32_t Main_ConsiderDisplayMode(DISPLAY_MODE_CHOICE* choice, const DISPLAY_MODE* candidate);

// Report hooks of the engine's assertion reporting: nothing is shown; 1 (confirmed).
int32_t Main_AssertHook(const char16_t* message, uint32_t line, const char16_t* file, const char16_t* function);
int32_t Main_WarningHook(const char16_t* message, uint32_t line, const char16_t* file, const char16_t* function);
