/*
 * Installs the report hooks, chooses a display mode, then sizes the renderer's buffers and the
 * sound memory. The choice runs the adapter's modes one by one through Main_ConsiderDisplayMode,
 * which drops unusable ones, stops at an exact match with the settings and otherwise keeps the
 * best so far. The graphics device is given a mode only when a candidate was taken.
 */
#include "common/code/shell/platformsetup.h"

#include <cstring>

#include "audio/voicepool.h"
#include "common/code/shell/main.h"
#include "common/code/shell/settings.h"
#include "common/code/shell/videoquality.h"
#include "core/lib.h"
#include "gfx/device.h"
#include "host/os/os.h"

namespace {

bool ExactMatch(const DISPLAY_MODE* c) {
    // The depth setting counts colour and alpha together: 24 colour bits and 8 alpha bits match a
    // setting of 32.
    return Settings_GetValue(SETTING_VIDEO_WIDTH) == c->outputWidth &&
           Settings_GetValue(SETTING_VIDEO_HEIGHT) == c->outputHeight &&
           Settings_GetValue(SETTING_VIDEO_REFRESHRATE) == c->refreshRate &&
           Settings_GetValue(SETTING_VIDEO_COLORDEPTH) == c->colourBits + c->alphaBits;
}

// Every comparison allows equality: of two equal candidates the later one is kept.
bool AtLeastAsGood(const DISPLAY_MODE* c, const DISPLAY_MODE* chosen) {
    // One dimension is enough for the size test: 1600 x 1200 passes against 1920 x 1080 because
    // 1200 is at least 1080. A windowed candidate can replace only a windowed choice.
    return (c->backBufferWidth >= chosen->backBufferWidth || c->backBufferHeight >= chosen->backBufferHeight) &&
           c->colourBits <= 24 && c->colourBits >= chosen->colourBits && c->alphaBits >= chosen->alphaBits &&
           c->stencilBits >= chosen->stencilBits && c->depthBits >= chosen->depthBits &&
           (!c->windowed || chosen->windowed) && c->refreshRate >= chosen->refreshRate;
}

}  // namespace

int32_t Main_AssertHook(const char16_t*, uint32_t, const char16_t*, const char16_t*) { return 1; }

int32_t Main_WarningHook(const char16_t*, uint32_t, const char16_t*, const char16_t*) { return 1; }

int32_t Main_IsDisplayModeUsable(const DISPLAY_MODE* m) {
    if (m->stencilBits == 0 || m->alphaBits < 8) return 0;
    if (m->backBufferWidth < 600 || m->backBufferHeight < 400) return 0;
    if (m->adapter != 0 && !m->desktopMatch && !m->windowed) return 0;
    return 1;
}

void Main_BeginDisplayModeChoice(DISPLAY_MODE_CHOICE* choice, const DISPLAY_MODE* current) {
    choice->chosen = *current;
    choice->found = 0;
    choice->exact = 0;
}

int32_t Main_ConsiderDisplayMode(DISPLAY_MODE_CHOICE* choice, const DISPLAY_MODE* c) {
    if (!Main_IsDisplayModeUsable(c)) return 0;
    DISPLAY_MODE& chosen = choice->chosen;
    if (ExactMatch(c)) {
        chosen = *c;
        // The exact match does not compare the adapter or the window mode, so both are taken from
        // the settings.
        chosen.adapter = Settings_GetValue(SETTING_VIDEO_ADAPTERINDEX);
        chosen.windowed = Settings_GetValue(SETTING_VIDEO_WINDOWMODE) != 0 ? 1 : 0;
        choice->exact = 1;
        return 1;
    }
    // The first usable candidate is taken whatever its quality, so the mode the search began with
    // is never weighed against it.
    if (!choice->found) {
        chosen = *c;
        choice->found = 1;
    } else if (c->desktopMatch && !chosen.desktopMatch) {
        chosen = *c;
    } else if (chosen.desktopMatch && !c->desktopMatch) {
        // a desktop mode is kept against any other
    } else if (AtLeastAsGood(c, &chosen)) {
        chosen = *c;
    }
    return 0;
}

void Main_ChooseDisplayMode() {
    DISPLAY_MODE_CHOICE choice;
    Main_BeginDisplayModeChoice(&choice, Gfx_GetDisplayMode());
    const int32_t adapter = Settings_GetValue(SETTING_VIDEO_ADAPTERINDEX);
    const int32_t n = Gfx_GetAdapterModeCount(adapter);
    if (n < 1) return;
    for (int32_t i = 0; i < n; ++i) {
        DISPLAY_MODE c;
        if (!Gfx_GetAdapterMode(adapter, i, &c)) continue;
        if (Main_ConsiderDisplayMode(&choice, &c)) break;
    }
    if (!choice.exact && !choice.found) return;
    // Applied after the search, so that safe mode forces a window even over an exact match that
    // asked for full screen.
    if (Main_CommandLineHasSafeMode()) choice.chosen.windowed = 1;
    Gfx_SetDisplayMode(&choice.chosen);
}

void Main_SetUpPlatform() {
    Lib_SetAssertHandler(Main_AssertHook);
    Lib_SetWarningHandler(Main_WarningHook);
    Main_ChooseDisplayMode();
    Gfx_SetCommandListSize(MAIN_RENDER_BUFFER_BYTES, MAIN_RENDER_BUFFER_ID);
    Gfx_SetCommandListSize(MAIN_SMALL_BUFFER_BYTES, MAIN_SMALL_BUFFER_ID);
    Video_ApplyQualitySettings();
    Snd_SetMemorySize(MAIN_SOUND_MEMORY_BYTES);
}
