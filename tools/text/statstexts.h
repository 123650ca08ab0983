// The sample text tables' wording of the statistics screens: the value forms, the team
// comparison's row labels, the rating placeholder and the titles.
#pragma once

#include <vector>

#include "tools/text/textwriter.h"

void StatsTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
