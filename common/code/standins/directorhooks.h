// Stand-ins: the presentation the gameplay's presentation hold waits on.
#pragma once

#include <cstdint>

// The presentation the gameplay's hold waits on.
void Presentation_ClearSituation();
