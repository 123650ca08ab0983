#include "common/code/display/capturesurface.h"

#include <atomic>

namespace {

// Read by the export thread while the main thread may hand over the next frame's surface.
std::atomic<const DISPLAY_CAPTURE_SURFACE*> g_surface{nullptr};

}  // namespace

void Display_SetCaptureSurface(const DISPLAY_CAPTURE_SURFACE* surface) { g_surface.store(surface); }

const DISPLAY_CAPTURE_SURFACE* Display_GetCaptureSurface() { return g_surface.load(); }
