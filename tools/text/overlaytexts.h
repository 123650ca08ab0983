// The sample text tables' wording of the overlays: the score bug's clocks, periods, fouls and
// numbers, the teams' and players' fields, the director's caption texts, the scripted statistic
// lines and the tutorial title. Placeholders name their argument's fields by key.
#pragma once

#include <vector>

#include "tools/text/textwriter.h"

void OverlayTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
