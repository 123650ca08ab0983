// Stand-ins: the presentation director's game start, frame and end: the list layout and the replay playback. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

void ListLayout_Update(float dt);

// The game scene draw's passes (answers and pointers as a test sets them).
void ListLayout_Draw();


// The director's intensity-override marker: 0 while an override runs, 1 once it finished (recorded).
void Director_SetOverrideMarker(int32_t value);
