// A drill played as a street game: the street options it needs, the drill, and the arena's
// special event; and their undoing when the game ends.
#pragma once

#include <cstdint>

void DrillStreet_Start(int32_t drill);
void DrillStreet_End();
