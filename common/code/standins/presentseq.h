// What the presentation sequences use of the overlays, the post-game menu, the behaviours, the highlight reels and the special events.
#pragma once

#include <cstdint>

void PostGameMenu_Open();
int32_t PostGameMenu_IsBusy();
void Bhv_StartSlowDown();
