// The sample text tables' wording of the playoffs mode's screens (messages, round names, the day
// list's cells), a received challenge's settings list, the on/off labels and the period-length
// values and the team sliders' row labels.
#pragma once

#include <vector>

#include "tools/text/textwriter.h"

void PlayoffScreenTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
