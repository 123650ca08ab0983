// Stand-ins: the common menu screens' calls of a game: the controller menu's close and the highlight editor's game start and end. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

void ControllerMenu_Close();
