// Present parameters for the small windowed device the graphics tests create: one A8R8G8B8 back
// buffer, a D24S8 depth buffer and presents on the vertical blank.
#pragma once

#include <cstdint>

#include "host/gfx/gfx.h"

inline HostGfxPresentParams TestWindowedParams(uint32_t width, uint32_t height, void* window) {
  HostGfxPresentParams pp{};
  pp.backBufferWidth = width;
  pp.backBufferHeight = height;
  pp.backBufferFormat = HOSTGFX_FMT_A8R8G8B8;
  pp.backBufferCount = 1;
  pp.swapEffect = HOSTGFX_SWAPEFFECT_DISCARD;
  pp.deviceWindow = window;
  pp.windowed = 1;
  pp.enableAutoDepthStencil = 1;
  pp.autoDepthStencilFormat = HOSTGFX_FMT_D24S8;
  pp.presentationInterval = HOSTGFX_PRESENT_INTERVAL_ONE;
  return pp;
}
