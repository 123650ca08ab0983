// The team select's "team_select" layout for the front-end archive: the home and away panels, the
// two logo and jersey elements, the two controller tiles with their glows and the controller
// panel, each over a small plain scene, and every clip the screen plays by its name hash; the
// four picture targets (each side's 3D logo and jersey) with the materials that show them, and
// the two sides' jersey models.
#pragma once

#include <cstdint>

#include "tools/archive/archive.h"

void TeamSelectWriter_AddLayout(ARCHIVE_WRITER* writer, uint32_t dram);
// A jersey model: the five uniform pieces as nodes of their own, each with a material whose
// effect has the six samplers a uniform piece's textures go to.
void TeamSelectWriter_AddJerseyModel(ARCHIVE_WRITER* writer, uint32_t dram, const char16_t* name, uint32_t colour);
