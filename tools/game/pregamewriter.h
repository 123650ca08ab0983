// Writer of the online pre-game overlays' layouts in the static overlay archive: the pre-game
// select list (its online and offline layouts: the users' name fields, captions and check marks
// over one element, and a highlight segment for every row), the pre-game info panel (nine fields)
// and the slot select list (team names, three fields and a portrait a slot, the side markers, the
// team logos, and its opening and cursor animations). Field and segment names hash to what the
// overlays bind.
#pragma once

#include <cstdint>

#include "tools/archive/archive.h"
#include <vector>

#include "tools/menus/menuwriters.h"

SCENE_DESC PregameWriter_SelectScene();
LAYOUT_WRITER_LAYOUT PregameWriter_SelectLayout(NAME_HASH name);
SCENE_DESC PregameWriter_InfoScene();
LAYOUT_WRITER_LAYOUT PregameWriter_InfoLayout();
SCENE_DESC PregameWriter_SlotSelectScene();
LAYOUT_WRITER_LAYOUT PregameWriter_SlotSelectLayout();
// The animations the slot select plays: its opening, the two wraps and every one-step move.
std::vector<NAME_HASH> PregameWriter_SlotSelectAnimations();
// Every scene and layout above into the archive being written (its DRAM block given).
void PregameWriter_AddAll(ARCHIVE_WRITER* writer, uint32_t dram);
