// Test support of the game settings: the settings reset that tests and benches start from.
#pragma once

#include <cstdint>

#include "common/code/gamemodes/gamesettings.h"

// Tests and benches: the selections empty, the options at their defaults but the game the test
// chooses (type, sub-types, difficulty, players, speed, uniforms...) at zero, the set-up words reset.
void StandInGameSettings_Reset();
