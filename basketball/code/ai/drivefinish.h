// Drive finishes: near the basket a shot request becomes a layup, a dunk, an under-the-basket shot
// or a contact shot, and while the finish plays the shot-start move's update steers it.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// Update of the shot-start and shot-continue moves.
void Mvs_ShotUpdate(COURT_ACTOR* actor);
