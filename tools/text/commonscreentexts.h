// The sample text tables' wording of the common screens: the controller assignment and the team
// profile cards, the control binding screen, the jukebox and the save file screens.
#pragma once

#include <vector>

#include "tools/text/textwriter.h"

void CommonScreenTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
// The save file screens' captions and messages (part of the sample).
void CommonScreenTexts_AddSaveScreens(std::vector<TEXT_TABLE_ROW>* rows, bool german);
// The highlight editor's messages, questions, choices and list rows (part of the sample).
void CommonScreenTexts_AddHighlightEditor(std::vector<TEXT_TABLE_ROW>* rows, bool german);
// "jukebox.iff": an album picture per performer and the biographies' keyed table, whose texts the
// sample tables word.
std::vector<uint8_t> CommonScreenTexts_JukeboxArchive();
