// The debug font texture: 128 x 128 A8R8G8B8, the 96 glyphs of the debug text in its first 96
// rows (set bits white, the rest transparent black). Counted start and stop; the first start also
// hooks the profiler graph and the frame-timing display into the device's frames.
#pragma once

#include <cstdint>

struct TEXTURE_RECORD;

void DebugFont_Init();
void DebugFont_Shutdown();
TEXTURE_RECORD* DebugFont_GetTexture();  // null while not started
void DebugFont_InstallModule();          // the engine library's debug-font slot
