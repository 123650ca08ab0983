// What the stadium's own files share: its record and the locator look-up of the load.
#pragma once

#include "common/code/arena/stadium.h"

STADIUM_STATE* Stadium_GetWritableState();
// The locators of the court-side scene; bench seats it lacks are looked for in the arena scene.
void StadiumLocators_Find(STADIUM_STATE* state);
