// The sample text tables' wording of the coaching, controller-configuration, box-score and roster
// screens.
#pragma once

#include <vector>

#include "tools/text/textwriter.h"

void LeagueScreenTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
