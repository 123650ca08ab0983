// The sample text tables' wording of the league-news sheets: titles, ordinals, week labels.
#pragma once

#include <vector>

#include "tools/text/textwriter.h"

void AwardTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
