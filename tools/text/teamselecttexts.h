// The sample text tables' wording of the team select's panels: the team's name and city, the
// uniform, and the two change prompts.
#pragma once

#include <vector>

#include "tools/text/textwriter.h"

void TeamSelectTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
