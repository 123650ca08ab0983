// The sample text tables' wording of the standings: records, streaks, games behind and the
// conference and division names.
#pragma once

#include <vector>

#include "tools/text/textwriter.h"

void StandingsTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
