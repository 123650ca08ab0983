// The capture surface: the rendered frame that a highlight export compresses, in memory as rows
// of 32-bit pixels (blue in bits 0-7, green 8-15, red 16-23). Whoever renders the frames to be
// exported hands its surface over; null while none is offered.
#pragma once

#include <cstdint>

struct DISPLAY_CAPTURE_SURFACE {
    int32_t width;
    int32_t height;
    int32_t pitch;  // bytes from one row to the next
    const uint8_t* pixels;
};

void Display_SetCaptureSurface(const DISPLAY_CAPTURE_SURFACE* surface);
const DISPLAY_CAPTURE_SURFACE* Display_GetCaptureSurface();
