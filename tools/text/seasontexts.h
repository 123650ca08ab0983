// The sample text tables' wording of the season's day loop: its progress messages and the
// play-or-simulate popup.
#pragma once

#include <vector>

#include "tools/text/textwriter.h"

void SeasonTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
