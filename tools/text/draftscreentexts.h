// The sample text tables' wording of the franchise's draft, scouting, role, development and
// off-season screens.
#pragma once

#include <vector>

#include "tools/text/textwriter.h"

void DraftScreenTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
