// The sample text tables' wording of the franchise hub screens: the franchise and season option
// rows and the inbox's hints, labels and envelope marks.
#pragma once

#include <vector>

#include "tools/text/textwriter.h"

void FranchiseScreenTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
