// Display modes: the mode in use and every usable mode of each adapter, in one 24-word layout.
// The application picks a record from the lists and hands it back; the device applies it by a
// reset over the next frames.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/gfx/gfx.h"

struct DISPLAY_MODE {
    int32_t kind;  // always 2
    int32_t reserved1;
    int32_t reserved2;
    int32_t outputWidth;   // what the game lays its screen out for
    int32_t outputHeight;
    int32_t backBufferWidth;
    int32_t backBufferHeight;
    int32_t colourBits;
    int32_t alphaBits;
    int32_t depthBits;
    int32_t stencilBits;
    int32_t refreshRate;  // 0: the adapter's default
    int32_t backBufferCount;
    int32_t wide;             // height x 16 == width x 9
    int32_t floatBackBuffer;
    int32_t floatDepth;
    int32_t formatColumn4;  // 1 for every back-buffer row
    int32_t windowed;
    int32_t reserved18;
    int32_t reserved19;
    int32_t reserved20;
    int32_t adapter;
    int32_t lockableDepth;
    int32_t desktopMatch;  // size, refresh and format equal the adapter's desktop mode
};
static_assert(sizeof(DISPLAY_MODE) == 96);
static_assert(offsetof(DISPLAY_MODE, backBufferWidth) == 20);
static_assert(offsetof(DISPLAY_MODE, windowed) == 68);
static_assert(offsetof(DISPLAY_MODE, adapter) == 84);

struct DISPLAY_MODE_ENTRY {
    DISPLAY_MODE_ENTRY* next;
    DISPLAY_MODE mode;
};
static_assert(sizeof(DISPLAY_MODE_ENTRY) == 100);

struct ADAPTER_MODES {
    DISPLAY_MODE_ENTRY* first;
    int32_t count;
    int32_t adapter;
    int32_t enumerated;
    int32_t desktopRead;
    HostGfxDisplayMode desktop;
};

enum : int32_t { GFX_MAX_ADAPTERS = 8, DISPLAY_MODE_KIND = 2 };

// 1280 x 720, 24-bit colour with 8 alpha, 24-bit depth with 8 stencil, windowed, adapter 0.
void DisplayMode_SetDefault(DISPLAY_MODE* mode);

// Fills one adapter's list once (a filled record is not enumerated again, even after a failure);
// 0 while a device exists or when the adapter or the system object is missing.
int32_t Gfx_EnumerateDisplayModes(ADAPTER_MODES* record, int32_t adapter);
// Enumerates adapters 0 to 7; the number that have at least one mode.
int32_t Gfx_EnumerateAllAdapters();
// The n-th (from 0) adapter that has modes, or null.
ADAPTER_MODES* Gfx_FindAdapter(int32_t n);
int32_t Gfx_GetModeCount(int32_t n);
// Copies entry i of the n-th adapter; 0 (out untouched) when there is no such entry.
int32_t Gfx_GetMode(int32_t n, int32_t i, DISPLAY_MODE* out);
// The same by adapter number (0 to 7) rather than by rank among the adapters with modes.
int32_t Gfx_GetAdapterModeCount(int32_t adapter);
int32_t Gfx_GetAdapterMode(int32_t adapter, int32_t i, DISPLAY_MODE* out);
// Whether the n-th adapter with modes supports a multisample count (0 to 16) for the 32-bit back
// buffer, full screen or windowed, and its number of quality levels (0 when it does not).
int32_t Gfx_CheckMultisample(int32_t n, int32_t count, int32_t windowed, int32_t* levels);
// Frees every adapter's entries and forgets that they were enumerated.
void Gfx_FreeDisplayModes();

const DISPLAY_MODE* Gfx_GetDisplayMode();
// Replaces the mode in use. With a ready device a mode on another adapter is refused, and an
// accepted one is applied by a reset over the next three frames.
void Gfx_SetDisplayMode(const DISPLAY_MODE* mode);
int32_t Gfx_IsModeOnCurrentAdapter(const DISPLAY_MODE* mode);
