// The common screens' layouts: "teamprofile" (the away and home team cards of the controller
// assignment, each with its rating and name fields and its logo material, and the front end's
// hint panel), "controlbinding_menu" (the control binding screen's banner and list panel), and the
// jukebox's "m4_beats_playlist", "m4_beats_bio" and "m4beats_panel". Both the front-end archive and
// the game's data archive carry them.
#pragma once

#include <cstdint>

#include "tools/archive/archive.h"

void CommonScreenWriter_AddLayouts(ARCHIVE_WRITER* writer, uint32_t dram);
