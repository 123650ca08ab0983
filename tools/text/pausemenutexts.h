// The sample text tables' wording of the pause, end-of-game and front-end bars, their questions
// and messages, the substitution screens' place texts and the timeout popup.
#pragma once

#include <vector>

#include "tools/text/textwriter.h"

void PauseMenuTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
