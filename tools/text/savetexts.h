// The sample text tables' wording of the save data: each save file kind's name and the default
// file name it is saved under, the profile name entry's title, proposal and messages, and the
// front end's default roster name; the on-screen keyboard's text-limit message.
#pragma once

#include <vector>

#include "tools/text/textwriter.h"

void SaveTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
