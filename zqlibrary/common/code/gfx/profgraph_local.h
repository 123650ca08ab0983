// Shared between the profiler graph's files.
#pragma once

#include <cstdint>

// End-frame callback: the device graph, then the frame-timing display when it is visible.
void ProfilerGraph_DrawFrameEnd();

struct CAMERA_VIEW;
// Saves the current view, makes the graph's screen view current and gives its extents in pixels;
// the caller applies `saved` again when it is done.
void ProfilerGraph_EnterScreenView(CAMERA_VIEW* saved, int32_t* width, int32_t* height);
