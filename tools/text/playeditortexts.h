// The sample text tables' wording of the play editor and play practice: the editor's menus,
// messages, walkthrough hints, control legends, button glyphs and marker labels, its information
// panel, the practice menu over the court, the defence sets' names, and the names of the built-in
// sets and of the sample playbook's plays and team lists as the play module hands them out.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/text/textwriter.h"

// The walkthrough's hint bits worded: bit indexes 0 to this less one.
constexpr int32_t PLAYEDITORTEXTS_HINT_BITS = 19;

void PlayEditorTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german);
