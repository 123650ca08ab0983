// Stand-ins: the gameplay core's zones as the gameplay module calls them.
#pragma once

#include <cstdint>

// Court zones as the gameplay frame calls them.
void Zones_SetUpRegions();
void Court_SetUpZones();
