// One frame recorded and played by the headless device: the primitives the draw put on screen.
#pragma once

#include <cstdint>

#include "gfx/device.h"
#include "host/gfx/gfx.h"

template <typename DRAW> uint32_t PlayedFrame_Primitives(DRAW draw)
{
    GFX_DEVICE* device = Gfx_GetDevice();
    Gfx_WaitForPusher();
    const uint32_t before = HostGfx_GetPrimitiveCount(device->device);
    Gfx_BeginFrame();
    draw();
    Gfx_EndFrame();
    for (int32_t i = 0; i < device->slotCount; ++i) FrameSlot_Wait(&device->slots[i], 0);
    Gfx_WaitForPusher();
    return HostGfx_GetPrimitiveCount(device->device) - before;
}
