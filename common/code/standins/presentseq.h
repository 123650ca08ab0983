// What the presentation sequences use of the post-game menu.
#pragma once

#include <cstdint>

void PostGameMenu_Open();
int32_t PostGameMenu_IsBusy();
