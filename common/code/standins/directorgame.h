// Stand-ins: the presentation director's game start, frame and end: the intensity-override marker. Each records its call (floats as their bits).
#pragma once

#include <cstdint>


// The director's intensity-override marker: 0 while an override runs, 1 once it finished (recorded).
void Director_SetOverrideMarker(int32_t value);
