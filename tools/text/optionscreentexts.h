// The sample text tables' wording of the game option screens: their row labels and value names.
#pragma once

#include <vector>

#include "tools/text/textwriter.h"

void OptionScreenTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
