// Presence reports: what the user is doing (menus, game modes, online play), told at fixed
// moments. This platform has no presence service, so the reports go nowhere.
#pragma once

#include <cstdint>

// Mode codes: 0 at start-up, 1 when a game's modules are ready, 5 online, others from screens.
void Presence_SetMode(int32_t mode);
void Presence_SetDetail(int32_t value);
// The mode the menus report after a game: always 0 here.
int32_t Presence_GetMenuMode();
