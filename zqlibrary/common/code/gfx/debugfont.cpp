/*
 * Keeps one shared font texture over static pixel memory, filled and uploaded by the first counted
 * start and released by the last stop, with the module hooks calling the same pair.
 */
#include "gfx/debugfont.h"

#include <cstring>

#include "core/lib.h"
#include "gfx/debugtext.h"
#include "gfx/profgraph.h"
#include "gfx/texpixel.h"
#include "gfx/texture.h"

namespace {

struct DEBUG_FONT {
    int32_t count;
    TEXTURE_RECORD texture;
    uint32_t pixels[128 * 128];  // the texture's memory
};
DEBUG_FONT g_font;

void LibStart() { DebugFont_Init(); }
void LibStop() { DebugFont_Shutdown(); }

}  // namespace

void DebugFont_Init() {
    if (g_font.count++ != 0) return;
    ProfilerGraph_InitScreenView();
    Texture_InitModule();
    // The glyphs cover only the first 96 rows; this clears the 32 below them.
    std::memset(g_font.pixels, 0, sizeof(g_font.pixels));
    DebugText_ExpandFont(DEBUG_FONT_HEIGHT, 0, 0, DEBUG_FONT_WIDTH, g_font.pixels, 128 * 4, 0xFFFFFFFFu, 0);
    Texture_Create(&g_font.texture, TEXFMT_A8R8G8B8, 128, 128, 1, 1, 1, g_font.pixels, 0, 0, nullptr, 0);
    Texture_RequestUpload(&g_font.texture);
    ProfilerGraph_InstallFrameHooks();
}

void DebugFont_Shutdown() {
    // A stop without a start is ignored, so the count can't fall below zero.
    if (g_font.count <= 0 || --g_font.count != 0) return;
    ProfilerGraph_RemoveFrameHooks();
    Texture_Release(&g_font.texture);
    Texture_ShutdownModule();
}

TEXTURE_RECORD* DebugFont_GetTexture() { return g_font.count > 0 ? &g_font.texture : nullptr; }

void DebugFont_InstallModule() { Lib_SetModuleHooks(LIB_MODULE_DEBUG_FONT, &LibStart, &LibStop); }
