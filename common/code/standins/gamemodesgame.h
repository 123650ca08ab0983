// Stand-ins: the game modes' calls of a game's start, frame and end: the special events, the game requests and the league result. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;

// The special-mode module reports the end of the event.
int32_t SpecialMode_ReportsEnd();

// The gameplay's draw hand-over and indicators.
void Drill_DrawMarkers();

// The statistic messages' services.
struct COURT_ACTOR;
struct TEXT_HANDLE;

// The dunk contest's current prop name and placement texts (left empty).
