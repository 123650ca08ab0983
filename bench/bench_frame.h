// One device frame for the drawing benchmarks: begun, cleared, drawn by `draw` (or nothing for a
// null callable) and ended; the seconds `draw` took. The caller waits for the frame as it needs.
// Header-only.
#pragma once

#include <chrono>
#include <cstddef>
#include <type_traits>

#include "gfx/cmdlist_device.h"
#include "gfx/device.h"

template <typename F>
double BenchFrame_Draw(F draw)
{
    Gfx_BeginFrame();
    Gfx_Clear(0xFF000000u, 0, 1.0f);
    double seconds = 0.0;
    if constexpr (!std::is_same_v<F, std::nullptr_t>) {
        const auto start = std::chrono::steady_clock::now();
        draw();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Gfx_EndFrame();
    return seconds;
}
