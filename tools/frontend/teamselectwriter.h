// The team select's "team_select" layout for the front-end archive: the home and away panels, the
// two logo and jersey elements, the two controller tiles with their glows and the controller
// panel, each over a small plain scene, and every clip the screen plays by its name hash.
#pragma once

#include <cstdint>

#include "tools/archive/archive.h"

void TeamSelectWriter_AddLayout(ARCHIVE_WRITER* writer, uint32_t dram);
