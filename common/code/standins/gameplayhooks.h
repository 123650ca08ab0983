// Stand-ins: the gameplay core's injuries, energy and zones as the gameplay module calls them.
#pragma once

#include <cstdint>

// Injuries, energy and court zones as the gameplay frame calls them.
void Injury_Init();
void Injury_Update(float dt);
void Injury_Shutdown();
void Energy_Update();
void Zones_SetUpRegions();
void Court_SetUpZones();
