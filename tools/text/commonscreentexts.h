// The sample text tables' wording of the common screens: the controller assignment and the team
// profile cards.
#pragma once

#include <vector>

#include "tools/text/textwriter.h"

void CommonScreenTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
