// Command lists on the graphics device: fills the device's command-list seam, the command
// player's device link and the device-object slots' GPU-thread hooks. Call it before Gfx_Init.
#pragma once

#include <cstdint>

void CmdList_InstallDeviceOps();

// Clears colour target 0, the depth and (when the display mode has stencil bits) the stencil of
// the open frame's first list; nothing outside a frame.
void Gfx_Clear(uint32_t argb, uint32_t stencil, float depth);
