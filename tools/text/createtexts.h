// The sample text tables' wording of player and team creation: the default names, the category
// and row labels, the rating presets, and the screens' titles, hints, questions and messages.
#pragma once

#include <vector>

#include "tools/text/textwriter.h"

void CreateTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
