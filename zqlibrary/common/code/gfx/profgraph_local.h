// Shared between the profiler graph's files.
#pragma once

// End-frame callback: the device graph, then the frame-timing display when it is visible.
void ProfilerGraph_DrawFrameEnd();
