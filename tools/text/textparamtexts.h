// Placeholder wordings of the measurement, number and date parameters' pattern texts and of
// their name tables (months, weekdays, ordinal suffixes and words, name pairs), as the sample
// folder's loc.iff carries them and the tests load them.
#pragma once

#include <vector>

#include "tools/text/textwriter.h"

std::vector<TEXT_TABLE_ROW> TextParamTexts_Sample();
// The statistic messages' texts of kinds 0 to 61 (their ids carry the static bit already).
std::vector<TEXT_TABLE_ROW> StatMsgTexts_Sample();
