// The sample text tables' wording of the in-game menus: the camera settings screen, the scoring
// summary and the shot chart, the VIP screens.
#pragma once

#include <vector>

#include "tools/text/textwriter.h"

void InGameMenuTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
