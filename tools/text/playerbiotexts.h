// The sample league's player biographies: the "playerbio" keyed table (lines of the generic
// biography 0 and of every biography id the sample roster hands out) and the texts it names,
// added to the sample text table.
#pragma once

#include <vector>

#include "tools/text/textwriter.h"

void PlayerBioTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
KEYED_STRING_TABLE PlayerBioTexts_SampleTable();
// The text id of line `line` (0 or 1) of a biography id's "value" field.
uint32_t PlayerBioTexts_LineId(uint32_t bioId, int32_t line);
// The text id of a biography id's "hometown" field.
uint32_t PlayerBioTexts_HometownId(uint32_t bioId);
