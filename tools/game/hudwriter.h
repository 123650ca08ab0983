// Writer of the in-play panels' content in the static overlay archive: the substitution panel (a
// backdrop, the sequence's timing element, the extra element and ten rows, home then away, each
// with the player's name and slot fields, his portrait and the change icon), whose element and
// field names hash to what the panel binds.
#pragma once

#include <cstdint>

#include "tools/archive/archive.h"
#include "tools/menus/menuwriters.h"

// The scene of row r (0 to 9) and the panel's layout.
SCENE_DESC HudWriter_SubstitutionRowScene(int32_t row);
LAYOUT_WRITER_LAYOUT HudWriter_SubstitutionLayout();
// Its scenes and layout into the archive being written (its DRAM block given).
void HudWriter_AddSubstitution(ARCHIVE_WRITER* writer, uint32_t dram);
