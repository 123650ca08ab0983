// The sample text tables' wording of the game settings: difficulty levels, the controller number,
// the unlockable entries' names and descriptions, and the names of the plays.
#pragma once

#include <vector>

#include "tools/text/textwriter.h"

void SettingsTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
