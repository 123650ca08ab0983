// Stand-ins: the game modes' calls of a game's start, frame and end: the special events, the game requests and the league result. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;

// The special-mode module reports the end of the event.
int32_t SpecialMode_ReportsEnd();
void AllStarEvent_Update(float dt);

// The gameplay's draw hand-over and indicators.
void Drill_DrawMarkers();

// The statistic messages' services.
struct COURT_ACTOR;
struct TEXT_HANDLE;
void DunkContest_GetDunkNameText(TEXT_HANDLE* out, int32_t row);

// The dunk contest's current prop name and placement texts (left empty).
void DunkContest_GetPropNameText(TEXT_HANDLE* out);
void DunkContest_GetPlacementText(TEXT_HANDLE* out);
